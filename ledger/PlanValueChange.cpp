#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/DateTime.h"
#include "ledger/AssetRateChangeKind.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/UnchargedValue.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace Zkdataspace {

namespace {


// The amounts of the year's months 1-12 (0 for a month the year lacks).
std::array<Currency, 12> ValueChangeAmounts(const TDepreciationYear& year) {
  std::array<Currency, 12> amounts{};
  for (std::uint32_t m = 1; m <= 12; ++m) {
    if (const TDepreciationMonth* month = year.Months->FindMonth(m)) {
      amounts[m - 1] = month->Amount;
    }
  }
  return amounts;
}

// The plan's active years in calendar order.
std::vector<TDepreciationYear*> YearsInOrder(const TFixedAsset& asset) {
  std::vector<TDepreciationYear*> years;
  if (asset.Years == nullptr) {
    return years;
  }
  years = ActiveItems<TDepreciationYear>(*asset.Years);
  std::stable_sort(years.begin(), years.end(),
                   [](const TDepreciationYear* a, const TDepreciationYear* b) { return a->Year < b->Year; });
  return years;
}

// Puts the amounts a trial recalculation changed back when it ends, however
// it ends, in every year of the plan, with the rate and value each year
// was computed at, the earlier format's marks and the kept changes.
class TValueChangeKept {
public:
  explicit TValueChangeKept(TFixedAsset& asset) : FAsset(asset), FChanges(asset.RateChanges) {
    for (TDepreciationYear* year : YearsInOrder(asset)) {
      if (year->Months != nullptr) {
        FYears.emplace_back(year, ValueChangeAmounts(*year));
        FRates.push_back({year->Rate, year->RateMultiplier, year->GrossValue, year->RateKeptThrough});
      }
    }
  }
  ~TValueChangeKept() {
    if (static_cast<QString>(FAsset.RateChanges) != FChanges) FAsset.RateChanges = FChanges;
    for (std::size_t i = 0; i < FYears.size(); ++i) {
      TDepreciationYear* year = FYears[i].first;
      const TYearRateKept& rate = FRates[i];
      if (static_cast<double>(year->Rate) != rate.Rate) year->Rate.SetValue(rate.Rate);
      if (static_cast<double>(year->RateMultiplier) != rate.Multiplier) year->RateMultiplier.SetValue(rate.Multiplier);
      if (static_cast<Currency>(year->GrossValue) != rate.Gross) year->GrossValue = rate.Gross;
      if (year->RateKeptThrough != rate.KeptThrough) year->RateKeptThrough = rate.KeptThrough;
    }
    for (const auto& [year, amounts] : FYears) {
      for (std::uint32_t m = 1; m <= 12; ++m) {
        if (TDepreciationMonth* month = year->Months->FindMonth(m);
            month != nullptr && static_cast<Currency>(month->Amount) != amounts[m - 1]) {
          month->Amount = amounts[m - 1];
        }
      }
    }
  }
  TValueChangeKept(const TValueChangeKept&) = delete;
  TValueChangeKept& operator=(const TValueChangeKept&) = delete;

private:
  struct TYearRateKept {
    double Rate;
    double Multiplier;
    Currency Gross;
    std::uint32_t KeptThrough;
  };
  TFixedAsset& FAsset;
  QString FChanges;
  std::vector<std::pair<TDepreciationYear*, std::array<Currency, 12>>> FYears;
  std::vector<TYearRateKept> FRates;
};

// The kept changes of `was` counting from `from` on that the record `now`
// no longer holds as they were: what a change from that month replaced.
std::vector<TRateChange> ReplacedChanges(const std::vector<TRateChange>& was, const std::vector<TRateChange>& now,
                                         TPlanMonth from) {
  std::vector<TRateChange> replaced;
  for (const TRateChange& change : was) {
    if (change.FromYear < from.Year || (change.FromYear == from.Year && change.FromMonth < from.Month)) {
      continue;
    }
    const bool stays = std::any_of(now.begin(), now.end(), [&change](const TRateChange& c) {
      return c.FromYear == change.FromYear && c.FromMonth == change.FromMonth &&
             ChargeAlike(DepreciationMethod::DecliningBalance, c.Setting, change.Setting);
    });
    if (!stays) {
      replaced.push_back(change);
    }
  }
  return replaced;
}


}  // namespace

