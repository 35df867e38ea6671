/*
 * Builds products and supplier assignments with their numbered properties, and keeps a product's
 * values within their rules. Setting the discount, either price or the VAT rate passes through a
 * change handler that may alter the value. RecalculatePrices is not tied to those handlers: it has
 * to be called after a price, the rate or the basis has changed. ApplyPriceList and AssignAsCopy
 * fill a product from elsewhere and contain no call to it either.
 */
#include "siblingimport/model/RyProducts.h"

#include "foundation/VatArithmetic.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyOrders.h"

namespace Rydataspace {

namespace {

const QByteArray Since340 = "RY340KRV19";
const QByteArray Mq140 = "MQ140KRV17";

}  // namespace

TProduct::TProduct(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare, bool referential)
    : TBasicDataObject(RyType::Product, owner, linkColumn, referential, bare),
      Name(this, QString(), 462),
      Property463(this, QString(), 463),
      Property464(this, QString(), 464),
      Discount(this, 0.0, 465),
      NetPrice(this, Currency(), 466),
      GrossPrice(this, Currency(), 467),
      VatRate(this, 0.0, 468),
      PriceBasis(this, 0, 469),
      PriceDecimals(this, 0, 470, "RY191KRV11"),
      Property471(this, false, 471, "RY260KRV13"),
      Code(this, QString(), 472, "RY260KRV13"),
      Property473(this, QString(), 473, Since340, Mq140),
      Property474(this, QString(), 474, Since340, Mq140),
      Property475(this, QString(), 475, Since340, Mq140),
      SourceProductId(this, 0, 476, Since340, Mq140),
      Property477(this, QString(), 477, Since340, Mq140),
      Property478(this, true, 478, Since340, Mq140) {
  if (!bare) {
    FSupplierAssignments = new TProductToSupplierAssignmentsList(this, 2283, 0);
  }
  // The handlers are set only now, so the defaults given above never pass through them. Each
  // lambda calls a virtual method, so a derived class can change a rule by overriding it.
  Discount.SetOnChange([this](double& value) { DiscountChanging(value); });
  NetPrice.SetOnChange([this](Currency& value) { NetPriceChanging(value); });
  GrossPrice.SetOnChange([this](Currency& value) { GrossPriceChanging(value); });
  VatRate.SetOnChange([this](double& value) { VatRateChanging(value); });
}

bool TProduct::IsDuplicateOf(const TBasicDataObject* other) const {
  const auto* product = dynamic_cast<const TProduct*>(other);
  if (product == nullptr) {
    return false;
  }
  if (Name.LowerCase() == product->Name.LowerCase()) {
    return true;
  }
  // Without this test two different products that both lack a code would count as duplicates,
  // since two empty codes agree.
  if (Code.IsBlank() || product->Code.IsBlank()) {
    return false;
  }
  return Code.LowerCase() == product->Code.LowerCase();
}

void TProduct::DiscountChanging(double& value) { ClampFraction(value); }

void TProduct::NetPriceChanging(Currency& /*value*/) {}

void TProduct::GrossPriceChanging(Currency& /*value*/) {}

void TProduct::VatRateChanging(double& value) { EnsureValidVatRate(value); }

void TProduct::RecalculatePrices() {
  const double rate = VatRate < 0.0 ? 0.0 : static_cast<double>(VatRate);
  const int decimals = PriceDecimals;
  Currency net;
  Currency vat;
  Currency gross;
  if (PriceBasis == 1U) {
    Currency grossUnitPrice;
    // Only the last result, the unit price, is kept; net, vat and gross are dropped. The product's
    // own Discount is not passed in, so it has no effect on the price.
    CalcFromNetPrice(NetPrice, rate, 1.0, 0.0, net, vat, gross, grossUnitPrice, decimals);
    GrossPrice = grossUnitPrice;
  } else if (PriceBasis == 2U) {
    Currency netUnitPrice;
    CalcFromGrossPrice(GrossPrice, rate, 1.0, 0.0, net, vat, gross, netUnitPrice, decimals);
    NetPrice = netUnitPrice;
  }
}

bool TProduct::HasName() const { return !Name.IsBlank(); }

void TProduct::ApplyPriceList(const TPriceList* priceList) {
  const TPriceListItemsList* items = priceList != nullptr ? priceList->GetItems() : nullptr;
  const TPriceListItem* item = items != nullptr ? items->FindByProductName(Name.AsString()) : nullptr;
  if (item == nullptr) {
    return;
  }
  // Both prices come from the item, so neither is worked out here; the product keeps its own
  // VatRate.
  NetPrice = static_cast<Currency>(item->NetPrice);
  GrossPrice = static_cast<Currency>(item->GrossPrice);
  PriceBasis = static_cast<std::uint32_t>(item->PriceBasis);
  PriceDecimals = static_cast<std::uint8_t>(item->PriceDecimals);
}

void TProduct::AssignAsCopy(const TProduct* source) {
  CopyValues(source, false, true);
  // These two steps must follow CopyValues, which would otherwise put the source's own values
  // back. The source is read without a test, so it must not be null.
  Property475.Clear();
  SourceProductId = source->Id;
}

TProductsDirItem::TProductsDirItem()
    : TBasicDataObject(RyType::ProductsDirItem, nullptr, 0, false), Property2272(this, 0, 2272) {}

TProductToSupplierAssignment::TProductToSupplierAssignment(TBasicDataObject* owner, std::uint16_t linkColumn,
                                                           bool bare)
    : TBasicDataObject(RyType::ProductToSupplierAssignment, owner, linkColumn, false, bare),
      SupplierId(this, 0, 2282),
      ProductId(this, 0, 2283) {
  if (!bare) {
    FSupplier = new TCustomer(this, 2282, false, true);
  }
}

}  // namespace Rydataspace
