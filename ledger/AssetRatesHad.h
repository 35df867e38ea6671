#pragma once
// The rates a fixed asset had before a change of rate counts: a lowered
// rate raised back to one of them is no rate the program has not seen the
// asset charged at. Pure functions; nothing here throws.
#include "ledger/DepreciationPlan.h"

#include <cstdint>

namespace Zkdataspace {

class TFixedAsset;

// Whether `setting` charges alike (ChargeAlike) a rate the asset had in a
// tax year before `fromYear`: the rate a plan year before it is charged at
// (RateOfPlanYear), or a kept change (841) counting from an earlier year or
// from the first charge. False for fromYear 0 (a rate counting from the
// first charge has no year before it).
bool RateHadBefore(const TFixedAsset& asset, TRateSetting setting, std::uint32_t fromYear);

}  // namespace Zkdataspace
