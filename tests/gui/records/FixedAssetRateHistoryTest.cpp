// A year keeps the rate each change of rate gave it, through any number of
// changes, whichever road adds it to the plan: "Dodaj kolejny rok...", the
// booking window's "Amortyzacja..." (which makes the year as
// AppendPlanYear does), a restart in between. 0 % is a rate; a Tak leaves a
// year whose rate the program cannot tell as not known, so the recalculation
// asks about it; a plan with nothing ticked asks from which tax year a
// change counts; a value below zero is refused where it is typed.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/records/FirstDepreciationYearWnd.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/LedgerCodes.h"
#include "ledger/UnchargedAssets.h"

#include <memory>
#include <utility>

// Named: the unity build joins this file with others holding helpers alike.
namespace FixedAssetRateHistory {

using namespace FixedAssetTest;

std::vector<Currency> Twelve(qint64 grosze)
{
  return std::vector<Currency>(12, Zl(grosze));
}

// `first` months of `month` grosze, then `rest`.
std::vector<Currency> Months(quint32 first, qint64 month, qint64 rest)
{
  std::vector<Currency> amounts;
  for (quint32 m = 1; m <= 12; ++m) amounts.push_back(Zl(m <= first ? month : rest));
  return amounts;
}

class FixedAssetRateHistoryTest : public TFixedAssetFixture {
protected:
  // The laptop: 4 800,00 at 30 %, KŚT 491, entered 10.01.2017, charged
  // from February: 2017 eleven months of 120,00, all booked, and 2018
  // twelve, none booked.
  void Laptop()
  {
    NewAsset("Laptop serwisowy", "491", "FV 3/2017", EncodeDate(2017, 1, 10), 480000, 0.3, EncodeDate(2017, 2, 28));
    Book(*Zkdataspace::AppendPlanYear(*Asset, 2017), 12);
    Zkdataspace::AppendPlanYear(*Asset, 2018);
  }
  // A straight-line asset entered (and taken into use) on `entered`,
  // charged monthly from `firstCharge`, with no plan yet.
  void NewAsset(const char* name, const char* symbol, const char* document, TDateTime entered, qint64 grosze,
                double rate, TDateTime firstCharge)
  {
    Asset = Record.Assets->AddNewItem();
    Asset->Name = QString::fromUtf8(name);
    Asset->KstSymbol = QString::fromUtf8(symbol);
    Asset->AcquisitionDocument = QString::fromUtf8(document);
    Asset->UseDate = entered;
    Asset->EntryDate = entered;
    Asset->InitialValue = Zl(grosze);
    Asset->Method = Zkdataspace::DepreciationMethod::StraightLine;
    Asset->Rate.SetValue(rate);
    Asset->RateMultiplier.SetValue(1.0);
    Asset->Frequency = 1u;
    Asset->DepreciationStartDate = firstCharge;
  }
  // The van: 80 000,00 at 20 %, entered 15.12.2015, charged from January
  // 2016: 1 333,33 a month, December 1 333,37.
  void Van()
  {
    NewAsset("Samochód dostawczy", "742", "FV 12/2015", EncodeDate(2015, 12, 15), 8000000, 0.2,
             EncodeDate(2016, 1, 31));
  }
  static void Book(TDepreciationYear& year, quint32 through, quint32 from = 1)
  {
    for (quint32 m = from; m <= through; ++m) year.Months->FindMonth(m)->Booked = true;
  }
  // The rate typed in a window of its own and saved; the boxes answer as
  // queued.
  bool SaveRate(double percent, std::deque<int> answers)
  {
    Boxes.Calls.clear();
    Boxes.Answers = std::move(answers);
    return Run([percent](TFixedAssetWnd& w) {
      w.EDepreciationRate->SetValue(Currency(percent));
      w.BOK->click();
    });
  }
  // "Dodaj kolejny rok..." in a window of its own, the year proposed taken.
  void AddNextYear(int year)
  {
    Then<TNextDepreciationYearWnd>([year](TNextDepreciationYearWnd& d) {
      EXPECT_EQ(d.GetYear(), year);
      d.BOK->click();
    });
    EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
      w.PageControl->setCurrentWidget(w.TSPlan);
      w.BAddNextDepreciationYear->click();
      w.BOK->click();
    }));
  }
  // The id of the tax-year question's button "Od `year`" when the first
  // year offered is `first`.
  static int From(quint32 year, quint32 first) { return static_cast<int>(100 + year - first); }

};

