// What the answers to the rate questions leave: Nie puts back the rate,
// multiplier and kept changes the window was opened with, and every
// question of the save names that rate as the one changed from; the window
// asks nothing where what changed charges alike; a raise back to a rate the
// asset had needs no warning; a multiplier of 0 is refused where it is
// typed; an answer to a year's rate that the booked months rule out is
// named with what each answer charges before anything is recalculated.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "gui/framework/edit/NumberEdit.h"
#include "gui/records/DepreciationModeFrame.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"
#include "ledger/UnchargedAssets.h"

#include <QComboBox>

// Named: the unity build joins this file with others holding helpers alike.
namespace FixedAssetRateAnswers {

using namespace FixedAssetTest;
using Zkdataspace::TRateSetting;

class FixedAssetRateAnswersTest : public TFixedAssetFixture {
protected:
  // A straight-line asset charged monthly, with no plan yet.
  void Straight(const char* name, qint64 grosze, double rate, double multiplier, TDateTime entered,
                TDateTime firstCharge)
  {
    Asset = Record.Assets->AddNewItem();
    Asset->Name = QString::fromUtf8(name);
    Asset->KstSymbol = QStringLiteral("491");
    Asset->AcquisitionDocument = QStringLiteral("FV 1");
    Asset->UseDate = entered;
    Asset->EntryDate = entered;
    Asset->InitialValue = Zl(grosze);
    Asset->Method = Zkdataspace::DepreciationMethod::StraightLine;
    Asset->Rate.SetValue(rate);
    Asset->RateMultiplier.SetValue(multiplier);
    Asset->Frequency = 1u;
    Asset->DepreciationStartDate = firstCharge;
  }
  // A year the program makes, at the rate the asset's changes give it, its
  // months through `bookedTo` booked.
  TDepreciationYear* Make(quint32 number, quint32 bookedTo = 0)
  {
    TDepreciationYear* year = Asset->Years->AddNewItem();
    year->Year = number;
    Zkdataspace::ComputeYearOfPlanFrom(*year, 1);
    for (quint32 m = 1; m <= bookedTo; ++m) year->Months->FindMonth(m)->Booked = true;
    return year;
  }
  // The laptop: 4 800,00 at 30 %, entered 10.01.2017, charged from
  // February: 2017 (11 x 120,00) and 2018 (12 x 120,00) booked; then 20 %
  // kept from 2019 and 15 % from 2020, the asset at 15 %, and 2019 (4 800,00
  // x 20 % / 12 = 80,00 a month) and 2020 (x 15 % / 12 = 60,00) made,
  // nothing of them booked.
  void Laptop()
  {
    Straight("Laptop serwisowy", 480000, 0.3, 1.0, EncodeDate(2017, 1, 10), EncodeDate(2017, 2, 28));
    Make(2017, 12);
    Make(2018, 12);
    Zkdataspace::RecordRateChange(*Asset, {0.3, 1.0}, {0.2, 1.0}, 2019);
    Zkdataspace::RecordRateChange(*Asset, {0.2, 1.0}, {0.15, 1.0}, 2020);
    Asset->Rate.SetValue(0.15);
    Make(2019);
    Make(2020);
  }
  // The van: 80 000,00 entered 15.12.2015, charged from January 2016.
  void Van(double rate, double multiplier)
  {
    Straight("Samochód dostawczy", 8000000, rate, multiplier, EncodeDate(2015, 12, 15), EncodeDate(2016, 1, 31));
  }
  // The rate (and the multiplier, when given) typed and saved; the boxes
  // answer as queued.
  bool Type(double percent, std::optional<double> multiplier, std::deque<int> answers)
  {
    Boxes.Calls.clear();
    Boxes.Answers = std::move(answers);
    return Run([percent, multiplier](TFixedAssetWnd& w) {
      w.EDepreciationRate->SetValue(Currency(percent));
      if (multiplier) w.EDepreciationMultiplier->SetValue(Currency(*multiplier));
      w.BOK->click();
    });
  }
  // The value of the card's "Stawka roczna:" row, as the window prints it.
  QString CardRate()
  {
    QString row;
    EXPECT_FALSE(Run([&row](TFixedAssetWnd& w) {
      QStringList card;
      w.MakePrintScript(card);
      const QString markup = card.join(u'\n');
      const qsizetype at = markup.indexOf(QString::fromUtf8("Stawka roczna:"));
      row = markup.mid(at, markup.indexOf(QStringLiteral("</trow>"), at) - at);
      w.BCancel->click();
    }));
    return row;
  }
};

// Nie restores what the window was opened with, which the Tak/Nie question
// names; the change is one from the rate the plan charges in the January
// it counts from. The laptop opened at 15 % (2019 at 20 %, 2020 at 15 %)
// in 2026, 10 % typed, "Od 2019" (the first year offered, 2018 being
// booked): the tax year's question says "z 15 % na 10 %", the change's
// "z 20 % na 10 %"; Nie: 15 %, the changes as kept, 2019 still 80,00 and
// 2020 60,00 a month. The van at 20 % x 1,4 (28 %: 22 400,00 a year, 1 866,67 a
// month, December 22 400,00 - 11 x 1 866,67 = 1 866,63), January-June 2016
// booked, 2017 made, 10 % typed during 2016 (no tax year to ask), Nie:
// 20 % x 1,4 and no change kept.
TEST_F(FixedAssetRateAnswersTest, NiePutsBackWhatTheWindowWasOpenedWith)
{
  struct TCase {
    const char* Name;
    bool IsLaptop;
    TDateTime Today;
    std::deque<int> Answers;
    const char* Opened;   // as the tax year's question and Nie name it
    const char* Charged;  // the rate the plan charges where the change counts from
    const char* Typed;
    double Rate, Multiplier;
    const char* Card;  // the card's rate row holds it
    quint32 Year;      // a year the change would reach, unchanged
    std::vector<Currency> Months;
  };
  const TCase cases[] = {
      {"Laptop", true, EncodeDate(2026, 5, 4), {100, IDNO}, "15 %", "20 %", "10 %", 0.15, 1.0, "15,0000%", 2019, TwoRuns(11, 8000, 8000, 8000)},
      {"Coefficient", false, EncodeDate(2016, 7, 15), {IDNO}, "20 % × 1,4", "20 % × 1,4", "10 % × 1,4", 0.2, 1.4, "28,0000%", 2017,
       TwoRuns(11, 186667, 186667, 186663)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPinnedClock today{c.Today};
    if (c.IsLaptop) {
      Laptop();
    } else {
      Van(0.2, 1.4);
      Make(2016, 6);
      Make(2017);
    }
    const QString changes = Asset->RateChanges;
    ASSERT_EQ(Amounts(*Asset->Years->FindYear(c.Year)), c.Months);
    ASSERT_TRUE(Type(10, std::nullopt, c.Answers));
    ASSERT_EQ(Boxes.Calls.size(), c.Answers.size()) << BoxTexts().join(u'\n').toStdString();
    // The tax year's question names the rate the window opened with; the
    // question of the change, the rate the plan charges in the January it
    // counts from.
    const QString changed = QString::fromUtf8("z %1 na %2").arg(QString::fromUtf8(c.Opened), QString::fromUtf8(c.Typed));
    const QString fromCharged = QString::fromUtf8("z %1 na %2").arg(QString::fromUtf8(c.Charged), QString::fromUtf8(c.Typed));
    for (std::size_t i = 0; i < Boxes.Calls.size(); ++i)
      EXPECT_TRUE(Boxes.Calls[i].Text.contains(i + 1 == Boxes.Calls.size() ? fromCharged : changed))
          << Boxes.Calls[i].Text.toStdString();
    EXPECT_TRUE(Boxes.Calls.back().Text.contains(Msg("RateChangeQuestion", {QString::fromUtf8(c.Opened)})))
        << Boxes.Calls.back().Text.toStdString();
    EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), c.Rate);
    EXPECT_DOUBLE_EQ(static_cast<double>(Asset->RateMultiplier), c.Multiplier);
    EXPECT_EQ(Asset->RateChanges.AsString(), changes);
    EXPECT_EQ(Amounts(*Asset->Years->FindYear(c.Year)), c.Months);
    if (c.IsLaptop) {
      EXPECT_EQ(Amounts(*Asset->Years->FindYear(2020)), TwoRuns(11, 6000, 6000, 6000));
    }
    const QString card = CardRate();
    EXPECT_TRUE(card.contains(QString::fromUtf8(c.Card))) << card.toStdString();
  }
}

