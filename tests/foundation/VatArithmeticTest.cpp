/*
 * Pins money arithmetic around VAT: discounts, items priced from net or from gross, conversion by
 * a rate, and a yearly amount spread over days. Most tests compare with written-out results,
 * exactly and without a tolerance. ExpectItem runs a table row through either item calculation,
 * while ExpectGrossSplit sends one gross amount through three functions that must agree on its net
 * and VAT. One test works out its expectations in whole integers, independently of the functions
 * it checks.
 */
#include "foundation/VatArithmetic.h"

#include "tests/foundation/CurrencyPrinter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

Currency M(double value) { return Currency(value); }

TEST(VatArithmeticTest, DiscountIsRoundedAndClamped) {
  // A digit count of 0 acts as two places here: the discount 1.234 becomes 1.23 and leaves 11.11.
  // With 4 digits, further down, it stays 1.234 and leaves 11.106.
  EXPECT_EQ(DiscountedAmount(M(12.34), 0, 0.1), M(11.11));
  EXPECT_EQ(DiscountedAmount(M(12.34), 0, 0), M(12.34));
  // A fraction outside 0 to 1 counts as the nearer bound, so a discount neither raises an amount
  // nor turns its sign.
  EXPECT_EQ(DiscountedAmount(M(12.34), 0, -0.5), M(12.34));
  EXPECT_EQ(DiscountedAmount(M(12.34), 0, 1), M(0));
  EXPECT_EQ(DiscountedAmount(M(12.34), 0, 1.5), M(0));
  EXPECT_EQ(DiscountedAmount(M(12.34), 4, 0.1), M(11.106));
  Currency amount = M(10);
  ApplyDiscount(amount, 2, 0.25);
  EXPECT_EQ(amount, M(7.5));
  double fraction = -0.2;
  ClampFraction(fraction);
  EXPECT_EQ(fraction, 0);
  fraction = 1.7;
  ClampFraction(fraction);
  EXPECT_EQ(fraction, 1);
}

// One row for either direction of calculation. Price is net in FromNetCases and gross in
// FromGrossCases, and UnitPrice is the opposite: the gross of one discounted unit in the first
// table, its net in the second. Rate is in percent, with -1, -2 and -3 as codes that carry no tax;
// Discount is a fraction.
struct TItemCase {
  const char* Name;
  double Price, Rate, Quantity, Discount;
  double Net, Vat, Gross, UnitPrice;
  // GoogleTest finds this by argument-dependent lookup and prints the row's name in messages
  // instead of its raw bytes.
  friend void PrintTo(const TItemCase& c, std::ostream* os) { *os << c.Name; }
};

// The first row step by step: 12.34 less 1.23 is 11.11, times 3 is 33.33, VAT 7.6659 becomes 7.67,
// gross 41.00. The unit gross is rounded by itself, 13.6653 to 13.67, and three of those make
// 41.01, so the item's gross must come from net plus VAT and not from UnitPrice.
const TItemCase FromNetCases[] = {
    {"Discounted", 12.34, 23, 3, 0.1, 33.33, 7.67, 41.00, 13.67},
    {"FractionalQuantity", 10.00, 23, 1.5, 0.1, 13.50, 3.11, 16.61, 11.07},
    {"ZeroQuantityStillPricesUnit", 1.00, 8, 0, 0, 0, 0, 0, 1.08},
    {"ExemptRate", 10.00, -1, 2, 0, 20.00, 0, 20.00, 10.00},
    {"NotApplicableRate", 10.00, -2, 2, 0, 20.00, 0, 20.00, 10.00},
    {"UndefinedRate", 10.00, -3, 2, 0, 20.00, 0, 20.00, 10.00},
    {"FullDiscount", 10.00, 23, 2, 1, 0, 0, 0, 0},
    {"BeyondThirtyTwoBits", 30000000.00, 23, 1, 0, 30000000.00, 6900000.00, 36900000.00, 36900000.00},
    // 2.50 x 23 % = 0.575: half a grosz up, as the VAT act rounds the tax (a
    // double holds it as 0.57499...); a correction mirrors it.
    {"VatOnHalfAGrosz", 2.50, 23, 1, 0, 2.50, 0.58, 3.08, 3.08},
    {"NegativeVatOnHalfAGrosz", -2.50, 23, 1, 0, -2.50, -0.58, -3.08, -3.08},
    // 2.90 x 5 % = 0.145.
    {"LowRateOnHalfAGrosz", 2.90, 5, 1, 0, 2.90, 0.15, 3.05, 3.05},
    // 2.01 x 0.5 = 1.005, held by a double as 1.00499...
    {"ValueOnHalfAGrosz", 2.01, 23, 0.5, 0, 1.01, 0.23, 1.24, 2.47},
    // An hour and twenty minutes: 4 / 3 of an hour.
    {"TimeQuantity", 30.00, 23, 4.0 / 3, 0, 40.00, 9.20, 49.20, 36.90},
};

