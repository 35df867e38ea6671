// Running totals read through a scope are the totals computed one by one.
#include "ledger/LedgerCodes.h"
#include "ledger/ToDateTotals.h"
#include "tests/ledger/LedgerBookFixture.h"

#include <vector>

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;

// A book of every case the totals distinguish: a continued record kept from
// March with its opening month, closed, open and empty months, a deleted
// month, entries of every account (and one of no column), investments,
// stock-taking entries, stored entries marked deleted and positions out of
// list order.
class ToDateTotalsTest : public LedgerBookTest {
protected:
  ToDateTotalsTest() {
    StartBookAt(3, true);
    Book->StartingItemPos = 40;
    Book->CarriedSales = Zl(700.00);
    Book->CarriedWages = Zl(70.00);
    Book->CarriedResearchCosts = Zl(7.00);
    const std::uint32_t accounts[] = {1, 2, 3, 4, 5, 6, 9, 7};
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t range) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % range;
    };
    for (std::int32_t number = 3; number <= 12; ++number) {
      TBookMonth& month = Month(number);
      month.Status = number % 3 == 0 ? MonthStatus::Open : MonthStatus::Closed;
      for (int i = 0; i < 12; ++i) {
        TBookItem& entry = AddEntry(month, accounts[next(8)], Zl(static_cast<double>(next(100000)) / 100.0 - 100.0));
        entry.Investment = next(10) == 0;
        entry.StockTaking = next(10) == 0;
        if (next(10) == 0) {
          entry.Inserted = false;
          month.Items->DeleteItem(&entry);
        }
      }
    }
    Month(8).Status = MonthStatus::Empty;
    Month(10).Deleted = true;
    Book->Months->RenumberAllPositions();
    // Two entries of May exchange their positions.
    TBookItemsList& may = *Month(5).Items;
    const std::int32_t first = may.GetItem(1)->ItemPos;
    may.GetItem(1)->ItemPos = static_cast<std::int32_t>(may.GetItem(6)->ItemPos);
    may.GetItem(6)->ItemPos = first;
  }

  // Every entry's nine running totals, then every month's nine values to
  // date, in list order.
  std::vector<Currency> AllToDate() const {
    std::vector<Currency> values;
    const TBookMonthsList& months = *Book->Months;
    for (int m = 0; m < months.GetCount(); ++m) {
      const TBookItemsList& entries = *months.GetItem(m)->Items;
      for (int e = 0; e < entries.GetCount(); ++e) {
        for (unsigned kind = 0; kind <= ColumnKind::Count + 1; ++kind) {
          values.push_back(entries.GetItem(e)->GetColumnTotalToDate(kind));
        }
      }
    }
    for (int m = 0; m < months.GetCount(); ++m) {
      for (unsigned kind = 0; kind <= ColumnKind::Count + 1; ++kind) {
        values.push_back(months.GetItem(m)->GetColumnValueToDate(kind));
      }
      values.push_back(months.GetItem(m)->GetIncomeToDate());
    }
    return values;
  }
};

TEST_F(ToDateTotalsTest, ScopeGivesTheTotalsComputedOneByOne) {
  for (const bool closedOnly : {false, true}) {
    SCOPED_TRACE(closedOnly);
    Book->Months->SetClosedMonthsOnly(closedOnly);
    const std::vector<Currency> expected = AllToDate();
    ASSERT_EQ(Book->Months->GetToDateTotals(), nullptr);
    {
      TToDateTotalsScope scope(*Book->Months);
      ASSERT_NE(Book->Months->GetToDateTotals(), nullptr);
      EXPECT_EQ(AllToDate(), expected);
    }
    EXPECT_EQ(Book->Months->GetToDateTotals(), nullptr);
  }
}

// What the ledger's own operations change inside a scope is seen by the
// next question.
TEST_F(ToDateTotalsTest, OperationsInsideTheScopeRefreshTheTotals) {
  std::vector<Currency> inside;
  {
    TToDateTotalsScope scope(*Book->Months);
    const std::vector<Currency> before = AllToDate();
    Month(4).Reset();
    Book->Months->SetClosedMonthsOnly(true);
    inside = AllToDate();
    EXPECT_NE(inside, before);
  }
  EXPECT_EQ(inside, AllToDate());
}

TEST_F(ToDateTotalsTest, ScopesNest) {
  TBookMonthsList& months = *Book->Months;
  {
    TToDateTotalsScope outer(months);
    {
      TToDateTotalsScope inner(months);
      EXPECT_NE(months.GetToDateTotals(), nullptr);
    }
    EXPECT_NE(months.GetToDateTotals(), nullptr);
  }
  EXPECT_EQ(months.GetToDateTotals(), nullptr);
}

}  // namespace
