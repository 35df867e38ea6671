/*
 * Implements two invoice types, the daily report and the RR invoice, each made of a document, a
 * data object it owns, and a list of rows owned by that data. Questions about amounts go down this
 * chain from document to rows, while a row climbs it through Parent to learn the document's
 * discount and calculation modes. A bare document has no data and so no rows, and the accessors
 * answer with null or zero. The constructors must create the data before handing its rows to the
 * base class. The RR invoice adds a deduction from the amount due and swaps the sale parties when
 * the buyer issues it.
 */
#include "siblingimport/model/RyDailyAndRR.h"

#include "foundation/Clock.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyProducts.h"

namespace Rydataspace {

namespace {

constexpr std::uint32_t DailyReportKind = 10;
// The same kind 3 makes TCustomer::GetRoleInDocument swap the sides of a sale document, so the two
// values must change together.
constexpr std::uint32_t RRInvoiceKind = 3;

// Gives 0 when the invoice or its data is missing, which lets rows outside a document ask without
// a test of their own.
int CalculationKindOfDocument(const TBasicInvoice* invoice) {
  const TBasicInvoiceData* data = invoice != nullptr ? invoice->GetInvoiceData() : nullptr;
  return data != nullptr ? static_cast<int>(static_cast<std::uint32_t>(data->CalculationMode)) : 0;
}

std::uint32_t DiscountKindOf(const TBasicInvoice* invoice) {
  const TBasicInvoiceData* data = invoice != nullptr ? invoice->GetInvoiceData() : nullptr;
  return data != nullptr ? static_cast<std::uint32_t>(data->DiscountMode) : 0U;
}

// An amount of the rows list; 0 without one.
Currency RowsAmount(const TDailyRecordsList* rows, Currency (TRegularInvoiceRecordsListBase::*amount)() const) {
  // The amount is chosen by member pointer, so the null test for a bare report stands here once
  // instead of in each total. The overload below does the same for amounts that take a VAT rate.
  return rows != nullptr ? (rows->*amount)() : Currency();
}
Currency RowsAmount(const TDailyRecordsList* rows, Currency (TRegularInvoiceRecordsListBase::*amount)(double) const,
                    double rate) {
  return rows != nullptr ? (rows->*amount)(rate) : Currency();
}

Currency ToCents(Currency amount) { return amount.Rounded(2); }

}  // namespace

// ---- daily reports

TDailyRecord::TDailyRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegInvoiceRecordBase(RyType::DailyRecord, owner, linkColumn, bare),
      ParentDataId(this, 0, 582),
      ProductId(this, 0, 583),
      QuantityId(this, 0, 584) {
  // The two numbers are the columns of ProductId and QuantityId above and must stay equal to them.
  CreateProductAndQuantity(583, 584);
}

// Null when the row stands outside a daily records list, as the cast of a null or foreign Parent
// fails.
TDailyReport* TDailyRecord::GetInvoice() const {
  const auto* list = dynamic_cast<const TDailyRecordsList*>(Parent);
  return list != nullptr ? list->GetInvoice() : nullptr;
}

// Kind 1 asks the report for its second party, which it has not: 0.
double TDailyRecord::GetDiscount() const {
  const TDailyReport* report = GetInvoice();
  return DiscountOfKind(report, DiscountKindOf(report));
}

int TDailyRecord::GetCalculationKind() const { return CalculationKindOfDocument(GetInvoice()); }

// Climbs two levels: the list's Parent is the report data, whose Parent is the report. Only the
// first needs a null test, because dynamic_cast passes a null on.
TDailyReport* TDailyRecordsList::GetInvoice() const {
  return Parent != nullptr ? dynamic_cast<TDailyReport*>(Parent->Parent) : nullptr;
}

int TDailyRecordsList::GetCalculationKind() const { return CalculationKindOfDocument(GetInvoice()); }

// Report numbers start at 1. The rows link back to this object through column 582, their
// ParentDataId.
TDailyReportData::TDailyReportData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::DailyReportData, owner, linkColumn, false, bare),
      ReportDate(this, Date(), 622),
      ReportNumber(this, 1, 623) {
  if (!bare) {
    FRecords = new TDailyRecordsList(this, 582);
  }
}

