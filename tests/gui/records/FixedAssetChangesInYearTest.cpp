// Any number of changes of rate in one plan year, in separate saves and in
// one: each counts from where the act puts it, every question names the
// rate in force at the month it speaks of and the months it changes, and
// the plan, the booking's proposal and a restart read the one record of
// what happened.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/LedgerCodes.h"
#include "ledger/UnchargedAssets.h"

#include <functional>
#include <memory>

namespace FixedAssetChangesInYear {

using namespace FixedAssetTest;

class FixedAssetChangesInYearTest : public TFixedAssetFixture {
protected:
  // A van of `grosze` at `rate` x `multiplier`, charged monthly from
  // January 2019 (entered in December 2018), 2019 made with January through
  // `booked` booked.
  void Van(qint64 grosze, double rate, double multiplier, quint32 booked)
  {
    NewVan(grosze, rate, multiplier);
    TDepreciationYear* year = Zkdataspace::AppendPlanYear(*Asset, 2019);
    for (quint32 m = 1; m <= booked; ++m) year->Months->FindMonth(m)->Booked = true;
  }
  // The van without a plan yet.
  void NewVan(qint64 grosze, double rate, double multiplier)
  {
    DescribeVan(*Asset, grosze, rate, multiplier);
  }
  // A coefficient of pkt 1-2 typed and counted from `month`, Tak; the
  // month's rate question answered as the user does (a van's ground, pkt 2,
  // follows its group and is not asked).
  void Coefficient(double multiplier, const char* month, const TDateTime today)
  {
    Change(0, multiplier, month, today);
  }
  // The same with the rate typed as well (`percent`, 0: left as it is).
  void Change(double percent, double multiplier, const char* month, const TDateTime today)
  {
    const TPinnedClock clock{today};
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    PickMonth(month);
    EXPECT_TRUE(Run([percent, multiplier](TFixedAssetWnd& w) {
      if (percent > 0) w.EDepreciationRate->SetValue(Currency(percent));
      w.EDepreciationMultiplier->SetValue(Currency(multiplier));
      w.BOK->click();
    }));
  }
};

// A computer at 150,00 a month through 2019, in the record beside the van.
void Computer(Zkdataspace::TFixedAssetsRecord& record)
{
  TFixedAsset* computer = record.Assets->AddNewItem();
  computer->Name = QStringLiteral("Komputer");
  computer->InitialValue = Zl(540000);
  computer->Method = Zkdataspace::DepreciationMethod::StraightLine;
  computer->Rate.SetValue(1.0 / 3.0);
  computer->RateMultiplier.SetValue(1.0);
  computer->Frequency = 1u;
  computer->DepreciationStartDate = EncodeDate(2019, 1, 31);
  AddYear(*computer, 2019, 15000, 2);
}

// The van of 60 000,00 at 20 % (1 000,00 a month), January-February 2019
// booked: x 1,4 from May 2019 charges May-December 1 400,00; after a
// restart, taken back from October 2019, the question names 20 % x 1,4 ->
// 20 % and lists October-December, which charge 1 000,00 (the year
// 4 x 1 000,00 + 5 x 1 400,00 + 3 x 1 000,00 = 14 000,00), and October's
// booking proposes 1 150,00 with the computer's 150,00; after another
// restart 2020 charges 1 000,00 a month.
TEST_F(FixedAssetChangesInYearTest, ASecondCoefficientChangeInAYearIsCharged)
{
  Van(6000000, 0.2, 1.0, 2);
  Coefficient(1.4, "maj 2019", EncodeDate(2019, 4, 20));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  std::vector<Currency> may(12, Zl(100000));
  for (int m = 5; m <= 12; ++m) may[static_cast<std::size_t>(m - 1)] = Zl(140000);
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), may);

  Restart(Computer);
  Coefficient(1.0, "październik 2019", EncodeDate(2019, 9, 20));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  const QString question = Boxes.Calls[0].Text;
  EXPECT_TRUE(question.contains(Msg("RateChanged", {QString::fromUtf8("20 % × 1,4"), QStringLiteral("20 %")})))
      << question.toStdString();
  EXPECT_TRUE(question.contains(Msg("RateChangesMonths", {QString::fromUtf8("październik"), QStringLiteral("2019")})))
      << question.toStdString();
  EXPECT_FALSE(question.contains(Msg("RateChangesNoMonth", {QStringLiteral("2019")}))) << question.toStdString();
  SaveBoxPicture(question, QStringLiteral("FixedAssetSecondCoefficientChange"));
  std::vector<Currency> october = may;
  for (int m = 10; m <= 12; ++m) october[static_cast<std::size_t>(m - 1)] = Zl(100000);
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), october);
  EXPECT_EQ(Asset->Years->FindYear(2019)->Months->GetTotal(), Zl(1400000));
  EXPECT_EQ(Restarted.back()->GetMonthDepreciationTotal(2019, 10), Zl(115000));

  Restart(Computer);
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), october);
  EXPECT_EQ(Restarted.back()->GetMonthDepreciationTotal(2019, 10), Zl(115000));
  for (quint32 m = 1; m <= 12; ++m) Asset->Years->FindYear(2019)->Months->FindMonth(m)->Booked = true;
  TDepreciationYear* y2020 = Zkdataspace::AppendPlanYear(*Asset, 2020);
  ASSERT_NE(y2020, nullptr);
  EXPECT_EQ(Amounts(*y2020), std::vector<Currency>(12, Zl(100000)));
}

