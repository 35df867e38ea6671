#include "siblingimport/model/RyOrders.h"

#include "foundation/VatArithmetic.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"

namespace Rydataspace {

TOrderItem::TOrderItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegInvoiceRecordBase(RyType::OrderItem, owner, linkColumn, bare) {
  CreateProductAndQuantity(2104, 2105);
}

TMaterial::TMaterial(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingRecordBase(RyType::Material, owner, linkColumn, bare) {
  if (!bare) {
    new TProductQuantity(this, 2138);
    FProduct = new TProduct(this, 2136);
    FQuantity = new TProductQuantity(this, 2137);
  }
}

TOrderData::TOrderData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::OrderData, owner, linkColumn, false, bare) {
  if (!bare) {
    FPaymentTerms = new TPaymentTerms(this, 2161);
    FItems = new TOrderItemsList(this, 2102);
    FMaterials = new TMaterialsList(this, 2135);
  }
}

TOrder::TOrder(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingDocument(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TOrderData(this, 2182);
  }
  TypeId = RyType::Order;
}

TSupplyItem::TSupplyItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingRecordBase(RyType::SupplyItem, owner, linkColumn, bare) {
  CreateProductAndQuantity(2233, 2234);
}

TSupplyData::TSupplyData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::SupplyData, owner, linkColumn, false, bare) {
  if (!bare) {
    FItems = new TSupplyItemsList(this, 2232);
  }
}

TSupply::TSupply(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingDocument(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TSupplyData(this, 2252);
  }
  TypeId = RyType::Supply;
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
    : TBasicDataObject(RyType::PriceList, owner, linkColumn, false, bare) {
  if (!bare) {
    FItems = new TPriceListItemsList(this, 2317, 0);
  }
}

TDispatchQueueItem::TDispatchQueueItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::DispatchQueueItem, owner, linkColumn, false, bare) {}

TInterestRate::TInterestRate(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::InterestRate, owner, linkColumn, false, bare),
      ValidFrom(this, 0.0, 2052),
      Rate(this, 0.0, 2053) {}

TDateTime TInterestRate::GetValidUntil() const {
  const auto* list = dynamic_cast<const TInterestRatesList*>(Parent);
  const int index = list != nullptr ? list->IndexOfItem(this) : -1;
  if (index < 0) {
    return 0.0;
  }
  const TInterestRate* next = list->GetItem(index + 1);
  if (next == nullptr) {
    return EncodeDate(2100, 1, 1);
  }
  return static_cast<TDateTime>(next->ValidFrom) - 1.0;
}

void TInterestRatesList::SortByDate() {
  for (int i = 0; i < GetCount(); ++i) {
    for (int j = i + 1; j < GetCount(); ++j) {
      TInterestRate* first = GetItem(i);
      TInterestRate* later = GetItem(j);
      if (first != nullptr && later != nullptr &&
          static_cast<TDateTime>(first->ValidFrom) > static_cast<TDateTime>(later->ValidFrom)) {
        ExchangeItems(first, later);
      }
    }
  }
}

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
    rates->SortByDate();
  }
  return rates;
}

}  // namespace Rydataspace
