/*
 * Models the sibling program's correction documents and works out what a correction changes. A
 * correction invoice holds rows with a before and an after side, and a row's amount is the after
 * side minus the before side. A side learns its calculation kind and currency conversion by
 * climbing from its row through the rows list to the invoice. Totals are built from the rows on
 * each request, out of the values stored in the sides, which Recalculate refreshes. An invoice can
 * also fill its own correction: the header goes first, because recalculating a row asks the
 * correction for its calculation kind.
 */
#include "siblingimport/model/RyCorrections.h"

#include "foundation/Clock.h"
#include "foundation/GuiTalvero.h"
#include "foundation/VatArithmetic.h"
#include "siblingimport/model/RyInvoiceSupport.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyPayments.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"

#include <algorithm>
#include <functional>

namespace Rydataspace {

namespace {

// A missing party counts as blank, so the validations below need no null test of their own. One
// blank field out of the two is enough to fail.
bool NameOrAddressBlank(const TCustomer* party) {
  return party == nullptr || party->Name.IsBlank() || party->Address.IsBlank();
}

// The price times the quantity, both as currency values, rounded to cents.
Currency CorrectionTimesQuantity(Currency price, double quantity) {
  // The product is rounded once, after the multiplication, so a unit price finer than cents keeps
  // its precision until then: 1.333 times 3 is 3.999 and gives 4.00, not 3 times 1.33.
  return (price * Currency(quantity)).Rounded(2);
}

}  // namespace

// ---- documents

TCrtDocumentData::TCrtDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::CrtDocumentData, owner, linkColumn, false, bare),
      CorrectedNumber(this, QString(), 642),
      CorrectedIssueDate(this, Date(), 643),
      CorrectedSaleDate(this, Date(), 644),
      CorrectedSaleFlag(this, false, 645),
      CorrectedFirstPartyId(this, 0, 646),
      CorrectedSecondPartyId(this, 0, 647),
      CorrectedKind(this, 0, 648) {
  // Each party is created with the column of the id field that refers to it, 646 and 647, which
  // ties the object to its field. A bare object gets no parties, so the getters built on them can
  // return null.
  if (!bare) {
    FFirstParty = new TCustomer(this, 646);
    FSecondParty = new TCustomer(this, 647);
  }
}

TCrtDocument::TCrtDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicInvoice(owner, linkColumn, bare), CrtDocumentDataId(this, 0, 662) {
  // The data object shares column 662 with CrtDocumentDataId. It is absent in a bare document,
  // which is why the getters and Validate test it for null.
  if (!bare) {
    FCorrectionData = new TCrtDocumentData(this, 662);
  }
}

TCustomer* TCrtDocument::GetCorrectedFirstParty() const {
  return FCorrectionData != nullptr ? FCorrectionData->GetCorrectedFirstParty() : nullptr;
}

TCustomer* TCrtDocument::GetCorrectedSecondParty() const {
  return FCorrectionData != nullptr ? FCorrectionData->GetCorrectedSecondParty() : nullptr;
}

// Collects the problems as bits on top of those of TBasicInvoice, so one call reports all of them
// instead of stopping at the first. The bits added here are 0x02 for the corrected first party,
// 0x04 for the second and 0x40 for the corrected number.
unsigned TCrtDocument::Validate() const {
  unsigned bits = TBasicInvoice::Validate();
  if (NameOrAddressBlank(GetCorrectedFirstParty())) {
    bits |= 0x02;
  }
  const TCustomer* second = GetCorrectedSecondParty();
  const TBasicInvoiceData* invoice = GetInvoiceData();
  // With SecondPartyVatIdOnly set, a VAT id alone is enough for the corrected second party, and so
  // are a name and an address without one. A party with a VAT id and no address passes here but
  // sets 0x04 when the flag is off.
  const bool vatIdSuffices = invoice != nullptr && invoice->SecondPartyVatIdOnly;
  if (vatIdSuffices ? (second == nullptr || (second->VatId.IsBlank() && NameOrAddressBlank(second)))
                    : NameOrAddressBlank(second)) {
    bits |= 0x04;
  }
  if (FCorrectionData == nullptr || FCorrectionData->CorrectedNumber.IsBlank()) {
    bits |= 0x40;
  }
  return bits;
}

TCrtNoteData::TCrtNoteData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::CrtNoteData, owner, linkColumn, false, bare),
      TextBefore(this, QString(), 672),
      TextAfter(this, QString(), 673) {}

TCrtNote::TCrtNote(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TCrtDocument(owner, linkColumn, bare), CrtNoteDataId(this, 0, 692) {
  if (!bare) {
    FNoteData = new TCrtNoteData(this, 692);
  }
  // The base constructors are not told the concrete type, so it is set here once they are done.
  TypeId = RyType::CrtNote;
  if (!bare) {
    // The kind is fixed at 4 for a note. A bare note skips this together with its note data.
    LockDocumentKind(GetDocumentData(), 4U);
  }
}

// Adds the note's own demands to those on the corrected document: 0x08 for its first party, 0x10
// for its second, 0x100 for the text after and 0x200 for the text before. A note that lacks just
// its two texts therefore adds 0x300.
unsigned TCrtNote::Validate() const {
  unsigned bits = TCrtDocument::Validate();
  if (NameOrAddressBlank(GetFirstParty())) {
    bits |= 0x08;
  }
  const TCustomer* second = GetSecondParty();
  // The note's own second party needs name, address and VAT id together. SecondPartyVatIdOnly
  // eases the test of the corrected party in the base class but not this one.
  if (NameOrAddressBlank(second) || second->VatId.IsBlank()) {
    bits |= 0x10;
  }
  if (FNoteData == nullptr || FNoteData->TextAfter.IsBlank()) {
    bits |= 0x100;
  }
  if (FNoteData == nullptr || FNoteData->TextBefore.IsBlank()) {
    bits |= 0x200;
  }
  return bits;
}

QString TCrtNote::GetTextBefore() const { return FNoteData != nullptr ? FNoteData->TextBefore : QString(); }

QString TCrtNote::GetTextAfter() const { return FNoteData != nullptr ? FNoteData->TextAfter : QString(); }

// ---- sides

TCrtSubrecord::TCrtSubrecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::CrtSubrecord, owner, linkColumn, false, bare),
      NetValue(this, Currency(), 1102),
      GrossValue(this, Currency(), 1103),
      VatValue(this, Currency(), 1104),
      QuantityId(this, 0, 1105),
      ProductId(this, 0, 1106) {
  // Columns 1105 and 1106 match QuantityId and ProductId above. A bare side has neither object, so
  // its quantity reads as 0 and its prices as zero.
  if (!bare) {
    FQuantity = new TProductQuantity(this, 1105);
    FProduct = new TProduct(this, 1106);
  }
}