std::uint32_t ProposedRecalculationStart(const TDepreciationYear& year) {
  std::uint32_t start = 0;
  for (std::uint32_t m = 12; m >= 1 && start == 0; --m) {
    if (const TDepreciationMonth* month = year.Months->FindMonth(m); month != nullptr && month->Booked) {
      start = m + 1;
    }
  }
  if (start != 0) {
    return start;
  }
  const TFixedAsset* asset = year.GetFixedAsset();
  const TDateTime firstCharge = asset == nullptr ? ZeroDate : DateOf(asset->DepreciationStartDate);
  const bool firstYear = firstCharge != ZeroDate && static_cast<std::uint32_t>(year.Year) ==
                                                        static_cast<std::uint32_t>(YearOf(firstCharge));
  return firstYear ? static_cast<std::uint32_t>(MonthOf(firstCharge)) : 1u;
}

namespace {

// Runs the computation on the year and returns each month whose amount it
// changed, old and new, in calendar order.
template <typename TCompute>
std::vector<TChangedMonth> MonthsChangedBy(TDepreciationYear& year, TCompute compute) {
  std::vector<TChangedMonth> changed;
  if (year.Months == nullptr) {
    return changed;
  }
  const std::array<Currency, 12> before = ValueChangeAmounts(year);
  compute();
  const std::array<Currency, 12> after = ValueChangeAmounts(year);
  for (std::uint32_t m = 1; m <= 12; ++m) {
    if (after[m - 1] != before[m - 1]) {
      changed.push_back({year.Year, m, before[m - 1], after[m - 1]});
    }
  }
  return changed;
}

}  // namespace

TPlanMonth ProposedPlanStart(const TFixedAsset& asset) {
  const std::vector<TDepreciationYear*> years = YearsInOrder(asset);
  for (const TDepreciationYear* year : years) {
    if (year->Months == nullptr || year->Months->IsFullyBooked()) {
      continue;
    }
    // Charges left before a booked December: the next year's months are
    // the first a recalculation may write.
    if (const std::uint32_t start = ProposedRecalculationStart(*year); start <= 12) {
      return {year->Year, start};
    }
  }
  if (years.empty() || years.back()->Months == nullptr) {
    return {};
  }
  return {years.back()->Year, ProposedRecalculationStart(*years.back())};
}

std::vector<TPlanMonth> RecalculationStarts(const TFixedAsset& asset) {
  std::vector<TPlanMonth> months;
  const TPlanMonth proposed = ProposedPlanStart(asset);
  for (const TDepreciationYear* year : YearsInOrder(asset)) {
    if (proposed.Year == 0 || year->Year < proposed.Year || year->Months == nullptr) {
      continue;
    }
    for (std::uint32_t m = ProposedRecalculationStart(*year); m <= 12; ++m) {
      months.push_back({year->Year, m});
    }
  }
  return months;
}

std::uint32_t FirstUnbookedMonth(const TDepreciationYear& year) {
  if (year.Months == nullptr) {
    return 13;
  }
  const TFixedAsset* asset = year.GetFixedAsset();
  const TDateTime firstCharge = asset == nullptr ? ZeroDate : DateOf(asset->DepreciationStartDate);
  const bool firstYear = firstCharge != ZeroDate && static_cast<std::uint32_t>(year.Year) ==
                                                        static_cast<std::uint32_t>(YearOf(firstCharge));
  for (std::uint32_t m = firstYear ? static_cast<std::uint32_t>(MonthOf(firstCharge)) : 1u; m <= 12; ++m) {
    if (const TDepreciationMonth* month = year.Months->FindMonth(m); month == nullptr || !month->Booked) {
      return m;
    }
  }
  return 13;
}

