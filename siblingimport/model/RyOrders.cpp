/*
 * Keeps orders and supplies with their lines, makes goods notes from them, and holds the price
 * lists and interest rates. A delivery starts with a pending quantity on a line, set for instance
 * by TakeRemaining; DeliverPending bounds and books it, and UndoDeliver takes the same amount off
 * again, so the pending quantity must stay untouched between the two. Returns go the same way
 * through TakeDelivered, ReturnPending and UndoReturn. Notes are filled by FillNote, which both
 * documents call with their own lines. Price list items derive one price from the other; interest
 * needs rates sorted by date.
 */
#include "siblingimport/model/RyOrders.h"

#include "foundation/Rounding.h"
#include "foundation/VatArithmetic.h"
#include "siblingimport/model/RyActiveItems.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyDocumentKinds.h"
#include "siblingimport/model/RyGoodsNotes.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "siblingimport/model/RyStockLines.h"
#include "siblingimport/model/RyVersions.h"

#include <vector>

namespace Rydataspace {

namespace {

// The pending quantity held within 0 .. limit.
double Bounded(double pending, double limit) {
  // The limits passed in come from GetRemainingQuantity and GetDeliveredQuantity, which do not go
  // below 0. With a limit of 5, a pending 7 becomes 5 and a pending -2 becomes 0.
  if (pending > limit) {
    return limit;
  }
  return pending < 0.0 ? 0.0 : pending;
}

// The document above a line's list (line, list, data, document).
template <class TDocument>
TDocument* DocumentAboveList(const TBasicDataObject* list) {
  // The result is null for a line outside a list, a list without a data object, or a document of
  // another class, so callers have to test it.
  const TBasicDataObject* data = list != nullptr ? list->Parent : nullptr;
  return data != nullptr ? dynamic_cast<TDocument*>(data->Parent) : nullptr;
}

// The bits an order or a supply adds to the document's: firstBit when the
// first party has no name and address, secondBit the same for the second
// party (unless the document has none), 0x80 when a line is incomplete.
unsigned PartyAndLineBits(const TStockManagingDocument& document, const TCustomer* first, const TCustomer* second,
                          unsigned firstBit, unsigned secondBit, bool linesComplete) {
  unsigned bits = 0;
  const TBasicDocumentData* data = document.GetDocumentData();
  // A missing party counts the same as one without name and address. An order with a nameless
  // first party and an incomplete line gets 0x02 and 0x80, together 0x82.
  if (first == nullptr || !first->HasNameAndAddress()) {
    bits |= firstBit;
  }
  if ((data == nullptr || !data->NoSecondParty) && (second == nullptr || !second->HasNameAndAddress())) {
    bits |= secondBit;
  }
  if (!linesComplete) {
    bits |= 0x80;
  }
  return bits;
}

// What a goods note takes of the order or supply it is made from: copies of
// the two parties and the currency.
void CopyNoteHeader(const TStockManagingDocument& source, TInventoryDocument& note, TCustomer* noteSecondParty) {
  // Each part is copied only when both sides have it. The note's second party comes in as a
  // parameter because dispatched and received notes hand it out through different getters.
  if (note.GetFirstParty() != nullptr && source.GetFirstParty() != nullptr) {
    note.GetFirstParty()->AssignAsNew(source.GetFirstParty(), false);
  }
  if (noteSecondParty != nullptr && source.GetSecondParty() != nullptr) {
    noteSecondParty->AssignAsNew(source.GetSecondParty(), false);
  }
  if (note.GetDocumentData() != nullptr && source.GetDocumentData() != nullptr) {
    note.GetDocumentData()->Currency.Assign(source.GetDocumentData()->Currency);
  }
}

// Adds a note line for each source line that moves stock, in order: of the
// selected lines when any is selected, else of all, the active ones linked
// to a stock item. Each takes a new copy of the line's product and the
// line's pending quantity; finish completes the new line's product.
template <class TFinish>
void CopyNoteLines(const TStockManagingRecordsListBase* source, TBasicObjectList* target, TFinish finish) {
  if (source == nullptr || target == nullptr) {
    return;
  }
  // The choice is made once for the whole list: if the only selected line has no stock item, the
  // note gets no lines rather than all of them.
  const bool selectedOnly = source->GetSelectedCount() > 0;
  for (int i = 0, count = source->GetCount(); i < count; ++i) {
    const TStockManagingRecordBase* line = source->GetStockRecordAt(i);
    if (line == nullptr || line->Deleted || line->GetStockItemId() == 0U || (selectedOnly && !line->Selected)) {
      continue;
    }
    TStockManagingRecordBase* copy = AddInsertedCopy(*target, *line);
    if (copy == nullptr) {
      continue;
    }
    // The copied line still holds the source line's full quantity here, so it is overwritten, and
    // the decimals are worked out anew from the number that replaces it.
    if (TProductQuantity* quantity = copy->GetQuantityObject()) {
      const double pending = line->GetQuantity();
      quantity->IsNumber = true;
      quantity->Value.SetValue(pending);
      quantity->Decimals = GetDecimalPlaces(pending);
    }
    if (copy->GetProduct() != nullptr) {
      finish(*line, *copy->GetProduct());
    }
  }
}

// A note line whose product stays the copy of the source line's.
void KeepProduct(const TStockManagingRecordBase&, TProduct&) {}

// The note's property takes the source's value when the note binds it.
template <class TProperty>
void AssignIfBound(TProperty* target, const TProperty& value) {
  // A null target means that the note has no such property bound, and the value is left out.
  if (target != nullptr) {
    target->Assign(value);
  }
}

// Fills the note from the order or supply: the header, then what the pair
// adds to it (header), the lines (finish completing each line's product),
// and the source's id in the note's inventory data property sourceId.
template <class THeader, class TFinish>
void FillNote(const TStockManagingDocument& source, const TStockManagingRecordsListBase* lines,
              TInventoryDocument& note, TCustomer* noteSecondParty, TBasicObjectList* noteLines,
              TUnsignedIntegerProperty TInventoryDocumentData::*sourceId, THeader header, TFinish finish) {
  // The order of steps puts the parties, currency and header values on the note before its first
  // line is added. The member pointer sourceId lets one function record either SourceOrderId or
  // SourceSupplyId.
  CopyNoteHeader(source, note, noteSecondParty);
  header();
  CopyNoteLines(lines, noteLines, finish);
  if (note.GetInventoryData() != nullptr) {
    note.GetInventoryData()->*sourceId = source.Id;
  }
}

// A received note's line carries its price, no VAT rate and a net basis.
void PriceReceivedLine(TProduct& product, Currency netPrice, std::uint8_t decimals) {
  product.NetPrice = netPrice;
  product.PriceDecimals = decimals;
  product.VatRate.SetValue(-2.0);
  product.PriceBasis = 1U;
  // Recalculating comes last because it has to work from the price, decimals, rate and basis set
  // above.
  product.RecalculatePrices();
}

}  // namespace

// The numbers 2104 and 2105 given to CreateProductAndQuantity are those of ProductId and
// QuantityId, which tie the two child objects to the line; change them only in pairs.
TOrderItem::TOrderItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegInvoiceRecordBase(RyType::OrderItem, owner, linkColumn, bare),
      OrderDataId(this, 0, 2102),
      Status(this, 1, 2103),
      ProductId(this, 0, 2104),
      QuantityId(this, 0, 2105),
      DeliveredQuantity(this, 0.0, 2106),
      Property2107(this, 0.0, 2107) {
  CreateProductAndQuantity(2104, 2105);
}

TOrder* TOrderItem::GetOrder() const { return DocumentAboveList<TOrder>(Parent); }

// The discount is set on the order, not on the line: its kind, the second party and the order's
// own discount go into DiscountOfKind. A line outside an order has a discount of 0.
double TOrderItem::GetDiscount() const {
  const TOrder* order = GetOrder();
  const TOrderData* data = order != nullptr ? order->GetOrderData() : nullptr;
  if (data == nullptr) {
    return 0.0;
  }
  return DiscountOfKind(data->DiscountKind, order->GetSecondParty(), data->Discount);
}

// A line outside an order reports 0, which differs from the 3 that a new TOrderData starts with.
int TOrderItem::GetCalculationKind() const {
  const TOrder* order = GetOrder();
  const TOrderData* data = order != nullptr ? order->GetOrderData() : nullptr;
  return data != nullptr ? static_cast<int>(static_cast<std::uint32_t>(data->CalculationKind)) : 0;
}

double TOrderItem::OrderedQuantity() const { return FQuantity != nullptr ? static_cast<double>(FQuantity->Value) : 0.0; }

double TOrderItem::GetRemainingQuantity() const {
  const double ordered = OrderedQuantity();
  const double delivered = DeliveredQuantity;
  // Held at 0 when more was delivered than ordered: 10 ordered and 12 delivered leave 0, not -2,
  // so the result can serve as an upper limit for Bounded.
  return ordered > delivered ? ordered - delivered : 0.0;
}

double TOrderItem::GetDeliveredQuantity() const {
  const double delivered = DeliveredQuantity;
  return delivered > 0.0 ? delivered : 0.0;
}

// Books the pending quantity as delivered. With 10 ordered, 4 delivered and 8 pending, the pending
// quantity is cut to 6 and delivered becomes 10; nothing remains, so the line takes the given
// status if that is higher than its own.
void TOrderItem::DeliverPending(std::uint32_t status) {
  // The bounded amount is written back because UndoDeliver takes off what FPendingQuantity holds,
  // which must be what was really booked.
  FPendingQuantity = Bounded(FPendingQuantity, GetRemainingQuantity());
  if (FPendingQuantity == 0.0) {
    return;
  }
  // Saved before the status can change, and only when something is booked, so that UndoDeliver can
  // restore it.
  FPreviousStatus = Status;
  DeliveredQuantity.SetValue(DeliveredQuantity + FPendingQuantity);
  const bool remains = GetRemainingQuantity() != 0.0;
  // A delivery never lowers the status. With 10 ordered and 4 delivered in all, a line at status 1
  // moves to 8, while one already at 8 or above stays where it is.
  if (status > Status && !remains) {
    Status = status;
  } else if (Status < 8U && remains) {
    Status = 8U;
  }
}

// Takes the pending quantity back, at most what was delivered. Unlike in DeliverPending, the given
// status is set without comparison, so it can go down, and it is set even when part of the
// delivery stays: 6 delivered less 2 pending leaves 4.
void TOrderItem::ReturnPending(std::uint32_t status) {
  FPendingQuantity = Bounded(FPendingQuantity, GetDeliveredQuantity());
  if (FPendingQuantity == 0.0) {
    return;
  }
  FPreviousStatus = Status;
  DeliveredQuantity.SetValue(DeliveredQuantity - FPendingQuantity);
  Status = status;
}

// Reverses the last DeliverPending from FPendingQuantity and FPreviousStatus. Neither is cleared
// here, so call it once, and before a Take method or another booking changes them.
void TOrderItem::UndoDeliver() {
  if (FPendingQuantity != 0.0) {
    Status = FPreviousStatus;
    DeliveredQuantity.SetValue(DeliveredQuantity - FPendingQuantity);
  }
}

// The counterpart for ReturnPending, under the same conditions as UndoDeliver: the amount goes
// back on and the status from before the return is restored.
void TOrderItem::UndoReturn() {
  if (FPendingQuantity != 0.0) {
    Status = FPreviousStatus;
    DeliveredQuantity.SetValue(DeliveredQuantity + FPendingQuantity);
  }
}

// Prepares a full delivery of what is still open. With take false the pending quantity becomes 0,
// and DeliverPending then leaves the line alone.
void TOrderItem::TakeRemaining(bool take) { FPendingQuantity = take ? GetRemainingQuantity() : 0.0; }

// Prepares a full return in the same way, for ReturnPending.
void TOrderItem::TakeDelivered(bool take) { FPendingQuantity = take ? GetDeliveredQuantity() : 0.0; }

// The list starts one level higher than a line does: its parent is the order data, whose parent is
// the order.
TOrder* TOrderItemsList::GetOrder() const {
  const TBasicDataObject* data = Parent;
  return data != nullptr ? dynamic_cast<TOrder*>(data->Parent) : nullptr;
}

int TOrderItemsList::GetCalculationKind() const {
  const TOrder* order = GetOrder();
  const TOrderData* data = order != nullptr ? order->GetOrderData() : nullptr;
  return data != nullptr ? static_cast<int>(static_cast<std::uint32_t>(data->CalculationKind)) : 0;
}

// Lines with nothing pending drop out inside TOrderItem::DeliverPending, so the call can go to the
// whole list without choosing lines first.
void TOrderItemsList::DeliverPending(std::uint32_t status) {
  ForEachItem([status](TOrderItem& item) { item.DeliverPending(status); });
}

void TOrderItemsList::ReturnPending(std::uint32_t status) {
  ForEachItem([status](TOrderItem& item) { item.ReturnPending(status); });
}

void TOrderItemsList::UndoDeliver() {
  ForEachItem([](TOrderItem& item) { item.UndoDeliver(); });
}

void TOrderItemsList::UndoReturn() {
  ForEachItem([](TOrderItem& item) { item.UndoReturn(); });
}

void TOrderItemsList::TakeRemaining(bool take) {
  ForEachItem([take](TOrderItem& item) { item.TakeRemaining(take); });
}

void TOrderItemsList::TakeDelivered(bool take) {
  ForEachItem([take](TOrderItem& item) { item.TakeDelivered(take); });
}

TMaterial::TMaterial(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingRecordBase(RyType::Material, owner, linkColumn, bare),
      Property2132(this, 0, 2132),
      Property2133(this, 1, 2133),
      Property2134(this, 1, 2134),
      OrderDataId(this, 0, 2135),
      ProductId(this, 0, 2136),
      QuantityId(this, 0, 2137),
      UsedQuantityId(this, 0, 2138) {
  // The three children carry the numbers of the id properties above. A bare object has none of
  // them, which is why GetRemainingQuantity tests FUsedQuantity for null.
  if (!bare) {
    FUsedQuantity = new TProductQuantity(this, 2138);
    FProduct = new TProduct(this, 2136);
    FQuantity = new TProductQuantity(this, 2137);
  }
}

double TMaterial::GetRemainingQuantity() const {
  const double used = FUsedQuantity != nullptr ? static_cast<double>(FUsedQuantity->Value) : 0.0;
  // Not held at 0 as for an order line: a quantity of 5 with 7 used gives -2.
  return TStockManagingRecordBase::GetQuantity() - used;
}

TOrderData::TOrderData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::OrderData, owner, linkColumn, false, bare),
      Property2152(this, 8, 2152),
      Property2153(this, 1, 2153),
      Property2154(this, 0.0, 2154),
      Property2155(this, 0, 2155),
      Discount(this, 0.0, 2156),
      DiscountKind(this, 0, 2157),
      CalculationKind(this, 3, 2158),
      Property2159(this, false, 2159),
      Property2160(this, false, 2160),
      PaymentTermsId(this, 0, 2161),
      Property2162(this, QString(), 2162),
      Property2163(this, QString(), 2163),
      Property2164(this, 0, 2164, Since310, Mq130),
      Property2165(this, 0, 2165, Since310, Mq130),
      Property2166(this, 0, 2166, Since310, Mq130),
      Property2167(this, 0, 2167, Since310, Mq130),
      Property2168(this, QString(), 2168, Since310, Mq130),
      Property2169(this, 0.0, 2169, Since310, Mq130),
      VatExempt(this, false, 2170, Since310, Mq130),
      Property2171(this, false, 2171, Since343, Mq141) {
  // The payment terms are tied by 2161, a property of this object, while the two lists are tied by
  // a property of their items: 2102 is OrderDataId of TOrderItem and 2135 is OrderDataId of
  // TMaterial.
  if (!bare) {
    FPaymentTerms = new TPaymentTerms(this, 2161);
    FItems = new TOrderItemsList(this, 2102);
    FMaterials = new TMaterialsList(this, 2135);
  }
}

TOrder::TOrder(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingDocument(owner, linkColumn, bare), OrderDataId(this, 0, 2182) {
  if (!bare) {
    FData = new TOrderData(this, 2182);
  }
  // Set here because the constructor of TStockManagingDocument takes no type number. It comes
  // before the early return, so a bare order reports its type too.
  TypeId = RyType::Order;
  if (FData == nullptr) {
    return;
  }
  if (TBasicDocumentData* data = GetDocumentData()) {
    data->DocumentKind = 23U;
    // The handler gets the new value by reference and puts the current one back, which keeps the
    // kind at 23. It is installed after 23 has been assigned.
    data->DocumentKind.SetOnChange([this](std::uint32_t& kind) {
      if (kind != 23) {
        kind = GetDocumentData()->DocumentKind;
      }
    });
  }
  // The base class is given addresses of properties inside FData, so that object must not be
  // replaced while the order is in use.
  BindStockReferences(&FData->Property2164, &FData->Property2165, &FData->DiscountKind, &FData->Discount,
                      &FData->CalculationKind);
  SetStockRecords(FData->GetItems());
}

unsigned TOrder::Validate() const {
  // An order without a line list counts as complete. The result joins the base document's bits
  // with the order's own.
  const bool linesComplete = GetRecords() == nullptr || GetRecords()->AreAllRowsComplete();
  return TStockManagingDocument::Validate() |
         PartyAndLineBits(*this, GetFirstParty(), GetSecondParty(), 0x02, 0x04, linesComplete);
}

// This getter and the two after it return null for a bare order, which has no data object.
TPaymentTerms* TOrder::GetPaymentTerms() const { return FData != nullptr ? FData->GetPaymentTerms() : nullptr; }

TOrderItemsList* TOrder::GetRecords() const { return FData != nullptr ? FData->GetItems() : nullptr; }

TMaterialsList* TOrder::GetMaterials() const { return FData != nullptr ? FData->GetMaterials() : nullptr; }

// Makes the order exempt: the flag is set, the active lines get the special rate -1, and the
// calculation kind becomes 2. It returns false and changes nothing when the order has no data or
// its document kind is outside group B; without document data the kind counts as 0.
bool TOrder::SetVatExempt() {
  const TBasicDocumentData* document = GetDocumentData();
  const int kind = document != nullptr ? static_cast<int>(static_cast<std::uint32_t>(document->DocumentKind)) : 0;
  if (FData == nullptr || !IsKindInGroupB(kind)) {
    return false;
  }
  FData->VatExempt = true;
  FData->Property2159 = false;
  TOrderItemsList* items = GetRecords();
  for (int i = 0, count = items != nullptr ? items->GetActiveCount() : 0; i < count; ++i) {
    auto* item = dynamic_cast<TOrderItem*>(items->GetActiveItem(i));
    if (item != nullptr && item->GetProduct() != nullptr) {
      item->GetProduct()->VatRate.SetValue(-1.0);
    }
  }
  // Price types are switched only together with the calculation kind; an order already at kind 2
  // keeps the price types of its lines.
  if (FData->CalculationKind != 2U) {
    FData->CalculationKind = 2U;
    if (items != nullptr) {
      items->SetPriceTypeOfAll(2);
    }
  }
  return true;
}

// Takes back the flag alone. The line rates, calculation kind and price types set by SetVatExempt
// stay as they are, and the result is true even without data.
bool TOrder::ClearVatExempt() {
  if (FData != nullptr) {
    FData->VatExempt = false;
  }
  return true;
}

void TOrder::CopyToDispatchedNote(TGoodsDispatchedNote* note) const {
  if (note == nullptr) {
    return;
  }
  // Runs inside FillNote after the parties and before the lines, so the note has its calculation
  // kind and discount when the first line arrives.
  const auto stockValues = [this, note] {
    if (FData == nullptr) {
      return;
    }
    AssignIfBound(note->GetCalculationModeProperty(), FData->CalculationKind);
    AssignIfBound(note->GetDiscountModeProperty(), FData->DiscountKind);
    AssignIfBound(note->GetDiscountProperty(), FData->Discount);
    AssignIfBound(note->GetStockReferenceB(), FData->Property2165);
    AssignIfBound(note->GetStockReferenceA(), FData->Property2164);
  };
  FillNote(*this, GetRecords(), *note, note->GetSecondParty(), note->GetRecords(),
           &TInventoryDocumentData::SourceOrderId, stockValues, KeepProduct);
}

void TOrder::CopyToReceivedNote(TGoodsReceivedNote* note) const {
  if (note == nullptr) {
    return;
  }
  // The order's own prices do not go to a received note: its lines start at a price of zero with 2
  // decimals.
  FillNote(*this, GetRecords(), *note, note->GetNoteSecondParty(), note->GetRecords(),
           &TInventoryDocumentData::SourceOrderId, [] {},
           [](const TStockManagingRecordBase&, TProduct& product) { PriceReceivedLine(product, Currency(), 2); });
}

// The price is held on the line itself and starts at zero, which TakeStockPrice reads as no price
// entered yet.
TSupplyItem::TSupplyItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingRecordBase(RyType::SupplyItem, owner, linkColumn, bare),
      SupplyDataId(this, 0, 2232),
      ProductId(this, 0, 2233),
      QuantityId(this, 0, 2234),
      DeliveredQuantity(this, 0.0, 2235),
      Price(this, Currency(), 2236),
      PriceDecimals(this, 2, 2237) {
  CreateProductAndQuantity(2233, 2234);
}

double TSupplyItem::SuppliedQuantity() const {
  return FQuantity != nullptr ? static_cast<double>(FQuantity->Value) : 0.0;
}

double TSupplyItem::GetRemainingQuantity() const {
  const double supplied = SuppliedQuantity();
  const double delivered = DeliveredQuantity;
  return supplied > delivered ? supplied - delivered : 0.0;
}

double TSupplyItem::GetDeliveredQuantity() const {
  const double delivered = DeliveredQuantity;
  return delivered > 0.0 ? delivered : 0.0;
}

// Only the product's two texts are checked; a line with no quantity or a zero price still counts
// as complete.
bool TSupplyItem::IsComplete() const {
  return FProduct != nullptr && !FProduct->Name.IsBlank() && !FProduct->Property464.IsBlank();
}

// Uses the full supplied quantity, whatever has been delivered: 3 at 2.50 gives 7.50.
Currency TSupplyItem::GetValue() const {
  return TimesFactor(Price, SuppliedQuantity(), 2);
}

// With 10 supplied, a delivery of 0 gives -1, of 4 gives 0, and of 10 or more gives 1. A line with
// no supplied quantity gives -1 whatever was delivered.
int TSupplyItem::GetDeliveryState() const {
  const double supplied = SuppliedQuantity();
  const double delivered = DeliveredQuantity;
  if (supplied == 0.0 || delivered == 0.0) {
    return -1;
  }
  return delivered < supplied ? 0 : 1;
}

// Works as for an order line but has no status to keep: with 10 supplied, 7 delivered and 5
// pending, 3 are booked and stay in FPendingQuantity for UndoDeliver.
void TSupplyItem::DeliverPending() {
  FPendingQuantity = Bounded(FPendingQuantity, GetRemainingQuantity());
  if (FPendingQuantity != 0.0) {
    DeliveredQuantity.SetValue(DeliveredQuantity + FPendingQuantity);
  }
}

void TSupplyItem::ReturnPending() {
  FPendingQuantity = Bounded(FPendingQuantity, GetDeliveredQuantity());
  if (FPendingQuantity != 0.0) {
    DeliveredQuantity.SetValue(DeliveredQuantity - FPendingQuantity);
  }
}

void TSupplyItem::UndoDeliver() {
  if (FPendingQuantity != 0.0) {
    DeliveredQuantity.SetValue(DeliveredQuantity - FPendingQuantity);
  }
}

void TSupplyItem::UndoReturn() {
  if (FPendingQuantity != 0.0) {
    DeliveredQuantity.SetValue(DeliveredQuantity + FPendingQuantity);
  }
}

void TSupplyItem::TakeRemaining(bool take) { FPendingQuantity = take ? GetRemainingQuantity() : 0.0; }

void TSupplyItem::TakeDelivered(bool take) { FPendingQuantity = take ? GetDeliveredQuantity() : 0.0; }

TSupply* TSupplyItem::GetSupply() const { return DocumentAboveList<TSupply>(Parent); }

// Takes the stock item's price only when the link has changed and the line has no price, so a
// price already entered survives. A zero entered on purpose cannot be told from a missing price.
void TSupplyItem::TakeStockPrice(std::uint32_t previousStockItemId) {
  if (FStockItemId != previousStockItemId && static_cast<Currency>(Price) == Currency()) {
    Price = FStockPrice;
    PriceDecimals = FStockPriceDecimals;
  }
}

void TSupplyItem::RefreshStockLink() {
  // Read before the base call, which may change FStockItemId; afterwards the change could not be
  // seen.
  const std::uint32_t previous = FStockItemId;
  TStockManagingRecordBase::RefreshStockLink();
  TakeStockPrice(previous);
}

void TSupplyItemsList::RefreshStockLinks() {
  RefreshStockLinksThen<TSupplyItem>(*this, [](TSupplyItem& item, std::uint32_t previous) {
    item.TakeStockPrice(previous);
  });
}

TSupply* TSupplyItemsList::GetSupply() const {
  return Parent != nullptr ? dynamic_cast<TSupply*>(Parent->Parent) : nullptr;
}

TSupplyItem* TSupplyItemsList::GetRecordAt(int index) const { return dynamic_cast<TSupplyItem*>(GetItem(index)); }

TSupplyItem* TSupplyItemsList::GetActiveRecordAt(int index) const {
  return dynamic_cast<TSupplyItem*>(GetActiveItem(index));
}

// Asks whether any active line is incomplete and turns the answer round, so an empty list counts
// as complete.
bool TSupplyItemsList::AreAllRowsComplete() const {
  return !AnyActive(*this, [](const TBasicDataObject& item) {
    const auto* line = dynamic_cast<const TSupplyItem*>(&item);
    return line != nullptr && !line->IsComplete();
  });
}

// Adds up values already rounded line by line, so the total matches the sum of the single line
// values.
Currency TSupplyItemsList::TotalValue() const {
  return SumActive(*this, [](const TBasicDataObject& item) {
    const auto* line = dynamic_cast<const TSupplyItem*>(&item);
    return line != nullptr ? line->GetValue() : Currency();
  });
}

void TSupplyItemsList::TakeRemaining(bool take) {
  ForEachItem(true, [take](TSupplyItem& item) { item.TakeRemaining(take); });
}

void TSupplyItemsList::TakeDelivered(bool take) {
  ForEachItem(true, [take](TSupplyItem& item) { item.TakeDelivered(take); });
}

void TSupplyItemsList::DeliverPending() {
  // DeliverPending and UndoDeliver must pass the same flag to ForEachItem, so that the undo visits
  // the lines that were booked. The same holds for the pair of returns.
  ForEachItem(false, [](TSupplyItem& item) { item.DeliverPending(); });
}

void TSupplyItemsList::ReturnPending() {
  ForEachItem(false, [](TSupplyItem& item) { item.ReturnPending(); });
}

void TSupplyItemsList::UndoDeliver() {
  ForEachItem(false, [](TSupplyItem& item) { item.UndoDeliver(); });
}

void TSupplyItemsList::UndoReturn() {
  ForEachItem(false, [](TSupplyItem& item) { item.UndoReturn(); });
}

TSupplyData::TSupplyData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::SupplyData, owner, linkColumn, false, bare),
      Property2212(this, 0.0, 2212),
      Property2213(this, 1, 2213) {
  if (!bare) {
    FItems = new TSupplyItemsList(this, 2232);
  }
}

TSupply::TSupply(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingDocument(owner, linkColumn, bare), SupplyDataId(this, 0, 2252) {
  if (!bare) {
    FData = new TSupplyData(this, 2252);
  }
  TypeId = RyType::Supply;
  if (FData == nullptr) {
    return;
  }
  if (TBasicDocumentData* data = GetDocumentData()) {
    data->DocumentKind = 24U;
    // Installed after 24 has been assigned, so it acts on later changes only.
    data->DocumentKind.SetOnChange([this](std::uint32_t& kind) { NormalizeKind(kind); });
  }
  SetStockRecords(FData->GetItems());
}

// Puts the current kind back in place of any value other than 24; without document data the new
// value is left as it is.
void TSupply::NormalizeKind(std::uint32_t& kind) const {
  if (kind != 24U && GetDocumentData() != nullptr) {
    kind = GetDocumentData()->DocumentKind;
  }
}

TSupplyItemsList* TSupply::GetRecords() const { return FData != nullptr ? FData->GetItems() : nullptr; }

// Uses the supply's own party getters and bits, so a missing name on the first party gives 0x08
// here where an order gives 0x02.
unsigned TSupply::Validate() const {
  const bool linesComplete = GetRecords() == nullptr || GetRecords()->AreAllRowsComplete();
  return TStockManagingDocument::Validate() |
         PartyAndLineBits(*this, GetSupplyFirstParty(), GetSupplySecondParty(), 0x08, 0x2000, linesComplete);
}

void TSupply::CopyToDispatchedNote(TGoodsDispatchedNote* note) const {
  if (note == nullptr) {
    return;
  }
  FillNote(*this, GetRecords(), *note, note->GetSecondParty(), note->GetRecords(),
           &TInventoryDocumentData::SourceSupplyId, [] {}, KeepProduct);
}

void TSupply::CopyToReceivedNote(TGoodsReceivedNote* note) const {
  if (note == nullptr) {
    return;
  }
  // Carries over whether the supply does without a second party, which the common header copy
  // leaves out.
  const auto noSecondParty = [this, note] {
    if (note->GetDocumentData() != nullptr && GetDocumentData() != nullptr) {
      note->GetDocumentData()->NoSecondParty.Assign(GetDocumentData()->NoSecondParty);
    }
  };
  FillNote(*this, GetRecords(), *note, note->GetNoteSecondParty(), note->GetRecords(),
           &TInventoryDocumentData::SourceSupplyId, noSecondParty,
           [](const TStockManagingRecordBase& line, TProduct& product) {
             // The cast is unchecked and rests on the lines coming from this supply's own list,
             // which must therefore hold TSupplyItem objects only.
             const auto& item = static_cast<const TSupplyItem&>(line);
             PriceReceivedLine(product, item.Price, item.PriceDecimals);
           });
  if (note->GetNoteData() != nullptr) {
    note->GetNoteData()->Property1692 = true;
  }
}

TPriceListItem::TPriceListItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::PriceListItem, owner, linkColumn, false, bare),
      ProductId(this, 0, 2312),
      NetPrice(this, Currency(), 2313),
      GrossPrice(this, Currency(), 2314),
      PriceBasis(this, 1, 2315),
      PriceDecimals(this, 0, 2316),
      PriceListId(this, 0, 2317) {
  if (!bare) {
    FProduct = new TProduct(this, 2312, false, true);
  }
}

// Derives the price that is not the basis: basis 1 gives gross from net, basis 2 net from gross,
// and other values leave both as they are. The calculation also yields net, VAT and gross amounts,
// of which only the unit price is used.
void TPriceListItem::RecalculateOtherPrice() {
  if (FProduct == nullptr) {
    return;
  }
  // Negative rates are markers, not percentages, and count as 0, so net and gross are taken to
  // carry no VAT.
  const double rate = FProduct->VatRate < 0.0 ? 0.0 : static_cast<double>(FProduct->VatRate);
  const int decimals = static_cast<std::uint8_t>(PriceDecimals);
  Currency net;
  Currency vat;
  Currency gross;
  Currency unitPrice;
  if (PriceBasis == 1U) {
    CalcFromNetPrice(NetPrice, rate, 1.0, 0.0, net, vat, gross, unitPrice, decimals);
    GrossPrice = unitPrice;
  } else if (PriceBasis == 2U) {
    CalcFromGrossPrice(GrossPrice, rate, 1.0, 0.0, net, vat, gross, unitPrice, decimals);
    NetPrice = unitPrice;
  }
}

TPriceList* TPriceListItem::GetPriceList() const {
  const auto* list = dynamic_cast<const TPriceListItemsList*>(Parent);
  return list != nullptr ? list->GetPriceList() : nullptr;
}

TPriceList* TPriceListItemsList::GetPriceList() const { return dynamic_cast<TPriceList*>(Parent); }

void TPriceListItemsList::RecalculateAll() {
  for (int i = 0, count = GetCount(); i < count; ++i) {
    if (TPriceListItem* item = GetItem(i)) {
      item->RecalculateOtherPrice();
    }
  }
}

// Case and outer spaces are ignored on both sides, so " Paper " finds "paper". With several
// matches the first in list order wins, and deleted items are passed over.
TPriceListItem* TPriceListItemsList::FindByProductName(const QString& name) const {
  const QString wanted = name.toLower().trimmed();
  for (int i = 0, count = GetCount(); i < count; ++i) {
    TPriceListItem* item = GetItem(i);
    if (item != nullptr && !item->Deleted && item->GetProduct() != nullptr &&
        item->GetProduct()->Name.LowerCase().trimmed() == wanted) {
      return item;
    }
  }
  return nullptr;
}

TPriceList::TPriceList(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::PriceList, owner, linkColumn, false, bare),
      Name(this, QString(), 2292),
      Property2293(this, QString(), 2293),
      Property2294(this, 1, 2294) {
  if (!bare) {
    // 2317 is PriceListId of TPriceListItem, the property that ties an item to its list.
    FItems = new TPriceListItemsList(this, 2317, 0);
  }
}

// Compares names without regard to case but with their outer spaces. A list is a duplicate of
// itself by this test, so the caller has to leave it out.
bool TPriceList::IsDuplicateOf(const TBasicDataObject* other) const {
  const auto* list = dynamic_cast<const TPriceList*>(other);
  return list != nullptr && list->Name.LowerCase() == Name.LowerCase();
}

// Sets item prices from the product's price and a markup given as a fraction: 0.2 turns 10.00 into
// 12.00, and -0.1 gives 9.00. Since it starts from the product and not from the item's present
// price, repeated calls do not add up.
void TPriceList::Reprice(double markup, bool selectedOnly) {
  if (FItems == nullptr) {
    return;
  }
  for (int i = 0, count = FItems->GetCount(); i < count; ++i) {
    TPriceListItem* item = FItems->GetItem(i);
    TProduct* product = item != nullptr ? item->GetProduct() : nullptr;
    if (product == nullptr || (selectedOnly && !item->Selected)) {
      continue;
    }
    const unsigned decimals = static_cast<std::uint8_t>(product->PriceDecimals);
    if (product->PriceBasis == 1U) {
      item->NetPrice = TimesFactor(product->NetPrice, 1.0 + markup, static_cast<int>(decimals));
    } else {
      item->GrossPrice = TimesFactor(product->GrossPrice, 1.0 + markup, static_cast<int>(decimals));
    }
    // Decimals and basis must be in place before RecalculateOtherPrice, which reads both to choose
    // the price to derive and how to round it.
    item->PriceDecimals = static_cast<std::uint8_t>(product->PriceDecimals);
    item->PriceBasis = static_cast<std::uint32_t>(product->PriceBasis);
    item->RecalculateOtherPrice();
  }
}

TDispatchQueueItem::TDispatchQueueItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::DispatchQueueItem, owner, linkColumn, false, bare),
      StockItemId(this, 0, 2332),
      Property2333(this, 0, 2333),
      Property2334(this, 0, 2334),
      Property2335(this, 0.0, 2335) {}

