// The plan against a computation from the act alone. A van of 60 000,00 at
// 20 %, charged monthly from January 2019, January-February booked, takes
// every sequence of one to four of the changes DepreciationByTheAct.h
// names (A-F), typed in every order the window allows (a coefficient is
// raised before it is taken back, taken back before it is raised again).
// Each change goes the road the fixed asset window takes it (the month's
// road for a coefficient, the tax year's for a rate, the recalculation
// from the improvement's month for a value, the sale's following), in
// separate saves with a restart (the asset read back into a record of its
// own) after each, or with an improvement in one save with the change typed
// before it (the rate first, at the value the plan was made with, then the
// value). The year 2020 is made before the changes or added after them once
// 2019 is booked. Each month of 2019 and 2020 is compared with the act's:
// value x rate x coefficient / 12, each from the month the act gives it.
#include "foundation/DateTime.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/AssetSale.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"
#include "ledger/UnchargedAssets.h"
#include "ledger/UnchargedValue.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/support/DepreciationByTheAct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace PlanReference {

using namespace Zkdataspace;

Currency Grosze(qint64 grosze) { return Currency::FromRaw(grosze * 100); }

// The act alone: DepreciationByTheAct::VanCharge.
qint64 ActCharge(const std::string& changes, int year, int month)
{
  bool exact = false;
  const qint64 charge = DepreciationByTheAct::VanCharge(changes, year, month, &exact);
  EXPECT_TRUE(exact) << "the reference's figures are whole grosze";
  return charge;
}

// ---- the window's roads ----------------------------------------------------

class PlanReferenceTest : public testing::Test {
protected:
  PlanReferenceTest() { LedgerTest::UseLedgerFactory(); }

  TFixedAsset& NewVan(bool with2020)
  {
    Records.clear();
    Records.push_back(std::make_unique<TFixedAssetsRecord>());
    TFixedAsset& van = *Records.back()->Assets->AddNewItem();
    van.InitialValue = Grosze(6000000);
    van.Method = DepreciationMethod::StraightLine;
    van.Frequency = 1u;
    van.Rate.SetValue(0.2);
    van.RateMultiplier.SetValue(1.0);
    van.UseDate = EncodeDate(2018, 12, 10);
    van.EntryDate = EncodeDate(2018, 12, 10);
    van.DepreciationStartDate = EncodeDate(2019, 1, 31);
    TDepreciationYear* y2019 = LedgerTest::MakePlanYear(van, 2019);
    y2019->Months->FindMonth(1)->Booked = true;
    y2019->Months->FindMonth(2)->Booked = true;
    if (with2020) LedgerTest::MakePlanYear(van, 2020);
    return van;
  }
  // The asset read back into a record of its own, as a restart reads it.
  TFixedAsset& Restart(TFixedAsset& asset)
  {
    return LedgerTest::RestartedCopy(Records, asset);
  }

