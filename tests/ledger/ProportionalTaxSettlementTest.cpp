/*
 * Checks how a document's VAT lines are split into a settled and an unsettled part, and how that
 * split is written to a book entry. A test fills the source lines, sets the VAT and book modes,
 * reads the computed totals, then applies the settlement to the entry and compares its amount and
 * active VAT lines. The VAT split comes first, because VAT left unsettled can raise the base from
 * which the book amount is taken. The later tests cover grouping by rate, rounding, lines the
 * entry already had, and zero totals.
 */
#include "ledger/ProportionalTaxSettlement.h"

#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/foundation/CurrencyPrinter.h"
#include "tests/ledger/LedgerBookFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;
using LedgerTest::Zl;
using Settlement = TProportionalTaxSettlement;

// Serves both as a source line and as an expected line of the entry. Rate is in percent, so 23 and
// not 0.23; the amounts are in złoty.
struct TLine {
  double Rate;
  double Net, Vat, Gross;
};

// A settlement and an entry of May in a book that keeps VAT.
class ProportionalSettlementTest : public LedgerTest::LedgerBookTest {
protected:
  // The entry starts at 1.00, an amount no row of the mode table expects, so an amount left
  // unwritten shows up as a failure.
  ProportionalSettlementTest() : Entry(LedgerTest::AddEntry(Month(5), 6, Zl(1.00))) {}

  void AddSource(const std::vector<TLine>& lines) {
    for (const TLine& line : lines) {
      TVatItem* item = Proportional.GetVatItems().AddNewItem();
      // A fatal assertion leaves only this helper; the calling test goes on with the lines added
      // so far.
      ASSERT_NE(item, nullptr);
      item->Rate.SetValue(line.Rate);
      item->Net = Zl(line.Net);
      item->Vat = Zl(line.Vat);
      item->Gross = Zl(line.Gross);
    }
  }
  // The entry's VAT lines not marked deleted.
  std::vector<TLine> EntryLines() const {
    std::vector<TLine> lines;
    for (int i = 0; i < Entry.VatRecord->Items->GetActiveCount(); ++i) {
      const TVatItem* item = Entry.VatRecord->Items->GetActiveItem(i);
      lines.push_back({item->Rate, static_cast<Currency>(item->Net).ToDouble(),
                       static_cast<Currency>(item->Vat).ToDouble(), static_cast<Currency>(item->Gross).ToDouble()});
    }
    return lines;
  }
  void ExpectLines(const std::vector<TLine>& expected) const {
    const std::vector<TLine> lines = EntryLines();
    // Stops before the loop when the counts differ, as the loop indexes both lists by the same i.
    // The order of the lines matters too.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(lines[i].Rate, expected[i].Rate);
      // Both sides go back through Zl, so amounts are compared as money and not as raw doubles.
      EXPECT_EQ(Zl(lines[i].Net), Zl(expected[i].Net));
      EXPECT_EQ(Zl(lines[i].Vat), Zl(expected[i].Vat));
      EXPECT_EQ(Zl(lines[i].Gross), Zl(expected[i].Gross));
    }
  }

  Settlement Proportional;
  TBookItem& Entry;
};

// The fields down to RaisesCosts are settings, the rest are expected results. A limit of 0 caps
// nothing outside UpToAmount: HalfOfTheVat settles 115.00 with it. Where the VAT limit does cap,
// net and gross follow the same ratio: 100.00 of 230.00 gives 1 000.00 x 100 / 230 = 434.78 net,
// and the 130.00 left raises the base to 1 130.00.
struct TModeCase {
  const char* Name;
  std::int32_t VatMode;
  double VatFraction, VatLimit;
  std::int32_t BookMode;
  double BookFraction, BookLimit;
  bool RaisesCosts;
  double SettledNet, SettledVat, SettledGross, UnsettledVat, Base, BookAmount;
};

