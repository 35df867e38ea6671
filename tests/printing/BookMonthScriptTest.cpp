/*
 * Checks the printed month of a ledger by filling a March in memory, running the print script on
 * it and reading back the markup lines. Add puts entries into the month and Make returns the
 * lines, or an empty list when an entry fits on no page. Sums and RowCells turn summary rows and
 * entry rows back into numbers and texts, and some tests also render the markup to PDF and search
 * its text. One test skips measuring and feeds row heights straight to the page-breaking step.
 * Test amounts are in grosze, while the raw unit of Currency is a hundredth of a grosz.
 */
#include "printing/BookMonthScript.h"

#include "datacore/DataObjectFactory.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "foundation/MySettingsLayouts.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ZkDataObjectFactory.h"
#include "tests/printing/BuiltinTexts.h"
#include "tests/printing/FakePrinterScope.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Zkdataspace;

// Gives each test its own book with an open March. Month and TooTall are plain pointers to objects
// that belong to the book, so they are valid only as long as Book is.
class BookMonthScriptTest : public testing::Test {
protected:
  BookMonthScriptTest()
  {
    RegisterDataObjectFactory(&ZkDataObjectFactory());
    Book = std::make_unique<TBook>();
    // The ampersand has to come out escaped in the page heading, which the layout test looks for.
    Book->Company->FullName = QStringLiteral("Firma & Syn");
    Book->Company->VatId = QStringLiteral("5260250274");
    SetYear(2016);
  }

  // Moves the same book to another year and opens its March. Entries are not cleared here, so a
  // test that loops over years and checks sums has to empty the month itself.
  void SetYear(int year)
  {
    Book->Year = year;
    Month = Book->Months->FindMonth(3);
    Month->Status = MonthStatus::Open;
  }

  // Appends an entry and renumbers the whole book, then hands the entry back for further changes.
  // A flag set on it afterwards that affects numbering needs another RenumberAllPositions.
  TBookItem* Add(qint64 grosze, std::uint32_t account, const QString& description = QStringLiteral("Opis"))
  {
    TBookItem* entry = Month->Items->AddNewItem();
    // The count already includes the new entry, so the first one falls on 2 March and the 28th on
    // 1 March; the remainder keeps the day between 1 and 28.
    entry->EventDate = EncodeDate(Book->Year, 3, Month->Items->GetCount() % 28 + 1);
    entry->DocumentSeqNo = QStringLiteral("FV %1").arg(Month->Items->GetCount());
    entry->EventDescription = description;
    // 12345 grosze become raw 1234500, that is 123,45.
    entry->Amount = Currency::FromRaw(grosze * 100);
    entry->Account = account;
    entry->Customer->Name = QStringLiteral("Klient");
    entry->Inserted = true;
    Book->Months->RenumberAllPositions();
    return entry;
  }

  // Runs a fresh script on each call, so no measurement or too-tall entry carries over from an
  // earlier run. TooTall is refreshed even when the output is empty, because that is when a test
  // needs it.
  QStringList Make()
  {
    TBookMonthScript script;
    script.PageLayout().SetFontName(QStringLiteral("Times New Roman"));
    script.PageLayout().SetFontSize(7);
    script.PageLayout().SetMarginTop(15);
    script.PageLayout().SetMarginBottom(15);
    script.PageLayout().SetMarginLeft(10);
    script.PageLayout().SetMarginRight(10);
    script.Month = Month;
    QStringList out;
    script.Make(out);
    TooTall = script.TooTallEntry();
    return out;
  }

  // The printer, text and format scopes are declared before Book, so they are in place before it
  // is created and are destroyed after it.
  TFakePrinterScope Printer{210, 297, 600};
  TBuiltinTextsScope Texts;
  TScopedFormatSettings Format{PolishNumbers()};
  std::unique_ptr<TBook> Book;
  TBookMonth* Month = nullptr;
  TBookItem* TooTall = nullptr;
};

