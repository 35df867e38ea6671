/*
 * Derives from an asset's plan, booked marks and kept changes of rate the figures and rates a
 * register shows of it. One part sums the charges up to a year and notes the booked and unbooked
 * months, by one road for an asset in use and another for a liquidated one. Another turns the
 * sorted plan years, the changes within them and the years still to be added into runs of equal
 * charge, comparing each with the run before it. The rest tells a single year's basis, the year
 * the declining charge falls below the linear one, and the improvement a year's value includes.
 */
#include "ledger/AssetRegisterFigures.h"

#include "ledger/AssetRateHistory.h"
#include "ledger/CoefficientGround.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"
#include "ledger/TaxScale.h"
#include "ledger/YearRateProof.h"

#include <algorithm>

namespace Zkdataspace {

// The two lists are filled only for a liquidated asset and the unbooked amount only for one in
// use, so one set of figures answers by one side of this test.
bool TAssetRegisterFigures::NotesYear(std::uint32_t year) const {
  const auto ofYear = [year](const TBookedMonth& month) { return month.Year == year; };
  return std::any_of(Unmarked.begin(), Unmarked.end(), ofYear) ||
         std::any_of(BookedAfterSale.begin(), BookedAfterSale.end(), ofYear) ||
         (year == Year && !NotYetBookedInYear.IsZero());
}

namespace {

// The month of the last booked charge up to the year's end and the charges
// of the plan up to then not booked yet, of an asset in use.
void NoteBookedSoFar(const TFixedAsset& asset, std::uint32_t year, TAssetRegisterFigures& figures) {
  // Set before the early return, since NotesYear compares against it.
  figures.Year = year;
  if (asset.Years == nullptr) {
    return;
  }
  for (const TDepreciationYear* planYear : ActiveItems<TDepreciationYear>(*asset.Years)) {
    const std::uint32_t number = planYear->Year;
    if (number > year || planYear->Months == nullptr) {
      continue;
    }
    for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*planYear->Months)) {
      const std::uint32_t monthNo = month->MonthNo;
      const Currency amount = month->Amount;
      // A booked month that CountsCharge refuses also fails the branch below, so it enters neither
      // the last booked month nor the unbooked sums.
      if (month->Booked && asset.CountsCharge(number, monthNo, true)) {
        // Compared by year first, so February 2024 follows December 2023 although 2 is less than
        // 12; the order of the plan's items does not matter.
        const bool later = number > figures.BookedThroughYear ||
                           (number == figures.BookedThroughYear && monthNo > figures.BookedThroughMonth);
        if (later) {
          figures.BookedThroughYear = number;
          figures.BookedThroughMonth = monthNo;
        }
      } else if (!month->Booked && !amount.IsZero() && asset.ChargesMonth(number, monthNo)) {
        figures.NotYetBooked += amount;
        if (number == year) {
          figures.NotYetBookedInYear += amount;
        }
        auto& byYear = figures.NotYetBookedByYear;
        const auto of = std::find_if(byYear.begin(), byYear.end(),
                                     [number](const TAssetRegisterFigures::TYearCharges& y) { return y.Year == number; });
        if (of == byYear.end()) {
          byYear.push_back({number, amount});
        } else {
          of->Amount += amount;
        }
      }
    }
  }
  std::stable_sort(figures.NotYetBookedByYear.begin(), figures.NotYetBookedByYear.end(),
                   [](const TAssetRegisterFigures::TYearCharges& a, const TAssetRegisterFigures::TYearCharges& b) {
                     return a.Year < b.Year;
                   });
}

}  // namespace

