#pragma once
// The months of a fixed asset's plan the user typed by hand (KeptAsTyped of
// DepreciationPlan.h). No computation of the plan writes them: a change
// that reaches one is asked about first, and only the user's Tak to
// computing it again takes its mark off. Nothing here throws.
#include "foundation/Currency.h"
#include "ledger/PlanValueChange.h"

#include <vector>

namespace Zkdataspace {

class TFixedAsset;

// A typed month of the plan and the amount the user typed.
struct TTypedMonth {
  TPlanMonth Month;
  Currency Amount;
};

// The typed months of the plan from `from` on (every month of a later
// year), in calendar order: what a change computing the plan from that
// month reaches. A month after the month of the sale charges nothing while
// the sale stands and is left out.
std::vector<TTypedMonth> TypedMonthsFrom(const TFixedAsset& asset, TPlanMonth from);

// Marks each of the plan's months named typed (`typed` true: the marks put
// back) or takes the mark off (false: the plan computes them from then on).
// A month the plan does not have is passed over.
void MarkTyped(TFixedAsset& asset, const std::vector<TTypedMonth>& months, bool typed);

}  // namespace Zkdataspace
