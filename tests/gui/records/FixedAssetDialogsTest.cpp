// The small parts of the fixed asset window: the mode and frequency frames,
// the print dialog and the card it leads to (the schedule year handed to
// the card, the card as a PDF), and each dialog's texts, keys and picture.
#include "tests/gui/records/FixedAssetTestSupport.h"
#include "tests/gui/records/KeptPrinting.h"

#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/records/DepreciationModeFrame.h"
#include "gui/records/FirstDepreciationYearWnd.h"
#include "gui/records/FixedAssetPrintSettingsWnd.h"
#include "gui/records/RecalculateDepreciationWnd.h"
#include "printing/FixedAssetScript.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

using namespace FixedAssetTest;

// Checks the frames by setting codes and choosing items directly, and the dialogs by running them
// as a user would. A handler given to Then must be in place before the click that opens its
// dialog, since the click comes back only once the dialog is answered. The printing tests put a
// TKeptPrinting in place of the document printing and compare the lines it kept with those the
// card's script makes directly. The last test hands its actions to Runs and shows each dialog
// itself through RunModal.
TEST(DepreciationCodeFrameTest, ValuesFollowTheItemsInCodeOrder)
{
  TDepreciationModeFrame mode;
  TDepreciationFrequencyFrame frequency;
  for (TDepreciationCodeFrame* frame : std::initializer_list<TDepreciationCodeFrame*>{&mode, &frequency}) {
    SCOPED_TRACE(frame->objectName().toStdString());
    EXPECT_EQ(frame->GetValue(), 0u);
    frame->SetValue(3);
    EXPECT_EQ(frame->GetValue(), 3u);
    frame->SetValue(4);
    EXPECT_EQ(frame->GetValue(), 3u) << "a code past the items changes nothing";
    frame->SetValue(0);
    EXPECT_EQ(frame->GetValue(), 0u);
    int changes = 0;
    // Set only now, so the count covers just the two changes below: SetValue(2) must leave it at
    // 0, the item chosen in the combo makes it 1.
    frame->OnChange = [&changes](TDepreciationCodeFrame*) { ++changes; };
    frame->SetValue(2);
    EXPECT_EQ(changes, 0) << "only the user's choice is told";
    auto* combo = frame->findChild<QComboBox*>();
    // SetValue(2) came before, so item 0 is a real change. The value is the item's index plus one:
    // item 0 gives 1, and 0 is left for no item.
    Choose(combo, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(frame->GetValue(), 1u);
    frame->setEnabled(false);
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_EQ(frame->focusProxy(), combo);
  }
}

class FixedAssetPrintingTest : public TFixedAssetFixture {
protected:
  FixedAssetPrintingTest()
  {
    Asset->Name = QStringLiteral("Tokarka uniwersalna TUR-50");
    Asset->KstSymbol = QStringLiteral("491");
    Asset->AcquisitionDocument = QStringLiteral("FV 7/2021");
    Asset->InitialValue = Zl(1200000);
    Asset->Rate.SetValue(0.2);
    // 200,00 a month, which agrees with the figures above: 12 000,00 x 0.2 / 12.
    AddYear(*Asset, 2021, 20000, 2);
  }
  // Puts the earlier printing back, so that tests run later do not print into this fixture's
  // Printing.
  ~FixedAssetPrintingTest() override { SetDocumentPrinting(std::move(FPrevious)); }
  // The expected lines, made without the window or the dialog. Year 0 asks for the card without a
  // plan.
  QStringList Card(quint32 scheduleYear)
  {
    TFixedAssetScript script;
    script.Asset = Asset;
    script.ScheduleYear = scheduleYear;
    QStringList lines;
    script.Make(lines);
    return lines;
  }

  TFakePrinterScope Printer{210, 297, 600};
  // Not owned here: the unique_ptr made on the next line takes it over. It must stay declared
  // before FPrevious, whose initialiser uses it.
  TKeptPrinting* Printing = new TKeptPrinting;
  std::unique_ptr<TDocumentPrinting> FPrevious = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(Printing));
};

TEST_F(FixedAssetPrintingTest, TheDialogChoosesTheScheduleYearOfTheCard)
{
  // The dialog belongs to the window and is not made anew for each click, so a choice made in one
  // opening is still there in the next.
  TFixedAssetPrintSettingsWnd& settings = *Window.FixedAssetPrintSettingsWnd();
  EXPECT_EQ(settings.GetScheduleYear(), 2021u) << "the current year";
  // Print without a plan, preview with the plan of 2021, cancel the PDF.
  Then<TFixedAssetPrintSettingsWnd>([](TFixedAssetPrintSettingsWnd& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Karta środka trwałego"));
    d.RBNoSchedule->click();
    EXPECT_FALSE(d.UDYear->isEnabled());
    EXPECT_EQ(d.GetScheduleYear(), 0u);
    WindowKit::ExpectNoCutText(d);
    WindowKit::SaveScreenshot(d);
    d.BNext->click();
  });
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    w.BPrint->click();
    EXPECT_EQ(Printing->Printed, Card(0));
    Then<TFixedAssetPrintSettingsWnd>([](TFixedAssetPrintSettingsWnd& d) {
      EXPECT_EQ(d.GetScheduleYear(), 0u) << "the dialog keeps the choice";
      d.RBIncludeSchedule->click();
      EXPECT_TRUE(d.UDYear->isEnabled());
      d.BNext->click();
    });
    w.BPreview->click();
    // Turning the plan on again brings back 2021: the year box kept its year while it was disabled
    // and GetScheduleYear gave 0.
    EXPECT_EQ(Printing->Previewed, Card(2021));
    Then<TFixedAssetPrintSettingsWnd>([](TFixedAssetPrintSettingsWnd& d) { d.BCancel->click(); });
    w.BPdf->click();
    EXPECT_TRUE(Printing->Saved.isEmpty());
    // No handler is queued for this click, since setting up the printer asks for no schedule year.
    w.BPrinter->click();
    EXPECT_EQ(Printing->SetUpFor, QList<TBaseForm*>{&w});
    w.BCancel->click();
  }));
  // Were the two cards alike, the comparisons above would pass whichever year was handed on.
  EXPECT_NE(Card(0), Card(2021));
}

