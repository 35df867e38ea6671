#pragma once
// 8-bit texts as the protocol's line lists read and join them.
//
// Reading: CR LF, LF or CR ends a line, and a break at the very end opens no
// further line ("OK\r\n" is one line, "" none, "\r\n" one empty line).
#include <QByteArray>
#include <QByteArrayList>

namespace Network {

QByteArrayList SplitTextLines(const QByteArray& text);

// The text without its leading and trailing bytes of value 32 or below
// (spaces, CR, LF, tabs and the other control bytes).
QByteArray TrimControls(const QByteArray& text);

// A raw-mode value on one line: each CR LF becomes "%0D%0A", and a "%" that
// begins "%0D%0A" or "%25" in the value itself becomes "%25", so that the
// reader can tell the value's own text from an escaped line break. Every
// other byte, other "%" included, stays as it is.
QByteArray EscapeLineBreaks(const QByteArray& value);
// The reverse, in one pass from the left: "%0D%0A" gives CR LF, "%25" gives "%".
QByteArray UnescapeLineBreaks(const QByteArray& value);

}  // namespace Network
