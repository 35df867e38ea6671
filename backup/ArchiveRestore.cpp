/*
 * Brings database and settings backups back into the running program, and also produces the
 * settings backup text. Both restores pass through the same stages: check the bytes, copy the live
 * file, call the before-step, replace the content, call the after-step. An exception at one stage
 * keeps the later ones from running, and its type tells the caller how far the restore came. The
 * stages hand each other whole byte arrays, so archive and copy are held in memory.
 */
#include "backup/ArchiveRestore.h"

#include "datacore/StorageExceptions.h"
#include "foundation/DateTime.h"
#include "foundation/IniFile.h"
#include "foundation/ReplaceSettings.h"
#include "foundation/ZipStreams.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/ZipArchive.h"
#include "storage/DataFileLoad.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace Backup {

QByteArray ReadArchiveFile(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw EFileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
  QByteArray bytes = file.readAll();
  // readAll cannot report a failure through its result: a read that breaks off returns the bytes
  // it got so far. The error state is therefore asked before they count as the whole file.
  if (file.error() != QFileDevice::NoError) throw EFileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
  return bytes;
}

QByteArray CheckedDatabaseImage(Dbstorage::TDBStorageCore& store, const QByteArray& archive,
                                Dbstorage::TArchiveInformation* information)
{
  // Unzipping rewrites this array in place; the caller's archive keeps its bytes.
  QByteArray image = archive;
  {
    QBuffer stream(&image);
    stream.open(QIODevice::ReadWrite);
    if (IsZipStream(&stream)) {
      try {
        UnzipStreamInPlace(&stream);
      } catch (const Exception&) {
        throw Dbstorage::ECorruptedStorage();
      }
    }
  }
  // The inner block has closed the first buffer by now, so this one starts at position 0 of the
  // unpacked image.
  QBuffer stream(&image);
  stream.open(QIODevice::ReadOnly);
  // Filled locally first, so that the caller's record stays untouched when the head is refused.
  Dbstorage::TArchiveInformation read;
  store.ReadArchiveInformation(&stream, read);
  if (information != nullptr) *information = read;
  return image;
}

Dbstorage::TArchiveInformation ReadArchiveHead(Dbstorage::TDBStorageCore& store, const QString& path)
{
  // The qualified name matters: without it, this function would itself be a candidate for the
  // call.
  return Dbstorage::ReadArchiveHead(store, path);
}

QByteArray SettingsArchiveText()
{
  TMySettings* settings = Settings();
  // The flag belongs to the shared settings object. It is put back on both ways out, or later
  // saves would write the header whatever had been set before.
  const bool header = settings->IncludeHeader();
  settings->SetIncludeHeader(true);
  QByteArray text;
  try {
    settings->SaveToStream(text);
  } catch (...) {
    settings->SetIncludeHeader(header);
    throw;
  }
  settings->SetIncludeHeader(header);
  return text;
}

QByteArray SettingsText(const QByteArray& archive)
{
  // These four bytes open a zip file's first entry. Other content is returned unchecked, so
  // IsSettingsArchive still has to judge it.
  if (!archive.startsWith("PK\x03\x04")) return archive;
  try {
    return Platform::UnzipFirstEntry(archive);
  } catch (const Platform::EZipError&) {
    throw Dbstorage::ECorruptedStorage();
  }
}

bool IsSettingsArchive(const QByteArray& text)
{
  // A zero byte marks binary data, which is refused before it reaches the INI parser.
  if (text.isEmpty() || text.contains('\0')) return false;
  TMemIniFile ini;
  ini.SetText(text);
  return ini.SectionExists(QStringLiteral("HEAD"));
}

namespace {

// Copies the file aside under the first free of its copy names, the bytes
// turned by `content`, and checks the copy.
QString SetAside(const QString& path, const std::function<QByteArray(const QByteArray&)>& content)
{
  // With no file to keep, the empty result lets the restore go on without a copy.
  if (path.isEmpty() || !QFileInfo::exists(path)) return {};
  QString copy;
  try {
    const QByteArray copied = content(ReadArchiveFile(path));
    copy = Platform::TAtomicFile::WriteNew(Dbstorage::CopyNames(path), copied);
    // Compared with the turned bytes, not with the original, since `content` may have put a head
    // in front.
    if (ReadArchiveFile(copy) == copied) return copy;
  } catch (const EFileError& error) {
    throw ESetAsideFailed(path, std::current_exception(), error.Message());
  }
  // The null cause tells this case from a read or write that raised an error.
  throw ESetAsideFailed(path, nullptr, QStringLiteral("%1: the copy differs from the file").arg(copy));
}

void Call(const std::function<void()>& step)
{
  // Either step may be left empty; calling an empty std::function would throw.
  if (step) step();
}

// The after-step of a restore whose content is in place.
void CallAfter(const std::function<void()>& step, const QString& kept)
{
  try {
    Call(step);
  } catch (const std::exception& error) {
    throw ENotWrittenAfterRestore(kept, std::current_exception(), QString::fromUtf8(error.what()));
  }
}

}  // namespace

QString SetLiveFileAside(const QString& path)
{
  return SetAside(path, [](const QByteArray& bytes) { return bytes; });
}

QByteArray WithSettingsHead(const QByteArray& text, TDateTime created)
{
  if (IsSettingsArchive(text)) return text;
  // The format is one with a 24-hour clock, so two in the afternoon is written 14:00:00.
  // SummarizeSettings reads this key back. The blank line parts the head from the text that
  // follows.
  const QByteArray head = "[HEAD]\nCreationDateTime=" +
                          DateTimeToQDateTime(created).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() +
                          "\n\n";
  return head + text;
}

QString SetSettingsFileAside(const QString& path)
{
  // For a missing file this time has no meaning, but SetAside then returns before the lambda could
  // use it.
  const TDateTime written = QDateTimeToDateTime(QFileInfo(path).lastModified());
  return SetAside(path, [written](const QByteArray& bytes) { return WithSettingsHead(bytes, written); });
}

QString RestoreDatabase(Dbstorage::TDBStorageCore& store, const QByteArray& archive, const QString& liveFile,
                        const TRestoreSteps& steps)
{
  QByteArray image = CheckedDatabaseImage(store, archive);
  // The store reads every block into copies and swaps them in only when all
  // were read: a damaged archive leaves it as it was. The live file is set
  // aside first, so a store that has taken the archive is never without it.
  const QString copy = SetLiveFileAside(liveFile);
  // If this step throws, the store is still unchanged; the copy just made remains.
  Call(steps.Before);
  QBuffer stream(&image);
  stream.open(QIODevice::ReadOnly);
  store.LoadFromStream(&stream);
  CallAfter(steps.After, copy);
  return copy;
}

QString RestoreSettings(const QByteArray& text, const QString& liveFile, const TRestoreSteps& steps)
{
  if (!IsSettingsArchive(text)) throw Dbstorage::ECorruptedStorage();
  auto restored = std::make_unique<TMySettings>();
  // Loaded before anything is copied or replaced, so a text that fails to load leaves both the
  // live file and the current settings alone.
  restored->LoadFromStream(text);
  const QString copy = SetSettingsFileAside(liveFile);
  Call(steps.Before);
  // Ownership moves here; `restored` is null afterwards.
  ReplaceSettings(std::move(restored));
  CallAfter(steps.After, copy);
  return copy;
}

}  // namespace Backup
