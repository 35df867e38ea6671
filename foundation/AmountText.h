#pragma once
// Strict readers for numbers typed into number fields and number cells.
//
// Unlike the lenient parsers of NumberParsing.h they never guess: a text is
// either read as exactly one number or refused, so a field can show the text
// as invalid instead of storing 0 or another number. Accepted, under the
// settings given (by default the current ones):
//   - an optional leading "-", then digits with at most one decimal mark;
//   - single blanks, no-break spaces (U+00A0, U+202F) or the regional
//     thousands separator between digits of the whole part: "12 345,67";
//   - the two usual marks together, "12.345,67" and "12,345.67": the mark
//     that comes last is the decimal mark and the other one groups thousands,
//     in groups of exactly three digits (so both read as 12345,67);
//   - a lone "." or "," that is not the regional thousands separator is a
//     decimal mark ("12345.67" under a decimal comma), the same mark repeated
//     groups thousands ("1.234.567");
//   - an empty or blank text is 0.
// Everything else is refused: letters, exponents ("1e3"), signs inside the
// number, groups of a mark that are not three digits ("1.23,4"), two
// decimal marks.
// Texts: QString, UTF-16.
#include "foundation/Currency.h"
#include "foundation/FormatSettings.h"

#include <QString>

#include <cstdint>

enum class TNumberTextResult {
  Valid,
  Invalid,          // no number of the kind asked for
  TooManyDecimals,  // more significant fraction digits than the field keeps
  OutOfRange,       // a number, beyond the field's range
};

// A number text taken apart: the sign, the whole digits and the fraction
// digits, without marks or separators.
struct TNumberTextParts {
  bool Negative = false;
  QString Whole;
  QString Fraction;
  bool HasDecimalMark = false;
};

// False when the text is no number under the rules above.
bool SplitNumberText(const QString& text, TNumberTextParts& parts,
                     const TFormatSettings& settings = TFormatSettings::Current());

// The largest amount a user may type into a money field: 9 999 999 999,99.
// Ninety thousand such amounts still sum inside Currency's range, so the sums
// of a month, a year or any list of typed amounts never overflow.
inline constexpr Currency MaxTypedAmount = Currency::FromRaw(99'999'999'999'900);

// The text as an amount. maxDecimals (0..4) refuses more significant fraction
// digits than that (TooManyDecimals: "12,345" in a field of grosze is no
// guess at 12,35 or 12345); a negative maxDecimals takes any number of them
// and rounds to Currency's four (an exact tie to even). |amount| above
// `limit` is OutOfRange. `value` is set only when the result is Valid.
TNumberTextResult ReadAmountText(const QString& text, int maxDecimals, Currency& value,
                                 Currency limit = MaxTypedAmount,
                                 const TFormatSettings& settings = TFormatSettings::Current());

// The text as a whole number within [minValue, maxValue]; a decimal mark
// makes it Invalid ("12,5" is no entry number).
TNumberTextResult ReadIntegerText(const QString& text, std::int64_t minValue, std::int64_t maxValue,
                                  std::int64_t& value,
                                  const TFormatSettings& settings = TFormatSettings::Current());

// The text as a double (any number of decimals).
TNumberTextResult ReadFloatText(const QString& text, double& value,
                                const TFormatSettings& settings = TFormatSettings::Current());
