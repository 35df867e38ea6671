#include "ledger/YearRateProof.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/DateTime.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/TaxScale.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Zkdataspace {

namespace {

// The month the year's charges begin with: the first charge's month in its
// year, January in a later one; 0 before it.
std::uint32_t FirstMonthOf(const TFixedAsset& asset, std::uint32_t yearNo) {
  const TDateTime firstCharge = asset.DepreciationStartDate;
  const int year = static_cast<int>(yearNo);
  if (DateOf(firstCharge) == ZeroDate || year < YearOf(firstCharge)) {
    return 0;
  }
  return year == YearOf(firstCharge) ? static_cast<std::uint32_t>(MonthOf(firstCharge)) : 1u;
}

// The month of the sale in the year (0: none in it).
std::uint32_t SaleMonthOf(const TFixedAsset& asset, std::uint32_t yearNo) {
  const TDateTime sold = asset.LiquidationDate;
  if (!asset.Liquidated || DateOf(sold) == ZeroDate || YearOf(sold) != static_cast<int>(yearNo)) {
    return 0;
  }
  return static_cast<std::uint32_t>(MonthOf(sold));
}

// The months of the year marked booked.
std::array<bool, 13> BookedOf(const TDepreciationYear& year) {
  std::array<bool, 13> booked{};
  for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*year.Months)) {
    const auto number = static_cast<std::uint32_t>(month->MonthNo);
    if (number >= 1 && number <= 12 && month->Booked) {
      booked[number] = true;
    }
  }
  return booked;
}

std::array<Currency, 13> AmountsOf(const TDepreciationYear& year) {
  std::array<Currency, 13> amounts{};
  for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*year.Months)) {
    const auto number = static_cast<std::uint32_t>(month->MonthNo);
    if (number >= 1 && number <= 12) {
      amounts[number] += month->Amount;
    }
  }
  return amounts;
}

// What the plan charges before the year: the depreciation before the record
// and the charges that count of the earlier years.
Currency ChargedBefore(const TFixedAsset& asset, std::uint32_t yearNo) {
  Currency total = asset.PriorDepreciation;
  for (const TDepreciationYear* other : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (other->Year < yearNo) {
      total += other->GetChargedTotal();
    }
  }
  return total;
}

// The gross values a year of no stored value may have been charged from.
std::vector<Currency> ValuesTried(const TFixedAsset& asset, const TDepreciationYear& year) {
  const Currency stored = year.GrossValue;
  if (stored > Currency()) {
    return {stored};
  }
  const Currency gross = asset.GetGrossValue();
  const Currency improvement = asset.ImprovementValue;
  const Currency initial = asset.InitialValue;
  std::vector<Currency> values{gross};
  const auto add = [&values](Currency value) {
    if (value > Currency() && std::find(values.begin(), values.end(), value) == values.end()) {
      values.push_back(value);
    }
  };
  if (improvement > Currency()) {
    add(gross - improvement);
  }
  if (!static_cast<Currency>(asset.UpdatedInitialValue).IsZero()) {
    add(initial + improvement);
    add(initial);
  }
  return values;
}

// How a rate spreads a year over its charging periods: each period its
// share of the yearly amount. Once: the amount times the rate times the
// share, rounded once; otherwise the yearly amount rounded, then its share
// (as this program spreads a year).
struct TSpread {
  Currency Amount;  // the value the rate is applied to
  Currency Rate;    // four decimals
  bool Once = true;

  Currency Share(std::int64_t months) const {
    if (Once) {
      return Currency::MulDivRounded(Amount, Rate.Raw() * months, Currency::Scale * 12, 2);
    }
    return Currency::MulDivRounded(RoundedProduct(Amount, Rate), months, 12, 2);
  }
};

// The spread the setting makes of the year: the straight line at the value,
// the declining method at the net value at the year's start, or at the
// value at the rate alone where that is more.
TSpread SpreadOf(const TFixedAsset& asset, Currency value, Currency before, TRateSetting setting, bool once) {
  const Currency product(setting.Rate * setting.Multiplier);
  if (static_cast<std::uint32_t>(asset.Method) != DepreciationMethod::DecliningBalance) {
    return {value, product, once};
  }
  const Currency rate(setting.Rate);
  const Currency start = value - before;
  // Compared as the plan compares them: the yearly amounts, rounded.
  if (RoundedProduct(start, product) < RoundedProduct(value, rate)) {
    return {value, rate, once};
  }
  return {start, product, once};
}

