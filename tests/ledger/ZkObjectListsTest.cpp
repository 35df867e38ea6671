// The typed item lists of every one-to-many relation of the ledger.
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Contributions.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "ledger/Partner.h"
#include "ledger/Payroll.h"
#include "ledger/StockTaking.h"
#include "ledger/VatRecord.h"
#include "ledger/VatRegister.h"
#include "ledger/ZkObjectTypes.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using namespace Zkdataspace;

// Tests for the specific list class. A plain TBasicObjectList that happens to hold the right item
// type does not pass, which the cast to the base class in the test below could not tell.
template <class TList>
bool IsListOf(const TBasicDataObject* list) {
  return dynamic_cast<const TList*>(list) != nullptr;
}

// A list class with its item type as the template gives it, its query, its
// owner's type and the item property that links the items to the owner.
struct TListCase {
  const char* Name;
  bool (*Is)(const TBasicDataObject*);
  std::uint16_t ItemType;
  std::uint32_t QueryId;
  std::uint16_t Owner;
  std::uint16_t Link;
};

// Item types and query ids run separately: type 20 is loaded by query 22, while query 20 loads
// type 18. The lists of stock-taking items and VAT register rows expect query id 0, yet they must
// still return a query object.
const TListCase ListCases[] = {
    {"TBookItemsList", IsListOf<TBookItemsList>, 18, 20, ZkType::BookMonth, 232},
    {"TVatItemsList", IsListOf<TVatItemsList>, 19, 21, ZkType::VatRecord, 262},
    {"TBookMonthsList", IsListOf<TBookMonthsList>, 20, 22, ZkType::Book, 282},
    {"TPartnersList", IsListOf<TPartnersList>, 23, 23, ZkType::Company, 402},
    {"TEquipmentRecordItemsList", IsListOf<TEquipmentRecordItemsList>, 24, 28, ZkType::EquipmentRecord, 450},
    {"TContributionMonthsList", IsListOf<TContributionMonthsList>, 37, 37, ZkType::Contributions, 767},
    {"TFixedAssetsList", IsListOf<TFixedAssetsList>, 40, 38, ZkType::FixedAssetsRecord, 840},
    {"TDepreciationYearsList", IsListOf<TDepreciationYearsList>, 41, 39, ZkType::FixedAsset, 853},
    {"TDepreciationMonthsList", IsListOf<TDepreciationMonthsList>, 42, 40, ZkType::DepreciationYear, 875},
    {"TEmployeesList", IsListOf<TEmployeesList>, 44, 43, ZkType::Payroll, 930},
    {"TEmployeeContributionMonthsList", IsListOf<TEmployeeContributionMonthsList>, 46, 41,
     ZkType::EmployeeContributionYear, 990},
    {"TEmployeeContributionYearsList", IsListOf<TEmployeeContributionYearsList>, 47, 42, ZkType::Salary, 1003},
    {"TIncidentalSalaryItemsList", IsListOf<TIncidentalSalaryItemsList>, 49, 44, ZkType::EmployeeContributionMonth,
     1058},
    {"TStockTakingInfoItemsList", IsListOf<TStockTakingInfoItemsList>, 58, 0, ZkType::StockTakingTable, 1102},
    {"TVatRegisterRecordsList", IsListOf<TVatRegisterRecordsList>, 27, 0, ZkType::VatRegister, 497},
};

class ZkObjectListsTest : public testing::Test {
protected:
  // Some tests below construct lists and owners directly instead of going through Create, so the
  // ledger factory is put in place before each test.
  void SetUp() override { LedgerTest::UseLedgerFactory(); }
};

TEST_F(ZkObjectListsTest, OwnersHoldTheirListsAndListsMakeTheirItems) {
  for (const TListCase& row : ListCases) {
    SCOPED_TRACE(row.Name);
    const auto owner = LedgerTest::Create(row.Owner);
    auto* list = dynamic_cast<TBasicObjectList*>(owner->FindSubObject(row.ItemType, 0, false));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(row.Is(list));
    EXPECT_EQ(list->Parent, owner.get());
    EXPECT_EQ(list->LinkColumn, row.Link);
    EXPECT_EQ(list->ParentTypeColumn, 0u);
    EXPECT_EQ(list->GetQuery()->GetQueryId(), row.QueryId);

    TBasicDataObject* item = list->AddNewItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->TypeId, row.ItemType);
    // The item's parent is the list and not the owner. From an item the owner is reached in two
    // steps, through the list's own Parent.
    EXPECT_EQ(item->Parent, list);
    EXPECT_FALSE(item->Bare);
    // The item class declares the property that links it to the owner.
    EXPECT_NE(item->FindProperty(row.Link), nullptr);
  }
}

TEST_F(ZkObjectListsTest, BooksListStandsAlone) {
  TBooksList books;
  EXPECT_EQ(books.Parent, nullptr);
  EXPECT_EQ(books.TypeId, ZkType::Book);
  EXPECT_EQ(books.GetQuery()->GetQueryId(), 26u);
  TBook* book = books.AddNewItem();
  ASSERT_NE(book, nullptr);
  // An item made by a list is complete: the new book already has its months and its company.
  EXPECT_NE(book->Months, nullptr);
  EXPECT_NE(book->Company, nullptr);
}

TEST_F(ZkObjectListsTest, TypedAccessorsCountDeletedItemsOrSkipThem) {
  TBookMonth month;
  TBookItemsList& entries = *month.Items;
  TBookItem* a = entries.AddNewItem();
  TBookItem* b = entries.AddNewItem();
  TBookItem* c = entries.AddNewItem();
  ASSERT_NE(c, nullptr);
  // After these lines the list holds a with id 5, b with id 6 and deleted, and c still with id 0.
  // Counted with deleted items, index 1 is b; counted without them, index 1 is c and index 2 is
  // past the end. An index past the end gives null, and the search by id still finds deleted
  // items.
  a->Id = 5;
  b->Id = 6;
  b->Deleted = true;

  EXPECT_EQ(entries.GetItem(1), b);
  EXPECT_EQ(entries.GetActiveItem(1), c);
  EXPECT_EQ(entries.GetActiveItem(2), nullptr);
  EXPECT_EQ(entries.GetItem(3), nullptr);
  EXPECT_EQ(entries.FindItemById(6), b);
  EXPECT_EQ(entries.FindItemById(7), nullptr);
  // Id 0 finds the first item not stored yet.
  EXPECT_EQ(entries.FindItemById(0), c);
  // Inserting at 0 moves the others up by one. The new item also has id 0 and now stands before c,
  // so the search for id 0 returns it instead.
  TBookItem* inserted = entries.InsertNewItem(0);
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(entries.GetItem(0), inserted);
  EXPECT_EQ(entries.FindItemById(0), inserted);
}

TEST_F(ZkObjectListsTest, ListItemsOfTheRightTypeOnly) {
  TVatRecord record;
  // The list takes over the item passed as a bare pointer.
  record.Items->AddItem(new TVatItem());
  EXPECT_EQ(record.Items->GetCount(), 1);
  // A typed list takes no item of another type.
  auto stranger = std::make_unique<TBookItem>();
  // The refused item is not taken over: its Parent stays null and the unique_ptr remains its
  // owner. If the list kept it as well, it would be deleted twice.
  record.Items->AddItem(stranger.get());
  EXPECT_EQ(record.Items->GetCount(), 1);
  EXPECT_EQ(stranger->Parent, nullptr);
}

}  // namespace
