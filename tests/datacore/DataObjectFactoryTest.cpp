#include "datacore/DataObjectFactory.h"

#include "datacore/MemoDictItem.h"
#include "tests/datacore/TestFactories.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TBasicDataObject> Create(const TDataObjectFactoryRegistry& registry, std::uint16_t typeId,
                                         bool referential = false) {
  return std::unique_ptr<TBasicDataObject>(registry.CreateObject(typeId, referential));
}

TEST(FactoryRegistry, EmptyRegistryCreatesNothingAndKnowsNothing) {
  TDataObjectFactoryRegistry registry;
  EXPECT_EQ(registry.GetDefault(), nullptr);
  EXPECT_EQ(Create(registry, 11), nullptr);
  EXPECT_EQ(Create(registry, 16), nullptr);
  EXPECT_FALSE(registry.ColumnExistsInVersion("", "ZK630KRV19"));
  EXPECT_FALSE(registry.IsKnownDataVersion("ZK630KRV19"));
}

TEST(FactoryRegistry, FirstRegisteredBecomesTheDefault) {
  TLedgerTestFactory ledger;
  TSiblingTestFactory sibling;
  TDataObjectFactoryRegistry registry;
  EXPECT_TRUE(registry.Register(&ledger));
  EXPECT_TRUE(registry.Register(&sibling));
  EXPECT_EQ(registry.GetDefault(), &ledger);
  EXPECT_FALSE(registry.Register(&ledger));
  EXPECT_FALSE(registry.Register(nullptr));
  EXPECT_EQ(registry.GetCount(), 2);
  EXPECT_EQ(registry.GetDefault(), &ledger);
}

TEST(FactoryRegistry, DefaultChangesOnlyToARegisteredFactory) {
  TLedgerTestFactory ledger;
  TSiblingTestFactory sibling;
  TLedgerTestFactory stranger;
  TDataObjectFactoryRegistry registry;
  registry.Register(&ledger);
  registry.Register(&sibling);
  EXPECT_FALSE(registry.SetDefault(&stranger));
  EXPECT_FALSE(registry.SetDefault(nullptr));
  EXPECT_EQ(registry.GetDefault(), &ledger);
  EXPECT_TRUE(registry.SetDefault(&sibling));
  EXPECT_EQ(registry.GetDefault(), &sibling);
}

TEST(FactoryRegistry, OnlyTheDefaultFactoryIsAsked) {
  TLedgerTestFactory ledger;
  TSiblingTestFactory sibling;
  TDataObjectFactoryRegistry registry;
  registry.Register(&sibling);
  registry.Register(&ledger);
  // Type 42 is known by no factory; 16 by both, each with its own class.
  EXPECT_EQ(Create(registry, 42), nullptr);
  EXPECT_NE(dynamic_cast<TSiblingTestCustomer*>(Create(registry, 16).get()), nullptr);
  EXPECT_EQ(ledger.CreateObjectCalls, 0);
  registry.SetDefault(&ledger);
  auto customer = Create(registry, 16, true);
  ASSERT_NE(dynamic_cast<TLedgerTestCustomer*>(customer.get()), nullptr);
  EXPECT_TRUE(customer->Referential);
  EXPECT_EQ(customer->TypeId, 16);
}

TEST(FactoryRegistry, MemoEntryComesFromTheCoreWhicheverIsDefault) {
  TLedgerTestFactory ledger;
  TSiblingTestFactory sibling;
  TDataObjectFactoryRegistry registry;
  registry.Register(&ledger);
  registry.Register(&sibling);
  for (TDataObjectFactory* factory : {static_cast<TDataObjectFactory*>(&ledger), static_cast<TDataObjectFactory*>(&sibling)}) {
    registry.SetDefault(factory);
    auto entry = Create(registry, 11, true);
    ASSERT_NE(dynamic_cast<TMemoDictItem*>(entry.get()), nullptr);
    EXPECT_EQ(entry->TypeId, 11);
    EXPECT_EQ(entry->Parent, nullptr);
  }
  EXPECT_EQ(ledger.CreateObjectCalls, 0);
}

TEST(FactoryRegistry, SignatureQuestionsGoToTheDefaultInOrder) {
  TLedgerTestFactory ledger;
  TSiblingTestFactory sibling;
  TDataObjectFactoryRegistry registry;
  registry.Register(&ledger);
  registry.Register(&sibling);
  EXPECT_TRUE(registry.ColumnExistsInVersion("ZK100KRV12", "ZK630KRV19"));
  EXPECT_FALSE(registry.ColumnExistsInVersion("ZK630KRV19", "ZK100KRV12"));
  EXPECT_TRUE(registry.IsKnownDataVersion("ZK400KRV17"));
  EXPECT_FALSE(registry.IsKnownDataVersion("RY191KRV11"));
  registry.SetDefault(&sibling);
  // Equal ordinals pass both ways; the ordinal, not the list order, counts.
  EXPECT_TRUE(registry.ColumnExistsInVersion("RY240KRV12", "RY194KRV12"));
  EXPECT_TRUE(registry.ColumnExistsInVersion("RY194KRV12", "RY240KRV12"));
  EXPECT_TRUE(registry.ColumnExistsInVersion("RY200KRV12", "RY194KRV12"));
  EXPECT_FALSE(registry.ColumnExistsInVersion("RY194KRV12", "RY200KRV12"));
  EXPECT_FALSE(registry.ColumnExistsInVersion("RY190KRV10", "ZK630KRV19"));
  EXPECT_FALSE(registry.IsKnownDataVersion("ZK400KRV17"));
}

// The program's registry behind the free functions.
TEST(ProgramFactoryRegistry, FreeFunctionsUseTheProgramsRegistry) {
  InstallTestFactories();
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
  ASSERT_TRUE(SetDefaultDataObjectFactory(&LedgerTestFactory()));
}

}  // namespace
