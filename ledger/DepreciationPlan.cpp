#include "ledger/DepreciationPlan.h"

#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TDepreciationMonth::TDepreciationMonth(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::DepreciationMonth, parent, linkColumn, false, bare),
      MonthNo(this, 0, 872),
      Amount(this, Currency(), 873),
      Booked(this, false, 874),
      DepreciationYearId(this, 0, 875) {}

TDepreciationMonthsList::TDepreciationMonthsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TDepreciationMonth, 42, 40>(parent, linkColumn, 0) {}

TDepreciationYear::TDepreciationYear(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::DepreciationYear, parent, linkColumn, false, bare),
      Year(this, 0, 852),
      FixedAssetId(this, 0, 853) {
  if (!bare) {
    Months = new TDepreciationMonthsList(this, 875);
  }
}

TDepreciationYearsList::TDepreciationYearsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TDepreciationYear, 41, 39>(parent, linkColumn, 0) {}

}  // namespace Zkdataspace
