// The plan made from its record alone, after every step of a user's
// sequence, against the act (DepreciationByTheAct::TActAsset). Four assets:
// the van (60 000,00 at 20 %, monthly from January 2019, January-February
// booked), one leaving rests (12 345,67 at 14 %, monthly from April 2019:
// a nine-month first year), a quarterly one whose first quarter is cut
// (80 000,00 at 10 % from February 2019) and a yearly one (50 000,00 at
// 10 %). Each takes every sequence of one to four of these changes in
// every order, each typed as the fixed asset window takes it (the month's
// road for a coefficient, from the rate in force in the month before it,
// the tax year's road for a rate):
//   A  x 1,4 two months after the first month not booked;
//   B  x 1 from the first month not booked: dated before the others, equal
//      to the rate in force there unless another change reaches it;
//   C  x 1,2 five months after it (between or after the others);
//   D  15 % from 2020;
//   E  x 1,4 from February 2020;
//   T  the charge three months after the first month not booked (the end
//      of its quarter, December of a yearly plan) typed 100,00 above what
//      the plan holds, then "Przelicz niezaksięgowane..." from the first
//      month not booked: it and every later step keep it as typed (the
//      window's Nie to computing it again).
// A change the window would not ask about (the rate typed is the one it
// shows) is no step. Each sequence runs plain, with a restart after every
// step, and with a change tried and refused (Nie) and a sale and its undoing
// after the first step; the year 2020 is made first or added once 2019 is
// booked. After every step each month of 2019 and 2020 is the act's, and
// the record holds no change from a rate to itself.
#include "foundation/DateTime.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/AssetSale.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"
#include "ledger/UnchargedAssets.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/support/DepreciationByTheAct.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace PlanRecordSteps {

using namespace Zkdataspace;
using DepreciationByTheAct::TActAsset;

Currency Grosze(qint64 grosze) { return Currency::FromRaw(grosze * 100); }

struct TAssetCase {
  const char* Name;
  qint64 Value;
  int FirstMonth;  // of 2019
  std::uint32_t Frequency;
  qint64 RateBp;
  std::uint32_t Booked;  // months of 2019 booked
};

const TAssetCase Cases[] = {
    {"van", 6000000, 1, 1, 2000, 2},
    {"rests", 1234567, 4, 1, 1400, 0},
    {"quarterly", 8000000, 2, 2, 1000, 0},
    {"yearly", 5000000, 1, 3, 1000, 0},
};

class PlanRecordStepsTest : public testing::Test {
protected:
  PlanRecordStepsTest() { LedgerTest::UseLedgerFactory(); }

  TFixedAsset& NewAsset(const TAssetCase& c, bool with2020)
  {
    Records.clear();
    Records.push_back(std::make_unique<TFixedAssetsRecord>());
    TFixedAsset& asset = *Records.back()->Assets->AddNewItem();
    asset.InitialValue = Grosze(c.Value);
    asset.Method = DepreciationMethod::StraightLine;
    asset.Frequency = c.Frequency;
    asset.Rate.SetValue(static_cast<double>(c.RateBp) / 10000.0);
    asset.RateMultiplier.SetValue(1.0);
    const TDateTime entered = c.FirstMonth == 1 ? EncodeDate(2018, 12, 10) : EncodeDate(2019, c.FirstMonth - 1, 10);
    asset.UseDate = entered;
    asset.EntryDate = entered;
    asset.DepreciationStartDate = FirstChargeDateAfter(entered);
    TDepreciationYear* y2019 = LedgerTest::MakePlanYear(asset, 2019);
    for (std::uint32_t m = 1; m <= c.Booked; ++m) y2019->Months->FindMonth(m)->Booked = true;
    if (with2020) LedgerTest::MakePlanYear(asset, 2020);
    return asset;
  }
  TFixedAsset& Restart(TFixedAsset& asset)
  {
    return LedgerTest::RestartedCopy(Records, asset);
  }

