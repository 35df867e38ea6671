#pragma once
// Currency: a money amount as a signed 64-bit count of ten-thousandths of the
// unit (12.34 is held as 123400). Range -922,337,203,685,477.5808 to
// 922,337,203,685,477.5807.
//
// Sums and differences are exact. A product or quotient of two amounts is
// formed in 128 bits, so no intermediate limits the amounts. Rounding to
// fewer decimals (Rounded, MulDivRounded) is exact integer arithmetic, a
// half away from zero, never a double's nearest. Conversions in
// are explicit: from a double (scaled by 10000, an exact tie to the even
// neighbour) and from a text read with the regional settings; there is no
// implicit conversion to or from double.
//
// Throws: EConvertError when a double or text has no Currency value (out of
// range, not a number); ECurrencyOverflow (an EConvertError) when a sum,
// difference, product or quotient leaves the range; EDivByZero for a quotient
// by a zero amount.
#include "platform/Exception.h"

#include <QString>

#include <compare>
#include <cstdint>

struct TFormatSettings;

class ECurrencyOverflow : public EConvertError {
public:
  using EConvertError::EConvertError;
};

class EDivByZero : public Exception {
public:
  using Exception::Exception;
};

class Currency {
public:
  static constexpr std::int64_t Scale = 10000;

  constexpr Currency() = default;
  explicit Currency(double value);
  // Strict text form: blanks around, an optional sign, digits with at most one
  // decimal separator of the settings, an optional exponent ("1,5e3"). More
  // than four decimals round to the nearest, an exact tie to even.
  explicit Currency(const QString& text);
  Currency(const QString& text, const TFormatSettings& settings);

  static constexpr Currency FromRaw(std::int64_t raw) {
    Currency c;
    c.FValue = raw;
    return c;
  }
  constexpr std::int64_t Raw() const { return FValue; }
  double ToDouble() const { return static_cast<double>(FValue) / Scale; }

  // Parses like the text constructor; false (and value untouched) when the
  // text is no amount or lies outside the range.
  static bool TryParse(const QString& text, const TFormatSettings& settings, Currency& value);

  constexpr bool IsZero() const { return FValue == 0; }

  Currency operator-() const;
  Currency& operator+=(Currency other);
  Currency& operator-=(Currency other);
  friend Currency operator+(Currency a, Currency b) { return a += b; }
  friend Currency operator-(Currency a, Currency b) { return a -= b; }
  // Held values multiplied and divided by 10000, rounded to nearest, ties to even.
  friend Currency operator*(Currency a, Currency b);
  // Dividend times 10000 over the divisor, truncated toward zero.
  friend Currency operator/(Currency a, Currency b);

  // The amount rounded to `decimals` decimals (0 to 4; more keep all four),
  // an exact half away from zero: 19.2050 gives 19.21 and -19.2050 gives
  // -19.21, so a correction is the mirror of what it corrects.
  Currency Rounded(unsigned decimals) const;
  // amount × numerator / denominator, formed exactly in 128 bits and rounded
  // once to `decimals` decimals (0 to 4; more keep all four), a half away
  // from zero: the money products of the law. A rate held as Currency is the
  // fraction rate.Raw() / Scale. EDivByZero for a zero denominator.
  static Currency MulDivRounded(Currency amount, std::int64_t numerator, std::int64_t denominator,
                                unsigned decimals);

  friend constexpr bool operator==(Currency a, Currency b) = default;
  friend constexpr std::strong_ordering operator<=>(Currency a, Currency b) = default;

private:
  std::int64_t FValue = 0;
};