// The window asks nothing where what changed charges alike: the laptop
// opened at 15 % with 2019 charged at 20 %, so the plan differs from the
// rate typed in every row and only the row's own guard keeps the question
// away. 7,5 % x 2 charges 15 % on a straight line (the rate charging as
// opened); the method changed is a plan made anew, not a rate changed; 10 %
// typed and followed by "Przelicz niezaksięgowane..." in the same window
// (2019 and 2020 from January, the change kept for the years after) leaves
// nothing to ask at Zapisz (the rate followed, and the years it reaches
// charging it already: two guards of the one case): 2019 then charges
// 4 800,00 x 10 % / 12 = 40,00 a month.
TEST_F(FixedAssetRateAnswersTest, NothingIsAskedWhereWhatChangedChargesAlike)
{
  const TPinnedClock in2026{EncodeDate(2026, 5, 4)};
  struct TCase {
    const char* Name;
    std::function<void(TFixedAssetWnd&)> Edit;
    std::deque<int> Answers;  // the tax year of "Przelicz"
    qint64 Month2019;
  };
  const TCase cases[] = {
      {"AlikeByTheProduct",
       [](TFixedAssetWnd& w) {
         w.EDepreciationRate->SetValue(Currency(7.5));
         w.EDepreciationMultiplier->SetValue(Currency(2.0));
       },
       {}, 8000},
      {"MethodChanged",
       [](TFixedAssetWnd& w) {
         Choose(w.DepreciationModeFrame->CBDepreciationMode, 1);
         EXPECT_EQ(w.DepreciationModeFrame->GetValue(), Zkdataspace::DepreciationMethod::DecliningBalance);
         w.EDepreciationRate->SetValue(Currency(30.0));
         w.EDepreciationMultiplier->SetValue(Currency(2.0));
       },
       {}, 8000},
      {"FollowedInTheWindow",
       [this](TFixedAssetWnd& w) {
         w.EDepreciationRate->SetValue(Currency(10.0));
         Przelicz(w, QString::fromUtf8("styczeń 2019"));
       },
       {100}, 4000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Laptop();
    Boxes.Calls.clear();
    Boxes.Answers = c.Answers;
    EXPECT_TRUE(Run([this, &c](TFixedAssetWnd& w) {
      c.Edit(w);
      Boxes.Calls.clear();
      w.BOK->click();
    }));
    EXPECT_TRUE(Boxes.Calls.empty()) << BoxTexts().join(u'\n').toStdString();
    EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), TwoRuns(11, c.Month2019, c.Month2019, c.Month2019));
  }
}

