#pragma once
// The years a year box offers, one range for each meaning of a year:
//
// - a book's year (LedgerYears): the years a book is kept for and a
//   settlement period is chosen in, 2000 to 2100. The ledger, its registers
//   and lists and the JPK_PKPIR file need no law of the year; the windows
//   that compute tax, payroll or a declaration ask their own law first;
// - a tax year (TaxYears): the calendar years whose income-tax law the
//   program has, every month of them;
// - a payroll year (PayrollYears): the years whose every month has the
//   payroll rules;
// - a year of a fixed asset's depreciation plan: the first year
//   (FirstPlanYears), the next one (NextPlanYears) and the years the plan
//   holds (PlanYears).
//
// A plan runs no longer than its asset's value lasts at the slowest yearly
// charge the rate allows, and never longer than LongestPlanYears; a plan
// that charges nothing (no rate, nothing left, one-off) has just the year it
// would start with. Pure functions; nothing here throws.
#include <cstdint>

namespace Zkdataspace {

class TFixedAsset;

// The years from First to Last, both included; never empty.
struct TYearRange {
  int First = 0;
  int Last = 0;

  bool Holds(int year) const { return year >= First && year <= Last; }
  // The year itself when held, else the nearer end.
  int Nearest(int year) const;
  // The range grown so that it holds the year too.
  TYearRange Including(int year) const;
};

// No plan runs longer than a century, whatever its rate.
constexpr int LongestPlanYears = 100;

TYearRange LedgerYears();
TYearRange TaxYears();
TYearRange PayrollYears();

// From the year the asset was taken into use to the last year its plan may
// reach when it starts in the year of its first charge.
TYearRange FirstPlanYears(const TFixedAsset& asset);
// From the year after the plan's last year to the last year the value left
// after it may reach. For a plan without years, FirstPlanYears.
TYearRange NextPlanYears(const TFixedAsset& asset);
// From the plan's first to its last year; the year of the first charge for a
// plan without years.
TYearRange PlanYears(const TFixedAsset& asset);

}  // namespace Zkdataspace