// UINT32_MAX as the year means no limit: the totals cover the whole plan, and an asset in use then
// gets no charges of a single year and no notes on booked months.
TAssetRegisterFigures AssetRegisterFiguresOf(const TFixedAsset& asset, std::uint32_t year) {
  TAssetRegisterFigures figures;
  if (!asset.Liquidated) {
    figures.YearCharges = year == UINT32_MAX ? Currency() : asset.GetBookedDepreciation(year);
    figures.Depreciated = year == UINT32_MAX ? asset.GetDepreciationTotal() : asset.GetDepreciationTotalTo(year);
    figures.Left = asset.GetGrossValue() - figures.Depreciated;
    if (year != UINT32_MAX) {
      NoteBookedSoFar(asset, year, figures);
    }
    return figures;
  }
  // For a liquidated asset the sum is built here from the earlier depreciation and each plan
  // year's charged total, and what is left follows from that same sum.
  figures.Depreciated = asset.PriorDepreciation;
  if (asset.Years != nullptr) {
    for (const TDepreciationYear* planYear : ActiveItems<TDepreciationYear>(*asset.Years)) {
      const std::uint32_t number = planYear->Year;
      if (number > year) {
        continue;
      }
      const Currency charged = planYear->GetChargedTotal();
      figures.Depreciated += charged;
      if (number == year) {
        figures.YearCharges += charged;
      }
      if (planYear->Months == nullptr) {
        continue;
      }
      for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*planYear->Months)) {
        const Currency amount = month->Amount;
        // Months without a booked mark are listed one by one, with their amounts, where the asset
        // still charges them.
        if (!month->Booked && !amount.IsZero() && asset.ChargesMonth(number, month->MonthNo)) {
          figures.Unmarked.push_back({number, month->MonthNo, amount});
        }
      }
    }
  }
  figures.Left = asset.GetGrossValue() - figures.Depreciated;
  for (const TBookedMonth& month : MonthsBookedAfterLiquidation(asset)) {
    if (month.Year <= year) {
      figures.BookedAfterSale.push_back(month);
    }
  }
  std::stable_sort(figures.Unmarked.begin(), figures.Unmarked.end(), [](const TBookedMonth& a, const TBookedMonth& b) {
    return a.Year != b.Year ? a.Year < b.Year : a.Month < b.Month;
  });
  return figures;
}

// The gross value comes from the first source that has one: the year's own, the value written off
// at once, then the proven one. It stays empty when all three fail, and callers choose their own
// fallback.
TYearBasis YearBasisOf(const TDepreciationYear& year) {
  TYearBasis basis;
  basis.Year = year.Year;
  basis.Rate = RateOfPlanYear(year);
  const Currency gross = year.GrossValue;
  if (!gross.IsZero()) {
    basis.GrossValue = gross;
  } else if (const std::optional<Currency> written = WrittenOffAtOnceValue(year)) {
    basis.GrossValue = written;
  } else if (const std::optional<TProvenYear> proven = ProvenYearOf(year)) {
    // The value the months prove their rate at.
    basis.GrossValue = proven->GrossValue;
  }
  return basis;
}

const TDepreciationYear* RegisterPlanYear(const TFixedAsset& asset, std::uint32_t year) {
  if (asset.Years == nullptr) {
    return nullptr;
  }
  const TDepreciationYear* own = asset.Years->FindYear(year);
  return own != nullptr ? own : asset.Years->GetPreviousYear(year);
}

