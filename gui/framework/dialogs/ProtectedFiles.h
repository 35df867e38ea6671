#pragma once
// The files that the program's save dialogs never write over: the active
// company's data file, the settings file and the backups. The program
// installs the provider that lists them (FrameworkHooks().ProtectedFiles);
// it is asked at the moment of each check, so a later switch of company is
// seen. Without one nothing is protected.
//
// An entry is a file path or, ending in "/", a folder whose every file is
// protected (the backup folder). A protected file also protects the copies
// put aside beside it with "_bck" appended, numbered or not. Paths compare
// after symbolic links and "." and ".." are resolved, so another spelling of
// a protected file is refused too. Nothing here throws.
#include <QString>

bool IsProtectedFile(const QString& path);
