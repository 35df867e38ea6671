// Printing on the fake printer, PDF files checked by the outside tools, the
// cancel button, the job guard and the work without a printer.
#include "printing/Printing.h"

#include "datacore/DataObjectFactory.h"
#include "foundation/DateTime.h"
#include "foundation/MySettings.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/InternalReceipt.h"
#include "ledger/ZkDataObjectFactory.h"
#include "platform/AtomicFile.h"
#include "platform/FileSaveError.h"
#include "printing/BookMonthScript.h"
#include "printing/PdfPagePicture.h"
#include "printing/PreviewProgressWnd.h"
#include "printing/PrintPreviewWnd.h"
#include "printing/PrintingService.h"
#include "printing/ReceiptScripts.h"
#include "printing/TableScript.h"
#include "tests/printing/OutputTestSupport.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// The system's own printer in place of the fake for a test's time.
class TSystemPrinterInPlace {
public:
  TSystemPrinterInPlace() : FFake(SetPrinterService(nullptr)) {}
  ~TSystemPrinterInPlace() { SetPrinterService(std::move(FFake)); }
  TSystemPrinterInPlace(const TSystemPrinterInPlace&) = delete;
  TSystemPrinterInPlace& operator=(const TSystemPrinterInPlace&) = delete;

private:
  std::unique_ptr<TPrinterService> FFake;
};

class PrintingOutput : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    CreatePrintingWindows();
  }
  QString Path(const char* name) const { return Dir.filePath(QLatin1String(name)); }
  // Anuluj is pressed once the job first lets events through.
  static void CancelAtFirstCheck()
  {
    QTimer::singleShot(0, PreviewProgressWnd->BCancel, &QPushButton::click);
  }

  WindowTest::TBuiltinTexts Texts;
  TFakePrinterInPlace Printer;
  QTemporaryDir Dir;
};

TEST_F(PrintingOutput, PrintsTheChosenPagesAsOneJobTitledWithTheDocument)
{
  ASSERT_TRUE(PrintDocument(PagesDocument(4), false, 2, 3));
  ASSERT_EQ(Printer.Fake->Documents.size(), 1u);
  const auto& printed = Printer.Fake->Documents.front();
  EXPECT_EQ(printed.Title, QStringLiteral("Zestawienie testowe"));
  ASSERT_EQ(printed.Pages.size(), 2u);
  for (const QImage& page : printed.Pages) EXPECT_GT(DarkPixels(page), 0);

  ASSERT_TRUE(PrintDocument(PagesDocument(4), false, 0, 0));
  EXPECT_EQ(Printer.Fake->Documents.back().Pages.size(), 4u);
}

TEST_F(PrintingOutput, AnulujDuringPrintingAbortsTheJobAndNothingIsPrinted)
{
  Printer.Fake->OnNewPage = [](int page) {
    if (page == 2) PreviewProgressWnd->BCancel->click();
  };
  EXPECT_FALSE(PrintDocument(PagesDocument(5), true, 0, 0));
  EXPECT_TRUE(Printer.Fake->Documents.empty());
  EXPECT_EQ(Printer.Fake->AbortedJobs, 1);
  EXPECT_FALSE(PreviewProgressWnd->isVisible());
  EXPECT_FALSE(PrintJobRunning());
}

TEST_F(PrintingOutput, ProgressWindowIsApplicationModalWithTheJobsTexts)
{
  QString caption;
  bool modal = false;
  Printer.Fake->OnNewPage = [&](int) {
    caption = PreviewProgressWnd->windowTitle();
    modal = PreviewProgressWnd->isVisible() && PreviewProgressWnd->windowModality() == Qt::ApplicationModal;
  };
  ASSERT_TRUE(PrintDocument(PagesDocument(2), true, 0, 0));
  EXPECT_EQ(caption, QStringLiteral("Druk"));
  EXPECT_TRUE(modal);
  EXPECT_FALSE(PreviewProgressWnd->isVisible());
}

TEST_F(PrintingOutput, VectorPdfPassesTheOutsideChecksWithPagesSizeTitleAndText)
{
  SKIP_WITHOUT_TOOL("qpdf");
  SKIP_WITHOUT_TOOL("pdfinfo");
  SKIP_WITHOUT_TOOL("pdftotext");
  TPDFParams params;
  InitPDFParams(params);
  ASSERT_TRUE(SaveDocumentToPDF(PagesDocument(3), Path("trzy.pdf"), params, false));
  int code = -1;
  RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), Path("trzy.pdf")}, &code);
  EXPECT_EQ(code, 0);
  const QString info = RunTool(QStringLiteral("pdfinfo"), {Path("trzy.pdf")});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Zestawienie testowe"))) << info.toStdString();
  const QString text = RunTool(QStringLiteral("pdftotext"), {Path("trzy.pdf"), QStringLiteral("-")});
  for (const char* page : {"Strona numer 1", "Strona numer 2", "Strona numer 3"})
    EXPECT_TRUE(text.contains(QLatin1String(page))) << text.toStdString();
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("trzy.pdf")});
}

