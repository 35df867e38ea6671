#pragma once
// Lenient parsers for numbers a user typed.
//
// They drop every character that cannot belong to a number (spaces, thousands
// separators, currency signs, "%") and never raise: a text that still does
// not parse gives 0. They read the regional settings they are given; by
// default the current ones (TFormatSettings::Current) at the moment of the
// call.
// Under a decimal comma whose thousands separator is not ".", a "." is read
// as a decimal separator too, so "12.50" is 12,50 and not 1250.
//
// Where a caller must tell an unreadable text from a real 0 (a number field
// that shows invalid input), the Try forms say whether the text was a number.
//
// Texts: QString is UTF-16; QByteArray is an 8-bit text in UTF-8.
#include "foundation/Currency.h"
#include "foundation/FormatSettings.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// Digits, "-" and the decimal separator, in order; everything else dropped.
QByteArray FilterNumberChars(const QString& text, const TFormatSettings& settings = TFormatSettings::Current());
// Digits, and a "-" only before anything else was kept.
QByteArray FilterIntegerChars(const QString& text);

double SafeStrToFloat(const QString& text, const TFormatSettings& settings = TFormatSettings::Current());
// RoundToDecimals of the parsed value; a negative count leaves it unrounded.
double SafeStrToFloatRounded(const QString& text, int decimals, const TFormatSettings& settings = TFormatSettings::Current());
Currency SafeStrToCurr(const QString& text, const TFormatSettings& settings = TFormatSettings::Current());
Currency SafeStrToCurrRounded(const QString& text, int decimals, const TFormatSettings& settings = TFormatSettings::Current());
// 0 for no number and for a value outside the signed 64-bit range.
std::int64_t SafeStrToInt64(const QString& text);
// The low 32 bits of SafeStrToInt64 (a value beyond 32 bits wraps around).
std::int32_t SafeStrToInt(const QString& text);

bool TrySafeStrToFloat(const QString& text, double& value, const TFormatSettings& settings = TFormatSettings::Current());
bool TrySafeStrToCurr(const QString& text, Currency& value, const TFormatSettings& settings = TFormatSettings::Current());

// How many digits follow the first regional decimal separator of the text
// (after filtering as above); 0 without one.
int CountFractionDigits(const QByteArray& text, const TFormatSettings& settings = TFormatSettings::Current());

// FilterNumberChars under the given settings, as UTF-16.
QString FilterNumberText(const QString& text, const TFormatSettings& settings);
