/*
 * Checks how typed properties of data objects declare themselves and how they read, convert and
 * stream their values. Constructing a property with an owner adds it to that owner's list and
 * makes its kind and version available in TObjectPropertiesIndex under the declaring class and
 * column id. The index is one instance shared by the whole run, so entries and conflicts from one
 * test are still there for the next, and the checks therefore ask about one class at a time. The
 * later tests write and read values through in-memory buffers, where the data's format signature
 * decides whether a property takes any bytes.
 */
#include "datacore/ObjectProperty.h"

#include "datacore/ObjectPropertiesIndex.h"
#include "tests/datacore/TestFactories.h"
#include "tests/datacore/TestProperties.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>

namespace {

const TObjectMetaProperty* MetaOf(const std::type_info& declaringClass, unsigned columnId) {
  return TObjectPropertiesIndex::Instance().Get(declaringClass, columnId);
}

// Counts one class only, because the shared index also holds the clash that another test provokes
// on purpose. The type_info objects are compared by value, since one type may have more than one
// type_info address.
int ConflictsOf(const std::type_info& declaringClass) {
  int count = 0;
  for (const TColumnConflict& conflict : TObjectPropertiesIndex::Instance().Conflicts()) {
    count += *conflict.DeclaringClass == declaringClass ? 1 : 0;
  }
  return count;
}

class PropertyTest : public testing::Test {
protected:
  // Runs before each test body, so the factories are in place before that test constructs its
  // first property.
  void SetUp() override { InstallTestFactories(); }
};

TEST_F(PropertyTest, DeclarationCarriesIdKindAndVersion) {
  TLedgerTestCustomer customer;
  EXPECT_EQ(customer.GetPropertyCount(), 3);
  EXPECT_EQ(customer.GetProperty(0), &customer.Number);
  EXPECT_EQ(customer.GetProperty(2), &customer.Since);
  EXPECT_EQ(customer.Name.ColumnId, 203);
  EXPECT_EQ(customer.Name.GetTypeCode(), 6);
  EXPECT_EQ(customer.Since.GetTypeCode(), 2);
  EXPECT_EQ(customer.Since.GetVersion(), "ZK400KRV17");
  EXPECT_TRUE(customer.Number.GetVersion().isEmpty());
  EXPECT_TRUE(customer.Number.GetSecondMetaText().isEmpty());
  const TObjectMetaProperty* meta = MetaOf(typeid(TLedgerTestCustomer), 204);
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->TypeCode, 2);
  EXPECT_EQ(meta->Version, "ZK400KRV17");
  EXPECT_EQ(MetaOf(typeid(TLedgerTestCustomer), 205), nullptr);
}

TEST_F(PropertyTest, SecondTextIsKeptAsDeclared) {
  TBasicDataObject owner(0, nullptr, 0, false);
  TTestIntegerProperty stamped(&owner, 0, 1890, "RY340KRV19", "MQ142KRV19");
  EXPECT_EQ(stamped.GetSecondMetaText(), "MQ142KRV19");
}

// Metadata lives once per declaration, not per object: every object of a class,
// and every class declaring the same kind and version, shares one entry.
TEST_F(PropertyTest, ObjectsOfAClassShareTheirMetadata) {
  TLedgerTestCustomer first;
  auto second = std::make_unique<TLedgerTestCustomer>();
  // Addresses are compared, not texts: two separate copies of the same version would be equal but
  // would not prove sharing.
  EXPECT_EQ(&first.Since.GetVersion(), &second->Since.GetVersion());
  EXPECT_EQ(&first.Number.GetVersion(), &second->Number.GetVersion());
  EXPECT_EQ(ConflictsOf(typeid(TLedgerTestCustomer)), 0);
  // A property carries its column id and a handle beside its value, no more.
  EXPECT_LE(sizeof(TObjectProperty), sizeof(void*) + 2 * sizeof(std::uint16_t) + 4);
  // The integer's value must fit in the size the base already has. With 8-byte pointers the bound
  // above is 8 + 4 + 4 = 16 bytes per property.
  EXPECT_EQ(sizeof(TTestIntegerProperty), sizeof(TObjectProperty));
}