// A table of a list over several pages: rows of one to six lines, words
// broken inside narrow cells, amounts set smaller to fit, a heading row and
// a summary row. The page breaks fall where they always have: the number of
// rows on each page is pinned, and every row is on a page, in order.
TEST_F(PrintingOutput, TablePdfKeepsItsPageBreaksAndEveryRow)
{
  SKIP_WITHOUT_TOOL("pdftotext");
  const int rows = 150;
  QStringList fields{QStringLiteral("Lp."), QStringLiteral("Opis"), QStringLiteral("Firma"), QStringLiteral("Kwota"),
                     QStringLiteral("Rodzaj"), QStringLiteral("Data"), QStringLiteral("Brutto"), QString(),
                     QStringLiteral("Uwagi")};
  const qsizetype columns = fields.size();
  for (int row = 1; row < rows - 1; ++row) {
    fields << QStringLiteral("w%1").arg(row, 3, 10, QLatin1Char('0'))
           << QString::fromUtf8("Usługa transportowa ").repeated(row % 7 + 1).trimmed()
           << (row % 4 == 0 ? QString::fromUtf8("Przedsiębiorstwo %1").arg(row * 37 % 1000) : QStringLiteral("ABC"))
           << QStringLiteral("%1.%2").arg(row * 7919 % 10000000).arg(row % 100, 2, 10, QLatin1Char('0'))
           << QStringLiteral("badawczo-rozwojowe") << QStringLiteral("2019-%1-15").arg(row % 12 + 1, 2, 10, QLatin1Char('0'))
           << QStringLiteral("%1,00").arg(row * 104729 % 100000) << QString()
           << (row % 3 == 0 ? QStringLiteral("pierwsza\r\ndruga") : QStringLiteral("-"));
  }
  fields << QStringLiteral("w%1").arg(rows - 1) << QStringLiteral("Razem") << QString() << QStringLiteral("99999999.99")
         << QString() << QString() << QStringLiteral("123456,00") << QString() << QString();
  QStringList output;
  TTableScriptParams params;
  InitTableScriptParams(params);
  params.Fields = &fields;
  params.Output = &output;
  params.ColCount = quint32(columns);
  params.ColWidths = {0.08, 0.2, 0.06, 0.07, 0.1, 0.1, 0.12, 0.07, 0.2};
  params.ColAligns = {0, 0, 0, 2, 1, 1, 2, 0, 0};
  params.HasHeadingRow = true;
  params.HasSummary = true;
  params.Title = QStringLiteral("Zestawienie testowe");
  params.Header = QStringLiteral("#pagenum#");
  params.OutputForm = tsPDF;
  ASSERT_TRUE(MakeTableScript(params));
  TPDFParams pdf;
  InitPDFParams(pdf);
  ASSERT_TRUE(SaveDocumentToPDF(output, Path("tabela.pdf"), pdf, false));
  // pdftotext ends every page with a form feed.
  const QStringList pages = RunTool(QStringLiteral("pdftotext"), {Path("tabela.pdf"), QStringLiteral("-")})
                                .split(u'\f', Qt::SkipEmptyParts);
  QList<int> perPage;
  int expected = 1;
  for (const QString& page : pages) {
    int count = 0;
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("\\bw(\\d{3})\\b")).globalMatch(page)) {
      EXPECT_EQ(match.captured(1).toInt(), expected) << "rows out of order or missing";
      ++expected;
      ++count;
    }
    perPage << count;
  }
  EXPECT_EQ(expected, rows);
  EXPECT_EQ(perPage, (QList<int>{12, 13, 12, 13, 12, 13, 13, 13, 13, 13, 12, 10}));
}

TEST_F(PrintingOutput, LandscapePagePicturesSwapTheSheet)
{
  SKIP_WITHOUT_TOOL("pdfinfo");
  SKIP_WITHOUT_TOOL("pdftotext");
  TPDFParams params;
  InitPDFParams(params);
  params.Orientation = TPrinterOrientation::poLandscape;
  params.AsGraphics = true;
  params.Resolution = 72;
  ASSERT_TRUE(SaveDocumentToPDF(PagesDocument(2), Path("obrazy.pdf"), params, false));
  const QString info = RunTool(QStringLiteral("pdfinfo"), {Path("obrazy.pdf")});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts"))))
      << info.toStdString();
  // Pictures carry no text.
  EXPECT_FALSE(RunTool(QStringLiteral("pdftotext"), {Path("obrazy.pdf"), QStringLiteral("-")}).contains(QStringLiteral("Strona")));
}

