/*
 * Builds the in-memory book under a clock pinned to 6 May 2019 and lets tests reach months by
 * number, append entries, read an entry's columns and move the book's start.
 */
#include "tests/ledger/LedgerBookFixture.h"

#include "foundation/DateTime.h"

#include <stdexcept>

namespace LedgerTest {

using namespace Zkdataspace;

TBookItem& AddEntry(TBookMonth& month, std::uint32_t account, Currency amount) {
  TBookItem* entry = month.Items != nullptr ? month.Items->AddNewItem() : nullptr;
  if (entry == nullptr) {
    throw std::logic_error("the month makes no entries");
  }
  entry->Account = account;
  entry->Amount = amount;
  entry->Inserted = true;
  return *entry;
}

TColumns ColumnsOf(const TBookItem& entry) {
  TColumns columns;
  for (unsigned kind = 1; kind <= ColumnKind::Count; ++kind) {
    columns[kind - 1] = entry.GetColumnValue(kind);
  }
  return columns;
}

LedgerBookTest::LedgerBookTest() : Clock(EncodeDate(2019, 5, 6)) {
  UseLedgerFactory();
  // Clock is declared before Book, so the date is pinned by the time the book takes its initial
  // year from it.
  Book = std::make_unique<TBook>();
}

TBookMonth& LedgerBookTest::Month(std::int32_t number) {
  TBookMonth* month = Book->Months->FindMonth(number);
  if (month == nullptr) {
    throw std::logic_error("no such month");
  }
  return *month;
}

void LedgerBookTest::StartBookAt(std::int32_t firstMonth, bool continuesRecord) {
  Book->FirstMonth = firstMonth;
  Book->ContinuesRecord = continuesRecord;
  // A first month of 4 marks months 1 to 3; a first month of 1 marks none.
  for (std::int32_t number = 1; number < firstMonth; ++number) {
    Month(number).Status = MonthStatus::NotApplicable;
  }
}

}  // namespace LedgerTest
