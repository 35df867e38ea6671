// The book window's output of the selected month: print, preview and PDF
// through the installed printing with the A4 refusal, and the HTML,
// spreadsheet and CSV exports with their save-as windows.
#include "gui/ledger/BookWnd.h"

#include "app/SaveBookWnds.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/frames/CharsetFrame.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookTableExport.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "platform/Exception.h"
#include "printing/BookWndPrintouts.h"
#include "printing/PrintingService.h"
#include "tests/printing/FakePrinterScope.h"
#include "tests/printing/OutputTestSupport.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/filters/CsvReportRuns.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Zkdataspace::TBook;
using Zkdataspace::TBookItem;
using Zkdataspace::TBookMonth;
namespace Status = Zkdataspace::MonthStatus;

// Printing that writes down what it was given.
class TRecordingPrinting : public TDocumentPrinting {
public:
  // Printing and PDF output both report themselves as available, so a refusal in these tests has
  // to come from the paper check of the printouts.
  bool IsAvailable() const override { return true; }
  bool CanWritePdf() const override { return true; }
  bool PrintDocument(const QStringList& markup, bool, int, int, TBaseForm*) override
  {
    // Markup is appended and not replaced, so comparing with a one-entry list also shows that the
    // button printed once.
    Printed << markup;
    return true;
  }
  int PreviewDocument(const QStringList& markup, bool, TBaseForm*, bool, TBaseForm*) override
  {
    Previewed << markup;
    // Answers as a preview closed without printing.
    return mrCancel;
  }
  bool SaveDocumentToPDF(const QStringList& markup, const QString&, TPDFParams& params, bool) override
  {
    Saved << markup;
    // Keeps the one PDF parameter the tests look at; the book is expected to ask for text and not
    // for graphics.
    PdfAsGraphics = params.AsGraphics;
    // Reports that no PDF was written, which is true here. The tests therefore look at Saved and
    // not at the disk.
    return false;
  }
  void InitPDFParamsFromPrinter(TPDFParams&) override {}
  void SignPDF(const TPDFSignatureParams&) override {}
  bool AskSignature(TBaseForm*, TSignatureChoice&) override { return false; }
  bool AskCertificatePassword(TBaseForm*, QString&) override { return false; }
  // Records the path in place of starting a viewer, so a test can tell whether the export asked to
  // open its file.
  void OpenFile(const QString& path) override { Opened << path; }

  QStringList Printed, Previewed, Saved, Opened;
  bool PdfAsGraphics = false;
};

// The program's table documents, with the paper and the month printout
// under the test's control.
class TTestPrintouts : public TBookWndPrintouts {
public:
  // Returns the flag's present value, so a test can change the paper after the window is already
  // open.
  bool PaperHoldsA4() const override { return A4; }
  void MakeMonthScript(TBookMonth& month, QStringList& output) override
  {
    // One short line with the month's number is enough to see which month reached the output:
    // March gives "miesiąc 3".
    output << QStringLiteral("miesiąc %1").arg(static_cast<std::int32_t>(month.MonthNo));
  }
  QString MonthTitle(const TBookMonth& month) const override
  {
    // The exports propose this title as a file name. The colon is there to be replaced: "Księga:
    // miesiąc 3" is offered as "Księga_ miesiąc 3".
    return QStringLiteral("Księga: miesiąc %1").arg(static_cast<std::int32_t>(month.MonthNo));
  }
  bool A4 = true;
};

// Puts recording printing, scripted printouts and three save windows of its own in place of the
// program's, then opens the book window on a saved 2019 book with March selected. Tests queue an
// action for the next modal window, trigger a command and look at the recorded calls or the
// written file. The installed objects are global, so the destructor has to take them out again.
class BookWndOutputTest : public testing::Test {
protected:
  BookWndOutputTest()
  {
    // Ownership of Printing and Printouts passes to the installed services here. The raw pointers
    // remain for the tests to read and to switch the paper, and must not be deleted by the
    // fixture. The printing that was installed before is kept for the destructor.
    FPreviousPrinting = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(Printing));
    SetBookPrintouts(std::unique_ptr<TBookPrintouts>(Printouts));
    // These globals now point at members of the fixture, so they must be cleared before the
    // members are destroyed.
    CsvReportWnd = &Csv;
    SaveHtmlBookWnd = &Html;
    SaveXlsBookWnd = &Xls;
    for (QWidget* window : std::initializer_list<QWidget*>{&Csv, &Html, &Xls}) Texts.Translate(window);

