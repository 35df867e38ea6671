#pragma once
// The stock a tax year's book starts from, in the windows' words: the
// question a new book of the year after a book closing with a stock-taking
// asks, and the note of a stored book whose opening stock-taking is not the
// stock the year before closes with (the summary, its printout, the annual
// report and the JPK_PKPIR window show it). The stock itself is the
// ledger's (ledger/YearClosingStock). Store errors pass to the caller.
#include "foundation/Currency.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Zkdataspace {
class TBook;
struct TClosingStockLine;
struct TYearClosingStock;
}  // namespace Zkdataspace

// For a new book whose previous year's book closes with a stock-taking
// other than 0: asks whether to enter it as the new book's opening
// stock-taking of 1 January (Yes, the default, as the law has it), naming
// the closing stock-taking's days, value and documents, and, for a book
// kept from a later month, the month it is written in; on Yes enters it.
// True when it was entered.
bool OfferOpeningStockTaking(Zkdataspace::TBook& book);

// "z dnia 31.12.2018", "z dni 30.06.2018, 31.12.2018", "w ciągu roku z dnia
// 30.06.2018 (…)": the days of a closing stock-taking, and its kind where
// the year has no end-of-year one.
QString ClosingStockDays(const Zkdataspace::TYearClosingStock& closing);
// The description of a book's opening stock-taking entry taken from a line
// of the previous year's closing one.
QString OpeningStockDescription(const Zkdataspace::TBook& book, const Zkdataspace::TYearClosingStock& closing,
                                const Zkdataspace::TClosingStockLine& line);

// The question a later book is asked when the stock the book of the year
// before it closes with changes: the later book, its opening stock `old`
// (what that book closed with until now), the new closing stock and its
// year; the later book named with its company and both values, and what Yes
// does (change, enter or remove its opening stock-taking).
QString FollowOpeningStockQuestion(const Zkdataspace::TBook& later, Currency old,
                                   const Zkdataspace::TYearClosingStock& closing, std::int32_t earlierYear);

// For a stored book whose opening stock-taking is not what its previous
// year's book closes with: "Brak spisu z natury na początek roku 2019, a
// księga 2018 kończy się spisem z dnia 31.12.2018: 25 000,00 zł. …" where it
// has none, else the two values and what to mend; for a book whose opening
// stock-taking was taken from the closing one of a previous year's book
// that is no longer stored, its value and that the book it came from is
// gone; empty otherwise.
QString OpeningStockNote(const Zkdataspace::TBook& book);
// The same for the stored books of the ids (each read from the store), the
// notes one a line.
QString OpeningStockNotes(const std::vector<std::uint32_t>& bookIds);

// A stored book of the next year holding an opening stock-taking that is
// compared with the closing stock of a book about to be deleted (that book
// is its previous year's book), as it stood before the deletion.
struct TLaterOpening {
  std::uint32_t LaterId = 0;
  std::int32_t LaterYear = 0;
  QString Company;  // the later book's, "bez nazwy" for none
  Currency Opening;
  std::uint32_t SourceId = 0;
  std::int32_t SourceYear = 0;
};
// The later books whose opening stock the deletion of the books with the
// ids leaves without the book it came from; books deleted with them are
// left out.
std::vector<TLaterOpening> LaterOpeningsOf(const std::vector<std::uint32_t>& goingIds);
// What the delete question says of each such book, one a line: the book by
// year and company, its opening stock and that it is asked about after.
QString LaterOpeningsDeleteText(const std::vector<TLaterOpening>& later);
// After the deletion, for each later book whose source is gone: asks
// whether to remove its opening stock-taking (No, the default, keeps it:
// the stock-taking made at the end of the year stays what it was when its
// book leaves the program); Yes removes it and stores the book. True when a
// book was stored.
bool FollowDeletedClosingStock(const std::vector<TLaterOpening>& later);
