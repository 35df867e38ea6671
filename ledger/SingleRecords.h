#pragma once
// The ledger's single stored records (the fixed-assets record, the payroll,
// the equipment record): each is stored once, always with object id 1, and a
// fresh data file gains it the first time the program needs it.
#include "datacore/BasicDataObject.h"

namespace Zkdataspace {

// Asks the object server whether the record (its type, its id) is stored and
// inserts it when not. Passes on the object server's errors.
void EnsureSingleRecordStored(TBasicDataObject& record);

}  // namespace Zkdataspace
