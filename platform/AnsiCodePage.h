#pragma once
// The system's 8-bit ("ANSI") code page, in place of the one Windows reports.
// The program runs for Polish users, so it is Windows-1250. The five byte
// values that Windows-1250 leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98)
// map to the control characters of the same number, as the Windows
// conversion does: every byte stands for exactly one character and back, so
// 8-bit strings that carry foreign bytes (UTF-8 taken one byte per character)
// survive a round trip through a text unchanged.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Platform {

// Each byte widened to its character; never fails.
QString AnsiToUnicode(QByteArrayView bytes);

// Each UTF-16 unit narrowed to its byte; a character the code page lacks
// (a surrogate pair counts as one) becomes "?".
QByteArray UnicodeToAnsi(QStringView text);

// The character of one byte.
char16_t AnsiCharToUnicode(unsigned char byte);

} // namespace Platform
