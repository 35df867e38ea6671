/*
 * These tests create ledger objects through the factory by numeric type id and compare each one
 * with a table of expected class, property ids and sub-object count. The table is shared by the
 * tests on class identity, property order, bare objects, versioned properties and metadata
 * conflicts, so a wrong row shows up in several of them. The remaining tests look at relations:
 * which property links a sub-object or a list item to its owner, which stored records have a fixed
 * id, and which type ids give no object. One test goes through a registry instead, to see the
 * ledger factory work together with the inherited creation.
 */
#include "ledger/ZkDataObjectFactory.h"

#include "datacore/BasicObjectList.h"
#include "datacore/MemoDictItem.h"
#include "datacore/ObjectPropertiesIndex.h"
#include "ledger/BasicDocument.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/BookMonth.h"
#include "ledger/BookSummary.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Customer.h"
#include "ledger/Declaration.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "ledger/InternalReceipt.h"
#include "ledger/Partner.h"
#include "ledger/Payroll.h"
#include "ledger/StockTaking.h"
#include "ledger/VatRecord.h"
#include "ledger/VatRegister.h"
#include "ledger/ZkObjectTypes.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;
using LedgerTest::Create;

// A function template rather than a direct cast, so that its instances can be stored as plain
// function pointers in the table. It accepts derived classes too: a TInternalReceipt would also
// pass as a TBasicDocument. That is why the tests compare TypeId besides. A null object gives
// false.
template <class T>
bool IsA(const TBasicDataObject* object) {
  return dynamic_cast<const T*>(object) != nullptr;
}

// One ledger class: its type id, how to recognise it, its own property ids
// (those of its base included) and the sub-objects a complete object has.
struct TClassCase {
  std::uint16_t TypeId;
  const char* Name;
  bool (*Is)(const TBasicDataObject*);
  // Pairs of first and last id, both included, in declaration order: {{232, 249}, {1008, 1008}}
  // stands for 232 to 249 and then 1008. An empty list means that the class declares no property
  // at all, and that is checked as well.
  std::vector<std::pair<unsigned, unsigned>> PropertyRanges;
  // The count for an object created complete; the bare count is not kept here, as the test on bare
  // objects works it out from the type id.
  int SubObjects;
};

const std::vector<TClassCase>& ClassCases() {
  // Built on the first call and then shared by reference. A new ledger class needs a row here,
  // since the tests that loop over this table cover nothing that is not listed.
  static const std::vector<TClassCase> cases = {
      {16, "TCustomer", IsA<TCustomer>, {{202, 204}}, 0},
      {17, "TCustomersDirItem", IsA<TCustomersDirItem>, {{222, 222}}, 0},
      {18, "TBookItem", IsA<TBookItem>, {{232, 249}, {1008, 1008}, {1035, 1035}}, 2},
      {19, "TVatItem", IsA<TVatItem>, {{262, 268}, {1050, 1050}}, 0},
      {20, "TBookMonth", IsA<TBookMonth>, {{282, 285}}, 1},
      {21, "TBook", IsA<TBook>, {{302, 316}}, 2},
      {22, "TCompany", IsA<TCompany>, {{332, 351}}, 2},
      {23, "TPartner", IsA<TPartner>, {{402, 420}}, 1},
      {24, "TEquipmentRecordItem", IsA<TEquipmentRecordItem>, {{442, 451}}, 0},
      {25, "TEquipmentRecord", IsA<TEquipmentRecord>, {}, 1},
      {26, "TVatRegister", IsA<TVatRegister>, {}, 1},
      {27, "TVatRegisterRecord", IsA<TVatRegisterRecord>, {{482, 497}}, 0},
      {28, "TDeclarationData", IsA<TDeclarationData>, {}, 0},
      {29, "TDeclaration", IsA<TDeclaration>, {{542, 542}}, 1},
      {32, "TBasicDocumentData", IsA<TBasicDocumentData>, {{662, 666}}, 0},
      {33, "TBasicDocument", IsA<TBasicDocument>, {{682, 682}}, 1},
      {34, "TInternalReceiptData", IsA<TInternalReceiptData>, {{702, 704}}, 0},
      {35, "TInternalReceipt", IsA<TInternalReceipt>, {{682, 682}, {722, 722}}, 2},
      {36, "TBookItemTemplate", IsA<TBookItemTemplate>, {{742, 743}}, 1},
      {37, "TContributionMonth", IsA<TContributionMonth>, {{762, 767}}, 0},
      {38, "TContributions", IsA<TContributions>, {{782, 785}}, 1},
      {39, "TFixedAssetsRecord", IsA<TFixedAssetsRecord>, {}, 1},
      {40, "TFixedAsset", IsA<TFixedAsset>, {{822, 841}}, 1},
      {41, "TDepreciationYear", IsA<TDepreciationYear>, {{852, 858}}, 1},
      {42, "TDepreciationMonth", IsA<TDepreciationMonth>, {{872, 875}, {1020, 1020}}, 0},
      {43, "TVatRecord", IsA<TVatRecord>, {{892, 900}}, 1},
      {44, "TEmployee", IsA<TEmployee>, {{912, 930}, {1004, 1004}}, 1},
      {45, "TSalary", IsA<TSalary>, {{942, 957}, {1011, 1011}}, 1},
      {46, "TEmployeeContributionMonth", IsA<TEmployeeContributionMonth>, {{972, 991}, {1012, 1012}, {1040, 1045}}, 1},
      {47, "TEmployeeContributionYear", IsA<TEmployeeContributionYear>, {{1002, 1003}}, 1},
      {48, "TPayroll", IsA<TPayroll>, {}, 1},
      {49, "TIncidentalSalaryItem", IsA<TIncidentalSalaryItem>, {{1052, 1058}}, 0},
      {50, "TCostUpdateReceiptData", IsA<TCostUpdateReceiptData>, {{1072, 1076}}, 0},
      {51, "TCostUpdateReceipt", IsA<TCostUpdateReceipt>, {{682, 682}, {1092, 1092}}, 2},
      {58, "TStockTakingInfoItem", IsA<TStockTakingInfoItem>, {{1102, 1108}}, 0},
      {59, "TStockTakingTable", IsA<TStockTakingTable>, {{1122, 1122}}, 1},
      {60, "TBookSummary", IsA<TBookSummary>, {{1142, 1151}}, 0},
  };
  return cases;
}

