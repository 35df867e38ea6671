#include "printing/AssetRateTexts.h"

#include "foundation/DisplayTexts.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "printing/PrintoutText.h"

#include <algorithm>

using namespace Zkdataspace;

namespace {

const QByteArray RateNotesSection = "FIXEDASSETSRECORDSCRIPT";

QString RateTextOf(const char* key, const QStringList& args = {})
{
  return args.isEmpty() ? PrintoutText(RateNotesSection, key) : PrintoutText(RateNotesSection, key, args);
}

QString YearText(std::uint32_t year) { return QString::number(year); }

// The run's years: "2016", "2015–2016", or, not yet in the plan, "od 2018 (lata dodane do planu później)".
QString RunYears(const TRateRun& run)
{
  if (run.Last == 0)
    return RateTextOf("RunFrom", {YearText(run.First)});
  return run.First == run.Last ? YearText(run.First) : RateTextOf("RunYears", {YearText(run.First), YearText(run.Last)});
}

QString RunRate(const TRateRun& run) { return run.Rate ? AssetRateText(*run.Rate) : RateTextOf("RunUnknown"); }

// The run that holds the year, or runs.end().
std::vector<TRateRun>::const_iterator RunOf(const std::vector<TRateRun>& runs, std::uint32_t year)
{
  return std::find_if(runs.begin(), runs.end(),
                      [year](const TRateRun& run) { return run.First <= year && (run.Last == 0 || year <= run.Last); });
}

}  // namespace

QString AssetRateText(TRateSetting rate) { return RateText(rate.Rate * 100 * rate.Multiplier) + u'%'; }

QString AssetRateChangeText(const TRateRun& run, const TRateRun& before)
{
  const QString was = before.Rate ? RateText(before.Rate->Multiplier) : QString();
  const QString now = run.Rate ? RateText(run.Rate->Multiplier) : QString();
  switch (run.Change) {
  case TRateChangeKind::None: return {};
  case TRateChangeKind::Lowered: return RateTextOf("ChangeLowered");
  case TRateChangeKind::RaisedBack: return RateTextOf("ChangeRaisedBack");
  case TRateChangeKind::CoefficientRaised: return RateTextOf("ChangeCoefficientRaised", {was, now});
  case TRateChangeKind::DecliningCoefficient: return RateTextOf("ChangeDecliningCoefficient", {was, now});
  }
  return {};
}

QString AssetRateRunsText(const std::vector<TRateRun>& runs)
{
  QStringList listed;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    QString text = RateTextOf("RateOfRun", {RunYears(runs[i]), RunRate(runs[i])});
    if (i > 0 && runs[i].Change != TRateChangeKind::None)
      text = RateTextOf("RunChange", {text, AssetRateChangeText(runs[i], runs[i - 1])});
    listed << text;
  }
  return listed.join(QStringLiteral("; "));
}

bool AssetRateChanged(const std::vector<TRateRun>& runs)
{
  return std::any_of(runs.begin(), runs.end(), [](const TRateRun& run) { return run.Change != TRateChangeKind::None; });
}

QString AssetRateRunsNote(const TFixedAsset& asset, int number, const std::vector<TRateRun>& runs)
{
  const QString named = RateTextOf("NoteAsset", {QString::number(number), asset.Name.AsString()});
  return RateTextOf("NoteRates", {named, AssetRateRunsText(runs)});
}

TAssetRateNotes AssetRateNotes(const TFixedAsset& asset, const QString& named, std::uint32_t year)
{
  TAssetRateNotes notes;
  const TDepreciationYear* planYear = RegisterPlanYear(asset, year);
  if (planYear == nullptr)
    return notes;
  const TYearBasis basis = YearBasisOf(*planYear);
  const bool oneOff = static_cast<std::uint32_t>(asset.Method) == DepreciationMethod::OneOff;
  const bool rateUnknown = !oneOff && !basis.Rate;
  const bool valueUnknown = !basis.GrossValue;
  if (rateUnknown || valueUnknown) {
    notes.Lines << RateTextOf(rateUnknown && valueUnknown ? "NoteBasisUnknown"
                              : rateUnknown               ? "NoteRateUnknown"
                                                          : "NoteValueUnknown",
                              {named, YearText(basis.Year)});
    notes.RateNoted = rateUnknown;
    notes.ValueNoted = valueUnknown;
  } else if (!ImprovementOfYear(asset, basis)) {
    notes.Lines << RateTextOf("NoteValueOfYear", {named, YearText(basis.Year), MoneyText(*basis.GrossValue)});
    notes.ValueNoted = true;
  }
  const std::vector<TRateRun> runs = RateRunsOf(asset);
  const auto own = RunOf(runs, basis.Year);
  if (own == runs.end() || !own->Rate)
    return notes;
  // The year is the first of a rate changed: from when and from what.
  if (own != runs.begin() && own->First == year && own->Change != TRateChangeKind::None) {
    const TRateRun& before = *(own - 1);
    notes.Lines << RateTextOf("NoteRateFrom", {named, AssetRateText(*own->Rate), YearText(year), YearText(before.Last),
                                               RunRate(before), AssetRateChangeText(*own, before)});
    notes.RateNoted = true;
  }
  // Each later rate, from the year it counts from.
  QStringList later;
  for (auto run = own + 1; run != runs.end(); ++run) {
    QString text = !run->Rate       ? RateTextOf("LaterRunUnknown", {YearText(run->First)})
                   : run->Last == 0 ? RateTextOf("LaterRunUnplanned", {YearText(run->First), AssetRateText(*run->Rate)})
                                    : RateTextOf("LaterRun", {YearText(run->First), AssetRateText(*run->Rate)});
    if (run->Change != TRateChangeKind::None)
      text = RateTextOf("RunChange", {text, AssetRateChangeText(*run, *(run - 1))});
    later << text;
  }
  if (!later.isEmpty()) {
    notes.Lines << RateTextOf("NoteRateLater",
                              {named, YearText(basis.Year), AssetRateText(*own->Rate), later.join(QStringLiteral("; "))});
    notes.RateNoted = true;
  }
  return notes;
}
