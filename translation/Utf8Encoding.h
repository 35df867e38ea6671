#pragma once
// UTF-16 to UTF-8 encoding of language values, used wherever the library
// turns a value or a name into bytes (written language texts, 8-bit names).
// It never produces invalid UTF-8: a surrogate that is not part of a pair is
// written as U+FFFD. No byte-order mark is written; nothing is thrown.
#include <QByteArray>
#include <QString>

namespace Guitalvero {

QByteArray Utf16ToUtf8(const QString& text);

} // namespace Guitalvero
