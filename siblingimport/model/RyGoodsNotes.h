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
//
// A note's document kind only takes the values its class accepts: the
// dispatched note 18 (issued) and 19 (its reversal), the received note 20
// and 21, the stock taking 25; any other value set is normalised as it is
// stored, never refused. A reversal note copies its source (of the issued
// kind) with every positive quantity negated and every other one at 0.
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyStock.h"

#include <QStringList>

#include <cstdint>

namespace Rydataspace {

class TInventoryDocumentData : public TBasicDataObject {
public:
  explicit TInventoryDocumentData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                  bool bare = false);

  TUnsignedIntegerProperty Property1582;      // 1582
  TBooleanProperty Property1583;              // 1583: cleared on a reversal note
  TVarcharProperty SourceDocumentNumber;      // 1584: on a reversal note, the reversed note's number
  TUnsignedIntegerProperty SourceOrderId;     // 1585: the order the note was made from
  TUnsignedIntegerProperty SourceSupplyId;    // 1586: the supply the note was made from
};

class TInventoryDocument : public TStockManagingDocument {
public:
  explicit TInventoryDocument(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TInventoryDocumentData* GetInventoryData() const { return FInventoryData; }
  // The product names of the note's active lines in order (unique: each
  // name once); empty here.
  virtual void ListProductNames(QStringList& names, bool unique) const;

  TUnsignedIntegerProperty InventoryDataId;  // 1592: links the inventory data

protected:
  // The kind (1792) of the document, 0 without document data.
  std::uint32_t GetKind() const;
  // The reversal steps common to both notes: kind, today's date, the
  // inventory data's reversal marks and source ids, the document data's
  // language and currency, copies of both parties.
  void FillReversalHeader(const TInventoryDocument& source, std::uint32_t reversalKind);
  // The validation bits of a note: the base's, partyBit when the party has
  // no name and address (unless the document has no second party), 0x08 for
  // the first party, 0x80 when some line is incomplete.
  unsigned ValidateNote(const TCustomer* party, unsigned partyBit, bool rowsComplete) const;

private:
  TInventoryDocumentData* FInventoryData = nullptr;
};

class TGoodsDispatchedNote;
class TGoodsReceivedNote;
class TStockTaking;

class TGoodsDispatchedNoteRecord : public TRegInvoiceRecordBase {
public:
  explicit TGoodsDispatchedNoteRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                      bool bare = false);

  // By the note's discount kind: 3 the product's, 1 the second party's, 0
  // none, any other the note's own discount.
  double GetDiscount() const override;
  // The note's calculation kind (1634); 0 outside a note.
  int GetCalculationKind() const override;
  virtual TGoodsDispatchedNote* GetNote() const;

  TUnsignedIntegerProperty NoteDataId;  // 1612: the owning note data
  TUnsignedIntegerProperty ProductId;   // 1613: links the product
  TUnsignedIntegerProperty QuantityId;  // 1614: links the quantity
};

class TGoodsDispatchedNoteRecordsList : public TRegularInvoiceRecordsListBase {
public:
  TGoodsDispatchedNoteRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::GoodsDispatchedNoteRecord, 81, owner, linkColumn) {}

  int GetCalculationKind() const override;
  virtual TGoodsDispatchedNote* GetNote() const;
};

class TGoodsDispatchedNoteData : public TBasicDataObject {
public:
  explicit TGoodsDispatchedNoteData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                    bool bare = false);

  TGoodsDispatchedNoteRecordsList* GetRecords() const { return FRecords; }

  TUnsignedIntegerProperty DiscountKind;     // 1632: 0 none, 1 the second party's, 3 the product's, other 1633
  TDoubleProperty Discount;                  // 1633: the note's own discount
  TUnsignedIntegerProperty CalculationKind;  // 1634: 1, 2 or 3
  TUnsignedIntegerProperty Property1635;     // 1635: first stock reference
  TUnsignedIntegerProperty Property1636;     // 1636: second stock reference

private:
  TGoodsDispatchedNoteRecordsList* FRecords = nullptr;
};

class TGoodsDispatchedNote : public TInventoryDocument {
public:
  explicit TGoodsDispatchedNote(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TGoodsDispatchedNoteData* GetNoteData() const { return FData; }

  // Adds 0x10 (second party), 0x08 (first party) and 0x80 (lines) to the
  // base's bits.
  unsigned Validate() const override;
  void ListProductNames(QStringList& names, bool unique) const override;
  // A kind other than 18 or 19 becomes 18.
  virtual void NormalizeKind(std::uint32_t& kind) const;
  virtual TGoodsDispatchedNoteRecordsList* GetRecords() const;
  // Makes this note the reversal (19) of an issued note (18); false, with
  // nothing changed, for any other source.
  virtual bool FillAsReversalOf(const TGoodsDispatchedNote* source);

  TUnsignedIntegerProperty NoteDataId;  // 1662: links the note data

private:
  TGoodsDispatchedNoteData* FData = nullptr;
};

class TGoodsReceivedNoteSimpleRecord : public TStockManagingRecordBase {
public:
  explicit TGoodsReceivedNoteSimpleRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                          bool bare = false);

  // With a changed stock link and no net price the product takes the stock
  // item's price and decimals.
  void RefreshStockLink() override;
  virtual TGoodsReceivedNote* GetNote() const;
  // The product has a name and the second text.
  virtual bool IsComplete() const;
  // Net price times quantity, rounded half away from zero to 2 decimals.
  virtual Currency GetValue() const;

