#pragma once
// The equipment record: the register of equipment bought for the business.
//
// TEquipmentRecord (type 25) is stored once, always with object id 1; it owns
// its entries in a TEquipmentRecordItemsList linked by the entries' property
// 450, made with it unless it is made bare (then null).
// TEquipmentRecordItem (type 24) is one entry.
//
// The process-wide record (EquipmentRecord) is made on first use, which also
// makes sure the store holds record 1; the store's errors (EDatabaseError,
// EInvalidResponse) reach the caller of that first use and of
// EnsureEquipmentRecordStored. Nothing else here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TBookItem;

class TEquipmentRecordItem : public TBasicDataObject {
public:
  explicit TEquipmentRecordItem(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // Fills the item from the ledger entry of the acquisition: its event date,
  // document number, description, amount, position and object id; the item
  // is not liquidated (date and reason cleared). The record link stays.
  virtual void AssignFromBookItem(const TBookItem& entry);

  TDateProperty AcquisitionDate;             // 442
  TVarcharProperty DocumentNo;               // 443: the acquisition document
  TVarcharProperty Name;                     // 444
  TCurrencyProperty Cost;                    // 445: acquisition cost
  TUnsignedIntegerProperty BookItemPos;      // 446: L.p. of the acquisition in the ledger
  TBooleanProperty Liquidated;               // 447
  TDateProperty LiquidationDate;             // 448
  TVarcharProperty LiquidationReason;        // 449
  TUnsignedIntegerProperty EquipmentRecordId;  // 450: the owning record (link of its list)
  TUnsignedIntegerProperty BookItemId;       // 451: the entry it was made from; 0 = by hand
};

class TEquipmentRecordItemsList : public TItemsListBase<TEquipmentRecordItem, 24, 28> {
public:
  explicit TEquipmentRecordItemsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
};

class TEquipmentRecord : public TBasicDataObject {
public:
  explicit TEquipmentRecord(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TEquipmentRecordItemsList* Items = nullptr;  // owned as sub-object; null when bare
};

// The process-wide record, made on the first call (object id 1, no items yet)
// and kept until the process ends; the first call also runs
// EnsureEquipmentRecordStored. Later calls ask the store nothing.
TEquipmentRecord& EquipmentRecord();
// Inserts record 1 into the store unless the store already holds it.
void EnsureEquipmentRecordStored();

}  // namespace Zkdataspace
