// A stock-taking's row in every output of a ledger month (the CSV, the
// spreadsheet and HTML exports and the book window's grid): no amount in the
// ledger's columns 7-16, its kind and value shown apart, and every column
// summed as a spreadsheet sums it equal to the book's.
#include "foundation/DateTime.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/BookCsvExport.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookTableExport.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/LedgerCodes.h"
#include "ledger/StockTaking.h"
#include "platform/Textmorf.h"
#include "printing/BookWndPrintouts.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

// A named namespace: the unity build puts other test files' helpers beside these.
namespace StockTakingRowTests {

using Zkdataspace::TBookItem;
using Zkdataspace::TBookMonth;
namespace Account = Zkdataspace::BookAccount;
namespace Kind = Zkdataspace::ColumnKind;

constexpr std::uint8_t Windows1250 = 11;
constexpr int CellCount = 18;

// The export columns of the amounts (ledger columns 7-14, then the research
// cost's value, column 16) with the kind each one shows.
constexpr struct {
  int Cell;
  unsigned Kind;
} AmountCells[] = {{6, Kind::Sales},         {7, Kind::OtherRevenues}, {8, Kind::TotalRevenues},
                   {9, Kind::GoodsPurchase}, {10, Kind::PurchaseSideCosts}, {11, Kind::Wages},
                   {12, Kind::OtherExpenses}, {13, Kind::TotalExpenses}, {16, Kind::ResearchCosts}};

enum class TOutput { Csv, Spreadsheet, Html, Window };

QString Plain(QString text) { return text.replace(QChar(0xA0), u' '); }

// A cell as a spreadsheet's sum takes it: a number, grouped by blanks or not,
// with "," or "." before its decimals; anything else adds nothing.
std::optional<Currency> Summed(QString cell)
{
  cell.remove(QChar(0xA0)).remove(u' ').replace(u',', u'.');
  static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
  if (!number.match(cell).hasMatch()) return std::nullopt;
  return Currency(cell.toDouble());
}

// The cells of the rows of a table of 18 columns, the heading row and the
// summary row left out.
QList<QStringList> TableRows(const TBookExportTable& table)
{
  QList<QStringList> rows;
  const qsizetype last = table.Fields.size() / CellCount - (table.HasSummary ? 1 : 0);
  for (qsizetype r = 1; r < last; ++r) rows << table.Fields.mid(r * CellCount, CellCount);
  return rows;
}

class StockTakingRowTest : public testing::Test {
protected:
  // October 2018, by hand: sales of 100 000,00 and 7 120,94 (column 7 and
  // 9: 107 120,94), 2 500,00 of other expenses (columns 13 and 14), and the
  // opening stock-taking of 58 000,00, first, booked with the account given.
  void EnterOctober(std::uint32_t stockTakingAccount)
  {
    Month.MonthNo = 10;
    Month.Items->DeleteAllItems();
    TBookItem* stock = Add(1, stockTakingAccount, 58000.00, "Spis z natury na dzień 1.01.2018");
    stock->EventDate = EncodeDate(2018, 1, 1);
    stock->StockTaking = true;
    stock->StockTakingType = Zkdataspace::StockTakingType::Beginning;
    Add(2, Account::Sales, 100000.00, "Sprzedaż towarów");
    Add(3, Account::Sales, 7120.94, "Sprzedaż usług");
    Add(4, Account::OtherExpenses, 2500.00, "Czynsz");
  }
  TBookItem* Add(int position, std::uint32_t account, double amount, const char* description)
  {
    TBookItem* entry = Month.Items->AddNewItem();
    entry->ItemPos = position;
    entry->EventDate = EncodeDate(2018, 10, position);
    entry->Account = account;
    entry->Amount = Currency(amount);
    entry->EventDescription = QString::fromUtf8(description);
    return entry;
  }

  // The month's entry rows as the output shows them, in the export's order
  // of columns.
  QList<QStringList> Rows(TOutput output)
  {
    switch (output) {
    case TOutput::Csv: {
      TBookCsvOptions options;
      options.Charset = Windows1250;
      options.HeadingRow = false;
      const QString text = ConvertToUnicode_2(BookMonthCsv(Month, options), Windows1250);
      QList<QStringList> rows;
      for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) rows << line.split(u';');
      return rows;
    }
    case TOutput::Spreadsheet: return TableRows(BookMonthTable(Month, TBookExportForm::Spreadsheet));
    case TOutput::Html: return TableRows(BookMonthTable(Month, TBookExportForm::Html));
    case TOutput::Window: {
      Frame.SetObjectList(Month.Items);
      Frame.RefreshRows();
      QList<QStringList> rows;
      TSmartListItems& items = *Frame.ListView()->Items();
      for (int i = 0; i < items.Count(); ++i) {
        QStringList cells;
        // The grid shows the research cost's value before its description.
        for (int column : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 16, 18})
          cells << items.Items(i)->GetValues(column).AsString();
        rows << cells;
      }
      return rows;
    }
    }
    return {};
  }

  StockTakingRowTest() { LedgerTest::UseLedgerFactory(); }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TBookMonth Month;
  TBookItemsFrame Frame;
};

