#pragma once
// Reminders and interest notes of the sibling program's data.
//
// Both are vindication documents (TVindicationDocument, a TBasicDocument),
// which own their interest settings (TVindicationDocumentData, type 67,
// linked by 1402). A reminder (type 61) owns its data (type 62, linked by
// 1272), which owns an appointed date (1252) and the reminder's records
// (type 60, list linked by 1230). An interest note (type 66) always builds
// its base part complete and owns its data (type 65, linked by 1362), which
// owns its payment terms (1342), its records (type 64, list linked by 1320)
// and its payments (list linked by 1192, owner type in 1193). The flag
// suppresses each of them unless said otherwise.
//
// A reminder keeps document kind 14 (no interest) or 15 (with interest), an
// interest note kind 16. Interest is counted from the day after a record's
// due date to the reminder's issue date (a note record: to its payment date),
// both included, by the document's InterestMethod: 1 at the document's rate,
// 3 by the process-wide interest rates table, any other value at each
// record's own rate. Rates are yearly factors used as stored (0.1 is 10 %);
// each year's share counts its own 365 or 366 days and the interest is
// brought to 2 decimals. Amounts are in the document's currency; sums take
// the active records in list order. Nothing here raises of its own; the
// first use of the rates table passes on a failed load of the table.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyPayments.h"

#include <cstdint>

namespace Rydataspace {

class TInterestNote;
class TReminder;

// Validation bits of a document's parties: 0x10 when the second party, 0x08
// when the first party has no name or no address (or is missing).
unsigned MissingPartyBits(const TBasicDocument& document);

class TVindicationDocumentData : public TBasicDataObject {
public:
  explicit TVindicationDocumentData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                    bool bare = false);

  TDoubleProperty InterestRate;              // 1382: the document's yearly rate
  TUnsignedIntegerProperty InterestMethod;   // 1383: 1 document rate, 3 rates table, else each record's rate
  TTextProperty Property1384;                // 1384
  TTextProperty Property1385;                // 1385
};

class TVindicationDocument : public TBasicDocument {
public:
  explicit TVindicationDocument(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // Some record was made from a stored document.
  virtual bool ReferencesDocuments() const = 0;

  TVindicationDocumentData* GetVindicationData() const { return FVindicationData; }
  // The interest on the amount for the days from first to last (both
  // included) by the document's method; rowRate is the record's own rate.
  // 0 without interest settings.
  Currency InterestFor(Currency amount, double rowRate, TDateTime first, TDateTime last) const;

  TUnsignedIntegerProperty VindicationDataId;  // 1402: links the interest settings

private:
  TVindicationDocumentData* FVindicationData = nullptr;
};

class TReminderRecord : public TBasicDataObject {
public:
  explicit TReminderRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The reminder holding the record (list -> data -> reminder); null outside one.
  virtual TReminder* GetReminder() const;
  // Amount less PaidAmount.
  virtual Currency GetOutstanding() const;
  // The outstanding amount when the record is overdue, else 0.
  virtual Currency GetOverdueOutstanding() const;
  // 0 for a reminder of kind 14; else by the reminder's interest method on
  // the outstanding amount, from the day after DueDate to its issue date.
  virtual Currency GetInterest() const;
  // Whole days from DueDate to the reminder's issue date; 0 when not positive.
  virtual int GetDaysOverdue() const;
  virtual bool HasNumber() const;
  // Made from a stored document: its id and kind are both set.
  virtual bool HasDocument() const;
  // Takes the invoice's id, kind, number, dates, amount to pay and total
  // paid, and the reminder's rate, when the invoice is in the reminder's
  // currency or converted into it (then the amounts converted, the amount to
  // pay being the converted gross total); otherwise nothing changes.
  virtual void FillFromInvoice(const TBasicInvoice* invoice, const TReminder* reminder);

  TUnsignedIntegerProperty DocumentId;      // 1222
  TUnsignedIntegerProperty DocumentKind;    // 1223
  TVarcharProperty DocumentNumber;          // 1224
  TDateProperty IssueDate;                  // 1225
  TCurrencyProperty Amount;                 // 1226: amount to pay
  TDateProperty DueDate;                    // 1227
  TCurrencyProperty PaidAmount;             // 1228
  TDoubleProperty InterestRate;             // 1229: the record's own yearly rate
  TUnsignedIntegerProperty ReminderDataId;  // 1230: the owning reminder data
};

class TReminderRecordsList : public TItemsListBase<TReminderRecord, RyType::ReminderRecord, 66> {
public:
  using TItemsListBase::TItemsListBase;

