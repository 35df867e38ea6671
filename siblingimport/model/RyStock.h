#pragma once
// Stock and the stock-moving lines of the sibling program's data.
//
// TStockManagingRecordBase is the base of every document line that moves
// stock; it has no type number of its own (the line class passes it) and no
// properties. TStockManagingRecordsListBase is the base of the lists of such
// lines; the derived list passes the item type and sets its stored query.
//
// TStock (type 75) owns its stock items (list linked by 1514). TStockItem
// (type 74) owns its product (referential, 1512), four quantities (1513,
// 1517, 1518, 1519), its events (list linked by 1552) and its dispatch queue
// (list linked by 2332). TStockItemEvent (type 76) owns three quantities
// (1557, 1558, 1566). TInventoryInsertion (type 104) holds a product and a
// quantity without link columns: they are not its sub-objects, are neither
// read from nor written to its XML, and are freed with it.
//
// Constructors take (owner, link column, bare flag); a bare object has none of
// its owned sub-objects. Nothing here raises.
#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "siblingimport/model/RyObjectTypes.h"

#include <cstdint>
#include <memory>

namespace Rydataspace {

class TDispatchQueueItemsList;
class TProduct;
class TProductQuantity;
class TStockItemEventsList;

class TStockManagingRecordBase : public TBasicDataObject {
public:
  // The line's product and quantity; null in a bare line and in a line that
  // owns neither.
  TProduct* GetProduct() const { return FProduct; }
  TProductQuantity* GetQuantity() const { return FQuantity; }

protected:
  TStockManagingRecordBase(std::uint16_t typeId, TBasicDataObject* owner, std::uint16_t linkColumn, bool bare,
                           bool referential = false);
  // Unless the line is bare: its product linked by productLink, then its
  // quantity linked by quantityLink, the usual pair of a document line.
  void CreateProductAndQuantity(std::uint16_t productLink, std::uint16_t quantityLink);

  TProduct* FProduct = nullptr;
  TProductQuantity* FQuantity = nullptr;
};

class TStockManagingRecordsListBase : public TBasicObjectList {
protected:
  // queryId 0 sets no stored query.
  TStockManagingRecordsListBase(std::uint16_t itemTypeId, std::uint32_t queryId, TBasicDataObject* owner,
                                std::uint16_t linkColumn, std::uint32_t parentTypeColumn);
};

class TStockItem : public TBasicDataObject {
public:
  explicit TStockItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TProduct* GetProduct() const { return FProduct; }
  TStockItemEventsList* GetEvents() const { return FEvents; }
  TDispatchQueueItemsList* GetDispatchQueue() const { return FDispatchQueue; }

private:
  TProduct* FProduct = nullptr;
  TStockItemEventsList* FEvents = nullptr;
  TDispatchQueueItemsList* FDispatchQueue = nullptr;
};

class TStockItemsList : public TItemsListBase<TStockItem, RyType::StockItem, 78> {
public:
  using TItemsListBase::TItemsListBase;
};

class TStock : public TBasicDataObject {
public:
  explicit TStock(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TStockItemsList* GetItems() const { return FItems; }

private:
  TStockItemsList* FItems = nullptr;
};

class TStockItemEvent : public TBasicDataObject {
public:
  explicit TStockItemEvent(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TStockItemEventsList : public TItemsListBase<TStockItemEvent, RyType::StockItemEvent, 79> {
public:
  using TItemsListBase::TItemsListBase;
};

class TInventoryInsertion : public TBasicDataObject {
public:
  explicit TInventoryInsertion(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
  ~TInventoryInsertion() override;

  TProduct* GetProduct() const { return FProduct.get(); }
  TProductQuantity* GetQuantity() const { return FQuantity.get(); }

private:
  std::unique_ptr<TProduct> FProduct;
  std::unique_ptr<TProductQuantity> FQuantity;
};

}  // namespace Rydataspace
