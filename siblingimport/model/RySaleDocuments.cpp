/*
 * Implements quantities and the sale documents: regular invoices, fiscal receipts, receipts and
 * margin invoices. Each of these four owns a data object, which owns the list of rows; the
 * constructor hands that list to the base class, and totals, validation and description lines are
 * drawn from it. A document made bare has no such data object, and its row totals are then zero.
 * Validate collects bits along the class chain, the parties in TSaleDocument and the rows in the
 * classes below it. Rows pass between invoice and fiscal receipt as fresh copies made by
 * AppendRowCopy.
 */
#include "siblingimport/model/RySaleDocuments.h"

#include "foundation/Clock.h"
#include "foundation/DisplayTexts.h"
#include "foundation/NumberParsing.h"
#include "siblingimport/model/RyCorrections.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyInvoiceSupport.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyProducts.h"

#include <algorithm>
#include <cmath>

namespace Rydataspace {

namespace {

// Hours and minutes of a time in hours, the minutes rounded half up.
QString TimeText(double hours) {
  // The sign is set aside so that floor cuts toward zero, and is put back as text: -1.5 gives
  // -1:30.
  const double magnitude = std::fabs(hours);
  long long whole = static_cast<long long>(std::floor(magnitude));
  long long minutes = static_cast<long long>(std::floor((magnitude - static_cast<double>(whole)) * 60.0 + 0.5));
  // Rounding can reach a full hour: 1.999 hours leave 59.94 minutes, which round to 60 and would
  // show as 1:60 instead of 2:00.
  if (minutes >= 60) {
    whole += minutes / 60;
    minutes %= 60;
  }
  return (hours < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + QLatin1Char(':') +
         QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
}

QString QuantityText(const TProductQuantity& quantity, bool regional) {
  const double value = quantity.Value;
  if (!quantity.IsNumber) {
    return TimeText(value);
  }
  const int decimals = quantity.Decimals;
  // -1 means no fixed number of decimals: the value is written with 15 and the zeros at the end
  // are cut off.
  if (decimals == -1) {
    return QString::fromUtf8(TrimTrailingZeros(QString::fromUtf8(FloatToDisplayStr(value, 15, regional, false))));
  }
  // The digits are counted on a text made with the flag fixed to true, so the number of decimals
  // does not depend on which text the caller asked for. The stored count is the least that is
  // used.
  const int shown = std::max(decimals, CountFractionDigits(FloatToDisplayStr(value, decimals, true, false)));
  return QString::fromUtf8(FloatToDisplayStr(value, shown, regional, false));
}

bool IsBlankParty(const TCustomer* party) { return party == nullptr || !party->HasNameAndAddress(); }

// The invoice's payment method for a receipt's payment form.
std::uint32_t PaymentMethodOfReceipt(std::uint32_t form) {
  switch (form) {
    case 1:
      return 2;
    case 2:
      return 4;
    case 3:
      return 8;
    case 4:
      return 9;
    case 5:
      return 10;
    // Every other form, 0 included, becomes method 7, which no form from 1 to 5 yields; on the way
    // back 7 therefore gives 0.
    default:
      return 7;
  }
}

// The receipt's payment form for an invoice's payment method (0 for a
// method no form stands for).
std::uint32_t ReceiptFormOfPaymentMethod(std::uint32_t method) {
  // The mapping is searched backwards through PaymentMethodOfReceipt, so both directions rest on
  // one table: method 8 is found at form 3. A form added there needs this upper bound raised too.
  for (std::uint32_t form = 1; form <= 5; ++form) {
    if (PaymentMethodOfReceipt(form) == method) {
      return form;
    }
  }
  return 0;
}

// Appends to the target a new row for each active row of the source, marked
// inserted, with new copies of its product and quantity.
void CopyActiveRows(const TStockManagingRecordsListBase* source, TBasicObjectList* target) {
  // The count is 0 when either list is null, so the body runs only with both present. Rows already
  // in the target stay, and a second call adds the rows once more.
  for (int i = 0, count = source != nullptr && target != nullptr ? source->GetCount() : 0; i < count; ++i) {
    const TStockManagingRecordBase* from = source->GetStockRecordAt(i);
    if (from == nullptr || from->Deleted) {
      continue;
    }
    AppendRowCopy(target, from->GetProduct(), from->GetQuantityObject());
  }
}

}  // namespace

TStockManagingRecordBase* AppendRowCopy(TBasicObjectList* rows, const TProduct* product,
                                        const TProductQuantity* quantity) {
  if (rows == nullptr) {
    return nullptr;
  }
  // The list decides the class of the new item. If that is not a stock row, the item is deleted
  // again, so that a failed call leaves no stray entry behind.
  TBasicDataObject* item = rows->AddNewItem();
  auto* row = dynamic_cast<TStockManagingRecordBase*>(item);
  if (row == nullptr) {
    rows->DeleteItem(item);
    return nullptr;
  }
  row->Inserted = true;
  if (row->GetProduct() != nullptr && product != nullptr) {
    row->GetProduct()->AssignAsNew(product, false);
  }
  if (row->GetQuantityObject() != nullptr && quantity != nullptr) {
    row->GetQuantityObject()->AssignAsNew(quantity, false);
  }
  return row;
}

QString TProductQuantity::GetText() const { return QuantityText(*this, false); }

QString TProductQuantity::GetSystemText() const { return QuantityText(*this, true); }

double TProductQuantity::SetFromText(const QString& text, bool keepDecimals) {
  const bool isTime = text.count(QLatin1Char(':')) == 1;
  double result = 0.0;
  if (isTime) {
    const int colon = static_cast<int>(text.indexOf(QLatin1Char(':')));
    const double hours = std::trunc(std::fabs(SafeStrToFloat(text.left(colon))));
    const double minutes = std::trunc(std::fabs(SafeStrToFloat(text.mid(colon + 1))));
    // Minutes from 60 up are carried into hours: 1:90 gives 1 hour, 1 carried and 30 minutes left,
    // which makes 2.5.
    const double carried = std::floor(minutes / 60.0);
    result = hours + carried + (minutes - carried * 60.0) / 60.0;
  } else {
    result = SafeStrToFloat(text);
  }
  Value.SetValue(result);
  IsNumber = !isTime;
  // Decimals is rewritten on each call, so a count from an earlier text does not survive: 2.55
  // stores 2 when decimals are kept, otherwise -1.
  Decimals = keepDecimals ? CountFractionDigits(text.toUtf8()) : -1;
  return result;
}

TProductQuantity::TProductQuantity(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::ProductQuantity, owner, linkColumn, false, bare),
      IsNumber(this, true, 232),
      Value(this, 0.0, 233),
      Decimals(this, -1, 234, "RY251KRV13") {}

TSaleDocumentData::TSaleDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::SaleDocumentData, owner, linkColumn, false, bare),
      SaleDate(this, Date(), 1922),
      Property1923(this, false, 1923),
      PaymentTermsId(this, 0, 1924),
      Property1925(this, false, 1925) {
  if (!bare) {
    FPaymentTerms = new TPaymentTerms(this, 1924);
  }
}

TSaleDocument::TSaleDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicInvoice(owner, linkColumn, bare), SaleDataId(this, 0, 202) {
  if (!bare) {
    FSaleData = new TSaleDocumentData(this, 202);
  }
  // Set after the base constructor has run; a derived constructor overwrites it later, so the most
  // derived class decides the type.
  TypeId = RyType::SaleDocument;
}

// Adds to the base result 2 for an incomplete first party and 4 for an incomplete second one;
// derived classes add 0x80 for their rows. The bits are combined with OR, so one call can report
// several gaps: both parties incomplete give 6.
unsigned TSaleDocument::Validate() const {
  unsigned result = TBasicInvoice::Validate();
  const TBasicDocumentData* data = GetDocumentData();
  const bool rr = data != nullptr && data->DocumentKind == 3U;
  const bool noSecondParty = data != nullptr && data->NoSecondParty;
  const TCustomer* first = GetSaleFirstParty();
  // A null party counts as blank, and this test comes first, so the fields are read only from a
  // party that exists. Kind 3 also asks for VatId or Property432; one of them is enough.
  const bool firstIncomplete =
      IsBlankParty(first) || (rr && first->VatId.IsBlank() && first->Property432.IsBlank());
  if (firstIncomplete) {
    result |= 2U;
  }
  const TCustomer* second = GetSaleSecondParty();
  const TBasicInvoiceData* invoice = GetInvoiceData();
  bool secondIncomplete = false;
  if (invoice != nullptr && invoice->SecondPartyVatIdOnly) {
    secondIncomplete = !noSecondParty && (second == nullptr || second->VatId.IsBlank());
  } else if (!rr) {
    secondIncomplete = !noSecondParty && IsBlankParty(second);
  } else {
    secondIncomplete = IsBlankParty(second);
  }
  if (secondIncomplete) {
    result |= 4U;
  }
  return result;
}

TDateTime TSaleDocument::GetPaymentDueDate() const {
  const TBasicDocumentData* data = GetDocumentData();
  return TPaymentTerms::GetDueDate(GetPaymentTerms(), data != nullptr ? static_cast<TDateTime>(data->IssueDate) : 0.0);
}

void TSaleDocument::FillCorrection(TCrtDocument* correction, bool useSecondParty) const {
  // The base fills its share first. A null correction and one without correction data both end at
  // the test below, so past it the correction can be used directly.
  TBasicInvoice::FillCorrection(correction, useSecondParty);
  TCrtDocumentData* cited = correction != nullptr ? correction->GetCorrectionData() : nullptr;
  if (cited == nullptr) {
    return;
  }
  if (FSaleData != nullptr) {
    cited->CorrectedSaleDate = static_cast<TDateTime>(FSaleData->SaleDate);
    cited->CorrectedSaleFlag = static_cast<bool>(FSaleData->Property1923);
  }
  const auto copyParty = [](TCustomer* target, const TCustomer* source) {
    if (target != nullptr && source != nullptr) {
      target->CopyValues(source, false, false);
    }
  };
  copyParty(correction->GetCorrectedFirstParty(), GetSaleFirstParty());
  copyParty(correction->GetCorrectedSecondParty(), GetSaleSecondParty());
}

TPaymentTerms* TSaleDocument::GetPaymentTerms() const {
  return FSaleData != nullptr ? FSaleData->GetPaymentTerms() : nullptr;
}

// Keeps the list twice, once here under its own type for totals and rates and once in the base as
// stock records; both must name the same list. A derived constructor calls this after creating its
// data object, which goes on owning the list.
void TRegularInvoiceBase::SetRowList(TRegularInvoiceRecordsListBase* rows) {
  FRows = rows;
  SetStockRecords(rows);
}

unsigned TRegularInvoiceBase::Validate() const {
  unsigned result = TSaleDocument::Validate();
  if (FRows != nullptr && !FRows->AreAllRowsComplete()) {
    result |= 0x80U;
  }
  return result;
}

Currency TRegularInvoiceBase::GetNetTotal() const { return FRows != nullptr ? FRows->GetNetTotal() : Currency(); }
Currency TRegularInvoiceBase::GetVatTotal() const { return FRows != nullptr ? FRows->GetVatTotal() : Currency(); }
Currency TRegularInvoiceBase::GetGrossTotal() const {
  return FRows != nullptr ? FRows->GetGrossTotal() : Currency();
}
Currency TRegularInvoiceBase::GetConvertedNetTotal() const {
  return FRows != nullptr ? FRows->GetConvertedNetTotal() : Currency();
}
Currency TRegularInvoiceBase::GetConvertedVatTotal() const {
  return FRows != nullptr ? FRows->GetConvertedVatTotal() : Currency();
}
Currency TRegularInvoiceBase::GetConvertedGrossTotal() const {
  return FRows != nullptr ? FRows->GetConvertedGrossTotal() : Currency();
}

int TRegularInvoiceBase::GetVatRateCount() const {
  return FRows != nullptr ? static_cast<int>(FRows->GetRateCount()) : 0;
}

double TRegularInvoiceBase::GetVatRate(int index) const {
  // A negative index is stopped before the cast, which would turn -1 into a huge unsigned number.
  // The 0.0 given instead looks like a real rate of 0, so callers should stay below
  // GetVatRateCount.
  return FRows != nullptr && index >= 0 ? FRows->GetRateAt(static_cast<unsigned>(index)) : 0.0;
}

void TRegularInvoiceBase::GetDescriptionLines(QStringList& lines, bool distinctOnly) const {
  if (FRows != nullptr) {
    FRows->FillDescriptionLines(lines, distinctOnly);
  } else {
    lines.clear();
  }
}

Currency TRegularInvoiceBase::GetNetForRate(double rate) const {
  return FRows != nullptr ? FRows->GetNetForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::GetVatForRate(double rate) const {
  return FRows != nullptr ? FRows->GetVatForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::GetGrossForRate(double rate) const {
  return FRows != nullptr ? FRows->GetGrossForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::GetConvertedNetForRate(double rate) const {
  return FRows != nullptr ? FRows->GetConvertedNetForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::GetConvertedVatForRate(double rate) const {
  return FRows != nullptr ? FRows->GetConvertedVatForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::GetConvertedGrossForRate(double rate) const {
  return FRows != nullptr ? FRows->GetConvertedGrossForRate(rate) : Currency();
}

void TRegularInvoiceBase::TakeIssueDateAsSaleDate() {
  const TBasicDocumentData* data = GetDocumentData();
  if (TSaleDocumentData* sale = GetSaleData(); sale != nullptr && data != nullptr) {
    sale->SaleDate = static_cast<TDateTime>(data->IssueDate);
  }
}

bool TRegularInvoiceBase::SwitchOnFlag1866() {
  if (!TSaleDocument::SwitchOnFlag1866()) {
    return false;
  }
  TakeIssueDateAsSaleDate();
  TBasicInvoiceData* invoice = GetInvoiceData();
  invoice->Property1864 = false;
  if (FRows == nullptr) {
    return true;
  }
  for (int i = 0, count = FRows->GetActiveCount(); i < count; ++i) {
    TRegInvoiceRecordBase* row = FRows->GetActiveRecordAt(i);
    if (row != nullptr && row->GetProduct() != nullptr) {
      // -1 is one of the special rates that the product's change handler lets through, and
      // RecalculatePrices counts it as 0. The rates are set before SwitchToGrossCalculation, so
      // the rows already have the new rate when their price type changes.
      row->GetProduct()->VatRate.SetValue(-1.0);
    }
  }
  SwitchToGrossCalculation();
  return true;
}

bool TRegularInvoiceBase::SwitchOffFlag1866() {
  if (!TSaleDocument::SwitchOffFlag1866()) {
    return false;
  }
  // Only the sale date is set here; this method does not itself restore the rates and the
  // calculation mode that switching on changed.
  TakeIssueDateAsSaleDate();
  return true;
}

void TRegularInvoiceBase::SwitchToGrossCalculation() {
  TBasicInvoiceData* invoice = GetInvoiceData();
  // With mode 2 already set the rows are not touched, so calling this again changes nothing. The
  // mode and the rows' price type are changed together to keep them in step.
  if (invoice != nullptr && invoice->CalculationMode != 2U) {
    invoice->CalculationMode = 2U;
    if (FRows != nullptr) {
      FRows->SetPriceTypeOfAll(2);
    }
  }
}

TRegularInvoiceData::TRegularInvoiceData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::RegularInvoiceData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TRegularInvoiceRecordsList(this, 212);
  }
}

TRegularInvoice::TRegularInvoice(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegularInvoiceBase(owner, linkColumn, bare), RegularInvoiceDataId(this, 0, 272) {
  if (!bare) {
    FData = new TRegularInvoiceData(this, 272);
  }
  TypeId = RyType::RegularInvoice;
  if (!bare) {
    LockDocumentKind(GetDocumentData(), 1U,
                     [](std::uint32_t kind) { return kind == 1 || kind == 2 || kind == 6 || kind == 8; });
  }
  // The data object must exist before this call, since GetRecords reads the list from it; a bare
  // invoice hands over null.
  SetRowList(GetRecords());
}

int TRegularInvoice::GetVariantCode() const {
  const TBasicInvoiceData* invoice = GetInvoiceData();
  const std::uint32_t mode = invoice != nullptr ? static_cast<std::uint32_t>(invoice->SettlementMode) : 0U;
  // Modes 2 and 3 give 3 and all others 1, as does an invoice without invoice data; a margin
  // invoice gives 3 for mode 2 alone.
  return mode == 2 || mode == 3 ? 3 : 1;
}

bool TRegularInvoice::SwitchOnFlag1865() {
  if (!TRegularInvoiceBase::SwitchOnFlag1865()) {
    return false;
  }
  SwitchToGrossCalculation();
  return true;
}

TRegularInvoiceRecordsList* TRegularInvoice::GetRecords() const {
  return FData != nullptr ? FData->GetRecords() : nullptr;
}

// Takes over first party, settings, currency, payment method and rows from a receipt. Parts
// missing on either side are skipped and the result is still true; a null receipt also gives true
// and changes nothing. The second party and the sale date are not copied.
bool TRegularInvoice::CopyFromFiscalReceipt(const TFiscalReceipt* receipt) {
  if (receipt == nullptr) {
    return true;
  }
  if (TCustomer* party = GetFirstParty(); party != nullptr && receipt->GetFirstParty() != nullptr) {
    party->AssignAsNew(receipt->GetFirstParty(), false);
  }
  TBasicInvoiceData* target = GetInvoiceData();
  const TBasicInvoiceData* source = receipt->GetInvoiceData();
  if (target != nullptr && source != nullptr) {
    target->CalculationMode = static_cast<std::uint32_t>(source->CalculationMode);
    target->DiscountMode = static_cast<std::uint32_t>(source->DiscountMode);
    target->Discount.SetValue(source->Discount);
    target->Property1873 = static_cast<std::uint32_t>(source->Property1873);
    target->Property1872 = static_cast<std::uint32_t>(source->Property1872);
    target->OrderId = static_cast<std::uint32_t>(source->OrderId);
    target->SettlementMode = static_cast<std::uint32_t>(source->SettlementMode);
    target->SourceDocumentId = static_cast<std::uint32_t>(source->SourceDocumentId);
    target->SourceDocumentKind = static_cast<std::uint32_t>(source->SourceDocumentKind);
    target->Property1861 = static_cast<bool>(source->Property1861);
  }
  if (GetDocumentData() != nullptr && receipt->GetDocumentData() != nullptr) {
    GetDocumentData()->Currency = static_cast<std::uint32_t>(receipt->GetDocumentData()->Currency);
  }
  const TFiscalReceiptData* receiptData = receipt->GetFiscalReceiptData();
  if (TPaymentTerms* terms = GetPaymentTerms(); terms != nullptr && receiptData != nullptr) {
    // The receipt's form is turned into an invoice method: form 2 becomes 4, and the default form
    // 0 becomes 7.
    terms->PaymentMethod = PaymentMethodOfReceipt(receiptData->PaymentForm);
  }
  CopyActiveRows(receiptData != nullptr ? receiptData->GetRecords() : nullptr, GetRecords());
  return true;
}

TFiscalReceiptData::TFiscalReceiptData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::FiscalReceiptData, owner, linkColumn, false, bare),
      Property1752(this, false, 1752),
      SourceDocumentId(this, 0, 1753),
      SourceDocumentType(this, 0, 1754),
      PaymentForm(this, 0, 1755),
      IssueTime(this, 0.0, 1756),
      Property1757(this, 0, 1757) {
  if (!bare) {
    FRecords = new TFiscalReceiptRecordsList(this, 1782);
  }
}

TFiscalReceipt::TFiscalReceipt(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegularInvoiceBase(owner, linkColumn, bare), FiscalReceiptDataId(this, 0, 1762) {
  if (!bare) {
    FData = new TFiscalReceiptData(this, 1762);
  }
  TypeId = RyType::FiscalReceipt;
  if (!bare) {
    LockDocumentKind(GetDocumentData(), 22U);
  }
  SetRowList(GetRecords());
  // A new receipt starts in gross mode, with currency 1 and today's dates. Currency 1 is also what
  // CopyFromInvoice demands of its source; that method does not set the currency itself, so the
  // two places must agree.
  if (!bare) {
    if (TBasicInvoiceData* invoice = GetInvoiceData()) {
      invoice->CalculationMode = 2U;
    }
    if (TBasicDocumentData* data = GetDocumentData()) {
      data->Currency = 1U;
      data->IssueDate = Date();
    }
    if (TSaleDocumentData* sale = GetSaleData()) {
      sale->SaleDate = Date();
    }
  }
}

TFiscalReceiptRecordsList* TFiscalReceipt::GetRecords() const {
  return FData != nullptr ? FData->GetRecords() : nullptr;
}

bool TFiscalReceipt::CopyFromInvoice(const TRegularInvoice* invoice) {
  const TBasicDocumentData* sourceData = invoice != nullptr ? invoice->GetDocumentData() : nullptr;
  // The refusals all come before the first change, so a false result leaves the receipt untouched.
  // A null invoice is caught through sourceData, which is why invoice is used without a test
  // below.
  if (FData == nullptr || sourceData == nullptr || sourceData->Currency != 1U) {
    return false;
  }
  if (invoice->GetRecords() != nullptr && !invoice->GetRecords()->AllProductsUsable()) {
    return false;
  }
  if (TCustomer* party = GetFirstParty(); party != nullptr && invoice->GetFirstParty() != nullptr) {
    party->AssignAsNew(invoice->GetFirstParty(), false);
  }
  TBasicInvoiceData* target = GetInvoiceData();
  const TBasicInvoiceData* source = invoice->GetInvoiceData();
  if (target != nullptr && source != nullptr) {
    // In mode 1 the discount is that of the second party, which is not copied to the receipt. It
    // is therefore written into the receipt itself: a party discount of 0.05 gives mode 2 with
    // 0.05, and a missing party gives 0.
    if (source->DiscountMode == 1U) {
      const TCustomer* second = invoice->GetSecondParty();
      target->DiscountMode = 2U;
      target->Discount.SetValue(second != nullptr ? static_cast<double>(second->Discount) : 0.0);
    } else {
      target->DiscountMode = static_cast<std::uint32_t>(source->DiscountMode);
      target->Discount.SetValue(source->Discount);
    }
    target->Property1872 = static_cast<std::uint32_t>(source->Property1872);
    target->Property1873 = source->Property1873 == 2U ? 0U : static_cast<std::uint32_t>(source->Property1873);
  }
  if (const TPaymentTerms* terms = invoice->GetPaymentTerms()) {
    // Methods without a matching form give 0: method 4 becomes form 2, while 7 becomes 0.
    FData->PaymentForm = ReceiptFormOfPaymentMethod(terms->PaymentMethod);
  }
  CopyActiveRows(invoice->GetRecords(), GetRecords());
  if (GetRecords() != nullptr) {
    // CalculationMode is not copied from the invoice, so the receipt stays in the mode 2 set by
    // its constructor. The rows may come from an invoice in another mode, so their price type is
    // brought to 2 once all are in.
    GetRecords()->SetPriceTypeOfAll(2);
  }
  // Two references are kept apart: the receipt data names the invoice itself, while the invoice
  // data below repeats the document that the invoice names as its own source.
  FData->SourceDocumentId = invoice->Id;
  FData->SourceDocumentType = invoice->TypeId;
  if (target != nullptr && source != nullptr) {
    target->SourceDocumentId = static_cast<std::uint32_t>(source->SourceDocumentId);
    target->SourceDocumentKind = static_cast<std::uint32_t>(source->SourceDocumentKind);
    target->Property1861 = static_cast<bool>(source->Property1861);
    target->OrderId = static_cast<std::uint32_t>(source->OrderId);
    target->SettlementMode = static_cast<std::uint32_t>(source->SettlementMode);
  }
  return true;
}

TDateTime TFiscalReceipt::GetIssueDateTime() const {
  const TBasicDocumentData* data = GetDocumentData();
  const TDateTime date = data != nullptr ? static_cast<TDateTime>(data->IssueDate) : 0.0;
  // Date and time are added, so IssueTime must be in the same unit as the date. A missing part
  // counts as 0.
  return date + (FData != nullptr ? static_cast<TDateTime>(FData->IssueTime) : 0.0);
}

namespace {

// The active rows' product names, as receipts and margin invoices describe
// themselves.
template <typename TList>
void FillProductNames(const TList* rows, QStringList& lines, bool distinctOnly) {
  lines.clear();
  for (int i = 0, count = rows != nullptr ? rows->GetActiveCount() : 0; i < count; ++i) {
    const auto* row = rows->GetActiveRecordAt(i);
    if (row == nullptr || row->GetProduct() == nullptr) {
      continue;
    }
    const QString name = row->GetProduct()->Name;
    // Names are compared exactly, with upper and lower case distinct, and the first occurrence
    // keeps its place.
    if (!distinctOnly || !lines.contains(name)) {
      lines.append(name);
    }
  }
}

template <typename TList>
Currency GrossTotalOf(const TList* rows) {
  return rows != nullptr ? rows->GetGrossTotal() : Currency();
}

template <typename TList>
unsigned RowBits(const TList* rows) {
  return rows != nullptr && !rows->AreAllRowsComplete() ? 0x80U : 0U;
}

}  // namespace

TReceiptData::TReceiptData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::ReceiptData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TReceiptRecordsList(this, 452);
  }
}

TReceipt::TReceipt(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TSaleDocument(owner, linkColumn, bare), ReceiptDataId(this, 0, 502) {
  if (!bare) {
    FData = new TReceiptData(this, 502);
  }
  TypeId = RyType::Receipt;
  if (!bare) {
    LockDocumentKind(GetDocumentData(), 7U);
  }
  // Only the stock list is handed over, since this class derives straight from TSaleDocument and
  // has no FRows; its own methods reach the rows through GetRecords. FData has to exist first here
  // too.
  SetStockRecords(GetRecords());
}

TReceiptRecordsList* TReceipt::GetRecords() const { return FData != nullptr ? FData->GetRecords() : nullptr; }

unsigned TReceipt::Validate() const { return TSaleDocument::Validate() | RowBits(GetRecords()); }

// Net and gross are the same sum, as this document shows no VAT split; code that subtracts one
// from the other gets 0.
Currency TReceipt::GetNetTotal() const { return GrossTotalOf(GetRecords()); }

Currency TReceipt::GetGrossTotal() const { return GrossTotalOf(GetRecords()); }

void TReceipt::GetDescriptionLines(QStringList& lines, bool distinctOnly) const {
  FillProductNames(GetRecords(), lines, distinctOnly);
}

TMarginInvoiceData::TMarginInvoiceData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::MarginInvoiceData, owner, linkColumn, false, bare),
      Property532(this, false, 532),
      Property533(this, 0, 533, QByteArrayLiteral("RY240KRV12")) {
  if (!bare) {
    FRecords = new TMarginInvoiceRecordsList(this, 572);
  }
}

TMarginInvoice::TMarginInvoice(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TSaleDocument(owner, linkColumn, bare), MarginInvoiceDataId(this, 0, 542) {
  if (!bare) {
    FData = new TMarginInvoiceData(this, 542);
  }
  TypeId = RyType::MarginInvoice;
  if (!bare) {
    LockDocumentKind(GetDocumentData(), 9U);
  }
  SetStockRecords(GetRecords());
}

TMarginInvoiceRecordsList* TMarginInvoice::GetRecords() const {
  return FData != nullptr ? FData->GetRecords() : nullptr;
}

unsigned TMarginInvoice::Validate() const { return TSaleDocument::Validate() | RowBits(GetRecords()); }

Currency TMarginInvoice::GetNetTotal() const { return GrossTotalOf(GetRecords()); }

Currency TMarginInvoice::GetGrossTotal() const { return GrossTotalOf(GetRecords()); }

int TMarginInvoice::GetVatRateCount() const { return GetRecords() != nullptr ? GetRecords()->GetRateCount() : 0; }

double TMarginInvoice::GetVatRate(int index) const {
  return GetRecords() != nullptr ? GetRecords()->GetRateAt(index) : 0.0;
}

int TMarginInvoice::GetVariantCode() const {
  const TBasicInvoiceData* invoice = GetInvoiceData();
  return invoice != nullptr && invoice->SettlementMode == 2U ? 3 : 1;
}

void TMarginInvoice::GetDescriptionLines(QStringList& lines, bool distinctOnly) const {
  FillProductNames(GetRecords(), lines, distinctOnly);
}

// Answers with the gross amount, in line with GetNetTotal, so that the net figures per rate and in
// total both rest on gross sums.
Currency TMarginInvoice::GetNetForRate(double rate) const { return GetGrossForRate(rate); }

Currency TMarginInvoice::GetGrossForRate(double rate) const {
  return GetRecords() != nullptr ? GetRecords()->GetGrossForRate(rate) : Currency();
}

}  // namespace Rydataspace
