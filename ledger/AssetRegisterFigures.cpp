#include "ledger/AssetRegisterFigures.h"

#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"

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

}  // namespace Zkdataspace
