#pragma once
// Loading the company's data file at start-up (and after a company switch),
// with what the user must be told about it.
//
// A file a later version of the program wrote (ELaterFormat) is not damaged:
// it is neither loaded nor copied, and the result names it and its format.
// A damaged file (ECorruptedStorage) or one that cannot be read (any other
// Exception) leaves the store as the failed load left it; a file whose blocks
// hold two objects with one id loads (the later object holds the id). In each
// of these three cases the file is first copied whole beside itself as
// path + "_bck" (when that name is taken "_bck2", "_bck3" ..., so that no
// earlier copy is lost; a failed copy is noted, not raised),
// so that nothing is lost when the store is saved over it later, and the
// result names the message the start-up shows once: a language key of
// section INIT and its "%s" arguments in order (the file first); the message
// names no copy, the start-up adds where the copy went.
//
// Throws: nothing.
#include "platform/AtomicFile.h"
#include "storage/DBStorageCore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace Dbstorage {

enum class TDataFileState {
  Missing,      // no data file: the store stays as it is, nothing to tell
  Loaded,       // loaded, nothing to tell
  RepeatedIds,  // loaded; some blocks repeat ids
  Damaged,      // not loaded: the file's structure is damaged
  Unreadable,   // not loaded: the file could not be read
  LaterFormat,  // not loaded: a later version of the program wrote it
};

struct TDataFileLoad {
  TDataFileState State = TDataFileState::Missing;
  // The ids met twice, by type (RepeatedIds only).
  std::vector<TDBStorageCore::TRepeatedIds> Repeated;
  // The later version's signature met (LaterFormat only).
  QByteArray LaterSignature;
  // Whether the copy was written, and where.
  bool CopiedAside = false;
  QString CopyPath;
  // The message for the user: section INIT, this key, these arguments;
  // an empty key when there is nothing to tell.
  QByteArray MessageKey;
  QStringList MessageArgs;
};

// The names of the copies of a file kept beside it: path + "_bck",
// path + "_bck2", ...; a copy takes the first free one and no earlier copy is
// ever replaced (TAtomicFile::CommitNew).
Platform::TAtomicFile::TNames CopyNames(const QString& path);

// The file's bytes written whole under the first free of CopyNames; the
// copy's path, or empty when reading or writing failed.
QString CopyAside(const QString& path);

TDataFileLoad LoadDataFile(TDBStorageCore& store, const QString& path);

// The signature, save time and first block's format of a data file or
// database backup, read from its head alone (a zipped one is inflated no
// further than its head), so that a file is recognised at once whatever its
// size; ECorruptedStorage for a file that is no data file, ELaterFormat for
// one of a later version, EFileError when it cannot be read.
TArchiveInformation ReadArchiveHead(TDBStorageCore& store, const QString& path);

// A save of a file stopped before its end (the program killed while it
// wrote) leaves its temporary file beside it under the atomic writer's
// hidden name (TAtomicFile::IsTempName), which may hold a newer state than
// the file or only its beginning.
struct TInterruptedSave {
  QString Temporary;     // the temporary file's path
  QDateTime WrittenAt;   // when the stopped save last wrote to it
  // Where its content is kept now: the first free of CopyNames(path), the
  // temporary gone; empty when it could not be kept (the temporary stays).
  QString KeptPath;
};

// Keeps the temporaries of `path`'s stopped saves of the `temporary` kind
// under visible names beside it, so that no clean-up of temporaries removes
// them unsaid, and returns them, oldest first, for the user to be told. A
// temporary stopped before it held a byte holds nothing: it goes, untold. A
// temporary that a running save holds locked is left alone, and so is one
// that the record of an interrupted pair write or the journal of a company
// copy names (their own recovery takes it and speaks); while such a record
// stands unread, none is taken. Only the program that holds the data root
// may call it: a save of another copy between its stage and its rename holds
// no lock. Throws: nothing.
std::vector<TInterruptedSave> KeepInterruptedSaves(const QString& path, Platform::TAtomicFile::TTemporary temporary);

// A temporary an automatic backup stopped before its end left in the
// company's "Autobackup" folder (storage/AutobackupFiles.h): what a whole
// one holds is kept as the backup it was to be, under the first free name
// of its moment; one that is not whole (the backup was stopped while it
// wrote) holds no backup and goes. `whole` judges the temporary's content.
// A temporary a running save holds locked, or one stopped before it held a
// byte (it goes, untold), is not listed; nor one of another name.
struct TStoppedAutobackup {
  QString Temporary;  // the temporary's path
  QString KeptPath;   // the backup it became; empty when it went
  bool Removed = false;
};
std::vector<TStoppedAutobackup> SettleStoppedAutobackups(const QString& folder,
                                                         const std::function<bool(const QString&)>& whole);

// The repeated ids as one text: "type: id, id; type: id".
QString RepeatedIdsText(const std::vector<TDBStorageCore::TRepeatedIds>& repeated);

}  // namespace Dbstorage
