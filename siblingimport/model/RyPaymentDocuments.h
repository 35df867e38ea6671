#pragma once
// Payment documents of the sibling program's data: the payment document
// (type 48), the transfer order (TRemittanceForm, type 51, document kind 13)
// and the cash payment receipt (TPaymentReceipt, type 52, kind 11 money
// received or 12 money paid out), all TBasicDocuments. A payment document
// owns its payment data (type 49, linked by 792); a transfer order also owns
// its form data (type 50, linked by 822). Invoices keep transfer orders and
// payment receipts in their invoice data's lists; a payment document finds
// its invoice through that ownership.
//
// Each of the party texts and the amount (with the currency and a transfer
// order's direction) is either stored or, while its flag is on and there is
// an invoice, read live from the invoice: its payer and payee, its amount due
// (GetGrossTotalAmount) and the sign of its gross amount (GetAbsGrossTotal,
// which documents issued the other way round answer negative).
// StoreComputedValues freezes the live values into the stored properties.
//
// Validate answers a bit set, 0 meaning nothing is missing: 0x01 no number
// (not for a transfer order), 0x10 no second party, 0x20 no first party,
// 0x400 no amount above 0, 0x800 no payee account, 0x1000 no payer account
// on a form of type 1. Nothing here raises.
#include "siblingimport/model/RyDocumentBases.h"

#include <QString>

#include <cstdint>

namespace Rydataspace {

class TBasicInvoice;
class TCustomer;

// The customer's name and address on one line; "" without a customer.
QString FormatPartyText(const TCustomer* customer);

class TPaymentDocumentData : public TBasicDataObject {
public:
  explicit TPaymentDocumentData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                bool bare = false);

  TTextProperty FirstPartyText;           // 782
  TBooleanProperty FirstPartyFromInvoice; // 783: also a transfer order's payer account
  TTextProperty SecondPartyText;          // 784
  TBooleanProperty SecondPartyFromInvoice;// 785: also a transfer order's payee account
  TCurrencyProperty Amount;               // 786
  TBooleanProperty AmountFromInvoice;     // 787: also the currency and a transfer order's direction
};

class TPaymentDocument : public TBasicDocument {
public:
  explicit TPaymentDocument(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The base bits with 0x400, 0x20 and 0x10.
  unsigned Validate() const override;
  virtual void SetFirstPartyText(const QString& text);
  virtual QString GetFirstPartyText() const;
  virtual void SetSecondPartyText(const QString& text);
  virtual QString GetSecondPartyText() const;
  // The amount with the sign of the money's direction; 0 here.
  virtual Currency GetSignedAmount() const { return Currency(); }
  virtual void SetAmount(Currency amount);
  // The invoice's absolute amount due, or the stored amount.
  virtual Currency GetAmount() const;
  // The amount by the document's own exchange rate per its unit.
  virtual Currency GetConvertedAmount() const;
  // The document's currency (1802).
  virtual void SetCurrency(std::uint32_t currency);
  // The invoice's currency, or the document's own.
  virtual std::uint32_t GetCurrency() const;
  // The text of the other side of the payment; "" here.
  virtual QString GetCounterpartyText() const { return QString(); }
  // The invoice whose list holds the document; null outside one.
  virtual TBasicInvoice* GetInvoice() const;
  // Copies the live values into the stored ones; false, with nothing
  // changed, without an invoice or payment data.
  virtual bool StoreComputedValues();

  TPaymentDocumentData* GetPaymentData() const { return FPaymentData; }

  TUnsignedIntegerProperty PaymentDocumentDataId;  // 792: links the payment data
  TUnsignedIntegerProperty ReferenceId;            // 793: stored only

protected:
  // The invoice when the flag takes a value from it, else null.
  TBasicInvoice* InvoiceIf(bool flag) const { return flag ? GetInvoice() : nullptr; }
  bool FirstPartyFromInvoice() const;
  bool SecondPartyFromInvoice() const;
  bool AmountFromInvoice() const;

private:
  TPaymentDocumentData* FPaymentData = nullptr;
};

class TRemittanceFormData : public TBasicDataObject {
public:
  explicit TRemittanceFormData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty FormType;     // 802: type 1 requires the payer's account
  TVarcharProperty PayerAccount;         // 803
  TVarcharProperty PayeeAccount;         // 804
  TUnsignedIntegerProperty Direction;    // 805: 0 ordinary, 1 reversed
  TUnsignedIntegerProperty NoPayerData;  // 806: 1 the payer's account and name may be missing
};

// The transfer order: the payer is the first party, the payee the second;
// reversed (direction 1) when the invoice's gross amount is negative.
class TRemittanceForm : public TPaymentDocument {
public:
  explicit TRemittanceForm(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  unsigned Validate() const override;
  QString GetFirstPartyText() const override;
  QString GetSecondPartyText() const override;
  Currency GetSignedAmount() const override;
  QString GetCounterpartyText() const override;
  bool StoreComputedValues() override;
  virtual std::uint32_t GetFormType() const;
  virtual void SetFormType(std::uint32_t value);
  virtual QString GetPayerAccount() const;
  virtual void SetPayerAccount(const QString& text);
  virtual QString GetPayeeAccount() const;
  virtual void SetPayeeAccount(const QString& text);
  virtual std::uint32_t GetDirection() const;
  virtual void SetDirection(std::uint32_t value);
  // 0 for a reversed order, else the stored value.
  virtual std::uint32_t GetNoPayerData() const;
  virtual void SetNoPayerData(std::uint32_t value);

  TRemittanceFormData* GetFormData() const { return FFormData; }

  TUnsignedIntegerProperty RemittanceFormDataId;  // 822: links the form data
  TUnsignedIntegerProperty InvoiceId;             // 823: the invoice data whose list holds it

private:
  TRemittanceFormData* FFormData = nullptr;
};

// The cash payment receipt. Its first party is the one who pays the cash in
// (kind 11) or receives it (kind 12): for a positive invoice the payer on a
// kind 11 receipt and the payee on a kind 12, the other way round for a
// negative one, nobody for an invoice of 0.
class TPaymentReceipt : public TPaymentDocument {
public:
  explicit TPaymentReceipt(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  QString GetFirstPartyText() const override;
  QString GetSecondPartyText() const override;
  Currency GetSignedAmount() const override;
  QString GetCounterpartyText() const override;

  TUnsignedIntegerProperty InvoiceId;  // 842: the invoice data whose list holds it

private:
  std::uint32_t Kind() const;
  // The party text on one side: first (true) or second from the invoice.
  QString PartyFromInvoice(bool first) const;
};

}  // namespace Rydataspace
