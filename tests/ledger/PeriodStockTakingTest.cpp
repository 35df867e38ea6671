// The stock-taking difference of a period of the year, from January to the
// end of a month: a period ending before December counts only stock-takings
// at its end, the year the stock it closes with.
#include "ledger/PeriodStockTaking.h"

#include "foundation/DateTime.h"
#include "ledger/LedgerCodes.h"
#include "ledger/StockTaking.h"
#include "tests/ledger/LedgerBookFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Zkdataspace;
using LedgerTest::Zl;

class PeriodStockTakingTest : public LedgerTest::LedgerBookTest {
protected:
  void AddStockTaking(std::int32_t monthNo, std::uint32_t type, TDateTime date, double value) {
    TBookItem& entry = LedgerTest::AddEntry(Month(monthNo), BookAccount::GoodsAcquisition, Zl(value));
    entry.StockTaking = true;
    entry.StockTakingType = type;
    entry.EventDate = date;
  }
  // Per period's last month 1-12, the difference; none: no stock-taking at
  // the period's end.
  void ExpectPeriods(const std::optional<double> (&expected)[12]) {
    TStockTakingTable table;
    table.BuildFromBook(*Book);
    for (std::int32_t m = 1; m <= 12; ++m) {
      SCOPED_TRACE(m);
      const TPeriodStockTaking period = PeriodStockTaking(table, 2018, m);
      EXPECT_EQ(period.NoneAtEnd, !expected[m - 1].has_value());
      EXPECT_EQ(period.Difference, Zl(expected[m - 1].value_or(0)));
    }
  }
};

// Opening 10,000 on 1 January; 7,000 during the year on 31 March; a line
// dated in 2017 entered in May; the business ends on 30 June with 3,000.
// March: 10,000 - 7,000; April and May have no stock-taking at their end;
// from June the end of the business, 10,000 - 3,000, which the year closes
// with too.
TEST_F(PeriodStockTakingTest, APeriodCountsTheStockTakingsAtItsEndOnly) {
  AddStockTaking(1, StockTakingType::Beginning, EncodeDate(2018, 1, 1), 10000.00);
  AddStockTaking(3, StockTakingType::MidYear, EncodeDate(2018, 3, 31), 7000.00);
  AddStockTaking(5, StockTakingType::MidYear, EncodeDate(2017, 5, 31), 9999.00);
  AddStockTaking(6, StockTakingType::End, EncodeDate(2018, 6, 30), 3000.00);
  ExpectPeriods({std::nullopt, std::nullopt, 3000.00, std::nullopt, std::nullopt, 7000.00, 7000.00, 7000.00,
                 7000.00, 7000.00, 7000.00, 7000.00});
}

// A first year: no opening stock-taking, 4,000 found on 30 September. Only
// September's period counts it before December; the year closes with it,
// the latest one during the year: 0 - 4,000.
TEST_F(PeriodStockTakingTest, AFirstYearClosesWithTheLatestStockTakingDuringIt) {
  AddStockTaking(9, StockTakingType::MidYear, EncodeDate(2018, 9, 30), 4000.00);
  ExpectPeriods({std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt, -4000.00, std::nullopt, std::nullopt, -4000.00});
}

}  // namespace
