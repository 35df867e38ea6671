#include "ledger/EquipmentRecord.h"

#include "foundation/Clock.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TEquipmentRecordItem::TEquipmentRecordItem(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::EquipmentRecordItem, parent, linkColumn, false, bare),
      AcquisitionDate(this, Date(), 442),
      DocumentNo(this, QString(), 443),
      Name(this, QString(), 444),
      Cost(this, Currency(), 445),
      BookItemPos(this, 0, 446),
      Liquidated(this, false, 447),
      LiquidationDate(this, ZeroDate, 448),
      LiquidationReason(this, QString(), 449),
      EquipmentRecordId(this, 0, 450),
      BookItemId(this, 0, 451) {}

TEquipmentRecordItemsList::TEquipmentRecordItemsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TEquipmentRecordItem, 24, 28>(parent, linkColumn, 0) {}

TEquipmentRecord::TEquipmentRecord(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::EquipmentRecord, parent, linkColumn, false, bare) {
  if (!bare) {
    Items = new TEquipmentRecordItemsList(this, 450);
  }
  Id = 1;
}

}  // namespace Zkdataspace