class CalcFromNetPriceTest : public testing::TestWithParam<TItemCase> {};

using TItemFunction = void (*)(Currency, double, double, double, Currency&, Currency&, Currency&, Currency&, int);

// Runs an item calculation into outputs that hold stale values and checks
// every output against the row.
void ExpectItem(TItemFunction calc, const TItemCase& row) {
  // Starting from 1 and not from 0 lets a row that expects zeros, such as FullDiscount, catch an
  // output that was left unwritten.
  Currency net(1.0), vat(1.0), gross(1.0), unit(1.0);
  calc(M(row.Price), row.Rate, row.Quantity, row.Discount, net, vat, gross, unit, 0);
  EXPECT_EQ(net, M(row.Net));
  EXPECT_EQ(vat, M(row.Vat));
  EXPECT_EQ(gross, M(row.Gross));
  EXPECT_EQ(unit, M(row.UnitPrice));
  // Compares the outputs with each other, which also exposes a row whose own three numbers do not
  // add up.
  EXPECT_EQ(gross, net + vat);
}

TEST_P(CalcFromNetPriceTest, MatchesTable) { ExpectItem(CalcFromNetPrice, GetParam()); }

// Row names become test names, so they must be unique within a table and hold only letters and
// digits. The two item tables may share a name because their suites differ.
INSTANTIATE_TEST_SUITE_P(Money, CalcFromNetPriceTest, testing::ValuesIn(FromNetCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Here the VAT is taken out of the item's gross and the net is what remains. For LowRate, 10.00 x
// 3 = 30.00, VAT 30.00 x 8 / 108 = 2.222... so 2.22, net 27.78; the unit has VAT 0.7407... so
// 0.74, net 9.26.
const TItemCase FromGrossCases[] = {
    {"CorrectionPass", 1.00, 23, 1, 0, 0.81, 0.19, 1.00, 0.81},
    {"FirstCandidateAccepted", 99.90, 23, 1, 0, 81.22, 18.68, 99.90, 81.22},
    {"LowRate", 10.00, 8, 3, 0, 27.78, 2.22, 30.00, 9.26},
    {"ExactNet", 1.23, 23, 7, 0, 7.00, 1.61, 8.61, 1.00},
    {"ZeroQuantityStillPricesUnit", 1.23, 23, 0, 0, 0, 0, 0, 1.00},
    {"ExemptRate", 5.00, -1, 2, 0, 10.00, 0, 10.00, 5.00},
    {"Negative", -1.00, 23, 1, 0, -0.81, -0.19, -1.00, -0.81},
    {"BeyondThirtyTwoBits", 30000000.00, 23, 1, 0, 24390243.90, 5609756.10, 30000000.00, 24390243.90},
    // 2.01 x 0.5 = 1.005: 1.01 of gross, VAT 0.1888... so 0.19; the unit
    // price's VAT 0.3758... so 0.38.
    {"ValueOnHalfAGrosz", 2.01, 23, 0.5, 0, 0.82, 0.19, 1.01, 1.63},
};

class CalcFromGrossPriceTest : public testing::TestWithParam<TItemCase> {};

TEST_P(CalcFromGrossPriceTest, MatchesTableAndAddsUp) { ExpectItem(CalcFromGrossPrice, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Money, CalcFromGrossPriceTest, testing::ValuesIn(FromGrossCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(VatArithmeticTest, NetPriceFromGrossPriceIsTheGrossLessItsVat) {
  const struct {
    double Gross, Rate;
    // Decimal places of the VAT that is taken off: 1.00 at 23 % loses 0.19 and gives 0.81 with two
    // places, but loses 0.1870 and gives 0.813 with four.
    int N;
    double Expected;
  } rows[] = {
      {1.23, 23, 2, 1.00},    {1.00, 23, 2, 0.81},   {100.00, 23, 2, 81.30},
      // 186.804... of VAT: 186.80, so 812.20 (never 812.19, whose VAT misses).
      {999.00, 23, 2, 812.20}, {-999.00, 23, 2, -812.20}, {10.00, -1, 2, 10.00}, {1.00, 23, 4, 0.813},
      {50000000.00, 23, 2, 40650406.50}, {100000000.00, 23, 2, 81300813.01},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Gross);
    EXPECT_EQ(NetPriceFromGrossPrice(M(row.Gross), row.Rate, row.N), M(row.Expected));
  }
}

// A gross amount splits by the VAT act: VAT = gross × rate / (100 + rate),
// rounded once to the grosz, a half up; the net is the rest. Each split is
// checked through every function that splits a gross amount.
void ExpectGrossSplit(Currency gross, double rate, Currency net, Currency vat) {
  EXPECT_EQ(VatFromGross(gross, rate), vat);
  EXPECT_EQ(NetPriceFromGrossPrice(gross, rate, 2), net);
  Currency itemNet, itemVat, itemGross, unitNet;
  // Quantity 1 without a discount makes the item and the unit the same amount, so both nets must
  // equal the expected one.
  CalcFromGrossPrice(gross, rate, 1, 0, itemNet, itemVat, itemGross, unitNet, 2);
  EXPECT_EQ(itemGross, gross);
  EXPECT_EQ(itemNet, net);
  EXPECT_EQ(itemVat, vat);
  EXPECT_EQ(unitNet, net);
}

TEST(VatArithmeticTest, GrossSplitsByTheAct) {
  // Where a net was once searched for whose VAT adds up: 3.07 gave 2.49 +
  // 0.58, 1.04 gave 0.84 + 0.20, 12.91 gave 10.49 + 2.42, 1.84 gave 1.49 +
  // 0.35.
  const struct {
    double Gross, Rate, Net, Vat;
  } rows[] = {
      {3.07, 23, 2.50, 0.57},      // 70.61 / 123 = 0.5740...
      {1.04, 23, 0.85, 0.19},      // 23.92 / 123 = 0.1944...
      {12.91, 23, 10.50, 2.41},    // 296.93 / 123 = 2.4140...
      {1.84, 23, 1.50, 0.34},      // 42.32 / 123 = 0.3440...
      {-3.07, 23, -2.50, -0.57},   // a correction mirrors what it corrects
      {10.80, 8, 10.00, 0.80},     // exact
      {2.10, 5, 2.00, 0.10},       // exact
      {0.21, 5, 0.20, 0.01},       // 1.05 / 105 = 0.01
      {10.00, -1, 10.00, 0},       // exempt
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.Gross << " at " << row.Rate);
    ExpectGrossSplit(M(row.Gross), row.Rate, M(row.Net), M(row.Vat));
  }
}

TEST(VatArithmeticTest, EveryGrossAmountUpToFiftyZlotySplitsByTheFormula) {
  // In whole grosze: VAT = floor((gross × rate + (100 + rate) / 2) / (100 + rate)).
  for (const std::int64_t rate : {23, 8, 5}) {
    for (std::int64_t grosze = 100; grosze <= 4999; ++grosze) {
      // The formula above with both sides doubled, since (100 + rate) / 2 is not whole for 23 or
      // 5. For 307 grosze at 23: (14122 + 123) / 246 = 57.9..., cut to 57.
      const std::int64_t vat = (2 * grosze * rate + 100 + rate) / (2 * (100 + rate));
      // A raw unit is a ten-thousandth, so a grosz is 100 of them; going through raw values keeps
      // doubles out of the expectations.
      const Currency gross = Currency::FromRaw(grosze * 100);
      SCOPED_TRACE(testing::Message() << grosze << " grosze at " << rate);
      ExpectGrossSplit(gross, static_cast<double>(rate), Currency::FromRaw((grosze - vat) * 100),
                       Currency::FromRaw(vat * 100));
      // Stops at the first amount that fails; otherwise one fault could report up to 4900 amounts
      // for each rate.
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST(VatArithmeticTest, ScalingByExchangeRate) {
  EXPECT_EQ(ScaleAmount(M(100.00), 0, 4.2537, 1), M(425.37));
  EXPECT_EQ(UnscaleAmount(M(425.37), 0, 4.2537, 1), M(100.00));
  // The last argument is the number of units the rate is quoted for: 1000.00 x 15.5 / 100 =
  // 155.00.
  EXPECT_EQ(ScaleAmount(M(1000.00), 2, 15.5, 100), M(155.00));
  EXPECT_EQ(UnscaleAmount(M(155.00), 2, 15.5, 100), M(1000.00));
  // A rate of zero or less, or a quotation for zero units, leaves the amount as it was.
  EXPECT_EQ(ScaleAmount(M(100.00), 0, 0, 1), M(100.00));
  EXPECT_EQ(ScaleAmount(M(100.00), 0, -2, 1), M(100.00));
  EXPECT_EQ(ScaleAmount(M(100.00), 0, 4.2537, 0), M(100.00));
  Currency amount = M(10);
  ScaleAmountInPlace(amount, 4, 1.23456, 1);
  // The product needs all four places; rounded to two it would be 12.35.
  EXPECT_EQ(amount, M(12.3456));
}

// A discount, a conversion and a division by a rate at exactly half a grosz
// round up, as the decimals say, not as a double holds them (1.00499...).
TEST(VatArithmeticTest, FactorsCountAsTheDecimalsTheyWereWrittenAs) {
  // The discount is rounded, not the remainder: 1.005 goes up to 1.01 and leaves 1.00, where
  // rounding the remainder would give 1.01.
  EXPECT_EQ(DiscountedAmount(M(2.01), 0, 0.5), M(1.00));     // 2.01 - 1.005 rounded
  EXPECT_EQ(ScaleAmount(M(1.00), 2, 4.215, 1), M(4.22));     // 4.215
  EXPECT_EQ(UnscaleAmount(M(2.01), 2, 2, 1), M(1.01));       // 1.005
  EXPECT_EQ(DivideByRate(M(2.01), 2, 0), M(1.01));           // 1.005
  // A negative half goes away from zero, so a correction cancels the amount it corrects.
  EXPECT_EQ(DivideByRate(M(-2.01), 2, 0), M(-1.01));
  EXPECT_EQ(ScaleAmount(M(1000.00), 2, 1e-20, 1), M(0));     // no decimal of 18 places
}

TEST(VatArithmeticTest, ZeroRateOrFactorGivesZeroInsteadOfADivisionFault) {
  // Dividing by zero gives 0, unlike ScaleAmount, which keeps the amount. Mind the argument order:
  // DivideByRate takes the divisor second and the digits last, UnscaleAmount the digits second.
  EXPECT_EQ(DivideByRate(M(100.00), 0, 0), M(0));
  EXPECT_EQ(UnscaleAmount(M(100.00), 0, 0, 1), M(0));
  EXPECT_EQ(UnscaleAmount(M(0), 0, 0, 1), M(0));
  EXPECT_EQ(DivideByRate(M(100.00), 3, 0), M(33.33));
  EXPECT_EQ(DivideByRate(M(100.00), -4, 0), M(-25.00));
}

TEST(VatArithmeticTest, VatFromNetAndGross) {
  EXPECT_EQ(VatFromNet(M(100.00), 23), M(23.00));
  EXPECT_EQ(VatFromNet(M(33.33), 23), M(7.67));
  EXPECT_EQ(VatFromNet(M(100.00), -2), M(0));
  EXPECT_EQ(VatFromNet(M(2.50), 23), M(0.58));  // 0.575
  EXPECT_EQ(VatFromNet(M(4.50), 23), M(1.04));  // 1.035
  EXPECT_EQ(VatFromNet(M(14.50), 7), M(1.02));  // 1.015
  EXPECT_EQ(VatFromGross(M(1.23), 23), M(0.23));
  EXPECT_EQ(VatFromGross(M(100.00), 23), M(18.70));
  EXPECT_EQ(VatFromGross(M(100.00), -1), M(0));
  // The rate keeps four decimals, its tie going to even (8.00025 becomes
  // 8.0002): 1000000 × 8.0002 / 108.0002 = 74075.788...
  EXPECT_EQ(VatFromGross(M(1000000.00), 8.00025), M(74075.79));
  EXPECT_EQ(VatFromGross(M(100000000.00), 23), M(18699186.99));
}

TEST(VatArithmeticTest, EnsureValidVatRateKeepsReservedCodes) {
  for (double rate : {-1.0, -2.0, -3.0, 0.0, 8.0, 23.0}) {
    double kept = rate;
    EnsureValidVatRate(kept);
    EXPECT_EQ(kept, rate);
  }
  // Only the exact codes survive: -2.5 lies between two of them and still becomes 0. The loop
  // variable is a copy, so it can be changed in place.
  for (double rate : {-5.0, -0.5, -2.5}) {
    EnsureValidVatRate(rate);
    EXPECT_EQ(rate, 0.0);
  }
}

struct TProRataCase {
  const char* Name;
  double Amount, Factor;
  int FirstYear, FirstMonth, FirstDay, LastYear, LastMonth, LastDay;
  double Expected;
  friend void PrintTo(const TProRataCase& c, std::ostream* os) { *os << c.Name; }
};

// Each calendar year is divided by its own length, and both end days count. AcrossLeapYear: 1200 x
// 31 / 365 = 101.917... plus 1200 x 31 / 366 = 101.639..., together 203.56. WholeMiddleYear: 184 /
// 365 + 1 + 181 / 365 = 2 years, times 1200 x 0.5. A last day before the first gives 0.
const TProRataCase ProRataCases[] = {
    {"AcrossLeapYear", 1200, 1, 2019, 12, 1, 2020, 1, 31, 203.56},
    {"WholeMiddleYear", 1200, 0.5, 2019, 7, 1, 2021, 6, 30, 1200.00},
    {"OneMonth", 3650, 1, 2019, 3, 1, 2019, 3, 31, 310.00},
    {"OneDay", 3650, 1, 2019, 5, 5, 2019, 5, 5, 10.00},
    {"OneLeapDay", 3660, 1, 2020, 2, 29, 2020, 2, 29, 10.00},
    {"LastBeforeFirst", 1200, 1, 2020, 1, 2, 2020, 1, 1, 0},
    {"BeyondThirtyTwoBits", 36500000, 1, 2019, 1, 1, 2019, 1, 10, 1000000.00},
};

class ProRataByDaysTest : public testing::TestWithParam<TProRataCase> {};

TEST_P(ProRataByDaysTest, MatchesTable) {
  const TProRataCase& row = GetParam();
  EXPECT_EQ(ProRataByDays(M(row.Amount), row.Factor, EncodeDate(row.FirstYear, row.FirstMonth, row.FirstDay),
                          EncodeDate(row.LastYear, row.LastMonth, row.LastDay)),
            M(row.Expected));
}

INSTANTIATE_TEST_SUITE_P(Money, ProRataByDaysTest, testing::ValuesIn(ProRataCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(VatArithmeticTest, ProRataCountsATimeOfDayAsAFractionOfADay) {
  // Noon to noon counts one day plus the day that is included: two.
  const TDateTime first = EncodeDateTime(2019, 5, 5, 12, 0, 0, 0);
  const TDateTime last = EncodeDateTime(2019, 5, 6, 12, 0, 0, 0);
  EXPECT_EQ(ProRataByDays(M(3650), 1, first, last), M(20.00));
  // Adding 0.5 to a date moves it by twelve hours: half a day plus the included one is 1.5 days at
  // 10.00.
  EXPECT_EQ(ProRataByDays(M(3650), 1, first, first + 0.5), M(15.00));
}

TEST(VatArithmeticTest, ResultsBeyondTheCurrencyRangeRaiseConversionError) {
  Currency net, vat, gross, unit;
  // The inputs fit but the results do not: 64 signed bits of ten-thousandths end near 9.22e14,
  // while these come to 9e15 and 1.8e15. They must raise instead of wrapping round.
  EXPECT_THROW(CalcFromNetPrice(M(900000000000.0), 23, 10000, 0, net, vat, gross, unit, 2), EConvertError);
  EXPECT_THROW(ScaleAmount(M(900000000000000.0), 2, 2, 1), EConvertError);
}

}  // namespace
