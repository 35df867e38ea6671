#include "ledger/DepreciationPlan.h"

#include "datacore/DateTimeProperties.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/PlanValueChange.h"
#include "foundation/DateTime.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/PlanMonthValues.h"
#include "ledger/LedgerCodes.h"
#include "ledger/TaxScale.h"
#include "ledger/YearRateProof.h"
#include "ledger/ZkObjectTypes.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace Zkdataspace {

namespace {

// The money rounding of computed amounts: two decimals, an exact half away
// from zero (a charge of 256,025 is 256,03, never a double's 256,02).
Currency Round2(Currency value) { return value.Rounded(2); }

// n/d of the amount in whole grosze, formed exactly and rounded once.
Currency ShareOf(Currency value, std::int64_t n, std::int64_t d) { return Currency::MulDivRounded(value, n, d, 2); }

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
    charges.push_back({end, ShareOf(yearly, end - start + 1, 12)});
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
      charge.Due = ShareOf(total, charge.Month - start + 1, yearMonths);
      start = charge.Month + 1;
    }
  }
  return charges;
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

bool KeptAsTyped(const TDepreciationMonth& month) { return month.Typed && !month.Booked; }

void KeepRateOfYear(TDepreciationYear& year, TRateSetting setting, Currency gross) {
  // A known rate always stores a multiplier above 0: 0 % is a rate, and
  // 0 / 0 is what a year of an earlier format holds.
  year.Rate.SetValue(std::max(setting.Rate, 0.0));
  year.RateMultiplier.SetValue(setting.Multiplier > 0 ? setting.Multiplier : 1.0);
  year.GrossValue = gross;
}

TDepreciationMonth::TDepreciationMonth(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::DepreciationMonth, parent, linkColumn, false, bare),
      MonthNo(this, 0, 872),
      Amount(this, Currency(), 873),
      Booked(this, false, 874),
      DepreciationYearId(this, 0, 875),
      Typed(this, false, 1020, "ZK670KRV19") {}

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
      FixedAssetId(this, 0, 853),
      Rate(this, 0.0, 854, "ZK640KRV19"),
      RateMultiplier(this, 0.0, 855, "ZK640KRV19"),
      GrossValue(this, Currency(), 856, "ZK640KRV19"),
      RateKeptThrough(this, 0, 857, "ZK640KRV19"),
      MonthValues(this, QString(), 858, "ZK650KRV19") {
  if (!bare) {
    Months = new TDepreciationMonthsList(this, 875);
  }
}

TDepreciationYear::TDepreciationYear(TToLoad)
    : TBasicDataObject(ZkType::DepreciationYear, nullptr, 0, false, false),
      Year(this, 0, 852),
      FixedAssetId(this, 0, 853),
      Rate(this, 0.0, 854, "ZK640KRV19"),
      RateMultiplier(this, 0.0, 855, "ZK640KRV19"),
      GrossValue(this, Currency(), 856, "ZK640KRV19"),
      RateKeptThrough(this, 0, 857, "ZK640KRV19"),
      MonthValues(this, QString(), 858, "ZK650KRV19") {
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
    if (month != nullptr && KeptAsTyped(*month)) {
      continue;  // the user's amount: no charge the sale took out
    }
    if (month == nullptr || month->Booked || !static_cast<Currency>(month->Amount).IsZero()) {
      break;
    }
    run = m;
  }
  if (run > 12 || asset->IsMonthAfterLiquidation(year.Year, run)) {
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
// LastSplit: a later part of the plan's last year, computed after its
// earlier months were (a rate changed within the year): as Last, without
// the checks the first part made.
enum class TYearOfPlan { Last, Any, LastSplit };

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

// The yearly amount of the year. Straight-line: the gross value times the
// rate and its multiplier. Declining balance (art. 22k): the net value at the
// start of the year times the rate and its multiplier, as long as that is not
// below the straight-line amount of the gross value times the bare rate; from
// the year it would be, the straight-line amount. The net value at the start
// of the year is the value not yet written off plus what this year has
// booked already (the earlier years are fully booked before a year is
// computed; their unbooked charges, `unbookedBefore`, are taken off where
// they are not); for a sold asset too, whose plan runs as though it were in
// use up to the month of the sale. `less` is taken off the value (the
// amount of a value without its improvement).
Currency YearlyAmount(const TFixedAsset& asset, const TDepreciationYear& year, Currency unbookedBefore,
                      const TRateSetting& setting, Currency less = Currency()) {
  const double rate = setting.Rate;
  const double effectiveRate = rate * setting.Multiplier;
  const std::uint32_t method = asset.Method;
  const Currency gross = asset.GetGrossValue() - less;
  const Currency linear = RoundedProduct(gross, Currency(method == 1 ? effectiveRate : rate));
  if (method != 2) {
    return linear;
  }
  const Currency startOfYear =
      asset.GetUndepreciatedValue() + asset.GetBookedDepreciation(year.Year) - unbookedBefore - less;
  const Currency declining = RoundedProduct(startOfYear, Currency(effectiveRate));
  return declining < linear ? linear : declining;
}

// Sets to 0 the unbooked months from the month on (1-12); a month the user
// typed keeps its amount.
void ClearUnbookedFrom(TDepreciationMonthsList& months, std::uint32_t from) {
  for (TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(months)) {
    if (!month->Booked && !month->Typed && month->MonthNo >= from) {
      month->Amount = Currency();
    }
  }
}

// A sold or liquidated asset charges nothing after the month of its sale:
// the unbooked months from the month on (1-12) that come after it are set
// to 0. A booked one keeps the charge the book holds; a typed one keeps its
// amount, which counts nowhere while the sale stands (CountsCharge) and
// again once it is undone.
void ClearAfterLiquidation(const TFixedAsset& asset, TDepreciationYear& year, std::uint32_t from) {
  for (TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*year.Months)) {
    if (!month->Booked && !month->Typed && month->MonthNo >= from && asset.IsMonthAfterLiquidation(year.Year, month->MonthNo)) {
      month->Amount = Currency();
    }
  }
}

