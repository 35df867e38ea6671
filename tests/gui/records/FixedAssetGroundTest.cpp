// The coefficient's ground follows the asset's KŚT group: pkt 1 for
// buildings and structures (groups 1-2) up to 1,4, pkt 2 for machines,
// devices and means of transport (groups 3-8) up to 1,4, pkt 3 for machines
// and devices of groups 4, 6 and 8 up to 2,0. Zapisz refuses a coefficient
// outside them, saying why; the ground is asked only where the group allows
// both; a coefficient taken back keeps the ground it was raised with, and the
// register names the ground by the rule the plan was charged by. The month
// question starts at the first month not booked, whatever the clock says,
// and names the months booked before it.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "gui/framework/edit/NumberEdit.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/LedgerCodes.h"
#include "printing/AssetRateTexts.h"

#include <deque>
#include <memory>

namespace FixedAssetGround {

using namespace FixedAssetTest;

class FixedAssetGroundTest : public TFixedAssetFixture {
protected:
  // An asset of 80 000,00 at 20 % x `multiplier` charged monthly from
  // January 2018, no year made yet.
  void NewAsset(const char* symbol, double multiplier)
  {
    StraightLineAsset(*Asset, "Środek trwały", symbol, 2018, multiplier);
  }
  // The same with 2018 booked and 2019 with January through `booked`.
  void Asset2018(const char* symbol, double multiplier, quint32 booked)
  {
    NewAsset(symbol, multiplier);
    Book(*Zkdataspace::AppendPlanYear(*Asset, 2018), 12);
    Book(*Zkdataspace::AppendPlanYear(*Asset, 2019), booked);
  }
  static void Book(TDepreciationYear& year, quint32 through)
  {
    for (quint32 m = 1; m <= through; ++m) year.Months->FindMonth(m)->Booked = true;
  }
  // Zapisz with the multiplier typed.
  bool SaveWith(double multiplier)
  {
    return Run([multiplier](TFixedAssetWnd& w) {
      w.EDepreciationMultiplier->SetValue(Currency(multiplier));
      w.BOK->click();
    });
  }
  // The month dialog: records what it offers and proposes, then takes
  // `month` (the proposed one when empty).
  void TakeMonth(const QString& month = {})
  {
    Then<TRecalculateDepreciationWnd>([this, month](TRecalculateDepreciationWnd& d) {
      Proposed = d.CBMonth->currentText();
      FirstOffered = d.CBMonth->itemText(0);
      MonthNote = d.LImprovement->text();
      if (!month.isEmpty()) Choose(d.CBMonth, d.CBMonth->findText(month));
      d.BNext->click();
    });
  }
  QString Proposed, FirstOffered, MonthNote;
};

// A coefficient outside the asset's group is named with the reason as the
// multiplier is left, once, and Zapisz refuses it, the window staying open
// on the values and nothing kept; within it the save goes on.
TEST_F(FixedAssetGroundTest, ACoefficientOutsideTheGroupIsRefusedWithItsReason)
{
  struct TCase {
    const char* Symbol;
    double Multiplier;
    const char* Key;  // null: accepted
    bool Month;       // accepted: counted by the month (pkt 1-2)
  };
  const TCase cases[] = {
      {"741", 2.0, "CoefficientAboveIntensive", false},  // a car, group 7: no pkt 3
      {"742", 2.0, "CoefficientAboveIntensive", false},  // a truck
      {"491", 3.0, "CoefficientAboveProgress", false},   // a laptop, group 4: pkt 3 up to 2,0
      {"101", 1.6, "CoefficientAboveBuildings", false},  // a building: pkt 1 up to 1,4
      {"010", 1.2, "CoefficientNoGround", false},        // land
      {"", 2.5, "CoefficientAboveProgress", false},      // no symbol: 2,0 at most
      {"410", 2.0, nullptr, false},                      // a lathe, group 4: pkt 3
      {"741", 1.4, nullptr, true},                       // pkt 2
      {"101", 1.4, nullptr, true},                       // pkt 1, bad conditions
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Symbol) + " x " + std::to_string(c.Multiplier));
    const TPinnedClock inApril{EncodeDate(2019, 4, 10)};
    Asset = Record.Assets->AddNewItem();
    Asset2018(c.Symbol, 1.0, 3);
    Boxes.Calls.clear();
    // No symbol is asked about first (Tak goes on).
    Boxes.Answers = {*c.Symbol == 0 ? IDYES : IDNO};
    if (c.Month) TakeMonth();
    QWidget* page = nullptr;
    const bool saved = Run([&c, &page](TFixedAssetWnd& w) {
      w.EDepreciationMultiplier->SetValue(Currency(c.Multiplier));
      // Left, the edit says it at once; again only at Zapisz.
      emit w.EDepreciationMultiplier->editingFinished();
      emit w.EDepreciationMultiplier->editingFinished();
      w.BOK->click();
      page = w.PageControl->currentWidget();
    });
    if (c.Key == nullptr) {
      EXPECT_TRUE(saved);
      for (const QString& text : BoxTexts()) EXPECT_FALSE(text.contains(QString::fromUtf8("Popraw współczynnik")));
      continue;
    }
    EXPECT_FALSE(saved);
    ASSERT_FALSE(Boxes.Calls.empty());
    const QString text = Boxes.Calls.back().Text;
    const QString symbol = QString::fromUtf8(c.Symbol);
    const QString group = symbol.isEmpty() ? QStringLiteral("0") : symbol.left(1);
    const QString shown = QString::number(c.Multiplier, 'f', 1).replace(u'.', u',').remove(QStringLiteral(",0"));
    const QString expected = QString::fromUtf8(c.Key) == QStringLiteral("CoefficientAboveProgress")
                                 ? Msg(c.Key, {shown})
                                 : Msg(c.Key, {shown, symbol, group});
    EXPECT_EQ(text, expected);
    EXPECT_EQ(BoxTexts().count(expected), 2) << BoxTexts().join(u'\n').toStdString();
    EXPECT_EQ(page, Window.TSValues);
    EXPECT_TRUE(Zkdataspace::RateChangesOf(*Asset).empty());
    EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), TwoRuns(0, 0, 133333, 133337));
    SaveBoxPicture(text, QStringLiteral("FixedAssetGroundRefused") + QString::fromUtf8(c.Key), {Text("OldValueBack")});
  }
}

