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
// has none, else the two values and what to mend; empty otherwise.
QString OpeningStockNote(const Zkdataspace::TBook& book);
// The same for the stored books of the ids (each read from the store), the
// notes one a line.
QString OpeningStockNotes(const std::vector<std::uint32_t>& bookIds);