namespace {

// Computes the year from `start` (a month not booked) past its booked
// months: they are charged as though not booked, then keep their booking,
// and what they differ by is taken up by the year's last month not booked
// from `start` on (TSettledMonth). The booked marks come back however it
// ends.
void ComputePassingBooked(TDepreciationYear& year, std::uint32_t start, const TRateSetting* rate,
                          std::vector<std::uint32_t>* untold, std::vector<TSettledMonth>& settled) {
  struct TPassed {
    TDepreciationMonth* Month;
    Currency Booked;
  };
  struct TBookedBack {
    std::vector<TPassed> Passed;
    ~TBookedBack() {
      for (const TPassed& passed : Passed) {
        passed.Month->Amount = passed.Booked;
        passed.Month->Booked = true;
      }
    }
  } back;
  for (std::uint32_t m = start; m <= 12; ++m) {
    if (TDepreciationMonth* month = year.Months->FindMonth(m); month != nullptr && month->Booked) {
      back.Passed.push_back({month, month->Amount});
      month->Booked = false;
    }
  }
  ComputeYearOfPlanFrom(year, start, rate, untold);
  if (back.Passed.empty()) {
    return;
  }
  std::vector<TSettledMonth> found;
  Currency rest;
  for (const TPassed& passed : back.Passed) {
    const Currency due = passed.Month->Amount;
    found.push_back({{year.Year, passed.Month->MonthNo}, passed.Booked, due, {}});
    rest += due - passed.Booked;
  }
  const TFixedAsset* asset = year.GetFixedAsset();
  TDepreciationMonth* taker = nullptr;
  for (std::uint32_t m = 12; m >= start && taker == nullptr; --m) {
    TDepreciationMonth* month = year.Months->FindMonth(m);
    const bool passed = std::any_of(back.Passed.begin(), back.Passed.end(),
                                    [month](const TPassed& p) { return p.Month == month; });
    if (month != nullptr && !passed && !month->Typed && (asset == nullptr || asset->ChargesMonth(year.Year, m))) {
      taker = month;
    }
  }
  if (taker != nullptr && static_cast<Currency>(taker->Amount) + rest >= Currency()) {
    taker->Amount = static_cast<Currency>(taker->Amount) + rest;
    for (TSettledMonth& month : found) {
      if (month.Due != month.Booked) {
        month.TakenBy = {year.Year, taker->MonthNo};
      }
    }
  }
  settled.insert(settled.end(), found.begin(), found.end());
}

}  // namespace

std::vector<TChangedMonth> RecalculatePlanFrom(TFixedAsset& asset, std::uint32_t year, std::uint32_t from,
                                               std::uint32_t lastYear, const TBegunRate* begun,
                                               std::vector<TPlanMonth>* untold, std::vector<TSettledMonth>* settled) {
  std::vector<TChangedMonth> changed;
  if (untold != nullptr) {
    untold->clear();
  }
  for (TDepreciationYear* planYear : YearsInOrder(asset)) {
    if (planYear->Year < year || (lastYear != 0 && planYear->Year > lastYear)) {
      continue;
    }
    const std::uint32_t start = planYear->Year == year ? from
                                : settled != nullptr  ? FirstUnbookedMonth(*planYear)
                                                      : ProposedRecalculationStart(*planYear);
    if (start < 1 || start > 12) {
      continue;
    }
    // A year through `Through` keeps its own rate (`Setting` when it has
    // none); a later one the rate the kept changes give its January (the
    // asset's where none is kept), and their later months' from each.
    std::optional<TRateSetting> setting;
    if (begun != nullptr) {
      setting = planYear->Year <= begun->Through ? RateOfPlanYear(*planYear).value_or(begun->Setting)
                                                  : RateOfYearToAdd(asset, planYear->Year);
    }
    const TRateSetting* rate = setting ? &*setting : nullptr;
    std::vector<std::uint32_t> yearUntold;
    const std::vector<TChangedMonth> months =
        MonthsChangedBy(*planYear, [planYear, start, rate, &yearUntold, settled] {
          if (settled != nullptr) {
            ComputePassingBooked(*planYear, start, rate, &yearUntold, *settled);
          } else {
            ComputeYearOfPlanFrom(*planYear, start, rate, &yearUntold);
          }
        });
    if (untold != nullptr) {
      for (const std::uint32_t month : yearUntold) {
        untold->push_back({planYear->Year, month});
      }
    }
    changed.insert(changed.end(), months.begin(), months.end());
  }
  return changed;
}

TOldValueCharges ChargesOfOldValue(TFixedAsset& asset, const TBegunRate* begun) {
  TOldValueCharges found;
  if (static_cast<std::uint32_t>(asset.Method) == DepreciationMethod::OneOff) {
    return found;
  }
  const TPlanMonth start = ProposedPlanStart(asset);
  if (start.Year == 0 || start.Month > 12) {
    return found;
  }
  std::vector<TChangedMonth> changed;
  {
    const TValueChangeKept kept(asset);
    changed = RecalculatePlanFrom(asset, start.Year, start.Month, 0, begun);
  }
  // A month after the sale charges nothing whatever it holds.
  std::erase_if(changed, [&asset](const TChangedMonth& month) { return !asset.ChargesMonth(month.Year, month.Month); });
  if (!changed.empty()) {
    found = {start.Year, start.Month, std::move(changed)};
  }
  return found;
}