// The other two of the kind, each second change a save of its own after a
// restart. A truck of 80 000,00 at 20 % x 1,4, January-March 2019 booked,
// taken back from April and raised again from September: Jan-Mar 1 866,67,
// April-August 1 333,33, the law's year 5 600,00 + 5 x 16 000,00 / 12 +
// 4 x 22 400,00 / 12 = 19 733,33, so September-November 1 866,67 and
// December 1 866,66. A van of 60 000,00 at 20 %, 2019 and January-February
// 2020 booked, raised from March 2020 and taken back from September 2020:
// 1 000,00, 1 400,00 from March, 1 000,00 from September (14 400,00).
TEST_F(FixedAssetChangesInYearTest, EachOfTwoChangesInAYearCountsFromItsMonth)
{
  struct TStep {
    double Multiplier;
    const char* Month;
    TDateTime Today;
  };
  struct TCase {
    const char* Name;
    qint64 Value;
    double Multiplier;
    quint32 Year;
    quint32 Booked;
    std::vector<TStep> Steps;
    std::vector<qint64> Months;
  };
  const TCase cases[] = {
      {"TruckTakenBackAndRaisedAgain", 8000000, 1.4, 2019, 3,
       {{1.0, "kwiecień 2019", EncodeDate(2019, 4, 5)}, {1.4, "wrzesień 2019", EncodeDate(2019, 8, 20)}},
       {186667, 186667, 186667, 133333, 133333, 133333, 133333, 133333, 186667, 186667, 186667, 186666}},
      {"VanRaisedAndTakenBackIn2020", 6000000, 1.0, 2020, 2,
       {{1.4, "marzec 2020", EncodeDate(2020, 2, 20)}, {1.0, "wrzesień 2020", EncodeDate(2020, 8, 20)}},
       {100000, 100000, 140000, 140000, 140000, 140000, 140000, 140000, 100000, 100000, 100000, 100000}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Restarted.clear();
    Asset = Record.Assets->AddNewItem();
    Van(c.Value, 0.2, c.Multiplier, c.Year == 2019 ? c.Booked : 12);
    if (c.Year == 2020) {
      TDepreciationYear* year = Zkdataspace::AppendPlanYear(*Asset, 2020);
      ASSERT_NE(year, nullptr);
      for (quint32 m = 1; m <= c.Booked; ++m) year->Months->FindMonth(m)->Booked = true;
    }
    for (const TStep& step : c.Steps) {
      Coefficient(step.Multiplier, step.Month, step.Today);
      ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
      Restart();
    }
    std::vector<Currency> expected;
    for (const qint64 grosze : c.Months) expected.push_back(Zl(grosze));
    EXPECT_EQ(Amounts(*Asset->Years->FindYear(c.Year)), expected);
  }
}

// Nie to a second change puts back what the window opened with, the first
// change kept included: 20 % x 1,4 from May 2019, May-December 1 400,00.
TEST_F(FixedAssetChangesInYearTest, NieAfterAKeptChangeKeepsIt)
{
  Van(6000000, 0.2, 1.0, 2);
  Coefficient(1.4, "maj 2019", EncodeDate(2019, 4, 20));
  Restart();
  const QString kept = Asset->RateChanges;
  const std::vector<Currency> may = Amounts(*Asset->Years->FindYear(2019));
  {
    const TPinnedClock inSeptember{EncodeDate(2019, 9, 20)};
    Boxes.Calls.clear();
    Boxes.Answers = {100, IDNO};
    PickMonth("październik 2019");
    EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
      w.EDepreciationMultiplier->SetValue(Currency(1.0));
      w.BOK->click();
    }));
  }
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->RateMultiplier), 1.4);
  EXPECT_EQ(static_cast<QString>(Asset->RateChanges), kept);
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), may);
}

