// The option windows of the list outputs driven by their widgets: the
// column boxes and what they keep between showings, the CSV choices, the
// buttons that need a column or a file, the print format window, and the
// pictures and texts of each window in Polish.
#include "gui/filters/CsvReportWnd.h"
#include "gui/filters/HtmlReportWnd.h"
#include "gui/filters/PdfReportWnd.h"
#include "gui/filters/PrintReportFormatWnd.h"
#include "gui/filters/PrintReportWnd.h"

#include "datacore/SelectResult.h"
#include "gui/framework/frames/CharsetFrame.h"
#include "gui/framework/frames/DateFormatFrame.h"
#include "gui/framework/lists/ListReportFormat.h"

#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using TColumnSet = TExportReportBaseWnd::TColumnSet;
using TestSupport::TScriptedModalRuns;

// A result of `count` columns with ids 101, 102, ... and titles
// "Kolumna 1", ...
std::unique_ptr<TSelectResult> MakeResult(int count, int firstId = 101)
{
  auto result = std::make_unique<TSelectResult>();
  for (int i = 0; i < count; ++i)
    result->InsertColumn(static_cast<unsigned>(i), firstId + i, 6, QStringLiteral("Kolumna %1").arg(i + 1));
  return result;
}

// Shows the window through the modal road as a list window would, with the
// result and hidden columns handed in, runs the action on it; the result.
int ShowFor(TExportReportBaseWnd& window, TSelectResult* result, const TColumnSet& hidden,
            std::function<void(TBaseForm&)> action)
{
  TScriptedModalRuns runs;
  runs.Actions.push_back(std::move(action));
  window.SetTitle(QStringLiteral("Kontrahenci"));
  window.SetResult(result);
  window.SetHiddenColumns(hidden);
  return RunModal(window);
}

class ReportWindowsTest : public testing::Test {
protected:
  WindowTest::TBuiltinTexts Texts;
};

TEST_F(ReportWindowsTest, ColumnBoxesKeepTheirTicksWhileTheColumnsStay)
{
  THtmlReportWnd window;
  ASSERT_TRUE(Texts.Translate(&window));
  TestSupport::TScriptedMessageBoxes Boxes;
  const auto result = MakeResult(27);
  TColumnSet hidden;
  hidden.Include(103).Include(120);

  ShowFor(window, result.get(), hidden, [&](TBaseForm&) {
    ASSERT_EQ(window.ColumnBoxes().size(), 25u);
    for (QCheckBox* box : window.ColumnBoxes()) {
      EXPECT_TRUE(box->isChecked());
      EXPECT_TRUE(box->isVisibleTo(&window));
      EXPECT_NE(ComponentTag(box), 103);
      EXPECT_NE(ComponentTag(box), 120);
    }
    // Two boxes a row: 13 rows, ten of them shown, the rest scrolled to.
    const int pitch = window.RowPitch();
    QList<int> rows;
    for (QCheckBox* box : window.ColumnBoxes())
      if (!rows.contains(box->y())) rows.append(box->y());
    EXPECT_EQ(rows.size(), 13);
    auto* frame = window.GBColumns->findChild<QScrollArea*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->height(), 10 * pitch);
    EXPECT_NEAR(window.GBColumns->height(), 11 * pitch, pitch / 4);
    EXPECT_GT(frame->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(window.ColumnBoxes()[1]->y(), window.ColumnBoxes()[0]->y()) << "the second box beside the first";

    QTest::mouseClick(window.ColumnBoxes()[0], Qt::LeftButton, {}, QPoint(6, window.ColumnBoxes()[0]->height() / 2));
    window.ColumnBoxes()[4]->click();
    // Leaving after changes asks first.
    Boxes.Answers = {IDYES};
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(Boxes.Calls.size(), 1u);
  });
  // Dropped with Tak: the ticks are as they were when it opened.
  EXPECT_EQ(window.GetSelectedColumnCount(), 25);

  // Confirmed, they stay.
  ShowFor(window, result.get(), hidden, [&](TBaseForm&) {
    window.ColumnBoxes()[0]->click();
    window.ColumnBoxes()[4]->click();
    window.EFile->setText(QStringLiteral("/tmp/kontrahenci.html"));
    window.BSave->click();
  });
  EXPECT_EQ(window.GetSelectedColumnCount(), 23);
  EXPECT_EQ(window.GetSelectedColumn(0), 102);
  EXPECT_EQ(window.GetSelectedColumn(22), 127);
  EXPECT_EQ(window.GetSelectedColumn(23), 0) << "past the last ticked box";
  EXPECT_FALSE(window.IsColumnSelected(101));
  EXPECT_FALSE(window.IsColumnSelected(103)) << "a hidden column has no box";
  EXPECT_TRUE(window.IsColumnSelected(102));

  // The same list again: the user's ticks stay.
  const auto same = MakeResult(27);
  ShowFor(window, same.get(), hidden, [](TBaseForm& shown) { shown.reject(); });
  EXPECT_EQ(window.GetSelectedColumnCount(), 23);
  EXPECT_FALSE(window.IsColumnSelected(101));
  EXPECT_FALSE(window.IsColumnSelected(106));

  // A list with other columns starts all ticked, in a group that fits them.
  const auto other = MakeResult(3, 201);
  ShowFor(window, other.get(), TColumnSet(), [](TBaseForm& shown) { shown.reject(); });
  EXPECT_EQ(window.GetSelectedColumnCount(), 3);
  EXPECT_NEAR(window.GBColumns->height(), 3 * window.RowPitch(), window.RowPitch() / 4);

  TColumnSet only;
  only.Include(202);
  window.SetSelectedColumns(only);
  EXPECT_EQ(window.GetSelectedColumnCount(), 1);
  EXPECT_EQ(window.GetSelectedColumn(0), 202);
  EXPECT_EQ(Boxes.Calls.size(), 1u) << "unchanged, the window closes without a word";
}

