#include "ledger/PeriodStockTaking.h"

#include "foundation/DateTime.h"
#include "ledger/StockTaking.h"

namespace Zkdataspace {

namespace {

constexpr std::int32_t LastMonthOfYear = 12;

}  // namespace

TPeriodStockTaking PeriodStockTaking(const TStockTakingTable& table, std::int32_t year, std::int32_t lastMonth) {
  const Currency opening = table.OpeningTotal;
  if (lastMonth >= LastMonthOfYear) {
    return {opening - table.GetYearEndStock(), false};
  }
  Currency activityEnd;
  Currency periodEnd;
  bool activityEnded = false;
  bool takenAtEnd = false;
  for (int i = 0; table.Items != nullptr && i < table.Items->GetCount(); ++i) {
    const TStockTakingInfoItem* line = table.Items->GetItem(i);
    if (line == nullptr || line->Deleted || YearOf(line->EntryDate) != year) {
      continue;
    }
    const std::int32_t month = MonthOf(line->EntryDate);
    if (month > lastMonth) {
      continue;
    }
    if (line->Type == StockTakingType::End) {
      activityEnded = true;
      activityEnd += line->Value;
    } else if (line->Type == StockTakingType::MidYear && month == lastMonth) {
      takenAtEnd = true;
      periodEnd += line->Value;
    }
  }
  if (activityEnded) {
    return {opening - activityEnd, false};
  }
  if (takenAtEnd) {
    return {opening - periodEnd, false};
  }
  return {Currency(), true};
}

}  // namespace Zkdataspace
