// A value changed while the plan's last year still has months to book:
// Zapisz names the months that charge the old value, recalculates them from
// the month the user confirms or saves them as they are, never silently. A
// new asset whose plan is under way saves without a question.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/FirstDepreciationYearWnd.h"
#include "gui/records/RecalculateDepreciationWnd.h"
#include "ledger/LedgerCodes.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// Named: the unity build joins this file with others holding helpers alike.
namespace FixedAssetValueChange {

using namespace FixedAssetTest;

QString ValueText(const char* key, const QStringList& args = {})
{
  return LngTextWithArgs("FIXEDASSETWNDMESSAGES", key, args);
}

// The van: 80 000,00 at 20 % from January 2017, 16 000,00 a year, 1 333,33
// a month (16 000,00 / 12 = 1 333,333...), December 16 000,00 - 11 x
// 1 333,33 = 1 333,37; January-June booked (7 999,98).
class FixedAssetValueChangeTest : public TFixedAssetFixture {
protected:
  FixedAssetValueChangeTest()
  {
    Asset->Name = QStringLiteral("Samochód dostawczy");
    Asset->KstSymbol = QStringLiteral("742");
    Asset->AcquisitionDocument = QStringLiteral("FV 12/2016");
    Asset->UseDate = EncodeDate(2016, 12, 15);
    Asset->EntryDate = EncodeDate(2016, 12, 15);
    Asset->InitialValue = Zl(8000000);
    Asset->Rate.SetValue(0.2);
    Asset->Method = Zkdataspace::DepreciationMethod::StraightLine;
    Asset->Frequency = 1u;
    Asset->DepreciationStartDate = EncodeDate(2017, 1, 31);
  }
  // The 2017 plan: January-June 1 333,33 booked, July-November `julyOn`,
  // December `december`, both unbooked.
  void Plan2017(qint64 julyOn, qint64 december)
  {
    Asset->Years->Clear();
    TDepreciationYear* year = AddYear(*Asset, 2017, 133333, 6);
    for (quint32 m = 7; m <= 11; ++m) year->Months->FindMonth(m)->Amount = Zl(julyOn);
    year->Months->FindMonth(12)->Amount = Zl(december);
  }
  TDepreciationYear& Year2017() { return *Asset->Years->FindYear(2017); }
  static std::vector<Currency> Months(qint64 julyOn, qint64 december)
  {
    std::vector<Currency> months(6, Zl(133333));
    months.insert(months.end(), 5, Zl(julyOn));
    months.push_back(Zl(december));
    return months;
  }
  // The recalculation's month question, answered with the month it
  // proposes (checked to be July); its note on an improvement's month shown
  // only for a value that rose.
  void TakeTheProposedMonth(bool rose = true)
  {
    Then<TRecalculateDepreciationWnd>([rose](TRecalculateDepreciationWnd& d) {
      EXPECT_EQ(d.GetFirstMonth(), 7);
      EXPECT_EQ(d.LImprovement->isVisible(), rose);
      EXPECT_TRUE(d.LImprovement->text().contains(QString::fromUtf8("od miesiąca następującego po miesiącu")));
      d.BNext->click();
    });
  }
  // "Przelicz niezaksięgowane..." from July.
  void RecalculateFromJuly(TFixedAssetWnd& w)
  {
    Then<TRecalculateDepreciationWnd>([](TRecalculateDepreciationWnd& d) {
      Choose(d.CBMonth, 6);
      d.BNext->click();
    });
    w.PageControl->setCurrentWidget(w.TSPlan);
    w.DepreciationMonthsFrame->BRecalculate->click();
  }
};

// Each road × Zapisz. Improved by 5 000,00 (17 000,00 a year, 1 416,67 a
// month): July-December charge 6/12 x 17 000,00 = 8 500,00, 1 416,67 each,
// December 8 500,00 - 5 x 1 416,67 = 1 416,65. Stored improved by an
// edition before this one (July-December 1 416,67, 8 500,02) or improved
// in one opening, then set back to 0,00: July-December take 16 000,00 -
// 7 999,98 = 8 000,02 again, 1 333,33, December 1 333,37. The initial value
// lowered to 70 000,00 (14 000,00 a year, 1 166,67 a month): July-December
// 7 000,00, December 7 000,00 - 5 x 1 166,67 = 1 166,65; raised to
// 90 000,00 (18 000,00 a year): 9 000,00, 1 500,00 each, and no word of an
// improvement.
TEST_F(FixedAssetValueChangeTest, ZapiszFollowsTheValueOrSaysWhichMonthsChargeTheOldOne)
{
  struct TCase {
    const char* Name;
    bool StoredImproved;        // improved by 5 000,00 and recalculated from July before opening
    qint64 Improvement;         // typed, grosze; -1: left as stored
    qint64 Initial;             // typed, grosze; -1: left as stored
    bool Przelicz;              // "Przelicz niezaksięgowane..." from July after typing
    qint64 SetBack;             // typed after that, grosze; -1: nothing
    int Answer;                 // to Zapisz's question; 0: no question
    bool Saved;
    qint64 JulyOn, December;    // the plan after it
  };
  const TCase cases[] = {
      {"ImprovementTypedRecalculated", false, 500000, -1, false, -1, IDYES, true, 141667, 141665},
      {"ImprovementTypedSavedAsItIs", false, 500000, -1, false, -1, IDNO, true, 133333, 133337},
      {"ImprovementTypedBack", false, 500000, -1, false, -1, IDCANCEL, false, 133333, 133337},
      {"ImprovementTypedAndPrzelicz", false, 500000, -1, true, -1, 0, true, 141667, 141665},
      {"SetBackAfterPrzelicz", true, 0, -1, false, -1, IDYES, true, 133333, 133337},
      {"SetBackAfterPrzeliczInOneOpening", false, 500000, -1, true, 0, IDYES, true, 133333, 133337},
      {"InitialValueLowered", false, -1, 7000000, false, -1, IDYES, true, 116667, 116665},
      {"InitialValueRaised", false, -1, 9000000, false, -1, IDYES, true, 150000, 150000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset->InitialValue = Zl(8000000);
    Asset->ImprovementValue = c.StoredImproved ? Zl(500000) : Currency();
    if (c.StoredImproved)
      Plan2017(141667, 141667);
    else
      Plan2017(133333, 133337);
    Boxes.Calls.clear();
    Boxes.Answers.clear();
    if (c.Answer != 0) Boxes.Answers.push_back(c.Answer);
    bool keptOnThePlan = false;
    std::size_t asked = 0;
    EXPECT_EQ(Run([&](TFixedAssetWnd& w) {
                Activate(w);
                if (c.Improvement >= 0) w.EImprovementValue->SetValue(Zl(c.Improvement));
                if (c.Initial >= 0) w.EInitialValue->SetValue(Zl(c.Initial));
                if (c.Przelicz) RecalculateFromJuly(w);
                if (c.SetBack >= 0) w.EImprovementValue->SetValue(Zl(c.SetBack));
                if (c.Answer == IDYES) TakeTheProposedMonth(c.Improvement > 0 && c.SetBack < 0);
                w.BOK->click();
                asked = Boxes.Calls.size();
                if (!w.isVisible()) return;
                keptOnThePlan = w.PageControl->currentWidget() == w.TSPlan;
                Boxes.Answers = {IDYES};  // drop the typing
                w.BCancel->click();
              }),
              c.Saved);
    EXPECT_EQ(keptOnThePlan, !c.Saved);
    EXPECT_EQ(Amounts(Year2017()), Months(c.JulyOn, c.December));
    for (quint32 m = 1; m <= 12; ++m) EXPECT_EQ(static_cast<bool>(Year2017().Months->FindMonth(m)->Booked), m <= 6);
    if (c.Answer == 0) {
      EXPECT_TRUE(Boxes.Calls.empty()) << BoxTexts().join(u'\n').toStdString();
      continue;
    }
    ASSERT_FALSE(Boxes.Calls.empty());
    const auto& question = Boxes.Calls[0];
    EXPECT_EQ(question.Buttons, (QStringList{QStringLiteral("Przelicz..."), QStringLiteral("Zapisz bez przeliczenia"),
                                             QString::fromUtf8("Wróć")}));
    EXPECT_EQ(question.Flags & MB_DEFMASK, MB_DEFBUTTON1);
    EXPECT_TRUE(question.Text.contains(QString::fromUtf8("Przeliczyć można najwcześniej od miesiąca: lipiec 2017")))
        << question.Text.toStdString();
    // Only a value that rose speaks of an improvement's month.
    const bool rose = c.Improvement > 0 && c.SetBack < 0;
    EXPECT_EQ(question.Text.contains(QString::fromUtf8("Ulepszenie zwiększa podstawę odpisów")), rose)
        << question.Text.toStdString();
    // Recalculated: what changed is told, and saved.
    EXPECT_EQ(asked, c.Answer == IDYES ? 2u : 1u);
  }
}

// The question in full for the improvement typed: each month with its
// charge now and after a recalculation from July, where to start and why,
// and what each button does; then the notice of what the recalculation
// changed: July-December 8 000,02 (5 x 1 333,33 + 1 333,37) become
// 8 500,00 (5 x 1 416,67 + 1 416,65).
TEST_F(FixedAssetValueChangeTest, TheQuestionNamesEveryMonthAndTheMonthToStartFrom)
{
  Plan2017(133333, 133337);
  Boxes.Answers = {IDYES};
  TakeTheProposedMonth();
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EImprovementValue->SetValue(Zl(500000));
    w.BOK->click();
  }));
  const QStringList names{QString::fromUtf8("lipiec"), QString::fromUtf8("sierpień"), QString::fromUtf8("wrzesień"),
                          QString::fromUtf8("październik"), QString::fromUtf8("listopad"), QString::fromUtf8("grudzień")};
  QStringList months;
  QStringList changed;
  for (int i = 0; i < 6; ++i) {
    const qint64 now = i == 5 ? 133337 : 133333;
    const qint64 after = i == 5 ? 141665 : 141667;
    months << ValueText("OldValueMonth", {names[i], QStringLiteral("2017"), MoneyText(Zl(after)), MoneyText(Zl(now))});
    changed << names[i] + QStringLiteral(" 2017: ") + MoneyText(Zl(after)) + QStringLiteral(" zł (było ") +
                   MoneyText(Zl(now)) + QStringLiteral(" zł)");
  }
  const QString question =
      ValueText("OldValueCharges", {MoneyText(Zl(8000000)), MoneyText(Zl(8500000)), QStringLiteral("lipiec 2017")}) +
      u'\n' + months.join(u'\n') + QStringLiteral("\n\n") +
      ValueText("OldValueStart", {QStringLiteral("lipiec"), QStringLiteral("2017")}) + QStringLiteral("\n\n") +
      ValueText("OldValueChoice", {QStringLiteral("lipiec 2017")});
  const QString notice = ValueText("OldValueRecalculated", {QStringLiteral("lipiec"), QStringLiteral("2017")}) + u'\n' +
                         changed.join(u'\n') + u'\n' +
                         ValueText("OldValueRecalculatedTotal", {MoneyText(Zl(850000)), MoneyText(Zl(800002))});
  EXPECT_EQ(BoxTexts(), (QStringList{question, notice}));
  EXPECT_TRUE(question.contains(QString::fromUtf8("grudzień 2017: 1\u00A0416,65 zł zamiast 1\u00A0333,37 zł")))
      << question.toStdString();
  EXPECT_EQ(Amounts(Year2017()), Months(141667, 141665));
}