std::vector<unsigned> PropertyIds(const TBasicDataObject& object) {
  std::vector<unsigned> ids;
  // Keeps the order in which the object lists its properties, so comparing the result with another
  // vector checks the order and not just the membership.
  for (int i = 0; i < object.GetPropertyCount(); ++i) {
    ids.push_back(object.GetProperty(i)->ColumnId);
  }
  return ids;
}

TEST(ZkDataObjectFactoryTest, EveryTypeIdCreatesItsClass) {
  for (const TClassCase& row : ClassCases()) {
    SCOPED_TRACE(row.Name);
    for (bool bare : {false, true}) {
      const auto object = Create(row.TypeId, bare);
      // Fatal, because the next lines dereference the object. A type id that gives null therefore
      // ends the whole test, and the rows after it are not tried.
      ASSERT_NE(object, nullptr);
      EXPECT_TRUE(row.Is(object.get()));
      EXPECT_EQ(object->TypeId, row.TypeId);
      EXPECT_EQ(object->Parent, nullptr);
      EXPECT_EQ(object->LinkColumn, 0);
      EXPECT_FALSE(object->Referential);
      EXPECT_FALSE(object->Inserted);
      // A fresh object counts as changed but not as inserted, and this holds for bare objects as
      // for complete ones.
      EXPECT_TRUE(object->Changed);
    }
  }
}

TEST(ZkDataObjectFactoryTest, DeclaresThePropertyBlocksInOrder) {
  for (const TClassCase& row : ClassCases()) {
    SCOPED_TRACE(row.Name);
    std::vector<unsigned> expected;
    for (const auto& [first, last] : row.PropertyRanges) {
      // Expands the inclusive ranges one id at a time. For TInternalReceipt, {682, 682} and {722,
      // 722} give 682, 722: the id of the document base comes before the receipt's own.
      for (unsigned id = first; id <= last; ++id) {
        expected.push_back(id);
      }
    }
    EXPECT_EQ(PropertyIds(*Create(row.TypeId)), expected);
  }
}

TEST(ZkDataObjectFactoryTest, BareObjectsHaveNoSubObjects) {
  for (const TClassCase& row : ClassCases()) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Create(row.TypeId)->GetSubObjectCount(), row.SubObjects);
    const auto bare = Create(row.TypeId, true);
    // A VAT register exists only with its rows.
    EXPECT_EQ(bare->GetSubObjectCount(), row.TypeId == ZkType::VatRegister ? 1 : 0);
    // A VAT register asked for as bare still reports Bare as false, because it is built with its
    // rows anyway. The other classes in the table report true.
    EXPECT_EQ(bare->Bare, row.TypeId != ZkType::VatRegister);
  }
}

