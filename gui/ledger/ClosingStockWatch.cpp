/*
 * Compares a book's closing stock with the remembered one after each store and, if it differs,
 * offers the new value to the later books that opened with the old. Watch must come first.
 */
#include "gui/ledger/ClosingStockWatch.h"

#include "foundation/MessageBoxes.h"
#include "gui/ledger/BookDataSave.h"
#include "gui/ledger/NewYearStock.h"
#include "ledger/Book.h"
#include "ledger/YearClosingStock.h"

void TClosingStockWatch::Watch(const Zkdataspace::TBook* book)
{
  FBook = book;
  FClosing = book != nullptr ? Zkdataspace::YearClosingStock(*book).Value : Currency();
}

void TClosingStockWatch::BookStored()
{
  if (FBook == nullptr || static_cast<std::uint32_t>(FBook->Id) == 0) return;
  const Zkdataspace::TYearClosingStock closing = Zkdataspace::YearClosingStock(*FBook);
  const Currency old = FClosing;
  if (closing.Value == old) return;
  // Remembered before the questions, while old still finds the books: a No is not asked again
  // until the closing stock changes once more.
  FClosing = closing.Value;
  for (const std::uint32_t id : Zkdataspace::LaterBooksOpeningWith(*FBook, old)) {
    Zkdataspace::TBook later;
    later.Id = id;
    later.Load(0);
    if (!ConfirmMsg(FollowOpeningStockQuestion(later, old, closing, FBook->Year))) continue;
    Zkdataspace::SetOpeningStockTaking(later, closing, [&](const Zkdataspace::TClosingStockLine& line) {
      return OpeningStockDescription(later, closing, line);
    });
    StoreWhole(later);
  }
}