// What a year's months held as a recalculation began: each month's amount
// (index 1-12) and the whole year.
struct THeldYear {
  std::array<Currency, 13> Amounts{};
  Currency Whole;
};

THeldYear HeldYear(const TDepreciationMonthsList& months) {
  THeldYear held;
  for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(months)) {
    const auto number = static_cast<std::uint32_t>(month->MonthNo);
    if (number >= 1 && number <= 12) {
      held.Amounts[number] = month->Amount;
      held.Whole += month->Amount;
    }
  }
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

// A yearly amount the months of a plan year are charged at: Total over
// Months months (a whole year's amount over 12; the total of a first year
// begun later over the months it charges).
struct TYearRate {
  Currency Total;
  std::int64_t Months = 12;
};

// The charge of a charging period of `months` months at the rate, in whole
// grosze, as ChargesOfYear and ChargesOfTotal make it.
Currency DueAt(const TYearRate& rate, std::int64_t months) {
  return ShareOf(rate.Total, months, rate.Months);
}

// Twelve times the share of `months` months at the rate, in Currency's raw
// units: exact for a whole year's amount, so that the parts of a year add
// up before the year is rounded once (FromTwelfths).
std::int64_t TwelfthsAt(const TYearRate& rate, std::int64_t months) {
  return Times(months * 12, rate.Total).Raw() / rate.Months;
}

// A twelfth of the twelfths, rounded once to whole grosze half away from
// zero.
Currency FromTwelfths(std::int64_t twelfths) {
  constexpr std::int64_t grosz = Currency::Scale / 100;
  constexpr std::int64_t unit = 12 * grosz;
  return Currency::FromRaw((twelfths >= 0 ? twelfths + unit / 2 : twelfths - unit / 2) / unit * grosz);
}

// The rate of a year whose months, from the first one, are the even spread
// of their total (ChargesOfTotal: each charge its share, the months between
// charges empty, the last charge the rest): a year made at one value and
// not changed since. None for any other year (a value changed in the
// year's course, a month typed, a value used up in it, months a sale took
// out) and for a year with nothing charged.
std::optional<TYearRate> PlainRate(const std::array<Currency, 13>& amounts, std::uint32_t frequency,
                                   std::uint32_t first) {
  Currency total;
  for (std::uint32_t m = 1; m <= 12; ++m) {
    if (m < first && !amounts[m].IsZero()) {
      return std::nullopt;
    }
    total += amounts[m];
  }
  if (total <= Currency()) {
    return std::nullopt;
  }
  const std::vector<TCharge> charges = ChargesOfTotal(frequency, first, total);
  std::array<Currency, 13> spread{};
  Currency due;
  for (std::size_t i = 0; i + 1 < charges.size(); ++i) {
    spread[charges[i].Month] = charges[i].Due;
    due += charges[i].Due;
  }
  spread[charges.back().Month] = total - due;
  if (spread != amounts) {
    return std::nullopt;
  }
  return TYearRate{total, 13 - static_cast<std::int64_t>(first)};
}

// The month the charges of the plan year numbered yearNo begin with: the
// first charge's month in its year, January in a later one; 0 before it.
std::uint32_t FirstMonthOfYear(const TFixedAsset& asset, std::uint32_t yearNo) {
  const TDateTime firstCharge = asset.DepreciationStartDate;
  const int year = static_cast<int>(yearNo);
  if (year < YearOf(firstCharge)) {
    return 0;
  }
  return year == YearOf(firstCharge) ? static_cast<std::uint32_t>(MonthOf(firstCharge)) : 1u;
}