double TCrtSubrecord::GetQuantity() const { return FQuantity != nullptr ? static_cast<double>(FQuantity->Value) : 0.0; }

TCrtInvoiceRecord* TCrtSubrecord::GetRecord() const { return dynamic_cast<TCrtInvoiceRecord*>(Parent); }

// Goes through the row and its list, and gives null when the side is not inside such a chain. The
// calculation kind and the conversion are then asked for with a null document.
TStockManagingDocument* TCrtSubrecord::Document() const {
  const TCrtInvoiceRecord* row = GetRecord();
  return row != nullptr ? row->GetInvoice() : nullptr;
}

int TCrtSubrecord::CalculationKind() const {
  const TCrtInvoiceRecord* row = GetRecord();
  return CalculationKindOf(row != nullptr ? row->GetInvoice() : nullptr);
}

// A product with 0 price decimals counts as one without a setting and gets 2; a product set to 4
// keeps 4. Prices rounded to whole units can therefore not be asked for through this field.
int TCrtSubrecord::Decimals() const {
  const int decimals = FProduct != nullptr ? static_cast<std::uint8_t>(FProduct->PriceDecimals) : 0;
  return decimals == 0 ? 2 : decimals;
}

double TCrtSubrecord::GetDiscount() const {
  const TCrtInvoiceRecord* row = GetRecord();
  return DiscountOf(row != nullptr ? row->GetInvoice() : nullptr, FProduct);
}

// Writes to the product of this side only, whereas GetDiscount also hands the invoice to
// DiscountOf.
void TCrtSubrecord::SetDiscount(double discount) {
  if (FProduct != nullptr) {
    FProduct->Discount.SetValue(discount);
  }
}

// The kind decides which amounts exist: 1 works in net only, 2 in gross only, and 3 carries net,
// VAT and gross. Kind 2 has no net unit price and gives zero.
Currency TCrtSubrecord::GetNetUnitPrice() const {
  if (FProduct == nullptr) {
    return Currency();
  }
  const int kind = CalculationKind();
  const std::uint32_t basis = FProduct->PriceBasis;
  // Here the net price is the one entered, so the discount is simply taken off it. Under kind 3
  // this holds when PriceBasis is 1.
  if (kind == 1 || (kind == 3 && basis == 1U)) {
    return DiscountedAmount(FProduct->NetPrice, Decimals(), GetDiscount());
  }
  // The gross price is the entered one, so the net unit price has to be derived from it with the
  // VAT rate, quantity and discount. The net, VAT and gross results are by-products and are
  // dropped.
  if (kind == 3 && basis == 2U) {
    Currency net, vat, gross, unitPrice;
    CalcFromGrossPrice(FProduct->GrossPrice, FProduct->VatRate, GetQuantity(), GetDiscount(), net, vat, gross,
                       unitPrice, Decimals());
    return unitPrice;
  }
  return Currency();
}

// Mirror image of GetNetUnitPrice: the gross price is discounted directly when it is the basis and
// derived from the net price when that is the basis. Kind 1 gives zero.
Currency TCrtSubrecord::GetGrossUnitPrice() const {
  if (FProduct == nullptr) {
    return Currency();
  }
  const int kind = CalculationKind();
  const std::uint32_t basis = FProduct->PriceBasis;
  if (kind == 2 || (kind == 3 && basis == 2U)) {
    return DiscountedAmount(FProduct->GrossPrice, Decimals(), GetDiscount());
  }
  if (kind == 3 && basis == 1U) {
    Currency net, vat, gross, unitPrice;
    CalcFromNetPrice(FProduct->NetPrice, FProduct->VatRate, GetQuantity(), GetDiscount(), net, vat, gross,
                     unitPrice, Decimals());
    return unitPrice;
  }
  return Currency();
}

// Without an active conversion the stored value is returned as it is. Under kind 3 the three
// amounts are converted in one step and the net is picked out, so it belongs to the same set as
// the gross that GetConvertedGrossValue returns.
Currency TCrtSubrecord::GetConvertedNetValue() const {
  const int kind = CalculationKind();
  if (kind == 2) {
    return Currency();
  }
  const TConversion conversion = ConversionOf(Document());
  if (!conversion.Active) {
    return NetValue;
  }
  if (kind == 3) {
    // These are working copies, since Together changes its arguments and the stored values must
    // stay in the document's currency.
    Currency net = NetValue, vat = VatValue, gross = GrossValue;
    conversion.Together(net, vat, gross, FProduct != nullptr ? static_cast<double>(FProduct->VatRate) : 0.0);
    return net;
  }
  return kind == 1 ? conversion.Alone(NetValue, 2) : Currency();
}

// Counterpart of GetConvertedNetValue for the gross. The two must pass the same amounts and rate
// to Together, or a side's converted net and gross would stem from different calculations.
Currency TCrtSubrecord::GetConvertedGrossValue() const {
  const int kind = CalculationKind();
  if (kind == 1) {
    return Currency();
  }
  const TConversion conversion = ConversionOf(Document());
  if (!conversion.Active) {
    return GrossValue;
  }
  if (kind == 3) {
    Currency net = NetValue, vat = VatValue, gross = GrossValue;
    conversion.Together(net, vat, gross, FProduct != nullptr ? static_cast<double>(FProduct->VatRate) : 0.0);
    return gross;
  }
  return kind == 2 ? conversion.Alone(GrossValue, 2) : Currency();
}

// When a conversion is active the price is worked back from the converted value instead of being
// converted itself, so it follows the converted line: a value of 450.00 for a quantity of 4 gives
// 112.50. The discount is already contained in that value.
Currency TCrtSubrecord::GetConvertedNetUnitPrice() const {
  if (CalculationKind() == 2) {
    return Currency();
  }
  if (ConversionOf(Document()).Active) {
    return DivideByRate(GetConvertedNetValue(), GetQuantity(), Decimals());
  }
  return GetNetUnitPrice();
}