// Every page gets a picture of its own; a page of grays is stored losslessly
// (Flate), a page with a colour as JPEG.
TEST_F(PrintingOutput, PagePicturesOfGraysAreLosslessAndOfColoursJpeg)
{
  SKIP_WITHOUT_TOOL("pdfimages");
  TPDFParams params;
  InitPDFParams(params);
  params.AsGraphics = true;
  params.Resolution = 100;
  QStringList coloured = PagesDocument(1);
  coloured[1].replace(QStringLiteral("fontsize=\"14\""), QStringLiteral("fontsize=\"14\" fontcolor=\"#c00000\""));
  struct TCase {
    const char* File;
    QStringList Document;
    int Pages;
    const char* Encoding;  // as pdfimages names it
  };
  for (const TCase& row : {TCase{"szare.pdf", PagesDocument(2), 2, "image"}, TCase{"kolor.pdf", coloured, 1, "jpeg"}}) {
    SCOPED_TRACE(row.File);
    ASSERT_TRUE(SaveDocumentToPDF(row.Document, Path(row.File), params, false));
    // Two heading lines, then one line a picture: page, num, type, width,
    // height, color, comp, bpc, enc, interp, object, ...
    const QStringList list = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Path(row.File)})
                                 .split(u'\n', Qt::SkipEmptyParts)
                                 .mid(2);
    ASSERT_EQ(list.size(), row.Pages) << list.join(u'\n').toStdString();
    QStringList objects;
    for (const QString& line : list) {
      const QStringList columns = line.simplified().split(u' ');
      ASSERT_GE(columns.size(), 11);
      EXPECT_EQ(columns[8], QLatin1String(row.Encoding)) << line.toStdString();
      objects << columns[10];
    }
    objects.removeDuplicates();
    EXPECT_EQ(objects.size(), row.Pages);
  }
  // The pictures of the two pages show their own pages.
  RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), Path("szare.pdf"), Path("strona")});
  const QImage first(Path("strona-000.png"));
  const QImage second(Path("strona-001.png"));
  EXPECT_GT(DarkPixels(first), 0);
  EXPECT_GT(DarkPixels(second), 0);
  EXPECT_NE(first, second);
}

TEST(PdfPagePicture, GraysAreKeptToSeventeenStepsWithBlackWhiteAndTheFormsGrey)
{
  const std::pair<int, int> cases[] = {{0, 0},     {8, 0},     {9, 16},    {100, 96},  {128, 128},
                                       {192, 192}, {199, 192}, {247, 240}, {248, 255}, {255, 255}};
  for (const auto& [gray, stored] : cases) {
    SCOPED_TRACE(gray);
    EXPECT_EQ(TPdfPagePicture::StoredGray(gray), stored);
  }
}

TEST_F(PrintingOutput, PdfParamsFromTheLandscapePrinterAreGivenAsPortrait)
{
  TFakePrinterInPlace a3(297, 420, 100);
  a3.Fake->SetOrientation(TPrinterOrientation::poLandscape);
  TPDFParams params;
  params.AsGraphics = params.AskForPath = true;
  InitPDFParamsFromPrinter(params);
  EXPECT_EQ(params.Orientation, TPrinterOrientation::poLandscape);
  EXPECT_EQ(params.PageWidth, 297);
  EXPECT_EQ(params.PageHeight, 420);
  EXPECT_EQ(params.Resolution, 300);
  EXPECT_FALSE(params.AsGraphics || params.AskForPath);
}

TEST_F(PrintingOutput, TheSystemsA4SheetGivesExactA4PdfPages)
{
  SKIP_WITHOUT_TOOL("pdfinfo");
  // The system's own printer: its sheet in pixels falls a hair short of
  // 210 mm, which must not make the page 209 mm (592 pt) wide.
  const TSystemPrinterInPlace system;
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer of its own paper is installed";
  struct TCase { TPrinterOrientation Orientation; const char* Size; };
  for (const TCase& c : {TCase{TPrinterOrientation::poPortrait, "595 x 842"}, TCase{TPrinterOrientation::poLandscape, "842 x 595"}}) {
    SCOPED_TRACE(c.Size);
    ::Printer().SetOrientation(c.Orientation);
    TPDFParams params;
    InitPDFParamsFromPrinter(params);
    EXPECT_EQ(params.PageWidth, 210);
    EXPECT_EQ(params.PageHeight, 297);
    ASSERT_TRUE(SaveDocumentToPDF(PagesDocument(1), Path("a4.pdf"), params, false));
    const QString info = RunTool(QStringLiteral("pdfinfo"), {Path("a4.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+%1 pts").arg(QLatin1String(c.Size)))))
        << info.toStdString();
  }
}

// Each printout keeps its own orientation: a receipt printed after a
// landscape ledger page comes out upright; a landscape orientation the user
// chose in the printer set-up holds for the receipt, and the ledger page
// stays landscape whatever was chosen.
TEST_F(PrintingOutput, EachPrintoutKeepsItsOwnOrientation)
{
  RegisterDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
  RecreateSettings();
  Zkdataspace::TBook book;
  book.Year = 2019;
  Zkdataspace::TBookMonth* month = book.Months->FindMonth(3);
  month->Status = Zkdataspace::MonthStatus::Open;
  Zkdataspace::TInternalReceipt receipt;
  receipt.DocumentData->DocumentType = 1u;
  receipt.DocumentData->SeqNo = QStringLiteral("DW/1/03/2019");
  receipt.DocumentData->IssueDate = EncodeDate(2019, 3, 31);
  const auto print = [](TDesignedDocumentScript& script) {
    script.LoadPageLayout(*Settings());
    QStringList markup;
    script.Make(markup);
    EXPECT_TRUE(PrintDocument(markup, false, 0, 0));
  };
  TBookMonthScript page;
  page.Month = month;
  TInternalReceiptScript receiptScript;
  receiptScript.Receipt = &receipt;
  // (printout, landscape expected) in order, the set-up's choice between.
  const auto printAll = [&](bool receiptLandscape) {
    for (const auto& [script, landscape] :
         {std::pair<TDesignedDocumentScript*, bool>{&page, true}, {&receiptScript, receiptLandscape}}) {
      print(*script);
      ASSERT_FALSE(Printer.Fake->Documents.empty());
      const QImage& sheet = Printer.Fake->Documents.back().Pages.front();
      EXPECT_EQ(sheet.width() > sheet.height(), landscape) << Printer.Fake->Documents.back().Title.toStdString();
    }
  };
  printAll(false);
  EXPECT_EQ(Printer.Fake->Documents.size(), 2u);

  Printer.Fake->SetupDialogAnswer = true;
  Printer.Fake->SetupDialogOrientation = TPrinterOrientation::poLandscape;
  TPrintingService().PrinterSetup(nullptr);
  EXPECT_EQ(Printer.Fake->ChosenOrientation(), TPrinterOrientation::poLandscape);
  printAll(true);

  // Cancelled, the set-up changes nothing.
  Printer.Fake->SetupDialogAnswer = false;
  Printer.Fake->SetupDialogOrientation = TPrinterOrientation::poPortrait;
  TPrintingService().PrinterSetup(nullptr);
  EXPECT_EQ(Printer.Fake->ChosenOrientation(), TPrinterOrientation::poLandscape);
  EXPECT_EQ(Printer.Fake->SetupDialogCalls, 2);
  RecreateSettings();
}