// An asset whose rate reads 20 % while its plan already charges 20 % x 1,4
// (the plan followed a change the rate field lost), opened and typed x 1,4:
// no question, nothing changes.
TEST_F(FixedAssetChangesInYearTest, ARateThePlanChargesAlreadyAsksNothing)
{
  Van(6000000, 0.2, 1.0, 2);
  TDepreciationYear* year = Asset->Years->FindYear(2019);
  year->RateMultiplier.SetValue(1.4);
  for (quint32 m = 1; m <= 12; ++m) year->Months->FindMonth(m)->Amount = Zl(140000);
  Boxes.Calls.clear();
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EDepreciationMultiplier->SetValue(Currency(1.4));
    w.BOK->click();
  }));
  EXPECT_TRUE(Boxes.Calls.empty()) << BoxTexts().join(u'\n').toStdString();
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), std::vector<Currency>(12, Zl(140000)));
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->RateMultiplier), 1.4);
}

// "Przelicz niezaksięgowane..." from January: 2019 booked, x 1,4 for use
// more intensive from January 2020 charges the whole of 2020 1 400,00 and
// keeps the change from that January, so 2021 added after a restart
// charges 1 400,00 too.
TEST_F(FixedAssetChangesInYearTest, AJanuaryOnTheRecalculationRoad)
{
  Van(6000000, 0.2, 1.0, 12);
  ASSERT_NE(Zkdataspace::AppendPlanYear(*Asset, 2020), nullptr);
  const TPinnedClock inJanuary{EncodeDate(2020, 1, 10)};
  Boxes.Calls.clear();
  Boxes.Answers = {100};
  EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
    w.EDepreciationMultiplier->SetValue(Currency(1.4));
    Then<TRecalculateDepreciationWnd>([](TRecalculateDepreciationWnd& d) {
      EXPECT_EQ(d.CBMonth->currentText(), QString::fromUtf8("styczeń 2020"));
      d.BNext->click();
    });
    PickMonth("styczeń 2020");
    w.PageControl->setCurrentWidget(w.TSPlan);
    w.DepreciationMonthsFrame->BRecalculate->click();
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2020)), std::vector<Currency>(12, Zl(140000)));
  const std::vector<Zkdataspace::TRateChange> changes = Zkdataspace::RateChangesOf(*Asset);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].FromYear, 2020u);
  EXPECT_EQ(changes[1].FromMonth, 1u);
  Restart();
  for (quint32 m = 1; m <= 12; ++m) Asset->Years->FindYear(2020)->Months->FindMonth(m)->Booked = true;
  TDepreciationYear* y2021 = Zkdataspace::AppendPlanYear(*Asset, 2021);
  ASSERT_NE(y2021, nullptr);
  EXPECT_EQ(Amounts(*y2021), std::vector<Currency>(12, Zl(140000)));
}

