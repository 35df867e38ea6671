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
  // "Przelicz niezaksięgowane..." from July, the first month offered.
  void RecalculateFromJuly(TFixedAssetWnd& w)
  {
    Then<TRecalculateDepreciationWnd>([](TRecalculateDepreciationWnd& d) {
      EXPECT_EQ(d.CBMonth->itemText(0), QStringLiteral("lipiec 2017"));
      Choose(d.CBMonth, 0);
      d.BNext->click();
    });
    w.PageControl->setCurrentWidget(w.TSPlan);
    w.DepreciationMonthsFrame->BRecalculate->click();
  }
};

// Each road × Zapisz. Improved by 5 000,00 (17 000,00 a year, 1 416,67 a
// month): the year 16 000,00 x 6/12 + 17 000,00 x 6/12 = 16 500,00,
// July-December 16 500,00 - 7 999,98 = 8 500,02, 1 416,67 each, December
// 8 500,02 - 5 x 1 416,67 = 1 416,67. Stored improved (July-December
// 1 416,67, 8 500,02) or improved in one opening, then set back to 0,00:
// the year 16 000,00, July-December take 16 000,00 - 7 999,98 = 8 000,02
// again, 1 333,33, December 1 333,37. The initial value lowered to
// 70 000,00 (14 000,00 a year, 1 166,67 a month): 8 000,00 + 7 000,00 =
// 15 000,00, July-December 7 000,02, December 7 000,02 - 5 x 1 166,67 =
// 1 166,67; raised to 90 000,00 (18 000,00 a year): 8 000,00 + 9 000,00 =
// 17 000,00, July-December 9 000,02, 1 500,00 each and December 1 500,02,
// and no word of an improvement.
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
      {"ImprovementTypedRecalculated", false, 500000, -1, false, -1, IDYES, true, 141667, 141667},
      {"ImprovementTypedSavedAsItIs", false, 500000, -1, false, -1, IDNO, true, 133333, 133337},
      {"ImprovementTypedBack", false, 500000, -1, false, -1, IDCANCEL, false, 133333, 133337},
      {"ImprovementTypedAndPrzelicz", false, 500000, -1, true, -1, 0, true, 141667, 141667},
      {"SetBackAfterPrzelicz", true, 0, -1, false, -1, IDYES, true, 133333, 133337},
      {"SetBackAfterPrzeliczInOneOpening", false, 500000, -1, true, 0, IDYES, true, 133333, 133337},
      {"InitialValueLowered", false, -1, 7000000, false, -1, IDYES, true, 116667, 116667},
      {"InitialValueRaised", false, -1, 9000000, false, -1, IDYES, true, 150000, 150002},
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
    // "Przelicz..." says what it changed first.
    const std::size_t told = c.Przelicz ? 1 : 0;
    if (c.Answer == 0) {
      EXPECT_EQ(Boxes.Calls.size(), told) << BoxTexts().join(u'\n').toStdString();
      continue;
    }
    ASSERT_GT(Boxes.Calls.size(), told);
    const auto& question = Boxes.Calls[told];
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
    EXPECT_EQ(asked, told + (c.Answer == IDYES ? 2u : 1u));
  }
}