TEST_F(PrintingOutput, CancelWritesNoPdf)
{
  TPDFParams params;
  InitPDFParams(params);
  CancelAtFirstCheck();
  EXPECT_FALSE(SaveDocumentToPDF(PagesDocument(3), Path("anulowany.pdf"), params, true));
  EXPECT_FALSE(QFileInfo::exists(Path("anulowany.pdf")));
  EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_FALSE(PreviewProgressWnd->isVisible());
}

// A PDF on a full disk: the job raises the writer's failure with its
// reason, a window tells it in Polish, and no file is left, hidden or not.
TEST_F(PrintingOutput, APdfOnAFullDiskIsToldAndLeavesNoFile)
{
  TestSupport::TFullDisk disk;
  SKIP_WITHOUT_FULL_DISK(disk);
  const QString path = disk.FilePath(QStringLiteral("księga.pdf"));
  TPDFParams params;
  InitPDFParams(params);
  try {
    SaveDocumentToPDF(PagesDocument(3), path, params, false);
    ADD_FAILURE() << "no failure";
  } catch (const EFileSaveError& error) {
    EXPECT_EQ(error.ErrorNumber(), ENOSPC);
    EXPECT_EQ(error.Path(), path);
  }
  EXPECT_TRUE(disk.Files().isEmpty()) << disk.Files().join(u' ').toStdString();
  EXPECT_FALSE(PrintJobRunning());

  InstallPrintingService();
  TestSupport::TScriptedFileDialogs files;
  TestSupport::TScriptedMessageBoxes boxes;
  WindowTest::TUrlCatcher opened;
  files.Answers = {TFileDialogAnswer{{path}, 1}};
  TPrintedWnd wnd;
  wnd.ExportPdf(false, false, false, false, false);
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Nie zapisano pliku. Komunikat błędu: brak miejsca na dysku dla pliku %1."
                                                "\r\n\r\nPlik o tej nazwie, jeśli już istniał, pozostał bez zmian.")
                                     .arg(path));
  EXPECT_TRUE(opened.Opened.isEmpty());
  EXPECT_TRUE(disk.Files().isEmpty());
  SetDocumentPrinting(nullptr);
}

// A saved PDF goes to the system's viewer; without one the user is told,
// once, that the file is saved and where.
TEST_F(PrintingOutput, ASavedPdfThatNoViewerTakesIsToldWithItsPath)
{
  InstallPrintingService();
  TestSupport::TScriptedFileDialogs files;
  TestSupport::TScriptedMessageBoxes boxes;
  const QString path = Path("podsumowanie.pdf");
  const QString second = Path("drugi.pdf");
  files.Answers = {TFileDialogAnswer{{path}, 1}, TFileDialogAnswer{{second}, 1}};
  TPrintedWnd wnd;
  {
    WindowTest::TUrlRefuser noViewer;
    wnd.ExportPdf(false, false, false, false, false);
  }
  EXPECT_TRUE(QFileInfo(path).size() > 0);
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Plik zapisano: %1. Nie można go otworzyć, bo w systemie nie ma "
                                                "programu, który go wyświetli.")
                                     .arg(QDir::toNativeSeparators(path)));
  EXPECT_EQ(boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONWARNING);

  WindowTest::TUrlCatcher viewer;
  wnd.ExportPdf(false, false, false, false, false);
  EXPECT_EQ(viewer.Opened, QList<QUrl>{QUrl::fromLocalFile(second)});
  EXPECT_EQ(boxes.Calls.size(), 1u) << "a viewer took it: nothing to tell";
  SetDocumentPrinting(nullptr);
}

// The hidden file of a PDF whose writing was killed goes when that name is
// written again.
TEST_F(PrintingOutput, ALeftOverOfAKilledPdfGoesWhenTheNameIsWrittenAgain)
{
  const QString path = Path("ksiega.pdf");
  {
    Platform::TAtomicFile killed(path);
    killed.Write("%PDF-1.4 half");
    const QString left = killed.Stage();
    killed.Release();
    QFile file(left);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }
  ASSERT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  TPDFParams params;
  InitPDFParams(params);
  ASSERT_TRUE(SaveDocumentToPDF(PagesDocument(1), path, params, false));
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ksiega.pdf")});
}