// One source line 1 000.00 net at 23 %.
const TModeCase ModeCases[] = {
    {"HalfOfTheVat", Settlement::Proportional, 0.5, 0, Settlement::Full, 1, 0, true,  //
     500.00, 115.00, 615.00, 115.00, 1115.00, 1115.00},
    {"VatUpToAmount", Settlement::UpToAmount, 1, 100.00, Settlement::Full, 1, 0, true,  //
     434.78, 100.00, 534.78, 130.00, 1130.00, 1130.00},
    {"VatLimitAboveTheVat", Settlement::UpToAmount, 1, 500.00, Settlement::Full, 1, 0, true,  //
     1000.00, 230.00, 1230.00, 0, 1000.00, 1000.00},
    {"NoVatRaisesCosts", Settlement::None, 1, 0, Settlement::Full, 1, 0, true,  //
     0, 0, 0, 230.00, 1230.00, 1230.00},
    {"NoVatNotInCosts", Settlement::None, 1, 0, Settlement::Full, 1, 0, false,  //
     0, 0, 0, 230.00, 1000.00, 1000.00},
    {"UnknownVatModeSettlesNothing", 7, 1, 0, Settlement::Full, 1, 0, true,  //
     0, 0, 0, 230.00, 1230.00, 1230.00},
    {"BookLimitAboveTheBase", Settlement::Full, 1, 0, Settlement::UpToAmount, 1, 5000.00, true,  //
     1000.00, 230.00, 1230.00, 0, 1000.00, 1000.00},
    {"BookLimitBelowTheBase", Settlement::Full, 1, 0, Settlement::UpToAmount, 1, 400.00, true,  //
     1000.00, 230.00, 1230.00, 0, 1000.00, 400.00},
    // The fraction is taken at four decimals: 1 000.00 x 0.3333, not 333.33.
    {"BookFractionAtFourDecimals", Settlement::Full, 1, 0, Settlement::Proportional, 1.0 / 3, 0, true,  //
     1000.00, 230.00, 1230.00, 0, 1000.00, 333.30},
    {"NoBookAmount", Settlement::Full, 1, 0, Settlement::None, 1, 0, true,  //
     1000.00, 230.00, 1230.00, 0, 1000.00, 0},
};

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from
// testing::Test and a second copy of that base would be ambiguous.
class ProportionalSettlementModesTest : public ProportionalSettlementTest,
                                        public testing::WithParamInterface<TModeCase> {};

TEST_P(ProportionalSettlementModesTest, MatchesTable) {
  const TModeCase& row = GetParam();
  AddSource({{23, 1000.00, 230.00, 1230.00}});
  Proportional.VatMode = row.VatMode;
  Proportional.VatFraction = row.VatFraction;
  Proportional.VatAmountLimit = Zl(row.VatLimit);
  Proportional.BookMode = row.BookMode;
  Proportional.BookFraction = row.BookFraction;
  Proportional.BookAmountLimit = Zl(row.BookLimit);
  Proportional.UnsettledVatRaisesCosts = row.RaisesCosts;
  EXPECT_EQ(Proportional.GetSettledNet(), Zl(row.SettledNet));
  EXPECT_EQ(Proportional.GetSettledVat(), Zl(row.SettledVat));
  EXPECT_EQ(Proportional.GetSettledGross(), Zl(row.SettledGross));
  EXPECT_EQ(Proportional.GetUnsettledNet(), Zl(1000.00 - row.SettledNet));
  EXPECT_EQ(Proportional.GetUnsettledVat(), Zl(row.UnsettledVat));
  EXPECT_EQ(Proportional.GetBookBaseAmount(), Zl(row.Base));
  EXPECT_EQ(Proportional.GetBookSettledAmount(), Zl(row.BookAmount));
  EXPECT_EQ(Proportional.GetBookUnsettledAmount(), Zl(row.Base - row.BookAmount));

  Proportional.ApplyToBookItem(Entry);
  EXPECT_EQ(Entry.Amount, Zl(row.BookAmount));
  // Only None marks the entry as having no VAT settlement. The unknown mode 7 settles nothing
  // either, yet it still writes a 23 % line of zeros.
  const bool settlesVat = row.VatMode != Settlement::None;
  EXPECT_EQ(static_cast<bool>(Entry.VatRecord->NoVatSettlement), !settlesVat);
  if (settlesVat) {
    ExpectLines({{23, row.SettledNet, row.SettledVat, row.SettledGross}});
  } else {
    ExpectLines({});
  }
}

