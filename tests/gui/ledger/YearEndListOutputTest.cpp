// The year-end lists a bookkeeper prints, the annual report and the
// stock-taking table, built before printing is put in place as the program
// builds them: shown, they print at once (no options window), preview, and
// save a PDF of page images after asking for the path, each headed by the
// list's caption, the company and its NIP.
#include "gui/ledger/AnnualBookReportWnd.h"
#include "gui/ledger/StockTakingTablesListWnd.h"

#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/Partner.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/ledger/YearBookFixture.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/printing/FakePrinterScope.h"
#include "tests/printing/KeptPrintingService.h"
#include "tests/printing/OutputTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

namespace Kind = Zkdataspace::StockTakingType;

// The printed cells of each row of the markup, the heading first.
std::vector<QStringList> PrintedRows(const QString& markup)
{
  std::vector<QStringList> rows;
  static const QRegularExpression rowPattern(QStringLiteral("<trow>(.*?)</trow>"),
                                             QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression cellPattern(QStringLiteral("<tcell[^>]*>(.*?)</tcell>"),
                                              QRegularExpression::DotMatchesEverythingOption);
  for (const QRegularExpressionMatch& row : rowPattern.globalMatch(markup)) {
    QStringList cells;
    for (const QRegularExpressionMatch& cell : cellPattern.globalMatch(row.captured(1)))
      cells << cell.captured(1).trimmed().replace(QChar(0xA0), QLatin1Char(' '));
    rows.push_back(cells);
  }
  return rows;
}

// The cells of each row the report window shows, as the user reads them.
std::vector<QStringList> ShownRows(TSelectResultFrame& frame)
{
  std::vector<QStringList> rows;
  const QHeaderView* header = frame.List->horizontalHeader();
  for (int r = 0; r < frame.GetRecordCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < header->count(); ++c)
      if (!header->isSectionHidden(c))
        cells << frame.CellText(frame.GetRecord(r), frame.ResultColumnOf(c)).replace(QChar(0xA0), QLatin1Char(' '));
    rows.push_back(cells);
  }
  return rows;
}

class YearEndListOutputTest : public testing::Test {
protected:
  YearEndListOutputTest()
  {
    LedgerTest::UseLedgerFactory();
    Texts.Translate(&Report);
    Texts.Translate(&StockTakings);
    TMySettings& settings = *Settings();
    FName = settings.CompanyFullName();
    FVatid = settings.CompanyVatid();
    settings.SetCompanyFullName(QStringLiteral("Hurtownia Żuraw"));
    settings.SetCompanyVatid(QStringLiteral("5250001009"));
    // Printing comes after the windows, as the program's installers run.
    FProgram = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(Printing));