// Only kind 2 has a converted gross unit price; kinds 1 and 3 give zero here and have the net one
// instead.
Currency TCrtSubrecord::GetConvertedGrossUnitPrice() const {
  if (CalculationKind() != 2) {
    return Currency();
  }
  if (ConversionOf(Document()).Active) {
    return DivideByRate(GetConvertedGrossValue(), GetQuantity(), Decimals());
  }
  return GetGrossUnitPrice();
}

// Refreshes the stored net, VAT and gross from price, quantity, rate and discount. It has to run
// after a change to one of these, because the differences and totals read the stored values and
// not the prices. Without a product, or under another kind than 1 to 3, nothing changes.
void TCrtSubrecord::Recalculate() {
  if (FProduct == nullptr) {
    return;
  }
  TProduct& product = *FProduct;
  const double quantity = GetQuantity();
  const double rate = product.VatRate;
  Currency net, vat, gross, unitPrice;
  switch (CalculationKind()) {
    case 3:
      if (product.PriceBasis == 1U) {
        // The first pass leaves the discount out, because the product must keep its other price
        // before discount; the unit price getters take the discount off later. The second pass
        // applies it and supplies the line's values. Swapping the two would store undiscounted
        // values.
        CalcFromNetPrice(product.NetPrice, rate, quantity, 0.0, net, vat, gross, unitPrice, Decimals());
        product.GrossPrice = unitPrice;
        CalcFromNetPrice(product.NetPrice, rate, quantity, GetDiscount(), net, vat, gross, unitPrice, Decimals());
      } else if (product.PriceBasis == 2U) {
        CalcFromGrossPrice(product.GrossPrice, rate, quantity, 0.0, net, vat, gross, unitPrice, Decimals());
        product.NetPrice = unitPrice;
        CalcFromGrossPrice(product.GrossPrice, rate, quantity, GetDiscount(), net, vat, gross, unitPrice, Decimals());
      } else {
        // With neither price marked as the basis there is nothing to calculate from, so the prices
        // and the stored values stay as they were.
        return;
      }
      NetValue = net;
      VatValue = vat;
      GrossValue = gross;
      return;
    case 2:
      // Kind 2 knows the gross only, and net and VAT are cleared so that no leftovers of an
      // earlier kind 3 calculation remain. A discounted price of 12.30 and a quantity of 3 store
      // gross 36.90, net 0 and VAT 0.
      NetValue = Currency();
      GrossValue = CorrectionTimesQuantity(GetGrossUnitPrice(), quantity);
      VatValue = Currency();
      return;
    case 1:
      // The same in net terms for kind 1, with gross and VAT cleared.
      NetValue = CorrectionTimesQuantity(GetNetUnitPrice(), quantity);
      GrossValue = Currency();
      VatValue = Currency();
      return;
    default:
      return;
  }
}

// ---- rows

TCrtInvoiceRecord::TCrtInvoiceRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingRecordBase(RyType::CrtInvoiceRecord, owner, linkColumn, bare),
      NameBefore(this, QString(), 1122),
      NameAfter(this, QString(), 1123),
      BeforeId(this, 0, 1124),
      AfterId(this, 0, 1125),
      ParentDataId(this, 0, 1126) {
  if (!bare) {
    FBefore = new TCrtSubrecord(this, 1124);
    FAfter = new TCrtSubrecord(this, 1125);
  }
  // Created for bare rows too, because GetQuantityDifference returns this object in every case.
  // Its link column is 0, as no id field of the row refers to it.
  FHeldQuantity = std::make_unique<TProductQuantity>(this, 0);
}

// Defined here, where the type held by FHeldQuantity is complete, which unique_ptr needs in order
// to delete it.
TCrtInvoiceRecord::~TCrtInvoiceRecord() = default;

TCrtInvoice* TCrtInvoiceRecord::GetInvoice() const {
  const auto* list = dynamic_cast<const TCrtInvoiceRecordsList*>(Parent);
  return list != nullptr ? list->GetInvoice() : nullptr;
}

int TCrtInvoiceRecord::CalculationKind() const { return CalculationKindOf(GetInvoice()); }

namespace {

// A missing side or product counts as rate 0, so it falls in with the rows taxed at 0.
double SideRate(const TCrtSubrecord* side) {
  return side != nullptr && side->GetProduct() != nullptr ? static_cast<double>(side->GetProduct()->VatRate) : 0.0;
}

}  // namespace

// The argument which selects the amount: 0 for net, 1 for VAT, anything else for gross. Amounts
// that the calculation kind does not have are given as zero whatever the side stores, so net is
// zero under kind 2, gross under kind 1, and VAT under every kind but 3.
Currency TCrtInvoiceRecord::SideValue(const TCrtSubrecord* side, int which) const {
  if (side == nullptr) {
    return Currency();
  }
  const int kind = CalculationKind();
  switch (which) {
    case 0:
      return kind == 2 ? Currency() : static_cast<Currency>(side->NetValue);
    case 1:
      return kind == 3 ? static_cast<Currency>(side->VatValue) : Currency();
    default:
      return kind == 1 ? Currency() : static_cast<Currency>(side->GrossValue);
  }
}

// After minus before. With a rate, each side counts only if it bears exactly that rate, which lets
// one row contribute to two rates. A row going from net 100 at 23 to net 100 at 8 gives -100 at
// 23, +100 at 8 and 0 without a rate. A row lacking one of its sides gives zero.
Currency TCrtInvoiceRecord::DifferenceOf(int which, const double* rate) const {
  if (FBefore == nullptr || FAfter == nullptr) {
    return Currency();
  }
  Currency difference;
  if (rate == nullptr || SideRate(FAfter) == *rate) {
    difference += SideValue(FAfter, which);
  }
  if (rate == nullptr || SideRate(FBefore) == *rate) {
    difference -= SideValue(FBefore, which);
  }
  return difference;
}

// Converts one amount by itself, to 2 decimals. Net, VAT and gross are thus rounded separately,
// and the converted net and VAT of a row need not add up to its converted gross.
Currency TCrtInvoiceRecord::Converted(Currency amount) const {
  const TConversion conversion = ConversionOf(GetInvoice());
  return conversion.Active ? conversion.Alone(amount, 2) : amount;
}

