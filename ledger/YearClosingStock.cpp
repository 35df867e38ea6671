/*
 * Works out the stock a book closes its year with, finds the matching figures in the stored books
 * of the years next to it, and writes a closing stock into a book as its opening entries.
 * YearClosingStock supplies the figure that the previous-year look-ups rest on, while
 * OpeningStockValue supplies the one it is compared with. Both neighbouring-year searches go
 * through ForStoredBooksOf, which loads the candidates one at a time. Only SetOpeningStockTaking
 * changes the book it is given, and it changes it in memory without storing it.
 */
#include "ledger/YearClosingStock.h"

#include "foundation/TaxIdentifiers.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/StockTaking.h"
#include "ledger/StoredBooks.h"
#include "ledger/VatRecord.h"

#include <algorithm>

namespace Zkdataspace {

namespace {

// The NIP of the book's company, digits only; empty when it names none.
QByteArray NipOf(const TBook& book) {
  return book.Company != nullptr ? KeepDigits(book.Company->VatId.AsString().toUtf8()) : QByteArray();
}

// Whether two books may be kept for one taxpayer: both name the same NIP,
// or either names none.
bool SameTaxpayer(const TBook& one, const TBook& other) {
  const QByteArray mine = NipOf(one);
  const QByteArray theirs = NipOf(other);
  return mine.isEmpty() || theirs.isEmpty() || mine == theirs;
}

// Calls visit with every stored book of the year other than the book, of
// the book's taxpayer, until visit returns true.
template <class TVisit>
void ForStoredBooksOf(const TBook& book, std::int32_t year, TVisit visit) {
  // Each candidate is loaded into a local book that ends with its turn, so a visitor must copy out
  // whatever it wants to keep.
  for (const std::uint32_t id : StoredBooksOfYears(year, year)) {
    if (id == static_cast<std::uint32_t>(book.Id)) continue;
    TBook stored;
    stored.Id = id;
    stored.Load(0);
    if (SameTaxpayer(book, stored) && visit(stored)) return;
  }
}

// 1 January of the book's year; ZeroDate for a year no date has.
TDateTime FirstDayOf(const TBook& book) {
  TDateTime day = ZeroDate;
  return TryEncodeDate(book.Year, 1, 1, day) ? day : ZeroDate;
}

// The line's value already includes the free-column amount, so that column is cleared. An entry of
// 100 with 20 in the free column closes as 120; leaving the 20 in place would make the opening
// 140.
void FillOpeningEntry(TBookItem& entry, const TClosingStockLine& line, const QString& description) {
  entry.EventDescription = description;
  entry.DocumentSeqNo = line.Document;
  entry.Account = line.Account;
  entry.Amount = line.Value;
  entry.FreeColumn = Currency();
  entry.StockTaking = true;
  entry.StockTakingType = StockTakingType::Beginning;
}

}  // namespace

TYearClosingStock YearClosingStock(const TBook& book) {
  // Every month's stock-takings, closed or not: the book's own year's end.
  std::vector<const TBookItem*> entries = StockTakingsOfType(book, StockTakingType::End, nullptr);
  const std::vector<const TBookItem*> midYear = StockTakingsOfType(book, StockTakingType::MidYear, nullptr);
  entries.insert(entries.end(), midYear.begin(), midYear.end());
  std::vector<TStockTakingLine> lines;
  // Keeps lines parallel to entries, so that the indexes YearEndOf returns select from both.
  for (const TBookItem* entry : entries) {
    lines.push_back({entry->EventDate, entry->StockTakingType, entry->GetStockTakingValue()});
  }
  const TYearEnd end = YearEndOf(lines);
  // The empty result has Year 0 and no lines, so Found() is false.
  if (end.Lines.empty()) return {};
  TYearClosingStock closing;
  closing.Year = book.Year;
  closing.Type = end.Type;
  closing.Value = end.Value;
  for (const std::size_t i : end.Lines) {
    const TBookItem* entry = entries[i];
    const TDateTime date = entry->EventDate;
    closing.Lines.push_back({entry->DocumentSeqNo.AsString(), entry->EventDescription.AsString(), date,
                             lines[i].Value, static_cast<std::uint32_t>(entry->Account)});
    closing.Date = std::max(closing.Date, date);
  }
  return closing;
}

TPreviousYearStock PreviousYearStock(const TBook& book) {
  TPreviousYearStock previous;
  const std::int32_t year = static_cast<std::int32_t>(book.Year) - 1;
  ForStoredBooksOf(book, year, [&](const TBook& stored) {
    TYearClosingStock closing = YearClosingStock(stored);
    const bool stock = closing.Found() && closing.Value != Currency();
    // The first book is kept as a fallback and gives way only to one with a stock. With closings
    // of 0, 500 and 700 the result is the second book, and the third is never loaded.
    if (previous.BookId == 0 || stock) previous = {static_cast<std::uint32_t>(stored.Id), year, std::move(closing)};
    return stock;
  });
  return previous;
}

TYearClosingStock PreviousYearClosingStock(const TBook& book) {
  TPreviousYearStock previous = PreviousYearStock(book);
  // Tests the sum, not the lines: a closing stock-taking that adds up to 0 is treated like none.
  return previous.Closing.Value != Currency() ? std::move(previous.Closing) : TYearClosingStock{};
}

Currency OpeningStockValue(const TBook& book) {
  Currency value;
  for (const TBookItem* entry : StockTakingsOfType(book, StockTakingType::Beginning, nullptr))
    value += entry->GetStockTakingValue();
  return value;
}

bool HasOpeningStockTaking(const TBook& book) {
  // Tells an opening stock-taking worth 0 from a missing one, which the sum alone cannot.
  return !StockTakingsOfType(book, StockTakingType::Beginning, nullptr).empty();
}

TOpeningStockCheck CheckOpeningStock(const TBook& book) {
  TOpeningStockCheck check;
  // The default check has no previous book, so Differs() is false.
  if (static_cast<std::uint32_t>(book.Id) == 0) return check;
  check.Opening = OpeningStockValue(book);
  check.HasOpening = HasOpeningStockTaking(book);
  check.Previous = PreviousYearStock(book);
  return check;
}

std::vector<std::uint32_t> LaterBooksOpeningWith(const TBook& book, Currency closing) {
  std::vector<std::uint32_t> later;
  ForStoredBooksOf(book, static_cast<std::int32_t>(book.Year) + 1, [&](const TBook& stored) {
    if (OpeningStockValue(stored) == closing) later.push_back(stored.Id);
    // Returning false keeps the search going, since several later books may match. A closing of 0
    // also matches a book without opening entries, whose sum is 0.
    return false;
  });
  return later;
}

void SetOpeningStockTaking(TBook& book, const TYearClosingStock& closing,
                           const std::function<QString(const TClosingStockLine&)>& describe) {
  if (book.Months == nullptr) return;
  std::size_t next = 0;
  for (int m = 0; m < book.Months->GetCount(); ++m) {
    TBookMonth* month = book.Months->GetItem(m);
    if (month == nullptr || month->Deleted || month->Items == nullptr) continue;
    // Gathered first: an entry never stored leaves the list when deleted.
    std::vector<TBookItem*> openings;
    for (int i = 0; i < month->Items->GetCount(); ++i) {
      TBookItem* entry = month->Items->GetItem(i);
      if (entry != nullptr && !entry->Deleted && entry->StockTaking &&
          entry->StockTakingType == StockTakingType::Beginning)
        openings.push_back(entry);
    }
    for (TBookItem* entry : openings) {
      if (next < closing.Lines.size()) {
        const TClosingStockLine& line = closing.Lines[next++];
        FillOpeningEntry(*entry, line, describe(line));
        entry->Changed = true;
      } else {
        month->Items->DeleteItem(entry);
      }
    }
  }
  // Brings a first month outside 1 to 12 into range: 0 becomes 1.
  const int firstMonth = std::clamp(static_cast<std::int32_t>(book.FirstMonth), 1, 12);
  TBookMonth* month = book.Months->FindMonth(firstMonth);
  const TDateTime firstDay = FirstDayOf(book);
  // Without a usable first month or a valid 1 January, the remaining lines are not added.
  if (next < closing.Lines.size() && month != nullptr && month->Items != nullptr && firstDay != ZeroDate) {
    if (static_cast<std::uint32_t>(month->Status) == MonthStatus::Empty) month->Status = MonthStatus::Open;
    // At the head of the month: the stock the year opens with comes before
    // its trade.
    unsigned at = 0;
    for (; next < closing.Lines.size(); ++next) {
      const TClosingStockLine& line = closing.Lines[next];
      // The rising index keeps the lines in their order ahead of the month's existing entries.
      TBookItem* entry = month->Items->InsertNewItem(at++);
      if (entry == nullptr) break;
      entry->Inserted = true;
      entry->EventDate = firstDay;
      FillOpeningEntry(*entry, line, describe(line));
      entry->UndefinedCustomer = true;
      if (TVatRecord* vat = entry->VatRecord) {
        vat->NoVatSettlement = true;
        vat->VatDate = firstDay;
        vat->InvoiceDate = firstDay;
        vat->ReceptionDate = firstDay;
        vat->SaleDate = firstDay;
      }
    }
  }
  // Comes last because the insertions and deletions above shift the entries' positions.
  book.Months->RenumberAllPositions();
}

bool OpensTheYearInTheFirstMonth(const TBookItem& entry) {
  const TBookMonth* month = entry.GetBookMonth();
  const TBook* book = month != nullptr ? month->GetBook() : nullptr;
  if (book == nullptr || !entry.StockTaking || entry.StockTakingType != StockTakingType::Beginning) return false;
  const std::int32_t firstMonth = book->FirstMonth;
  // A book starting in April has its 1 January opening in month 4, which gives true. One starting
  // in January gives false, as the date and the month already agree. DateOf leaves the time of day
  // out of the comparison.
  return firstMonth > 1 && static_cast<std::int32_t>(month->MonthNo) == firstMonth &&
         DateOf(entry.EventDate) == FirstDayOf(*book);
}

}  // namespace Zkdataspace