// The question in full for the improvement typed: each month with its
// charge now and after a recalculation from July, and their totals, where
// to start and why, and what each button does; then the notice of what the
// recalculation changed, in the same words: July-December 8 000,02 (5 x
// 1 333,33 + 1 333,37) become 8 500,02 (6 x 1 416,67).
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
    months << names[i] + QStringLiteral(" 2017: ") + MoneyText(Zl(141667)) + QStringLiteral(" zł zamiast ") +
                  MoneyText(Zl(now)) + QStringLiteral(" zł");
    changed << names[i] + QStringLiteral(" 2017: ") + MoneyText(Zl(141667)) + QStringLiteral(" zł (było ") +
                   MoneyText(Zl(now)) + QStringLiteral(" zł)");
  }
  months << QStringLiteral("Razem ") + MoneyText(Zl(850002)) + QStringLiteral(" zł zamiast ") + MoneyText(Zl(800002)) +
                QStringLiteral(" zł.");
  changed << QStringLiteral("Razem ") + MoneyText(Zl(850002)) + QStringLiteral(" zł (było ") + MoneyText(Zl(800002)) +
                 QStringLiteral(" zł).");
  const QString question =
      ValueText("OldValueCharges", {MoneyText(Zl(8000000)), MoneyText(Zl(8500000)), QStringLiteral("lipiec 2017")}) +
      u'\n' + months.join(u'\n') + QStringLiteral("\n\n") +
      ValueText("OldValueStart", {QStringLiteral("lipiec"), QStringLiteral("2017")}) + QStringLiteral("\n\n") +
      ValueText("OldValueChoice", {QStringLiteral("lipiec 2017")});
  const QString notice =
      ValueText("OldValueRecalculated", {QStringLiteral("lipiec"), QStringLiteral("2017")}) + u'\n' + changed.join(u'\n');
  EXPECT_EQ(BoxTexts(), (QStringList{question, notice}));
  EXPECT_TRUE(question.contains(QString::fromUtf8("grudzień 2017: 1\u00A0416,67 zł zamiast 1\u00A0333,37 zł")))
      << question.toStdString();
  EXPECT_EQ(Amounts(Year2017()), Months(141667, 141667));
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
namespace FixedAssetValueChange {

// The van sold on 20.06.2017 with January-June booked (7 999,98) and the
// months after the sale charging nothing: every charge its plan makes is
// booked. What the plan leaves of the value goes with the sale: 80 000,00 -
// 7 999,98 = 72 000,02. A changed value changes that part, and Zapisz says
// so whichever way it went, asking (No the default; No keeps the window):
// raised to 90 000,00, 82 000,02; lowered to 70 000,00, 62 000,02; lowered
// to 5 000,00, below the charges, 2 999,98 charged beyond the value, which
// the book has to correct. Another change (the name) asks nothing.
TEST_F(FixedAssetValueChangeTest, ASoldAssetsValueChangedIsToldRaisedOrLowered)
{
  struct TCase {
    const char* Name;
    qint64 Initial;  // typed, grosze
    const char* Key;  // nullptr: nothing asked
    QStringList Figures;
    int Answer;
  };
  const TCase cases[] = {
      {"Raised", 9000000, "SoldValueChanged", {"80 000,00", "90 000,00", "7 999,98", "82 000,02", "72 000,02"}, IDYES},
      {"RaisedNo", 9000000, "SoldValueChanged", {"80 000,00", "90 000,00", "7 999,98", "82 000,02", "72 000,02"}, IDNO},
      {"Lowered", 7000000, "SoldValueChanged", {"80 000,00", "70 000,00", "7 999,98", "62 000,02", "72 000,02"}, IDYES},
      {"BelowTheCharges", 500000, "ChargedBeyondValue", {"80 000,00", "5 000,00", "7 999,98", "2 999,98"}, IDYES},
      {"Unchanged", 8000000, nullptr, {}, IDYES},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset->InitialValue = Zl(8000000);
    Plan2017(0, 0);
    Asset->Liquidated = true;
    Asset->LiquidationDate = EncodeDate(2017, 6, 20);
    Asset->LiquidationReason = QStringLiteral("sprzedaż");
    Boxes.Calls.clear();
    Boxes.Answers = {c.Answer};
    const bool saved = Run([&](TFixedAssetWnd& w) {
      Activate(w);
      w.EInitialValue->SetValue(Zl(c.Initial));
      w.EName->setText(QStringLiteral("Samochód dostawczy Iveco"));
      w.BOK->click();
      if (!w.isVisible()) return;
      EXPECT_EQ(w.PageControl->currentWidget(), w.TSValues);
      Boxes.Answers = {IDYES};  // drop the typing
      w.BCancel->click();
    });
    EXPECT_EQ(saved, c.Answer == IDYES);
    if (c.Key == nullptr) {
      EXPECT_TRUE(Boxes.Calls.empty()) << BoxTexts().join(u'\n').toStdString();
      continue;
    }
    ASSERT_FALSE(Boxes.Calls.empty());
    QStringList figures;
    for (const QString& figure : c.Figures) figures << QString(figure).replace(u' ', QChar(0x00A0));
    EXPECT_EQ(Boxes.Calls[0].Text, ValueText(c.Key, figures) + QStringLiteral("\n\n") + ValueText("UnchargedValueSave"));
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_EQ(Asset->InitialValue, Zl(c.Answer == IDYES ? c.Initial : 8000000));
  }
}

}  // namespace FixedAssetValueChange