Currency TCrtInvoiceRecord::GetNetDifference() const { return DifferenceOf(0, nullptr); }
Currency TCrtInvoiceRecord::GetVatDifference() const { return DifferenceOf(1, nullptr); }
Currency TCrtInvoiceRecord::GetGrossDifference() const { return DifferenceOf(2, nullptr); }
Currency TCrtInvoiceRecord::GetConvertedNetDifference() const { return Converted(GetNetDifference()); }
Currency TCrtInvoiceRecord::GetConvertedGrossDifference() const { return Converted(GetGrossDifference()); }
Currency TCrtInvoiceRecord::GetConvertedVatDifference() const { return Converted(GetVatDifference()); }

Currency TCrtInvoiceRecord::GetNetDifferenceAt(double rate) const { return DifferenceOf(0, &rate); }
Currency TCrtInvoiceRecord::GetVatDifferenceAt(double rate) const { return DifferenceOf(1, &rate); }
Currency TCrtInvoiceRecord::GetGrossDifferenceAt(double rate) const { return DifferenceOf(2, &rate); }
Currency TCrtInvoiceRecord::GetConvertedNetDifferenceAt(double rate) const {
  return Converted(GetNetDifferenceAt(rate));
}
Currency TCrtInvoiceRecord::GetConvertedVatDifferenceAt(double rate) const {
  return Converted(GetVatDifferenceAt(rate));
}
Currency TCrtInvoiceRecord::GetConvertedGrossDifferenceAt(double rate) const {
  return Converted(GetGrossDifferenceAt(rate));
}

// Gives the quantity after minus before: from 10 to 7 is -3. The result is the row's own held
// object, which the next call overwrites, so a caller must read it at once and must not delete it.
// If a side has no quantity, the object is returned with what it held before.
TProductQuantity* TCrtInvoiceRecord::GetQuantityDifference() const {
  const TProductQuantity* before = FBefore != nullptr ? FBefore->GetQuantityObject() : nullptr;
  const TProductQuantity* after = FAfter != nullptr ? FAfter->GetQuantityObject() : nullptr;
  if (before != nullptr && after != nullptr) {
    FHeldQuantity->Value.SetValue(static_cast<double>(after->Value) - static_cast<double>(before->Value));
    // The difference counts as a number only when both quantities do.
    FHeldQuantity->IsNumber = static_cast<bool>(after->IsNumber) && static_cast<bool>(before->IsNumber);
  }
  return FHeldQuantity.get();
}

// Both names are required in every case. The test of Property464 on the two products is dropped
// when the invoice has SecondPartyVatIdOnly set.
bool TCrtInvoiceRecord::IsComplete() const {
  if (NameBefore.IsBlank() || NameAfter.IsBlank()) {
    return false;
  }
  const TCrtInvoice* invoice = GetInvoice();
  const TBasicInvoiceData* data = invoice != nullptr ? invoice->GetInvoiceData() : nullptr;
  if (data != nullptr && data->SecondPartyVatIdOnly) {
    return true;
  }
  for (const TCrtSubrecord* side : {FBefore, FAfter}) {
    if (side == nullptr || side->GetProduct() == nullptr || side->GetProduct()->Property464.IsBlank()) {
      return false;
    }
  }
  return true;
}

// Compares the two rates exactly, with no tolerance. A row without both sides counts as unchanged.
bool TCrtInvoiceRecord::IsVatRateChanged() const {
  if (FBefore == nullptr || FAfter == nullptr) {
    return false;
  }
  return static_cast<double>(FAfter->GetProduct()->VatRate) != static_cast<double>(FBefore->GetProduct()->VatRate);
}

// Only the after side is changed, since the before side records the corrected invoice as it stood.
// The basis must be set first: Recalculate chooses by it which price is the starting point.
void TCrtInvoiceRecord::SetPriceType(unsigned type) {
  if (FAfter == nullptr) {
    return;
  }
  FAfter->GetProduct()->PriceBasis = type;
  FAfter->GetProduct()->RecalculatePrices();
  FAfter->Recalculate();
}

// ---- rows list

namespace {

double AfterRateOf(const TCrtInvoiceRecord& row) { return SideRate(row.GetAfter()); }

}  // namespace

// The list belongs to the invoice's data object, which belongs to the invoice, hence two steps up.
// A list held elsewhere gives null.
TCrtInvoice* TCrtInvoiceRecordsList::GetInvoice() const {
  return Parent != nullptr ? dynamic_cast<TCrtInvoice*>(Parent->Parent) : nullptr;
}

int TCrtInvoiceRecordsList::CalculationKind() const { return CalculationKindOf(GetInvoice()); }

// The index counts active rows only, whereas GetRecordAt counts deleted ones too. Indexes of the
// two must not be mixed: with the first of three rows deleted, active index 0 is the row at index
// 1.
TCrtInvoiceRecord* TCrtInvoiceRecordsList::GetActiveRecordAt(int index) const {
  return dynamic_cast<TCrtInvoiceRecord*>(TBasicObjectList::GetActiveItem(index));
}

TCrtInvoiceRecord* TCrtInvoiceRecordsList::GetRecordAt(int index) const {
  return dynamic_cast<TCrtInvoiceRecord*>(TBasicObjectList::GetItem(index));
}

// Reprices the after sides from the price list and leaves the before sides alone. The loop runs
// over all rows and skips the deleted ones itself. The result is the length of the whole list,
// skipped rows included.
int TCrtInvoiceRecordsList::ApplyPriceList(const TPriceList* priceList) {
  const int kind = CalculationKind();
  for (int i = 0, count = GetCount(); i < count; ++i) {
    TCrtInvoiceRecord* row = GetRecordAt(i);
    if (row == nullptr || row->Deleted || row->GetAfter() == nullptr) {
      continue;
    }
    TProduct* product = row->GetAfter()->GetProduct();
    product->ApplyPriceList(priceList);
    // The basis has to suit the calculation kind: kind 2 forces gross, kind 1 forces net, and kind
    // 3 keeps the product's basis, with gross for an unset one. Under kind 1 an unset basis
    // becomes 2 for a moment and is then set to 1.
    if (product->PriceBasis == 0U || kind == 2) {
      product->PriceBasis = 2U;
    }
    if (kind == 1) {
      product->PriceBasis = 1U;
    }
    product->RecalculatePrices();
    row->GetAfter()->Recalculate();
  }
  return GetCount();
}

