/*
 * Decides whether a fixed asset's value may be charged at once, and keeps that charge in the month
 * its first charge date names. The limits come from two tables by year, where zero stands for no
 * known limit. The check adds the asset's own value to the year's charges of the other one-off
 * assets in its list. Placement only reads the plan, and the move acts on its answer, changing the
 * plan only when the charge is movable.
 */
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"

#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/YearRateProof.h"

#include "foundation/DateTime.h"

#include <algorithm>
#include <tuple>

namespace Zkdataspace {

namespace {


// Amounts are in whole złoty and are multiplied by Currency::Scale when read.
struct TOneOffYearLimit {
  int Year;
  std::int64_t Zloty;
};

// 50 000 EUR at the rate of the first working day of October of the year
// before, rounded to a thousand złoty, as published for each year.
constexpr TOneOffYearLimit OneOffYearLimits[] = {
    {2014, 211000},
    {2015, 209000},
    {2016, 212000},
    {2017, 215000},
    {2018, 216000},
    {2019, 214000},
    {2020, 219000},
};

// A row holds from its year until the next row's year.
struct TLowValuePeriod {
  int FromYear;
  std::int64_t Zloty;
};

// The limit of art. 22d ust. 1 by the year from which it applies to assets
// taken into use; rows in the order of their years.
constexpr TLowValuePeriod LowValuePeriods[] = {
    {2000, 3500},
    {2018, 10000},
};

}  // namespace

Currency LowValueAssetLimit(TDateTime useDate) {
  if (DateOf(useDate) == ZeroDate) {
    return Currency();
  }
  const int year = YearOf(useDate);
  std::int64_t zloty = 0;
  // The last row that has begun wins, so the rows must ascend: 2019 takes 3500, then 10000, while
  // 1999 matches none and stays 0.
  for (const TLowValuePeriod& period : LowValuePeriods) {
    if (year >= period.FromYear) {
      zloty = period.Zloty;
    }
  }
  return Currency::FromRaw(zloty * Currency::Scale);
}

bool IsLowValueAsset(const TFixedAsset& asset) {
  const Currency limit = LowValueAssetLimit(asset.UseDate);
  // A zero limit means unknown, so without this test an asset of zero value would count as low
  // value on a day without a limit.
  return !limit.IsZero() && static_cast<Currency>(asset.InitialValue) <= limit;
}

Currency OneOffWriteOffLimit(int year) {
  for (const TOneOffYearLimit& limit : OneOffYearLimits) {
    if (limit.Year == year) {
      return Currency::FromRaw(limit.Zloty * Currency::Scale);
    }
  }
  return Currency();
}

// Keeps only the digits, so "7-41" becomes "741" and is refused, while "7-42" passes by its first
// digit.
bool OneOffGroupAllowed(const QString& symbol) {
  QString digits;
  for (const QChar c : symbol) {
    if (c >= u'0' && c <= u'9') {
      digits += c;
    }
  }
  if (digits.isEmpty() || digits.at(0) < u'3' || digits.at(0) > u'8') {
    return false;
  }
  return !digits.startsWith(QLatin1String("741"));
}

// The asset counts with its value still to write off, the others with what their plans charge in
// the year. With 120000 here and 100000 elsewhere, 2020 gives 220000 against 219000 and is over;
// exactly 219000 is not. An asset outside any list is checked alone.
TOneOffCheck CheckOneOffWriteOff(const TFixedAsset& asset, int year) {
  TOneOffCheck check;
  check.LowValue = IsLowValueAsset(asset);
  check.GroupOutside = !check.LowValue && !OneOffGroupAllowed(asset.KstSymbol.AsString());
  if (!check.LowValue) {
    check.Total = asset.GetUndepreciatedValue();
  }
  if (const auto* others = dynamic_cast<const TFixedAssetsList*>(asset.Parent)) {
    for (const TFixedAsset* other : ActiveItems<TFixedAsset>(*others)) {
      // The asset itself is skipped because its value is already in the total.
      if (other == &asset || other->Method != DepreciationMethod::OneOff || other->Years == nullptr ||
          IsLowValueAsset(*other)) {
        continue;
      }
      if (const TDepreciationYear* charged = other->Years->FindYear(static_cast<std::uint32_t>(year))) {
        check.Total += charged->GetChargedTotal();
      }
    }
  }
  check.Limit = OneOffWriteOffLimit(year);
  check.OverLimit = !check.LowValue && !check.Limit.IsZero() && check.Total > check.Limit;
  return check;
}

TOneOffPlacement FindOneOffPlacement(const TFixedAsset& asset) {
  TOneOffPlacement placement;
  const TDateTime firstCharge = asset.DepreciationStartDate;
  if (asset.Method != DepreciationMethod::OneOff || asset.Years == nullptr || DateOf(firstCharge) == ZeroDate) {
    return placement;
  }
  const auto year = static_cast<std::uint32_t>(YearOf(firstCharge));
  const auto month = static_cast<std::uint32_t>(MonthOf(firstCharge));
  const TDepreciationYear* planYear = asset.Years->FindYear(year);
  const TDepreciationMonth* target = planYear == nullptr ? nullptr : planYear->Months->FindMonth(month);
  // A charge already in the date's month settles it as in place, even if other months hold charges
  // too.
  if (target != nullptr && !static_cast<Currency>(target->Amount).IsZero()) {
    return placement;
  }
  for (const TDepreciationYear* other : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (other->Months == nullptr) {
      continue;
    }
    for (const TDepreciationMonth* charge : ActiveItems<TDepreciationMonth>(*other->Months)) {
      if (charge == target || static_cast<Currency>(charge->Amount).IsZero() ||
          !asset.CountsCharge(other->Year, charge->MonthNo, charge->Booked)) {
        continue;
      }
      placement.Elsewhere.push_back({other->Year, charge->MonthNo, charge->Amount, charge->Booked});
    }
  }
  if (placement.Elsewhere.empty()) {
    return placement;
  }
  // The lists are not relied on to be in calendar order; charges of the same month keep their list
  // order.
  std::stable_sort(placement.Elsewhere.begin(), placement.Elsewhere.end(),
                   [](const TPlanCharge& a, const TPlanCharge& b) {
                     return std::tie(a.Year, a.Month) < std::tie(b.Year, b.Month);
                   });
  const bool booked = std::any_of(placement.Elsewhere.begin(), placement.Elsewhere.end(),
                                  [](const TPlanCharge& charge) { return charge.Booked; });
  // A booked charge elsewhere decides first, even when the date's month could not take the
  // write-off anyway.
  if (booked) {
    placement.Place = TOneOffPlace::Booked;
  } else if (target == nullptr || target->Booked || asset.IsMonthAfterLiquidation(year, month)) {
    placement.Place = TOneOffPlace::NoMonth;
  } else {
    placement.Place = TOneOffPlace::Movable;
  }
  return placement;
}

// Movable guarantees that the plan has the date's year and month, so both are used here without
// null checks. The value left is tested before any change, so a refusal leaves the plan as it was.
bool MoveOneOffWriteOff(TFixedAsset& asset) {
  const TOneOffPlacement placement = FindOneOffPlacement(asset);
  if (placement.Place != TOneOffPlace::Movable || asset.GetUndepreciatedValue() <= Currency()) {
    return false;
  }
  // The year of the date empties its own unbooked months and charges the
  // value left in the date's month; the other years lose their charges.
  TDepreciationYear* target = asset.Years->FindYear(static_cast<std::uint32_t>(YearOf(asset.DepreciationStartDate)));
  for (TDepreciationYear* other : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (other == target || other->Months == nullptr) {
      continue;
    }
    for (TDepreciationMonth* charge : ActiveItems<TDepreciationMonth>(*other->Months)) {
      // Booked charges and those the asset does not count keep their amounts.
      if (!charge->Booked && asset.CountsCharge(other->Year, charge->MonthNo, false)) {
        charge->Amount = Currency();
      }
    }
  }
  ComputeDepreciationYear(target, false, 0);
  return true;
}

bool IsWrittenOffAtOnce(const TDepreciationYear& year) { return WrittenOffAtOnceValue(year).has_value(); }

// For an asset of another method, only years whose plan shows a write-off at once are searched.
// The first booked, nonzero charge that counts is returned, in list order.
std::optional<TPlanCharge> BookedOneOffWriteOff(const TFixedAsset& asset) {
  if (asset.Years == nullptr) {
    return std::nullopt;
  }
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (year->Months == nullptr || (asset.Method != DepreciationMethod::OneOff && !IsWrittenOffAtOnce(*year))) {
      continue;
    }
    for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*year->Months)) {
      const Currency amount = month->Amount;
      if (month->Booked && !amount.IsZero() && asset.CountsCharge(year->Year, month->MonthNo, true)) {
        return TPlanCharge{year->Year, month->MonthNo, amount, true};
      }
    }
  }
  return std::nullopt;
}

}  // namespace Zkdataspace
