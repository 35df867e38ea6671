// Orders and price lists: the order's kind, delivering and returning ordered
// items with undo, VAT exemption, and repricing a price list.
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyOrders.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Rydataspace;

// Moves quantities through order and supply items and checks prices and VAT settings on orders and
// price lists. An item holds an ordered quantity, a delivered quantity and a pending one, set by
// SetQuantity or the Take calls. DeliverPending and ReturnPending cut the pending quantity to what
// is possible, then add it to or take it from the delivered one; the matching undo call restores
// the state before. The list's calls do the same for its items.
class RyOrdersTest : public testing::Test {
protected:
  TOrderItem* AddItem(double ordered, double delivered = 0.0) {
    // The cast gives null for an item of another class, so the factory scope must be active when
    // this is called.
    TOrderItem* item = dynamic_cast<TOrderItem*>(Order.GetRecords()->AddNewItem());
    item->GetQuantityObject()->Value.SetValue(ordered);
    item->DeliveredQuantity.SetValue(delivered);
    return item;
  }

  // The order of these members matters: the factories and the scope must be in place before Order
  // builds its parts, and they are torn down only after it is gone.
  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  TOrder Order;
};

TEST_F(RyOrdersTest, AnOrderKeepsItsKindAndBindsItsStockValues) {
  EXPECT_EQ(static_cast<std::uint32_t>(Order.GetDocumentData()->DocumentKind), 23U);
  // The assignment does not stick: the order's kind still reads 23 afterwards.
  Order.GetDocumentData()->DocumentKind = 5U;
  EXPECT_EQ(static_cast<std::uint32_t>(Order.GetDocumentData()->DocumentKind), 23U);
  // Addresses are compared, not values: the getters must hand out the order's own columns, so that
  // a change made through them reaches the order.
  EXPECT_EQ(Order.GetCalculationModeProperty(), &Order.GetOrderData()->CalculationKind);
  EXPECT_EQ(Order.GetDiscountProperty(), &Order.GetOrderData()->Discount);
  EXPECT_EQ(Order.GetStockReferenceA(), &Order.GetOrderData()->Property2164);
  EXPECT_EQ(Order.GetStockRecords(), Order.GetRecords());
}

TEST_F(RyOrdersTest, DeliveringRaisesTheDeliveredQuantityAndTheStatus) {
  const struct {
    double Delivered;    // before
    std::uint32_t Status;  // before
    double Pending;
    std::uint32_t Given;
    double DeliveredAfter;
    std::uint32_t StatusAfter;
  } cases[] = {
      {0, 1, 4, 5, 4, 8},     // something remains: at least 8
      {4, 8, 6, 10, 10, 10},  // nothing remains: the given status
      {4, 8, 6, 5, 10, 8},    // a lower given status is not taken
      {0, 1, 20, 10, 10, 10}, // the pending quantity is cut to what remains
      {10, 10, 3, 12, 10, 10},  // nothing remains to deliver
      {2, 9, 1, 12, 3, 9},    // status above 8 stays while something remains
  };
  for (const auto& c : cases) {
    TOrderItem* item = AddItem(10, c.Delivered);
    item->Status = c.Status;
    item->SetQuantity(c.Pending);
    // In the fourth case 20 is cut to the 10 still due, so 10 are delivered and status 10 is
    // taken. In the third, 4 + 6 completes the item, but the given 5 is below the current 8 and is
    // ignored.
    item->DeliverPending(c.Given);
    EXPECT_DOUBLE_EQ(item->DeliveredQuantity, c.DeliveredAfter) << c.Pending;
    EXPECT_EQ(static_cast<std::uint32_t>(item->Status), c.StatusAfter) << c.Pending;
    // Undo brings back quantity and status together, also where nothing was left to deliver.
    item->UndoDeliver();
    EXPECT_DOUBLE_EQ(item->DeliveredQuantity, c.Delivered) << c.Pending;
    EXPECT_EQ(static_cast<std::uint32_t>(item->Status), c.Status) << c.Pending;
  }
}

TEST_F(RyOrdersTest, ReturningTakesBackAtMostWhatWasDeliveredAndCanBeUndone) {
  TOrderItem* item = AddItem(10, 6);
  item->Status = 10U;
  item->SetQuantity(9);
  // The pending 9 is cut to the 6 delivered, and GetQuantity then shows the cut value. Unlike
  // delivering, returning takes a given status that is lower than the current one.
  item->ReturnPending(3);
  EXPECT_DOUBLE_EQ(item->GetQuantity(), 6.0);
  EXPECT_DOUBLE_EQ(item->DeliveredQuantity, 0.0);
  EXPECT_EQ(static_cast<std::uint32_t>(item->Status), 3U);
  item->UndoReturn();
  EXPECT_DOUBLE_EQ(item->DeliveredQuantity, 6.0);
  EXPECT_EQ(static_cast<std::uint32_t>(item->Status), 10U);

  item->SetQuantity(-2);
  // A negative pending quantity becomes 0, and with nothing returned the status stays as it was.
  item->ReturnPending(3);
  EXPECT_EQ(item->GetQuantity(), 0.0);
  EXPECT_EQ(static_cast<std::uint32_t>(item->Status), 10U);
}

