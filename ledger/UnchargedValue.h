#pragma once
// What a change of a fixed asset's value leaves outside its depreciation
// plan. The plan charges the value to write off (the gross value less the
// depreciation made before the record); a plan that had charged the whole of
// it before the change (its last charge made, a one-off write-off among
// them) charges nothing more by itself, and a value lowered below the plan's
// charges leaves charges beyond it. The window tells the user at "Zapisz"
// instead of saving a value its plan does not follow. Pure functions; nothing
// here throws.
#include "foundation/Currency.h"

namespace Zkdataspace {

class TFixedAsset;

// The gross value less the depreciation made before the record (835).
Currency ValueToWriteOff(const TFixedAsset& asset);

// The charges of the plan's months that count (TFixedAsset::CountsCharge),
// booked or not, over every year.
Currency PlannedCharges(const TFixedAsset& asset);

// The value to write off less the plan's charges, after the value changed
// from `valueBefore`, the value the plan was computed with: positive, a
// part no month of the plan charges; negative, charges beyond the value. 0
// when the value is unchanged, when the plan had not yet charged the value
// before the change (its later years take the new one; so for a plan made
// while the value was 0) and does not charge beyond the new one, when
// the asset has no plan, and for a sold or liquidated asset (what its plan
// leaves goes with the sale: SoldValueLeft).
Currency UnchargedValueChange(const TFixedAsset& asset, Currency valueBefore);

// A sold or liquidated asset's value changed from `valueBefore`: what its
// sale leaves undepreciated (the value to write off less the plan's charges
// that count, those through the month of the sale) with the value before
// and with the value now; below 0, charges beyond the value. Both alike
// when the value is unchanged; both 0 for an asset in use.
struct TSoldValueLeft {
  Currency Before;
  Currency After;
};
TSoldValueLeft SoldValueLeft(const TFixedAsset& asset, Currency valueBefore);

}  // namespace Zkdataspace
