#pragma once
// Numbers, booleans and dates as the user reads them.
//
// Numbers take their separators either from the regional settings they are
// given, by default the current ones (regional flag set), or from the active language's "DecimalSeparator" and
// "ThousandSeparator" of section NUMBERS, where an empty text stands for a
// space. Booleans and dates use the language's words ("Yes", "No", "Months")
// and its "DateFormat". Nothing here raises.
//
// Texts: QString is UTF-16; QByteArray is an 8-bit text in UTF-8.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "foundation/FormatSettings.h"

#include <QByteArray>
#include <QString>

#include <vector>

// decimals below 0: the shortest text with at most 15 significant digits, no
// grouping, exponent notation for very large and very small magnitudes.
// decimals 0 or more: exactly that many decimals, grouped thousands, the last
// decimal rounded half away from zero. With the plus flag a value above 0
// gets a leading "+".
QByteArray FloatToDisplayStr(double value, int decimals, bool regional, bool plus,
                             const TFormatSettings& settings = TFormatSettings::Current());
QByteArray CurrToDisplayStr(Currency value, int decimals, bool regional, bool plus,
                            const TFormatSettings& settings = TFormatSettings::Current());
// An amount as the windows, their messages and the printouts show it: two
// decimals, grouped thousands, the current regional separators, no plus
// sign ("1 333,33").
QString MoneyText(Currency value);
// The language's "Yes" or "No"; "TAK" or "NIE" when the language lacks it.
QString BoolToDisplayStr(bool value);
// Drops trailing "0"s of a number text, and the separator they leave bare;
// an empty result is "0". Meant for texts with a fraction part.
QByteArray TrimTrailingZeros(const QString& text);
// The date in the language's "DateFormat" (d, dd, m, mm, yy, yyyy; "/" is the
// format's own separator), or with the month-and-year flag the month's name
// and the year. The empty date (0) gives an empty text. A language without a
// date format shows the regional short date of the settings.
QString DateToDisplayStr(TDateTime date, bool monthAndYear, const TFormatSettings& settings = TFormatSettings::Current());
// The date as the windows show it, in grids and lists as in the date fields:
// the settings' short date, the form a typed date is read in, so a date looks
// the same in the entries grid and in the editor it opens. The empty date (0)
// gives an empty text. Printed documents keep the language's "DateFormat"
// (DateToDisplayStr above); what files store does not depend on either.
QString DateToScreenStr(TDateTime date, const TFormatSettings& settings = TFormatSettings::Current());
// Months by the language's names, runs of consecutive months as their first
// and last joined by a dash: {1, 2, 3, 6} is "styczeń–marzec, czerwiec".
// Numbers outside 1-12 and repeats are left out; none gives an empty text.
QString MonthRangesText(const std::vector<int>& months);
