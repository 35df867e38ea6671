#pragma once
// The two number layouts behind the display and storage texts, with the
// separators handed in, independent of the C library's locale.
#include <QChar>
#include <QString>

namespace FloatFormat {

// The shortest text of the value with at most 15 significant digits and no
// grouping; exponent notation ("1E-5", "1.5E20") below 0.0001 and from 1E15.
QString General(double value, QChar decimalSeparator);

// Exactly `decimals` decimals (0 or more) of the value held to 15 significant
// digits, the last one rounded half away from zero, with thousandSeparator
// between groups of three integer digits (a null QChar for none). A result
// that rounds to zero carries no minus sign.
QString Fixed(double value, int decimals, QChar decimalSeparator, QChar thousandSeparator);

}  // namespace FloatFormat