  // A coefficient typed and saved by its month: the rate in force in the
  // month before it is what the change is from, the rate the window showed
  // what it was typed from. False where the window asks nothing.
  static bool Coefficient(TFixedAsset& asset, double multiplier, TPlanMonth from)
  {
    const TRateSetting typedFrom = RateSettingOf(asset);
    const TRateSetting before =
        RateInForceAt(asset, MonthBefore(from).Year, MonthBefore(from).Month).value_or(typedFrom);
    asset.RateMultiplier.SetValue(multiplier);
    if (ChargesAsAt(asset, typedFrom)) return false;
    FollowRateFromMonth(asset, before, from, typedFrom);
    RecordRateFromMonth(asset, before, from, typedFrom);
    return true;
  }
  // The rate changed in 2019: from January 2020.
  static bool Rate(TFixedAsset& asset, double rate)
  {
    const TRateSetting opened = RateSettingOf(asset);
    asset.Rate.SetValue(rate);
    if (ChargesAsAt(asset, opened)) return false;
    FollowRateChange(asset, opened, 2019);
    RecordRateChange(asset, opened, RateSettingOf(asset), 2020);
    return true;
  }
  // A change tried and refused: the record, its marks and the plan stay.
  static void Refused(TFixedAsset& asset, TPlanMonth from)
  {
    const QString record = asset.RateChanges;
    const std::vector<qint64> plan = Months(asset);
    const TRateSetting typedFrom = RateSettingOf(asset);
    const TRateSetting before = RateInForceAt(asset, from.Year, from.Month - 1).value_or(typedFrom);
    asset.RateMultiplier.SetValue(1.3);
    ChargesOfRateFromMonth(asset, before, from, typedFrom);
    ChargesOfNewRate(asset, typedFrom, 2019);
    asset.RateMultiplier.SetValue(typedFrom.Multiplier);
    EXPECT_EQ(static_cast<QString>(asset.RateChanges), record);
    EXPECT_EQ(Months(asset), plan);
  }
  static void SaleAndUndo(TFixedAsset& asset)
  {
    const TSaleState inUse = SaleStateOf(asset);
    asset.Liquidated = true;
    asset.LiquidationDate = EncodeDate(2019, 11, 20);
    FollowSaleChange(asset, inUse);
    const TSaleState sold = SaleStateOf(asset);
    asset.Liquidated = false;
    asset.LiquidationDate = ZeroDate;
    FollowSaleChange(asset, sold);
  }
  // Every month of the plan's years 2019-2020 in grosze (0 for a year the
  // plan lacks).
  static std::vector<qint64> Months(const TFixedAsset& asset)
  {
    std::vector<qint64> months;
    for (const std::uint32_t year : {2019u, 2020u}) {
      const TDepreciationYear* planYear = asset.Years->FindYear(year);
      for (std::uint32_t m = 1; m <= 12; ++m)
        months.push_back(planYear == nullptr ? 0
                                             : static_cast<Currency>(planYear->Months->FindMonth(m)->Amount).Raw() / 100);
    }
    return months;
  }
  static void ExpectAct(const TFixedAsset& asset, const TActAsset& act, bool with2020)
  {
    for (const int year : {2019, 2020}) {
      const TDepreciationYear* planYear = asset.Years->FindYear(static_cast<std::uint32_t>(year));
      if (planYear == nullptr) {
        EXPECT_FALSE(with2020 && year == 2020);
        continue;
      }
      std::vector<qint64> plan;
      for (std::uint32_t m = 1; m <= 12; ++m)
        plan.push_back(static_cast<Currency>(planYear->Months->FindMonth(m)->Amount).Raw() / 100);
      EXPECT_EQ(plan, act.Year(year)) << year;
    }
    // The record keeps only changes: none charges what is in force before it.
    const std::vector<TRateChange> changes = RateChangesOf(asset);
    for (std::size_t i = 1; i < changes.size(); ++i)
      EXPECT_FALSE(ChargeAlike(DepreciationMethod::DecliningBalance, changes[i - 1].Setting, changes[i].Setting))
          << "a change from a rate to itself from " << changes[i].FromMonth << "/" << changes[i].FromYear;
  }

  std::vector<std::unique_ptr<TFixedAssetsRecord>> Records;
};

// Every sequence of one to four of A-E and T, in every order.
std::vector<std::string> Sequences()
{
  std::vector<std::string> sequences;
  std::vector<std::string> level{""};
  for (int length = 1; length <= 4; ++length) {
    std::vector<std::string> next;
    for (const std::string& s : level)
      for (const char c : std::string("ABCDET"))
        if (s.find(c) == std::string::npos) next.push_back(s + c);
    sequences.insert(sequences.end(), next.begin(), next.end());
    level = std::move(next);
  }
  return sequences;
}

