#include "ledger/BookMonth.h"

#include "ledger/BookItem.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TBookMonth::TBookMonth(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::BookMonth, parent, linkColumn, false, bare),
      BookId(this, 0, 282),
      MonthNo(this, 1, 283),
      Status(this, MonthStatus::Empty, 284),
      Property285(this, 0, 285) {
  if (!bare) {
    Items = new TBookItemsList(this, 232);
  }
}

TBookMonthsList::TBookMonthsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TBookMonth, 20, 22>(parent, linkColumn, 0) {}

}  // namespace Zkdataspace
