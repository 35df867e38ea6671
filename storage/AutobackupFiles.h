#pragma once
// The names of the automatic backups in a company's "Autobackup" folder.
//
// A backup is named after the moment it was made, to the second, and after
// its form: "autobackup 2019-03-05 14.07.30.bck" holds the store's plain
// data file, "autobackup 2019-03-05 14.07.30.zip" the zipped one. A name
// already taken gets a number ("autobackup 2019-03-05 14.07.30 (2).bck"), so
// that no backup ever replaces another: two copies of the program ending in
// one second keep a backup each. Earlier editions named them to the minute
// ("autobackup 2019-03-05 14.07.bck", zipped or not); those are listed and
// read alike.
//
// Nothing here raises.
#include "foundation/DateTime.h"
#include "platform/AtomicFile.h"

#include <QString>

#include <vector>

namespace Multistorage {

// The folder's name in the company folder.
inline constexpr char AutobackupFolderName[] = "Autobackup";

// The names a backup made at `moment` may take in the folder, in order
// (the plain one, then the numbered ones); `folder` with or without its
// trailing "/". A backup is written under the first free one by
// TAtomicFile::CommitNew (TDBStorageCore::SaveToNewFile).
Platform::TAtomicFile::TNames AutobackupNames(const QString& folder, TDateTime moment, bool zipped);

struct TAutobackupFile {
  QString Path;
  TDateTime Time = 0.0;  // as the name tells it: to the second, or to the minute for the older names
};

// The automatic backups in the folder (files named as above, either form),
// newest first; of one moment the one numbered last first.
std::vector<TAutobackupFile> ListAutobackups(const QString& folder);

// The moment an automatic backup's file name tells (no folder); false for a
// name that is none.
bool AutobackupTime(const QString& fileName, TDateTime& time);

}  // namespace Multistorage