    TBook book;
    book.Year = 2019;
    // The book begins in February and January is not applicable, which gives the tests a month
    // without output.
    book.FirstMonth = 2;
    book.Months->FindMonth(1)->Status = Status::NotApplicable;
    TBookMonth* march = book.Months->FindMonth(3);
    march->Status = Status::Open;
    TBookItem* sale = march->Items->AddNewItem();
    sale->ItemPos = 1;
    sale->EventDate = EncodeDate(2019, 3, 5);
    sale->DocumentSeqNo = QStringLiteral("FV 1/03/2019");
    sale->EventDescription = QStringLiteral("Sprzedaż usług");
    sale->Account = Zkdataspace::BookAccount::Sales;
    // Raw currency values count ten-thousandths: 12345000 is 1 234,50, and the free column's
    // 18500000 is 1 850,00.
    sale->Amount = Currency::FromRaw(12345000);
    sale->Customer->Name = QStringLiteral("Żółta Łódź sp. z o.o.");
    sale->FreeColumn = Currency::FromRaw(18500000);
    // The comma puts CSV quoting to the test when the comma is also the column separator.
    sale->Remarks = QStringLiteral("zapłacono, przelewem");
    TBookItem* research = march->Items->AddNewItem();
    research->ItemPos = 2;
    research->EventDate = EncodeDate(2019, 3, 6);
    research->DocumentSeqNo = QStringLiteral("FZ 7/03");
    research->Account = Zkdataspace::BookAccount::ResearchAndDevelopment;
    research->Amount = Currency::FromRaw(-2500);
    // Holds a semicolon and double quotes, which a CSV field has to carry through quoting
    // unharmed.
    research->ResearchDescription = QStringLiteral("badania; \"nowe\"");
    TBookItem* investment = march->Items->AddNewItem();
    investment->EventDescription = QStringLiteral("Zakup koparki");
    investment->Account = Zkdataspace::BookAccount::OtherExpenses;
    investment->Amount = Currency::FromRaw(990000000);
    // The exports leave investments out. Its description, with the word "koparki", is what the
    // tests search for to prove it.
    investment->Investment = true;
    // The window receives the book's id and not the object, so the tree must be saved before
    // SetMode(1) opens it.
    Company.Store().SaveObjectTree(&book);
    Texts.Translate(&Window);
    Window.FObjectId = book.Id;
    Window.SetMode(1);
    WindowKit::ShowForTest(Window);
    SelectMonth(3);
  }
  ~BookWndOutputTest() override
  {
    // The window is hidden while the printing and the save windows it works with are still
    // installed.
    Window.hide();
    CsvReportWnd = nullptr;
    SaveHtmlBookWnd = nullptr;
    SaveXlsBookWnd = nullptr;
    SetBookPrintouts(nullptr);
    SetDocumentPrinting(std::move(FPreviousPrinting));
  }
  void SelectMonth(int month)
  {
    // Setting the index in code does not emit activated, which Qt sends for a user's choice, so
    // the signal is emitted by hand. Months count from 1 and list positions from 0: March is
    // position 2.
    Window.BookMonthsFrame->CBMonths->setCurrentIndex(month - 1);
    Window.BookMonthsFrame->CBMonths->activated(month - 1);
  }
  // The next save-as window is given the path and confirmed.
  void SaveTo(const QString& path, std::function<void(TBaseForm&)> options = {})
  {
    // Path and options are captured by value because the action runs after SaveTo has returned.
    // The cast needs the next modal window to be a save-as one, so queue this right before the
    // HTML or spreadsheet command; CSV has its own helper.
    Runs.Actions.push_back([path, options](TBaseForm& form) {
      auto& dialog = static_cast<TSaveFileWnd&>(form);
      // Set before the options run, so that a test's options act on a window that already has its
      // path.
      dialog.EPath->setText(path);
      if (options) options(form);
      dialog.BSave->click();
    });
  }
  // The next CSV window is given the path and confirmed.
  void SaveCsvTo(const QString& path, std::function<void(TCsvReportWnd&)> options = {})
  {
    Runs.Actions.push_back(CsvReportRuns::SaveAs(path, std::move(options)));
  }
  static QByteArray Content(const QString& path)
  {
    QFile file(path);
    // A file that can't be opened reads as empty, so a missing export fails the content checks
    // that follow.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  // Created before the constructor body runs and handed over there, so these pointers are valid
  // until the destructor uninstalls both objects.
  TRecordingPrinting* Printing = new TRecordingPrinting;
  TTestPrintouts* Printouts = new TTestPrintouts;
  TCsvReportWnd Csv;
  TSaveHtmlBookWnd Html;
  TSaveXlsBookWnd Xls;
  TBookWnd Window;
  QTemporaryDir Folder;

private:
  std::unique_ptr<TDocumentPrinting> FPreviousPrinting;
};

