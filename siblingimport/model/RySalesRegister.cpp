/*
 * Builds the object trees of the sales register, invoice cycles and accounting notes, and works
 * out rates, totals and conversions afresh on every call, storing none of them. Constructors
 * number the properties by column and pass the same numbers to the children, so a property and the
 * child it links must keep one number. Amounts convert upwards: a record or list climbs its owners
 * to the note, whose Convert reads currency and rate from the document data. Change handlers on
 * the two document kinds replace values that a cycle or note does not accept.
 */
#include "siblingimport/model/RySalesRegister.h"

#include "foundation/VatArithmetic.h"
#include "platform/AnsiCodePage.h"
#include "siblingimport/model/RyActiveItems.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "siblingimport/model/RyVindication.h"

#include <algorithm>
#include <utility>

namespace Rydataspace {

namespace {

// The amount as the record's note converts it; unchanged outside a note.
Currency ConvertedBy(const TAccountingNote* note, Currency amount) {
  return note != nullptr ? note->Convert(amount) : amount;
}

}  // namespace

// --- sales register

TSalesRegisterRecord::TSalesRegisterRecord(TBasicDataObject* owner, std::uint16_t linkColumn)
    : TBasicDataObject(RyType::SalesRegisterRecord, owner, linkColumn, false),
      Property862(this, 0, 862),
      Property863(this, 0, 863),
      Property864(this, QString(), 864),
      Property865(this, 0.0, 865),
      Property866(this, 0.0, 866),
      Property867(this, QString(), 867),
      Property868(this, QString(), 868),
      Property869(this, QString(), 869),
      VatRate(this, 0.0, 870),
      Property871(this, Currency(), 871),
      Property872(this, Currency(), 872),
      Property873(this, Currency(), 873),
      Property874(this, Currency(), 874),
      Property875(this, Currency(), 875),
      Property876(this, Currency(), 876),
      SalesRegisterId(this, 0, 877) {}

TSalesRegisterRecord* TSalesRegisterRecordsList::GetRecord(int index) const {
  return dynamic_cast<TSalesRegisterRecord*>(GetItem(index));
}

TSalesRegisterRecord* TSalesRegisterRecordsList::GetActiveRecord(int index) const {
  return dynamic_cast<TSalesRegisterRecord*>(GetActiveItem(index));
}

// Whatever the caller's vector held is dropped first. Rows with rates 23, 8, 23 and 0 are gathered
// as 23, 8, 0 and leave as 0, 8, 23; the three methods below all build on this result.
void TSalesRegisterRecordsList::CollectVatRates(std::vector<double>& rates) const {
  rates.clear();
  for (int i = 0, count = GetCount(); i < count; ++i) {
    const TSalesRegisterRecord* record = GetRecord(i);
    // The loop runs over all items, deleted ones included, so they have to be filtered out here.
    if (record == nullptr || record->Deleted) {
      continue;
    }
    const double rate = record->VatRate;
    // The comparison is exact: rates that differ only in a far decimal stay two entries.
    if (std::find(rates.begin(), rates.end(), rate) == rates.end()) {
      rates.push_back(rate);
    }
  }
  // Exchange sort: after each outer pass the smallest remaining rate sits at i. From 23, 8, 0 the
  // first pass gives 0, 23, 8 and the second 0, 8, 23.
  for (std::size_t i = 0; i < rates.size(); ++i) {
    for (std::size_t j = i + 1; j < rates.size(); ++j) {
      if (rates[j] < rates[i]) {
        std::swap(rates[i], rates[j]);
      }
    }
  }
}

// A result of 0.0 may be a real rate or an index out of range; GetVatRateCount tells them apart.
// Each call scans the rows again, so a caller that needs several rates does better to call
// CollectVatRates once.
double TSalesRegisterRecordsList::GetVatRate(int index) const {
  std::vector<double> rates;
  CollectVatRates(rates);
  return index >= 0 && static_cast<std::size_t>(index) < rates.size() ? rates[static_cast<std::size_t>(index)] : 0.0;
}

int TSalesRegisterRecordsList::GetVatRateCount() const {
  std::vector<double> rates;
  CollectVatRates(rates);
  return static_cast<int>(rates.size());
}

// As the rates ascend, the positive ones come last: with 0, 8, 23 this returns 2 of 3, and the
// first positive rate is at index 3 - 2 = 1.
int TSalesRegisterRecordsList::GetPositiveVatRateCount() const {
  std::vector<double> rates;
  CollectVatRates(rates);
  return static_cast<int>(std::count_if(rates.begin(), rates.end(), [](double rate) { return rate > 0.0; }));
}

TSalesRegister::TSalesRegister(TBasicDataObject* owner, std::uint16_t linkColumn)
    : TBasicDataObject(RyType::SalesRegister, owner, linkColumn, false),
      FRecords(new TSalesRegisterRecordsList(this, 877)) {}

// --- invoice cycles

TCustomerToCycleAssignment::TCustomerToCycleAssignment(TBasicDataObject* owner, std::uint16_t linkColumn,
                                                       bool bare, bool referential)
    : TBasicDataObject(RyType::CustomerToCycleAssignment, owner, linkColumn, referential, bare),
      CustomerId(this, 0, 1442),
      InvoiceCycleId(this, 0, 1443) {
  // A bare assignment keeps a null customer, which RemoveIncomplete counts as incomplete.
  if (!bare) {
    FCustomer = new TCustomer(this, 1442, false, true);
  }
}

bool TCustomerToCycleAssignmentsList::RemoveIncomplete() {
  bool removed = false;
  int index = 0;
  // The index counts active items only, and the walk ends at the first null.
  while (TCustomerToCycleAssignment* assignment = GetActiveItem(index)) {
    const TCustomer* customer = assignment->GetCustomer();
    // The null test must stay ahead of the name and address, which are read through the pointer.
    const bool incomplete = assignment->CustomerId == 0U || customer == nullptr || customer->Name.IsBlank() ||
                            customer->Address.IsBlank();
    // With A, B, C and B incomplete, deleting B moves C to index 1, and stepping on would skip it.
    // When DeleteItem returns false the index must advance, or the loop would test the same
    // assignment forever.
    if (incomplete && DeleteItem(assignment)) {
      removed = true;  // the same index now holds the next active item
    } else {
      ++index;
    }
  }
  return removed;
}

TInvoiceCycle::TInvoiceCycle(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare, bool referential)
    : TBasicDataObject(RyType::InvoiceCycle, owner, linkColumn, referential, bare),
      Property1422(this, QString(), 1422),
      RegularInvoiceId(this, 0, 1423),
      MarginInvoiceId(this, 0, 1424),
      ReceiptId(this, 0, 1425),
      CycleDocumentKind(this, 0, 1426) {
  if (!bare) {
    FRegularInvoice = new TRegularInvoice(this, 1423);
    FMarginInvoice = new TMarginInvoice(this, 1424);
    FReceipt = new TReceipt(this, 1425);
    FAssignments = new TCustomerToCycleAssignmentsList(this, 1443, 0);
  }
  // Set outside the bare test, so a bare cycle restricts its kind too.
  CycleDocumentKind.SetOnChange([this](std::uint32_t& value) { CycleDocumentKindChanging(value); });
}

// Kind 0 is accepted by the change handler but has no document, so callers must expect null even
// from a full cycle.
TSaleDocument* TInvoiceCycle::GetCycleDocument() const {
  switch (static_cast<std::uint32_t>(CycleDocumentKind)) {
    case 1:
    case 2:
    case 6:
      return FRegularInvoice;
    case 7:
      return FReceipt;
    case 9:
      return FMarginInvoice;
    default:
      return nullptr;
  }
}

// Keep this list in step with GetCycleDocument: a kind added only there would be turned into 1
// here and pick the regular invoice. Kind 3, for example, becomes 1.
void TInvoiceCycle::CycleDocumentKindChanging(std::uint32_t& value) {
  switch (value) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 7:
    case 9:
      return;
    default:
      value = 1;
  }
}

