#pragma once
// The stock one tax year closes with, which the next year opens with: the
// stock-taking at the end of a tax year is the stock-taking at the
// beginning of the next (art. 24 ust. 2 of the income tax act).
//
// A book closes with the stock its summary takes off the year's costs
// (line d), so that the year's income and the next year's opening read the
// year's end alike: its end-of-year lines, whatever their day (one made
// before 31 December, or at the end of the business, is asked about when it
// is saved), or in a book without any the lines during the year of the
// latest day (YearEndOf, over every month of the book). A later book took that stock when its opening stock-takings
// add up to it; when the stock changes the later book is asked to follow,
// and where it does not its figures name the difference.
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
class TBookItem;

// One line of a closing stock-taking, as its entry has it.
struct TClosingStockLine {
  QString Document;
  QString Description;
  TDateTime Date = ZeroDate;
  Currency Value;             // the amount and the free-column amount
  std::uint32_t Account = 0;  // the entry's book account
};

struct TYearClosingStock {
  std::int32_t Year = 0;      // the year of the book it closes
  std::uint32_t Type = 0;     // StockTakingType::End, or MidYear without an end-of-year line
  TDateTime Date = ZeroDate;  // the latest day of its lines
  Currency Value;             // its lines summed
  std::vector<TClosingStockLine> Lines;
  bool Found() const { return !Lines.empty(); }
};

// The closing stock-taking of the book (entries and months marked deleted
// left out): the stock its summary's line d) takes. Nothing found when the
// book has no end-of-year and no during-the-year stock-taking.
TYearClosingStock YearClosingStock(const TBook& book);

// The stored book of the year before the book's, of the same taxpayer
// (where both books name a NIP, the same one), and what it closes with.
struct TPreviousYearStock {
  std::uint32_t BookId = 0;  // 0: no such book is stored
  std::int32_t Year = 0;
  TYearClosingStock Closing;
};
// The first such book in the store's order that closes with a stock other
// than 0, else the first such book.
TPreviousYearStock PreviousYearStock(const TBook& book);

// The previous year's closing stock-taking when it is other than 0 (what a
// new book is offered); nothing otherwise.
TYearClosingStock PreviousYearClosingStock(const TBook& book);

// The book's opening stock-takings (entries of the kind at the beginning of
// the year or of the activity, not deleted), summed.
Currency OpeningStockValue(const TBook& book);
bool HasOpeningStockTaking(const TBook& book);

// How a stored book's opening stock stands against the stock the year
// before closes with.
struct TOpeningStockCheck {
  Currency Opening;              // the book's opening stock-takings summed
  bool HasOpening = false;       // it holds an opening stock-taking
  TPreviousYearStock Previous;   // the previous year's book and its closing
  // A previous year's book is stored and the two stocks differ.
  bool Differs() const { return Previous.BookId != 0 && Opening != Previous.Closing.Value; }
};
// Nothing to compare for a book never stored (it has no place among the
// stored years).
TOpeningStockCheck CheckOpeningStock(const TBook& book);

// The stored books of the year after the book's, of the same taxpayer,
// whose opening stock is `closing`: the books that took it as their opening
// when it was the book's closing stock.
std::vector<std::uint32_t> LaterBooksOpeningWith(const TBook& book, Currency closing);

// Makes the closing stock-taking the book's opening one, a line an entry:
// its opening stock-takings already there take the lines in their order
// (value, document, account and description; their day stays), those left
// over are deleted, and lines left over are added to the book's first
// month (opened when empty), dated 1 January of the book's year, of the
// kind at the beginning of the year. `describe` gives a line's
// description. Without lines the book is left with no opening
// stock-taking. The positions of the book's entries are numbered again.
void SetOpeningStockTaking(TBook& book, const TYearClosingStock& closing,
                           const std::function<QString(const TClosingStockLine&)>& describe);

// Whether the entry is the opening stock-taking of 1 January written in the
// first month of a book kept from a later month: the months before it take
// no entries, so that month is its page whatever its date.
bool OpensTheYearInTheFirstMonth(const TBookItem& entry);

}  // namespace Zkdataspace
