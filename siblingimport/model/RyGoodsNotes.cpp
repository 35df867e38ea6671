#include "siblingimport/model/RyGoodsNotes.h"

#include "siblingimport/model/RySaleDocuments.h"

namespace Rydataspace {

TInventoryDocumentData::TInventoryDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::InventoryDocumentData, owner, linkColumn, false, bare) {}

TInventoryDocument::TInventoryDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingDocument(owner, linkColumn, bare), FInventoryData(new TInventoryDocumentData(this, 1592)) {}

TGoodsDispatchedNoteRecord::TGoodsDispatchedNoteRecord(TBasicDataObject* owner, std::uint16_t linkColumn,
                                                       bool bare)
    : TRegInvoiceRecordBase(RyType::GoodsDispatchedNoteRecord, owner, linkColumn, bare) {
  CreateProductAndQuantity(1613, 1614);
}

TGoodsDispatchedNoteData::TGoodsDispatchedNoteData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::GoodsDispatchedNoteData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TGoodsDispatchedNoteRecordsList(this, 1612);
  }
}

TGoodsDispatchedNote::TGoodsDispatchedNote(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TInventoryDocument(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TGoodsDispatchedNoteData(this, 1662);
  }
  TypeId = RyType::GoodsDispatchedNote;
}

TGoodsReceivedNoteSimpleRecord::TGoodsReceivedNoteSimpleRecord(TBasicDataObject* owner, std::uint16_t linkColumn,
                                                               bool bare)
    : TStockManagingRecordBase(RyType::GoodsReceivedNoteSimpleRecord, owner, linkColumn, bare) {
  CreateProductAndQuantity(1732, 1733);
}

TGoodsReceivedNoteData::TGoodsReceivedNoteData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::GoodsReceivedNoteData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TGoodsReceivedNoteSimpleRecordsList(this, 1734);
  }
}

TGoodsReceivedNote::TGoodsReceivedNote(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TInventoryDocument(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TGoodsReceivedNoteData(this, 1712);
  }
  TypeId = RyType::GoodsReceivedNote;
}

TStockTakingItem::TStockTakingItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::StockTakingItem, owner, linkColumn, false, bare) {
  if (!bare) {
    FStockItem = new TStockItem(this, 2382);
    new TProductQuantity(this, 2383);
    new TProductQuantity(this, 2384);
  }
}

TStockTakingData::TStockTakingData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::StockTakingData, owner, linkColumn, false, bare) {
  if (!bare) {
    FItems = new TStockTakingItemsList(this, 2385, 0);
  }
}

TStockTaking::TStockTaking(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDocument(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TStockTakingData(this, 2402);
  }
  TypeId = RyType::StockTaking;
}

}  // namespace Rydataspace
