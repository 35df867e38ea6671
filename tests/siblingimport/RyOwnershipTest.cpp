// What every sibling object owns, in creation order (the order in which the
// object XML's records are matched), and how trees are freed.
#include "datacore/BasicObjectList.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCorrections.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyPayments.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "siblingimport/model/RyStock.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace Rydataspace;
using SiblingTest::CreateSibling;
using SiblingTest::SubObjectsText;

// Direct sub-objects of each complete object the factory makes; numbers not
// listed own nothing.
const std::map<int, const char*> CompleteTrees = {
    {16, "L92:2082?102"},
    {17, "L100:2283"},
    {20, "16:1810 16:1811 L91:2062?96"},
    {22, "L52:842?56 L51:823?57 L59:1192/1193?65 L111:2462?114 L112:2484?115"},
    {25, "24:1924"},
    {27, "17:213 30:214"},
    {28, "20:1832 22:1882 25:202 29:272"},
    {29, "L27:212?20"},
    {32, "20:1832 22:1882 25:202 33:502"},
    {33, "L34:452?37"},
    {34, "17:453 30:454"},
    {35, "20:1832 22:1882 25:202 36:542"},
    {36, "L37:572?41"},
    {37, "17:573 30:574"},
    {38, "20:1832 22:1882 39:602"},
    {39, "L40:582?42"},
    {40, "17:583 30:584"},
    {42, "16:646 16:647"},
    {44, "20:1832 22:1882 42:662 43:692"},
    {45, "20:1832 22:1882 25:202 46:732"},
    {46, "L47:1942?43"},
    {47, "17:1943 30:1944"},
    {48, "20:1832 49:792"},
    {51, "20:1832 49:792 50:822"},
    {52, "20:1832 49:792"},
    {54, "L53:877"},
    {55, "30:1105 17:1106"},
    {56, "55:1124 55:1125"},
    {57, "L56:1126?45"},
    {58, "20:1832 22:1882 42:662 57:1162"},
    {61, "20:1832 67:1402 62:1272"},
    {62, "63:1252 L60:1230?66"},
    {65, "24:1342 L64:1320?68 L59:1192/1193?65"},
    {66, "20:1832 67:1402 65:1362"},
    {69, "28:1423 35:1424 32:1425 L70:1443?73"},
    {70, "16:1442"},
    {71, "24:1452 L73:1505?75 L59:1192/1193?65"},
    {72, "20:1832 71:1472"},
    {74, "17:1512 30:1513 30:1517 30:1518 30:1519 L76:1552?79 L103:2332"},
    {75, "L74:1514?78"},
    {76, "30:1557 30:1558 30:1566"},
    {78, "20:1832 77:1592"},
    {79, "17:1613 30:1614"},
    {80, "L79:1612?81"},
    {81, "20:1832 77:1592 80:1662"},
    {82, "17:1732 30:1733"},
    {83, "L82:1734?87"},
    {84, "20:1832 77:1592 83:1712"},
    {85, "L87:1782?92"},
    {86, "20:1832 22:1882 25:202 85:1762"},
    {87, "17:1783 30:1784"},
    {91, "16:2063"},
    {92, "16:2083"},
    {93, "17:2104 30:2105"},
    {94, "30:2138 17:2136 30:2137"},
    {95, "24:2161 L93:2102 L94:2135"},
    {96, "20:1832 95:2182"},
    {97, "L98:2232"},
    {98, "17:2233 30:2234"},
    {99, "20:1832 97:2252"},
    {100, "16:2282"},
    {101, "L102:2317"},
    {102, "17:2312"},
    {106, "L107:2385"},
    {107, "74:2382 30:2383 30:2384"},
    {108, "20:1832 106:2402"},
    {111, "17:2463 30:2464"},
};

// What a bare object still owns: parts its class always makes complete.
const std::map<int, const char*> BareTrees = {
    {54, "L53:877"},
    {58, "20:1832 22:1882 42:662"},
    {66, "20:1832 67:1402"},
    {72, "71:1472"},
    {78, "77:1592"},
    {81, "77:1592"},
    {84, "77:1592"},
};

// The numbers whose class the factory makes without passing the flag on, and
// the classes that build their base parts complete whatever the flag.
bool MadeBare(int typeId) {
  static const std::set<int> withoutFlag = {18, 19, 24, 30, 31, 43, 53, 54, 104};
  static const std::set<int> completeBase = {58, 66};
  return !withoutFlag.count(typeId) && !completeBase.count(typeId);
}

TEST(RyOwnership, EachObjectOwnsItsPartsInCreationOrder) {
  for (int typeId = 16; typeId <= 112; ++typeId) {
    for (const bool bare : {false, true}) {
      const auto object = CreateSibling(static_cast<std::uint16_t>(typeId), bare);
      if (!object) {
        continue;
      }
      const auto& table = bare ? BareTrees : CompleteTrees;
      const auto expected = table.find(typeId);
      EXPECT_EQ(SubObjectsText(*object), QString::fromLatin1(expected != table.end() ? expected->second : ""))
          << typeId << (bare ? " bare" : "");
      EXPECT_EQ(object->Bare, bare && MadeBare(typeId)) << typeId;
    }
  }
}