// The amounts of the sum rows per page: [page][row 0..2][column].
std::vector<std::array<std::vector<qint64>, 3>> Sums(const QStringList& out)
{
  std::vector<std::array<std::vector<qint64>, 3>> pages;
  // Matches cells made up solely of digits, signs, spaces and commas, so labels and empty cells
  // are skipped. A column index in the result therefore counts amount cells, not table columns: 0
  // is sales, 3 purchases and 8 research costs. The optional class covers amounts set in a smaller
  // size.
  static const QRegularExpression cell(QStringLiteral("<text(?: class=\"[a-z0-9]+\")? valign=\"middle\">([-0-9 ,]+)</text>"));
  for (const QString& line : out) {
    for (int row = 0; row < 3; ++row) {
      if (!line.startsWith(QStringLiteral("<trow name=\"summary%1\"").arg(row + 1)))
        continue;
      // The first summary row opens a new page and the other two are added to the last one, so the
      // rows must arrive in the order 1, 2, 3.
      if (row == 0)
        pages.emplace_back();
      // Dropping spaces and the comma gives whole grosze: 1 234,56 becomes 123456.
      for (const auto& match : cell.globalMatch(line))
        pages.back()[size_t(row)].push_back(match.captured(1).remove(u' ').remove(u',').toLongLong());
    }
  }
  return pages;
}

TEST_F(BookMonthScriptTest, LayoutsBeforeAndFrom2016)
{
  struct TCase { int Year; int Columns; bool Research; };
  for (const TCase& c : {TCase{2015, 16, false}, TCase{2016, 18, true}}) {
    SCOPED_TRACE(c.Year);
    SetYear(c.Year);
    const QStringList out = Make();
    ASSERT_FALSE(out.isEmpty());
    const QString doc = out.join(u'\n');
    // With no such line, value(0) yields an empty string, so the column count is 0 and the check
    // fails without reading past the list.
    const QString open = out.filter(QStringLiteral("<table transparent=\"on\"><columns>")).value(0);
    EXPECT_EQ(open.count(QStringLiteral("<col ")), c.Columns);
    EXPECT_EQ(doc.contains(QString::fromUtf8("Koszty działalności badawczo-rozwojowej")), c.Research);
    EXPECT_EQ(doc.contains(QStringLiteral("<tcell textalign=\"center\" colspan=\"2\">16</tcell>")), c.Research);
    EXPECT_TRUE(doc.contains(QStringLiteral("filltype=\"pagenum\" fillpattern=\"Strona #&#13;&#10;\"></textfield>")));
    EXPECT_TRUE(doc.contains(QString::fromUtf8("Podatkowa księga przychodów i rozchodów za miesiąc marzec %1 r. dla "
                                               "Firma &amp; Syn NIP 5260250274&#13;&#10;")
                                 .arg(c.Year)));
  }
}

TEST_F(BookMonthScriptTest, EmptyMonthPrintsOnePage)
{
  // Both entries carry sales amounts, yet neither may reach the sums: the nine columns are
  // expected to be zero.
  Add(10000, BookAccount::Sales)->Investment = true;  // VAT only
  Add(20000, BookAccount::Sales)->Deleted = true;
  const QStringList out = Make();
  ASSERT_FALSE(out.isEmpty());
  EXPECT_EQ(out.count(QStringLiteral("<div breakable=\"off\">")), 1);
  const auto sums = Sums(out);
  ASSERT_EQ(sums.size(), 1u);
  EXPECT_EQ(sums[0][0], std::vector<qint64>(9, 0));
  // The probe's page kept the bottom margin; the real document has none.
  EXPECT_TRUE(out.join(QString()).contains(QStringLiteral("padding-bottom=\"0mm\"")));
}

