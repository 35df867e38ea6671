#pragma once
// Helpers shared by the ledger's tests.
#include "datacore/BasicDataObject.h"
#include "datacore/DataObjectFactory.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ZkDataObjectFactory.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace LedgerTest {

// Writes the object's properties as a data file of the signature writes
// them and reads them into `read`, as a program reads that file: a property
// kept only since a later format is neither written nor read.
template <class TObject>
void WriteAndRead(const TObject& written, TObject& read, const char* signature) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  for (int i = 0; i < written.GetPropertyCount(); ++i) {
    const TObjectProperty* property = written.GetProperty(i);
    if (ColumnExistsInVersion(property->GetVersion(), signature)) property->WriteToStream(&buffer);
  }
  buffer.seek(0);
  for (int i = 0; i < read.GetPropertyCount(); ++i) read.GetProperty(i)->ReadFromStream(&buffer, signature);
  EXPECT_TRUE(buffer.atEnd());
}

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

// A year of the asset's plan made as the asset window makes it: added,
// marked inserted, numbered and computed.
inline Zkdataspace::TDepreciationYear* MakePlanYear(Zkdataspace::TFixedAsset& asset, std::uint32_t number) {
  Zkdataspace::TDepreciationYear* year = asset.Years->AddNewItem();
  year->Inserted = true;
  year->Year = number;
  Zkdataspace::ComputeDepreciationYear(year, false, 0);
  return year;
}

// The asset copied into a record of its own, kept in `records`, as a
// restart reads it back.
inline Zkdataspace::TFixedAsset& RestartedCopy(std::vector<std::unique_ptr<Zkdataspace::TFixedAssetsRecord>>& records,
                                               const Zkdataspace::TFixedAsset& asset) {
  records.push_back(std::make_unique<Zkdataspace::TFixedAssetsRecord>());
  Zkdataspace::TFixedAsset& copy = *records.back()->Assets->AddNewItem();
  copy.Assign(&asset, false);
  return copy;
}

}  // namespace LedgerTest
