#pragma once
// Internal receipts (document kinds 1 purchase and 2 sales): a document whose
// amount and title become a ledger entry.
//
// TInternalReceipt (type 35) is a TBasicDocument that also owns its receipt
// data, a TInternalReceiptData (type 34) linked at 722, made with it unless
// it is made bare (then null). Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"
#include "ledger/BasicDocument.h"

#include <cstdint>

namespace Zkdataspace {

class TInternalReceiptData : public TBasicDataObject {
public:
  explicit TInternalReceiptData(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TCurrencyProperty Amount;        // 702
  TVarcharProperty Title;          // 703: what the amount is for
  TDateProperty TransactionDate;   // 704
};

class TInternalReceipt : public TBasicDocument {
public:
  explicit TInternalReceipt(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty ReceiptDataId;  // 722: the owned receipt data

  TInternalReceiptData* ReceiptData = nullptr;  // owned as sub-object; null when bare
};

}  // namespace Zkdataspace
