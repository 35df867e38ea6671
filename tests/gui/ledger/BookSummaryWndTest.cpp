// The book summary window over a small book: the closing stock it shows
// (the end-of-year stock-taking wins, else the latest mid-year date's), the
// figures exactly as the ledger computes them, and the command of the book
// window that opens it.
#include "gui/ledger/BookSummaryWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "ledger/BookSummary.h"
#include "ledger/StockTaking.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/ledger/YearBookFixture.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/WindowKit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Zkdataspace::TBook;
namespace Kind = Zkdataspace::StockTakingType;

// Runs the real command, ShowBookSummary, against a book kept in memory and reads the labels from
// inside the scripted modal run. The fixture's Book has the trade entries and an opening stock of
// 1000 but no closing stock, which a test adds as it needs. Members are destroyed in reverse
// order, so Window goes before the texts and number formats it uses.
class BookSummaryWndTest : public testing::Test {
protected:
  BookSummaryWndTest()
  {
    LedgerTest::UseLedgerFactory();
    Book.Year = 2024;
    YearBook::AddTrade(Book);
    YearBook::AddStockTaking(Book, 1, 1, Kind::Beginning, 1000, QStringLiteral("Remanent początkowy"));
    Texts.Translate(&Window);
  }
  // The window's value panels after the book window's command ran.
  QStringList Shown(const TBook& book)
  {
    QStringList values;
    // Queued before ShowBookSummary because that call returns after the window is closed, so the
    // labels have to be read during the run. If the window never opens, the list stays empty and a
    // size check fails. The order of the labels here fixes the indexes the tests use.
    Runs.Actions.push_back([&values](TBaseForm& form) {
      auto& w = static_cast<TBookSummaryWnd&>(form);
      for (QLabel* panel : {w.TotalRevenuesValue, w.BeginStockTakingValue, w.GoodsAcquisitionValue,
                            w.AcquisitionSideCostsValue, w.EndStockTakingValue, w.TotalExpensesValue,
                            w.ExcludedWagesInKindValue, w.TotalCostsValue, w.TotalRevenuesValue2, w.TotalCostsValue2,
                            w.IncomeValue})
        values << panel->text().replace(QChar(0xA0), ' ');  // the group separator
      // Ends the modal run; without it ShowBookSummary would wait for a user. The run then counts
      // as cancelled, which another test checks as mrCancel.
      QTest::keyClick(&w, Qt::Key_Escape);
    });
    ShowBookSummary(Window, book);
    return values;
  }

  TScopedFormatSettings Polish{PolishSettings()};
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TScriptedModalRuns Runs;
  TBook Book;
  TBookSummaryWnd Window;
};

