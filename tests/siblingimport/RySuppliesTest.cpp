// Supplies and what is built from orders and supplies: the supply's kind,
// validation and line list, goods notes filled from an order or a supply,
// materials, price lists and invoice chains.
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyGoodsNotes.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyOrders.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Rydataspace;

// Name and address are the two party fields filled here; with a number and no second party asked
// for, Supply.Validate() returns 0 on them.
void GiveNameAndAddress(TCustomer* party, const QString& name) {
  party->Name = name;
  party->Address = QStringLiteral("ul. Polna 1");
}

class RySuppliesTest : public testing::Test {
protected:
  // Fills the line as far as validation asks: clearing Property464 afterwards is enough to make
  // Supply.Validate() report 0x80.
  TSupplyItem* AddSupplyItem(const QString& name, double supplied, double price) {
    auto* item = dynamic_cast<TSupplyItem*>(Supply.GetRecords()->AddNewItem());
    item->GetProduct()->Name = name;
    item->GetProduct()->Property464 = QStringLiteral("szt.");
    // The supplied amount goes into the quantity object, while DeliveredQuantity is left for
    // DeliverPending to raise.
    item->GetQuantityObject()->Value.SetValue(supplied);
    item->Price = Currency(price);
    return item;
  }

  // Declaration order matters: members are built from top to bottom and destroyed in reverse, so
  // the factories and the scope are in place before Supply is built and outlast it.
  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  TSupply Supply;
};

TEST_F(RySuppliesTest, ASupplyKeepsKind24AndValidatesItsPartiesAndLines) {
  EXPECT_EQ(Supply.TypeId, 99);
  EXPECT_EQ(static_cast<std::uint32_t>(Supply.GetDocumentData()->DocumentKind), 24U);
  // The assignment compiles but does not stick: the kind written as 23 still reads 24.
  Supply.GetDocumentData()->DocumentKind = 23U;
  EXPECT_EQ(static_cast<std::uint32_t>(Supply.GetDocumentData()->DocumentKind), 24U);
  EXPECT_EQ(Supply.GetStockRecords(), Supply.GetRecords());
  EXPECT_EQ(Supply.GetRecords()->GetSupply(), &Supply);

  // A fresh supply reports three flags at once, 0x2009 together. The number, the named first party
  // and the waived second party set below clear all of them, and the empty line list raises none.
  EXPECT_EQ(Supply.Validate(), 0x01U | 0x08U | 0x2000U);
  Supply.GetDocumentData()->Number = QStringLiteral("DST/1");
  GiveNameAndAddress(Supply.GetSupplyFirstParty(), QStringLiteral("Hurtownia"));
  Supply.GetDocumentData()->NoSecondParty = true;
  EXPECT_EQ(Supply.Validate(), 0U);
  // The line is complete but for Property464, so 0x80 is the one bit that comes back.
  AddSupplyItem(QStringLiteral("Śruba"), 1, 1.00)->GetProduct()->Property464.Clear();
  EXPECT_EQ(Supply.Validate(), 0x80U);

  // Built with true as its third argument, a supply has neither records nor document data.
  // Validate must cope with both being null and gives the same flags as for an empty supply.
  TSupply bare(nullptr, 0, true);
  EXPECT_EQ(bare.GetRecords(), nullptr);
  EXPECT_EQ(bare.GetDocumentData(), nullptr);
  EXPECT_EQ(bare.Validate(), 0x01U | 0x08U | 0x2000U);
}