    Book.Year = 2024;
    YearBook::AddTrade(Book);
    YearBook::AddStockTaking(Book, 1, 1, Kind::Beginning, 1000, QStringLiteral("Remanent początkowy"));
    YearBook::AddStockTaking(Book, 12, 31, Kind::End, 1800, QStringLiteral("Remanent końcowy"));
    Company.Store().SaveObjectTree(&Book);
  }
  ~YearEndListOutputTest() override
  {
    SetDocumentPrinting(std::move(FProgram));
    Settings()->SetCompanyFullName(FName);
    Settings()->SetCompanyVatid(FVatid);
  }
  void OpenReport()
  {
    Report.FBookId = Book.Id;
    Report.FYear = 2024;
    Report.FClosedMonthsOnly = false;
    Report.ExecuteQuery();
    Report.ShowQueryResult();
    WindowKit::ShowForTest(Report);
  }
  // Stores the book and shows its year with the stock-takings and the
  // advances, every month; the rows as the user reads them.
  std::vector<QStringList> ShowYearWithAdvances(Zkdataspace::TBook& book)
  {
    Company.Store().SaveObjectTree(&book);
    Report.FBookId = book.Id;
    Report.FYear = static_cast<std::uint32_t>(static_cast<std::int32_t>(book.Year));
    Report.FClosedMonthsOnly = false;
    Report.FIncludeStockTakings = true;
    Report.FShowContributions = true;
    Report.ExecuteQuery();
    Report.ShowQueryResult();
    WindowKit::ShowForTest(Report);
    return ShownRows(*Report.SelectResultFrame);
  }
  void OpenStockTakings()
  {
    StockTakings.Book = &Book;
    StockTakings.ExecuteQuery();
    StockTakings.ShowQueryResult();
    WindowKit::ShowForTest(StockTakings);
  }
  // Prints, previews and saves the list as PDF with its buttons; the
  // heading is in each, the PDF's pages are pictures.
  void ExpectOutputsHeadedBy(TLedgerReportListWnd& list, const QString& heading, int rows)
  {
    ASSERT_EQ(list.SelectResultFrame->GetRecordCount(), rows);
    // PDF, print, preview, printer; the format waits for its window.
    for (QPushButton* button : {list.BSave, list.BPrint, list.Button2, list.Button4})
      EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    const QString paragraph = QStringLiteral("<p fontbold=\"on\" textalign=\"center\">%1</p>").arg(heading);
    // No row is selected: every row is printed.
    list.BPrint->click();
    ASSERT_EQ(Printing->Printed.size(), 1);
    EXPECT_TRUE(Printing->Printed.front().contains(paragraph)) << Printing->Printed.front().toStdString();
    EXPECT_EQ(Printing->Printed.front().count(QStringLiteral("<trow>")), rows + 1);
    list.Button2->click();
    ASSERT_EQ(Printing->Previewed.size(), 1);
    EXPECT_EQ(Printing->Previewed.front(), Printing->Printed.front());

    const QString path = Folder.filePath(list.objectName() + QStringLiteral(".pdf"));
    Files.Answers = {TFileDialogAnswer{{path}, 1}};
    list.BSave->click();
    EXPECT_TRUE(Runs.Calls.empty()) << "no options window before an output";
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Printing->Opened, QStringList{path}) << "the saved file is opened";
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) return;
    const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_EQ(QRegularExpression(QStringLiteral("Title:\\s+(.*)\\n")).match(info).captured(1), heading)
        << info.toStdString();
    EXPECT_TRUE(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).contains(QStringLiteral(" image ")))
        << "pages as pictures";
  }

  TFakePrinterScope Printer{210, 297, 150};
  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TestSupport::TScriptedFileDialogs Files;
  TAnnualBookReportWnd Report;
  TStockTakingTablesListWnd StockTakings;
  // The printing service kept for the test, owned by the installed slot.
  class TOpeningKept : public TKeptPrintingService {
  public:
    void OpenFile(const QString& path) override { Opened << path; }
    QStringList Opened;
  };
  TOpeningKept* Printing = new TOpeningKept;
  QTemporaryDir Folder;
  Zkdataspace::TBook Book;

private:
  std::unique_ptr<TDocumentPrinting> FProgram;
  QString FName;
  QString FVatid;
};

TEST_F(YearEndListOutputTest, AnnualReportPrintsPreviewsAndSavesWithTheCompanysHeading)
{
  OpenReport();
  // Twelve months and the year.
  ExpectOutputsHeadedBy(Report, QStringLiteral("Roczna struktura przychodu 2024 r. dla Hurtownia Żuraw NIP 5250001009"),
                        13);
  WindowKit::SaveScreenshot(Report, QStringLiteral("AnnualBookReportWndPrinted"));
}

