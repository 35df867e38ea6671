// The fixed asset window: the warnings on "Zapisz" and Cancel giving the
// asset back, the values and rates as shown and stored, the derived values
// following every change, text that is no number refused, the pages as
// pictures, Tab through every control of each page.
#include "tests/gui/records/FixedAssetTestSupport.h"
#include "tests/gui/records/CalculatorPrograms.h"

#include "foundation/Calculators.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/records/DepreciationModeFrame.h"
#include "gui/records/DepreciationMonthsFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <string>
#include <vector>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

using namespace FixedAssetTest;

class FixedAssetWndTest : public TFixedAssetFixture {};

// A new asset confirmed without name, symbol and document: the name is
// asked about first, then the symbol; No keeps the window open with every
// control already in the asset, and Cancel then gives the asset back as it
// was, its plan included.
TEST_F(FixedAssetWndTest, WarningsInOrderThenCancelGivesTheAssetBack)
{
  AddYear(*Asset, 2020, 10000, 12);
  const TDateTime entered = Asset->EntryDate;
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Środek trwały"));
    EXPECT_EQ(w.PageControl->currentWidget(), w.TSAsset);
    w.EInitialValue->setText(QStringLiteral("12 000"));
    w.ELiquidationReason->setText(QStringLiteral("  sprzedaż "));
    Boxes.Answers = {IDYES, IDYES, IDNO};
    w.BDeleteDepreciationYear->click();
    w.BOK->click();
    EXPECT_TRUE(w.isVisible()) << "No to a warning keeps the window open";
    EXPECT_EQ(BoxTexts(), (QStringList{Text("DeleteYearPrompt"), Text("NoName"), Text("NoSymbol")}));
    EXPECT_EQ(static_cast<Currency>(Asset->InitialValue), Zl(1200000));
    EXPECT_EQ(Asset->LiquidationReason.AsString(), QStringLiteral("sprzedaż"));
    EXPECT_TRUE(Asset->Years->FindYear(2020) == nullptr);
    w.BCancel->click();
  }));
  EXPECT_EQ(static_cast<Currency>(Asset->InitialValue), Currency());
  EXPECT_EQ(Asset->LiquidationReason.AsString(), QString());
  EXPECT_EQ(static_cast<TDateTime>(Asset->EntryDate), entered);
  ASSERT_NE(Asset->Years->FindYear(2020), nullptr);
  EXPECT_EQ(Asset->Years->FindYear(2020)->Months->GetBookedTotal(), Zl(120000));
}

TEST_F(FixedAssetWndTest, WarningsFollowTheMissingFields)
{
  struct TCase {
    const char* Name;
    std::function<void(TFixedAsset&)> Setup;
    QStringList Keys;
  };
  const auto complete = [](TFixedAsset& a) {
    a.Name = QStringLiteral("Tokarka");
    a.KstSymbol = QStringLiteral("491");
    a.AcquisitionDocument = QStringLiteral("FV 1/2021");
    a.EntryDate = EncodeDate(2021, 3, 1);
    a.Liquidated = false;
    a.LiquidationDate = 0.0;
    a.LiquidationReason = QString();
  };
  const TCase cases[] = {
      {"Complete", complete, {}},
      {"NoDocument", [&](TFixedAsset& a) { complete(a); a.AcquisitionDocument = QString(); }, {"NoDocument"}},
      {"NoRegistrationDate", [&](TFixedAsset& a) { complete(a); a.EntryDate = 0.0; }, {"NoRegistrationDate"}},
      {"LiquidatedWithoutReason",
       [&](TFixedAsset& a) {
         complete(a);
         a.Liquidated = true;
         // After the use date (today, 15.03.2021) and the entry.
         a.LiquidationDate = EncodeDate(2021, 3, 31);
       },
       {"NoLiquidationDetails"}},
      {"LiquidatedWithoutDate",
       [&](TFixedAsset& a) {
         complete(a);
         a.Liquidated = true;
         a.LiquidationReason = QStringLiteral("kradzież");
       },
       {"NoLiquidationDetails"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Boxes.Calls.clear();
    c.Setup(*Asset);
    EXPECT_TRUE(Run([](TFixedAssetWnd& w) { w.BOK->click(); }));
    QStringList expected;
    for (const QString& key : c.Keys) expected << Text(key.toLatin1().constData());
    EXPECT_EQ(BoxTexts(), expected);
  }
}

TEST_F(FixedAssetWndTest, ValuesAndRatesAreShownAndStoredInTheirFormats)
{
  Asset->InitialValue = Zl(1234567);
  Asset->Rate.SetValue(0.2);
  Asset->RateMultiplier.SetValue(2.0);
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    EXPECT_EQ(w.EInitialValue->text(), QString::fromUtf16(u"12\u00A0345,67"));
    EXPECT_EQ(w.EUpdatedInitialValue->text(), QString()) << "an updated value of 0 shows empty";
    EXPECT_EQ(w.EDepreciationRate->text(), QStringLiteral("20,0000"));
    EXPECT_EQ(w.EDepreciationMultiplier->text(), QStringLiteral("2,0000"));
    Activate(w);
    w.PageControl->setCurrentWidget(w.TSValues);
    w.EDepreciationRate->setFocus();
    w.EDepreciationRate->clear();
    QTest::keyClicks(w.EDepreciationRate, QStringLiteral("12,5"));
    EXPECT_EQ(w.EDepreciationRate->text(), QStringLiteral("12,5")) << "the edit typed in keeps its text";
    EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), 0.125);
    w.EUpdatedInitialValue->setText(QStringLiteral("15 000,5"));
    w.EPreviousDepreciation->setText(QStringLiteral("100.25"));
    w.BOK->click();
  }));
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), 0.125);
  EXPECT_EQ(static_cast<Currency>(Asset->UpdatedInitialValue), Zl(1500050));
  EXPECT_EQ(static_cast<Currency>(Asset->PriorDepreciation), Zl(10025));
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    EXPECT_EQ(w.EDepreciationRate->text(), QStringLiteral("12,5000"));
    w.EUpdatedInitialValue->clear();
    w.BOK->click();
  }));
  EXPECT_EQ(static_cast<Currency>(Asset->UpdatedInitialValue), Currency()) << "an empty edit stores 0";
}