TEST_F(StockTakingRowTest, EveryOutputShowsItApartAndSumsColumnsAsTheBook)
{
  const QString text = QStringLiteral("Spis z natury na początek roku, wartość 58 000,00 (nie wchodzi do sum kolumn)");
  const struct {
    const char* Name;
    TOutput Output;
  } outputs[] = {{"CSV", TOutput::Csv},
                 {"spreadsheet", TOutput::Spreadsheet},
                 {"HTML", TOutput::Html},
                 {"window", TOutput::Window}};
  for (std::uint32_t account : {Account::Sales, Account::OtherExpenses}) {
    EnterOctober(account);
    // The book's own sums leave the stock-taking out.
    ASSERT_EQ(Month.GetSales(), Currency(107120.94));
    ASSERT_EQ(Month.GetTotalRevenues(), Currency(107120.94));
    ASSERT_EQ(Month.GetOtherExpenses(), Currency(2500.00));
    ASSERT_EQ(Month.GetTotalExpenses(), Currency(2500.00));
    for (const auto& o : outputs) {
      SCOPED_TRACE(testing::Message() << o.Name << ", account " << account);
      const QList<QStringList> rows = Rows(o.Output);
      ASSERT_EQ(rows.size(), 4);
      for (const QStringList& row : rows) ASSERT_EQ(row.size(), CellCount) << row.join(u'|').toStdString();
      // The stock-taking: its text where column 7's amount would stand and
      // no amount in the columns 7-16.
      EXPECT_EQ(Plain(rows[0][6]).toStdString(), text.toStdString());
      for (int cell = 7; cell <= 16; ++cell) EXPECT_EQ(rows[0][cell].toStdString(), "") << "cell " << cell;
      for (const auto& column : AmountCells) {
        Currency sum;
        for (const QStringList& row : rows)
          if (const std::optional<Currency> value = Summed(row[column.Cell])) sum += *value;
        EXPECT_EQ(sum, Month.GetColumnValue(column.Kind)) << "column of kind " << column.Kind;
      }
    }
    // The window's sums under the columns say the same.
    EXPECT_EQ(Plain(Frame.SumText(TBookItemsFrame::ColSales)), QStringLiteral("107 120,94 "));
    EXPECT_EQ(Plain(Frame.SumText(TBookItemsFrame::ColOtherExpenses)), QStringLiteral("2 500,00 "));
  }
  Frame.resize(1800, 240);
  WindowKit::ShowForTest(Frame);
  WindowKit::SaveScreenshot(Frame, QStringLiteral("BookItemsFrame-stocktaking"));

  // No grid line cuts the stock-taking's text between columns 7 and 15; the
  // other rows keep theirs, and the text's row keeps the one after column 15.
  auto* view = Frame.findChild<TSmartListView*>();
  ASSERT_NE(view, nullptr);
  const QColor line = view->palette().color(QPalette::Button);
  const auto lineAfter = [&](int row, int column) {
    // The grid is wider than the frame: each cell is looked at scrolled
    // into view.
    view->scrollTo(view->model()->index(row, column + 1));
    view->scrollTo(view->model()->index(row, column));
    QCoreApplication::processEvents();
    const QImage picture = view->viewport()->grab().toImage();
    const QRect cell = view->visualRect(view->model()->index(row, column));
    const int x = cell.left() + view->columnWidth(column) - 1;
    for (int y = cell.top(); y < cell.bottom(); ++y)
      if (picture.pixelColor(x, y) != line) return false;
    return true;
  };
  for (int column = TBookItemsFrame::ColSales; column < TBookItemsFrame::ColFree; ++column) {
    EXPECT_FALSE(lineAfter(0, column)) << "column " << column;
    EXPECT_TRUE(lineAfter(1, column)) << "column " << column;
  }
  EXPECT_TRUE(lineAfter(0, TBookItemsFrame::ColFree));
  EXPECT_TRUE(lineAfter(0, TBookItemsFrame::ColDescription));
}

// The spreadsheet keeps the stock-taking's text a text, so that no sum of
// its column takes it for a number.
TEST_F(StockTakingRowTest, SpreadsheetHoldsTheStockTakingAsText)
{
  EnterOctober(Account::Sales);
  QStringList xml;
  ASSERT_TRUE(TBookWndPrintouts().MakeTable(BookMonthTable(Month, TBookExportForm::Spreadsheet),
                                            TBookExportForm::Spreadsheet, xml));
  const QString document = Plain(xml.join(QString()));
  EXPECT_TRUE(document.contains(
      QStringLiteral("<Data ss:Type=\"String\">Spis z natury na początek roku, wartość 58 000,00")))
      << document.toStdString();
  EXPECT_FALSE(document.contains(QStringLiteral(">58000<")));
  EXPECT_TRUE(document.contains(QStringLiteral("<Data ss:Type=\"Number\">7120.94</Data>")));
}

// The stock-taking's text is the program's own: a CSV of the month in any
// character set that holds the Polish letters (ISO-8859-2, -13, -16,
// Windows1250, Windows1257, UTF-8) holds it whole, so that the export asks
// about nothing the user did not type.
TEST_F(StockTakingRowTest, ItsTextIsWholeInEveryCharacterSetOfThePolishLetters)
{
  EnterOctober(Account::Sales);
  for (const std::uint8_t charset : {2, 4, 11, 12, 24, 27}) {
    SCOPED_TRACE(int(charset));
    TBookCsvOptions options;
    options.Charset = charset;
    TCharsetLossWatch watch;
    const QString text = ConvertToUnicode_2(BookMonthCsv(Month, options), charset);
    EXPECT_EQ(watch.Count(), 0) << watch.First().toStdString();
    EXPECT_TRUE(Plain(text).contains(
        QStringLiteral("Spis z natury na początek roku, wartość 58 000,00 (nie wchodzi do sum kolumn)")))
        << text.toStdString();
  }
}

}  // namespace StockTakingRowTests
