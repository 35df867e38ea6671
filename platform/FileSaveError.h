#pragma once
// A file that could not be written whole: the path and the system's error
// number travel with the message, so that a window can say in the user's
// language why the save failed (a read-only folder, a full disk).
#include "platform/Exception.h"

class EFileSaveError : public EFileError {
public:
  EFileSaveError(const QString& message, const QString& path, int errorNumber)
    : EFileError(message), FPath(path), FErrorNumber(errorNumber)
  {
  }

  const QString& Path() const noexcept { return FPath; }
  // errno of the step that failed.
  int ErrorNumber() const noexcept { return FErrorNumber; }

private:
  QString FPath;
  int FErrorNumber = 0;
};