TEST_F(PrintingOutput, SaveDialogProposesANameAndAsksBeforeReplacing)
{
  TestSupport::TScriptedFileDialogs files;
  TPDFParams params;
  InitPDFParams(params);
  params.AskForPath = true;
  files.Answers = {std::nullopt, TFileDialogAnswer{{Path("wybrany.pdf")}, 1}};
  EXPECT_FALSE(SaveDocumentToPDF(PagesDocument(1, QStringLiteral("Rejestr 1/2: a\\b")), QString(), params, false));
  EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
  ASSERT_TRUE(SaveDocumentToPDF(PagesDocument(1), QString(), params, false));
  EXPECT_EQ(params.UsersPath, Path("wybrany.pdf"));
  EXPECT_TRUE(QFileInfo::exists(Path("wybrany.pdf")));
  ASSERT_EQ(files.Calls.size(), 2u);
  EXPECT_EQ(files.Calls[0].FileName, QStringLiteral("Rejestr 1_2_ a_b.pdf"));
  EXPECT_TRUE(files.Calls[0].Save);
  EXPECT_TRUE(files.Calls[0].Options.testFlag(TOpenDialog::ofOverwritePrompt));
  EXPECT_EQ(files.Calls[0].Filter, QStringLiteral("Pliki PDF (*.pdf)|*.pdf|Wszystkie pliki (*.*)|*.*"));
}

TEST(ProposedPDFName, GivenNameOrTitleWithoutPathCharacters)
{
  WindowTest::TBuiltinTexts texts;
  struct TCase { const char* Name; const char* FileName; const char* Title; const char* Expected; };
  const TCase cases[] = {
      {"TitleCleaned", "", "A/B\\C:D", "A_B_C_D.pdf"},
      {"BlankNameTakesTitle", "   ", "Raport", "Raport.pdf"},
      {"GivenNameKeptAsIs", "/tmp/x.pdf", "Raport", "/tmp/x.pdf"},
      {"GivenNameGetsItsSuffix", "/tmp/x", "Raport", "/tmp/x.pdf"},
      {"NoNameNorTitle", " ", "", "Wydruk.pdf"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ProposedPDFName(QString::fromUtf8(c.FileName), QString::fromUtf8(c.Title)), QString::fromUtf8(c.Expected));
  }
}

TEST_F(PrintingOutput, WithoutAPrinterPreviewAndPdfWorkOnA4AndPrintingSaysWhy)
{
  TFakePrinterInPlace none(210, 297, 40);
  none.Fake->Installed = false;
  TestSupport::TScriptedMessageBoxes boxes;
  EXPECT_FALSE(PrintDocument(PagesDocument(2), false, 0, 0));
  EXPECT_TRUE(none.Fake->Documents.empty());
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_TRUE(boxes.Calls[0].Text.startsWith(QStringLiteral("Nie można drukować: w systemie nie zainstalowano")))
      << boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(boxes.Calls[0].Text.contains(QStringLiteral("PDF")));

  TestSupport::TScriptedModalRuns runs;
  int pageHeight = 0;
  runs.Actions = {[&](TBaseForm& form) {
    pageHeight = static_cast<TPrintPreviewWnd&>(form).PageHeight();
    form.reject();
  }};
  QStringList lines = PagesDocument(2);
  EXPECT_EQ(PreviewDocument(lines, false), mrCancel);
  ASSERT_EQ(runs.Calls.size(), 1u);
  // The sheet at the screen's resolution, whole pixels of a 40 dpi sheet apart.
  EXPECT_NEAR(pageHeight, 297 * PrintPreviewWnd->logicalDpiY() / 25.4, 3);

  TPDFParams params;
  InitPDFParamsFromPrinter(params);
  EXPECT_EQ(params.PageWidth, 210);
  EXPECT_EQ(params.PageHeight, 297);
  EXPECT_TRUE(SaveDocumentToPDF(PagesDocument(2), Path("bez-drukarki.pdf"), params, false));
}

