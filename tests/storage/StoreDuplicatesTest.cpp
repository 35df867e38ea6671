// Duplicate checks of the store in its four modes, over all stored objects
// of a type or only over those its dictionary records.
#include "storage/DBStorageCore.h"

#include "datacore/DuplicationParams.h"
#include "tests/storage/StorageTestSupport.h"

namespace StorageTest {
namespace {

class StoreDuplicatesTest : public StoreTest {
protected:
  // Customers 1 "Alfa" (VAT id 111), 2 "Beta", 3 "Alfa" (VAT id 111); only 3
  // is recorded in the dictionary.
  void SetUp() override {
    AddCustomer(QStringLiteral("Alfa"), QStringLiteral("111"));
    AddCustomer(QStringLiteral("Beta"));
    TCustomer third;
    third.Name = QStringLiteral("Alfa");
    third.VatId = QStringLiteral("111");
    Store->AddObject(&third);
    const std::uint32_t param = 1;
    Store->StoreLinkedObject(&third, &param);
  }

  // A new customer that duplicates 1 and 3.
  static std::unique_ptr<TCustomer> Candidate() {
    auto customer = std::make_unique<TCustomer>();
    customer->Name = QStringLiteral("Alfa sp. z o.o.");
    customer->VatId = QStringLiteral("111");
    customer->StoreColumns.Include(0);
    return customer;
  }
  QString NameOf(std::uint32_t id) const {
    return Container(CustomerType)->FindById(id)->FindProperty(202)->AsString();
  }
};

TEST_F(StoreDuplicatesTest, ModesOverEveryStoredObject) {
  struct TCase {
    const char* Name;
    std::uint32_t Mode;
    std::uint32_t Result;
    std::vector<std::uint32_t> Left;
  };
  const TCase cases[] = {
      {"NoCheck", 0, 0, {1, 2, 3}},
      {"UnknownMode", 7, 0, {1, 2, 3}},
      {"DeleteExisting", 2, 0, {2}},
      {"OverwriteExisting", 3, 1, {1, 2, 3}},
  };
  const QByteArray initial = Saved();
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    Load(*Store, initial);
    auto candidate = Candidate();
    const TDuplicationParams params{row.Mode, 0};
    EXPECT_EQ(Store->CheckDuplicates(candidate.get(), &params), row.Result);
    EXPECT_EQ(IdsOf(Container(CustomerType)), row.Left);
  }
  EXPECT_EQ(NameOf(1), QStringLiteral("Alfa sp. z o.o."));
  EXPECT_EQ(NameOf(3), QStringLiteral("Alfa sp. z o.o."));
  EXPECT_EQ(NameOf(2), QStringLiteral("Beta"));
}

TEST_F(StoreDuplicatesTest, RefusalAndTheObjectItself) {
  auto candidate = Candidate();
  const TDuplicationParams refuse{1, 0};
  EXPECT_STORE_ERROR(Store->CheckDuplicates(candidate.get(), &refuse), Dbstorage::ErrorDuplicatedObject);
  EXPECT_EQ(Store->CheckDuplicates(candidate.get(), nullptr), 0u);

  // On an update the stored copy of the object itself is no duplicate.
  TCustomer beta;
  beta.Id = 2;
  beta.Name = QStringLiteral("Beta");
  EXPECT_EQ(Store->CheckDuplicates(&beta, &refuse), 0u);
  const TDuplicationParams overwrite{3, 0};
  EXPECT_EQ(Store->CheckDuplicates(&beta, &overwrite), 0u);
}

TEST_F(StoreDuplicatesTest, DictionaryScopeComparesOnlyRecordedObjects) {
  auto candidate = Candidate();
  std::vector<std::uint32_t> ids;
  Store->FindDuplicates(candidate.get(), TDuplicationParams{2, 1}, ids);
  EXPECT_EQ(ids, std::vector<std::uint32_t>{3});
  ids.clear();
  Store->FindDuplicates(candidate.get(), TDuplicationParams{2, 0}, ids);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 3}));
  // A dictionary entry whose object is gone is passed over.
  Container(CustomerType)->RemoveObject(Container(CustomerType)->FindById(3));
  ids.clear();
  Store->FindDuplicates(candidate.get(), TDuplicationParams{2, 1}, ids);
  EXPECT_TRUE(ids.empty());
}

}  // namespace
}  // namespace StorageTest