// The order of steps matters. The data has to exist before GetRecords can return its list, and
// TypeId is set only after the base constructor has run. The document kind is then locked, with 10
// as the only value the check accepts. A bare report skips the data and the lock, and passes a
// null list to SetStockRecords.
TDailyReport::TDailyReport(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicInvoice(owner, linkColumn, bare), DailyReportDataId(this, 0, 602) {
  if (!bare) {
    FData = new TDailyReportData(this, 602);
  }
  TypeId = RyType::DailyReport;
  if (!bare) {
    LockDocumentKind(GetDocumentData(), DailyReportKind, [](std::uint32_t kind) { return kind == DailyReportKind; });
  }
  SetStockRecords(GetRecords());
}

// Findings are bits added to those of the base class, so several can be reported at once: a
// missing issuer address together with incomplete rows adds 2 and 0x80, that is 0x82. A missing
// issuer also sets 2, whereas a missing rows list does not set 0x80.
unsigned TDailyReport::Validate() const {
  unsigned result = TBasicInvoice::Validate();
  const TCustomer* issuer = GetReportIssuer();
  if (issuer == nullptr || !issuer->HasNameAndAddress()) {
    result |= 2U;
  }
  if (const TDailyRecordsList* rows = GetRecords(); rows != nullptr && !rows->AreAllRowsComplete()) {
    result |= 0x80U;
  }
  return result;
}


// Every amount question goes to the rows list; a bare report answers 0.
Currency TDailyReport::GetNetTotal() const { return RowsAmount(GetRecords(), &TRegularInvoiceRecordsListBase::GetNetTotal); }
Currency TDailyReport::GetVatTotal() const { return RowsAmount(GetRecords(), &TRegularInvoiceRecordsListBase::GetVatTotal); }
Currency TDailyReport::GetGrossTotal() const { return RowsAmount(GetRecords(), &TRegularInvoiceRecordsListBase::GetGrossTotal); }
Currency TDailyReport::GetConvertedNetTotal() const { return RowsAmount(GetRecords(), &TRegularInvoiceRecordsListBase::GetConvertedNetTotal); }
Currency TDailyReport::GetConvertedVatTotal() const { return RowsAmount(GetRecords(), &TRegularInvoiceRecordsListBase::GetConvertedVatTotal); }
Currency TDailyReport::GetConvertedGrossTotal() const { return RowsAmount(GetRecords(), &TRegularInvoiceRecordsListBase::GetConvertedGrossTotal); }
Currency TDailyReport::GetNetForRate(double rate) const {
  return RowsAmount(GetRecords(), &TRegularInvoiceRecordsListBase::GetNetForRate, rate);
}
Currency TDailyReport::GetVatForRate(double rate) const {
  return RowsAmount(GetRecords(), &TRegularInvoiceRecordsListBase::GetVatForRate, rate);
}
Currency TDailyReport::GetGrossForRate(double rate) const {
  return RowsAmount(GetRecords(), &TRegularInvoiceRecordsListBase::GetGrossForRate, rate);
}
Currency TDailyReport::GetConvertedNetForRate(double rate) const {
  return RowsAmount(GetRecords(), &TRegularInvoiceRecordsListBase::GetConvertedNetForRate, rate);
}
Currency TDailyReport::GetConvertedVatForRate(double rate) const {
  return RowsAmount(GetRecords(), &TRegularInvoiceRecordsListBase::GetConvertedVatForRate, rate);
}
Currency TDailyReport::GetConvertedGrossForRate(double rate) const {
  return RowsAmount(GetRecords(), &TRegularInvoiceRecordsListBase::GetConvertedGrossForRate, rate);
}

int TDailyReport::GetVatRateCount() const {
  return GetRecords() != nullptr ? static_cast<int>(GetRecords()->GetRateCount()) : 0;
}

// Indices run from 0 to GetVatRateCount() - 1. A negative index is answered here with 0.0, which
// looks the same as a genuine zero rate; the upper end is left to the list.
double TDailyReport::GetVatRate(int index) const {
  return GetRecords() != nullptr && index >= 0 ? GetRecords()->GetRateAt(static_cast<unsigned>(index)) : 0.0;
}

void TDailyReport::GetDescriptionLines(QStringList& lines, bool distinctOnly) const {
  if (GetRecords() != nullptr) {
    GetRecords()->FillDescriptionLines(lines, distinctOnly);
  } else {
    // Clearing keeps a caller's earlier lines from passing as those of a bare report.
    lines.clear();
  }
}

TDateTime TDailyReport::GetReportDate() const {
  return FData != nullptr ? static_cast<TDateTime>(FData->ReportDate) : 0.0;
}

std::uint32_t TDailyReport::GetReportNumber() const { return FData != nullptr ? FData->ReportNumber : 0U; }

TDailyRecordsList* TDailyReport::GetRecords() const { return FData != nullptr ? FData->GetRecords() : nullptr; }

// The issuer of a report is simply the document's first party; Validate checks the name and
// address of this customer.
TCustomer* TDailyReport::GetReportIssuer() const { return GetFirstParty(); }

// ---- RR invoices

TRRInvoiceRecord::TRRInvoiceRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegInvoiceRecordBase(RyType::RRInvoiceRecord, owner, linkColumn, bare),
      ParentDataId(this, 0, 1942),
      ProductId(this, 0, 1943),
      QuantityId(this, 0, 1944) {
  // As in the daily rows, these must match the columns of ProductId and QuantityId.
  CreateProductAndQuantity(1943, 1944);
}

TRRInvoice* TRRInvoiceRecord::GetInvoice() const {
  const auto* list = dynamic_cast<const TRRInvoiceRecordsList*>(Parent);
  return list != nullptr ? list->GetInvoice() : nullptr;
}

// The discount mode is read from the invoice that holds the row. For a row outside an invoice the
// mode is 0 and DiscountOfKind is handed a null invoice.
double TRRInvoiceRecord::GetDiscount() const {
  const TRRInvoice* invoice = GetInvoice();
  return DiscountOfKind(invoice, DiscountKindOf(invoice));
}

int TRRInvoiceRecord::GetCalculationKind() const { return CalculationKindOfDocument(GetInvoice()); }

// The same climb as in the daily list: from the list to the invoice data, then to the invoice.
TRRInvoice* TRRInvoiceRecordsList::GetInvoice() const {
  return Parent != nullptr ? dynamic_cast<TRRInvoice*>(Parent->Parent) : nullptr;
}

int TRRInvoiceRecordsList::GetCalculationKind() const { return CalculationKindOfDocument(GetInvoice()); }

// The deduction starts switched off, so the basis, rate and per-unit amount set here have no
// effect on the amount due until DeductionEnabled is set. Basis 1, the deduction per unit, is the
// starting choice.
TRRInvoiceData::TRRInvoiceData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::RRInvoiceData, owner, linkColumn, false, bare),
      DeductionEnabled(this, false, 712),
      AuxiliaryCode(this, 0, 713),
      DeductionBasis(this, 1, 714),
      DeductionRate(this, 0.001, 715),
      DeductionPerUnit(this, Currency::FromRaw(10), 716),
      RoundDeduction(this, true, 717) {
  if (!bare) {
    FRecords = new TRRInvoiceRecordsList(this, 1942);
  }
}