// The ground is asked only where the group allows both pkt 1-2 and pkt 3:
// a truck (742) and a building (101) count by the month at once, a laptop
// (491) is asked; the ground is kept with the change, and the register names
// its point.
TEST_F(FixedAssetGroundTest, TheGroundIsAskedOnlyWhereTheGroupAllowsBoth)
{
  struct TCase {
    const char* Symbol;
    bool Asked;
    const char* RegisterKey;
  };
  const TCase cases[] = {
      {"742", false, "ChangeCoefficientRaisedIntensive"},
      {"101", false, "ChangeCoefficientRaisedBuilding"},
      {"491", true, "ChangeCoefficientRaisedIntensive"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Symbol);
    const TPinnedClock inApril{EncodeDate(2019, 4, 10)};
    Asset = Record.Assets->AddNewItem();
    Asset2018(c.Symbol, 1.0, 3);
    Boxes.Calls.clear();
    Boxes.Answers = c.Asked ? std::deque<int>{100, IDYES} : std::deque<int>{IDYES};
    TakeMonth(QString::fromUtf8("maj 2019"));
    EXPECT_TRUE(SaveWith(1.4));
    ASSERT_EQ(Boxes.Calls.size(), c.Asked ? 2u : 1u) << BoxTexts().join(u'\n').toStdString();
    if (c.Asked) {
      EXPECT_EQ(Boxes.Calls[0].Buttons, (QStringList{Msg("CoefficientGroundConditions"),
                                                      Msg("CoefficientGroundProgress"), Msg("OldValueBack")}));
      EXPECT_TRUE(Boxes.Calls[0].Text.contains(Msg("CoefficientGroundSymbol", {QStringLiteral("491")})));
      SaveBoxPicture(Boxes.Calls[0].Text, QStringLiteral("FixedAssetWndCoefficientGround"), Boxes.Calls[0].Buttons);
    }
    const std::vector<Zkdataspace::TRateChange> changes = Zkdataspace::RateChangesOf(*Asset);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].FromMonth, 5u);
    EXPECT_EQ(changes[1].Ground, Zkdataspace::TCoefficientGround::ConditionsOfUse);
    const QString notes = AssetRateNotes(*Asset, QStringLiteral("1"), 2019).Lines.join(u'\n');
    EXPECT_TRUE(notes.contains(
        LngTextWithArgs("FIXEDASSETSRECORDSCRIPT", c.RegisterKey, {QStringLiteral("1,0000"), QStringLiteral("1,4000")})))
        << notes.toStdString();
  }
}

