#include "ledger/DepreciationPlan.h"

#include "foundation/DateTime.h"
#include "foundation/Rounding.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/TaxScale.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

namespace {

// The money rounding of computed amounts: two decimals, half away from zero.
Currency Round2(Currency value) { return Currency(RoundToDecimals(value.ToDouble(), 2)); }

// A twelfth of the amount, truncated toward zero at four decimals.
Currency Div12(Currency value) { return Currency::FromRaw(value.Raw() / 12); }

// n times the amount, through Currency's checked product: an amount beyond
// the range raises ECurrencyOverflow instead of wrapping.
Currency Times(std::int64_t n, Currency value) { return value * Currency(static_cast<double>(n)); }

// The smallest whole number of monthly amounts that covers the remainder: the
// quotient taken to four decimals, then rounded up. A monthly amount that
// rounds to 0 would leave no count at all; the whole remainder then goes in
// one instalment.
std::int64_t InstalmentCount(Currency remainder, Currency monthly) {
  if (monthly <= Currency()) {
    return 1;
  }
  // Currency's quotient: four decimals, truncated, range-checked.
  const std::int64_t quotient = (Round2(remainder) / monthly).Raw();
  return (quotient + Currency::Scale - 1) / Currency::Scale;
}

std::int64_t RoundUpToMultiple(std::int64_t n, std::int64_t step) { return (n + step - 1) / step * step; }

// Whether the month closes a charging period: quarterly (2) at the end of a
// quarter, yearly (3) in December. Monthly (1) and any other value close
// every month; 0 is a new asset's "nothing chosen yet" and charges monthly.
bool EndsChargingPeriod(std::uint32_t frequency, std::uint32_t month) {
  switch (frequency) {
    case 2:
      return month % 3 == 0;
    case 3:
      return month == 12;
    default:
      return true;
  }
}

}  // namespace

TDepreciationMonth::TDepreciationMonth(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::DepreciationMonth, parent, linkColumn, false, bare),
      MonthNo(this, 0, 872),
      Amount(this, Currency(), 873),
      Booked(this, false, 874),
      DepreciationYearId(this, 0, 875) {}

TDepreciationMonthsList::TDepreciationMonthsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TDepreciationMonth, 42, 40>(parent, linkColumn, 0) {
  TDepreciationMonthsList::CreateMonths();
}

TDepreciationMonthsList::TDepreciationMonthsList(TBasicDataObject* parent, std::uint16_t linkColumn, TEmpty)
    : TItemsListBase<TDepreciationMonth, 42, 40>(parent, linkColumn, 0) {}

void TDepreciationMonthsList::CreateMonths() { CreateTwelveMonths(*this, &TDepreciationMonth::MonthNo); }

Currency TDepreciationMonthsList::GetBookedTotal() const {
  Currency total;
  for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*this)) {
    if (month->Booked) {
      total += month->Amount;
    }
  }
  return total;
}

Currency TDepreciationMonthsList::GetTotal() const {
  Currency total;
  for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*this)) {
    total += month->Amount;
  }
  return total;
}

bool TDepreciationMonthsList::IsFullyBooked() const {
  for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*this)) {
    if (!static_cast<Currency>(month->Amount).IsZero() && !month->Booked) {
      return false;
    }
  }
  return true;
}

TDepreciationYear* TDepreciationMonthsList::GetDepreciationYear() const {
  return dynamic_cast<TDepreciationYear*>(Parent);
}

TDepreciationMonth* TDepreciationMonthsList::FindMonth(std::uint32_t n) const {
  return FindActiveByNumber(*this, &TDepreciationMonth::MonthNo, n);
}

TDepreciationYear::TDepreciationYear(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::DepreciationYear, parent, linkColumn, false, bare),
      Year(this, 0, 852),
      FixedAssetId(this, 0, 853) {
  if (!bare) {
    Months = new TDepreciationMonthsList(this, 875);
  }
}

TDepreciationYear::TDepreciationYear(TToLoad)
    : TBasicDataObject(ZkType::DepreciationYear, nullptr, 0, false, false),
      Year(this, 0, 852),
      FixedAssetId(this, 0, 853) {
  Months = new TDepreciationMonthsList(this, 875, TDepreciationMonthsList::TEmpty{});
}

TDepreciationYear* TDepreciationYear::NewToLoad() { return new TDepreciationYear(TToLoad{}); }

TFixedAsset* TDepreciationYear::GetFixedAsset() const {
  return Parent == nullptr ? nullptr : dynamic_cast<TFixedAsset*>(Parent->Parent);
}

Currency TDepreciationYear::GetAccumulatedDepreciation() const {
  const TFixedAsset* asset = GetFixedAsset();
  if (asset == nullptr || asset->Years == nullptr) {
    return Months == nullptr ? Currency() : Months->GetTotal();
  }
  Currency total = asset->PriorDepreciation;
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset->Years)) {
    if (year->Year <= static_cast<std::uint32_t>(Year) && year->Months != nullptr) {
      total += year->Months->GetTotal();
    }
  }
  return total;
}

TDepreciationYearsList::TDepreciationYearsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TDepreciationYear, 41, 39>(parent, linkColumn, 0) {}

TBasicDataObject* TDepreciationYearsList::AddItemToLoad() {
  TDepreciationYear* year = TDepreciationYear::NewToLoad();
  AddItem(year);
  return year;
}

