#pragma once
// The one road by which a backup comes back, for local archives and for
// archives retrieved from the online service alike:
//   1. the archive is read and checked whole (a database image, zipped or
//      plain, whose signature the store accepts; a settings text with its
//      "HEAD" section);
//   2. it is loaded into a fresh store image or a fresh settings object, so
//      a damaged archive stops here with nothing changed;
//   3. the company's live file is copied aside under a name of its own
//      (path + "_bck", "_bck2", ...: never over an earlier copy) and the copy
//      is read back and compared; when that fails, nothing is replaced;
//   4. the loaded content is swapped in, and the caller's after-step writes
//      the live file (the main window saves the data or settings file).
//
// Throws: ECorruptedStorage for an archive that is not what it claims to be
// (nothing changed, no step called); ESetAsideFailed when the live file
// could not be set aside (nothing changed, no step called); EFileError when
// the archive could not be read; what the before-step raises passes on;
// ENotWrittenAfterRestore when the after-step raised (the content is in
// place, the live file still holds the previous one). GUI thread only.
#include "foundation/DateTime.h"
#include "platform/Exception.h"
#include "storage/DBStorageCore.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>

namespace Backup {

// The live file could not be copied aside whole: nothing was replaced.
// LiveFile is the file that was to be copied; Cause what the copy raised
// (empty: the copy was written but read back different).
class ESetAsideFailed : public EFileError {
public:
  ESetAsideFailed(const QString& liveFile, std::exception_ptr cause, const QString& message)
    : EFileError(message), FLiveFile(liveFile), FCause(std::move(cause))
  {
  }
  const QString& LiveFile() const noexcept { return FLiveFile; }
  const std::exception_ptr& Cause() const noexcept { return FCause; }

private:
  QString FLiveFile;
  std::exception_ptr FCause;
};

// The restored content is in place (in the store or the settings), but the
// after-step failed to write the live file, which still holds the previous
// content; a copy of that was kept as KeptCopy (empty: there was no live
// file). Cause is what the after-step raised, for the user's reason.
class ENotWrittenAfterRestore : public Exception {
public:
  ENotWrittenAfterRestore(const QString& keptCopy, std::exception_ptr cause, const QString& message)
    : Exception(message), FKeptCopy(keptCopy), FCause(std::move(cause))
  {
  }
  const QString& KeptCopy() const noexcept { return FKeptCopy; }
  const std::exception_ptr& Cause() const noexcept { return FCause; }

private:
  QString FKeptCopy;
  std::exception_ptr FCause;
};

// A file's whole content; EFileError when it cannot be read.
QByteArray ReadArchiveFile(const QString& path);

// The unpacked store image of a database archive (a zip archive is replaced
// by its one entry) whose signature the store accepts; ECorruptedStorage
// otherwise. `information` receives the archive's signature and save time.
QByteArray CheckedDatabaseImage(Dbstorage::TDBStorageCore& store, const QByteArray& archive,
                                Dbstorage::TArchiveInformation* information = nullptr);

// The settings as a backup text: the INI text of the settings file with its
// "HEAD" section (the creation time), which marks it as a settings archive.
QByteArray SettingsArchiveText();

// The signature and save time of a database archive file, read from its
// head alone (a zipped one is inflated no further than its head), so that a
// chosen file is recognised at once whatever its size; ECorruptedStorage for
// a file that is no database archive. The rest of the file is checked when
// it is restored.
Dbstorage::TArchiveInformation ReadArchiveHead(Dbstorage::TDBStorageCore& store, const QString& path);

// A settings archive as stored or sent: a zipped one is replaced by its
// one entry. ECorruptedStorage for a zip that cannot be unpacked.
QByteArray SettingsText(const QByteArray& archive);

// Whether the bytes are a settings text: an INI text with a "HEAD" section.
bool IsSettingsArchive(const QByteArray& text);

// Copies the live file aside under the first free "_bck" name, reads the copy
// back and compares it. The copy's path; empty when there is no live file.
// ESetAsideFailed when the copy could not be made whole.
QString SetLiveFileAside(const QString& path);
// The same for the live settings file, whose copy is kept as a settings
// archive, so that the local restore takes it back: a file without the
// "HEAD" section gets one in front, its creation time the file's last write.
QString SetSettingsFileAside(const QString& path);
// A settings text as a settings archive: the text itself when it has its
// "HEAD" section, else the text behind one made of `created`.
QByteArray WithSettingsHead(const QByteArray& text, TDateTime created);

struct TRestoreSteps {
  std::function<void()> Before;  // after the archive was checked and the live file set aside
  std::function<void()> After;   // after the swap: writes the live file
};

// Restores the whole store from a database archive. `liveFile` is the
// company's data file (empty: none to keep). The path of the copy set aside.
QString RestoreDatabase(Dbstorage::TDBStorageCore& store, const QByteArray& archive, const QString& liveFile,
                        const TRestoreSteps& steps);

// Restores the settings from a settings text: keys absent from it get their
// defaults. `liveFile` is the company's settings file.
QString RestoreSettings(const QByteArray& text, const QString& liveFile, const TRestoreSteps& steps);

}  // namespace Backup
