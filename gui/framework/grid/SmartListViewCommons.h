#pragma once
// TSmartListViewCommons: the number conversions of the editable grid.
//
// StrToIntEx never raises: what cannot belong to a number (blanks,
// thousands separators, letters) is dropped, and a text that still is no
// integer gives 0 (the time calendar's hour and minute boxes read it). It
// reads the current regional settings on every call; under a decimal comma
// whose thousands separator is not ".", a "." counts as the decimal
// separator too, so "12.50" filters to 12,50.
//
// A grid cell does not store what the lenient conversions make of any text:
// it reads a number cell's text with the strict readers of
// foundation/AmountText.h (the ones the number edits use) and marks the cell
// invalid when they refuse it ("12,5" in an integer cell, "12-3", "abc", "1e3"),
// so such text is never stored as 125, 123 or 0.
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
  // Rounds to AMagnitude decimals as the money arithmetic does (half away
  // from zero, the value as the double holds it), at any size; a negative
  // magnitude leaves the value as it is.
  static double Approx(double AValue, int AMagnitude);
  static Currency ToCurr(Currency AValue) { return AValue; }

  // Whether the text, typed into a number cell, is a number by the strict
  // rules of ReadAmountText (AmountText.h); an integral text has no decimal
  // mark and fits 32 bits. An empty or blank text is the number 0.
  static bool IsNumberText(const QString& AStr, bool AIntegral);
};
