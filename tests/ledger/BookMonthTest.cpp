// Months of a book: their columns by status, the opening month of a continued
// record, values to date, partner columns, neighbours, reset and the annual
// sums of the months list.
#include "ledger/LedgerCodes.h"
#include "ledger/Partner.h"
#include "tests/ledger/LedgerBookFixture.h"

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;

// Each test fills months with FillMonth, reads the columns back through MonthColumns and compares
// the whole array with Filled or Nothing, so a value that lands in the wrong column fails as
// surely as a wrong sum. The amounts differ from column to column for that reason.
class BookMonthTest : public LedgerBookTest {
protected:
  // One entry in every column but research: sales 100, other revenues 10,
  // goods 40, side costs 4, wages 20, other expenses 6 and research 50.
  void FillMonth(TBookMonth& month) {
    AddEntry(month, BookAccount::Sales, Zl(100.00));
    AddEntry(month, BookAccount::OtherRevenues, Zl(10.00));
    AddEntry(month, BookAccount::GoodsAcquisition, Zl(40.00));
    AddEntry(month, BookAccount::AcquisitionSideCosts, Zl(4.00));
    AddEntry(month, BookAccount::Wages, Zl(20.00));
    AddEntry(month, BookAccount::OtherExpenses, Zl(6.00));
    // Research goes into its own column alone: the expenses of Filled are 20 + 6 = 26.00 and do
    // not contain this 50.00.
    AddEntry(month, BookAccount::ResearchAndDevelopment, Zl(50.00));
  }

  // Kinds count from 1 while the array counts from 0, so kind 1 goes to columns[0] and the last
  // kind to columns[ColumnKind::Count - 1]. Filled and Carried must list their values in that same
  // order.
  static TColumns MonthColumns(const TBookMonth& month) {
    TColumns columns;
    for (unsigned kind = 1; kind <= ColumnKind::Count; ++kind) {
      columns[kind - 1] = month.GetColumnValue(kind);
    }
    return columns;
  }

  // The columns of FillMonth, by kind.
  const TColumns Filled = {Zl(100.00), Zl(10.00), Zl(40.00), Zl(4.00), Zl(20.00),
                           Zl(6.00),   Zl(110.00), Zl(26.00), Zl(50.00)};
  const TColumns Nothing{};
};

TEST_F(BookMonthTest, NewBookHoldsTwelveEmptyMonths) {
  const TBookMonthsList& months = *Book->Months;
  // An assertion rather than an expectation, because the loop below dereferences the items at
  // indexes 0 to 11 and must not run on a shorter list.
  ASSERT_EQ(months.GetCount(), 12);
  for (int i = 0; i < 12; ++i) {
    const TBookMonth& month = *months.GetItem(i);
    EXPECT_EQ(month.MonthNo, i + 1);
    EXPECT_EQ(month.Status, MonthStatus::Empty);
    EXPECT_TRUE(month.Inserted);
    ASSERT_NE(month.Items, nullptr);
    EXPECT_EQ(month.Items->GetCount(), 0);
    EXPECT_EQ(month.GetBook(), Book.get());
    // GetItem takes a place from 0 and FindMonth a month number from 1. Comparing addresses shows
    // that both reach the same object and not an equal copy.
    EXPECT_EQ(months.FindMonth(i + 1), &month);
  }
  EXPECT_EQ(months.FindMonth(13), nullptr);
  EXPECT_EQ(months.CountEntries(), 0);
  EXPECT_EQ(months.GetBook(), Book.get());
}

TEST_F(BookMonthTest, ColumnsSumTheEntriesAndResearchIsNoCost) {
  TBookMonth& month = Month(6);
  FillMonth(month);
  EXPECT_EQ(MonthColumns(month), Filled);
  EXPECT_EQ(month.GetSales(), Zl(100.00));
  EXPECT_EQ(month.GetTotalRevenues(), Zl(110.00));
  EXPECT_EQ(month.GetTotalExpenses(), Zl(26.00));
  // Total costs add goods and side costs to the expenses: 40 + 4 + 26 = 70.00. Income is then 110
  // - 70 = 40.00, and the research 50.00 lowers neither figure.
  EXPECT_EQ(month.GetTotalCosts(), Zl(70.00));
  EXPECT_EQ(month.GetResearchCosts(), Zl(50.00));
  EXPECT_EQ(month.GetIncome(), Zl(40.00));
}

