// Opening the books list of a large company: 10 books of 12 months of 400
// entries (4,800 entries a book) in the ledger store, reached through the
// database client as the program reaches it. Timed: the list window's query
// and the showing of its rows, as the window manager runs them on opening
// (best of 5, the window made anew each time).
//
// Target on the reference machine: under 0.1 s.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_books_list
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/BooksListWnd.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/LedgerCodes.h"
#include "tests/support/CompanyFixture.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Books = 10;
constexpr int EntriesPerMonth = 400;

void AddBooks(Dbstorage::TZkDBStorage& store)
{
  using namespace Zkdataspace;
  for (int b = 0; b < Books; ++b) {
    TBook book;
    const std::int32_t year = 2010 + b;
    book.Year = year;
    book.Company->FullName = QStringLiteral("Przedsiębiorstwo Handlowe");
    for (int month = 1; month <= 12; ++month) {
      TBookMonth* bookMonth = book.Months->FindMonth(month);
      bookMonth->Status = 4;
      for (int i = 0; i < EntriesPerMonth; ++i) {
        TBookItem* entry = bookMonth->Items->AddNewItem();
        entry->EventDate = EncodeDate(year, month, i % 28 + 1);
        entry->EventDescription = QStringLiteral("Sprzedaż towarów");
        entry->Account = i % 2 == 0 ? BookAccount::Sales : BookAccount::OtherExpenses;
        entry->Amount = Currency::FromRaw(1234500 + 100 * i);
      }
    }
    store.SaveObjectTree(&book);
  }
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  TestSupport::TCompanyFixture company;
  QElapsedTimer build;
  build.start();
  AddBooks(company.Store());
  std::printf("company of %d books of %d entries built in %.3f s\n", Books, 12 * EntriesPerMonth,
              build.nsecsElapsed() / 1e9);
  double best = 1e9;
  int rows = 0;
  for (int run = 0; run < 5; ++run) {
    TBooksListWnd list;
    QElapsedTimer timer;
    timer.start();
    list.ExecuteQuery();
    list.ShowQueryResult();
    best = std::min(best, timer.nsecsElapsed() / 1e9);
    rows = list.SelectResultFrame->GetRecordCount();
  }
  std::printf("books list opened (query and rows, best of 5; target < 0.1 s) %8.4f s, %d rows\n", best, rows);
  return rows == Books ? 0 : 1;
}