// An empty list counts as complete, and deleted rows are not looked at.
bool TCrtInvoiceRecordsList::AreAllRowsComplete() const {
  for (int i = 0, count = GetActiveCount(); i < count; ++i) {
    const TCrtInvoiceRecord* row = GetActiveRecordAt(i);
    if (row != nullptr && !row->IsComplete()) {
      return false;
    }
  }
  return true;
}

namespace {

using TCorrectionRowsAmounts = TRowsAmounts<TCrtInvoiceRecordsList, TCrtInvoiceRecord>;

// The list's amounts: each row's difference split over the rates of its two
// sides; under kinds 1 and 2 a rate's three amounts are converted together.
TCorrectionRowsAmounts AmountsOf(const TCrtInvoiceRecordsList& list) {
  // Both tables list the functions in the same order: net, VAT, gross, then the three converted
  // ones. All six share one signature within a table, so the compiler would not notice two entries
  // swapped.
  static const TCorrectionRowsAmounts::TRowAmounts rowAmounts = {
      &TCrtInvoiceRecord::GetNetDifference,          &TCrtInvoiceRecord::GetVatDifference,
      &TCrtInvoiceRecord::GetGrossDifference,        &TCrtInvoiceRecord::GetConvertedNetDifference,
      &TCrtInvoiceRecord::GetConvertedVatDifference, &TCrtInvoiceRecord::GetConvertedGrossDifference};
  static const TCorrectionRowsAmounts::TRowAmountsAt rowAmountsAt = {
      &TCrtInvoiceRecord::GetNetDifferenceAt,          &TCrtInvoiceRecord::GetVatDifferenceAt,
      &TCrtInvoiceRecord::GetGrossDifferenceAt,        &TCrtInvoiceRecord::GetConvertedNetDifferenceAt,
      &TCrtInvoiceRecord::GetConvertedVatDifferenceAt, &TCrtInvoiceRecord::GetConvertedGrossDifferenceAt};
  return TCorrectionRowsAmounts(list, CalculationKindOf(list.GetInvoice()), ConversionOf(list.GetInvoice()),
                                rowAmounts, rowAmountsAt);
}

}  // namespace

// Each of these builds its amounts anew, so a total reflects the rows at the moment of the call
// and costs a fresh calculation every time.
Currency TCrtInvoiceRecordsList::GetNetTotal() const { return AmountsOf(*this).NetTotal(); }
Currency TCrtInvoiceRecordsList::GetVatTotal() const { return AmountsOf(*this).VatTotal(); }
Currency TCrtInvoiceRecordsList::GetGrossTotal() const { return AmountsOf(*this).GrossTotal(); }
Currency TCrtInvoiceRecordsList::GetConvertedNetTotal() const { return AmountsOf(*this).ConvertedNetTotal(); }
Currency TCrtInvoiceRecordsList::GetConvertedVatTotal() const { return AmountsOf(*this).ConvertedVatTotal(); }
Currency TCrtInvoiceRecordsList::GetConvertedGrossTotal() const { return AmountsOf(*this).ConvertedGrossTotal(); }

// Lists every rate that a difference can fall under: those of the after sides, plus the before
// rates of rows whose rate changed. Rows going from 23 to 8 and from 5 to 5 give 23, 8, 5. Without
// the old rates the -100 left at 23 by such a row would be missing from a breakdown by rate.
void TCrtInvoiceRecordsList::GetVatRates(std::vector<double>& rates) const {
  CollectVatRates(*this, rates, [](const TCrtInvoiceRecord& row, double& rate) {
    rate = AfterRateOf(row);
    return true;
  });
  std::vector<double> oldRates;
  CollectVatRates(*this, oldRates, [](const TCrtInvoiceRecord& row, double& rate) {
    rate = SideRate(row.GetBefore());
    return row.IsVatRateChanged();
  });
  // An old rate that another row still uses after the correction is already listed and must not
  // appear twice.
  for (const double rate : oldRates) {
    if (std::find(rates.begin(), rates.end(), rate) == rates.end()) {
      rates.push_back(rate);
    }
  }
  // The descending order fixes what the index of GetRateAt means.
  std::sort(rates.begin(), rates.end(), std::greater<double>());
}

int TCrtInvoiceRecordsList::GetRateCount() const {
  std::vector<double> rates;
  GetVatRates(rates);
  return static_cast<int>(rates.size());
}

// The list of rates is collected again for each index, so an index holds only as long as the rows
// do not change: a new higher rate shifts the others down by one.
double TCrtInvoiceRecordsList::GetRateAt(int index) const {
  std::vector<double> rates;
  GetVatRates(rates);
  return RateAtOrZero(rates, index);
}

void TCrtInvoiceRecordsList::SetPriceTypeOfAll(unsigned type) {
  for (int i = 0, count = GetActiveCount(); i < count; ++i) {
    if (TCrtInvoiceRecord* row = GetActiveRecordAt(i)) {
      row->SetPriceType(type);
    }
  }
}

// Only after sides are recalculated; the before values stay those of the corrected invoice.
void TCrtInvoiceRecordsList::RecalculateAll() {
  for (int i = 0, count = GetActiveCount(); i < count; ++i) {
    TCrtInvoiceRecord* row = GetActiveRecordAt(i);
    if (row != nullptr && row->GetAfter() != nullptr) {
      row->GetAfter()->Recalculate();
    }
  }
}

bool TCrtInvoiceRecordsList::IsAnyVatRateChanged() const {
  for (int i = 0, count = GetActiveCount(); i < count; ++i) {
    const TCrtInvoiceRecord* row = GetActiveRecordAt(i);
    if (row != nullptr && row->IsVatRateChanged()) {
      return true;
    }
  }
  return false;
}

Currency TCrtInvoiceRecordsList::GetNetForRate(double rate) const { return AmountsOf(*this).NetForRate(rate); }
Currency TCrtInvoiceRecordsList::GetVatForRate(double rate) const { return AmountsOf(*this).VatForRate(rate); }
Currency TCrtInvoiceRecordsList::GetGrossForRate(double rate) const { return AmountsOf(*this).GrossForRate(rate); }

