#include "ledger/UnchargedValue.h"

#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"

namespace Zkdataspace {

Currency ValueToWriteOff(const TFixedAsset& asset) {
  return asset.GetGrossValue() - static_cast<Currency>(asset.PriorDepreciation);
}

Currency PlannedCharges(const TFixedAsset& asset) {
  Currency total;
  if (asset.Years == nullptr) {
    return total;
  }
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    total += year->GetChargedTotal();
  }
  return total;
}

Currency UnchargedValueChange(const TFixedAsset& asset, Currency valueBefore) {
  const Currency value = ValueToWriteOff(asset);
  if (value == valueBefore || asset.Liquidated || asset.Years == nullptr ||
      ActiveItems<TDepreciationYear>(*asset.Years).empty()) {
    return Currency();
  }
  const Currency planned = PlannedCharges(asset);
  // A plan can only have charged the whole of a value it had: one made
  // while there was none (a new asset's value typed after opening) did not.
  const bool planEnded = valueBefore > Currency() && planned >= valueBefore;
  if (planned > value || (planEnded && planned < value)) {
    return value - planned;
  }
  return Currency();
}

TSoldValueLeft SoldValueLeft(const TFixedAsset& asset, Currency valueBefore) {
  if (!asset.Liquidated) {
    return {};
  }
  const Currency planned = PlannedCharges(asset);
  return {valueBefore - planned, ValueToWriteOff(asset) - planned};
}

}  // namespace Zkdataspace
