/*
 * Builds dispatched notes, received notes and stock takings, checks the notes for completeness and
 * fills reversal notes. A document that is not bare owns a data object, which owns the list of
 * rows; rows and lists find their document by climbing the parents. The two note classes share
 * header filling and validation through TInventoryDocument, whereas the stock taking stands on the
 * plain document base and compares counted with reference quantities. A reversal is filled in a
 * fixed order: header, copied rows, negated quantities.
 */
#include "siblingimport/model/RyGoodsNotes.h"

#include "foundation/Clock.h"
#include "foundation/VatArithmetic.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "siblingimport/model/RyStockLines.h"
#include "siblingimport/model/RyVersions.h"

#include <vector>

namespace Rydataspace {

namespace {

// The object two levels above a line's list: the list's data object's owner.
template <class TNote>
TNote* NoteAboveList(const TBasicDataObject* list) {
  // Rows pass their own Parent, which is the list, and lists pass themselves, so both reach the
  // document by the same two steps. A chain that ends early, or ends at a document of another
  // class, gives null, and callers must test for it.
  const TBasicDataObject* data = list != nullptr ? list->Parent : nullptr;
  return data != nullptr ? dynamic_cast<TNote*>(data->Parent) : nullptr;
}

template <class TList>
void CollectProductNames(const TList* list, QStringList& names, bool unique) {
  names.clear();
  if (list == nullptr) {
    return;
  }
  for (int i = 0, count = list->GetActiveCount(); i < count; ++i) {
    const auto* record = dynamic_cast<const TStockManagingRecordBase*>(list->GetActiveItem(i));
    if (record == nullptr || record->GetProduct() == nullptr) {
      continue;
    }
    const QString name = record->GetProduct()->Name;
    if (!unique || !names.contains(name)) {
      names.append(name);
    }
  }
}

// Each active line's quantity negated, and what is then above 0 set to 0.
void NegateQuantities(TBasicObjectList* list) {
  if (list == nullptr) {
    return;
  }
  for (int i = 0, count = list->GetActiveCount(); i < count; ++i) {
    auto* record = dynamic_cast<TStockManagingRecordBase*>(list->GetActiveItem(i));
    if (record == nullptr || record->GetQuantityObject() == nullptr) {
      continue;
    }
    TDoubleProperty& value = record->GetQuantityObject()->Value;
    // A quantity of 5 becomes -5 and stays. A quantity of -3 becomes 3 and is then set to 0, so no
    // row handled here ends with a quantity above 0.
    value.SetValue(-static_cast<double>(value));
    if (static_cast<double>(value) > 0.0) {
      value.SetValue(0.0);
    }
  }
}

void CopyParty(TCustomer* target, const TCustomer* source) {
  if (target != nullptr && source != nullptr) {
    target->AssignAsNew(source, false);
  }
}

bool HasNameAndAddress(const TCustomer* party) { return party != nullptr && party->HasNameAndAddress(); }

}  // namespace

TInventoryDocumentData::TInventoryDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::InventoryDocumentData, owner, linkColumn, false, bare),
      Property1582(this, 1, 1582),
      Property1583(this, false, 1583),
      SourceDocumentNumber(this, QString(), 1584),
      SourceOrderId(this, 0, 1585, Since271),
      SourceSupplyId(this, 0, 1586, Since340, Mq140) {}

TInventoryDocument::TInventoryDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingDocument(owner, linkColumn, bare),
      InventoryDataId(this, 0, 1592),
      FInventoryData(new TInventoryDocumentData(this, 1592)) {}

void TInventoryDocument::ListProductNames(QStringList& names, bool /*unique*/) const { names.clear(); }

// Kind 0 stands for missing document data. It matches neither 18 nor 20, so the FillAsReversalOf
// methods refuse such a source.
std::uint32_t TInventoryDocument::GetKind() const {
  const TBasicDocumentData* data = GetDocumentData();
  return data != nullptr ? static_cast<std::uint32_t>(data->DocumentKind) : 0U;
}

