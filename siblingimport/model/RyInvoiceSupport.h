#pragma once
// What the invoice classes and their rows share: how a document's amounts
// pass into the other currency of its pair, the calculation kind and
// discount that apply to a row, and the lock on a document's kind.
//
// With home currency 1 an amount is divided by the exchange rate per unit,
// otherwise multiplied by it; a rate or unit not above 0 converts nothing.
// Inactive (no second currency) means the amounts stay as they are.
#include "foundation/Currency.h"
#include "foundation/VatArithmetic.h"
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyNumberFormat.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace Rydataspace {

class TProduct;

struct TConversion {
  bool Active = false;    // the document uses a second currency
  bool FromHome = false;  // its amounts are in the home currency: divide by the rate
  double Rate = 0.0;
  int Unit = 0;
  int Mode = 0;

  bool Usable() const { return Rate > 0.0 && Unit > 0; }

  // One amount, rounded to the decimals.
  Currency Alone(Currency amount, int decimals) const {
    if (!Usable()) {
      return amount;
    }
    return FromHome ? UnscaleAmount(amount, decimals, Rate, Unit) : ScaleAmount(amount, decimals, Rate, Unit);
  }

  // A net, VAT and gross triple of one VAT rate, by the conversion mode.
  void Together(Currency& net, Currency& vat, Currency& gross, double vatRate) const {
    if (!Usable()) {
      return;
    }
    if (FromHome) {
      UnscaleRecordAmounts(net, vat, gross, vatRate, Rate, Unit, Mode);
    } else {
      ScaleRecordAmounts(net, vat, gross, vatRate, Rate, Unit, Mode);
    }
  }
};

inline TConversion ConversionOf(const TStockManagingDocument* document) {
  TConversion conversion;
  const TBasicDocumentData* data = document != nullptr ? document->GetDocumentData() : nullptr;
  if (data != nullptr && document->UsesCurrencyConversion()) {
    conversion.Active = true;
    conversion.FromHome = data->Currency == 1U;
    conversion.Rate = data->ExchangeRate;
    conversion.Unit = data->ExchangeRateUnits;
    conversion.Mode = static_cast<int>(static_cast<std::uint32_t>(data->ConversionMode));
  }
  return conversion;
}

// The invoice's calculation kind (property 1860); 0 without invoice data.
inline int CalculationKindOf(const TBasicInvoice* invoice) {
  const TBasicInvoiceData* data = invoice != nullptr ? invoice->GetInvoiceData() : nullptr;
  return data != nullptr ? static_cast<int>(static_cast<std::uint32_t>(data->CalculationMode)) : 0;
}

// The discount the invoice's discount kind names for a row of the product:
// 3 the product's own, 1 the document's second party's, 0 none, any other
// the invoice's (property 1856). 0 without invoice data; the first form
// takes the kind given, the second the invoice's own (property 1857).
double DiscountOf(const TBasicInvoice* invoice, std::uint32_t kind, const TProduct* product);
double DiscountOf(const TBasicInvoice* invoice, const TProduct* product);
// The same rule from its parts: the second party's and the document's own
// discount stand for those of the invoice.
double DiscountOf(std::uint32_t kind, const TCustomer* secondParty, double ownDiscount, const TProduct* product);

// Sets the document kind and keeps it at that value from then on (a change
// to another kind leaves it as it was). Nothing without document data.
inline void LockDocumentKind(TBasicDocumentData* data, std::uint32_t kind) {
  LockDocumentKind(data, kind, [kind](std::uint32_t value) { return value == kind; });
}

// The distinct VAT rates of the list's rows not marked deleted, highest
// first, so the reserved negative codes come after every real rate. rateOf
// gives a row's rate and answers false for a row that has none.
template <typename TList, typename TRateOf>
void CollectVatRates(const TList& list, std::vector<double>& rates, TRateOf rateOf) {
  rates.clear();
  for (int i = 0, count = list.GetCount(); i < count; ++i) {
    const auto* row = list.GetRecordAt(i);
    double rate = 0.0;
    if (row == nullptr || row->Deleted || !rateOf(*row, rate)) {
      continue;
    }
    if (std::find(rates.begin(), rates.end(), rate) == rates.end()) {
      rates.push_back(rate);
    }
  }
  std::sort(rates.begin(), rates.end(), std::greater<double>());
}

// The rate at the index; 0.0 outside the list.
inline double RateAtOrZero(const std::vector<double>& rates, long long index) {
  return index >= 0 && static_cast<std::size_t>(index) < rates.size() ? rates[static_cast<std::size_t>(index)] : 0.0;
}

}  // namespace Rydataspace