TEST(RyOwnership, PartsOwnedBelowKeepTheirOrderToo) {
  const auto invoice = CreateSibling(28);
  const TBasicDataObject* documentData = invoice->GetSubObject(0);
  EXPECT_EQ(SubObjectsText(*documentData), "16:1810 16:1811 L91:2062?96");
  EXPECT_EQ(SubObjectsText(*documentData->GetSubObject(0)), "L92:2082?102");
  // The stock item's product is only a reference to a stored product.
  const auto stockItem = CreateSibling(74);
  EXPECT_TRUE(stockItem->GetSubObject(0)->Referential);
  const auto assignment = CreateSibling(70);
  EXPECT_TRUE(assignment->GetSubObject(0)->Referential);
}

TEST(RyOwnership, HeldObjectsAreNoSubObjectsButGoWithTheirHolder) {
  TCrtInvoiceRecord record;
  ASSERT_NE(record.GetHeldQuantity(), nullptr);
  EXPECT_EQ(record.GetHeldQuantity()->Parent, &record);
  EXPECT_EQ(record.GetSubObjectCount(), 2);
  QStringList lines;
  record.WriteXml(lines, true, false);
  EXPECT_EQ(lines.filter(QStringLiteral("type=\"30\"")).size(), 2);  // one per side, none held

  TInventoryInsertion insertion(nullptr, 0, false);
  EXPECT_EQ(insertion.GetSubObjectCount(), 0);
  ASSERT_NE(insertion.GetProduct(), nullptr);
  ASSERT_NE(insertion.GetQuantityObject(), nullptr);
  EXPECT_FALSE(insertion.Referential);
}

TEST(RyOwnership, TypedGettersAnswerOnlyForTheirItemClass) {
  SiblingTest::UseStartUpFactories();
  TBasicInvoiceData data;
  TInvoicePaymentsList* payments = data.GetPayments();
  {
    TRyFactoryScope scope;
    EXPECT_NE(payments->AddNewItem(), nullptr);
  }
  // Outside the scope the ledger's factory makes its own object of type 59,
  // which is no payment: the typed getters do not hand it out.
  EXPECT_EQ(payments->AddNewItem(), nullptr);
  ASSERT_EQ(payments->GetCount(), 2);
  EXPECT_NE(payments->GetItem(0), nullptr);
  EXPECT_EQ(payments->GetItem(1), nullptr);
  EXPECT_NE(payments->TBasicObjectList::GetItem(1), nullptr);
  EXPECT_EQ(payments->FindItemById(0), payments->GetItem(0));
}

// Records are matched to the parts in creation order, so what an invoice
// writes reads back into a new one; an invoice without those parts does not
// take the record.
TEST(RyOwnership, AnInvoiceReadsBackWhatItWrote) {
  SiblingTest::UseStartUpFactories();
  TRyFactoryScope scope;
  TRegularInvoice written;
  written.Id = 100;
  written.GetDocumentData()->GetSecondParty()->Name = QStringLiteral("Nabywca Ślązak");
  written.GetDocumentData()->GetSecondParty()->GetRecipients()->ProvideKind1Recipient();
  TRegInvoiceRecord* row = dynamic_cast<TRegInvoiceRecord*>(
      written.GetRegularInvoiceData()->GetRecords()->AddNewItem());
  ASSERT_NE(row, nullptr);
  row->GetProduct()->Name = QStringLiteral("Usługa transportowa");
  row->GetProduct()->VatRate.SetValue(23);
  row->GetQuantityObject()->Value.SetValue(2.5);
  QStringList lines;
  written.WriteXml(lines, true, false);
  const QByteArray text = lines.join(u'\n').toUtf8();

  TRegularInvoice read;
  ASSERT_TRUE(read.ReadXmlText(text, false));
  QStringList again;
  read.WriteXml(again, true, false);
  EXPECT_EQ(again, lines);
  const auto* readRow = dynamic_cast<TRegInvoiceRecord*>(read.GetRegularInvoiceData()->GetRecords()->GetItem(0));
  ASSERT_NE(readRow, nullptr);
  EXPECT_EQ(readRow->GetProduct()->Name.AsString(), QStringLiteral("Usługa transportowa"));
  EXPECT_EQ(static_cast<double>(readRow->GetQuantityObject()->Value), 2.5);

  TRegularInvoice bare(nullptr, 0, true);
  EXPECT_FALSE(bare.ReadXmlText(text, false));
  TReceipt receipt;
  EXPECT_FALSE(receipt.ReadXmlText(text, false));
}

// Run under the address sanitizer this shows every object of a tree freed
// exactly once; a record freed alone leaves its list.
TEST(RyOwnership, FreeingTreesIsClean) {
  SiblingTest::UseStartUpFactories();
  TRyFactoryScope scope;
  for (int typeId = 16; typeId <= 112; ++typeId) {
    CreateSibling(static_cast<std::uint16_t>(typeId));
  }
  auto invoice = std::make_unique<TRegularInvoice>();
  TRegularInvoiceRecordsList* rows = invoice->GetRegularInvoiceData()->GetRecords();
  TBasicDataObject* first = rows->AddNewItem();
  rows->AddNewItem();
  ASSERT_NE(first, nullptr);
  delete first;
  EXPECT_EQ(rows->GetCount(), 1);
  invoice->GetDocumentData()->GetFirstParty()->GetRecipients()->ProvideKind1Recipient();
  invoice.reset();

  auto cycle = CreateSibling(69);
  cycle.reset();
}

}  // namespace
