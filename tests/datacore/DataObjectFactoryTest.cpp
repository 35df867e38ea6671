/*
 * Tests the registry that passes object creation and version questions to one default factory. The
 * fixture's tests use a fresh registry and two factories, one for each data model, and switch the
 * default to see which one answers. Memo entries, type 11, are made without asking the default
 * factory. The last test uses the free functions, which work on a single program-wide registry, so
 * it has to put the default back.
 */
#include "datacore/DataObjectFactory.h"

#include "datacore/MemoDictItem.h"
#include "tests/datacore/TestFactories.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A registry of its own with the two data models' factories.
class FactoryRegistryTest : public testing::Test {
protected:
  // The order matters: Ledger goes first and thereby becomes the default that the tests start
  // from.
  void RegisterBoth() {
    ASSERT_TRUE(Registry.Register(&Ledger));
    ASSERT_TRUE(Registry.Register(&Sibling));
  }
  // The registry returns a raw pointer; wrapping it here frees the object when the test is done
  // with it.
  std::unique_ptr<TBasicDataObject> Create(std::uint16_t typeId, bool referential = false) const {
    return std::unique_ptr<TBasicDataObject>(Registry.CreateObject(typeId, referential));
  }

  // The registry is given the addresses of these factories. Being declared after them, it is
  // destroyed before them.
  TLedgerTestFactory Ledger;
  TSiblingTestFactory Sibling;
  TDataObjectFactoryRegistry Registry;
};

TEST_F(FactoryRegistryTest, EmptyRegistryCreatesNothingAndKnowsNothing) {
  EXPECT_EQ(Registry.GetDefault(), nullptr);
  // Even type 11, which no factory has to supply, is not created while the registry is empty.
  EXPECT_EQ(Create(11), nullptr);
  EXPECT_EQ(Create(16), nullptr);
  EXPECT_FALSE(Registry.ColumnExistsInVersion("", "ZK630KRV19"));
  EXPECT_FALSE(Registry.IsKnownDataVersion("ZK630KRV19"));
}

TEST_F(FactoryRegistryTest, FirstRegisteredBecomesTheDefault) {
  RegisterBoth();
  EXPECT_EQ(Registry.GetDefault(), &Ledger);
  // A second registration of the same factory and a null one are both refused, leaving the count
  // at 2 and the default unchanged.
  EXPECT_FALSE(Registry.Register(&Ledger));
  EXPECT_FALSE(Registry.Register(nullptr));
  EXPECT_EQ(Registry.GetCount(), 2);
  EXPECT_EQ(Registry.GetDefault(), &Ledger);
}

TEST_F(FactoryRegistryTest, DefaultChangesOnlyToARegisteredFactory) {
  // Same class as Ledger but another object: what counts is the registered instance, not its type.
  TLedgerTestFactory stranger;
  RegisterBoth();
  EXPECT_FALSE(Registry.SetDefault(&stranger));
  EXPECT_FALSE(Registry.SetDefault(nullptr));
  EXPECT_EQ(Registry.GetDefault(), &Ledger);
  EXPECT_TRUE(Registry.SetDefault(&Sibling));
  EXPECT_EQ(Registry.GetDefault(), &Sibling);
}

TEST_F(FactoryRegistryTest, OnlyTheDefaultFactoryIsAsked) {
  RegisterBoth();
  Registry.SetDefault(&Sibling);
  // Type 42 is known by no factory; 16 by both, each with its own class.
  EXPECT_EQ(Create(42), nullptr);
  EXPECT_NE(dynamic_cast<TSiblingTestCustomer*>(Create(16).get()), nullptr);
  // Ledger could have made type 16, yet it was not called, not even for type 42 that Sibling does
  // not know. The registry does not fall back on other factories.
  EXPECT_EQ(Ledger.CreateObjectCalls, 0);
  Registry.SetDefault(&Ledger);
  auto customer = Create(16, true);
  ASSERT_NE(dynamic_cast<TLedgerTestCustomer*>(customer.get()), nullptr);
  EXPECT_TRUE(customer->Referential);
  EXPECT_EQ(customer->TypeId, 16);
}