// The yearly amounts the plan shows a year's months may be charged at, the
// most direct first: the yearly amount now and the year as the plan held it
// when that is the even spread of one amount (the one exact for a whole
// year first), then every other year of the plan held as such a spread, the
// nearest first (the year before, then the year after, and so on), and last
// the yearly amount of the value without its improvement (`unimproved`, 0
// for none): what the months before an improvement were charged at. The
// yearly amounts of the rates the year's earlier months are charged at
// where a rate changed within it (`earlier`) follow the year's own.
std::vector<TYearRate> WitnessedRates(const TFixedAsset& asset, const TDepreciationYear& year, const THeldYear& held,
                                      std::uint32_t first, Currency yearly, Currency unimproved,
                                      const std::vector<Currency>& earlier) {
  std::vector<TYearRate> rates{{yearly, 12}};
  if (const std::optional<TYearRate> plain = PlainRate(held.Amounts, asset.Frequency, first)) {
    rates.insert(plain->Months == 12 ? rates.begin() : rates.end(), *plain);
  }
  for (const Currency amount : earlier) {
    rates.push_back({amount, 12});
  }
  std::vector<const TDepreciationYear*> others;
  for (const TDepreciationYear* other : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (other != &year && other->Months != nullptr && FirstMonthOfYear(asset, other->Year) != 0) {
      others.push_back(other);
    }
  }
  const auto distance = [&year](const TDepreciationYear* other) {
    const std::int64_t apart = static_cast<std::int64_t>(other->Year) - static_cast<std::int64_t>(year.Year);
    return std::make_pair(apart < 0 ? -apart : apart, apart > 0);
  };
  std::stable_sort(others.begin(), others.end(), [&distance](const TDepreciationYear* a, const TDepreciationYear* b) {
    return distance(a) < distance(b);
  });
  for (const TDepreciationYear* other : others) {
    const std::uint32_t otherFirst = FirstMonthOfYear(asset, other->Year);
    if (const std::optional<TYearRate> plain = PlainRate(HeldYear(*other->Months).Amounts, asset.Frequency, otherFirst)) {
      rates.push_back(*plain);
    }
  }
  if (unimproved > Currency()) {
    rates.push_back({unimproved, 12});
  }
  return rates;
}

bool SameRate(const TYearRate& a, const TYearRate& b) { return a.Total.Raw() * b.Months == b.Total.Raw() * a.Months; }

// A charging period of the year as the plan held it: its months, its
// charge, the yearly amount the charge was made at where that is known, and
// for a period whose amount is not known, the run of such periods it
// belongs to. Typed: a month of it holds what the user typed (KeptAsTyped).
struct THeldPeriod {
  std::uint32_t Start = 0;
  std::uint32_t End = 0;
  Currency Charge;
  std::optional<TYearRate> Rate;
  std::size_t Run = 0;
  bool Typed = false;

  std::int64_t Length() const { return static_cast<std::int64_t>(End) - static_cast<std::int64_t>(Start) + 1; }
};

// How the months of a run of periods whose yearly amount no rate shows
// count in the year (a period holding a month the user typed is none: it
// counts at the record's rates, MonthsBefore). Between: a run of unmarked
// months between two periods of one amount, which the plan never computes
// so (months an earlier format's plan holds as typed by hand without the
// mark this format keeps, or booked at another amount than the plan
// charged); it counts at that amount and takes out of the year what it
// holds, or the charges it stands for when it holds less, as a typed month
// does. Deduced: the one run the rates leave unexplained in a year held
// through December counts what the year's total leaves after the other
// periods (the year the plan held was the law's year of its values). Held:
// any other run counts what it holds (one a recalculation's start cuts, at
// the yearly amount now).
enum class TRunCounts { Between, Deduced, Held };

struct TUnknownRun {
  TRunCounts Counts = TRunCounts::Held;
  TYearRate Rate;             // Between: the amount of the periods around it
  std::int64_t Twelfths = 0;  // Deduced: twelve times its share of the year
  std::int64_t Months = 0;
  Currency HeldBefore;        // what its months before the start hold
  std::int64_t TwelfthsBefore = 0;
};

// What the months before a recalculation's start month hold of the law's
// year: twelve times their share of it, in Currency's raw units, and what
// they take out of it.
struct TMonthsBefore {
  std::int64_t Twelfths = 0;
  Currency Taken;
  // The months counted as they hold because no rate the plan shows
  // explains them: the value they were charged at is not known.
  std::vector<std::uint32_t> Untold;
  // The charging period `from` falls in, begun before it (a quarter, the
  // year of a yearly plan): its months before `from` are charged with it,
  // at the rates the record gives them (CutTwelfths), holding CutTaken.
  bool Cut = false;
  std::int64_t CutTwelfths = 0;
  Currency CutTaken;
};

// The months before `from` of the year as the plan held it, each period at
// the yearly amount it was charged at (for an improvement art. 22g ust. 17
// with art. 22h ust. 1 pkt 1: the months before the month after it was put
// into use at the value they were charged at): the rates the plan shows (WitnessedRates) name it for each
// period whose charge is theirs; a period the last charge of the year
// closes (it carries the rest) is charged at the amount of the one before
// it; the runs no rate names count as TRunCounts says. A period holding a
// month the user typed counts at the rates and values the record gives its
// months (`recordYearly`) and takes out of the year what it holds or,
// holding less, what those charge it: a month typed above the act's charge
// lowers the months after it, and the year stays the act's.
// A straight-line rate (times its multiplier) in force from a month of the
// year by the record of changes (a rate changed within the year).
struct TInForce {
  std::uint32_t FromMonth = 1;
  double Effective = 0;
};