TEST_F(BookWndOutputTest, PrintPreviewAndPdfOutputTheSelectedMonth)
{
  Window.BPrint->click();
  Window.BPreview->click();
  Window.BPdf->click();
  // Three buttons, one entry in each list: no button may trigger a second kind of output or pass
  // on another month.
  EXPECT_EQ(Printing->Printed, QStringList{"miesiąc 3"});
  EXPECT_EQ(Printing->Previewed, QStringList{"miesiąc 3"});
  EXPECT_EQ(Printing->Saved, QStringList{"miesiąc 3"});
  EXPECT_FALSE(Printing->PdfAsGraphics);
  EXPECT_TRUE(Boxes.Calls.empty());
  WindowKit::SaveScreenshot(Window, QStringLiteral("BookWndOutput"));
  WindowKit::ExpectNoCutText(Window);
  WindowKit::ExpectFitsSmallScreen(Window);
  WindowTest::ExpectKeysNameComponents(Window, "BOOKWND");

  // A month before the book's first month has nothing to print.
  SelectMonth(1);
  for (QPushButton* button : {Window.BPrint, Window.BPreview, Window.BPdf})
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
}

TEST_F(BookWndOutputTest, PaperSmallerThanA4IsRefusedAndNothingIsOutput)
{
  // Changed after the window was opened, so the paper has to be checked at the click and not once
  // at the start.
  Printouts->A4 = false;
  for (QPushButton* button : {Window.BPrint, Window.BPreview, Window.BPdf}) {
    // click() runs the handler directly, so the refusal arrives here as a thrown Exception. The
    // failure line is reached when the click returned normally.
    try {
      button->click();
      ADD_FAILURE() << button->objectName().toStdString() << " was not refused";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(), QStringLiteral("Aby wydrukować lub zapisać do PDF księgę przychodów i rozchodów, "
                                                "należy wybrać w ustawieniach drukarki papier o rozmiarze co najmniej A4."));
    }
  }
  // The refusal must come before the printing is called, not after part of the output went out.
  EXPECT_TRUE(Printing->Printed.isEmpty());
  EXPECT_TRUE(Printing->Previewed.isEmpty());
  EXPECT_TRUE(Printing->Saved.isEmpty());
}

TEST_F(BookWndOutputTest, HtmlExportLeavesOutInvestmentsAndSumsTheMonth)
{
  const QString path = Folder.filePath(QStringLiteral("marzec.html"));
  // With this box ticked the export has to hand the finished file to OpenFile, which the last
  // check of this test looks for.
  SaveTo(path, [](TBaseForm& form) { static_cast<TSaveFileWnd&>(form).CBOpen->setChecked(true); });
  Window.popHTML->trigger();
  const QString html = QString::fromUtf8(Content(path));
  EXPECT_TRUE(html.contains(QStringLiteral("Żółta Łódź sp. z o.o.")));
  EXPECT_TRUE(html.contains(QStringLiteral("05-03-2019")));
  EXPECT_FALSE(html.contains(QStringLiteral("koparki")));
  // The entry's row and the summary row show the sale with two decimals.
  EXPECT_EQ(html.count(QStringLiteral("234,50")), 4) << html.toStdString();
  // The free column is an amount like the others.
  EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral(">1.850,00<")))) << html.toStdString();
  EXPECT_EQ(Printing->Opened, QStringList{path});
}

