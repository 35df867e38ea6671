/*
 * Checks document lines against the stock they draw on and turns them into recorded stock
 * movements. A line names its stock item through a working id; the list groups lines by that id,
 * cuts quantities that exceed what is available, and builds events whose running balance ends as
 * the item's new quantity in stock. The id has to be set on the lines before either step, and the
 * available quantity before the fitting. Cutting after the movements are built would leave the
 * events with the uncut quantities.
 */
#include "siblingimport/model/RyStock.h"

#include "foundation/Clock.h"
#include "foundation/Rounding.h"
#include "foundation/VatArithmetic.h"
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyOrders.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "siblingimport/model/RyVersions.h"

#include <set>
#include <utility>

namespace Rydataspace {

namespace {

// The climb is two levels, list to data object to document. A missing level or a grandparent of
// another class gives null, which callers have to test.
TStockManagingDocument* DocumentAbove(const TBasicDataObject* list) {
  const TBasicDataObject* data = list != nullptr ? list->Parent : nullptr;
  return data != nullptr ? dynamic_cast<TStockManagingDocument*>(data->Parent) : nullptr;
}

void SetQuantityValue(TProductQuantity* quantity, double value, bool isNumber) {
  if (quantity != nullptr) {
    quantity->Value.SetValue(value);
    quantity->IsNumber = isNumber;
  }
}

}  // namespace

TStockManagingRecordBase::TStockManagingRecordBase(std::uint16_t typeId, TBasicDataObject* owner,
                                                   std::uint16_t linkColumn, bool bare, bool referential)
    : TBasicDataObject(typeId, owner, linkColumn, referential, bare) {}

void TStockManagingRecordBase::CreateProductAndQuantity(std::uint16_t productLink, std::uint16_t quantityLink) {
  if (!Bare) {
    FProduct = new TProduct(this, productLink);
    FQuantity = new TProductQuantity(this, quantityLink);
  }
}

TStockManagingDocument* TStockManagingRecordBase::GetDocument() const { return DocumentAbove(Parent); }

double TStockManagingRecordBase::GetQuantity() const { return FQuantity != nullptr ? FQuantity->Value : 0.0; }

// The decimals are worked out anew from the value, so the two stay in step; IsNumber keeps its
// former state. Without a quantity object the call does nothing.
void TStockManagingRecordBase::SetQuantity(double quantity) {
  if (FQuantity != nullptr) {
    FQuantity->Value.SetValue(quantity);
    FQuantity->Decimals = GetDecimalPlaces(quantity);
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

// These working values are plain members of the line, not properties, and move together: a stock
// item id left behind would be paired with another item's available quantity, and
// FitQuantitiesToStock would cut against the wrong figure.
void TStockManagingRecordsListBase::SwapItemValues(TBasicDataObject* a, TBasicDataObject* b) {
  TBasicObjectList::SwapItemValues(a, b);
  auto* first = dynamic_cast<TStockManagingRecordBase*>(a);
  auto* second = dynamic_cast<TStockManagingRecordBase*>(b);
  if (first != nullptr && second != nullptr) {
    std::swap(first->FStockItemId, second->FStockItemId);
    std::swap(first->FAvailableQuantity, second->FAvailableQuantity);
    std::swap(first->FQuantityCut, second->FQuantityCut);
  }
}

unsigned TStockManagingRecordsListBase::CountStockLines() const {
  unsigned count = 0;
  ForEachActiveRecord([&count](const TStockManagingRecordBase& record) {
    if (record.FStockItemId != 0) {
      ++count;
    }
  });
  return count;
}

TStockManagingRecordBase* TStockManagingRecordsListBase::GetStockRecordAt(int index) const {
  return dynamic_cast<TStockManagingRecordBase*>(TBasicObjectList::GetItem(index));
}

TStockManagingDocument* TStockManagingRecordsListBase::GetDocument() const { return DocumentAbove(this); }

// Works in two passes over the active lines: the first gathers the stock items, the second books
// the movements on them. With 10 in stock and outgoing lines of 3 and 4 for one item, the events
// read moved -3, balance 7 and moved -4, balance 3, and the item ends at 3.
void TStockManagingRecordsListBase::BuildStockItems(bool incoming, unsigned maxEvents) {
  TStockItemsList items(nullptr, 0);
  ForEachActiveRecord([&items](const TStockManagingRecordBase& record) {
    // Several lines may move the same item; one shared entry lets the second line start from the
    // balance the first one left. Id 0 means that the line has no stock item.
    if (record.FStockItemId != 0 && items.FindItemById(record.FStockItemId) == nullptr) {
      if (TStockItem* item = items.AddNewItem()) {
        item->Id = record.FStockItemId;
      }
    }
  });
  // The ids have to be on the items before the load, since the loaded quantity in stock is what
  // the balances below start from.
  items.GetQuery()->SetQueryId(0);
  items.Load(1);

  const TStockManagingDocument* document = GetDocument();
  const TBasicDocumentData* data = document != nullptr ? document->GetDocumentData() : nullptr;
  ForEachActiveRecord([&](const TStockManagingRecordBase& record) {
    TStockItem* item = items.FindItemById(record.FStockItemId);
    if (item == nullptr || item->GetEvents() == nullptr || item->GetCurrentQuantity() == nullptr) {
      return;
    }
    TStockItemEvent* event = item->GetEvents()->AddNewItem();
    if (event == nullptr) {
      return;
    }
    event->Inserted = true;
    const double moved = incoming ? record.GetQuantity() : -record.GetQuantity();
    const bool isNumber = record.FQuantity == nullptr || record.FQuantity->IsNumber;
    SetQuantityValue(event->GetMovedQuantity(), moved, isNumber);
    if (data != nullptr) {
      event->DocumentNumber = data->Number.AsString();
    }
    TProductQuantity* stock = item->GetCurrentQuantity();
    // The balance is worked out while the item still holds its old quantity. Moving the stock
    // first would count the movement twice: 10 less 3 would be noted as 4 instead of 7.
    SetQuantityValue(event->GetBalanceQuantity(), stock->Value + moved, isNumber);
    if (document != nullptr) {
      event->DocumentId = document->Id;
    }
    if (data != nullptr) {
      event->DocumentKind = static_cast<std::uint32_t>(data->DocumentKind);
    }
    stock->Value.SetValue(stock->Value + moved);
    if (maxEvents != 0) {
      // Trimming deletes from the front of the list, so the event just added stays.
      item->GetEvents()->TrimToCount(maxEvents);
    }
  });

  TSmartColsRange storeColumns;
  storeColumns.Include(0);
  items.SetStoreColumns(storeColumns);
  items.Update(true, nullptr);
}

// Shares out the stock of an item among its lines, first come first served. With 10 available,
// lines of 6, 5 and 3 become 6, 4 and 0: the first leaves 4, the second is cut to that, and
// nothing remains for the third. The last two are marked as cut and the result is false.
bool TStockManagingRecordsListBase::FitQuantitiesToStock() {
  bool result = true;
  std::set<std::uint32_t> started;
  for (int i = 0, count = GetCount(); i < count; ++i) {
    TStockManagingRecordBase* first = GetStockRecordAt(i);
    // The set lets an item be shared out once, from its first active line, whose available
    // quantity is the one used. A second round from a later line would hand out the same stock
    // again.
    if (first == nullptr || first->Deleted || first->FStockItemId == 0 ||
        !started.insert(first->FStockItemId).second) {
      continue;
    }
    double available = first->FAvailableQuantity;
    for (int j = i; j < count; ++j) {
      TStockManagingRecordBase* record = GetStockRecordAt(j);
      if (record == nullptr || record->Deleted || record->FStockItemId != first->FStockItemId) {
        continue;
      }
      const double quantity = record->GetQuantity();
      if (quantity <= available) {
        available -= quantity;
        record->FQuantityCut = false;
      } else {
        record->FQuantityCut = true;
        record->SetQuantity(available);
        available = 0.0;
        result = false;
      }
    }
  }
  return result;
}

bool TStockManagingRecordsListBase::AllProductsUsable() const {
  bool usable = true;
  ForEachActiveRecord([&usable](const TStockManagingRecordBase& record) {
    const TProduct* product = record.GetProduct();
    if (product != nullptr && (!product->Property471 || product->Code.IsBlank())) {
      usable = false;
    }
  });
  return usable;
}

bool TStockManagingRecordsListBase::HasNegativeQuantity() const {
  bool negative = false;
  ForEachActiveRecord([&negative](const TStockManagingRecordBase& record) {
    if (record.GetQuantity() < 0.0) {
      negative = true;
    }
  });
  return negative;
}

int TStockManagingRecordsListBase::ApplyPriceList(const TPriceList* priceList) {
  ForEachActiveRecord([priceList](TStockManagingRecordBase& record) {
    if (record.GetProduct() != nullptr) {
      record.GetProduct()->ApplyPriceList(priceList);
    }
  });
  return GetCount();
}

// The first match is kept while the walk runs on to the end. A blank name matches a line whose
// product name is blank too.
TStockManagingRecordBase* TStockManagingRecordsListBase::FindByProductName(const QString& name) const {
  const QString wanted = name.toLower().trimmed();
  TStockManagingRecordBase* found = nullptr;
  ForEachActiveRecord([&found, &wanted](TStockManagingRecordBase& record) {
    if (found == nullptr && record.GetProduct() != nullptr &&
        record.GetProduct()->Name.LowerCase().trimmed() == wanted) {
      found = &record;
    }
  });
  return found;
}

TStockItem::TStockItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::StockItem, owner, linkColumn, false, bare),
      ProductId(this, 0, 1512),
      CurrentQuantity(this, 0, 1513),
      StockId(this, 0, 1514),
      Property1515(this, Currency(), 1515, Since340, Mq140),
      Property1516(this, 0, 1516, Since340, Mq140),
      Property1517(this, 0, 1517, Since340, Mq140),
      Property1518(this, 0, 1518, Since340, Mq140),
      Property1519(this, 0, 1519, Since340, Mq140) {
  if (!bare) {
    FProduct = new TProduct(this, 1512, false, true);
    FCurrentQuantity = new TProductQuantity(this, 1513);
    new TProductQuantity(this, 1517);
    new TProductQuantity(this, 1518);
    new TProductQuantity(this, 1519);
    FEvents = new TStockItemEventsList(this, 1552, 0);
    FDispatchQueue = new TDispatchQueueItemsList(this, 2332, 0);
  }
  StockId = 1U;
  if (FCurrentQuantity != nullptr) {
    FCurrentQuantity->Value.SetValue(0.0);
  }
}

TStock::TStock(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::Stock, owner, linkColumn, false, bare),
      Property1532(this, QString(), 1532),
      Property1533(this, QString(), 1533) {
  if (!bare) {
    FItems = new TStockItemsList(this, 1514, 0);
  }
  // Items link to this id through StockId, which TStockItem sets to 1; the two values have to
  // change together.
  Id = 1;
}

// EventTime starts at the time of construction, and BuildStockItems relies on that, as it sets no
// time itself.
TStockItemEvent::TStockItemEvent(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::StockItemEvent, owner, linkColumn, false, bare),
      StockItemId(this, 0, 1552),
      EventTime(this, Now(), 1553),
      DocumentNumber(this, QString(), 1554),
      DocumentKind(this, 0, 1555),
      DocumentId(this, 0, 1556),
      MovedQuantity(this, 0, 1557),
      BalanceQuantity(this, 0, 1558),
      Property1559(this, 0, 1559, Since340, Mq140),
      Property1560(this, Currency(), 1560, Since340, Mq140),
      Property1561(this, 2, 1561, Since340, Mq140),
      Property1562(this, Currency(), 1562, Since340, Mq140),
      Property1563(this, 2, 1563, Since340, Mq140),
      Property1564(this, 0, 1564, Since340, Mq140),
      Property1565(this, 0, 1565, Since340, Mq140),
      Property1566(this, 0, 1566, Since340, Mq140),
      Property1567(this, 0, 1567, Since340, Mq140),
      Property1568(this, 0, 1568, Since340, Mq140) {
  if (!bare) {
    FMovedQuantity = new TProductQuantity(this, 1557);
    FBalanceQuantity = new TProductQuantity(this, 1558);
    new TProductQuantity(this, 1566);
  }
}

// The excess is taken from the front, where the oldest events stand. With 5 active events and n =
// 3, the first two active ones are deleted; those already marked deleted are stepped over and do
// not count.
void TStockItemEventsList::TrimToCount(unsigned n) {
  if (n == 0) {
    return;
  }
  unsigned active = static_cast<unsigned>(GetActiveCount());
  int i = 0;
  while (i < GetCount() && active > n) {
    TBasicDataObject* event = TBasicObjectList::GetItem(i);
    if (event->Deleted) {
      ++i;
      continue;
    }
    // A stored event stays in the list marked deleted, so the walk passes it
    // next time; a new one leaves the list and the next takes its place.
    DeleteItem(event);
    --active;
  }
}

TInventoryInsertion::TInventoryInsertion(TBasicDataObject* owner, std::uint16_t linkColumn, bool /*bare*/)
    : TStockManagingRecordBase(RyType::InventoryInsertion, owner, linkColumn, false),
      FHeldProduct(std::make_unique<TProduct>(this, 0)),
      FHeldQuantity(std::make_unique<TProductQuantity>(this, 0)) {
  // The base class works through these two pointers, so they are aimed at the held objects; the
  // unique pointers keep the ownership. Both are set whatever the bare flag says, which is why
  // GetValue can use the product unchecked.
  FProduct = FHeldProduct.get();
  FQuantity = FHeldQuantity.get();
  FProduct->NetPrice = Currency();
  FProduct->PriceDecimals = 2;
  FQuantity->Value.SetValue(0.0);
}

// Defined here because the header just forward declares TProduct and TProductQuantity, and a
// unique pointer needs the complete type to delete its object.
TInventoryInsertion::~TInventoryInsertion() = default;

// A net price of 1.25 and a quantity of 0.5 give 0.625, rounded to 0.63.
Currency TInventoryInsertion::GetValue() const {
  return TimesFactor(FProduct->NetPrice, GetQuantity(), 2);
}

}  // namespace Rydataspace