TMonthsBefore MonthsBefore(const TFixedAsset& asset, const TDepreciationYear& year, const THeldYear& held,
                           std::uint32_t first, std::uint32_t from, Currency yearly, Currency unimproved,
                           const std::vector<Currency>& earlier, const std::array<Currency, 13>* recordYearly,
                           const std::vector<TInForce>& inForce) {
  const std::vector<TYearRate> rates = WitnessedRates(asset, year, held, first, yearly, unimproved, earlier);
  std::vector<THeldPeriod> periods;
  for (std::uint32_t start = first; start <= 12;) {
    THeldPeriod period;
    period.Start = start;
    period.End = PeriodEnd(asset.Frequency, start);
    for (std::uint32_t m = start; m <= period.End; ++m) {
      period.Charge += held.Amounts[m];
      const TDepreciationMonth* month = year.Months->FindMonth(m);
      period.Typed = period.Typed || (month != nullptr && KeptAsTyped(*month));
    }
    periods.push_back(period);
    start = period.End + 1;
  }
  // Twelve times the share of the period's months `first` through `last`
  // of the year at the rates the record gives them.
  const auto recordTwelfths = [&](std::uint32_t firstMonth, std::uint32_t last) {
    std::int64_t twelfths = 0;
    for (std::uint32_t m = firstMonth; m <= last; ++m) {
      twelfths += recordYearly != nullptr ? (*recordYearly)[m].Raw() : yearly.Raw();
    }
    return twelfths;
  };
  // The periods through the last one charged; the ones after it charge
  // nothing.
  std::size_t charged = periods.size();
  while (charged > 0 && periods[charged - 1].Charge.IsZero() && !periods[charged - 1].Typed) {
    --charged;
  }
  for (std::size_t i = 0; i < charged; ++i) {
    if (periods[i].Typed) {
      continue;
    }
    for (const TYearRate& rate : rates) {
      if (DueAt(rate, periods[i].Length()) == periods[i].Charge) {
        periods[i].Rate = rate;
        break;
      }
    }
  }
  // A booked period from a change of rate within the year on counts at the
  // rate in force in its month by the record, whatever the book holds: a
  // month booked before the change reached it keeps its booking, and the
  // year stays the law's (what it holds less is taken up by the months
  // after it).
  // Each at the value its month was charged from (ValuesOfMonths); a month
  // whose value the plan does not know counts as before.
  if (!inForce.empty()) {
    const std::vector<TMonthsValue> values = ValuesOfMonths(year);
    for (std::size_t i = 0; i < charged; ++i) {
      bool booked = true;
      for (std::uint32_t m = periods[i].Start; m <= periods[i].End && booked; ++m) {
        const TDepreciationMonth* month = year.Months->FindMonth(m);
        booked = month != nullptr && month->Booked;
      }
      const std::optional<Currency> value = ValueOfMonth(values, periods[i].Start);
      if (!booked || !value || *value <= Currency() || periods[i].Start < inForce.front().FromMonth) {
        continue;
      }
      for (const TInForce& rate : inForce) {
        if (rate.FromMonth <= periods[i].Start) {
          periods[i].Rate = TYearRate{RoundedProduct(*value, Currency(rate.Effective)), 12};
        }
      }
    }
  }
  const bool restJoins = charged >= 2 && !periods[charged - 1].Rate && !periods[charged - 1].Typed;
  if (restJoins) {
    periods[charged - 1].Rate = periods[charged - 2].Rate;
  }
  std::vector<TUnknownRun> runs;
  for (std::size_t i = 0; i < charged; ++i) {
    if (periods[i].Rate || periods[i].Typed) {
      continue;
    }
    const bool continues = i > 0 && !periods[i - 1].Rate && !periods[i - 1].Typed &&
                           ((periods[i - 1].Charge == periods[i].Charge && periods[i - 1].Length() == periods[i].Length()) ||
                            (restJoins && i == charged - 1));
    if (!continues) {
      runs.emplace_back();
    }
    periods[i].Run = runs.size() - 1;
    runs.back().Months += periods[i].Length();
  }
  // Runs between two periods of one amount, then the one run a year held
  // through December explains.
  std::size_t unexplained = 0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const auto runFirst = static_cast<std::size_t>(
        std::find_if(periods.begin(), periods.end(),
                     [&](const THeldPeriod& p) { return !p.Rate && !p.Typed && p.Run == r; }) -
        periods.begin());
    std::size_t runLast = runFirst;
    while (runLast + 1 < charged && !periods[runLast + 1].Rate && !periods[runLast + 1].Typed &&
           periods[runLast + 1].Run == r) {
      ++runLast;
    }
    if (runFirst > 0 && runLast + 1 < charged && periods[runFirst - 1].Rate && periods[runLast + 1].Rate &&
        SameRate(*periods[runFirst - 1].Rate, *periods[runLast + 1].Rate)) {
      runs[r].Counts = TRunCounts::Between;
      runs[r].Rate = *periods[runFirst - 1].Rate;
    } else {
      ++unexplained;
    }
  }
  if (runs.size() == 1 && unexplained == 1 && periods[charged - 1].End == 12) {
    std::int64_t known = 0;
    Currency runHeld;
    for (std::size_t i = 0; i < charged; ++i) {
      if (periods[i].Typed) {
        known += recordTwelfths(periods[i].Start, periods[i].End);
      } else if (periods[i].Rate) {
        known += TwelfthsAt(*periods[i].Rate, periods[i].Length());
      } else {
        runHeld += periods[i].Charge;
      }
    }
    const std::int64_t twelfths = 12 * held.Whole.Raw() - known;
    // The year held rounds each charge and itself: its parts may differ
    // from what the run holds by half a grosz for each.
    const std::int64_t tolerance = 12 * (Currency::Scale / 200) * static_cast<std::int64_t>(charged + 1);
    const std::int64_t apart = twelfths - 12 * runHeld.Raw();
    // A run before the last charge whose amounts give the year's total as
    // they stand counts them: they are exact, the share the total leaves
    // is only as exact as its rounding.
    const bool heldGivesTotal = periods[charged - 1].Rate && FromTwelfths(known + 12 * runHeld.Raw()) == held.Whole;
    if (!heldGivesTotal && apart <= tolerance && -apart <= tolerance) {
      runs.front().Counts = TRunCounts::Deduced;
      runs.front().Twelfths = twelfths;
    }
  }

  TMonthsBefore before;
  const TYearRate now{yearly, 12};
  for (std::size_t i = 0; i < periods.size() && periods[i].Start < from; ++i) {
    const THeldPeriod& period = periods[i];
    const std::uint32_t last = std::min(period.End, from - 1);
    const std::int64_t months = static_cast<std::int64_t>(last) - static_cast<std::int64_t>(period.Start) + 1;
    Currency heldBefore;
    for (std::uint32_t m = period.Start; m <= last; ++m) {
      heldBefore += held.Amounts[m];
    }
    // A period `from` cuts is charged at its end, after `from`: nothing of
    // it is booked, and its months before `from` count at the rates the
    // record gives them (where it tells them), whatever the period held.
    if (period.End >= from && recordYearly != nullptr) {
      before.Cut = true;
      for (std::uint32_t m = period.Start; m <= last; ++m) {
        before.CutTwelfths += (*recordYearly)[m].Raw();
      }
      before.CutTaken = heldBefore;
      before.Twelfths += before.CutTwelfths;
      before.Taken += heldBefore;
      continue;
    }
    if (period.Typed) {
      const std::int64_t twelfths = recordTwelfths(period.Start, last);
      before.Twelfths += twelfths;
      before.Taken += std::max(heldBefore, FromTwelfths(twelfths));
      continue;
    }
    if (i >= charged || period.Rate) {
      before.Twelfths += i >= charged ? 0 : TwelfthsAt(*period.Rate, months);
      before.Taken += heldBefore;
      continue;
    }
    TUnknownRun& run = runs[period.Run];
    run.HeldBefore += heldBefore;
    if (run.Counts == TRunCounts::Held && period.End < from) {
      for (std::uint32_t m = period.Start; m <= last; ++m) {
        if (!held.Amounts[m].IsZero()) {
          before.Untold.push_back(m);
        }
      }
    }
    switch (run.Counts) {
      case TRunCounts::Between:
        run.TwelfthsBefore += TwelfthsAt(run.Rate, months);
        break;
      case TRunCounts::Deduced:
        run.TwelfthsBefore += run.Twelfths / run.Months * months + run.Twelfths % run.Months * months / run.Months;
        break;
      case TRunCounts::Held:
        run.TwelfthsBefore += period.End >= from ? TwelfthsAt(now, months) : 12 * heldBefore.Raw();
        break;
    }
  }
  for (const TUnknownRun& run : runs) {
    before.Twelfths += run.TwelfthsBefore;
    before.Taken += run.Counts == TRunCounts::Between ? std::max(run.HeldBefore, FromTwelfths(run.TwelfthsBefore))
                                                     : run.HeldBefore;
  }
  return before;
}

