#include "backup/BackupHooks.h"

TBackupHooks& BackupHooks()
{
  static TBackupHooks hooks;
  return hooks;
}

QString LiveDataFile()
{
  return BackupHooks().LiveDataFile ? BackupHooks().LiveDataFile() : QString();
}

QString LiveSettingsFile()
{
  return BackupHooks().LiveSettingsFile ? BackupHooks().LiveSettingsFile() : QString();
}