// A second change by "Przelicz niezaksięgowane...": x 1,4 from May 2019
// kept, then lowered to x 1,2 from October: October-December 1 200,00, and
// the notice names each rate of the year from its month.
TEST_F(FixedAssetChangesInYearTest, TheRecalculationNamesEachChangeOfTheYear)
{
  Van(6000000, 0.2, 1.0, 2);
  Coefficient(1.4, "maj 2019", EncodeDate(2019, 4, 20));
  Restart();
  const TPinnedClock inSeptember{EncodeDate(2019, 9, 20)};
  Boxes.Calls.clear();
  Boxes.Answers = {100};
  EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
    w.EDepreciationMultiplier->SetValue(Currency(1.2));
    PickMonth("październik 2019");
    PickMonth("październik 2019");
    w.PageControl->setCurrentWidget(w.TSPlan);
    w.DepreciationMonthsFrame->BRecalculate->click();
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  const QString notice = Boxes.Calls[0].Text;
  EXPECT_TRUE(notice.contains(QString::fromUtf8("od miesiąca: maj 2019 według stawki 20 % × 1,4, a od miesiąca: "
                                                "październik 2019 według stawki 20 % × 1,2")))
      << notice.toStdString();
  SaveBoxPicture(notice, QStringLiteral("FixedAssetRecalculationEachChange"));
  std::vector<Currency> expected(12, Zl(100000));
  for (int m = 5; m <= 12; ++m) expected[static_cast<std::size_t>(m - 1)] = Zl(m >= 10 ? 120000 : 140000);
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), expected);
}

// A rate lowered from 2020 while a coefficient is kept from March 2020 (x 1,4
// from May 2019, taken back from October, raised again from March 2020):
// the question names 2020 at 15 % and 15 % x 1,4 from March, and the
// record keeps both.
TEST_F(FixedAssetChangesInYearTest, ARateLoweredKeepsALaterCoefficient)
{
  Van(6000000, 0.2, 1.0, 2);
  Coefficient(1.4, "maj 2019", EncodeDate(2019, 4, 20));
  Coefficient(1.0, "październik 2019", EncodeDate(2019, 4, 20));
  Coefficient(1.4, "marzec 2020", EncodeDate(2019, 4, 20));
  const TPinnedClock inApril{EncodeDate(2019, 4, 20)};
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EDepreciationRate->SetValue(Currency(15.0));
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("od 2020: 15 %, od miesiąca: marzec 2020 – 15 % × 1,4")))
      << Boxes.Calls[0].Text.toStdString();
  const auto charged = [this](std::uint32_t month) {
    const Zkdataspace::TRateSetting rate = Zkdataspace::RateInForceAt(*Asset, 2020, month).value_or(Zkdataspace::TRateSetting{});
    return rate.Rate * rate.Multiplier;
  };
  EXPECT_NEAR(charged(2), 0.15, 1e-12);
  EXPECT_NEAR(charged(3), 0.21, 1e-12);
}

// A year of a file from before years kept their rate, its months proving
// 20 % (1 000,00 on 60 000,00): the proof is kept before the rate question,
// which names 2019 at 20 %, and stays after Nie.
TEST_F(FixedAssetChangesInYearTest, TheProofIsKeptBeforeTheRateQuestion)
{
  NewVan(6000000, 0.2, 1.0);
  TDepreciationYear* year = AddYear(*Asset, 2019, 100000, 3, true, false);
  ASSERT_FALSE(static_cast<double>(year->RateMultiplier) > 0);
  const TPinnedClock inApril{EncodeDate(2019, 4, 10)};
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EDepreciationRate->SetValue(Currency(15.0));
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("2019: 20 %"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Years->FindYear(2019)->Rate), 0.2);
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Years->FindYear(2019)->RateMultiplier), 1.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), 0.2);
}

