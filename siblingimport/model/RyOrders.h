#pragma once
// Orders, supplies, price lists, interest rates and dispatch queues of the
// sibling program's data.
//
// An order (type 96, a TStockManagingDocument) owns its data (type 95, linked
// by 2182), which owns its payment terms (2161), its items (type 93, list
// linked by 2102) and its materials (type 94, list linked by 2135). A supply
// (type 99) owns its data (type 97, linked by 2252) with its items (type 98,
// list linked by 2232). A price list (type 101) owns its items (type 102,
// list linked by 2317), each owning a product (2312). Order items and supply
// items own their product and then their quantity; a material owns its used
// quantity (2138), its product (2136) and its quantity (2137).
// Dispatch queue items (type 103) and interest rates (type 90) own nothing;
// the interest on an amount is counted by the rates list.
//
// Order items and supply items carry a pending quantity (never stored) that
// delivering, returning and the copy into a goods note work on: a goods note
// made from an order or a supply gets the pending quantities of the lines
// that move stock, and records its source.
// The flag suppresses what an object owns. Nothing here raises.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyStock.h"

#include <QString>

#include <cstdint>

namespace Rydataspace {

class TGoodsDispatchedNote;
class TGoodsReceivedNote;
class TOrder;
class TPriceList;
class TSupply;

// An ordered line. Its quantity object holds the ordered quantity; the
// quantity the stock operations see (GetQuantity, SetQuantity) is the
// pending one, about to be delivered or taken back, never stored.
// Delivering raises the delivered quantity and the status; every delivery
// step can be undone once, back to the status before it.
class TOrderItem : public TRegInvoiceRecordBase {
public:
  explicit TOrderItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  double GetQuantity() const override { return FPendingQuantity; }
  void SetQuantity(double quantity) override { FPendingQuantity = quantity; }
  // By the order's discount kind: 3 the product's, 1 the second party's, 0
  // none, any other the order's own discount.
  double GetDiscount() const override;
  int GetCalculationKind() const override;
  // Ordered minus delivered, never below 0.
  virtual double GetRemainingQuantity() const;
  // The delivered quantity, never below 0.
  virtual double GetDeliveredQuantity() const;
  virtual TOrder* GetOrder() const;
  // Delivers the pending quantity (cut to what remains); the status rises to
  // the given one when nothing remains, else to at least 8.
  virtual void DeliverPending(std::uint32_t status);
  // Takes back the pending quantity (cut to what was delivered) and sets
  // the status.
  virtual void ReturnPending(std::uint32_t status);
  virtual void UndoDeliver();
  virtual void UndoReturn();
  // The pending quantity becomes what remains / what was delivered (false:
  // 0).
  virtual void TakeRemaining(bool take);
  virtual void TakeDelivered(bool take);

  TUnsignedIntegerProperty OrderDataId;  // 2102: the owning order data
  TUnsignedIntegerProperty Status;       // 2103: delivery status
  TUnsignedIntegerProperty ProductId;    // 2104: links the product
  TUnsignedIntegerProperty QuantityId;   // 2105: links the ordered quantity
  TDoubleProperty DeliveredQuantity;     // 2106: delivered so far
  TDateProperty Property2107;            // 2107

private:
  double OrderedQuantity() const;

  double FPendingQuantity = 0.0;
  std::uint32_t FPreviousStatus = 0;
};

class TOrderItemsList : public TRegularInvoiceRecordsListBase {
public:
  TOrderItemsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::OrderItem, 0, owner, linkColumn) {}

  int GetCalculationKind() const override;
  virtual TOrder* GetOrder() const;
  // The item operations on every item not deleted.
  virtual void DeliverPending(std::uint32_t status);
  virtual void ReturnPending(std::uint32_t status);
  virtual void UndoDeliver();
  virtual void UndoReturn();
  virtual void TakeRemaining(bool take);
  virtual void TakeDelivered(bool take);

private:
  template <class TVisit>
  void ForEachItem(TVisit visit) const {
    for (int i = 0, count = GetCount(); i < count; ++i) {
      auto* item = dynamic_cast<TOrderItem*>(TBasicObjectList::GetItem(i));
      if (item != nullptr && !item->Deleted) {
        visit(*item);
      }
    }
  }
};