// A raise back to a rate the asset had is no raise the program cannot
// tell: the van at 20 % lowered to 0 % from 2017 (July 2016, January-June
// booked), then in March 2017 (January-February booked) raised to 20 %,
// the rate 2016 was charged at: asked with Tak the default and no warning.
// Raised to 25 %, a rate it never had: warned, with Nie the default.
TEST_F(FixedAssetRateAnswersTest, ARaiseBackToARateTheAssetHadIsNotWarned)
{
  for (const double raised : {20.0, 25.0}) {
    SCOPED_TRACE(raised);
    Van(0.2, 1.0);
    TDepreciationYear* y2016 = Make(2016, 6);
    Make(2017);
    {
      const TPinnedClock in2016{EncodeDate(2016, 7, 15)};
      ASSERT_TRUE(Type(0, std::nullopt, {IDYES}));
    }
    for (quint32 m = 7; m <= 12; ++m) y2016->Months->FindMonth(m)->Booked = true;
    for (quint32 m = 1; m <= 2; ++m) Asset->Years->FindYear(2017)->Months->FindMonth(m)->Booked = true;
    const TPinnedClock in2017{EncodeDate(2017, 3, 15)};
    Boxes.PressReturn = true;
    ASSERT_TRUE(Type(raised, std::nullopt, {}));
    Boxes.PressReturn = false;
    ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
    const QString rate = QString::fromUtf8("%1 %").arg(raised);
    const bool warned = raised != 20.0;
    EXPECT_EQ(Boxes.Calls[0].Text.contains(Msg("RateRaisedWithoutCoefficient", {rate})), warned)
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, warned ? MB_DEFBUTTON2 : MB_DEFBUTTON1);
    // Return took the default: Tak keeps the raise, Nie the 0 % opened with.
    EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), warned ? 0.0 : 0.2);
  }
}