TPlanValueHeld::TPlanValueHeld(TFixedAsset& asset, Currency planValue, Currency planImprovement)
    : FAsset(asset), FInitial(asset.InitialValue), FUpdated(asset.UpdatedInitialValue),
      FImprovement(asset.ImprovementValue) {
  if (ValueToWriteOff(asset) == planValue) {
    return;
  }
  FHeld = true;
  asset.ImprovementValue = planImprovement;
  const Currency rest = planValue - ValueToWriteOff(asset);
  if (FUpdated.IsZero()) {
    asset.InitialValue = FInitial + rest;
  } else {
    asset.UpdatedInitialValue = FUpdated + rest;
  }
}

TPlanValueHeld::~TPlanValueHeld() {
  if (!FHeld) {
    return;
  }
  FAsset.InitialValue = FInitial;
  FAsset.UpdatedInitialValue = FUpdated;
  FAsset.ImprovementValue = FImprovement;
}

TRateSetting RateSettingOf(const TFixedAsset& asset) {
  return {asset.Rate, static_cast<double>(asset.RateMultiplier)};
}

bool ChargesAsAt(const TFixedAsset& asset, TRateSetting setting) {
  return ChargeAlike(asset.Method, RateSettingOf(asset), setting);
}

std::uint32_t LastYearBegun(const TFixedAsset& asset) {
  std::uint32_t last = 0;
  for (const TDepreciationYear* year : YearsInOrder(asset)) {
    if (year->Months == nullptr) {
      continue;
    }
    for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*year->Months)) {
      if (month->Booked) {
        last = std::max<std::uint32_t>(last, year->Year);
      }
    }
  }
  return last;
}

namespace {

// Where the new rate starts and the years kept at the old one.
TNewRateCharges RateChangeStart(const TFixedAsset& asset, std::uint32_t begun) {
  TNewRateCharges change;
  const std::vector<TDepreciationYear*> years = YearsInOrder(asset);
  if (begun == 0) {
    // Not charged yet: the new rate counts from the first charge.
    for (const TDepreciationYear* year : years) {
      if (year->Months != nullptr) {
        change.Start = {year->Year, ProposedRecalculationStart(*year)};
        break;
      }
    }
    return change;
  }
  change.KeptThrough = begun;
  for (const TDepreciationYear* year : years) {
    if (year->Year > begun && year->Months != nullptr) {
      change.Start = {year->Year, ProposedRecalculationStart(*year)};
      break;
    }
  }
  return change;
}

// The months a recalculation from `start` changes, the years through
// `keeps.Through` at their own rate and the later ones at the asset's (a
// trial's caller puts the plan back). A month after the sale is left out.
// With `settled`, booked months after the start are passed over and
// settled (RecalculatePlanFrom).
std::vector<TChangedMonth> MonthsOfNewRate(TFixedAsset& asset, TPlanMonth start, const TBegunRate& keeps,
                                           std::vector<TSettledMonth>* settled = nullptr) {
  std::vector<TChangedMonth> months = RecalculatePlanFrom(asset, start.Year, start.Month, 0, &keeps, nullptr, settled);
  std::erase_if(months, [&asset](const TChangedMonth& month) { return !asset.ChargesMonth(month.Year, month.Month); });
  return months;
}

TNewRateCharges RateChangeMonths(TFixedAsset& asset, TRateSetting before, std::uint32_t keptThrough, bool write) {
  TNewRateCharges change;
  if (ChargesAsAt(asset, before)) {
    return change;
  }
  change = RateChangeStart(asset, keptThrough);
  if (change.Start.Year == 0 || change.Start.Month < 1 || change.Start.Month > 12) {
    return change;
  }
  // A trial leaves the record, its marks and the plan as it found them.
  std::optional<TValueChangeKept> kept;
  if (!write) {
    kept.emplace(asset);
  }
  // The change is kept in the one record first, so the years from the start
  // take the rate it gives them, with the later changes kept over it.
  const std::vector<TRateChange> was = RateChangesOf(asset);
  const std::uint32_t fromYear = keptThrough == 0 ? 0 : keptThrough + 1;
  RecordRateChange(asset, before, RateSettingOf(asset), fromYear);
  change.Replaced = ReplacedChanges(was, RateChangesOf(asset), {fromYear, 1});
  change.Months = MonthsOfNewRate(asset, change.Start, {before, change.KeptThrough});
  return change;
}

}  // namespace