// Writes the year's months from `from` on (the first charge's month in the
// first year, January otherwise, or the later start month of a
// recalculation). `first` is the month the year's charges begin with;
// `remainder` is what is left to write off; `held` is what the months held
// before a recalculation. From a later month the year is the law's year of
// its values: the months before `from` at the amount they were charged at
// (MonthsBefore), the months from it at the yearly amount now, the parts
// added and rounded once; the months from `from` take what the months
// before it leave of that year, each its charge at the yearly amount now,
// the last the rest. A month from `from` on that the user typed keeps its
// amount and takes out of the year what it holds or, holding less, the
// charge the plan makes in it; the others share what is left, the last
// not typed taking the rest.
void SpreadYear(const TFixedAsset& asset, TDepreciationYear& year, std::uint32_t first, std::uint32_t from,
                Currency yearly, Currency unimproved, Currency remainder, const THeldYear& held,
                std::vector<std::uint32_t>* untold, const std::vector<Currency>& earlier,
                const std::array<Currency, 13>* recordYearly, const std::vector<TInForce>& inForce) {
  const std::int64_t yearMonths = 13 - static_cast<std::int64_t>(first);
  const std::int64_t monthsLeft = 13 - static_cast<std::int64_t>(from);
  // A part of a year charges its share of the yearly amount in whole grosze.
  Currency total = yearMonths == 12 ? yearly : ShareOf(yearly, yearMonths, 12);
  std::vector<TCharge> charges = ChargesOfYear(asset.Frequency, first, yearly);
  if (from > first) {
    const TMonthsBefore before =
        MonthsBefore(asset, year, held, first, from, yearly, unimproved, earlier, recordYearly, inForce);
    if (untold != nullptr) {
      *untold = before.Untold;
    }
    total = FromTwelfths(before.Twelfths + TwelfthsAt({yearly, 12}, monthsLeft)) - before.Taken;
    std::erase_if(charges, [from](const TCharge& c) { return c.Month < from; });
    // The period `from` cuts charges its months before `from` at their
    // rates and the rest at the yearly amount now, rounded once.
    if (before.Cut && !charges.empty()) {
      const std::int64_t after = static_cast<std::int64_t>(charges.front().Month) - static_cast<std::int64_t>(from) + 1;
      charges.front().Due = FromTwelfths(before.CutTwelfths + TwelfthsAt({yearly, 12}, after)) - before.CutTaken;
    }
  }
  std::int64_t typedCharges = 0;
  for (std::uint32_t m = from; m <= 12; ++m) {
    const TDepreciationMonth* month = year.Months->FindMonth(m);
    if (month == nullptr || !KeptAsTyped(*month)) {
      continue;
    }
    const auto charge =
        std::find_if(charges.begin(), charges.end(), [m](const TCharge& c) { return c.Month == m; });
    const Currency typed = month->Amount;
    total -= std::max(typed, charge != charges.end() ? charge->Due : Currency());
    remainder -= typed;
    if (charge != charges.end()) {
      charges.erase(charge);
      ++typedCharges;
    }
  }
  if (remainder <= Currency()) {
    return;  // the typed months use up the value left
  }
  for (const TCharge& charge : Instalments(charges, total, remainder, monthsLeft - typedCharges)) {
    if (TDepreciationMonth* month = year.Months->FindMonth(charge.Month)) {
      month->Amount = charge.Due;
    }
  }
}

