/*
 * Builds the object tree behind each document and answers questions about it. A document holds its
 * document data, which holds both parties and the issuers; an invoice adds invoice data, which
 * holds receipts, remittance forms, payments, order specification and invoice chain. Constructors
 * create these children unless told to be bare, so accessors go through the data pointer and
 * answer null, false or zero without it. The settlement methods share the mode, state and presence
 * fields of the invoice data, and what they answer also depends on the document kind. The file
 * also derives due dates from payment terms and pins a document's kind through a change hook.
 */
#include "siblingimport/model/RyDocumentBases.h"

#include "foundation/Clock.h"
#include "foundation/Rounding.h"
#include "foundation/VatArithmetic.h"
#include "siblingimport/model/RyCorrections.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyDocumentKinds.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyPaymentDocuments.h"
#include "siblingimport/model/RyPayments.h"
#include "siblingimport/model/RySalesRegister.h"

#include <vector>

namespace Rydataspace {

namespace {

// Handed to the properties of the two data constructors below. Where a property takes a second
// string, the pairs are fixed: 262 goes with 110, 271 with 120, 300 and 310 with 130, 343 with
// 141, 344 with 142.
const QByteArray Since192 = "RY192KRV11";
const QByteArray Since200 = "RY200KRV12";
const QByteArray Since230 = "RY230KRV12";
const QByteArray Since240 = "RY240KRV12";
const QByteArray Since260 = "RY260KRV13";
const QByteArray Since262 = "RY262KRV15";
const QByteArray Since271 = "RY271KRV16";
const QByteArray Since300 = "RY300KRV17";
const QByteArray Since310 = "RY310KRV18";
const QByteArray Since343 = "RY343KRV19";
const QByteArray Since344 = "RY344KRV19";
const QByteArray Since1910 = "RY1910KR11";
const QByteArray Mq110 = "MQ110KRV16";
const QByteArray Mq120 = "MQ120KRV16";
const QByteArray Mq130 = "MQ130KRV17";
const QByteArray Mq141 = "MQ141KRV19";
const QByteArray Mq142 = "MQ142KRV19";

Currency AbsAmount(Currency amount) { return amount < Currency() ? -amount : amount; }

// A document without data counts as kind 0, which matches none of the receipt or remittance kinds
// tested below.
std::uint32_t KindOf(const TBasicDocument& document) {
  const TBasicDocumentData* data = document.GetDocumentData();
  return data != nullptr ? static_cast<std::uint32_t>(data->DocumentKind) : 0;
}

// Items never stored (inserted, or without an id as copies made as new are)
// are taken out and destroyed; every other item is marked deleted.
void DiscardItems(TBasicObjectList* list) {
  if (list == nullptr) {
    return;
  }
  // Runs from the end because DeleteItem may take the item out, which would shift the later ones
  // and make a forward loop skip items.
  for (int i = list->GetCount() - 1; i >= 0; --i) {
    TBasicDataObject* item = list->TBasicObjectList::GetItem(i);
    // Without an id there is no stored record to mark deleted, so the item is flagged Inserted to
    // make DeleteItem remove it outright.
    if (item->Id == 0) {
      item->Inserted = true;
    }
    list->DeleteItem(item);
  }
}

// Items only marked deleted do not count, so a list can hold objects and still be treated as empty
// here.
bool HasActiveItem(const TBasicObjectList* list) { return list != nullptr && list->GetActiveCount() > 0; }

}  // namespace

TBasicDocumentData::TBasicDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::BasicDocumentData, owner, linkColumn, false, bare),
      DocumentKind(this, 0, 1792),
      Number(this, QString(), 1793),
      Property1794(this, false, 1794, Since200),
      IssueDate(this, Date(), 1795),
      Property1796(this, QString(), 1796),
      Property1797(this, QString(), 1797),
      Property1798(this, 0, 1798),
      IsCopy(this, false, 1799),
      CopyDate(this, Date(), 1800),
      Property1801(this, QString(), 1801),
      Currency(this, 0, 1802),
      UsesSecondCurrency(this, false, 1803),
      SecondCurrency(this, 0, 1804),
      ExchangeRate(this, 1.0, 1805),
      ExchangeRateUnits(this, 1, 1806),
      Property1807(this, 0.0, 1807),
      ConversionMode(this, 1, 1808, Since1910),
      DocumentLanguage(this, 0, 1809),
      FirstPartyId(this, 0, 1810),
      SecondPartyId(this, 0, 1811),
      NoSecondParty(this, false, 1812),
      Property1813(this, false, 1813),
      Property1814(this, false, 1814, Since262, Mq110),
      Property1815(this, true, 1815, Since344, Mq142) {
  // The column given to each party is that of its id property above, 1810 or 1811, and must stay
  // the same as it. In bare data all three pointers stay null.
  if (!bare) {
    FFirstParty = new TCustomer(this, 1810);
    FSecondParty = new TCustomer(this, 1811);
    FIssuers = new TIssuersList(this, 2062, 0);
  }
}