TEST_F(ReportWindowsTest, CsvChoicesAsTheListWindowReadsThem)
{
  TCsvReportWnd window;
  ASSERT_TRUE(Texts.Translate(&window));
  EXPECT_EQ(window.CBDecimalSeparator->itemText(1), QStringLiteral("kropka"));
  EXPECT_EQ(window.GetSeparator(), ';') << "the default separator is no decimal mark";
  EXPECT_EQ(window.GetDecimalSeparator(), ',');

  struct TRow {
    const char* Name;
    QRadioButton* Button;
    const char* Other;
    char Separator;
  };
  const TRow rows[] = {
      {"Tab", window.RBTabulator, ",", '\t'},  {"Semicolon", window.RBSemicolon, ",", ';'},
      {"Comma", window.RBComma, "|", ','},     {"OtherBar", window.RBOther, "|", '|'},
      {"OtherEmpty", window.RBOther, "", ','},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    window.EOther->setText(QString::fromLatin1(row.Other));
    row.Button->setChecked(true);
    EXPECT_EQ(window.GetSeparator(), row.Separator);
  }
  // The field takes one printable character.
  window.EOther->clear();
  QTest::keyClicks(window.EOther, QStringLiteral("|;"));
  EXPECT_EQ(window.EOther->text(), QStringLiteral("|"));
  window.EOther->clear();
  window.EOther->insert(QStringLiteral("ą"));
  EXPECT_EQ(window.EOther->text(), QString()) << "a character that is no single byte everywhere";

  EXPECT_EQ(window.GetDecimalSeparator(), ',');
  window.CBDecimalSeparator->setCurrentIndex(1);
  EXPECT_EQ(window.GetDecimalSeparator(), '.');

  window.DateFormatFrame->CBDateFormat->setCurrentIndex(4);
  EXPECT_EQ(window.GetDateFormat(), QByteArray("YYYY-MM-DD"));
  window.CharsetFrame->SetCharset(18);
  EXPECT_EQ(window.GetCharset(), 18);
  EXPECT_FALSE(window.GetIncludeHeadingRow());
  window.CBIncludeHeadingRow->setChecked(true);
  EXPECT_TRUE(window.GetIncludeHeadingRow());

  EXPECT_EQ(window.GetTitle(), QString()) << "a CSV file has no title";
  EXPECT_EQ(window.GetSelectedRowsOnly(), 0);
  window.SetSelectedRowsOnly(true);
  EXPECT_EQ(window.GetSelectedRowsOnly(), 1);
  EXPECT_TRUE(window.RBSelected->isChecked());
}

