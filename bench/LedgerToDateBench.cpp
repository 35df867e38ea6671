// What the running totals of a month cost: builds a book of 25,000 entries
// with one month of 2,000, then times the nine totals to date of every entry
// of that month and the month's own values to date, read through a
// TToDateTotalsScope (the snapshot computed once included), and for
// comparison the same totals of the month's first rows asked one by one.
//
// Run by hand: build/bench/bench_ledger_to_date [book entries] [month entries]
#include "datacore/DataObjectFactory.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ToDateTotals.h"
#include "ledger/ZkDataObjectFactory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace Zkdataspace;
using TClockType = std::chrono::steady_clock;

double MillisecondsSince(TClockType::time_point start) {
  return std::chrono::duration<double, std::milli>(TClockType::now() - start).count();
}

void Fill(TBook& book, int bookEntries, int monthEntries) {
  const std::uint32_t accounts[] = {1, 2, 3, 4, 5, 6, 9};
  const int otherEntries = (bookEntries - monthEntries) / 11;
  for (std::int32_t number = 1; number <= 12; ++number) {
    TBookMonth* month = book.Months->FindMonth(number);
    month->Status = number < 6 ? MonthStatus::Closed : MonthStatus::Open;
    const int count = number == 6 ? monthEntries : otherEntries;
    for (int i = 0; i < count; ++i) {
      TBookItem* entry = month->Items->AddNewItem();
      entry->Account = accounts[i % 7];
      entry->Amount = Currency::FromRaw(1000000 + 137 * i);
      entry->Investment = i % 50 == 0;
      entry->StockTaking = i % 97 == 0;
      entry->Inserted = true;
    }
  }
  book.Months->RenumberAllPositions();
}

// The nine running totals of the month's first rows, summed so that nothing
// is optimised away.
Currency ReadRows(const TBookMonth& month, int rows) {
  Currency check;
  for (int i = 0; i < rows && i < month.Items->GetCount(); ++i) {
    for (unsigned kind = 1; kind <= ColumnKind::Count; ++kind) {
      check += month.Items->GetItem(i)->GetColumnTotalToDate(kind);
    }
  }
  for (unsigned kind = 1; kind <= ColumnKind::Count; ++kind) {
    check += month.GetColumnValueToDate(kind);
  }
  return check;
}

}  // namespace

int main(int argc, char** argv) {
  const int bookEntries = argc > 1 ? std::atoi(argv[1]) : 25000;
  const int monthEntries = argc > 2 ? std::atoi(argv[2]) : 2000;
  RegisterDataObjectFactory(&ZkDataObjectFactory());

  TBook book;
  auto start = TClockType::now();
  Fill(book, bookEntries, monthEntries);
  std::printf("book of %d entries built in %.1f ms\n", book.Months->CountEntries(), MillisecondsSince(start));
  const TBookMonth& month = *book.Months->FindMonth(6);

  Currency scoped;
  start = TClockType::now();
  {
    TToDateTotalsScope scope(*book.Months);
    book.Months->GetToDateTotals();
    const double snapshot = MillisecondsSince(start);
    scoped = ReadRows(month, monthEntries);
    std::printf("%d rows x 9 totals to date through a scope: %.3f ms (snapshot of the months %.3f ms)\n",
                monthEntries, MillisecondsSince(start), snapshot);
  }

  const int sampleRows = 50;
  start = TClockType::now();
  const Currency oneByOne = ReadRows(month, sampleRows);
  const double sample = MillisecondsSince(start);
  std::printf("%d rows x 9 totals to date one by one: %.3f ms (%.3f ms a row)\n", sampleRows, sample,
              sample / sampleRows);

  start = TClockType::now();
  Currency check;
  {
    TToDateTotalsScope scope(*book.Months);
    check = ReadRows(month, sampleRows);
  }
  std::printf("the same rows through a scope: %.3f ms, totals %s\n", MillisecondsSince(start),
              check == oneByOne ? "equal" : "DIFFERENT");
  return check == oneByOne && scoped != Currency() ? 0 : 1;
}