TEST_F(BookMonthScriptTest, CarriedSumsOverPagesAddUpToTheGrosz)
{
  // A stock-taking entry first: it takes a position but counts in no sum.
  TBookItem* stock = Add(5000000, BookAccount::GoodsAcquisition, QStringLiteral("Remanent"));
  stock->StockTaking = true;
  stock->StockTakingType = 1;
  // Add numbered the entry before it was marked as stock-taking, so the positions are computed
  // again.
  Book->Months->RenumberAllPositions();
  // The accounts take turns, 50 entries each. Sales get i = 0, 3, ... 147, which makes 50 * 12345
  // + 7 * 3675 = 642975 grosze.
  for (int i = 0; i < 150; ++i)
    Add(12345 + i * 7, i % 3 == 0 ? BookAccount::Sales : i % 3 == 1 ? BookAccount::OtherExpenses
                                                                      : BookAccount::ResearchAndDevelopment);
  const QStringList out = Make();
  ASSERT_FALSE(out.isEmpty());
  const auto pages = Sums(out);
  ASSERT_GE(pages.size(), 3u);
  // Row 0 is the page's own sum, row 1 the amount carried in and row 2 their total. The total of
  // one page must reappear as the carried amount of the next.
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    for (size_t k = 0; k < pages[p][0].size(); ++k) {
      EXPECT_EQ(pages[p][1][k] + pages[p][0][k], pages[p][2][k]);
      if (p > 0) {
        EXPECT_EQ(pages[p][1][k], pages[p - 1][2][k]);
      }
    }
  }
  // Nothing before the month; the year's total is the month's.
  EXPECT_EQ(pages.front()[1], std::vector<qint64>(9, 0));
  // Dividing the raw value by 100 brings it to grosze, the unit Sums returns.
  EXPECT_EQ(pages.back()[2][0], Month->GetSalesToDate().Raw() / 100);
  EXPECT_EQ(pages.back()[2][3], 0);  // the stock-taking purchase counts nowhere
  EXPECT_EQ(pages.back()[2][8], Month->GetResearchCostsToDate().Raw() / 100);
}

TEST_F(BookMonthScriptTest, MillionsStayOnOneLineAndHeadingsBreakBetweenWords)
{
  for (int year : {2015, 2016}) {
    SCOPED_TRACE(year);
    SetYear(year);
    // Both passes use the same book, and the expected sums hold only if the month starts empty;
    // leftover 2015 sales would double 123456789 to 246913578.
    Month->Reset();
    Month->Status = MonthStatus::Open;
    Add(123456789, BookAccount::Sales);            // 1 234 567,89
    Add(9999999999, BookAccount::GoodsAcquisition);  // 99 999 999,99
    Add(1999, BookAccount::Wages);
    const QStringList out = Make();
    ASSERT_FALSE(out.isEmpty());
    // In the narrower columns from 2016 the page's amounts take a smaller
    // size of their own; the sums still add up.
    EXPECT_EQ(year == 2016, out.join(QString()).contains(QRegularExpression(QStringLiteral("<class name=\"amounts\\d+\" fontsize=\"[0-9.]+pt\" />"))));
    const auto pages = Sums(out);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][0][0], 123456789);
    EXPECT_EQ(pages[0][0][3], 9999999999);
    for (size_t k = 0; k < pages[0][0].size(); ++k)
      EXPECT_EQ(pages[0][1][k] + pages[0][0][k], pages[0][2][k]);
    QString pdf = PdfTextOf(out, true);
    // Non-breaking spaces become plain ones so that the amounts below can be written with ordinary
    // spaces.
    pdf.replace(QChar(0xa0), u' ');
    // Each text must stand between white space or at an end of the document. A number wrapped
    // inside its cell or a heading split in mid-word would not match.
    for (const char* whole : {"1 234 567,89", "99 999 999,99", "19,99", "wynagrodzenia", "sprzedanych"})
      EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(QString::fromUtf8(whole))))))
          << whole << "\n" << pdf.toStdString();
  }
}

