#include "ledger/YearClosingStock.h"

#include "foundation/TaxIdentifiers.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/StockTaking.h"
#include "ledger/StoredBooks.h"
#include "ledger/VatRecord.h"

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

}  // namespace

TYearClosingStock YearClosingStock(const TBook& book) {
  TYearClosingStock closing;
  const std::int32_t year = book.Year;
  TDateTime lastDay = ZeroDate;
  if (!TryEncodeDate(year, 12, 31, lastDay)) return closing;
  // The lines during the year stand for the closing stock only in a book
  // without any end-of-year line, as in the summary's closing stock.
  const std::vector<const TBookItem*> ends = StockTakingsOfType(book, StockTakingType::End, nullptr);
  const std::uint32_t kind = ends.empty() ? StockTakingType::MidYear : StockTakingType::End;
  for (const TBookItem* entry : ends.empty() ? StockTakingsOfType(book, kind, nullptr) : ends) {
    if (DateOf(entry->EventDate) != lastDay) continue;
    const Currency value = entry->GetStockTakingValue();
    closing.Lines.push_back({entry->DocumentSeqNo.AsString(), entry->EventDescription.AsString(), value,
                             static_cast<std::uint32_t>(entry->Account)});
    closing.Value += value;
  }
  if (closing.Found()) {
    closing.Year = year;
    closing.Date = lastDay;
  }
  return closing;
}

TYearClosingStock PreviousYearClosingStock(const TBook& book) {
  const std::int32_t previous = static_cast<std::int32_t>(book.Year) - 1;
  for (const std::uint32_t id : StoredBooksOfYears(previous, previous)) {
    if (id == static_cast<std::uint32_t>(book.Id)) continue;
    TBook stored;
    stored.Id = id;
    stored.Load(0);
    if (!SameTaxpayer(book, stored)) continue;
    TYearClosingStock closing = YearClosingStock(stored);
    if (closing.Found() && closing.Value != Currency()) return closing;
  }
  return {};
}

bool GoesOnFromThePreviousYear(const TBook& book) {
  return static_cast<std::int32_t>(book.FirstMonth) == 1 && !book.ContinuesRecord;
}

bool HasOpeningStockTaking(const TBook& book) {
  return !StockTakingsOfType(book, StockTakingType::Beginning, nullptr).empty();
}

TYearClosingStock MissingOpeningStock(const TBook& book) {
  if (static_cast<std::uint32_t>(book.Id) == 0 || !GoesOnFromThePreviousYear(book) || HasOpeningStockTaking(book))
    return {};
  return PreviousYearClosingStock(book);
}

void EnterOpeningStockTaking(TBook& book, const TYearClosingStock& closing,
                             const std::function<QString(const TClosingStockLine&)>& describe) {
  TBookMonth* january = book.Months != nullptr ? book.Months->FindMonth(1) : nullptr;
  TDateTime firstDay = ZeroDate;
  if (january == nullptr || january->Items == nullptr || !TryEncodeDate(book.Year, 1, 1, firstDay)) return;
  if (static_cast<std::uint32_t>(january->Status) == MonthStatus::Empty) january->Status = MonthStatus::Open;
  for (const TClosingStockLine& line : closing.Lines) {
    TBookItem* entry = january->Items->AddNewItem();
    entry->Inserted = true;
    entry->EventDate = firstDay;
    entry->EventDescription = describe(line);
    entry->DocumentSeqNo = line.Document;
    entry->Account = line.Account;
    entry->Amount = line.Value;
    entry->StockTaking = true;
    entry->StockTakingType = StockTakingType::Beginning;
    entry->UndefinedCustomer = true;
    if (TVatRecord* vat = entry->VatRecord) {
      vat->NoVatSettlement = true;
      vat->VatDate = firstDay;
      vat->InvoiceDate = firstDay;
      vat->ReceptionDate = firstDay;
      vat->SaleDate = firstDay;
    }
  }
  book.Months->RenumberAllPositions();
}

}  // namespace Zkdataspace
