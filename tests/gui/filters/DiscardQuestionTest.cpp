// The option windows of the list outputs ask before Escape, Zamknij,
// Anuluj or the close box drop what the user changed in them (a title, a
// file, a column's tick, the CSV format, the font and margins, the PDF
// page), the same way as every editor; the confirming buttons never ask.
#include "tests/support/DiscardWalk.h"

#include "datacore/SelectResult.h"
#include "gui/filters/CsvReportWnd.h"
#include "gui/filters/HtmlReportWnd.h"
#include "gui/filters/PdfReportWnd.h"
#include "gui/filters/PrintReportFormatWnd.h"
#include "gui/filters/PrintReportWnd.h"
#include "gui/framework/lists/ListReportFormat.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ModalRuns.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

using DiscardWalk::TDialogCase;

// Opens each option window of the list outputs with known contents and lets the shared walk change
// a control and try to leave, checking when the discard question comes up. The fixture builds one
// four-column result, a temporary folder and a single instance of each window, and the
// ShowOptions, ShowFormat and ShowPdfPage helpers refill a window before showing it. Cases that
// reuse a window therefore start from the same contents. A second test follows a format edit
// through a nested modal window and checks that the outer window counts no change of its own.
class FiltersDiscardTest : public testing::Test {
protected:
  FiltersDiscardTest()
  {
    // Positions 0 to 3 get the ids 101 to 104 and the titles "Kolumna 1" to "Kolumna 4".
    for (int i = 0; i < 4; ++i)
      Result->InsertColumn(static_cast<unsigned>(i), 101 + i, 6, QStringLiteral("Kolumna %1").arg(i + 1));
    for (TBaseForm* window : Windows()) Texts.Translate(window);
  }
  // The body runs before any member is destroyed, so the windows are hidden while the result and
  // the two windows shared by pointer still exist.
  ~FiltersDiscardTest() override
  {
    for (TBaseForm* window : Windows()) window->hide();
  }
  // The constructor and the destructor both walk this list, so a window added to the fixture has
  // to be added here to be translated and hidden.
  std::vector<TBaseForm*> Windows() { return {&Html, &Xls, &Pdf, &Csv, &Print, &Format, &PdfPage}; }

  // Shown as a list window shows it: its title, rows and file handed in;
  // every row wanted, whatever the last showing left.
  TBaseForm& ShowOptions(TExportReportBaseWnd& window, const char* extension)
  {
    window.SetSelectedRowsOnly(false);
    window.SetTitle(QStringLiteral("Kontrahenci"));
    window.SetResult(Result.get());
    window.SetHiddenColumns({});
    // The extension completes the name: "csv" gives kontrahenci.csv inside the temporary folder.
    window.SetFileName(QDir(Folder.path()).filePath(QStringLiteral("kontrahenci.%1").arg(QLatin1String(extension))));
    WindowKit::ShowForTest(window);
    return window;
  }
  TBaseForm& ShowFormat()
  {
    // The format is loaded again at each showing, so the margin case and the font case do not
    // depend on each other's edits.
    LoadReportFormat(Format);
    WindowKit::ShowForTest(Format);
    return Format;
  }
  TBaseForm& ShowPdfPage()
  {
    PdfPage.FOrientation = false;
    PdfPage.FPageWidth = 2100;
    PdfPage.FPageHeight = 2970;
    PdfPage.FResolution = 300;
    WindowKit::ShowForTest(PdfPage);
    return PdfPage;
  }
  // The cast is unchecked, so this suits just the windows derived from TExportReportBaseWnd, and
  // front() needs a result with at least one column.
  static void TickFirstColumn(TBaseForm& window)
  {
    QCheckBox* box = static_cast<TExportReportBaseWnd&>(window).ColumnBoxes().front();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
  }
  // Gives the tick as text, "1" when set and "0" when not, so that it can be compared like the
  // content of a text field.
  static QString FirstColumnTick(TBaseForm& window)
  {
    return QString::number(static_cast<TExportReportBaseWnd&>(window).ColumnBoxes().front()->isChecked());
  }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TScriptedMessageBoxes Boxes;
  QTemporaryDir Folder;
  std::unique_ptr<TSelectResult> Result = std::make_unique<TSelectResult>();
  // Format and PdfPage stand before Pdf and Print, which take their addresses; members are built
  // in this order and destroyed in reverse.
  TPrintReportFormatWnd Format;
  TPdfExportParamsWnd PdfPage;
  THtmlReportWnd Html;
  TXlsReportWnd Xls;
  TPdfReportWnd Pdf{nullptr, &Format, &PdfPage};
  TCsvReportWnd Csv;
  TPrintReportWnd Print{nullptr, &Format};
};

