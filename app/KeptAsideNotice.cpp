#include "app/KeptAsideNotice.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "platform/Exception.h"
#include "storage/SecondCopyFiles.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The note holds one number: milliseconds since 1970 (UTC).
constexpr qint64 MaxNoteSize = 64;

QString NotePath(const QString& dataPath)
{
  return QFileInfo(dataPath).absolutePath() + u'/' + QLatin1String(KeptAsideToldFileName);
}

// The newest time told; 0 when nothing was (no note, or one that holds no number).
qint64 ToldUpTo(const QString& note)
{
  QByteArray bytes;
  if (Platform::ReadBoundedFile(note, MaxNoteSize, bytes) != Platform::TBoundedRead::Read) return 0;
  bool number = false;
  const qint64 time = bytes.trimmed().toLongLong(&number);
  return number ? time : 0;
}

qint64 Written(const QString& path)
{
  return QFileInfo(path).lastModified().toMSecsSinceEpoch();
}

}  // namespace

QStringList TakeUntoldFilesAside(const QString& dataPath, const QString& settingsPath)
{
  const QString note = NotePath(dataPath);
  const qint64 told = ToldUpTo(note);
  std::vector<std::pair<qint64, QString>> untold;
  const QStringList aside =
      Multistorage::ListSecondCopyFiles(dataPath, QLatin1String(Multistorage::SecondCopyDataExtension)) +
      Multistorage::ListSecondCopyFiles(settingsPath, QLatin1String(Multistorage::SecondCopySettingsExtension));
  for (const QString& path : aside) {
    const qint64 written = Written(path);
    if (written > told) untold.emplace_back(written, path);
  }
  if (untold.empty()) return {};
  std::stable_sort(untold.begin(), untold.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  try {
    Platform::TAtomicFile::WriteAll(note, QByteArray::number(untold.back().first));
  } catch (const Exception&) {
    // Told again at the next load.
  }
  QStringList files;
  for (const auto& file : untold) files << file.second;
  return files;
}

void TellFilesKeptAside(const QString& dataPath, const QString& settingsPath)
{
  const QStringList files = TakeUntoldFilesAside(dataPath, settingsPath);
  if (files.isEmpty()) return;
  NotifyMsg(VRT_LngStrW("GENERAL", "ChangesKeptAsideByOtherCopy", files.join(u'\n')));
}
