#pragma once
// Stock and the stock-moving lines of the sibling program's data.
//
// TStockManagingRecordBase is the base of every document line that moves
// stock; it has no type number of its own (the line class passes it) and no
// properties. Besides its product and quantity a line carries working values
// that are never stored and start at zero: the stock item it moves, the
// quantity of that item still available, the price and price decimals to give
// the product when the stock link changes, and whether FitQuantitiesToStock
// cut its quantity. TStockManagingRecordsListBase is the base of the lists of
// such lines; the derived list passes the item type and sets its stored query.
//
// TStock (type 75, always object id 1: the sibling program keeps one stock)
// owns its stock items (list linked by 1514). TStockItem (type 74) owns its
// product (referential, 1512), four quantities (1513 the quantity in stock,
// 1517, 1518, 1519), its events (list linked by 1552) and its dispatch queue
// (list linked by 2332). TStockItemEvent (type 76), one movement of a stock
// item, owns three quantities (1557 moved, 1558 balance after, 1566).
// TInventoryInsertion (type 104) holds a product and a quantity without link
// columns: they are not its sub-objects, are neither read from nor written to
// its XML, and are freed with it.
//
// Constructors take (owner, link column, bare flag); a bare object has none of
// its owned sub-objects. Nothing here raises of its own; BuildStockItems
// passes on what the object server raises while loading or updating.
#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"
#include "siblingimport/model/RyObjectTypes.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Rydataspace {

class TDispatchQueueItemsList;
class TPriceList;
class TProduct;
class TProductQuantity;
class TStockItemEventsList;
class TStockManagingDocument;

class TStockManagingRecordBase : public TBasicDataObject {
public:
  // The line's product and quantity object; null in a bare line.
  TProduct* GetProduct() const { return FProduct; }
  TProductQuantity* GetQuantityObject() const { return FQuantity; }

  // The document that owns the line's list (parent of the list's parent);
  // null when the line stands in no document.
  virtual TStockManagingDocument* GetDocument() const;
  // The quantity value; 0.0 without a quantity object.
  virtual double GetQuantity() const;
  virtual void RefreshStockLink() {}
  // Stores the quantity with its significant decimals (-1 for a whole number).
  virtual void SetQuantity(double quantity);

  // The working values (never stored).
  std::uint32_t GetStockItemId() const { return FStockItemId; }
  void SetStockItemId(std::uint32_t id) { FStockItemId = id; }
  double GetAvailableQuantity() const { return FAvailableQuantity; }
  void SetAvailableQuantity(double quantity) { FAvailableQuantity = quantity; }
  bool IsQuantityCut() const { return FQuantityCut; }

protected:
  TStockManagingRecordBase(std::uint16_t typeId, TBasicDataObject* owner, std::uint16_t linkColumn, bool bare,
                           bool referential = false);
  // Unless the line is bare: its product linked by productLink, then its
  // quantity linked by quantityLink, the usual pair of a document line.
  void CreateProductAndQuantity(std::uint16_t productLink, std::uint16_t quantityLink);

  TProduct* FProduct = nullptr;
  TProductQuantity* FQuantity = nullptr;

  std::uint32_t FStockItemId = 0;
  double FAvailableQuantity = 0.0;
  Currency FStockPrice;
  std::uint8_t FStockPriceDecimals = 0;
  bool FQuantityCut = false;

  friend class TStockManagingRecordsListBase;
};

class TStockManagingRecordsListBase : public TBasicObjectList {
public:
  // The base exchange, then the two lines' stock item, available quantity
  // and cut mark.
  void SwapItemValues(TBasicDataObject* a, TBasicDataObject* b) override;

  // Active lines linked to a stock item.
  virtual unsigned CountStockLines() const;
  // The item at the index among all items; null when it is no such line.
  virtual TStockManagingRecordBase* GetStockRecordAt(int index) const;
  // The document that owns the list (its parent's parent); null without.
  virtual TStockManagingDocument* GetDocument() const;
  virtual void RefreshStockLinks() {}
  // Turns the active lines into movements of their stock items: loads those
  // items, adds one event per line (the line's quantity, negated unless
  // incoming), moves each item's quantity in stock, keeps at most maxEvents
  // events per item (0: all) and updates the items.
  virtual void BuildStockItems(bool incoming, unsigned maxEvents);
  // Cuts lines that ask more of a stock item than is available, in list
  // order; true when no line had to be cut.
  virtual bool FitQuantitiesToStock();
  // False when an active line's product is unusable or has a blank code.
  virtual bool AllProductsUsable() const;
  virtual bool HasNegativeQuantity() const;
  // The price list's prices for every line not deleted; answers the item
  // count.
  virtual int ApplyPriceList(const TPriceList* priceList);
  // The first line not deleted whose product name matches, trimmed and in
  // lower case; null when none does.
  virtual TStockManagingRecordBase* FindByProductName(const QString& name) const;

protected:
  // queryId 0 sets no stored query.
  TStockManagingRecordsListBase(std::uint16_t itemTypeId, std::uint32_t queryId, TBasicDataObject* owner,
                                std::uint16_t linkColumn, std::uint32_t parentTypeColumn);

