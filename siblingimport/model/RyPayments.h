#pragma once
// Currencies, payments and appointed dates of the sibling program's data.
//
// TCurrency (type 31) is only ever an item of the process-wide currency list
// (RyNumberFormat.h), never a sub-object; money texts take its sign or ISO
// code. TPayment (type 59) is one payment of an invoice, an interest note or
// an accounting note: the three owners keep their payments in lists of one
// item type, told apart by the owner's type number in the items' column 1193
// (the lists' parent-type column); the owner's id goes to 1192. A payments
// list adds up its active payments and tells what is still due; it reaches
// its document only through the tree (list -> document data -> document).
// TAppointedDate (type 63) is a term counted from a base date. None of them
// owns sub-objects. Nothing here raises.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"
#include "siblingimport/model/RyObjectTypes.h"

#include <QString>

#include <cstdint>

namespace Rydataspace {

class TAccountingNote;
class TBasicDocument;
class TBasicInvoice;
class TInterestNote;

class TCurrency : public TBasicDataObject {
public:
  TCurrency();

  TVarcharProperty Property322;            // 322
  TVarcharProperty Property323;            // 323
  TVarcharProperty Property324;            // 324
  TVarcharProperty Property325;            // 325
  TVarcharProperty IsoCode;                // 326
  TVarcharProperty Sign;                   // 327
  TVarcharProperty Property328;            // 328
  TUnsignedIntegerProperty Property329;    // 329
  TDoubleProperty Property330;             // 330
  TDateProperty Property331;               // 331
};

class TPayment : public TBasicDataObject {
public:
  explicit TPayment(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The document whose payments list holds the payment; null otherwise.
  virtual TBasicDocument* GetDocument() const;

  TUnsignedIntegerProperty DocumentDataId;    // 1192: the owning document data
  TUnsignedIntegerProperty DocumentDataType;  // 1193: 22 invoice, 65 interest note, 71 accounting note data
  TDateProperty PaymentDate;                  // 1194
  TCurrencyProperty Amount;                   // 1195: in the document's currency
  TTextProperty Property1196;                 // 1196
};

// The date moved by a term of the unit: 1 days, 2 weeks (both keep the time
// of day), 3 calendar months either way, the day clipped to the target
// month's length (31 January plus 1 month is the last day of February) and
// the time dropped. The null date for any other unit or a result outside the
// calendar.
TDateTime AddTerm(TDateTime date, std::uint32_t unit, int count);

class TAppointedDate : public TBasicDataObject {
public:
  explicit TAppointedDate(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The date the term points to from the base date: the base itself (unit
  // 0), days (1), weeks (2) or calendar months (3, the day clipped to the
  // target month's length; negative counts go back across years); the null
  // date for any other unit. Days keep the base's time of day.
  virtual TDateTime CalcDate(TDateTime baseDate) const;
  // The term in words ("14 dni", "2 months", "1 Tag") in the language named
  // by "Payments"/"PaymentDateToWords" (pl, en, de); the calculated date in
  // the display format when the unit is 0, dateOnly is set or no such
  // language is named. A unit without words gives the date too.
  virtual QString ToText(TDateTime baseDate, bool dateOnly) const;

  TUnsignedIntegerProperty PeriodUnit;  // 1292: 0 none, 1 days, 2 weeks, 3 months
  TIntegerProperty PeriodCount;         // 1293: signed
  TDateProperty Property1294;           // 1294
};

class TPaymentsListBase : public TItemsListBase<TPayment, RyType::Payment, 65> {
public:
  using TItemsListBase::TItemsListBase;

  // The sum of the active payments' amounts.
  virtual Currency GetTotalPaid() const;
  // What remains to be paid; negative when more was paid.
  virtual Currency GetAmountDue() const = 0;

protected:
  // The document that owns the list's owner, or null.
  TBasicDataObject* OwningDocument() const;
};

class TInvoicePaymentsList : public TPaymentsListBase {
public:
  using TPaymentsListBase::TPaymentsListBase;

  // The invoice's gross total less the total paid.
  Currency GetAmountDue() const override;
  virtual TBasicInvoice* GetDocument() const;
};

class TInterestNotePaymentsList : public TPaymentsListBase {
public:
  using TPaymentsListBase::TPaymentsListBase;

  // The note's total interest less the total paid.
  Currency GetAmountDue() const override;
  virtual TInterestNote* GetDocument() const;
};

class TAccountingNotePaymentsList : public TPaymentsListBase {
public:
  using TPaymentsListBase::TPaymentsListBase;

  // The note's balance less the total paid.
  Currency GetAmountDue() const override;
  virtual TAccountingNote* GetDocument() const;
};

}  // namespace Rydataspace