namespace {

// What a year is charged at, as a run compares it: written off at once, a
// rate, or not known.
struct TYearCharge {
  bool OneOff = false;
  std::optional<TRateSetting> Rate;
};

// Two unknown rates count as the same charge, while an unknown and a known one do not. The
// presence check must come first, because the last line reads both rates.
bool SameCharge(const TFixedAsset& asset, const TRateRun& run, const TYearCharge& year) {
  if (run.OneOff || year.OneOff) {
    return run.OneOff && year.OneOff;
  }
  if (run.Rate.has_value() != year.Rate.has_value()) {
    return false;
  }
  return !year.Rate || ChargeAlike(asset.Method, *run.Rate, *year.Rate);
}

// The point of art. 22i ust. 2 a coefficient's change from `before` counts
// by: the ground kept with the change from (year, month), else the one the
// multiplier, the raise taken back or the group tells; 0 for another kind
// of change or where nothing tells it.
int GroundPointOf(const TFixedAsset& asset, const TRateRun& run, TRateSetting before) {
  if (!run.Rate || (run.Change != TRateChangeKind::CoefficientRaised &&
                    run.Change != TRateChangeKind::CoefficientTakenBack &&
                    run.Change != TRateChangeKind::CoefficientLowered)) {
    return 0;
  }
  TCoefficientGround ground = TCoefficientGround::NotShown;
  // The run's First and FromMonth must be set by now, as they are the key the kept change is found
  // by.
  for (const TRateChange& change : RateChangesOf(asset)) {
    if (change.FromYear == run.First && change.FromMonth == run.FromMonth) {
      ground = change.Ground;
    }
  }
  if (ground == TCoefficientGround::NotShown) {
    ground = KnownGroundOf(asset, run.Change, before, *run.Rate);
  }
  if (ground == TCoefficientGround::TechnicalProgress) {
    return 3;
  }
  if (ground == TCoefficientGround::NotShown) {
    return 0;
  }
  // Any other known ground depends on the asset's group: 1 for buildings, 2 for other groups, 0
  // when the symbol gives no group.
  const std::optional<int> group = KstGroupOf(asset.KstSymbol.AsString());
  return group && IsBuildingGroup(*group) ? 1 : group ? 2 : 0;
}

// Adds the year to the runs: the last run when it charges alike and both
// are of the plan or both not, else a new run.
void AddYear(const TFixedAsset& asset, std::vector<TRateRun>& runs, std::uint32_t number, const TYearCharge& year,
             bool inPlan) {
  // Extending moves only the end of the run, so plan years 2020 and 2022 at one rate become a
  // single run 2020 to 2022 even if the plan lacks 2021.
  if (!runs.empty() && runs.back().InPlan == inPlan && SameCharge(asset, runs.back(), year)) {
    runs.back().Last = number;
    return;
  }
  TRateRun run{number, number, year.Rate, TRateChangeKind::None, inPlan, year.OneOff};
  // A change is named only between two known rates; after an unknown or one-off year the run keeps
  // the kind None.
  if (!runs.empty() && runs.back().Rate && year.Rate) {
    run.Change = RateChangeOf(asset, *runs.back().Rate, *year.Rate);
    run.GroundPoint = GroundPointOf(asset, run, *runs.back().Rate);
  }
  runs.push_back(run);
}

}  // namespace