// {one change, two changes in consecutive years, a change back, a change
// to 0 %} x {"Dodaj kolejny rok...", the booking's road, a restart before
// "Dodaj kolejny rok..."}; the clock in 2026, so each change asks its tax
// year, offering the years from the one after the last booked through 2027.
// The laptop's 2017 booked: 20 % "Od 2019". Then January-March 2018 booked
// and 15 % (or 30 % back) "Od 2020". 2019 at 20 %: 4 800,00 x 20 % = 960,00,
// 80,00 a month; 2020 at 15 %: 720,00, 60,00 a month; back at 30 %: the
// value left 4 800,00 - 1 320,00 - 1 440,00 - 960,00 = 1 080,00, nine
// months of 120,00; 0 %: nothing.
TEST_F(FixedAssetRateHistoryTest, EveryYearKeepsTheRateOfTheLastChangeCountingByIt)
{
  const TPinnedClock in2026{EncodeDate(2026, 5, 4)};
  struct TCase {
    const char* Name;
    double First;
    std::optional<double> Second;
    const char* FirstRates;   // the years' rates the first question names
    const char* SecondRates;  // and the second's
    std::vector<Currency> Year2019, Year2020;
  };
  const TCase cases[] = {
      {"OneChange", 20, std::nullopt, "2017–2018: 30 %; od 2019: 20 %", "", Twelve(8000), Twelve(8000)},
      {"TwoChanges", 20, 15, "2017–2018: 30 %; od 2019: 20 %",
       "2017–2018: 30 %; 2019 (jeszcze nie w planie): 20 %; od 2020: 15 %", Twelve(8000), Twelve(6000)},
      {"ChangeBack", 20, 30, "2017–2018: 30 %; od 2019: 20 %",
       "2017–2018: 30 %; 2019 (jeszcze nie w planie): 20 %; od 2020: 30 %", Twelve(8000), Months(9, 12000, 0)},
      {"ToZero", 0, std::nullopt, "2017–2018: 30 %; od 2019: 0 %", "", Twelve(0), Twelve(0)},
  };
  enum class TRoad { NextYear, Booking, Restarted };
  for (const TCase& c : cases) {
    for (const TRoad road : {TRoad::NextYear, TRoad::Booking, TRoad::Restarted}) {
      SCOPED_TRACE(testing::Message() << c.Name << " road " << int(road));
      Laptop();
      ASSERT_TRUE(SaveRate(c.First, {From(2019, 2018), IDYES}));
      ASSERT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
      QStringList offered;
      for (quint32 y = 2018; y <= 2027; ++y) offered << QStringLiteral("Od %1&%2").arg(y / 10).arg(y % 10);
      offered << Text("OldValueBack");
      EXPECT_EQ(Boxes.Calls[0].Buttons, offered);
      // "Od 2018": the first year none of whose months is booked (2018 is
      // made and not booked).
      EXPECT_EQ((Boxes.Calls[0].Flags & MB_DEFMASK) >> 8, 0);
      EXPECT_TRUE(Boxes.Calls[1].Text.contains(Msg("RateOfEachYear", {QString::fromUtf8(c.FirstRates)})))
          << Boxes.Calls[1].Text.toStdString();
      // 2018 is in the plan and keeps its 120,00.
      EXPECT_EQ(Amounts(*Asset->Years->FindYear(2018)), Twelve(12000));
      if (c.Second) {
        Book(*Asset->Years->FindYear(2018), 3);
        ASSERT_TRUE(SaveRate(*c.Second, {From(2020, 2019), IDYES}));
        ASSERT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
        EXPECT_EQ(Boxes.Calls[0].Buttons.front(), QStringLiteral("Od 201&9"));
        EXPECT_TRUE(Boxes.Calls[1].Text.contains(Msg("RateOfEachYear", {QString::fromUtf8(c.SecondRates)})))
            << Boxes.Calls[1].Text.toStdString();
        // 30 % is the rate the laptop was charged at before: a raise back
        // to it is no raise the program cannot tell to be within the act.
        EXPECT_FALSE(Boxes.Calls[1].Text.contains(Msg("RateRaisedWithoutCoefficient", {QStringLiteral("30 %")})));
      }
      Book(*Asset->Years->FindYear(2018), 12);
      if (road == TRoad::Restarted) Restart();
      Boxes.Calls.clear();
      for (const auto& [year, months] : {std::pair{2019, c.Year2019}, std::pair{2020, c.Year2020}}) {
        if (road == TRoad::Booking)
          ASSERT_NE(Zkdataspace::AppendPlanYear(*Asset, static_cast<quint32>(year)), nullptr);
        else
          AddNextYear(year);
        const TDepreciationYear* added = Asset->Years->FindYear(static_cast<quint32>(year));
        ASSERT_NE(added, nullptr) << year;
        EXPECT_EQ(Amounts(*added), months) << year;
        Book(*Asset->Years->FindYear(static_cast<quint32>(year)), 12);
        if (road == TRoad::Restarted) Restart();
      }
      // Adding years asked nothing.
      EXPECT_TRUE(Boxes.Calls.empty()) << BoxTexts().join(u'\n').toStdString();
    }
  }
}

