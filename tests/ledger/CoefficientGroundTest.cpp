// The ground of a coefficient follows the asset's KŚT group: what each group
// allows and up to which coefficient, and the ground a change has without
// asking (the multiplier, the ground kept with the raise a coefficient taken
// back comes from, the one ground a group allows), kept with the change
// through the stored list of changes.
#include "ledger/AssetRateHistory.h"
#include "ledger/CoefficientGround.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace CoefficientGroundCases {

using namespace Zkdataspace;

class CoefficientGroundTest : public testing::Test {
protected:
  TFixedAsset& Asset(const char* symbol)
  {
    TFixedAsset* asset = Record->Assets->AddNewItem();
    asset->KstSymbol = QString::fromUtf8(symbol);
    asset->Method = DepreciationMethod::StraightLine;
    asset->Rate.SetValue(0.2);
    asset->RateMultiplier.SetValue(1.0);
    return *asset;
  }
  // The record is made once the ledger's objects can be.
  std::unique_ptr<TFixedAssetsRecord> Record = [] {
    LedgerTest::UseLedgerFactory();
    return std::make_unique<TFixedAssetsRecord>();
  }();
};

// Each group with a coefficient at and above its limit.
TEST_F(CoefficientGroundTest, EachGroupAllowsItsGroundsUpToTheirLimits)
{
  struct TCase {
    const char* Symbol;
    double Multiplier;
    TCoefficientFault Fault;
  };
  const TCase cases[] = {
      {"101", 1.4, TCoefficientFault::None},  {"101", 1.41, TCoefficientFault::AboveConditionsLimit},
      {"291", 1.2, TCoefficientFault::None},  {"310", 1.5, TCoefficientFault::AboveConditionsLimit},
      {"491", 2.0, TCoefficientFault::None},  {"491", 2.01, TCoefficientFault::AboveProgressLimit},
      {"531", 1.6, TCoefficientFault::AboveConditionsLimit}, {"626", 2.0, TCoefficientFault::None},
      {"741", 1.4, TCoefficientFault::None},  {"742", 2.0, TCoefficientFault::AboveConditionsLimit},
      {"803", 1.8, TCoefficientFault::None},  {"010", 1.1, TCoefficientFault::NoGroundForGroup},
      {"901", 1.2, TCoefficientFault::NoGroundForGroup}, {"", 2.0, TCoefficientFault::None},
      {"", 2.5, TCoefficientFault::AboveProgressLimit},  {"741", 1.0, TCoefficientFault::None},
      {" 4-91", 1.8, TCoefficientFault::None},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Symbol) + " x " + std::to_string(c.Multiplier));
    EXPECT_EQ(CoefficientFaultOf(Asset(c.Symbol), c.Multiplier), c.Fault);
  }
}

// The ground known without asking: above 1,4 pkt 3; a group allowing one
// ground that one; a machine of groups 4, 6, 8 raised to 1,4 not known; a
// coefficient taken back or lowered keeps the ground kept with its raise,
// after the list is read back.
TEST_F(CoefficientGroundTest, TheGroundIsKnownWhereTheMultiplierTheGroupOrTheRaiseTellsIt)
{
  const TRateSetting plain{0.2, 1.0}, raised{0.2, 1.4}, lowered{0.2, 1.2}, progress{0.2, 2.0};
  using K = TRateChangeKind;
  using G = TCoefficientGround;
  EXPECT_EQ(KnownGroundOf(Asset("491"), K::CoefficientRaised, plain, progress), G::TechnicalProgress);
  EXPECT_EQ(KnownGroundOf(Asset("742"), K::CoefficientRaised, plain, raised), G::ConditionsOfUse);
  EXPECT_EQ(KnownGroundOf(Asset("101"), K::CoefficientRaised, plain, raised), G::ConditionsOfUse);
  EXPECT_EQ(KnownGroundOf(Asset("491"), K::CoefficientRaised, plain, raised), G::NotShown);
  EXPECT_EQ(KnownGroundOf(Asset(""), K::CoefficientRaised, plain, raised), G::NotShown);
  EXPECT_EQ(KnownGroundOf(Asset("491"), K::Lowered, plain, {0.1, 1.0}), G::NotShown);

  for (const G kept : {G::ConditionsOfUse, G::TechnicalProgress}) {
    TFixedAsset& laptop = Asset("491");
    RecordRateChange(laptop, plain, raised, 2019, 5);
    KeepGroundOfChange(laptop, 2019, 5, kept);
    // Read back as a restart reads it.
    TFixedAsset& read = Asset("491");
    read.RateChanges = static_cast<QString>(laptop.RateChanges);
    ASSERT_EQ(RateChangesOf(read).size(), 2u);
    EXPECT_EQ(RateChangesOf(read)[1].Ground, kept);
    EXPECT_EQ(RateChangesOf(read)[1].FromMonth, 5u);
    EXPECT_EQ(KnownGroundOf(read, K::CoefficientTakenBack, raised, plain), kept);
    EXPECT_EQ(KnownGroundOf(read, K::CoefficientLowered, raised, lowered), kept);
    // A later change keeps the ground of the earlier one it leaves in place.
    RecordRateChange(read, raised, plain, 2019, 10);
    EXPECT_EQ(RateChangesOf(read)[1].Ground, kept);
    EXPECT_EQ(RateChangesOf(read)[2].Ground, G::NotShown);
  }
}

}  // namespace CoefficientGroundCases
