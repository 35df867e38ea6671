#include "ledger/EquipmentRecord.h"

#include "foundation/Clock.h"
#include "ledger/BookItem.h"
#include "ledger/SingleRecords.h"
#include "ledger/ZkObjectTypes.h"

#include <algorithm>
#include <memory>

namespace Zkdataspace {

TEquipmentRecordItem::TEquipmentRecordItem(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::EquipmentRecordItem, parent, linkColumn, false, bare),
      AcquisitionDate(this, Date(), 442),
      DocumentNo(this, QString(), 443),
      Name(this, QString(), 444),
      Cost(this, Currency(), 445),
      BookItemPos(this, 0, 446),
      Liquidated(this, false, 447),
      LiquidationDate(this, ZeroDate, 448),
      LiquidationReason(this, QString(), 449),
      EquipmentRecordId(this, 0, 450),
      BookItemId(this, 0, 451) {}

void TEquipmentRecordItem::AssignFromBookItem(const TBookItem& entry) {
  AcquisitionDate = static_cast<TDateTime>(entry.EventDate);
  DocumentNo = entry.DocumentSeqNo.AsString();
  Name = entry.EventDescription.AsString();
  Cost = static_cast<Currency>(entry.Amount);
  // A position is never negative in a numbered book; an impossible one gives
  // no position rather than a huge one.
  BookItemPos = static_cast<std::uint32_t>(std::max<std::int32_t>(entry.ItemPos, 0));
  Liquidated = false;
  LiquidationDate = ZeroDate;
  LiquidationReason = QString();
  BookItemId = entry.Id;
}

TEquipmentRecordItemsList::TEquipmentRecordItemsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TEquipmentRecordItem, 24, 28>(parent, linkColumn, 0) {}

TEquipmentRecord::TEquipmentRecord(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::EquipmentRecord, parent, linkColumn, false, bare) {
  if (!bare) {
    Items = new TEquipmentRecordItemsList(this, 450);
  }
  Id = 1;
}

TEquipmentRecord& EquipmentRecord() {
  // Made and checked once: a store error on the first use leaves nothing
  // behind, so the next call tries again.
  static std::unique_ptr<TEquipmentRecord> record;
  if (record == nullptr) {
    auto made = std::make_unique<TEquipmentRecord>();
    EnsureEquipmentRecordStored();
    record = std::move(made);
  }
  return *record;
}

void EnsureEquipmentRecordStored() {
  TEquipmentRecord record;
  EnsureSingleRecordStored(record);
}

}  // namespace Zkdataspace
