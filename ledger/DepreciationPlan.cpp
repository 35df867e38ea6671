#include "ledger/DepreciationPlan.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/DateTime.h"
#include "foundation/Rounding.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/TaxScale.h"
#include "ledger/ZkObjectTypes.h"

#include <algorithm>
#include <array>
#include <vector>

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

// The month that closes the charging period holding the month: quarterly (2)
// the end of its quarter, yearly (3) December. Monthly (1) and any other
// value close every month; 0 is a new asset's "nothing chosen yet" and
// charges monthly.
std::uint32_t PeriodEnd(std::uint32_t frequency, std::uint32_t month) {
  switch (frequency) {
    case 2:
      return (month + 2) / 3 * 3;
    case 3:
      return 12;
    default:
      return month;
  }
}

// One charge of the year: the month it falls in and the instalment due then,
// the months of its charging period from the first month on times a twelfth
// of the yearly amount, in whole grosze. A full quarter is a quarter of the
// yearly amount (equal quarterly instalments), a month a twelfth; a charging
// period cut by the first month charges the share of its months.
struct TCharge {
  std::uint32_t Month;
  Currency Due;
};

std::vector<TCharge> ChargesOfYear(std::uint32_t frequency, std::uint32_t first, Currency yearly) {
  std::vector<TCharge> charges;
  for (std::uint32_t start = first; start <= 12;) {
    const std::uint32_t end = PeriodEnd(frequency, start);
    charges.push_back({end, Round2(Div12(Times(end - start + 1, yearly)))});
    start = end + 1;
  }
  return charges;
}

// The charges of a year's total spread over its months from the first one
// on, as ChargesOfYear spreads a yearly amount over twelve: each period its
// share of the total, in whole grosze.
std::vector<TCharge> ChargesOfTotal(std::uint32_t frequency, std::uint32_t first, Currency total) {
  const std::int64_t yearMonths = 13 - static_cast<std::int64_t>(first);
  std::vector<TCharge> charges = ChargesOfYear(frequency, first, total);
  if (yearMonths != 12) {
    std::uint32_t start = first;
    for (TCharge& charge : charges) {
      charge.Due = Round2(Currency::FromRaw(Times(charge.Month - start + 1, total).Raw() / yearMonths));
      start = charge.Month + 1;
    }
  }
  return charges;
}

// The charges due before the month.
Currency DueBefore(const std::vector<TCharge>& charges, std::uint32_t month) {
  Currency due;
  for (const TCharge& charge : charges) {
    if (charge.Month < month) {
      due += charge.Due;
    }
  }
  return due;
}

// The share of a year's total that falls to `part` of its `of` months,
// rounded to whole grosze half away from zero in whole numbers (a half
// grosz held exactly is never lost to a binary fraction).
Currency ShareOfYear(Currency total, std::int64_t part, std::int64_t of) {
  const std::int64_t raw = Times(part, total).Raw() / of;
  constexpr std::int64_t grosz = Currency::Scale / 100;
  return Currency::FromRaw((raw >= 0 ? raw + grosz / 2 : raw - grosz / 2) / grosz * grosz);
}

// The unbooked charges that count (TFixedAsset::CountsCharge) of the
// asset's years before the year numbered yearNo.
Currency UnbookedBefore(const TFixedAsset& asset, std::uint32_t yearNo) {
  Currency total;
  for (const TDepreciationYear* other : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (other->Year >= yearNo || other->Months == nullptr) {
      continue;
    }
    for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*other->Months)) {
      if (!month->Booked && asset.CountsCharge(other->Year, month->MonthNo, false)) {
        total += month->Amount;
      }
    }
  }
  return total;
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
  const TDepreciationYear* year = GetDepreciationYear();
  const TFixedAsset* asset = year == nullptr ? nullptr : year->GetFixedAsset();
  // Months a former sale left without a charge are charges still to make.
  if (asset != nullptr && FirstMonthLeftUncharged(*year) != 0) {
    return false;
  }
  for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*this)) {
    // A month after the asset was sold is no charge left to book. While
    // the sale has no date, no month is known to come after it: the plan's
    // unbooked charges wait for their booking as those of an asset in use.
    if (asset != nullptr && !asset->CountsCharge(year->Year, month->MonthNo, true)) {
      continue;
    }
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

Currency TDepreciationYear::GetChargedTotal() const {
  if (Months == nullptr) {
    return Currency();
  }
  const TFixedAsset* asset = GetFixedAsset();
  if (asset == nullptr) {
    return Months->GetTotal();
  }
  Currency total;
  for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*Months)) {
    if (asset->CountsCharge(Year, month->MonthNo, month->Booked)) {
      total += month->Amount;
    }
  }
  return total;
}