TEST_F(ReportWindowsTest, SaveNeedsAColumnAndAFileNameAndTheCsvWindowOpensOnItsReport)
{
  TCsvReportWnd csv;
  TXlsReportWnd xls;
  const auto result = MakeResult(4);
  TestSupport::TScriptedFileDialogs files;
  TestSupport::TScriptedMessageBoxes Boxes;
  for (TExportReportBaseWnd* window : {static_cast<TExportReportBaseWnd*>(&csv), static_cast<TExportReportBaseWnd*>(&xls)}) {
    SCOPED_TRACE(window->objectName().toStdString());
    ASSERT_TRUE(Texts.Translate(window));
    auto* save = window->findChild<QPushButton*>(QStringLiteral("BSave"));
    if (window == &csv) {
      csv.PageControl->setCurrentWidget(csv.TSCSV);
    }
    window->SetFileName(QStringLiteral("   "));
    const int shown = ShowFor(*window, result.get(), TColumnSet(), [&](TBaseForm&) {
      if (window == &csv) {
        EXPECT_EQ(csv.PageControl->currentWidget(), csv.TSReport);
      }
      EXPECT_FALSE(save->isEnabled()) << "a blank file name";
      QTest::keyClicks(window->EFile, QStringLiteral("/tmp/zestawienie"));
      EXPECT_TRUE(save->isEnabled());
      for (QCheckBox* box : window->ColumnBoxes()) box->click();
      EXPECT_FALSE(save->isEnabled()) << "no column ticked";
      QTest::keyClick(window->EFile, Qt::Key_Return);
      EXPECT_TRUE(window->isVisible()) << "Enter does nothing while Zapisz is disabled";
      window->ColumnBoxes()[2]->click();
      EXPECT_TRUE(save->isEnabled());
      QTest::keyClick(window->EFile, Qt::Key_Return);
    });
    EXPECT_EQ(shown, mrOk);
    EXPECT_EQ(window->GetFileName(), QStringLiteral("/tmp/zestawienie"));
    EXPECT_EQ(window->GetSelectedColumnCount(), 1);
  }

  // The file button asks through the file chooser with the window's filter.
  files.Answers.push_back(TFileDialogAnswer{QStringList{QStringLiteral("/tmp/arkusz.xls")}});
  QString proposed;
  ShowFor(xls, result.get(), TColumnSet(), [&](TBaseForm&) {
    proposed = xls.GetFileName();
    xls.SBFile->click();
    EXPECT_TRUE(xls.BSave->isEnabled());
    // The chosen file is a change: Zamknij asks first.
    Boxes.Answers = {IDYES};
    xls.BClose->click();
    EXPECT_EQ(Boxes.Calls.size(), 1u);
  });
  ASSERT_EQ(files.Calls.size(), 1u);
  EXPECT_TRUE(files.Calls[0].Save);
  EXPECT_EQ(files.Calls[0].FileName, QStringLiteral("/tmp/zestawienie"));
  EXPECT_EQ(files.Calls[0].Filter,
            QStringLiteral("Excel 2003 XML (*.xls)|*.xls|Pliki XML (*.xml)|*.xml|Wszystkie pliki (*.*)|*.*"));
  // Dropped with Tak: the file chosen is not offered at the next opening.
  EXPECT_EQ(xls.GetFileName(), proposed);
}

