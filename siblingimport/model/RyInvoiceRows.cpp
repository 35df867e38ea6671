/*
 * Works out the money side of document rows and their lists: discounts, unit prices, net, VAT and
 * gross values, and the same amounts after currency conversion. A row reaches its document through
 * its list, and the document supplies the calculation kind, the discount mode and the conversion;
 * kind 1 carries net amounts, kind 2 gross amounts and kind 3 all three. Regular rows follow that
 * kind, while receipt and margin invoice rows have a family of their own that always starts from
 * the gross price. Lists either sum their active rows or hand the row getters to TRowsAmounts.
 * Amounts are not cached here, so each getter calculates again from the product, the quantity and
 * the document.
 */
#include "siblingimport/model/RyInvoiceRows.h"

#include "foundation/Rounding.h"
#include "foundation/VatArithmetic.h"
#include "siblingimport/model/RyInvoiceSupport.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyNumberFormat.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"

#include <algorithm>
#include <functional>

namespace Rydataspace {

namespace {

// Row values under kinds 1 and 2 pass through here. The last argument is a fixed 2 and not the
// product's price decimals, so a price kept with 4 decimals still gives a value on the same
// footing as the other rows.
Currency TimesQuantity(Currency price, double quantity) {
  return TimesFactor(price, quantity, 2);
}

double RateOf(const TProduct& product) { return product.VatRate; }
// The cast confines the result to 0 to 255 before it widens to int, so callers never see a
// negative number of decimals.
int DecimalsOf(const TProduct& product) { return static_cast<std::uint8_t>(product.PriceDecimals); }
Currency NetPriceOf(const TProduct& product) { return static_cast<Currency>(product.NetPrice); }
Currency GrossPriceOf(const TProduct& product) { return static_cast<Currency>(product.GrossPrice); }

// A row's VAT rate is its product's; a row without product has none.
bool ProductRateOf(const TStockManagingRecordBase& row, double& rate) {
  // On false the rate argument is left as it was, so a caller must look at the result before using
  // it.
  if (row.GetProduct() == nullptr) {
    return false;
  }
  rate = RateOf(*row.GetProduct());
  return true;
}

}  // namespace

// ---- rows

void TRegInvoiceRecordBase::SetDiscount(double discount) {
  // The row has no discount field of its own: the value is stored in the product, where DiscountOf
  // reads it only under kind 3. Without a product the value is dropped.
  if (FProduct != nullptr) {
    FProduct->Discount.SetValue(discount);
  }
}

// The one place that ranks the discount sources. The product is tested first, so a row without one
// has no discount under any kind. Kind 1 without a second party gives 0 and does not fall back to
// the document's own discount. Any kind other than 0, 1 and 3 takes that own discount: kind 2 with
// an own discount of 5 gives 5.
double DiscountOf(std::uint32_t kind, const TCustomer* secondParty, double ownDiscount, const TProduct* product) {
  if (kind == 0 || product == nullptr) {
    return 0.0;
  }
  if (kind == 3) {
    return product->Discount;
  }
  if (kind == 1) {
    return secondParty != nullptr ? static_cast<double>(secondParty->Discount) : 0.0;
  }
  return ownDiscount;
}

// Collects the inputs from the invoice and tolerates a null one. Kind 3 still works then, as it
// needs only the product; kind 1 and the own discount come out as 0.
double DiscountOf(const TBasicInvoice* invoice, std::uint32_t kind, const TProduct* product) {
  const TBasicInvoiceData* data = invoice != nullptr ? invoice->GetInvoiceData() : nullptr;
  return DiscountOf(kind, invoice != nullptr ? invoice->GetSecondParty() : nullptr,
                    data != nullptr ? static_cast<double>(data->Discount) : 0.0, product);
}

// Takes the kind from the invoice data, so unlike the overload above it gives 0 without that data,
// even when the product has a discount.
double DiscountOf(const TBasicInvoice* invoice, const TProduct* product) {
  const TBasicInvoiceData* data = invoice != nullptr ? invoice->GetInvoiceData() : nullptr;
  return data != nullptr ? DiscountOf(invoice, data->DiscountMode, product) : 0.0;
}

double TRegInvoiceRecordBase::DiscountOfKind(const TBasicInvoice* invoice, std::uint32_t kind) const {
  return DiscountOf(invoice, kind, FProduct);
}

// Takes the sources one by one, so a row whose document is not a TBasicInvoice can apply the same
// ranking.
double TRegInvoiceRecordBase::DiscountOfKind(std::uint32_t kind, const TCustomer* secondParty,
                                             double ownDiscount) const {
  return DiscountOf(kind, secondParty, ownDiscount, FProduct);
}

// The three results are cleared first, so a row without product yields zeros and not whatever the
// caller had in them. Basis 1 starts from the net price; any other basis, 0 included, starts from
// the gross price. GetQuantity and GetDiscount are asked of the row, so a subclass changes the
// result by overriding its discount. The unit price is not needed here and is discarded.
void TRegInvoiceRecordBase::CalculateValues(Currency& net, Currency& vat, Currency& gross) const {
  net = vat = gross = Currency();
  if (FProduct == nullptr) {
    return;
  }
  const TProduct& product = *FProduct;
  Currency unitPrice;
  if (product.PriceBasis == 1U) {
    CalcFromNetPrice(NetPriceOf(product), RateOf(product), GetQuantity(), GetDiscount(), net, vat, gross, unitPrice,
                     DecimalsOf(product));
  } else {
    CalcFromGrossPrice(GrossPriceOf(product), RateOf(product), GetQuantity(), GetDiscount(), net, vat, gross,
                       unitPrice, DecimalsOf(product));
  }
}

// Converts the three amounts in one call with the product's rate, in contrast to Alone, which sees
// a single amount. The getters below test Active before they come here.
void TRegInvoiceRecordBase::CalculateConvertedValues(Currency& net, Currency& vat, Currency& gross) const {
  CalculateValues(net, vat, gross);
  if (FProduct != nullptr) {
    ConversionOf(GetDocument()).Together(net, vat, gross, RateOf(*FProduct));
  }
}

// Kind 1, or kind 3 with a net-priced product, discounts the stored net price directly. Kind 3
// with a gross-priced product has to derive it, see below. Kind 2, and kind 3 with a basis that is
// neither 1 nor 2, give 0.
Currency TRegInvoiceRecordBase::GetNetUnitPrice() const {
  if (FProduct == nullptr) {
    return Currency();
  }
  const TProduct& product = *FProduct;
  const int kind = GetCalculationKind();
  if (kind == 1 || (kind == 3 && product.PriceBasis == 1U)) {
    return DiscountedAmount(NetPriceOf(product), DecimalsOf(product), GetDiscount());
  }
  if (kind == 3 && product.PriceBasis == 2U) {
    // Calculating from the gross price hands back the net unit price in its last amount, which is
    // why the whole row is calculated here and the three values are ignored.
    Currency net, vat, gross, unitPrice;
    CalcFromGrossPrice(GrossPriceOf(product), RateOf(product), GetQuantity(), GetDiscount(), net, vat, gross,
                       unitPrice, DecimalsOf(product));
    return unitPrice;
  }
  return Currency();
}

// The mirror of GetNetUnitPrice: kind 2 or a gross basis discounts the stored price, and kind 3
// with a net basis derives it. A change to one of the two methods usually belongs in the other as
// well.
Currency TRegInvoiceRecordBase::GetGrossUnitPrice() const {
  if (FProduct == nullptr) {
    return Currency();
  }
  const TProduct& product = *FProduct;
  const int kind = GetCalculationKind();
  if (kind == 2 || (kind == 3 && product.PriceBasis == 2U)) {
    return DiscountedAmount(GrossPriceOf(product), DecimalsOf(product), GetDiscount());
  }
  if (kind == 3 && product.PriceBasis == 1U) {
    // Starting from the net price, the same output argument carries the gross unit price.
    Currency net, vat, gross, unitPrice;
    CalcFromNetPrice(NetPriceOf(product), RateOf(product), GetQuantity(), GetDiscount(), net, vat, gross, unitPrice,
                     DecimalsOf(product));
    return unitPrice;
  }
  return Currency();
}

// Under kind 3 the net value comes out of the joint calculation with VAT and gross. Under kind 1
// the already discounted unit price is multiplied: 9.50 times a quantity of 3 gives 28.50. Under
// kind 2 a row has no net value and returns 0.
Currency TRegInvoiceRecordBase::GetNetValue() const {
  switch (GetCalculationKind()) {
    case 3: {
      Currency net, vat, gross;
      CalculateValues(net, vat, gross);
      return net;
    }
    case 1:
      return TimesQuantity(GetNetUnitPrice(), GetQuantity());
    default:
      return Currency();
  }
}

// Kinds 1 and 2 change places compared with GetNetValue: here kind 2 multiplies the unit price and
// kind 1 gives 0.
Currency TRegInvoiceRecordBase::GetGrossValue() const {
  switch (GetCalculationKind()) {
    case 3: {
      Currency net, vat, gross;
      CalculateValues(net, vat, gross);
      return gross;
    }
    case 2:
      return TimesQuantity(GetGrossUnitPrice(), GetQuantity());
    default:
      return Currency();
  }
}

// Only kind 3 splits off VAT. Under the other kinds the freshly constructed amount is returned as
// it stands, which is 0.
Currency TRegInvoiceRecordBase::GetVatValue() const {
  Currency net, vat, gross;
  if (GetCalculationKind() == 3) {
    CalculateValues(net, vat, gross);
  }
  return vat;
}

// Kind 2 is turned away before the document's conversion is looked up. With no active conversion
// the plain value is returned, so callers can use this getter for any document. Kind 3 converts
// net, VAT and gross together and picks the net; kind 1 has just one amount, which is converted
// alone to 2 decimals.
Currency TRegInvoiceRecordBase::GetConvertedNetValue() const {
  const int kind = GetCalculationKind();
  if (kind == 2) {
    return Currency();
  }
  const TConversion conversion = ConversionOf(GetDocument());
  if (!conversion.Active) {
    return GetNetValue();
  }
  if (kind == 3) {
    Currency net, vat, gross;
    CalculateConvertedValues(net, vat, gross);
    return net;
  }
  return kind == 1 ? conversion.Alone(GetNetValue(), 2) : Currency();
}

Currency TRegInvoiceRecordBase::GetConvertedGrossValue() const {
  const int kind = GetCalculationKind();
  if (kind == 1) {
    return Currency();
  }
  const TConversion conversion = ConversionOf(GetDocument());
  if (!conversion.Active) {
    return GetGrossValue();
  }
  if (kind == 3) {
    Currency net, vat, gross;
    CalculateConvertedValues(net, vat, gross);
    return gross;
  }
  return kind == 2 ? conversion.Alone(GetGrossValue(), 2) : Currency();
}

// There is no branch with Alone as in the net and gross getters, because VAT exists only under
// kind 3, where the three amounts are converted together.
Currency TRegInvoiceRecordBase::GetConvertedVatValue() const {
  if (GetCalculationKind() != 3) {
    return Currency();
  }
  if (!ConversionOf(GetDocument()).Active) {
    return GetVatValue();
  }
  Currency net, vat, gross;
  CalculateConvertedValues(net, vat, gross);
  return vat;
}

// Both texts must be filled in. TRegInvoiceRecord loosens this rule for some invoices, so lists
// have to ask the row through this virtual method.
bool TRegInvoiceRecordBase::IsComplete() const {
  return FProduct != nullptr && !FProduct->Property464.IsBlank() && !FProduct->Name.IsBlank();
}

// The price before discount, converted with the product's own decimals and not with the fixed 2
// used for values.
Currency TRegInvoiceRecordBase::GetConvertedNetPrice() const {
  if (FProduct == nullptr || GetCalculationKind() == 2) {
    return Currency();
  }
  const TConversion conversion = ConversionOf(GetDocument());
  const Currency price = NetPriceOf(*FProduct);
  return conversion.Active ? conversion.Alone(price, DecimalsOf(*FProduct)) : price;
}

Currency TRegInvoiceRecordBase::GetConvertedNetUnitPrice() const {
  if (FProduct == nullptr || GetCalculationKind() == 2) {
    return Currency();
  }
  // With an active conversion the unit price is worked back from the converted value, so that it
  // agrees with the value shown for the row: 100.00 over a quantity of 3 gives 33.33 at 2
  // decimals. The discount is already contained in that value.
  if (ConversionOf(GetDocument()).Active) {
    return DivideByRate(GetConvertedNetValue(), GetQuantity(), DecimalsOf(*FProduct));
  }
  return GetNetUnitPrice();
}

// Answers only under kind 2. The net counterpart answers under kind 3 too, so a kind 3 row shows
// its converted price on the net side.
Currency TRegInvoiceRecordBase::GetConvertedGrossPrice() const {
  if (FProduct == nullptr || GetCalculationKind() != 2) {
    return Currency();
  }
  const TConversion conversion = ConversionOf(GetDocument());
  const Currency price = GrossPriceOf(*FProduct);
  return conversion.Active ? conversion.Alone(price, DecimalsOf(*FProduct)) : price;
}

Currency TRegInvoiceRecordBase::GetConvertedGrossUnitPrice() const {
  if (FProduct == nullptr || GetCalculationKind() != 2) {
    return Currency();
  }
  // Worked back from the converted gross value for the same reason as the net unit price: price
  // and value have to agree after rounding.
  if (ConversionOf(GetDocument()).Active) {
    return DivideByRate(GetConvertedGrossValue(), GetQuantity(), DecimalsOf(*FProduct));
  }
  return GetGrossUnitPrice();
}

void TRegInvoiceRecordBase::SetPriceType(unsigned type) {
  if (FProduct != nullptr) {
    // The basis is stored before the prices are recalculated, so that RecalculatePrices already
    // finds the new one.
    FProduct->PriceBasis = type;
    FProduct->RecalculatePrices();
  }
}

TRegInvoiceRecord::TRegInvoiceRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegInvoiceRecordBase(RyType::RegInvoiceRecord, owner, linkColumn, bare),
      ParentDataId(this, 0, 212),
      ProductId(this, 0, 213),
      QuantityId(this, 0, 214) {
  // The two numbers repeat the link columns given to ProductId and QuantityId above. Each row
  // class in this unit keeps the pairs equal; change one and the other has to follow.
  CreateProductAndQuantity(213, 214);
}

// The cast gives null when the row has no parent or sits in another kind of list. Discount and
// completeness below have their own answer for that case.
TRegularInvoice* TRegInvoiceRecord::GetInvoice() const {
  const auto* list = dynamic_cast<const TRegularInvoiceRecordsList*>(Parent);
  return list != nullptr ? list->GetInvoice() : nullptr;
}

double TRegInvoiceRecord::GetDiscount() const {
  const TRegularInvoice* invoice = GetInvoice();
  const TBasicInvoiceData* data = invoice != nullptr ? invoice->GetInvoiceData() : nullptr;
  return data != nullptr ? DiscountOfKind(invoice, data->DiscountMode) : 0.0;
}

int TRegInvoiceRecord::GetCalculationKind() const { return CalculationKindOf(GetInvoice()); }

// When the invoice data has SecondPartyVatIdOnly set, a product name is enough and Property464 may
// stay blank. Without an invoice or its data the stricter base rule applies.
bool TRegInvoiceRecord::IsComplete() const {
  const TRegularInvoice* invoice = GetInvoice();
  const TBasicInvoiceData* data = invoice != nullptr ? invoice->GetInvoiceData() : nullptr;
  if (data != nullptr && data->SecondPartyVatIdOnly) {
    return FProduct != nullptr && !FProduct->Name.IsBlank();
  }
  return TRegInvoiceRecordBase::IsComplete();
}

TOrderSpecificationItem::TOrderSpecificationItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegInvoiceRecordBase(RyType::OrderSpecificationItem, owner, linkColumn, bare),
      ParentDataId(this, 0, 2462),
      ProductId(this, 0, 2463),
      QuantityId(this, 0, 2464) {
  CreateProductAndQuantity(2463, 2464);
}

// Returns the base class, since the items list accepts any TBasicInvoice as its document, whereas
// the other rows look for one particular class.
TBasicInvoice* TOrderSpecificationItem::GetInvoice() const {
  const auto* list = dynamic_cast<const TOrderSpecificationItemsList*>(Parent);
  return list != nullptr ? list->GetInvoice() : nullptr;
}

int TOrderSpecificationItem::GetCalculationKind() const { return CalculationKindOf(GetInvoice()); }

TFiscalReceiptRecord::TFiscalReceiptRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegInvoiceRecordBase(RyType::FiscalReceiptRecord, owner, linkColumn, bare),
      ParentDataId(this, 0, 1782),
      ProductId(this, 0, 1783),
      QuantityId(this, 0, 1784) {
  CreateProductAndQuantity(1783, 1784);
}

TFiscalReceipt* TFiscalReceiptRecord::GetInvoice() const {
  const auto* list = dynamic_cast<const TFiscalReceiptRecordsList*>(Parent);
  return list != nullptr ? list->GetInvoice() : nullptr;
}

double TFiscalReceiptRecord::GetDiscount() const {
  const TFiscalReceipt* receipt = GetInvoice();
  const TBasicInvoiceData* data = receipt != nullptr ? receipt->GetInvoiceData() : nullptr;
  if (data == nullptr) {
    return 0.0;
  }
  // A receipt has no second party's discount: kind 1 takes the receipt's.
  const std::uint32_t kind = data->DiscountMode;
  // DiscountOf has no special case for 2, so it ends at the receipt's own discount. With mode 1
  // and a receipt discount of 5 the row gets 5, whatever discount the second party has.
  return DiscountOfKind(receipt, kind == 1 ? 2 : kind);
}

// ---- gross-only rows of receipts and margin invoices

namespace {

// A product with 0 price decimals is treated as having 2, so that a converted amount keeps its
// fraction. Only conversions and the unit price worked back from them use this; the calculation in
// GrossValueOfRow takes the stored decimals.
int GrossDecimalsOf(const TProduct& product) {
  const int decimals = DecimalsOf(product);
  return decimals == 0 ? 2 : decimals;
}

// The shared arithmetic of the two gross-only row classes.
template <typename TRow>
Currency GrossValueOfRow(const TRow& row) {
  // Starts from the gross price whatever the product's price basis says, because these rows know
  // no calculation kind. Net and VAT are by-products of the call and are thrown away.
  const TProduct* product = row.GetProduct();
  if (product == nullptr) {
    return Currency();
  }
  Currency net, vat, gross, unitPrice;
  CalcFromGrossPrice(GrossPriceOf(*product), RateOf(*product), row.GetQuantity(), row.GetDiscount(), net, vat, gross,
                     unitPrice, DecimalsOf(*product));
  return gross;
}

// Serves unit prices and row values alike, both at the decimals from GrossDecimalsOf. With no
// active conversion or no product the amount passes through unchanged.
template <typename TRow>
Currency ConvertedOfRow(const TRow& row, Currency amount) {
  const TConversion conversion = ConversionOf(row.GetInvoice());
  const TProduct* product = row.GetProduct();
  return conversion.Active && product != nullptr ? conversion.Alone(amount, GrossDecimalsOf(*product)) : amount;
}

void SetGrossPriceOf(TProduct* product, Currency price) {
  if (product != nullptr) {
    // The basis has to be gross before RecalculatePrices runs, otherwise the product would still
    // count as priced on its former basis while the new gross price is worked in.
    product->PriceBasis = 2U;
    product->GrossPrice = price;
    product->RecalculatePrices();
  }
}

// The same test as TRegInvoiceRecordBase::IsComplete, repeated because receipt and margin rows do
// not derive from that class.
bool HasNameAndSecondText(const TProduct* product) {
  return product != nullptr && !product->Property464.IsBlank() && !product->Name.IsBlank();
}

}  // namespace

TReceiptRecord::TReceiptRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingRecordBase(RyType::ReceiptRecord, owner, linkColumn, bare),
      ParentDataId(this, 0, 452),
      ProductId(this, 0, 453),
      QuantityId(this, 0, 454) {
  CreateProductAndQuantity(453, 454);
}

TReceipt* TReceiptRecord::GetInvoice() const {
  const auto* list = dynamic_cast<const TReceiptRecordsList*>(Parent);
  return list != nullptr ? list->GetInvoice() : nullptr;
}

// Unlike a fiscal receipt row, this one passes the mode on unchanged, so mode 1 does take the
// second party's discount.
double TReceiptRecord::GetDiscount() const { return DiscountOf(GetInvoice(), FProduct); }

void TReceiptRecord::SetDiscount(double discount) {
  if (FProduct != nullptr) {
    FProduct->Discount.SetValue(discount);
  }
}

void TReceiptRecord::SetGrossPrice(Currency price) { SetGrossPriceOf(FProduct, price); }

Currency TReceiptRecord::GetGrossPriceOfProduct() const {
  return FProduct != nullptr ? GrossPriceOf(*FProduct) : Currency();
}

Currency TReceiptRecord::GetConvertedGrossPriceOfProduct() const {
  return ConvertedOfRow(*this, GetGrossPriceOfProduct());
}

Currency TReceiptRecord::GetGrossValue() const { return GrossValueOfRow(*this); }

Currency TReceiptRecord::GetConvertedGrossValue() const { return ConvertedOfRow(*this, GetGrossValue()); }

bool TReceiptRecord::IsComplete() const { return HasNameAndSecondText(FProduct); }

Currency TReceiptRecord::GetDiscountedGrossPrice() const {
  if (FProduct == nullptr) {
    return Currency();
  }
  Currency price = GrossPriceOf(*FProduct);
  const TReceipt* receipt = GetInvoice();
  const TBasicInvoiceData* data = receipt != nullptr ? receipt->GetInvoiceData() : nullptr;
  // With mode 0 or no invoice data the stored price is returned without going through
  // ApplyDiscount, which changes its argument in place.
  if (data != nullptr && data->DiscountMode != 0U) {
    ApplyDiscount(price, DecimalsOf(*FProduct), GetDiscount());
  }
  return price;
}

// With an active conversion the result is the converted value divided by the quantity, discount
// included. Otherwise it is the product's gross price as stored; GetDiscountedGrossPrice is the
// getter that takes the discount off.
Currency TReceiptRecord::GetGrossUnitPriceFromValue() const {
  if (FProduct == nullptr) {
    return Currency();
  }
  if (ConversionOf(GetInvoice()).Active) {
    return DivideByRate(GetConvertedGrossValue(), GetQuantity(), GrossDecimalsOf(*FProduct));
  }
  return GrossPriceOf(*FProduct);
}

// Behaves like TReceiptRecord and shares its helpers, so a change to GrossValueOfRow,
// ConvertedOfRow or SetGrossPriceOf affects both kinds of document.
TMarginInvoiceRecord::TMarginInvoiceRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingRecordBase(RyType::MarginInvoiceRecord, owner, linkColumn, bare),
      ParentDataId(this, 0, 572),
      ProductId(this, 0, 573),
      QuantityId(this, 0, 574) {
  CreateProductAndQuantity(573, 574);
}

TMarginInvoice* TMarginInvoiceRecord::GetInvoice() const {
  const auto* list = dynamic_cast<const TMarginInvoiceRecordsList*>(Parent);
  return list != nullptr ? list->GetInvoice() : nullptr;
}

double TMarginInvoiceRecord::GetDiscount() const { return DiscountOf(GetInvoice(), FProduct); }

void TMarginInvoiceRecord::SetDiscount(double discount) {
  if (FProduct != nullptr) {
    FProduct->Discount.SetValue(discount);
  }
}

void TMarginInvoiceRecord::SetGrossPrice(Currency price) { SetGrossPriceOf(FProduct, price); }

Currency TMarginInvoiceRecord::GetGrossPriceOfProduct() const {
  return FProduct != nullptr ? GrossPriceOf(*FProduct) : Currency();
}

Currency TMarginInvoiceRecord::GetGrossValue() const { return GrossValueOfRow(*this); }

Currency TMarginInvoiceRecord::GetConvertedGrossPriceOfProduct() const {
  return ConvertedOfRow(*this, GetGrossPriceOfProduct());
}

Currency TMarginInvoiceRecord::GetConvertedGrossValue() const { return ConvertedOfRow(*this, GetGrossValue()); }

bool TMarginInvoiceRecord::IsComplete() const { return HasNameAndSecondText(FProduct); }

// ---- gross-only lists

namespace {

// Each row not deleted takes the price list; one without a price basis
// becomes gross-priced.
int ApplyGrossPriceList(TStockManagingRecordsListBase& list, const TPriceList* priceList) {
  // Walks all rows and skips the deleted ones itself, where the sums further down rely on the
  // active index.
  for (int i = 0, count = list.GetCount(); i < count; ++i) {
    TStockManagingRecordBase* row = list.GetStockRecordAt(i);
    if (row == nullptr || row->Deleted || row->GetProduct() == nullptr) {
      continue;
    }
    TProduct* product = row->GetProduct();
    product->ApplyPriceList(priceList);
    if (product->PriceBasis == 0U) {
      product->PriceBasis = 2U;
      product->RecalculatePrices();
    }
  }
  // The number of rows in the list, deleted and skipped ones included, not the number that took a
  // price. The other methods of this unit that update a list's prices and return an int do the
  // same.
  return list.GetCount();
}

// The amount is a pointer to a getter of the row class, so one loop serves plain and converted
// totals. Rows are added up after their own rounding, and a list without active rows gives 0.
template <typename TList, typename TAmount>
Currency SumActiveRows(const TList& list, TAmount amount) {
  Currency sum;
  for (int i = 0, count = list.GetActiveCount(); i < count; ++i) {
    if (const auto* row = list.GetActiveRecordAt(i)) {
      sum += (row->*amount)();
    }
  }
  return sum;
}

// True for a list without active rows, so a caller that needs at least one row must test for that
// separately. Entries of another class come back as null and do not count as incomplete.
template <typename TList>
bool AllActiveRowsComplete(const TList& list) {
  for (int i = 0, count = list.GetActiveCount(); i < count; ++i) {
    const auto* row = list.GetActiveRecordAt(i);
    if (row != nullptr && !row->IsComplete()) {
      return false;
    }
  }
  return true;
}

}  // namespace

int TReceiptRecordsList::ApplyPriceList(const TPriceList* priceList) { return ApplyGrossPriceList(*this, priceList); }

TReceiptRecord* TReceiptRecordsList::GetRecordAt(int index) const {
  return dynamic_cast<TReceiptRecord*>(TBasicObjectList::GetItem(index));
}

TReceiptRecord* TReceiptRecordsList::GetActiveRecordAt(int index) const {
  return dynamic_cast<TReceiptRecord*>(TBasicObjectList::GetActiveItem(index));
}

// The list hangs below the invoice data and the data below the invoice, hence the two steps up.
// Data that stands alone has no parent, and the cast then gives null.
TReceipt* TReceiptRecordsList::GetInvoice() const {
  return Parent != nullptr ? dynamic_cast<TReceipt*>(Parent->Parent) : nullptr;
}

Currency TReceiptRecordsList::GetGrossTotal() const { return SumActiveRows(*this, &TReceiptRecord::GetGrossValue); }

Currency TReceiptRecordsList::GetConvertedGrossTotal() const {
  return SumActiveRows(*this, &TReceiptRecord::GetConvertedGrossValue);
}

bool TReceiptRecordsList::AreAllRowsComplete() const { return AllActiveRowsComplete(*this); }

int TMarginInvoiceRecordsList::ApplyPriceList(const TPriceList* priceList) {
  return ApplyGrossPriceList(*this, priceList);
}

TMarginInvoiceRecord* TMarginInvoiceRecordsList::GetRecordAt(int index) const {
  return dynamic_cast<TMarginInvoiceRecord*>(TBasicObjectList::GetItem(index));
}

TMarginInvoiceRecord* TMarginInvoiceRecordsList::GetActiveRecordAt(int index) const {
  return dynamic_cast<TMarginInvoiceRecord*>(TBasicObjectList::GetActiveItem(index));
}

TMarginInvoice* TMarginInvoiceRecordsList::GetInvoice() const {
  return Parent != nullptr ? dynamic_cast<TMarginInvoice*>(Parent->Parent) : nullptr;
}

Currency TMarginInvoiceRecordsList::GetGrossTotal() const {
  return SumActiveRows(*this, &TMarginInvoiceRecord::GetGrossValue);
}

Currency TMarginInvoiceRecordsList::GetConvertedGrossTotal() const {
  return SumActiveRows(*this, &TMarginInvoiceRecord::GetConvertedGrossValue);
}

// Counts a rate of exactly 0 and nothing else; the negative rates that ApplyVatSettings can store,
// -1 and -3, are not part of this sum.
Currency TMarginInvoiceRecordsList::GetGrossTotalOfZeroRate() const { return GetGrossForRate(0.0); }

bool TMarginInvoiceRecordsList::AreAllRowsComplete() const { return AllActiveRowsComplete(*this); }

Currency TMarginInvoiceRecordsList::GetGrossForRate(double rate) const {
  Currency sum;
  for (int i = 0, count = GetCount(); i < count; ++i) {
    const TMarginInvoiceRecord* row = GetRecordAt(i);
    // The rates are compared exactly, without tolerance, so the argument should be one that
    // GetVatRates or GetRateAt returned and not a value calculated or parsed elsewhere.
    if (row != nullptr && !row->Deleted && row->GetProduct() != nullptr && RateOf(*row->GetProduct()) == rate) {
      sum += row->GetGrossValue();
    }
  }
  return sum;
}

void TMarginInvoiceRecordsList::GetVatRates(std::vector<double>& rates) const {
  CollectVatRates(*this, rates, ProductRateOf);
}

int TMarginInvoiceRecordsList::GetRateCount() const {
  std::vector<double> rates;
  GetVatRates(rates);
  return static_cast<int>(rates.size());
}

// The rates are collected afresh on each call. Bound the index by GetRateCount and not by the
// result, as 0.0 can also be a real rate.
double TMarginInvoiceRecordsList::GetRateAt(int index) const {
  std::vector<double> rates;
  GetVatRates(rates);
  return RateAtOrZero(rates, index);
}

// ---- lists

int TRegularInvoiceRecordsListBase::ApplyPriceList(const TPriceList* priceList) {
  const int kind = GetCalculationKind();
  for (int i = 0, count = GetCount(); i < count; ++i) {
    TRegInvoiceRecordBase* row = GetRecordAt(i);
    TProduct* product = row != nullptr && row->IsNotDeleted() ? row->GetProduct() : nullptr;
    if (product == nullptr) {
      continue;
    }
    product->ApplyPriceList(priceList);
    // The document's kind outranks the price basis: kind 2 forces gross and kind 1 forces net,
    // while kind 3 only fills in a missing basis with gross. A product with basis 0 under kind 1
    // is set to 2 here and to 1 just below, so the order of the two tests matters.
    if (product->PriceBasis == 0U || kind == 2) {
      product->PriceBasis = 2U;
    }
    if (kind == 1) {
      product->PriceBasis = 1U;
    }
    // Runs for each product handled, even if the basis did not change, because the price list may
    // have changed the prices.
    product->RecalculatePrices();
  }
  return GetCount();
}

TRegInvoiceRecordBase* TRegularInvoiceRecordsListBase::GetRecordAt(int index) const {
  return dynamic_cast<TRegInvoiceRecordBase*>(TBasicObjectList::GetItem(index));
}

TRegInvoiceRecordBase* TRegularInvoiceRecordsListBase::GetActiveRecordAt(int index) const {
  return dynamic_cast<TRegInvoiceRecordBase*>(TBasicObjectList::GetActiveItem(index));
}

namespace {

using TRegularRowsAmounts = TRowsAmounts<TRegularInvoiceRecordsListBase, TRegInvoiceRecordBase>;

// The list's amounts: rows grouped under their product's rate; the amount the
// rows carry under kinds 1 and 2 is converted on its own.
TRegularRowsAmounts AmountsOf(const TRegularInvoiceRecordsListBase& list) {
  // The order is fixed by TRowAmounts: net, VAT, gross, then the converted three in the same
  // order. All six have the same type, so a swapped pair would compile and give wrong totals.
  static const TRegularRowsAmounts::TRowAmounts rowAmounts = {
      &TRegInvoiceRecordBase::GetNetValue,          &TRegInvoiceRecordBase::GetVatValue,
      &TRegInvoiceRecordBase::GetGrossValue,        &TRegInvoiceRecordBase::GetConvertedNetValue,
      &TRegInvoiceRecordBase::GetConvertedVatValue, &TRegInvoiceRecordBase::GetConvertedGrossValue};
  return TRegularRowsAmounts(list, list.GetCalculationKind(), ConversionOf(list.GetDocument()), rowAmounts,
                             ProductRateOf, true);
}

}  // namespace

// This getter and the totals and per-rate getters below build their own amounts object for each
// call, so an edit to a row or to the document shows up in the next one.
Currency TRegularInvoiceRecordsListBase::GetNetTotal() const { return AmountsOf(*this).NetTotal(); }
Currency TRegularInvoiceRecordsListBase::GetGrossTotal() const { return AmountsOf(*this).GrossTotal(); }
Currency TRegularInvoiceRecordsListBase::GetVatTotal() const { return AmountsOf(*this).VatTotal(); }
Currency TRegularInvoiceRecordsListBase::GetConvertedNetTotal() const { return AmountsOf(*this).ConvertedNetTotal(); }
Currency TRegularInvoiceRecordsListBase::GetConvertedGrossTotal() const {
  return AmountsOf(*this).ConvertedGrossTotal();
}
Currency TRegularInvoiceRecordsListBase::GetConvertedVatTotal() const { return AmountsOf(*this).ConvertedVatTotal(); }

// Asks each row's virtual IsComplete, so an invoice row's looser rule counts here. A list without
// active rows is complete.
bool TRegularInvoiceRecordsListBase::AreAllRowsComplete() const {
  for (int i = 0, count = GetActiveCount(); i < count; ++i) {
    const TRegInvoiceRecordBase* row = GetActiveRecordAt(i);
    if (row != nullptr && !row->IsComplete()) {
      return false;
    }
  }
  return true;
}

void TRegularInvoiceRecordsListBase::GetVatRates(std::vector<double>& rates) const {
  CollectVatRates(*this, rates, ProductRateOf);
}

unsigned TRegularInvoiceRecordsListBase::GetRateCount() const {
  std::vector<double> rates;
  GetVatRates(rates);
  return static_cast<unsigned>(rates.size());
}

double TRegularInvoiceRecordsListBase::GetRateAt(unsigned index) const {
  std::vector<double> rates;
  GetVatRates(rates);
  return RateAtOrZero(rates, index);
}

// The converted totals join in only while a conversion is active. Totals of 100, 23 and 123 give
// 123; with converted ones of 400, 92 and 492 the result is 492. At least three values are
// present, so the maximum is never taken of an empty vector.
double TRegularInvoiceRecordsListBase::GetLargestTotal() const {
  std::vector<double> totals = {GetNetTotal().ToDouble(), GetVatTotal().ToDouble(), GetGrossTotal().ToDouble()};
  if (ConversionOf(GetDocument()).Active) {
    totals.push_back(GetConvertedNetTotal().ToDouble());
    totals.push_back(GetConvertedVatTotal().ToDouble());
    totals.push_back(GetConvertedGrossTotal().ToDouble());
  }
  return MaxValue(totals);
}

Currency TRegularInvoiceRecordsListBase::GetNetForRate(double rate) const { return AmountsOf(*this).NetForRate(rate); }

Currency TRegularInvoiceRecordsListBase::GetVatForRate(double rate) const { return AmountsOf(*this).VatForRate(rate); }

Currency TRegularInvoiceRecordsListBase::GetGrossForRate(double rate) const {
  return AmountsOf(*this).GrossForRate(rate);
}

Currency TRegularInvoiceRecordsListBase::GetConvertedNetForRate(double rate) const {
  return AmountsOf(*this).ConvertedNetForRate(rate);
}

Currency TRegularInvoiceRecordsListBase::GetConvertedVatForRate(double rate) const {
  return AmountsOf(*this).ConvertedVatForRate(rate);
}

Currency TRegularInvoiceRecordsListBase::GetConvertedGrossForRate(double rate) const {
  return AmountsOf(*this).ConvertedGrossForRate(rate);
}

// The hook that decides what FillDescriptionLines lists for a row; a list class overrides it to
// show another text.
QString TRegularInvoiceRecordsListBase::DescriptionOf(const TRegInvoiceRecordBase& row) const {
  return row.GetProduct() != nullptr ? row.GetProduct()->Name.AsString() : QString();
}

// Returns the number of active rows, not of lines: two rows both named A with distinctOnly set
// give one line and the result 2. Lines the caller already had are cleared, and a row without
// product contributes an empty text.
int TRegularInvoiceRecordsListBase::FillDescriptionLines(QStringList& lines, bool distinctOnly) const {
  lines.clear();
  const int count = GetActiveCount();
  for (int i = 0; i < count; ++i) {
    const TRegInvoiceRecordBase* row = GetActiveRecordAt(i);
    if (row == nullptr) {
      continue;
    }
    const QString text = DescriptionOf(*row);
    if (!distinctOnly || !lines.contains(text)) {
      lines.append(text);
    }
  }
  return count;
}

// Touches active rows only. SetPriceType recalculates each product, so no further step is needed
// afterwards.
void TRegularInvoiceRecordsListBase::SetPriceTypeOfAll(unsigned type) {
  for (int i = 0, count = GetActiveCount(); i < count; ++i) {
    if (TRegInvoiceRecordBase* row = GetActiveRecordAt(i)) {
      row->SetPriceType(type);
    }
  }
}

TRegularInvoice* TRegularInvoiceRecordsList::GetInvoice() const {
  return Parent != nullptr ? dynamic_cast<TRegularInvoice*>(Parent->Parent) : nullptr;
}

int TRegularInvoiceRecordsList::GetCalculationKind() const { return CalculationKindOf(GetInvoice()); }

TBasicInvoice* TOrderSpecificationItemsList::GetInvoice() const {
  return Parent != nullptr ? dynamic_cast<TBasicInvoice*>(Parent->Parent) : nullptr;
}

int TOrderSpecificationItemsList::GetCalculationKind() const { return CalculationKindOf(GetInvoice()); }

int TOrderSpecificationItemsList::ApplyVatSettings(const TVatSettings& previous, const TVatSettings* next) {
  TVatSettings settings;
  // Explicit settings win. Otherwise they are read from the invoice's data, and without an invoice
  // or its data they keep their default-constructed values.
  if (next != nullptr) {
    settings = *next;
  } else if (const TBasicInvoice* invoice = GetInvoice(); invoice != nullptr && invoice->GetInvoiceData()) {
    const TBasicInvoiceData& data = *invoice->GetInvoiceData();
    settings.RateSource = data.VatCategory;
    settings.FixedRate = data.Property1871;
    settings.CalculationKind = CalculationKindOf(invoice);
    settings.UndefinedRates = data.Property1864;
    settings.Exempt = data.Property1866;
    // The invoice data supplies no default rate, so the one the caller passed in is carried over.
    settings.DefaultRate = previous.DefaultRate;
  }
  // Lets the loop leave VAT rates alone when only the calculation kind changed. DefaultRate takes
  // no part in the comparison, so a difference in that field alone does not count as a change.
  const bool sameRates = settings.UndefinedRates == previous.UndefinedRates && settings.Exempt == previous.Exempt &&
                         settings.RateSource == previous.RateSource && settings.FixedRate == previous.FixedRate;
  for (int i = 0, count = GetCount(); i < count; ++i) {
    TRegInvoiceRecordBase* row = GetRecordAt(i);
    TProduct* product = row != nullptr && !row->Deleted ? row->GetProduct() : nullptr;
    if (product == nullptr) {
      continue;
    }
    // A changed kind dictates the price basis only when it is 1 or 2; a change to kind 3 lets each
    // product keep the basis it has. This comes before the test for equal rates because
    // SetPriceType already recalculates the prices.
    if (settings.CalculationKind != previous.CalculationKind &&
        (settings.CalculationKind == 1 || settings.CalculationKind == 2)) {
      row->SetPriceType(static_cast<unsigned>(settings.CalculationKind));
    }
    if (sameRates) {
      continue;
    }
    // A product with Property471 set holds on to its rate, but only while the rates come from
    // source 0 and neither Exempt nor UndefinedRates overrides them.
    const bool keepsRate = product->Property471 && !settings.UndefinedRates && !settings.Exempt &&
                           settings.RateSource == 0;
    if (!keepsRate) {
      // The order gives the precedence: Exempt beats UndefinedRates, and both beat the rate
      // source. With both flags set the product gets -1; with neither, source 1 and a fixed rate
      // of 8 give 8. A source other than 0 or 1 leaves 0.
      double rate = 0.0;
      if (settings.Exempt) {
        rate = -1.0;
      } else if (settings.UndefinedRates) {
        rate = -3.0;
      } else if (settings.RateSource == 0) {
        rate = settings.DefaultRate;
      } else if (settings.RateSource == 1) {
        rate = settings.FixedRate;
      }
      product->VatRate.SetValue(rate);
    }
    // Also reached by products that kept their rate; only rows skipped earlier in the loop miss
    // it.
    product->RecalculatePrices();
  }
  return GetCount();
}

// A row without product does not count as nameless; only an existing product with a blank name
// does. Deleted rows are ignored.
bool TOrderSpecificationItemsList::HasRowWithoutName() const {
  for (int i = 0, count = GetCount(); i < count; ++i) {
    const TRegInvoiceRecordBase* row = GetRecordAt(i);
    if (row != nullptr && !row->Deleted && row->GetProduct() != nullptr && row->GetProduct()->Name.IsBlank()) {
      return true;
    }
  }
  return false;
}

TFiscalReceipt* TFiscalReceiptRecordsList::GetInvoice() const {
  return Parent != nullptr ? dynamic_cast<TFiscalReceipt*>(Parent->Parent) : nullptr;
}

// Fiscal receipts list the product's code in place of its name, so with distinctOnly set, rows are
// merged by equal code.
QString TFiscalReceiptRecordsList::DescriptionOf(const TRegInvoiceRecordBase& row) const {
  return row.GetProduct() != nullptr ? row.GetProduct()->Code.AsString() : QString();
}

TInvoiceChainItem::TInvoiceChainItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::InvoiceChainItem, owner, linkColumn, false, bare),
      DocumentNumber(this, QString(), 2482),
      Property2483(this, 0.0, 2483),
      InvoiceDataId(this, 0, 2484) {}

// Stops at the first item not deleted that lacks a document number; an empty list has none and
// gives false.
bool TInvoiceChainItemsList::HasBlankNumber() const {
  for (int i = 0, count = GetCount(); i < count; ++i) {
    const TInvoiceChainItem* item = GetItem(i);
    if (item != nullptr && !item->Deleted && item->DocumentNumber.IsBlank()) {
      return true;
    }
  }
  return false;
}

}  // namespace Rydataspace