TEST(ZkDataObjectFactoryTest, LedgerEntryOwnsCustomerAndVatRecordUnlessBare) {
  const auto made = Create(ZkType::BookItem);
  const auto* entry = dynamic_cast<const TBookItem*>(made.get());
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->Customer, nullptr);
  ASSERT_NE(entry->VatRecord, nullptr);
  EXPECT_EQ(entry->Customer->Parent, entry);
  // 242 and 244 are properties of the entry itself, inside its block 232 to 249. The sub-object
  // stores the id of the owner's property that refers to it, and IsLinkColumn below has to agree
  // for the same two ids.
  EXPECT_EQ(entry->Customer->LinkColumn, 242);
  EXPECT_EQ(entry->VatRecord->LinkColumn, 244);
  EXPECT_TRUE(entry->Customer->Name.IsEmpty());
  ASSERT_NE(entry->VatRecord->Items, nullptr);
  // The VAT record comes with an items list that exists but is empty, so callers can add lines
  // without creating the list first.
  EXPECT_EQ(entry->VatRecord->Items->GetCount(), 0);
  EXPECT_TRUE(entry->IsLinkColumn(242));
  EXPECT_TRUE(entry->IsLinkColumn(244));

  const auto bareMade = Create(ZkType::BookItem, true);
  const auto* bare = dynamic_cast<const TBookItem*>(bareMade.get());
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->Customer, nullptr);
  EXPECT_EQ(bare->VatRecord, nullptr);
}

TEST(ZkDataObjectFactoryTest, ListsAreLinkedByTheItemsProperty) {
  struct TListCase {
    std::uint16_t Owner;
    std::uint16_t ItemType;
    // A property of the item class, not of the owner, and not always the first of its block:
    // equipment items declare 442 to 451 and link by 450.
    std::uint16_t Link;
  };
  const TListCase lists[] = {
      {ZkType::BookMonth, 18, 232}, {ZkType::VatRecord, 19, 262}, {ZkType::Book, 20, 282},
      {ZkType::Company, 23, 402},   {ZkType::EquipmentRecord, 24, 450}, {ZkType::Contributions, 37, 767},
      {ZkType::FixedAssetsRecord, 40, 840}, {ZkType::FixedAsset, 41, 853}, {ZkType::DepreciationYear, 42, 875},
      {ZkType::Payroll, 44, 930}, {ZkType::EmployeeContributionYear, 46, 990}, {ZkType::Salary, 47, 1003},
      {ZkType::EmployeeContributionMonth, 49, 1058}, {ZkType::StockTakingTable, 58, 1102},
      {ZkType::VatRegister, 27, 497},
  };
  for (const TListCase& row : lists) {
    SCOPED_TRACE(row.Owner);
    const auto owner = Create(row.Owner);
    // A sub-object that is found but is not a list turns into null here, so the assertion below
    // covers both a missing and a wrongly typed one. The pointer is borrowed from the owner, which
    // has to stay alive while the list is inspected.
    const auto* list = dynamic_cast<const TBasicObjectList*>(owner->FindSubObject(row.ItemType, 0, false));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->LinkColumn, row.Link);
    EXPECT_EQ(list->ParentTypeColumn, 0u);
    // Every item class declares the property that links it to the owner.
    EXPECT_GE(Create(row.ItemType)->IndexOfProperty(row.Link), 0);
  }
}

TEST(ZkDataObjectFactoryTest, ReceiptsCarryTheirOwnTypeIdOverTheDocumentBase) {
  for (std::uint16_t typeId : {ZkType::InternalReceipt, ZkType::CostUpdateReceipt}) {
    const auto made = Create(typeId);
    const auto* receipt = dynamic_cast<const TBasicDocument*>(made.get());
    ASSERT_NE(receipt, nullptr);
    // The type id must be the receipt's own although the object is seen through its base class.
    // The shared document part keeps the type id BasicDocumentData and is linked by 682 in both
    // receipts.
    EXPECT_EQ(receipt->TypeId, typeId);
    ASSERT_NE(receipt->DocumentData, nullptr);
    EXPECT_EQ(receipt->DocumentData->TypeId, ZkType::BasicDocumentData);
    EXPECT_EQ(receipt->DocumentData->LinkColumn, 682);
  }
}

TEST(ZkDataObjectFactoryTest, SingleStoredRecordsHaveIdOne) {
  for (std::uint16_t typeId : {ZkType::EquipmentRecord, ZkType::FixedAssetsRecord, ZkType::Payroll}) {
    // Two separate creations of one type both give id 1, so the id is fixed and not taken from a
    // counter.
    EXPECT_EQ(Create(typeId)->Id, 1u) << typeId;
    EXPECT_EQ(Create(typeId, true)->Id, 1u) << typeId;
  }
}

TEST(ZkDataObjectFactoryTest, CreatesNothingOutsideItsTable) {
  // The VAT-7 data and declarations come with the declarations subsystem;
  // type 11 is the data core's, made by the inherited creation.
  for (unsigned typeId : {0u, 1u, 11u, 15u, 30u, 31u, 52u, 53u, 54u, 55u, 56u, 57u, 61u, 62u, 100u, 65535u}) {
    for (bool bare : {false, true}) {
      // Null is the expected answer for an unknown id, not an exception, whether bare or not. The
      // largest id tried, 65535, still fits the 16-bit type id, so the cast changes none of them.
      EXPECT_EQ(Create(static_cast<std::uint16_t>(typeId), bare), nullptr) << typeId;
    }
  }
}