TEST_F(BookSummaryWndTest, ClosingStockIsTheEndOfYearStockTakingElseTheLatestMidYearDate)
{
  struct TStock {
    int Month;
    int Day;
    std::uint32_t Kind;
    double Value;
  };
  // Without closing stock the costs are 7 450, and the closing stock comes off them: 7 450 - 800 =
  // 6 650, and 10 000 - 6 650 = 3 350 income. Two takings on 30 June add up, 300 + 50 = 350, while
  // the 200 of 31 March is ignored. In the loss case 7 450 + 10 000 - 500 = 16 950, so the income
  // is -6 950.
  const struct {
    const char* Name;
    std::vector<TStock> Stock;
    const char* Closing;
    const char* TotalCosts;
    const char* Income;
    double ExtraPurchase = 0;
  } cases[] = {
      {"EndOfYearWins", {{3, 31, Kind::MidYear, 200}, {6, 30, Kind::MidYear, 300}, {12, 31, Kind::End, 800}},
       "800,00 ", "6 650,00 ", "3 350,00 "},
      {"SameLatestDateAdded", {{3, 31, Kind::MidYear, 200}, {6, 30, Kind::MidYear, 300}, {6, 30, Kind::MidYear, 50}},
       "350,00 ", "7 100,00 ", "2 900,00 "},
      {"NoneAtTheEnd", {}, "0,00 ", "7 450,00 ", "2 550,00 "},
      {"LossKeepsItsSign", {{12, 31, Kind::End, 500}}, "500,00 ", "16 950,00 ", "-6 950,00 ", 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new book for each case, since the stock-takings added for one would change the closing
    // stock of the next.
    TBook book;
    book.Year = 2024;
    YearBook::AddTrade(book);
    YearBook::AddStockTaking(book, 1, 1, Kind::Beginning, 1000, QStringLiteral("Remanent początkowy"));
    for (const TStock& s : c.Stock) YearBook::AddStockTaking(book, s.Month, s.Day, s.Kind, s.Value, QStringLiteral("Spis"));
    if (c.ExtraPurchase != 0) YearBook::AddEntry(book, 4, 1, YearBook::Account::GoodsAcquisition, c.ExtraPurchase);
    const QStringList shown = Shown(book);
    // Has to stop the test on a wrong count, because the lines below index the list directly.
    ASSERT_EQ(shown.size(), 11);
    EXPECT_EQ(shown[0], QStringLiteral("10 000,00 "));
    EXPECT_EQ(shown[1], QStringLiteral("1 000,00 "));
    EXPECT_EQ(shown[4], QString::fromUtf8(c.Closing));
    // Wages in kind are never subtracted.
    EXPECT_EQ(shown[6], QStringLiteral("0,00 "));
    EXPECT_EQ(shown[7], QString::fromUtf8(c.TotalCosts));
    // Total costs appear twice in the window, as a sum and again in the income calculation, and
    // both places must agree.
    EXPECT_EQ(shown[9], shown[7]);
    EXPECT_EQ(shown[10], QString::fromUtf8(c.Income));
  }
}

// Line d) names the stock-taking it takes off and its day: the year-end one,
// else the latest one during the year, which is no year-end stock-taking.
// Line a) names the day of the opening one (1 January).
TEST_F(BookSummaryWndTest, TheClosingStockLineSaysWhichStockTakingAndItsDay)
{
  const struct {
    const char* Name;
    bool YearEnd;
    const char* Caption;
    const char* Value;
  } cases[] = {
      {"mid-year", false,
       "d) minus wartość spisu z natury sporządzonego w ciągu roku, na dzień 30.06.2024 (brak spisu na koniec roku)",
       "15 000,00 "},
      {"year-end", true, "d) minus wartość spisu z natury na koniec roku podatkowego, sporządzonego 31.12.2024",
       "16 000,00 "},
  };
  // Both dates stay in the book for the two cases. The later one, 15 000 on 30 June, has to win
  // over 9 000 on 31 March; they are not added because their days differ.
  YearBook::AddStockTaking(Book, 3, 31, Kind::MidYear, 9000, QStringLiteral("Spis"));
  YearBook::AddStockTaking(Book, 6, 30, Kind::MidYear, 15000, QStringLiteral("Spis"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Added to the same book, so the order of the cases matters: with the year-end case first, the
    // mid-year one would already find a year-end stock-taking.
    if (c.YearEnd) YearBook::AddStockTaking(Book, 12, 31, Kind::End, 16000, QStringLiteral("Remanent końcowy"));
    QString caption;
    QString opening;
    QString value;
    // Captures by reference are valid because the action runs inside ShowBookSummary, within the
    // same pass of the loop. The texts are copied out before the window closes.
    Runs.Actions.push_back([&caption, &opening, &value, &c](TBaseForm& form) {
      auto& w = static_cast<TBookSummaryWnd&>(form);
      caption = w.LEndStockTaking->text();
      opening = w.findChild<QLabel*>(QStringLiteral("LBeginStockTaking"))->text();
      value = w.EndStockTakingValue->text().replace(QChar(0xA0), ' ');
      // The member pointer and the label found by name must be the same widget, or a caption could
      // be set on one label and shown by another.
      EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("LEndStockTaking")), w.LEndStockTaking);
      WindowKit::ShowForTest(w);
      WindowKit::ExpectNoCutText(w);
      WindowKit::ExpectFitsSmallScreen(w);
      WindowKit::SaveScreenshot(w, c.YearEnd ? "YearEnd" : "MidYear");
      QTest::keyClick(&w, Qt::Key_Escape);
    });
    ShowBookSummary(Window, Book);
    EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
    EXPECT_EQ(opening, QStringLiteral("a) wartość spisu z natury na początek roku podatkowego, sporządzonego 01.01.2024"));
    EXPECT_EQ(value, QString::fromUtf8(c.Value));
  }
}