// A material an order uses: its quantity and the quantity used so far.
class TMaterial : public TStockManagingRecordBase {
public:
  explicit TMaterial(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The used quantity (2138); null in a bare material.
  TProductQuantity* GetUsedQuantity() const { return FUsedQuantity; }
  // The line's quantity minus the used one.
  virtual double GetRemainingQuantity() const;

  TUnsignedIntegerProperty Property2132;    // 2132
  TUnsignedIntegerProperty Property2133;    // 2133
  TUnsignedIntegerProperty Property2134;    // 2134
  TUnsignedIntegerProperty OrderDataId;     // 2135: the owning order data
  TUnsignedIntegerProperty ProductId;       // 2136: links the product
  TUnsignedIntegerProperty QuantityId;      // 2137: links the line's quantity
  TUnsignedIntegerProperty UsedQuantityId;  // 2138: links the used quantity

private:
  TProductQuantity* FUsedQuantity = nullptr;
};

class TMaterialsList : public TStockManagingRecordsListBase {
public:
  TMaterialsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(RyType::Material, 0, owner, linkColumn, 0) {}
};

class TOrderData : public TBasicDataObject {
public:
  explicit TOrderData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TPaymentTerms* GetPaymentTerms() const { return FPaymentTerms; }
  TOrderItemsList* GetItems() const { return FItems; }
  TMaterialsList* GetMaterials() const { return FMaterials; }

  TUnsignedIntegerProperty Property2152;     // 2152
  TUnsignedIntegerProperty Property2153;     // 2153
  TDateProperty Property2154;                // 2154
  TUnsignedIntegerProperty Property2155;     // 2155
  TDoubleProperty Discount;                  // 2156: the order's own discount
  TUnsignedIntegerProperty DiscountKind;     // 2157
  TUnsignedIntegerProperty CalculationKind;  // 2158: 1, 2 or 3
  TBooleanProperty Property2159;             // 2159: cleared by SetVatExempt
  TBooleanProperty Property2160;             // 2160
  TUnsignedIntegerProperty PaymentTermsId;   // 2161: links the payment terms
  TTextProperty Property2162;                // 2162
  TTextProperty Property2163;                // 2163
  TUnsignedIntegerProperty Property2164;     // 2164: first stock reference
  TUnsignedIntegerProperty Property2165;     // 2165: second stock reference
  TUnsignedIntegerProperty Property2166;     // 2166
  TUnsignedIntegerProperty Property2167;     // 2167
  TVarcharProperty Property2168;             // 2168
  TDoubleProperty Property2169;              // 2169
  TBooleanProperty VatExempt;                // 2170
  TBooleanProperty Property2171;             // 2171

private:
  TPaymentTerms* FPaymentTerms = nullptr;
  TOrderItemsList* FItems = nullptr;
  TMaterialsList* FMaterials = nullptr;
};

class TOrder : public TStockManagingDocument {
public:
  explicit TOrder(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TOrderData* GetOrderData() const { return FData; }

  // Adds 0x02 (first party), 0x04 (second party, unless the document has
  // none) and 0x80 (incomplete items) to the base's bits.
  unsigned Validate() const override;
  virtual TPaymentTerms* GetPaymentTerms() const;
  virtual TOrderItemsList* GetRecords() const;
  virtual TMaterialsList* GetMaterials() const;
  // For the kinds that may be VAT exempt: marks the order exempt, gives
  // every active item the exempt rate and turns the order to gross prices.
  // False, with nothing changed, for any other kind.
  virtual bool SetVatExempt();
  virtual bool ClearVatExempt();
  // Adds the pending quantities of the order's lines that move stock (the
  // selected ones when any is selected) to the note, with copies of the
  // parties and the order's stock values; the note records the order.
  virtual void CopyToDispatchedNote(TGoodsDispatchedNote* note) const;
  // The same into a received note, the lines without price (-2 rate, net
  // basis).
  virtual void CopyToReceivedNote(TGoodsReceivedNote* note) const;

  TUnsignedIntegerProperty OrderDataId;  // 2182: links the order data

private:
  TOrderData* FData = nullptr;
};

// A supplied line; like an ordered line its stock quantity is the pending
// one, and delivering moves it into the delivered quantity, without status.
class TSupplyItem : public TStockManagingRecordBase {
public:
  explicit TSupplyItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  double GetQuantity() const override { return FPendingQuantity; }
  void SetQuantity(double quantity) override { FPendingQuantity = quantity; }
  // Supplied minus delivered, never below 0.
  virtual double GetRemainingQuantity() const;
  // The delivered quantity, never below 0.
  virtual double GetDeliveredQuantity() const;
  // The product has a name and the second text.
  virtual bool IsComplete() const;
  // The supplied quantity times the price, rounded half away from zero to 2
  // decimals.
  virtual Currency GetValue() const;
  // -1 when nothing is supplied or delivered, 0 while less was delivered
  // than supplied, 1 after.
  virtual int GetDeliveryState() const;
  virtual void DeliverPending();
  virtual void ReturnPending();
  virtual void UndoDeliver();
  virtual void UndoReturn();
  virtual void TakeRemaining(bool take);
  virtual void TakeDelivered(bool take);
  // The supply three levels up; null outside one.
  virtual TSupply* GetSupply() const;
  // After the base hook: when the stock link moved and the line has no
  // price, it takes the stock item's price and decimals.
  void RefreshStockLink() override;