// The saw: 36 000,00 at 14 % charged from January 2017 (5 040,00 a year,
// 420,00 a month), January-March 2017 booked; in 2026 lowered to 10 % "Od
// 2019"; April-December booked and 2018 made by the booking's road: still
// 14 %, 420,00; then 8 % "Od 2020"; 2018 booked, a restart, and 2019 made:
// 10 %, 3 600,00 a year, 300,00 a month.
TEST_F(FixedAssetRateHistoryTest, TheMiddleRateReachesAYearAddedAfterTheNextChange)
{
  const TPinnedClock in2026{EncodeDate(2026, 5, 4)};
  NewAsset("Piła", "491", "FV 20/2016", EncodeDate(2016, 12, 15), 3600000, 0.14, EncodeDate(2017, 1, 31));
  TDepreciationYear* y2017 = Zkdataspace::AppendPlanYear(*Asset, 2017);
  ASSERT_NE(y2017, nullptr);
  EXPECT_EQ(Amounts(*y2017), Twelve(42000));
  Book(*y2017, 3);
  ASSERT_TRUE(SaveRate(10, {From(2019, 2018), IDYES}));
  ASSERT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
  Book(*y2017, 12);
  TDepreciationYear* y2018 = Zkdataspace::AppendPlanYear(*Asset, 2018);
  ASSERT_NE(y2018, nullptr);
  EXPECT_EQ(Amounts(*y2018), Twelve(42000));
  ASSERT_TRUE(SaveRate(8, {From(2020, 2018), IDYES}));
  ASSERT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(
      Msg("RateOfEachYear", {QString::fromUtf8("2017–2018: 14 %; 2019 (jeszcze nie w planie): 10 %; od 2020: 8 %")})))
      << Boxes.Calls[1].Text.toStdString();
  EXPECT_EQ(Amounts(*y2018), Twelve(42000));
  Book(*y2018, 12);
  Restart();
  TDepreciationYear* y2019 = Zkdataspace::AppendPlanYear(*Asset, 2019);
  ASSERT_NE(y2019, nullptr);
  EXPECT_EQ(Amounts(*y2019), Twelve(30000));
}