// An amount the asset holds with four decimals stays whole while other
// fields change; typed over, it is read in grosze.
TEST_F(FixedAssetWndTest, AnAmountShownUnchangedKeepsItsFourDecimals)
{
  Asset->PriorDepreciation = Currency::FromRaw(1001234);
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    EXPECT_EQ(w.EPreviousDepreciation->text(), QStringLiteral("100,12"));
    w.EInitialValue->setText(QStringLiteral("5000"));
    w.BOK->click();
  }));
  EXPECT_EQ(static_cast<Currency>(Asset->PriorDepreciation), Currency::FromRaw(1001234));
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EPreviousDepreciation->setText(QStringLiteral("100,13"));
    w.BOK->click();
  }));
  EXPECT_EQ(static_cast<Currency>(Asset->PriorDepreciation), Zl(10013));
}

// The calculator button is greyed, its tip saying why, while the
// calculator's program is missing, as the menu's calculators are; this is
// decided each time the window is shown.
TEST_F(FixedAssetWndTest, CalculatorButtonIsGreyedWithTheReasonWhileItsProgramIsMissing)
{
  RecordsTest::TCalculatorPrograms programs;
  for (const bool present : {false, true, false}) {
    SCOPED_TRACE(present);
    programs.Put(cvtDepreciation, QStringLiteral("amortyzacja"), present);
    EXPECT_FALSE(Run([present](TFixedAssetWnd& w) {
      w.PageControl->setCurrentWidget(w.TSValues);
      EXPECT_EQ(w.BCalculator->isEnabled(), present);
      EXPECT_EQ(w.BCalculator->toolTip(),
                present ? QString() : QStringLiteral("Kalkulator nie jest zainstalowany: nie znaleziono jego programu."));
      if (!present) WindowKit::SaveScreenshot(w, QStringLiteral("FixedAssetWnd-NoCalculator"));
      w.BCancel->click();
    }));
  }
  EXPECT_TRUE(Boxes.Calls.empty());
}

