#pragma once
// The sales register, invoice cycles and accounting notes of the sibling
// program's data.
//
// TSalesRegister (type 54) always owns its records list (rows of type 53,
// linked by 877); neither class takes a flag. TInvoiceCycle (type 69) owns a
// regular invoice (1423), a margin invoice (1424) and a receipt (1425), the
// templates of the cycle, and its customer assignments (type 70, list linked
// by 1443), each of which owns a referential customer (1442). An accounting
// note (type 72, a TBasicDocument) always owns its data (type 71, linked by
// 1472), which owns its payment terms (1452), its records (type 73, list
// linked by 1505) and its payments (list linked by 1192, owner type in 1193).
//
// The cycle's document kind stays within 0, 1, 2, 6, 7 and 9 and picks the
// cycle's document. An accounting note keeps kind 17; its records raise
// (ChargeAmount) and lower (CreditAmount) what the recipient owes, in the
// note's currency, and its converted values pass through the note's exchange
// rate to 2 decimals: a total is converted once, not record by record. Sums
// take the active records in list order. Nothing here raises.
#include "foundation/Currency.h"
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyPayments.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace Rydataspace {

class TAccountingNote;
class TSaleDocument;

class TSalesRegisterRecord : public TBasicDataObject {
public:
  explicit TSalesRegisterRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0);

  TUnsignedIntegerProperty Property862;  // 862
  TUnsignedIntegerProperty Property863;  // 863
  TVarcharProperty Property864;          // 864
  TDateProperty Property865;             // 865
  TDateProperty Property866;             // 866
  TVarcharProperty Property867;          // 867
  TVarcharProperty Property868;          // 868
  TVarcharProperty Property869;          // 869
  TDoubleProperty VatRate;               // 870
  TCurrencyProperty Property871;         // 871
  TCurrencyProperty Property872;         // 872
  TCurrencyProperty Property873;         // 873
  TCurrencyProperty Property874;         // 874
  TCurrencyProperty Property875;         // 875
  TCurrencyProperty Property876;         // 876
  TUnsignedIntegerProperty SalesRegisterId;  // 877: the owning register
};

// The register's rows; it runs no stored query.
class TSalesRegisterRecordsList : public TBasicObjectList {
public:
  TSalesRegisterRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TBasicObjectList(RyType::SalesRegisterRecord, owner, linkColumn, 0) {}

  // The item (the n-th active item) as a row; null when it is not one.
  virtual TSalesRegisterRecord* GetRecord(int index) const;
  virtual TSalesRegisterRecord* GetActiveRecord(int index) const;
  // The distinct VAT rates of the active rows (equal values once), ascending.
  virtual void CollectVatRates(std::vector<double>& rates) const;
  // The collected rate at the index; 0.0 outside the collected rates.
  virtual double GetVatRate(int index) const;
  virtual int GetVatRateCount() const;
  // Rates above 0 (exemption codes and 0 left out).
  virtual int GetPositiveVatRateCount() const;
};

class TSalesRegister : public TBasicDataObject {
public:
  explicit TSalesRegister(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0);

  TSalesRegisterRecordsList* GetRecords() const { return FRecords; }

private:
  TSalesRegisterRecordsList* FRecords = nullptr;
};

class TCustomerToCycleAssignment : public TBasicDataObject {
public:
  explicit TCustomerToCycleAssignment(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                      bool bare = false, bool referential = false);

  // The assigned customer (a reference to a stored one); null when bare.
  TCustomer* GetCustomer() const { return FCustomer; }

  TUnsignedIntegerProperty CustomerId;      // 1442: links the customer
  TUnsignedIntegerProperty InvoiceCycleId;  // 1443: the owning cycle

private:
  TCustomer* FCustomer = nullptr;
};

class TCustomerToCycleAssignmentsList
    : public TItemsListBase<TCustomerToCycleAssignment, RyType::CustomerToCycleAssignment, 73> {
public:
  using TItemsListBase::TItemsListBase;

  // Deletes (DeleteItem) every active assignment without a customer id or
  // whose customer's name or address is blank; true when one was deleted.
  virtual bool RemoveIncomplete();
};

class TInvoiceCycle : public TBasicDataObject {
public:
  explicit TInvoiceCycle(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false,
                         bool referential = false);

  // By CycleDocumentKind: 1, 2 or 6 the regular invoice, 7 the receipt, 9
  // the margin invoice; null for any other kind or when bare.
  virtual TSaleDocument* GetCycleDocument() const;
  // A kind other than 0, 1, 2, 6, 7 or 9 becomes 1.
  virtual void CycleDocumentKindChanging(std::uint32_t& value);