// The rate the first charge of a straight-line year suggests: its share of
// the gross value (856, else the asset's now), to a hundredth of a percent.
std::optional<TRateSetting> SuggestedRate(const TFixedAsset& asset, const TDepreciationYear& year) {
  const std::uint32_t first = FirstMonthOfYear(asset, year.Year);
  const Currency stored = year.GrossValue;
  const Currency gross = stored > Currency() ? stored : asset.GetGrossValue();
  if (first == 0 || year.Months == nullptr || gross <= Currency()) {
    return std::nullopt;
  }
  for (std::uint32_t start = first; start <= 12;) {
    const std::uint32_t end = PeriodEnd(asset.Frequency, start);
    Currency charge;
    for (std::uint32_t m = start; m <= end; ++m) {
      if (const TDepreciationMonth* month = year.Months->FindMonth(m)) {
        charge += month->Amount;
      }
    }
    if (charge > Currency()) {
      const std::int64_t months = static_cast<std::int64_t>(end - start + 1);
      const Currency percent = Currency::MulDivRounded(charge, 1200 * Currency::Scale, gross.Raw() * months, 2);
      if (percent <= Currency()) {
        return std::nullopt;
      }
      return TRateSetting{Currency::MulDivRounded(percent, 1, 100, 4).ToDouble(), 1.0};
    }
    start = end + 1;
  }
  return std::nullopt;
}

// The rate a year is computed at when no other is given: its own
// (RateOfPlanYear); for a year whose own the program cannot tell (one just
// made, one of an earlier format), the rate the asset's changes give its
// year (RateOfYearToAdd).
TRateSetting OwnRate(const TDepreciationYear& year, const TFixedAsset& asset) {
  if (const std::optional<TRateSetting> own = RateOfPlanYear(year)) {
    return *own;
  }
  return RateOfYearToAdd(asset, year.Year);
}

