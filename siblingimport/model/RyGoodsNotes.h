#pragma once
// Goods notes and stock taking of the sibling program's data.
//
// An inventory document (TInventoryDocument, a TStockManagingDocument that
// keeps the document type 21) always owns its inventory data (type 77,
// linked by 1592), whatever the flag. A goods dispatched note (type 81) adds
// its note data (type 80, linked by 1662) with its records (type 79, list
// linked by 1612); a goods received note (type 84) adds its note data (type
// 83, linked by 1712) with its simple records (type 82, list linked by 1734).
// Each record owns its product and then its quantity. A stock taking (type
// 108, a TBasicDocument) owns its data (type 106, linked by 2402) with its
// items (type 107, list linked by 2385), each owning a stock item (2382) and
// two quantities (2383, 2384). The flag suppresses everything else an object
// owns. Nothing here raises.
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyStock.h"

#include <cstdint>

namespace Rydataspace {

class TInventoryDocumentData : public TBasicDataObject {
public:
  explicit TInventoryDocumentData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                  bool bare = false);
};

class TInventoryDocument : public TStockManagingDocument {
public:
  explicit TInventoryDocument(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TInventoryDocumentData* GetInventoryData() const { return FInventoryData; }

private:
  TInventoryDocumentData* FInventoryData = nullptr;
};

class TGoodsDispatchedNoteRecord : public TRegInvoiceRecordBase {
public:
  explicit TGoodsDispatchedNoteRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                      bool bare = false);
};

class TGoodsDispatchedNoteRecordsList : public TRegularInvoiceRecordsListBase {
public:
  TGoodsDispatchedNoteRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::GoodsDispatchedNoteRecord, 81, owner, linkColumn) {}
};

class TGoodsDispatchedNoteData : public TBasicDataObject {
public:
  explicit TGoodsDispatchedNoteData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                    bool bare = false);

  TGoodsDispatchedNoteRecordsList* GetRecords() const { return FRecords; }

private:
  TGoodsDispatchedNoteRecordsList* FRecords = nullptr;
};

class TGoodsDispatchedNote : public TInventoryDocument {
public:
  explicit TGoodsDispatchedNote(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TGoodsDispatchedNoteData* GetNoteData() const { return FData; }

private:
  TGoodsDispatchedNoteData* FData = nullptr;
};

class TGoodsReceivedNoteSimpleRecord : public TStockManagingRecordBase {
public:
  explicit TGoodsReceivedNoteSimpleRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                          bool bare = false);
};

class TGoodsReceivedNoteSimpleRecordsList : public TStockManagingRecordsListBase {
public:
  TGoodsReceivedNoteSimpleRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(RyType::GoodsReceivedNoteSimpleRecord, 87, owner, linkColumn, 0) {}
};

class TGoodsReceivedNoteData : public TBasicDataObject {
public:
  explicit TGoodsReceivedNoteData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                  bool bare = false);

  TGoodsReceivedNoteSimpleRecordsList* GetRecords() const { return FRecords; }

private:
  TGoodsReceivedNoteSimpleRecordsList* FRecords = nullptr;
};

class TGoodsReceivedNote : public TInventoryDocument {
public:
  explicit TGoodsReceivedNote(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TGoodsReceivedNoteData* GetNoteData() const { return FData; }
  // The note's second party, as GetSecondParty gives it.
  virtual TCustomer* GetNoteSecondParty() const { return GetSecondParty(); }

private:
  TGoodsReceivedNoteData* FData = nullptr;
};

class TStockTakingItem : public TBasicDataObject {
public:
  explicit TStockTakingItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TStockItem* GetStockItem() const { return FStockItem; }

private:
  TStockItem* FStockItem = nullptr;
};

class TStockTakingItemsList : public TItemsListBase<TStockTakingItem, RyType::StockTakingItem, 0> {
public:
  using TItemsListBase::TItemsListBase;
};

class TStockTakingData : public TBasicDataObject {
public:
  explicit TStockTakingData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TStockTakingItemsList* GetItems() const { return FItems; }

private:
  TStockTakingItemsList* FItems = nullptr;
};

class TStockTaking : public TBasicDocument {
public:
  explicit TStockTaking(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TStockTakingData* GetStockTakingData() const { return FData; }

private:
  TStockTakingData* FData = nullptr;
};

}  // namespace Rydataspace
