#include "ledger/StockTaking.h"

#include "datacore/DateTimeProperties.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TStockTakingInfoItem::TStockTakingInfoItem(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::StockTakingInfoItem, parent, linkColumn, false, bare),
      TableId(this, 0, 1102),
      BookId(this, 0, 1103),
      BookItemId(this, 0, 1104),
      EntryDate(this, ZeroDate, 1105),
      Description(this, QString(), 1106),
      Value(this, Currency(), 1107),
      Type(this, 0, 1108) {}

TStockTakingInfoItemsList::TStockTakingInfoItemsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TStockTakingInfoItem, 58, 0>(parent, linkColumn, 0) {}

TStockTakingTable::TStockTakingTable(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::StockTakingTable, parent, linkColumn, false, bare),
      OpeningTotal(this, Currency(), 1122),
      ClosingTotal(this, Currency(), 1123) {
  if (!bare) {
    Items = new TStockTakingInfoItemsList(this, 1102);
  }
}

}  // namespace Zkdataspace