// Computes the year at one rate from its start month; `earlier` are the
// rates its months before the start month are charged at where a rate
// changed within the year (ComputeYear). False when the year was left as
// it was or charges nothing from the start month on (a refused
// recalculation, nothing left to write off, a year before the first
// charge); true too for a one-off asset's year.
bool ComputeYearAt(TDepreciationYear* year, bool recalculate, std::uint32_t startMonth, TYearOfPlan which,
                   const TRateSetting* rate, std::vector<std::uint32_t>* untold,
                   const std::vector<TRateSetting>& earlier, const std::array<TRateSetting, 13>* monthRates,
                   const std::vector<TRateChange>& within = {}) {
  TFixedAsset* asset = year == nullptr ? nullptr : year->GetFixedAsset();
  if (asset == nullptr || year->Months == nullptr || asset->Years == nullptr) {
    return false;
  }
  const TRateSetting setting = rate != nullptr ? *rate : OwnRate(*year, *asset);
  // An asset's rate of 0 with no change of rate behind it is a rate not
  // typed yet (a new asset's plan made first): the year keeps none.
  const bool rateKnown = rate != nullptr || setting.Rate > 0 || RateOfPlanYear(*year) || !RateChangesOf(*asset).empty();
  TDepreciationMonthsList& months = *year->Months;
  // A sold or liquidated asset is computed as one in use; the months after
  // the month of its sale are cleared at the end.
  const Currency unbookedBefore = which == TYearOfPlan::Any ? UnbookedBefore(*asset, year->Year) : Currency();
  Currency remainder = asset->GetUndepreciatedValue() - unbookedBefore;
  if (recalculate && !PrepareRecalculation(*year, *asset, startMonth, which, remainder)) {
    return false;
  }
  if (recalculate && asset->Method != DepreciationMethod::OneOff) {
    // The straight line and the declining balance charge nothing before the
    // month of the first charge: an unbooked charge left there (a one-off
    // write-off taken out) goes, and what it took is left to write off.
    const TDateTime start = asset->DepreciationStartDate;
    if (DateOf(start) != ZeroDate && static_cast<int>(static_cast<std::uint32_t>(year->Year)) == YearOf(start)) {
      for (TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(months)) {
        if (!month->Booked && !month->Typed && month->MonthNo < static_cast<std::uint32_t>(MonthOf(start)) &&
            !static_cast<Currency>(month->Amount).IsZero()) {
          if (month->MonthNo < startMonth) {
            remainder += month->Amount;
          }
          month->Amount = Currency();
        }
      }
    }
  }
  if (remainder <= Currency()) {
    // In a run over the plan, the earlier years' charges use the value up:
    // this year charges nothing from its start month on.
    if (recalculate && which == TYearOfPlan::Any) {
      ClearUnbookedFrom(months, startMonth);
    }
    return false;
  }

  const TDateTime firstCharge = asset->DepreciationStartDate;
  const int yearNo = static_cast<int>(static_cast<std::uint32_t>(year->Year));
  if (yearNo < YearOf(firstCharge)) {
    return false;  // nothing is charged before the first charge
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
    if (month != nullptr && !month->Booked && !month->Typed && chargeMonth >= clearFrom) {
      ClearUnbookedFrom(months, clearFrom);
      month->Amount = remainder;
      year->GrossValue = asset->GetGrossValue();
    }
    ClearAfterLiquidation(*asset, *year, clearFrom);
    return true;
  }

  // The charges run from the first charge's month in the first year and
  // from January in a later one; a recalculation writes them from its start
  // month on.
  const std::uint32_t first = firstYear ? static_cast<std::uint32_t>(MonthOf(firstCharge)) : 1u;
  const std::uint32_t from = recalculate ? std::max(first, startMonth) : first;
  const Currency yearly = YearlyAmount(*asset, *year, unbookedBefore, setting);
  const Currency improvement = asset->ImprovementValue;
  const Currency unimproved =
      improvement > Currency() ? YearlyAmount(*asset, *year, unbookedBefore, setting, improvement) : Currency();
  const THeldYear held = HeldYear(months);
  std::vector<Currency> earlierYearly;
  for (const TRateSetting& before : earlier) {
    earlierYearly.push_back(YearlyAmount(*asset, *year, unbookedBefore, before));
    // The months before an improvement, at that rate too.
    if (improvement > Currency()) {
      earlierYearly.push_back(YearlyAmount(*asset, *year, unbookedBefore, before, improvement));
    }
  }
  // The yearly amount of each month at the rate and the value the record
  // gives it: the rate of the year or of a kept change within it, the
  // value a kept change of value from a later month leaves it.
  std::array<Currency, 13> recordYearly{};
  const Currency gross = asset->GetGrossValue();
  for (std::uint32_t m = 1; m <= 12; ++m) {
    const Currency valueLess = gross - ValueHeldAt(*asset, year->Year, m).value_or(gross);
    recordYearly[m] = YearlyAmount(*asset, *year, unbookedBefore, monthRates == nullptr ? setting : (*monthRates)[m],
                                   valueLess > Currency() ? valueLess : Currency());
  }
  if (recalculate) {
    ClearUnbookedFrom(months, startMonth);
  }
  std::vector<TInForce> inForce;
  if (asset->Method == DepreciationMethod::StraightLine) {
    for (const TRateChange& change : within) {
      inForce.push_back({change.FromMonth, change.Setting.Rate * change.Setting.Multiplier});
    }
  }
  SpreadYear(*asset, *year, first, from, yearly, unimproved, remainder, held, untold, earlierYearly, &recordYearly,
             inForce);
  ClearAfterLiquidation(*asset, *year, clearFrom);
  if (rateKnown) {
    KeepValueOfEarlierMonths(*year, from, first, asset->GetGrossValue());
    KeepRateOfYear(*year, setting, asset->GetGrossValue());
  }
  return true;
}

