/*
 * Works out what is still owed on invoices and the interest on late payment, for reminders and
 * interest notes. A record is filled from an invoice when the invoice's amounts can be stated in
 * the document's currency; it later climbs to its document, whose InterestFor picks the rate, and
 * the record lists add up the results. A reminder measures lateness up to its own issue date, an
 * interest note up to the payment date held in the record. A record that stands outside a document
 * gives zero interest.
 */
#include "siblingimport/model/RyVindication.h"

#include "foundation/Clock.h"
#include "foundation/VatArithmetic.h"
#include "siblingimport/model/RyActiveItems.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyOrders.h"

#include <cmath>

namespace Rydataspace {

namespace {

// RyVersions.h defines the same name in the enclosing namespace, so including that header here
// would make the unqualified uses below ambiguous.
const QByteArray Since200 = "RY200KRV12";

// How an invoice's amounts reach a document kept in the given currency.
enum class TInvoiceConversion { None, SameCurrency, Converted };

// The invoice's own currency is tested first and so wins over the second one. An invoice in
// currency 1 with second currency 2 gives SameCurrency for 1, Converted for 2 if
// UsesSecondCurrency is set, and None for 3, on which both callers stop.
TInvoiceConversion ConversionInto(const TBasicDocumentData& invoiceData, std::uint32_t currency) {
  if (invoiceData.Currency == currency) {
    return TInvoiceConversion::SameCurrency;
  }
  if (invoiceData.SecondCurrency == currency && invoiceData.UsesSecondCurrency) {
    return TInvoiceConversion::Converted;
  }
  return TInvoiceConversion::None;
}

// An amount of the invoice's own currency as the vindication document counts it.
Currency InDocumentCurrency(Currency amount, const TBasicDocumentData& invoiceData, TInvoiceConversion conversion) {
  return conversion == TInvoiceConversion::Converted
             ? ScaleAmount(amount, 2, invoiceData.ExchangeRate, invoiceData.ExchangeRateUnits)
             : amount;
}

// The invoice's payment due date, or its issue date when it has none.
TDateTime DueDateOf(const TBasicInvoice& invoice, const TBasicDocumentData& invoiceData) {
  const TDateTime due = invoice.GetPaymentDueDate();
  return due == 0.0 ? static_cast<TDateTime>(invoiceData.IssueDate) : due;
}

// Whole days from the first date to the second; 0 when not positive.
int DaysBetween(TDateTime from, TDateTime to) {
  // Both times are floored before subtracting, so the time of day has no effect: from 100.9 to
  // 101.1 counts as 1 day, though just 0.2 days pass.
  const double days = std::floor(to) - std::floor(from);
  return days > 0.0 ? static_cast<int>(days) : 0;
}

double DocumentRate(const TVindicationDocument* document) {
  const TVindicationDocumentData* data = document != nullptr ? document->GetVindicationData() : nullptr;
  return data != nullptr ? static_cast<double>(data->InterestRate) : 0.0;
}

std::uint32_t CurrencyOf(const TBasicDocument* document) {
  const TBasicDocumentData* data = document != nullptr ? document->GetDocumentData() : nullptr;
  return data != nullptr ? static_cast<std::uint32_t>(data->Currency) : 0;
}

template <class TList>
bool AllActiveHaveNumbers(const TList& list) {
  return !AnyActive(list, [](const auto& record) { return !record.HasNumber(); });
}

template <class TList>
bool AnyActiveHasDocument(const TList& list) {
  return AnyActive(list, [](const auto& record) { return record.HasDocument(); });
}

bool FailsNameAndAddress(const TCustomer* party) { return party == nullptr || !party->HasNameAndAddress(); }

// Bit 0x80 when some record has no number.
template <class TRecords>
unsigned MissingNumberBit(const TRecords* records) {
  return records != nullptr && !records->AllHaveNumbers() ? 0x80U : 0U;
}

}  // namespace

// The parties are reported in separate bits: with both failing the result is 0x18. A missing party
// counts as one without name and address.
unsigned MissingPartyBits(const TBasicDocument& document) {
  return (FailsNameAndAddress(document.GetSecondParty()) ? 0x10U : 0U) |
         (FailsNameAndAddress(document.GetFirstParty()) ? 0x08U : 0U);
}

TVindicationDocumentData::TVindicationDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::VindicationDocumentData, owner, linkColumn, false, bare),
      InterestRate(this, 0.0, 1382),
      InterestMethod(this, 3, 1383),
      Property1384(this, QString(), 1384, Since200),
      Property1385(this, QString(), 1385, Since200) {}

TVindicationDocument::TVindicationDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDocument(owner, linkColumn, bare), VindicationDataId(this, 0, 1402) {
  if (!bare) {
    FVindicationData = new TVindicationDocumentData(this, 1402);
  }
}