TInterestRate::TInterestRate(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::InterestRate, owner, linkColumn, false, bare),
      ValidFrom(this, 0.0, 2052),
      Rate(this, 0.0, 2053) {}

// The end is not stored but follows from the next rate in the list: if that one starts on 1 July,
// this one ends on 30 June. The list must be sorted by date; a rate outside a list gives 0.
TDateTime TInterestRate::GetValidUntil() const {
  const auto* list = dynamic_cast<const TInterestRatesList*>(Parent);
  const int index = list != nullptr ? list->IndexOfItem(this) : -1;
  if (index < 0) {
    return 0.0;
  }
  const TInterestRate* next = list->GetItem(index + 1);
  // The last rate has no successor and runs to a far fixed date.
  if (next == nullptr) {
    return EncodeDate(2100, 1, 1);
  }
  return static_cast<TDateTime>(next->ValidFrom) - 1.0;
}

void TInterestRatesList::SortByDate() {
  for (int i = 0; i < GetCount(); ++i) {
    for (int j = i + 1; j < GetCount(); ++j) {
      // Both items are read again in each round because an exchange puts another rate at position
      // i.
      TInterestRate* first = GetItem(i);
      TInterestRate* later = GetItem(j);
      if (first != nullptr && later != nullptr &&
          static_cast<TDateTime>(first->ValidFrom) > static_cast<TDateTime>(later->ValidFrom)) {
        ExchangeItems(first, later);
      }
    }
  }
}

