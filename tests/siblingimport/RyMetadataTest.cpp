// The sibling model declares column ids that the ledger's model declares with
// other kinds. Metadata is kept per declaring class, so neither model's
// declarations change how the other's objects are read or stored.
#include "datacore/ObjectPropertiesIndex.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/Customer.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/ledger/ZkStoreTestSupport.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

using SiblingTest::CreateSibling;

// Makes every sibling object first and the ledger's objects after, then checks what is left
// behind. One test asks the shared metadata index, and the columns of live objects, for the kind
// and version of ids that both models use. The other saves a ledger store to a file and reads it
// into a new store. Both start with CreateEverySiblingClass, because an id kept without its class
// would only show once the sibling classes have been made.
class RyMetadataTest : public LedgerTest::ZkStoreTest {
protected:
  // Every sibling class made once, before any ledger object of the test.
  static void CreateEverySiblingClass() {
    RegisterDataObjectFactory(&Rydataspace::RyDataObjectFactory());
    // While this scope lives, CreateDataObject makes sibling classes. The two models share type
    // numbers, so without it a number could yield the ledger's class instead.
    Rydataspace::TRyFactoryScope scope;
    for (int typeId = 11; typeId <= 112; ++typeId) {
      // The object is freed at once; only what its creation leaves in the process matters to the
      // tests.
      std::unique_ptr<TBasicDataObject> object(CreateDataObject(static_cast<std::uint16_t>(typeId), false));
    }
  }
};

TEST_F(RyMetadataTest, SharedColumnIdsKeepTheKindOfEachDeclaringClass) {
  CreateEverySiblingClass();
  Zkdataspace::TCustomer ledgerCustomer;
  Zkdataspace::TBookItem entry;
  Rydataspace::TRegularInvoice invoice;
  Rydataspace::TProductQuantity quantity;

  const struct {
    const std::type_info& Class;
    unsigned ColumnId;
    int TypeCode;
    const char* Version;
  } cases[] = {
      {typeid(Rydataspace::TSaleDocument), 202, 3, ""},
      {typeid(Zkdataspace::TCustomer), 202, 6, ""},
      {typeid(Rydataspace::TProductQuantity), 232, 1, ""},
      {typeid(Zkdataspace::TBookItem), 232, 3, ""},
      {typeid(Rydataspace::TProductQuantity), 233, 4, ""},
      {typeid(Zkdataspace::TBookItem), 233, 2, ""},
      {typeid(Rydataspace::TProductQuantity), 234, 2, "RY251KRV13"},
      {typeid(Zkdataspace::TBookItem), 234, 8, ""},
  };
  const TObjectPropertiesIndex& index = TObjectPropertiesIndex::Instance();
  for (const auto& c : cases) {
    // The lookup needs the class that declares the column, so id 202 is asked of TSaleDocument
    // although the object made above is a TRegularInvoice.
    const TObjectMetaProperty* meta = index.Get(c.Class, c.ColumnId);
    ASSERT_NE(meta, nullptr) << c.Class.name() << " " << c.ColumnId;
    EXPECT_EQ(meta->TypeCode, c.TypeCode) << c.Class.name() << " " << c.ColumnId;
    EXPECT_EQ(meta->Version, QByteArray(c.Version)) << c.Class.name() << " " << c.ColumnId;
  }
  // The same kinds read from the columns of live objects, so that the index and the objects are
  // seen to agree.
  EXPECT_EQ(invoice.SaleDataId.GetTypeCode(), 3);
  EXPECT_EQ(ledgerCustomer.Name.GetTypeCode(), 6);
  EXPECT_EQ(quantity.Decimals.GetTypeCode(), 2);
  EXPECT_EQ(quantity.Decimals.GetVersion(), QByteArray("RY251KRV13"));
  EXPECT_EQ(entry.EventDate.GetTypeCode(), 8);
  EXPECT_TRUE(entry.EventDate.GetVersion().isEmpty());

  // No class of either model declares one of its ids twice with different
  // metadata.
  for (const TColumnConflict& conflict : index.Conflicts()) {
    // The name from typeid contains the namespace, so a search for it picks out both models;
    // conflicts of classes elsewhere do not fail the test.
    const std::string name = conflict.DeclaringClass->name();
    EXPECT_EQ(name.find("Rydataspace"), std::string::npos) << name << " " << conflict.ColumnId;
    EXPECT_EQ(name.find("Zkdataspace"), std::string::npos) << name << " " << conflict.ColumnId;
  }
}

TEST_F(RyMetadataTest, LedgerDataFileReadsBackAfterSiblingObjects) {
  CreateEverySiblingClass();
  StoreBook(2019, QStringLiteral("Zakład Usługowy Świt"));
  AddDictionaryCustomer(QStringLiteral("Hurtownia Żółw"), QStringLiteral("5260001246"));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("zk.dat"));
  Store->SaveToFile(path, false);

  auto loaded = LedgerTest::NewStore();
  loaded->LoadFromFile(path);
  EXPECT_EQ(LedgerTest::Saved(*loaded), LedgerTest::Saved(*Store));
  // Two empty stores would also compare equal, so this proves the customer was saved. The bytes
  // are the UTF-8 form of "Żółw".
  EXPECT_TRUE(LedgerTest::Saved(*loaded).contains("Hurtownia \xc5\xbb\xc3\xb3\xc5\x82w"));
}

}  // namespace
