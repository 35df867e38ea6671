#pragma once
// The files that the program's save dialogs never write over: the active
// company's data file, the settings file and the backups. The program
// installs a provider that lists them when a company opens; it is asked at
// the moment of each check, so a later switch of company is seen.
//
// An entry is a file path or, ending in "/", a folder whose every file is
// protected (the backup folder). A protected file also protects the copies
// put aside beside it with "_bck" appended, numbered or not. Paths compare
// after symbolic links and "." and ".." are resolved, so another spelling of
// a protected file is refused too. Nothing here throws.
#include <QString>
#include <QStringList>

#include <functional>

using TProtectedFilesProvider = std::function<QStringList()>;

// Installs the provider and returns the one it replaces; an empty provider
// protects nothing.
TProtectedFilesProvider SetProtectedFilesProvider(TProtectedFilesProvider provider);

bool IsProtectedFile(const QString& path);
