#include "gui/framework/windows/DataFileSave.h"

#include "foundation/GuiTalvero.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "platform/FileSaveError.h"

#include <cerrno>

namespace {

TFrameworkHooks FrameworkHookSet;

}  // namespace

TFrameworkHooks& FrameworkHooks()
{
  return FrameworkHookSet;
}

void SaveDataFile()
{
  if (FrameworkHookSet.SaveDataFile) FrameworkHookSet.SaveDataFile();
}

QString SaveFailureReason(const Exception& error)
{
  const auto* save = dynamic_cast<const EFileSaveError*>(&error);
  if (save == nullptr) return error.Message();
  const char* key = nullptr;
  switch (save->ErrorNumber()) {
  case EACCES:
  case EPERM: key = "SaveFailedReadOnly"; break;
  case EROFS: key = "SaveFailedReadOnlyDisk"; break;
  case ENOSPC:
  case EDQUOT: key = "SaveFailedNoSpace"; break;
  case EIO: key = "SaveFailedDevice"; break;
  default: return error.Message();
  }
  return VRT_LngStrW("GENERAL", key, save->Path());
}