TEST_F(BookMonthTest, ClosedMonthsOnlySilencesMonthsThatAreNotClosed) {
  struct {
    const char* Name;
    std::uint32_t Status;
    bool ClosedOnly;
    bool Shows;
  } const rows[] = {
      {"OpenAlways", MonthStatus::Open, false, true},    {"EmptyAlways", MonthStatus::Empty, false, true},
      {"OpenClosedOnly", MonthStatus::Open, true, false}, {"EmptyClosedOnly", MonthStatus::Empty, true, false},
      {"ClosedClosedOnly", MonthStatus::Closed, true, true},
  };
  // The month is filled once and the rows change just its status and the switch, so a row showing
  // zeros must be followed by one showing the full values again: silencing a month leaves its
  // entries in place.
  TBookMonth& month = Month(6);
  FillMonth(month);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    month.Status = row.Status;
    Book->Months->SetClosedMonthsOnly(row.ClosedOnly);
    EXPECT_EQ(month.GetClosedMonthsOnly(), row.ClosedOnly);
    EXPECT_EQ(MonthColumns(month), row.Shows ? Filled : Nothing);
    EXPECT_EQ(month.GetIncome(), row.Shows ? Zl(40.00) : Currency());
    // June is the one month with entries, so the annual revenue is either its 110.00 or zero, and
    // the switch is seen to reach the annual sums too.
    EXPECT_EQ(Book->Months->GetAnnualTotalRevenues(), row.Shows ? Zl(110.00) : Currency());
  }
}

// A book continued from an earlier record, kept from April: March is the
// opening month and shows the carried-in values; January and February show
// nothing.
class OpeningMonthTest : public BookMonthTest {
protected:
  OpeningMonthTest() {
    StartBookAt(4, true);
    Book->CarriedSales = Zl(1000.00);
    Book->CarriedOtherRevenues = Zl(100.00);
    Book->CarriedGoodsPurchase = Zl(400.00);
    Book->CarriedSideCosts = Zl(40.00);
    Book->CarriedWages = Zl(200.00);
    // The odd grosz makes a 30 % share inexact (18.003), which lets the partner test below see the
    // rounding.
    Book->CarriedOtherExpenses = Zl(60.01);
    Book->CarriedResearchCosts = Zl(500.00);
    FillMonth(Month(4));
  }

  // The seventh and eighth values have no carried field of their own; they follow from the others:
  // 1000 + 100 = 1100.00 and 200 + 60.01 = 260.01.
  const TColumns Carried = {Zl(1000.00), Zl(100.00), Zl(400.00), Zl(40.00), Zl(200.00),
                            Zl(60.01),   Zl(1100.00), Zl(260.01), Zl(500.00)};
};

TEST_F(OpeningMonthTest, MonthBeforeTheFirstShowsTheCarriedInValues) {
  EXPECT_FALSE(Month(2).IsOpeningMonth());
  EXPECT_TRUE(Month(3).IsOpeningMonth());
  EXPECT_FALSE(Month(4).IsOpeningMonth());
  EXPECT_EQ(MonthColumns(Month(1)), Nothing);
  EXPECT_EQ(MonthColumns(Month(2)), Nothing);
  EXPECT_EQ(MonthColumns(Month(3)), Carried);
  // The costs taken off are 400 + 40 + 260.01 = 700.01; the carried research 500.00 is not among
  // them.
  EXPECT_EQ(Month(3).GetIncome(), Zl(1100.00) - Zl(700.01));
  EXPECT_EQ(MonthColumns(Month(4)), Filled);
  // The carried-in values count to date and in the year, closed months only
  // or not.
  EXPECT_EQ(Month(4).GetSalesToDate(), Zl(1100.00));
  EXPECT_EQ(Month(4).GetResearchCostsToDate(), Zl(550.00));
  Book->Months->SetClosedMonthsOnly(true);
  // April is not closed, so its 100.00 drops out of the year, while the opening month keeps its
  // 1000.00 without being closed.
  EXPECT_EQ(Book->Months->GetAnnualSales(), Zl(1000.00));
  EXPECT_EQ(Book->Months->GetAnnualTotalExpenses(), Zl(260.01));
}

TEST_F(OpeningMonthTest, NotContinuedRecordHasNoOpeningMonth) {
  // The carried amounts stay set and just the flag is cleared, so March showing nothing proves
  // that the flag decides. The annual sales are then April's 100.00.
  Book->ContinuesRecord = false;
  EXPECT_FALSE(Month(3).IsOpeningMonth());
  EXPECT_EQ(MonthColumns(Month(3)), Nothing);
  EXPECT_EQ(Book->Months->GetAnnualSales(), Zl(100.00));
}

TEST_F(OpeningMonthTest, RunningTotalOfTheFirstEntryStartsFromTheCarriedValues) {
  // An entry's running total goes by positions, so the entries must be numbered before it is read.
  Book->Months->RenumberAllPositions();
  const TBookItem& first = *Month(4).Items->GetItem(0);
  EXPECT_EQ(first.GetSalesToDate(), Zl(1100.00));
  // April's wages and other expenses stand at later positions than this sales entry, so the
  // carried 260.01 is not yet raised by their 26.00.
  EXPECT_EQ(first.GetTotalExpensesToDate(), Zl(260.01));
}

