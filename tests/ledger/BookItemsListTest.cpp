// The entries of a month together: their column sums, item positions across
// the book, partner parts, running totals and appended copies.
#include "foundation/Rounding.h"
#include "ledger/BookItem.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Partner.h"
#include "tests/ledger/LedgerBookFixture.h"

#include <vector>

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;

class BookItemsListTest : public LedgerBookTest {};

TEST_F(BookItemsListTest, SumsCountEntriesThatCountInTotals) {
  TBookMonth& month = Month(5);
  AddEntry(month, BookAccount::Sales, Zl(100.00));
  AddEntry(month, BookAccount::Sales, Zl(0.01));
  AddEntry(month, BookAccount::OtherRevenues, Zl(50.00));
  AddEntry(month, BookAccount::GoodsAcquisition, Zl(30.00));
  AddEntry(month, BookAccount::AcquisitionSideCosts, Zl(5.00));
  AddEntry(month, BookAccount::Wages, Zl(20.00));
  AddEntry(month, BookAccount::OtherExpenses, Zl(10.00));
  AddEntry(month, BookAccount::OtherExpenses, Zl(-2.50));
  AddEntry(month, BookAccount::ResearchAndDevelopment, Zl(7.00));
  // Neither an investment, nor a stock-taking, nor a deleted entry counts.
  AddEntry(month, BookAccount::GoodsAcquisition, Zl(1000.00)).Investment = true;
  AddEntry(month, BookAccount::GoodsAcquisition, Zl(500.00)).StockTaking = true;
  TBookItem& deleted = AddEntry(month, BookAccount::Sales, Zl(800.00));
  deleted.Inserted = false;
  month.Items->DeleteItem(&deleted);
  ASSERT_TRUE(deleted.Deleted);

  const TBookItemsList& entries = *month.Items;
  EXPECT_EQ(entries.SumSales(), Zl(100.01));
  EXPECT_EQ(entries.SumOtherRevenues(), Zl(50.00));
  EXPECT_EQ(entries.SumTotalRevenues(), Zl(150.01));
  EXPECT_EQ(entries.SumGoodsPurchase(), Zl(30.00));
  EXPECT_EQ(entries.SumPurchaseSideCosts(), Zl(5.00));
  EXPECT_EQ(entries.SumWages(), Zl(20.00));
  EXPECT_EQ(entries.SumOtherExpenses(), Zl(7.50));
  EXPECT_EQ(entries.SumTotalExpenses(), Zl(27.50));
  EXPECT_EQ(entries.SumResearchCosts(), Zl(7.00));
  // The stock-taking entry is a ledger entry, the investment is not.
  EXPECT_EQ(entries.CountLedgerEntries(), 10);
  EXPECT_EQ(entries.GetBookMonth(), &month);
}

TEST_F(BookItemsListTest, PositionsRunThroughTheBookFromOne) {
  AddEntry(Month(1), BookAccount::Sales, Zl(1.00));
  AddEntry(Month(1), BookAccount::Sales, Zl(1.00)).Investment = true;
  AddEntry(Month(1), BookAccount::Sales, Zl(1.00)).StockTaking = true;
  TBookItem& second = AddEntry(Month(2), BookAccount::Sales, Zl(1.00));
  TBookItem& deleted = AddEntry(Month(2), BookAccount::Sales, Zl(1.00));
  deleted.Inserted = false;
  deleted.ItemPos = 77;
  Month(2).Items->DeleteItem(&deleted);
  TBookItem& third = AddEntry(Month(2), BookAccount::Sales, Zl(1.00));
  third.ItemPos = 99;
  AddEntry(Month(4), BookAccount::Sales, Zl(1.00));

  Book->Months->RenumberAllPositions();

  const TBookItemsList& january = *Month(1).Items;
  EXPECT_EQ(january.GetItem(0)->ItemPos, 1);
  EXPECT_EQ(january.GetItem(1)->ItemPos, 0);
  EXPECT_EQ(january.GetItem(2)->ItemPos, 2);
  EXPECT_EQ(second.ItemPos, 3);
  EXPECT_EQ(deleted.ItemPos, 77);  // a deleted entry keeps its number
  EXPECT_EQ(third.ItemPos, 4);
  EXPECT_EQ(Month(4).Items->GetItem(0)->ItemPos, 5);
}