// A file from before years kept their rate: 2016's months (January-June
// 1 333,33 booked, July-December 666,67) prove no rate, the asset at 10 %.
// 8 % saved with Tak in July 2016 leaves 2016 not known; reopened,
// "Przelicz" from July asks its rate, 20 % (the first charge's share of
// 80 000,00) first, and 20 % gives July-November 1 333,33 and December
// 16 000,00 - 11 x 1 333,33 = 1 333,37, with the notice naming the months.
TEST_F(FixedAssetRateHistoryTest, ATakLeavesAYearNotKnownAndTheRecalculationAsksIt)
{
  const TPinnedClock in2016{EncodeDate(2016, 7, 15)};
  Van();
  Asset->Rate.SetValue(0.1);
  TDepreciationYear* y2016 = AddYear(*Asset, 2016, 66667, 0, true, false);
  for (quint32 m = 1; m <= 6; ++m) y2016->Months->FindMonth(m)->Amount = Zl(133333);
  y2016->Months->FindMonth(12)->Amount = Zl(66663);
  Book(*y2016, 6);
  ASSERT_FALSE(Zkdataspace::RateOfPlanYear(*y2016).has_value());
  ASSERT_TRUE(SaveRate(8, {IDYES}));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(Msg("RateOfEachYear", {Text("RateOfYearUnknown") + QStringLiteral("; ") +
                                                                   QStringLiteral("od 2017: 8 %")})) ||
              Boxes.Calls[0].Text.contains(Text("RateOfYearUnknown")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_FALSE(Zkdataspace::RateOfPlanYear(*y2016).has_value());

  Boxes.Calls.clear();
  Boxes.Answers = {100};
  EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
    Przelicz(w, QStringLiteral("lipiec 2016"));
    w.BOK->click();
  }));
  ASSERT_GE(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_EQ(Boxes.Calls[0].Text, Msg("RateOfYearQuestion", {QStringLiteral("2016"), QStringLiteral("20 %")}));
  // The months' 20 %, the 10 % the change kept for the years before 2017,
  // the 8 % now.
  EXPECT_EQ(Boxes.Calls[0].Buttons, (QStringList{QStringLiteral("20 %"), QStringLiteral("10 %"),
                                                 QStringLiteral("8 %"), Text("OldValueBack")}));
  EXPECT_TRUE(Boxes.Calls[1].Text.startsWith(Msg("PlanRecalculated", {QStringLiteral("lipiec"), QStringLiteral("2016")})))
      << Boxes.Calls[1].Text.toStdString();
  EXPECT_EQ(Amounts(*y2016), Months(11, 133333, 133337));
  ASSERT_TRUE(Zkdataspace::RateOfPlanYear(*y2016).has_value());
  EXPECT_DOUBLE_EQ(Zkdataspace::RateOfPlanYear(*y2016)->Rate, 0.2);
}

// The van lowered to 0 % in July 2016 (January-June booked; 2017 made):
// 2017 charges 0,00 and keeps 0 % as its rate. In March 2017, January and
// February 2017 booked, 20 % again asks (a change, counting from January
// 2018, naming 2017 at 0 %), and "Przelicz" from March keeps 2017 at 0,00,
// saying that nothing changed.
TEST_F(FixedAssetRateHistoryTest, ZeroPercentIsARate)
{
  Van();
  TDepreciationYear* y2016 = AddYear(*Asset, 2016, 133333, 6);
  y2016->Months->FindMonth(12)->Amount = Zl(133337);
  AddYear(*Asset, 2017, 133333);
  Asset->Years->FindYear(2017)->Months->FindMonth(12)->Amount = Zl(133337);
  {
    const TPinnedClock in2016{EncodeDate(2016, 7, 15)};
    ASSERT_TRUE(SaveRate(0, {IDYES}));
    ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(Msg("RateOfEachYear", {QStringLiteral("2016: 20 %; od 2017: 0 %")})))
        << Boxes.Calls[0].Text.toStdString();
  }
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2017)), Twelve(0));
  // The change is kept with its year: a year added later takes 0 %.
  EXPECT_EQ(Zkdataspace::RateChangesOf(*Asset).size(), 2u);
  EXPECT_DOUBLE_EQ(Zkdataspace::RateOfYearToAdd(*Asset, 2018).Rate, 0.0);
  Book(*y2016, 12);
  Book(*Asset->Years->FindYear(2017), 2);
  const TPinnedClock in2017{EncodeDate(2017, 3, 15)};
  ASSERT_TRUE(SaveRate(20, {IDYES}));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(Msg("RateOfEachYear", {QStringLiteral("2016: 20 %; 2017: 0 %; od 2018: 20 %")})))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(Msg("RateChangesNoMonth", {QStringLiteral("2018")})));
  EXPECT_DOUBLE_EQ(Zkdataspace::RateOfYearToAdd(*Asset, 2018).Rate, 0.2);
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2017)), Twelve(0));

  Boxes.Calls.clear();
  EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
    Przelicz(w, QString::fromUtf8("marzec 2017"));
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(
      Msg("PlanRecalculatedNoChange", {QString::fromUtf8("marzec"), QStringLiteral("2017")})));
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("Rok 2017 naliczono według stawki 0 %")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2017)), Twelve(0));
}

