// Months the user typed in the plan: a change from an earlier month keeps
// them as typed unless the user has them computed again, and the mark
// survives a restart through a saved file.
#include "foundation/DateTime.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanTypedMonths.h"
#include "ledger/PlanValueChange.h"
#include "ledger/UnchargedAssets.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/ledger/ZkStoreTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace PlanTypedMonths {

using namespace Zkdataspace;

Currency Grosze(qint64 grosze) { return Currency::FromRaw(grosze * 100); }

// The van: 60 000,00 at 20 % from January 2019, 1 000,00 a month, January
// and February booked.
TFixedAsset& Van(TFixedAssetsRecord& record)
{
  TFixedAsset& asset = *record.Assets->AddNewItem();
  asset.Inserted = true;
  asset.InitialValue = Grosze(6000000);
  asset.Method = DepreciationMethod::StraightLine;
  asset.Frequency = 1u;
  asset.Rate.SetValue(0.2);
  asset.RateMultiplier.SetValue(1.0);
  asset.UseDate = EncodeDate(2018, 12, 10);
  asset.EntryDate = EncodeDate(2018, 12, 10);
  asset.DepreciationStartDate = FirstChargeDateAfter(asset.EntryDate);
  TDepreciationYear* year = LedgerTest::MakePlanYear(asset, 2019);
  for (std::uint32_t m = 1; m <= 2; ++m) year->Months->FindMonth(m)->Booked = true;
  return asset;
}

std::vector<qint64> Months2019(const TFixedAsset& asset)
{
  std::vector<qint64> months;
  for (std::uint32_t m = 1; m <= 12; ++m)
    months.push_back(static_cast<Currency>(asset.Years->FindYear(2019)->Months->FindMonth(m)->Amount).Raw() / 100);
  return months;
}

// x 1,4 from May, with July typed: kept (Nie), July stays as typed and
// counts at the act's 1 400,00; above it, it takes what it holds and
// December takes what is left (the year stays the act's 15 200,00), below
// it, the months after it charge their own (the year lower by what it
// holds less). Computed again (Tak), July is the act's 1 400,00.
TEST(PlanTypedMonthsTest, AChangeFromAnEarlierMonthKeepsATypedMonthUnlessComputedAgain)
{
  LedgerTest::UseLedgerFactory();
  struct TCase {
    const char* Name;
    qint64 Typed;
    bool Again;
    qint64 July, December, Year;
  };
  const TCase cases[] = {
      {"AboveKept", 150000, false, 150000, 130000, 1520000},
      {"BelowKept", 60000, false, 60000, 140000, 1440000},
      {"ComputedAgain", 150000, true, 140000, 140000, 1520000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixedAssetsRecord record;
    TFixedAsset& van = Van(record);
    TDepreciationMonth* july = van.Years->FindYear(2019)->Months->FindMonth(7);
    july->Amount = Grosze(c.Typed);
    july->Typed = true;
    // A change from August reaches no typed month; one from May reaches July.
    EXPECT_TRUE(TypedMonthsFrom(van, {2019, 8}).empty());
    const std::vector<TTypedMonth> reached = TypedMonthsFrom(van, {2019, 5});
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0].Month.Month, 7u);
    EXPECT_EQ(reached[0].Amount, Grosze(c.Typed));
    if (c.Again) MarkTyped(van, reached, false);
    const TRateSetting before = RateSettingOf(van);
    van.RateMultiplier.SetValue(1.4);
    FollowRateFromMonth(van, before, {2019, 5}, before);
    const std::vector<qint64> months = Months2019(van);
    EXPECT_EQ(months[6], c.July);
    EXPECT_EQ(months[11], c.December);
    EXPECT_EQ(months[4], 140000);
    EXPECT_EQ(van.Years->FindYear(2019)->Months->GetTotal(), Grosze(c.Year));
    EXPECT_EQ(static_cast<bool>(july->Typed), !c.Again);
    // Booked, the typed month stays as it stands, and so do the months
    // around it: nothing computes it.
    july->Booked = true;
    RecalculatePlanFrom(van, 2019, 8);
    EXPECT_EQ(Months2019(van)[6], c.July);
  }
}

// A typed month written to a file and read back keeps its mark, and a
// "Przelicz" after the restart keeps it as typed (July 1 500,00, December
// the 500,00 the year leaves); unmarked, the same month is the plan's.
class PlanTypedMonthsStoreTest : public LedgerTest::ZkStoreTest {};

TEST_F(PlanTypedMonthsStoreTest, TheMarkSurvivesARestartThroughASavedFile)
{
  for (const bool marked : {true, false}) {
    SCOPED_TRACE(marked ? "typed" : "not typed");
    auto store = LedgerTest::NewStore();
    TFixedAssetsRecord record;
    TFixedAsset& van = Van(record);
    TDepreciationMonth* july = van.Years->FindYear(2019)->Months->FindMonth(7);
    july->Amount = Grosze(150000);
    july->Typed = marked;
    store->SaveObjectTree(&record);
    auto loaded = LedgerTest::NewStore();
    LedgerTest::Load(*loaded, LedgerTest::Saved(*store));
    TFixedAssetsRecord read;
    read.Id = record.Id;
    loaded->RetrieveObject(&read);
    ASSERT_EQ(read.Assets->GetCount(), 1);
    TFixedAsset& again = *read.Assets->GetItem(0);
    const TDepreciationMonth* readJuly = again.Years->FindYear(2019)->Months->FindMonth(7);
    EXPECT_EQ(static_cast<Currency>(readJuly->Amount), Grosze(150000));
    EXPECT_EQ(static_cast<bool>(readJuly->Typed), marked);
    RecalculatePlanFrom(again, 2019, 3);
    const std::vector<qint64> months = Months2019(again);
    EXPECT_EQ(months[6], marked ? 150000 : 100000);
    EXPECT_EQ(months[11], marked ? 50000 : 100000);
  }
}

}  // namespace PlanTypedMonths
