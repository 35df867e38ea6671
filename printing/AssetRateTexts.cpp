#include "printing/AssetRateTexts.h"

#include "foundation/DisplayTexts.h"
#include "foundation/TextLookup.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"
#include "printing/PrintoutText.h"

#include <algorithm>
#include <iterator>

using namespace Zkdataspace;

namespace {

const QByteArray RateNotesSection = "FIXEDASSETSRECORDSCRIPT";

QString RateTextOf(const char* key, const QStringList& args = {})
{
  return args.isEmpty() ? PrintoutText(RateNotesSection, key) : PrintoutText(RateNotesSection, key, args);
}

QString YearText(std::uint32_t year) { return QString::number(year); }

// A run begun within its first year: "kwiecień 2019".
QString RunMonthText(const TRateRun& run)
{
  return TextLookup().GetListItem("NUMBERS", "Months", static_cast<int>(run.FromMonth) - 1) + u' ' +
         YearText(run.First);
}

// The run's years: "2016", "2015–2016", or, not yet in the plan, "2019 (rok
// dodany do planu później)", "2019–2020 (lata …)", "od 2021 (lata …)".
QString RunYears(const TRateRun& run)
{
  if (run.FromMonth > 1 && run.InPlan)
    return run.First == run.Last ? RateTextOf("RunFromMonth", {RunMonthText(run)})
                                 : RateTextOf("RunFromMonthThrough", {RunMonthText(run), YearText(run.Last)});
  if (run.Last == 0)
    return RateTextOf("RunFrom", {YearText(run.First)});
  if (run.First == run.Last)
    return run.InPlan ? YearText(run.First) : RateTextOf("RunYearLater", {YearText(run.First)});
  return RateTextOf(run.InPlan ? "RunYears" : "RunYearsLater", {YearText(run.First), YearText(run.Last)});
}

QString RunRate(const TRateRun& run)
{
  if (run.OneOff)
    return RateTextOf("RunOneOff");
  return run.Rate ? AssetRateText(*run.Rate) : RateTextOf("RunUnknown");
}

// A run after the year a register is printed for: "od roku 2017 stawka
// 10,0000%", "w roku 2019, którego plan jeszcze nie ma, stawka 20,0000%".
QString LaterRunText(const TRateRun& run)
{
  const QString first = YearText(run.First);
  if (!run.Rate && !run.OneOff)
    return RateTextOf("LaterRunUnknown", {first});
  const QString rate = RunRate(run);
  if (run.InPlan && run.FromMonth > 1)
    return RateTextOf("LaterRunFromMonth", {RunMonthText(run), rate});
  if (run.InPlan)
    return RateTextOf("LaterRun", {first, rate});
  if (run.Last == 0)
    return RateTextOf("LaterRunUnplanned", {first, rate});
  return run.First == run.Last ? RateTextOf("LaterYearUnplanned", {first, rate})
                               : RateTextOf("LaterYearsUnplanned", {first, YearText(run.Last), rate});
}

// The run that holds the year; for a year the runs leave out (one after the
// plan's last, charged at its last rate: RateRunsOf lists no such years),
// the last run begun by then; runs.end() where none is.
std::vector<TRateRun>::const_iterator RunOf(const std::vector<TRateRun>& runs, std::uint32_t year)
{
  const auto holds = std::find_if(
      runs.begin(), runs.end(), [year](const TRateRun& run) { return run.First <= year && (run.Last == 0 || year <= run.Last); });
  if (holds != runs.end())
    return holds;
  const auto begun = std::find_if(runs.rbegin(), runs.rend(), [year](const TRateRun& run) { return run.First <= year; });
  return begun == runs.rend() ? runs.end() : std::prev(begun.base());
}

}  // namespace

QString AssetRateText(TRateSetting rate) { return RateText(rate.Rate * 100 * rate.Multiplier) + u'%'; }

QString AssetRateChangeText(TRateChangeKind kind, TRateSetting before, TRateSetting after, int groundPoint)
{
  const QString was = RateText(before.Multiplier);
  const QString now = RateText(after.Multiplier);
  // The ground's own text, by the point the change counts by.
  const auto byGround = [groundPoint](const char* unknown, const char* conditions, const char* progress) {
    return groundPoint == 3 ? progress : groundPoint == 1 || groundPoint == 2 ? conditions : unknown;
  };
  const QString point = QString::number(groundPoint);
  switch (kind) {
  case TRateChangeKind::None: return {};
  case TRateChangeKind::Lowered: return RateTextOf("ChangeLowered");
  case TRateChangeKind::RaisedBack: return RateTextOf("ChangeRaisedBack");
  case TRateChangeKind::CoefficientRaised:
    if (groundPoint == 1 || groundPoint == 2)
      return RateTextOf(groundPoint == 1 ? "ChangeCoefficientRaisedBuilding" : "ChangeCoefficientRaisedIntensive",
                        {was, now});
    return RateTextOf(groundPoint == 3 ? "ChangeCoefficientRaisedProgress" : "ChangeCoefficientRaised", {was, now});
  case TRateChangeKind::CoefficientTakenBack:
    return RateTextOf(byGround("ChangeCoefficientTakenBackUnknown", "ChangeCoefficientTakenBack",
                               "ChangeCoefficientTakenBackProgress"),
                      groundPoint == 1 || groundPoint == 2 ? QStringList{was, point} : QStringList{was});
  case TRateChangeKind::CoefficientLowered:
    return RateTextOf(byGround("ChangeCoefficientLoweredUnknown", "ChangeCoefficientLowered",
                               "ChangeCoefficientLoweredProgress"),
                      groundPoint == 1 || groundPoint == 2 ? QStringList{was, now, point} : QStringList{was, now});
  case TRateChangeKind::DecliningCoefficient: return RateTextOf("ChangeDecliningCoefficient", {was, now});
  }
  return {};
}