// A year spread by an earlier rounding (80 000,00 at 20 %: 16 000,00 spread
// with the grosze left over in the first months, January-April 1 333,34,
// May-December 1 333,33; January-March booked) raised to x 1,4 from April,
// then taken back from October: the months before each change count at the
// share of the year the plan held, and the year is the law's, 16 000,00 x
// 3/12 + 22 400,00 x 6/12 + 16 000,00 x 3/12 = 19 200,00, rounded once;
// April 1 866,67, October 1 333,33.
TEST_F(FixedAssetChangesInYearTest, AYearSpreadByTheEarlierRounding)
{
  Van(8000000, 0.2, 1.0, 3);
  TDepreciationYear* year = Asset->Years->FindYear(2019);
  for (quint32 m = 1; m <= 12; ++m) year->Months->FindMonth(m)->Amount = Zl(m <= 4 ? 133334 : 133333);
  ASSERT_EQ(year->Months->GetTotal(), Zl(1600000));
  Coefficient(1.4, "kwiecień 2019", EncodeDate(2019, 4, 5));
  EXPECT_EQ(Asset->Years->FindYear(2019)->Months->GetTotal(), Zl(2080000));
  Restart();
  Coefficient(1.0, "październik 2019", EncodeDate(2019, 9, 20));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  const std::vector<Currency> months = Amounts(*Asset->Years->FindYear(2019));
  EXPECT_EQ(Asset->Years->FindYear(2019)->Months->GetTotal(), Zl(1920000));
  EXPECT_EQ(months[3], Zl(186667));
  EXPECT_EQ(months[9], Zl(133333));
}

// A coefficient of pkt 1-2 typed together with a new rate counts from its
// month at the rate charged before it, the rate from the next January
// (art. 22i ust. 5), whichever way the rate moved; January-March booked.
// 80 000,00 at 10 % typed 20 % x 1,4 from April 2019: April-December at
// 10 % x 1,4 (8 400,00: eight of 933,33 and December 933,35, the year
// 10 400,00), 2020 at 20 % x 1,4 (1 866,67, December 1 866,63), the raise
// of the rate asked with Nie the default. 60 000,00 at 20 % typed 15 % x
// 1,4 from April 2019: April-December at 28 % (1 400,00), 2020 at 21 %
// (1 050,00); typed 10 % x 1,4, charged lower than before as a whole: the
// same 28 % from April, 2020 at 14 % (700,00).
TEST_F(FixedAssetChangesInYearTest, ACoefficientTypedWithARateCountsEachByItsOwnRule)
{
  struct TCase {
    const char* Name;
    qint64 Value;
    double Rate, Percent;
    std::vector<Currency> Year2019, Year2020;
    const char* Step;
    const char* After;
    bool Cautious;
  };
  const TCase cases[] = {
      {"RateRaisedWithCoefficient", 8000000, 0.1, 20.0, TwoRuns(3, 66667, 93333, 93335),
       TwoRuns(0, 0, 186667, 186663), "10 % × 1,4", "20 % × 1,4", true},
      {"RateLoweredWithCoefficient", 6000000, 0.2, 15.0, TwoRuns(3, 100000, 140000, 140000),
       TwoRuns(0, 0, 105000, 105000), "20 % × 1,4", "15 % × 1,4", false},
      {"RateLoweredBelowWithCoefficient", 6000000, 0.2, 10.0, TwoRuns(3, 100000, 140000, 140000),
       TwoRuns(0, 0, 70000, 70000), "20 % × 1,4", "10 % × 1,4", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Restarted.clear();
    Asset = Record.Assets->AddNewItem();
    Van(c.Value, c.Rate, 1.0, 3);
    Change(c.Percent, 1.4, "kwiecień 2019", EncodeDate(2019, 4, 10));
    ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
    const QString question = Boxes.Calls[0].Text;
    EXPECT_TRUE(question.contains(Msg("RateFromMonth", {QString::fromUtf8("kwiecień"), QStringLiteral("2019"),
                                                        Msg("RateLawCoefficientConditions")})))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QString::fromUtf8("Stawka %1 obowiązuje od stycznia 2020").arg(QString::fromUtf8(c.After))))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QString::fromUtf8("do tego czasu stawka %1.").arg(QString::fromUtf8(c.Step))))
        << question.toStdString();
    EXPECT_EQ((Boxes.Calls[0].Flags & MB_DEFMASK) != 0, c.Cautious);
    SaveBoxPicture(question, QStringLiteral("FixedAsset") + QString::fromUtf8(c.Name));
    EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), c.Year2019);
    Restart();
    for (quint32 m = 1; m <= 12; ++m) Asset->Years->FindYear(2019)->Months->FindMonth(m)->Booked = true;
    TDepreciationYear* y2020 = Zkdataspace::AppendPlanYear(*Asset, 2020);
    ASSERT_NE(y2020, nullptr);
    EXPECT_EQ(Amounts(*y2020), c.Year2020);
  }
}

