#pragma once
// The one-off write-off of a small taxpayer, or of one in the year it
// started its business (income tax act, art. 22k ust. 7-12): the whole
// initial value of a fixed asset charged at once, only for assets of KŚT
// groups 3-8 other than passenger cars (741), and only as long as the
// year's one-off write-offs together stay within 50 000 EUR, in złoty at the
// NBP euro rate of the first working day of October of the year before,
// rounded to a full thousand.
//
// The program says when the asset or the amount falls outside; whether the
// taxpayer may use the write-off at all (its status, the de minimis aid) is
// the user's to know. Pure functions; nothing here throws.
#include "foundation/Currency.h"

#include <QString>

namespace Zkdataspace {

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
};

// The yearly limit of the one-off write-offs in złoty, as published for the
// years 2014-2020; 0 for any other year.
Currency OneOffWriteOffLimit(int year);

// Whether the KŚT symbol names an asset that may be written off at once:
// group 3-8 by its first digit, and not a passenger car (741). Separators
// between the digits do not count.
bool OneOffGroupAllowed(const QString& symbol);

// The check of writing off the asset's net value at once in the year,
// beside the one-off charges the plans of the other assets of its record
// (the list it is held in) carry for that year.
TOneOffCheck CheckOneOffWriteOff(const TFixedAsset& asset, int year);

}  // namespace Zkdataspace
