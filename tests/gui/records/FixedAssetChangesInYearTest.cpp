// Any number of changes of rate in one plan year, in separate saves and in
// one: each counts from where the act puts it, every question names the
// rate in force at the month it speaks of and the months it changes, and
// the plan, the booking's proposal and a restart read the one record of
// what happened.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/LedgerCodes.h"
#include "ledger/UnchargedAssets.h"
#include "printing/FixedAssetScript.h"
#include "printing/FixedAssetsRecordScript.h"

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
    PickMonth(month);
    Save(percent, multiplier, today);
  }
  // Types the rate (`percent`, 0: left as it is) and the multiplier (0: left
  // as it is) and saves, Tak answering the question; a month question is
  // answered as scripted before.
  void Save(double percent, double multiplier, const TDateTime today)
  {
    const TPinnedClock clock{today};
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    EXPECT_TRUE(Run([percent, multiplier](TFixedAssetWnd& w) {
      if (percent > 0) w.EDepreciationRate->SetValue(Currency(percent));
      if (multiplier > 0) w.EDepreciationMultiplier->SetValue(Currency(multiplier));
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
  Save(15.0, 0, EncodeDate(2019, 4, 20));
  const TPinnedClock inApril{EncodeDate(2019, 4, 20)};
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

// The card of the year and the register of the year as the printouts hold
// them, one text.
QString Printouts(Zkdataspace::TFixedAssetsRecord& record, TFixedAsset& asset, quint32 year)
{
  QStringList lines;
  TFixedAssetScript card;
  card.Asset = &asset;
  card.ScheduleYear = year;
  card.Make(lines);
  TFixedAssetsRecordScript book;
  book.Record = &record;
  book.Year = year;
  book.Make(lines);
  return lines.join(u'\n');
}

// A change dated before a kept change of the same thing, equal to the rate
// in force at its month, replaces it: Y2018's van (60 000,00 at 20 %,
// January-February 2019 booked, the computer beside it at 150,00), x 1,4
// from April 2019 (April-December 1 400,00), then after a restart x 1 from
// March 2019, the first month not booked: the question says March charges
// 20 % already, names the raise from April it replaces and lists
// April-December; after Tak they charge 1 000,00 (the year 12 000,00),
// April's booking proposes 1 150,00, the record keeps no change in 2019 and
// the card and the register name none; so after another restart.
TEST_F(FixedAssetChangesInYearTest, AChangeDatedBeforeAKeptOneReplacesIt)
{
  Van(6000000, 0.2, 1.0, 2);
  Restart(Computer);
  Coefficient(1.4, "kwiecień 2019", EncodeDate(2019, 3, 20));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), TwoRuns(3, 100000, 140000, 140000));
  EXPECT_EQ(Restarted.back()->GetMonthDepreciationTotal(2019, 4), Zl(155000));

  Restart(Computer);
  // The month question names March as charging the new rate already, not
  // as a change of 20 % into 20 %; April as the change from 20 % x 1,4.
  QString marchNote;
  QString aprilNote;
  Then<TRecalculateDepreciationWnd>([&marchNote, &aprilNote](TRecalculateDepreciationWnd& d) {
    Choose(d.CBMonth, d.CBMonth->findText(QString::fromUtf8("kwiecień 2019")));
    aprilNote = d.LImprovement->text();
    Choose(d.CBMonth, d.CBMonth->findText(QString::fromUtf8("marzec 2019")));
    marchNote = d.LImprovement->text();
    d.BNext->click();
  });
  Save(0, 1.0, EncodeDate(2019, 3, 20));
  EXPECT_TRUE(marchNote.startsWith(
      Msg("CoefficientMonthSameRate", {QString::fromUtf8("marzec 2019"), QStringLiteral("20 %")})))
      << marchNote.toStdString();
  EXPECT_TRUE(aprilNote.startsWith(
      Msg("CoefficientMonthChange", {QString::fromUtf8("20 % × 1,4"), QStringLiteral("20 %")})))
      << aprilNote.toStdString();
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  const QString question = Boxes.Calls[0].Text;
  for (const QString& part :
       {Msg("RateAlreadyAtMonth", {QString::fromUtf8("marzec"), QStringLiteral("2019"), QStringLiteral("20 %")}),
        Msg("RateReplacesKept", {QString::fromUtf8("kwiecień"), QStringLiteral("2019"), QString::fromUtf8("20 % × 1,4")}),
        Msg("RateChangesMonths", {QString::fromUtf8("kwiecień"), QStringLiteral("2019")})})
    EXPECT_TRUE(question.contains(part)) << part.toStdString() << "\n" << question.toStdString();
  EXPECT_FALSE(question.contains(Msg("RateChangesNoMonth", {QStringLiteral("2019")}))) << question.toStdString();
  EXPECT_FALSE(question.contains(Msg("RateChanged", {QStringLiteral("20 %"), QStringLiteral("20 %")})));
  SaveBoxPicture(question, QStringLiteral("FixedAssetChangeBeforeAKeptOne"));
  for (int restart = 0; restart < 2; ++restart) {
    SCOPED_TRACE(restart);
    EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), std::vector<Currency>(12, Zl(100000)));
    EXPECT_EQ(Asset->Years->FindYear(2019)->Months->GetTotal(), Zl(1200000));
    EXPECT_EQ(Restarted.back()->GetMonthDepreciationTotal(2019, 4), Zl(115000));
    EXPECT_TRUE(Zkdataspace::RateChangesWithinYear(*Asset, 2019).empty());
    const QString printed = Printouts(*Restarted.back(), *Asset, 2019);
    EXPECT_FALSE(printed.contains(QString::fromUtf8("od miesiąca: marzec"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QString::fromUtf8("od miesiąca: kwiecień"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QString::fromUtf8("1 400,00"))) << printed.toStdString();
    Restart(Computer);
  }
}

// The mirror: a truck of 80 000,00 at 10 % (KŚT 742, January-March 2019
// booked) typed 20 % x 1,4 from April 2019, 2020 added once 2019 is booked
// (1 866,67 a month), sold on 15.05.2020 and the sale undone, x 1 from July
// 2020 (July-December 1 333,33), then x 1,4 typed again from April 2020:
// the question names the take-back from July it replaces, and July-November
// charge 1 866,67 again, December 1 866,63, the year 22 400,00; the card
// and the register of 2020 name no change within the year.
TEST_F(FixedAssetChangesInYearTest, ARaiseDatedBeforeATakeBackReplacesIt)
{
  Van(8000000, 0.1, 1.0, 3);
  Change(20.0, 1.4, "kwiecień 2019", EncodeDate(2019, 4, 10));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  Restart();
  for (quint32 m = 1; m <= 12; ++m) Asset->Years->FindYear(2019)->Months->FindMonth(m)->Booked = true;
  ASSERT_NE(Zkdataspace::AppendPlanYear(*Asset, 2020), nullptr);
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2020)), TwoRuns(0, 0, 186667, 186663));
  Restart();
  {
    const TPinnedClock inMay{EncodeDate(2020, 5, 20)};
    Boxes.Calls.clear();
    ASSERT_TRUE(Run([](TFixedAssetWnd& w) {
      Activate(w);
      w.PageControl->setCurrentWidget(w.TSAsset);
      w.CBLiquidated->click();
      w.LiquidationDateFrame->EDate->setFocus();
      w.LiquidationDateFrame->EDate->clear();
      QTest::keyClicks(w.LiquidationDateFrame->EDate, QStringLiteral("15.05.2020"));
      w.ELiquidationReason->setFocus();
      w.ELiquidationReason->setText(QString::fromUtf8("sprzedaż"));
      w.BOK->click();
    }));
    ASSERT_TRUE(Asset->Liquidated);
    Restart();
    ASSERT_TRUE(Run([](TFixedAssetWnd& w) {
      w.PageControl->setCurrentWidget(w.TSAsset);
      w.CBLiquidated->click();
      w.BOK->click();
    }));
    ASSERT_FALSE(Asset->Liquidated);
  }
  Restart();
  Coefficient(1.0, "lipiec 2020", EncodeDate(2020, 6, 20));
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2020)), TwoRuns(6, 186667, 133333, 133333));
  Restart();
  Coefficient(1.4, "kwiecień 2020", EncodeDate(2020, 6, 20));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  const QString question = Boxes.Calls[0].Text;
  EXPECT_TRUE(question.contains(
      Msg("RateReplacesKept", {QString::fromUtf8("lipiec"), QStringLiteral("2020"), QStringLiteral("20 %")})))
      << question.toStdString();
  EXPECT_TRUE(question.contains(Msg("RateChangesMonths", {QString::fromUtf8("lipiec"), QStringLiteral("2020")})))
      << question.toStdString();
  Restart();
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2020)), TwoRuns(0, 0, 186667, 186663));
  EXPECT_EQ(Asset->Years->FindYear(2020)->Months->GetTotal(), Zl(2240000));
  EXPECT_TRUE(Zkdataspace::RateChangesWithinYear(*Asset, 2020).empty());
  const QString printed = Printouts(*Restarted.back(), *Asset, 2020);
  EXPECT_FALSE(printed.contains(QString::fromUtf8("od miesiąca: lipiec"))) << printed.toStdString();
  EXPECT_FALSE(printed.contains(QString::fromUtf8("1 333,33"))) << printed.toStdString();
}