// Follows the same order as the daily report: data first, then TypeId, the kind lock and the
// handover of the rows. Here 3 is the only accepted kind, and the rows go to SetRowList.
TRRInvoice::TRRInvoice(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegularInvoiceBase(owner, linkColumn, bare), RRInvoiceDataId(this, 0, 732) {
  if (!bare) {
    FData = new TRRInvoiceData(this, 732);
  }
  TypeId = RyType::RRInvoice;
  if (!bare) {
    LockDocumentKind(GetDocumentData(), RRInvoiceKind, [](std::uint32_t kind) { return kind == RRInvoiceKind; });
  }
  SetRowList(GetRecords());
}

// A value of 0 in Property1798 marks the buyer as issuer. Without document data the answer is
// false, so a document lacking it keeps its signs and parties unchanged.
bool TRRInvoice::IssuedByBuyer() const {
  const TBasicDocumentData* data = GetDocumentData();
  return data != nullptr && data->Property1798 == 0U;
}

// Despite the name the result can be negative: a base amount of 150.00 becomes -150.00 when the
// buyer issued the invoice.
Currency TRRInvoice::GetAbsConvertedGrossTotal() const {
  const Currency amount = TRegularInvoiceBase::GetAbsConvertedGrossTotal();
  return IssuedByBuyer() ? -amount : amount;
}

Currency TRRInvoice::GetAbsGrossTotal() const {
  const Currency amount = TRegularInvoiceBase::GetAbsGrossTotal();
  return IssuedByBuyer() ? -amount : amount;
}

// When the buyer issues the document, the document's first party is the buyer, so the seller is
// found as its second party. This method and the next must swap together, or one customer would
// appear on both sides of the sale.
TCustomer* TRRInvoice::GetSaleFirstParty() const { return IssuedByBuyer() ? GetSecondParty() : GetFirstParty(); }

TCustomer* TRRInvoice::GetSaleSecondParty() const { return IssuedByBuyer() ? GetFirstParty() : GetSecondParty(); }

// Basis 2 takes a share of the net total, basis 1 an amount per unit sold; another basis leaves
// the deduction at 0. With basis 2, a rate of 0.001 and a net total of 12,340.00 the result is
// 12.34, or 12 when RoundDeduction is set.
Currency TRRInvoice::GetDeduction() const {
  if (FData == nullptr || !FData->DeductionEnabled) {
    return Currency();
  }
  Currency deduction;
  const std::uint32_t basis = FData->DeductionBasis;
  if (basis == 2) {
    deduction = ToCents(GetNetTotal() * Currency(static_cast<double>(FData->DeductionRate)));
  } else if (basis == 1) {
    // Sums the quantities of the active rows as plain numbers, without regard to their units. A
    // missing rows list gives a count of 0, and rows without a quantity object are skipped.
    Currency quantities;
    const TRRInvoiceRecordsList* rows = GetRecords();
    for (int i = 0, count = rows != nullptr ? rows->GetActiveCount() : 0; i < count; ++i) {
      const TRegInvoiceRecordBase* row = rows->GetActiveRecordAt(i);
      if (row != nullptr && row->GetQuantityObject() != nullptr) {
        quantities += Currency(static_cast<double>(row->GetQuantityObject()->Value));
      }
    }
    // Quantities 3 and 4.5 at 0.50 per unit give 7.5 * 0.50 = 3.75, which RoundDeduction then
    // turns into 4.
    deduction = ToCents(quantities * static_cast<Currency>(FData->DeductionPerUnit));
  }
  // Works on the amount already rounded to cents, not on the raw product. A small deduction can
  // vanish: 0.34 becomes 0.
  if (FData->RoundDeduction) {
    deduction = deduction.Rounded(0);
  }
  return deduction;
}

// Computed anew on each call, so it follows changes to rows and deduction settings. A gross total
// of 500.00 with a deduction of 12 leaves 488.00 due.
Currency TRRInvoice::CalcAmountDue() const {
  const bool deducted = FData != nullptr && FData->DeductionEnabled;
  return deducted ? GetGrossTotal() - GetDeduction() : GetGrossTotal();
}

TRRInvoiceRecordsList* TRRInvoice::GetRecords() const { return FData != nullptr ? FData->GetRecords() : nullptr; }

// This and the following accessors hand out pointers to properties inside the data object. The
// invoice keeps ownership, so callers must not delete them or use them after the invoice is gone,
// and must expect null from a bare invoice.
TBooleanProperty* TRRInvoice::GetDeductionEnabledProperty() const {
  return FData != nullptr ? &FData->DeductionEnabled : nullptr;
}
TUnsignedIntegerProperty* TRRInvoice::GetAuxiliaryCodeProperty() const {
  return FData != nullptr ? &FData->AuxiliaryCode : nullptr;
}
TUnsignedIntegerProperty* TRRInvoice::GetDeductionBasisProperty() const {
  return FData != nullptr ? &FData->DeductionBasis : nullptr;
}
TDoubleProperty* TRRInvoice::GetDeductionRateProperty() const {
  return FData != nullptr ? &FData->DeductionRate : nullptr;
}
TCurrencyProperty* TRRInvoice::GetDeductionPerUnitProperty() const {
  return FData != nullptr ? &FData->DeductionPerUnit : nullptr;
}
TBooleanProperty* TRRInvoice::GetRoundDeductionProperty() const {
  return FData != nullptr ? &FData->RoundDeduction : nullptr;
}

}  // namespace Rydataspace
