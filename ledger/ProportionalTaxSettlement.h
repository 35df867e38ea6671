#pragma once
// TProportionalTaxSettlement: the split of a purchase that is settled only in
// part, computed from the VAT lines of its source document and written into a
// ledger entry.
//
// The entry editor's proportional settlement dialog creates one for each
// opening, fills its own list of source lines, chooses how much VAT is
// deducted (VatMode) and how much of the value goes to the ledger (BookMode),
// and applies it to the entry being edited. It is a working object: no type
// id, no properties, never stored. The caller owns it; it owns its source
// lines.
//
// Every part is the exact product rounded once to the grosz, a half away
// from zero: a fraction is taken as the decimal of four places the dialog
// gives it (a percentage of two decimals), a share of a total as the exact
// quotient of the two amounts. Shares of a total that is 0 count as 0
// instead of dividing by zero: a VAT limit against no VAT settles no net and
// no gross, and a rate whose total is 0 leaves everything to the last rate.
// Throws only the Currency range errors (ECurrencyOverflow, EConvertError).
#include "foundation/Currency.h"
#include "ledger/VatRecord.h"

#include <cstdint>

namespace Zkdataspace {

class TBookItem;

class TProportionalTaxSettlement {
public:
  // The modes of VatMode and BookMode.
  static constexpr std::int32_t Full = 0;
  static constexpr std::int32_t None = 1;
  static constexpr std::int32_t Proportional = 2;  // a fraction 0 .. 1
  static constexpr std::int32_t UpToAmount = 3;

  TProportionalTaxSettlement() = default;
  TProportionalTaxSettlement(const TProportionalTaxSettlement&) = delete;
  TProportionalTaxSettlement& operator=(const TProportionalTaxSettlement&) = delete;
  virtual ~TProportionalTaxSettlement() = default;

  // The VAT lines of the source document.
  virtual TVatItemsList& GetVatItems();
  // The net whose VAT is deducted; any mode outside 0, 2, 3 settles nothing.
  virtual Currency GetSettledNet() const;
  // The VAT deducted: all, the fraction, or at most the VAT limit.
  virtual Currency GetSettledVat() const;
  // The gross whose VAT is deducted, as GetSettledNet.
  virtual Currency GetSettledGross() const;
  virtual Currency GetUnsettledNet() const;
  virtual Currency GetUnsettledVat() const;
  // The net, plus the VAT not deducted when it raises costs.
  virtual Currency GetBookBaseAmount() const;
  // The amount for the ledger: the base, its fraction, at most the limit, or
  // nothing.
  virtual Currency GetBookSettledAmount() const;
  virtual Currency GetBookUnsettledAmount() const;
  // Writes the ledger amount into the entry and replaces the VAT lines of its
  // record with one line per rate of the source lines carrying the settled
  // net and VAT, split by the rates' shares with the last rate taking what
  // the rounding left, and a gross of the two added. Each line's VAT is held
  // as kept (VatLineMade): the settled share stands even where the line's
  // net does not give it at the rate, and the entry's save does not ask
  // about it until the line is changed. The record is marked as not settled,
  // and gets no lines, when VatMode is None or the entry's book keeps no
  // VAT. Nothing happens without an active source line.
  virtual void ApplyToBookItem(TBookItem& entry);

  std::int32_t VatMode = Full;
  std::int32_t BookMode = Full;
  bool UnsettledVatRaisesCosts = true;
  Currency VatAmountLimit;     // mode UpToAmount of the VAT
  double VatFraction = 1.0;    // mode Proportional of the VAT
  Currency BookAmountLimit;    // mode UpToAmount of the ledger amount
  double BookFraction = 1.0;   // mode Proportional of the ledger amount

private:
  // The settled part of a total of the source lines under the VAT mode; a
  // limit settles the share of the total that the settled VAT is of all VAT.
  Currency SettledPartOf(Currency total) const;

  TVatItemsList FVatItems;
};

}  // namespace Zkdataspace
