// What a sale means for an asset's plan: the months booked after the month
// of the sale in calendar order, the value the sale leaves uncharged, and
// the use and entry dates a sale cannot precede.
#include "ledger/AssetSale.h"

#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Zkdataspace;

Currency Zl(qint64 grosze) { return Currency::FromRaw(grosze * 100); }

class AssetSaleTest : public testing::Test {
protected:
  AssetSaleTest() {
    Asset = Record.Assets->AddNewItem();
    Asset->UseDate = EncodeDate(2014, 12, 10);
    Asset->EntryDate = EncodeDate(2014, 12, 12);
    Asset->InitialValue = Zl(1200000);
    Asset->PriorDepreciation = Zl(100000);
  }
  // A year of 100,00 a month, booked through `bookedTo`.
  void AddYear(std::uint32_t number, std::uint32_t bookedTo) {
    TDepreciationYear* year = Asset->Years->AddNewItem();
    year->Year = number;
    for (std::uint32_t m = 1; m <= 12; ++m) {
      year->Months->FindMonth(m)->Amount = Zl(10000);
      year->Months->FindMonth(m)->Booked = m <= bookedTo;
    }
  }
  void Sell(TDateTime date) {
    Asset->Liquidated = true;
    Asset->LiquidationDate = date;
  }

  TFixedAssetsRecord Record;
  TFixedAsset* Asset = nullptr;
};

// The plan lists 2016 before 2015 (added in that order), both booked
// through October 2016, sold 15.03.2015: April 2015 - December 2015 and
// January - October 2016 come after it, in calendar order, 9 + 10 = 19
// months of 100,00 = 1 900,00. Left: 12 000,00 - 1 000,00 (before the
// record) - 3 x 100,00 (January - March 2015) = 10 700,00. Ticked with no
// date first, nothing is after the sale.
TEST_F(AssetSaleTest, MonthsBookedAfterTheSaleInCalendarOrderAndTheValueLeft) {
  AddYear(2016, 10);
  AddYear(2015, 12);
  EXPECT_TRUE(MonthsBookedAfterLiquidation(*Asset).empty()) << "in use";
  // In use, the net value: 12 000,00 - 1 000,00 - 22 x 100,00 booked.
  EXPECT_EQ(ValueLeftToCharge(*Asset), Zl(880000));
  // Ticked as sold with no date yet: no month is known to come after the
  // sale, so every booked month counts as booked (1 000,00 + 2 200,00) and
  // 8 800,00 is left, as in use; the booking charges nothing until the date.
  Sell(ZeroDate);
  EXPECT_TRUE(MonthsBookedAfterLiquidation(*Asset).empty()) << "no date";
  EXPECT_EQ(Asset->GetDepreciationTotal(), Zl(320000));
  EXPECT_EQ(ValueLeftToCharge(*Asset), Zl(880000));
  EXPECT_EQ(Asset->GetMonthDepreciation(2016, 11), Currency());
  Sell(EncodeDate(2015, 3, 15));
  const std::vector<TBookedMonth> months = MonthsBookedAfterLiquidation(*Asset);
  ASSERT_EQ(months.size(), 19u);
  EXPECT_EQ(months.front().Year, 2015u);
  EXPECT_EQ(months.front().Month, 4u);
  EXPECT_EQ(months[8].Month, 12u);
  EXPECT_EQ(months[9].Year, 2016u);
  EXPECT_EQ(months[9].Month, 1u);
  EXPECT_EQ(months.back().Month, 10u);
  EXPECT_EQ(BookedMonthsTotal(months), Zl(190000));
  EXPECT_EQ(ValueLeftToCharge(*Asset), Zl(1070000));
  // A booked month with no amount is no charge to correct.
  Asset->Years->FindYear(2016)->Months->FindMonth(10)->Amount = Currency();
  EXPECT_EQ(MonthsBookedAfterLiquidation(*Asset).size(), 18u);
}

// Use 10.12.2014, entry 12.12.2014.
TEST_F(AssetSaleTest, ASaleCannotPrecedeTheUseOrTheEntryDate) {
  struct TCase {
    const char* Name;
    TDateTime Sold;
    TLiquidationConflict Expected;
  } cases[] = {
      {"BeforeBoth", EncodeDate(2014, 12, 9), TLiquidationConflict::BeforeUse},
      {"OnTheUseDayBeforeTheEntry", EncodeDate(2014, 12, 10), TLiquidationConflict::BeforeEntry},
      {"OnTheEntryDay", EncodeDate(2014, 12, 12), TLiquidationConflict::None},
      {"NoDate", 0.0, TLiquidationConflict::None},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Sell(c.Sold);
    EXPECT_EQ(LiquidationDateConflict(*Asset), c.Expected);
  }
  Asset->Liquidated = false;
  Asset->LiquidationDate = EncodeDate(2014, 12, 9);
  EXPECT_EQ(LiquidationDateConflict(*Asset), TLiquidationConflict::None) << "not sold";
}

}  // namespace