// Computes the year from its start month (January without recalculate)
// at `rate` (its own when none, OwnRate) or, where a kept change of rate
// counts from a later month of the year (a coefficient for the conditions
// of use, art. 22i ust. 3: RateChangesWithinYear), in parts: the months
// from the start at the rate in force then, then again from each such
// month at its rate, each part the law's year of its rates as SpreadYear
// makes it (the months before at the yearly amount they were charged at,
// the year rounded once, the last charge the rest). The year keeps the rate
// it begins with; its later months take the kept changes'.
void ComputeYear(TDepreciationYear* year, bool recalculate, std::uint32_t startMonth, TYearOfPlan which,
                 const TRateSetting* rate = nullptr, std::vector<std::uint32_t>* untold = nullptr) {
  TFixedAsset* asset = year == nullptr ? nullptr : year->GetFixedAsset();
  const bool periodic = asset != nullptr && asset->Years != nullptr && year->Months != nullptr &&
                        static_cast<std::uint32_t>(asset->Method) != DepreciationMethod::OneOff;
  const std::vector<TRateChange> within =
      periodic ? RateChangesWithinYear(*asset, year->Year) : std::vector<TRateChange>();
  const std::uint32_t start = recalculate ? startMonth : 1u;
  // The months the parts begin with: each kept change of rate or of value
  // counting from a later month of the year.
  std::vector<std::uint32_t> parts;
  bool valueHeld = false;
  if (periodic) {
    for (const TRateChange& change : within) {
      if (change.FromMonth > start) parts.push_back(change.FromMonth);
    }
    for (const TValueChange& change : ValueChangesOf(*asset)) {
      if (change.FromYear == year->Year && change.FromMonth > start) parts.push_back(change.FromMonth);
    }
    valueHeld = ValueHeldAt(*asset, year->Year, start).has_value();
  }
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  if (within.empty() && parts.empty() && !valueHeld) {
    ComputeYearAt(year, recalculate, startMonth, which, rate, untold, {}, nullptr);
    return;
  }
  const TRateSetting begins = rate != nullptr ? *rate : OwnRate(*year, *asset);
  // The rate in force in a month of the year, and the rates of the months
  // before it.
  std::vector<TRateSetting> earlier{begins};
  TRateSetting current = begins;
  const auto reach = [&within, &earlier, &current](std::uint32_t from, std::uint32_t through) {
    for (const TRateChange& change : within) {
      if (change.FromMonth > from && change.FromMonth <= through) {
        current = change.Setting;
        earlier.push_back(change.Setting);
      }
    }
  };
  reach(0, start);
  // The rate the record gives each month of the year.
  std::array<TRateSetting, 13> monthRates;
  monthRates.fill(begins);
  for (const TRateChange& change : within) {
    for (std::uint32_t m = std::max<std::uint32_t>(change.FromMonth, 1); m <= 12; ++m) monthRates[m] = change.Setting;
  }
  // A part computes at the value its months are charged from: the one a
  // kept change of value from a later month leaves them.
  const auto computePart = [&](bool again, std::uint32_t from, TYearOfPlan part,
                               std::vector<std::uint32_t>* partUntold) {
    std::optional<TPlanValueHeld> held;
    if (const std::optional<Currency> value = ValueHeldAt(*asset, year->Year, from)) {
      const Currency gross = asset->GetGrossValue();
      const Currency improvement = asset->ImprovementValue;
      const Currency rise = gross - *value;
      held.emplace(*asset, *value - static_cast<Currency>(asset->PriorDepreciation),
                   improvement > rise ? improvement - rise : Currency());
    }
    // A booked month counts at the rate in force in it (MonthsBefore).
    return ComputeYearAt(year, again, from, part, &current, partUntold, earlier, &monthRates, within);
  };
  if (!computePart(recalculate, startMonth, which, untold)) {
    return;
  }
  const TYearOfPlan later = which == TYearOfPlan::Any ? TYearOfPlan::Any : TYearOfPlan::LastSplit;
  std::uint32_t reached = start;
  for (const std::uint32_t month : parts) {
    reach(reached, month);
    reached = month;
    std::vector<std::uint32_t> partUntold;
    if (!computePart(true, month, later, untold != nullptr ? &partUntold : nullptr)) {
      break;
    }
    if (untold != nullptr) {
      for (const std::uint32_t m : partUntold) {
        if (std::find(untold->begin(), untold->end(), m) == untold->end()) {
          untold->push_back(m);
        }
      }
      std::sort(untold->begin(), untold->end());
    }
  }
  if (static_cast<double>(year->RateMultiplier) > 0) {
    KeepRateOfYear(*year, begins, year->GrossValue);
  }
}

}  // namespace

void ComputeDepreciationYear(TDepreciationYear* year, bool recalculate, std::uint32_t startMonth) {
  ComputeYear(year, recalculate, startMonth, TYearOfPlan::Last);
}

void ComputeYearOfPlanFrom(TDepreciationYear& year, std::uint32_t startMonth, const TRateSetting* rate,
                           std::vector<std::uint32_t>* untold) {
  if (untold != nullptr) {
    untold->clear();
  }
  ComputeYear(&year, true, startMonth, TYearOfPlan::Any, rate, untold);
}

std::optional<TRateSetting> RateTheMonthsSuggest(const TDepreciationYear& year) {
  if (const std::optional<TRateSetting> own = RateOfPlanYear(year)) {
    return own;
  }
  const TFixedAsset* asset = year.GetFixedAsset();
  if (asset == nullptr || static_cast<std::uint32_t>(asset->Method) != DepreciationMethod::StraightLine) {
    return std::nullopt;
  }
  return SuggestedRate(*asset, year);
}

std::uint32_t ChargePeriodEnd(std::uint32_t frequency, std::uint32_t month) { return PeriodEnd(frequency, month); }

std::optional<TRateSetting> RateOfPlanYear(const TDepreciationYear& year) {
  const double multiplier = year.RateMultiplier;
  if (multiplier > 0) {
    const double rate = year.Rate;
    return TRateSetting{std::max(rate, 0.0), multiplier};
  }
  if (const std::optional<TProvenYear> proven = ProvenYearOf(year)) {
    return proven->Rate;
  }
  return std::nullopt;
}

}  // namespace Zkdataspace