TBasicDocument::TBasicDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::BasicDocument, owner, linkColumn, false, bare), DocumentDataId(this, 0, 1832) {
  if (!bare) {
    FDocumentData = new TBasicDocumentData(this, 1832);
  }
}

// Numbers are compared without outer spaces and without regard to case, so " FV/1 " matches
// "fv/1". The kind is not compared, and two blank numbers match as well. If either document is
// marked as a copy the answer is false, because a copy carries its source's number.
bool TBasicDocument::IsDuplicateOf(const TBasicDataObject* other) const {
  const auto* document = dynamic_cast<const TBasicDocument*>(other);
  if (document == nullptr || FDocumentData == nullptr || document->FDocumentData == nullptr) {
    return false;
  }
  const TBasicDocumentData& mine = *FDocumentData;
  const TBasicDocumentData& theirs = *document->FDocumentData;
  return mine.Number.Trimmed().toLower() == theirs.Number.Trimmed().toLower() && !mine.IsCopy && !theirs.IsCopy;
}

TCustomer* TBasicDocument::GetFirstParty() const {
  return FDocumentData != nullptr ? FDocumentData->GetFirstParty() : nullptr;
}

TCustomer* TBasicDocument::GetSecondParty() const {
  return FDocumentData != nullptr ? FDocumentData->GetSecondParty() : nullptr;
}

TIssuersList* TBasicDocument::GetIssuers() const {
  return FDocumentData != nullptr ? FDocumentData->GetIssuers() : nullptr;
}

// Missing document data sets the same bit 1 as a blank number. Derived documents add their own
// bits to this mask, so bit 1 must keep its meaning.
unsigned TBasicDocument::Validate() const {
  return FDocumentData == nullptr || FDocumentData->Number.IsBlank() ? 1U : 0U;
}

bool TBasicDocument::HasHomeCurrencyAmounts() const {
  if (FDocumentData == nullptr) {
    return false;
  }
  const TBasicDocumentData& data = *FDocumentData;
  // Currency code 1 is the one looked for. As second currency it counts only while the second
  // currency is switched on; a leftover code with the switch off is ignored.
  return data.Currency == 1U || (data.SecondCurrency == 1U && data.UsesSecondCurrency);
}

bool TBasicDocument::UsesCurrencyConversion() const {
  if (FDocumentData == nullptr) {
    return false;
  }
  const TBasicDocumentData& data = *FDocumentData;
  // Both codes must be set, and the pair 1 and 1 is excluded. With the switch on, 2 and 1 give
  // true, 1 and 1 give false, and 2 and 0 give false.
  return data.UsesSecondCurrency && data.Currency != 0U && data.SecondCurrency != 0U &&
         !(data.Currency == 1U && data.SecondCurrency == 1U);
}

bool TBasicDocument::UsesConversionAndFlag() const {
  // The first test must stay on the left: it is false without document data, which keeps the
  // dereference from being reached.
  return UsesCurrencyConversion() && FDocumentData->Property1815;
}

// Keeps pointers, not values, so later changes to the properties are seen through them. The
// properties must therefore live as long as this document; an invoice passes members of the
// invoice data it created itself.
void TStockManagingDocument::BindStockReferences(TUnsignedIntegerProperty* a, TUnsignedIntegerProperty* b,
                                                 TUnsignedIntegerProperty* discountMode, TDoubleProperty* discount,
                                                 TUnsignedIntegerProperty* calculationMode) {
  FStockReferenceA = a;
  FStockReferenceB = b;
  FDiscountMode = discountMode;
  FDiscount = discount;
  FCalculationMode = calculationMode;
}

