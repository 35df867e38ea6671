#pragma once
// The files the program keeps for itself, which no file the user chose may
// ever replace: every company's data and settings files, the copies of them
// put aside beside them, the records of its unfinished writes, its index
// files and the automatic backups. The program installs the provider that
// lists them; it is asked at the moment of each check, so a company added or
// switched meanwhile is seen. Without a provider nothing is kept.
//
// An entry is a file path or, ending in "/", a folder whose every file is
// kept (the automatic backups). A kept file also keeps the copies put aside
// beside it under its name with "_bck" appended, numbered or not. Paths
// compare after symbolic links and "." and ".." are resolved, so another
// spelling of a kept file is refused too.
//
// The save chooser refuses such a file as the user picks it, and the atomic
// writer refuses to replace one with a file the user chose
// (TAtomicFile::TTarget::UserChosen), so no road that writes a chosen file
// can miss the check. Nothing here throws.
#include <QString>
#include <QStringList>

#include <functional>

namespace Platform {

using TKeptFilesProvider = std::function<QStringList()>;

// Installs the provider and returns the one it replaces (empty: none).
TKeptFilesProvider SetKeptFilesProvider(TKeptFilesProvider provider);

// Whether the path names a kept file (see above).
bool IsKeptFile(const QString& path);

}  // namespace Platform
