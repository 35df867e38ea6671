// Goods notes and stock taking: the kinds a document accepts, reversal notes,
// the lines' discount and values, and the stock taking's differences.
#include "foundation/Clock.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyGoodsNotes.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Rydataspace;

class RyGoodsNotesTest : public testing::Test {
protected:
  // The list's items must derive from TStockManagingRecordBase; the cast gives access to the
  // product and the quantity whatever item type the list declares.
  template <class TList>
  static void AddLine(TList* list, const QString& name, double quantity) {
    auto* line = dynamic_cast<TStockManagingRecordBase*>(list->AddNewItem());
    line->GetProduct()->Name = name;
    line->SetQuantity(quantity);
  }

  // Reads the active lines in list order, so lines marked deleted do not appear in the result.
  template <class TList>
  static std::vector<double> Quantities(const TList* list) {
    std::vector<double> result;
    for (int i = 0; i < list->GetActiveCount(); ++i) {
      result.push_back(dynamic_cast<TStockManagingRecordBase*>(list->GetActiveItem(i))->GetQuantity());
    }
    return result;
  }

  static std::uint32_t Kind(const TBasicDocument& document) { return document.GetDocumentData()->DocumentKind; }
  // Goes through the property's assignment, where each document class may replace the kind it is
  // given.
  static void SetKind(TBasicDocument& document, std::uint32_t kind) {
    document.GetDocumentData()->DocumentKind = kind;
  }

  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
};

TEST_F(RyGoodsNotesTest, EachDocumentKeepsItsKindsAndNormalisesAnyOther) {
  TGoodsDispatchedNote dispatched;
  TGoodsReceivedNote received;
  TStockTaking taking;
  // These are the kinds of a freshly made document, and also the ones an unsuitable value falls
  // back to.
  EXPECT_EQ(Kind(dispatched), 18U);
  EXPECT_EQ(Kind(received), 20U);
  EXPECT_EQ(Kind(taking), 25U);

  // A dispatched note accepts 18 and 19, a received note 20 and 21, a stock taking only 25. The
  // cases share their documents and so depend on order: 20 follows an accepted 19 and still gives
  // 18, which shows that a refused kind leads to the default and does not keep the previous one.
  const struct {
    TBasicDocument* Document;
    std::uint32_t Set;
    std::uint32_t Stored;
  } cases[] = {
      {&dispatched, 5, 18}, {&dispatched, 19, 19}, {&dispatched, 20, 18}, {&dispatched, 18, 18},
      {&received, 19, 20},  {&received, 21, 21},   {&received, 1, 20},    {&taking, 18, 25},
      {&taking, 0, 25},
  };
  for (const auto& c : cases) {
    SetKind(*c.Document, c.Set);
    EXPECT_EQ(Kind(*c.Document), c.Stored) << c.Set;
  }
}

TEST_F(RyGoodsNotesTest, ADispatchedNoteBindsItsStockValuesToItsNoteData) {
  TGoodsDispatchedNote note;
  TGoodsDispatchedNoteData* data = note.GetNoteData();
  // The accessors must return the note data's own fields, because the stock calculations shared
  // with other documents read and write through these pointers.
  EXPECT_EQ(note.GetCalculationModeProperty(), &data->CalculationKind);
  EXPECT_EQ(note.GetDiscountModeProperty(), &data->DiscountKind);
  EXPECT_EQ(note.GetDiscountProperty(), &data->Discount);
  EXPECT_EQ(note.GetStockReferenceA(), &data->Property1635);
  EXPECT_EQ(note.GetStockReferenceB(), &data->Property1636);
  EXPECT_EQ(note.GetStockRecords(), note.GetRecords());

  TGoodsReceivedNote received;
  // A received note has no such fields, so callers must expect null.
  EXPECT_EQ(received.GetCalculationModeProperty(), nullptr);
  EXPECT_EQ(received.GetStockReferenceA(), nullptr);
}