TEST_F(ReportWindowsTest, PrintWindowFollowsTheTicksAndTakesTheCaptionEachTime)
{
  TPrintReportFormatWnd format;
  TPrintReportWnd window(nullptr, &format);
  ASSERT_TRUE(Texts.Translate(&window));
  const auto result = MakeResult(5);

  int shown = ShowFor(window, result.get(), TColumnSet(), [&](TBaseForm&) {
    EXPECT_EQ(window.GetTitle(), QStringLiteral("Kontrahenci"));
    window.ETitle->setText(QStringLiteral("Moje zestawienie"));
    for (QCheckBox* box : window.ColumnBoxes()) box->click();
    EXPECT_FALSE(window.BPrint->isEnabled());
    EXPECT_FALSE(window.BPreview->isEnabled());
    EXPECT_TRUE(window.BPrinter->isEnabled());
    EXPECT_TRUE(window.BFormat->isEnabled());
    window.ColumnBoxes()[1]->click();
    EXPECT_TRUE(window.BPrint->isEnabled());
    EXPECT_TRUE(window.BPreview->isEnabled());
    window.BPreview->click();
  });
  EXPECT_EQ(shown, mrOk);
  EXPECT_EQ(window.GetAction(), TExportReportBaseWnd::raPreview);
  EXPECT_EQ(window.GetTitle(), QStringLiteral("Moje zestawienie"));

  shown = ShowFor(window, result.get(), TColumnSet(), [&](TBaseForm&) {
    EXPECT_EQ(window.GetTitle(), QStringLiteral("Kontrahenci")) << "a title typed earlier is replaced";
    EXPECT_EQ(window.GetSelectedColumnCount(), 1);
    QTest::keyClick(window.ETitle, Qt::Key_Return);
  });
  EXPECT_EQ(shown, mrOk);
  EXPECT_EQ(window.GetAction(), TExportReportBaseWnd::raPrint) << "Enter prints";
  EXPECT_EQ(window.GetFileName(), QString());
  EXPECT_FALSE(window.GetShowSaved());
}