TEST(ZkDataObjectFactoryTest, RegistryMakesTheMemoEntryBeforeTheLedgerClasses) {
  TDataObjectFactoryRegistry registry;
  ASSERT_TRUE(registry.Register(&ZkDataObjectFactory()));
  // CreateObject returns a raw pointer that the caller owns, hence the unique_ptr around it.
  const std::unique_ptr<TBasicDataObject> memo(registry.CreateObject(11, false));
  EXPECT_NE(dynamic_cast<TMemoDictItem*>(memo.get()), nullptr);
  const std::unique_ptr<TBasicDataObject> customer(registry.CreateObject(16, false));
  EXPECT_NE(dynamic_cast<TCustomer*>(customer.get()), nullptr);
  EXPECT_TRUE(registry.IsKnownDataVersion("ZK630KRV19"));
  // A column that came with ZK510KRV18 is not part of data in the older format ZK500KRV18.
  EXPECT_FALSE(registry.ColumnExistsInVersion("ZK510KRV18", "ZK500KRV18"));
}

// Properties whose column is stored only since a later format, so that data of
// older formats is read without them.
TEST(ZkDataObjectFactoryTest, VersionedPropertiesCarryTheirFormat) {
  const std::map<unsigned, QByteArray> versions = {
      {239, "ZK400KRV17"}, {312, "ZK400KRV17"}, {896, "ZK410KRV17"}, {351, "ZK500KRV18"},
      {899, "ZK500KRV18"}, {900, "ZK500KRV18"}, {248, "ZK510KRV18"}, {249, "ZK510KRV18"},
      {957, "ZK620KRV19"}, {991, "ZK620KRV19"}, {854, "ZK640KRV19"}, {855, "ZK640KRV19"},
      {856, "ZK640KRV19"}, {857, "ZK640KRV19"}, {1004, "ZK640KRV19"}, {1008, "ZK640KRV19"},
      {841, "ZK650KRV19"}, {858, "ZK650KRV19"}, {1011, "ZK660KRV19"}, {1012, "ZK660KRV19"},
      {1020, "ZK670KRV19"}, {1035, "ZK670KRV19"}, {1040, "ZK670KRV19"}, {1041, "ZK670KRV19"},
      {1042, "ZK670KRV19"}, {1043, "ZK670KRV19"}, {1044, "ZK670KRV19"}, {1045, "ZK670KRV19"},
      {1050, "ZK670KRV19"},
  };
  // Collects the versioned ids that were really met. Without the size check at the end, an entry
  // of the map that no class declares would go unnoticed.
  std::set<unsigned> seen;
  for (const TClassCase& row : ClassCases()) {
    const auto object = Create(row.TypeId);
    for (int i = 0; i < object->GetPropertyCount(); ++i) {
      const TObjectProperty* property = object->GetProperty(i);
      const auto found = versions.find(property->ColumnId);
      // An id missing from the map must carry an empty version, so the check works both ways: a
      // version that is lost and a version that was added without a map entry both fail.
      EXPECT_EQ(property->GetVersion(), found != versions.end() ? found->second : QByteArray())
          << row.Name << ' ' << property->ColumnId;
      EXPECT_TRUE(property->GetSecondMetaText().isEmpty());
      if (found != versions.end()) {
        seen.insert(property->ColumnId);
      }
    }
  }
  EXPECT_EQ(seen.size(), versions.size());
}

// Every class of the model built complete and bare, once each: no class
// declares one column id twice with different metadata, and no object holds
// two properties of one id (the object XML finds properties by id).
TEST(ZkDataObjectFactoryTest, PropertyMetadataHasNoConflicts) {
  for (const TClassCase& row : ClassCases()) {
    for (bool bare : {false, true}) {
      const auto object = Create(row.TypeId, bare);
      const std::vector<unsigned> ids = PropertyIds(*object);
      // The set drops repeated ids, so the two sizes differ as soon as one object holds an id
      // twice.
      EXPECT_EQ(std::set<unsigned>(ids.begin(), ids.end()).size(), ids.size()) << row.Name;
    }
  }
  // Read after the loop, once each class has been built in both forms. The failures are not fatal,
  // so every conflict is listed in one run.
  for (const TColumnConflict& conflict : TObjectPropertiesIndex::Instance().Conflicts()) {
    ADD_FAILURE() << conflict.DeclaringClass->name() << " declares " << conflict.ColumnId << " twice";
  }
}

}  // namespace
