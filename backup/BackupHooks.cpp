/*
 * Keeps the one hook table in a function-local static, built on the first call, so installer and
 * callers share it whatever the start-up order.
 */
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

TLiveFileAccess LiveFileAccess(const QString& path)
{
  if (path.isEmpty() || !BackupHooks().LiveFileAccess) return TLiveFileAccess::Write;
  return BackupHooks().LiveFileAccess(path);
}
