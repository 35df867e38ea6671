#include "backup/BackupHooks.h"

TBackupHooks& BackupHooks()
{
  static TBackupHooks hooks;
  return hooks;
}