// A multiplier of 0 is refused where it is typed: the field is marked at
// once and "Zapisz" names it with the range, the window stays open and the
// asset keeps 1,0.
TEST_F(FixedAssetRateAnswersTest, AMultiplierOfZeroIsRefused)
{
  for (const char* typed : {"0", "0,0000"}) {
    SCOPED_TRACE(typed);
    Van(0.2, 1.0);
    Make(2016);
    Boxes.Calls.clear();
    EXPECT_FALSE(Run([typed](TFixedAssetWnd& w) {
      w.EDepreciationMultiplier->setText(QString::fromUtf8(typed));
      EXPECT_FALSE(w.EDepreciationMultiplier->IsValid());
      EXPECT_TRUE(w.EDepreciationMultiplier->property("invalid").toBool());
      w.BOK->click();
    }));
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, LngTextWithArgs("NUMBEREDIT", "OutOfRange",
                                                   {QString::fromUtf8("Współczynnik podwyższający"), QStringLiteral("0,0001"),
                                                    QStringLiteral("100,0000")}));
    EXPECT_DOUBLE_EQ(static_cast<double>(Asset->RateMultiplier), 1.0);
  }
}

// An answer to a year's rate that the booked months rule out is named
// first. The van at 20 % in a file from before years kept their rate:
// 2016 January-May booked at 1 333,33, June and July typed 1 300,00 and
// booked, August-November 1 333,33, December 1 333,37 (two months typed:
// its months prove no rate);
// 8 % kept from 2017, the asset at 8 %; in August 2016 "Przelicz" from
// August asks 2016's rate, 20 % (the months) or 8 %. 8 % charges at most
// 80 000,00 x 8 % = 6 400,00 a year, 533,33 a month, where January-July
// booked 5 x 1 333,33 + 2 x 1 300,00 = 9 266,65: the question names both
// answers' charges, August-November then December. 20 %: June and July, a
// run of equal months no amount explains, count as the twelfths of the
// year they stand for, so August-December take 16 000,00 - 5 x 1 333,33 -
// 2 x 1 333,333... = 6 666,68 (rounded once), 4 x 1 333,33 and 1 333,36,
// the year 9 266,65 + 6 666,68 = 15 933,33. 8 %: January-July no amount at 8 % explains count
// as they hold, August-December 5/12 of 6 400,00: the year 9 266,65 +
// 2 666,666... = 11 933,32 (rounded once), 4 x 533,33 and December
// 11 933,32 - 9 266,65 - 2 133,32 = 533,35. Return
// and Escape are "Wróć": nothing recalculated; 20 % and 8 % recalculate
// at that rate. 20 % answered at once asks nothing more.
TEST_F(FixedAssetRateAnswersTest, AnAnswerTheBookedMonthsRuleOutIsNamedFirst)
{
  const TPinnedClock inAugust2016{EncodeDate(2016, 8, 10)};
  enum class TKey { None, Return, Escape };
  struct TCase {
    const char* Name;
    std::deque<int> Answers;
    TKey Key;
    std::optional<qint64> Month, December;  // none: nothing recalculated
  };
  const TCase cases[] = {
      {"Return", {101}, TKey::Return, std::nullopt, std::nullopt},
      {"Escape", {101}, TKey::Escape, std::nullopt, std::nullopt},
      {"TwentyThen", {101, 100}, TKey::None, 133333, 133336},
      {"EightAgain", {101, 101}, TKey::None, 53333, 53335},
      {"TwentyAtOnce", {100}, TKey::None, 133333, 133336},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Van(0.2, 1.0);
    TDepreciationYear* y2016 = AddYear(*Asset, 2016, 133333, 7, true, false);
    y2016->Months->FindMonth(6)->Amount = Zl(130000);
    y2016->Months->FindMonth(7)->Amount = Zl(130000);
    y2016->Months->FindMonth(12)->Amount = Zl(133337);
    Zkdataspace::RecordRateChange(*Asset, {0.2, 1.0}, {0.08, 1.0}, 2017);
    Asset->Rate.SetValue(0.08);
    ASSERT_FALSE(Zkdataspace::RateOfPlanYear(*y2016).has_value());
    const std::vector<Currency> before = Amounts(*y2016);
    Boxes.Calls.clear();
    Boxes.Answers = c.Answers;
    Boxes.PressReturn = c.Key == TKey::Return;
    Boxes.PressEscape = c.Key == TKey::Escape;
    EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
      Przelicz(w, QString::fromUtf8("sierpień 2016"));
      w.BOK->click();
    }));
    Boxes.PressReturn = Boxes.PressEscape = false;
    ASSERT_GE(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Buttons, (QStringList{QStringLiteral("20 %"), QStringLiteral("8 %"), Text("OldValueBack")}));
    const bool named = c.Answers.front() == 101;
    if (named) {
      ASSERT_GE(Boxes.Calls.size(), 2u);
      const auto& call = Boxes.Calls[1];
      EXPECT_EQ(call.Text,
                Msg("RateOfYearContradicted",
                    {QStringLiteral("2016"), QString::fromUtf8("9\u00A0266,65"), QStringLiteral("8 %"),
                     QString::fromUtf8("533,33"), QString::fromUtf8("6\u00A0400,00"), QString::fromUtf8("sierpień"),
                     QStringLiteral("2016"),
                     QString::fromUtf8("20 %: sierpień–listopad po 1\u00A0333,33 zł, grudzień 1\u00A0333,36 zł; rok razem "
                                       "15\u00A0933,33 zł\n8 %: sierpień–listopad po 533,33 zł, grudzień 533,35 zł; "
                                       "rok razem 11\u00A0933,32 zł")}));
      EXPECT_EQ(call.Buttons, (QStringList{QStringLiteral("20 %"), QStringLiteral("8 %"), Text("OldValueBack")}));
      EXPECT_EQ((call.Flags & MB_DEFMASK) >> 8, 2);  // "Wróć"
      EXPECT_EQ(call.EscapeId, IDCANCEL);
      if (c.Key == TKey::Return)
        SaveBoxPicture(call.Text, QStringLiteral("FixedAssetWndRateOfYearContradicted"), call.Buttons);
    }
    if (!c.Month) {
      EXPECT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
      EXPECT_EQ(Amounts(*y2016), before);
      EXPECT_FALSE(Zkdataspace::RateOfPlanYear(*y2016).has_value());
      continue;
    }
    EXPECT_EQ(Boxes.Calls.size(), named ? 3u : 2u) << BoxTexts().join(u'\n').toStdString();
    std::vector<Currency> after = before;
    for (quint32 m = 8; m <= 12; ++m) after[m - 1] = Zl(m == 12 ? *c.December : *c.Month);
    EXPECT_EQ(Amounts(*y2016), after);
  }
}

}  // namespace FixedAssetRateAnswers
