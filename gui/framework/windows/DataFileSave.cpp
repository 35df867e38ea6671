#include "gui/framework/windows/DataFileSave.h"

#include "gui/framework/windows/FrameworkHooks.h"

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