TEST_F(RyGoodsNotesTest, ADispatchedReversalNegatesTheQuantitiesOfAnIssuedNote) {
  TGoodsDispatchedNote source;
  source.GetDocumentData()->Number = QStringLiteral("WZ 7/2026");
  source.GetFirstParty()->Name = QStringLiteral("Seller");
  source.GetNoteData()->CalculationKind = 1U;
  source.GetNoteData()->DiscountKind = 2U;
  source.GetNoteData()->Discount.SetValue(0.1);
  source.GetNoteData()->Property1635 = 4U;
  source.GetInventoryData()->SourceOrderId = 12U;
  source.GetInventoryData()->Property1583 = true;
  AddLine(source.GetRecords(), QStringLiteral("a"), 5);
  AddLine(source.GetRecords(), QStringLiteral("b"), -2);

  TGoodsDispatchedNote reversal;
  // Kind 19 is what a reversal itself carries, so such a source is refused. The refusal must leave
  // the target as it was, without lines and still of kind 18.
  SetKind(source, 19);
  EXPECT_FALSE(reversal.FillAsReversalOf(&source));
  EXPECT_EQ(reversal.GetRecords()->GetCount(), 0);
  EXPECT_EQ(Kind(reversal), 18U);

  SetKind(source, 18);
  // The call turns the target into kind 19, dates it today and cites the source's number.
  ASSERT_TRUE(reversal.FillAsReversalOf(&source));
  EXPECT_EQ(Kind(reversal), 19U);
  EXPECT_EQ(static_cast<TDateTime>(reversal.GetDocumentData()->IssueDate), Date());
  EXPECT_EQ(static_cast<QString>(reversal.GetInventoryData()->SourceDocumentNumber), QStringLiteral("WZ 7/2026"));
  // Property1583 is not taken over although it was set in the source, while the order id beside it
  // is.
  EXPECT_FALSE(reversal.GetInventoryData()->Property1583);
  EXPECT_EQ(static_cast<std::uint32_t>(reversal.GetInventoryData()->SourceOrderId), 12U);
  EXPECT_EQ(static_cast<std::uint32_t>(reversal.GetNoteData()->CalculationKind), 1U);
  EXPECT_EQ(static_cast<std::uint32_t>(reversal.GetNoteData()->DiscountKind), 2U);
  EXPECT_DOUBLE_EQ(reversal.GetNoteData()->Discount, 0.1);
  EXPECT_EQ(static_cast<std::uint32_t>(reversal.GetNoteData()->Property1635), 4U);
  EXPECT_EQ(static_cast<QString>(reversal.GetFirstParty()->Name), QStringLiteral("Seller"));
  // Only quantities above 0 are negated: 5 becomes -5, but -2 becomes 0 and not 2. The line itself
  // stays, so the reversal keeps the same lines as its source.
  EXPECT_EQ(Quantities(reversal.GetRecords()), (std::vector<double>{-5, 0}));
  // The source must not change while its lines are being copied.
  EXPECT_EQ(Quantities(source.GetRecords()), (std::vector<double>{5, -2}));
}

TEST_F(RyGoodsNotesTest, AReceivedReversalTakesOnlyAReceivedNote) {
  TGoodsReceivedNote source;
  AddLine(source.GetRecords(), QStringLiteral("a"), 3.5);
  AddLine(source.GetRecords(), QStringLiteral("b"), 0);
  TGoodsReceivedNote reversal;
  // Kind 21 is the received counterpart of 19 and is refused for the same reason; with kind 20 the
  // note can be reversed.
  SetKind(source, 21);
  EXPECT_FALSE(reversal.FillAsReversalOf(&source));
  SetKind(source, 20);
  ASSERT_TRUE(reversal.FillAsReversalOf(&source));
  EXPECT_EQ(Kind(reversal), 21U);
  // The line with quantity 0 is kept at 0 beside the negated -3.5.
  EXPECT_EQ(Quantities(reversal.GetRecords()), (std::vector<double>{-3.5, 0}));
}

TEST_F(RyGoodsNotesTest, ALineTakesTheDiscountItsNoteNames) {
  TGoodsDispatchedNote note;
  // Each possible source gets a different discount, so the value returned shows where it came
  // from.
  note.GetSecondParty()->Discount.SetValue(0.2);
  note.GetNoteData()->Discount.SetValue(0.15);
  AddLine(note.GetRecords(), QStringLiteral("a"), 1);
  auto* line = dynamic_cast<TGoodsDispatchedNoteRecord*>(note.GetRecords()->GetItem(0));
  line->GetProduct()->Discount.SetValue(0.05);
  // A line finds its note through the list that holds it, and everything it takes from the note
  // depends on this link.
  EXPECT_EQ(line->GetNote(), &note);

  // Kind 0 means no discount, 1 takes the second party's, 2 the note's and 3 the product's. The
  // unknown kind 7 falls back to the note's 0.15.
  const struct {
    std::uint32_t Kind;
    double Discount;
  } cases[] = {{0, 0.0}, {1, 0.2}, {2, 0.15}, {3, 0.05}, {7, 0.15}};
  for (const auto& c : cases) {
    note.GetNoteData()->DiscountKind = c.Kind;
    EXPECT_DOUBLE_EQ(line->GetDiscount(), c.Discount) << c.Kind;
  }
  note.GetNoteData()->CalculationKind = 2U;
  // The line and the list keep no calculation kind of their own here; both report the one set in
  // the note data.
  EXPECT_EQ(line->GetCalculationKind(), 2);
  EXPECT_EQ(note.GetRecords()->GetCalculationKind(), 2);
}