  // The items not marked deleted that are stock-moving lines, in order.
  template <class TVisit>
  void ForEachActiveRecord(TVisit visit) const {
    for (int i = 0, count = GetCount(); i < count; ++i) {
      TStockManagingRecordBase* record = GetStockRecordAt(i);
      if (record != nullptr && !record->Deleted) {
        visit(*record);
      }
    }
  }
};

class TStockItem : public TBasicDataObject {
public:
  explicit TStockItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TProduct* GetProduct() const { return FProduct; }
  // The quantity in stock (1513); null in a bare item.
  TProductQuantity* GetCurrentQuantity() const { return FCurrentQuantity; }
  TStockItemEventsList* GetEvents() const { return FEvents; }
  TDispatchQueueItemsList* GetDispatchQueue() const { return FDispatchQueue; }

  TUnsignedIntegerProperty ProductId;        // 1512: links the product (a reference)
  TUnsignedIntegerProperty CurrentQuantity;  // 1513: links the quantity in stock
  TUnsignedIntegerProperty StockId;          // 1514: the owning stock, always 1
  TCurrencyProperty Property1515;            // 1515
  TByteProperty Property1516;                // 1516
  TUnsignedIntegerProperty Property1517;     // 1517: links a second quantity
  TUnsignedIntegerProperty Property1518;     // 1518: links a third quantity
  TUnsignedIntegerProperty Property1519;     // 1519: links a fourth quantity

private:
  TProduct* FProduct = nullptr;
  TProductQuantity* FCurrentQuantity = nullptr;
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

  TVarcharProperty Property1532;  // 1532
  TTextProperty Property1533;     // 1533

private:
  TStockItemsList* FItems = nullptr;
};

class TStockItemEvent : public TBasicDataObject {
public:
  explicit TStockItemEvent(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The quantity moved (negative going out) and the quantity in stock after
  // the movement; null in a bare event.
  TProductQuantity* GetMovedQuantity() const { return FMovedQuantity; }
  TProductQuantity* GetBalanceQuantity() const { return FBalanceQuantity; }

  TUnsignedIntegerProperty StockItemId;      // 1552: the stock item (link column of its events)
  TDateTimeProperty EventTime;               // 1553: the time the event was made
  TTextProperty DocumentNumber;              // 1554: number of the moving document
  TUnsignedIntegerProperty DocumentKind;     // 1555: its kind, 1 .. 25
  TUnsignedIntegerProperty DocumentId;       // 1556: its object id
  TUnsignedIntegerProperty MovedQuantity;    // 1557: links the moved quantity
  TUnsignedIntegerProperty BalanceQuantity;  // 1558: links the balance quantity
  TUnsignedIntegerProperty Property1559;     // 1559
  TCurrencyProperty Property1560;            // 1560
  TByteProperty Property1561;                // 1561
  TCurrencyProperty Property1562;            // 1562
  TByteProperty Property1563;                // 1563
  TUnsignedIntegerProperty Property1564;     // 1564
  TUnsignedIntegerProperty Property1565;     // 1565
  TUnsignedIntegerProperty Property1566;     // 1566: links a third quantity
  TUnsignedIntegerProperty Property1567;     // 1567
  TUnsignedIntegerProperty Property1568;     // 1568

private:
  TProductQuantity* FMovedQuantity = nullptr;
  TProductQuantity* FBalanceQuantity = nullptr;
};

class TStockItemEventsList : public TItemsListBase<TStockItemEvent, RyType::StockItemEvent, 79> {
public:
  using TItemsListBase::TItemsListBase;

  // Deletes the oldest active events until at most n stay active (0: none
  // deleted); a never stored event leaves the list, a stored one is marked.
  virtual void TrimToCount(unsigned n);
};

// A line that puts goods into stock by hand. Its product starts at net price
// 0 with 2 price decimals, its quantity at 0.
class TInventoryInsertion : public TStockManagingRecordBase {
public:
  explicit TInventoryInsertion(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
  ~TInventoryInsertion() override;

  // Quantity times the net price, rounded half away from zero to 2 decimals.
  virtual Currency GetValue() const;

private:
  std::unique_ptr<TProduct> FHeldProduct;
  std::unique_ptr<TProductQuantity> FHeldQuantity;
};

}  // namespace Rydataspace