// A book that continues an earlier record starts at its starting number; the
// months before its first month do not count, even holding entries.
TEST_F(BookItemsListTest, ContinuedRecordStartsAtItsStartingNumber) {
  StartBookAt(4, true);
  Book->StartingItemPos = 120;
  AddEntry(Month(3), BookAccount::Sales, Zl(1.00));
  TBookItem& first = AddEntry(Month(4), BookAccount::Sales, Zl(1.00));
  TBookItem& next = AddEntry(Month(4), BookAccount::Sales, Zl(1.00));
  TBookItem& may = AddEntry(Month(5), BookAccount::Wages, Zl(1.00));

  Book->Months->RenumberAllPositions();
  EXPECT_EQ(first.ItemPos, 120);
  EXPECT_EQ(next.ItemPos, 121);
  EXPECT_EQ(may.ItemPos, 122);

  // The starting number counts only for a continued record.
  Book->ContinuesRecord = false;
  Month(5).Items->RenumberPositions();
  EXPECT_EQ(may.ItemPos, 3);
}

// The share is the percentage of four decimals the partner window stores,
// taken whole, and the exact product is rounded once to the grosz.
TEST_F(BookItemsListTest, PartnerShareIsTakenWholeAndRoundedOnce) {
  struct TCase {
    const char* Name;
    double Percent, Amount, Part;
  };
  const TCase cases[] = {
      {"FourDecimalsOfAPercent", 33.3333, 90000.00, 29999.97},  // not 33.33 %: 29 997.00
      {"HalfAGroszUp", 23, 2.50, 0.58},                         // 0.575
      {"ThirdOfAHundred", 33.3333, 100.00, 33.33},              // 33.3333
      {"NegativeHalfAwayFromZero", 23, -2.50, -0.58},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TPartner partner;
    partner.Id = 7;
    partner.Share.SetValue(RoundToDecimals(row.Percent, PartnerShareDecimals) / 100.0);
    EXPECT_EQ(PartnerPart(Zl(row.Amount), partner), Zl(row.Part));
  }
}

TEST_F(BookItemsListTest, PartnerGetsOwnEntriesWholeAndShareOfTheShared) {
  TPartner partner;
  partner.Id = 7;
  partner.Share.SetValue(0.3);
  TBookMonth& month = Month(2);
  const TBookItemsList& entries = *month.Items;

  AddEntry(month, BookAccount::Sales, Zl(100.01));
  EXPECT_EQ(entries.SumPartnerSales(partner), Zl(30.00));  // 30.003

  TBookItem& other = AddEntry(month, BookAccount::OtherRevenues, Zl(500.00));
  other.SelectedPartnerOnly = true;
  other.PartnerId = 8;
  EXPECT_EQ(entries.SumPartnerOtherRevenues(partner), Currency());

  TBookItem& own = AddEntry(month, BookAccount::OtherRevenues, Zl(50.00));
  own.SelectedPartnerOnly = true;
  own.PartnerId = 7;
  EXPECT_EQ(entries.SumPartnerOtherRevenues(partner), Zl(50.00));

  // The revenue is the own 50.00 and the part of the shared 200.02 taken
  // whole, 60.006, so 110.01; other revenues are what the sales' 30.00
  // leave of it (rounded one by one they gave 80.00 and 110.00).
  AddEntry(month, BookAccount::OtherRevenues, Zl(100.01));
  EXPECT_EQ(entries.SumPartnerOtherRevenues(partner), Zl(80.01));
  EXPECT_EQ(entries.SumPartnerTotalRevenues(partner), Zl(110.01));

  // Costs: the part of 9.95, 2.985, rounds away from zero to 2.99; wages
  // 3.00 leave -0.01 of other expenses.
  AddEntry(month, BookAccount::Wages, Zl(10.00));
  AddEntry(month, BookAccount::OtherExpenses, Zl(-0.05));
  AddEntry(month, BookAccount::GoodsAcquisition, Zl(20.00)).StockTaking = true;
  EXPECT_EQ(entries.SumPartnerWages(partner), Zl(3.00));
  EXPECT_EQ(entries.SumPartnerOtherExpenses(partner), Zl(-0.01));
  EXPECT_EQ(entries.SumPartnerTotalExpenses(partner), Zl(2.99));
  EXPECT_EQ(entries.SumPartnerGoodsPurchase(partner), Currency());
  EXPECT_EQ(month.GetPartnerIncome(partner), Zl(110.01) - Zl(2.99));
}

