#pragma once
// The one way the fixed asset window names the months of a plan whose
// charges changed or would change: each month with its year, its charge
// after and before, then the totals of both. Every notice and question of
// the plan (a sale undone, moved, cleared or taken again, a recalculation,
// a value change, a one-off write-off taken out) names its months through
// it. Texts from the section "FIXEDASSETWNDMESSAGES"; nothing here throws.
#include <QString>

#include <vector>

namespace Zkdataspace {
struct TChangedMonth;
struct TSettledMonth;
}  // namespace Zkdataspace

// A change made ("marzec 2017: 1 416,67 zł (było 1 333,33 zł)") or one a
// question proposes ("marzec 2017: 1 416,67 zł zamiast 1 333,33 zł").
enum class TPlanChange { Made, Proposed };

// A line for each month, in the order given, and the line of the totals
// ("Razem ..."), joined by line breaks; empty for no month.
QString PlanChangedMonthsText(const std::vector<Zkdataspace::TChangedMonth>& months, TPlanChange change);

// The booked months a change from an earlier month passes over, each with
// what it keeps and what the new rate charges it, and how the difference is
// settled: taken up by its year's last month not booked (named), or left
// for a correction of its booking. A line each after a heading, joined by
// line breaks; empty for no month.
QString SettledMonthsText(const std::vector<Zkdataspace::TSettledMonth>& months);