Currency TDepreciationYear::GetAccumulatedDepreciation() const {
  const TFixedAsset* asset = GetFixedAsset();
  if (asset == nullptr || asset->Years == nullptr) {
    return GetChargedTotal();
  }
  Currency total = asset->PriorDepreciation;
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset->Years)) {
    if (year->Year <= static_cast<std::uint32_t>(Year)) {
      total += year->GetChargedTotal();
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

std::uint32_t FirstMonthLeftUncharged(const TDepreciationYear& year, bool soldBefore) {
  const TFixedAsset* asset = year.GetFixedAsset();
  if (asset == nullptr || year.Months == nullptr || asset->Years == nullptr ||
      asset->Method == DepreciationMethod::OneOff ||
      (!soldBefore && DateOf(asset->LiquidationDate) == ZeroDate)) {
    return 0;
  }
  const TDateTime firstCharge = asset->DepreciationStartDate;
  const int yearNo = static_cast<int>(static_cast<std::uint32_t>(year.Year));
  if (firstCharge == ZeroDate || yearNo < YearOf(firstCharge)) {
    return 0;
  }
  const std::uint32_t first = yearNo == YearOf(firstCharge) ? static_cast<std::uint32_t>(MonthOf(firstCharge)) : 1u;
  std::uint32_t run = 13;
  for (std::uint32_t m = 12; m >= first; --m) {
    const TDepreciationMonth* month = year.Months->FindMonth(m);
    if (month == nullptr || month->Booked || !static_cast<Currency>(month->Amount).IsZero()) {
      break;
    }
    run = m;
  }
  if (run > 12 || !asset->ChargesMonth(year.Year, run)) {
    return 0;
  }
  // Value is left beyond the charges the plan still holds up to this year:
  // the run is no plan that ended with the value used up. A later year's
  // charges do not count: a year made while the sale had no date may hold
  // what these months charge, and the run over the plan computes it again.
  const Currency left = asset->GetUndepreciatedValue() - UnbookedBefore(*asset, year.Year + 1);
  return left > Currency() ? run : 0;
}

namespace {

// How a year is computed: as the plan's last year, after every earlier one
// is booked (the user's recalculation, a year added), or as any year of the
// plan, the earlier years' unbooked charges counted as charged (the months
// a former sale took out, charged again).
enum class TYearOfPlan { Last, Any };

// The checks of a recalculation; on success the remainder is lowered by the
// unbooked months before the start month, which keep their amounts.
bool PrepareRecalculation(const TDepreciationYear& year, const TFixedAsset& asset, std::uint32_t start,
                          TYearOfPlan which, Currency& remainder) {
  if (which == TYearOfPlan::Last) {
    if (asset.Years->GetLastYear() != &year) {
      return false;
    }
    for (const TDepreciationYear* other : ActiveItems<TDepreciationYear>(*asset.Years)) {
      if (other != &year && other->Months != nullptr && !other->Months->IsFullyBooked()) {
        return false;
      }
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

// The amounts the year's months before the month hold, booked or not.
Currency HeldBefore(const TDepreciationMonthsList& months, std::uint32_t month) {
  Currency total;
  for (const TDepreciationMonth* held : ActiveItems<TDepreciationMonth>(months)) {
    if (held->MonthNo < month) {
      total += held->Amount;
    }
  }
  return total;
}

// The yearly amount of the year. Straight-line: the gross value times the
// rate and its multiplier. Declining balance (art. 22k): the net value at the
// start of the year times the rate and its multiplier, as long as that is not
// below the straight-line amount of the gross value times the bare rate; from
// the year it would be, the straight-line amount. The net value at the start
// of the year is the value not yet written off plus what this year has
// booked already (the earlier years are fully booked before a year is
// computed; their unbooked charges, `unbookedBefore`, are taken off where
// they are not); for a sold asset too, whose plan runs as though it were in
// use up to the month of the sale.
Currency YearlyAmount(const TFixedAsset& asset, const TDepreciationYear& year, Currency unbookedBefore) {
  const double rate = asset.Rate;
  const double effectiveRate = rate * static_cast<double>(asset.RateMultiplier);
  const std::uint32_t method = asset.Method;
  const Currency gross = asset.GetGrossValue();
  const Currency linear = RoundedProduct(gross, Currency(method == 1 ? effectiveRate : rate));
  if (method != 2) {
    return linear;
  }
  const Currency startOfYear =
      asset.GetUndepreciatedValue() + asset.GetBookedDepreciation(year.Year) - unbookedBefore;
  const Currency declining = RoundedProduct(startOfYear, Currency(effectiveRate));
  return declining < linear ? linear : declining;
}

// Sets to 0 the unbooked months from the month on (1-12).
void ClearUnbookedFrom(TDepreciationMonthsList& months, std::uint32_t from) {
  for (TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(months)) {
    if (!month->Booked && month->MonthNo >= from) {
      month->Amount = Currency();
    }
  }
}

// A sold or liquidated asset charges nothing after the month of its sale:
// the unbooked months from the month on (1-12) that come after it are set
// to 0. A booked one keeps the charge the book holds.
void ClearAfterLiquidation(const TFixedAsset& asset, TDepreciationYear& year, std::uint32_t from) {
  for (TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*year.Months)) {
    if (!month->Booked && month->MonthNo >= from && asset.IsMonthAfterLiquidation(year.Year, month->MonthNo)) {
      month->Amount = Currency();
    }
  }
}

// What a year's months held as a recalculation began: each month's amount
// (index 1-12), the months before its start and the whole year.
struct THeldYear {
  std::array<Currency, 13> Amounts{};
  Currency Before;
  Currency Whole;
};

THeldYear HeldYear(const TDepreciationMonthsList& months, std::uint32_t from) {
  THeldYear held;
  for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(months)) {
    const auto number = static_cast<std::uint32_t>(month->MonthNo);
    if (number >= 1 && number <= 12) {
      held.Amounts[number] = month->Amount;
    }
  }
  held.Before = HeldBefore(months, from);
  held.Whole = months.GetTotal();
  return held;
}

// The amounts the charges take out of the total, from the first charge on,
// with `remainder` left to write off and `monthsLeft` months in the year.
// When the plan ends this year, the charges stop at the one that uses the
// net value up. Monthly: the smallest number of monthly amounts covering
// it. Otherwise the first charge whose instalments, with the earlier ones',
// reach it; an instalment that rounds to 0 would never reach it and takes it
// at once. Each charge takes its instalment (no more than is left of the
// total); the last one takes the rest, so the year adds up to its total.
std::vector<TCharge> Instalments(const std::vector<TCharge>& charges, Currency total, Currency remainder,
                                 std::int64_t monthsLeft) {
  std::vector<TCharge> taken;
  if (total <= Currency() || charges.empty()) {
    return taken;
  }
  std::size_t lastCharge = charges.size() - 1;
  if (remainder <= total) {
    total = remainder;
    if (charges.size() == static_cast<std::size_t>(monthsLeft)) {
      const std::int64_t count =
          std::clamp<std::int64_t>(InstalmentCount(remainder, charges.front().Due), 1, monthsLeft);
      lastCharge = static_cast<std::size_t>(count - 1);
    } else {
      Currency due;
      for (lastCharge = 0; lastCharge + 1 < charges.size(); ++lastCharge) {
        due += charges[lastCharge].Due;
        if (charges[lastCharge].Due <= Currency() || due >= Round2(remainder)) {
          break;
        }
      }
    }
  }
  Currency left = total;
  for (std::size_t i = 0; i <= lastCharge; ++i) {
    const Currency amount = i == lastCharge ? left : std::min(charges[i].Due, left);
    taken.push_back({charges[i].Month, amount});
    left -= amount;
  }
  return taken;
}

// Whether the months before `from`, from the first one on, are one
// instalment repeated: the same amount in every month that closes a
// charging period, nothing in the others (no month changed by hand).
bool EvenBefore(const THeldYear& held, std::uint32_t frequency, std::uint32_t first, std::uint32_t from) {
  const std::vector<TCharge> periods = ChargesOfYear(frequency, first, Currency());
  for (std::uint32_t m = first; m < from; ++m) {
    const bool closes = std::any_of(periods.begin(), periods.end(), [m](const TCharge& c) { return c.Month == m; });
    const Currency expected = closes ? held.Amounts[periods.front().Month] : Currency();
    if (held.Amounts[m] != expected) {
      return false;
    }
  }
  return true;
}

// Whether the instalments are what the plan holds from `from` on.
bool HoldsInstalments(const THeldYear& held, const std::vector<TCharge>& taken, std::uint32_t from) {
  for (std::uint32_t m = from; m <= 12; ++m) {
    const auto charge = std::find_if(taken.begin(), taken.end(), [m](const TCharge& c) { return c.Month == m; });
    if (held.Amounts[m] != (charge == taken.end() ? Currency() : charge->Due)) {
      return false;
    }
  }
  return true;
}

// Writes the year's months from `from` on (the first charge's month in the
// first year, January otherwise, or the later start month of a
// recalculation). `first` is the month the year's charges begin with;
// `remainder` is what is left to write off; `held` is what the months held
// before a recalculation.
void SpreadYear(const TFixedAsset& asset, TDepreciationMonthsList& months, std::uint32_t first, std::uint32_t from,
                Currency yearly, Currency remainder, const THeldYear& held) {
  // A part of a year charges its share of the yearly amount in whole grosze.
  const std::int64_t yearMonths = 13 - static_cast<std::int64_t>(first);
  const std::int64_t monthsLeft = 13 - static_cast<std::int64_t>(from);
  Currency total = yearMonths == 12 ? yearly : Round2(Div12(Times(yearMonths, yearly)));
  std::vector<TCharge> charges = ChargesOfYear(asset.Frequency, first, yearly);
  std::vector<TCharge> taken;
  if (from > first) {
    // A recalculation from a later month (a value changed in the year's
    // course, art. 22n: the months before it at the old value, from it on
    // at the new). The old year is the one the plan holds, when its months
    // before the start are that year's own spread and it charges months
    // from the start on; otherwise (months typed by hand, months a sale
    // took out) the year as it is computed now. With another year now, the
    // months from the start take the new year's share of them (10/12 of
    // it from March), the last the rest of that share. With the same year,
    // they take what it leaves after the months before them: those months
    // as its spread charges them, or as the plan holds them when they hold
    // more; with nothing changed, the year comes out the same to the
    // grosz, the last charge carrying the rounding.
    Currency oldYear = total;
    Currency oldBefore = DueBefore(charges, from);
    if (held.Whole - held.Before > Currency()) {
      const Currency spread = DueBefore(ChargesOfTotal(asset.Frequency, first, held.Whole), from);
      if (spread == held.Before) {
        oldYear = held.Whole;
        oldBefore = spread;
      }
    }
    const bool valueChanged = oldYear != total;
    if (valueChanged) {
      // Another value from the start on: those months charge their share
      // of the year at the new value, whatever the months before charged.
      total = ShareOfYear(total, 13 - static_cast<std::int64_t>(from), yearMonths);
    } else {
      total -= std::max(oldBefore, held.Before);
    }
    charges.erase(std::remove_if(charges.begin(), charges.end(), [from](const TCharge& c) { return c.Month < from; }),
                  charges.end());
    taken = Instalments(charges, total, remainder, monthsLeft);
    // A year recalculated already at the value it has now (the months
    // before the start even, those from it its instalments out of what the
    // year leaves) stays as it is: a recalculation with nothing changed
    // since never moves the year. A year still holding the old value's
    // spread is no such year, though a last month alone would look it.
    if (!valueChanged && held.Whole > held.Before && EvenBefore(held, asset.Frequency, first, from)) {
      const std::vector<TCharge> kept = Instalments(charges, held.Whole - held.Before, remainder, monthsLeft);
      if (HoldsInstalments(held, kept, from)) {
        taken = kept;
      }
    }
  } else {
    taken = Instalments(charges, total, remainder, monthsLeft);
  }
  for (const TCharge& charge : taken) {
    if (TDepreciationMonth* month = months.FindMonth(charge.Month)) {
      month->Amount = charge.Due;
    }
  }
}

void ComputeYear(TDepreciationYear* year, bool recalculate, std::uint32_t startMonth, TYearOfPlan which) {
  TFixedAsset* asset = year == nullptr ? nullptr : year->GetFixedAsset();
  if (asset == nullptr || year->Months == nullptr || asset->Years == nullptr) {
    return;
  }
  TDepreciationMonthsList& months = *year->Months;
  // A sold or liquidated asset is computed as one in use; the months after
  // the month of its sale are cleared at the end.
  const Currency unbookedBefore = which == TYearOfPlan::Any ? UnbookedBefore(*asset, year->Year) : Currency();
  Currency remainder = asset->GetUndepreciatedValue() - unbookedBefore;
  if (recalculate && !PrepareRecalculation(*year, *asset, startMonth, which, remainder)) {
    return;
  }
  if (remainder <= Currency()) {
    // In a run over the plan, the earlier years' charges use the value up:
    // this year charges nothing from its start month on.
    if (recalculate && which == TYearOfPlan::Any) {
      ClearUnbookedFrom(months, startMonth);
    }
    return;
  }

  const TDateTime firstCharge = asset->DepreciationStartDate;
  const int yearNo = static_cast<int>(static_cast<std::uint32_t>(year->Year));
  if (yearNo < YearOf(firstCharge)) {
    return;  // nothing is charged before the first charge
  }
  const bool firstYear = yearNo == YearOf(firstCharge);
  const std::uint32_t clearFrom = recalculate ? startMonth : 1u;
  if (asset->Method == DepreciationMethod::OneOff) {
    // One-off: the whole value left in the month of the first charge, the
    // other unbooked months from clearFrom on emptied (a charge left in a
    // month the first charge was moved from). A recalculation from a later
    // month, or a charge month booked already (the book holds its amount),
    // leaves the plan as it is.
    const auto chargeMonth = static_cast<std::uint32_t>(MonthOf(firstCharge));
    TDepreciationMonth* month = firstYear ? months.FindMonth(chargeMonth) : nullptr;
    if (month != nullptr && !month->Booked && chargeMonth >= clearFrom) {
      ClearUnbookedFrom(months, clearFrom);
      month->Amount = remainder;
    }
    ClearAfterLiquidation(*asset, *year, clearFrom);
    return;
  }

  // The charges run from the first charge's month in the first year and
  // from January in a later one; a recalculation writes them from its start
  // month on.
  const std::uint32_t first = firstYear ? static_cast<std::uint32_t>(MonthOf(firstCharge)) : 1u;
  const std::uint32_t from = recalculate ? std::max(first, startMonth) : first;
  const Currency yearly = YearlyAmount(*asset, *year, unbookedBefore);
  const THeldYear held = HeldYear(months, from);
  if (recalculate) {
    ClearUnbookedFrom(months, startMonth);
  }
  SpreadYear(*asset, months, first, from, yearly, remainder, held);
  ClearAfterLiquidation(*asset, *year, clearFrom);
}

}  // namespace

void ComputeDepreciationYear(TDepreciationYear* year, bool recalculate, std::uint32_t startMonth) {
  ComputeYear(year, recalculate, startMonth, TYearOfPlan::Last);
}

void ComputeYearOfPlanFrom(TDepreciationYear& year, std::uint32_t startMonth) {
  ComputeYear(&year, true, startMonth, TYearOfPlan::Any);
}

}  // namespace Zkdataspace