TEST_F(BookWndOutputTest, SpreadsheetExportWritesPlainNumbersAndIsoDates)
{
  const QString path = Folder.filePath(QStringLiteral("marzec.xls"));
  SaveTo(path);
  Window.popXLS->trigger();
  // The .xls file is spreadsheet XML, so its cells can be checked as text.
  const QString xml = QString::fromUtf8(Content(path));
  // Numbers are written with a decimal point and without trailing zeros or grouping, whatever the
  // Polish display settings say: 1 234,50 becomes 1234.5.
  EXPECT_TRUE(xml.contains(QStringLiteral("<Data ss:Type=\"Number\">1234.5</Data>"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<Data ss:Type=\"Number\">1850</Data>"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<Data ss:Type=\"String\">zapłacono, przelewem</Data>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("2019-03-05T00:00:00.000")));
  EXPECT_FALSE(xml.contains(QStringLiteral("koparki")));
  // SaveTo was called without options, so the box for opening the file stays as it was and nothing
  // may be opened.
  EXPECT_TRUE(Printing->Opened.isEmpty());
}

TEST_F(BookWndOutputTest, CsvExportWritesWithTheChoicesOfItsWindow)
{
  const QString path = Folder.filePath(QStringLiteral("marzec.csv"));
  SaveCsvTo(path, [](TCsvReportWnd& dialog) {
    // Only the file and the format: the month is no list's rows.
    EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.TSCSV);
    EXPECT_FALSE(dialog.PageControl->isTabVisible(dialog.PageControl->indexOf(dialog.TSReport)));
    // Semicolons go with the decimal comma, position 0 of the list. A comma as separator would be
    // refused together with it.
    dialog.RBSemicolon->setChecked(true);
    dialog.CBDecimalSeparator->setCurrentIndex(0);
    dialog.CBIncludeHeadingRow->setChecked(false);
  });
  Window.popCSV->trigger();
  const QByteArray csv = Content(path);
  // Two line ends are the sale and the research entry. There is no heading, the investment is left
  // out, and CSV gets no summary row.
  EXPECT_EQ(csv.count("\r\n"), 2) << csv.constData();
  // Columns 7, 8 and 9 of the sale: the amount, an empty column written as 0, and their total.
  EXPECT_TRUE(csv.contains(";1234,5;0;1234,5;")) << csv.constData();
  EXPECT_TRUE(csv.startsWith("1;05-03-2019;")) << csv.constData();

  // A second export offers what the first one left, and decimal points.
  SaveCsvTo(path, [](TCsvReportWnd& dialog) {
    // Column separator and file format live on in the window between exports, so the semicolon
    // needs no second choice.
    EXPECT_TRUE(dialog.RBSemicolon->isChecked());
    dialog.CBDecimalSeparator->setCurrentIndex(1);
    dialog.CBIncludeHeadingRow->setChecked(true);
  });
  Boxes.Answers = {mrYes};  // replace the file
  Window.popCSV->trigger();
  const QByteArray second = Content(path);
  EXPECT_TRUE(second.startsWith("1. L.p.;")) << second.constData();
  EXPECT_TRUE(second.contains(";1234.5;0;1234.5;")) << second.constData();
}

// The month's sale in Windows1252: its customer "Żółta Łódź sp. z o.o.",
// its description "Sprzedaż usług" and its remark "zapłacono, przelewem"
// lose letters (three texts; the research entry's are plain): the user is
// asked before anything is written, the first of them named; Nie writes
// nothing, Tak writes "?" for each letter lost.
TEST_F(BookWndOutputTest, ACsvInACharacterSetWithoutTheLettersAsksFirst)
{
  const QString path = Folder.filePath(QStringLiteral("marzec.csv"));
  const auto windows1252 = [](TCsvReportWnd& dialog) {
    // Position 9 is the set that the question below names as Windows1252.
    dialog.CharsetFrame->SetCharset(9);
    dialog.CBIncludeHeadingRow->setChecked(false);
  };
  SaveCsvTo(path, windows1252);
  Boxes.Answers = {IDNO, IDYES};  // Nie to the loss, Tak to dropping the window's choices
  Window.popCSV->trigger();
  ASSERT_GE(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Kodowanie Windows1252")) &&
              Boxes.Calls[0].Text.contains(QStringLiteral("Pierwszy taki tekst: „Żółta Łódź sp. z o.o.”; "
                                                          "wszystkich takich tekstów: 3.")))
      << Boxes.Calls[0].Text.toStdString();
  // Checked before the second attempt, because after the answer Tak the same path does get
  // written.
  EXPECT_FALSE(QFile::exists(path));
  SaveCsvTo(path, windows1252);
  Boxes.Answers = {IDYES};
  Window.popCSV->trigger();
  const QByteArray csv = Content(path);
  // Windows1252 has ó, as byte F3, but not Ż, ł, Ł or ź, so "Żółta Łódź" turns into "?ó?ta ?ód?".
  // The literal is split after the second \xF3 because the "d" that follows is a hexadecimal digit
  // and would be taken into the escape.
  for (const char* kept : {";?\xF3?ta ?\xF3" "d? sp. z o.o.;", ";Sprzeda? us?ug;", ";zap?acono, przelewem"})
    EXPECT_TRUE(csv.contains(kept)) << kept << " in " << csv.constData();
}

// The month's CSV read back by Python's csv module: every column of the
// month's printout under its own number, every amount in one form.
TEST_F(BookWndOutputTest, CsvReadBackHasEveryColumnUnderItsNumber)
{
  const QString path = Folder.filePath(QStringLiteral("marzec.csv"));
  SaveCsvTo(path, [](TCsvReportWnd& dialog) {
    dialog.RBComma->setChecked(true);
    dialog.CBDecimalSeparator->setCurrentIndex(1);
    dialog.CBIncludeHeadingRow->setChecked(true);
  });
  Window.popCSV->trigger();
  // An independent reader undoes the quoting and prints for each row its number of cells, a space
  // and the cells joined by "|". None of the texts in this book contains that sign, so the output
  // can be split again.
  const QString script = QStringLiteral(
      "import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8')))\n"
      "for row in rows: print(len(row),'|'.join(row))\n");
  QProcess python;
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
  const QStringList rows = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  // One heading row and two entries; the investment has no row.
  ASSERT_EQ(rows.size(), 3) << rows.join(u'\n').toStdString();
  // Drops the cell count that the script printed in front of the first space.
  const QStringList headings = rows[0].section(u' ', 1).split(u'|');
  EXPECT_TRUE(rows[0].startsWith(QStringLiteral("18 "))) << rows[0].toStdString();
  // The printout's numbers end at 17, but column 16 is split into a description and a value, which
  // makes 18 cells. From there on the index runs one ahead: indexes 15 and 16 are both column 16,
  // and index 17 is column 17.
  ASSERT_EQ(headings.size(), 18);
  EXPECT_EQ(headings[14], QStringLiteral("15."));
  EXPECT_EQ(headings[15], QStringLiteral("16. B&R - opis kosztu"));
  EXPECT_EQ(headings[16], QStringLiteral("16. B&R - wartość"));
  EXPECT_EQ(headings[17], QStringLiteral("17. Uwagi"));
  const QStringList cells = rows[1].section(u' ', 1).split(u'|');
  ASSERT_EQ(cells.size(), 18) << rows[1].toStdString();
  // Index 6 is column 7, the sale. Index 14 is the free column with 1850, followed by the empty
  // research description, its value 0 and the remark with its comma intact.
  EXPECT_EQ(cells.mid(6, 12), (QStringList{"1234.5", "0", "1234.5", "0", "0", "0", "0", "0", "1850", "", "0",
                                           "zapłacono, przelewem"}));
  const QStringList research = rows[2].section(u' ', 1).split(u'|');
  ASSERT_EQ(research.size(), 18) << rows[2].toStdString();
  // The raw amount -2500 is -0.25. It stands beside its description, whose semicolon and quotes
  // came back unchanged.
  EXPECT_EQ(research.mid(14, 3), (QStringList{"0", "badania; \"nowe\"", "-0.25"}));
}

TEST_F(BookWndOutputTest, CsvWindowRefusesASeparatorEqualToTheDecimalMark)
{
  const QString path = Folder.filePath(QStringLiteral("marzec.csv"));
  Runs.Actions.push_back([path](TBaseForm& form) {
    auto& dialog = static_cast<TCsvReportWnd&>(form);
    dialog.EFile->setText(path);
    struct TRow {
      const char* Name;
      QRadioButton* Button;
      const char* Other;
      int Decimal;
    } refused[] = {{"CommaComma", dialog.RBComma, "", 0}, {"OtherPointPoint", dialog.RBOther, ".", 1}};
    // In both cases the separator equals the decimal mark: comma with position 0, and a typed
    // point with position 1. The same window is used on, so a refusal must leave it open and
    // working.
    for (const TRow& row : refused) {
      SCOPED_TRACE(row.Name);
      dialog.EOther->setText(QLatin1String(row.Other));
      row.Button->setChecked(true);
      dialog.CBDecimalSeparator->setCurrentIndex(row.Decimal);
      dialog.BSave->click();
      EXPECT_TRUE(dialog.isVisible()) << "the window stays";
      EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.TSCSV);
    }
    WindowKit::ExpectNoCutText(dialog);
    WindowKit::ExpectFitsSmallScreen(dialog);
    WindowKit::SaveScreenshot(dialog, QStringLiteral("CsvReportWndForFile"));
    // The decimal choice is still the point from the last refused case, so with tabs as separator
    // the file holds 1234.5.
    dialog.RBTabulator->setChecked(true);
    dialog.BSave->click();
  });
  Window.popCSV->trigger();
  // One message for each refused save and none for the accepted one.
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  for (const auto& call : Boxes.Calls)
    EXPECT_TRUE(call.Text.startsWith(QStringLiteral("Separator kolumn (pól) nie może być taki sam"))) << call.Text.toStdString();
  EXPECT_TRUE(Content(path).contains("\t1234.5\t0\t1234.5\t")) << Content(path).constData();
}

TEST_F(BookWndOutputTest, SaveWindowsProposeTheMonthsNameInTheLastFolder)
{
  const QString xls = Folder.filePath(QStringLiteral("inny.xls"));
  // Saving under an unrelated name sets the last folder, which lets the next proposal be tested
  // for keeping the folder and dropping the name.
  SaveTo(xls);
  Window.popXLS->trigger();
  ASSERT_TRUE(QFileInfo::exists(xls));
  // The next export of the month proposes its name in the folder just used.
  QString proposed;
  Runs.Actions.push_back([&proposed](TBaseForm& form) {
    // The proposal is read during the run and the window then rejected, so nothing is written.
    proposed = static_cast<TSaveFileWnd&>(form).GetFileName();
    form.reject();
  });
  Window.popXLS->trigger();
  EXPECT_EQ(proposed, Folder.filePath(QStringLiteral("Księga_ miesiąc 3.xls")));
  Runs.Actions.push_back([&proposed](TBaseForm& form) {
    proposed = static_cast<TCsvReportWnd&>(form).GetFileName();
    form.reject();
  });
  // The CSV window has not exported yet, so it is given a last file directly. Its folder must be
  // kept and "stary.csv" replaced by the month's name.
  Csv.SetFileName(Folder.filePath(QStringLiteral("stary.csv")));
  Window.popCSV->trigger();
  EXPECT_EQ(proposed, Folder.filePath(QStringLiteral("Księga_ miesiąc 3.csv")));
}

TEST_F(BookWndOutputTest, CancelWritesNothingAndAnUnwritablePathIsReported)
{
  // No action is queued, so both windows come back without a save. The two recorded runs show that
  // they really were opened.
  Window.popHTML->trigger();
  Window.popCSV->trigger();
  ASSERT_EQ(Runs.Calls.size(), 2u);
  EXPECT_TRUE(QDir(Folder.path()).isEmpty());

  for (QAction* command : {Window.popCSV, Window.popXLS}) {
    // The folder "brak" is never created, so the path can't be written.
    const QString path = Folder.filePath(QStringLiteral("brak/marzec"));
    if (command == Window.popCSV) SaveCsvTo(path);
    else SaveTo(path);
    // Drops the messages of the command before, so that index 0 is this command's refusal.
    Boxes.Calls.clear();
    command->trigger();
    // Refused at the options' OK as a folder that is not there; the window
    // stays, and cancelled may ask about what was typed.
    ASSERT_GE(Boxes.Calls.size(), 1u) << command->objectName().toStdString();
    EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Katalog, w którym ma leżeć plik ")) &&
                Boxes.Calls[0].Text.contains(path))
        << Boxes.Calls[0].Text.toStdString();
    // Whatever follows the refusal may only be the question about dropping the typed choices, not
    // a second error.
    for (std::size_t i = 1; i < Boxes.Calls.size(); ++i)
      EXPECT_EQ(Boxes.Calls[i].Text, Texts.GetText("EDITORMESSAGES", "DiscardPrompt"));
    EXPECT_TRUE(QDir(Folder.path()).isEmpty());
  }
  EXPECT_TRUE(Printing->Opened.isEmpty());
}