TEST_F(FactoryRegistryTest, MemoEntryComesFromTheCoreWhicheverIsDefault) {
  RegisterBoth();
  TDataObjectFactory* const factories[] = {&Ledger, &Sibling};
  for (TDataObjectFactory* factory : factories) {
    Registry.SetDefault(factory);
    auto entry = Create(11, true);
    ASSERT_NE(dynamic_cast<TMemoDictItem*>(entry.get()), nullptr);
    EXPECT_EQ(entry->TypeId, 11);
    EXPECT_EQ(entry->Parent, nullptr);
  }
  // The count stays 0 although Ledger was the default for one of the two rounds, so the entry was
  // made without it.
  EXPECT_EQ(Ledger.CreateObjectCalls, 0);
}

TEST_F(FactoryRegistryTest, SignatureQuestionsGoToTheDefaultInOrder) {
  RegisterBoth();
  // The column's signature comes first and the data's second: a column from ZK100KRV12 exists in
  // ZK630KRV19 data, but not the other way round.
  EXPECT_TRUE(Registry.ColumnExistsInVersion("ZK100KRV12", "ZK630KRV19"));
  EXPECT_FALSE(Registry.ColumnExistsInVersion("ZK630KRV19", "ZK100KRV12"));
  EXPECT_TRUE(Registry.IsKnownDataVersion("ZK400KRV17"));
  EXPECT_FALSE(Registry.IsKnownDataVersion("RY191KRV11"));
  Registry.SetDefault(&Sibling);
  // Equal ordinals pass both ways; the ordinal, not the list order, counts.
  EXPECT_TRUE(Registry.ColumnExistsInVersion("RY240KRV12", "RY194KRV12"));
  EXPECT_TRUE(Registry.ColumnExistsInVersion("RY194KRV12", "RY240KRV12"));
  EXPECT_TRUE(Registry.ColumnExistsInVersion("RY200KRV12", "RY194KRV12"));
  EXPECT_FALSE(Registry.ColumnExistsInVersion("RY194KRV12", "RY200KRV12"));
  // With Sibling as default the signatures of the other model are unknown, so the answer is false.
  EXPECT_FALSE(Registry.ColumnExistsInVersion("RY190KRV10", "ZK630KRV19"));
  EXPECT_FALSE(Registry.IsKnownDataVersion("ZK400KRV17"));
}

// The program's registry behind the free functions.
TEST(ProgramFactoryRegistry, FreeFunctionsUseTheProgramsRegistry) {
  InstallTestFactories();
  // InstallTestFactories has already registered this factory, so registering it again is refused.
  EXPECT_FALSE(RegisterDataObjectFactory(&LedgerTestFactory()));
  EXPECT_EQ(DataObjectFactoryRegistry().GetDefault(), &LedgerTestFactory());
  std::unique_ptr<TBasicDataObject> customer(CreateDataObject(16, false));
  EXPECT_NE(dynamic_cast<TLedgerTestCustomer*>(customer.get()), nullptr);
  EXPECT_TRUE(IsKnownDataVersion("ZK630KRV19"));
  EXPECT_TRUE(ColumnExistsInVersion("", "ZK100KRV12"));

  ASSERT_TRUE(SetDefaultDataObjectFactory(&SiblingTestFactory()));
  std::unique_ptr<TBasicDataObject> sibling(CreateDataObject(16, false));
  EXPECT_NE(dynamic_cast<TSiblingTestCustomer*>(sibling.get()), nullptr);
  EXPECT_FALSE(IsKnownDataVersion("ZK630KRV19"));
  // The registry outlives this test, so the default is restored for whatever runs next in the same
  // process.
  ASSERT_TRUE(SetDefaultDataObjectFactory(&LedgerTestFactory()));
}

}  // namespace