TEST_F(BookMonthScriptTest, StockTakingValueIsTextOutsideTheSummedCells)
{
  TBookItem* stock = Add(5000000, BookAccount::GoodsAcquisition, QStringLiteral("Remanent"));
  stock->StockTaking = true;
  stock->StockTakingType = 3;
  stock->FreeColumn = Currency::FromRaw(100000);  // 10,00
  Add(10000, BookAccount::GoodsAcquisition);
  const QStringList out = Make();
  ASSERT_FALSE(out.isEmpty());
  const QString row = out.filter(QStringLiteral("<trow name=\"item0\">")).value(0);
  // The value in the text is the amount plus the free column: 50 000,00 + 10,00 = 50 010,00.
  EXPECT_TRUE(row.contains(QString::fromUtf8("<tcell colspan=\"9\" textalign=\"center\"><text valign=\"middle\">Spis z natury na koniec roku, "
                                             "wartość 50 010,00 (nie wchodzi do sum kolumn)</text></tcell>")))
      << row.toStdString();
  EXPECT_FALSE(row.contains(QStringLiteral(">50 000,00<")));
  // The purchase column sums only the purchase.
  const auto pages = Sums(out);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][0][3], 10000);
  EXPECT_EQ(pages[0][2][3], 10000);
  EXPECT_TRUE(PdfTextOf(out, true).contains(QString::fromUtf8("Spis z natury na koniec roku")));
}

// The texts of an entry's row, cell by cell, without markup.
QStringList RowCells(const QString& row)
{
  // The self-closing form has to be tried first. Otherwise the second alternative would take an
  // empty cell for an opening tag and swallow the next cell, shifting the later indexes. An empty
  // cell yields an empty string and keeps its place.
  static const QRegularExpression cell(QStringLiteral("<tcell[^>]*/>|<tcell[^>]*>(.*?)</tcell>"));
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  QStringList cells;
  for (const auto& match : cell.globalMatch(row))
    cells << match.captured(1).remove(tag).replace(QChar(0xa0), u' ');
  return cells;
}

// Each account's amount is printed in its own column and in the total it
// belongs to, and nowhere else; the free column and the research costs of
// the wide layout too.
TEST_F(BookMonthScriptTest, EachAccountPrintsInItsOwnColumn)
{
  // Cells of the row: 0-5 position to description, 6-13 columns 7 to 14,
  // 14 column 15, 15-16 column 16 (description, amount), 17 remarks.
  const struct {
    std::uint32_t Account;
    std::vector<int> Cells;
  } cases[] = {
      {BookAccount::Sales, {6, 8}},      {BookAccount::OtherRevenues, {7, 8}}, {BookAccount::GoodsAcquisition, {9}},
      {BookAccount::AcquisitionSideCosts, {10}}, {BookAccount::Wages, {11, 13}}, {BookAccount::OtherExpenses, {12, 13}},
      {BookAccount::ResearchAndDevelopment, {16}},
  };
  // The amount carries the account number in its last two digits, so a misplaced amount shows
  // which account it came from: account 5 would print as 10,05. This works for numbers below 100.
  for (const auto& c : cases)
    Add(1000 + c.Account, c.Account);
  // A zero amount has to leave its cells blank, so this row shows only the free column.
  TBookItem* free = Add(0, BookAccount::Sales);
  free->FreeColumn = Currency::FromRaw(123400);  // 12,34
  const QStringList out = Make();
  ASSERT_FALSE(out.isEmpty());
  QStringList rows;  // the entries' rows of the document, in order
  for (const QString& line : out)
    if (line.startsWith(QStringLiteral("<trow name=\"item")))
      rows << line;
  ASSERT_EQ(rows.size(), static_cast<qsizetype>(std::size(cases)) + 1);
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Account);
    const QStringList cells = RowCells(rows[number++]);
    ASSERT_EQ(cells.size(), 18);
    // Every amount cell is checked, not just the expected ones, so an amount printed twice or in a
    // foreign column fails too.
    for (int k = 6; k <= 16; ++k) {
      const bool printed = std::find(c.Cells.begin(), c.Cells.end(), k) != c.Cells.end();
      EXPECT_EQ(cells[k], printed ? QStringLiteral("10,%1").arg(c.Account, 2, 10, QLatin1Char('0')) : QString())
          << "cell " << k;
    }
  }
  const QStringList cells = RowCells(rows[number]);
  ASSERT_EQ(cells.size(), 18);
  EXPECT_EQ(cells[14], QStringLiteral("12,34"));
  for (int k : {6, 8, 16})
    EXPECT_EQ(cells[k], QString()) << "cell " << k;
}