// Shared first step of both FillAsReversalOf methods, which pass their own reversal kind, 19 or
// 21. Each block tests for its data objects, so a missing one skips just the fields that need it.
// The new note's own number is not touched here.
void TInventoryDocument::FillReversalHeader(const TInventoryDocument& source, std::uint32_t reversalKind) {
  TBasicDocumentData* data = GetDocumentData();
  const TBasicDocumentData* sourceData = source.GetDocumentData();
  if (data != nullptr) {
    data->DocumentKind = reversalKind;
    data->IssueDate = Date();
  }
  TInventoryDocumentData* inventory = GetInventoryData();
  const TInventoryDocumentData* sourceInventory = source.GetInventoryData();
  if (inventory != nullptr) {
    inventory->Property1583 = false;
    inventory->SourceDocumentNumber = sourceData != nullptr ? static_cast<QString>(sourceData->Number) : QString();
  }
  if (data != nullptr && sourceData != nullptr) {
    data->DocumentLanguage = static_cast<std::uint32_t>(sourceData->DocumentLanguage);
    data->Currency = static_cast<std::uint32_t>(sourceData->Currency);
  }
  if (inventory != nullptr && sourceInventory != nullptr) {
    inventory->SourceOrderId = static_cast<std::uint32_t>(sourceInventory->SourceOrderId);
    inventory->SourceSupplyId = static_cast<std::uint32_t>(sourceInventory->SourceSupplyId);
  }
  CopyParty(GetFirstParty(), source.GetFirstParty());
  CopyParty(GetSecondParty(), source.GetSecondParty());
}

// The result is the base's bits with those of the note added by OR. A note whose party lacks a
// name or address and whose rows are incomplete, all else being present, gives 0x10 | 0x80 = 0x90
// when partyBit is 0x10. The caller supplies the party and its bit because the two note classes
// differ in both.
unsigned TInventoryDocument::ValidateNote(const TCustomer* party, unsigned partyBit, bool rowsComplete) const {
  unsigned bits = TStockManagingDocument::Validate();
  const TBasicDocumentData* data = GetDocumentData();
  const bool noSecondParty = data != nullptr && static_cast<bool>(data->NoSecondParty);
  if (!HasNameAndAddress(party) && !noSecondParty) {
    bits |= partyBit;
  }
  if (!HasNameAndAddress(GetFirstParty())) {
    bits |= 0x08;
  }
  if (!rowsComplete) {
    bits |= 0x80;
  }
  return bits;
}

TGoodsDispatchedNoteRecord::TGoodsDispatchedNoteRecord(TBasicDataObject* owner, std::uint16_t linkColumn,
                                                       bool bare)
    : TRegInvoiceRecordBase(RyType::GoodsDispatchedNoteRecord, owner, linkColumn, bare),
      NoteDataId(this, 0, 1612),
      ProductId(this, 0, 1613),
      QuantityId(this, 0, 1614) {
  CreateProductAndQuantity(1613, 1614);
}

TGoodsDispatchedNote* TGoodsDispatchedNoteRecord::GetNote() const {
  return NoteAboveList<TGoodsDispatchedNote>(Parent);
}

double TGoodsDispatchedNoteRecord::GetDiscount() const {
  const TGoodsDispatchedNote* note = GetNote();
  const TGoodsDispatchedNoteData* data = note != nullptr ? note->GetNoteData() : nullptr;
  if (data == nullptr) {
    return 0.0;
  }
  return DiscountOfKind(data->DiscountKind, note->GetSecondParty(), data->Discount);
}

// Reads the mode through the reference bound in the note's constructor, which points at the note
// data's CalculationKind. In a bare note nothing is bound and the answer is 0.
int TGoodsDispatchedNoteRecord::GetCalculationKind() const {
  const TGoodsDispatchedNote* note = GetNote();
  const TUnsignedIntegerProperty* kind = note != nullptr ? note->GetCalculationModeProperty() : nullptr;
  return kind != nullptr ? static_cast<int>(static_cast<std::uint32_t>(*kind)) : 0;
}

