#pragma once
// How a depreciation rate came to differ from the one charged before it,
// named by the article of the income tax act that allows the change, and
// what that article says of the month the change counts from: the one rule
// the fixed asset window's questions and the register's notes name a change
// by.
//
// A straight-line rate charges by its product with the multiplier, so the
// kind follows what is charged: 20 % x 1,0 changed to 10 % x 1,4 charges
// 14 % instead of 20 %, a lowering. The declining method charges by the
// rate and its coefficient each (art. 22k ust. 1 ties the coefficient to
// the first years and the net value), so a changed coefficient is a kind of
// its own. Rates are compared to four decimals of a percent (and of the
// multiplier), as the window holds them. 0 % is a rate like any other.
// Pure functions; nothing here throws.
#include "ledger/DepreciationPlan.h"

namespace Zkdataspace {

class TFixedAsset;

enum class TRateChangeKind {
  None,                  // charges alike
  Lowered,               // what is charged lowered (art. 22i ust. 5)
  RaisedBack,            // raised without a new coefficient: a rate lowered before raised again, at most
                         // to the list's rate (art. 22i ust. 5 as read by the tax office)
  CoefficientRaised,     // raised with a higher coefficient for the conditions of use (art. 22i ust. 2)
  CoefficientTakenBack,  // the same rate charged without its coefficient again: its reasons ceased
                         // (art. 22i ust. 3)
  CoefficientLowered,    // the same rate with a lower coefficient still above 1,0: its reasons ceased
                         // in part, the coefficient taken back in part (art. 22i ust. 3)
  DecliningCoefficient,  // the declining method's coefficient changed (art. 22k ust. 1)
};

// The kind of the change from `before` to `after` for the asset's method;
// None where they charge alike (ChargeAlike of AssetRateHistory.h).
// A straight line: lowered when the product is lower, except that the same
// rate with its multiplier taken back to 1,0 is CoefficientTakenBack, and
// to a lower multiplier above 1,0 CoefficientLowered;
// raised with a higher multiplier CoefficientRaised, otherwise RaisedBack.
// The declining method: a changed coefficient DecliningCoefficient,
// otherwise the rate lowered or raised back.
TRateChangeKind RateChangeOf(const TFixedAsset& asset, TRateSetting before, TRateSetting after);

// The ground of a coefficient of art. 22i ust. 2 raised or taken back:
// worse conditions of use of a building (pkt 1, up to 1,2) or more
// intensive use of machines, devices and means of transport (pkt 2, up to
// 1,4), which count alike; or fast technical progress (pkt 3, up to 2,0).
enum class TCoefficientGround {
  NotShown,          // the multiplier does not tell: the user says
  ConditionsOfUse,   // pkt 1 and 2
  TechnicalProgress  // pkt 3
};

// What the multiplier of a coefficient change shows of its ground (the
// raised multiplier, or the one taken back or lowered): above 1,4 only
// pkt 3; NotShown at or below it, and for a change of any other kind.
TCoefficientGround CoefficientGroundOf(TRateChangeKind kind, TRateSetting before, TRateSetting after);

// Whether a straight-line rate lowered drops or lowers a coefficient with
// it (the multiplier above 1,0 back to 1,0, or to a lower one): the
// coefficient counts by its own month, the lower rate by the tax year
// (RecordRateFromMonth, PlanValueChange.h).
bool CoefficientDroppedWithLowerRate(const TFixedAsset& asset, TRateSetting before, TRateSetting after);

// Whether a straight-line change moves both the coefficient and the rate
// it multiplies, the coefficient's step alone (CoefficientStepOf) being a
// coefficient raised, taken back or lowered: two changes, each by its own
// rule, the coefficient from its month (art. 22i ust. 3), the rate from a
// January (art. 22i ust. 5), whichever way either moved (RecordRateFromMonth,
// PlanValueChange.h). CoefficientDroppedWithLowerRate is one such change.
bool CoefficientChangedWithRate(const TFixedAsset& asset, TRateSetting before, TRateSetting after);

// The step of such a change the coefficient makes alone: `before`'s rate
// with `after`'s multiplier (CoefficientTakenBack or CoefficientLowered
// from `before`).
TRateSetting CoefficientStepOf(TRateSetting before, TRateSetting after);

// What the article of a kind says of the month a change counts from.
enum class TRateChangeCounts {
  // Nothing to count (no change).
  Nothing,
  // From the month the asset was entered in the record, or from the first
  // month of a next tax year: a rate lowered (art. 22i ust. 5), a
  // coefficient of pkt 3 raised (art. 22i ust. 4).
  FromEntryOrNextTaxYear,
  // From the month after the month the circumstances of a coefficient of
  // pkt 1 or 2 arose or ceased (art. 22i ust. 3), raised, taken back or
  // lowered.
  FromMonthAfterReasonsCeased,
  // The act names no month (a rate raised back, a coefficient of pkt 3
  // taken back or lowered, art. 22k ust. 1): the plan's yearly rule.
  NotSetByAct,
  // A coefficient whose ground the multiplier does not show: pkt 1-2
  // count by the month, pkt 3 by the tax year; the user says which.
  GroundNotShown,
};
TRateChangeCounts RateChangeCountsOf(TRateChangeKind kind,
                                     TCoefficientGround ground = TCoefficientGround::NotShown);

}  // namespace Zkdataspace