// A coefficient taken back keeps the ground it was raised with, after a
// restart too. The laptop (491) raised to x 1,4 on pkt 1-2 from May 2018
// and taken back from October 2019 is not asked its ground again and counts
// from that month: the year 2019 began at 22 400,00 (1 866,67 a month), so
// of the act's 9 x 1 866,666... + 3 x 1 333,333... = 20 800,00 October and
// November take 1 333,33; the register names pkt 2 and the month. Raised on
// pkt 3 (from 2019, the year after the one begun) and taken back in June
// 2020, it counts from the next tax year, 2021, with no month asked.
TEST_F(FixedAssetGroundTest, ACoefficientTakenBackKeepsTheGroundItWasRaisedWith)
{
  {
    const TPinnedClock inMay{EncodeDate(2018, 5, 10)};
    NewAsset("491", 1.0);
    Book(*Zkdataspace::AppendPlanYear(*Asset, 2018), 4);
    Boxes.Answers = {100, IDYES};
    TakeMonth(QString::fromUtf8("maj 2018"));
    ASSERT_TRUE(SaveWith(1.4));
  }
  {
    const TPinnedClock inOctober{EncodeDate(2019, 10, 10)};
    Restart();
    Book(*Asset->Years->FindYear(2018), 12);
    Book(*Zkdataspace::AppendPlanYear(*Asset, 2019), 9);
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    TakeMonth(QString::fromUtf8("październik 2019"));
    ASSERT_TRUE(SaveWith(1.0));
    ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(Boxes.Calls[0].Buttons.isEmpty());
    const std::vector<Zkdataspace::TRateChange> changes = Zkdataspace::RateChangesOf(*Asset);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[1].Ground, Zkdataspace::TCoefficientGround::ConditionsOfUse);
    EXPECT_EQ(changes[2].FromMonth, 10u);
    EXPECT_EQ(changes[2].Ground, Zkdataspace::TCoefficientGround::ConditionsOfUse);
    const std::vector<Currency> months = Amounts(*Asset->Years->FindYear(2019));
    EXPECT_EQ(months[8], Zl(186667));
    EXPECT_EQ(months[9], Zl(133333));
    EXPECT_EQ(months[10], Zl(133333));
    const QString notes = AssetRateNotes(*Asset, QStringLiteral("1"), 2019).Lines.join(u'\n');
    EXPECT_TRUE(notes.contains(QString::fromUtf8("od miesiąca: październik 2019 stawka 20,0000%"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(LngTextWithArgs("FIXEDASSETSRECORDSCRIPT", "ChangeCoefficientTakenBack",
                                               {QStringLiteral("1,4000"), QStringLiteral("2")})))
        << notes.toStdString();
  }
  Asset = Record.Assets->AddNewItem();
  {
    const TPinnedClock inMay{EncodeDate(2018, 5, 10)};
    NewAsset("491", 1.0);
    Book(*Zkdataspace::AppendPlanYear(*Asset, 2018), 4);
    Boxes.Calls.clear();
    Boxes.Answers = {101, IDYES};
    ASSERT_TRUE(SaveWith(1.4));
    const std::vector<Zkdataspace::TRateChange> changes = Zkdataspace::RateChangesOf(*Asset);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].FromYear, 2019u);
    EXPECT_EQ(changes[1].Ground, Zkdataspace::TCoefficientGround::TechnicalProgress);
  }
  {
    const TPinnedClock inJune{EncodeDate(2020, 6, 10)};
    Restart();
    Book(*Asset->Years->FindYear(2018), 12);
    Book(*Zkdataspace::AppendPlanYear(*Asset, 2019), 12);
    Book(*Zkdataspace::AppendPlanYear(*Asset, 2020), 5);
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    const std::size_t runs = Runs.Calls.size();
    ASSERT_TRUE(SaveWith(1.0));
    EXPECT_EQ(Runs.Calls.size(), runs + 1);  // the window alone: no month dialog
    ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(Boxes.Calls[0].Buttons.isEmpty());
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("2021"))) << Boxes.Calls[0].Text.toStdString();
  }
}

// The month question begins at the first month not booked and proposes it,
// however late the book is opened: a 2019 book opened in 2026 proposes
// April 2019, not January 2027, and names the months booked before it with
// how to correct them; a plan with nothing booked names none.
TEST_F(FixedAssetGroundTest, TheMonthQuestionProposesTheFirstMonthNotBooked)
{
  const TPinnedClock in2026{EncodeDate(2026, 6, 10)};
  Asset2018("742", 1.0, 3);
  Boxes.Answers = {IDNO};
  TakeMonth();
  EXPECT_TRUE(SaveWith(1.4));
  EXPECT_EQ(Proposed, QString::fromUtf8("kwiecień 2019"));
  EXPECT_EQ(FirstOffered, QString::fromUtf8("kwiecień 2019"));
  EXPECT_TRUE(MonthNote.contains(Msg("CoefficientMonthBooked", {QString::fromUtf8("marzec 2019"),
                                                                QString::fromUtf8("kwiecień 2019")})))
      << MonthNote.toStdString();
}

}  // namespace FixedAssetGround