TGoodsDispatchedNote* TGoodsDispatchedNoteRecordsList::GetNote() const {
  return NoteAboveList<TGoodsDispatchedNote>(this);
}

int TGoodsDispatchedNoteRecordsList::GetCalculationKind() const {
  const TGoodsDispatchedNote* note = GetNote();
  const TGoodsDispatchedNoteData* data = note != nullptr ? note->GetNoteData() : nullptr;
  return data != nullptr ? static_cast<int>(static_cast<std::uint32_t>(data->CalculationKind)) : 0;
}

TGoodsDispatchedNoteData::TGoodsDispatchedNoteData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::GoodsDispatchedNoteData, owner, linkColumn, false, bare),
      DiscountKind(this, 0, 1632),
      Discount(this, 0.0, 1633),
      CalculationKind(this, 3, 1634),
      Property1635(this, 0, 1635, Since310, Mq130),
      Property1636(this, 0, 1636, Since310, Mq130) {
  if (!bare) {
    FRecords = new TGoodsDispatchedNoteRecordsList(this, 1612);
  }
}

TGoodsDispatchedNote::TGoodsDispatchedNote(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TInventoryDocument(owner, linkColumn, bare), NoteDataId(this, 0, 1662) {
  if (!bare) {
    FData = new TGoodsDispatchedNoteData(this, 1662);
  }
  TypeId = RyType::GoodsDispatchedNote;
  if (FData == nullptr) {
    return;
  }
  if (TBasicDocumentData* data = GetDocumentData()) {
    // The starting kind is stored before the handler is installed, so the handler judges later
    // assignments only.
    data->DocumentKind = 18U;
    data->DocumentKind.SetOnChange([this](std::uint32_t& kind) { NormalizeKind(kind); });
  }
  // The base class keeps plain pointers into FData, so FData must exist by now and must not be
  // replaced afterwards without binding again.
  BindStockReferences(&FData->Property1635, &FData->Property1636, &FData->DiscountKind, &FData->Discount,
                      &FData->CalculationKind);
  SetStockRecords(FData->GetRecords());
}

unsigned TGoodsDispatchedNote::Validate() const {
  const TGoodsDispatchedNoteRecordsList* records = GetRecords();
  return ValidateNote(GetSecondParty(), 0x10, records == nullptr || records->AreAllRowsComplete());
}

void TGoodsDispatchedNote::ListProductNames(QStringList& names, bool unique) const {
  CollectProductNames(GetRecords(), names, unique);
}

// Kinds 18 and 19 share this class. Any other value falls back to 18 whatever the present kind is,
// so assigning 7 to a reversal of kind 19 makes it 18.
void TGoodsDispatchedNote::NormalizeKind(std::uint32_t& kind) const {
  if (kind != 18 && kind != 19) {
    kind = 18;
  }
}

TGoodsDispatchedNoteRecordsList* TGoodsDispatchedNote::GetRecords() const {
  return FData != nullptr ? FData->GetRecords() : nullptr;
}

bool TGoodsDispatchedNote::FillAsReversalOf(const TGoodsDispatchedNote* source) {
  // Only an original of kind 18 can be reversed: a reversal of kind 19 is refused, and this note
  // is then left unchanged.
  if (source == nullptr || source->GetKind() != 18) {
    return false;
  }
  FillReversalHeader(*source, 19);
  const TGoodsDispatchedNoteData* sourceData = source->GetNoteData();
  if (FData != nullptr && sourceData != nullptr) {
    FData->CalculationKind = static_cast<std::uint32_t>(sourceData->CalculationKind);
    FData->DiscountKind = static_cast<std::uint32_t>(sourceData->DiscountKind);
    FData->Discount.SetValue(sourceData->Discount);
    FData->Property1636 = static_cast<std::uint32_t>(sourceData->Property1636);
    FData->Property1635 = static_cast<std::uint32_t>(sourceData->Property1635);
  }
  if (GetRecords() != nullptr && source->GetRecords() != nullptr) {
    GetRecords()->AssignAsNew(source->GetRecords(), false);
  }
  // Runs after the copy, as it is the copied rows that must be negated; a source row of 4 ends as
  // -4.
  NegateQuantities(GetRecords());
  return true;
}

TGoodsReceivedNoteSimpleRecord::TGoodsReceivedNoteSimpleRecord(TBasicDataObject* owner, std::uint16_t linkColumn,
                                                               bool bare)
    : TStockManagingRecordBase(RyType::GoodsReceivedNoteSimpleRecord, owner, linkColumn, bare),
      ProductId(this, 0, 1732),
      QuantityId(this, 0, 1733),
      NoteDataId(this, 0, 1734) {
  CreateProductAndQuantity(1732, 1733);
}

// Takes over the stock item's price only if the link has moved to another item and the product has
// no price yet. With the id going from 0 to 7 and a net price of 0, a stock price of 12.50 is
// taken; a net price of 9.00 would stay.
void TGoodsReceivedNoteSimpleRecord::TakeStockPrice(std::uint32_t previousStockItemId) {
  if (FStockItemId != previousStockItemId && FProduct != nullptr &&
      static_cast<Currency>(FProduct->NetPrice) == Currency()) {
    FProduct->NetPrice = FStockPrice;
    FProduct->PriceDecimals = FStockPriceDecimals;
  }
}

void TGoodsReceivedNoteSimpleRecord::RefreshStockLink() {
  // Read before the base call, which may change FStockItemId; afterwards the move could no longer
  // be detected.
  const std::uint32_t previous = FStockItemId;
  TStockManagingRecordBase::RefreshStockLink();
  TakeStockPrice(previous);
}

TGoodsReceivedNote* TGoodsReceivedNoteSimpleRecord::GetNote() const {
  return NoteAboveList<TGoodsReceivedNote>(Parent);
}

// A row needs a product with both a name and Property464; price and quantity are not tested, so a
// row of value 0 can be complete.
bool TGoodsReceivedNoteSimpleRecord::IsComplete() const {
  return FProduct != nullptr && !FProduct->Name.IsBlank() && !FProduct->Property464.IsBlank();
}

// Net price times quantity: 12.50 and a quantity of -4 give -50.00, so reversal rows count against
// the total. A row without a product is worth 0.
Currency TGoodsReceivedNoteSimpleRecord::GetValue() const {
  if (FProduct == nullptr) {
    return Currency();
  }
  return TimesFactor(FProduct->NetPrice, GetQuantity(), 2);
}

void TGoodsReceivedNoteSimpleRecordsList::RefreshStockLinks() {
  // Applies the same price rule as the single row's RefreshStockLink, so refreshing the whole list
  // or one row fills prices alike. The callback is given the row's earlier stock item id, which
  // TakeStockPrice needs to detect a change.
  RefreshStockLinksThen<TGoodsReceivedNoteSimpleRecord>(
      *this, [](TGoodsReceivedNoteSimpleRecord& record, std::uint32_t previous) { record.TakeStockPrice(previous); });
}

TGoodsReceivedNote* TGoodsReceivedNoteSimpleRecordsList::GetNote() const {
  return NoteAboveList<TGoodsReceivedNote>(this);
}

// The index counts active items and goes with GetActiveCount, while GetRecordAt goes with
// GetCount. Mixing them can pick another row once some item is inactive.
TGoodsReceivedNoteSimpleRecord* TGoodsReceivedNoteSimpleRecordsList::GetActiveRecordAt(int index) const {
  return dynamic_cast<TGoodsReceivedNoteSimpleRecord*>(GetActiveItem(index));
}

TGoodsReceivedNoteSimpleRecord* TGoodsReceivedNoteSimpleRecordsList::GetRecordAt(int index) const {
  return dynamic_cast<TGoodsReceivedNoteSimpleRecord*>(GetItem(index));
}

// Stops at the first incomplete row. An empty list is complete, so a note without rows does not
// get the row bit.
bool TGoodsReceivedNoteSimpleRecordsList::AreAllRowsComplete() const {
  for (int i = 0, count = GetActiveCount(); i < count; ++i) {
    const TGoodsReceivedNoteSimpleRecord* record = GetActiveRecordAt(i);
    if (record != nullptr && !record->IsComplete()) {
      return false;
    }
  }
  return true;
}

Currency TGoodsReceivedNoteSimpleRecordsList::TotalValue() const {
  Currency total;
  for (int i = 0, count = GetCount(); i < count; ++i) {
    const TGoodsReceivedNoteSimpleRecord* record = GetRecordAt(i);
    if (record != nullptr && !record->Deleted) {
      total += record->GetValue();
    }
  }
  return total;
}

TGoodsReceivedNoteData::TGoodsReceivedNoteData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::GoodsReceivedNoteData, owner, linkColumn, false, bare),
      Property1692(this, false, 1692, Since340, Mq140) {
  if (!bare) {
    FRecords = new TGoodsReceivedNoteSimpleRecordsList(this, 1734);
  }
}

