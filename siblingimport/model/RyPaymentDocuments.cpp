/*
 * Gives payment documents, transfer orders and cash receipts their party texts, amounts, currency
 * and direction, taken either from stored properties or live from the invoice above them in the
 * ownership tree. Each live getter asks InvoiceIf with one of three flags kept in the payment data
 * and uses the stored value when that answers null. The getters are virtual, so the base class's
 * validation and storing work on whatever the derived class computes. Sub-objects are created only
 * for objects that are not bare, which is why accessors test their pointers before use.
 */
#include "siblingimport/model/RyPaymentDocuments.h"

#include "foundation/VatArithmetic.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyObjectTypes.h"

namespace Rydataspace {

namespace {

constexpr std::uint32_t RemittanceFormKind = 13;
constexpr std::uint32_t ReceiptInKind = 11;
constexpr std::uint32_t ReceiptOutKind = 12;

Currency AbsoluteAmount(Currency amount) { return amount < Currency() ? -amount : amount; }

// The sign of the invoice's gross amount: -1, 0 or 1.
int GrossSign(const TBasicInvoice& invoice) {
  // Reads GetAbsGrossTotal, while GetAmount uses GetGrossTotalAmount, so the sign and the size of
  // a payment come from two different invoice values.
  const Currency gross = invoice.GetAbsGrossTotal();
  return gross < Currency() ? -1 : (gross > Currency() ? 1 : 0);
}

}  // namespace

QString FormatPartyText(const TCustomer* customer) {
  return customer != nullptr ? customer->GetNameAndAddress() : QString();
}

// ---- payment document

TPaymentDocumentData::TPaymentDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::PaymentDocumentData, owner, linkColumn, false, bare),
      FirstPartyText(this, QString(), 782),
      FirstPartyFromInvoice(this, false, 783),
      SecondPartyText(this, QString(), 784),
      SecondPartyFromInvoice(this, false, 785),
      Amount(this, Currency(), 786),
      AmountFromInvoice(this, true, 787) {}

TPaymentDocument::TPaymentDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDocument(owner, linkColumn, bare),
      PaymentDocumentDataId(this, 0, 792),
      ReferenceId(this, 0, 793) {
  // A bare document gets no payment data. Its flags then read false, its texts empty and its
  // stored amount 0, and the setters do nothing.
  if (!bare) {
    FPaymentData = new TPaymentDocumentData(this, 792);
  }
  // Set in the body, after the base constructor has run; the derived constructors overwrite it
  // with their own type in the same way.
  TypeId = RyType::PaymentDocument;
}

bool TPaymentDocument::FirstPartyFromInvoice() const {
  return FPaymentData != nullptr && FPaymentData->FirstPartyFromInvoice;
}
bool TPaymentDocument::SecondPartyFromInvoice() const {
  return FPaymentData != nullptr && FPaymentData->SecondPartyFromInvoice;
}
bool TPaymentDocument::AmountFromInvoice() const {
  return FPaymentData != nullptr && FPaymentData->AmountFromInvoice;
}

// The checks go through the virtual getters, so a live value from the invoice counts as present
// even when the stored property is empty.
unsigned TPaymentDocument::Validate() const {
  unsigned result = TBasicDocument::Validate();
  // A live amount is absolute, so it fails only at 0; a stored amount fails when negative too.
  if (GetAmount() <= Currency()) {
    result |= 0x400U;
  }
  if (GetFirstPartyText().trimmed().isEmpty()) {
    result |= 0x20U;
  }
  if (GetSecondPartyText().trimmed().isEmpty()) {
    result |= 0x10U;
  }
  return result;
}

// Writes the stored text only. A derived getter that reads the invoice doesn't show it until the
// flag is off or the document has no invoice.
void TPaymentDocument::SetFirstPartyText(const QString& text) {
  if (FPaymentData != nullptr) {
    FPaymentData->FirstPartyText = text;
  }
}

QString TPaymentDocument::GetFirstPartyText() const {
  return FPaymentData != nullptr ? FPaymentData->FirstPartyText.AsString() : QString();
}

void TPaymentDocument::SetSecondPartyText(const QString& text) {
  if (FPaymentData != nullptr) {
    FPaymentData->SecondPartyText = text;
  }
}

