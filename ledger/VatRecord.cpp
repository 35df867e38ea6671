/*
 * Keeps the VAT amounts of an entry's lines and the record of how each line's VAT came about.
 * Recalculate changes amounts only, while ComputeFrom, MarkTyped and MarkVatKept also set Made,
 * from which BaseMode tells whether the net or the gross value leads. The free functions work the
 * VAT out again without touching the line, so a stored amount can be compared with its rate. The
 * way from a line to its entry runs upward through the parents: list, record, entry.
 */
#include "ledger/VatRecord.h"

#include "foundation/Clock.h"
#include "foundation/VatArithmetic.h"
#include "ledger/BookItem.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

namespace {

// The entry that owns a VAT record: the record's parent.
TBookItem* BookItemOfRecord(const TBasicDataObject* record) {
  // The cast gives null when the parent is missing or is not an entry, so a free-standing record
  // or list simply has no entry.
  return record != nullptr ? dynamic_cast<TBookItem*>(record->Parent) : nullptr;
}

// The VAT Recalculate(mode) gives the line, the line left as it is.
Currency VatComputedFrom(const TVatItem& line, int mode) {
  // The calculation fills four results; they go into locals so that the line stays const, and only
  // the VAT is returned. At 23 %, a net of 100.00 and a gross of 123.00 both give 23.00. Unlike in
  // Recalculate, any mode other than FromGross counts as FromNet here.
  Currency net;
  Currency vat;
  Currency gross;
  Currency unitPrice;
  if (mode == TVatItem::FromGross) {
    CalcFromGrossPrice(line.Gross, line.Rate, 1, 0, net, vat, gross, unitPrice, 2);
  } else {
    CalcFromNetPrice(line.Net, line.Rate, 1, 0, net, vat, gross, unitPrice, 2);
  }
  return vat;
}

}  // namespace

TVatItem::TVatItem(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::VatItem, parent, linkColumn, false, bare),
      VatRecordId(this, 0, 262),
      Net(this, Currency(), 263),
      Rate(this, 23.0, 264),
      Vat(this, Currency(), 265),
      Gross(this, Currency(), 266),
      Property267(this, true, 267),
      Property268(this, 0, 268),
      Made(this, VatLineMade::NotKnown, 1050, "ZK670KRV19") {}

TBookItem* TVatItem::GetBookItem() const {
  return Parent != nullptr ? BookItemOfRecord(Parent->Parent) : nullptr;
}

void TVatItem::Recalculate(int mode) {
  Currency net = Net;
  Currency vat = Vat;
  Currency gross = Gross;
  Currency unitPrice;
  switch (mode) {
    case FromNet:
      CalcFromNetPrice(Net, Rate, 1, 0, net, vat, gross, unitPrice, 2);
      Net = net;
      Vat = vat;
      Gross = gross;
      break;
    case FromGross:
      CalcFromGrossPrice(Gross, Rate, 1, 0, net, vat, gross, unitPrice, 2);
      Net = net;
      Vat = vat;
      break;
    default:
      break;
  }
}

void TVatItem::ComputeFrom(int mode) {
  // Without this check an unknown mode would leave the amounts alone in Recalculate and still be
  // marked ComputedFromGross below.
  if (mode != FromNet && mode != FromGross) {
    return;
  }
  Recalculate(mode);
  Made = mode == FromNet ? VatLineMade::ComputedFromNet : VatLineMade::ComputedFromGross;
}

bool TVatItem::IsComputed() const {
  const std::uint32_t made = Made;
  return made == VatLineMade::ComputedFromNet || made == VatLineMade::ComputedFromGross;
}

int TVatItem::BaseMode() const {
  const std::uint32_t made = Made;
  return made == VatLineMade::ComputedFromGross || made == VatLineMade::TypedGrossLast ||
                 made == VatLineMade::KeptGrossLast
             ? FromGross
             : FromNet;
}

bool TVatItem::IsVatKept() const {
  const std::uint32_t made = Made;
  return made == VatLineMade::KeptNetLast || made == VatLineMade::KeptGrossLast;
}

void TVatItem::MarkTyped() {
  // BaseMode reads the old Made before it is overwritten, so the leading value survives:
  // ComputedFromGross becomes TypedGrossLast, and MarkVatKept then makes it KeptGrossLast. To
  // change which value leads, Made has to be set another way, as ComputeFrom does.
  Made = BaseMode() == FromGross ? VatLineMade::TypedGrossLast : VatLineMade::TypedNetLast;
}

