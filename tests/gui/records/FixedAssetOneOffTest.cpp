// The one-off write-off in the fixed asset window after its year is made:
// No to the question of "Przelicz niezaksięgowane" leaves no one-off charge
// of that recalculation, Zapisz asks again once the KŚT symbol or the value
// changed since the write-off was last checked, the write-off goes to the
// month its first charge date names unless the book holds it elsewhere, a
// value change the plan no longer charges is told, and a write-off booked
// keeps the method.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/RecalculateDepreciationWnd.h"
#include "ledger/LedgerCodes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using namespace FixedAssetTest;

// A hall written off at once: 212 000,00, taken into use on 20 August 2016,
// the whole value charged in September 2016, its first charge. The limit of
// the one-off write-offs of 2016 is 212 000 zł, so in group 4 (491) it is
// within the limit to the grosz.
class FixedAssetOneOffTest : public TFixedAssetFixture {
protected:
  FixedAssetOneOffTest()
  {
    Asset->Name = QStringLiteral("Hala magazynowa");
    Asset->KstSymbol = QStringLiteral("491");
    Asset->AcquisitionDocument = QStringLiteral("FV 8/2016");
    Asset->UseDate = EncodeDate(2016, 8, 20);
    Asset->EntryDate = EncodeDate(2016, 8, 20);
    Asset->InitialValue = Zl(21200000);
    Asset->Method = Zkdataspace::DepreciationMethod::OneOff;
    Asset->Frequency = 0u;
    Asset->DepreciationStartDate = EncodeDate(2016, 9, 30);
    AddYear(*Asset, 2016, 0)->Months->FindMonth(9)->Amount = Zl(21200000);
  }
  TDepreciationYear& Year2016() { return *Asset->Years->FindYear(2016); }
  std::vector<Currency> September(qint64 grosze)
  {
    std::vector<Currency> months(12, Currency());
    months[8] = Zl(grosze);
    return months;
  }
  QString GroupWarning(const char* symbol) const
  {
    return LngTextWithArgs("FIXEDASSETWNDMESSAGES", "OneOffGroup", {QLatin1String(symbol)}) +
           QStringLiteral("\n\n") + Text("OneOffGoOn");
  }
  QString LimitWarning(qint64 totalGrosze) const
  {
    return LngTextWithArgs("FIXEDASSETWNDMESSAGES", "OneOffOverLimit",
                           {QStringLiteral("2016"), MoneyText(Zl(totalGrosze)), MoneyText(Zl(21200000))}) +
           QStringLiteral("\n\n") + Text("OneOffGoOn");
  }
};

// KŚT 101 typed, then "Przelicz niezaksięgowane" from January: the window
// warns that a building is no one-off asset. No (the default) takes
// September's 212 000,00 out of the plan and says so; Zapisz then stores the
// empty year without asking, since no one-off charge is left. Yes charges
// September again and Zapisz does not ask a second time.
TEST_F(FixedAssetOneOffTest, NoToTheRecalculationsQuestionLeavesNoOneOffCharge)
{
  const QString dropped = LngTextWithArgs(
      "FIXEDASSETWNDMESSAGES", "OneOffDropped",
      {QString::fromUtf8("wrzesień 2016: 0,00 zł (było 212\u00A0000,00 zł)\nRazem 0,00 zł (było 212\u00A0000,00 zł).")});
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "yes" : "no");
    Asset->KstSymbol = QStringLiteral("491");
    Year2016().Months->FindMonth(9)->Amount = Zl(21200000);
    Boxes.Calls.clear();
    Boxes.Answers = {answer};
    Then<TRecalculateDepreciationWnd>([](TRecalculateDepreciationWnd& d) {
      Choose(d.CBMonth, 0);
      d.BNext->click();
    });
    EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
      w.ESymbol->setText(QStringLiteral("101"));
      w.DepreciationMonthsFrame->BRecalculate->click();
      w.BOK->click();
    }));
    ASSERT_GE(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, GroupWarning("101"));
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
    if (answer == IDNO) {
      ASSERT_EQ(Boxes.Calls.size(), 2u) << "told, and not asked again at Zapisz";
      EXPECT_EQ(Boxes.Calls[1].Text, dropped);
      EXPECT_EQ(Amounts(Year2016()), September(0));
    } else {
      EXPECT_EQ(Boxes.Calls.size(), 1u) << "not asked again at Zapisz";
      EXPECT_EQ(Amounts(Year2016()), September(21200000));
    }
    EXPECT_EQ(Asset->KstSymbol.AsString(), QStringLiteral("101"));
  }
}

