// The preview, PDF preview, page-range and progress windows driven by their
// widgets: zoom, fit, navigation, the range, and their pictures.
#include "printing/PdfPreviewWnd.h"
#include "printing/PrinterService.h"
#include "printing/PreviewProgressWnd.h"
#include "printing/PrintPreviewWnd.h"
#include "printing/PrintRangeWnd.h"
#include "printing/Printing.h"

#include "tests/printing/OutputTestSupport.h"
#include "tests/support/DiscardWalk.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace {

class PreviewWindows : public testing::Test {
protected:
  void SetUp() override
  {
    CreatePrintingWindows();
    for (QWidget* window : std::initializer_list<QWidget*>{PrintPreviewWnd, PdfPreviewWnd, PrintRangeWnd, PreviewProgressWnd})
      Texts.Translate(window);
  }

  // Shows the document in the window and runs `look` on it while it is open.
  int Preview(int pages, const std::function<void(TPrintPreviewWnd&)>& look, TPrintPreviewWnd* wnd = nullptr,
              bool precise = false)
  {
    TestSupport::TScriptedModalRuns runs;
    runs.Actions = {[&](TBaseForm& form) {
      auto& preview = static_cast<TPrintPreviewWnd&>(form);
      preview.resize(900, 600);
      look(preview);
    }};
    QStringList lines = PagesDocument(pages);
    return PreviewDocument(lines, false, wnd, precise);
  }

  static void TypeScale(TPrintPreviewWnd& wnd, const QString& text)
  {
    wnd.CBScale->setEditText(text);
    QTest::keyClick(wnd.CBScale->lineEdit(), Qt::Key_Return);
  }

  static std::vector<bool> Navigation(const TPrintPreviewWnd& wnd)
  {
    return {wnd.BFirst->isEnabled(), wnd.BPrevious->isEnabled(), wnd.SBUp->isEnabled(),
            wnd.BNext->isEnabled(),  wnd.BLast->isEnabled(),     wnd.SBDown->isEnabled()};
  }

  WindowTest::TBuiltinTexts Texts;
  TFakePrinterInPlace Printer;
};

