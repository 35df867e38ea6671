#pragma once
// The stock-taking difference a period of the tax year counts in its income.
// A period runs from the start of the year to the end of one of its months:
// the months an income-tax advance is worked out on, or the whole year. The
// difference is the opening stock (0 without an opening stock-taking, as in
// a business's first year) less the stock found at the period's end; an
// advance counts it only with a stock-taking made at that end:
// - the whole year (December): the stock the year closes with
//   (TStockTakingTable::GetYearEndStock: the closing stock-takings, else the
//   latest one during the year, else a stock of 0);
// - a period ending before December: the end-of-activity stock-takings dated
//   in the year up to its last month (nothing is carried on after them),
//   else the stock-takings during the year dated in its last month; without
//   either the period counts no difference at all, whatever stock-takings
//   came before it.
// Months are whole: a stock-taking dated on any day of the period's last
// month stands at its end. Lines dated in another year count in no period
// before December.
#include "foundation/Currency.h"

#include <cstdint>

namespace Zkdataspace {

class TStockTakingTable;

struct TPeriodStockTaking {
  Currency Difference;
  // The period ends before December and no stock-taking stands at its end:
  // the difference is 0 for that reason.
  bool NoneAtEnd = false;
};

TPeriodStockTaking PeriodStockTaking(const TStockTakingTable& table, std::int32_t year, std::int32_t lastMonth);

}  // namespace Zkdataspace