TNewRateCharges ChargesOfNewRate(TFixedAsset& asset, TRateSetting before, std::uint32_t keptThrough) {
  return RateChangeMonths(asset, before, keptThrough, false);
}

TNewRateCharges FollowRateChange(TFixedAsset& asset, TRateSetting before, std::uint32_t keptThrough) {
  return RateChangeMonths(asset, before, keptThrough, true);
}

void RecordRateFromMonth(TFixedAsset& asset, TRateSetting before, TPlanMonth from,
                         std::optional<TRateSetting> typedFrom) {
  const TRateSetting after = RateSettingOf(asset);
  if (from.Month > 1 && CoefficientChangedWithRate(asset, typedFrom.value_or(before), after)) {
    const TRateSetting coefficientAlone = CoefficientStepOf(before, after);
    std::optional<TRateSetting> typedStep;
    std::optional<TRateSetting> typedRate;
    if (typedFrom) {
      typedStep = TRateSetting{before.Rate, typedFrom->Multiplier};
      typedRate = TRateSetting{typedFrom->Rate, after.Multiplier};
    }
    RecordRateChange(asset, before, coefficientAlone, from.Year, from.Month, typedStep);
    RecordRateChange(asset, coefficientAlone, after, from.Year + 1, 1, typedRate);
    return;
  }
  RecordRateChange(asset, before, after, from.Year, from.Month, typedFrom);
}

namespace {

TNewRateCharges RateFromMonthCharges(TFixedAsset& asset, TRateSetting before, TPlanMonth from,
                                     std::optional<TRateSetting> typedFrom, bool write) {
  TNewRateCharges change;
  if (from.Year == 0 || from.Month < 1 || from.Month > 12) {
    return change;
  }
  // A trial leaves the record, its marks and the plan as it found them.
  std::optional<TValueChangeKept> kept;
  if (!write) {
    kept.emplace(asset);
  }
  // The months from the change's are computed from the record with it
  // kept, whatever it charges at its own month: one that replaces a later
  // change of the same thing changes the months from there; one the record
  // holds already changes the months the plan does not follow yet.
  const std::vector<TRateChange> was = RateChangesOf(asset);
  RecordRateFromMonth(asset, before, from, typedFrom);
  change.Replaced = ReplacedChanges(was, RateChangesOf(asset), from);
  change.KeptThrough = MonthBefore(from).Year;
  // The first month not booked from `from` on; booked months after it are
  // passed over and keep their booking.
  for (const TDepreciationYear* year : YearsInOrder(asset)) {
    if (year->Year < from.Year || year->Months == nullptr) {
      continue;
    }
    std::uint32_t month = year->Year == from.Year ? std::max(from.Month, FirstUnbookedMonth(*year))
                                                  : FirstUnbookedMonth(*year);
    while (month <= 12 && year->Months->FindMonth(month) != nullptr && year->Months->FindMonth(month)->Booked) {
      ++month;
    }
    if (month <= 12) {
      change.Start = {year->Year, month};
      break;
    }
  }
  if (change.Start.Year != 0) {
    // The years through KeptThrough begin at their own rate, the year of
    // `from` taking the kept change from its month; the later years take
    // the asset's rate.
    change.Months = MonthsOfNewRate(asset, change.Start, {before, change.KeptThrough}, &change.Settled);
  }
  return change;
}

}  // namespace

TNewRateCharges ChargesOfRateFromMonth(TFixedAsset& asset, TRateSetting before, TPlanMonth from,
                                       std::optional<TRateSetting> typedFrom) {
  return RateFromMonthCharges(asset, before, from, typedFrom, false);
}

TNewRateCharges FollowRateFromMonth(TFixedAsset& asset, TRateSetting before, TPlanMonth from,
                                    std::optional<TRateSetting> typedFrom) {
  return RateFromMonthCharges(asset, before, from, typedFrom, true);
}

}  // namespace Zkdataspace
