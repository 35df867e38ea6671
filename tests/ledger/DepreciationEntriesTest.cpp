// Which entries of a month may hold its depreciation by their amount: the
// sum of some of the charges the month's plans mark booked, each taken once;
// and which choices of those charges make an amount.
#include "ledger/DepreciationEntries.h"

#include "ledger/BookItem.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;

Currency Raw(std::int64_t raw) { return Currency::FromRaw(raw); }

struct TAmountCase {
  const char* Name;
  std::uint32_t Account;
  double Amount;
  bool MayHold;
};

// March 2019 marks the machine's 694,44, the van's 1 333,33 and the
// laptop's 100,00 booked.
const TAmountCase AmountCases[] = {
    {"OneCharge", BookAccount::OtherExpenses, 100.00, true},
    {"TwoCharges", BookAccount::OtherExpenses, 794.44, true},      // 694,44 + 100,00
    {"TwoOthers", BookAccount::OtherExpenses, 1433.33, true},      // 1 333,33 + 100,00
    {"AllThree", BookAccount::OtherExpenses, 2127.77, true},       // 694,44 + 1 333,33 + 100,00
    {"RentOfNoSum", BookAccount::OtherExpenses, 50.00, false},
    {"AGroszAbove", BookAccount::OtherExpenses, 2127.78, false},
    {"AGroszBelowOne", BookAccount::OtherExpenses, 694.43, false},
    {"ChargeTwice", BookAccount::OtherExpenses, 200.00, false},    // the laptop's taken once only
    {"Nothing", BookAccount::OtherExpenses, 0.00, false},
    {"ACorrection", BookAccount::OtherExpenses, -100.00, false},
    {"AnotherColumn", BookAccount::GoodsAcquisition, 100.00, false},
};

class DepreciationEntryAmountTest : public testing::TestWithParam<TAmountCase> {
protected:
  DepreciationEntryAmountTest() { LedgerTest::UseLedgerFactory(); }
};

TEST_P(DepreciationEntryAmountTest, MayHoldWhenSomeBookedChargesMakeTheAmount) {
  TFixedAssetsRecord record;
  for (const double march : {694.44, 1333.33, 100.00}) {
    TFixedAsset* asset = record.Assets->AddNewItem();
    TDepreciationYear* year = asset->Years->AddNewItem();
    year->Year = 2019u;
    year->Months->FindMonth(3)->Amount = Currency(march);
    year->Months->FindMonth(3)->Booked = true;
    // Other months, and March of another year, make no sums of March 2019.
    year->Months->FindMonth(4)->Amount = Currency(50);
    year->Months->FindMonth(4)->Booked = true;
    TDepreciationYear* earlier = asset->Years->AddNewItem();
    earlier->Year = 2018u;
    earlier->Months->FindMonth(3)->Amount = Currency(50);
    earlier->Months->FindMonth(3)->Booked = true;
  }
  // A planned charge not booked is no part of any booking.
  TFixedAsset* unbooked = record.Assets->AddNewItem();
  unbooked->Years->AddNewItem()->Year = 2019u;
  unbooked->Years->GetItem(0)->Months->FindMonth(3)->Amount = Currency(50);

  const std::vector<Currency> charges = ChargeAmounts(BookedCharges(record, 2019, 3));
  ASSERT_EQ(charges, (std::vector<Currency>{Currency(694.44), Currency(1333.33), Currency(100)}));
  TBookItem entry;
  entry.Account = GetParam().Account;
  entry.EventDescription = QStringLiteral("Odpisy");
  entry.DocumentSeqNo = QStringLiteral("PK 5/2019");
  entry.Amount = Currency(GetParam().Amount);
  EXPECT_EQ(TDepreciationEntryTest(2019, 3, charges).MayHold(entry), GetParam().MayHold);
}