TEST_F(RySuppliesTest, TheLineListActsOnItsLinesAndSumsTheirValues) {
  TSupplyItem* first = AddSupplyItem(QStringLiteral("Śruba"), 10, 0.50);
  TSupplyItem* second = AddSupplyItem(QStringLiteral("Nakrętka"), 4, 1.25);
  TSupplyItem* deleted = AddSupplyItem(QStringLiteral("Podkładka"), 8, 9.99);
  // Deleted lines stay in the list but out of the total: 10 x 0.50 + 4 x 1.25 = 10.00, while this
  // line would have added 8 x 9.99 = 79.92.
  deleted->Deleted = true;
  TSupplyItemsList& items = *Supply.GetRecords();
  EXPECT_EQ(items.TotalValue(), Currency(10.00));
  EXPECT_TRUE(items.AreAllRowsComplete());
  EXPECT_EQ(items.GetActiveRecordAt(1), second);
  EXPECT_EQ(first->GetSupply(), &Supply);

  // Nothing is delivered yet, so the remaining quantity of each line is the whole supplied one, 8
  // for the deleted line.
  items.TakeRemaining(true);
  EXPECT_EQ(deleted->GetQuantity(), 8.0) << "taking reaches deleted lines too";
  // Delivering works from the quantities taken just above, so the two calls belong in this order;
  // the deleted line holds 8 but must stay undelivered.
  items.DeliverPending();
  EXPECT_DOUBLE_EQ(first->DeliveredQuantity, 10.0);
  EXPECT_DOUBLE_EQ(second->DeliveredQuantity, 4.0);
  EXPECT_DOUBLE_EQ(deleted->DeliveredQuantity, 0.0) << "delivering skips them";
  items.UndoDeliver();
  EXPECT_DOUBLE_EQ(first->DeliveredQuantity, 0.0);
  EXPECT_DOUBLE_EQ(deleted->DeliveredQuantity, 0.0);
}

// Goods notes filled from an order or a supply: a line goes over with its
// pending quantity when it moves stock (and is selected, when any is).
class RyNoteCopyTest : public RySuppliesTest {
protected:
  // Gives the order and the supply the same parties and currency but different ids, so that a note
  // shows which source it was filled from.
  void SetUp() override {
    // The casts give both elements one type, which the braced list needs to be deduced.
    for (TStockManagingDocument* source : {static_cast<TStockManagingDocument*>(&Order),
                                           static_cast<TStockManagingDocument*>(&Supply)}) {
      GiveNameAndAddress(source->GetFirstParty(), QStringLiteral("Firma"));
      GiveNameAndAddress(source->GetSecondParty(), QStringLiteral("Kontrahent"));
      source->GetDocumentData()->Currency = 3U;
    }
    Order.Id = 17;
    Supply.Id = 23;
    // The supply alone waives its second party, although that party is filled in. A received note
    // is expected to carry over both the flag and the name.
    Supply.GetDocumentData()->NoSecondParty = true;
    // These values are set on the order alone; a note made from the supply is expected to show
    // mode 3 and zeros instead. The two references differ, 7 and 9, so a swap would be noticed.
    TOrderData& data = *Order.GetOrderData();
    data.CalculationKind = 1U;
    data.DiscountKind = 2U;
    data.Discount.SetValue(0.05);
    data.Property2164 = 7U;
    data.Property2165 = 9U;
  }

  // Three lines on each source: moving stock with 2.5 pending, without a
  // stock item, and deleted.
  void AddLines(bool selectSecond) {
    for (int i = 0; i < 3; ++i) {
      auto* orderItem = dynamic_cast<TOrderItem*>(Order.GetRecords()->AddNewItem());
      orderItem->GetProduct()->Name = QStringLiteral("Towar %1").arg(i);
      TSupplyItem* supplyItem = AddSupplyItem(QStringLiteral("Towar %1").arg(i), 5, 4.125);
      supplyItem->PriceDecimals = 3;
      for (TStockManagingRecordBase* line : {static_cast<TStockManagingRecordBase*>(orderItem),
                                             static_cast<TStockManagingRecordBase*>(supplyItem)}) {
        // The pending 2.5 differs from the 5 supplied, so a note that took the supplied quantity
        // would fail.
        line->SetQuantity(i == 0 ? 2.5 : 1.0);
        // Id 0 stands for no stock item. The deleted line does get one, 102, so only its deletion
        // can keep it off a note.
        line->SetStockItemId(i == 1 ? 0U : 100U + static_cast<std::uint32_t>(i));
        line->Deleted = i == 2;
        // The selection falls on the line without a stock item, which sets the two copying
        // conditions against each other.
        line->Selected = selectSecond && i == 1;
      }
    }
  }

  // As a member of the derived class, the order is built after the base's factories and scope and
  // destroyed before them.
  TOrder Order;
};