Currency TCrtInvoiceRecordsList::GetConvertedNetForRate(double rate) const {
  return AmountsOf(*this).ConvertedNetForRate(rate);
}

Currency TCrtInvoiceRecordsList::GetConvertedVatForRate(double rate) const {
  return AmountsOf(*this).ConvertedVatForRate(rate);
}

Currency TCrtInvoiceRecordsList::GetConvertedGrossForRate(double rate) const {
  return AmountsOf(*this).ConvertedGrossForRate(rate);
}

// Takes the names before the correction, as FillCorrectionInvoice gives all its rows the same name
// after. Old content of lines is dropped first. With distinctOnly, a repeated name is kept at its
// first place only.
void TCrtInvoiceRecordsList::FillDescriptionLines(QStringList& lines, bool distinctOnly) const {
  lines.clear();
  for (int i = 0, count = GetActiveCount(); i < count; ++i) {
    const TCrtInvoiceRecord* row = GetActiveRecordAt(i);
    if (row == nullptr) {
      continue;
    }
    const QString text = row->NameBefore;
    if (!distinctOnly || !lines.contains(text)) {
      lines.append(text);
    }
  }
}

// ---- correction invoice

TCrtInvoiceData::TCrtInvoiceData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::CrtInvoiceData, owner, linkColumn, false, bare), Note(this, QString(), 1142) {
  if (!bare) {
    // Column 1126 is the one the rows use for ParentDataId, which ties them to this object.
    FRecords = new TCrtInvoiceRecordsList(this, 1126);
  }
}