INSTANTIATE_TEST_SUITE_P(March2019, DepreciationEntryAmountTest, testing::ValuesIn(AmountCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Charges of four decimals (the last month of a first year) are summed to
// the last of them; with no charges booked no amount is one; an amount too
// large to work out is taken as one up to the charges' total.
TEST(DepreciationEntryTest, SumsKeepFourDecimalsAndTooLargeSumsAreTakenAsOnes) {
  TBookItem entry;
  entry.Account = BookAccount::OtherExpenses;
  const auto mayHold = [&entry](const std::vector<Currency>& charges, Currency amount) {
    entry.Amount = amount;
    return TDepreciationEntryTest(2019, 12, charges).MayHold(entry);
  };
  // 83,3533 (December of a year begun in June) + 16,67.
  const std::vector<Currency> december{Raw(833533), Raw(166700)};
  EXPECT_TRUE(mayHold(december, Raw(1000233)));
  EXPECT_FALSE(mayHold(december, Raw(1000200)));
  EXPECT_TRUE(mayHold(december, Raw(833533)));
  EXPECT_FALSE(mayHold({}, Currency(100)));
  // 1 000 000,0001 and 1,00: small amounts are worked out up to themselves;
  // 500 000,00 would take a bit for each 0,0001 of it, and is taken as one.
  const std::vector<Currency> huge{Raw(10000000001), Currency(1)};
  EXPECT_TRUE(mayHold(huge, Currency(1)));
  EXPECT_FALSE(mayHold(huge, Currency(2))) << "worked out up to 2,00";
  EXPECT_TRUE(mayHold(huge, Currency(500000))) << "not worked out: taken as one";
  EXPECT_FALSE(mayHold(huge, Currency(1000002))) << "above the total";
}

// February 2017: the machine's 555,56, the van's 1 333,33 and the laptop's
// 120,00 marked booked (2 008,89 together); with the printer, another
// 120,00.
const std::vector<Currency> February{Currency(555.56), Currency(1333.33), Currency(120)};
const std::vector<Currency> WithPrinter{Currency(555.56), Currency(1333.33), Currency(120), Currency(120)};

struct TSetsCase {
  const char* Name;
  bool Printer;
  double Amount;
  TChargeSets::TKind Kind;
  std::vector<std::vector<std::size_t>> Sets;  // the one, or the two found
};

const TSetsCase SetsCases[] = {
    {"MachineAndVan", false, 1888.89, TChargeSets::TKind::One, {{0, 1}}},     // 555,56 + 1 333,33
    {"All", false, 2008.89, TChargeSets::TKind::One, {{0, 1, 2}}},            // the total
    {"MachineAndLaptop", false, 675.56, TChargeSets::TKind::One, {{0, 2}}},   // 555,56 + 120,00
    {"Laptop", false, 120.00, TChargeSets::TKind::One, {{2}}},
    {"NoChoice", false, 1000.00, TChargeSets::TKind::None, {}},
    {"AGroszAboveTheTotal", false, 2008.90, TChargeSets::TKind::None, {}},
    {"Nothing", false, 0.00, TChargeSets::TKind::None, {}},
    {"ACorrection", false, -120.00, TChargeSets::TKind::None, {}},
    // 120,00 is the laptop's or the printer's.
    {"LaptopOrPrinter", true, 120.00, TChargeSets::TKind::Several, {{2}, {3}}},
    {"AllButTheLaptopOrThePrinter", true, 2008.89, TChargeSets::TKind::Several, {{0, 1, 2}, {0, 1, 3}}},
    {"LaptopAndPrinter", true, 240.00, TChargeSets::TKind::One, {{2, 3}}},
    {"AllFour", true, 2128.89, TChargeSets::TKind::One, {{0, 1, 2, 3}}},      // 2 008,89 + 120,00
};

class DepreciationChargeSetsTest : public testing::TestWithParam<TSetsCase> {};

TEST_P(DepreciationChargeSetsTest, FindsTheOneChoiceOrTwoOfSeveral) {
  const TSetsCase& row = GetParam();
  const TChargeSets sets = FindChargeSets(row.Printer ? WithPrinter : February, Currency(row.Amount));
  EXPECT_EQ(sets.Kind, row.Kind);
  std::vector<std::vector<std::size_t>> found;
  if (!sets.First.empty()) found.push_back(sets.First);
  if (!sets.Second.empty()) found.push_back(sets.Second);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, row.Sets);
}

INSTANTIATE_TEST_SUITE_P(February2017, DepreciationChargeSetsTest, testing::ValuesIn(SetsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Sums too many to work out are no choice known: 1 000 000,0001 and 1,00
// asked about 500 000,00 would take a bit for each 0,0001 of 500 000,00.
TEST(DepreciationChargeSetsLimitTest, SumsTooLargeAreNoChoiceKnown) {
  const std::vector<Currency> huge{Currency::FromRaw(10000000001), Currency(1)};
  EXPECT_EQ(FindChargeSets(huge, Currency(500000)).Kind, TChargeSets::TKind::Unknown);
  EXPECT_EQ(FindChargeSets(huge, Currency(1)).Kind, TChargeSets::TKind::One) << "1,00 asked: one bit row";
}

}  // namespace