TEST_F(RyNoteCopyTest, ADispatchedNoteTakesTheStockLinesAndTheOrdersValues) {
  AddLines(false);
  for (const bool fromOrder : {true, false}) {
    SCOPED_TRACE(fromOrder ? "order" : "supply");
    TGoodsDispatchedNote note;
    if (fromOrder) {
      Order.CopyToDispatchedNote(&note);
    } else {
      Supply.CopyToDispatchedNote(&note);
    }
    EXPECT_EQ(note.GetFirstParty()->Name.AsString(), QStringLiteral("Firma"));
    EXPECT_EQ(note.GetSecondParty()->Name.AsString(), QStringLiteral("Kontrahent"));
    EXPECT_EQ(note.GetDocumentData()->Currency, 3U);
    EXPECT_EQ(note.GetInventoryData()->SourceOrderId, fromOrder ? 17U : 0U);
    EXPECT_EQ(note.GetInventoryData()->SourceSupplyId, fromOrder ? 0U : 23U);
    ASSERT_EQ(note.GetRecords()->GetCount(), 1);
    const TStockManagingRecordBase& line = *note.GetRecords()->GetStockRecordAt(0);
    EXPECT_TRUE(line.Inserted);
    EXPECT_EQ(line.GetProduct()->Name.AsString(), QStringLiteral("Towar 0"));
    EXPECT_EQ(line.GetQuantity(), 2.5);
    EXPECT_EQ(static_cast<std::int32_t>(line.GetQuantityObject()->Decimals), 1);
    EXPECT_EQ(*note.GetCalculationModeProperty(), fromOrder ? 1U : 3U);
    EXPECT_EQ(*note.GetDiscountModeProperty(), fromOrder ? 2U : 0U);
    EXPECT_EQ(static_cast<double>(*note.GetDiscountProperty()), fromOrder ? 0.05 : 0.0);
    EXPECT_EQ(*note.GetStockReferenceA(), fromOrder ? 7U : 0U);
    EXPECT_EQ(*note.GetStockReferenceB(), fromOrder ? 9U : 0U);
  }
}

TEST_F(RyNoteCopyTest, AReceivedNoteTakesTheLinesPricedFromTheSupplyOnly) {
  AddLines(false);
  struct TCase {
    bool FromOrder;
    double NetPrice;
    int Decimals;
  };
  // An order line reaches the note with no price and 2 decimals; a supply line brings its 4.125
  // and the 3 decimals needed to hold it.
  for (const TCase c : {TCase{true, 0.0, 2}, TCase{false, 4.125, 3}}) {
    SCOPED_TRACE(c.FromOrder ? "order" : "supply");
    TGoodsReceivedNote note;
    if (c.FromOrder) {
      Order.CopyToReceivedNote(&note);
    } else {
      Supply.CopyToReceivedNote(&note);
    }
    ASSERT_EQ(note.GetRecords()->GetCount(), 1);
    const TProduct& product = *note.GetRecords()->GetRecordAt(0)->GetProduct();
    EXPECT_EQ(static_cast<Currency>(product.NetPrice), Currency(c.NetPrice));
    EXPECT_EQ(static_cast<Currency>(product.GrossPrice), Currency(c.NetPrice)) << "no VAT on a received line";
    EXPECT_EQ(static_cast<std::uint8_t>(product.PriceDecimals), c.Decimals);
    // -2 is a rate code and not a percentage, so it must add no tax: gross stays equal to net.
    EXPECT_EQ(static_cast<double>(product.VatRate), -2.0);
    EXPECT_EQ(product.PriceBasis, 1U);
    EXPECT_EQ(note.GetNoteSecondParty()->Name.AsString(), QStringLiteral("Kontrahent"));
    EXPECT_EQ(static_cast<bool>(note.GetDocumentData()->NoSecondParty), !c.FromOrder);
    EXPECT_EQ(static_cast<bool>(note.GetNoteData()->Property1692), !c.FromOrder);
    EXPECT_EQ(note.GetInventoryData()->SourceOrderId, c.FromOrder ? 17U : 0U);
    EXPECT_EQ(note.GetInventoryData()->SourceSupplyId, c.FromOrder ? 0U : 23U);
  }
}

