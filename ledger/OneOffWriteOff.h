#pragma once
// The one-off write-off of a small taxpayer, or of one in the year it
// started its business (income tax act, art. 22k ust. 7-12): the whole
// initial value of a fixed asset charged at once, only for assets of KŚT
// groups 3-8 other than passenger cars (741), and only as long as the
// year's one-off write-offs together stay within 50 000 EUR, in złoty at the
// NBP euro rate of the first working day of October of the year before,
// rounded to a full thousand.
//
// An asset of low value (an initial value at or under the limit of the day
// it was taken into use) may be charged to costs at once whatever its group,
// outside that write-off (art. 22d ust. 1), or written off at once as a
// fixed asset (art. 22f ust. 3): it is neither checked for its group nor
// counted in the year's one-off write-offs. The act looks at the initial
// value on the day of taking into use: improvements made later and an
// updated value do not change the status.
//
// The program says when the asset or the amount falls outside; whether the
// taxpayer may use the write-off at all (its status, the de minimis aid) is
// the user's to know. Pure functions; nothing here throws.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Zkdataspace {

class TDepreciationYear;
class TFixedAsset;

// What writing off an asset at once in a year runs into.
struct TOneOffCheck {
  // The KŚT symbol is not one of groups 3-8, names a passenger car, or is
  // not given.
  bool GroupOutside = false;
  // The year's one-off write-offs, this one included, are above the limit.
  bool OverLimit = false;
  // The year's limit in złoty; 0 for a year the program has no limit of
  // (then nothing is over it).
  Currency Limit;
  // The year's one-off write-offs, this one included.
  Currency Total;
  // The asset is of low value: nothing is checked, and its value is not in
  // Total.
  bool LowValue = false;
};

// The yearly limit of the one-off write-offs in złoty, as published for the
// years 2014-2020; 0 for any other year.
Currency OneOffWriteOffLimit(int year);

// The limit of a low-value asset taken into use on the day: 3 500 zł up to
// 31 December 2017, 10 000 zł from 1 January 2018 (the new limit applies by
// the day of taking into use, not of the purchase); 0 for the empty date and
// a day before the program's first books (2000), when no limit is known.
Currency LowValueAssetLimit(TDateTime useDate);

// Whether the asset's initial value (827, without later improvements or an
// update) is at or under the limit of the day it was taken into use (823);
// false when that day has no limit.
bool IsLowValueAsset(const TFixedAsset& asset);

// Whether the KŚT symbol names an asset that may be written off at once:
// group 3-8 by its first digit, and not a passenger car (741). Separators
// between the digits do not count.
bool OneOffGroupAllowed(const QString& symbol);

// The check of writing off the asset's value not yet written off
// (GetUndepreciatedValue, of a sold asset too) at once in the year,
// beside the one-off charges the plans of the other assets of its record
// (the list it is held in) carry for that year; low-value assets, this one
// or the others, take no part in it.
TOneOffCheck CheckOneOffWriteOff(const TFixedAsset& asset, int year);

// Where a one-off asset's plan charges its write-off against the month its
// first charge date names (the write-off goes to that month: a date moved
// alone moves it there while it is not booked).
enum class TOneOffPlace {
  // Nothing to move: the month the date names holds a charge, the plan
  // charges nothing in any other month, the plan has no year at all (the
  // year made follows the date), or the asset is no one-off asset.
  InPlace,
  // Charged in other months, none of them booked; the date's month is in
  // the plan and free to take the write-off (MoveOneOffWriteOff).
  Movable,
  // Charged in another month that is booked: the book holds the write-off
  // there, and the plan keeps it.
  Booked,
  // Charged, unbooked, in other months, while the date's month cannot take
  // it: the plan has no year of the date, that month is booked, or it comes
  // after the month of the asset's sale.
  NoMonth,
};

// One month of the plan with a charge.
struct TPlanCharge {
  std::uint32_t Year = 0;
  std::uint32_t Month = 0;  // 1-12
  Currency Amount;
  bool Booked = false;
};

struct TOneOffPlacement {
  TOneOffPlace Place = TOneOffPlace::InPlace;
  // The charges that count (TFixedAsset::CountsCharge) in months other
  // than the one the date names, in calendar order; empty for InPlace.
  std::vector<TPlanCharge> Elsewhere;
};

// The plan of a one-off asset (method 3) against its first charge date.
TOneOffPlacement FindOneOffPlacement(const TFixedAsset& asset);

// Moves a Movable write-off to the month the first charge date names: the
// unbooked charges of the other months are emptied and that month charges
// the value not yet written off. Anything else changes nothing; false then.
// Throws ECurrencyOverflow as ComputeDepreciationYear does.
bool MoveOneOffWriteOff(TFixedAsset& asset);

// ---- a write-off made ----------------------------------------------------
// A year written off at once stays a one-off whatever the asset's method
// reads later: its plan holds the write-off, one charge of the whole value
// (the gross value stored with the year, else the value now, less the
// depreciation before the record) with nothing charged before it, and more
// than a month of the plan's own charge.

// Whether the year is such a year (WrittenOffAtOnceValue, YearRateProof.h).
bool IsWrittenOffAtOnce(const TDepreciationYear& year);

// The write-off of a one-off asset (or of one whose plan holds a year
// written off at once) that is marked booked: the book holds it, so the
// method chosen before the first charge stays (art. 22h ust. 2). None when
// no such charge is booked.
std::optional<TPlanCharge> BookedOneOffWriteOff(const TFixedAsset& asset);

}  // namespace Zkdataspace
