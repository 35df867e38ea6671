#pragma once
// The library's 8-bit texts: section names, keys, paths, comments and the
// language symbol. On this platform the system's 8-bit code page is UTF-8,
// so a UTF-16 text becomes its UTF-8 bytes (lone surrogates as U+FFFD) and
// bytes become UTF-16 with malformed sequences as U+FFFD.
#include <QByteArray>
#include <QString>

namespace Guitalvero {

QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& text);

// The name rule of shells: the lower-case form under which section names,
// keys and "$include" are compared. National letters fold as well; bytes of
// a name that is not valid UTF-8 fold only in the ASCII range, so two
// different byte strings never fold into one by replacement characters.
QByteArray AnsiLower(const QByteArray& name);

} // namespace Guitalvero
