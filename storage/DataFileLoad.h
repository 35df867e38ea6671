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
// The same, raising EFileError with the system's reason when the file
// cannot be read or the copy written. Where a copy kept aside before holds
// the file's bytes already (a keeping aside that failed or was stopped
// after its copy), that copy is the one kept: no duplicate is written.
QString KeepCopyAside(const QString& path);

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

// What a stopped save's temporary holds, as the caller judges it: whole,
// shown cut (its structure ends before the file does), of a later version
// (its name or its content is one this version does not read), or not read
// (a read error, a lack of memory: nothing is known of it).
enum class TStoppedContent { Whole, Cut, Later, NotRead };
struct TStoppedJudgement {
  TStoppedContent Content = TStoppedContent::NotRead;
  QString Reason;  // why it was not read (NotRead)
};
using TStoppedJudge = std::function<TStoppedJudgement(const QString& temporary)>;

// A temporary that a writer of a new file (an automatic backup, a copy kept
// aside) stopped before its end left beside its target, settled: only one
// shown cut goes; every other one is kept under the first free of its
// target's names (a whole one becomes the file it was to be). A temporary a
// running save holds locked, or one stopped before it held a byte (it goes,
// untold), is not listed.
struct TStoppedNewFile {
  QString Temporary;   // the temporary's path
  QString Target;      // the file it was to be (the first of its names)
  QDateTime WrittenAt; // when the stopped save last wrote to it
  TStoppedContent Content = TStoppedContent::NotRead;
  QString Reason;      // why it was not read (NotRead)
  QString KeptPath;    // where it is kept now; empty when it went or could not be kept
  bool Removed = false;  // shown cut and removed
  // errno of a removal (cut) or a keeping (else) that failed: it stays
  // hidden, one not cut under a name no clean-up of temporaries takes
  // (".zk-kept-" in the marker's place; Temporary names it then).
  int Error = 0;
};

// The temporaries of stopped automatic backups in the company's
// "Autobackup" folder (storage/AutobackupFiles.h), settled as above: one
// kept takes the first free name of its backup's moment. A temporary of a
// backup name this version does not write is a later version's: it is not
// read and is kept under the name it was to have (Content Later).
std::vector<TStoppedNewFile> SettleStoppedAutobackups(const QString& folder, const TStoppedJudge& judge);

// The temporaries of stopped copies of `path` kept aside (CopyAside: the
// temporary of path + "_bck"), settled as above under CopyNames(path); one
// holding byte for byte what the file or a copy kept aside holds goes
// untold, a duplicate.
std::vector<TStoppedNewFile> SettleStoppedCopiesAside(const QString& path, const TStoppedJudge& judge);

// The repeated ids as one text: "type: id, id; type: id".
QString RepeatedIdsText(const std::vector<TDBStorageCore::TRepeatedIds>& repeated);

}  // namespace Dbstorage