  virtual Currency GetTotalPaid() const;
  virtual Currency GetTotalOutstanding() const;
  virtual Currency GetTotalOverdue() const;
  virtual Currency GetTotalInterest() const;
  // The overdue total plus the interest.
  virtual Currency GetTotalDue() const;
  virtual TReminder* GetReminder() const;
  // Every active record has a number (true for none).
  virtual bool AllHaveNumbers() const;
  virtual bool AnyHasDocument() const;
};

class TReminderData : public TBasicDataObject {
public:
  explicit TReminderData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TAppointedDate* GetAppointedDate() const { return FAppointedDate; }
  TReminderRecordsList* GetRecords() const { return FRecords; }

  TUnsignedIntegerProperty AppointedDateId;  // 1252: links the term for payment
  TUnsignedIntegerProperty Property1253;     // 1253

private:
  TAppointedDate* FAppointedDate = nullptr;
  TReminderRecordsList* FRecords = nullptr;
};

class TReminder : public TVindicationDocument {
public:
  explicit TReminder(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The base bits, then the party and record bits.
  unsigned Validate() const override;
  bool ReferencesDocuments() const override;
  // The reminder's data members; null without data.
  virtual TReminderRecordsList* GetRecords() const;
  // A kind other than 14 or 15 is replaced by the current one.
  virtual void KindChanging(std::uint32_t& value);
  virtual TAppointedDate* GetAppointedDate() const;

  TReminderData* GetReminderData() const { return FData; }

  TUnsignedIntegerProperty ReminderDataId;  // 1272: links the reminder data

private:
  TReminderData* FData = nullptr;
};

class TInterestNoteRecord : public TBasicDataObject {
public:
  explicit TInterestNoteRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // By the note's interest method on Amount, from the day after DueDate to
  // PaymentDate.
  virtual Currency GetInterest() const;
  // Whole days from DueDate to PaymentDate; 0 when not positive.
  virtual int GetDaysOverdue() const;
  virtual bool HasNumber() const;
  virtual bool HasDocument() const;
  // The note holding the record (list -> data -> note); null outside one.
  virtual TInterestNote* GetInterestNote() const;

  TUnsignedIntegerProperty DocumentId;          // 1312
  TUnsignedIntegerProperty DocumentKind;        // 1313
  TVarcharProperty DocumentNumber;              // 1314
  TDateProperty IssueDate;                      // 1315
  TCurrencyProperty Amount;                     // 1316: the amount the interest is charged on
  TDateProperty DueDate;                        // 1317
  TDateProperty PaymentDate;                    // 1318: end of the interest period
  TDoubleProperty InterestRate;                 // 1319: the record's own yearly rate
  TUnsignedIntegerProperty InterestNoteDataId;  // 1320: the owning note data
};

class TInterestNoteRecordsList : public TItemsListBase<TInterestNoteRecord, RyType::InterestNoteRecord, 68> {
public:
  using TItemsListBase::TItemsListBase;

  virtual bool AnyHasDocument() const;
  virtual Currency GetTotalInterest() const;
  // Every active record has a number (true for none).
  virtual bool AllHaveNumbers() const;
  virtual TInterestNote* GetInterestNote() const;
  // Appends, marked inserted, the records of an invoice in the note's
  // currency or converted into it (nothing for any other invoice): with
  // flag 1859 and active payments, one record per payment of more than 0
  // made after the due date (the issue date when there is none), for the
  // payment's amount and date; otherwise one record, amount 0, paid on the
  // due date.
  virtual void AddRecordsForInvoice(const TBasicInvoice* invoice);
};

class TInterestNoteData : public TBasicDataObject {
public:
  explicit TInterestNoteData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TPaymentTerms* GetPaymentTerms() const { return FPaymentTerms; }
  TInterestNoteRecordsList* GetRecords() const { return FRecords; }
  TInterestNotePaymentsList* GetPayments() const { return FPayments; }

  TUnsignedIntegerProperty PaymentTermsId;  // 1342: links the payment terms
  TBooleanProperty Property1343;            // 1343

private:
  TPaymentTerms* FPaymentTerms = nullptr;
  TInterestNoteRecordsList* FRecords = nullptr;
  TInterestNotePaymentsList* FPayments = nullptr;
};

class TInterestNote : public TVindicationDocument {
public:
  explicit TInterestNote(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The base bits, then the party and record bits.
  unsigned Validate() const override;
  bool ReferencesDocuments() const override;
  // A kind other than 16 is replaced by the current one.
  virtual void KindChanging(std::uint32_t& value);
  // The note's data members; null without data.
  virtual TInterestNoteRecordsList* GetRecords() const;
  virtual TPaymentTerms* GetPaymentTerms() const;
  virtual TInterestNotePaymentsList* GetPayments() const;

  TInterestNoteData* GetInterestNoteData() const { return FData; }

  TUnsignedIntegerProperty InterestNoteDataId;  // 1362: links the note data

private:
  TInterestNoteData* FData = nullptr;
};

}  // namespace Rydataspace