// Whether the year's months are the charges of the spread, with enough of
// them to say so. With `typedOne`, one period other than the year's last
// charge may hold another amount (a month typed by hand): the others prove
// the rate where at least two of them are booked, and the year's last
// charge is the rest of the year as the spread would have left it.
bool Fits(const TFixedAsset& asset, const TDepreciationYear& year, const std::array<Currency, 13>& amounts,
          Currency value, const TSpread& spread, Currency before, bool typedOne = false) {
  const std::uint32_t first = FirstMonthOf(asset, year.Year);
  for (std::uint32_t m = 1; m < first; ++m) {
    if (!amounts[m].IsZero()) {
      return false;
    }
  }
  struct TPeriod {
    std::uint32_t Start, End;
    Currency Charge;
  };
  std::vector<TPeriod> periods;
  for (std::uint32_t start = first; start <= 12;) {
    const std::uint32_t end = ChargePeriodEnd(asset.Frequency, start);
    for (std::uint32_t m = start; m < end; ++m) {
      if (!amounts[m].IsZero()) {
        return false;  // the plan charges a period in its last month
      }
    }
    periods.push_back({start, end, amounts[end]});
    start = end + 1;
  }
  std::size_t last = periods.size();
  while (last > 0 && periods[last - 1].Charge.IsZero()) {
    --last;
  }
  if (last == 0) {
    return false;
  }
  const TPeriod& closing = periods[last - 1];
  Currency charged;
  int fitting = 0;
  int typed = 0;
  int bookedFitting = 0;
  const std::array<bool, 13> booked = typedOne ? BookedOf(year) : std::array<bool, 13>{};
  for (std::size_t i = 0; i + 1 < last; ++i) {
    const Currency share = spread.Share(periods[i].End - periods[i].Start + 1);
    if (periods[i].Charge != share) {
      if (!typedOne || typed > 0) {
        return false;
      }
      ++typed;
      charged += share;
      continue;
    }
    charged += periods[i].Charge;
    ++fitting;
    if (booked[periods[i].End]) {
      ++bookedFitting;
    }
  }
  if (typedOne && (typed != 1 || bookedFitting < 2)) {
    return false;
  }
  const Currency whole = spread.Share(closing.End - closing.Start + 1);
  const Currency yearTotal = spread.Share(13 - static_cast<std::int64_t>(first));
  const bool usedUp = before + charged + closing.Charge == value;
  if (closing.Charge == whole || (closing.End == 12 && closing.Charge == yearTotal - charged)) {
    ++fitting;
  } else if (!(usedUp && closing.Charge < whole)) {
    return false;
  }
  // Nothing after the last charge but where the year ends with it, the
  // value is used up, or the sale's month closes it.
  const std::uint32_t sale = SaleMonthOf(asset, year.Year);
  if (closing.End != 12 && !usedUp && !(sale >= closing.Start && sale <= closing.End)) {
    return false;
  }
  if (fitting >= 2) {
    return true;
  }
  // One charge alone: only the plan's first, and not the sale's month.
  const bool planFirst = static_cast<int>(static_cast<std::uint32_t>(year.Year)) ==
                             YearOf(static_cast<TDateTime>(asset.DepreciationStartDate)) &&
                         last == 1;
  return fitting == 1 && planFirst && !(sale >= closing.Start && sale <= closing.End);
}

bool FitsEither(const TFixedAsset& asset, const TDepreciationYear& year, const std::array<Currency, 13>& amounts,
                Currency value, TRateSetting setting, Currency before, bool typedOne = false) {
  for (const bool once : {true, false}) {
    if (Fits(asset, year, amounts, value, SpreadOf(asset, value, before, setting, once), before, typedOne)) {
      return true;
    }
  }
  return false;
}

