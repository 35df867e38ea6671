// Single objects in the store: registry, add, load, update, counts, clearing,
// dictionaries and the index query.
#include "storage/DBStorageCore.h"

#include "datacore/DuplicationParams.h"
#include "datacore/SelectRequest.h"
#include "tests/storage/StorageTestSupport.h"

namespace StorageTest {
namespace {

using Dbstorage::ErrorDbQueryFailed;
using Dbstorage::ErrorInvalidRequest;
using Dbstorage::ErrorObjectDoesntExist;

// Must stay a number that TTestStorage does not register, as the tests below rely on FindContainer
// giving null for it.
constexpr std::uint16_t Unregistered = 99;

TEST_F(StoreTest, RegisteringATypeTwiceKeepsTheFirstContainer) {
  Dbstorage::TGlobalContainer* customers = Container(CustomerType);
  // Every argument except the type differs from the first registration, so the checks that follow
  // would show any of them leaking into the existing container.
  EXPECT_EQ(Store->RegisterContainer(CustomerType, "ZK120KRV13_BCK", "other.dat", false, 0, nullptr), customers);
  EXPECT_EQ(customers->GetFileName(), QByteArray("Data\\customers.dat"));
  EXPECT_TRUE(customers->GetDictionaryFlag());
  EXPECT_EQ(customers->GetDictionaryType(), static_cast<std::uint32_t>(CustomerDirType));
  EXPECT_TRUE(customers->GetIndexColumns().Contains(202));
  EXPECT_EQ(Store->GetContainerAt(0), customers);
  // Ten containers with a data file and the memory-only one; a type added to TTestStorage changes
  // this number.
  EXPECT_EQ(Store->GetContainerCount(), 11);
  EXPECT_EQ(Store->FindContainer(Unregistered), nullptr);
}

TEST_F(StoreTest, AddedObjectIsAnIndependentCopy) {
  TCustomer customer;
  customer.Id = 77;  // a former id is ignored
  customer.Name = QStringLiteral("Kowalski");
  // The call returns 0 and hands the new id back through the caller's object: 77 is replaced by 1,
  // the first id of a fresh store.
  EXPECT_EQ(Store->AddObject(&customer), 0);
  EXPECT_EQ(customer.Id, 1u);
  // Changed only after the add, so that a store keeping a reference to the caller's object would
  // show "changed" below.
  customer.Name = QStringLiteral("changed");

  TCustomer loaded;
  loaded.Id = 1;
  Store->LoadObject(&loaded);
  EXPECT_EQ(loaded.Name.AsString(), QStringLiteral("Kowalski"));
  const TBasicDataObject* stored = Container(CustomerType)->FindById(1);
  EXPECT_NE(stored, &customer);
  EXPECT_FALSE(stored->Referential);
}

TEST_F(StoreTest, StoredCopiesAreBare) {
  // Built complete, with its referential customer and its VAT record, so the stored copy has
  // something to leave out. It links to them only through the ids in 242 and 244.
  TEntry entry;
  Store->AddObject(&entry);
  const TBasicDataObject* stored = Container(EntryType)->FindById(entry.Id);
  EXPECT_TRUE(stored->Bare);
  EXPECT_FALSE(stored->HasSubObjects());
  EXPECT_FALSE(stored->Referential);
}

TEST_F(StoreTest, OperationsOnAnUnregisteredTypeFailWithCode5) {
  // A plain base object is enough here, because the type number alone decides whether a container
  // is found.
  TBasicDataObject stranger(Unregistered, nullptr, 0, false);
  EXPECT_STORE_ERROR(Store->AddObject(&stranger), ErrorDbQueryFailed);
  EXPECT_STORE_ERROR(Store->LoadObject(&stranger), ErrorDbQueryFailed);
  EXPECT_STORE_ERROR(Store->UpdateStoredObject(&stranger), ErrorDbQueryFailed);
  EXPECT_STORE_ERROR(Store->DeleteObject(Unregistered, 1), ErrorDbQueryFailed);
  EXPECT_STORE_ERROR(Store->ObjectExists(Unregistered, 1), ErrorDbQueryFailed);
  EXPECT_STORE_ERROR(Store->GetObjectCount(Unregistered), ErrorDbQueryFailed);
  EXPECT_STORE_ERROR(Store->ClearContainer(Unregistered), ErrorDbQueryFailed);
  EXPECT_STORE_ERROR(Store->DeleteLinkedItems(Unregistered), ErrorDbQueryFailed);
  // The refused add must not have given the object an id.
  EXPECT_EQ(stranger.Id, 0u);
  // Passed over in silence:
  Store->RetrieveObject(&stranger);
  Store->StoreLinkedObject(&stranger, nullptr);
  // Mode 1 is the one that refuses duplicates with an error, so a result of 0 shows that the check
  // ends quietly when the type has no container.
  const TDuplicationParams params{1, 0};
  EXPECT_EQ(Store->CheckDuplicates(&stranger, &params), 0u);
}

TEST_F(StoreTest, LoadingAnObjectThatIsNotStored) {
  TCustomer customer;
  customer.Id = 5;
  customer.Name = QStringLiteral("kept");
  EXPECT_STORE_ERROR(Store->LoadObject(&customer), ErrorObjectDoesntExist);
  EXPECT_STORE_ERROR(Store->UpdateStoredObject(&customer), ErrorObjectDoesntExist);
  // The third argument makes the object referential. For such an object a missing target is no
  // error, and its own values stay as they were; the ordinary customer above fails with the same
  // id 5.
  TCustomer reference(nullptr, 0, true);
  reference.Id = 5;
  reference.Name = QStringLiteral("kept");
  Store->LoadObject(&reference);
  EXPECT_EQ(reference.Name.AsString(), QStringLiteral("kept"));
}

TEST_F(StoreTest, UpdateTakesOnlyTheStoreColumns) {
  TCustomer customer;
  customer.Name = QStringLiteral("Nowak");
  customer.VatId = QStringLiteral("111");
  Store->AddObject(&customer);
  customer.Name = QStringLiteral("Nowak-Kowalska");
  customer.VatId = QStringLiteral("222");
  // Both properties were changed but only 202 is listed, so the stored name follows while the VAT
  // id stays 111 instead of becoming 222.
  customer.StoreColumns.Include(202);
  const TBasicDataObject* stored = Store->UpdateStoredObject(&customer);
  // The update works on the container's own object and returns it, which is why the pointer can
  // still be read after the second update below.
  EXPECT_EQ(stored, Container(CustomerType)->FindById(customer.Id));
  EXPECT_EQ(stored->FindProperty(202)->AsString(), QStringLiteral("Nowak-Kowalska"));
  EXPECT_EQ(stored->FindProperty(204)->AsString(), QStringLiteral("111"));

  // A stored copy marked referential is never changed.
  Container(CustomerType)->FindById(customer.Id)->Referential = true;
  // Column 0 asks for all columns, so 204 would now become 222 if the referential mark did not
  // prevent it. Without this line the last check would pass for the wrong reason.
  customer.StoreColumns.Include(0);
  Store->UpdateStoredObject(&customer);
  EXPECT_EQ(stored->FindProperty(204)->AsString(), QStringLiteral("111"));
}

TEST_F(StoreTest, CountsAndExistence) {
  AddCustomer(QStringLiteral("a"));
  AddCustomer(QStringLiteral("b"));
  EXPECT_EQ(Store->GetObjectCount(CustomerType), 2);
  const std::uint32_t any = 123;
  // The parameter does not narrow the count: 123 matches neither customer, yet the result is 2,
  // the same as with null.
  EXPECT_EQ(Store->GetObjectCountBy(CustomerType, &any), 2);
  EXPECT_EQ(Store->GetObjectCountBy(CustomerType, nullptr), 2);
  EXPECT_TRUE(Store->ObjectExists(CustomerType, 2));
  EXPECT_FALSE(Store->ObjectExists(CustomerType, 3));
  // Ids start at 1, so 0 stands for no object and is never found.
  EXPECT_FALSE(Store->ObjectExists(CustomerType, 0));
}

TEST_F(StoreTest, ClearingKeepsTheIdSequences) {
  AddCustomer(QStringLiteral("a"));
  AddCustomer(QStringLiteral("b"));
  TScratch scratch;
  Store->AddObject(&scratch);
  Store->ClearAll();
  EXPECT_EQ(Count(CustomerType), 0);
  EXPECT_EQ(Count(MemoryOnlyType), 0);  // memory-only containers too
  // Ids 1 and 2 were given out before the clearing and are not used again, so an old id kept
  // elsewhere cannot come to mean a new object. Clearing the single container keeps the sequence
  // too, hence 4 below.
  EXPECT_EQ(AddCustomer(QStringLiteral("c")), 3u);
  Store->ClearContainer(CustomerType);
  EXPECT_EQ(AddCustomer(QStringLiteral("d")), 4u);
}

TEST_F(StoreTest, DictionaryRecordsAnObjectOncePerCall) {
  TCustomer customer;
  customer.Name = QStringLiteral("a");
  Store->AddObject(&customer);
  Store->StoreLinkedObject(&customer, nullptr);  // no dictionary parameter: nothing
  EXPECT_EQ(Count(CustomerDirType), 0);
  const std::uint32_t param = 0;  // only its presence counts
  Store->StoreLinkedObject(&customer, &param);
  Store->StoreLinkedObject(&customer, &param);
  // The dictionary does not look for an earlier entry: two calls make entries 1 and 2, and both
  // name customer 1 in property 222.
  ASSERT_EQ(Count(CustomerDirType), 2);
  EXPECT_EQ(Container(CustomerDirType)->GetObject(1)->FindProperty(222)->AsString(), QStringLiteral("1"));
  EXPECT_EQ(Container(CustomerDirType)->GetObject(1)->Id, 2u);
  // Customer 2 has no dictionary entry, which lets the deletion below show that it goes by the
  // dictionary and not by the container.
  AddCustomer(QStringLiteral("not recorded"));

  Store->DeleteLinkedItems(CustomerType);
  // The customer is removed once with its first entry; the second entry stays
  // although its object is gone, and the unrecorded customer stays.
  EXPECT_EQ(IdsOf(Container(CustomerType)), std::vector<std::uint32_t>{2});
  // These are ids of dictionary entries, not of customers; the 2 left here is the second entry,
  // which still names customer 1.
  EXPECT_EQ(IdsOf(Container(CustomerDirType)), std::vector<std::uint32_t>{2});

  // A type without dictionary is emptied.
  Store->DeleteLinkedItems(CustomerDirType);
  EXPECT_EQ(Count(CustomerDirType), 0);
}

TEST_F(StoreTest, ObjectOfATypeWithoutDictionaryIsNotRecorded) {
  TCompany company;
  Store->AddObject(&company);
  // The parameter is present, so it is the container's missing dictionary that stops the
  // recording.
  const std::uint32_t param = 1;
  Store->StoreLinkedObject(&company, &param);
  EXPECT_EQ(Count(CustomerDirType), 0);
}

TEST_F(StoreTest, IndexQueryListsTheChildrenOfAKey) {
  auto book = MakeBook();
  // Saving the tree gives the book its id and writes it into the months' 282, the link the query
  // below searches.
  Store->SaveObjectTree(book.get());
  TSelectRequest record;
  // Without a parameter there is no key to look for. This is checked before the record is touched,
  // so no column has been added.
  EXPECT_STORE_ERROR(Store->ExecuteIndexQuery(record, MonthType, 1, 282), ErrorInvalidRequest);
  EXPECT_TRUE(record.Symbols.isEmpty());

  record.Params << QString::number(book->Id);
  // The arguments are the type to list, the number written as the column's symbol, and the link
  // property compared with the first parameter. The fresh store's two months have ids 1 and 2, and
  // these are the values returned.
  Store->ExecuteIndexQuery(record, MonthType, 7, 282);
  EXPECT_EQ(record.Symbols, QByteArrayList{"7"});
  EXPECT_EQ(record.Types, QByteArrayList{"3"});
  EXPECT_EQ(record.Aliases, QByteArrayList{""});
  EXPECT_EQ(record.Values, (QByteArrayList{"1", "2"}));

  TSelectRequest unindexed;
  unindexed.Params << QStringLiteral("1");
  // Books were registered without an index on 305. The query then adds its column but finds no
  // rows, and it raises no error.
  Store->ExecuteIndexQuery(unindexed, BookType, 7, 305);
  EXPECT_EQ(unindexed.Symbols.size(), 1);
  EXPECT_TRUE(unindexed.Values.isEmpty());

  TSelectRequest unknown;
  unknown.Params << QStringLiteral("1");
  EXPECT_STORE_ERROR(Store->ExecuteIndexQuery(unknown, Unregistered, 7, 1), ErrorDbQueryFailed);
  EXPECT_EQ(unknown.Symbols.size(), 1);  // the column is added before the type is looked up
}

TEST_F(StoreTest, EntityFilterAndEmptyTitles) {
  QStringList lines{QStringLiteral("a < b & c"), QStringLiteral("plain")};
  EXPECT_EQ(Store->FilterEntities(lines), 2);
  // The lines are changed in place and each character is escaped once. Replacing the ampersand
  // after the less-than sign would escape the new entity a second time.
  EXPECT_EQ(lines.at(0), QStringLiteral("a &lt; b &amp; c"));
  EXPECT_EQ(lines.at(1), QStringLiteral("plain"));
  EXPECT_TRUE(Store->GetName(1).isEmpty());
  EXPECT_TRUE(Store->GetQueryTitle(24).isEmpty());
  // TTestStorage leaves these texts to the core, which answers with empty ones; TServerTestStorage
  // overrides the column titles.
  EXPECT_TRUE(Store->GetColumnTitle(202).isEmpty());
}

}  // namespace
}  // namespace StorageTest
