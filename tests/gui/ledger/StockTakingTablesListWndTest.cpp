// The stock-taking table of a book: every stock-taking entry by date with
// its kind's text, the empty table, the header click and the printed title.
#include "gui/ledger/StockTakingTablesListWnd.h"

#include "datacore/SelectResult.h"
#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/BookWnd.h"
#include "gui/ledger/LedgerWindows.h"
#include "ledger/StockTaking.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/ledger/YearBookFixture.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/WindowKit.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Zkdataspace::TBook;
namespace Kind = Zkdataspace::StockTakingType;

// Book is filled once for each test with ordinary trade entries and four stock-takings. Most tests
// query it through Window directly, and the last one goes through the book window.
class StockTakingTablesTest : public testing::Test {
protected:
  StockTakingTablesTest()
  {
    LedgerTest::UseLedgerFactory();
    Book.Year = 2024;
    // The trade entries are there to be left out: the table must list the stock-takings alone.
    YearBook::AddTrade(Book);
    // Entered out of date order within June; the table lists by date.
    YearBook::AddStockTaking(Book, 6, 30, Kind::MidYear, 420.5, QStringLiteral("Spis w połowie roku"));
    // Kind 0 has no text of its own, so this row must end in an empty cell and still be listed.
    YearBook::AddStockTaking(Book, 6, 2, 0, 15, QStringLiteral("Spis bez rodzaju"));
    YearBook::AddStockTaking(Book, 12, 31, Kind::End, 1800, QStringLiteral("Remanent końcowy"));
    YearBook::AddStockTaking(Book, 1, 1, Kind::Beginning, 1000, QStringLiteral("Remanent początkowy"));
    Texts.Translate(&Window);
  }
  // Does what opening the window needs without a modal run: the query collects the entries first,
  // then the result is shown. The window holds only a pointer, so the book must live as long as
  // the window reads it.
  void Open(const TBook* book)
  {
    Window.Book = book;
    Window.ExecuteQuery();
    Window.ShowQueryResult();
  }
  // Rows as "date|description|value|kind", in the order shown.
  QStringList Rows()
  {
    QStringList rows;
    // Records are fetched by their place in the list, so the rows follow the current sorting and
    // the same helper serves before and after a header click.
    TSelectResultFrame& frame = *Window.SelectResultFrame;
    for (int r = 0; r < frame.GetRecordCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < 4; ++c) cells << frame.CellText(frame.GetRecord(r), c);
      rows << cells.join('|').replace(QChar(0xA0), ' ');  // the group separator
    }
    return rows;
  }

  TScopedFormatSettings Polish{PolishSettings()};
  WindowTest::TBuiltinTexts Texts;
  // Declared before Window and so destroyed after it, which keeps the pointer given by Open(&Book)
  // valid for the window's whole life.
  TBook Book;
  TStockTakingTablesListWnd Window;
};

TEST_F(StockTakingTablesTest, ListsEveryStockTakingByDateWithItsKind)
{
  Open(&Book);
  EXPECT_EQ(Rows(), (QStringList{
                        "01.01.2024|Remanent początkowy|1 000,00|na początek roku / działalności",
                        "02.06.2024|Spis bez rodzaju|15,00|",
                        "30.06.2024|Spis w połowie roku|420,50|w ciągu roku",
                        "31.12.2024|Remanent końcowy|1 800,00|na koniec roku / działalności",
                    }));
  const QHeaderView* header = Window.SelectResultFrame->List->horizontalHeader();
  QStringList titles;
  // Hidden sections are passed over, so only the captions a user sees are compared.
  for (int c = 0; c < header->count(); ++c)
    if (!header->isSectionHidden(c)) titles << Window.SelectResultFrame->ColumnCaption(c);
  EXPECT_EQ(titles, (QStringList{"Data", "Opis", "Wartość", "Rodzaj"}));

  // A click on a header sorts by that column.
  Window.SelectResultFrame->SortByColumn(TStockTakingTablesListWnd::ColValue);
  // The smallest value, 15,00, comes first in ascending order. By date that row was second, so the
  // check fails if the sorting did nothing.
  EXPECT_TRUE(Rows().first().startsWith("02.06.2024|"));
}

TEST_F(StockTakingTablesTest, ABookWithoutStockTakingsGivesAnEmptyTable)
{
  TBook plain;
  plain.Year = 2024;
  YearBook::AddTrade(plain);
  Open(&plain);
  EXPECT_TRUE(Rows().isEmpty());
  // The result keeps its four columns even with no rows, so the empty table still has its shape.
  EXPECT_EQ(Window.FQuery->Result->Symbols.size(), 4u);
}

TEST_F(StockTakingTablesTest, PrintedTitleNamesTheCompanyAndItsNip)
{
  TMySettings& settings = *Settings();
  // This fixture does not renew the settings, which other tests share, so the old name and number
  // are kept here and put back at the end. A failed EXPECT does not leave the test, so they are
  // put back even then.
  const QString name = settings.CompanyFullName();
  const QString vatid = settings.CompanyVatid();
  settings.SetCompanyFullName(QStringLiteral("Hurtownia Żuraw"));
  settings.SetCompanyVatid(QStringLiteral("5250001009"));
  TTableScriptParams params;
  Window.BeforeMakeTableScript(params);
  EXPECT_EQ(params.Title, QStringLiteral("Tabela spisów z natury (remanentów) dla Hurtownia Żuraw NIP 5250001009"));
  settings.SetCompanyFullName(name);
  settings.SetCompanyVatid(vatid);
}

TEST_F(StockTakingTablesTest, OpensFromTheBookWindowAndFitsTheScreen)
{
  TestSupport::TCompanyFixture company;
  CreateLedgerWindows();
  // This is the program's shared window, which the book window opens; the fixture's own Window
  // plays no part in this test.
  TStockTakingTablesListWnd& shared = *StockTakingTablesListWnd();
  Texts.Translate(&shared);
  TBookWnd book;
  Texts.Translate(&book);
  book.FExternalObject = &Book;
  book.SetMode(2);
  TestSupport::TScriptedModalRuns runs;
  // Starting at -1 tells an action that never ran from a table with no rows.
  int rows = -1;
  // Runs while the window is open modally. The cast holds only because the triggered action opens
  // this type of window. The action must end by closing it, here with Return on the close button,
  // which gives mrOk.
  runs.Actions.push_back([&rows](TBaseForm& form) {
    auto& w = static_cast<TStockTakingTablesListWnd&>(form);
    rows = w.SelectResultFrame->GetRecordCount();
    WindowKit::SaveScreenshot(w);
    WindowKit::ExpectNoCutText(w);
    WindowKit::ExpectFitsSmallScreen(w);
    WindowTest::ExpectKeysNameComponents(w, "STOCKTAKINGTABLESLISTWND");
    w.BClose->setFocus();
    QTest::keyClick(w.BClose, Qt::Key_Return);
  });
  // The trigger returns after the modal run has ended, so rows is already filled when it is
  // checked.
  book.AStockTakingsTable->trigger();
  EXPECT_EQ(rows, 4);
  ASSERT_EQ(runs.Calls.size(), 1u);
  EXPECT_EQ(runs.Calls[0].Result, mrOk);
  // The shared window outlives this test's Book, so it must let go of the pointer once it is
  // closed.
  EXPECT_EQ(shared.Book, nullptr);
}

}  // namespace