// "Drukuj" after the printer set-up chose to print to a PDF file writes that
// file, on the printer's sheet and with the chosen pages, as every PDF is
// written (whole, or not at all), and says so; no printer need be installed
// and none is used. The file is refused as every save target is: the
// program's own files never, an existing file only after a question.
TEST_F(PrintingOutput, PrintingToTheChosenFileWritesThatPdfAndSaysSo)
{
  SKIP_WITHOUT_TOOL("pdfinfo");
  SKIP_WITHOUT_TOOL("pdftotext");
  TFakePrinterInPlace printer(297, 420, 40);
  printer.Fake->Installed = false;
  printer.Fake->SetupDialogAnswer = true;
  printer.Fake->SetupDialogOrientation = TPrinterOrientation::poLandscape;
  printer.Fake->SetupDialogOutputFile = Path("wydruk.pdf");
  TPrintingService().PrinterSetup(nullptr);
  ::Printer().UseChosenOrientation();
  TestSupport::TScriptedMessageBoxes boxes;

  ASSERT_TRUE(PrintDocument(PagesDocument(4), false, 2, 3));
  EXPECT_TRUE(printer.Fake->Documents.empty()) << "nothing goes to a printer";
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Strony wydruku 2-3 zapisano do pliku PDF: %1.").arg(Path("wydruk.pdf")));
  const QString info = RunTool(QStringLiteral("pdfinfo"), {Path("wydruk.pdf")});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+119[01](\\.\\d+)? x 84[12](\\.\\d+)? pts"))))
      << "the printer's A3 sheet, landscape: " << info.toStdString();
  const QString text = RunTool(QStringLiteral("pdftotext"), {Path("wydruk.pdf"), QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QLatin1String("Strona numer 2")) && text.contains(QLatin1String("Strona numer 3")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("Strona numer 1")) || text.contains(QLatin1String("Strona numer 4")));
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("wydruk.pdf")});

  // Printed again: the file of the first print is replaced only after the
  // question, which No answers.
  boxes.Calls.clear();
  boxes.Answers = {IDNO};
  const QByteArray first = [&] {
    QFile file(Path("wydruk.pdf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  EXPECT_FALSE(PrintDocument(PagesDocument(1), false, 0, 0));
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_TRUE(boxes.Calls[0].Text.contains(Path("wydruk.pdf")));
  QFile kept(Path("wydruk.pdf"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), first);

  // A folder that is not there: told, nothing written.
  boxes.Calls.clear();
  printer.Fake->OutputFile = Path("brak/wydruk.pdf");
  EXPECT_FALSE(PrintDocument(PagesDocument(1), false, 0, 0));
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Katalog, w którym ma leżeć plik %1, nie istnieje.").arg(Path("brak/wydruk.pdf")));
  EXPECT_FALSE(QFileInfo::exists(Path("brak/wydruk.pdf")));

  // Back to the printer: nothing installed, said as before.
  boxes.Calls.clear();
  printer.Fake->OutputFile.clear();
  EXPECT_FALSE(PrintDocument(PagesDocument(1), false, 0, 0));
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_TRUE(boxes.Calls[0].Text.startsWith(QStringLiteral("Nie można drukować")));
}

// The pages chosen in the printer set-up are the pages printed, to the PDF
// file as to the printer, and the file's message names them unless they are
// all the print has; pages the print lacks are said, and nothing is written
// or printed.
TEST_F(PrintingOutput, ThePagesChosenInTheSetUpAreThePagesPrinted)
{
  SKIP_WITHOUT_TOOL("pdfinfo");
  SKIP_WITHOUT_TOOL("pdftotext");
  const struct {
    const char* Name;
    std::vector<TPageRun> Chosen;
    int Pages;                  // of the print
    std::vector<int> Written;   // empty: nothing written
    const char* Told;           // %1 the file
  } cases[] = {
      {"All", {}, 2, {1, 2}, "Wydruk zapisano do pliku PDF: %1."},
      {"FirstOnly", {{1, 1}}, 2, {1}, "Strony wydruku 1 zapisano do pliku PDF: %1."},
      {"SecondOnly", {{2, 2}}, 2, {2}, "Strony wydruku 2 zapisano do pliku PDF: %1."},
      {"BothAsARange", {{1, 2}}, 2, {1, 2}, "Wydruk zapisano do pliku PDF: %1."},
      {"PastTheEndCut", {{2, 9}}, 3, {2, 3}, "Strony wydruku 2-3 zapisano do pliku PDF: %1."},
      {"TwoRuns", {{1, 1}, {3, 4}}, 4, {1, 3, 4}, "Strony wydruku 1, 3-4 zapisano do pliku PDF: %1."},
      {"NoneOfItsPages", {{3, 3}}, 2, {},
       "Wybrane strony (3) wykraczają poza wydruk, który ma stron: 2. Nic nie wydrukowano. Wybierz w ustawieniach "
       "drukarki strony, które ma wydruk, albo wszystkie strony."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString file = Path(c.Name) + QStringLiteral(".pdf");
    Printer.Fake->OutputFile = file;
    Printer.Fake->Pages = c.Chosen;
    TestSupport::TScriptedMessageBoxes boxes;
    EXPECT_EQ(PrintDocument(PagesDocument(c.Pages), false, 0, 0), !c.Written.empty());
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Text, QString::fromUtf8(c.Told).arg(file));
    EXPECT_TRUE(Printer.Fake->Documents.empty());
    if (c.Written.empty()) {
      EXPECT_FALSE(QFileInfo::exists(file));
      continue;
    }
    const QString info = RunTool(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.Written.size()))))
        << info.toStdString();
    const QString text = RunTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    for (int page = 1; page <= c.Pages; ++page) {
      const bool written = std::find(c.Written.begin(), c.Written.end(), page) != c.Written.end();
      EXPECT_EQ(text.contains(QStringLiteral("Strona numer %1").arg(page)), written) << page;
    }
  }

  // The printer itself prints the chosen pages alone.
  Printer.Fake->OutputFile.clear();
  Printer.Fake->Pages = {{2, 2}};
  ASSERT_TRUE(PrintDocument(PagesDocument(3), false, 0, 0));
  ASSERT_EQ(Printer.Fake->Documents.size(), 1u);
  EXPECT_EQ(Printer.Fake->Documents.back().Pages.size(), 1u);
  // They belonged to that print: the next one has every page again.
  EXPECT_TRUE(Printer.Fake->Pages.empty());
  ASSERT_TRUE(PrintDocument(PagesDocument(3), false, 0, 0));
  EXPECT_EQ(Printer.Fake->Documents.back().Pages.size(), 3u);
  // A run the caller gives (the preview's range) goes before the set-up's,
  // which it uses up all the same.
  Printer.Fake->Pages = {{2, 2}};
  ASSERT_TRUE(PrintDocument(PagesDocument(3), false, 1, 2));
  EXPECT_EQ(Printer.Fake->Documents.back().Pages.size(), 2u);
  EXPECT_TRUE(Printer.Fake->Pages.empty());
  TestSupport::TScriptedMessageBoxes boxes;
  Printer.Fake->Pages = {{5, 6}};
  EXPECT_FALSE(PrintDocument(PagesDocument(3), false, 0, 0));
  EXPECT_EQ(Printer.Fake->Documents.size(), 3u);
  EXPECT_EQ(Printer.Fake->AbortedJobs, 1);
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_TRUE(boxes.Calls[0].Text.startsWith(QStringLiteral("Wybrane strony (5-6)")));
}