// The depreciation so far and the value left follow the values, the
// liquidated flag, the previous depreciation and the months.
TEST_F(FixedAssetWndTest, DerivedValuesFollowEveryChange)
{
  Asset->InitialValue = Zl(1200000);
  AddYear(*Asset, 2021, 20000, 2);
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    const auto shown = [&w] {
      return QStringList{w.ETotalBookedDepreciation->text(), w.EPendingDepreciationAmount->text()};
    };
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("400,00"), QString::fromUtf16(u"11\u00A0600,00")}));
    w.EImprovementValue->setText(QStringLiteral("1000"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("400,00"), QString::fromUtf16(u"12\u00A0600,00")}));
    w.EUpdatedInitialValue->setText(QStringLiteral("10000"));
    w.EPreviousDepreciation->setText(QStringLiteral("50"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("450,00"), QString::fromUtf16(u"10\u00A0550,00")}));
    w.PageControl->setCurrentWidget(w.TSPlan);
    TSmartListItem* march = w.DepreciationMonthsFrame->ListView()->Items()->Items(2);
    march->SetValues(2, VarBool(true));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("650,00"), QString::fromUtf16(u"10\u00A0350,00")}));
    // Sold: what is left is the value less the charges through the month
    // of the sale, booked or not; without a date only the booked ones
    // count, January - March, 3 x 200,00: 11 000,00 - 50,00 - 600,00 =
    // 10 350,00. Sold on 31.03.2021: less January - March, so 10 350,00;
    // on 28.02.2021 less January and February, 10 550,00, the booked
    // March now after the sale.
    w.CBLiquidated->click();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("650,00"), QString::fromUtf16(u"10\u00A0350,00")}));
    EXPECT_TRUE(w.LiquidationDateFrame->isEnabled());
    w.LiquidationDateFrame->EDate->setText(QStringLiteral("28.02.2021"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("450,00"), QString::fromUtf16(u"10\u00A0550,00")}));
    w.LiquidationDateFrame->EDate->setText(QStringLiteral("31.03.2021"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("650,00"), QString::fromUtf16(u"10\u00A0350,00")}));
    w.BOK->click();
  }));
  EXPECT_TRUE(Asset->Years->FindYear(2021)->Months->FindMonth(3)->Booked);
}

// Text that is no number is marked, keeps the value the asset had and stops
// "Zapisz" with a message naming the field, on its page.
TEST_F(FixedAssetWndTest, TextThatIsNoNumberOrNoDateIsRefusedNotStored)
{
  Asset->Name = QStringLiteral("Tokarka");
  Asset->KstSymbol = QStringLiteral("491");
  Asset->AcquisitionDocument = QStringLiteral("FV 1/2021");
  Asset->InitialValue = Zl(500000);
  Asset->Rate.SetValue(0.1);
  AddYear(*Asset, 2021, 1000);
  struct TCase {
    const char* Name;
    std::function<QString(TFixedAssetWnd&)> Spoil;  // the field's label
  };
  const TCase cases[] = {
      {"InitialValue", [](TFixedAssetWnd& w) { w.EInitialValue->setText(QStringLiteral("5 000 zł")); return w.LInitialValue->text(); }},
      {"Rate", [](TFixedAssetWnd& w) { w.EDepreciationRate->setText(QStringLiteral("abc")); return w.LDepreciationRate->text(); }},
      {"Multiplier", [](TFixedAssetWnd& w) { w.EDepreciationMultiplier->setText(QStringLiteral("1,2,3")); return w.LDepreciationMultiplier->text(); }},
      {"AcquisitionDate",
       [](TFixedAssetWnd& w) { w.AcquisitionDateFrame->EDate->setText(QStringLiteral("2021-13-40")); return w.LAcquisitionDate->text(); }},
      {"UseDate", [](TFixedAssetWnd& w) { w.UseDateFrame->EDate->setText(QStringLiteral("32.01.2021")); return w.LUseDate->text(); }},
      {"MonthAmount",
       [](TFixedAssetWnd& w) {
         w.DepreciationMonthsFrame->ListView()->Items()->Items(0)->SetValues(1, QStringLiteral("dziesięć"));
         return QStringLiteral("Kwota (styczeń)");
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Boxes.Calls.clear();
    EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
      QString label = c.Spoil(w);
      label.remove(u'&');
      while (label.endsWith(u':')) label.chop(1);
      EXPECT_EQ(static_cast<Currency>(Asset->InitialValue), Zl(500000));
      EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), 0.1);
      EXPECT_DOUBLE_EQ(static_cast<double>(Asset->RateMultiplier), 1.0);
      EXPECT_EQ(Asset->Years->FindYear(2021)->Months->FindMonth(1)->Amount, Zl(1000));
      w.EPreviousDepreciation->setText(QStringLiteral("1"));
      EXPECT_TRUE(w.isVisible());
      w.BOK->click();
      EXPECT_TRUE(w.isVisible()) << "Zapisz is refused";
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      EXPECT_TRUE(Boxes.Calls[0].Text.contains(label)) << Boxes.Calls[0].Text.toStdString();
      EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONERROR);
      w.BCancel->click();
    }));
  }
}

