#include "storage/CopyJournal.h"

#include "platform/BoundedFile.h"
#include "platform/Exception.h"
#include "storage/internal/FolderRecords.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Multistorage {

namespace {

// A journal names a handful of files; anything larger is not one.
constexpr qint64 MaxJournalSize = 64 * 1024;

QString CopyJournalPath(const QString& folder)
{
  return folder + u'/' + QLatin1String(CopyJournalName);
}

bool Rename(const QString& from, const QString& to)
{
  return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

void ReplaceAsOneSet(const QString& folder, std::vector<std::unique_ptr<Platform::TAtomicFile>>& files)
{
  if (files.empty()) return;
  // Every new file whole on disk before anything is replaced.
  QByteArray journal;
  std::vector<QString> temporary;
  for (const auto& file : files) {
    temporary.push_back(file->Stage());
    journal += QFile::encodeName(QFileInfo(temporary.back()).fileName()) + '\t' +
               QFile::encodeName(QFileInfo(file->Path()).fileName()) + '\n';
  }
  Platform::TAtomicFile::WriteAll(CopyJournalPath(folder), journal);
  // From here on the journal owns the temporary files.
  for (const auto& file : files) file->Release();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!Rename(temporary[i], files[i]->Path()))
      throw EFileError(QStringLiteral("Cannot replace \"%1\": %2")
                         .arg(files[i]->Path(), QString::fromLocal8Bit(std::strerror(errno))));
  }
  SyncFolder(folder);
  ::unlink(QFile::encodeName(CopyJournalPath(folder)).constData());
  SyncFolder(folder);
}

bool FinishInterruptedCopy(const QString& folder)
{
  const QString path = CopyJournalPath(folder);
  QByteArray journal;
  // A journal that cannot be read is left as it stands, for a person to see.
  if (Platform::ReadBoundedFile(path, MaxJournalSize, journal) != Platform::TBoundedRead::Read) return false;
  for (const QByteArray& line : journal.split('\n')) {
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0) continue;
    const QString temporary = QFile::decodeName(line.left(tab));
    const QString target = QFile::decodeName(line.mid(tab + 1));
    if (!IsPlainFileName(temporary) || !IsPlainFileName(target) || !Platform::TAtomicFile::IsTempName(temporary)) continue;
    const QByteArray from = QFile::encodeName(folder + u'/' + temporary);
    struct stat info {};
    // Renamed already, or never the writer's own file: nothing to finish.
    if (::lstat(from.constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    Rename(folder + u'/' + temporary, folder + u'/' + target);
  }
  SyncFolder(folder);
  ::unlink(QFile::encodeName(path).constData());
  SyncFolder(folder);
  return true;
}

bool CopyJournalTemporaries(const QString& folder, QStringList& names)
{
  return RecordedTemporaries(CopyJournalPath(folder), MaxJournalSize, names);
}

}  // namespace Multistorage