TCrtInvoice::TCrtInvoice(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TCrtDocument(owner, linkColumn, false), CrtInvoiceDataId(this, 0, 1162) {
  if (!bare) {
    FData = new TCrtInvoiceData(this, 1162);
  }
  TypeId = RyType::CrtInvoice;
  LockDocumentKind(GetDocumentData(), 5U);
  // Must follow the creation of the data object, because GetRecords reads the list from it and
  // gives null until then.
  SetStockRecords(GetRecords());
}

TCrtInvoiceRecordsList* TCrtInvoice::GetRecords() const { return FData != nullptr ? FData->GetRecords() : nullptr; }

// Adds 0x80 for incomplete rows. An invoice without rows, or with an empty list, does not get this
// bit.
unsigned TCrtInvoice::Validate() const {
  unsigned bits = TCrtDocument::Validate();
  if (GetRecords() != nullptr && !GetRecords()->AreAllRowsComplete()) {
    bits |= 0x80;
  }
  return bits;
}

namespace {

// The rows list's amount, or 0 without rows.
template <typename... TArgs>
Currency FromRows(const TCrtInvoiceRecordsList* rows, Currency (TCrtInvoiceRecordsList::*amount)(TArgs...) const,
                  TArgs... args) {
  return rows != nullptr ? (rows->*amount)(args...) : Currency();
}

}  // namespace
Currency TCrtInvoice::GetNetTotal() const { return FromRows(GetRecords(), &TCrtInvoiceRecordsList::GetNetTotal); }
Currency TCrtInvoice::GetVatTotal() const { return FromRows(GetRecords(), &TCrtInvoiceRecordsList::GetVatTotal); }
Currency TCrtInvoice::GetGrossTotal() const { return FromRows(GetRecords(), &TCrtInvoiceRecordsList::GetGrossTotal); }
Currency TCrtInvoice::GetConvertedNetTotal() const { return FromRows(GetRecords(), &TCrtInvoiceRecordsList::GetConvertedNetTotal); }
Currency TCrtInvoice::GetConvertedVatTotal() const { return FromRows(GetRecords(), &TCrtInvoiceRecordsList::GetConvertedVatTotal); }
Currency TCrtInvoice::GetConvertedGrossTotal() const { return FromRows(GetRecords(), &TCrtInvoiceRecordsList::GetConvertedGrossTotal); }

Currency TCrtInvoice::GetNetForRate(double rate) const {
  return FromRows(GetRecords(), &TCrtInvoiceRecordsList::GetNetForRate, rate);
}

Currency TCrtInvoice::GetVatForRate(double rate) const {
  return FromRows(GetRecords(), &TCrtInvoiceRecordsList::GetVatForRate, rate);
}

Currency TCrtInvoice::GetGrossForRate(double rate) const {
  return FromRows(GetRecords(), &TCrtInvoiceRecordsList::GetGrossForRate, rate);
}

Currency TCrtInvoice::GetConvertedNetForRate(double rate) const {
  return FromRows(GetRecords(), &TCrtInvoiceRecordsList::GetConvertedNetForRate, rate);
}

Currency TCrtInvoice::GetConvertedVatForRate(double rate) const {
  return FromRows(GetRecords(), &TCrtInvoiceRecordsList::GetConvertedVatForRate, rate);
}

Currency TCrtInvoice::GetConvertedGrossForRate(double rate) const {
  return FromRows(GetRecords(), &TCrtInvoiceRecordsList::GetConvertedGrossForRate, rate);
}


// The sign of the gross total decides who owes the difference. Above zero the corrected second
// party pays; at zero or below, the first party does. A correction from gross 100 to 80 totals
// -20, so the first party is the payer and the second the payee.
TCustomer* TCrtInvoice::GetPayer() const {
  return GetGrossTotal() > Currency() ? GetCorrectedSecondParty() : GetCorrectedFirstParty();
}

// Uses the same test as GetPayer with the parties exchanged, so the two must be changed together
// or one party could become both.
TCustomer* TCrtInvoice::GetPayee() const {
  return GetGrossTotal() > Currency() ? GetCorrectedFirstParty() : GetCorrectedSecondParty();
}

int TCrtInvoice::GetVatRateCount() const { return GetRecords() != nullptr ? GetRecords()->GetRateCount() : 0; }

double TCrtInvoice::GetVatRate(int index) const {
  return GetRecords() != nullptr ? GetRecords()->GetRateAt(index) : 0.0;
}

// The due date of a correction is its issue date, with no payment term added. Without document
// data it is the zero date.
TDateTime TCrtInvoice::GetPaymentDueDate() const {
  return GetDocumentData() != nullptr ? static_cast<TDateTime>(GetDocumentData()->IssueDate) : TDateTime(0.0);
}

void TCrtInvoice::GetDescriptionLines(QStringList& lines, bool distinctOnly) const {
  if (GetRecords() != nullptr) {
    GetRecords()->FillDescriptionLines(lines, distinctOnly);
  } else {
    lines.clear();
  }
}

// Does nothing when mode 2 is already set, so rows are not repriced without need. The mode is
// changed before the rows, because their recalculation asks the invoice for its kind and would
// otherwise still follow the old one.
void TCrtInvoice::SwitchToGrossCalculation() {
  TBasicInvoiceData* data = GetInvoiceData();
  if (data != nullptr && data->CalculationMode != 2U) {
    data->CalculationMode = 2U;
    if (GetRecords() != nullptr) {
      GetRecords()->SetPriceTypeOfAll(2);
    }
  }
}

bool TCrtInvoice::SwitchOnFlag1865() {
  const bool switched = TCrtDocument::SwitchOnFlag1865();
  // The rows are touched only when the base class really switched the flag on.
  if (switched) {
    SwitchToGrossCalculation();
  }
  return switched;
}

// Beyond setting the flag, this adapts the invoice to it: the corrected sale date becomes the
// corrected issue date, Property1864 is cleared, the active rows get rate -1 and the calculation
// moves to gross. If the base class refuses, nothing of this happens.
bool TCrtInvoice::SwitchOnFlag1866() {
  if (!TCrtDocument::SwitchOnFlag1866()) {
    return false;
  }
  if (TCrtDocumentData* cited = GetCorrectionData()) {
    cited->CorrectedSaleDate = static_cast<TDateTime>(cited->CorrectedIssueDate);
  }
  GetInvoiceData()->Property1864 = false;
  if (TCrtInvoiceRecordsList* rows = GetRecords()) {
    for (int i = 0, count = rows->GetActiveCount(); i < count; ++i) {
      TCrtInvoiceRecord* row = rows->GetActiveRecordAt(i);
      // Both sides get the same rate. Changing just one would make IsVatRateChanged true and split
      // each row's difference over two rates.
      for (TCrtSubrecord* side : {row != nullptr ? row->GetBefore() : nullptr, row != nullptr ? row->GetAfter() : nullptr}) {
        if (side != nullptr) {
          side->GetProduct()->VatRate.SetValue(-1.0);
        }
      }
    }
  }
  // Comes after the rates so that the recalculation works with the new ones. If the invoice is in
  // gross mode already, no recalculation follows, and none is needed, since a kind 2 value does
  // not depend on the rate.
  SwitchToGrossCalculation();
  return true;
}

// The sale date is copied whether or not the flag was switched. The VAT rates and the calculation
// mode are not brought back: they stay as SwitchOnFlag1866 left them.
bool TCrtInvoice::SwitchOffFlag1866() {
  const bool switched = TCrtDocument::SwitchOffFlag1866();
  if (TCrtDocumentData* cited = GetCorrectionData()) {
    cited->CorrectedSaleDate = static_cast<TDateTime>(cited->CorrectedIssueDate);
  }
  return switched;
}

// ---- a correction invoice filled from the invoice it corrects

namespace {

// The properties the two sides of a correction row take over from the
// corrected row's product whatever the prices.
void TakeRowProduct(TCrtSubrecord& side, const TRegInvoiceRecordBase& row) {
  TProduct& product = *side.GetProduct();
  const TProduct& source = *row.GetProduct();
  product.Property464.Assign(source.Property464);
  if (side.GetQuantityObject() != nullptr && row.GetQuantityObject() != nullptr) {
    side.GetQuantityObject()->CopyValues(row.GetQuantityObject(), false, false);
  }
  product.VatRate.SetValue(source.VatRate);
  // The discount that applied to the row is written into the side's own product, so the side keeps
  // it independently of the corrected row.
  side.SetDiscount(row.GetDiscount());
}

void TakeProductTexts(TProduct& product, const TProduct& source) {
  product.Property477.Assign(source.Property477);
  product.Property473.Assign(source.Property473);
  product.Property463.Assign(source.Property463);
  product.Property474.Assign(source.Property474);
}

void TakeRowValues(TCrtSubrecord& side, const TRegInvoiceRecordBase& row) {
  side.VatValue = row.GetVatValue();
  side.NetValue = row.GetNetValue();
  side.GrossValue = row.GetGrossValue();
}

// The row as it stood: its discounted unit prices and its values.
void FillBefore(TCrtSubrecord& side, const TRegInvoiceRecordBase& row) {
  TakeRowProduct(side, row);
  TProduct& product = *side.GetProduct();
  const TProduct& source = *row.GetProduct();
  // These prices come from the row and not from its product, since the row's unit prices already
  // have the discount taken off.
  product.NetPrice = row.GetNetUnitPrice();
  product.GrossPrice = row.GetGrossUnitPrice();
  product.PriceDecimals.Assign(source.PriceDecimals);
  TakeProductTexts(product, source);
  // The values are copied and not recalculated, so the before side matches the corrected invoice
  // to the cent, whatever a new rounding would give.
  TakeRowValues(side, row);
  product.PriceBasis.Assign(source.PriceBasis);
}

// The row as it is to become: the product's own prices before discount.
void FillAfter(TCrtSubrecord& side, const TRegInvoiceRecordBase& row, bool zeroAfter) {
  TakeRowProduct(side, row);
  TProduct& product = *side.GetProduct();
  const TProduct& source = *row.GetProduct();
  product.NetPrice.Assign(source.NetPrice);
  product.GrossPrice.Assign(source.GrossPrice);
  product.PriceDecimals.Assign(source.PriceDecimals);
  product.PriceBasis.Assign(source.PriceBasis);
  TakeProductTexts(product, source);
  // With the values copied, both sides are equal and the row's differences are 0 until someone
  // edits the after side.
  if (!zeroAfter) {
    TakeRowValues(side, row);
    return;
  }
  // For a full reversal the quantity becomes 0 and the values follow from the recalculation. A row
  // of net 200 then has 0 after and a net difference of -200. Prices, basis and rate must already
  // be in place here.
  if (side.GetQuantityObject() != nullptr) {
    side.GetQuantityObject()->Value.SetValue(0.0);
  }
  side.Recalculate();
}

}  // namespace

// Fills a correction from this invoice in stages, and each stage that lacks its objects is skipped
// or ends the work, keeping what was filled before. The correction's own number and issue date are
// not touched. With zeroAfter the rows cancel the invoice; without it they start out unchanged.
void TRegularInvoiceBase::FillCorrectionInvoice(TCrtDocument* correction, bool zeroAfter) const {
  if (correction == nullptr) {
    return;
  }
  const TBasicDocumentData* document = GetDocumentData();
  TBasicDocumentData* target = correction->GetDocumentData();
  TCrtDocumentData* cited = correction->GetCorrectionData();
  if (cited != nullptr && document != nullptr) {
    cited->CorrectedNumber.Assign(document->Number);
    cited->CorrectedIssueDate.Assign(document->IssueDate);
    if (const TSaleDocumentData* sale = GetSaleData()) {
      cited->CorrectedSaleDate.Assign(sale->SaleDate);
      cited->CorrectedSaleFlag.Assign(sale->Property1923);
    }
  }
  // The parties are copied by value into the cited data, so later changes to this invoice's
  // customers do not alter what the correction cites.
  if (TCustomer* party = correction->GetCorrectedFirstParty(); party != nullptr && GetFirstParty() != nullptr) {
    party->CopyValues(GetFirstParty(), false, false);
  }
  if (TCustomer* party = correction->GetCorrectedSecondParty(); party != nullptr && GetSecondParty() != nullptr) {
    party->CopyValues(GetSecondParty(), false, false);
  }
  if (correction->GetIssuers() != nullptr && GetIssuers() != nullptr) {
    correction->GetIssuers()->AssignAsNew(GetIssuers(), false);
  }
  if (target == nullptr || document == nullptr) {
    return;
  }
  target->Property1814.Assign(document->Property1814);
  const TCustomer* second = GetSecondParty();
  const TCustomer* targetSecond = correction->GetSecondParty();
  if (second != nullptr && targetSecond != nullptr && second->GetRecipients() != nullptr &&
      targetSecond->GetRecipients() != nullptr) {
    // Of the correction's own second party only the recipients are filled here; its other details
    // are not.
    targetSecond->GetRecipients()->AssignAsNew(second->GetRecipients(), false);
  }
  if (cited != nullptr) {
    // The invoice's kind is recorded as the corrected one. The correction's own DocumentKind is
    // left alone, as its constructor has fixed it.
    cited->CorrectedKind.Assign(document->DocumentKind);
  }
  const TBasicInvoiceData* invoice = GetInvoiceData();
  TBasicInvoiceData* targetInvoice = correction->GetInvoiceData();
  if (invoice == nullptr || targetInvoice == nullptr) {
    return;
  }
  targetInvoice->SettlementMode.Assign(invoice->SettlementMode);
  targetInvoice->OrderId.Assign(invoice->OrderId);
  target->DocumentLanguage.Assign(document->DocumentLanguage);
  target->Currency.Assign(document->Currency);
  target->UsesSecondCurrency.Assign(document->UsesSecondCurrency);
  target->SecondCurrency.Assign(document->SecondCurrency);
  target->Property1815.Assign(document->Property1815);
  target->ExchangeRate.Assign(document->ExchangeRate);
  target->ExchangeRateUnits.Assign(document->ExchangeRateUnits);
  targetInvoice->VatCategory.Assign(invoice->VatCategory);
  targetInvoice->DiscountMode.Assign(invoice->DiscountMode);
  targetInvoice->Discount.SetValue(invoice->Discount);
  targetInvoice->Property1859.Assign(invoice->Property1859);
  // The correction starts without payments, so none already entered on it survive a fill.
  if (correction->GetPayments() != nullptr) {
    correction->GetPayments()->DeleteAllItems();
  }
  // Must be in place before the rows are filled: with zeroAfter, FillAfter recalculates and takes
  // the kind from the correction, not from this invoice.
  targetInvoice->CalculationMode.Assign(invoice->CalculationMode);
  targetInvoice->Property1864.Assign(invoice->Property1864);
  targetInvoice->Property1874.Assign(invoice->Property1874);
  targetInvoice->SecondPartyVatIdOnly.Assign(invoice->SecondPartyVatIdOnly);
  // Copied as a plain property. Going through SwitchOnFlag1866 would also overwrite the rates, the
  // mode and the cited sale date with its own choices.
  targetInvoice->Property1866.Assign(invoice->Property1866);
  targetInvoice->Property1869.Assign(invoice->Property1869);
  targetInvoice->Property1870.Assign(invoice->Property1870);
  targetInvoice->Property1871.Assign(invoice->Property1871);
  // Under mode 3 the correction keeps the conversion mode it already has.
  if (invoice->CalculationMode != 3U) {
    target->ConversionMode.Assign(document->ConversionMode);
  }

  // A correction note has no rows, so for it the work ends here with the header filled.
  auto* correctionInvoice = dynamic_cast<TCrtInvoice*>(correction);
  TCrtInvoiceRecordsList* rows = correctionInvoice != nullptr ? correctionInvoice->GetRecords() : nullptr;
  if (rows == nullptr) {
    return;
  }
  // Old rows are removed first, so filling the same correction twice does not double its rows.
  rows->DeleteAllItems();
  const TRegularInvoiceRecordsListBase* source = GetRowList();
  const QString afterName = VRT_LngStrW("PRODUCTSGRIDFRAME", "CrtTitle");
  // Only active rows are taken over, and an invoice without a row list yields none. Rows without a
  // product are passed over, as both sides are built from it.
  for (int i = 0, count = source != nullptr ? source->GetActiveCount() : 0; i < count; ++i) {
    const TRegInvoiceRecordBase* row = source->GetActiveRecordAt(i);
    if (row == nullptr || row->GetProduct() == nullptr) {
      continue;
    }
    auto* record = dynamic_cast<TCrtInvoiceRecord*>(rows->AddNewItem());
    if (record == nullptr || record->GetBefore() == nullptr || record->GetAfter() == nullptr) {
      continue;
    }
    record->Inserted = true;
    record->NameBefore.Assign(row->GetProduct()->Name);
    // The name before comes from the product, while the name after is one translated title, looked
    // up once ahead of the loop and shared by all rows.
    record->NameAfter = afterName;
    FillBefore(*record->GetBefore(), *row);
    FillAfter(*record->GetAfter(), *row, zeroAfter);
  }
}

}  // namespace Rydataspace