// A new asset's first charge date follows the date it was taken into use:
// the last day of the month after it, until the user sets a date of their
// own, which then stays.
TEST_F(FixedAssetWndTest, FirstChargeDateFollowsTheUseDateUntilSetByHand)
{
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    EXPECT_EQ(w.DepreciationStartFrame->GetDate(), EncodeDate(2021, 4, 30));
    struct TStep {
      const char* UseDate;
      const char* TypedStart;  // null: nothing typed
      TDateTime Expected;
    };
    const TStep steps[] = {
        {"15.01.2019", nullptr, EncodeDate(2019, 2, 28)},
        {"10.03.2019", nullptr, EncodeDate(2019, 4, 30)},
        {"31.12.2019", nullptr, EncodeDate(2020, 1, 31)},
        {"10.03.2019", "31.05.2019", EncodeDate(2019, 5, 31)},
        {"01.02.2019", nullptr, EncodeDate(2019, 5, 31)},
    };
    for (const TStep& step : steps) {
      SCOPED_TRACE(step.UseDate);
      if (step.TypedStart != nullptr) w.DepreciationStartFrame->EDate->setText(QLatin1String(step.TypedStart));
      w.UseDateFrame->EDate->setText(QLatin1String(step.UseDate));
      EXPECT_EQ(w.DepreciationStartFrame->GetDate(), step.Expected);
    }
    w.BOK->click();
  }));
  EXPECT_EQ(static_cast<TDateTime>(Asset->UseDate), EncodeDate(2019, 2, 1));
  EXPECT_EQ(static_cast<TDateTime>(Asset->DepreciationStartDate), EncodeDate(2019, 5, 31));
  // Opened again, the date of the user's own still stays.
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    w.UseDateFrame->EDate->setText(QStringLiteral("15.01.2019"));
    EXPECT_EQ(w.DepreciationStartFrame->GetDate(), EncodeDate(2019, 5, 31));
    w.BOK->click();
  }));
}

// A first charge before the asset was taken into use is refused, on
// "Zapisz" and before a year of the plan is computed.
TEST_F(FixedAssetWndTest, FirstChargeBeforeTheUseDateIsRefused)
{
  Asset->UseDate = EncodeDate(2019, 3, 10);
  Asset->DepreciationStartDate = EncodeDate(2019, 2, 28);
  Asset->InitialValue = Zl(1200000);
  Asset->Rate.SetValue(0.2);
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    for (QPushButton* button : {w.BOK, w.BAddNextDepreciationYear}) {
      SCOPED_TRACE(button->objectName().toStdString());
      Boxes.Calls.clear();
      w.PageControl->setCurrentWidget(w.TSAsset);
      button->click();
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(BoxTexts(), QStringList{Text("FirstChargeBeforeUse")});
      ASSERT_FALSE(Boxes.Calls.empty());
      EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONERROR);
      EXPECT_EQ(w.PageControl->currentWidget(), w.TSValues);
      EXPECT_EQ(Asset->Years->GetCount(), 0);
    }
    w.BCancel->click();
  }));
  EXPECT_FALSE(Text("FirstChargeBeforeUse").isEmpty());
}

TEST_F(FixedAssetWndTest, EscapeCancelsAndEnterSaves)
{
  Asset->Name = QStringLiteral("Tokarka");
  Asset->KstSymbol = QStringLiteral("491");
  Asset->AcquisitionDocument = QStringLiteral("FV 1/2021");
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    Activate(w);
    w.EName->setText(QStringLiteral("Frezarka"));
    QTest::keyClick(&w, Qt::Key_Escape);
  }));
  EXPECT_FALSE(LeftOpen());
  EXPECT_EQ(Asset->Name.AsString(), QStringLiteral("Tokarka"));
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    Activate(w);
    EXPECT_EQ(w.focusWidget(), w.EName);
    w.EName->setText(QStringLiteral("Frezarka"));
    QTest::keyClick(w.EName, Qt::Key_Return);
  }));
  EXPECT_EQ(Asset->Name.AsString(), QStringLiteral("Frezarka"));
}

