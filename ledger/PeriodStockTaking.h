#pragma once
// The stock-taking difference a period of the tax year counts in its income.
// A period runs from the start of the year to the end of one of its months:
// the months an income-tax advance is worked out on. The difference is the
// opening stock (0 without an opening stock-taking, as in a business's first
// year) less the stock found at the period's end; an advance counts it only
// with a stock-taking made at that end (art. 44 with art. 24 ust. 3):
// - the closing stock-takings dated in the year up to the period's last
//   month: on 31 December the year's end, on another day the end of the
//   business or of the year taken before its last day (asked about when it
//   is saved), which every later period of the year counts;
// - else the stock-takings during the year made on the period's last day
//   (the last day of its last month);
// - without either the period counts no difference at all, whatever
//   stock-takings came before it or earlier in its last month.
// Lines dated in another year count in no period.
//
// The year's return is not a period of an advance: it takes the stock the
// year closes with (YearStockTaking: the closing stock-takings, else the
// latest one during the year, else a stock of 0: the table's YearEndOf), as
// the book's summary and the next year's opening stock (YearClosingStock)
// do. Both say which stock-takings they took, so that a report can name
// them.
#include "datacore/DateTimeProperties.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TStockTakingTable;

// The stock-takings of one day and kind, with their value together.
struct TStockTakingMention {
  TDateTime Date = ZeroDate;
  std::uint32_t Type = 0;
  Currency Value;

  bool operator==(const TStockTakingMention&) const = default;
};

struct TPeriodStockTaking {
  Currency Difference;
  // The period's last day (the year's: 31 December).
  TDateTime End = ZeroDate;
  // A period: no stock-taking stands at its end, so the difference is 0.
  bool NoneAtEnd = false;
  // The year: it has no closing stock-taking, so it closes with the latest
  // one during the year (AtEnd), or with a stock of 0 (AtEnd empty).
  bool NoClosingStockTaking = false;
  // The opening stock-takings the difference starts from (none: a stock of
  // 0) and those it takes as the stock at the end, by date.
  std::vector<TStockTakingMention> Opening;
  std::vector<TStockTakingMention> AtEnd;
  // NoneAtEnd: the stock-takings that might be taken for its end but do not
  // close it: those during the year made on another day of its last month,
  // and an opening one made on its last day.
  std::vector<TStockTakingMention> NotAtEnd;
};

// Adds the stock-takings to the mentions, one per day and kind (their
// values added together), kept by date.
void AddMention(std::vector<TStockTakingMention>& mentions, const TStockTakingMention& mention);

TPeriodStockTaking PeriodStockTaking(const TStockTakingTable& table, std::int32_t year, std::int32_t lastMonth);
TPeriodStockTaking YearStockTaking(const TStockTakingTable& table, std::int32_t year);

}  // namespace Zkdataspace