// Ids overlap across data models: each class's property answers its own
// declaration, whichever class the run constructs first.
TEST_F(PropertyTest, SameIdInAnotherClassKeepsItsOwnKind) {
  TSiblingTestCustomer sibling;
  TLedgerTestCustomer ledger;
  EXPECT_EQ(ledger.Name.GetTypeCode(), 6);
  EXPECT_TRUE(ledger.Name.GetVersion().isEmpty());
  EXPECT_EQ(sibling.Name.GetTypeCode(), 2);
  EXPECT_EQ(sibling.Name.GetVersion(), "RY191KRV11");
  EXPECT_EQ(ConflictsOf(typeid(TSiblingTestCustomer)), 0);
}

// A base class and a derived class each keep their own declarations.
class TTestDocumentBase : public TBasicDataObject {
public:
  // While this constructor runs, the dynamic type of the object is TTestDocumentBase, even when a
  // TTestReceipt is being built.
  TTestDocumentBase() : TBasicDataObject(33, nullptr, 0, false), Kind(this, 1, 682) {}
  TTestIntegerProperty Kind;
};

class TTestReceipt : public TTestDocumentBase {
public:
  TTestReceipt() : Amount(this, 5, 700) {}
  TTestIntegerProperty Amount;
};

TEST_F(PropertyTest, BaseAndDerivedClassesDeclareTheirOwnColumns) {
  TTestReceipt receipt;
  EXPECT_EQ(receipt.GetPropertyCount(), 2);
  EXPECT_NE(MetaOf(typeid(TTestDocumentBase), 682), nullptr);
  EXPECT_EQ(MetaOf(typeid(TTestDocumentBase), 700), nullptr);
  EXPECT_NE(MetaOf(typeid(TTestReceipt), 700), nullptr);
}

// A class that declares one column id with two kinds is reported, and each
// property still answers its own kind.
class TTestClashingClass : public TBasicDataObject {
public:
  // Members are initialized in declaration order, so Index registers id 0 as kind 2 before Text
  // claims it as kind 6.
  TTestClashingClass() : TBasicDataObject(0, nullptr, 0, false), Index(this, -1, 0), Text(this, "x", 0) {}
  TTestIntegerProperty Index;
  TTestVarcharProperty Text;
};

TEST_F(PropertyTest, OneIdWithTwoKindsInAClassIsReported) {
  TTestClashingClass first;
  // A second object repeats the same clash, yet the count below must stay at 1.
  TTestClashingClass second;
  EXPECT_EQ(first.Index.GetTypeCode(), 2);
  EXPECT_EQ(first.Text.GetTypeCode(), 6);
  EXPECT_EQ(second.Text.GetTypeCode(), 6);
  // Stops here when nothing was reported, as the loop below would then pass without checking
  // anything.
  ASSERT_EQ(ConflictsOf(typeid(TTestClashingClass)), 1);
  for (const TColumnConflict& conflict : TObjectPropertiesIndex::Instance().Conflicts()) {
    if (*conflict.DeclaringClass == typeid(TTestClashingClass)) {
      EXPECT_EQ(conflict.ColumnId, 0u);
      EXPECT_EQ(conflict.First.TypeCode, 2);
      EXPECT_EQ(conflict.Other.TypeCode, 6);
    }
  }
  // Lookup by id answers the first kind registered, while Text itself still answers 6.
  EXPECT_EQ(MetaOf(typeid(TTestClashingClass), 0)->TypeCode, 2);
}

TEST_F(PropertyTest, ColumnIdsAbove4096AreRejected) {
  TBasicDataObject owner(0, nullptr, 0, false);
  TTestIntegerProperty highest(&owner, 0, 4096);
  EXPECT_EQ(highest.ColumnId, 4096);
  EXPECT_THROW((void)TTestIntegerProperty(&owner, 0, 4097), EInvalidColumnId);
  // Cut to 16 bits, 65541 would become 5, a valid id, so the range check has to see the full
  // number.
  EXPECT_THROW((void)TTestIntegerProperty(&owner, 0, 65536 + 5), EInvalidColumnId);
  EXPECT_THROW(TObjectPropertiesIndex::Instance().Register(typeid(void), 4097, 2, {}, {}), EInvalidColumnId);
  // Only the property with id 4096 is listed. A rejected one must not stay in the owner, which
  // would otherwise point to an object that never came to exist.
  EXPECT_EQ(owner.GetPropertyCount(), 1);
}

