// The periods whose law the program knows, as the windows ask them: the
// income tax of the settlement and the annual report (2014-2019), the VAT-7
// and VAT-7K forms (VAT-7 (14) from January 2014 to VAT-7 (18) until
// December 2018; VAT-7 (19) took over from January 2019) and the JPK_VAT(3)
// file (January 2018 to September 2020, then JPK_V7M/K).
#include "declarations/Vat7Layout.h"
#include "declarations/Zkjpk.h"
#include "ledger/TaxScale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Zkdataspace;

TEST(LawPeriodsTest, EachKindKnowsItsOwnMonths)
{
  const TDateTime NoDate = std::numeric_limits<double>::quiet_NaN();
  const TLawPeriod income = IncomeTaxLawPeriod();
  const TLawPeriod vat7 = Vat7FormsLawPeriod();
  const TLawPeriod jpk = JpkVatLawPeriod();
  struct TRow {
    const char* Name;
    TDateTime First;
    TDateTime Last;
    bool Income, Vat7, Jpk;
  };
  const TRow rows[] = {
      {"December2013", EncodeDate(2013, 12, 1), EncodeDate(2013, 12, 31), false, false, false},
      {"January2014", EncodeDate(2014, 1, 1), EncodeDate(2014, 1, 31), true, true, false},
      {"December2017", EncodeDate(2017, 12, 1), EncodeDate(2017, 12, 31), true, true, false},
      {"January2018", EncodeDate(2018, 1, 1), EncodeDate(2018, 1, 31), true, true, true},
      {"FourthQuarter2018", EncodeDate(2018, 10, 1), EncodeDate(2018, 12, 31), true, true, true},
      {"January2019", EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31), true, false, true},
      {"March2019", EncodeDate(2019, 3, 1), EncodeDate(2019, 3, 31), true, false, true},
      {"December2019", EncodeDate(2019, 12, 1), EncodeDate(2019, 12, 31), true, false, true},
      {"January2020", EncodeDate(2020, 1, 1), EncodeDate(2020, 1, 31), false, false, true},
      {"September2020", EncodeDate(2020, 9, 1), EncodeDate(2020, 9, 30), false, false, true},
      {"October2020", EncodeDate(2020, 10, 1), EncodeDate(2020, 10, 31), false, false, false},
      {"March2026", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31), false, false, false},
      {"FirstQuarter2026", EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 31), false, false, false},
      // A stretch reaching past the end is not covered, nor one that is no date.
      {"ThirdToFourthQuarter2020", EncodeDate(2020, 8, 1), EncodeDate(2020, 10, 31), false, false, false},
      {"NoDate", NoDate, NoDate, false, false, false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(income.HoldsDates(row.First, row.Last), row.Income);
    EXPECT_EQ(vat7.HoldsDates(row.First, row.Last), row.Vat7);
    EXPECT_EQ(jpk.HoldsDates(row.First, row.Last), row.Jpk);
  }
  // A whole year of the income tax; no month 0 or 13.
  EXPECT_TRUE(income.HoldsYear(2014));
  EXPECT_TRUE(income.HoldsYear(2019));
  EXPECT_FALSE(income.HoldsYear(2013));
  EXPECT_FALSE(income.HoldsYear(2026));
  EXPECT_FALSE(income.Holds(2019, 13));
  EXPECT_FALSE(income.Holds(2020, 0));
}

}  // namespace
