/*
 * Snapshots the bases a month hands on together with the later computed months of its year, then
 * compares the live month with that snapshot. The constructor settles which months take part and
 * which need consent. BasesChanged gates both MonthsToAsk and Recompute.
 */
#include "ledger/EmployeeContributionsFollowUp.h"

#include "datacore/DateTimeProperties.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/ItemLists.h"
#include "ledger/PayrollRates.h"

#include <algorithm>

namespace Zkdataspace {

TLaterMonthsFollowUp::TLaterMonthsFollowUp(const TEmployeeContributionMonth& month)
    : FMonth(month), FBefore(BasesOf(month)) {
  // A month outside a months list or without a year leaves FLater empty, so nothing is asked or
  // recomputed even when the bases change.
  const auto* months = dynamic_cast<const TEmployeeContributionMonthsList*>(month.Parent);
  const TEmployeeContributionYear* year = month.GetContributionYear();
  if (months == nullptr || year == nullptr) {
    return;
  }
  const auto number = static_cast<std::uint32_t>(month.MonthNo);
  for (TEmployeeContributionMonth* later : ActiveItems<TEmployeeContributionMonth>(*months)) {
    const auto laterNumber = static_cast<std::uint32_t>(later->MonthNo);
    // Editing month 3 takes in 4 and up; another month numbered 3 is passed over.
    if (laterNumber <= number || !HasPayrollRules(year->Year, laterNumber) || !later->HoldsComputedAmounts()) {
      continue;
    }
    const bool paid = static_cast<TDateTime>(later->AdvancePaymentDate) != ZeroDate;
    FLater.push_back({later, paid || !later->HoldsItsComputation()});
  }
  // Computing May reads April, so April must be refreshed first, whatever the list order.
  std::stable_sort(FLater.begin(), FLater.end(), [](const TLaterMonth& a, const TLaterMonth& b) {
    return static_cast<std::uint32_t>(a.Month->MonthNo) < static_cast<std::uint32_t>(b.Month->MonthNo);
  });
}

TLaterMonthsFollowUp::TBasesHandedOn TLaterMonthsFollowUp::BasesOf(const TEmployeeContributionMonth& month) {
  return {month.GetSocialInsuranceBase(), month.GetDisabilityInsuranceBase(), month.GetTaxBase()};
}

bool TLaterMonthsFollowUp::BasesChanged() const { return !(BasesOf(FMonth) == FBefore); }

std::vector<TEmployeeContributionMonth*> TLaterMonthsFollowUp::MonthsToAsk() const {
  std::vector<TEmployeeContributionMonth*> asked;
  if (BasesChanged()) {
    for (const TLaterMonth& later : FLater) {
      if (later.Asked) {
        asked.push_back(later.Month);
      }
    }
  }
  return asked;
}

std::vector<TEmployeeContributionMonth*> TLaterMonthsFollowUp::Recompute(bool includeAsked) const {
  std::vector<TEmployeeContributionMonth*> recomputed;
  // FBefore is not refreshed afterwards, so a second call repeats the work while the bases still
  // differ.
  if (!BasesChanged()) {
    return recomputed;
  }
  for (const TLaterMonth& later : FLater) {
    if (!later.Asked || includeAsked) {
      // Read before Compute, which may replace Fp; zero means the computed Fp stands.
      const Currency keptFp = later.Month->FpKeptUnasked();
      later.Month->Compute();
      if (!keptFp.IsZero()) later.Month->Fp = keptFp;
      recomputed.push_back(later.Month);
    }
  }
  return recomputed;
}

}  // namespace Zkdataspace