TEST_F(RyNoteCopyTest, SelectedLinesAloneGoOverWhenAnyIsSelected) {
  AddLines(true);
  TGoodsDispatchedNote note;
  Order.CopyToDispatchedNote(&note);
  EXPECT_EQ(note.GetRecords()->GetCount(), 0) << "the selected line moves no stock";
  Order.GetRecords()->GetStockRecordAt(1)->SetStockItemId(55U);
  // The same note is filled again. The first copy left it empty, so the count of 1 does not tell
  // whether copying replaces or appends lines.
  Order.CopyToDispatchedNote(&note);
  ASSERT_EQ(note.GetRecords()->GetCount(), 1);
  EXPECT_EQ(note.GetRecords()->GetStockRecordAt(0)->GetProduct()->Name.AsString(), QStringLiteral("Towar 1"));
}

TEST(RyMaterial, RemainingIsTheLineQuantityLessTheUsedOne) {
  SiblingTest::TStartUpFactories factories;
  TMaterial material;
  // 6 on the line less 2.5 used leaves 3.5.
  material.GetQuantityObject()->Value.SetValue(6);
  material.GetUsedQuantity()->Value.SetValue(2.5);
  EXPECT_EQ(material.GetRemainingQuantity(), 3.5);
  EXPECT_EQ(static_cast<std::uint32_t>(material.Property2133), 1U);
}

TEST(RyPriceList, DuplicatesByNameAndRecalculatesEveryItem) {
  SiblingTest::TStartUpFactories factories;
  TRyFactoryScope scope;
  TPriceList list;
  TPriceList other;
  list.Name = QStringLiteral("Hurt Łódź");
  // The names differ only in case, Polish letters included, so comparing with ASCII-only case
  // folding would miss the duplicate.
  other.Name = QStringLiteral("HURT ŁÓDŹ");
  EXPECT_TRUE(list.IsDuplicateOf(&other));
  other.Name = QStringLiteral("Detal");
  EXPECT_FALSE(list.IsDuplicateOf(&other));
  EXPECT_FALSE(list.IsDuplicateOf(nullptr));
  EXPECT_EQ(static_cast<std::uint32_t>(list.Property2294), 1U);

  TPriceListItem* net = list.GetItems()->AddNewItem();
  TPriceListItem* gross = list.GetItems()->AddNewItem();
  for (TPriceListItem* item : {net, gross}) {
    item->GetProduct()->VatRate.SetValue(23.0);
  }
  // This item keeps its initial price basis and has its gross computed: 10.00 x 1.23 = 12.30.
  net->NetPrice = Currency(10.00);
  // Basis 2 makes the gross price the given one, and the net is worked back from it: 12.30 / 1.23
  // = 10.00. Both directions run in one RecalculateAll.
  gross->PriceBasis = 2U;
  gross->GrossPrice = Currency(12.30);
  list.GetItems()->RecalculateAll();
  EXPECT_EQ(static_cast<Currency>(net->GrossPrice), Currency(12.30));
  EXPECT_EQ(static_cast<Currency>(gross->NetPrice), Currency(10.00));
  EXPECT_EQ(net->GetPriceList(), &list);
  // An item created outside a list has no price list to point to and must return null.
  EXPECT_EQ(TPriceListItem().GetPriceList(), nullptr);
}

TEST(RyInvoiceChain, HasBlankNumberLooksAtItemsNotDeleted) {
  SiblingTest::TStartUpFactories factories;
  TRyFactoryScope scope;
  TInvoiceChainItemsList chain(nullptr, 2484, 0);
  // An empty chain has no blank number.
  EXPECT_FALSE(chain.HasBlankNumber());
  chain.AddNewItem()->DocumentNumber = QStringLiteral("FZ/1/2026");
  TInvoiceChainItem* blank = chain.AddNewItem();
  // Spaces alone count as blank, so testing for an empty string would not be enough.
  blank->DocumentNumber = QStringLiteral("  ");
  EXPECT_TRUE(chain.HasBlankNumber());
  // Deleting the item leaves it in the chain but takes it out of the check, and the remaining item
  // has a number.
  blank->Deleted = true;
  EXPECT_FALSE(chain.HasBlankNumber());
}

}  // namespace
