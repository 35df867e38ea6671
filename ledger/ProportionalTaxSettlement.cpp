#include "ledger/ProportionalTaxSettlement.h"

#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/ItemLists.h"
#include "ledger/TaxScale.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Zkdataspace {

namespace {

// amount × part / total, exact, rounded once to the grosz a half away from
// zero; 0 when the total is 0, so that the share of nothing never divides by
// zero.
Currency ShareOf(Currency amount, Currency part, Currency total) {
  return total.IsZero() ? Currency() : Currency::MulDivRounded(amount, part.Raw(), total.Raw(), 2);
}

}  // namespace

TVatItemsList& TProportionalTaxSettlement::GetVatItems() { return FVatItems; }

Currency TProportionalTaxSettlement::SettledPartOf(Currency total) const {
  switch (VatMode) {
    case Full:
      return total;
    case Proportional:
      return RoundedProduct(total, Currency(VatFraction));
    case UpToAmount:
      return ShareOf(total, GetSettledVat(), FVatItems.SumVat());
    default:
      return Currency();
  }
}

Currency TProportionalTaxSettlement::GetSettledNet() const { return SettledPartOf(FVatItems.SumNet()); }

Currency TProportionalTaxSettlement::GetSettledVat() const {
  const Currency vat = FVatItems.SumVat();
  return VatMode == UpToAmount ? std::min(vat, VatAmountLimit) : SettledPartOf(vat);
}

Currency TProportionalTaxSettlement::GetSettledGross() const { return SettledPartOf(FVatItems.SumGross()); }

Currency TProportionalTaxSettlement::GetUnsettledNet() const { return FVatItems.SumNet() - GetSettledNet(); }

Currency TProportionalTaxSettlement::GetUnsettledVat() const { return FVatItems.SumVat() - GetSettledVat(); }

Currency TProportionalTaxSettlement::GetBookBaseAmount() const {
  Currency base = FVatItems.SumNet();
  if (UnsettledVatRaisesCosts) {
    base += GetUnsettledVat();
  }
  return base;
}

Currency TProportionalTaxSettlement::GetBookSettledAmount() const {
  const Currency base = GetBookBaseAmount();
  switch (BookMode) {
    case Full:
      return base;
    case Proportional:
      return RoundedProduct(base, Currency(BookFraction));
    case UpToAmount:
      return std::min(base, BookAmountLimit);
    default:
      return Currency();
  }
}

Currency TProportionalTaxSettlement::GetBookUnsettledAmount() const {
  return GetBookBaseAmount() - GetBookSettledAmount();
}

void TProportionalTaxSettlement::ApplyToBookItem(TBookItem& entry) {
  if (FVatItems.GetActiveCount() == 0) {
    return;
  }
  entry.Amount = GetBookSettledAmount();
  TVatRecord* record = entry.VatRecord;
  if (record == nullptr || record->Items == nullptr) {
    return;  // an entry made bare has no VAT part to write
  }
  DiscardInsertedItems(*record->Items);
  // An entry outside a book has no book setting to follow: only the mode
  // decides then.
  const TBook* book = entry.GetBook();
  const bool noSettlement = VatMode == None || (book != nullptr && !book->VatTaxable);
  record->NoVatSettlement = noSettlement;
  if (noSettlement) {
    return;
  }

  std::vector<double> rates;
  FVatItems.CollectRates(rates);
  const Currency settledNet = GetSettledNet();
  const Currency settledVat = GetSettledVat();
  const Currency sumNet = FVatItems.SumNet();
  const Currency sumVat = FVatItems.SumVat();
  Currency restNet = settledNet;
  Currency restVat = settledVat;
  for (std::size_t i = 0; i < rates.size(); ++i) {
    TVatItem* line = record->Items->AddNewItem();
    if (line == nullptr) {
      return;  // no factory makes VAT lines: nothing more can be written
    }
    line->Inserted = true;
    line->Rate.SetValue(rates[i]);
    // The VAT is the settled share of the document's, not what the line's
    // net gives at its rate (half of an odd VAT is rounded on its own): it
    // stands as chosen, and a save computing it would move a grosz between
    // the VAT deducted and the VAT the entry's amount takes into the costs.
    line->Made = VatLineMade::KeptNetLast;
    const bool last = i + 1 == rates.size();
    const Currency net = last ? restNet : ShareOf(settledNet, FVatItems.SumNetAtRate(rates[i]), sumNet);
    const Currency vat = last ? restVat : ShareOf(settledVat, FVatItems.SumVatAtRate(rates[i]), sumVat);
    line->Net = net;
    line->Vat = vat;
    // A line's gross is its net and its VAT; a share of the document's
    // gross rounded on its own could miss their sum by a grosz.
    line->Gross = net + vat;
    restNet -= net;
    restVat -= vat;
  }
}

}  // namespace Zkdataspace