// Adds the interest of each rate period cut to the given days. With rates from 1 January and 1
// July, a claim from 1 June to 31 July is charged for 1 to 30 June at the first rate and 1 to 31
// July at the second. Days before the first rate bear nothing.
Currency TInterestRatesList::Interest(Currency amount, TDateTime first, TDateTime last) const {
  const TDateTime from = DateOf(first);
  const TDateTime to = DateOf(last);
  const auto within = [from, to](TDateTime day) { return day >= from && day <= to; };
  Currency total;
  for (int i = 0, count = GetCount(); i < count; ++i) {
    const TInterestRate* rate = GetItem(i);
    if (rate == nullptr) {
      continue;
    }
    const TDateTime start = DateOf(rate->ValidFrom);
    const TDateTime end = DateOf(rate->GetValidUntil());
    const bool startsWithin = within(start);
    const bool endsWithin = within(end);
    // The last test keeps a rate whose period encloses the whole range, where neither its start
    // nor its end falls within.
    if (!startsWithin && !endsWithin && !(start < from && end > to)) {
      continue;
    }
    total += ProRataByDays(amount, rate->Rate, startsWithin ? start : from, endsWithin ? end : to);
  }
  return total;
}

TInterestRatesList* GetInterestRates() {
  static TInterestRatesList* rates = nullptr;
  if (rates == nullptr) {
    rates = new TInterestRatesList(nullptr, 0);
    rates->Load(0);
    // Sorted at once because GetValidUntil, and through it Interest, relies on the order. Code
    // that adds a rate or changes a date later has to sort again.
    rates->SortByDate();
  }
  return rates;
}

}  // namespace Rydataspace
