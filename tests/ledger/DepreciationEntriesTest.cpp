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
// the last of them; with no charges booked no amount is one. 1 000 000,0001
// beside 1,00 is asked in grosze once its part of a grosz is taken or left:
// 500 000,00 is no sum of them, worked out exactly (it once was taken as
// one, its sums in 0,0001 steps too many).
TEST(DepreciationEntryTest, SumsKeepFourDecimalsExactly) {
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
  const std::vector<Currency> huge{Raw(10000000001), Currency(1)};
  EXPECT_TRUE(mayHold(huge, Currency(1)));
  EXPECT_FALSE(mayHold(huge, Currency(2)));
  EXPECT_FALSE(mayHold(huge, Currency(500000)));
  EXPECT_TRUE(mayHold(huge, Raw(10000010001))) << "both";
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

// The choices found of the row's amount among the charges are the row's,
// and the charges make it exactly when some choice does.
void ExpectChargeSets(const std::vector<Currency>& charges, const TSetsCase& row) {
  const TChargeSets sets = FindChargeSets(charges, Currency(row.Amount));
  EXPECT_EQ(sets.Kind, row.Kind);
  std::vector<std::vector<std::size_t>> found;
  if (!sets.First.empty()) found.push_back(sets.First);
  if (!sets.Second.empty()) found.push_back(sets.Second);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, row.Sets);
  EXPECT_EQ(SomeChargesMake(charges, Currency(row.Amount)), row.Kind != TChargeSets::TKind::None);
}

// Charges of four assets of 100,00, 200,00, 300,00 and 400,00 (1 000,00
// together), each taken once.
const std::vector<Currency> Hundreds{Currency(100), Currency(200), Currency(300), Currency(400)};

const TSetsCase HundredsCases[] = {
    {"All", false, 1000.00, TChargeSets::TKind::One, {{0, 1, 2, 3}}},             // 100 + 200 + 300 + 400
    {"AllButTheFirst", false, 900.00, TChargeSets::TKind::One, {{1, 2, 3}}},      // 200 + 300 + 400
    {"ThreeHundred", false, 300.00, TChargeSets::TKind::Several, {{0, 1}, {2}}},  // 100 + 200, or 300
    {"OffTheCommonDivisor", false, 150.00, TChargeSets::TKind::None, {}},         // no sum of hundreds
    {"AGroszOff", false, 999.99, TChargeSets::TKind::None, {}},
    {"TwiceTheTotal", false, 2000.00, TChargeSets::TKind::None, {}},
};

class DepreciationHundredsTest : public testing::TestWithParam<TSetsCase> {};

TEST_P(DepreciationHundredsTest, FindsTheOneChoiceOrTwoOfSeveral) { ExpectChargeSets(Hundreds, GetParam()); }

