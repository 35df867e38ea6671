#pragma once
// Keeping the later months of an employee's year in step with a month that
// is edited or computed.
//
// A month's computation reads the year's earlier months as they stand: their
// retirement and disability bases against the yearly limit of those bases,
// their tax bases against the tax threshold. When a month hands other bases
// on, every later month computed before is stale. TLaterMonthsFollowUp is
// taken just before a month is edited; afterwards it recomputes, in month
// order, the later months that held their own computation, so that nothing
// the user typed is replaced unasked, and names the later months that did
// not (amounts typed over the computation or computed under other terms) or
// whose advance is marked paid: those are recomputed only on the caller's
// word. A recomputed month keeps the FP the user gave it where its own pay
// does not reach the minimum wage (FpKeptUnasked): the FP does not depend
// on the earlier months. Months never computed (HoldsComputedAmounts false) are left alone,
// and so is a year whose rules the program does not have.
//
// The months must stay where they are between the taking and Recompute (the
// month editor cannot move or delete months). Nothing here throws, except
// what Compute throws for amounts beyond the Currency range.
#include "foundation/Currency.h"

#include <vector>

namespace Zkdataspace {

class TEmployeeContributionMonth;

class TLaterMonthsFollowUp {
public:
  explicit TLaterMonthsFollowUp(const TEmployeeContributionMonth& month);

  // Whether the month now hands the later months other bases than when the
  // follow-up was taken.
  bool BasesChanged() const;
  // The later months that are recomputed only on request, in month order;
  // none while the bases have not changed.
  std::vector<TEmployeeContributionMonth*> MonthsToAsk() const;
  // Recomputes in month order the later months that held their own
  // computation, and those of MonthsToAsk too when includeAsked is set;
  // nothing while the bases have not changed. Returns the months recomputed.
  std::vector<TEmployeeContributionMonth*> Recompute(bool includeAsked) const;

private:
  // What the month hands on to the later months.
  struct TBasesHandedOn {
    Currency Retirement;
    Currency Disability;
    Currency Tax;
    bool operator==(const TBasesHandedOn&) const = default;
  };
  static TBasesHandedOn BasesOf(const TEmployeeContributionMonth& month);

  struct TLaterMonth {
    TEmployeeContributionMonth* Month;
    bool Asked;  // did not hold its own computation, or its advance is paid
  };

  const TEmployeeContributionMonth& FMonth;
  TBasesHandedOn FBefore;
  std::vector<TLaterMonth> FLater;
};

}  // namespace Zkdataspace
