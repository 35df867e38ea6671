#pragma once
// TSmartListViewCommons: the number conversions of the editable grid.
//
// The Ex conversions are lenient and never raise: they drop what cannot
// belong to a number (blanks, thousands separators, letters) and give 0 for a
// text that still is no number. They read the current regional settings on
// every call; under a decimal comma whose thousands separator is not ".", a
// "." counts as the decimal separator too, so "12.50" is 12,50.
//
// A grid cell does not store what the lenient conversions make of any text:
// it first asks IsNumberText whether the text really is a number of its kind
// and marks the cell invalid otherwise ("12,5" in an integer cell, "12-3",
// "abc"), so such text is never stored as 125, 123 or 0.
#include "foundation/Currency.h"

#include <QString>

#include <cstdint>

class TSmartListViewCommons {
public:
  TSmartListViewCommons() = delete;

  // Keeps digits, a "-" only as the first character kept, and (unless
  // AIntegral) the first decimal separator; everything else goes. An empty
  // result becomes "0".
  static void FilterNumberString(QString& AStr, bool AIntegral);
  // 0 when the filtered text is no 32-bit integer (a lone "-", too many digits).
  static std::int32_t StrToIntEx(const QString& AStr);
  static double StrToDoubleEx(const QString& AStr);
  // Read with four decimals (the fifth rounds half away from zero).
  static Currency StrToCurrEx(const QString& AStr);
  // Rounds to AMagnitude decimals as the money arithmetic does (half away
  // from zero, the value as the double holds it), at any size; a negative
  // magnitude leaves the value as it is.
  static double Approx(double AValue, int AMagnitude);
  static Currency ToCurr(Currency AValue) { return AValue; }

  // Whether the text, typed into a number cell, is a number: an optional
  // leading "-", digits with blanks, no-break spaces or the regional thousands
  // separator between them, and (unless AIntegral) one decimal separator.
  // An empty or blank text is the number 0. An integral text must fit 32 bits.
  static bool IsNumberText(const QString& AStr, bool AIntegral);
};