// Method 3, the starting value, takes the interest from GetInterestRates and uses neither stored
// rate. Method 1 applies the document's rate, and other values fall back on the record's own rate:
// with 8 on the document and 5 on the record, method 1 charges 8 and method 2 charges 5. Without a
// data object there is no method to read, and the interest is zero.
Currency TVindicationDocument::InterestFor(Currency amount, double rowRate, TDateTime first, TDateTime last) const {
  if (FVindicationData == nullptr) {
    return Currency();
  }
  const std::uint32_t method = FVindicationData->InterestMethod;
  if (method == 3) {
    return GetInterestRates()->Interest(amount, first, last);
  }
  const double rate = method == 1 ? static_cast<double>(FVindicationData->InterestRate) : rowRate;
  return ProRataByDays(amount, rate, DateOf(first), DateOf(last));
}

// --- reminders

TReminderRecord::TReminderRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::ReminderRecord, owner, linkColumn, false, bare),
      DocumentId(this, 0, 1222),
      DocumentKind(this, 0, 1223),
      DocumentNumber(this, QString(), 1224),
      IssueDate(this, Date(), 1225),
      Amount(this, Currency(), 1226),
      DueDate(this, Date(), 1227),
      PaidAmount(this, Currency(), 1228),
      InterestRate(this, 0.0, 1229),
      ReminderDataId(this, 0, 1230) {}

// Climbs three levels: the record's list, the reminder's data object, then the reminder itself.
// The list's own climb is one level shorter.
TReminder* TReminderRecord::GetReminder() const { return OwnerAbove<TReminder>(this, 3); }

Currency TReminderRecord::GetOutstanding() const { return Amount - PaidAmount; }

// The whole outstanding amount counts once the due date has passed; on the due date itself the
// result is still zero.
Currency TReminderRecord::GetOverdueOutstanding() const {
  return GetDaysOverdue() > 0 ? GetOutstanding() : Currency();
}

Currency TReminderRecord::GetInterest() const {
  const TReminder* reminder = GetReminder();
  const TBasicDocumentData* data = reminder != nullptr ? reminder->GetDocumentData() : nullptr;
  // Kind 14, which a new reminder starts with, bears no interest; the reminder has to be switched
  // to kind 15 for it.
  if (data == nullptr || data->DocumentKind == 14U) {
    return Currency();
  }
  // Interest starts on the day after the due date. Due on day 10 and issued on day 20, the span
  // runs from 11 to 20, and GetDaysOverdue gives 10.
  return reminder->InterestFor(GetOutstanding(), InterestRate, DueDate + 1, data->IssueDate);
}

int TReminderRecord::GetDaysOverdue() const {
  const TReminder* reminder = GetReminder();
  const TBasicDocumentData* data = reminder != nullptr ? reminder->GetDocumentData() : nullptr;
  return data != nullptr ? DaysBetween(DueDate, data->IssueDate) : 0;
}

bool TReminderRecord::HasNumber() const { return !DocumentNumber.IsBlank(); }

bool TReminderRecord::HasDocument() const { return DocumentId != 0U && DocumentKind != 0U; }

// The checks come before the first assignment, so a record is left as it was when one of them
// fails, for instance when the invoice cannot be stated in the reminder's currency.
void TReminderRecord::FillFromInvoice(const TBasicInvoice* invoice, const TReminder* reminder) {
  const TBasicDocumentData* source = invoice != nullptr ? invoice->GetDocumentData() : nullptr;
  if (source == nullptr || reminder == nullptr || reminder->GetDocumentData() == nullptr) {
    return;
  }
  const TInvoiceConversion conversion = ConversionInto(*source, CurrencyOf(reminder));
  if (conversion == TInvoiceConversion::None) {
    return;
  }
  DocumentId = invoice->Id;
  DocumentKind = static_cast<std::uint32_t>(source->DocumentKind);
  DocumentNumber = source->Number.AsString();
  IssueDate = static_cast<TDateTime>(source->IssueDate);
  // The invoice supplies a converted figure for its gross total, which is used as it stands, while
  // the paid sum has to be scaled below.
  Amount = conversion == TInvoiceConversion::SameCurrency ? invoice->GetGrossTotalAmount()
                                                           : invoice->GetConvertedGrossTotal();
  DueDate = DueDateOf(*invoice, *source);
  const TInvoicePaymentsList* payments = invoice->GetPayments();
  PaidAmount = InDocumentCurrency(payments != nullptr ? payments->GetTotalPaid() : Currency(), *source, conversion);
  // This is a copy: changing the document's rate afterwards leaves the record's rate alone.
  // InterestFor reads the copy for methods other than 1 and 3.
  InterestRate.SetValue(DocumentRate(reminder));
}

