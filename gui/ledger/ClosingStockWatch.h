#pragma once
// TClosingStockWatch: a book's closing stock followed into the books of the
// next year that took it as their opening stock-taking. The book window
// watches the book it shows; after each store of it, when the stock the
// book closes with is no longer what it was, each stored book of the next
// year whose opening stock was the old one is asked about by name with both
// values (Yes, the default, as the law has it: the stock-taking at the end
// of a tax year is the one at the beginning of the next); Yes makes its
// opening stock-taking the new closing one (none: no opening stock-taking)
// and stores it. A book left as it was names the difference wherever its
// figures are shown (NewYearStock.h). Store errors pass to the caller.
#include "foundation/Currency.h"

namespace Zkdataspace {
class TBook;
}

class TClosingStockWatch {
public:
  // Remembers the stock the book closes with now; null watches nothing.
  void Watch(const Zkdataspace::TBook* book);
  // The book was stored: follows a changed closing stock into the next
  // year's books that opened with the old one, then remembers the new one.
  void BookStored();

private:
  const Zkdataspace::TBook* FBook = nullptr;  // the window's
  Currency FClosing;
};