TGoodsReceivedNote::TGoodsReceivedNote(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TInventoryDocument(owner, linkColumn, bare), NoteDataId(this, 0, 1712) {
  if (!bare) {
    FData = new TGoodsReceivedNoteData(this, 1712);
  }
  TypeId = RyType::GoodsReceivedNote;
  if (FData == nullptr) {
    return;
  }
  if (TBasicDocumentData* data = GetDocumentData()) {
    data->DocumentKind = 20U;
    data->DocumentKind.SetOnChange([this](std::uint32_t& kind) { NormalizeKind(kind); });
  }
  SetStockRecords(FData->GetRecords());
}

unsigned TGoodsReceivedNote::Validate() const {
  const TGoodsReceivedNoteSimpleRecordsList* records = GetRecords();
  return ValidateNote(GetNoteSecondParty(), 0x2000, records == nullptr || records->AreAllRowsComplete());
}

void TGoodsReceivedNote::ListProductNames(QStringList& names, bool unique) const {
  CollectProductNames(GetRecords(), names, unique);
}

TGoodsReceivedNoteSimpleRecordsList* TGoodsReceivedNote::GetRecords() const {
  return FData != nullptr ? FData->GetRecords() : nullptr;
}

void TGoodsReceivedNote::NormalizeKind(std::uint32_t& kind) const {
  if (kind != 20 && kind != 21) {
    kind = 20;
  }
}

// Works as for the dispatched note, with 20 as the only kind accepted and 21 as the result. Of the
// note data just the rows are carried over, and they are negated after the copy.
bool TGoodsReceivedNote::FillAsReversalOf(const TGoodsReceivedNote* source) {
  if (source == nullptr || source->GetKind() != 20) {
    return false;
  }
  FillReversalHeader(*source, 21);
  if (GetRecords() != nullptr && source->GetRecords() != nullptr) {
    GetRecords()->AssignAsNew(source->GetRecords(), false);
  }
  NegateQuantities(GetRecords());
  return true;
}

TStockTakingItem::TStockTakingItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::StockTakingItem, owner, linkColumn, false, bare),
      StockItemId(this, 0, 2382),
      CountedQuantity(this, 0, 2383),
      RecordedQuantity(this, 0, 2384),
      StockTakingDataId(this, 0, 2385) {
  if (!bare) {
    FStockItem = new TStockItem(this, 2382);
    FCounted = new TProductQuantity(this, 2383);
    FRecorded = new TProductQuantity(this, 2384);
  }
}