void TVatItem::MarkVatKept() {
  Made = BaseMode() == FromGross ? VatLineMade::KeptGrossLast : VatLineMade::KeptNetLast;
}

Currency VatOfNet(const TVatItem& line) { return VatComputedFrom(line, TVatItem::FromNet); }

bool GrossIsNetPlusVat(const TVatItem& line) {
  return static_cast<Currency>(line.Gross) == static_cast<Currency>(line.Net) + static_cast<Currency>(line.Vat);
}

bool RateBearsNoTax(const TVatItem& line) { return static_cast<double>(line.Rate) <= 0; }

Currency VatOfGross(const TVatItem& line) { return VatComputedFrom(line, TVatItem::FromGross); }

bool VatFollowsRate(const TVatItem& line) {
  const Currency vat = line.Vat;
  if (RateBearsNoTax(line)) {
    return vat.IsZero();
  }
  // Rounding to the grosz can make the two ways differ, so either result is accepted. Whether net,
  // VAT and gross add up is not tested here; GrossIsNetPlusVat does that.
  return vat == VatOfNet(line) || vat == VatOfGross(line);
}

bool IsVatPeriodDate(TDateTime date) {
  if (date == 0) {
    return true;
  }
  const int year = YearOf(date);
  return year >= FirstVatDateYear && year <= LastVatDateYear;
}

TVatItemsList::TVatItemsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TVatItem, 19, 21>(parent, linkColumn, 0) {}

Currency TVatItemsList::Sum(TCurrencyProperty TVatItem::*amount, const double* rate) const {
  Currency sum;
  for (int i = 0; i < GetCount(); ++i) {
    const TVatItem* item = GetItem(i);
    if (item != nullptr && !item->Deleted && (rate == nullptr || item->Rate == *rate)) {
      sum += item->*amount;
    }
  }
  return sum;
}

Currency TVatItemsList::SumNet() const { return Sum(&TVatItem::Net, nullptr); }

Currency TVatItemsList::SumVat() const { return Sum(&TVatItem::Vat, nullptr); }

Currency TVatItemsList::SumGross() const { return Sum(&TVatItem::Gross, nullptr); }

TBookItem* TVatItemsList::GetBookItem() const { return BookItemOfRecord(Parent); }

void TVatItemsList::CollectRates(std::vector<double>& rates) const {
  rates.clear();
  for (int i = 0; i < GetCount(); ++i) {
    const TVatItem* item = GetItem(i);
    if (item == nullptr || item->Deleted) {
      continue;
    }
    const double rate = item->Rate;
    bool known = false;
    for (double seen : rates) {
      // Compares exactly, as Sum does, so a rate collected here finds its own lines again when
      // passed to the methods that sum at a rate.
      known = known || seen == rate;
    }
    if (!known) {
      rates.push_back(rate);
    }
  }
}

Currency TVatItemsList::SumNetAtRate(double rate) const { return Sum(&TVatItem::Net, &rate); }

Currency TVatItemsList::SumVatAtRate(double rate) const { return Sum(&TVatItem::Vat, &rate); }

Currency TVatItemsList::SumGrossAtRate(double rate) const { return Sum(&TVatItem::Gross, &rate); }

TVatRecord::TVatRecord(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::VatRecord, parent, linkColumn, false, bare),
      NoVatSettlement(this, false, 892),
      VatDate(this, Date(), 893),
      InvoiceDate(this, Date(), 894),
      Qualification(this, VatQualification::Domestic, 895),
      SpecialQualifications(this, VatSpecialQualification::Initial, 896, "ZK410KRV17"),
      SalesType(this, VatSalesType::Taxed, 897),
      Property898(this, 0, 898),
      SaleDate(this, Date(), 899, "ZK500KRV18"),
      ReceptionDate(this, Date(), 900, "ZK500KRV18") {
  // The list takes the record as its parent, which GetBookItem depends on when it climbs to the
  // entry; 262 is the column TVatItem declares for VatRecordId. Code that may meet a bare record
  // must test Items for null.
  if (!bare) {
    Items = new TVatItemsList(this, 262);
  }
}

}  // namespace Zkdataspace
