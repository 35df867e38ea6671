#pragma once
// Which ground of art. 22i ust. 2 of the income tax act a coefficient
// raising a straight-line rate may have for an asset, read from the group of
// its KŚT symbol (the symbol's first digit), and whether the coefficient
// stays within that ground's limit:
// - pkt 1: buildings and structures (groups 1-2) used in worsened
//   conditions, up to 1,2, or in bad conditions, up to 1,4;
// - pkt 2: machines, devices and means of transport (groups 3-8) used more
//   intensively, up to 1,4;
// - pkt 3: machines and devices of groups 4, 6 and 8 subject to fast
//   technical progress, up to 2,0.
// Pkt 1 and 2 count alike (from the month after the month their
// circumstances arose or ceased, art. 22i ust. 3), so the window asks only
// pkt 1-2 or pkt 3, and only where both fit. A coefficient taken back or
// lowered keeps the ground it was raised with, kept with the change that
// raised it (KeepGroundOfChange). Pure functions; nothing here throws.
#include "ledger/AssetRateChangeKind.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Zkdataspace {

class TFixedAsset;

// The KŚT group of the symbol (its first digit, 0-9); none for a symbol
// that does not begin with a digit.
std::optional<int> KstGroupOf(const QString& symbol);

// Whether the group is one of buildings and structures (pkt 1) rather than
// of machines, devices and means of transport (pkt 2).
bool IsBuildingGroup(int group);

// The grounds the asset's group allows: pkt 1-2 (groups 1-8) and pkt 3
// (groups 4, 6, 8). A symbol with no group allows both (the program cannot
// tell); groups 0 and 9 neither.
struct TGroundsAllowed {
  bool ConditionsOfUse = false;
  bool TechnicalProgress = false;
};
TGroundsAllowed GroundsAllowedFor(const TFixedAsset& asset);

// What is wrong with a multiplier raising the asset's straight-line rate.
enum class TCoefficientFault {
  None,
  NoGroundForGroup,      // groups 0 and 9: art. 22i ust. 2 has no ground for them
  AboveConditionsLimit,  // above 1,4 where only pkt 1-2 fit (no machine of groups 4, 6, 8)
  AboveProgressLimit,    // above 2,0, the highest any ground allows
};
TCoefficientFault CoefficientFaultOf(const TFixedAsset& asset, double multiplier);

// The ground a change from `before` to `after` has without asking: the
// multiplier above 1,4 is pkt 3 alone (CoefficientGroundOf); a coefficient
// taken back or lowered keeps the ground kept with the change that raised
// it; otherwise the one ground the asset's group allows. NotShown where the
// user has to say.
TCoefficientGround KnownGroundOf(const TFixedAsset& asset, TRateChangeKind kind, TRateSetting before,
                                 TRateSetting after);

// The ground kept with the latest change that raised the asset's rate to
// `raised`'s multiplier; NotShown where none is kept.
TCoefficientGround KeptGroundOfRaise(const TFixedAsset& asset, TRateSetting raised);

}  // namespace Zkdataspace
