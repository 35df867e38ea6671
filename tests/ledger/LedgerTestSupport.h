#pragma once
// Helpers shared by the ledger's tests.
#include "datacore/BasicDataObject.h"
#include "datacore/DataObjectFactory.h"
#include "ledger/ZkDataObjectFactory.h"

#include <memory>

namespace LedgerTest {

// Makes the ledger's factory the program's default, as the start-up does, so
// that object lists create their items through it.
inline void UseLedgerFactory() {
  RegisterDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
  SetDefaultDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
}

// A new object of the type from the ledger's factory, owned by the caller.
inline std::unique_ptr<TBasicDataObject> Create(std::uint16_t typeId, bool bare = false) {
  return std::unique_ptr<TBasicDataObject>(Zkdataspace::ZkDataObjectFactory().CreateObject(typeId, bare));
}

}  // namespace LedgerTest
