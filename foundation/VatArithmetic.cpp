#include "foundation/VatArithmetic.h"

#include "foundation/Rounding.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <utility>

namespace {

constexpr int DefaultDecimals = 2;

int OrDefault(int decimals) { return decimals == 0 ? DefaultDecimals : decimals; }

double NonNegative(double rate) { return rate < 0 ? 0 : rate; }

// C(R(v, N)): the rounded double as an amount, for a factor that has no
// decimal of 18 digits (ExactDecimal).
Currency Rounded(double value, int decimals) {
  return Currency(RoundToDecimals(value, static_cast<unsigned>(decimals)));
}

// A factor held as a double (a quantity, a discount, an exchange rate) as
// the decimal it was written as: the shortest decimal that reads back as the
// same double (1.1 is 11 / 10, never 1.100000000000000088...). False when
// that decimal is no quotient of two 64-bit numbers (more than 18 places
// either way).
bool ExactDecimal(double value, std::int64_t& numerator, std::int64_t& denominator) {
  if (!std::isfinite(value)) return false;
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  if (written.ec != std::errc()) return false;
  const char* c = text;
  const bool negative = *c == '-';
  if (negative) ++c;
  std::int64_t digits = 0;
  int places = 0;  // the power of ten the digits are to be scaled by
  int count = 0;
  bool point = false;
  for (; c != written.ptr && *c != 'e'; ++c) {
    if (*c == '.') {
      point = true;
      continue;
    }
    if (++count > 18) return false;
    digits = digits * 10 + (*c - '0');
    if (point) --places;
  }
  if (c != written.ptr) {
    ++c;
    if (c != written.ptr && *c == '+') ++c;
    int exponent = 0;
    if (std::from_chars(c, written.ptr, exponent).ec != std::errc()) return false;
    places += exponent;
  }
  numerator = negative ? -digits : digits;
  denominator = 1;
  for (; places > 0; --places) {
    if (numerator > INT64_MAX / 10 || numerator < INT64_MIN / 10) return false;
    numerator *= 10;
  }
  for (; places < 0; ++places) {
    if (denominator > INT64_MAX / 10) return false;
    denominator *= 10;
  }
  return true;
}

// amount × factor × times / over rounded once at decimals, a half away from
// zero, the factor taken as its decimal (ExactDecimal) and the whole product
// formed exactly; inverse divides by the factor instead. times and over are
// positive. Through doubles only for a factor without such a decimal.
Currency ExactProduct(Currency amount, double factor, std::int64_t times, std::int64_t over, int decimals,
                      bool inverse = false) {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
  if (ExactDecimal(factor, numerator, denominator)) {
    if (inverse) std::swap(numerator, denominator);
    const __int128 top = static_cast<__int128>(numerator) * times;
    const __int128 bottom = static_cast<__int128>(denominator) * over;
    if (bottom != 0 && top >= INT64_MIN && top <= INT64_MAX && bottom >= INT64_MIN && bottom <= INT64_MAX)
      return Currency::MulDivRounded(amount, static_cast<std::int64_t>(top), static_cast<std::int64_t>(bottom),
                                     static_cast<unsigned>(decimals));
  }
  const double value = inverse ? amount.ToDouble() * static_cast<double>(times) / factor / static_cast<double>(over)
                               : amount.ToDouble() * factor * static_cast<double>(times) / static_cast<double>(over);
  return Rounded(value, decimals);
}

// The VAT of a net amount at a rate of percent, rounded at decimals: the
// exact product with the rate taken as the decimal it is (23 %, 8 %, 5 %),
// rounded once, a half away from zero, as the VAT act rounds the tax (2.50 at
// 23 % is 0.575, so 0.58).
Currency VatOfNet(Currency net, double rate, int decimals) {
  return Currency::MulDivRounded(net, Currency(rate).Raw(), 100 * Currency::Scale, static_cast<unsigned>(decimals));
}

// The VAT inside a gross amount at a rate of percent, rounded at decimals:
// gross × rate / (100 + rate), the rate taken as the decimal it is, formed
// exactly and rounded once, a half away from zero, as the VAT act splits a
// gross amount (3.07 at 23 % holds 0.574..., so 0.57 and a net of 2.50);
// the net is what is left.
Currency VatOfGross(Currency gross, double rate, int decimals) {
  const std::int64_t percent = Currency(rate).Raw();
  return Currency::MulDivRounded(gross, percent, 100 * Currency::Scale + percent, static_cast<unsigned>(decimals));
}

// The common start of the item calculations: a negative rate counts as 0,
// decimals 0 as 2, and the discount comes off the unit price. False when the
// item has no value (zero quantity or price).
bool PrepareItem(Currency& price, double& rate, double quantity, double discount, int& decimals) {
  rate = NonNegative(rate);
  decimals = OrDefault(decimals);
  ApplyDiscount(price, decimals, discount);
  return quantity != 0 && !price.IsZero();
}

}  // namespace