// A laptop of 4 800,00 at 30 % taken into use on 10.01.2017, its value typed
// into a new asset and its first year made: 4 800,00 x 30 % / 12 = 120,00 a
// month, February-December 1 320,00. The 3 480,00 left belongs to the years
// ahead; Zapisz asks nothing.
TEST_F(FixedAssetValueChangeTest, ANewAssetWithAPartFirstYearSavesWithoutAQuestion)
{
  Asset->Name = QStringLiteral("Laptop");
  Asset->KstSymbol = QStringLiteral("491");
  Asset->AcquisitionDocument = QStringLiteral("FV 3/2017");
  Asset->UseDate = EncodeDate(2017, 1, 10);
  Asset->EntryDate = EncodeDate(2017, 1, 10);
  Asset->InitialValue = Currency();
  Asset->Rate.SetValue(0.3);
  Asset->DepreciationStartDate = EncodeDate(2017, 2, 28);
  Then<TFirstDepreciationYearWnd>([](TFirstDepreciationYearWnd& d) {
    EXPECT_EQ(d.GetYear(), 2017);
    d.BOK->click();
  });
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EInitialValue->SetValue(Zl(480000));
    w.PageControl->setCurrentWidget(w.TSPlan);
    w.BAddNextDepreciationYear->click();
    w.BOK->click();
  }));
  EXPECT_TRUE(Boxes.Calls.empty()) << BoxTexts().join(u'\n').toStdString();
  std::vector<Currency> expected(12, Zl(12000));
  expected[0] = Currency();
  ASSERT_NE(Asset->Years->FindYear(2017), nullptr);
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2017)), expected);
  EXPECT_EQ(Asset->GetGrossValue(), Zl(480000));
}

}  // namespace FixedAssetValueChange
