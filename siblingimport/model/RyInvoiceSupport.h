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
#include <utility>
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

// The amounts of a list of invoice rows, as the calculation kind makes them:
// what the rows carry (net under kind 1, gross under kind 2, all three under
// kind 3) is summed over the active rows or over the rows of one VAT rate;
// what they do not carry is found per VAT rate from those sums, and a total
// is then the sum over the rates. Converted amounts: without a second
// currency the plain ones; under kind 3 the rows' converted amounts summed
// (rows that split over rates: each part converted apart, and the totals
// summed over the rates); otherwise the rate's three amounts converted together by the conversion
// mode, except that with convertGivenAlone the amount the rows carry (net
// under kind 1, gross under kind 2) is converted on its own.
//
// TList answers GetCount, GetRecordAt, GetActiveCount, GetActiveRecordAt and
// GetVatRates; rateOf gives the rate a row is grouped under and answers false
// for a row that has none (such a row counts under no rate).
template <class TList, class TRow>
class TRowsAmounts {
public:
  using TAmount = Currency (TRow::*)() const;
  // The row amounts summed: plain, then converted.
  struct TRowAmounts {
    TAmount Net, Vat, Gross, ConvertedNet, ConvertedVat, ConvertedGross;
  };

  using TRateOf = std::function<bool(const TRow&, double&)>;
  // The part of a row's amount that falls under a rate, for rows that count
  // under more than one rate: plain, then converted.
  using TAmountAt = Currency (TRow::*)(double) const;
  struct TRowAmountsAt {
    TAmountAt Net, Vat, Gross, ConvertedNet, ConvertedVat, ConvertedGross;
  };

  TRowsAmounts(const TList& list, int kind, const TConversion& conversion, const TRowAmounts& amounts,
               TRateOf rateOf, bool convertGivenAlone)
      : FList(list), FKind(kind), FConversion(conversion), FAmounts(amounts), FRateOf(std::move(rateOf)),
        FConvertGivenAlone(convertGivenAlone) {}
  // Rows whose amounts split over rates: the sums of one rate take every
  // row's part under it from amountsAt instead of grouping whole rows.
  TRowsAmounts(const TList& list, int kind, const TConversion& conversion, const TRowAmounts& amounts,
               const TRowAmountsAt& amountsAt)
      : FList(list), FKind(kind), FConversion(conversion), FAmounts(amounts), FConvertGivenAlone(false),
        FAmountsAt(amountsAt), FSplitsOverRates(true) {}

  Currency NetForRate(double rate) const {
    if (FKind == 2) {
      const Currency gross = GrossForRate(rate);
      return gross - VatFromGross(gross, rate);
    }
    return SumRowsOfRate(FAmounts.Net, rate);
  }

  Currency VatForRate(double rate) const {
    switch (FKind) {
      case 3:
        return SumRowsOfRate(FAmounts.Vat, rate);
      case 2:
        return VatFromGross(GrossForRate(rate), rate);
      case 1:
        return VatFromNet(NetForRate(rate), rate);
      default:
        return Currency();
    }
  }

  Currency GrossForRate(double rate) const {
    if (FKind == 1) {
      const Currency net = NetForRate(rate);
      return net + VatFromNet(net, rate);
    }
    return SumRowsOfRate(FAmounts.Gross, rate);
  }

  Currency ConvertedNetForRate(double rate) const { return Converted(0, rate); }
  Currency ConvertedVatForRate(double rate) const { return Converted(1, rate); }
  Currency ConvertedGrossForRate(double rate) const { return Converted(2, rate); }

