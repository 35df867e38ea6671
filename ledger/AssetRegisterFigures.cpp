#include "ledger/AssetRegisterFigures.h"

#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"

#include <algorithm>

namespace Zkdataspace {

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
      if (month->Booked && asset.CountsCharge(number, monthNo, true)) {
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

TYearBasis YearBasisOf(const TDepreciationYear& year) {
  TYearBasis basis;
  basis.Year = year.Year;
  basis.Rate = RateOfPlanYear(year);
  const Currency gross = year.GrossValue;
  if (!gross.IsZero()) {
    basis.GrossValue = gross;
  } else if (basis.Rate && static_cast<double>(year.Rate) == 0 && year.GetFixedAsset() != nullptr) {
    // A rate the months prove was proved at the value now: the year's
    // months are its even spread of that value.
    basis.GrossValue = year.GetFixedAsset()->GetGrossValue();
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

// A rate as the window holds it: four decimals of a percent (or of the
// multiplier), exactly.
Currency Held(double value) { return Currency(value * 100.0).Rounded(4); }

bool IsStraightLine(const TFixedAsset& asset) {
  return static_cast<std::uint32_t>(asset.Method) != DepreciationMethod::DecliningBalance;
}

bool ChargesAlike(const TFixedAsset& asset, TRateSetting a, TRateSetting b) {
  if (IsStraightLine(asset)) {
    return Held(a.Rate * a.Multiplier) == Held(b.Rate * b.Multiplier);
  }
  return Held(a.Rate) == Held(b.Rate) && Held(a.Multiplier) == Held(b.Multiplier);
}

}  // namespace

TRateChangeKind RateChangeOf(const TFixedAsset& asset, TRateSetting before, TRateSetting after) {
  if (ChargesAlike(asset, before, after)) {
    return TRateChangeKind::None;
  }
  const bool sameRate = Held(before.Rate) == Held(after.Rate);
  if (!IsStraightLine(asset) && Held(before.Multiplier) != Held(after.Multiplier)) {
    return TRateChangeKind::DecliningCoefficient;
  }
  const bool lower = IsStraightLine(asset) ? Held(after.Rate * after.Multiplier) < Held(before.Rate * before.Multiplier)
                                           : Held(after.Rate) < Held(before.Rate);
  if (lower) {
    return TRateChangeKind::Lowered;
  }
  return sameRate ? TRateChangeKind::CoefficientRaised : TRateChangeKind::RaisedBack;
}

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
  std::stable_sort(years.begin(), years.end(),
                   [](const TDepreciationYear* a, const TDepreciationYear* b) { return a->Year < b->Year; });
  for (const TDepreciationYear* year : years) {
    const std::optional<TRateSetting> rate = RateOfPlanYear(*year);
    if (!runs.empty()) {
      TRateRun& last = runs.back();
      const bool same = rate.has_value() == last.Rate.has_value() &&
                        (!rate.has_value() || ChargesAlike(asset, *rate, *last.Rate));
      if (same) {
        last.Last = year->Year;
        continue;
      }
    }
    TRateRun run{year->Year, year->Year, rate, TRateChangeKind::None};
    if (!runs.empty() && runs.back().Rate && rate) {
      run.Change = RateChangeOf(asset, *runs.back().Rate, *rate);
    }
    runs.push_back(run);
  }
  // The rate now counts from the year after the plan's last one, or after
  // the last year a change leaves at the old rate when that comes later.
  const TRateSetting now{asset.Rate, static_cast<double>(asset.RateMultiplier)};
  if (!runs.empty() && runs.back().Rate && !ChargesAlike(asset, *runs.back().Rate, now)) {
    const std::uint32_t kept = years.back()->RateKeptThrough;
    const std::uint32_t from = std::max(runs.back().Last, kept) + 1;
    runs.push_back({from, 0, now, RateChangeOf(asset, *runs.back().Rate, now)});
  }
  return runs;
}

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