// Nie after a recalculation accepted in the same sitting puts back what
// that recalculation made: a laptop of 4 800,00 at 30 % entered 10.01.2017,
// 2017-2018 booked, 20 % from 2019 and 15 % from 2020 kept, 2019-2020 made
// (80,00 and 60,00 a month). 10 % typed, "Przelicz niezaksięgowane..." from
// January 2019, "Od 2019": 2019-2020 at 40,00. Then 12 % typed, Zapisz,
// "Od 2019": the question says "z 10 % na 12 %" and that Nie keeps 10 %;
// Nie leaves the rate 10 %, the record with 10 % from 2019 and the months at
// 40,00, and 2021, added once 2019-2020 are booked, charges 40,00 too.
TEST_F(FixedAssetChangesInYearTest, NieAfterARecalculationKeepsWhatItMade)
{
  Asset->Name = QStringLiteral("Laptop");
  Asset->KstSymbol = QStringLiteral("491");
  Asset->AcquisitionDocument = QStringLiteral("FV 1/2017");
  Asset->UseDate = EncodeDate(2017, 1, 10);
  Asset->EntryDate = EncodeDate(2017, 1, 10);
  Asset->InitialValue = Zl(480000);
  Asset->Method = Zkdataspace::DepreciationMethod::StraightLine;
  Asset->Rate.SetValue(0.3);
  Asset->RateMultiplier.SetValue(1.0);
  Asset->Frequency = 1u;
  Asset->DepreciationStartDate = EncodeDate(2017, 2, 28);
  AddYear(*Asset, 2017, 12000, 12)->Months->FindMonth(1)->Amount = Currency();
  AddYear(*Asset, 2018, 12000, 12);
  Asset->RateChanges = QStringLiteral("0 0.3 1\n2019 0.2 1\n2020 0.15 1");
  Asset->Rate.SetValue(0.15);
  ASSERT_NE(Zkdataspace::AppendPlanYear(*Asset, 2019), nullptr);
  ASSERT_NE(Zkdataspace::AppendPlanYear(*Asset, 2020), nullptr);
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), std::vector<Currency>(12, Zl(8000)));
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2020)), std::vector<Currency>(12, Zl(6000)));
  Restart();

  const TPinnedClock inMarch{EncodeDate(2019, 3, 15)};
  Boxes.Calls.clear();
  // The tax year of 10 % (Od 2019), the notice of the recalculation, the
  // tax year of 12 % (Od 2019), Nie.
  Boxes.Answers = {100, IDOK, 100, IDNO};
  std::vector<Currency> after10;
  EXPECT_TRUE(Run([this, &after10](TFixedAssetWnd& w) {
    w.EDepreciationRate->SetValue(Currency(10.0));
    Przelicz(w, QString::fromUtf8("styczeń 2019"));
    after10 = Amounts(*Asset->Years->FindYear(2019));
    w.EDepreciationRate->SetValue(Currency(12.0));
    w.BOK->click();
  }));
  EXPECT_EQ(after10, std::vector<Currency>(12, Zl(4000)));
  ASSERT_EQ(Boxes.Calls.size(), 4u) << BoxTexts().join(u'\n').toStdString();
  const QString question = Boxes.Calls[3].Text;
  EXPECT_TRUE(question.contains(Msg("RateChanged", {QStringLiteral("10 %"), QStringLiteral("12 %")})))
      << question.toStdString();
  EXPECT_TRUE(question.contains(Msg("RateChangeQuestion", {QStringLiteral("10 %")}))) << question.toStdString();
  SaveBoxPicture(question, QStringLiteral("FixedAssetNieAfterRecalculation"));
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), 0.1);
  const std::vector<Zkdataspace::TRateChange> changes = Zkdataspace::RateChangesOf(*Asset);
  ASSERT_EQ(changes.size(), 2u) << static_cast<QString>(Asset->RateChanges).toStdString();
  EXPECT_EQ(changes.back().FromYear, 2019u);
  EXPECT_DOUBLE_EQ(changes.back().Setting.Rate, 0.1);
  Restart();
  for (const quint32 year : {2019u, 2020u}) {
    EXPECT_EQ(Amounts(*Asset->Years->FindYear(year)), std::vector<Currency>(12, Zl(4000))) << year;
    for (quint32 m = 1; m <= 12; ++m) Asset->Years->FindYear(year)->Months->FindMonth(m)->Booked = true;
  }
  TDepreciationYear* y2021 = Zkdataspace::AppendPlanYear(*Asset, 2021);
  ASSERT_NE(y2021, nullptr);
  EXPECT_EQ(Amounts(*y2021), std::vector<Currency>(12, Zl(4000)));
}

}  // namespace FixedAssetChangesInYear
