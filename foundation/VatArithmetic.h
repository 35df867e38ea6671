#pragma once
// Money and VAT arithmetic of sale and purchase items: discounts, net, VAT
// and gross values from a unit price, the VAT inside a gross amount, exchange
// rate conversions and the share of a yearly amount for a span of days.
//
// Rates are percentages (23.0 is 23 %); the reserved codes -1 (exempt),
// -2 (not applicable) and -3 (undefined), like any other negative rate,
// compute as 0. A decimals argument of 0 stands for 2 wherever noted.
// The VAT of a net amount (net × rate / 100) and the VAT inside a gross
// amount (gross × rate / (100 + rate), the net being the rest), in every
// function here, are exact, the rate taken as the decimal it is, rounded
// once a half away from zero, as the VAT act rounds the tax. So is every
// other amount here: a factor held as a double (a quantity, a discount
// fraction, an exchange rate) counts as the decimal it was written as (the
// shortest that reads back as the same double: 1.1 is 1.1), the product is
// formed exactly and rounded once (0.335 × 3 is 1.005, so 1.01). Only a
// factor without a decimal of 18 places goes through doubles and
// RoundToDecimals. The yearly share's products and quotients of two amounts
// are Currency operations (ties to even, truncation).
//
// The functions keep no state. They throw only the Currency conversion
// errors for results outside the Currency range (EConvertError); amounts
// passed by reference keep what was already written to them.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

// A fraction below 0 becomes 0 and above 1 becomes 1.
void ClampFraction(double& fraction);

// Subtracts the discount, rounded at decimals (0 = 2); a fraction at or below
// 0 changes nothing, at or above 1 leaves 0.
void ApplyDiscount(Currency& amount, int decimals, double fraction);
Currency DiscountedAmount(Currency amount, int decimals, double fraction);

// Values of an item from its net unit price: net, VAT and gross at 2 decimals,
// the gross unit price at decimals (0 = 2). A zero quantity or price leaves
// the values 0 but still gives the unit price.
void CalcFromNetPrice(Currency price, double rate, double quantity, double discount, Currency& net, Currency& vat,
                      Currency& gross, Currency& grossUnitPrice, int decimals);
// Values of an item from its gross unit price: the gross value (price ×
// quantity at 2 decimals) split as VatFromGross splits it; gross always
// equals net + VAT.
void CalcFromGrossPrice(Currency price, double rate, double quantity, double discount, Currency& net, Currency& vat,
                        Currency& gross, Currency& netUnitPrice, int decimals);
// The net unit price under a gross one: the gross less its VAT rounded at
// decimals (used as given). A gross with more decimals than that keeps them
// in the net.
Currency NetPriceFromGrossPrice(Currency gross, double rate, int decimals);

// amount × factor (a quantity, a markup, a share held as a double), the
// factor taken as its decimal, rounded once at decimals (used as given), a
// half away from zero: 2.01 × 0.5 gives 1.01.
Currency TimesFactor(Currency amount, double factor, int decimals);

// Conversion by an exchange rate quoted per divisor units; a factor or a
// divisor at or below 0 leaves the amount as it is.
void ScaleAmountInPlace(Currency& amount, int decimals, double factor, int divisor);
Currency ScaleAmount(Currency amount, int decimals, double factor, int divisor);
// The inverse conversion; a factor of 0 gives 0.
Currency UnscaleAmount(Currency amount, int decimals, double factor, int divisor);
// amount / rate at decimals (0 = 2); the rate is used as given, and 0 gives 0.
Currency DivideByRate(Currency amount, double rate, int decimals);

// The VAT of a net amount, 2 decimals.
Currency VatFromNet(Currency net, double rate);
// The VAT inside a gross amount, 2 decimals: gross × rate / (100 + rate)
// rounded once (3.07 at 23 % gives 0.57, so a net of 2.50); every split of a
// gross amount into net and VAT goes through it.
Currency VatFromGross(Currency gross, double rate);

// A negative rate other than the reserved codes -1, -2 and -3 becomes 0.
void EnsureValidVatRate(double& rate);

// The share of a yearly amount (times factor) for the days from first to last,
// both included, counted per calendar year with 365 or 366 days; 0 when last
// is before first.
Currency ProRataByDays(Currency amount, double factor, TDateTime first, TDateTime last);