// --- accounting notes

TAccountingNoteRecord::TAccountingNoteRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare,
                                             bool referential)
    : TBasicDataObject(RyType::AccountingNoteRecord, owner, linkColumn, referential, bare),
      Description(this, QString(), 1502),
      ChargeAmount(this, Currency(), 1503),
      CreditAmount(this, Currency(), 1504),
      AccountingNoteDataId(this, 0, 1505) {}

Currency TAccountingNoteRecord::GetBalance() const { return ChargeAmount - CreditAmount; }

// Both sides are brought to 2 decimals before the subtraction, so the result can differ in the
// last decimal from converting GetBalance.
Currency TAccountingNoteRecord::GetConvertedBalance() const { return GetConvertedCharge() - GetConvertedCredit(); }

Currency TAccountingNoteRecord::GetConvertedCredit() const { return ConvertedBy(GetAccountingNote(), CreditAmount); }

Currency TAccountingNoteRecord::GetConvertedCharge() const { return ConvertedBy(GetAccountingNote(), ChargeAmount); }

// The 3 counts owner steps; the list's own lookup uses 2, being one level nearer the note. A
// change in nesting must alter both numbers.
TAccountingNote* TAccountingNoteRecord::GetAccountingNote() const { return OwnerAbove<TAccountingNote>(this, 3); }

bool TAccountingNoteRecord::HasDescription() const { return !Description.IsBlank(); }

Currency TAccountingNoteRecordsList::GetTotalBalance() const {
  return SumActive(*this, [](const TAccountingNoteRecord& record) { return record.GetBalance(); });
}

Currency TAccountingNoteRecordsList::GetTotalCredit() const {
  return SumActive(*this, [](const TAccountingNoteRecord& record) { return static_cast<Currency>(record.CreditAmount); });
}