QString AssetRateChangeText(const TRateRun& run, const TRateRun& before)
{
  if (!run.Rate || !before.Rate)
    return {};
  return AssetRateChangeText(run.Change, *before.Rate, *run.Rate, run.GroundPoint);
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
  const bool changed =
      std::any_of(runs.begin(), runs.end(), [](const TRateRun& run) { return run.Change != TRateChangeKind::None; });
  const bool oneOff = std::any_of(runs.begin(), runs.end(), [](const TRateRun& run) { return run.OneOff; });
  return changed || (oneOff && runs.size() > 1);
}

QString AssetDecliningSwitchText(const TFixedAsset& asset, std::uint32_t year)
{
  const std::uint32_t switched = DecliningSwitchYear(asset);
  if (switched == 0 || year < switched)
    return {};
  const TDepreciationYear* planYear = asset.Years != nullptr ? asset.Years->FindYear(switched) : nullptr;
  const std::optional<TRateSetting> rate = planYear != nullptr ? RateOfPlanYear(*planYear) : std::nullopt;
  return RateTextOf("DecliningSwitch",
                    {YearText(switched), rate ? AssetRateText({rate->Rate, 1.0}) : RateTextOf("RunUnknown")});
}

QString AssetRateRunsNote(const TFixedAsset& asset, int number, const std::vector<TRateRun>& runs)
{
  const QString named = RateTextOf("NoteAsset", {QString::number(number), asset.Name.AsString()});
  const QString switched = AssetDecliningSwitchText(asset, UINT32_MAX);
  if (!AssetRateChanged(runs))
    return RateTextOf("NoteDecliningSwitch", {named, switched});
  QString note = RateTextOf("NoteRates", {named, AssetRateRunsText(runs)});
  if (!switched.isEmpty())
    note += u' ' + RateTextOf("NoteDecliningSwitchAlso", {switched});
  return note;
}

TAssetRateNotes AssetRateNotes(const TFixedAsset& asset, const QString& named, std::uint32_t year)
{
  TAssetRateNotes notes;
  const TDepreciationYear* planYear = RegisterPlanYear(asset, year);
  if (planYear == nullptr)
    return notes;
  const TYearBasis basis = YearBasisOf(*planYear);
  const bool oneOff =
      static_cast<std::uint32_t>(asset.Method) == DepreciationMethod::OneOff || IsWrittenOffAtOnce(*planYear);
  // The rate the year is charged at: its own, or, for a year the plan has
  // not made yet, the one it takes when made.
  const bool rateUnknown = !oneOff && !RateOfAssetYear(asset, year);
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
  // A declining plan charging by the straight line from the year or before.
  if (const QString switched = AssetDecliningSwitchText(asset, year); !switched.isEmpty()) {
    notes.Lines << RateTextOf("NoteDecliningSwitch", {named, switched});
    notes.RateNoted = true;
  }
  const std::vector<TRateRun> runs = RateRunsOf(asset);
  const auto own = RunOf(runs, year);
  if (own == runs.end() || (!own->Rate && !own->OneOff))
    return notes;
  // The year is the first of a rate changed: from when and from what.
  if (own != runs.begin() && own->First == year && own->Change != TRateChangeKind::None && own->Rate) {
    const TRateRun& before = *(own - 1);
    // The rate before: the last year's, or, where it began within that
    // year, from its month.
    const bool fromMonth = before.InPlan && before.FromMonth > 1 && before.First == before.Last;
    notes.Lines << RateTextOf(fromMonth ? "NoteRateFromMonth" : "NoteRateFrom",
                              {named, AssetRateText(*own->Rate), YearText(year),
                               fromMonth ? RunMonthText(before) : YearText(before.Last), RunRate(before),
                               AssetRateChangeText(*own, before)});
    notes.RateNoted = true;
  }
  // A rate changed within the year: its months before the change at the
  // year's own rate, then each change of the year from its month. The note
  // speaks of its year only: a change counting from a later year is that
  // year's register's.
  QStringList within;
  for (auto run = own + 1; run != runs.end() && run->First == year && run->FromMonth > 1; ++run) {
    QString text = LaterRunText(*run);
    if (run->Change != TRateChangeKind::None)
      text = RateTextOf("RunChange", {text, AssetRateChangeText(*run, *(run - 1))});
    within << text;
  }
  if (!within.isEmpty() && !own->OneOff) {
    const QString month = TextLookup().GetListItem("NUMBERS", "Months", static_cast<int>((own + 1)->FromMonth) - 2);
    notes.Lines << RateTextOf("NoteRateLaterInYear", {named, YearText(year), month, RunRate(*own),
                                                      within.join(QStringLiteral("; "))});
    notes.RateNoted = true;
  }
  return notes;
}