  // A coefficient by its month: the rate in force before the month is the
  // one the change is from (the window's RateBeforeMonthChange); the month's
  // question follows it and Zapisz keeps it.
  static TBegunRate Coefficient(TFixedAsset& asset, double multiplier, TPlanMonth from)
  {
    const TRateSetting before =
        RateInForceAt(asset, MonthBefore(from).Year, MonthBefore(from).Month).value_or(RateSettingOf(asset));
    asset.RateMultiplier.SetValue(multiplier);
    FollowRateFromMonth(asset, before, from);
    RecordRateFromMonth(asset, before, from);
    return {before, MonthBefore(from).Year};
  }
  // The rate lowered in 2019, a year begun: from January 2020.
  static TBegunRate Lowered(TFixedAsset& asset)
  {
    const TRateSetting opened = RateSettingOf(asset);
    asset.Rate.SetValue(0.15);
    FollowRateChange(asset, opened, 2019);
    RecordRateChange(asset, opened, RateSettingOf(asset), 2020);
    return {opened, 2019};
  }
  // The improvement typed: a save of its own recalculates from September;
  // in the save of a rate change (`begun`) the rate went first, at the value
  // the plan was made with.
  static void Improvement(TFixedAsset& asset, const TBegunRate* begun)
  {
    RecordValueChange(asset, Grosze(6000000), asset.GetGrossValue(), 2019, 9);
    RecalculatePlanFrom(asset, 2019, 9, 0, begun);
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

  // One save of the change `c`; with `improvementToo`, the improvement is
  // typed in the same save.
  static void Save(TFixedAsset& asset, char c, bool improvementToo)
  {
    const Currency planValue = ValueToWriteOff(asset);
    const Currency planImprovement = asset.ImprovementValue;
    if (improvementToo || c == 'E') asset.ImprovementValue = Grosze(1200000);
    std::optional<TBegunRate> begun;
    {
      const TPlanValueHeld held(asset, planValue, planImprovement);
      switch (c) {
      case 'A': begun = Coefficient(asset, 1.4, {2019, 5}); break;
      case 'B': begun = Coefficient(asset, 1.0, {2019, 10}); break;
      case 'C': begun = Coefficient(asset, 1.4, {2020, 3}); break;
      case 'D': begun = Lowered(asset); break;
      case 'F': SaleAndUndo(asset); break;
      default: break;
      }
    }
    if (c == 'E' || improvementToo) Improvement(asset, begun ? &*begun : nullptr);
  }

  std::vector<std::unique_ptr<TFixedAssetsRecord>> Records;
};

// Every sequence of one to four changes in an order the window allows.
std::vector<std::string> Sequences()
{
  const std::string all = "ABCDEF";
  std::vector<std::string> sequences;
  std::vector<std::string> level{""};
  for (int length = 1; length <= 4; ++length) {
    std::vector<std::string> next;
    for (const std::string& s : level) {
      for (const char c : all) {
        if (s.find(c) != std::string::npos) continue;
        if ((c == 'B' && s.find('A') == std::string::npos) || (c == 'C' && s.find('B') == std::string::npos)) continue;
        next.push_back(s + c);
      }
    }
    sequences.insert(sequences.end(), next.begin(), next.end());
    level = std::move(next);
  }
  return sequences;
}

TEST_F(PlanReferenceTest, EveryMonthIsTheActsWhateverTheOrderOfTheChanges)
{
  const std::vector<std::string> sequences = Sequences();
  int compared = 0;
  for (const bool with2020 : {false, true}) {
    for (const bool oneSave : {false, true}) {
      for (const std::string& changes : sequences) {
        // In one save: the improvement goes with the change typed before
        // it, where there is one.
        const std::size_t e = changes.find('E');
        if (oneSave && (e == std::string::npos || e == 0 || changes[e - 1] == 'F')) continue;
        const std::string row = changes + (with2020 ? " 2020 made first" : " 2020 added after") +
                                (oneSave ? ", the improvement in one save" : ", separate saves");
        SCOPED_TRACE(row);
        TFixedAsset* van = &NewVan(with2020);
        for (std::size_t i = 0; i < changes.size(); ++i) {
          if (oneSave && changes[i] == 'E') continue;
          const bool improvementToo = oneSave && i + 1 < changes.size() && changes[i + 1] == 'E';
          Save(*van, changes[i], improvementToo);
          van = &Restart(*van);
        }
        if (!with2020) {
          for (std::uint32_t m = 1; m <= 12; ++m) van->Years->FindYear(2019)->Months->FindMonth(m)->Booked = true;
          ASSERT_NE(AppendPlanYear(*van, 2020), nullptr);
        }
        for (const int year : {2019, 2020}) {
          const TDepreciationYear* planYear = van->Years->FindYear(static_cast<std::uint32_t>(year));
          ASSERT_NE(planYear, nullptr);
          std::vector<qint64> plan;
          std::vector<qint64> act;
          for (std::uint32_t m = 1; m <= 12; ++m) {
            plan.push_back(static_cast<Currency>(planYear->Months->FindMonth(m)->Amount).Raw() / 100);
            act.push_back(ActCharge(changes, year, static_cast<int>(m)));
          }
          EXPECT_EQ(plan, act) << year;
        }
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 330);
}

}  // namespace PlanReference