// An improvement and a coefficient typed in one save, each asked by its own
// question: the van of 60 000,00 at 20 %, January-February 2019 booked,
// Wartość ulepszeń 12 000,00 and x 1,4 from June 2019. The rate's question
// lists June-December at the value the plan was made with (1 400,00, not
// 72 000,00 x 28 % / 12 = 1 680,00); "Zapisz bez przeliczenia" keeps them
// so, as its text says; "Przelicz" from October (the improvement in use from
// September) charges June-September 1 400,00 and October-December 1 680,00.
TEST_F(FixedAssetChangesInYearTest, AnImprovementAndACoefficientInOneSaveAreAskedEachByItsOwnQuestion)
{
  struct TCase {
    const char* Name;
    int ValueAnswer;
    qint64 October;
  };
  for (const TCase& c : {TCase{"SavedAsItIs", IDNO, 140000}, TCase{"Recalculated", IDYES, 168000}}) {
    SCOPED_TRACE(c.Name);
    Asset = Record.Assets->AddNewItem();
    Van(6000000, 0.2, 1.0, 2);
    const TPinnedClock inJune{EncodeDate(2019, 6, 10)};
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES, c.ValueAnswer};
    PickMonth("czerwiec 2019");
    if (c.ValueAnswer == IDYES)
      PickMonth("październik 2019");
    EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
      w.EImprovementValue->SetValue(Zl(1200000));
      w.EDepreciationMultiplier->SetValue(Currency(1.4));
      w.BOK->click();
    }));
    ASSERT_GE(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
    // Amounts read with plain spaces for the thousands.
    const QString rate = QString(Boxes.Calls[0].Text).replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ');
    const QString value = QString(Boxes.Calls[1].Text).replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ');
    EXPECT_TRUE(rate.contains(QString::fromUtf8("1 400,00"))) << rate.toStdString();
    EXPECT_FALSE(rate.contains(QString::fromUtf8("1 680,00"))) << rate.toStdString();
    EXPECT_TRUE(value.contains(QString::fromUtf8("z 60 000,00 zł na 72 000,00 zł"))) << value.toStdString();
    std::vector<Currency> expected(12, Zl(100000));
    for (int m = 6; m <= 12; ++m) expected[static_cast<std::size_t>(m - 1)] = Zl(m >= 10 ? c.October : 140000);
    EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), expected);
    EXPECT_EQ(static_cast<Currency>(Asset->ImprovementValue), Zl(1200000));
  }
}

}  // namespace FixedAssetChangesInYear