// Zapisz of the hall with September still to book asks again when the KŚT
// symbol or the value changed since the window opened; No (the default)
// keeps the window open and stores nothing. Unchanged, within the groups
// and the limit, or with September booked, nothing is asked. A changed
// value saved (212 000,01 with Yes, 211 999,99 without a question) is
// September's write-off from then on.
TEST_F(FixedAssetOneOffTest, ZapiszAsksAgainWhenTheGroupOrTheValueChanged)
{
  struct TCase {
    const char* Name;
    const char* StoredSymbol;
    const char* TypedSymbol;  // null: left as stored
    qint64 TypedValue;        // grosze; 0: left as stored
    bool SeptemberBooked;
    int Answer;
    bool Asked;
    bool Saved;
  };
  const TCase cases[] = {
      {"BuildingTypedNo", "491", "101", 0, false, IDNO, true, false},
      {"BuildingTypedYes", "491", "101", 0, false, IDYES, true, true},
      // 212 000,01 is a grosz over the limit of 2016.
      {"ValueOverTheLimitNo", "491", nullptr, 21200001, false, IDNO, true, false},
      {"ValueOverTheLimitYes", "491", nullptr, 21200001, false, IDYES, true, true},
      // Stored as a building in an earlier opening, where it was answered.
      {"StoredBuildingUnchanged", "101", nullptr, 0, false, IDNO, false, true},
      {"AnotherAllowedGroup", "491", "803", 0, false, IDNO, false, true},
      {"ValueWithinTheLimit", "491", nullptr, 21199999, false, IDNO, false, true},
      // A write-off in the book already is not asked about.
      {"BuildingTypedChargeBooked", "491", "101", 0, true, IDNO, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset->KstSymbol = QLatin1String(c.StoredSymbol);
    Asset->InitialValue = Zl(21200000);
    Year2016().Months->FindMonth(9)->Amount = Zl(21200000);
    Year2016().Months->FindMonth(9)->Booked = c.SeptemberBooked;
    Boxes.Calls.clear();
    Runs.Calls.clear();
    Boxes.Answers = {c.Answer};
    bool keptOpen = false;
    const bool saved = Run([&c, &keptOpen](TFixedAssetWnd& w) {
      if (c.TypedSymbol != nullptr) w.ESymbol->setText(QLatin1String(c.TypedSymbol));
      if (c.TypedValue != 0) w.EInitialValue->SetValue(Zl(c.TypedValue));
      w.BOK->click();
      keptOpen = w.isVisible();
      if (!keptOpen) return;
      // Back on the asset's tab at its KŚT symbol; then the typing is dropped.
      EXPECT_EQ(w.PageControl->currentWidget(), w.TSAsset);
      w.BCancel->click();
    });
    EXPECT_EQ(saved, c.Saved);
    EXPECT_EQ(keptOpen, !c.Saved);
    const QString expected = c.TypedValue > 21200000 ? LimitWarning(c.TypedValue) : GroupWarning("101");
    // Asked, and when kept open, the drop question of Anuluj after it.
    ASSERT_EQ(Boxes.Calls.size(), (c.Asked ? 1u : 0u) + (keptOpen ? 1u : 0u));
    if (c.Asked) {
      EXPECT_EQ(Boxes.Calls[0].Text, expected);
      EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
    }
    // Nothing typed reaches the asset unless saved. Saved with a new value
    // (after Yes, or with nothing to ask), September's write-off still to
    // book follows it: the whole value is written off at once; otherwise
    // the plan is as it was.
    const qint64 value = c.Saved && c.TypedValue != 0 ? c.TypedValue : 21200000;
    EXPECT_EQ(Asset->KstSymbol.AsString(),
              QLatin1String(c.Saved && c.TypedSymbol != nullptr ? c.TypedSymbol : c.StoredSymbol));
    EXPECT_EQ(static_cast<Currency>(Asset->InitialValue), Zl(value));
    EXPECT_EQ(Amounts(Year2016()), September(value));
  }
}

// A changed value saved is followed only by the write-off still to book,
// and only once. September booked, an improvement of 5 000,00 typed with its
// write-off in November: the booked 212 000,00 stays as the book holds it
// (it became 5 000,00, the value left). The value 211 999,99 typed with the
// first charge moved to 31.10.2016: October charges it and September
// nothing (September kept 212 000,00 beside it, the value twice).
TEST_F(FixedAssetOneOffTest, ZapiszFollowsAChangedValueInTheChargeStillToBookOnly)
{
  struct TCase {
    const char* Name;
    bool SeptemberBooked;
    qint64 November;     // grosze stored for November, unbooked
    qint64 Improvement;  // grosze typed; 0: none
    qint64 Value;        // grosze typed; 0: left as stored
    const char* FirstCharge;  // typed; null: left as stored
    std::vector<std::pair<int, qint64>> Expected;  // the months with a charge
  };
  const TCase cases[] = {
      {"ImprovementWrittenOffInNovember", true, 500000, 500000, 0, nullptr, {{9, 21200000}, {11, 500000}}},
      {"FirstChargeMovedToOctober", false, 0, 0, 21199999, "31.10.2016", {{10, 21199999}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset->InitialValue = Zl(21200000);
    Asset->ImprovementValue = Currency();
    Asset->DepreciationStartDate = EncodeDate(2016, 9, 30);
    for (std::uint32_t m = 1; m <= 12; ++m) Year2016().Months->FindMonth(m)->Amount = Currency();
    Year2016().Months->FindMonth(9)->Amount = Zl(21200000);
    Year2016().Months->FindMonth(9)->Booked = c.SeptemberBooked;
    Year2016().Months->FindMonth(11)->Amount = Zl(c.November);
    Boxes.Calls.clear();
    EXPECT_TRUE(Run([&c](TFixedAssetWnd& w) {
      if (c.Improvement != 0) w.EImprovementValue->SetValue(Zl(c.Improvement));
      if (c.Value != 0) w.EInitialValue->SetValue(Zl(c.Value));
      if (c.FirstCharge != nullptr) w.DepreciationStartFrame->EDate->setText(QLatin1String(c.FirstCharge));
      w.BOK->click();
    }));
    EXPECT_TRUE(Boxes.Calls.empty());
    std::vector<Currency> expected(12, Currency());
    for (const auto& [month, grosze] : c.Expected) expected[month - 1] = Zl(grosze);
    EXPECT_EQ(Amounts(Year2016()), expected);
    EXPECT_EQ(static_cast<bool>(Year2016().Months->FindMonth(9)->Booked), c.SeptemberBooked);
  }
}

// "Linia do cięcia płyt", 212 000,00 written off at once in October 2016,
// its first charge date typed anew as 30.09.2016 › Zapisz, beside a machine
// charging 2 027,77 every month. October unbooked: the write-off goes to
// September without a question, and September's depreciation comes to
// 212 000,00 + 2 027,77 = 214 027,77, October's to the machine's 2 027,77.
// October booked: Zapisz names it and says it stays; No (the default) keeps
// the window at the date, Yes saves the date with the plan as it was.
TEST_F(FixedAssetOneOffTest, TheWriteOffFollowsItsDateUnlessBooked)
{
  TFixedAsset* machine = Record.Assets->AddNewItem();
  machine->InitialValue = Zl(24333240);
  AddYear(*machine, 2016, 202777);
  Asset->Name = QString::fromUtf8("Linia do cięcia płyt");
  const QString told = LngTextWithArgs(
      "FIXEDASSETWNDMESSAGES", "OneOffElsewhere",
      {QStringLiteral("30.09.2016"),
       LngTextWithArgs("FIXEDASSETWNDMESSAGES", "OneOffChargeBooked",
                       {QString::fromUtf8("październik 2016"), MoneyText(Zl(21200000))}),
       LngTextWithArgs("FIXEDASSETWNDMESSAGES", "OneOffBookedStays", {QString::fromUtf8("wrzesień 2016")})});
  EXPECT_TRUE(told.contains(QString::fromUtf8("październik 2016: 212\u00A0000,00 zł (zaksięgowano)")))
      << told.toStdString();
  struct TCase {
    const char* Name;
    bool OctoberBooked;
    int Answer;
    bool Saved;
    int ChargedMonth;  // 1-12
    qint64 September;  // the month's depreciation of the record, grosze
    qint64 October;
  };
  const TCase cases[] = {
      {"OctoberUnbooked", false, IDNO, true, 9, 21402777, 202777},
      {"OctoberBookedNo", true, IDNO, false, 10, 202777, 21402777},
      {"OctoberBookedYes", true, IDYES, true, 10, 202777, 21402777},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset->DepreciationStartDate = EncodeDate(2016, 10, 31);
    for (std::uint32_t m = 1; m <= 12; ++m) Year2016().Months->FindMonth(m)->Amount = Currency();
    Year2016().Months->FindMonth(10)->Amount = Zl(21200000);
    Year2016().Months->FindMonth(10)->Booked = c.OctoberBooked;
    Boxes.Calls.clear();
    Boxes.Answers = {c.Answer};
    bool keptAtTheDate = false;
    EXPECT_EQ(Run([&](TFixedAssetWnd& w) {
                Activate(w);
                w.DepreciationStartFrame->EDate->setText(QStringLiteral("30.09.2016"));
                w.BOK->click();
                if (!w.isVisible()) return;
                keptAtTheDate = w.PageControl->currentWidget() == w.TSValues &&
                                w.focusWidget() == w.DepreciationStartFrame->EDate;
                Boxes.Answers = {IDYES};  // drop the typing
                w.BCancel->click();
              }),
              c.Saved);
    EXPECT_EQ(keptAtTheDate, !c.Saved);
    if (c.OctoberBooked) {
      ASSERT_FALSE(Boxes.Calls.empty());
      EXPECT_EQ(Boxes.Calls[0].Text, told);
      EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
    } else {
      EXPECT_TRUE(Boxes.Calls.empty());
    }
    EXPECT_EQ(static_cast<TDateTime>(Asset->DepreciationStartDate),
              c.Saved ? EncodeDate(2016, 9, 30) : EncodeDate(2016, 10, 31));
    std::vector<Currency> expected(12, Currency());
    expected[c.ChargedMonth - 1] = Zl(21200000);
    EXPECT_EQ(Amounts(Year2016()), expected);
    EXPECT_EQ(Record.GetMonthDepreciationTotal(2016, 9), Zl(c.September));
    EXPECT_EQ(Record.GetMonthDepreciationTotal(2016, 10), Zl(c.October));
  }
}

// September's write-off booked, then the value changed: no month of the plan
// is left to charge the change. Improved by 5 000,00, 217 000,00 - 212 000,00
// stays uncharged; lowered to 211 000,00, September charged 1 000,00 beyond
// it. Zapisz says so with what to do; No (the default) keeps the window at
// the value, Yes saves it. A value the write-off still to book follows
// (September unbooked, lowered to 211 000,00) is not told.
TEST_F(FixedAssetOneOffTest, AValueChangeNoMonthChargesIsTold)
{
  const auto figures = [](qint64 after, qint64 difference) {
    return QStringList{MoneyText(Zl(21200000)), MoneyText(Zl(after)), MoneyText(Zl(21200000)), MoneyText(Zl(difference))};
  };
  const QString improved = LngTextWithArgs("FIXEDASSETWNDMESSAGES", "UnchargedValue", figures(21700000, 500000)) +
                           QStringLiteral("\n\n") + Text("UnchargedOneOff") + QStringLiteral("\n\n") +
                           Text("UnchargedValueSave");
  const QString lowered = LngTextWithArgs("FIXEDASSETWNDMESSAGES", "ChargedBeyondValue", figures(21100000, 100000)) +
                          QStringLiteral("\n\n") + Text("UnchargedValueSave");
  EXPECT_TRUE(improved.contains(QString::fromUtf8("5\u00A0000,00 zł nie zostanie odpisane"))) << improved.toStdString();
  struct TCase {
    const char* Name;
    bool SeptemberBooked;
    qint64 Improvement;  // grosze typed; 0: none
    qint64 Value;        // grosze typed; 0: left as stored
    int Answer;
    const QString* Told;  // null: nothing said
    bool Saved;
    qint64 September;
  };
  const TCase cases[] = {
      {"ImprovedNo", true, 500000, 0, IDNO, &improved, false, 21200000},
      {"ImprovedYes", true, 500000, 0, IDYES, &improved, true, 21200000},
      {"LoweredYes", true, 0, 21100000, IDYES, &lowered, true, 21200000},
      {"LoweredUnbooked", false, 0, 21100000, IDNO, nullptr, true, 21100000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset->InitialValue = Zl(21200000);
    Asset->ImprovementValue = Currency();
    Year2016().Months->FindMonth(9)->Amount = Zl(21200000);
    Year2016().Months->FindMonth(9)->Booked = c.SeptemberBooked;
    Boxes.Calls.clear();
    Boxes.Answers = {c.Answer};
    bool keptAtTheValue = false;
    EXPECT_EQ(Run([&](TFixedAssetWnd& w) {
                Activate(w);
                if (c.Improvement != 0) w.EImprovementValue->SetValue(Zl(c.Improvement));
                if (c.Value != 0) w.EInitialValue->SetValue(Zl(c.Value));
                w.BOK->click();
                if (!w.isVisible()) return;
                keptAtTheValue = w.PageControl->currentWidget() == w.TSValues && w.focusWidget() == w.EInitialValue;
                Boxes.Answers = {IDYES};  // drop the typing
                w.BCancel->click();
              }),
              c.Saved);
    EXPECT_EQ(keptAtTheValue, !c.Saved);
    if (c.Told != nullptr) {
      ASSERT_FALSE(Boxes.Calls.empty());
      EXPECT_EQ(Boxes.Calls[0].Text, *c.Told);
      EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
    } else {
      EXPECT_TRUE(Boxes.Calls.empty());
    }
    EXPECT_EQ(Asset->GetGrossValue(), Zl(c.Saved ? 21200000 + c.Improvement - (c.Value != 0 ? 21200000 - c.Value : 0)
                                                 : 21200000));
    EXPECT_EQ(Amounts(Year2016()), September(c.September));
  }
}

// September's write-off booked, the method switched to the straight line
// at 10 %: Zapisz refuses, naming the write-off and the month, and sets the
// method, rate and first charge back, with the focus on the method; a second
// Zapisz saves the hall as a one-off with September untouched. With
// September not booked the straight line is saved without that warning.
TEST_F(FixedAssetOneOffTest, AMethodChangedAfterTheWriteOffIsBookedIsRefused)
{
  const QString refused =
      Msg("OneOffMethodStays", {MoneyText(Zl(21200000)), QString::fromUtf8("wrzesień 2016")});
  EXPECT_TRUE(refused.contains(QStringLiteral("art. 22h ust. 2"))) << refused.toStdString();
  for (const bool booked : {true, false}) {
    SCOPED_TRACE(booked ? "booked" : "not booked");
    Asset->Method = Zkdataspace::DepreciationMethod::OneOff;
    Asset->Frequency = 0u;
    Asset->Rate.SetValue(0.0);
    Asset->DepreciationStartDate = EncodeDate(2016, 9, 30);
    Year2016().Months->FindMonth(9)->Amount = Zl(21200000);
    Year2016().Months->FindMonth(9)->Booked = booked;
    Boxes.Calls.clear();
    bool keptAtTheMethod = false;
    int methodShown = -1;
    EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
      Activate(w);
      w.PageControl->setCurrentWidget(w.TSValues);
      Choose(w.DepreciationModeFrame->CBDepreciationMode, 0);
      w.EDepreciationRate->SetValue(Currency(10.0));
      w.BOK->click();
      if (!w.isVisible()) return;
      keptAtTheMethod = w.PageControl->currentWidget() == w.TSValues &&
                        w.DepreciationModeFrame->isAncestorOf(w.focusWidget());
      methodShown = w.DepreciationModeFrame->CBDepreciationMode->currentIndex();
      WindowKit::SaveScreenshot(w, QStringLiteral("FixedAssetOneOffMethodKept"));
      w.BOK->click();
    }));
    EXPECT_EQ(keptAtTheMethod, booked);
    EXPECT_EQ(BoxTexts().contains(refused), booked);
    if (booked) {
      EXPECT_EQ(methodShown, 2) << "jednorazowa shown again";
      EXPECT_EQ(static_cast<std::uint32_t>(Asset->Method), Zkdataspace::DepreciationMethod::OneOff);
      EXPECT_EQ(static_cast<TDateTime>(Asset->DepreciationStartDate), EncodeDate(2016, 9, 30));
      EXPECT_EQ(Amounts(Year2016()), September(21200000));
      EXPECT_TRUE(Year2016().Months->FindMonth(9)->Booked);
    } else {
      EXPECT_EQ(static_cast<std::uint32_t>(Asset->Method), Zkdataspace::DepreciationMethod::StraightLine);
    }
  }
}

}  // namespace
