#include "foundation/VatArithmetic.h"

#include "foundation/Rounding.h"

#include <cmath>

namespace {

constexpr int DefaultDecimals = 2;

int OrDefault(int decimals) { return decimals == 0 ? DefaultDecimals : decimals; }

double NonNegative(double rate) { return rate < 0 ? 0 : rate; }

// C(R(v, N)): the rounded double as an amount.
Currency Rounded(double value, int decimals) {
  return Currency(RoundToDecimals(value, static_cast<unsigned>(decimals)));
}

// The VAT of a net amount at a rate of percent, rounded at decimals: the
// exact product with the rate taken as the decimal it is (23 %, 8 %, 5 %),
// rounded once, a half away from zero, as the VAT act rounds the tax (2.50 at
// 23 % is 0.575, so 0.58).
Currency VatOfNet(Currency net, double rate, int decimals) {
  return Currency::MulDivRounded(net, Currency(rate).Raw(), 100 * Currency::Scale, static_cast<unsigned>(decimals));
}

// The net candidate under a gross amount at p = 10^decimals: away from zero
// for the first try, toward zero for the second. The scaled quotient stays a
// double, so no narrow integer limits the amount.
Currency NetCandidate(Currency gross, double rate, double p, bool awayFromZero) {
  const double q = gross.ToDouble() / (rate / 100 + 1);
  const double scaled = q * p;
  const bool up = (q >= 0) == awayFromZero;
  return Currency((up ? std::ceil(scaled) : std::floor(scaled)) / p);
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
  amount -= Rounded(amount.ToDouble() * fraction, decimals);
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
    net = Rounded(price.ToDouble() * quantity, 2);
    vat = VatOfNet(net, rate, 2);
    gross = net + vat;
  }
  grossUnitPrice = price + VatOfNet(price, rate, decimals);
}

Currency NetPriceFromGrossPrice(Currency gross, double rate, int decimals) {
  rate = NonNegative(rate);
  const double p = PowerOfTen(static_cast<unsigned>(decimals));
  const Currency net = NetCandidate(gross, rate, p, true);
  if (VatOfNet(net, rate, decimals) == gross - net) return net;
  return NetCandidate(gross, rate, p, false);
}

void CalcFromGrossPrice(Currency price, double rate, double quantity, double discount, Currency& net, Currency& vat,
                        Currency& gross, Currency& netUnitPrice, int decimals) {
  if (!PrepareItem(price, rate, quantity, discount, decimals)) {
    net = gross = vat = Currency();
  } else {
    gross = Rounded(price.ToDouble() * quantity, 2);
    // The value amounts split like a unit price, always at 2 decimals.
    net = NetPriceFromGrossPrice(gross, rate, 2);
    vat = gross - net;
  }
  netUnitPrice = NetPriceFromGrossPrice(price, rate, decimals);
}

void ScaleAmountInPlace(Currency& amount, int decimals, double factor, int divisor) {
  if (factor <= 0 || divisor <= 0) return;
  decimals = OrDefault(decimals);
  amount = Rounded(amount.ToDouble() * factor / divisor, decimals);
}

Currency ScaleAmount(Currency amount, int decimals, double factor, int divisor) {
  ScaleAmountInPlace(amount, decimals, factor, divisor);
  return amount;
}

Currency UnscaleAmount(Currency amount, int decimals, double factor, int divisor) {
  // A zero rate has no inverse; dividing by it would give an infinite amount.
  if (factor == 0) return Currency();
  ScaleAmountInPlace(amount, decimals, divisor / factor * divisor, divisor);
  return amount;
}

Currency DivideByRate(Currency amount, double rate, int decimals) {
  decimals = OrDefault(decimals);
  if (rate == 0) return Currency();
  return Rounded(amount.ToDouble() / rate, decimals);
}

Currency VatFromNet(Currency net, double rate) { return VatOfNet(net, NonNegative(rate), 2); }

Currency VatFromGross(Currency gross, double rate) {
  rate = NonNegative(rate);
  const Currency m = gross * Currency(rate);
  return Rounded(m.ToDouble() / (100 + rate), 2);
}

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
  return Rounded(total.ToDouble(), 2);
}