void AddSetting(std::vector<TRateSetting>& settings, TRateSetting setting) {
  if (setting.Multiplier <= 0 || setting.Rate < 0) {
    return;
  }
  const auto same = [&setting](const TRateSetting& s) {
    return Currency(s.Rate).Rounded(4) == Currency(setting.Rate).Rounded(4) &&
           Currency(s.Multiplier).Rounded(4) == Currency(setting.Multiplier).Rounded(4);
  };
  if (std::none_of(settings.begin(), settings.end(), same)) {
    settings.push_back(setting);
  }
}

// The asset's own settings a year may have been charged at, the likeliest
// first: the kept change counting for the year, the rate now, the other
// kept changes.
std::vector<TRateSetting> SettingsTried(const TFixedAsset& asset, std::uint32_t yearNo) {
  std::vector<TRateSetting> settings;
  const std::vector<TRateChange> changes = RateChangesOf(asset);
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    if (change->FromYear <= yearNo) {
      AddSetting(settings, change->Setting);
      break;
    }
  }
  AddSetting(settings, {asset.Rate, static_cast<double>(asset.RateMultiplier)});
  for (const TRateChange& change : changes) {
    AddSetting(settings, change.Setting);
  }
  return settings;
}

// The straight-line rate, to a hundredth of a percent, the year's first
// charge is of the value; none for a rate of 0.
std::optional<TRateSetting> RateOfFirstCharge(const TFixedAsset& asset, const TDepreciationYear& year,
                                              const std::array<Currency, 13>& amounts, Currency value) {
  for (std::uint32_t start = FirstMonthOf(asset, year.Year); start >= 1 && start <= 12;) {
    const std::uint32_t end = ChargePeriodEnd(asset.Frequency, start);
    if (!amounts[end].IsZero()) {
      const std::int64_t months = end - start + 1;
      const Currency percent = Currency::MulDivRounded(amounts[end], 1200 * Currency::Scale, value.Raw() * months, 2);
      const Currency rate = Currency::MulDivRounded(percent, 1, 100, 4);
      if (rate <= Currency()) {
        return std::nullopt;
      }
      return TRateSetting{rate.ToDouble(), 1.0};
    }
    start = end + 1;
  }
  return std::nullopt;
}

// Whether another year of the plan, charged from January, is the spread of
// the asset's rate and value now: the value now is then the one the plan
// was charged from.
bool BesideAYearAtTheRateNow(const TFixedAsset& asset, const TDepreciationYear& year) {
  const TRateSetting now{asset.Rate, static_cast<double>(asset.RateMultiplier)};
  for (const TDepreciationYear* other : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (other == &year || other->Months == nullptr || FirstMonthOf(asset, other->Year) != 1) {
      continue;
    }
    if (FitsEither(asset, *other, AmountsOf(*other), asset.GetGrossValue(), now, ChargedBefore(asset, other->Year))) {
      return true;
    }
  }
  return false;
}

}  // namespace