Currency TReminderRecordsList::GetTotalPaid() const {
  return SumActive(*this, [](const TReminderRecord& record) { return static_cast<Currency>(record.PaidAmount); });
}

Currency TReminderRecordsList::GetTotalOutstanding() const {
  return SumActive(*this, [](const TReminderRecord& record) { return record.GetOutstanding(); });
}

Currency TReminderRecordsList::GetTotalOverdue() const {
  return SumActive(*this, [](const TReminderRecord& record) { return record.GetOverdueOutstanding(); });
}

Currency TReminderRecordsList::GetTotalInterest() const {
  return SumActive(*this, [](const TReminderRecord& record) { return record.GetInterest(); });
}

Currency TReminderRecordsList::GetTotalDue() const { return GetTotalOverdue() + GetTotalInterest(); }

TReminder* TReminderRecordsList::GetReminder() const { return OwnerAbove<TReminder>(this, 2); }

bool TReminderRecordsList::AllHaveNumbers() const { return AllActiveHaveNumbers(*this); }

bool TReminderRecordsList::AnyHasDocument() const { return AnyActiveHasDocument(*this); }

TReminderData::TReminderData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::ReminderData, owner, linkColumn, false, bare),
      AppointedDateId(this, 0, 1252),
      Property1253(this, 1, 1253, Since200) {
  if (!bare) {
    FAppointedDate = new TAppointedDate(this, 1252);
    FRecords = new TReminderRecordsList(this, 1230, 0);
  }
}

TReminder::TReminder(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TVindicationDocument(owner, linkColumn, bare), ReminderDataId(this, 0, 1272) {
  if (!bare) {
    FData = new TReminderData(this, 1272);
  }
  TypeId = RyType::Reminder;
  if (!bare) {
    // The kind is set before the hook is attached, so this first value does not go through
    // KindChanging.
    GetDocumentData()->DocumentKind = 14U;
    GetDocumentData()->DocumentKind.SetOnChange([this](std::uint32_t& value) { KindChanging(value); });
  }
}

unsigned TReminder::Validate() const {
  return TVindicationDocument::Validate() | MissingPartyBits(*this) | MissingNumberBit(GetRecords());
}

bool TReminder::ReferencesDocuments() const {
  const TReminderRecordsList* records = GetRecords();
  return records != nullptr && records->AnyHasDocument();
}

TReminderRecordsList* TReminder::GetRecords() const { return FData != nullptr ? FData->GetRecords() : nullptr; }

// The hook refuses a kind by writing the current one back into value: asked for 16, a reminder of
// kind 15 stays at 15. This relies on the property still holding its old kind when the hook runs.
void TReminder::KindChanging(std::uint32_t& value) {
  if (value != 14U && value != 15U) {
    value = GetDocumentData()->DocumentKind;
  }
}

TAppointedDate* TReminder::GetAppointedDate() const {
  return FData != nullptr ? FData->GetAppointedDate() : nullptr;
}

// --- interest notes

TInterestNoteRecord::TInterestNoteRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::InterestNoteRecord, owner, linkColumn, false, bare),
      DocumentId(this, 0, 1312),
      DocumentKind(this, 0, 1313),
      DocumentNumber(this, QString(), 1314),
      IssueDate(this, Date(), 1315),
      Amount(this, Currency(), 1316),
      DueDate(this, Date(), 1317),
      PaymentDate(this, Date(), 1318),
      InterestRate(this, 0.0, 1319),
      InterestNoteDataId(this, 0, 1320) {}

// Charges the record's full Amount, which AddRecordsForInvoice sets to one late payment, from the
// day after the due date to the day of payment.
Currency TInterestNoteRecord::GetInterest() const {
  const TInterestNote* note = GetInterestNote();
  return note != nullptr ? note->InterestFor(Amount, InterestRate, DueDate + 1, PaymentDate) : Currency();
}

int TInterestNoteRecord::GetDaysOverdue() const { return DaysBetween(DueDate, PaymentDate); }

bool TInterestNoteRecord::HasNumber() const { return !DocumentNumber.IsBlank(); }

bool TInterestNoteRecord::HasDocument() const { return DocumentId != 0U && DocumentKind != 0U; }

TInterestNote* TInterestNoteRecord::GetInterestNote() const { return OwnerAbove<TInterestNote>(this, 3); }

bool TInterestNoteRecordsList::AnyHasDocument() const { return AnyActiveHasDocument(*this); }

Currency TInterestNoteRecordsList::GetTotalInterest() const {
  return SumActive(*this, [](const TInterestNoteRecord& record) { return record.GetInterest(); });
}

bool TInterestNoteRecordsList::AllHaveNumbers() const { return AllActiveHaveNumbers(*this); }

