#pragma once
// What the register of fixed assets, its window and the asset card say of
// the rate and value each year of a plan was charged at
// (AssetRegisterFigures): the rate as printed, each change of the rate with
// the article of the income tax act that allows it, the plan's years in
// runs of one rate, and plainly what the program does not know. Texts come
// from the language section "FIXEDASSETSRECORDSCRIPT".
#include "ledger/AssetRegisterFigures.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Zkdataspace {
class TFixedAsset;
}

// The yearly rate times its multiplier, 4 decimals, then "%": "28,0000%".
QString AssetRateText(Zkdataspace::TRateSetting rate);
// The change (RateChangeOf) and its article: "obniżenie stawki (art. 22i
// ust. 5 …)", with the multipliers where a coefficient changed. Empty for
// TRateChangeKind::None. The asset window's questions and the register name
// a change by the same text.
// `groundPoint` names the point of art. 22i ust. 2 a coefficient's change
// counts by (TRateRun::GroundPoint; 0 not known): pkt 1-2 from the month
// after its circumstances arose or ceased, pkt 3 raised from a tax year,
// taken back by the plan's yearly rule.
QString AssetRateChangeText(Zkdataspace::TRateChangeKind kind, Zkdataspace::TRateSetting before,
                            Zkdataspace::TRateSetting after, int groundPoint = 0);
// The same for a run and the run before it; empty where either has no rate.
QString AssetRateChangeText(const Zkdataspace::TRateRun& run, const Zkdataspace::TRateRun& before);
// The runs as "2015–2016: 20,0000%; 2017 (rok dodany do planu później):
// 20,0000%; od 2018 …: 10,0000% – obniżenie …"; a year written off at once
// as "2015: odpis jednorazowy".
QString AssetRateRunsText(const std::vector<Zkdataspace::TRateRun>& runs);
// Whether some run differs from the one before it by a known change, or a
// year written off at once stands beside years charged at a rate.
bool AssetRateChanged(const std::vector<Zkdataspace::TRateRun>& runs);
// A declining-balance plan that charges `year` by the straight line
// (DecliningSwitchYear at or before it; UINT32_MAX: any year): "od roku
// 2020 metoda liniowa …, art. 22k ust. 1 …"; empty otherwise.
QString AssetDecliningSwitchText(const Zkdataspace::TFixedAsset& asset, std::uint32_t year);
// The register window's line under its grid for the asset numbered
// `number`: its plan's rates by years (AssetRateRunsText) where they changed
// (AssetRateChanged), and the year a declining plan switches to the straight
// line (AssetDecliningSwitchText).
QString AssetRateRunsNote(const Zkdataspace::TFixedAsset& asset, int number,
                          const std::vector<Zkdataspace::TRateRun>& runs);

// What the register of `year` says of the rate and value its row shows
// for the asset (named in the lines as `named`): from when a rate changed
// into the year counts and from what, each change within the year with its
// month, and the rate or value the program does not know (the row then
// shows today's). Only the year's own: a change counting from a later year
// is named by that year's register. No lines when the row shows the year's
// own figures and no rate changed into the year or within it. RateNoted
// and ValueNoted tell which of the row's figures the lines explain.
struct TAssetRateNotes {
  QStringList Lines;
  bool RateNoted = false;
  bool ValueNoted = false;
};
TAssetRateNotes AssetRateNotes(const Zkdataspace::TFixedAsset& asset, const QString& named, std::uint32_t year);
