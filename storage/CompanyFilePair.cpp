#include "storage/CompanyFilePair.h"

#include "platform/BoundedFile.h"
#include "platform/FileSaveError.h"
#include "storage/internal/FolderRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Multistorage {

namespace {

// A record names two files; anything larger is not one.
constexpr qint64 MaxPairJournalSize = 64 * 1024;

TCompanyFilePair::TStepHook& StepHook()
{
  static TCompanyFilePair::TStepHook hook;
  return hook;
}

// One file of the pair in the record: plain names in the folder; Previous
// empty when the target did not exist before the write.
struct TEntry {
  QString Staged;
  QString Target;
  QString Previous;
};

QByteArray Encoded(const QString& path)
{
  return QFile::encodeName(path);
}

bool Exists(const QString& path)
{
  struct stat info {};
  return ::lstat(Encoded(path).constData(), &info) == 0;
}

QString In(const QString& folder, const QString& name)
{
  return folder + u'/' + name;
}

QString PairJournalPath(const QString& folder)
{
  return In(folder, QLatin1String(PairJournalName));
}

QString PreviousName(const QString& target)
{
  return u'.' + target + QLatin1String(PairPreviousMarker);
}

[[noreturn]] void Fail(const QString& what, const QString& path, int err, Platform::TAtomicStep step)
{
  throw EFileSaveError(QStringLiteral("%1 \"%2\": %3").arg(what, path, QString::fromLocal8Bit(std::strerror(err))),
                       path, err, step);
}

// The seam's refusal of a step, as the system's.
void Allow(TPairStep step, const QString& path, Platform::TAtomicStep as)
{
  const TCompanyFilePair::TStepHook& hook = StepHook();
  if (hook && !hook(step)) Fail(QStringLiteral("Pair step refused"), path, EIO, as);
}

// Whether the file at `path` can be replaced now: what keeps the atomic
// writer from saving it, and a file the system lets no one open for writing
// (an immutable or append-only one), which the superuser's write bits do not
// show.
void CheckReplaceable(const QString& path, qint64 size)
{
  if (const int problem = Platform::TAtomicFile::SaveProblem(path, size))
    Fail(QStringLiteral("Cannot replace"), path, problem, Platform::TAtomicStep::Create);
  struct stat info {};
  if (::lstat(Encoded(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  const int fd = ::open(Encoded(path).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) Fail(QStringLiteral("Cannot replace"), path, errno, Platform::TAtomicStep::Rename);
  ::close(fd);
}

// Keeps the previous target under its second name: a second link to it, or
// a copy where the folder takes no links.
void KeepPrevious(const QString& folder, const TEntry& entry)
{
  const QString previous = In(folder, entry.Previous);
  ::unlink(Encoded(previous).constData());
  if (::link(Encoded(In(folder, entry.Target)).constData(), Encoded(previous).constData()) == 0) return;
  QFile file(In(folder, entry.Target));
  if (!file.open(QIODevice::ReadOnly))
    Fail(QStringLiteral("Cannot read"), file.fileName(), EIO, Platform::TAtomicStep::Create);
  const QByteArray content = file.readAll();
  if (file.error() != QFileDevice::NoError)
    Fail(QStringLiteral("Cannot read"), file.fileName(), EIO, Platform::TAtomicStep::Create);
  Platform::TAtomicFile::WriteAll(previous, content);
}

QByteArray JournalText(const std::vector<TEntry>& entries)
{
  QByteArray text;
  for (const TEntry& entry : entries)
    text += Encoded(entry.Staged) + '\t' + Encoded(entry.Target) + '\t' + Encoded(entry.Previous) + '\n';
  return text;
}

// Puts the previous files of the record's entries back in place, removes
// the new content not yet renamed, then the record. False, with the reason
// (EFileSaveError naming the file), when a file could not be put back: the
// record then stays.
// Whether the system lets nobody change or remove the file (immutable or
// append-only), whatever its mode bits say.
bool Unchangeable(const QString& path)
{
  const int fd = ::open(Encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return false;
  int flags = 0;
  const bool read = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  return read && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

bool PutBack(const QString& folder, const std::vector<TEntry>& entries, std::exception_ptr* why)
{
  const auto failed = [why](const QString& what, const QString& path, int err, Platform::TAtomicStep step) {
    if (why != nullptr)
      *why = std::make_exception_ptr(EFileSaveError(
          QStringLiteral("%1 \"%2\": %3").arg(what, path, QString::fromLocal8Bit(std::strerror(err))), path, err, step));
    return false;
  };
  for (const TEntry& entry : entries) {
    const QString target = In(folder, entry.Target);
    const QString staged = In(folder, entry.Staged);
    if (!entry.Previous.isEmpty()) {
      const QString previous = In(folder, entry.Previous);
      // Gone: put back already.
      if (Exists(previous)) {
        if (::rename(Encoded(previous).constData(), Encoded(target).constData()) != 0) {
          // The file that refused is named: the kept previous file may be
          // the one the system lets nobody move.
          const int err = errno;
          const bool previousRefused = Unchangeable(previous) && !Unchangeable(target);
          return failed(QStringLiteral("Cannot put back"), previousRefused ? previous : target, err,
                        Platform::TAtomicStep::Rename);
        }
        // A rename between two links of one file leaves both names.
        if (Exists(previous) && ::unlink(Encoded(previous).constData()) != 0)
          return failed(QStringLiteral("Cannot remove"), previous, errno, Platform::TAtomicStep::Rename);
      }
    } else if (!Exists(staged) && Exists(target) && ::unlink(Encoded(target).constData()) != 0) {
      // The target did not exist before the write and took the new content.
      return failed(QStringLiteral("Cannot remove"), target, errno, Platform::TAtomicStep::Rename);
    }
    if (Exists(staged)) ::unlink(Encoded(staged).constData());
  }
  if (const int err = SyncFolder(folder))
    return failed(QStringLiteral("Cannot flush"), folder, err, Platform::TAtomicStep::SyncFolder);
  if (::unlink(Encoded(PairJournalPath(folder)).constData()) != 0 && errno != ENOENT)
    return failed(QStringLiteral("Cannot remove"), PairJournalPath(folder), errno, Platform::TAtomicStep::Rename);
  SyncFolder(folder);
  return true;
}

// The record's entries, each naming one of `targets` (the company's two
// files' names) at most once; false for anything else.
bool ReadJournal(const QString& folder, const QStringList& targets, std::vector<TEntry>& entries,
                 std::exception_ptr* why)
{
  QByteArray journal;
  const QString path = PairJournalPath(folder);
  const Platform::TBoundedRead read = Platform::ReadBoundedFile(path, MaxPairJournalSize, journal);
  if (read != Platform::TBoundedRead::Read) {
    if (why != nullptr)
      *why = std::make_exception_ptr(
          EFileReadError(QStringLiteral("Cannot read \"%1\"").arg(path), path, read, errno));
    return false;
  }
  const auto refused = [why, &path] {
    if (why != nullptr)
      *why = std::make_exception_ptr(EPairRecordRefused(QStringLiteral("Not a record of the pair: %1").arg(path), path));
    return false;
  };
  for (const QByteArray& line : journal.split('\n')) {
    if (line.isEmpty()) continue;
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() != 3) return refused();
    TEntry entry{QFile::decodeName(fields[0]), QFile::decodeName(fields[1]), QFile::decodeName(fields[2])};
    if (!IsPlainFileName(entry.Staged) || !IsPlainFileName(entry.Target) || !Platform::TAtomicFile::IsTempName(entry.Staged) ||
        (!entry.Previous.isEmpty() && entry.Previous != PreviousName(entry.Target)) || !targets.contains(entry.Target))
      return refused();
    for (const TEntry& earlier : entries)
      if (earlier.Target == entry.Target) return refused();
    entries.push_back(entry);
  }
  return entries.empty() ? refused() : true;
}

// Kept previous files that no record names any more (an end after the
// record went): regular files only.
void RemoveStrayPrevious(const QString& folder)
{
  const QString pattern = QStringLiteral(".*") + QLatin1String(PairPreviousMarker);
  for (const QFileInfo& info : QDir(folder).entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
    if (!info.isSymLink() && info.isFile()) ::unlink(Encoded(info.absoluteFilePath()).constData());
  }
}

}  // namespace

TCompanyFilePair::TCompanyFilePair(const QString& dataPath, const QString& settingsPath)
  : FDataPath(dataPath), FSettingsPath(settingsPath)
{
}

void TCompanyFilePair::SetStepHook(TStepHook hook)
{
  StepHook() = std::move(hook);
}

TPairOutcome TCompanyFilePair::Write(const std::function<void(Platform::TAtomicFile&)>& writeData,
                                     const QByteArray& settings)
{
  const QString folder = QFileInfo(FDataPath).absolutePath();
  TPairOutcome outcome;
  // A record an earlier write left: its files go back first.
  if (Exists(PairJournalPath(folder))) {
    std::exception_ptr why;
    if (PutBackInterruptedPair(FDataPath, FSettingsPath, &why) != TPairRecovery::PutBack) {
      outcome.What = TPairWrite::LeftForNextStart;
      outcome.Failure = why;
      outcome.PutBackFailure = why;
      return outcome;
    }
  }
  // Staged under the pair's own temporary names: what a write stopped
  // before its record stood left is told at the next start as one pair.
  Platform::TAtomicFile settingsFile(FSettingsPath, Platform::TAtomicFile::TTarget::Program,
                                     Platform::TAtomicFile::TTemporary::Pair);
  Platform::TAtomicFile dataFile(FDataPath, Platform::TAtomicFile::TTarget::Program,
                                 Platform::TAtomicFile::TTemporary::Pair);
  std::vector<TEntry> entries;
  try {
    Allow(TPairStep::CheckTargets, FSettingsPath, Platform::TAtomicStep::Create);
    CheckReplaceable(FSettingsPath, settings.size());
    CheckReplaceable(FDataPath, 0);
    Allow(TPairStep::StageSettings, FSettingsPath, Platform::TAtomicStep::Create);
    settingsFile.Write(settings);
    const QString stagedSettings = settingsFile.Stage();
    Allow(TPairStep::StageData, FDataPath, Platform::TAtomicStep::Create);
    writeData(dataFile);
    const QString stagedData = dataFile.Stage();
    // The data file first: the order of the renames.
    for (const auto& [staged, target] : {std::pair{stagedData, FDataPath}, std::pair{stagedSettings, FSettingsPath}}) {
      const QString name = QFileInfo(target).fileName();
      entries.push_back({QFileInfo(staged).fileName(), name, Exists(target) ? PreviousName(name) : QString()});
    }
    Allow(TPairStep::KeepPrevious, FDataPath, Platform::TAtomicStep::Create);
    for (const TEntry& entry : entries)
      if (!entry.Previous.isEmpty()) KeepPrevious(folder, entry);
    Allow(TPairStep::WriteJournal, PairJournalPath(folder), Platform::TAtomicStep::Create);
    Platform::TAtomicFile::WriteAll(PairJournalPath(folder), JournalText(entries));
  } catch (const EFileError&) {
    // A record whose own write failed late (its folder flush) may stand
    // already: it goes before the kept files it names, so that no start
    // reads it without them. Nothing was replaced yet.
    ::unlink(Encoded(PairJournalPath(folder)).constData());
    for (const TEntry& entry : entries)
      if (!entry.Previous.isEmpty()) ::unlink(Encoded(In(folder, entry.Previous)).constData());
    SyncFolder(folder);
    outcome.What = TPairWrite::Unchanged;
    outcome.Failure = std::current_exception();
    return outcome;
  }
  // From here on the record owns the staged files.
  settingsFile.Release();
  dataFile.Release();
  try {
    const auto rename = [&folder](const TEntry& entry, TPairStep step) {
      const QString target = In(folder, entry.Target);
      Allow(step, target, Platform::TAtomicStep::Rename);
      if (::rename(Encoded(In(folder, entry.Staged)).constData(), Encoded(target).constData()) != 0)
        Fail(QStringLiteral("Cannot replace"), target, errno, Platform::TAtomicStep::Rename);
    };
    const auto flush = [&folder](const QString& target, TPairStep step) {
      Allow(step, target, Platform::TAtomicStep::SyncFolder);
      if (const int err = SyncFolder(folder)) Fail(QStringLiteral("Cannot flush"), target, err, Platform::TAtomicStep::SyncFolder);
    };
    rename(entries[0], TPairStep::RenameData);
    flush(FDataPath, TPairStep::FlushData);
    rename(entries[1], TPairStep::RenameSettings);
    flush(FSettingsPath, TPairStep::FlushSettings);
    Allow(TPairStep::RemoveJournal, PairJournalPath(folder), Platform::TAtomicStep::Rename);
    if (::unlink(Encoded(PairJournalPath(folder)).constData()) != 0)
      Fail(QStringLiteral("Cannot remove"), PairJournalPath(folder), errno, Platform::TAtomicStep::Rename);
    SyncFolder(folder);
  } catch (const EFileError&) {
    outcome.Failure = std::current_exception();
    std::exception_ptr why;
    if (PutBack(folder, entries, &why)) {
      outcome.What = TPairWrite::Unchanged;
    } else {
      outcome.What = TPairWrite::LeftForNextStart;
      outcome.PutBackFailure = why;
    }
    return outcome;
  }
  for (const TEntry& entry : entries)
    if (!entry.Previous.isEmpty()) ::unlink(Encoded(In(folder, entry.Previous)).constData());
  return outcome;
}

TPairRecovery PutBackInterruptedPair(const QString& dataPath, const QString& settingsPath, std::exception_ptr* why)
{
  const QString folder = QFileInfo(dataPath).absolutePath();
  const QString journal = PairJournalPath(folder);
  if (!Exists(journal)) {
    RemoveStrayPrevious(folder);
    return TPairRecovery::Nothing;
  }
  std::vector<TEntry> entries;
  if (!ReadJournal(folder, {QFileInfo(dataPath).fileName(), QFileInfo(settingsPath).fileName()}, entries, why))
    return TPairRecovery::NotPutBack;
  return PutBack(folder, entries, why) ? TPairRecovery::PutBack : TPairRecovery::NotPutBack;
}

QStringList PairRecordFiles(const QString& folder)
{
  QStringList found;
  if (Exists(PairJournalPath(folder))) found << QLatin1String(PairJournalName);
  const QString pattern = QStringLiteral(".*") + QLatin1String(PairPreviousMarker);
  found << QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
  return found;
}

bool PairRecordTemporaries(const QString& folder, QStringList& names)
{
  return RecordedTemporaries(PairJournalPath(folder), MaxPairJournalSize, names);
}

}  // namespace Multistorage
