// Stock-moving lines: cutting lines to the stock available, bounding a stock
// item's history, and turning lines into stock movements.
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "siblingimport/model/RyStock.h"
#include "tests/datacore/FakeServer.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Rydataspace;

// Lines points into Invoice, so Invoice has to be declared before it, and both come after Scope so
// that the invoice and its lines are made under the sibling's factory.
class RyStockTest : public testing::Test {
protected:
  // A line of the invoice moving the stock item.
  TStockManagingRecordBase* AddLine(std::uint32_t stockItemId, double quantity) {
    auto* line = dynamic_cast<TStockManagingRecordBase*>(Lines->AddNewItem());
    line->SetStockItemId(stockItemId);
    line->SetQuantity(quantity);
    return line;
  }

  // Walks every line, the deleted ones too, so the lists expected below must name the quantities
  // of deleted lines as well.
  std::vector<double> Quantities() const {
    std::vector<double> result;
    for (int i = 0; i < Lines->GetCount(); ++i) {
      result.push_back(Lines->GetStockRecordAt(i)->GetQuantity());
    }
    return result;
  }

  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  TRegularInvoice Invoice;
  TStockManagingRecordsListBase* Lines = Invoice.GetRegularInvoiceData()->GetRecords();
};

// With 10 in stock the lines are served from the top: 4 and 5 leave 1, so the third line gets 1 of
// its 3. Asking for exactly 10 fits. A first line of 12 gets 10 and leaves 0 for the next, and
// both are marked as cut.
TEST_F(RyStockTest, FitQuantitiesToStockCutsTheLinesPastWhatIsAvailable) {
  const struct {
    std::vector<double> Asked;
    bool Fits;
    std::vector<double> Given;
    std::vector<bool> Cut;
  } cases[] = {
      {{4, 5, 3}, false, {4, 5, 1}, {false, false, true}},
      {{4, 6}, true, {4, 6}, {false, false}},
      {{12, 1}, false, {10, 0}, {true, true}},
  };
  for (const auto& c : cases) {
    Lines->Clear();
    for (const double asked : c.Asked) {
      AddLine(7, asked);
    }
    // The availability is set on the first line alone, because that is where the fitting reads it
    // for the whole stock item.
    Lines->GetStockRecordAt(0)->SetAvailableQuantity(10);
    EXPECT_EQ(Lines->FitQuantitiesToStock(), c.Fits) << c.Asked.size();
    EXPECT_EQ(Quantities(), c.Given);
    for (std::size_t i = 0; i < c.Cut.size(); ++i) {
      EXPECT_EQ(Lines->GetStockRecordAt(static_cast<int>(i))->IsQuantityCut(), c.Cut[i]) << i;
    }
  }
}

// Each stock item's lines share the availability of its first line; deleted
// lines and lines without a stock item are left alone.
TEST_F(RyStockTest, FitQuantitiesToStockCountsEachStockItemOnItsOwn) {
  AddLine(7, 3)->SetAvailableQuantity(4);
  AddLine(8, 5)->SetAvailableQuantity(6);
  AddLine(0, 50);
  TStockManagingRecordBase* deleted = AddLine(7, 9);
  // Marked as already stored, the line stays in the list when it is deleted, so the test can see
  // that its quantity of 9 is neither cut nor taken from the stock.
  deleted->Inserted = false;
  Lines->DeleteItem(deleted);
  AddLine(7, 2)->SetAvailableQuantity(100);  // not the item's first line: not read
  AddLine(8, 1);

  // Item 7 has 4: the first line takes 3, the deleted one nothing, and the last is cut from 2 to
  // 1. Item 8 has 6, which 5 and 1 use up exactly, so neither is cut. One cut line is enough for
  // the result to be false.
  EXPECT_FALSE(Lines->FitQuantitiesToStock());
  EXPECT_EQ(Quantities(), (std::vector<double>{3, 5, 50, 9, 1, 1}));
  EXPECT_TRUE(Lines->GetStockRecordAt(4)->IsQuantityCut());
  EXPECT_FALSE(Lines->GetStockRecordAt(5)->IsQuantityCut());
  // The two lines of item 7 and the two of item 8 that are not deleted; the line without a stock
  // item is not counted.
  EXPECT_EQ(Lines->CountStockLines(), 4U);
  // A cut quantity keeps only its significant decimals.
  EXPECT_EQ(static_cast<int>(Lines->GetStockRecordAt(4)->GetQuantityObject()->Decimals), -1);
}