// June of a partnership: sales 60 000.05 and other revenues 8 269.77, a
// revenue of 68 269.82; goods 14 000.01, side costs 1 400.03, wages
// 4 000.01 and other expenses 4 317.83, costs of 23 717.88. Each partner's
// revenue and costs are his share of the partnership's, rounded once, the
// last partner taking what the others leave, so the partners' figures and
// columns add up to the partnership's. Rounded column by column, 33.3333 %
// gave 22 756.59 and 7 905.97, and each of two halves 34 134.92 and
// 11 858.96 (68 269.84 and 23 717.92 together).
TEST_F(BookItemsListTest, EachPartnersRevenueAndCostsAreHisShareOfTheWholeRoundedOnce) {
  struct TPartnerFigures {
    double Percent, Revenue, Costs;
  };
  struct TCase {
    const char* Name;
    std::vector<TPartnerFigures> Partners;
  };
  const TCase cases[] = {
      // 68 269.82 × 0.333333 = 22 756.5839..., 23 717.88 × 0.333333 =
      // 7 905.9520...; the second takes the rest.
      {"ThirdAndTwoThirds", {{33.3333, 22756.58, 7905.95}, {66.6667, 45513.24, 15811.93}}},
      {"Halves", {{50, 34134.91, 11858.94}, {50, 34134.91, 11858.94}}},
      // 33.3333 % thrice: the last takes the 0.0001 % left, 22 756.66 and
      // 7 905.98.
      {"Thirds", {{33.3333, 22756.58, 7905.95}, {33.3333, 22756.58, 7905.95}, {33.3333, 22756.66, 7905.98}}},
  };
  TBookMonth& june = Month(6);
  AddEntry(june, BookAccount::Sales, Zl(60000.05));
  AddEntry(june, BookAccount::OtherRevenues, Zl(8269.77));
  AddEntry(june, BookAccount::GoodsAcquisition, Zl(14000.01));
  AddEntry(june, BookAccount::AcquisitionSideCosts, Zl(1400.03));
  AddEntry(june, BookAccount::Wages, Zl(4000.01));
  AddEntry(june, BookAccount::OtherExpenses, Zl(4317.83));
  TPartnersList& partners = *Book->Company->Partners;
  Book->Company->Partnership = true;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    partners.Clear();
    for (const TPartnerFigures& figures : c.Partners) {
      partners.AddNewItem()->Share.SetValue(RoundToDecimals(figures.Percent, PartnerShareDecimals) / 100.0);
    }
    TColumns sums{};
    for (std::size_t i = 0; i < c.Partners.size(); ++i) {
      const TPartner& partner = *partners.GetItem(static_cast<int>(i));
      EXPECT_EQ(june.GetPartnerTotalRevenues(partner), Zl(c.Partners[i].Revenue)) << "partner " << i + 1;
      EXPECT_EQ(june.GetPartnerTotalCosts(partner), Zl(c.Partners[i].Costs)) << "partner " << i + 1;
      EXPECT_EQ(june.GetPartnerIncome(partner), Zl(c.Partners[i].Revenue) - Zl(c.Partners[i].Costs));
      for (unsigned kind = 1; kind <= ColumnKind::Count; ++kind) {
        sums[kind - 1] += june.GetPartnerColumnValue(kind, partner);
      }
    }
    EXPECT_EQ(sums, june.GetColumnValues());
  }
}

// The book: January 10.00 sales (position 1) and 4.00 wages (2); February
// 20.00 sales (3); March 1.00 sales (4), 2.00 other revenues (5), an
// investment (0), a stock-taking entry (6), 8.00 other expenses (7) and
// 16.00 sales (8).
class RunningTotalsTest : public LedgerBookTest {
protected:
  RunningTotalsTest() {
    AddEntry(Month(1), BookAccount::Sales, Zl(10.00));
    AddEntry(Month(1), BookAccount::Wages, Zl(4.00));
    AddEntry(Month(2), BookAccount::Sales, Zl(20.00));
    TBookMonth& march = Month(3);
    AddEntry(march, BookAccount::Sales, Zl(1.00));
    AddEntry(march, BookAccount::OtherRevenues, Zl(2.00));
    AddEntry(march, BookAccount::Sales, Zl(300.00)).Investment = true;
    AddEntry(march, BookAccount::Sales, Zl(400.00)).StockTaking = true;
    AddEntry(march, BookAccount::OtherExpenses, Zl(8.00));
    AddEntry(march, BookAccount::Sales, Zl(16.00));
    Book->Months->RenumberAllPositions();
  }
};