// The version rule: a column newer than the data reads nothing, and the next
// property reads the bytes that follow.
TEST_F(PropertyTest, ColumnMissingFromOlderDataReadsNothing) {
  QByteArray bytes;
  {
    TLedgerTestCustomer written;
    written.Number.Value = 41;
    written.Name.SetAsString(QStringLiteral("Łąka"));
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    written.Number.WriteToStream(&out);
    written.Name.WriteToStream(&out);
  }
  TLedgerTestCustomer read;
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  read.Number.ReadFromStream(&in, "ZK100KRV12");
  // Since carries ZK400KRV17, newer than this data, so the position stays at 4, just after Number,
  // and the value stays 7.
  read.Since.ReadFromStream(&in, "ZK100KRV12");
  EXPECT_EQ(in.pos(), 4);
  EXPECT_EQ(read.Since.Value, 7);
  read.Name.ReadFromStream(&in, "ZK100KRV12");
  EXPECT_EQ(read.Number.Value, 41);
  EXPECT_EQ(read.Name.AsString(), QStringLiteral("Łąka"));
  EXPECT_TRUE(in.atEnd());
}

TEST_F(PropertyTest, PresenceFollowsTheDefaultFactorysOrdering) {
  struct TRow {
    const char* Name;
    const char* Version;
    const char* Data;
    bool Present;
  };
  // An empty version is present in all data; otherwise the data must be of the same or a newer
  // format. Data marked XX does not hold a versioned property, and a TMP property is absent even
  // from the newest format listed.
  const TRow rows[] = {
      {"EmptyInOldest", "", "ZK100KRV12", true},        {"EmptyInNewest", "", "ZK630KRV19", true},
      {"SameFormat", "ZK400KRV17", "ZK400KRV17", true}, {"NewerData", "ZK400KRV17", "ZK630KRV19", true},
      {"OlderData", "ZK400KRV17", "ZK100KRV12", false}, {"UnknownData", "ZK400KRV17", "XX", false},
      {"Temporary", "TMP", "ZK630KRV19", false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TBasicDataObject owner(0, nullptr, 0, false);
    TTestIntegerProperty property(&owner, 3, 1500, row.Version);
    // The explicit length is needed because the bytes contain zeros, where a plain C string would
    // end after the first byte.
    QByteArray bytes("\x09\x00\x00\x00", 4);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    property.ReadFromStream(&in, row.Data);
    // 9 is the little-endian value in the buffer, 3 the initial value that remains when nothing is
    // read.
    EXPECT_EQ(property.Value, row.Present ? 9 : 3);
  }
}

TEST_F(PropertyTest, AssignBetweenKindsGoesThroughText) {
  TBasicDataObject owner(0, nullptr, 0, false);
  TTestIntegerProperty number(&owner, 42, 1600);
  TTestVarcharProperty text(&owner, QString(), 1601);
  text.Assign(number);
  EXPECT_EQ(text.AsString(), "42");
  text.SetAsString("-17");
  number.Assign(text);
  EXPECT_EQ(number.Value, -17);
}

TEST_F(PropertyTest, Utf8FormsOfTheStorageText) {
  TBasicDataObject owner(0, nullptr, 0, false);
  TTestVarcharProperty text(&owner, QString(), 1602);
  text.SetAsUTF8(QStringLiteral("zażółć").toUtf8());
  EXPECT_EQ(text.AsString(), QStringLiteral("zażółć"));
  EXPECT_EQ(text.AsUTF8(), QStringLiteral("zażółć").toUtf8());
  text.SetAsString(QStringLiteral("a<b & \"ż\""));
  // Markup characters are escaped, but ż stays as its UTF-8 bytes and nothing is put in front of
  // the text.
  const QByteArray xml = text.AsXmlUTF8();
  EXPECT_FALSE(xml.contains('<'));
  EXPECT_FALSE(xml.contains('"'));
  EXPECT_TRUE(xml.contains("&amp;"));
  EXPECT_TRUE(xml.contains(QStringLiteral("ż").toUtf8()));
  EXPECT_TRUE(xml.startsWith('a'));
}

}  // namespace
