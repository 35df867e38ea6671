#include "gui/framework/windows/DataFileSave.h"

#include "foundation/GuiTalvero.h"
#include "platform/FileSaveError.h"

#include <cerrno>
#include <utility>

namespace {

TDataFileSaver& InstalledSaver()
{
  static TDataFileSaver saver;
  return saver;
}

}  // namespace

TDataFileSaver SetDataFileSaver(TDataFileSaver saver)
{
  return std::exchange(InstalledSaver(), std::move(saver));
}

void SaveDataFile()
{
  if (InstalledSaver()) InstalledSaver()();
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
