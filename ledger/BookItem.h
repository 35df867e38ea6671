#pragma once
// A ledger entry: one line of a book month of the revenue-and-expense ledger,
// with its date, document number, description, one amount booked into the
// ledger column of its book account, its customer and its VAT part.
//
// TBookItem (type 18) owns its TCustomer (linked at 242) and its TVatRecord
// (linked at 244), made empty with the entry unless it is made bare, when
// both stay null. The entries of a month are a TBookItemsList owned by the
// month. Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TCustomer;
class TVatRecord;

class TBookItem : public TBasicDataObject {
public:
  explicit TBookItem(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty BookMonthId;        // 232: the owning month (link of its entries list)
  TIntegerProperty ItemPos;                    // 233: L.p.; 0 for an entry kept for VAT only
  TDateProperty EventDate;                     // 234
  TVarcharProperty EventDescription;           // 235
  TVarcharProperty DocumentSeqNo;              // 236
  TCurrencyProperty Amount;                    // 237
  TUnsignedIntegerProperty Account;            // 238: BookAccount, the ledger column of the amount
  TVarcharProperty ResearchDescription;        // 239: ledger column 16
  TVarcharProperty Remarks;                    // 240: ledger column 17
  TCurrencyProperty FreeColumn;                // 241: ledger column 15
  TUnsignedIntegerProperty CustomerId;         // 242: the owned customer
  TBooleanProperty UndefinedCustomer;          // 243
  TUnsignedIntegerProperty VatRecordId;        // 244: the owned VAT record
  TBooleanProperty SelectedPartnerOnly;        // 245: concerns one partner only
  TUnsignedIntegerProperty PartnerId;          // 246: that partner
  TBooleanProperty Investment;                 // 247: kept out of the ledger, VAT only
  TBooleanProperty StockTaking;                // 248
  TUnsignedIntegerProperty StockTakingType;    // 249: 1 beginning, 2 during, 3 end of year

  TCustomer* Customer = nullptr;    // owned as sub-object; null when bare
  TVatRecord* VatRecord = nullptr;  // owned as sub-object; null when bare
};

// The entries of one book month.
class TBookItemsList : public TItemsListBase<TBookItem, 18, 20> {
public:
  explicit TBookItemsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
};

}  // namespace Zkdataspace
