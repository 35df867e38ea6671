#include "gui/framework/windows/DataFileSave.h"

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