namespace {

std::optional<TProvenYear> ProveYear(const TDepreciationYear& year, const std::optional<TRateSetting>& alsoTried) {
  const TFixedAsset* asset = year.GetFixedAsset();
  if (asset == nullptr || asset->Years == nullptr || year.Months == nullptr ||
      static_cast<std::uint32_t>(asset->Method) == DepreciationMethod::OneOff ||
      FirstMonthOf(*asset, year.Year) == 0 || WrittenOffAtOnceValue(year)) {
    return std::nullopt;
  }
  const std::array<Currency, 13> amounts = AmountsOf(year);
  const Currency before = ChargedBefore(*asset, year.Year);
  const std::vector<Currency> values = ValuesTried(*asset, year);
  std::vector<TRateSetting> settings;
  const double storedMultiplier = year.RateMultiplier;
  if (storedMultiplier > 0) {
    settings.push_back({std::max(static_cast<double>(year.Rate), 0.0), storedMultiplier});
  } else {
    settings = SettingsTried(*asset, year.Year);
    if (alsoTried) {
      AddSetting(settings, *alsoTried);
    }
  }
  // Every charge the spread's, else all but one month typed by hand, the
  // others booked at it.
  for (const bool typedOne : {false, true}) {
    for (const TRateSetting& setting : settings) {
      for (const Currency value : values) {
        if (FitsEither(*asset, year, amounts, value, setting, before, typedOne)) {
          return TProvenYear{setting, value};
        }
      }
    }
  }
  if (storedMultiplier > 0 || static_cast<std::uint32_t>(asset->Method) != DepreciationMethod::StraightLine) {
    return std::nullopt;
  }
  // Another rate than the asset's own: at a stored value, or at the value
  // now beside a year charged at the asset's rate and value now.
  const bool stored = static_cast<Currency>(year.GrossValue) > Currency();
  if (!stored && !BesideAYearAtTheRateNow(*asset, year)) {
    return std::nullopt;
  }
  const Currency value = values.front();
  if (value <= Currency()) {
    return std::nullopt;
  }
  if (const std::optional<TRateSetting> free = RateOfFirstCharge(*asset, year, amounts, value)) {
    if (FitsEither(*asset, year, amounts, value, *free, before)) {
      return TProvenYear{*free, value};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<TProvenYear> ProvenYearOf(const TDepreciationYear& year) { return ProveYear(year, std::nullopt); }

std::optional<Currency> WrittenOffAtOnceValue(const TDepreciationYear& year) {
  const TFixedAsset* asset = year.GetFixedAsset();
  if (asset == nullptr || asset->Years == nullptr || year.Months == nullptr) {
    return std::nullopt;
  }
  int charges = 0;
  Currency charged;
  for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*year.Months)) {
    const Currency amount = month->Amount;
    if (!amount.IsZero() && asset->CountsCharge(year.Year, month->MonthNo, month->Booked)) {
      ++charges;
      charged = amount;
    }
  }
  if (charges != 1) {
    return std::nullopt;
  }
  for (const TDepreciationYear* other : ActiveItems<TDepreciationYear>(*asset->Years)) {
    if (other->Year < year.Year && !other->GetChargedTotal().IsZero()) {
      return std::nullopt;
    }
  }
  const Currency prior = asset->PriorDepreciation;
  const std::vector<Currency> values = ValuesTried(*asset, year);
  const auto value = std::find_if(values.begin(), values.end(),
                                  [&](Currency v) { return charged == v - prior; });
  if (value == values.end()) {
    return std::nullopt;
  }
  if (static_cast<std::uint32_t>(asset->Method) == DepreciationMethod::OneOff) {
    return *value;
  }
  // More than one period's charge of the plan at the year's own rate, by
  // the plan's own frequency (a month, a quarter, a year): a straight line's
  // one charge that is only the rest of the value is not written off at
  // once.
  const double storedMultiplier = year.RateMultiplier;
  const TRateSetting setting = storedMultiplier > 0
                                   ? TRateSetting{std::max(static_cast<double>(year.Rate), 0.0), storedMultiplier}
                                   : RateOfYearToAdd(*asset, year.Year);
  const std::int64_t periodMonths = ChargePeriodEnd(asset->Frequency, 1);
  const Currency period = SpreadOf(*asset, *value, prior, setting, true).Share(periodMonths);
  if (charged <= period) {
    return std::nullopt;
  }
  return *value;
}

bool KeepProvenYears(TFixedAsset& asset, std::optional<TRateSetting> alsoTried) {
  if (asset.Years == nullptr) {
    return false;
  }
  bool kept = false;
  for (TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    const double multiplier = year->RateMultiplier;
    const Currency gross = year->GrossValue;
    if (multiplier > 0 && gross > Currency()) {
      continue;
    }
    if (gross.IsZero()) {
      if (const std::optional<Currency> value = WrittenOffAtOnceValue(*year)) {
        year->GrossValue = *value;
        kept = true;
        continue;
      }
    }
    if (const std::optional<TProvenYear> proven = ProveYear(*year, alsoTried)) {
      KeepRateOfYear(*year, proven->Rate, proven->GrossValue);
      kept = true;
    }
  }
  return kept;
}

}  // namespace Zkdataspace