// The month's PDF as the book window writes it with the program's printing
// and printouts: vector pages on exact A4, fonts embedded, text readable.
class BookWndPdfTest : public testing::Test {
protected:
  BookWndPdfTest()
  {
    // The real printing service takes the place of the recording one, so BPdf writes a true file.
    // The previous service is put back in the destructor.
    FPreviousPrinting = SetDocumentPrinting(std::make_unique<TPrintingService>());
    InstallBookWndPrintouts();
    TBook book;
    book.Year = 2019;
    book.Company->FullName = QStringLiteral("Żółta Łódź sp. z o.o.");
    book.Company->VatId = QStringLiteral("5260250274");
    TBookMonth* march = book.Months->FindMonth(3);
    march->Status = Status::Open;
    // Takes grosze and multiplies by 100 to get raw ten-thousandths: 123456789 grosze are 1 234
    // 567,89. The displayed text is collected in Amounts, so the test can look for each figure in
    // the PDF.
    auto add = [this, march](qint64 grosze, std::uint32_t account) {
      TBookItem* entry = march->Items->AddNewItem();
      // The entry is already counted when its date is made, so the first one falls on 2 March and
      // the 28th on 1 March. The remainder keeps the day between 1 and 28, which is valid for the
      // month.
      entry->EventDate = EncodeDate(2019, 3, march->Items->GetCount() % 28 + 1);
      entry->DocumentSeqNo = QStringLiteral("FV %1/03").arg(march->Items->GetCount());
      entry->EventDescription = QStringLiteral("Zdarzenie %1").arg(march->Items->GetCount());
      entry->Account = account;
      entry->Amount = Currency::FromRaw(grosze * 100);
      Amounts << QString::fromUtf8(CurrToDisplayStr(entry->Amount, 2, true, false));
    };
    add(123456789, Zkdataspace::BookAccount::Sales);
    // 99 999 999,99, a wide figure that must still fit its column uncut.
    add(9999999999, Zkdataspace::BookAccount::GoodsAcquisition);
    // Sixty more rows with differing amounts, from 100,00 up to 180,83 (10000 + 59 x 137 = 18083
    // grosze), so that a lost row shows up as a missing figure.
    for (int i = 0; i < 60; ++i)
      add(10000 + i * 137, i % 2 ? Zkdataspace::BookAccount::OtherExpenses : Zkdataspace::BookAccount::Sales);
    // The entries were added without positions, so they are numbered before the book is saved.
    book.Months->RenumberAllPositions();
    Company.Store().SaveObjectTree(&book);
    Texts.Translate(&Window);
    Window.FObjectId = book.Id;
    Window.SetMode(1);
    WindowKit::ShowForTest(Window);
    Window.BookMonthsFrame->CBMonths->setCurrentIndex(2);
    Window.BookMonthsFrame->CBMonths->activated(2);
  }
  ~BookWndPdfTest() override
  {
    Window.hide();
    SetBookPrintouts(nullptr);
    SetDocumentPrinting(std::move(FPreviousPrinting));
  }


