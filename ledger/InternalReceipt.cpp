/*
 * Builds internal receipts, whose data starts with a zero amount, an empty title and the current
 * date.
 */
#include "ledger/InternalReceipt.h"

#include "foundation/Clock.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TInternalReceiptData::TInternalReceiptData(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::InternalReceiptData, parent, linkColumn, false, bare),
      Amount(this, Currency(), 702),
      Title(this, QString(), 703),
      TransactionDate(this, Date(), 704) {}

TInternalReceipt::TInternalReceipt(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDocument(parent, linkColumn, bare), ReceiptDataId(this, 0, 722) {
  if (!bare) {
    ReceiptData = new TInternalReceiptData(this, 722);
  }
  // Set in the body because the TBasicDocument constructor is given no type; it applies to bare
  // receipts too.
  TypeId = ZkType::InternalReceipt;
}

}  // namespace Zkdataspace
