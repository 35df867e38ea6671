/*
 * Inserts a record when the object server does not find its type and id.
 */
#include "ledger/SingleRecords.h"

#include "datacore/DataObjectRequests.h"

namespace Zkdataspace {

void EnsureSingleRecordStored(TBasicDataObject& record) {
  if (!DataObjectExists(record.TypeId, record.Id)) {
    record.Insert(nullptr, nullptr);
  }
}

}  // namespace Zkdataspace
