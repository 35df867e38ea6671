#pragma once
// Makes files look as if nobody had written to them for a while: a left-over
// temporary file of the atomic writer is removed only once it has lain
// unwritten past Platform::TAtomicFile::StaleTempSeconds, as after a
// program that was killed and started again later.
#include "platform/AtomicFile.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace TestSupport {

// Sets the file's modification time back past the stale age; false when it
// cannot be set.
inline bool AgeFile(const QString& path)
{
  const QDateTime past = QDateTime::currentDateTime().addSecs(-2 * Platform::TAtomicFile::StaleTempSeconds);
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.setFileTime(past, QFileDevice::FileModificationTime);
}

// Ages every temporary file of the writer in `folder` and the folders below it.
inline void AgeLeftovers(const QString& folder)
{
  QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    if (Platform::TAtomicFile::IsTempName(QFileInfo(path).fileName())) AgeFile(path);
  }
}

}  // namespace TestSupport