INSTANTIATE_TEST_SUITE_P(OneThousand, DepreciationHundredsTest, testing::ValuesIn(HundredsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

class DepreciationChargeSetsTest : public testing::TestWithParam<TSetsCase> {};

TEST_P(DepreciationChargeSetsTest, FindsTheOneChoiceOrTwoOfSeveral) {
  ExpectChargeSets(GetParam().Printer ? WithPrinter : February, GetParam());
}

INSTANTIATE_TEST_SUITE_P(February2017, DepreciationChargeSetsTest, testing::ValuesIn(SetsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Sums too many to work out, which no search settles, are no choice known:
// seventeen charges of millions apart, each with a part of a grosz
// (1 000 000,0001, 2 000 000,0001, … 17 000 000,0001), too many to take
// each choice of them in turn and too far apart to be worked out by their
// differences, asked about 15 000 000,0007: no choice makes it (seven of
// them add up to 28 000 000,0007 at least), but no choice of three or fewer
// shows it, and its sums in 0,0001 steps would take gigabytes. The first
// alone makes 1 000 000,0001, and no two of them add up to as little: one
// choice, exactly. Seventeen alike (1 000 000,0001, 1 000 000,0002, …
// 1 000 000,0017) are worked out by their count and differences: the first
// five are the one choice of 5 000 000,0015 (the only five of 1 … 17
// adding up to 15 are 1 … 5), as they are of eleven, whose every choice of
// parts of a grosz is taken in turn.
TEST(DepreciationChargeSetsLimitTest, SumsTooLargeAreNoChoiceKnown) {
  std::vector<Currency> apart;
  for (std::int64_t i = 1; i <= 17; ++i) apart.push_back(Raw(10000000000 * i + 1));
  EXPECT_EQ(FindChargeSets(apart, Raw(150000000007)).Kind, TChargeSets::TKind::Unknown);
  EXPECT_TRUE(SomeChargesMake(apart, Raw(150000000007))) << "taken as one they may make";
  const TChargeSets one = FindChargeSets(apart, Raw(10000000001));
  EXPECT_EQ(one.Kind, TChargeSets::TKind::One);
  EXPECT_EQ(one.First, (std::vector<std::size_t>{0}));
  std::vector<Currency> millions;
  for (std::int64_t i = 1; i <= 17; ++i) millions.push_back(Raw(10000000000 + i));
  for (const std::size_t count : {17u, 11u}) {
    millions.resize(count);
    const TChargeSets five = FindChargeSets(millions, Raw(50000000015));
    EXPECT_EQ(five.Kind, TChargeSets::TKind::One) << count;
    EXPECT_EQ(five.First, (std::vector<std::size_t>{0, 1, 2, 3, 4})) << count;
  }
  const std::vector<Currency> huge{Raw(10000000001), Currency(1)};
  EXPECT_EQ(FindChargeSets(huge, Currency(500000)).Kind, TChargeSets::TKind::None);
  EXPECT_EQ(FindChargeSets(huge, Currency(1)).Kind, TChargeSets::TKind::One);
}

// A month of 120 assets of six-figure values (100 000,00 to 999 999,99 at
// 10 to 40 % a year, from a fixed sequence) booked in two halves, by kinds:
// the first 60 charges and the other 60. Each half, and each half a grosz
// more, is asked about: more choices than one make a half (a few charges
// exchanged for others of the same sum), and two found are each checked to
// add up to it, to 0,0001; a grosz more is made by other choices too; half
// a grosz is no sum of whole grosze. Then the same as a December where 16
// of the assets end their first year, their charges with parts of a grosz
// (0,0001 to 0,0016 more).
class DepreciationHalvesTest : public testing::TestWithParam<bool> {};

TEST_P(DepreciationHalvesTest, HalvesOfAManyAssetMonthAreFound) {
  const bool december = GetParam();
  std::vector<Currency> month;
  std::uint64_t seed = 20170301;
  const auto next = [&seed](std::uint64_t range) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::int64_t>((seed >> 33) % range);
  };
  Currency firstHalf;
  for (int i = 0; i < 120; ++i) {
    const std::int64_t value = 10000000 + next(90000000);  // grosze
    const std::int64_t percent = 10 + next(31);
    const std::int64_t monthly = ((value * percent + 50) / 100 + 6) / 12;
    month.push_back(Raw(monthly * 100 + (december && i % 7 == 0 && i < 112 ? i / 7 + 1 : 0)));
    if (i < 60) firstHalf += month.back();
  }
  Currency total;
  for (const Currency charge : month) total += charge;
  for (const Currency amount : {firstHalf, total - firstHalf, firstHalf + Currency(0.01)}) {
    const TChargeSets sets = FindChargeSets(month, amount);
    ASSERT_EQ(sets.Kind, TChargeSets::TKind::Several);
    ASSERT_NE(sets.First, sets.Second);
    for (const std::vector<std::size_t>& set : {sets.First, sets.Second}) {
      Currency sum;
      for (const std::size_t i : set) sum += month.at(i);
      EXPECT_EQ(sum, amount);
    }
  }
  EXPECT_TRUE(SomeChargesMake(month, firstHalf));
  if (!december) {
    EXPECT_FALSE(SomeChargesMake(month, firstHalf + Raw(50))) << "half a grosz";
  }
}

INSTANTIATE_TEST_SUITE_P(OneHundredTwentyAssets, DepreciationHalvesTest, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "December" : "March"); });

// Months of many assets of one price, decided exactly: 60 or 120 charges
// of 10 000,00 and the asset's number in grosze (10 000,01, 10 000,02, …),
// the first half booked on one entry and the other half on an entry the
// user retitled. Any half is as many charges as the half (one more or one
// fewer is about 10 000,00 away), so a choice of the first half's amount
// is that many charges whose grosze add up to 1 + 2 + … + n/2, the least
// any n/2 of them can: the first half alone; the other half, the most,
// likewise. One grosz more: the half's last charge exchanged for the next
// one up, the one way; two grosze more: that, a grosz further, or the last
// two exchanged for the next two up. One grosz less than the first half,
// or one more than the other, no choice; an amount off the grosze of a month of
// one price (60 × 1 000,00, 30 000,01) none either. Such sums once took
// too many bits to work out and left every mark ("Unknown").
struct TAlikeCase {
  const char* Name;
  std::int64_t Assets;
  std::int64_t Base;   // grosze of every charge
  bool Numbered;       // and the asset's number in grosze
  std::int64_t Taken;  // the first this many charges
  std::int64_t Off;    // grosze more than their sum
  TChargeSets::TKind Kind;
};

const TAlikeCase AlikeCases[] = {
    // 60: 30 × 10 000,00 + (1 + … + 30) gr = 300 004,65.
    {"FirstHalfOf60", 60, 1000000, true, 30, 0, TChargeSets::TKind::One},
    {"FirstHalfOf60AndAGrosz", 60, 1000000, true, 30, 1, TChargeSets::TKind::One},
    {"FirstHalfOf60AndTwoGrosze", 60, 1000000, true, 30, 2, TChargeSets::TKind::Several},
    {"FirstHalfOf60LessAGrosz", 60, 1000000, true, 30, -1, TChargeSets::TKind::None},
    // 120: 60 × 10 000,00 + (1 + … + 60) gr = 600 018,30; the other half
    // 600 000,00 + (61 + … + 120) gr = 600 054,30.
    {"FirstHalfOf120", 120, 1000000, true, 60, 0, TChargeSets::TKind::One},
    {"FirstHalfOf120AndTwoGrosze", 120, 1000000, true, 60, 2, TChargeSets::TKind::Several},
    {"FirstHalfOf120LessAGrosz", 120, 1000000, true, 60, -1, TChargeSets::TKind::None},
    {"AllBut120sLast", 120, 1000000, true, 119, 0, TChargeSets::TKind::One},
    // 60 × 1 000,00: any 30 make 30 000,00; 30 000,01 is off their grosze.
    {"HalfOfOnePrice", 60, 100000, false, 30, 0, TChargeSets::TKind::Several},
    {"OffTheGroszeOfOnePrice", 60, 100000, false, 30, 1, TChargeSets::TKind::None},
};

class DepreciationAlikeTest : public testing::TestWithParam<TAlikeCase> {};

TEST_P(DepreciationAlikeTest, ChargesOfOnePriceAreDecidedExactly) {
  const TAlikeCase& row = GetParam();
  std::vector<Currency> month;
  Currency taken;
  for (std::int64_t i = 1; i <= row.Assets; ++i) {
    month.push_back(Raw((row.Base + (row.Numbered ? i : 0)) * 100));
    if (i <= row.Taken) taken += month.back();
  }
  const Currency amount = taken + Raw(row.Off * 100);
  Currency total;
  for (const Currency charge : month) total += charge;
  for (const bool other : {false, true}) {
    SCOPED_TRACE(other ? "the other part" : "the part");
    // The other part: the rest of the month, the same choices turned over.
    const Currency asked = other ? total - amount : amount;
    const TChargeSets sets = FindChargeSets(month, asked);
    EXPECT_EQ(sets.Kind, row.Kind);
    EXPECT_EQ(SomeChargesMake(month, asked), row.Kind != TChargeSets::TKind::None);
    if (row.Kind == TChargeSets::TKind::One && row.Off == 0) {
      std::vector<std::size_t> expected;
      for (std::size_t i = 0; i < month.size(); ++i)
        if ((static_cast<std::int64_t>(i) < row.Taken) != other) expected.push_back(i);
      EXPECT_EQ(sets.First, expected);
    }
    if (row.Kind == TChargeSets::TKind::Several) {
      EXPECT_NE(sets.First, sets.Second);
    }
    if (row.Kind != TChargeSets::TKind::None) {
      for (const std::vector<std::size_t>& set : {sets.First, sets.Second}) {
        if (set.empty()) continue;
        Currency sum;
        for (const std::size_t i : set) sum += month.at(i);
        EXPECT_EQ(sum, asked);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OnePrice, DepreciationAlikeTest, testing::ValuesIn(AlikeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