  TUnsignedIntegerProperty SupplyDataId;  // 2232: the owning supply data
  TUnsignedIntegerProperty ProductId;     // 2233: links the product
  TUnsignedIntegerProperty QuantityId;    // 2234: links the supplied quantity
  TDoubleProperty DeliveredQuantity;      // 2235: delivered so far
  TCurrencyProperty Price;                // 2236: net unit price
  TByteProperty PriceDecimals;            // 2237

private:
  double SuppliedQuantity() const;
  // Takes the stock price when the link moved away from the previous one
  // and the line has no price.
  void TakeStockPrice(std::uint32_t previousStockItemId);

  double FPendingQuantity = 0.0;

  friend class TSupplyItemsList;
};

class TSupplyItemsList : public TStockManagingRecordsListBase {
public:
  TSupplyItemsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(RyType::SupplyItem, 0, owner, linkColumn, 0) {}

  // The base's refresh, then each line not deleted whose link moved takes
  // the stock price when it has none.
  void RefreshStockLinks() override;
  virtual TSupply* GetSupply() const;
  // Among all items, or among those not deleted; null when there is none
  // or it is no supply line.
  virtual TSupplyItem* GetRecordAt(int index) const;
  virtual TSupplyItem* GetActiveRecordAt(int index) const;
  // Every active line is complete (true without lines).
  virtual bool AreAllRowsComplete() const;
  // The values of the lines not deleted, summed.
  virtual Currency TotalValue() const;
  // Taking acts on every line; delivering, returning and undoing on the
  // lines not deleted.
  virtual void TakeRemaining(bool take);
  virtual void TakeDelivered(bool take);
  virtual void DeliverPending();
  virtual void ReturnPending();
  virtual void UndoDeliver();
  virtual void UndoReturn();

private:
  template <class TVisit>
  void ForEachItem(bool alsoDeleted, TVisit visit) const {
    for (int i = 0, count = GetCount(); i < count; ++i) {
      TSupplyItem* item = GetRecordAt(i);
      if (item != nullptr && (alsoDeleted || !item->Deleted)) {
        visit(*item);
      }
    }
  }
};

class TSupplyData : public TBasicDataObject {
public:
  explicit TSupplyData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TSupplyItemsList* GetItems() const { return FItems; }

  TDateProperty Property2212;             // 2212
  TUnsignedIntegerProperty Property2213;  // 2213

private:
  TSupplyItemsList* FItems = nullptr;
};

// A supply of kind 24 (any other kind set on it is refused).
class TSupply : public TStockManagingDocument {
public:
  explicit TSupply(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TSupplyData* GetSupplyData() const { return FData; }

  // The base bits, plus 0x08 (first party without name or address), 0x2000
  // (second party so, unless the document has none) and 0x80 (incomplete
  // lines).
  unsigned Validate() const override;
  // A kind other than 24 is replaced by the present one.
  virtual void NormalizeKind(std::uint32_t& kind) const;
  // The data's lines; null without data.
  virtual TSupplyItemsList* GetRecords() const;
  virtual TCustomer* GetSupplyFirstParty() const { return GetFirstParty(); }
  virtual TCustomer* GetSupplySecondParty() const { return GetSecondParty(); }
  // As the order's: the pending quantities of the lines that move stock go
  // into the note; a received note takes each line's price.
  virtual void CopyToDispatchedNote(TGoodsDispatchedNote* note) const;
  virtual void CopyToReceivedNote(TGoodsReceivedNote* note) const;

  TUnsignedIntegerProperty SupplyDataId;  // 2252: links the supply data

private:
  TSupplyData* FData = nullptr;
};

class TPriceListItem : public TBasicDataObject {
public:
  explicit TPriceListItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The priced product (a reference to a stored one); null when bare.
  TProduct* GetProduct() const { return FProduct; }
  // The price that is not given follows the given one at the product's VAT
  // rate (a special rate counts as 0).
  virtual void RecalculateOtherPrice();