// The card offers the years of the asset's plan and proposes the one the
// window shows, whatever year the clock has.
TEST_F(FixedAssetPrintingTest, TheCardProposesThePlansYearShown)
{
  // Added after the fixture's 2021, so the plan's years are not in order, yet the box must run
  // from 2019 to 2021.
  AddYear(*Asset, 2019, 20000, 12);
  AddYear(*Asset, 2020, 20000, 12);
  for (const int shown : {2019, 2020}) {
    SCOPED_TRACE(shown);
    Then<TFixedAssetPrintSettingsWnd>([shown](TFixedAssetPrintSettingsWnd& d) {
      EXPECT_EQ(d.UDYear->minimum(), 2019);
      EXPECT_EQ(d.UDYear->maximum(), 2021);
      EXPECT_EQ(d.GetScheduleYear(), static_cast<std::uint32_t>(shown));
      d.BCancel->click();
    });
    EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
      // Chosen before the preview is clicked, since the dialog proposes the year shown at that
      // moment.
      Choose(w.CBDepreciationYears, w.CBDepreciationYears->findText(QString::number(shown)));
      w.BPreview->click();
      w.BCancel->click();
    }));
  }
}

TEST_F(FixedAssetPrintingTest, TheCardAsPdfShowsTheAsset)
{
  Then<TFixedAssetPrintSettingsWnd>([](TFixedAssetPrintSettingsWnd& d) { d.BNext->click(); });
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    // Typed but never saved, as the window is cancelled: the PDF must take the name from the edit,
    // while 491 comes from the asset as it was stored.
    w.EName->setText(QStringLiteral("Frezarka pionowa FWD-32"));
    w.BPdf->click();
    w.BCancel->click();
  }));
  EXPECT_EQ(Printing->Opened, QStringList{QStringLiteral("karta.pdf")});
  const QString text = PdfTextOf(Printing->Saved, false);
  EXPECT_TRUE(text.contains(QStringLiteral("Frezarka pionowa FWD-32"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("491"))) << text.toStdString();
}

class FixedAssetDialogsTest : public TFixedAssetFixture {};

// Every dialog: its texts whole, its section naming its components, Enter
// confirming and Escape cancelling.
TEST_F(FixedAssetDialogsTest, DialogsShowTheirTextsAndAnswerEnterAndEscape)
{
  struct TCase {
    TBaseForm* Dialog;
    const char* Section;
  };
  // The months a recalculation may start from, each with its year; the
  // longest name of a month shown whole.
  Window.RecalculateDepreciationWnd()->SetMonths({{2017, 10}, {2017, 11}, {2017, 12}, {2018, 1}}, {2017, 10});
  const TCase cases[] = {
      {Window.FirstDepreciationYearWnd(), "FIRSTDEPRECIATIONYEARWND"},
      {Window.NextDepreciationYearWnd(), "NEXTDEPRECIATIONYEARWND"},
      {Window.RecalculateDepreciationWnd(), "RECALCULATEDEPRECIATIONWND"},
      {Window.FixedAssetPrintSettingsWnd(), "FIXEDASSETPRINTSETTINGSWND"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Section);
    TBaseForm& dialog = *c.Dialog;
    WindowTest::ExpectKeysNameComponents(dialog, c.Section);
    // Each dialog is run twice, so the second run also shows that it opens again after being
    // confirmed.
    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
      Runs.Actions.push_back([key](TBaseForm& form) {
        form.activateWindow();
        // Until the window is active there may be no focus widget for the key to go to. A failed
        // ASSERT leaves only this lambda, not the test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        WindowKit::ExpectNoCutText(form);
        WindowKit::ExpectFitsSmallScreen(form);
        if (key == Qt::Key_Return) WindowKit::SaveScreenshot(form);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, static_cast<Qt::Key>(key));
      });
      EXPECT_EQ(RunModal(dialog), key == Qt::Key_Return ? mrOk : mrCancel);
    }
  }
  WindowTest::ExpectKeysNameComponents(Window, "FIXEDASSETWND");
  EXPECT_EQ(Window.RecalculateDepreciationWnd()->CBMonth->itemText(0), QString::fromUtf8("październik 2017"));
  EXPECT_EQ(Window.RecalculateDepreciationWnd()->CBMonth->itemText(3), QString::fromUtf8("styczeń 2018"));
  // Item 2 is code 3 by the frame's index-plus-one rule, so a changed order of items would change
  // the meaning of stored codes.
  EXPECT_EQ(Window.DepreciationModeFrame->CBDepreciationMode->itemText(2), QStringLiteral("jednorazowa"));
  EXPECT_EQ(Window.DepreciationFrequencyFrame->CBDepreciationFrequency->itemText(1), QStringLiteral("kwartalnie"));
}

}  // namespace
