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

}  // namespace Network
