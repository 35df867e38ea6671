#include "gui/ledger/BookDataSave.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/DataFileSave.h"
#include "platform/Exception.h"

namespace {

// A failure since the last write that succeeded was told already.
bool FFailureTold = false;

}  // namespace

void BeginBookDataFileSaves()
{
  FFailureTold = false;
}

bool SaveBookDataFile()
{
  try {
    SaveDataFile();
  } catch (const Exception& error) {
    if (!FFailureTold) {
      FFailureTold = true;
      ErrorMsg(VRT_LngStrW("BOOKWNDMESSAGES", "DataFileNotWritten", SaveFailureReason(error)));
    }
    return false;
  }
  FFailureTold = false;
  return true;
}