// The row names become part of the test names, so they must be unique and hold only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Ledger, ProportionalSettlementModesTest, testing::ValuesIn(ModeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProportionalSettlementTest, LinesOfOneRateShareOneSplitLine) {
  // The two 23 % lines are not adjacent, yet they are summed to 100.02 net and 23.00 VAT before
  // the split.
  AddSource({{23, 100.01, 23.00, 123.01}, {8, 33.33, 2.67, 36.00}, {23, 0.01, 0.00, 0.01}});
  Proportional.VatMode = Settlement::Proportional;
  // 33.33 %, as the dialog gives a third.
  Proportional.VatFraction = 0.3333;
  // Settled: net 133.35 x 0.3333 = 44.445555, VAT 25.67 x 0.3333 = 8.555811,
  // gross 159.02 x 0.3333 = 53.001366.
  ASSERT_EQ(Proportional.GetSettledNet(), Zl(44.45));
  ASSERT_EQ(Proportional.GetSettledVat(), Zl(8.56));
  // Rounded on its own, this total is a grosz below 44.45 + 8.56 = 53.01, which is what the
  // grosses of the two written lines add up to.
  ASSERT_EQ(Proportional.GetSettledGross(), Zl(53.00));
  Proportional.ApplyToBookItem(Entry);
  // 23 %: 44.45 x 100.02 / 133.35 = 33.3400, 8.56 x 23 / 25.67 = 7.6696;
  // 8 % keeps the rest. Each gross is the line's net and VAT (the share of
  // the document's gross, 53.00 x 123.02 / 159.02 = 41.0012, would miss
  // them by a grosz).
  ExpectLines({{23, 33.34, 7.67, 41.01}, {8, 11.11, 0.89, 12.00}});
}

// Three equal thirds of 10.00 are 3.33 each by share; only the last rate
// taking what is left makes the lines add up to the settled amounts.
TEST_F(ProportionalSettlementTest, TheLastRateTakesTheRemainder) {
  AddSource({{23, 10.00, 2.30, 12.30}, {8, 10.00, 0.80, 10.80}, {5, 10.00, 0.50, 10.50}});
  Proportional.VatMode = Settlement::Proportional;
  Proportional.VatFraction = 1.0 / 3;
  // 30.00 net, 3.60 VAT and 33.60 gross in the source; a third of each rounds to these totals even
  // with the fraction cut to 0.3333.
  ASSERT_EQ(Proportional.GetSettledNet(), Zl(10.00));
  ASSERT_EQ(Proportional.GetSettledVat(), Zl(1.20));
  ASSERT_EQ(Proportional.GetSettledGross(), Zl(11.20));
  Proportional.ApplyToBookItem(Entry);
  // VAT: 1.20 x 2.30 / 3.60 = 0.7667 and 1.20 x 0.80 / 3.60 = 0.2667; the
  // last rate's own share would be 0.17, the remainder is 0.16.
  ExpectLines({{23, 3.33, 0.77, 4.10}, {8, 3.33, 0.27, 3.60}, {5, 3.34, 0.16, 3.50}});
}

// Each part is the exact product rounded once, a half up: 75 % of a VAT of
// 0.30 is 0.225, which a double holds as 0.22499...
TEST_F(ProportionalSettlementTest, PartsOnHalfAGroszRoundUp) {
  AddSource({{23, 1.30, 0.30, 1.60}});
  Proportional.VatMode = Settlement::Proportional;
  Proportional.VatFraction = 0.75;
  Proportional.BookMode = Settlement::Proportional;
  Proportional.BookFraction = 0.75;
  EXPECT_EQ(Proportional.GetSettledNet(), Zl(0.98));    // 0.975
  EXPECT_EQ(Proportional.GetSettledVat(), Zl(0.23));    // 0.225
  // Taken from the gross of 1.60 and not by adding the rounded parts, which would give 0.98 + 0.23
  // = 1.21.
  EXPECT_EQ(Proportional.GetSettledGross(), Zl(1.20));  // 1.2
  // The base 1.30 + the VAT not deducted 0.07 = 1.37: 1.0275.
  EXPECT_EQ(Proportional.GetBookSettledAmount(), Zl(1.03));
}