TEST_F(RunningTotalsTest, FirstEntryOfTheBookRunsOnItsOwnValue) {
  const TBookItem& first = *Month(1).Items->GetItem(0);
  EXPECT_EQ(first.ItemPos, 1);
  EXPECT_EQ(first.GetSalesToDate(), Zl(10.00));
  EXPECT_EQ(first.GetWagesToDate(), Currency());
  EXPECT_EQ(first.GetColumnTotalToDate(0), Currency());
  EXPECT_EQ(first.GetColumnTotalToDate(10), Currency());
}

TEST_F(RunningTotalsTest, EntryAddsEarlierMonthsAndItsMonthUpToItsPosition) {
  const TBookItemsList& march = *Month(3).Items;
  const TBookItem& fifth = *march.GetItem(1);
  ASSERT_EQ(fifth.ItemPos, 5);
  EXPECT_EQ(fifth.GetSalesToDate(), Zl(31.00));
  EXPECT_EQ(fifth.GetOtherRevenuesToDate(), Zl(2.00));
  EXPECT_EQ(fifth.GetTotalRevenuesToDate(), Zl(33.00));
  EXPECT_EQ(fifth.GetWagesToDate(), Zl(4.00));
  EXPECT_EQ(fifth.GetTotalExpensesToDate(), Zl(4.00));

  const TBookItem& last = *march.GetItem(5);
  ASSERT_EQ(last.ItemPos, 8);
  EXPECT_EQ(last.GetSalesToDate(), Zl(47.00));
  EXPECT_EQ(last.GetOtherExpensesToDate(), Zl(8.00));
  EXPECT_EQ(last.GetTotalExpensesToDate(), Zl(12.00));
  EXPECT_EQ(last.GetGoodsPurchaseToDate(), Currency());
  EXPECT_EQ(last.GetResearchCostsToDate(), Currency());
  // An investment (position 0) runs on the earlier months alone, a
  // stock-taking entry on what stands up to its position.
  EXPECT_EQ(march.GetItem(2)->GetSalesToDate(), Zl(30.00));
  EXPECT_EQ(march.GetItem(3)->GetSalesToDate(), Zl(31.00));
}

// Positions, not list order, decide which entries of the month come first.
TEST_F(RunningTotalsTest, PositionsOutOfListOrderAndDeletedMonths) {
  const TBookItemsList& march = *Month(3).Items;
  march.GetItem(5)->ItemPos = 2;
  EXPECT_EQ(march.GetItem(0)->GetSalesToDate(), Zl(47.00));
  EXPECT_EQ(march.GetItem(5)->GetSalesToDate(), Zl(46.00));
  Month(2).Deleted = true;
  EXPECT_EQ(march.GetItem(5)->GetSalesToDate(), Zl(26.00));
}

TEST_F(BookItemsListTest, AppendedCopiesAreNewAndNumberedWithTheBook) {
  AddEntry(Month(1), BookAccount::Sales, Zl(5.00));
  TBookItemsList source;
  TBookItem& copied = *source.AddNewItem();
  copied.Id = 41;
  copied.Account = BookAccount::Wages;
  copied.Amount = Zl(12.00);
  copied.Customer->Name = QStringLiteral("Nowak");
  TBookItem& dropped = *source.AddNewItem();
  dropped.Id = 42;
  source.DeleteItem(&dropped);
  TBookItem& deposit = AddEntry(Month(3), BookAccount::Sales, Zl(1.00));

  Month(2).Items->AppendCopiesOf(source);

  ASSERT_EQ(Month(2).Items->GetCount(), 1);
  const TBookItem& copy = *Month(2).Items->GetItem(0);
  EXPECT_EQ(copy.Id, 0u);
  EXPECT_TRUE(copy.Inserted);
  EXPECT_EQ(copy.GetWages(), Zl(12.00));
  EXPECT_EQ(copy.Customer->Name.AsString(), "Nowak");
  EXPECT_EQ(copy.ItemPos, 2);
  EXPECT_EQ(deposit.ItemPos, 3);

  // A month's own entries appended to itself: each once more.
  Month(2).Items->AppendCopiesOf(*Month(2).Items);
  ASSERT_EQ(Month(2).Items->GetCount(), 2);
  EXPECT_EQ(Month(2).Items->GetItem(1)->ItemPos, 3);
  EXPECT_EQ(deposit.ItemPos, 4);
}

}  // namespace