TEST_F(BookMonthScriptTest, EntryTooTallForAnyPageIsNamed)
{
  Add(100, BookAccount::Sales);
  TBookItem* tall = Add(100, BookAccount::Sales);
  // 200 address lines make the row taller than a page. The script then returns nothing and names
  // the entry; once the address is short, the next run succeeds and the name is cleared.
  tall->Customer->Address = QStringLiteral("ul. Długa 1\r\n").repeated(200);
  const QStringList out = Make();
  EXPECT_TRUE(out.isEmpty());
  EXPECT_EQ(TooTall, tall);
  tall->Customer->Address = QStringLiteral("ul. Krótka 1");
  EXPECT_FALSE(Make().isEmpty());
  EXPECT_EQ(TooTall, nullptr);
}

// The page arithmetic on measured heights, without the renderer.
class TArithmeticScript : public TBookMonthScript {
public:
  // Sets by hand the heights that measuring would supply and then runs only the page breaking. The
  // same entry stands behind each height.
  QStringList Pages(std::vector<qint32> heights, qint32 room, TBookItem* entry)
  {
    QStringList out;
    FOutput = &out;
    HeaderHeight = 7;
    SummaryHeight = 3;
    // Heading and summary take 7 + 3 = 10, which leaves exactly room for the rows.
    PageContentHeight = room + 10;
    ItemDimensions.clear();
    for (qint32 h : heights)
      ItemDimensions.push_back({entry, h});
    GeneratePages();
    return out;
  }
};

TEST_F(BookMonthScriptTest, RowsFillThePageWhileRoomIsLeft)
{
  TBookItem* entry = Add(100, BookAccount::Sales);
  struct TCase { qint32 Room; std::vector<int> RowsPerPage; };
  // Rows are 10 high and must stay strictly below the room. With 20, a second row would fill the
  // page exactly and moves on; with 30 the third one does, and only 31 holds all three.
  for (const TCase& c : {TCase{25, {2, 1}}, TCase{20, {1, 1, 1}}, TCase{30, {2, 1}}, TCase{31, {3}}}) {
    SCOPED_TRACE(c.Room);
    TArithmeticScript script;
    script.Month = Month;
    const QStringList out = script.Pages({10, 10, 10}, c.Room, entry);
    std::vector<int> rows;
    for (const QString& line : out) {
      if (line == QStringLiteral("<div breakable=\"off\">"))
        rows.push_back(0);
      else if (line.startsWith(QStringLiteral("<trow name=\"item0\">")))
        ++rows.back();
    }
    EXPECT_EQ(rows, c.RowsPerPage);
  }
}

TEST_F(BookMonthScriptTest, MonthToPdfKeepsEntriesInOrder)
{
  for (int i = 0; i < 80; ++i)
    Add(100000 + i * 101, BookAccount::Sales, QStringLiteral("Sprzedaż %1").arg(i + 1));
  const QStringList out = Make();
  ASSERT_FALSE(out.isEmpty());
  quint32 pages = 0;
  const QString all = PdfTextOf(out, true, &pages);
  EXPECT_GE(pages, 2u);
  qsizetype at = 0;
  for (int i = 0; i < Month->Items->GetCount(); ++i) {
    const TBookItem* entry = Month->Items->GetItem(i);
    const QString number = QString::number(qint32(entry->ItemPos));
    const QString date = DateToDisplayStr(entry->EventDate, false);
    const QString amount = QString::fromUtf8(CurrToDisplayStr(entry->Amount, 2, true, false));
    SCOPED_TRACE(number.toStdString());
    // Position and document number agree because every entry here is a plain sale numbered from 1.
    // Passing the three values in one arg call fills both places of %1 and leaves the inserted
    // text alone. The dot does not cross a line break, so the amount must be on the line where the
    // document number ends.
    const QRegularExpression row(QStringLiteral("\\b%1\\s+%2\\s+FV %1\\b.*%3").arg(number, QRegularExpression::escape(date),
                                                                                     QRegularExpression::escape(amount)));
    // Searching from the end of the previous match makes this a test of order: an entry printed
    // too early would not be found.
    const auto match = row.match(all, at);
    ASSERT_TRUE(match.hasMatch());
    at = match.capturedEnd();
  }
}

}  // namespace
