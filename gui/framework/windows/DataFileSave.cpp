#include "gui/framework/windows/DataFileSave.h"

#include "gui/framework/windows/FrameworkHooks.h"

namespace {

TFrameworkHooks Hooks;

}  // namespace

TFrameworkHooks& FrameworkHooks()
{
  return Hooks;
}

void SaveDataFile()
{
  if (Hooks.SaveDataFile) Hooks.SaveDataFile();
}
