#include "app/KeptAsideNotice.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "platform/Exception.h"
#include "storage/SecondCopyFiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The note holds a line per file aside told: the file's last modification in
// milliseconds since 1970 (UTC) as it was when told, a tab, and its name.
// Earlier editions kept one number alone, the newest such time told.
constexpr qint64 MaxNoteSize = qint64{1} << 20;

QString NotePath(const QString& dataPath)
{
  return QFileInfo(dataPath).absolutePath() + u'/' + QLatin1String(KeptAsideToldFileName);
}

struct TToldFiles {
  QHash<QString, qint64> Files;  // name -> its modification time when told
  qint64 UpTo = -1;              // an earlier edition's note: every file written up to then was told
};

TToldFiles ReadNote(const QString& note)
{
  TToldFiles told;
  QByteArray bytes;
  if (Platform::ReadBoundedFile(note, MaxNoteSize, bytes) != Platform::TBoundedRead::Read) return told;
  for (const QByteArray& line : bytes.split('\n')) {
    const qsizetype tab = line.indexOf('\t');
    bool number = false;
    const qint64 time = (tab < 0 ? line.trimmed() : line.left(tab)).toLongLong(&number);
    if (!number) continue;
    if (tab < 0) {
      told.UpTo = std::max(told.UpTo, time);
    } else {
      told.Files.insert(QString::fromUtf8(line.mid(tab + 1)), time);
    }
  }
  return told;
}

qint64 Written(const QString& path)
{
  return QFileInfo(path).lastModified().toMSecsSinceEpoch();
}

}  // namespace

QStringList TakeUntoldFilesAside(const QString& dataPath, const QString& settingsPath)
{
  const QString note = NotePath(dataPath);
  const TToldFiles told = ReadNote(note);
  std::vector<std::pair<qint64, QString>> untold;
  QByteArray kept;
  const QStringList aside =
      Multistorage::ListSecondCopyFiles(dataPath, QLatin1String(Multistorage::SecondCopyDataExtension)) +
      Multistorage::ListSecondCopyFiles(settingsPath, QLatin1String(Multistorage::SecondCopySettingsExtension));
  for (const QString& path : aside) {
    const qint64 written = Written(path);
    const QString name = QFileInfo(path).fileName();
    const auto was = told.Files.constFind(name);
    // A file written again since it was told is told again, whichever way
    // its time moved.
    const bool toldBefore = was != told.Files.constEnd() ? was.value() == written : written <= told.UpTo;
    if (!toldBefore) untold.emplace_back(written, path);
    kept += QByteArray::number(written) + '\t' + name.toUtf8() + '\n';
  }
  if (untold.empty()) return {};
  std::stable_sort(untold.begin(), untold.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  try {
    Platform::TAtomicFile::WriteAll(note, kept);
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