QString TPaymentDocument::GetSecondPartyText() const {
  return FPaymentData != nullptr ? FPaymentData->SecondPartyText.AsString() : QString();
}

void TPaymentDocument::SetAmount(Currency amount) {
  if (FPaymentData != nullptr) {
    FPaymentData->Amount = amount;
  }
}

// An invoice with -120 due gives 120 here; the derived classes put the sign back in
// GetSignedAmount.
Currency TPaymentDocument::GetAmount() const {
  if (const TBasicInvoice* invoice = InvoiceIf(AmountFromInvoice())) {
    return AbsoluteAmount(invoice->GetGrossTotalAmount());
  }
  return FPaymentData != nullptr ? static_cast<Currency>(FPaymentData->Amount) : Currency();
}

Currency TPaymentDocument::GetConvertedAmount() const {
  const TBasicDocumentData* data = GetDocumentData();
  if (data == nullptr) {
    return GetAmount();
  }
  // The rate and its units come from this document's own data even when the amount is read from
  // the invoice.
  return ScaleAmount(GetAmount(), 2, static_cast<double>(data->ExchangeRate),
                     static_cast<int>(static_cast<std::int32_t>(data->ExchangeRateUnits)));
}

void TPaymentDocument::SetCurrency(std::uint32_t currency) {
  if (TBasicDocumentData* data = GetDocumentData()) {
    data->Currency = currency;
  }
}

std::uint32_t TPaymentDocument::GetCurrency() const {
  const TBasicInvoice* invoice = InvoiceIf(AmountFromInvoice());
  // Once the invoice is chosen there is no way back to the document's own currency: an invoice
  // without document data gives 0.
  const TBasicDocumentData* data = invoice != nullptr ? invoice->GetDocumentData() : GetDocumentData();
  return data != nullptr ? static_cast<std::uint32_t>(data->Currency) : 0U;
}

TBasicInvoice* TPaymentDocument::GetInvoice() const {
  // document -> the invoice data's list -> the invoice data -> the invoice
  const auto* list = dynamic_cast<const TBasicObjectList*>(Parent);
  const TBasicDataObject* invoiceData = list != nullptr ? list->Parent : nullptr;
  // Each step up may be missing. A document outside a list, or in a list whose owner has no
  // invoice above it, ends up with null, and the getters then use stored values.
  return invoiceData != nullptr ? dynamic_cast<TBasicInvoice*>(invoiceData->Parent) : nullptr;
}

bool TPaymentDocument::StoreComputedValues() {
  if (GetInvoice() == nullptr || FPaymentData == nullptr) {
    return false;
  }
  // All values are read through the virtual getters before the first one is written, so no getter
  // sees a half-updated document. The flags stay as they are: the getters remain live afterwards,
  // and the stored copies show once a flag is turned off or the invoice is gone.
  const QString first = GetFirstPartyText();
  const QString second = GetSecondPartyText();
  const Currency amount = GetAmount();
  const std::uint32_t currency = GetCurrency();
  FPaymentData->FirstPartyText = first;
  FPaymentData->SecondPartyText = second;
  FPaymentData->Amount = amount;
  SetCurrency(currency);
  return true;
}

// ---- transfer order

TRemittanceFormData::TRemittanceFormData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::RemittanceFormData, owner, linkColumn, false, bare),
      FormType(this, 1, 802),
      PayerAccount(this, QString(), 803),
      PayeeAccount(this, QString(), 804),
      Direction(this, 0, 805),
      NoPayerData(this, 0, 806) {}