bool TDepreciationYearsList::AreAllYearsBooked() const {
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*this)) {
    if (year->Months != nullptr && !year->Months->IsFullyBooked()) {
      return false;
    }
  }
  return true;
}

TDepreciationYear* TDepreciationYearsList::FindYear(std::uint32_t y) const {
  return FindActiveByNumber(*this, &TDepreciationYear::Year, y);
}

TDepreciationYear* TDepreciationYearsList::GetLastYear() const {
  return FindActiveWithHighestNumber(*this, &TDepreciationYear::Year);
}

TDepreciationYear* TDepreciationYearsList::GetPreviousYear(std::uint32_t y) const {
  TDepreciationYear* previous = nullptr;
  for (TDepreciationYear* year : ActiveItems<TDepreciationYear>(*this)) {
    if (year->Year < y && (previous == nullptr || year->Year > static_cast<std::uint32_t>(previous->Year))) {
      previous = year;
    }
  }
  return previous;
}

namespace {

// The checks of a recalculation; on success the remainder is lowered by the
// unbooked months before the start month, which keep their amounts.
bool PrepareRecalculation(const TDepreciationYear& year, const TFixedAsset& asset, std::uint32_t start,
                          Currency& remainder) {
  if (asset.Years->GetLastYear() != &year) {
    return false;
  }
  for (const TDepreciationYear* other : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (other != &year && other->Months != nullptr && !other->Months->IsFullyBooked()) {
      return false;
    }
  }
  if (start < 1 || start > 12) {
    return false;
  }
  for (std::uint32_t m = start; m <= 12; ++m) {
    if (const TDepreciationMonth* month = year.Months->FindMonth(m); month != nullptr && month->Booked) {
      return false;
    }
  }
  for (std::uint32_t m = 1; m < start; ++m) {
    if (const TDepreciationMonth* month = year.Months->FindMonth(m); month != nullptr && !month->Booked) {
      remainder -= month->Amount;
    }
  }
  return true;
}

}  // namespace

void ComputeDepreciationYear(TDepreciationYear* year, bool recalculate, std::uint32_t startMonth) {
  TFixedAsset* asset = year == nullptr ? nullptr : year->GetFixedAsset();
  if (asset == nullptr || year->Months == nullptr || asset->Years == nullptr) {
    return;
  }
  TDepreciationMonthsList& months = *year->Months;
  Currency remainder = asset->GetNetValue();
  if (recalculate && !PrepareRecalculation(*year, *asset, startMonth, remainder)) {
    return;
  }
  if (remainder <= Currency()) {
    return;
  }

  const TDateTime firstCharge = asset->DepreciationStartDate;
  const bool firstYear = static_cast<int>(static_cast<std::uint32_t>(year->Year)) == YearOf(firstCharge);
  const std::uint32_t method = asset->Method;
  if (method == 3) {
    // One-off: the whole net value in the month of the first charge.
    if (firstYear) {
      if (TDepreciationMonth* month = months.FindMonth(static_cast<std::uint32_t>(MonthOf(firstCharge)))) {
        month->Amount = remainder;
      }
    }
    return;
  }

  const double rate = asset->Rate;
  const double effectiveRate = rate * static_cast<double>(asset->RateMultiplier);
  const Currency gross = asset->GetGrossValue();
  const Currency linear = RoundedProduct(gross, Currency(method == 1 ? effectiveRate : rate));
  Currency yearly = linear;
  if (method == 2 && remainder >= linear) {
    yearly = RoundedProduct(remainder, Currency(effectiveRate));
  }
  Currency monthly = Round2(Div12(yearly));

  std::uint32_t first = 1;
  std::int64_t count = 12;
  if (firstYear || recalculate) {
    first = firstYear ? static_cast<std::uint32_t>(MonthOf(firstCharge)) : startMonth;
    count = 13 - static_cast<std::int64_t>(first);
    if (count != 12) {
      yearly = Div12(Times(count, yearly));
    }
  } else if (remainder < linear) {
    count = InstalmentCount(remainder, monthly);
    if (count == 1) {
      monthly = remainder;
    }
    yearly = remainder;
  }

  const std::uint32_t frequency = asset->Frequency;
  if (frequency == 2) {
    count = RoundUpToMultiple(count, 3);
  } else if (frequency == 3) {
    count = RoundUpToMultiple(count, 12);
  }
  if (yearly > remainder) {
    yearly = remainder;
  }

  if (recalculate) {
    for (TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(months)) {
      if (!month->Booked && month->MonthNo >= startMonth) {
        month->Amount = Currency();
      }
    }
  }

  Currency left = yearly;
  Currency pending;
  std::int64_t k = 0;
  for (std::uint32_t m = first; m <= 12; ++m, ++k) {
    TDepreciationMonth* month = months.FindMonth(m);
    pending += monthly;
    if (pending > left) {
      pending = left;
    }
    if (k == count - 1) {
      if (month != nullptr) {
        month->Amount = left;
      }
      return;
    }
    if (EndsChargingPeriod(frequency, m)) {
      if (month != nullptr && !(recalculate && month->Booked)) {
        month->Amount = pending;
      }
      left -= pending;
      pending = Currency();
    }
  }
}

}  // namespace Zkdataspace
