#pragma once
// The lines of a list output as the bytes of its file: each line ended by
// CR LF, the texts in UTF-8 (after a byte-order mark when asked).
#include <QByteArray>
#include <QList>
#include <QStringList>

QByteArray JoinOutputLines(const QStringList& lines, bool byteOrderMark);
QByteArray JoinOutputLines(const QList<QByteArray>& lines);
