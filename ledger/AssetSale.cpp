#include "ledger/AssetSale.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/PlanValueChange.h"

#include <algorithm>

namespace Zkdataspace {

namespace {

bool BookedWithCharge(const TDepreciationMonth& month) {
  return month.Booked && !static_cast<Currency>(month.Amount).IsZero();
}

}  // namespace

std::vector<TBookedMonth> MonthsBookedAfterLiquidation(const TFixedAsset& asset) {
  std::vector<TBookedMonth> months;
  if (!asset.Liquidated || asset.Years == nullptr) {
    return months;
  }
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (year->Months == nullptr) {
      continue;
    }
    for (std::uint32_t number = 1; number <= 12; ++number) {
      const bool listed = std::any_of(months.begin(), months.end(), [&](const TBookedMonth& m) {
        return m.Year == static_cast<std::uint32_t>(year->Year) && m.Month == number;
      });
      const TDepreciationMonth* month = year->Months->FindMonth(number);
      if (!listed && month != nullptr && BookedWithCharge(*month) &&
          asset.IsMonthAfterLiquidation(year->Year, number)) {
        months.push_back({year->Year, number, month->Amount});
      }
    }
  }
  std::stable_sort(months.begin(), months.end(), [](const TBookedMonth& a, const TBookedMonth& b) {
    return a.Year != b.Year ? a.Year < b.Year : a.Month < b.Month;
  });
  return months;
}

std::vector<TChangedMonth> ChargeMonthsLeftBySale(TFixedAsset& asset, const TSaleState& former) {
  if (asset.Years == nullptr) {
    return {};
  }
  // A sale whose date was just cleared waits for it: the year of that date
  // shows its months after the sale as for an asset in use; a later year
  // made while the asset stood sold waits for the date.
  std::uint32_t lastYear = 0;
  if (asset.Liquidated && DateOf(asset.LiquidationDate) == ZeroDate) {
    if (!former.Sold || DateOf(former.Date) == ZeroDate) {
      return {};
    }
    lastYear = static_cast<std::uint32_t>(YearOf(former.Date));
  }
  // The plan's unbooked months from the first one a sale took out are one
  // run through its last year: a later year made while the sale stood, or
  // made from the booked value alone while it had no date, starts again
  // from what the months charged again leave.
  const bool soldBefore = former.Sold || DateOf(former.Date) != ZeroDate;
  const TDepreciationYear* first = nullptr;
  std::uint32_t from = 0;
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (lastYear != 0 && year->Year > lastYear) {
      continue;
    }
    const std::uint32_t month = FirstMonthLeftUncharged(*year, soldBefore);
    if (month != 0 && (first == nullptr || year->Year < first->Year)) {
      first = year;
      from = month;
    }
  }
  return first == nullptr ? std::vector<TChangedMonth>{} : RecalculatePlanFrom(asset, first->Year, from, lastYear);
}

TSaleState SaleStateOf(const TFixedAsset& asset) { return {asset.Liquidated, DateOf(asset.LiquidationDate)}; }

namespace {

// Whether the month comes after the month of the sale; no month does while
// the sale is not ticked or has no date.
bool AfterSale(const TSaleState& sale, std::uint32_t year, std::uint32_t month) {
  if (!sale.Sold || DateOf(sale.Date) == ZeroDate) {
    return false;
  }
  const auto soldYear = static_cast<std::uint32_t>(YearOf(sale.Date));
  return year != soldYear ? year > soldYear : month > static_cast<std::uint32_t>(MonthOf(sale.Date));
}

// Every month of every year of the plan with the charge the plan shows for
// it with the sale: its amount, or 0 for a month after the sale that is not
// booked. Years in calendar order.
std::vector<TBookedMonth> ShownCharges(const TFixedAsset& asset, const TSaleState& sale) {
  std::vector<TBookedMonth> charges;
  if (asset.Years == nullptr) {
    return charges;
  }
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    for (std::uint32_t m = 1; year->Months != nullptr && m <= 12; ++m) {
      const TDepreciationMonth* month = year->Months->FindMonth(m);
      if (month == nullptr) {
        continue;
      }
      const bool shown = month->Booked || !AfterSale(sale, year->Year, m);
      charges.push_back({year->Year, m, shown ? static_cast<Currency>(month->Amount) : Currency()});
    }
  }
  std::stable_sort(charges.begin(), charges.end(), [](const TBookedMonth& a, const TBookedMonth& b) {
    return a.Year != b.Year ? a.Year < b.Year : a.Month < b.Month;
  });
  return charges;
}

// The months whose shown charge differs between the two lists of the same
// plan (ShownCharges before and after), but for those `leftOut` names.
template <typename TLeftOut>
std::vector<TChangedMonth> ChargesChanged(const std::vector<TBookedMonth>& before,
                                          const std::vector<TBookedMonth>& after, TLeftOut leftOut) {
  std::vector<TChangedMonth> changed;
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
    if (before[i].Amount != after[i].Amount && !leftOut(after[i])) {
      changed.push_back({after[i].Year, after[i].Month, before[i].Amount, after[i].Amount});
    }
  }
  return changed;
}

}  // namespace

std::vector<TChangedMonth> FollowSaleChange(TFixedAsset& asset, const TSaleState& former) {
  const std::vector<TBookedMonth> before = ShownCharges(asset, former);
  ChargeMonthsLeftBySale(asset, former);
  const TSaleState now = SaleStateOf(asset);
  return ChargesChanged(before, ShownCharges(asset, now),
                        [&now](const TBookedMonth& month) { return AfterSale(now, month.Year, month.Month); });
}

namespace {

// The months whose shown charge the sale `to` takes out of the plan as it
// shows with the sale `from`.
std::vector<TChangedMonth> TakenOut(const TFixedAsset& asset, const TSaleState& from, const TSaleState& to) {
  return ChargesChanged(ShownCharges(asset, from), ShownCharges(asset, to),
                        [&to](const TBookedMonth& month) { return !AfterSale(to, month.Year, month.Month); });
}

}  // namespace

std::vector<TChangedMonth> ChargesTakenOutBySale(const TFixedAsset& asset, const TSaleState& sale) {
  return TakenOut(asset, SaleStateOf(asset), sale);
}

std::vector<TChangedMonth> ChargesTakenOutSince(const TFixedAsset& asset, const TSaleState& former) {
  return TakenOut(asset, former, SaleStateOf(asset));
}

Currency BookedMonthsTotal(const std::vector<TBookedMonth>& months) {
  Currency total;
  for (const TBookedMonth& month : months) {
    total += month.Amount;
  }
  return total;
}

Currency ValueLeftToCharge(const TFixedAsset& asset) {
  if (!asset.Liquidated) {
    return asset.GetNetValue();
  }
  Currency left = asset.GetGrossValue() - static_cast<Currency>(asset.PriorDepreciation);
  if (asset.Years != nullptr) {
    for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
      left -= year->GetChargedTotal();
    }
  }
  return left;
}

TLiquidationConflict LiquidationDateConflict(const TFixedAsset& asset) {
  const TDateTime sold = DateOf(asset.LiquidationDate);
  if (!asset.Liquidated || sold == ZeroDate) {
    return TLiquidationConflict::None;
  }
  const TDateTime used = DateOf(asset.UseDate);
  if (used != ZeroDate && sold < used) {
    return TLiquidationConflict::BeforeUse;
  }
  const TDateTime entered = DateOf(asset.EntryDate);
  if (entered != ZeroDate && sold < entered) {
    return TLiquidationConflict::BeforeEntry;
  }
  return TLiquidationConflict::None;
}

}  // namespace Zkdataspace