  TUnsignedIntegerProperty ProductId;   // 1732: links the product
  TUnsignedIntegerProperty QuantityId;  // 1733: links the quantity
  TUnsignedIntegerProperty NoteDataId;  // 1734: the owning note data

private:
  // Gives the product the stock item's price when the link moved away from
  // the previous one and the product has no net price.
  void TakeStockPrice(std::uint32_t previousStockItemId);

  friend class TGoodsReceivedNoteSimpleRecordsList;
};

class TGoodsReceivedNoteSimpleRecordsList : public TStockManagingRecordsListBase {
public:
  TGoodsReceivedNoteSimpleRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(RyType::GoodsReceivedNoteSimpleRecord, 87, owner, linkColumn, 0) {}

  void RefreshStockLinks() override;
  virtual TGoodsReceivedNote* GetNote() const;
  virtual TGoodsReceivedNoteSimpleRecord* GetActiveRecordAt(int index) const;
  virtual TGoodsReceivedNoteSimpleRecord* GetRecordAt(int index) const;
  // Every active line is complete (true without lines).
  virtual bool AreAllRowsComplete() const;
  // The values of the lines not deleted, summed.
  virtual Currency TotalValue() const;
};

class TGoodsReceivedNoteData : public TBasicDataObject {
public:
  explicit TGoodsReceivedNoteData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                  bool bare = false);

  TGoodsReceivedNoteSimpleRecordsList* GetRecords() const { return FRecords; }

  TBooleanProperty Property1692;  // 1692

private:
  TGoodsReceivedNoteSimpleRecordsList* FRecords = nullptr;
};

class TGoodsReceivedNote : public TInventoryDocument {
public:
  explicit TGoodsReceivedNote(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TGoodsReceivedNoteData* GetNoteData() const { return FData; }
  // Adds 0x2000 (the note's second party), 0x08 (first party) and 0x80
  // (lines) to the base's bits.
  unsigned Validate() const override;
  void ListProductNames(QStringList& names, bool unique) const override;
  virtual TGoodsReceivedNoteSimpleRecordsList* GetRecords() const;
  // A kind other than 20 or 21 becomes 20.
  virtual void NormalizeKind(std::uint32_t& kind) const;
  // The note's second party, as GetSecondParty gives it.
  virtual TCustomer* GetNoteSecondParty() const { return GetSecondParty(); }
  // Makes this note the reversal (21) of a received note (20); false, with
  // nothing changed, for any other source.
  virtual bool FillAsReversalOf(const TGoodsReceivedNote* source);

  TUnsignedIntegerProperty NoteDataId;  // 1712: links the note data

private:
  TGoodsReceivedNoteData* FData = nullptr;
};

class TStockTakingItem : public TBasicDataObject {
public:
  explicit TStockTakingItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TStockItem* GetStockItem() const { return FStockItem; }
  TProductQuantity* GetCountedQuantity() const { return FCounted; }
  TProductQuantity* GetRecordedQuantity() const { return FRecorded; }

  // The counted quantity minus the reference: the recorded quantity when the
  // stock taking uses recorded quantities, else the stock item's quantity.
  virtual double GetDifference() const;
  // The larger of the two quantities' decimals.
  virtual int GetDifferenceDecimals() const;
  virtual TStockTaking* GetStockTaking() const;

  TUnsignedIntegerProperty StockItemId;        // 2382: links the stock item
  TUnsignedIntegerProperty CountedQuantity;    // 2383: links the counted quantity
  TUnsignedIntegerProperty RecordedQuantity;   // 2384: links the recorded quantity
  TUnsignedIntegerProperty StockTakingDataId;  // 2385: the owning data

private:
  // The quantity the count is compared with; null without one.
  const TProductQuantity* GetReferenceQuantity() const;

  TStockItem* FStockItem = nullptr;
  TProductQuantity* FCounted = nullptr;
  TProductQuantity* FRecorded = nullptr;
};

class TStockTakingItemsList : public TItemsListBase<TStockTakingItem, RyType::StockTakingItem, 0> {
public:
  using TItemsListBase::TItemsListBase;

  virtual TStockTaking* GetStockTaking() const;
  // Deletes every item not deleted whose stock item has no product; count
  // says how many. True when there was none.
  virtual bool RemoveItemsWithoutProduct(int& count);
};

class TStockTakingData : public TBasicDataObject {
public:
  explicit TStockTakingData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TStockTakingItemsList* GetItems() const { return FItems; }

  TUnsignedIntegerProperty Property2362;        // 2362
  TVarcharProperty Property2363;                // 2363
  TBooleanProperty UseRecordedQuantities;       // 2364: compare with 2384, not the stock
  TDateTimeProperty Property2365;               // 2365
  TTextProperty Property2366;                   // 2366

private:
  TStockTakingItemsList* FItems = nullptr;
};

class TStockTaking : public TBasicDocument {
public:
  explicit TStockTaking(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TStockTakingData* GetStockTakingData() const { return FData; }
  // The data's items; null in a bare stock taking.
  virtual TStockTakingItemsList* GetItems() const;
  // A kind other than 25 keeps the present one.
  virtual void NormalizeKind(std::uint32_t& kind) const;

  TUnsignedIntegerProperty StockTakingDataId;  // 2402: links the data

private:
  TStockTakingData* FData = nullptr;
};

}  // namespace Rydataspace
