/*
 * Gives the test model its behaviour: the customers' duplicate rule, a factory that builds objects
 * from type numbers, and a store with a container for each of those types. Both the factory and
 * the store rank signatures by their place in a fixed list, which decides whether a column or a
 * block belongs to data of a given age. The store's load hooks only record what they are told, so
 * that tests can look at it afterwards.
 */
#include "tests/storage/StorageTestModel.h"

#include "storage/StorageErrors.h"

namespace StorageTest {

bool TCustomer::IsDuplicateOf(const TBasicDataObject* other) const {
  const auto* customer = dynamic_cast<const TCustomer*>(other);
  if (customer == nullptr) {
    return false;
  }
  // One VAT id is enough to make the ids decide. "Alfa" with 111 and "Alfa" without an id are
  // therefore different customers, while "Alfa" and "Alfa sp. z o.o." with 111 on both are
  // duplicates.
  if (!VatId.IsEmpty() || !customer->VatId.IsEmpty()) {
    return VatId.AsString() == customer->VatId.AsString();
  }
  return Name.AsString() == customer->Name.AsString();
}

// Only types that can own sub-objects or lists take the bare flag. A company made here has no
// parent and link 0, unlike the one a book creates for itself with link 305. An unknown number
// yields null.
TBasicDataObject* TStorageTestFactory::CreateObject(std::uint16_t typeId, bool bare) const {
  switch (typeId) {
    case CustomerType:
      return new TCustomer();
    case CustomerDirType:
      return new TCustomerDirItem();
    case EntryType:
      return new TEntry(bare);
    case VatItemType:
      return new TVatItem();
    case MonthType:
      return new TMonth(bare);
    case BookType:
      return new TBook(bare);
    case CompanyType:
      return new TCompany(nullptr, 0, bare);
    case AllKindsType:
      return new TVersionedKinds(bare);
    case NoteType:
      return new TNote();
    case VatRecordType:
      return new TVatRecord(nullptr, 0, bare);
    case MemoryOnlyType:
      return new TScratch();
    default:
      return nullptr;
  }
}

bool TStorageTestFactory::IsSignatureNotOlder(const QByteArray& columnSignature,
                                              const QByteArray& dataSignature) const {
  if (columnSignature == "TMP") {
    return false;
  }
  // A signature outside the list ranks 0, the listed ones 1 to 4. Column "ZK500KRV18" (3) against
  // data "ZK400KRV17" (2) gives false, so such data lacks the column.
  return Signatures.indexOf(columnSignature) + 1 <= Signatures.indexOf(dataSignature) + 1;
}

void InstallStorageTestFactory() {
  // Static because the registry is handed its address: it must outlive every test, and repeated
  // calls pass the same object.
  static TStorageTestFactory factory;
  RegisterDataObjectFactory(&factory);
  SetDefaultDataObjectFactory(&factory);
}

TTestStorage::TTestStorage() {
  using Dbstorage::TGlobalContainer;
  SetDataSignature(CurrentData);
  SetArchiveSignature(CurrentArchive);
  TGlobalContainer::TIndexColumns customerColumns;
  customerColumns.Include(202);
  // Registration order is the order of the blocks in a data file, which TDataFileBuilder's callers
  // count on; moving a line shifts those blocks.
  RegisterContainer(CustomerType, {}, "Data\\customers.dat", true, CustomerDirType, &customerColumns);
  RegisterContainer(CustomerDirType, {}, "Data\\customersdir.dat", false, 0, nullptr);
  RegisterContainer(EntryType, {}, "Data\\bookitems.dat", false, 0, nullptr)->AddIndex(232);
  RegisterContainer(VatItemType, {}, "Data\\vatitems.dat", false, 0, nullptr)->AddIndex(262);
  RegisterContainer(MonthType, {}, "Data\\bookmonths.dat", false, 0, nullptr)->AddIndex(282);
  RegisterContainer(BookType, {}, "Data\\books.dat", false, 0, nullptr);
  RegisterContainer(CompanyType, {}, "Data\\companies.dat", false, 0, nullptr);
  RegisterContainer(VatRecordType, {}, "Data\\vatrecords.dat", false, 0, nullptr);
  TGlobalContainer* notes = RegisterContainer(NoteType, "ZK110KRV13_BCK", "Data\\notes.dat", false, 0, nullptr);
  notes->AddIndex(840);
  // The owner's type needs its own index beside the owner's id, since book 1 and company 1 can
  // both own notes.
  notes->AddIndex(841);
  RegisterContainer(AllKindsType, "ZK120KRV13_BCK", "Data\\allkinds.dat", false, 0, nullptr);
  RegisterContainer(MemoryOnlyType, {}, {}, false, 0, nullptr);
}

void TTestStorage::ExecuteQuery(TSelectRequest& /*record*/) {
  throw Dbstorage::EStorageError(22);
}

bool TTestStorage::IsValidArchiveSignature(const QByteArray& signature) {
  return ArchiveSignatures.contains(signature);
}

bool TTestStorage::IsSignatureNotOlder(const QByteArray& storedSince, const QByteArray& archiveSignature) {
  if (storedSince == "TMP") {
    return false;
  }
  // Ranks as for columns: a container stored since "ZK110KRV13_BCK" (2) is not part of a
  // "ZK100KRV12_BCK" archive (1).
  return ArchiveSignatures.indexOf(storedSince) + 1 <= ArchiveSignatures.indexOf(archiveSignature) + 1;
}

void TTestStorage::AfterContainerLoaded(Dbstorage::TGlobalContainer* container) {
  LoadedTypes.push_back(container->GetTypeId());
}

void TTestStorage::AfterLoad(const Dbstorage::TArchiveInformation& information) {
  LoadedArchive = information.Signature;
}

std::vector<std::uint32_t> IdsOf(const Dbstorage::TGlobalContainer* container) {
  std::vector<std::uint32_t> ids;
  for (int i = 0; i < container->GetCount(); ++i) {
    ids.push_back(container->GetObject(i)->Id);
  }
  return ids;
}

}  // namespace StorageTest
