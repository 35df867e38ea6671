/*
 * Decides which legal grounds can support a raised depreciation coefficient, and whether its size
 * is within their limits. The first digit of the asset's symbol gives a group, the group gives the
 * allowed grounds, and both the limit check and the search for a known ground build on that.
 * Multipliers are compared after rounding to four decimals, so 1.40001 counts as 1.4.
 */
#include "ledger/CoefficientGround.h"

#include "foundation/Currency.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/FixedAsset.h"

namespace Zkdataspace {

namespace {

// A multiplier as the window holds it: four decimals, exactly.
Currency MultiplierHeld(double value) { return Currency(value).Rounded(4); }

bool IsProgressGroup(int group) { return group == 4 || group == 6 || group == 8; }

}  // namespace

std::optional<int> KstGroupOf(const QString& symbol) {
  const QString trimmed = symbol.trimmed();
  if (trimmed.isEmpty() || !trimmed.front().isDigit()) {
    return std::nullopt;
  }
  // The symbol " 487" is trimmed and gives group 4.
  const int group = trimmed.front().digitValue();
  return group >= 0 && group <= 9 ? std::optional<int>(group) : std::nullopt;
}

bool IsBuildingGroup(int group) { return group == 1 || group == 2; }

TGroundsAllowed GroundsAllowedFor(const TFixedAsset& asset) {
  const std::optional<int> group = KstGroupOf(asset.KstSymbol.AsString());
  if (!group) {
    return {true, true};
  }
  return {*group >= 1 && *group <= 8, IsProgressGroup(*group)};
}

TCoefficientFault CoefficientFaultOf(const TFixedAsset& asset, double multiplier) {
  // A multiplier of 1 or less raises nothing, so it passes before the group is looked at, even for
  // groups 0 and 9.
  if (MultiplierHeld(multiplier) <= MultiplierHeld(1.0)) {
    return TCoefficientFault::None;
  }
  const TGroundsAllowed allowed = GroundsAllowedFor(asset);
  if (!allowed.ConditionsOfUse && !allowed.TechnicalProgress) {
    return TCoefficientFault::NoGroundForGroup;
  }
  // Tested before the lower limit, so 2.5 in group 7 reports AboveProgressLimit, while 1.6 there
  // reports AboveConditionsLimit.
  if (MultiplierHeld(multiplier) > MultiplierHeld(2.0)) {
    return TCoefficientFault::AboveProgressLimit;
  }
  if (MultiplierHeld(multiplier) > MultiplierHeld(1.4) && !allowed.TechnicalProgress) {
    return TCoefficientFault::AboveConditionsLimit;
  }
  return TCoefficientFault::None;
}

TCoefficientGround KeptGroundOfRaise(const TFixedAsset& asset, TRateSetting raised) {
  const std::vector<TRateChange> changes = RateChangesOf(asset);
  // Walks from the end so that the latest match wins, which relies on RateChangesOf listing older
  // changes first. Changes with no ground are passed over, so an earlier one with the same
  // multiplier can still answer.
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    if (change->Ground != TCoefficientGround::NotShown && MultiplierHeld(change->Setting.Multiplier) == MultiplierHeld(raised.Multiplier)) {
      return change->Ground;
    }
  }
  return TCoefficientGround::NotShown;
}

TCoefficientGround KnownGroundOf(const TFixedAsset& asset, TRateChangeKind kind, TRateSetting before,
                                 TRateSetting after) {
  const TCoefficientGround shown = CoefficientGroundOf(kind, before, after);
  if (shown != TCoefficientGround::NotShown) {
    return shown;
  }
  if (kind != TRateChangeKind::CoefficientRaised && kind != TRateChangeKind::CoefficientTakenBack &&
      kind != TRateChangeKind::CoefficientLowered && kind != TRateChangeKind::Lowered) {
    return TCoefficientGround::NotShown;
  }
  // When a coefficient goes from 1.2 back to 1.0, `before` holds 1.2, the multiplier to search
  // for. A fresh raise skips this search and goes by the group.
  if (kind != TRateChangeKind::CoefficientRaised) {
    const TCoefficientGround kept = KeptGroundOfRaise(asset, before);
    if (kept != TCoefficientGround::NotShown) {
      return kept;
    }
  }
  // Group 7 allows one ground, which is returned; group 4 allows both, so the result stays
  // NotShown.
  const TGroundsAllowed allowed = GroundsAllowedFor(asset);
  if (allowed.ConditionsOfUse && !allowed.TechnicalProgress) {
    return TCoefficientGround::ConditionsOfUse;
  }
  if (allowed.TechnicalProgress && !allowed.ConditionsOfUse) {
    return TCoefficientGround::TechnicalProgress;
  }
  return TCoefficientGround::NotShown;
}

}  // namespace Zkdataspace