TEST_F(FixedAssetWndTest, PagesShowEveryTextWhole)
{
  Asset->Name = QStringLiteral("Tokarka uniwersalna TUR-50");
  Asset->InitialValue = Zl(4599900);
  Asset->Rate.SetValue(0.1);
  AddYear(*Asset, 2021, 38333, 3);
  WindowTest::ExpectKeysNameComponents(Window, "FIXEDASSETWND");
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& w = static_cast<TFixedAssetWnd&>(form);
    WindowKit::ExpectFitsSmallScreen(w);
    for (QWidget* page : {w.TSAsset, w.TSValues, w.TSPlan}) {
      w.PageControl->setCurrentWidget(page);
      w.layout()->activate();
      WindowKit::ExpectNoCutText(w);
      WindowKit::SaveScreenshot(w, QStringLiteral("FixedAssetWnd_") + page->objectName());
    }
    w.BCancel->click();
  });
  RunFixedAsset(Window, *Asset);
}

// Tab walks each page of the card down its form and on through the buttons
// under the pages, Zapisz and Anuluj included, back to the page tabs;
// Shift+Tab walks it backwards. A date goes with its calendar button (and
// the sale date with its clear button). The print buttons and the
// calculator are stops while they can be used (greyed without a printer or
// the calculator's program).
TEST_F(FixedAssetWndTest, TabReachesEveryControlOfEachPage)
{
  Asset->Liquidated = true;  // its date and reason can be typed
  AddYear(*Asset, 2021, 38333, 3);
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    Activate(w);
    QWidget* tabs = w.PageControl->tabBar();
    const std::vector<QWidget*> buttons{w.BPreview, w.BPrint, w.BPdf, w.BPrinter, w.BOK, w.BCancel};
    const struct {
      QWidget* Page;
      std::vector<QWidget*> Controls;
    } pages[] = {
        {w.TSAsset,
         {w.EName, w.ESymbol, w.AcquisitionDateFrame->EDate, w.AcquisitionDateFrame->BChange, w.EDocument,
          w.UseDateFrame->EDate, w.UseDateFrame->BChange, w.RegistrationDateFrame->EDate,
          w.RegistrationDateFrame->BChange, w.CBLiquidated, w.LiquidationDateFrame->EDate,
          w.LiquidationDateFrame->BChange, w.LiquidationDateFrame->BClear, w.ELiquidationReason}},
        {w.TSValues,
         {w.EInitialValue, w.EUpdatedInitialValue, w.EImprovementValue, w.DepreciationModeFrame->CBDepreciationMode,
          w.DepreciationFrequencyFrame->CBDepreciationFrequency, w.EDepreciationRate, w.EDepreciationMultiplier,
          w.DepreciationStartFrame->EDate, w.DepreciationStartFrame->BChange, w.EPreviousDepreciation,
          w.BCalculator}},
        {w.TSPlan,
         {w.CBDepreciationYears, w.BAddNextDepreciationYear, w.BDeleteDepreciationYear,
          w.DepreciationMonthsFrame->ListView(), w.DepreciationMonthsFrame->BRecalculate}},
    };
    const auto names = [](const std::vector<QWidget*>& controls) {
      std::string text;
      for (const QWidget* c : controls)
        text += (c->parentWidget() ? c->parentWidget()->objectName() + u'.' : QString()).toStdString() +
                c->objectName().toStdString() + ' ';
      return text;
    };
    for (const auto& page : pages) {
      SCOPED_TRACE(page.Page->objectName().toStdString());
      w.PageControl->setCurrentWidget(page.Page);
      std::vector<QWidget*> expected{tabs};
      for (QWidget* control : page.Controls)
        if (control->isEnabled()) expected.push_back(control);
      for (QWidget* button : buttons)
        if (button->isEnabled()) expected.push_back(button);
      EXPECT_TRUE(std::find(expected.begin(), expected.end(), w.BOK) != expected.end());
      for (const bool forward : {true, false}) {
        tabs->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> walked;
        for (std::size_t i = 0; i < expected.size() + 2; ++i) {
          walked.push_back(QApplication::focusWidget());
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
          if (QApplication::focusWidget() == tabs) break;
        }
        std::vector<QWidget*> order = expected;
        if (!forward) std::reverse(order.begin() + 1, order.end());
        EXPECT_EQ(names(walked), names(order)) << (forward ? "Tab" : "Shift+Tab");
      }
    }
    w.BCancel->click();
  }));
}

}  // namespace
