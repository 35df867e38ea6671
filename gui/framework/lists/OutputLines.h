#pragma once
// The lines of a list output as the bytes of its file: each line ended by
// CR LF, the texts in UTF-8 (after a byte-order mark when asked), written
// into the file a piece at a time, so that no copy of the whole file is
// held in memory besides the lines. Raises EFileError as the file's writes
// do.
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace Platform {
class TAtomicFile;
}

void WriteOutputLines(Platform::TAtomicFile& file, const QStringList& lines, bool byteOrderMark);
void WriteOutputLines(Platform::TAtomicFile& file, const QList<QByteArray>& lines);
