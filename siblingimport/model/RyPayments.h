#pragma once
// Currencies, payments and appointed dates of the sibling program's data.
//
// TCurrency (type 31) is only ever an item of the process-wide currency list
// (TItemsListBase<TCurrency, 31, 21>), never a sub-object. TPayment (type 59)
// is one payment of an invoice, an interest note or an accounting note: the
// three owners keep their payments in lists of one item type, told apart by
// the owner's type number in the items' column 1193 (the lists' parent-type
// column); the owner's id goes to 1192. TAppointedDate (type 63) is a term
// counted from a base date. None of them owns sub-objects. Nothing here
// raises.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "siblingimport/model/RyObjectTypes.h"

#include <cstdint>

namespace Rydataspace {

class TCurrency : public TBasicDataObject {
public:
  TCurrency();
};

class TPayment : public TBasicDataObject {
public:
  explicit TPayment(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TAppointedDate : public TBasicDataObject {
public:
  explicit TAppointedDate(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TPaymentsListBase : public TItemsListBase<TPayment, RyType::Payment, 65> {
public:
  using TItemsListBase::TItemsListBase;
};

class TInvoicePaymentsList : public TPaymentsListBase {
public:
  using TPaymentsListBase::TPaymentsListBase;
};

class TInterestNotePaymentsList : public TPaymentsListBase {
public:
  using TPaymentsListBase::TPaymentsListBase;
};

class TAccountingNotePaymentsList : public TPaymentsListBase {
public:
  using TPaymentsListBase::TPaymentsListBase;
};

}  // namespace Rydataspace
