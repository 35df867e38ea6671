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
    Asset = Record.Assets->AddNewItem();
    Asset->Name = QStringLiteral("Laptop serwisowy");
    Asset->KstSymbol = QStringLiteral("491");
    Asset->AcquisitionDocument = QStringLiteral("FV 3/2017");
    Asset->UseDate = EncodeDate(2017, 1, 10);
    Asset->EntryDate = EncodeDate(2017, 1, 10);
    Asset->InitialValue = Zl(480000);
    Asset->Method = Zkdataspace::DepreciationMethod::StraightLine;
    Asset->Rate.SetValue(0.3);
    Asset->RateMultiplier.SetValue(1.0);
    Asset->Frequency = 1u;
    Asset->DepreciationStartDate = EncodeDate(2017, 2, 28);
    Book(*Zkdataspace::AppendPlanYear(*Asset, 2017), 12);
    Zkdataspace::AppendPlanYear(*Asset, 2018);
  }
  // The van: 80 000,00 at 20 %, entered 15.12.2015, charged from January
  // 2016: 1 333,33 a month, December 1 333,37.
  void Van()
  {
    Asset = Record.Assets->AddNewItem();
    Asset->Name = QStringLiteral("Samochód dostawczy");
    Asset->KstSymbol = QStringLiteral("742");
    Asset->AcquisitionDocument = QStringLiteral("FV 12/2015");
    Asset->UseDate = EncodeDate(2015, 12, 15);
    Asset->EntryDate = EncodeDate(2015, 12, 15);
    Asset->InitialValue = Zl(8000000);
    Asset->Method = Zkdataspace::DepreciationMethod::StraightLine;
    Asset->Rate.SetValue(0.2);
    Asset->RateMultiplier.SetValue(1.0);
    Asset->Frequency = 1u;
    Asset->DepreciationStartDate = EncodeDate(2016, 1, 31);
  }
  static void Book(TDepreciationYear& year, quint32 through, quint32 from = 1)
  {
    for (quint32 m = from; m <= through; ++m) year.Months->FindMonth(m)->Booked = true;
  }
  // The asset read back as a restart reads it: a copy of what it stores.
  void Restart()
  {
    Restarted.push_back(std::make_unique<Zkdataspace::TFixedAssetsRecord>());
    TFixedAsset* copy = Restarted.back()->Assets->AddNewItem();
    copy->Assign(Asset, false);
    Asset = copy;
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

  std::vector<std::unique_ptr<Zkdataspace::TFixedAssetsRecord>> Restarted;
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
      for (quint32 y = 2018; y <= 2027; ++y) offered << QStringLiteral("Od %1").arg(y);
      offered << Text("OldValueBack");
      EXPECT_EQ(Boxes.Calls[0].Buttons, offered);
      EXPECT_EQ((Boxes.Calls[0].Flags & MB_DEFMASK) >> 8, 9);  // "Od 2027": a change made today
      EXPECT_TRUE(Boxes.Calls[1].Text.contains(Msg("RateOfEachYear", {QString::fromUtf8(c.FirstRates)})))
          << Boxes.Calls[1].Text.toStdString();
      // 2018 is in the plan and keeps its 120,00.
      EXPECT_EQ(Amounts(*Asset->Years->FindYear(2018)), Twelve(12000));
      if (c.Second) {
        Book(*Asset->Years->FindYear(2018), 3);
        ASSERT_TRUE(SaveRate(*c.Second, {From(2020, 2019), IDYES}));
        ASSERT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
        EXPECT_EQ(Boxes.Calls[0].Buttons.front(), QStringLiteral("Od 2019"));
        EXPECT_TRUE(Boxes.Calls[1].Text.contains(Msg("RateOfEachYear", {QString::fromUtf8(c.SecondRates)})))
            << Boxes.Calls[1].Text.toStdString();
        // A raise without a coefficient is named, with Nie the default.
        EXPECT_EQ(Boxes.Calls[1].Text.contains(Msg("RateRaisedWithoutCoefficient", {QStringLiteral("30 %")})),
                  *c.Second > c.First);
      }
      Book(*Asset->Years->FindYear(2018), 12);
      if (road == TRoad::Restarted) Restart();
      Boxes.Calls.clear();
      if (road == TRoad::Booking) {
        ASSERT_NE(Zkdataspace::AppendPlanYear(*Asset, 2019), nullptr);
      } else {
        AddNextYear(2019);
      }
      ASSERT_NE(Asset->Years->FindYear(2019), nullptr);
      EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), c.Year2019);
      Book(*Asset->Years->FindYear(2019), 12);
      if (road == TRoad::Restarted) Restart();
      if (road == TRoad::Booking) {
        ASSERT_NE(Zkdataspace::AppendPlanYear(*Asset, 2020), nullptr);
      } else {
        AddNextYear(2020);
      }
      ASSERT_NE(Asset->Years->FindYear(2020), nullptr);
      EXPECT_EQ(Amounts(*Asset->Years->FindYear(2020)), c.Year2020);
      // Adding years asked nothing.
      EXPECT_TRUE(Boxes.Calls.empty()) << BoxTexts().join(u'\n').toStdString();
    }
  }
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
  EXPECT_EQ(Boxes.Calls[0].Buttons,
            (QStringList{QStringLiteral("20 %"), QStringLiteral("8 %"), Text("OldValueBack")}));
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
  Book(*y2016, 12);
  Book(*Asset->Years->FindYear(2017), 2);
  const TPinnedClock in2017{EncodeDate(2017, 3, 15)};
  ASSERT_TRUE(SaveRate(20, {IDYES}));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(Msg("RateOfEachYear", {QStringLiteral("2016: 20 %; 2017: 0 %; od 2018: 20 %")})))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(Msg("RateChangesNoMonth", {QStringLiteral("2018")})));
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
// counts, offering 2016 (from the first charge) through 2022, 2022 the
// default. 2022 and 2018 keep 2016 and 2017 as made and give the years
// from them 10 %; 2016 (the boundary, the user's word) rewrites the plan
// from January 2016: 8 000,00 a year, 666,67 a month, December 666,63.
TEST_F(FixedAssetRateHistoryTest, APlanWithNothingTickedAsksTheTaxYear)
{
  struct TCase {
    const char* Name;
    std::optional<quint32> From;  // none: Return, the default
    quint32 FirstAt10;            // the first year charged at 10 %
    qint64 January2016;
  };
  const TCase cases[] = {
      {"Default", std::nullopt, 2022, 133333},
      {"From2018", 2018, 2018, 133333},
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
    for (quint32 y = 2016; y <= 2022; ++y) offered << QStringLiteral("Od %1").arg(y);
    offered << Text("OldValueBack");
    EXPECT_EQ(Boxes.Calls[0].Buttons, offered);
    EXPECT_EQ((Boxes.Calls[0].Flags & MB_DEFMASK) >> 8, 6);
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

}  // namespace FixedAssetRateHistory