  TCustomerToCycleAssignmentsList* GetAssignments() const { return FAssignments; }

  TVarcharProperty Property1422;               // 1422
  TUnsignedIntegerProperty RegularInvoiceId;   // 1423
  TUnsignedIntegerProperty MarginInvoiceId;    // 1424
  TUnsignedIntegerProperty ReceiptId;          // 1425
  TUnsignedIntegerProperty CycleDocumentKind;  // 1426: picks the cycle's document

private:
  TSaleDocument* FRegularInvoice = nullptr;
  TSaleDocument* FMarginInvoice = nullptr;
  TSaleDocument* FReceipt = nullptr;
  TCustomerToCycleAssignmentsList* FAssignments = nullptr;
};

class TAccountingNoteRecord : public TBasicDataObject {
public:
  explicit TAccountingNoteRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false,
                                 bool referential = false);

  // ChargeAmount less CreditAmount.
  virtual Currency GetBalance() const;
  // The converted charge less the converted credit.
  virtual Currency GetConvertedBalance() const;
  virtual Currency GetConvertedCredit() const;
  virtual Currency GetConvertedCharge() const;
  // The note holding the record (list -> data -> note); null outside one.
  virtual TAccountingNote* GetAccountingNote() const;
  virtual bool HasDescription() const;

  TVarcharProperty Description;               // 1502
  TCurrencyProperty ChargeAmount;             // 1503: raises what is owed
  TCurrencyProperty CreditAmount;             // 1504: lowers what is owed
  TUnsignedIntegerProperty AccountingNoteDataId;  // 1505: the owning note data
};

class TAccountingNoteRecordsList
    : public TItemsListBase<TAccountingNoteRecord, RyType::AccountingNoteRecord, 75> {
public:
  using TItemsListBase::TItemsListBase;

  virtual Currency GetTotalBalance() const;
  virtual Currency GetTotalCredit() const;
  virtual Currency GetTotalCharge() const;
  // The totals converted once each; the balance is their difference.
  virtual Currency GetConvertedTotalBalance() const;
  virtual Currency GetConvertedTotalCredit() const;
  virtual Currency GetConvertedTotalCharge() const;
  virtual TAccountingNote* GetAccountingNote() const;
  // Every active record has a description (true for none).
  virtual bool AllHaveDescriptions() const;
  // The active records' descriptions as the system's 8-bit code page keeps
  // them, in order; with distinctOnly a text already in the list is skipped.
  virtual void GetDescriptionLines(QStringList& lines, bool distinctOnly) const;
};

class TAccountingNoteData : public TBasicDataObject {
public:
  explicit TAccountingNoteData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false,
                               bool referential = false);

  TPaymentTerms* GetPaymentTerms() const { return FPaymentTerms; }
  TAccountingNoteRecordsList* GetRecords() const { return FRecords; }
  TAccountingNotePaymentsList* GetPayments() const { return FPayments; }

  TUnsignedIntegerProperty PaymentTermsId;  // 1452: links the payment terms
  TBooleanProperty Property1453;            // 1453

private:
  TPaymentTerms* FPaymentTerms = nullptr;
  TAccountingNoteRecordsList* FRecords = nullptr;
  TAccountingNotePaymentsList* FPayments = nullptr;
};

class TAccountingNote : public TBasicDocument {
public:
  explicit TAccountingNote(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The base bits, plus 0x10 / 0x08 for a second / first party without name
  // and address and 0x80 when some record has no description.
  unsigned Validate() const override;
  // Every kind becomes 17.
  virtual void KindChanging(std::uint32_t& value);
  // The note data's members.
  virtual TAccountingNoteRecordsList* GetRecords() const;
  virtual TPaymentTerms* GetPaymentTerms() const;
  virtual TAccountingNotePaymentsList* GetPayments() const;
  // The amount in the note's other currency: unchanged without a currency
  // conversion; else by the exchange rate per unit from a foreign currency,
  // against it from the home currency (1), to 2 decimals.
  Currency Convert(Currency amount) const;

  TAccountingNoteData* GetAccountingNoteData() const { return FData; }

  TUnsignedIntegerProperty AccountingNoteDataId;  // 1472: links the note data

private:
  TAccountingNoteData* FData = nullptr;
};

}  // namespace Rydataspace