TEST_F(BookSummaryWndTest, ShowsTheLedgersOwnFiguresAndFitsTheScreen)
{
  // An amount with thousands and grosze, so that the group separator and both decimals show up in
  // the text.
  YearBook::AddStockTaking(Book, 12, 31, Kind::End, 1234.56, QStringLiteral("Remanent końcowy"));
  Zkdataspace::TStockTakingTable table;
  table.BuildFromBook(Book);
  Zkdataspace::TBookSummary summary;
  summary.Compute(Book, table);
  // Formats a figure the way the window shows it, with two decimals and a trailing space. The
  // no-break group separator becomes a plain space, as in Shown, so that the two lists can be
  // compared.
  const auto text = [](Currency value) {
    return QString::fromUtf8(CurrToDisplayStr(value, 2, true, false)).replace(QChar(0xA0), ' ') + ' ';
  };
  EXPECT_EQ(Shown(Book), (QStringList{text(summary.Revenue), text(summary.OpeningStock), text(summary.GoodsPurchase),
                                      text(summary.SideCosts), text(summary.ClosingStock), text(summary.OtherExpenses),
                                      text(summary.WagesInKind), text(summary.TotalCosts), text(summary.Revenue),
                                      text(summary.TotalCosts), text(summary.Income)}));
  // One command opens one window, and the Escape sent by Shown ends it with mrCancel.
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_EQ(Runs.Calls[0].Window, QStringLiteral("BookSummaryWnd"));
  EXPECT_EQ(Runs.Calls[0].Result, mrCancel);

  // Shown again, the way a user sees it; Enter closes it with OK.
  Window.FExternalObject = &summary;
  // SetMode reads FExternalObject, so the summary has to be assigned first.
  Window.SetMode(2);
  WindowKit::ShowForTest(Window);
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Podsumowanie księgi - roczne obliczenie dochodu"));
  EXPECT_EQ(Window.EndStockTakingValue->text(), QStringLiteral("1\u00A0234,56 "));
  WindowKit::SaveScreenshot(Window);
  WindowKit::ExpectNoCutText(Window);
  WindowKit::ExpectFitsSmallScreen(Window);
  WindowTest::ExpectKeysNameComponents(Window, "BOOKSUMMARYWND");
  QTest::keyClick(&Window, Qt::Key_Return);
  EXPECT_EQ(Window.result(), mrOk);
  // Window is a member and outlives the local summary, so the pointer is cleared before the
  // summary goes out of scope.
  Window.FExternalObject = nullptr;
}

TEST_F(BookSummaryWndTest, AnObjectOtherThanASummaryChangesNothing)
{
  Zkdataspace::TStockTakingTable table;
  table.BuildFromBook(Book);
  Zkdataspace::TBookSummary summary;
  summary.Compute(Book, table);
  // A proper summary is loaded first, so that there is a figure on the label which the wrong
  // object could overwrite.
  Window.FExternalObject = &summary;
  Window.SetMode(2);
  const QString shown = Window.IncomeValue->text();
  // A stock-taking table can be assigned here just as a summary can, so the window has to check
  // the object's actual type when SetMode runs.
  Window.FExternalObject = &table;
  Window.SetMode(2);
  EXPECT_EQ(Window.IncomeValue->text(), shown);
  Window.FExternalObject = nullptr;
}

}  // namespace