TEST_F(RyGoodsNotesTest, NotesListTheirProductNamesAndValidateTheirLines) {
  TGoodsDispatchedNote note;
  AddLine(note.GetRecords(), QStringLiteral("a"), 1);
  AddLine(note.GetRecords(), QStringLiteral("b"), 1);
  AddLine(note.GetRecords(), QStringLiteral("a"), 1);
  // The old entry shows that the method replaces the contents of the list and does not append to
  // them.
  QStringList names{QStringLiteral("old")};
  note.ListProductNames(names, false);
  EXPECT_EQ(names, (QStringList{"a", "b", "a"}));
  // With true, repeated names are dropped and the first occurrence keeps its place.
  note.ListProductNames(names, true);
  EXPECT_EQ(names, (QStringList{"a", "b"}));

  // No number, no parties, lines without their second text.
  EXPECT_EQ(note.Validate(), 0x01U | 0x10U | 0x08U | 0x80U);
  // Without a second party to check, bit 0x10 goes away and the others remain.
  note.GetDocumentData()->NoSecondParty = true;
  EXPECT_EQ(note.Validate(), 0x01U | 0x08U | 0x80U);

  TGoodsReceivedNote received;
  AddLine(received.GetRecords(), QStringLiteral("a"), 1);
  received.GetDocumentData()->Number = QStringLiteral("PZ 1");
  // The number clears 0x01. For its parties a received note reports 0x2000 where the dispatched
  // note reported 0x10.
  EXPECT_EQ(received.Validate(), 0x2000U | 0x08U | 0x80U);
  // Property464 is the second text that a line needs; once it is filled, bit 0x80 is gone.
  received.GetRecords()->GetRecordAt(0)->GetProduct()->Property464 = QStringLiteral("szt.");
  EXPECT_EQ(received.Validate(), 0x2000U | 0x08U);
}

TEST_F(RyGoodsNotesTest, AReceivedNoteValuesItsLinesAtTheNetPrice) {
  TGoodsReceivedNote note;
  TGoodsReceivedNoteSimpleRecordsList* lines = note.GetRecords();
  AddLine(lines, QStringLiteral("a"), 3);
  AddLine(lines, QStringLiteral("b"), 0.333);
  AddLine(lines, QStringLiteral("c"), 10);
  lines->GetRecordAt(0)->GetProduct()->NetPrice = Currency(1.235);
  lines->GetRecordAt(1)->GetProduct()->NetPrice = Currency(1.5);
  lines->GetRecordAt(2)->GetProduct()->NetPrice = Currency(100);
  EXPECT_EQ(lines->GetRecordAt(0)->GetValue(), Currency(3.71));  // 3.705 up
  EXPECT_EQ(lines->GetRecordAt(1)->GetValue(), Currency(0.5));   // 0.4995 up
  lines->GetRecordAt(2)->Deleted = true;
  // The total adds the rounded line values, 3.71 + 0.50 = 4.21. Rounding only the sum, 3.705 +
  // 0.4995 = 4.2045, would give 4.20. The deleted line, worth 1000, does not count.
  EXPECT_EQ(lines->TotalValue(), Currency(4.21));
}

TEST_F(RyGoodsNotesTest, AStockTakingItemComparesTheCountWithStockOrTheRecordedQuantity) {
  TStockTaking taking;
  TStockTakingItem* item = taking.GetItems()->AddNewItem();
  EXPECT_EQ(item->GetStockTaking(), &taking);
  item->GetCountedQuantity()->Value.SetValue(7.5);
  item->GetCountedQuantity()->Decimals = 1;
  item->GetStockItem()->GetCurrentQuantity()->Value.SetValue(10);
  item->GetStockItem()->GetCurrentQuantity()->Decimals = -1;
  item->GetRecordedQuantity()->Value.SetValue(7.25);
  item->GetRecordedQuantity()->Decimals = 2;

  // The difference is the count minus the stock, 7.5 - 10 = -2.5, so a shortage is negative. The
  // decimals are the larger of the two settings, here 1 against -1.
  EXPECT_DOUBLE_EQ(item->GetDifference(), -2.5);
  EXPECT_EQ(item->GetDifferenceDecimals(), 1);
  // Now the recorded quantity replaces the stock: 7.5 - 7.25 = 0.25, with two decimals because the
  // recorded quantity has two.
  taking.GetStockTakingData()->UseRecordedQuantities = true;
  EXPECT_DOUBLE_EQ(item->GetDifference(), 0.25);
  EXPECT_EQ(item->GetDifferenceDecimals(), 2);
}

TEST_F(RyGoodsNotesTest, ItemsWithoutAProductLeaveTheStockTaking) {
  TStockTaking taking;
  TStockTakingItemsList* items = taking.GetItems();
  // A product id of 0 means that the item has no product, so three of the five have to go.
  const std::uint32_t products[] = {0, 5, 0, 0, 6};
  for (std::uint32_t product : products) {
    TStockTakingItem* item = items->AddNewItem();
    item->GetStockItem()->ProductId = product;
    item->Inserted = true;
  }
  // A stored item stays, marked deleted; new ones leave the list.
  items->GetItem(0)->Inserted = false;
  items->GetItem(0)->Id = 40;

  // The starting value is one the method never reports, so the check on 3 proves that it was
  // written.
  int count = -1;
  // The result is true only if there was nothing to remove. Two new items leave the list and the
  // stored one stays marked deleted, so three remain, two of them active.
  EXPECT_FALSE(items->RemoveItemsWithoutProduct(count));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(items->GetCount(), 3);
  EXPECT_EQ(items->GetActiveCount(), 2);
  // The item marked deleted still has no product, but it is not removed or counted a second time.
  EXPECT_TRUE(items->RemoveItemsWithoutProduct(count));
  EXPECT_EQ(count, 0);
}

}  // namespace