TEST_F(PlanRecordStepsTest, EveryMonthIsTheActsAfterEveryStep)
{
  const std::vector<std::string> sequences = Sequences();
  int compared = 0;
  for (const TAssetCase& c : Cases) {
    // The first month not booked, and the months the changes are dated.
    const std::uint32_t open = std::max<std::uint32_t>(c.Booked + 1, static_cast<std::uint32_t>(c.FirstMonth));
    for (const bool with2020 : {true, false}) {
      for (const char* way : {"plain", "restarts", "refused and sold"}) {
        const std::string mode = way;
        for (const std::string& changes : sequences) {
          SCOPED_TRACE(std::string(c.Name) + " " + changes + " " + way + (with2020 ? ", 2020 made first" : ", 2020 added after"));
          TFixedAsset* asset = &NewAsset(c, with2020);
          TActAsset act(c.Value, 2019, c.FirstMonth, static_cast<int>(c.Frequency), c.RateBp, 10);
          for (std::size_t i = 0; i < changes.size(); ++i) {
            const char step = changes[i];
            SCOPED_TRACE(std::string("after ") + changes.substr(0, i + 1));
            bool taken = false;
            switch (step) {
            case 'A':
              taken = Coefficient(*asset, 1.4, {2019, open + 2});
              if (taken) act.SetCoefficient(2019, static_cast<int>(open + 2), 14);
              break;
            case 'B':
              taken = Coefficient(*asset, 1.0, {2019, open});
              if (taken) act.SetCoefficient(2019, static_cast<int>(open), 10);
              break;
            case 'C':
              taken = Coefficient(*asset, 1.2, {2019, open + 5});
              if (taken) act.SetCoefficient(2019, static_cast<int>(open + 5), 12);
              break;
            case 'D':
              taken = Rate(*asset, 0.15);
              if (taken) act.SetRate(2020, 1, 1500);
              break;
            case 'E':
              taken = Coefficient(*asset, 1.4, {2020, 2});
              if (taken) act.SetCoefficient(2020, 2, 14);
              break;
            case 'T': {
              const std::uint32_t end = ChargePeriodEnd(c.Frequency, open + 3);
              TDepreciationMonth* month = asset->Years->FindYear(2019)->Months->FindMonth(end);
              const Currency typed = static_cast<Currency>(month->Amount) + Grosze(10000);
              month->Amount = typed;
              month->Typed = true;
              act.SetTyped(2019, static_cast<int>(end), typed.Raw() / 100);
              RecalculatePlanFrom(*asset, 2019, open);
              taken = true;
              break;
            }
            default: break;
            }
            if (mode == "restarts") asset = &Restart(*asset);
            if (mode == "refused and sold" && i == 0) {
              Refused(*asset, {2019, open + 1});
              SaleAndUndo(*asset);
              asset = &Restart(*asset);
            }
            ExpectAct(*asset, act, with2020);
          }
          if (!with2020) {
            for (std::uint32_t m = 1; m <= 12; ++m) asset->Years->FindYear(2019)->Months->FindMonth(m)->Booked = true;
            ASSERT_NE(AppendPlanYear(*asset, 2020), nullptr);
            ExpectAct(*asset, act, true);
          }
          ++compared;
        }
      }
    }
  }
  EXPECT_EQ(compared, 4 * 2 * 3 * 516);
}

// The rows the sequences leave out.
// A year spread by the earlier rounding: 12 345,67 at 14 % from April 2019,
// the yearly 1 728,39 rounded before it was spread, holds its nine months
// as 1 296,29 (not the 1 296,30 of the exact product); x 1,4 from July
// counts April-June as held and the year comes out as the act's.
// One typed month beside one booked one: the van with January booked and
// February typed 1 200,00 (the law's 1 000,00), x 1,4 from May: February
// stays as typed and counts at 1 000,00, so the year stays the act's
// 15 200,00 and the 200,00 typed above it comes off December.
TEST_F(PlanRecordStepsTest, AYearOfTheEarlierRoundingAndATypedMonthBesideABookedOne)
{
  {
    TFixedAsset& asset = NewAsset(Cases[1], false);
    EXPECT_EQ(asset.Years->FindYear(2019)->Months->GetTotal(), Grosze(129629));
    TActAsset act(Cases[1].Value, 2019, 4, 1, Cases[1].RateBp, 10);
    ASSERT_TRUE(Coefficient(asset, 1.4, {2019, 7}));
    act.SetCoefficient(2019, 7, 14);
    ExpectAct(asset, act, false);
  }
  TFixedAsset& van = NewAsset(Cases[0], false);
  TDepreciationYear* y2019 = van.Years->FindYear(2019);
  y2019->Months->FindMonth(2)->Booked = false;
  y2019->Months->FindMonth(2)->Amount = Grosze(120000);
  y2019->Months->FindMonth(2)->Typed = true;
  ASSERT_TRUE(Coefficient(van, 1.4, {2019, 5}));
  std::vector<qint64> expected{100000, 120000, 100000, 100000};
  for (int m = 5; m <= 11; ++m) expected.push_back(140000);
  expected.push_back(120000);
  EXPECT_EQ(Months(van), [&] {
    std::vector<qint64> both = expected;
    both.resize(24, 0);
    return both;
  }());
  EXPECT_EQ(y2019->Months->GetTotal(), Grosze(1520000));
  EXPECT_TRUE(static_cast<bool>(y2019->Months->FindMonth(1)->Booked));
}

// A quarter an improvement cuts: 80 000,00 at 10 %, quarterly from January
// 2019, 12 000,00 in use in April and so counted from May: the second
// quarter charges April at 8 000,00 a year and May-June at 9 200,00
// (2 200,00), the third 2 300,00, the fourth the rest of the year's
// 8 800,00 (2 300,00); the quarter is never charged whole at the new value
// with the fourth taking less.
TEST_F(PlanRecordStepsTest, AQuarterAnImprovementCutsChargesEachMonthAtItsValue)
{
  const TAssetCase quarterly{"quarterly from January", 8000000, 1, 2, 1000, 0};
  TFixedAsset& asset = NewAsset(quarterly, false);
  asset.ImprovementValue = Grosze(1200000);
  RecordValueChange(asset, Grosze(8000000), asset.GetGrossValue(), 2019, 5);
  RecalculatePlanFrom(asset, 2019, 5);
  std::vector<qint64> expected(24, 0);
  expected[2] = 200000;
  expected[5] = 220000;
  expected[8] = 230000;
  expected[11] = 230000;
  EXPECT_EQ(Months(asset), expected);
}

}  // namespace PlanRecordSteps