// Events carry the ids 10 to 15 from oldest to newest. With 10 already deleted, five are active,
// so keeping three means dropping 11 and 12.
TEST_F(RyStockTest, TrimToCountDeletesTheOldestActiveEvents) {
  TStockItem item;
  TStockItemEventsList* events = item.GetEvents();
  for (int i = 0; i < 6; ++i) {
    TStockItemEvent* event = events->AddNewItem();
    event->Id = 10 + i;
  }
  events->GetItem(0)->Deleted = true;  // stored and deleted before: passed over
  events->GetItem(2)->Inserted = true;  // never stored: leaves the list

  // A limit of 0 means no limit: nothing is dropped.
  events->TrimToCount(0);
  EXPECT_EQ(events->GetActiveCount(), 5);
  events->TrimToCount(3);
  // Event 12 has left the list, as it was never stored, while 11 stays in it marked as deleted.
  // Six entries become five, three of them active.
  ASSERT_EQ(events->GetCount(), 5);
  EXPECT_EQ(events->GetActiveCount(), 3);
  std::vector<std::uint32_t> active;
  for (int i = 0; i < events->GetCount(); ++i) {
    if (!events->GetItem(i)->Deleted) {
      active.push_back(events->GetItem(i)->Id);
    }
  }
  EXPECT_EQ(active, (std::vector<std::uint32_t>{13, 14, 15}));
}

// The search by name ignores case and outer spaces. The other queries judge the lines that are not
// deleted, so deleting the faulty line makes the list pass again.
TEST_F(RyStockTest, ListQueries) {
  TStockManagingRecordBase* chair = AddLine(0, 2);
  chair->GetProduct()->Name = QStringLiteral("Krzesło Biurowe");
  chair->GetProduct()->Code = QStringLiteral("K1");
  chair->GetProduct()->Property471 = true;
  EXPECT_EQ(Lines->FindByProductName(QStringLiteral("  krzesło biurowe ")), chair);
  EXPECT_EQ(Lines->FindByProductName(QStringLiteral("stół")), nullptr);
  EXPECT_TRUE(Lines->AllProductsUsable());
  EXPECT_FALSE(Lines->HasNegativeQuantity());
  EXPECT_EQ(Lines->GetDocument(), &Invoice);
  EXPECT_EQ(chair->GetDocument(), &Invoice);

  TStockManagingRecordBase* table = AddLine(0, -1);
  table->GetProduct()->Property471 = true;
  table->GetProduct()->Code = QStringLiteral("   ");
  EXPECT_FALSE(Lines->AllProductsUsable());
  EXPECT_TRUE(Lines->HasNegativeQuantity());
  Lines->DeleteItem(table);
  EXPECT_TRUE(Lines->AllProductsUsable());
  EXPECT_FALSE(Lines->HasNegativeQuantity());
}

// The line objects keep their places in the list and trade their contents, so pointers held to
// them stay valid but now show the other line's stock item, availability and quantity.
TEST_F(RyStockTest, SwappedLinesTakeTheirStockValuesAlong) {
  TStockManagingRecordBase* first = AddLine(7, 1);
  TStockManagingRecordBase* second = AddLine(8, 2);
  first->SetAvailableQuantity(3);
  Lines->SwapItemValues(first, second);
  EXPECT_EQ(first->GetStockItemId(), 8U);
  EXPECT_EQ(second->GetStockItemId(), 7U);
  EXPECT_EQ(second->GetAvailableQuantity(), 3.0);
  EXPECT_EQ(first->GetQuantity(), 2.0);
}