  // An A4 sheet of 210 x 297 mm, so the paper check does not depend on the machine's printers.
  // Declared first, it is in place before the other members are built and goes after them.
  TFakePrinterScope Printer{210, 297, 600};
  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedFileDialogs Files;
  WindowTest::TUrlCatcher Viewer;  // the saved PDF goes to it, not to a real viewer
  TBookWnd Window;
  QTemporaryDir Folder;
  QStringList Amounts;

private:
  std::unique_ptr<TDocumentPrinting> FPreviousPrinting;
};

TEST_F(BookWndPdfTest, MonthPdfIsSearchableTextOnExactA4)
{
  const QString path = Folder.filePath(QStringLiteral("marzec.pdf"));
  Files.Answers = {TFileDialogAnswer{{path}, 1}};
  Window.BPdf->click();
  ASSERT_TRUE(QFileInfo::exists(path));
  EXPECT_TRUE(Boxes.Calls.empty());

  const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
  // A4 lying on its side, in points of 1/72 inch: 297 mm gives 842 and 210 mm gives 595.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts")))) << info.toStdString();
  const QString fonts = RunTool(QStringLiteral("pdffonts"), {path});
  // Skips the two heading lines of the tool's table; what remains is one line per font.
  const QStringList rows = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(rows.isEmpty()) << fonts.toStdString();
  // The pattern is anchored at the end of the line because font names and types vary in length.
  // The first "yes" is the embedded column; the subset and Unicode columns may say either, and the
  // object's two numbers close the line.
  for (const QString& row : rows)
    EXPECT_TRUE(row.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))))
        << "not embedded: " << row.toStdString();

  // The layout option keeps the cells of a table row on one line, and "-" sends the text to
  // standard output.
  QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  text.replace(QChar(0xa0), u' ');
  EXPECT_TRUE(text.contains(QString::fromUtf8(
      "Podatkowa księga przychodów i rozchodów za miesiąc marzec 2019 r. dla Żółta Łódź sp. z o.o. NIP 5260250274")))
      << text.toStdString();
  // Taken by value, because the group separator is replaced in the copy to match the page text.
  // White space or a line edge is required on both sides, so a figure that is cut or runs into its
  // neighbour is not found.
  for (QString amount : Amounts) {
    amount.replace(QChar(0xa0), u' ');
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(amount)))))
        << amount.toStdString();
  }
}

