#pragma once
// Locale-free number texts of the schema values: the strict readers of the
// XML Schema lexical forms (a text is a number or it is reported, never read
// leniently) and the plain decimal form written into the files (decimal
// point ".", no grouping, "-" before negatives, never an exponent).
#include <QString>
#include <QStringView>
#include <string>

namespace XsdNumberText {

// [+-]digits[.digits] or [+-].digits, surrounding XML white space allowed.
bool ReadDecimal(QStringView text, long double& value);

enum class TIntegerRead { Ok, Invalid, OutOfRange };
// [+-]digits, surrounding XML white space allowed, within the signed 64-bit range.
TIntegerRead ReadInteger(QStringView text, qint64& value);

// With decimals 0 or more exactly that many decimals; below 0 the shortest
// form of up to 15 significant digits (1234.5, 10, 0.1, 1e20 as 100000000000000000000).
QString Plain(long double value, int decimals);
// Appends the text of Plain (ASCII), without a QString for the common case.
void AppendPlain(std::string& out, long double value, int decimals);

// Number of the digits 0 to 9 in a text.
int CountDigits(QStringView text);
// Number of characters after the decimal point (0 without one).
int CountFractionDigits(QStringView text);

} // namespace XsdNumberText