  Currency NetTotal() const {
    return FKind == 2 ? SumRates(&TRowsAmounts::NetForRate) : SumRows(FAmounts.Net);
  }
  Currency VatTotal() const {
    return FKind == 3 ? SumRows(FAmounts.Vat) : SumRates(&TRowsAmounts::VatForRate);
  }
  Currency GrossTotal() const {
    return FKind == 1 ? SumRates(&TRowsAmounts::GrossForRate) : SumRows(FAmounts.Gross);
  }
  // A row that splits over two rates is converted once per part, each part
  // on its own rate's line; the converted totals are then the sums of those
  // lines, so that a document's total never differs from the sum of its VAT
  // lines by the rounding of a conversion.
  Currency ConvertedNetTotal() const {
    return RowByRow() ? SumRows(FAmounts.ConvertedNet) : SumRates(&TRowsAmounts::ConvertedNetForRate);
  }
  Currency ConvertedVatTotal() const {
    return RowByRow() ? SumRows(FAmounts.ConvertedVat) : SumRates(&TRowsAmounts::ConvertedVatForRate);
  }
  Currency ConvertedGrossTotal() const {
    return RowByRow() ? SumRows(FAmounts.ConvertedGross) : SumRates(&TRowsAmounts::ConvertedGrossForRate);
  }

private:
  // Converted totals are the rows' converted amounts summed: under kind 3,
  // when no row splits over rates.
  bool RowByRow() const { return FKind == 3 && !FSplitsOverRates; }

  // which: 0 net, 1 VAT, 2 gross.
  Currency Converted(int which, double rate) const {
    const Currency plain[] = {which == 0 ? NetForRate(rate) : Currency(), which == 1 ? VatForRate(rate) : Currency(),
                              which == 2 ? GrossForRate(rate) : Currency()};
    if (!FConversion.Active) {
      return plain[which];
    }
    if (FKind == 3) {
      const TAmount converted[] = {FAmounts.ConvertedNet, FAmounts.ConvertedVat, FAmounts.ConvertedGross};
      return SumRowsOfRate(converted[which], rate);
    }
    if (FConvertGivenAlone && ((FKind == 1 && which == 0) || (FKind == 2 && which == 2))) {
      return FConversion.Alone(plain[which], 2);
    }
    Currency net = NetForRate(rate);
    Currency vat = VatForRate(rate);
    Currency gross = GrossForRate(rate);
    FConversion.Together(net, vat, gross, rate);
    const Currency together[] = {net, vat, gross};
    return together[which];
  }

  Currency SumRows(TAmount amount) const {
    Currency sum;
    for (int i = 0, count = FList.GetActiveCount(); i < count; ++i) {
      if (const TRow* row = FList.GetActiveRecordAt(i)) {
        sum += (row->*amount)();
      }
    }
    return sum;
  }

  // The rows not deleted that are grouped under the rate, or, when rows split
  // over rates, every such row's part under it.
  Currency SumRowsOfRate(TAmount amount, double rate) const {
    const TAmountAt amountAt = FSplitsOverRates ? AmountAtOf(amount) : nullptr;
    Currency sum;
    for (int i = 0, count = FList.GetCount(); i < count; ++i) {
      const TRow* row = FList.GetRecordAt(i);
      if (row == nullptr || row->Deleted) {
        continue;
      }
      double rowRate = 0.0;
      if (FSplitsOverRates) {
        sum += amountAt != nullptr ? (row->*amountAt)(rate) : Currency();
      } else if (FRateOf(*row, rowRate) && rowRate == rate) {
        sum += (row->*amount)();
      }
    }
    return sum;
  }

  // The split form of one of the summed row amounts.
  TAmountAt AmountAtOf(TAmount amount) const {
    const std::pair<TAmount, TAmountAt> pairs[] = {
        {FAmounts.Net, FAmountsAt.Net},
        {FAmounts.Vat, FAmountsAt.Vat},
        {FAmounts.Gross, FAmountsAt.Gross},
        {FAmounts.ConvertedNet, FAmountsAt.ConvertedNet},
        {FAmounts.ConvertedVat, FAmountsAt.ConvertedVat},
        {FAmounts.ConvertedGross, FAmountsAt.ConvertedGross}};
    for (const auto& [plain, at] : pairs) {
      if (plain == amount) {
        return at;
      }
    }
    return nullptr;
  }

  Currency SumRates(Currency (TRowsAmounts::*amount)(double) const) const {
    std::vector<double> rates;
    FList.GetVatRates(rates);
    Currency sum;
    for (const double rate : rates) {
      sum += (this->*amount)(rate);
    }
    return sum;
  }

  const TList& FList;
  const int FKind;
  const TConversion FConversion;
  const TRowAmounts FAmounts;
  const TRateOf FRateOf;
  const bool FConvertGivenAlone;
  const TRowAmountsAt FAmountsAt{};
  const bool FSplitsOverRates = false;
};

}  // namespace Rydataspace
