#pragma once
// Reading a file that comes from outside whole, within a size limit and
// without blocking: only a regular file is read (a FIFO, a device or a folder
// under the name is refused at once, never waited on), and a file larger than
// the limit is refused before any of it is read, so neither a hostile nor a
// runaway file can hang the reader or exhaust memory. Nothing is thrown.
#include <QByteArray>
#include <QString>

namespace Platform {

enum class TBoundedRead {
  Read,        // the bytes are the whole file
  Missing,     // nothing of that name
  NotRegular,  // a FIFO, a device, a socket or a folder
  TooLarge,    // larger than the limit
  Unreadable,  // no permission or an input/output error
};

// Reads the file at `path` (links followed) into `bytes`, which is left empty
// unless the result is Read.
TBoundedRead ReadBoundedFile(const QString& path, qint64 maxSize, QByteArray& bytes);

} // namespace Platform