// With the stock-takings the printed page adds up: the year's trade has
// sales 9,000.00, other revenues 1,000.00, costs 4,000.00 + 250.00 +
// 1,500.00 + 700.00 = 6,450.00 and income 3,550.00; the opening stock of
// 1,000.00 less the closing 1,800.00, -800.00, stands on a row of its own,
// and the year's costs are 6,450.00 - 800.00 = 5,650.00, its income
// 3,550.00 + 800.00 = 4,350.00: each column the sum of the rows above it.
TEST_F(YearEndListOutputTest, AnnualReportWithStockTakingsPrintsRowsThatAddUp)
{
  Report.FIncludeStockTakings = true;
  OpenReport();
  Report.BPrint->click();
  ASSERT_EQ(Printing->Printed.size(), 1);
  const std::vector<QStringList> rows = PrintedRows(Printing->Printed.front());
  ASSERT_EQ(rows.size(), 15u) << "the heading, twelve months, the stock-taking difference, the year";
  EXPECT_EQ(rows[13], (QStringList{QStringLiteral("Różnica remanentów: 01.01.2024 na początek − 31.12.2024 na koniec"),
                                    "0,00", "0,00", "0,00", "-800,00", "800,00"}));
  EXPECT_EQ(rows[14], (QStringList{"**", "9 000,00", "1 000,00", "10 000,00", "5 650,00", "4 350,00"}));
  const auto amount = [](QString text) {
    return Currency(text.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
  };
  for (int column = 1; column <= 5; ++column) {
    Currency sum;
    for (std::size_t row = 1; row <= 13; ++row) sum += amount(rows[row].at(column));
    EXPECT_EQ(sum, amount(rows[14].at(column))) << column;
  }
  WindowKit::ExpectNoCutText(Report);
  // The row's name is read whole in the window's month column too.
  QTableView& list = *Report.SelectResultFrame->List;
  const int monthColumn = list.horizontalHeader()->logicalIndexAt(0);
  EXPECT_GT(list.columnWidth(monthColumn), list.fontMetrics().horizontalAdvance(rows[13].front()) + 8);
  WindowKit::SaveScreenshot(Report, QStringLiteral("AnnualBookReportWndStockTakings"));
}

// The January of "Sklep Żuraw" 2017, January alone closed: a sale of
// 31,000.00, goods bought for 14,200.00, an opening stock-taking of
// 12,000.00 on 1 January, none at the end of January (June's, its month not
// closed, is left out). The report's period is January: with no stock-taking
// at its end it counts no stock-taking difference, so the plain total and
// the view with the advances both give 31,000.00 - 14,200.00 = 16,800.00;
// the stock-taking row shows 0,00 and says why. The window names the
// options over the rows, the printout under its title. The window is run
// first without the stock-takings: the same window run again fits its month
// column to the longer row name.
TEST_F(YearEndListOutputTest, AJanuaryReportHasOneIncomeInBothViewsAndNamesItsOptions)
{
  Zkdataspace::TBook shop;
  shop.Year = 2017;
  YearBook::AddStockTaking(shop, 1, 1, Kind::Beginning, 12000, QStringLiteral("Remanent początkowy"));
  YearBook::AddEntry(shop, 1, 10, YearBook::Account::Sales, 31000);
  YearBook::AddEntry(shop, 1, 12, YearBook::Account::GoodsAcquisition, 14200);
  YearBook::AddStockTaking(shop, 6, 30, Kind::MidYear, 15000, QStringLiteral("Remanent czerwcowy"));
  shop.Months->FindMonth(1)->Status = Zkdataspace::MonthStatus::Closed;
  Company.Store().SaveObjectTree(&shop);
  const auto run = [&](bool stockTakings, bool advances) {
    Report.FBookId = shop.Id;
    Report.FYear = 2017;
    Report.FClosedMonthsOnly = true;
    Report.FIncludeStockTakings = stockTakings;
    Report.FShowContributions = advances;
    Report.ExecuteQuery();
    Report.ShowQueryResult();
    WindowKit::ShowForTest(Report);
    return ShownRows(*Report.SelectResultFrame);
  };
  run(false, false);

  const QString label = QStringLiteral("Różnica remanentów: brak spisu na 31.01.2017");
  const std::vector<QStringList> plain = run(true, false);
  ASSERT_EQ(plain.size(), 14u);
  EXPECT_EQ(plain[0], (QStringList{"1", "31 000,00", "0,00", "31 000,00", "14 200,00", "16 800,00"}));
  EXPECT_EQ(plain[12], (QStringList{label, "0,00", "0,00", "0,00", "0,00", "0,00"}));
  EXPECT_EQ(plain[13], (QStringList{"**", "31 000,00", "0,00", "31 000,00", "14 200,00", "16 800,00"}));
  const QString options = QStringLiteral("Opcje raportu: zakres łączny; tylko miesiące z zamkniętym księgowaniem; ze "
                                         "spisami z natury (remanentami); bez składek ZUS i zaliczek na podatek "
                                         "dochodowy.");
  EXPECT_EQ(Report.LOptions->text(), options);
  QTableView& list = *Report.SelectResultFrame->List;
  EXPECT_GT(list.columnWidth(list.horizontalHeader()->logicalIndexAt(0)),
            list.fontMetrics().horizontalAdvance(label) + 8);
  WindowKit::ExpectNoCutText(Report);
  WindowKit::ExpectFitsSmallScreen(Report);
  WindowKit::SaveScreenshot(Report, QStringLiteral("AnnualBookReportWndJanuary"));

  Report.BPrint->click();
  ASSERT_EQ(Printing->Printed.size(), 1);
  const QString& printed = Printing->Printed.front();
  EXPECT_TRUE(printed.contains(QStringLiteral("<p textalign=\"center\">%1</p>").arg(options))) << printed.toStdString();
  const std::vector<QStringList> printedRows = PrintedRows(printed);
  ASSERT_EQ(printedRows.size(), 15u) << "the heading, twelve months, the stock-taking difference, the period";
  EXPECT_EQ(printedRows[13], plain[12]);
  EXPECT_EQ(printedRows[14], plain[13]);

  // With the advances January's row is the same period: the same income.
  // June holds a stock-taking but is not closed: the year's return (the
  // year is over) waits for it, and its row says so, with no figure.
  const std::vector<QStringList> withAdvances = run(true, true);
  ASSERT_EQ(withAdvances.size(), 2u);
  EXPECT_EQ(withAdvances[0].mid(0, 6), (QStringList{"1", "31 000,00", "0,00", "31 000,00", "14 200,00", "16 800,00"}));
  const QString waiting = QStringLiteral("Zeznanie roczne: zamknij czerwiec");
  EXPECT_EQ(withAdvances[1], QStringList{waiting} + QStringList(11, QString()));
  EXPECT_GT(list.columnWidth(list.horizontalHeader()->logicalIndexAt(0)),
            list.fontMetrics().horizontalAdvance(waiting) + 8);
  EXPECT_TRUE(Report.LOptions->text().endsWith(QStringLiteral("ze składkami ZUS i zaliczkami na podatek dochodowy.")));
  WindowKit::SaveScreenshot(Report, QStringLiteral("AnnualBookReportWndJanuaryAdvances"));
}

// December's row with the advances is December's advance; the year's return
// and what it leaves to pay follow under their own names. A 2018 book on the
// scale without contributions: an opening stock-taking of 10,000.00 on
// 1 January, one of 12,500.00 on 20 June during the year (no closing one);
// in January sales of 50,000.00 and goods of 20,000.00, in December
// 16,610.00 and 10,000.00. By hand (18 % less 556.02, whole złoty):
// January 30,000.00, advance 4 844; December 36,610.00 (no stock-taking at
// its end), tax due 6 034, advance 6 034 - 4 844 = 1 190,00, where the old
// report gave the year's 6 484 - 4 844 = 1 640,00; the year's return
// 36,610.00 + 2,500.00 = 39,110.00, tax 7,039.80 - 556.02 = 6,483.78, tax
// due 6 484, the advances 6 034, 450,00 to pay with it. The window and its
// printout give the same rows.
TEST_F(YearEndListOutputTest, TheDecemberRowIsDecembersAdvanceAndTheYearsReturnIsNamedApart)
{
  Zkdataspace::TBook shop;
  shop.Year = 2018;
  YearBook::AddStockTaking(shop, 1, 1, Kind::Beginning, 10000, QStringLiteral("Remanent początkowy"));
  YearBook::AddEntry(shop, 1, 10, YearBook::Account::Sales, 50000);
  YearBook::AddEntry(shop, 1, 12, YearBook::Account::GoodsAcquisition, 20000);
  YearBook::AddStockTaking(shop, 6, 20, Kind::MidYear, 12500, QStringLiteral("Remanent czerwcowy"));
  YearBook::AddEntry(shop, 12, 10, YearBook::Account::Sales, 16610);
  YearBook::AddEntry(shop, 12, 12, YearBook::Account::GoodsAcquisition, 10000);
  const std::vector<QStringList> rows = ShowYearWithAdvances(shop);
  ASSERT_EQ(rows.size(), 14u) << "twelve months, the year's return, what it leaves to pay";
  EXPECT_EQ(rows[0].mid(6), (QStringList{"0,00", "30 000,00", "4 843,98", "0,00", "4 844,00", "4 844,00"}));
  EXPECT_EQ(rows[11], (QStringList{"12", "66 610,00", "0,00", "66 610,00", "30 000,00", "36 610,00", "0,00",
                                   "36 610,00", "6 033,78", "0,00", "6 034,00", "1 190,00"}));
  EXPECT_EQ(rows[12], (QStringList{QStringLiteral("Zeznanie roczne"), "66 610,00", "0,00", "66 610,00",
                                   "27 500,00", "39 110,00", "0,00", "39 110,00", "6 483,78", "0,00", "6 484,00",
                                   "6 034,00"}));
  // The balance has its one figure in the advance's column, the rest empty.
  EXPECT_EQ(rows[13], QStringList{QStringLiteral("Dopłata w zeznaniu")} + QStringList(10, QString()) +
                          QStringList{QStringLiteral("450,00")});
  QTableView& list = *Report.SelectResultFrame->List;
  EXPECT_GT(list.columnWidth(list.horizontalHeader()->logicalIndexAt(0)),
            list.fontMetrics().horizontalAdvance(rows[13].front()) + 8);
  WindowKit::ExpectNoCutText(Report);
  WindowKit::SaveScreenshot(Report, QStringLiteral("AnnualBookReportWndYearReturn"));

  Report.BPrint->click();
  ASSERT_EQ(Printing->Printed.size(), 1);
  const std::vector<QStringList> printed = PrintedRows(Printing->Printed.front());
  ASSERT_EQ(printed.size(), 15u);
  for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(printed[r + 1], rows[r]) << r;

  // The text file, the web page and the spreadsheet write the balance's
  // row as the window shows it.
  QList<QByteArray> lines;
  Report.SelectResultFrame->WriteRowsAsText(lines, TSelectResultFrameCsvSettings{});
  ASSERT_EQ(lines.size(), 14);
  EXPECT_EQ(QString::fromUtf8(lines[13].trimmed()), QStringLiteral("0;") + rows[13].front() + QString(11, u';') + "450");
  const TSelectResult& result = *Report.FQuery->Result;
  TObjectListBaseWnd::TColumnSet columns;
  for (int i = 0; i < result.GetColumnCount(); ++i) columns.Include(result.GetColumnSymbol(static_cast<unsigned>(i)));
  for (const TTableScriptType kind : {tsHTML, tsXLS}) {
    SCOPED_TRACE(kind);
    QStringList cells;
    Report.ExportRow(cells, Report.SelectResultFrame->GetRecord(13), columns, kind);
    const QString balance = kind == tsXLS ? QStringLiteral("450") : QStringLiteral("450,00");
    EXPECT_EQ(cells, QStringList{rows[13].front()} + QStringList(10, QString()) + QStringList{balance});
  }
}

// The return of a partnership is each partner's: the report of the whole
// business has no figure to give and its row says so, its other cells
// empty, read whole in the window's month column, printed and written to
// the text file as the window shows it. A 2018 partnership of two, sales
// of 8,000.00 in December.
TEST_F(YearEndListOutputTest, AReturnRowWithoutAFigureIsEmptyInEveryOutput)
{
  Zkdataspace::TBook partnership;
  partnership.Year = 2018;
  partnership.Company->Partnership = true;
  for (const char* name : {"Kos", "Lis"}) {
    Zkdataspace::TPartner* partner = partnership.Company->Partners->AddNewItem();
    partner->LastName = QString::fromLatin1(name);
    partner->Share.SetValue(0.5);
  }
  YearBook::AddEntry(partnership, 12, 10, YearBook::Account::Sales, 8000);
  const std::vector<QStringList> rows = ShowYearWithAdvances(partnership);
  ASSERT_EQ(rows.size(), 13u) << "twelve months and the return's row";
  const QString label = QStringLiteral("Zeznanie roczne: każdy wspólnik osobno");
  EXPECT_EQ(rows[12], QStringList{label} + QStringList(11, QString()));
  QTableView& list = *Report.SelectResultFrame->List;
  EXPECT_GT(list.columnWidth(list.horizontalHeader()->logicalIndexAt(0)), list.fontMetrics().horizontalAdvance(label) + 8);
  WindowKit::ExpectNoCutText(Report);
  WindowKit::SaveScreenshot(Report, QStringLiteral("AnnualBookReportWndPartnershipReturn"));

  Report.BPrint->click();
  ASSERT_EQ(Printing->Printed.size(), 1);
  const std::vector<QStringList> printed = PrintedRows(Printing->Printed.front());
  ASSERT_EQ(printed.size(), 14u);
  EXPECT_EQ(printed[13], rows[12]);

  QList<QByteArray> lines;
  Report.SelectResultFrame->WriteRowsAsText(lines, TSelectResultFrameCsvSettings{});
  ASSERT_EQ(lines.size(), 13);
  EXPECT_EQ(lines[12].trimmed(), QByteArray("0;") + label.toUtf8() + QByteArray(11, ';'));
}

// Every figure the return takes has a row that shows it: a loss deducted
// stands in a column of its own beside the basis it lowers, and
// contributions paid after the book's last month in a row of their own. A
// 2018 business on the scale ended on 30 June with its closing stock-taking
// of 2,000.00; sales of 30,000.00 and goods of 4,000.00 in January, a loss of
// 3,000.00 deducted, June's contributions paid in July (social 1,000.00,
// health 200.00). By hand (18 % less 556.02, whole złoty): January 26,000.00
// - 3,000.00 = 23,000.00, 3,583.98, advance 3 584; June 28,000.00 - 3,000.00
// = 25,000.00, 3,943.98, advance 3 944 - 3 584 = 360; the return 28,000.00 -
// 1,000.00 - 3,000.00 = 24,000.00, 3,763.98, less 200.00 3 564, 380,00
// overpaid. The same book kept only to March has no return: its row names
// the months.
TEST_F(YearEndListOutputTest, TheRowsShowEveryFigureTheReturnTakes)
{
  const auto book = [](bool ended) {
    auto shop = std::make_unique<Zkdataspace::TBook>();
    shop->Year = 2018;
    Zkdataspace::TContributions& rules = *shop->Company->Contributions;
    rules.TaxationForm = 1;
    rules.DeductLoss = true;
    rules.LossAmount = Currency(3000.0);
    YearBook::AddEntry(*shop, 1, 10, YearBook::Account::Sales, 30000);
    YearBook::AddEntry(*shop, 1, 12, YearBook::Account::GoodsAcquisition, 4000);
    if (ended) {
      YearBook::AddStockTaking(*shop, 6, 30, Kind::End, 2000, QStringLiteral("Spis na koniec działalności"));
      rules.Months->FindMonth(7)->SocialContributions = Currency(1000.0);
      rules.Months->FindMonth(7)->HealthContribution = Currency(200.0);
    } else {
      YearBook::AddEntry(*shop, 3, 10, YearBook::Account::OtherExpenses, 0);
    }
    return shop;
  };
  const std::unique_ptr<Zkdataspace::TBook> ended = book(true);
  const std::vector<QStringList> rows = ShowYearWithAdvances(*ended);
  ASSERT_EQ(rows.size(), 9u) << "six months, the contributions, the return, what it leaves";
  EXPECT_EQ(rows[0], (QStringList{"1", "30 000,00", "0,00", "30 000,00", "4 000,00", "26 000,00", "0,00", "3 000,00",
                                  "23 000,00", "3 583,98", "0,00", "3 584,00", "3 584,00"}));
  EXPECT_EQ(rows[5], (QStringList{"6", "30 000,00", "0,00", "30 000,00", "2 000,00", "28 000,00", "0,00", "3 000,00",
                                  "25 000,00", "3 943,98", "0,00", "3 944,00", "360,00"}));
  EXPECT_EQ(rows[6], (QStringList{QStringLiteral("Składki zapłacone później (lipiec)"), "", "", "", "", "", "1 000,00",
                                  "", "", "", "200,00", "", ""}));
  EXPECT_EQ(rows[7], (QStringList{QStringLiteral("Zeznanie roczne"), "30 000,00", "0,00", "30 000,00", "2 000,00",
                                  "28 000,00", "1 000,00", "3 000,00", "24 000,00", "3 763,98", "200,00", "3 564,00",
                                  "3 944,00"}));
  EXPECT_EQ(rows[8], QStringList{QStringLiteral("Nadpłata w zeznaniu")} + QStringList(11, QString()) +
                         QStringList{QStringLiteral("380,00")});
  WindowKit::ExpectNoCutText(Report);
  WindowKit::ExpectFitsSmallScreen(Report);
  WindowKit::SaveScreenshot(Report, QStringLiteral("AnnualBookReportWndLossAndLaterContributions"));
  Report.BPrint->click();
  ASSERT_EQ(Printing->Printed.size(), 1);
  const std::vector<QStringList> printed = PrintedRows(Printing->Printed.front());
  ASSERT_EQ(printed.size(), 10u);
  EXPECT_EQ(printed[0].at(7), QStringLiteral("Odliczona strata"));
  for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(printed[r + 1], rows[r]) << r;

  const std::unique_ptr<Zkdataspace::TBook> toMarch = book(false);
  const std::vector<QStringList> partial = ShowYearWithAdvances(*toMarch);
  ASSERT_EQ(partial.size(), 4u);
  const QString label = QStringLiteral("Zeznanie roczne: księga obejmuje tylko styczeń–marzec");
  EXPECT_EQ(partial[3], QStringList{label} + QStringList(12, QString()));
  QTableView& list = *Report.SelectResultFrame->List;
  EXPECT_GT(list.columnWidth(list.horizontalHeader()->logicalIndexAt(0)), list.fontMetrics().horizontalAdvance(label) + 8);
  WindowKit::ExpectNoCutText(Report);
  WindowKit::SaveScreenshot(Report, QStringLiteral("AnnualBookReportWndPartOfYear"));
}

TEST_F(YearEndListOutputTest, StockTakingTablePrintsPreviewsAndSavesWithTheCompanysHeading)
{
  OpenStockTakings();
  ExpectOutputsHeadedBy(StockTakings,
                        QStringLiteral("Tabela spisów z natury (remanentów) 2024 r. dla Hurtownia Żuraw NIP 5250001009"), 2);
}

}  // namespace
