#pragma once
// The stock a new tax year's book starts from, in the windows' words: the
// question a new book of the year after a book closing with a stock-taking
// asks, and the note of a stored book that lacks the opening stock-taking
// the year before closes with (the summary, the annual report and the
// JPK_PKPIR window show it). The stock itself is the ledger's
// (ledger/YearClosingStock). Store errors pass to the caller.
#include <QString>

#include <cstdint>
#include <vector>

namespace Zkdataspace {
class TBook;
}  // namespace Zkdataspace

// For a new book kept from January (GoesOnFromThePreviousYear) whose
// previous year's book closes with a stock-taking: asks whether to enter it as the new book's opening
// stock-taking of 1 January (Yes, the default, as the law has it), naming
// the closing stock-taking's day, value and documents; on Yes enters it.
// True when it was entered.
bool OfferOpeningStockTaking(Zkdataspace::TBook& book);

// "Brak spisu z natury na początek roku 2019, a księga 2018 kończy się
// spisem 31.12.2018: 25 000,00 zł. …" for a stored book without an opening
// stock-taking whose previous year's book closes with one; empty otherwise.
QString MissingOpeningStockNote(const Zkdataspace::TBook& book);
// The same for the stored books of the ids (each read from the store), the
// notes one a line.
QString MissingOpeningStockNotes(const std::vector<std::uint32_t>& bookIds);