TEST_F(ProportionalSettlementTest, StoredLinesOfTheEntryAreMarkedDeletedAndNewOnesDropped) {
  TVatItem* stored = Entry.VatRecord->Items->AddNewItem();
  // An Id without the Inserted mark makes this a stored line, which has to stay in the list as
  // deleted; the fresh one below can simply go.
  stored->Id = 7;
  TVatItem* fresh = Entry.VatRecord->Items->AddNewItem();
  fresh->Inserted = true;
  AddSource({{8, 100.00, 8.00, 108.00}});
  Proportional.ApplyToBookItem(Entry);
  // The stored line and the new 8 % line. The items are read from the list again, as the fresh one
  // is no longer in it.
  ASSERT_EQ(Entry.VatRecord->Items->GetCount(), 2);
  EXPECT_TRUE(Entry.VatRecord->Items->GetItem(0)->Deleted);
  EXPECT_EQ(Entry.VatRecord->Items->GetItem(0)->Id, 7u);
  EXPECT_TRUE(Entry.VatRecord->Items->GetItem(1)->Inserted);
  ExpectLines({{8, 100.00, 8.00, 108.00}});
}

TEST_F(ProportionalSettlementTest, BookWithoutVatGetsNoLines) {
  Book->VatTaxable = false;
  AddSource({{23, 1000.00, 230.00, 1230.00}});
  Proportional.ApplyToBookItem(Entry);
  EXPECT_TRUE(Entry.VatRecord->NoVatSettlement);
  // The net alone: the 230.00 counts as settled and does not raise the base, although no VAT line
  // is written.
  EXPECT_EQ(Entry.Amount, Zl(1000.00));
  ExpectLines({});
}

TEST_F(ProportionalSettlementTest, EmptySourceLeavesTheEntryUnchanged) {
  TVatItem* deleted = Proportional.GetVatItems().AddNewItem();
  deleted->Net = Zl(50.00);
  // A deleted source line does not count, so a source holding nothing else is treated as empty.
  deleted->Deleted = true;
  TVatItem* own = Entry.VatRecord->Items->AddNewItem();
  own->Net = Zl(5.00);
  Proportional.ApplyToBookItem(Entry);
  EXPECT_EQ(Entry.Amount, Zl(1.00));
  EXPECT_FALSE(Entry.VatRecord->NoVatSettlement);
  // The rate was never set above; 23 is what a new line starts with.
  ExpectLines({{23, 5.00, 0, 0}});
}

// Shares of a zero total are 0, never a division by zero.
TEST_F(ProportionalSettlementTest, ZeroVatWithALimitSettlesNothing) {
  // The limit of 50.00 exceeds the VAT of 0, so the settled VAT is 0 and the ratio for net and
  // gross would be 0 / 0; it is taken as 0. The book base keeps the full 100.00.
  AddSource({{0, 100.00, 0, 100.00}});
  Proportional.VatMode = Settlement::UpToAmount;
  Proportional.VatAmountLimit = Zl(50.00);
  EXPECT_EQ(Proportional.GetSettledVat(), Zl(0));
  EXPECT_EQ(Proportional.GetSettledNet(), Zl(0));
  EXPECT_EQ(Proportional.GetSettledGross(), Zl(0));
  EXPECT_EQ(Proportional.GetBookSettledAmount(), Zl(100.00));
  Proportional.ApplyToBookItem(Entry);
  ExpectLines({{0, 0, 0, 0}});
}

TEST_F(ProportionalSettlementTest, ZeroVatTotalLeavesTheVatToTheLastRate) {
  // The nets total 40.00, so the shares are 40 x 100 / 40 = 100.00 and 40 x -100 / 40 = -100.00,
  // and the last rate gets 40.00 - 0 = 40.00. The lines keep the order of the source and are not
  // sorted by rate.
  AddSource({{-1, 100.00, 0, 100.00}, {0, -100.00, 0, -100.00}, {-2, 40.00, 0, 40.00}});
  Proportional.ApplyToBookItem(Entry);
  ExpectLines({{-1, 100.00, 0, 100.00}, {0, -100.00, 0, -100.00}, {-2, 40.00, 0, 40.00}});
}

TEST_F(ProportionalSettlementTest, ZeroNetTotalLeavesTheNetToTheLastRate) {
  // The nets cancel out, so the 23 % line gets a net share of 0 and the last rate the remainder,
  // also 0. The VAT is still shared: 23 x 23 / 23 = 23.00, which leaves 0 for 8 %.
  AddSource({{23, 100.00, 23.00, 123.00}, {8, -100.00, 0, -100.00}});
  Proportional.ApplyToBookItem(Entry);
  ExpectLines({{23, 0, 23.00, 23.00}, {8, 0, 0, 0}});
}

}  // namespace