TBasicInvoiceData::TBasicInvoiceData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::BasicInvoiceData, owner, linkColumn, false, bare),
      Property1852(this, 0, 1852),
      Property1853(this, 0, 1853),
      Property1854(this, 0, 1854),
      VatCategory(this, 0, 1855),
      Discount(this, 0.0, 1856),
      DiscountMode(this, 0, 1857),
      Property1858(this, Date(), 1858),
      Property1859(this, false, 1859, Since192),
      CalculationMode(this, 3, 1860, Since192),
      Property1861(this, false, 1861, Since230),
      SourceDocumentId(this, 0, 1862, Since230),
      SourceDocumentKind(this, 0, 1863, Since230),
      Property1864(this, false, 1864, Since240),
      SecondPartyVatIdOnly(this, false, 1865, Since240),
      Property1866(this, false, 1866, Since260),
      OrderId(this, 0, 1867, Since271, Mq120),
      SettlementMode(this, 0, 1868, Since271, Mq120),
      Property1872(this, 0, 1872, Since310, Mq130),
      Property1873(this, 0, 1873, Since310, Mq130),
      Property1869(this, 1, 1869, Since300, Mq130),
      Property1870(this, QString(), 1870, Since300, Mq130),
      Property1871(this, 0.0, 1871, Since300, Mq130),
      Property1874(this, false, 1874, Since343, Mq141),
      OrderSpecificationState(this, 3, 1875, Since344, Mq142),
      HasOrderSpecification(this, false, 1876, Since344, Mq142),
      InvoiceChainState(this, 3, 1877, Since344, Mq142),
      HasInvoiceChain(this, false, 1878, Since344, Mq142) {
  // The five lists exist only in full data. Each column pair or single column here ties a list's
  // items to this object.
  if (!bare) {
    FPaymentReceipts = new TPaymentReceiptsList(this, 842, 0);
    FRemittanceForms = new TRemittanceFormsList(this, 823, 0);
    FPayments = new TInvoicePaymentsList(this, 1192, 1193);
    FOrderSpecification = new TOrderSpecificationItemsList(this, 2462);
    FInvoiceChain = new TInvoiceChainItemsList(this, 2484, 0);
  }
  // The hook gets the incoming value by reference, so the clamped number replaces what the caller
  // assigned. It is installed after the initial 0.0 is already in place.
  Discount.SetOnChange([this](double& value) { DiscountChanging(value); });
}

void TBasicInvoiceData::DiscountChanging(double& value) { ClampFraction(value); }

