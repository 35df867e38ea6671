#include "gui/ledger/BookDataSave.h"

#include "datacore/BasicDataObject.h"
#include "gui/framework/windows/DataFileSave.h"

namespace {

// One book window is open at a time; its entries frame and the entry
// editor write through the same record of what was told.
TDataFileSaves BookSaves;

}  // namespace

void StoreWhole(TBasicDataObject& object)
{
  TSmartColsRange columns;
  columns.Include(0);
  object.SetStoreColumns(columns);
  object.Update(false, nullptr);
}

void BeginBookDataFileSaves()
{
  BookSaves.Begin();
}

bool SaveBookDataFile()
{
  return BookSaves.Save();
}
