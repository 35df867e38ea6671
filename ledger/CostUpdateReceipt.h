#pragma once
// Cost-update receipts (document kinds 3 to 5): costs decreased or increased
// under art. 24d, or decreased under art. 22p, of the income-tax act.
//
// TCostUpdateReceipt (type 51) is a TBasicDocument that also owns its receipt
// data, a TCostUpdateReceiptData (type 50) linked at 1092, made with it
// unless it is made bare (then null). Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"
#include "ledger/BasicDocument.h"

#include <cstdint>

namespace Zkdataspace {

class TCostUpdateReceiptData : public TBasicDataObject {
public:
  explicit TCostUpdateReceiptData(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty UpdateMonth;  // 1072: the month the costs are updated in, 1-12
  TUnsignedIntegerProperty UpdateYear;   // 1073
  TCurrencyProperty Amount;              // 1074: the entry takes its sign from the kind
  TVarcharProperty Invoice;              // 1075: the invoice, bill or contract concerned
  TVarcharProperty PaymentReceipt;       // 1076: proof of payment
};

class TCostUpdateReceipt : public TBasicDocument {
public:
  explicit TCostUpdateReceipt(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty ReceiptDataId;  // 1092: the owned receipt data

  TCostUpdateReceiptData* ReceiptData = nullptr;  // owned as sub-object; null when bare
};

}  // namespace Zkdataspace
