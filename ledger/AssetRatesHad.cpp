/*
 * Answers whether a setting charges like one the asset had before a given tax year, looking first
 * through the kept changes of rate and then at the rates of the plan's own earlier years.
 */
#include "ledger/AssetRatesHad.h"

#include "ledger/AssetRateHistory.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"

#include <optional>
#include <vector>

namespace Zkdataspace {

bool RateHadBefore(const TFixedAsset& asset, TRateSetting setting, std::uint32_t fromYear) {
  if (fromYear == 0) {
    return false;
  }
  const std::uint32_t method = asset.Method;
  for (const TRateChange& change : RateChangesOf(asset)) {
    if (change.FromYear < fromYear && ChargeAlike(method, change.Setting, setting)) {
      return true;
    }
  }
  if (asset.Years == nullptr) {
    return false;
  }
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (year->Year >= fromYear) {
      continue;
    }
    // A plan year whose rate cannot be told matches nothing.
    const std::optional<TRateSetting> own = RateOfPlanYear(*year);
    if (own && ChargeAlike(method, *own, setting)) {
      return true;
    }
  }
  return false;
}

}  // namespace Zkdataspace