void ClampFraction(double& fraction) {
  if (fraction < 0)
    fraction = 0;
  else if (fraction > 1)
    fraction = 1;
}

void ApplyDiscount(Currency& amount, int decimals, double fraction) {
  decimals = OrDefault(decimals);
  if (fraction <= 0) return;
  if (fraction >= 1) {
    amount = Currency();
    return;
  }
  amount -= ExactProduct(amount, fraction, 1, 1, decimals);
}

Currency DiscountedAmount(Currency amount, int decimals, double fraction) {
  ApplyDiscount(amount, decimals, fraction);
  return amount;
}

void CalcFromNetPrice(Currency price, double rate, double quantity, double discount, Currency& net, Currency& vat,
                      Currency& gross, Currency& grossUnitPrice, int decimals) {
  if (!PrepareItem(price, rate, quantity, discount, decimals)) {
    net = vat = gross = Currency();
  } else {
    net = ExactProduct(price, quantity, 1, 1, 2);
    vat = VatOfNet(net, rate, 2);
    gross = net + vat;
  }
  grossUnitPrice = price + VatOfNet(price, rate, decimals);
}

Currency NetPriceFromGrossPrice(Currency gross, double rate, int decimals) {
  return gross - VatOfGross(gross, NonNegative(rate), decimals);
}

void CalcFromGrossPrice(Currency price, double rate, double quantity, double discount, Currency& net, Currency& vat,
                        Currency& gross, Currency& netUnitPrice, int decimals) {
  if (!PrepareItem(price, rate, quantity, discount, decimals)) {
    net = gross = vat = Currency();
  } else {
    gross = ExactProduct(price, quantity, 1, 1, 2);
    // The item's value splits like any gross amount, always at 2 decimals.
    vat = VatOfGross(gross, rate, 2);
    net = gross - vat;
  }
  netUnitPrice = NetPriceFromGrossPrice(price, rate, decimals);
}

Currency TimesFactor(Currency amount, double factor, int decimals) {
  return ExactProduct(amount, factor, 1, 1, decimals);
}

void ScaleAmountInPlace(Currency& amount, int decimals, double factor, int divisor) {
  if (factor <= 0 || divisor <= 0) return;
  decimals = OrDefault(decimals);
  amount = ExactProduct(amount, factor, 1, divisor, decimals);
}

Currency ScaleAmount(Currency amount, int decimals, double factor, int divisor) {
  ScaleAmountInPlace(amount, decimals, factor, divisor);
  return amount;
}

Currency UnscaleAmount(Currency amount, int decimals, double factor, int divisor) {
  // A zero rate has no inverse; dividing by it would give an infinite amount.
  if (factor == 0) return Currency();
  if (factor < 0 || divisor <= 0) return amount;
  return ExactProduct(amount, factor, divisor, 1, OrDefault(decimals), true);
}

Currency DivideByRate(Currency amount, double rate, int decimals) {
  decimals = OrDefault(decimals);
  if (rate == 0) return Currency();
  return ExactProduct(amount, rate, 1, 1, decimals, true);
}

Currency VatFromNet(Currency net, double rate) { return VatOfNet(net, NonNegative(rate), 2); }

Currency VatFromGross(Currency gross, double rate) { return VatOfGross(gross, NonNegative(rate), 2); }

void EnsureValidVatRate(double& rate) {
  if (rate < 0 && rate != -1.0 && rate != -2.0 && rate != -3.0) rate = 0;
}

Currency ProRataByDays(Currency amount, double factor, TDateTime first, TDateTime last) {
  if (last < first) return Currency();
  const Currency a = amount * Currency(factor);
  const int firstYear = YearOf(first);
  const int lastYear = YearOf(last);
  Currency total;
  for (int y = firstYear; y <= lastYear; ++y) {
    const double yearDays = IsLeapYear(y) ? 366 : 365;
    const TDateTime jan1 = EncodeDate(y, 1, 1);
    double days = 0;
    if (y == firstYear && y == lastYear)
      days = (last - first) + 1;
    else if (y == firstYear)
      days = yearDays - (first - jan1);
    else if (y == lastYear)
      days = (last - jan1) + 1;
    else {
      total += a;
      continue;
    }
    total += a * Currency(days) / Currency(yearDays);
  }
  return total.Rounded(2);
}