// In 2021 the van's 2016 and 2017 are made and nothing is ticked (the
// charges booked by hand entries): 10 % asks from which tax year it
// counts, offering 2016 (from the first charge) through 2022, 2016 (the
// first year none of whose months is booked, as the month question's
// default is the first month not booked) the default. 2018 and 2022 keep
// 2016 and 2017 as made and give the years from them 10 %; 2016 rewrites
// the plan from January 2016: 8 000,00 a year, 666,67 a month, December
// 666,63.
TEST_F(FixedAssetRateHistoryTest, APlanWithNothingTickedAsksTheTaxYear)
{
  struct TCase {
    const char* Name;
    std::optional<quint32> From;  // none: Return, the default
    quint32 FirstAt10;            // the first year charged at 10 %
    qint64 January2016;
  };
  const TCase cases[] = {
      {"Default", std::nullopt, 2016, 66667},
      {"From2018", 2018, 2018, 133333},
      {"From2022", 2022, 2022, 133333},
      {"FromTheFirstCharge", 2016, 2016, 66667},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Van();
    for (const quint32 y : {2016u, 2017u}) {
      TDepreciationYear* year = AddYear(*Asset, y, 133333);
      year->Months->FindMonth(12)->Amount = Zl(133337);
    }
    Boxes.PressReturn = !c.From;
    std::deque<int> answers;
    if (c.From) answers = {From(*c.From, 2016), IDYES};
    ASSERT_TRUE(SaveRate(10, answers));
    Boxes.PressReturn = false;
    ASSERT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
    QStringList offered;
    for (quint32 y = 2016; y <= 2022; ++y) offered << QStringLiteral("Od %1&%2").arg(y / 10).arg(y % 10);
    offered << Text("OldValueBack");
    EXPECT_EQ(Boxes.Calls[0].Buttons, offered);
    EXPECT_EQ((Boxes.Calls[0].Flags & MB_DEFMASK) >> 8, 0);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(Msg("RateTaxYearNoneBooked", {QStringLiteral("2016")})))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(Asset->Years->FindYear(2016)->Months->FindMonth(1)->Amount, Zl(c.January2016));
    for (quint32 y = 2016; y <= 2023; ++y) {
      const std::optional<Zkdataspace::TRateSetting> rate = Zkdataspace::RateOfAssetYear(*Asset, y);
      ASSERT_TRUE(rate.has_value()) << y;
      EXPECT_DOUBLE_EQ(rate->Rate, y >= c.FirstAt10 ? 0.1 : 0.2) << y;
    }
  }
}

// Nie to a coefficient raised (20 % x 1,4 in July 2016, January-June
// booked, 2017 made; pkt 3, by the tax year, the asset a machine of group 4
// for it): the rate and coefficient the plan was made with stay,
// 2017 keeps 1 333,33 (December 1 333,37), and no change is kept, so a
// year added later still takes 20 %.
TEST_F(FixedAssetRateHistoryTest, NieToACoefficientKeepsEverything)
{
  const TPinnedClock in2016{EncodeDate(2016, 7, 15)};
  Van();
  Asset->KstSymbol = QStringLiteral("491");
  TDepreciationYear* y2016 = AddYear(*Asset, 2016, 133333, 6);
  y2016->Months->FindMonth(12)->Amount = Zl(133337);
  TDepreciationYear* y2017 = AddYear(*Asset, 2017, 133333);
  y2017->Months->FindMonth(12)->Amount = Zl(133337);
  Boxes.Calls.clear();
  Boxes.Answers = {101, IDNO};
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EDepreciationMultiplier->SetValue(Currency(1.4));
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(Msg("RateLawCoefficientProgress"))) << Boxes.Calls[1].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(Msg("RateOfEachYear", {QString::fromUtf8("2016: 20 %; od 2017: 20 % × 1,4")})))
      << Boxes.Calls[1].Text.toStdString();
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), 0.2);
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->RateMultiplier), 1.0);
  EXPECT_TRUE(Zkdataspace::RateChangesOf(*Asset).empty());
  EXPECT_EQ(Amounts(*y2017), Months(11, 133333, 133337));
  EXPECT_DOUBLE_EQ(Zkdataspace::RateOfYearToAdd(*Asset, 2018).Multiplier, 1.0);
}