TEST_F(OpeningMonthTest, PartnerGetsShareOfTheCarriedInValues) {
  TPartner partner;
  partner.Id = 3;
  partner.Share.SetValue(0.3);
  const TBookMonth& opening = Month(3);
  EXPECT_EQ(opening.GetPartnerSales(partner), Zl(300.00));
  EXPECT_EQ(opening.GetPartnerOtherRevenues(partner), Zl(30.00));
  EXPECT_EQ(opening.GetPartnerTotalRevenues(partner), Zl(330.00));
  EXPECT_EQ(opening.GetPartnerWages(partner), Zl(60.00));
  EXPECT_EQ(opening.GetPartnerOtherExpenses(partner), Zl(18.00));  // 18.003
  // 30 % of 260.01 is 78.003, rounded to 78.00. With goods 120.00 and side costs 12.00 the costs
  // come to 210.00, which leaves 330 - 210 = 120.00 of income.
  EXPECT_EQ(opening.GetPartnerTotalExpenses(partner), Zl(78.00));
  EXPECT_EQ(opening.GetPartnerTotalCosts(partner), Zl(78.00) + Zl(120.00) + Zl(12.00));
  EXPECT_EQ(opening.GetPartnerIncome(partner), Zl(120.00));
  EXPECT_EQ(Month(2).GetPartnerSales(partner), Currency());
  // April: the partner's share of the entries.
  EXPECT_EQ(Month(4).GetPartnerSales(partner), Zl(30.00));
  // The year adds the opening month's share to April's: 300 + 30 = 330.00 of sales, 330 + 33 =
  // 363.00 of revenue, and costs of 210.00 plus 30 % of 70.00.
  EXPECT_EQ(Book->Months->GetAnnualPartnerSales(partner), Zl(330.00));
  EXPECT_EQ(Book->Months->GetAnnualPartnerTotalRevenues(partner), Zl(363.00));
  EXPECT_EQ(Book->Months->GetAnnualPartnerTotalCosts(partner), Zl(210.00) + Zl(21.00));
  EXPECT_EQ(Book->Months->GetAnnualPartnerIncome(partner), Zl(363.00) - Zl(231.00));
  // Closed months only: April, open, gives the partner nothing.
  Book->Months->SetClosedMonthsOnly(true);
  EXPECT_EQ(Month(4).GetPartnerSales(partner), Currency());
  EXPECT_EQ(opening.GetPartnerSales(partner), Zl(300.00));
}

TEST_F(BookMonthTest, ValuesToDateSumTheMonthsUpToThisOne) {
  FillMonth(Month(1));
  FillMonth(Month(3));
  // This sale lies after March and must stay out of March's values; it shows up in the May figure
  // at the end.
  AddEntry(Month(5), BookAccount::Sales, Zl(1.00));
  const TBookMonth& march = Month(3);
  EXPECT_EQ(march.GetSalesToDate(), Zl(200.00));
  EXPECT_EQ(march.GetOtherRevenuesToDate(), Zl(20.00));
  EXPECT_EQ(march.GetTotalRevenuesToDate(), Zl(220.00));
  EXPECT_EQ(march.GetGoodsPurchaseToDate(), Zl(80.00));
  EXPECT_EQ(march.GetPurchaseSideCostsToDate(), Zl(8.00));
  EXPECT_EQ(march.GetWagesToDate(), Zl(40.00));
  EXPECT_EQ(march.GetOtherExpensesToDate(), Zl(12.00));
  EXPECT_EQ(march.GetTotalExpensesToDate(), Zl(52.00));
  EXPECT_EQ(march.GetTotalCostsToDate(), Zl(140.00));
  EXPECT_EQ(march.GetIncomeToDate(), Zl(80.00));
  EXPECT_EQ(march.GetResearchCostsToDate(), Zl(100.00));
  // Deleting January takes its 100.00 out of every later value to date: March falls from 200.00 to
  // 100.00, and May has March's 100.00 plus its own 1.00.
  Month(1).Deleted = true;
  EXPECT_EQ(march.GetSalesToDate(), Zl(100.00));
  EXPECT_EQ(Month(5).GetSalesToDate(), Zl(101.00));
}