TStockTaking* TStockTakingItem::GetStockTaking() const { return NoteAboveList<TStockTaking>(Parent); }

// Chooses what the count is compared with: the quantity recorded in this item if the stock taking
// says so, otherwise the stock item's current one. An item outside a stock taking uses the current
// quantity. The result may be null.
const TProductQuantity* TStockTakingItem::GetReferenceQuantity() const {
  const TStockTaking* taking = GetStockTaking();
  const TStockTakingData* data = taking != nullptr ? taking->GetStockTakingData() : nullptr;
  if (data != nullptr && data->UseRecordedQuantities) {
    return FRecorded;
  }
  return FStockItem != nullptr ? FStockItem->GetCurrentQuantity() : nullptr;
}

// Positive for a surplus, negative for a shortage: 8 counted against 10 gives -2. A missing
// quantity counts as 0 on either side.
double TStockTakingItem::GetDifference() const {
  const TProductQuantity* reference = GetReferenceQuantity();
  const double counted = FCounted != nullptr ? static_cast<double>(FCounted->Value) : 0.0;
  return counted - (reference != nullptr ? static_cast<double>(reference->Value) : 0.0);
}

int TStockTakingItem::GetDifferenceDecimals() const {
  const TProductQuantity* reference = GetReferenceQuantity();
  const int counted = FCounted != nullptr ? static_cast<int>(FCounted->Decimals) : -1;
  const int other = reference != nullptr ? static_cast<int>(reference->Decimals) : -1;
  return counted > other ? counted : other;
}