TRemittanceForm::TRemittanceForm(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TPaymentDocument(owner, linkColumn, bare),
      RemittanceFormDataId(this, 0, 822),
      InvoiceId(this, 0, 823) {
  if (!bare) {
    FFormData = new TRemittanceFormData(this, 822);
  }
  TypeId = RyType::RemittanceForm;
  if (!bare) {
    // Both the kind passed and the test admit only 13. A bare form skips this along with its form
    // data.
    LockDocumentKind(GetDocumentData(), RemittanceFormKind,
                     [](std::uint32_t kind) { return kind == RemittanceFormKind; });
  }
}

unsigned TRemittanceForm::Validate() const {
  unsigned result = TPaymentDocument::Validate();
  // Only form type 1 needs the payer's account, and NoPayerData 1 waives it. A reversed order
  // always reads 0 there, so it gets no waiver.
  if (GetPayerAccount().isEmpty() && GetNoPayerData() != 1 && GetFormType() == 1) {
    result |= 0x1000U;
  }
  // Takes back the bit the base check has set, so it must run after that. With no number, no payer
  // text, NoPayerData 1 and the rest filled in, 0x21 becomes 0x01 here and 0 at the return.
  if (GetFirstPartyText().isEmpty() && GetNoPayerData() == 1) {
    result &= ~0x20U;
  }
  if (GetPayeeAccount().isEmpty()) {
    result |= 0x800U;
  }
  return result & ~0x01U;
}

QString TRemittanceForm::GetFirstPartyText() const {
  if (const TBasicInvoice* invoice = InvoiceIf(FirstPartyFromInvoice())) {
    // With the flag on, an invoice without a payer gives an empty text; the stored text isn't used
    // instead.
    return FormatPartyText(invoice->GetPayer());
  }
  return TPaymentDocument::GetFirstPartyText();
}

QString TRemittanceForm::GetSecondPartyText() const {
  if (const TBasicInvoice* invoice = InvoiceIf(SecondPartyFromInvoice())) {
    return FormatPartyText(invoice->GetPayee());
  }
  return TPaymentDocument::GetSecondPartyText();
}

// An amount of 120 gives 120 in direction 0 and -120 in direction 1.
Currency TRemittanceForm::GetSignedAmount() const { return GetDirection() != 0 ? -GetAmount() : GetAmount(); }

QString TRemittanceForm::GetCounterpartyText() const {
  // An ordinary order names the payer as the other side, a reversed one the payee.
  return GetDirection() != 0 ? GetSecondPartyText() : GetFirstPartyText();
}

bool TRemittanceForm::StoreComputedValues() {
  // The base part runs first and stores the texts, amount and currency through this class's
  // overrides; it answers false without an invoice.
  if (!TPaymentDocument::StoreComputedValues() || FFormData == nullptr) {
    return false;
  }
  const std::uint32_t formType = GetFormType();
  const QString payerAccount = GetPayerAccount();
  const QString payeeAccount = GetPayeeAccount();
  const std::uint32_t direction = GetDirection();
  // A reversed order reads 0 here, so storing replaces a 1 kept earlier.
  const std::uint32_t noPayerData = GetNoPayerData();
  FFormData->FormType = formType;
  FFormData->PayerAccount = payerAccount;
  FFormData->PayeeAccount = payeeAccount;
  FFormData->Direction = direction;
  FFormData->NoPayerData = noPayerData;
  return true;
}

std::uint32_t TRemittanceForm::GetFormType() const { return FFormData != nullptr ? FFormData->FormType : 0U; }

void TRemittanceForm::SetFormType(std::uint32_t value) {
  if (FFormData != nullptr) {
    FFormData->FormType = value;
  }
}

// The account follows the same flag as the payer's text, so name and account come from the same
// source. A live invoice without a payer gives an empty account.
QString TRemittanceForm::GetPayerAccount() const {
  if (const TBasicInvoice* invoice = InvoiceIf(FirstPartyFromInvoice())) {
    const TCustomer* payer = invoice->GetPayer();
    return payer != nullptr ? payer->Property429.AsString() : QString();
  }
  return FFormData != nullptr ? FFormData->PayerAccount.AsString() : QString();
}

void TRemittanceForm::SetPayerAccount(const QString& text) {
  if (FFormData != nullptr) {
    FFormData->PayerAccount = text;
  }
}

// Paired with the payee's text through the second party's flag, as the payer's account is with the
// first's.
QString TRemittanceForm::GetPayeeAccount() const {
  if (const TBasicInvoice* invoice = InvoiceIf(SecondPartyFromInvoice())) {
    const TCustomer* payee = invoice->GetPayee();
    return payee != nullptr ? payee->Property429.AsString() : QString();
  }
  return FFormData != nullptr ? FFormData->PayeeAccount.AsString() : QString();
}

void TRemittanceForm::SetPayeeAccount(const QString& text) {
  if (FFormData != nullptr) {
    FFormData->PayeeAccount = text;
  }
}

// Tied to the amount's flag, so that size and direction come from one source. A gross amount of 0
// counts as ordinary.
std::uint32_t TRemittanceForm::GetDirection() const {
  if (const TBasicInvoice* invoice = InvoiceIf(AmountFromInvoice())) {
    return GrossSign(*invoice) < 0 ? 1U : 0U;
  }
  return FFormData != nullptr ? FFormData->Direction : 0U;
}

void TRemittanceForm::SetDirection(std::uint32_t value) {
  if (FFormData != nullptr) {
    FFormData->Direction = value;
  }
}

std::uint32_t TRemittanceForm::GetNoPayerData() const {
  // Asks GetDirection rather than the stored field, so an invoice turning negative switches the
  // waiver off by itself.
  if (GetDirection() == 1) {
    return 0U;
  }
  return FFormData != nullptr ? FFormData->NoPayerData : 0U;
}

// The value is kept even for a reversed order, but the getter hides it while the direction is 1.
void TRemittanceForm::SetNoPayerData(std::uint32_t value) {
  if (FFormData != nullptr) {
    FFormData->NoPayerData = value;
  }
}

// ---- cash payment receipt

TPaymentReceipt::TPaymentReceipt(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TPaymentDocument(owner, linkColumn, bare), InvoiceId(this, 0, 842) {
  TypeId = RyType::PaymentReceipt;
  if (!bare) {
    // Passes kind 11 and a test that admits 12 as well, so a receipt may be either money in or
    // money out.
    LockDocumentKind(GetDocumentData(), ReceiptInKind,
                     [](std::uint32_t kind) { return kind == ReceiptInKind || kind == ReceiptOutKind; });
  }
}

std::uint32_t TPaymentReceipt::Kind() const {
  const TBasicDocumentData* data = GetDocumentData();
  // Without document data the kind is 0, which matches neither 11 nor 12.
  return data != nullptr ? static_cast<std::uint32_t>(data->DocumentKind) : 0U;
}

QString TPaymentReceipt::PartyFromInvoice(bool first) const {
  const TBasicInvoice* invoice = GetInvoice();
  // The invoice is used without a null test: callers must first have found one, as both getters do
  // through InvoiceIf.
  const int sign = GrossSign(*invoice);
  const std::uint32_t kind = Kind();
  // The payer pays in on a positive kind 11 and gets paid out on a negative kind 12.
  const bool payerSide = (kind == ReceiptInKind && sign > 0) || (kind == ReceiptOutKind && sign < 0);
  // The mirror case, in which the payee comes first. At most one of the two can be true, and an
  // invoice of 0 or another kind leaves both false.
  const bool payeeSide = (kind == ReceiptOutKind && sign > 0) || (kind == ReceiptInKind && sign < 0);
  if (!payerSide && !payeeSide) {
    return QString();
  }
  // Kind 12 with a positive invoice makes payerSide false: asking for the first party compares
  // false with true and gives the payee, asking for the second gives the payer.
  return FormatPartyText(payerSide == first ? invoice->GetPayer() : invoice->GetPayee());
}

QString TPaymentReceipt::GetFirstPartyText() const {
  // The invoice found here is what PartyFromInvoice relies on; it looks it up again itself.
  if (InvoiceIf(FirstPartyFromInvoice()) != nullptr) {
    return PartyFromInvoice(true);
  }
  return TPaymentDocument::GetFirstPartyText();
}

QString TPaymentReceipt::GetSecondPartyText() const {
  if (InvoiceIf(SecondPartyFromInvoice()) != nullptr) {
    return PartyFromInvoice(false);
  }
  return TPaymentDocument::GetSecondPartyText();
}

// The sign comes from the receipt's kind, not the invoice: 50 on a kind 11 is 50, on a kind 12 it
// is -50.
Currency TPaymentReceipt::GetSignedAmount() const { return Kind() == ReceiptInKind ? GetAmount() : -GetAmount(); }

QString TPaymentReceipt::GetCounterpartyText() const {
  // Picks the first party for money in and the second for money out; a receipt of neither kind has
  // no counterparty.
  switch (Kind()) {
    case ReceiptInKind: return GetFirstPartyText();
    case ReceiptOutKind: return GetSecondPartyText();
    default: return QString();
  }
}

}  // namespace Rydataspace