TInterestNote* TInterestNoteRecordsList::GetInterestNote() const { return OwnerAbove<TInterestNote>(this, 2); }

// An invoice with Property1859 set and active payments gets one record for each late payment;
// otherwise a single record is added. Nothing is added when the currencies do not fit.
void TInterestNoteRecordsList::AddRecordsForInvoice(const TBasicInvoice* invoice) {
  const TInterestNote* note = GetInterestNote();
  const TBasicDocumentData* source = invoice != nullptr ? invoice->GetDocumentData() : nullptr;
  if (source == nullptr || note == nullptr) {
    return;
  }
  const TInvoiceConversion conversion = ConversionInto(*source, CurrencyOf(note));
  if (conversion == TInvoiceConversion::None) {
    return;
  }
  const TDateTime due = DueDateOf(*invoice, *source);
  // Fills what the records share and leaves Amount to the caller; the answer is null when the list
  // makes no item.
  const auto addRecord = [&](TDateTime paymentDate) {
    TInterestNoteRecord* record = AddNewItem();
    if (record != nullptr) {
      record->Inserted = true;
      record->DocumentId = invoice->Id;
      record->DocumentKind = static_cast<std::uint32_t>(source->DocumentKind);
      record->IssueDate = static_cast<TDateTime>(source->IssueDate);
      record->DocumentNumber = source->Number.AsString();
      record->DueDate = due;
      record->PaymentDate = paymentDate;
      record->InterestRate.SetValue(DocumentRate(note));
    }
    return record;
  };

  const TBasicInvoiceData* invoiceData = invoice->GetInvoiceData();
  const TInvoicePaymentsList* payments = invoice->GetPayments();
  if (invoiceData != nullptr && invoiceData->Property1859 && payments != nullptr && payments->GetActiveCount() > 0) {
    for (int i = 0, count = payments->GetCount(); i < count; ++i) {
      const TPayment* payment = payments->GetItem(i);
      // Lateness is judged by date alone, so a payment made later on the due day is in time. With
      // day 10 as due date, positive payments on days 8, 10 and 15 yield one record, for day 15.
      // Zero and negative payments are passed over.
      if (payment == nullptr || payment->Deleted || DateOf(payment->PaymentDate) <= DateOf(due) ||
          payment->Amount <= Currency()) {
        continue;
      }
      if (TInterestNoteRecord* record = addRecord(payment->PaymentDate); record != nullptr) {
        record->Amount = InDocumentCurrency(payment->Amount, *source, conversion);
      }
    }
    // Returning here means that an invoice with no late payment among its active ones adds no
    // record; it does not fall through to the single record.
    return;
  }
  // Amount is not set here, and with the payment date equal to the due date the record counts 0
  // days overdue.
  addRecord(due);
}

TInterestNoteData::TInterestNoteData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::InterestNoteData, owner, linkColumn, false, bare),
      PaymentTermsId(this, 0, 1342),
      Property1343(this, false, 1343, Since200) {
  if (!bare) {
    FPaymentTerms = new TPaymentTerms(this, 1342);
    FRecords = new TInterestNoteRecordsList(this, 1320, 0);
    FPayments = new TInterestNotePaymentsList(this, 1192, 1193);
  }
}

TInterestNote::TInterestNote(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TVindicationDocument(owner, linkColumn, false), InterestNoteDataId(this, 0, 1362) {
  if (!bare) {
    FData = new TInterestNoteData(this, 1362);
  }
  TypeId = RyType::InterestNote;
  if (!bare) {
    GetDocumentData()->DocumentKind = 16U;
    GetDocumentData()->DocumentKind.SetOnChange([this](std::uint32_t& value) { KindChanging(value); });
  }
}

unsigned TInterestNote::Validate() const {
  return TVindicationDocument::Validate() | MissingPartyBits(*this) | MissingNumberBit(GetRecords());
}

bool TInterestNote::ReferencesDocuments() const {
  const TInterestNoteRecordsList* records = GetRecords();
  return records != nullptr && records->AnyHasDocument();
}

// 16 is the one kind an interest note accepts; another value is replaced by the current kind.
void TInterestNote::KindChanging(std::uint32_t& value) {
  if (value != 16U) {
    value = GetDocumentData()->DocumentKind;
  }
}

TInterestNoteRecordsList* TInterestNote::GetRecords() const {
  return FData != nullptr ? FData->GetRecords() : nullptr;
}

TPaymentTerms* TInterestNote::GetPaymentTerms() const { return FData != nullptr ? FData->GetPaymentTerms() : nullptr; }

// Like the two getters above, gives null when the note has no data object, so callers have to
// test.
TInterestNotePaymentsList* TInterestNote::GetPayments() const {
  return FData != nullptr ? FData->GetPayments() : nullptr;
}

}  // namespace Rydataspace