TStockTaking* TStockTakingItemsList::GetStockTaking() const { return NoteAboveList<TStockTaking>(this); }

bool TStockTakingItemsList::RemoveItemsWithoutProduct(int& count) {
  count = 0;
  // The items are gathered first, so that whatever DeleteItem does to the list cannot shift the
  // loop over it.
  std::vector<TStockTakingItem*> items;
  for (int i = 0, n = GetCount(); i < n; ++i) {
    items.push_back(GetItem(i));
  }
  for (TStockTakingItem* item : items) {
    if (item == nullptr || item->Deleted) {
      continue;
    }
    const TStockItem* stockItem = item->GetStockItem();
    if (stockItem == nullptr || static_cast<std::uint32_t>(stockItem->ProductId) == 0) {
      DeleteItem(item);
      ++count;
    }
  }
  // True means that nothing had to be removed; the number removed is in count.
  return count == 0;
}

TStockTakingData::TStockTakingData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::StockTakingData, owner, linkColumn, false, bare),
      Property2362(this, 1, 2362),
      Property2363(this, QString(), 2363),
      UseRecordedQuantities(this, false, 2364),
      Property2365(this, 0.0, 2365),
      Property2366(this, QString(), 2366) {
  if (!bare) {
    FItems = new TStockTakingItemsList(this, 2385, 0);
  }
}

TStockTaking::TStockTaking(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDocument(owner, linkColumn, bare), StockTakingDataId(this, 0, 2402) {
  if (!bare) {
    FData = new TStockTakingData(this, 2402);
  }
  TypeId = RyType::StockTaking;
  if (bare) {
    return;
  }
  if (TBasicDocumentData* data = GetDocumentData()) {
    data->DocumentKind = 25U;
    data->DocumentKind.SetOnChange([this](std::uint32_t& kind) { NormalizeKind(kind); });
  }
}

TStockTakingItemsList* TStockTaking::GetItems() const { return FData != nullptr ? FData->GetItems() : nullptr; }

// A refused kind is replaced by the present one, not by a fixed number: assigning 7 leaves 25.
// This relies on the property still holding the old value while its handler runs.
void TStockTaking::NormalizeKind(std::uint32_t& kind) const {
  if (kind != 25) {
    const TBasicDocumentData* data = GetDocumentData();
    kind = data != nullptr ? static_cast<std::uint32_t>(data->DocumentKind) : 25U;
  }
}

}  // namespace Rydataspace
