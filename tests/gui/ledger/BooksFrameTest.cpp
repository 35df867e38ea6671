// The books checklist: which lists and books it takes, and checking the
// books of a year or one book.
#include "gui/ledger/BooksFrame.h"

#include "gui/framework/grid/SmartListView.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Zkdataspace::TBook;

// Builds a list of three books and a checklist frame over it, then compares the frame's rows as
// short strings. Rows() gives the year of each row with "+" added when the row is checked, so
// {"2019", "2020+"} means two rows with the second one checked. Books is declared before Frame and
// so outlives it, which matters because the frame points at the list.
class BooksFrameTest : public testing::Test {
protected:
  BooksFrameTest()
  {
    // Lists make their items through the ledger's factory.
    LedgerTest::UseLedgerFactory();
    Add(1, 2019, true, QStringLiteral("Piekarnia Kłos"));
    // Two books share 2020 so that a check by year has more than one row to hit, and this one is
    // the single book outside VAT.
    Add(2, 2020, false, QStringLiteral("Piekarnia Kłos"));
    Add(3, 2020, true, QStringLiteral("Transport Nowak s.c."));
  }
  void Add(std::uint32_t id, std::int32_t year, bool vat, const QString& name)
  {
    TBook* book = Books.AddNewItem();
    book->Id = id;
    book->Year = year;
    book->VatTaxable = vat;
    book->Company->FullName = name;
  }
  void Show()
  {
    Frame.SetObjectList(&Books);
    Frame.RefreshRows();
  }
  QStringList Rows() const
  {
    QStringList rows;
    TSmartListItems* items = Frame.ListView()->Items();
    for (int i = 0; i < items->Count(); ++i)
      rows << items->Items(i)->Values(TBooksFrame::YearColumn).AsString() + (items->Items(i)->Checked() ? "+" : "");
    return rows;
  }

  WindowTest::TBuiltinTexts Texts;
  Zkdataspace::TBooksList Books;
  TBooksFrame Frame;
};

TEST_F(BooksFrameTest, ShowsEveryBookOfTheListWithItsCompanyAndYear)
{
  Show();
  EXPECT_EQ(Rows(), (QStringList{"2019", "2020", "2020"}));
  EXPECT_EQ(Frame.ListView()->Items()->Items(2)->Values(TBooksFrame::CompanyColumn).AsString(),
            QStringLiteral("Transport Nowak s.c."));
  EXPECT_FALSE(Frame.BAdd->isVisibleTo(&Frame));
  EXPECT_FALSE(Frame.BDelete->isVisibleTo(&Frame));
  Frame.resize(400, 200);
  WindowKit::ShowForTest(Frame);
  WindowKit::SaveScreenshot(Frame);
}

TEST_F(BooksFrameTest, TakesOnlyABooksList)
{
  Show();
  Zkdataspace::TBookMonthsList months;
  Frame.SetObjectList(&months);
  // The refused list leaves the earlier one in place, whereas nullptr below is accepted and clears
  // it.
  EXPECT_EQ(Frame.ObjectList(), &Books);
  Frame.SetObjectList(nullptr);
  EXPECT_EQ(Frame.ObjectList(), nullptr);
}

TEST_F(BooksFrameTest, VatBooksOnlyLeavesOutBooksWithoutTheVatSettlement)
{
  TBook noVat;
  noVat.VatTaxable = false;
  Zkdataspace::TBookMonth month;
  EXPECT_TRUE(Frame.CanAddObjects(&noVat));
  EXPECT_FALSE(Frame.CanAddObjects(&month));
  Frame.VatBooksOnly = true;
  EXPECT_FALSE(Frame.CanAddObjects(&noVat));
  Show();
  // Book 2 is the one left out, so a single 2020 row remains.
  EXPECT_EQ(Rows(), (QStringList{"2019", "2020"}));
}

TEST_F(BooksFrameTest, ChecksTheBooksOfAYearOrOneBook)
{
  Show();
  Frame.CheckBooksOfYear(2020);
  EXPECT_EQ(Rows(), (QStringList{"2019", "2020+", "2020+"}));
  // No book has this year, so the call clears the checks set for 2020 instead of adding to them.
  Frame.CheckBooksOfYear(2031);
  EXPECT_EQ(Rows(), (QStringList{"2019", "2020", "2020"}));
  // Rows below the book keep their checks.
  Frame.CheckBooksOfYear(2020);
  Frame.CheckBook(1);
  EXPECT_EQ(Rows(), (QStringList{"2019+", "2020+", "2020+"}));
  // Book 2 is the second row: it stays checked, the row above loses the check from the previous
  // call, and the third row keeps its own.
  Frame.CheckBook(2);
  EXPECT_EQ(Rows(), (QStringList{"2019", "2020+", "2020+"}));
}

}  // namespace
