#pragma once
// A file that could not be written whole: the path, the step of the save
// that failed and the system's error number travel with the message, so that
// a window can say in the user's language why the save failed (a read-only
// folder, a full disk). The message itself is for logs and tests only.
#include "platform/Exception.h"

#include <cerrno>

namespace Platform {

// The steps of a save: the temporary file created beside the target (a
// read-only target or folder is refused here), its mode set, the content
// written, flushed to disk, the file closed, renamed over the target, and
// the folder flushed.
enum class TAtomicStep { Create, Mode, Write, Sync, Close, Rename, SyncFolder };

}  // namespace Platform

class EFileSaveError : public EFileError {
public:
  EFileSaveError(const QString& message, const QString& path, int errorNumber, Platform::TAtomicStep step)
    : EFileError(message), FPath(path), FErrorNumber(errorNumber), FStep(step)
  {
  }

  const QString& Path() const noexcept { return FPath; }
  // errno of the step that failed.
  int ErrorNumber() const noexcept { return FErrorNumber; }
  Platform::TAtomicStep Step() const noexcept { return FStep; }

private:
  QString FPath;
  int FErrorNumber = 0;
  Platform::TAtomicStep FStep;
};

// A save of a file the user chose refused because the path names a file the
// program keeps for itself (platform/KeptFiles.h); nothing was written.
class EKeptFileError : public EFileSaveError {
public:
  EKeptFileError(const QString& message, const QString& path)
    : EFileSaveError(message, path, EPERM, Platform::TAtomicStep::Create)
  {
  }
};
