#include "gui/framework/windows/DataFileSave.h"

#include <utility>

namespace {

TDataFileSaver& Installed()
{
  static TDataFileSaver saver;
  return saver;
}

}  // namespace

TDataFileSaver SetDataFileSaver(TDataFileSaver saver)
{
  return std::exchange(Installed(), std::move(saver));
}

void SaveDataFile()
{
  if (Installed()) Installed()();
}
