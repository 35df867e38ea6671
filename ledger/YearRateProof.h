#pragma once
// What the months of a plan year prove of the rate and the gross value they
// were charged at, where the year does not store them (a plan of a format
// before years kept them: rate and multiplier 0 / 0, no gross value), and
// what a year written off at once wrote off.
//
// A year proves a rate where every charge of it is the charge that rate
// makes and at least two of them (or the plan's very first, not a sale's)
// say so: the straight line each whole month the value x rate x multiplier
// / 12 (quarterly a quarter, a period the first charge cuts its own share),
// the declining method the same of the net value at the year's start, or of
// the value at the rate alone where that is more; each rounded once to the
// grosz (or as the plan's yearly amount over twelve, as this program
// spreads it). The year's last charge may be the rest of the year's amount,
// and the plan's last the rest of the value; a year cut short by a sale
// ends with the sale's month. One charging period typed by hand (another
// amount than the others, not the year's last charge) does not break the
// proof where at least two others are booked at the rate; a single charge
// proves nothing alone. The rates tried are the asset's own:
// the kept change counting for the year, the rate now, the other kept
// changes, and for the straight line the one rate to a hundredth of a
// percent the first charge gives (only at a stored value, or beside a year
// charged at the asset's rate and value now: a value raised and saved
// without a recalculation makes another rate look clean). The values tried:
// the one stored with the year, else the value now, then without its
// improvements and, for an updated value, the initial one. Pure functions;
// nothing here throws.
#include "foundation/Currency.h"
#include "ledger/DepreciationPlan.h"

#include <optional>

namespace Zkdataspace {

class TFixedAsset;

struct TProvenYear {
  TRateSetting Rate;
  Currency GrossValue;
};

// The rate and value the year's months prove. A year storing its rate
// (a multiplier above 0) is tried at that rate only, for its value. None
// for a one-off asset, a year written off at once, and where nothing is
// proved.
std::optional<TProvenYear> ProvenYearOf(const TDepreciationYear& year);

// The gross value a year written off at once used, where the year is one:
// a single charge that counts, the whole value not yet written off (the
// value stored with the year, else one of the values tried above, less the
// depreciation before the record), with nothing charged in an earlier year
// of the plan, and, unless the asset is a one-off one, more than the
// charge of the plan's own period (a month, a quarter or a year, by its
// frequency) at the year's own rate (a straight line's last charge, the
// rest of the value, is no one-off). None otherwise.
std::optional<Currency> WrittenOffAtOnceValue(const TDepreciationYear& year);

// Stores with each year of the plan that does not hold them the rate and
// value its months prove (and with a year written off at once the value),
// so that a later change of the asset's rate or value leaves them as
// proved; `alsoTried` is a rate tried after the asset's own (the rate the
// fixed asset window opened with, before the rate typed now). Returns
// whether anything was stored.
bool KeepProvenYears(TFixedAsset& asset, std::optional<TRateSetting> alsoTried = std::nullopt);

}  // namespace Zkdataspace
