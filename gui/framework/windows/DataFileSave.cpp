#include "gui/framework/windows/DataFileSave.h"

#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "platform/Exception.h"

namespace {

TFrameworkHooks FrameworkHookSet;

}  // namespace

TFrameworkHooks& FrameworkHooks()
{
  return FrameworkHookSet;
}

bool SaveDataFile()
{
  return TDataFileSaves().Save();
}

bool TDataFileSaves::Save()
{
  try {
    if (FrameworkHookSet.SaveDataFile) FrameworkHookSet.SaveDataFile();
  } catch (const EDataFileKeptAside& error) {
    if (!error.ToldBefore()) WarnMsg(error.Message());
    return false;
  } catch (const Exception& error) {
    if (!FTold) {
      FTold = true;
      ErrorMsg(VRT_LngStrW("GENERAL", "DataFileNotWritten", UserErrorText(error)));
    }
    return false;
  }
  FTold = false;
  return true;
}