TEST_F(ReportWindowsTest, FormatWindowEditsTheListReportFormatOnOkOnly)
{
  TPrintReportFormatWnd format;
  TPrintReportWnd window(nullptr, &format);
  ASSERT_TRUE(Texts.Translate(&format));
  TestSupport::TScriptedMessageBoxes Boxes;
  const QString listed = QFontDatabase::families().value(0);
  ASSERT_FALSE(listed.isEmpty());
  SetReportFontName(listed);
  SetReportFontSize(12);
  SetReportMarginLeft(5);
  SetReportMarginTop(6);
  SetReportMarginRight(7);
  SetReportMarginBottom(8);

  // Domyślne, then Anuluj: nothing changes.
  TScriptedModalRuns runs;
  runs.Actions.push_back([&](TBaseForm&) {
    EXPECT_EQ(format.GetFontName(), listed);
    EXPECT_EQ(format.GetMarginTop(), 6);
    format.BDefault->click();
    EXPECT_EQ(format.GetFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(format.GetFontSize(), 9);
    for (int margin : {format.GetMarginLeft(), format.GetMarginTop(), format.GetMarginRight(), format.GetMarginBottom()})
      EXPECT_EQ(margin, 20);
    // The defaults shown are a change: Anuluj asks first.
    Boxes.Answers = {IDYES};
    format.BCancel->click();
    EXPECT_EQ(Boxes.Calls.size(), 1u);
  });
  window.BFormat->click();
  EXPECT_EQ(GetReportFontName(), listed);
  EXPECT_EQ(GetReportFontSize(), 12);
  EXPECT_EQ(GetReportMarginLeft(), 5);
  EXPECT_EQ(GetReportMarginBottom(), 8);

  // Domyślne, then OK: "Arial" is kept by name even where the screen lists
  // it under another name, and the spin boxes stay in their ranges.
  runs.Actions.push_back([&](TBaseForm&) {
    format.BDefault->click();
    format.UDFontSize->setValue(30);
    EXPECT_EQ(format.GetFontSize(), 20);
    format.UDMarginLeft->setValue(-4);
    EXPECT_EQ(format.GetMarginLeft(), 0);
    format.UDMarginRight->setValue(250);
    EXPECT_EQ(format.GetMarginRight(), 100);
    QTest::keyClick(format.UDMarginTop, Qt::Key_Down);
    EXPECT_EQ(format.GetMarginTop(), 19);
    QTest::keyClick(format.UDMarginTop, Qt::Key_Return);
  });
  window.BFormat->click();
  EXPECT_EQ(GetReportFontName(), QStringLiteral("Arial"));
  EXPECT_EQ(GetReportFontSize(), 20);
  EXPECT_EQ(GetReportMarginLeft(), 0);
  EXPECT_EQ(GetReportMarginTop(), 19);
  EXPECT_EQ(GetReportMarginRight(), 100);
  EXPECT_EQ(GetReportMarginBottom(), 20);
  ASSERT_EQ(runs.Calls.size(), 2u);
  EXPECT_EQ(runs.Calls[1].Result, mrOk);
  EXPECT_EQ(Boxes.Calls.size(), 1u) << "OK asks nothing";

  // A name that is nowhere is kept too, never stored empty.
  format.SetFontName(QStringLiteral("Nieznana czcionka"));
  EXPECT_EQ(format.GetFontName(), QStringLiteral("Nieznana czcionka"));
  SetReportFontName(GetDefaultReportFontName());
  SetReportFontSize(GetDefaultReportFontSize());
  SetReportMarginLeft(20);
  SetReportMarginTop(20);
  SetReportMarginRight(20);
}

// Pictures of every window in Polish, at the screen's dpi (the test runs
// again on a screen of 144 dpi), with no text cut and each key of its
// section naming a component.
TEST(ReportWindowPictures, EveryWindowInPolish)
{
  WindowTest::TBuiltinTexts texts;
  const auto result = MakeResult(14);
  result->SetColumnAlias(3, QStringLiteral("Numer identyfikacji podatkowej kontrahenta"));
  TCsvReportWnd csv;
  THtmlReportWnd html;
  TXlsReportWnd xls;
  TPrintReportFormatWnd format;
  TPrintReportWnd print(nullptr, &format);
  TPdfExportParamsWnd params;
  TPdfReportWnd pdf(nullptr, &format, &params);
  struct TShown {
    TBaseForm* Window;
    const char* Section;
  };
  for (const TShown& shown : {TShown{&csv, "CSVREPORTWND"}, TShown{&html, "HTMLREPORTWND"}, TShown{&xls, "XLSREPORTWND"},
                              TShown{&print, "PRINTREPORTWND"}, TShown{&format, "PRINTREPORTFORMATWND"},
                              TShown{&pdf, "PDFREPORTWND"}, TShown{&params, "PDFEXPORTPARAMSWND"}}) {
    SCOPED_TRACE(shown.Section);
    for (const QByteArray& key : WindowTest::TBuiltinTexts::Keys(shown.Section)) {
      if (key == "Filter") continue;
      EXPECT_TRUE(shown.Window->objectName() == QString::fromUtf8(key) ||
                  shown.Window->findChild<QObject*>(QString::fromUtf8(key)) != nullptr)
          << key.constData();
    }
    ASSERT_TRUE(texts.Translate(shown.Window));
    const QString suffix = shown.Window->logicalDpiY() == 96 ? QString() : QStringLiteral("_%1dpi").arg(shown.Window->logicalDpiY());
    auto picture = [&](const QString& name) {
      WindowKit::ExpectNoCutText(*shown.Window);
      // 1366 x 768 at 96 dpi, as large in inches at any other dpi.
      EXPECT_LE(shown.Window->width(), 1366 * shown.Window->logicalDpiX() / 96);
      EXPECT_LE(shown.Window->height(), 728 * shown.Window->logicalDpiY() / 96);
      WindowKit::SaveScreenshot(*shown.Window, name + suffix);
    };
    if (auto* report = qobject_cast<TExportReportBaseWnd*>(shown.Window)) {
      ShowFor(*report, result.get(), TColumnSet(), [&](TBaseForm&) {
        picture(report->objectName());
        if (report == &csv) {
          csv.PageControl->setCurrentWidget(csv.TSCSV);
          picture(QStringLiteral("CsvReportWnd_CSV"));
        }
      });
    } else {
      format.SetFontName(QStringLiteral("Arial"));
      WindowKit::ShowForTest(*shown.Window);
      picture(shown.Window->objectName());
      shown.Window->hide();
    }
  }
  EXPECT_EQ(csv.windowTitle(), QStringLiteral("Zapisz zestawienie jako CSV"));
  EXPECT_EQ(csv.PageControl->tabText(0), QStringLiteral("Raport"));
  EXPECT_EQ(xls.GBTitle->title(), QStringLiteral("Tytuł arkusza:"));
  EXPECT_EQ(html.GBTitle->title(), QStringLiteral("Tytuł zestawienia:"));
  EXPECT_EQ(print.BPreview->text(), QStringLiteral("Podgląd..."));
  EXPECT_EQ(format.BDefault->text(), QStringLiteral("Domyślne"));
}

}  // namespace