TBasicInvoice::TBasicInvoice(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingDocument(owner, linkColumn, bare), InvoiceDataId(this, 0, 1882) {
  if (!bare) {
    FInvoiceData = new TBasicInvoiceData(this, 1882);
  }
  // The base constructors have registered the object as a plain document, so the type is set again
  // here. CopyAsNew compares this field and refuses a source of another type.
  TypeId = RyType::BasicInvoice;
  // A bare invoice has no invoice data to point into, so nothing is bound for it here.
  if (FInvoiceData != nullptr) {
    BindStockReferences(&FInvoiceData->Property1872, &FInvoiceData->Property1873, &FInvoiceData->DiscountMode,
                        &FInvoiceData->Discount, &FInvoiceData->CalculationMode);
  }
}

unsigned TBasicInvoice::Validate() const { return TStockManagingDocument::Validate(); }

// Goes through the virtual party getter, so a document that names no second party, such as the
// daily report, has no payer either.
TCustomer* TBasicInvoice::GetPayer() const { return GetSecondParty(); }
TCustomer* TBasicInvoice::GetPayee() const { return GetFirstParty(); }
// Kept apart from the gross total so that a derived invoice can answer differently, as the RR
// invoice does by taking off its deduction.
Currency TBasicInvoice::GetGrossTotalAmount() const { return GetGrossTotal(); }
Currency TBasicInvoice::GetAbsConvertedGrossTotal() const { return AbsAmount(GetConvertedGrossTotal()); }
Currency TBasicInvoice::GetAbsGrossTotal() const { return AbsAmount(GetGrossTotal()); }
double TBasicInvoice::GetVatRate(int) const { return 0.0; }

// Amounts in both currencies are compared as bare numbers. Net 100, VAT 23 and gross 123 give 123;
// with converted totals of 430, 98.90 and 528.90 the answer is 528.90. The converted totals are
// left out when no conversion is in use.
Currency TBasicInvoice::GetLargestAmount() const {
  std::vector<double> amounts = {GetNetTotal().ToDouble(), GetVatTotal().ToDouble(), GetGrossTotal().ToDouble()};
  if (UsesCurrencyConversion()) {
    amounts.push_back(GetConvertedNetTotal().ToDouble());
    amounts.push_back(GetConvertedVatTotal().ToDouble());
    amounts.push_back(GetConvertedGrossTotal().ToDouble());
  }
  return Currency(MaxValue(amounts));
}

TPaymentReceiptsList* TBasicInvoice::GetPaymentReceipts() const {
  return FInvoiceData != nullptr ? FInvoiceData->GetPaymentReceipts() : nullptr;
}

TRemittanceFormsList* TBasicInvoice::GetRemittanceForms() const {
  return FInvoiceData != nullptr ? FInvoiceData->GetRemittanceForms() : nullptr;
}

TRemittanceForm* TBasicInvoice::GetFirstRemittanceForm() const {
  const TRemittanceFormsList* forms = GetRemittanceForms();
  return forms != nullptr ? forms->GetActiveItem(0) : nullptr;
}

TPaymentReceipt* TBasicInvoice::FindReceiptOfKind(std::uint32_t kind) const {
  const TPaymentReceiptsList* receipts = GetPaymentReceipts();
  // A null list gives a count of 0, so the loop is skipped and the result is null.
  for (int i = 0, count = receipts != nullptr ? receipts->GetCount() : 0; i < count; ++i) {
    TPaymentReceipt* receipt = receipts->GetItem(i);
    // Receipts marked deleted remain in the list until they are stored as such, so they are passed
    // over; the first live one of the kind wins.
    if (receipt != nullptr && !receipt->Deleted && KindOf(*receipt) == kind) {
      return receipt;
    }
  }
  return nullptr;
}

TPaymentReceipt* TBasicInvoice::GetReceiptOfKind11() const { return FindReceiptOfKind(11); }
TPaymentReceipt* TBasicInvoice::GetReceiptOfKind12() const { return FindReceiptOfKind(12); }

TInvoicePaymentsList* TBasicInvoice::GetPayments() const {
  return FInvoiceData != nullptr ? FInvoiceData->GetPayments() : nullptr;
}

TOrderSpecificationItemsList* TBasicInvoice::GetOrderSpecification() const {
  return FInvoiceData != nullptr ? FInvoiceData->GetOrderSpecification() : nullptr;
}

TInvoiceChainItemsList* TBasicInvoice::GetInvoiceChain() const {
  return FInvoiceData != nullptr ? FInvoiceData->GetInvoiceChain() : nullptr;
}

// Does nothing when the source is null or of another type. The assignment must come first, since
// it would otherwise overwrite the copy mark, copy date and cleared flag set after it.
void TBasicInvoice::CopyAsNew(const TBasicInvoice* source) {
  if (source == nullptr || source->TypeId != TypeId) {
    return;
  }
  AssignAsNew(source, false);
  if (TBasicDocumentData* data = GetDocumentData()) {
    // With this mark IsDuplicateOf no longer reports the copy as a duplicate of its source,
    // although both have the same number.
    data->IsCopy = true;
    data->CopyDate = Date();
  }
  if (FInvoiceData != nullptr) {
    FInvoiceData->Property1859 = false;
  }
  // The payments came over with the assignment but belong to the source. Being new and without
  // ids, they are removed rather than marked deleted.
  DiscardItems(GetPayments());
}

void TBasicInvoice::GetDescriptionLines(QStringList&, bool) const {}

// Fills the correction's citation, some of its invoice settings and its second party from this
// invoice. Each part is skipped on its own when either side lacks the object, so a partly bare
// correction is still filled as far as possible.
void TBasicInvoice::FillCorrection(TCrtDocument* correction, bool useSecondParty) const {
  if (correction == nullptr) {
    return;
  }
  const TBasicDocumentData* data = GetDocumentData();
  if (TCrtDocumentData* cited = correction->GetCorrectionData(); cited != nullptr && data != nullptr) {
    cited->CorrectedNumber = data->Number.AsString();
    cited->CorrectedIssueDate = static_cast<TDateTime>(data->IssueDate);
  }
  if (TBasicInvoiceData* target = correction->GetInvoiceData(); target != nullptr && FInvoiceData != nullptr) {
    target->Property1864 = false;
    target->Property1874 = false;
    target->Property1866 = static_cast<bool>(FInvoiceData->Property1866);
    // Mode 0 keeps the correction from counting as an advance in IsAdvanceInChain, even though it
    // takes over the order id below.
    target->SettlementMode = 0U;
    target->OrderId = static_cast<std::uint32_t>(FInvoiceData->OrderId);
  }
  TCustomer* party = correction->GetSecondParty();
  // The flag picks which party of this invoice is copied; the target is the correction's second
  // party in both cases.
  const TCustomer* source = useSecondParty ? GetSecondParty() : GetFirstParty();
  if (party != nullptr && source != nullptr) {
    party->AssignAsNew(source, false);
  }
  // Comes after the assignment, because recipients brought over with the party would otherwise
  // stay enabled.
  if (party != nullptr && party->GetRecipients() != nullptr) {
    party->GetRecipients()->DisableAll();
  }
}

void TBasicInvoice::FillCorrectionInvoice(TCrtDocument*, bool) const {}

// This class has no rows to sum, so each per-rate amount is zero until a derived invoice overrides
// it.
Currency TBasicInvoice::GetNetForRate(double) const { return Currency(); }
Currency TBasicInvoice::GetVatForRate(double) const { return Currency(); }
Currency TBasicInvoice::GetGrossForRate(double) const { return Currency(); }
Currency TBasicInvoice::GetConvertedNetForRate(double) const { return Currency(); }
Currency TBasicInvoice::GetConvertedVatForRate(double) const { return Currency(); }
Currency TBasicInvoice::GetConvertedGrossForRate(double) const { return Currency(); }

TRemittanceForm* TBasicInvoice::AddRemittanceForm() {
  TRemittanceFormsList* forms = GetRemittanceForms();
  TRemittanceForm* form = forms != nullptr ? forms->AddNewItem() : nullptr;
  if (form != nullptr) {
    // Marks the form as never stored, so deleting it later removes it instead of marking a record
    // deleted.
    form->Inserted = true;
  }
  return form;
}

TPaymentReceipt* TBasicInvoice::AddReceiptOfKind(std::uint32_t kind) {
  TPaymentReceiptsList* receipts = GetPaymentReceipts();
  TPaymentReceipt* receipt = receipts != nullptr ? receipts->AddNewItem() : nullptr;
  if (receipt != nullptr) {
    if (TBasicDocumentData* data = receipt->GetDocumentData()) {
      // The kind must be set for the receipt to be found again: both FindReceiptOfKind and
      // DeletePaymentDocument go by it.
      data->DocumentKind = kind;
    }
    receipt->Inserted = true;
  }
  return receipt;
}

TPaymentReceipt* TBasicInvoice::AddReceiptOfKind11() { return AddReceiptOfKind(11); }
TPaymentReceipt* TBasicInvoice::AddReceiptOfKind12() { return AddReceiptOfKind(12); }

// The kind chooses the list: 11 and 12 the receipts, 13 the remittance forms. Any other kind,
// including 0 for a document without data, is ignored.
void TBasicInvoice::DeletePaymentDocument(TBasicDocument* document) {
  if (document == nullptr) {
    return;
  }
  const std::uint32_t kind = KindOf(*document);
  TBasicObjectList* list = nullptr;
  if (kind == 11 || kind == 12) {
    list = GetPaymentReceipts();
  } else if (kind == 13) {
    list = GetRemittanceForms();
  }
  // Membership is checked first, so a document belonging to another invoice is left alone.
  if (list != nullptr && list->IndexOfItem(document) >= 0) {
    list->DeleteItem(document);
  }
}

bool TBasicInvoice::IsInInvoiceCycle() const { return dynamic_cast<const TInvoiceCycle*>(Parent) != nullptr; }

// Returns whether the flag was set. Switching on depends on the document kind, while switching off
// does not, so the flag can still be cleared after the kind has changed.
bool TBasicInvoice::SwitchOnFlag1865() {
  if (FInvoiceData == nullptr || !IsKindInGroupA(static_cast<int>(KindOf(*this)))) {
    return false;
  }
  FInvoiceData->SecondPartyVatIdOnly = true;
  return true;
}

bool TBasicInvoice::SwitchOffFlag1865() {
  if (FInvoiceData == nullptr) {
    return false;
  }
  FInvoiceData->SecondPartyVatIdOnly = false;
  return true;
}

// Works as the pair for 1865 does, but with kind group B.
bool TBasicInvoice::SwitchOnFlag1866() {
  if (FInvoiceData == nullptr || !IsKindInGroupB(static_cast<int>(KindOf(*this)))) {
    return false;
  }
  FInvoiceData->Property1866 = true;
  return true;
}

bool TBasicInvoice::SwitchOffFlag1866() {
  if (FInvoiceData == nullptr) {
    return false;
  }
  FInvoiceData->Property1866 = false;
  return true;
}

// True implies that the invoice data exists. The lock and use tests below rely on this when they
// dereference it after the &&.
bool TBasicInvoice::IsAdvanceInChain() const {
  if (FInvoiceData == nullptr) {
    return false;
  }
  const std::uint32_t mode = FInvoiceData->SettlementMode;
  return (mode == 2 || mode == 3) && IsKindInGroupC(static_cast<int>(KindOf(*this)));
}

// State 2 locks only while the invoice is an advance. With settlement mode 0 the same state locks
// nothing, and a reset goes through.
bool TBasicInvoice::IsOrderSpecificationLocked() const {
  return IsAdvanceInChain() && FInvoiceData->OrderSpecificationState == 2U;
}

bool TBasicInvoice::IsInvoiceChainLocked() const {
  return IsAdvanceInChain() && FInvoiceData->InvoiceChainState == 2U;
}

// Leaves a locked specification untouched. Otherwise it empties the list and restores the
// constructor's values, state 3 and no specification, so that list and fields agree.
void TBasicInvoice::ResetOrderSpecification() {
  if (FInvoiceData == nullptr || IsOrderSpecificationLocked()) {
    return;
  }
  DiscardItems(GetOrderSpecification());
  FInvoiceData->OrderSpecificationState = 3U;
  FInvoiceData->HasOrderSpecification = false;
}

void TBasicInvoice::ResetInvoiceChain() {
  if (FInvoiceData == nullptr || IsInvoiceChainLocked()) {
    return;
  }
  DiscardItems(GetInvoiceChain());
  FInvoiceData->InvoiceChainState = 3U;
  FInvoiceData->HasInvoiceChain = false;
}

// State, presence flag and list must all agree. For example, state 1 with the flag set still gives
// false when every item has been marked deleted.
bool TBasicInvoice::UsesOrderSpecification() const {
  return IsAdvanceInChain() && FInvoiceData->OrderSpecificationState != 3U && FInvoiceData->HasOrderSpecification &&
         HasActiveItem(GetOrderSpecification());
}

bool TBasicInvoice::UsesInvoiceChain() const {
  return IsAdvanceInChain() && FInvoiceData->InvoiceChainState != 3U && FInvoiceData->HasInvoiceChain &&
         HasActiveItem(GetInvoiceChain());
}

TPaymentTerms::TPaymentTerms(TBasicDataObject* owner, std::uint16_t linkColumn)
    : TBasicDataObject(RyType::PaymentTerms, owner, linkColumn, false),
      DueDateRule(this, 0, 1902),
      DueDateCount(this, 1, 1903),
      FixedDueDate(this, Date(), 1904),
      PaymentMethod(this, 7, 1905) {}

// Answers 0.0, the null date, for null terms and for methods other than 0 and 1. Rule 0 returns
// the fixed date and ignores the base date; any other rule adds the count, in the unit the rule
// stands for, to the base date.
TDateTime TPaymentTerms::GetDueDate(const TPaymentTerms* terms, TDateTime baseDate) {
  if (terms == nullptr || (terms->PaymentMethod != 0U && terms->PaymentMethod != 1U)) {
    return 0.0;
  }
  const std::uint32_t rule = terms->DueDateRule;
  return rule == 0 ? static_cast<TDateTime>(terms->FixedDueDate) : AddTerm(baseDate, rule, terms->DueDateCount);
}

void LockDocumentKind(TBasicDocumentData* data, std::uint32_t kind, std::function<bool(std::uint32_t)> accepts) {
  if (data == nullptr) {
    return;
  }
  // Assigned before the new hook is installed, so the starting kind is not put to the new test. A
  // hook set by an earlier call still runs on this assignment and can refuse the kind.
  data->DocumentKind = kind;
  data->DocumentKind.SetOnChange([data, accepts = std::move(accepts)](std::uint32_t& value) {
    if (!accepts(value)) {
      // The property still holds the old kind while the hook runs, so writing it back cancels the
      // change. If only 10 is accepted and 5 is assigned, the value becomes 10 again.
      value = data->DocumentKind;
    }
  });
}

}  // namespace Rydataspace