// Builds stock movements from the lines against a fake server whose Store maps a type and an id to
// property texts. The values 8 to 11 in stock item 5 are ids of the type 30 objects set up below
// it, the first holding the quantity in stock.
TEST_F(RyStockTest, BuildStockItemsMovesTheStockOfEachLine) {
  TFakeServer server;
  server.Store[{74, 5}] = {{1512, "7"}, {1513, "8"}, {1514, "1"}, {1517, "9"}, {1518, "10"}, {1519, "11"}};
  server.Store[{17, 7}] = {{462, "Krzesło"}};
  server.Store[{30, 8}] = {{233, "10.000000"}};
  for (const std::uint32_t id : {9U, 10U, 11U}) {
    server.Store[{30, id}] = {};
  }
  // Describes a result with an Id column and adds no rows, so a select made while the movements
  // are built finds nothing.
  server.Select = [](TSelectRequest* request) {
    request->Symbols = {"0"};
    request->Aliases = {"Id"};
    request->Types = {"3"};
  };
  Invoice.Id = 300;
  Invoice.GetDocumentData()->DocumentKind = 2U;
  Invoice.GetDocumentData()->Number = QStringLiteral("FV 1/2026");
  AddLine(5, 2);
  AddLine(5, 3);
  // A line without a stock item: it must not lead to a movement, so just two are expected.
  AddLine(0, 4);

  Lines->BuildStockItems(false, 0);

  // The extra parentheses are needed: the preprocessor would otherwise take the comma inside the
  // braces for the end of a macro argument.
  EXPECT_EQ((server.Store[{30, 8}][233]), "5.000000");
  std::vector<std::pair<QString, QString>> movements;  // moved, balance
  for (const auto& [key, values] : server.Store) {
    if (key.first == 76) {
      EXPECT_EQ(values.at(1552), "5");
      EXPECT_EQ(values.at(1554), "FV 1/2026");
      EXPECT_EQ(values.at(1555), "2");
      EXPECT_EQ(values.at(1556), "300");
      // 1557 and 1558 hold ids, not amounts; the quantities themselves are separate type 30
      // objects. The first line moves -2 and leaves 10 - 2 = 8, the second moves -3 and leaves 8 -
      // 3 = 5, so the second must start from the balance of the first.
      movements.emplace_back(server.Store[{30, values.at(1557).toUInt()}][233],
                             server.Store[{30, values.at(1558).toUInt()}][233]);
    }
  }
  EXPECT_EQ(movements, (std::vector<std::pair<QString, QString>>{{"-2.000000", "8.000000"},
                                                                 {"-3.000000", "5.000000"}}));
}

// Stock and stock items start out tied to stock 1, also when the item is made without its inner
// objects.
TEST(RyStock, ObjectsStartAsTheSiblingProgramMakesThem) {
  TStock stock;
  EXPECT_EQ(stock.Id, 1U);
  TStockItem item;
  EXPECT_EQ(static_cast<std::uint32_t>(item.StockId), 1U);
  EXPECT_EQ(static_cast<double>(item.GetCurrentQuantity()->Value), 0.0);
  TStockItem bare(nullptr, 0, true);
  EXPECT_EQ(static_cast<std::uint32_t>(bare.StockId), 1U);

  TInventoryInsertion insertion;
  EXPECT_EQ(static_cast<int>(insertion.GetProduct()->PriceDecimals), 2);
  insertion.GetProduct()->NetPrice = Currency(3.3333);
  insertion.SetQuantity(1.5);
  // The value is rounded to two decimals: 3.3333 * 1.5 = 4.99995 becomes 5.00. Below, 0.0050 * 1
  // lies exactly halfway and goes up to 0.01.
  EXPECT_EQ(insertion.GetValue(), Currency(5.00));
  insertion.GetProduct()->NetPrice = Currency(0.0050);
  insertion.SetQuantity(1);
  EXPECT_EQ(insertion.GetValue(), Currency(0.01));
}

}  // namespace
