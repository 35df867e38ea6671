#include "siblingimport/model/RyOrders.h"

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
    : TBasicDataObject(RyType::InterestRate, owner, linkColumn, false, bare) {}

}  // namespace Rydataspace