TEST_F(RyOrdersTest, TheListTakesAndDeliversOnEveryItemNotDeleted) {
  TOrderItem* first = AddItem(10, 4);
  TOrderItem* second = AddItem(5, 0);
  TOrderItem* deleted = AddItem(7, 0);
  deleted->Deleted = true;
  TOrderItemsList* items = Order.GetRecords();
  // Sets each pending quantity to ordered less delivered: 10 - 4 = 6 and 5 - 0 = 5. The deleted
  // item is passed over and keeps 0.
  items->TakeRemaining(true);
  EXPECT_EQ(first->GetQuantity(), 6.0);
  EXPECT_EQ(second->GetQuantity(), 5.0);
  EXPECT_EQ(deleted->GetQuantity(), 0.0);
  items->DeliverPending(9);
  EXPECT_DOUBLE_EQ(first->DeliveredQuantity, 10.0);
  EXPECT_DOUBLE_EQ(second->DeliveredQuantity, 5.0);
  EXPECT_DOUBLE_EQ(deleted->DeliveredQuantity, 0.0);
  items->TakeDelivered(true);
  EXPECT_EQ(first->GetQuantity(), 10.0);
  // False clears the pending quantity instead of filling it.
  items->TakeDelivered(false);
  EXPECT_EQ(first->GetQuantity(), 0.0);
  EXPECT_EQ(first->GetRemainingQuantity(), 0.0);
}

TEST_F(RyOrdersTest, SetVatExemptTurnsTheOrderExemptAndGrossPriced) {
  TOrderItem* item = AddItem(1);
  item->GetProduct()->VatRate.SetValue(23.0);
  item->GetProduct()->PriceBasis = 1U;
  Order.GetOrderData()->Property2159 = true;
  // One call changes the order and its items: the rate becomes -1, and both the calculation kind
  // and the price basis move to 2.
  ASSERT_TRUE(Order.SetVatExempt());
  EXPECT_TRUE(Order.GetOrderData()->VatExempt);
  EXPECT_FALSE(Order.GetOrderData()->Property2159);
  EXPECT_DOUBLE_EQ(item->GetProduct()->VatRate, -1.0);
  EXPECT_EQ(static_cast<std::uint32_t>(Order.GetOrderData()->CalculationKind), 2U);
  EXPECT_EQ(static_cast<std::uint32_t>(item->GetProduct()->PriceBasis), 2U);
  EXPECT_TRUE(Order.ClearVatExempt());
  EXPECT_FALSE(Order.GetOrderData()->VatExempt);

  // A bare order is made without its parts, so there is nothing to make exempt and the call
  // answers false.
  TOrder bare(nullptr, 0, true);
  EXPECT_FALSE(bare.SetVatExempt());
}

TEST_F(RyOrdersTest, RepriceRaisesTheGivenPriceAndRecomputesTheOther) {
  TPriceList list;
  const struct {
    std::uint32_t Basis;
    double Net;
    double Gross;
    bool Selected;
    double NetAfter;
    double GrossAfter;
  } cases[] = {
      {1, 10.00, 0, true, 11.00, 13.53},
      {2, 0, 12.30, true, 11.00, 13.53},
      {1, 10.00, 0, false, 0, 0},  // left alone when only selected ones are repriced
  };
  for (const auto& c : cases) {
    TPriceListItem* item = list.GetItems()->AddNewItem();
    item->Selected = c.Selected;
    TProduct* product = item->GetProduct();
    product->VatRate.SetValue(23.0);
    product->PriceBasis = c.Basis;
    product->PriceDecimals = static_cast<std::uint8_t>(2);
    product->NetPrice = Currency(c.Net);
    product->GrossPrice = Currency(c.Gross);
  }
  // The rate is a fraction, so 0.1 raises prices by 10%. Basis 1 starts from the net: 10.00 * 1.1
  // = 11.00, and with 23% VAT the gross is 13.53. Basis 2 starts from the gross: 12.30 * 1.1 =
  // 13.53, and 13.53 / 1.23 = 11.00. The prices are read from the product but the results are
  // stored on the list item.
  list.Reprice(0.1, true);
  for (int i = 0; i < 3; ++i) {
    const TPriceListItem* item = list.GetItems()->GetItem(i);
    EXPECT_EQ(static_cast<Currency>(item->NetPrice), Currency(cases[i].NetAfter)) << i;
    EXPECT_EQ(static_cast<Currency>(item->GrossPrice), Currency(cases[i].GrossAfter)) << i;
  }
  EXPECT_EQ(static_cast<std::uint32_t>(list.GetItems()->GetItem(1)->PriceBasis), 2U);
}

TEST(RySupplyItem, DeliversWithoutStatusAndValuesTheSuppliedQuantity) {
  SiblingTest::TStartUpFactories factories;
  TSupplyItem item;
  item.GetQuantityObject()->Value.SetValue(4);
  item.Price = Currency(2.345);
  EXPECT_EQ(item.GetValue(), Currency(9.38));
  // The state is -1 with nothing delivered, 0 with a part and 1 with all of it.
  EXPECT_EQ(item.GetDeliveryState(), -1);
  item.SetQuantity(7);
  // The pending 7 is cut to the 4 supplied.
  item.DeliverPending();
  EXPECT_EQ(item.GetQuantity(), 4.0);
  EXPECT_DOUBLE_EQ(item.DeliveredQuantity, 4.0);
  EXPECT_EQ(item.GetDeliveryState(), 1);
  item.SetQuantity(1);
  item.ReturnPending();
  EXPECT_DOUBLE_EQ(item.DeliveredQuantity, 3.0);
  EXPECT_EQ(item.GetDeliveryState(), 0);
  item.UndoReturn();
  EXPECT_DOUBLE_EQ(item.DeliveredQuantity, 4.0);
  // All 4 are delivered again after the undo, so nothing remains to take.
  item.TakeRemaining(true);
  EXPECT_EQ(item.GetQuantity(), 0.0);
  item.TakeDelivered(true);
  EXPECT_EQ(item.GetQuantity(), 4.0);
}

}  // namespace
