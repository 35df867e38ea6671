#pragma once
// TBackupHooks: what the backup engine and its windows need of the program
// around them, filled by the backup windows' installer: the prompt for the
// online account's password, and the paths of the company's live data and
// settings files, which a restore first copies aside.
#include "foundation/HookSet.h"

#include <QByteArray>
#include <QString>

struct TBackupHooks : THookSet {
  TBackupHooks() : THookSet("Backup") {}
  // Asks the user for the online account's password: true with the trimmed
  // password (8-bit text) after OK, false after Cancel. The caller wipes
  // the password. Not installed counts as Cancel.
  THook<bool(QByteArray& password)> AskOnlineBackupPassword{*this, "AskOnlineBackupPassword"};
  // The company's live data file and settings file; not installed: none.
  THook<QString()> LiveDataFile{*this, "LiveDataFile"};
  THook<QString()> LiveSettingsFile{*this, "LiveSettingsFile"};
};

TBackupHooks& BackupHooks();

// The company's live data file and settings file as the hooks name them;
// empty when a hook is not installed.
QString LiveDataFile();
QString LiveSettingsFile();
