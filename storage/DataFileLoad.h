#pragma once
// Loading the company's data file at start-up (and after a company switch),
// with what the user must be told about it.
//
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

#include <QString>
#include <QStringList>

#include <vector>

namespace Dbstorage {

enum class TDataFileState {
  Missing,      // no data file: the store stays as it is, nothing to tell
  Loaded,       // loaded, nothing to tell
  RepeatedIds,  // loaded; some blocks repeat ids
  Damaged,      // not loaded: the file's structure is damaged
  Unreadable,   // not loaded: the file could not be read
};

struct TDataFileLoad {
  TDataFileState State = TDataFileState::Missing;
  // The ids met twice, by type (RepeatedIds only).
  std::vector<TDBStorageCore::TRepeatedIds> Repeated;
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

// The repeated ids as one text: "type: id, id; type: id".
QString RepeatedIdsText(const std::vector<TDBStorageCore::TRepeatedIds>& repeated);

}  // namespace Dbstorage
