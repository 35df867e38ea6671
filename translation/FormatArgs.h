#pragma once
// Argument substitution into a stored value, done by our own code: "%s" takes
// the next argument text, "%%" gives "%", and nothing else is a directive, so
// any other "%" sequence (a "%d" or "%n" that reached a stored value) is
// copied as it stands. Texts never reach printf.
//
// Limits: the placeholders are counted over the whole format (at each "%"
// the next character is stepped over; a final "%" is not examined); fewer
// arguments than placeholders give the empty text. Only the first 2048
// characters of the format are used; when the format plus all arguments
// exceed 4096 characters the result is empty. With 1 to 8 arguments the
// format is filled (extra arguments ignored); with none, "%%" still becomes
// "%" when the format holds a "%"; with more than 8 the format comes back as
// it stands. The result is trimmed of characters with codes up to 32.
#include <QString>
#include <QStringList>

namespace Guitalvero {

QString FormatArgs(const QString& format, const QStringList& args);

} // namespace Guitalvero
