#pragma once
// The stock one tax year closes with, which the next year opens with: the
// stock-taking at the end of a tax year is the stock-taking at the
// beginning of the next (art. 24 ust. 2 of the income tax act).
//
// A book's closing stock-taking is the one made on its last day, 31
// December: its end-of-year lines of that day, or in a book without any
// end-of-year line its lines during the year of that day (the ones the
// summary's closing stock then takes). An end-of-year line of another day
// (a business ended during the year) closes no year a later book goes on
// from.
//
// The look-ups in the store throw its errors (EDatabaseError); the rest
// throws nothing but the Currency range errors of the sums.
#include "datacore/DateTimeProperties.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace Zkdataspace {

class TBook;

// One line of a closing stock-taking, as its entry has it.
struct TClosingStockLine {
  QString Document;
  QString Description;
  Currency Value;             // the amount and the free-column amount
  std::uint32_t Account = 0;  // the entry's book account
};

struct TYearClosingStock {
  std::int32_t Year = 0;      // the year of the book it closes
  TDateTime Date = ZeroDate;  // the book's last day
  Currency Value;             // its lines summed
  std::vector<TClosingStockLine> Lines;
  bool Found() const { return !Lines.empty(); }
};

// The closing stock-taking of the book (entries and months marked deleted
// left out); nothing found when the book has none.
TYearClosingStock YearClosingStock(const TBook& book);

// The closing stock-taking of a stored book of the year before the book's,
// of the same taxpayer (where both books name a NIP, the same one): the
// first such book in the store's order that has one, and whose stock is not
// 0. Nothing for a year before which no book is stored.
TYearClosingStock PreviousYearClosingStock(const TBook& book);

// Whether the book goes on from the year before: kept from January, not
// continuing a record kept elsewhere (a book from a later month begins a
// business or goes on from that record, whose stock is not the previous
// book's).
bool GoesOnFromThePreviousYear(const TBook& book);

// Whether the book holds an opening stock-taking (an entry of the kind at
// the beginning of the year or of the activity, not deleted).
bool HasOpeningStockTaking(const TBook& book);

// The stock the stored book should open with and does not: the previous
// year's closing stock-taking when the book goes on from the previous year
// and has no opening stock-taking. Nothing for a book never stored (it has
// no place among the stored years).
TYearClosingStock MissingOpeningStock(const TBook& book);

// Enters the closing stock-taking as the book's opening one: an entry a
// line in January (opened when empty), dated 1 January of the book's year,
// of the kind at the beginning of the year, with the line's value, document
// and account, and the description `describe` gives the line. The positions
// of the book's entries are numbered again.
void EnterOpeningStockTaking(TBook& book, const TYearClosingStock& closing,
                             const std::function<QString(const TClosingStockLine&)>& describe);

}  // namespace Zkdataspace