TEST_F(PreviewWindows, NavigationWalksThePagesAndEnablesTheButtonsThatLeadSomewhere)
{
  const int result = Preview(5, [](TPrintPreviewWnd& wnd) {
    EXPECT_EQ(wnd.windowTitle(), QStringLiteral("Podgląd wydruku [Zestawienie testowe]"));
    EXPECT_EQ(wnd.LPageNumber->text(), QStringLiteral("Strona 1 z 5"));
    EXPECT_EQ(Navigation(wnd), (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_GT(DarkPixels(wnd.PagePicture()), 0);
    const QImage first = wnd.PagePicture();
    wnd.BNext->click();
    EXPECT_EQ(wnd.CurrentPage(), 1);
    EXPECT_NE(wnd.PagePicture(), first);
    wnd.SBDown->click();
    EXPECT_EQ(wnd.LPageNumber->text(), QStringLiteral("Strona 3 z 5"));
    EXPECT_EQ(Navigation(wnd), (std::vector<bool>{true, true, true, true, true, true}));
    wnd.BLast->click();
    EXPECT_EQ(wnd.CurrentPage(), 4);
    EXPECT_EQ(Navigation(wnd), (std::vector<bool>{true, true, true, false, false, false}));
    wnd.SBUp->click();
    EXPECT_EQ(wnd.CurrentPage(), 3);
    wnd.BFirst->click();
    EXPECT_EQ(wnd.CurrentPage(), 0);
    EXPECT_FALSE(wnd.BRange->isEnabled());
    WindowKit::ExpectNoCutText(wnd);
    WindowKit::SaveScreenshot(wnd);
    wnd.BPrint->click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(PrintPreviewWnd->RendObj(), 0u);
}

TEST_F(PreviewWindows, OnePageDisablesAllNavigationAndClosingGivesCancel)
{
  EXPECT_EQ(Preview(1, [](TPrintPreviewWnd& wnd) {
              EXPECT_EQ(Navigation(wnd), std::vector<bool>(6, false));
              wnd.BClose->click();
            }),
            mrCancel);
  EXPECT_EQ(Preview(1, [](TPrintPreviewWnd& wnd) { QTest::keyClick(&wnd, Qt::Key_Escape); }), mrCancel);
}

TEST_F(PreviewWindows, TypedAndChosenScalesAndTheZoomButtons)
{
  TFakePrinterInPlace small(50, 70, 40);  // a small sheet keeps 500% quick
  Preview(2, [](TPrintPreviewWnd& wnd) {
    EXPECT_DOUBLE_EQ(wnd.Scale(), 1.0);
    EXPECT_EQ(wnd.CBScale->currentText(), QStringLiteral("100%"));
    struct TCase { const char* Name; const char* Text; double Expected; };
    const TCase cases[] = {
        {"SpaceAndPercent", "150 %", 1.5}, {"LetterBefore", "x150", 1.5}, {"Zero", "0", 1.5},
        {"LettersOnly", "abc", 1.5},        {"Empty", "", 1.5},           {"ClampedHigh", "900", 5.0},
        {"ClampedLow", "10", 0.25},
    };
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      TypeScale(wnd, QString::fromUtf8(c.Text));
      EXPECT_DOUBLE_EQ(wnd.Scale(), c.Expected);
    }
    TypeScale(wnd, QStringLiteral("490"));
    wnd.SBZoomIn->click();
    EXPECT_DOUBLE_EQ(wnd.Scale(), 5.0);
    EXPECT_FALSE(wnd.SBZoomIn->isEnabled());
    EXPECT_EQ(wnd.CBScale->currentText(), QStringLiteral("500%"));
    TypeScale(wnd, QStringLiteral("30"));
    wnd.SBZoomOut->click();
    EXPECT_DOUBLE_EQ(wnd.Scale(), 0.25);
    EXPECT_FALSE(wnd.SBZoomOut->isEnabled());
    EXPECT_EQ(wnd.Image->width(), int(wnd.PageWidth() * 0.25));
    wnd.CBScale->activated(wnd.CBScale->findText(QStringLiteral("200%")));
    EXPECT_DOUBLE_EQ(wnd.Scale(), 2.0);
    EXPECT_EQ(wnd.Image->size(), QSize(wnd.PageWidth() * 2, wnd.PageHeight() * 2));
  });
}

TEST_F(PreviewWindows, FitShowsTheWholePageEvenBelowTheSmallestZoom)
{
  Preview(1, [](TPrintPreviewWnd& wnd) {
    wnd.SBFit->click();
    EXPECT_LT(wnd.Scale(), 1.0);
    EXPECT_LE(wnd.Image->height(), wnd.ScrollBox->viewport()->height());
    wnd.resize(wnd.minimumWidth(), wnd.minimumHeight());
    wnd.ScrollBox->viewport()->setFixedHeight(100);
    wnd.SBFit->click();
    EXPECT_LT(wnd.Scale(), 0.25);
  });
}

TEST_F(PreviewWindows, TheWindowKeepsItsDesignedSizeAsItsMinimumAndOpensMaximised)
{
  TPrintPreviewWnd wnd;
  EXPECT_EQ(wnd.minimumSize(), wnd.size());
  WindowKit::ExpectFitsSmallScreen(wnd);
  WindowKit::ShowForTest(wnd);
  QApplication::setActiveWindow(&wnd);
  QCoreApplication::processEvents();
  EXPECT_TRUE(wnd.windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(PreviewWindows, TheWheelMovesThePageByItsDelta)
{
  Preview(1, [](TPrintPreviewWnd& wnd) {
    TypeScale(wnd, QStringLiteral("200"));
    QScrollBar* bar = wnd.ScrollBox->verticalScrollBar();
    bar->setValue(300);
    const QPointF at(10, 10);
    QWheelEvent wheel(at, wnd.ScrollBox->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(wnd.ScrollBox->viewport(), &wheel);
    EXPECT_EQ(bar->value(), 420);
    wnd.reject();
  });
}

// The page is laid out for the printer at up to 600 dpi, drawn finer than it
// is shown and shrunk to the preview's size.
TEST_F(PreviewWindows, PrecisePreviewLaysOutAtThePrintersResolutionUpTo600DpiAndShowsThePageAtItsSize)
{
  TFakePrinterInPlace fine(50, 70, 1200);
  Preview(1, [](TPrintPreviewWnd& wnd) {
    ASSERT_NE(wnd.RenderParams(), nullptr);
    EXPECT_EQ(wnd.RenderParams()->uResolution, 600u);
    EXPECT_EQ(wnd.RenderParams()->uPhysicalWidth, quint32(::Printer().PhysicalSizePx().width() / 2));
    for (const char* scale : {"100%", "300%"}) {
      SCOPED_TRACE(scale);
      TypeScale(wnd, QLatin1String(scale));
      const QImage page = wnd.PagePicture();
      EXPECT_EQ(page.size(), QSize(wnd.GetPreviewWidth(), wnd.GetPreviewHeight()));
      EXPECT_GT(DarkPixels(page), 0);
    }
    wnd.reject();
  }, nullptr, true);
}

TEST_F(PreviewWindows, RangeButtonKeepsTheChosenPages)
{
  TestSupport::TScriptedMessageBoxes boxes;
  PrintPreviewWnd->SetAllowPrintRange(true);
  Preview(4, [&](TPrintPreviewWnd& wnd) {
    ASSERT_TRUE(wnd.BRange->isEnabled());
    TestSupport::TScriptedModalRuns range;
    range.Actions = {[&](TBaseForm& form) {
      auto& pages = static_cast<TPrintRangeWnd&>(form);
      EXPECT_EQ(pages.MaxPage(), 4);
      EXPECT_FALSE(pages.EFrom->isEnabled());
      pages.RBPageNums->click();
      EXPECT_TRUE(pages.EFrom->isEnabled() && pages.ETo->isEnabled());
      pages.SetPageFrom(3);
      pages.SetPageTo(2);
      pages.BOK->click();
      EXPECT_TRUE(pages.isVisible());
      pages.SetPageTo(4);
      WindowKit::ExpectNoCutText(pages);
      WindowKit::SaveScreenshot(pages);
      pages.BOK->click();
    }};
    wnd.BRange->click();
    EXPECT_EQ(wnd.PageFrom(), 3);
    EXPECT_EQ(wnd.PageTo(), 4);
    wnd.reject();
  });
  PrintPreviewWnd->SetAllowPrintRange(false);
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Strona od nie może być większa niż strona do."));
  WindowTest::ExpectKeysNameComponents(*PrintRangeWnd, "PRINTRANGEWND");
}

// The page range takes typing: Escape, "Anuluj" and the close box ask before
// they drop a changed range, OK never. The preview windows only show pages
// (scale and page are how they are looked at) and ask nothing.
TEST_F(PreviewWindows, TheRangeAsksBeforeDroppingATypedRange)
{
  TestSupport::TScriptedMessageBoxes boxes;
  const DiscardWalk::TDialogCase range = {"PrintRangeWnd",
                                          []() -> TBaseForm& {
                                            PrintRangeWnd->SetMinPage(1);
                                            PrintRangeWnd->SetMaxPage(9);
                                            PrintRangeWnd->SetPrintRange(TPrintRangeWnd::prPageNums);
                                            PrintRangeWnd->SetPageFrom(1);
                                            PrintRangeWnd->SetPageTo(9);
                                            return *PrintRangeWnd;
                                          },
                                          "ETo", "5", "BCancel", "BOK"};
  DiscardWalk::ExpectAsksBeforeDropping(boxes, range);
  boxes.Calls.clear();
  Preview(3, [](TPrintPreviewWnd& wnd) {
    TypeScale(wnd, QStringLiteral("150"));
    wnd.BNext->click();
    QTest::keyClick(&wnd, Qt::Key_Escape);
    EXPECT_FALSE(wnd.isVisible());
  });
  EXPECT_TRUE(boxes.Calls.empty());
}

TEST_F(PreviewWindows, PrinterButtonRunsTheSetupDialogAndKeepsThePreview)
{
  Printer.Fake->SetupDialogAnswer = true;
  Preview(3, [&](TPrintPreviewWnd& wnd) {
    wnd.BNext->click();
    wnd.BPrinter->click();
    EXPECT_EQ(Printer.Fake->SetupDialogCalls, 1);
    EXPECT_EQ(wnd.CurrentPage(), 1);
    // With the paper option the handler rewrites the markup and the document
    // is laid out anew from its first page.
    wnd.SetAllowPaperSizeChange(true);
    wnd.SetOnPageSizeChange([](QObject*, QStringList* script) {
      script->insert(script->size() - 1, QStringLiteral("<pagebreak/><p>Dodana</p>"));
    });
    wnd.BPrinter->click();
    EXPECT_EQ(wnd.CurrentPage(), 0);
    EXPECT_EQ(wnd.LPageNumber->text(), QStringLiteral("Strona 1 z 4"));
    wnd.SetAllowPaperSizeChange(false);
    wnd.SetOnPageSizeChange({});
    wnd.reject();
  });
}

TEST_F(PreviewWindows, PdfPreviewKeepsItsPdfPageAndSaves)
{
  PdfPreviewWnd->SetPageSizeMm(297, 210);
  const int dpi = PdfPreviewWnd->logicalDpiX();
  EXPECT_EQ(PdfPreviewWnd->PageWidth(), int(dpi * 297 / 25.4));
  if (dpi == 96) {
    EXPECT_EQ(PdfPreviewWnd->PageHeight(), 793);
  }
  const int result = Preview(2, [&](TPrintPreviewWnd& wnd) {
    EXPECT_EQ(&wnd, PdfPreviewWnd);
    EXPECT_EQ(wnd.PageWidth(), int(dpi * 297 / 25.4));
    EXPECT_EQ(wnd.Image->width(), wnd.PageWidth());
    // The page is shown from its top-left corner.
    EXPECT_EQ(wnd.ScrollBox->horizontalScrollBar()->value(), 0);
    EXPECT_FALSE(wnd.BPrinter->isVisible());
    EXPECT_EQ(wnd.BPrint->text(), QStringLiteral("Zapisz"));
    EXPECT_EQ(wnd.BClose->text(), QStringLiteral("Zamknij"));
    WindowKit::ExpectNoCutText(wnd);
    WindowKit::SaveScreenshot(wnd);
    wnd.BPrint->click();
  }, PdfPreviewWnd);
  EXPECT_EQ(result, mrOk);
}

TEST_F(PreviewWindows, ProgressWindowTextsAndAnuluj)
{
  TPreviewProgressWnd& wnd = *PreviewProgressWnd;
  struct TCase { void (TPreviewProgressWnd::*Set)(); const char* Caption; const char* Message; };
  const TCase cases[] = {
      {&TPreviewProgressWnd::SetForPreview, "Podgląd", "Trwa generowanie podglądu dokumentu..."},
      {&TPreviewProgressWnd::SetForPrinting, "Druk", "Trwa generowanie wydruku dokumentu..."},
      {&TPreviewProgressWnd::SetForPDF, "Dokument PDF", "Trwa generowanie dokumentu PDF..."},
  };
  for (const TCase& c : cases) {
    (wnd.*c.Set)();
    EXPECT_EQ(wnd.windowTitle(), QString::fromUtf8(c.Caption));
    EXPECT_EQ(wnd.LMessage->text(), QString::fromUtf8(c.Message));
  }
  wnd.SetStatus(false);
  WindowKit::ShowForTest(wnd);
  EXPECT_TRUE(wnd.Status());
  EXPECT_EQ(wnd.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(wnd.BCancel->text(), QStringLiteral("Anuluj"));
  WindowKit::ExpectNoCutText(wnd);
  WindowKit::SaveScreenshot(wnd);
  wnd.BCancel->click();
  EXPECT_FALSE(wnd.Status());
  EXPECT_FALSE(wnd.isVisible());
  WindowKit::ShowForTest(wnd);
  QTest::keyClick(&wnd, Qt::Key_Escape);
  EXPECT_FALSE(wnd.Status());
}

// The system's printer dialog speaks Polish throughout: every caption the
// toolkit leaves in English gets the program's own text.
TEST_F(PreviewWindows, ThePrinterDialogHasNoEnglishCaption)
{
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer);
  CompletePrintDialogTexts(dialog);
  const struct {
    const char* Name;
    const char* Text;
  } cases[] = {
      {"pagesRadioButton", "Strony"},
      {"duplex", "Drukowanie dwustronne"},
      {"noDuplex", "Wyłączone"},
      {"duplexLong", "Wzdłuż dłuższej krawędzi"},
      {"duplexShort", "Wzdłuż krótszej krawędzi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QWidget* control = dialog.findChild<QWidget*>(QLatin1String(c.Name));
    ASSERT_NE(control, nullptr) << "the toolkit's dialog names its controls so";
    const auto* group = qobject_cast<QGroupBox*>(control);
    const auto* button = qobject_cast<QAbstractButton*>(control);
    EXPECT_EQ(group != nullptr ? group->title() : button != nullptr ? button->text() : QString(), QString::fromUtf8(c.Text));
  }
}

}  // namespace