  TUnsignedIntegerProperty ProductId;    // 2312: links the product
  TCurrencyProperty NetPrice;            // 2313
  TCurrencyProperty GrossPrice;          // 2314
  TUnsignedIntegerProperty PriceBasis;   // 2315: 1 net price given, 2 gross price given
  TByteProperty PriceDecimals;           // 2316: 0 counts as 2
  TUnsignedIntegerProperty PriceListId;  // 2317: the owning price list

  // The list's owner; null outside a price list.
  virtual TPriceList* GetPriceList() const;

private:
  TProduct* FProduct = nullptr;
};

class TPriceListItemsList : public TItemsListBase<TPriceListItem, RyType::PriceListItem, 0> {
public:
  using TItemsListBase::TItemsListBase;

  // The first item not marked deleted whose product name, lower-cased and
  // trimmed, is the name lower-cased and trimmed; null when none is.
  virtual TPriceListItem* FindByProductName(const QString& name) const;
  // The owner; null when it is no price list.
  virtual TPriceList* GetPriceList() const;
  // RecalculateOtherPrice on every item.
  virtual void RecalculateAll();
  // A hook for derived lists; nothing here.
  virtual void ItemsChanged() {}
};

class TPriceList : public TBasicDataObject {
public:
  explicit TPriceList(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TPriceListItemsList* GetItems() const { return FItems; }

  // Another price list of the same name (lower-cased).
  bool IsDuplicateOf(const TBasicDataObject* other) const override;
  // Raises each item's given price (net or gross, by its product's price
  // basis) by the markup (0.1 is 10 %), at the product's price decimals, and
  // recomputes the other price; selectedOnly skips the unselected items.
  virtual void Reprice(double markup, bool selectedOnly);

  TVarcharProperty Name;                  // 2292
  TTextProperty Property2293;             // 2293
  TUnsignedIntegerProperty Property2294;  // 2294

private:
  TPriceListItemsList* FItems = nullptr;
};

class TDispatchQueueItem : public TBasicDataObject {
public:
  explicit TDispatchQueueItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty StockItemId;   // 2332: the owning stock item
  TUnsignedIntegerProperty Property2333;  // 2333
  TUnsignedIntegerProperty Property2334;  // 2334
  TDoubleProperty Property2335;           // 2335
};

class TDispatchQueueItemsList : public TItemsListBase<TDispatchQueueItem, RyType::DispatchQueueItem, 0> {
public:
  using TItemsListBase::TItemsListBase;
};

// A yearly interest rate valid from a date until the day before the next
// rate of its list starts.
class TInterestRate : public TBasicDataObject {
public:
  explicit TInterestRate(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The last day of the rate: the day before the next item's ValidFrom;
  // 2100-01-01 for the list's last item; the null date outside a rates list.
  virtual TDateTime GetValidUntil() const;

  TDateProperty ValidFrom;  // 2052
  TDoubleProperty Rate;     // 2053: a yearly factor (0.1 is 10 %)
};

class TInterestRatesList : public TItemsListBase<TInterestRate, RyType::InterestRate, 95> {
public:
  using TItemsListBase::TItemsListBase;

  // Ascending by ValidFrom (items exchange places).
  virtual void SortByDate();
  // The interest on the amount for the days from first to last, both
  // included: each rate's share of the span at that rate, day-counted per
  // calendar year (ProRataByDays), summed exactly.
  virtual Currency Interest(Currency amount, TDateTime first, TDateTime last) const;
};

// The process-wide interest rates: made on first request, loaded from the
// store and sorted by date; kept until the process ends, also when the first
// load failed (its error passes to that first caller).
TInterestRatesList* GetInterestRates();

}  // namespace Rydataspace
