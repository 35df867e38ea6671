#pragma once
// Reading a file that comes from outside whole, within a size limit and
// without blocking: only a regular file is read (a FIFO, a device or a folder
// under the name is refused at once, never waited on), and a file larger than
// the limit is refused before any of it is read, so neither a hostile nor a
// runaway file can hang the reader or exhaust memory. Nothing is thrown;
// a reader that raises for a file it could not read raises EFileReadError,
// whose path, result and error number let a window say why in the user's
// language (the message is for logs and tests only).
#include "platform/Exception.h"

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
// unless the result is Read; errno tells why a file was Unreadable.
TBoundedRead ReadBoundedFile(const QString& path, qint64 maxSize, QByteArray& bytes);

} // namespace Platform

class EFileReadError : public EFileError {
public:
  EFileReadError(const QString& message, const QString& path, Platform::TBoundedRead result, int errorNumber)
    : EFileError(message), FPath(path), FResult(result), FErrorNumber(errorNumber)
  {
  }

  const QString& Path() const noexcept { return FPath; }
  Platform::TBoundedRead Result() const noexcept { return FResult; }
  // errno of an Unreadable file.
  int ErrorNumber() const noexcept { return FErrorNumber; }

private:
  QString FPath;
  Platform::TBoundedRead FResult;
  int FErrorNumber = 0;
};

// The failure of a read that Qt's file classes met at `path`: a folder or
// another file that is not a regular one is NotRegular; else Unreadable
// with `errorNumber`, or EIO where none was set.
EFileReadError FileReadFailure(const QString& message, const QString& path, int errorNumber);
