/*
 * Sorts the step between two rate settings into a kind, then derives from that kind the ground a
 * coefficient shows and the month rule that applies. RateChangeOf is the base: both coefficient
 * tests call it, while CoefficientGroundOf and RateChangeCountsOf take its result, so the kind
 * passed on must come from the same before and after. Comparisons go through Held, which rounds as
 * ChargeAlike does; the branches rely on that agreement to leave equal charges out.
 */
#include "ledger/AssetRateChangeKind.h"

#include "foundation/Currency.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"

namespace Zkdataspace {

namespace {

// A rate as the window holds it: four decimals of a percent (or of the
// multiplier), exactly.
Currency Held(double value) { return Currency(value * 100.0).Rounded(4); }

std::uint32_t MethodOf(const TFixedAsset& asset) { return asset.Method; }

}  // namespace

TRateChangeKind RateChangeOf(const TFixedAsset& asset, TRateSetting before, TRateSetting after) {
  // One-off assets end here, since ChargeAlike holds for them whatever the rates are.
  if (ChargeAlike(asset.Method, before, after)) {
    return TRateChangeKind::None;
  }
  if (MethodOf(asset) == DepreciationMethod::DecliningBalance) {
    if (Held(before.Multiplier) != Held(after.Multiplier)) {
      return TRateChangeKind::DecliningCoefficient;
    }
    // The coefficients are equal here and ChargeAlike was false, so the rates differ and no equal
    // case remains.
    return Held(after.Rate) < Held(before.Rate) ? TRateChangeKind::Lowered : TRateChangeKind::RaisedBack;
  }
  const bool sameRate = Held(before.Rate) == Held(after.Rate);
  if (Held(after.Rate * after.Multiplier) < Held(before.Rate * before.Multiplier)) {
    // The same rate charged lower with a coefficient above 1,0 before and
    // none below 1,0 after: only its coefficient went down.
    const bool coefficientDown = Held(before.Multiplier) > Held(1.0) && Held(after.Multiplier) >= Held(1.0);
    // 20 % x 1,4 to 20 % x 1,2 passes on as a coefficient change (28 to 24), but 20 % x 1,2 to 20
    // % x 0,8 is Lowered.
    if (!sameRate || !coefficientDown) {
      return TRateChangeKind::Lowered;
    }
    return Held(after.Multiplier) == Held(1.0) ? TRateChangeKind::CoefficientTakenBack
                                               : TRateChangeKind::CoefficientLowered;
  }
  // The product rose: 10 % x 1,4 to 20 % x 1,2 is RaisedBack (14 to 24), as the multiplier itself
  // did not rise.
  return Held(after.Multiplier) > Held(before.Multiplier) ? TRateChangeKind::CoefficientRaised
                                                          : TRateChangeKind::RaisedBack;
}

TCoefficientGround CoefficientGroundOf(TRateChangeKind kind, TRateSetting before, TRateSetting after) {
  double multiplier = 0;
  if (kind == TRateChangeKind::CoefficientRaised) {
    multiplier = after.Multiplier;
  } else if (kind == TRateChangeKind::CoefficientTakenBack || kind == TRateChangeKind::CoefficientLowered ||
             kind == TRateChangeKind::Lowered) {
    // The old multiplier is the evidence here: 2,0 lowered to 1,2 still shows TechnicalProgress.
    multiplier = before.Multiplier;
  } else {
    return TCoefficientGround::NotShown;
  }
  return Held(multiplier) > Held(1.4) ? TCoefficientGround::TechnicalProgress : TCoefficientGround::NotShown;
}

bool CoefficientDroppedWithLowerRate(const TFixedAsset& asset, TRateSetting before, TRateSetting after) {
  return MethodOf(asset) == DepreciationMethod::StraightLine &&
         RateChangeOf(asset, before, after) == TRateChangeKind::Lowered && Held(before.Multiplier) > Held(1.0) &&
         Held(after.Multiplier) >= Held(1.0) && Held(after.Multiplier) < Held(before.Multiplier) &&
         Held(after.Rate) < Held(before.Rate);
}

bool CoefficientChangedWithRate(const TFixedAsset& asset, TRateSetting before, TRateSetting after) {
  if (MethodOf(asset) != DepreciationMethod::StraightLine || Held(before.Multiplier) == Held(after.Multiplier) ||
      Held(before.Rate) == Held(after.Rate)) {
    return false;
  }
  // The old rate is held fixed to judge the coefficient alone: 10 % x 1,4 to 20 % x 1,0 charges
  // more overall, yet its step, 14 to 10, is CoefficientTakenBack. From a rate of 0 % the step
  // charges alike, so the answer is false.
  const TRateChangeKind step = RateChangeOf(asset, before, CoefficientStepOf(before, after));
  return step == TRateChangeKind::CoefficientRaised || step == TRateChangeKind::CoefficientTakenBack ||
         step == TRateChangeKind::CoefficientLowered;
}

TRateSetting CoefficientStepOf(TRateSetting before, TRateSetting after) { return {before.Rate, after.Multiplier}; }

TRateChangeCounts RateChangeCountsOf(TRateChangeKind kind, TCoefficientGround ground) {
  switch (kind) {
  case TRateChangeKind::None:
    return TRateChangeCounts::Nothing;
  case TRateChangeKind::Lowered:
    return TRateChangeCounts::FromEntryOrNextTaxYear;
  case TRateChangeKind::RaisedBack:
  case TRateChangeKind::DecliningCoefficient:
    return TRateChangeCounts::NotSetByAct;
  case TRateChangeKind::CoefficientRaised:
  case TRateChangeKind::CoefficientTakenBack:
  case TRateChangeKind::CoefficientLowered:
    // The ground matters for these three kinds only; the others return before it is read.
    switch (ground) {
    case TCoefficientGround::NotShown:
      return TRateChangeCounts::GroundNotShown;
    case TCoefficientGround::ConditionsOfUse:
      return TRateChangeCounts::FromMonthAfterReasonsCeased;
    case TCoefficientGround::TechnicalProgress:
      return kind == TRateChangeKind::CoefficientRaised ? TRateChangeCounts::FromEntryOrNextTaxYear
                                                        : TRateChangeCounts::NotSetByAct;
    }
  }
  return TRateChangeCounts::Nothing;
}

}  // namespace Zkdataspace