Currency TAccountingNoteRecordsList::GetTotalCharge() const {
  return SumActive(*this, [](const TAccountingNoteRecord& record) { return static_cast<Currency>(record.ChargeAmount); });
}

// Subtracting the converted totals keeps the balance in agreement with the converted charge and
// credit shown beside it.
Currency TAccountingNoteRecordsList::GetConvertedTotalBalance() const {
  return GetConvertedTotalCharge() - GetConvertedTotalCredit();
}

Currency TAccountingNoteRecordsList::GetConvertedTotalCredit() const {
  return ConvertedBy(GetAccountingNote(), GetTotalCredit());
}

// Take two charges of 0.01 in a foreign currency at rate 0.5 per unit: the total 0.02 converts to
// exactly 0.01, while two half cents rounded singly would add up to 0.00 or 0.02.
Currency TAccountingNoteRecordsList::GetConvertedTotalCharge() const {
  return ConvertedBy(GetAccountingNote(), GetTotalCharge());
}

TAccountingNote* TAccountingNoteRecordsList::GetAccountingNote() const { return OwnerAbove<TAccountingNote>(this, 2); }

bool TAccountingNoteRecordsList::AllHaveDescriptions() const {
  return !AnyActive(*this, [](const TAccountingNoteRecord& record) { return !record.HasDescription(); });
}

void TAccountingNoteRecordsList::GetDescriptionLines(QStringList& lines, bool distinctOnly) const {
  lines.clear();
  for (int i = 0, count = GetCount(); i < count; ++i) {
    const TAccountingNoteRecord* record = GetItem(i);
    if (record == nullptr || record->Deleted) {
      continue;
    }
    // The round trip through the code page comes before the duplicate test, so descriptions that
    // differ only in characters it cannot keep count as equal. Case still matters, and a blank
    // description yields a line as well.
    const QString line = Platform::AnsiToUnicode(Platform::UnicodeToAnsi(record->Description.AsString()));
    if (!distinctOnly || lines.indexOf(line) < 0) {
      lines.append(line);
    }
  }
}

TAccountingNoteData::TAccountingNoteData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare,
                                         bool referential)
    : TBasicDataObject(RyType::AccountingNoteData, owner, linkColumn, referential, bare),
      PaymentTermsId(this, 0, 1452),
      Property1453(this, false, 1453) {
  // In bare data all three pointers stay null.
  if (!bare) {
    FPaymentTerms = new TPaymentTerms(this, 1452);
    FRecords = new TAccountingNoteRecordsList(this, 1505, 0);
    FPayments = new TAccountingNotePaymentsList(this, 1192, 1193);
  }
}

// The data is created in full even for a bare note, so the getters below follow FData without a
// null test.
TAccountingNote::TAccountingNote(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDocument(owner, linkColumn, bare),
      AccountingNoteDataId(this, 0, 1472),
      FData(new TAccountingNoteData(this, 1472)) {
  TypeId = RyType::AccountingNote;
  if (!bare) {
    GetDocumentData()->DocumentKind = 17U;
    // The handler captures this note but is held by a property of the document data, so it must
    // not fire once the note is gone.
    GetDocumentData()->DocumentKind.SetOnChange([this](std::uint32_t& value) { KindChanging(value); });
  }
}

// The results are bit sets joined by OR, so several findings show at once: a missing second party
// (0x10) and an undescribed record (0x80) give 0x90 on top of the base bits. A missing or empty
// records list does not set 0x80.
unsigned TAccountingNote::Validate() const {
  const TAccountingNoteRecordsList* records = GetRecords();
  const bool allDescribed = records == nullptr || records->AllHaveDescriptions();
  return TBasicDocument::Validate() | MissingPartyBits(*this) | (allDescribed ? 0U : 0x80U);
}

void TAccountingNote::KindChanging(std::uint32_t& value) { value = 17U; }

TAccountingNoteRecordsList* TAccountingNote::GetRecords() const { return FData->GetRecords(); }

TPaymentTerms* TAccountingNote::GetPaymentTerms() const { return FData->GetPaymentTerms(); }

TAccountingNotePaymentsList* TAccountingNote::GetPayments() const { return FData->GetPayments(); }

Currency TAccountingNote::Convert(Currency amount) const {
  if (!UsesCurrencyConversion()) {
    return amount;
  }
  const TBasicDocumentData& data = *GetDocumentData();
  // The currency decides the direction. At rate 4 for 1 unit, 100 in a foreign currency becomes
  // 400, while 400 in currency 1 becomes 100. With 25 per 100 units, a foreign 200 becomes 50.
  if (data.Currency != 1U) {
    return ScaleAmount(amount, 2, data.ExchangeRate, data.ExchangeRateUnits);
  }
  return UnscaleAmount(amount, 2, data.ExchangeRate, data.ExchangeRateUnits);
}

}  // namespace Rydataspace