TEST_F(BookMonthTest, NeighboursAndRulesVersion) {
  EXPECT_EQ(Month(1).GetPreviousMonth(), nullptr);
  EXPECT_EQ(Month(1).GetNextMonth(), &Month(2));
  EXPECT_EQ(Month(12).GetNextMonth(), nullptr);
  EXPECT_EQ(Month(12).GetPreviousMonth(), &Month(11));
  Month(4).Deleted = true;
  // The search does not step over a deleted month: with April deleted, May has no previous month,
  // although March is still there.
  EXPECT_EQ(Month(5).GetPreviousMonth(), nullptr);

  // The rules version follows the year of the book, and the two years tested lie on either side of
  // the change from 1 to 2.
  Book->Year = 2015;
  EXPECT_EQ(Month(3).GetRulesVersion(), 1);
  Book->Year = 2016;
  EXPECT_EQ(Month(3).GetRulesVersion(), 2);

  // A month outside a book: no neighbours, no book, no opening.
  const TBookMonth loose;
  EXPECT_EQ(loose.GetPreviousMonth(), nullptr);
  EXPECT_EQ(loose.GetBook(), nullptr);
  EXPECT_FALSE(loose.IsOpeningMonth());
}

TEST_F(BookMonthTest, ResetEmptiesTheMonthAndRenumbersTheBook) {
  TBookItem& stored = AddEntry(Month(2), BookAccount::Sales, Zl(5.00));
  // Clearing Inserted makes the entry pass for one already stored. Such an entry is marked deleted
  // and stays in the list, so this reference may still be read after the reset; the entry added
  // next is removed, so no reference to it is kept.
  stored.Inserted = false;
  AddEntry(Month(2), BookAccount::Sales, Zl(6.00));
  TBookItem& later = AddEntry(Month(3), BookAccount::Sales, Zl(7.00));
  Month(2).Status = MonthStatus::Closed;
  Book->Months->RenumberAllPositions();
  ASSERT_EQ(later.ItemPos, 3);

  Month(2).Reset();

  EXPECT_EQ(Month(2).Status, MonthStatus::Empty);
  ASSERT_EQ(Month(2).Items->GetCount(), 1);  // the new entry is dropped
  EXPECT_TRUE(stored.Deleted);
  EXPECT_EQ(Month(2).GetSales(), Currency());
  // The entry marked deleted takes no number, so the March entry moves from 3 to 1. CountEntries
  // leaves it out as well, though February's list still holds it.
  EXPECT_EQ(later.ItemPos, 1);
  EXPECT_EQ(Book->Months->CountEntries(), 1);
}

TEST_F(BookMonthTest, AnnualSumsOverMonthsThatAreNotDeleted) {
  FillMonth(Month(2));
  FillMonth(Month(7));
  TBookMonthsList& months = *Book->Months;
  EXPECT_EQ(months.GetAnnualSales(), Zl(200.00));
  EXPECT_EQ(months.GetAnnualOtherRevenues(), Zl(20.00));
  EXPECT_EQ(months.GetAnnualTotalRevenues(), Zl(220.00));
  EXPECT_EQ(months.GetAnnualGoodsPurchase(), Zl(80.00));
  EXPECT_EQ(months.GetAnnualPurchaseSideCosts(), Zl(8.00));
  EXPECT_EQ(months.GetAnnualWages(), Zl(40.00));
  EXPECT_EQ(months.GetAnnualOtherExpenses(), Zl(12.00));
  EXPECT_EQ(months.GetAnnualTotalExpenses(), Zl(52.00));
  EXPECT_EQ(months.GetAnnualTotalCosts(), Zl(140.00));
  EXPECT_EQ(months.GetAnnualIncome(), Zl(80.00));
  // Seven entries in each filled month, the research one included: it counts as an entry even
  // though it is no cost.
  EXPECT_EQ(months.CountEntries(), 14);
  Month(7).Deleted = true;
  EXPECT_EQ(months.GetAnnualSales(), Zl(100.00));
  EXPECT_EQ(months.CountEntries(), 7);
}

TEST_F(BookMonthTest, ResetMonthsKeepsStoredMonthsAsDeleted) {
  TBookMonthsList& months = *Book->Months;
  // January alone is made to look stored; the other eleven months remain new, so the reset treats
  // the two kinds differently.
  months.GetItem(0)->Inserted = false;
  months.GetItem(0)->Id = 9;
  FillMonth(Month(1));
  months.ResetMonths();
  // Twelve fresh months plus the stored January, which stays at the front marked deleted. The
  // list's count therefore exceeds twelve, and GetActiveCount is the one that leaves deleted
  // months out.
  ASSERT_EQ(months.GetCount(), 13);
  EXPECT_TRUE(months.GetItem(0)->Deleted);
  EXPECT_EQ(months.GetActiveCount(), 12);
  EXPECT_EQ(Month(1).Items->GetCount(), 0);
  EXPECT_EQ(months.GetAnnualSales(), Currency());
}

}  // namespace