TEST_F(FiltersDiscardTest, ChangedOptionsAreDroppedOnlyAfterTheQuestion)
{
  const std::vector<TDialogCase> windows = {
      {"HtmlReportWnd", [this]() -> TBaseForm& { return ShowOptions(Html, "html"); }, "ETitle", nullptr, "BClose",
       "BSave"},
      {"HtmlReportWnd-column", [this]() -> TBaseForm& { return ShowOptions(Html, "html"); }, "GBColumns", nullptr,
       "BClose", "BSave", &FiltersDiscardTest::TickFirstColumn, &FiltersDiscardTest::FirstColumnTick},
      {"XlsReportWnd", [this]() -> TBaseForm& { return ShowOptions(Xls, "xls"); }, "EFile", nullptr, "BClose", "BSave"},
      {"PdfReportWnd", [this]() -> TBaseForm& { return ShowOptions(Pdf, "pdf"); }, "RBSelected", nullptr, "BClose",
       "BSave"},
      {"CsvReportWnd", [this]() -> TBaseForm& { return ShowOptions(Csv, "csv"); }, "EFile", nullptr, "BClose", "BSave"},
      {"CsvReportWnd-format",
       [this]() -> TBaseForm& {
         // ShowOptions comes first, then the CSV page is brought to the front so that its controls
         // can be reached.
         TBaseForm& w = ShowOptions(Csv, "csv");
         Csv.PageControl->setCurrentWidget(Csv.TSCSV);
         return w;
       },
       "CBIncludeHeadingRow", nullptr, "BClose", "BSave"},
      {"PrintReportWnd", [this]() -> TBaseForm& { return ShowOptions(Print, "txt"); }, "ETitle", nullptr, "BClose"},
      {"PrintReportFormatWnd", [this]() -> TBaseForm& { return ShowFormat(); }, "UDMarginLeft", nullptr, "BCancel",
       "BOK"},
      {"PrintReportFormatWnd-font", [this]() -> TBaseForm& { return ShowFormat(); }, "CBFonts", nullptr, "BCancel",
       "BOK"},
      {"PdfExportParamsWnd", [this]() -> TBaseForm& { return ShowPdfPage(); }, "CBFormat", nullptr, "BCancel", "BOK"},
  };
  DiscardWalk::ExpectAsksBeforeDropping(Boxes, windows);
}

// What a further button of an option window edits is kept on that
// window's OK: leaving the option window afterwards drops nothing.
TEST_F(FiltersDiscardTest, AFormatKeptOnItsOwnOKIsNoChangeOfTheOptionWindow)
{
  const int margin = GetReportMarginLeft();
  TestSupport::TScriptedModalRuns runs;
  // The action is queued before BFormat is clicked, because a modal window holds the click until
  // it closes.
  runs.Actions.push_back([](TBaseForm& format) {
    QTest::keyClick(format.findChild<QWidget*>(QStringLiteral("UDMarginLeft")), Qt::Key_Up);
    format.findChild<QPushButton*>(QStringLiteral("BOK"))->click();
  });
  TBaseForm& w = ShowOptions(Print, "txt");
  Print.findChild<QPushButton*>(QStringLiteral("BFormat"))->click();
  EXPECT_EQ(GetReportMarginLeft(), margin + 1);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(w.isVisible());
  // The margin is kept outside the fixture, so the old value is put back for later tests; a failed
  // EXPECT does not leave the test and still gets here.
  SetReportMarginLeft(margin);
}

}  // namespace