// The system's own printer set-up: "Print to File (PDF)" with a file name
// chosen in its dialog makes "Drukuj" write that file; a file in a folder
// that is not there is told as such, and the dialog stays; the pages chosen
// in its options are the pages written.
TEST_F(PrintingOutput, ThePrintDialogsFileChoiceIsWhereTheSystemPrinterPrints)
{
  SKIP_WITHOUT_TOOL("pdfinfo");
  SKIP_WITHOUT_TOOL("pdftotext");
  const TSystemPrinterInPlace system;
  const QString target = Path("z-dialogu.pdf");
  QString offered;
  TestSupport::TScriptedMessageBoxes missing;
  WindowTest::WhenModal([&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (printers == nullptr || fileName == nullptr) {
      ADD_FAILURE() << "no printer list or file name in the dialog";
      dialog->reject();
      return;
    }
    // The file is the list's last choice.
    printers->setCurrentIndex(printers->count() - 1);
    offered = printers->currentText();
    auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    fileName->setText(Path("brak/z-dialogu.pdf"));
    ok->click();
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for another file";
    ASSERT_EQ(missing.Calls.size(), 1u);
    EXPECT_EQ(missing.Calls[0].Text,
              QStringLiteral("Katalog, w którym ma leżeć plik %1, nie istnieje.").arg(Path("brak/z-dialogu.pdf")));
    fileName->setText(target);
    // Options › pages from 2 to 2.
    auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
    auto* from = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
    auto* to = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
    if (range == nullptr || from == nullptr || to == nullptr) {
      ADD_FAILURE() << "no page range in the dialog's options";
    } else {
      range->setChecked(true);
      to->setValue(2);
      from->setValue(2);
    }
    ok->click();
  });
  ASSERT_TRUE(::Printer().ChooseSetup(nullptr));
  EXPECT_FALSE(offered.isEmpty());
  EXPECT_EQ(::Printer().OutputFileName(), target);
  EXPECT_EQ(::Printer().ChosenPages(), (std::vector<TPageRun>{{2, 2}}));
  EXPECT_FALSE(QFileInfo::exists(Path("brak")));

  TestSupport::TScriptedMessageBoxes boxes;
  ::Printer().UseChosenOrientation();
  ASSERT_TRUE(PrintDocument(PagesDocument(3), false, 0, 0));
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Strony wydruku 2 zapisano do pliku PDF: %1.").arg(target));
  const QString info = RunTool(QStringLiteral("pdfinfo"), {target});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
  const QString text = RunTool(QStringLiteral("pdftotext"), {target, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QLatin1String("Strona numer 2"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("Strona numer 1")) || text.contains(QLatin1String("Strona numer 3")));
  // The range was that print's: the system's printer has every page again.
  EXPECT_TRUE(::Printer().ChosenPages().empty());
}

// Pages the print lacks are told once the job has ended: the box does not
// stand over an empty progress window, on the printer or to the PDF file.
TEST_F(PrintingOutput, TheNothingPrintedBoxShowsWithoutTheProgressWindow)
{
  struct TBoxes : TMessageBoxService {
    int Show(QWidget*, const QString&, const QString&, int) override
    {
      ProgressShown.push_back(PreviewProgressWnd->isVisible());
      return IDOK;
    }
    std::vector<bool> ProgressShown;
  };
  auto boxes = std::make_unique<TBoxes>();
  TBoxes& seen = *boxes;
  std::unique_ptr<TMessageBoxService> previous = SetMessageBoxService(std::move(boxes));
  for (const QString& file : {QString(), Path("brak-stron.pdf")}) {
    Printer.Fake->OutputFile = file;
    Printer.Fake->Pages = {{3, 3}};
    EXPECT_FALSE(PrintDocument(PagesDocument(2), true, 0, 0));
  }
  const std::unique_ptr<TMessageBoxService> used = SetMessageBoxService(std::move(previous));
  EXPECT_EQ(seen.ProgressShown, (std::vector<bool>{false, false}));
  EXPECT_TRUE(Printer.Fake->Documents.empty());
}

TEST_F(PrintingOutput, ASecondJobIsRefusedWhileOneRuns)
{
  TestSupport::TScriptedModalRuns runs;
  bool printed = true;
  bool saved = true;
  int preview = mrNone;
  TPDFParams params;
  InitPDFParams(params);
  runs.Actions = {[&](TBaseForm& form) {
    EXPECT_TRUE(PrintJobRunning());
    printed = PrintDocument(PagesDocument(1), false, 0, 0);
    saved = SaveDocumentToPDF(PagesDocument(1), Path("drugi.pdf"), params, false);
    QStringList lines = PagesDocument(1);
    preview = PreviewDocument(lines, false);
    form.reject();
  }};
  QStringList lines = PagesDocument(2);
  EXPECT_EQ(PreviewDocument(lines, false), mrCancel);
  EXPECT_FALSE(printed);
  EXPECT_FALSE(saved);
  EXPECT_EQ(preview, mrCancel);
  EXPECT_EQ(runs.Calls.size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(Path("drugi.pdf")));
  EXPECT_TRUE(Printer.Fake->Documents.empty());
  EXPECT_FALSE(PrintJobRunning());
  EXPECT_TRUE(PrintDocument(PagesDocument(1), false, 0, 0));
}

TEST_F(PrintingOutput, MarkupTheRendererRefusesEndsEveryJobQuietly)
{
  TestSupport::TScriptedModalRuns runs;
  const QStringList broken{QStringLiteral("<document><body><div")};
  QStringList lines = broken;
  EXPECT_EQ(PreviewDocument(lines, true), mrCancel);
  EXPECT_TRUE(runs.Calls.empty());
  EXPECT_FALSE(PrintDocument(broken, true, 0, 0));
  TPDFParams params;
  InitPDFParams(params);
  EXPECT_FALSE(SaveDocumentToPDF(broken, Path("zly.pdf"), params, true));
  EXPECT_FALSE(QFileInfo::exists(Path("zly.pdf")));
  EXPECT_TRUE(Printer.Fake->Documents.empty());
  EXPECT_FALSE(PreviewProgressWnd->isVisible());
}

// An edit window whose printout has three pages.
class TThreePagesWnd : public TPrintedWnd {
public:
  void MakePrintScript(QStringList& lines) override { lines = PagesDocument(3); }
};

// A page range chosen in a window's printer set-up is that window's
// printout's: its own print takes it, directly or through its preview, and
// a print from another window (one opened over it while it stays on screen
// too), or from the same window opened again after it was closed unprinted,
// has every page. A range chosen in the preview's
// own set-up goes to the print of its Drukuj and is dropped when the preview
// is closed without printing.
TEST_F(PrintingOutput, APageRangeServesOnlyThePrintoutWhoseSetUpChoseIt)
{
  InstallPrintingService();
  TestSupport::TScriptedModalRuns runs;
  TThreePagesWnd declaration;
  TThreePagesWnd other;
  Printer.Fake->SetupDialogAnswer = true;
  Printer.Fake->SetupDialogPages = std::vector<TPageRun>{{2, 2}};
  const auto chooseSecondPage = [&] { DocumentPrinting().PrinterSetup(&declaration); };
  const auto inPreview = [&](QPushButton* TPrintPreviewWnd::*button, bool setUpThere) {
    runs.Actions.push_back([button, setUpThere](TBaseForm& form) {
      auto& preview = dynamic_cast<TPrintPreviewWnd&>(form);
      if (setUpThere) preview.BPrinter->click();
      (preview.*button)->click();
    });
    declaration.Preview(false, false);
  };
  const struct {
    const char* Name;
    std::function<void()> Steps;
    TThreePagesWnd* PrintsAfter;  // null: the preview's Drukuj printed
    int Pages;
  } rows[] = {
      {"its own print", chooseSecondPage, &declaration, 1},
      {"another window's print",
       [&] {
         chooseSecondPage();
         declaration.hide();
         other.show();
       },
       &other, 3},
      {"a window opened over it", [&] {
         chooseSecondPage();
         other.show();
       },
       &other, 3},
      {"the same window opened again",
       [&] {
         chooseSecondPage();
         declaration.hide();
         declaration.show();
       },
       &declaration, 3},
      {"its print from its preview",
       [&] {
         chooseSecondPage();
         inPreview(&TPrintPreviewWnd::BPrint, false);
       },
       nullptr, 1},
      {"the preview's set-up, Drukuj", [&] { inPreview(&TPrintPreviewWnd::BPrint, true); }, nullptr, 1},
      {"the preview's set-up, Zamknij", [&] { inPreview(&TPrintPreviewWnd::BClose, true); }, &declaration, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Printer.Fake->Documents.clear();
    Printer.Fake->Pages.clear();
    declaration.show();
    row.Steps();
    if (row.PrintsAfter != nullptr) row.PrintsAfter->Print(false, false);
    ASSERT_EQ(Printer.Fake->Documents.size(), 1u);
    EXPECT_EQ(int(Printer.Fake->Documents.back().Pages.size()), row.Pages);
    // The print after it has every page.
    TThreePagesWnd& shown = row.PrintsAfter != nullptr ? *row.PrintsAfter : declaration;
    shown.Print(false, false);
    EXPECT_EQ(Printer.Fake->Documents.back().Pages.size(), 3u);
    declaration.hide();
    other.hide();
  }
  SetDocumentPrinting(nullptr);
}

TEST_F(PrintingOutput, PrinterSetupOfTheServiceShowsThePrintersDialog)
{
  TPrintingService service;
  service.PrinterSetup(nullptr);
  EXPECT_EQ(Printer.Fake->SetupDialogCalls, 1);
}

}  // namespace
