#include "siblingimport/model/RyStock.h"

#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyOrders.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"

namespace Rydataspace {

TStockManagingRecordBase::TStockManagingRecordBase(std::uint16_t typeId, TBasicDataObject* owner,
                                                   std::uint16_t linkColumn, bool bare, bool referential)
    : TBasicDataObject(typeId, owner, linkColumn, referential, bare) {}

void TStockManagingRecordBase::CreateProductAndQuantity(std::uint16_t productLink, std::uint16_t quantityLink) {
  if (!Bare) {
    FProduct = new TProduct(this, productLink);
    FQuantity = new TProductQuantity(this, quantityLink);
  }
}

TStockManagingRecordsListBase::TStockManagingRecordsListBase(std::uint16_t itemTypeId, std::uint32_t queryId,
                                                             TBasicDataObject* owner, std::uint16_t linkColumn,
                                                             std::uint32_t parentTypeColumn)
    : TBasicObjectList(itemTypeId, owner, linkColumn, parentTypeColumn) {
  if (queryId != 0) {
    Query->SetQueryId(queryId);
  }
}

TStockItem::TStockItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::StockItem, owner, linkColumn, false, bare) {
  if (!bare) {
    FProduct = new TProduct(this, 1512, false, true);
    new TProductQuantity(this, 1513);
    new TProductQuantity(this, 1517);
    new TProductQuantity(this, 1518);
    new TProductQuantity(this, 1519);
    FEvents = new TStockItemEventsList(this, 1552, 0);
    FDispatchQueue = new TDispatchQueueItemsList(this, 2332, 0);
  }
}

TStock::TStock(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::Stock, owner, linkColumn, false, bare) {
  if (!bare) {
    FItems = new TStockItemsList(this, 1514, 0);
  }
}

TStockItemEvent::TStockItemEvent(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::StockItemEvent, owner, linkColumn, false, bare) {
  if (!bare) {
    new TProductQuantity(this, 1557);
    new TProductQuantity(this, 1558);
    new TProductQuantity(this, 1566);
  }
}

TInventoryInsertion::TInventoryInsertion(TBasicDataObject* owner, std::uint16_t linkColumn, bool /*bare*/)
    : TBasicDataObject(RyType::InventoryInsertion, owner, linkColumn, false),
      FProduct(std::make_unique<TProduct>(this, 0)),
      FQuantity(std::make_unique<TProductQuantity>(this, 0)) {}

TInventoryInsertion::~TInventoryInsertion() = default;

}  // namespace Rydataspace