TEST(BookMonthTableTest, SummaryRowOnlyInHtmlAndTheFreeColumnAsAnAmount)
{
  WindowTest::TBuiltinTexts texts;
  TScopedFormatSettings polish{PolishSettings()};
  LedgerTest::UseLedgerFactory();
  TBookMonth month;
  month.Status = Status::Open;
  TBookItem* wages = month.Items->AddNewItem();
  wages->Account = Zkdataspace::BookAccount::Wages;
  // Raw -25000 is -2,50; a negative amount shows that the sign survives in the entry and in the
  // sum.
  wages->Amount = Currency::FromRaw(-25000);
  const TBookExportTable html = BookMonthTable(month, TBookExportForm::Html);
  // Fields is one flat list, row after row with 18 cells each, so a cell is at row x 18 + column
  // index. HTML has three rows: heading, entry and summary.
  ASSERT_EQ(html.Fields.size(), 3 * 18);
  EXPECT_EQ(html.Fields[0], QStringLiteral("1. L.p."));
  EXPECT_EQ(html.Fields[17], QStringLiteral("17. Uwagi"));
  // The entry's free column was never set and still shows as an amount, 0,00, not as an empty
  // cell.
  EXPECT_EQ(html.Fields[18 + 14], QStringLiteral("0,00"));
  // Row 2 is the summary and index 11 is column 12, where the wages are added up.
  EXPECT_EQ(html.Fields[2 * 18 + 11], QStringLiteral("-2,50"));
  EXPECT_TRUE(html.Fields[2 * 18].isEmpty());
  // Column widths are shares of the table's width, so they have to add up to 1; the tolerance
  // allows for rounding in the sum.
  double widths = 0;
  for (double width : html.ColWidths) widths += width;
  EXPECT_NEAR(widths, 1.0, 1e-9);

  const TBookExportTable sheet = BookMonthTable(month, TBookExportForm::Spreadsheet);
  // Heading and entry, without a summary row. The same amounts are now plain numbers, -2.5 and 0.
  ASSERT_EQ(sheet.Fields.size(), 2 * 18);
  EXPECT_EQ(sheet.Fields[18 + 11], QStringLiteral("-2.5"));
  EXPECT_EQ(sheet.Fields[18 + 14], QStringLiteral("0"));
  EXPECT_EQ(sheet.ColTypes[14], 5u);
}

}  // namespace