std::vector<TRateRun> RateRunsOf(const TFixedAsset& asset) {
  std::vector<TRateRun> runs;
  if (static_cast<std::uint32_t>(asset.Method) == DepreciationMethod::OneOff || asset.Years == nullptr) {
    return runs;
  }
  std::vector<const TDepreciationYear*> years;
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (year->Year != 0u) {
      years.push_back(year);
    }
  }
  if (years.empty()) {
    return runs;
  }
  // Runs compare neighbours only, so years out of order would split one rate into several runs.
  std::stable_sort(years.begin(), years.end(),
                   [](const TDepreciationYear* a, const TDepreciationYear* b) { return a->Year < b->Year; });
  for (const TDepreciationYear* year : years) {
    const bool oneOff = IsWrittenOffAtOnce(*year);
    AddYear(asset, runs, year->Year, {oneOff, oneOff ? std::nullopt : RateOfPlanYear(*year)}, true);
    // A rate changed within the year charges from its month.
    for (const TRateChange& change : oneOff ? std::vector<TRateChange>() : RateChangesWithinYear(asset, year->Year)) {
      // A year starting at 10% and changed to 20% from July gives two runs for that year, the
      // second with FromMonth 7. If the next year is charged at 20% too, AddYear extends the July
      // run into it.
      TRateRun run{year->Year, year->Year, change.Setting, TRateChangeKind::None, true, false, change.FromMonth};
      if (runs.back().Rate) {
        if (ChargeAlike(asset.Method, *runs.back().Rate, change.Setting)) {
          continue;
        }
        run.Change = RateChangeOf(asset, *runs.back().Rate, change.Setting);
        run.GroundPoint = GroundPointOf(asset, run, *runs.back().Rate);
      }
      runs.push_back(run);
    }
  }
  // A year written off at once leaves nothing for a later year to charge.
  if (runs.back().OneOff) {
    return runs;
  }
  // The years the plan does not have yet, through the last one a change
  // counts from: each at the rate it takes when added.
  const std::uint32_t last = years.back()->Year;
  // At least one year past the plan is tried, because the asset's rate may differ there without a
  // later change being kept.
  std::uint32_t through = last + 1;
  for (const TRateChange& change : RateChangesOf(asset)) {
    through = std::max(through, change.FromYear);
  }
  // A damaged file's year far off is no reason to list every year to it.
  through = std::min(through, last + 100u);
  // Marks where the added runs begin. AddYear never joins a year outside the plan to a plan run,
  // so the run at planned - 1 stays the plan's last one.
  const std::size_t planned = runs.size();
  for (std::uint32_t number = last + 1; number <= through; ++number) {
    AddYear(asset, runs, number, {false, RateOfAssetYear(asset, number)}, false);
  }
  // Years to come at the plan's last rate say nothing new.
  const bool changes = std::any_of(runs.begin() + static_cast<std::ptrdiff_t>(planned), runs.end(),
                                   [&](const TRateRun& run) {
                                     return !SameCharge(asset, runs[planned - 1], {run.OneOff, run.Rate});
                                   });
  // With a plan ending in 2024 and a new rate from 2027, the runs added are 2025 to 2026 and 2027.
  // The last gets Last 0, meaning it has no end. If every added run charges like the plan's last,
  // all of them are dropped.
  if (!changes) {
    runs.resize(planned);
  } else {
    runs.back().Last = 0;
  }
  return runs;
}

// Returns the first charged year in which the declining charge is below the linear one, or 0 for
// none. For a value of 10000 at 20% with multiplier 2, the linear charge is 2000 and the declining
// ones are 4000, 2400 and 1440, so the third year is returned. Equal charges do not count as a
// switch.
std::uint32_t DecliningSwitchYear(const TFixedAsset& asset) {
  if (static_cast<std::uint32_t>(asset.Method) != DepreciationMethod::DecliningBalance || asset.Years == nullptr) {
    return 0;
  }
  std::vector<const TDepreciationYear*> years;
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    years.push_back(year);
  }
  std::stable_sort(years.begin(), years.end(),
                   [](const TDepreciationYear* a, const TDepreciationYear* b) { return a->Year < b->Year; });
  Currency charged = asset.PriorDepreciation;
  for (const TDepreciationYear* year : years) {
    const TYearBasis basis = YearBasisOf(*year);
    if (basis.Rate) {
      const Currency gross = basis.GrossValue.value_or(asset.GetGrossValue());
      const Currency linear = RoundedProduct(gross, Currency(basis.Rate->Rate));
      const Currency declining = RoundedProduct(gross - charged, Currency(basis.Rate->Rate * basis.Rate->Multiplier));
      if (declining < linear && year->GetChargedTotal() > Currency()) {
        return year->Year;
      }
    }
    // Years without a known rate are added too, since the declining base of later years is what
    // remains after every earlier charge.
    charged += year->GetChargedTotal();
  }
  return 0;
}

// Takes off the improvement whatever the gross value has grown by since that year. With an
// improvement of 5000, a value of 15000 now and 12000 then, 2000 was already included. A result
// below zero or above the whole improvement means the difference has another cause, so none is
// returned; without a value for the year, the whole improvement is.
std::optional<Currency> ImprovementOfYear(const TFixedAsset& asset, const TYearBasis& year) {
  const Currency improvement = asset.ImprovementValue;
  if (!year.GrossValue) {
    return improvement;
  }
  const Currency then = improvement - (asset.GetGrossValue() - *year.GrossValue);
  if (then < Currency() || then > improvement) {
    return std::nullopt;
  }
  return then;
}

}  // namespace Zkdataspace
