#include "gui/ledger/BookDataSave.h"

#include "gui/framework/windows/DataFileSave.h"

namespace {

// One book window is open at a time; its entries frame and the entry
// editor write through the same record of what was told.
TDataFileSaves BookSaves;

}  // namespace

void BeginBookDataFileSaves()
{
  BookSaves.Begin();
}

bool SaveBookDataFile()
{
  return BookSaves.Save();
}
