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
// items own their product and then their quantity; a material owns a
// quantity (2138), its product (2136) and a second quantity (2137).
// Dispatch queue items (type 103) and interest rates (type 90) own nothing;
// the interest on an amount is counted by the rates list.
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

class TOrderItem : public TRegInvoiceRecordBase {
public:
  explicit TOrderItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TOrderItemsList : public TRegularInvoiceRecordsListBase {
public:
  TOrderItemsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::OrderItem, 0, owner, linkColumn) {}
};

class TMaterial : public TStockManagingRecordBase {
public:
  explicit TMaterial(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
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

private:
  TPaymentTerms* FPaymentTerms = nullptr;
  TOrderItemsList* FItems = nullptr;
  TMaterialsList* FMaterials = nullptr;
};

class TOrder : public TStockManagingDocument {
public:
  explicit TOrder(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TOrderData* GetOrderData() const { return FData; }

private:
  TOrderData* FData = nullptr;
};

class TSupplyItem : public TStockManagingRecordBase {
public:
  explicit TSupplyItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TSupplyItemsList : public TStockManagingRecordsListBase {
public:
  TSupplyItemsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(RyType::SupplyItem, 0, owner, linkColumn, 0) {}
};

class TSupplyData : public TBasicDataObject {
public:
  explicit TSupplyData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TSupplyItemsList* GetItems() const { return FItems; }

private:
  TSupplyItemsList* FItems = nullptr;
};

class TSupply : public TStockManagingDocument {
public:
  explicit TSupply(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TSupplyData* GetSupplyData() const { return FData; }

private:
  TSupplyData* FData = nullptr;
};

class TPriceListItem : public TBasicDataObject {
public:
  explicit TPriceListItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The priced product (a reference to a stored one); null when bare.
  TProduct* GetProduct() const { return FProduct; }

  TUnsignedIntegerProperty ProductId;    // 2312: links the product
  TCurrencyProperty NetPrice;            // 2313
  TCurrencyProperty GrossPrice;          // 2314
  TUnsignedIntegerProperty PriceBasis;   // 2315: 1 net price given, 2 gross price given
  TByteProperty PriceDecimals;           // 2316: 0 counts as 2
  TUnsignedIntegerProperty PriceListId;  // 2317: the owning price list

private:
  TProduct* FProduct = nullptr;
};

class TPriceListItemsList : public TItemsListBase<TPriceListItem, RyType::PriceListItem, 0> {
public:
  using TItemsListBase::TItemsListBase;

  // The first item not marked deleted whose product name, lower-cased and
  // trimmed, is the name lower-cased and trimmed; null when none is.
  virtual TPriceListItem* FindByProductName(const QString& name) const;
};

class TPriceList : public TBasicDataObject {
public:
  explicit TPriceList(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TPriceListItemsList* GetItems() const { return FItems; }

private:
  TPriceListItemsList* FItems = nullptr;
};

class TDispatchQueueItem : public TBasicDataObject {
public:
  explicit TDispatchQueueItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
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