// A value below zero is refused where it is typed: the improvement of
// -999 999 999,99 is named with the range and the window stays open.
TEST_F(FixedAssetRateHistoryTest, AValueBelowZeroIsRefused)
{
  Van();
  AddYear(*Asset, 2016, 133333);
  Boxes.Calls.clear();
  EXPECT_FALSE(Run([](TFixedAssetWnd& w) {
    w.EImprovementValue->setText(QStringLiteral("-999 999 999,99"));
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("Ulepszenia")) ||
              Boxes.Calls[0].Text.contains(QStringLiteral("0,00")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(static_cast<Currency>(Asset->ImprovementValue), Currency());
}

// The laptop (2017 booked, 2018 made), the clock in 2026: 20 % "Od 2021"
// > Tak, then corrected to 15 % "Od 2019" > Tak. The kept changes hold 2019
// on at 15 % and nothing of 2021; "Przelicz" from January 2018 keeps 2018 at
// 30 % (12 x 120,00) and its notice names January 2019, the year the rate
// now counts from, not 2021.
TEST_F(FixedAssetRateHistoryTest, TheNoticeAfterACorrectedChangeNamesTheYearKept)
{
  const TPinnedClock in2026{EncodeDate(2026, 5, 4)};
  Laptop();
  ASSERT_TRUE(SaveRate(20, {From(2021, 2018), IDYES}));
  ASSERT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
  ASSERT_TRUE(SaveRate(15, {From(2019, 2018), IDYES}));
  ASSERT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
  const std::vector<Zkdataspace::TRateChange> changes = Zkdataspace::RateChangesOf(*Asset);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].FromYear, 2019u);
  Boxes.Calls.clear();
  EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
    Przelicz(w, QString::fromUtf8("styczeń 2018"));
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("zmieniona stawka obowiązuje od stycznia 2019")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_FALSE(Boxes.Calls[0].Text.contains(QStringLiteral("2021"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2018)), Twelve(12000));
}

// W2016's saw of a file from before years kept their rate: 36 000,00 at
// 14 %, May-December 2016 and all of 2017 at 420,00 (36 000,00 x 14 % / 12),
// both booked, stored 0 / 0. 10 % "Od 2019" > Tak and 8 % "Od 2020" > Tak
// name 2016-2017 at 14 % (their months prove it), never "not known"; the
// years added later (each booked before the next, a restart between)
// charge 2018 420,00, 2019 300,00 (36 000,00 x 10 % / 12) and 2020 240,00
// (x 8 %) a month.
TEST_F(FixedAssetRateHistoryTest, AYearOfAFileFromBeforeIsReadFromItsMonths)
{
  const TPinnedClock in2026{EncodeDate(2026, 5, 4)};
  NewAsset("Piła", "491", "FV 20/2016", EncodeDate(2016, 4, 20), 3600000, 0.14, EncodeDate(2016, 5, 31));
  for (const quint32 number : {2016u, 2017u}) {
    TDepreciationYear* year = AddYear(*Asset, number, number == 2016 ? 0 : 42000, 12);
    for (quint32 m = 5; m <= 12; ++m) year->Months->FindMonth(m)->Amount = Zl(42000);
    year->Rate.SetValue(0.0);
    year->RateMultiplier.SetValue(0.0);
    year->GrossValue = Currency();
  }
  ASSERT_TRUE(SaveRate(10, {From(2019, 2018), IDYES}));
  ASSERT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(Msg(
      "RateOfEachYear", {QString::fromUtf8("2016–2017: 14 %; 2018 (jeszcze nie w planie): 14 %; od 2019: 10 %")})))
      << Boxes.Calls[1].Text.toStdString();
  ASSERT_TRUE(SaveRate(8, {From(2020, 2018), IDYES}));
  ASSERT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(
      Msg("RateOfEachYear", {QString::fromUtf8("2016–2017: 14 %; 2018 (jeszcze nie w planie): 14 %; 2019 (jeszcze "
                                               "nie w planie): 10 %; od 2020: 8 %")})))
      << Boxes.Calls[1].Text.toStdString();
  EXPECT_FALSE(BoxTexts().join(u'\n').contains(Text("RateOfYearUnknown")));
  for (const auto& [number, month] : {std::pair{2018, 42000}, std::pair{2019, 30000}, std::pair{2020, 24000}}) {
    SCOPED_TRACE(number);
    Restart();
    Boxes.Calls.clear();
    AddNextYear(number);
    const TDepreciationYear* added = Asset->Years->FindYear(static_cast<quint32>(number));
    ASSERT_NE(added, nullptr) << BoxTexts().join(u'\n').toStdString();
    EXPECT_EQ(Amounts(*added), Twelve(month));
    Book(*Asset->Years->FindYear(static_cast<quint32>(number)), 12);
  }
}

}  // namespace FixedAssetRateHistory
