#pragma once
// TBackupHooks: what the backup engine and its windows need of the program
// around them, filled by the backup windows' installer: the prompt for the
// online account's password, the paths of the company's live data and
// settings files, which a restore first copies aside, and whether this copy
// of the program may write them now (a restore is refused before its
// question when it may not).
#include "foundation/HookSet.h"

#include <QByteArray>
#include <QString>

// Whether this running copy of the program may write a company file now.
enum class TLiveFileAccess {
  Write,               // it may
  InUse,               // another running copy owns the company's files
  ChangedByOtherCopy,  // another copy saved into the file after this copy read it
};

struct TBackupHooks : THookSet {
  TBackupHooks() : THookSet("Backup") {}
  // Asks the user for the online account's password: true with the trimmed
  // password (8-bit text) after OK, false after Cancel. The caller wipes
  // the password. Not installed counts as Cancel.
  THook<bool(QByteArray& password)> AskOnlineBackupPassword{*this, "AskOnlineBackupPassword"};
  // The company's live data file and settings file; not installed: none.
  THook<QString()> LiveDataFile{*this, "LiveDataFile"};
  THook<QString()> LiveSettingsFile{*this, "LiveSettingsFile"};
  // What this copy may do with a company file; not installed: Write.
  THook<TLiveFileAccess(const QString& path)> LiveFileAccess{*this, "LiveFileAccess"};
};

TBackupHooks& BackupHooks();

// The company's live data file and settings file as the hooks name them;
// empty when a hook is not installed.
QString LiveDataFile();
QString LiveSettingsFile();
// The hook's answer for a file; Write when the hook is not installed or the
// path is empty.
TLiveFileAccess LiveFileAccess(const QString& path);
