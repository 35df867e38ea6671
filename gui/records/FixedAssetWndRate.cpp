// The fixed asset window's rate: every year of the plan is charged at the
// rate stored with it (or proved by its months, or answered by the user
// when neither tells it). A rate the window changed counts where the income
// tax act puts it (from the month of entry for an asset not yet charged,
// otherwise from January of the tax year after the one it changed in, asked
// when the book cannot tell that year), asked about at Zapisz with the
// months it changes and the article that allows it named, and never taken
// by "Przelicz niezaksięgowane..." into a year kept at its own rate.
#include "gui/records/FixedAssetWnd.h"

#include "foundation/Clock.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/PlanChangedMonthsText.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/AssetRatesHad.h"
#include "ledger/AssetRegisterFigures.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"
#include "ledger/YearRateProof.h"

#include <QStringList>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr const char* RateMessages = "FIXEDASSETWNDMESSAGES";

QString RateMonthName(std::uint32_t month)
{
  return VRT_GetListItemW2("NUMBERS", "Months", month - 1);
}

}  // namespace

QString TFixedAssetWnd::RateText(const Zkdataspace::TRateSetting& setting) const
{
  // The yearly rate as the window shows it, times its multiplier where it
  // raises it: "20 %", "12,5 %", "20 % × 1,4".
  const auto number = [](double value) {
    QString text = QString::fromUtf8(CurrToDisplayStr(Currency(value).Rounded(4), 4, true, false));
    const QChar separator = text.at(text.size() - 5);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(separator)) text.chop(1);
    return text;
  };
  const QString rate = LngTextWithArgs(RateMessages, "RatePercent", {number(setting.Rate * 100.0)});
  if (Currency(setting.Multiplier).Rounded(4) == Currency(1.0)) return rate;
  return LngTextWithArgs(RateMessages, "RateWithMultiplier", {rate, number(setting.Multiplier)});
}

void TFixedAssetWnd::RememberPlanRate()
{
  FOpenedRate = Zkdataspace::RateSettingOf(*FAsset);
  FOpenedMethod = FAsset->Method;
  FOpenedRateChanges = FAsset->RateChanges;
  FKeptThrough.reset();
  FCoefficientGround.reset();
  FCoefficientFrom.reset();
  FToldCoefficient.clear();
}

bool TFixedAssetWnd::RateChangedHere() const
{
  // An asset not yet charged, opened without a rate and with no plan yet
  // (a new one) gets its first rate: no change. 0 % of an asset charged
  // already is a rate, and so is the 0 % a year of the plan was made with
  // (0,00 a month, its rate stored or left not known): a rate typed later
  // changes those months.
  if (FAsset == nullptr || static_cast<std::uint32_t>(FAsset->Method) != FOpenedMethod ||
      Zkdataspace::ChargesAsAt(*FAsset, FOpenedRate))
    return false;
  const std::vector<Zkdataspace::TDepreciationYear*> years =
      Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*FAsset->Years);
  const Zkdataspace::TChangeYears when = Zkdataspace::ChangeYearsOf(*FAsset, Now());
  if (FOpenedRate.Rate <= 0 && !when.Asked && when.FromYear == 0 && years.empty() && FOpenedRateChanges.isEmpty())
    return false;
  const bool planDiffers = std::any_of(years.begin(), years.end(), [this](const Zkdataspace::TDepreciationYear* year) {
    const std::optional<Zkdataspace::TRateSetting> own = Zkdataspace::RateOfPlanYear(*year);
    return !own || !Zkdataspace::ChargesAsAt(*FAsset, *own);
  });
  if (planDiffers) return true;
  // Every year of the plan charges the rate: the years added later would
  // still take another one where a change kept counts for them.
  const Zkdataspace::TDepreciationYear* last = FAsset->Years->GetLastYear();
  return last != nullptr &&
         !Zkdataspace::ChargesAsAt(*FAsset, Zkdataspace::RateOfYearToAdd(*FAsset, static_cast<std::uint32_t>(last->Year) + 1));
}

Zkdataspace::TRateChangeKind TFixedAssetWnd::RateChangeKind(const Zkdataspace::TRateSetting& from) const
{
  return Zkdataspace::RateChangeOf(*FAsset, from, Zkdataspace::RateSettingOf(*FAsset));
}

QString TFixedAssetWnd::RateLawText(const Zkdataspace::TRateSetting& from, bool charged) const
{
  // The kind of the change and its article are the register's too.
  const char* key = "RateLawLowered";
  switch (RateChangeKind(from)) {
  case Zkdataspace::TRateChangeKind::DecliningCoefficient: key = "RateLawDeclining"; break;
  case Zkdataspace::TRateChangeKind::CoefficientRaised:
    key = FCoefficientGround == Zkdataspace::TCoefficientGround::TechnicalProgress ? "RateLawCoefficientProgress"
          : FCoefficientGround == Zkdataspace::TCoefficientGround::ConditionsOfUse ? "RateLawCoefficientConditions"
                                                                                   : "RateLawCoefficient";
    break;
  case Zkdataspace::TRateChangeKind::CoefficientTakenBack:
    key = FCoefficientGround == Zkdataspace::TCoefficientGround::TechnicalProgress
              ? "RateLawCoefficientProgressTakenBack"
              : "RateLawCoefficientTakenBack";
    break;
  case Zkdataspace::TRateChangeKind::CoefficientLowered:
    key = FCoefficientGround == Zkdataspace::TCoefficientGround::TechnicalProgress
              ? "RateLawCoefficientProgressLowered"
              : "RateLawCoefficientLowered";
    break;
  case Zkdataspace::TRateChangeKind::RaisedBack: key = charged ? "RateLawRaisedBack" : "RateLawRaisedBeforeCharge"; break;
  case Zkdataspace::TRateChangeKind::Lowered:
  case Zkdataspace::TRateChangeKind::None: break;
  }
  return VRT_LngStrW(RateMessages, key);
}

QString TFixedAssetWnd::RateYearRuleText(const Zkdataspace::TRateSetting& from) const
{
  // The act puts a lowered rate in a next tax year, and a coefficient of
  // fast technical progress; the plan holds every other change counted by
  // the tax year to the same rule, which the text says as the plan's, not
  // the act's.
  const Zkdataspace::TRateChangeKind kind = RateChangeKind(from);
  // A coefficient of fast technical progress counts from a next tax year
  // by the act itself (art. 22i ust. 4).
  if (kind == Zkdataspace::TRateChangeKind::CoefficientRaised &&
      FCoefficientGround == Zkdataspace::TCoefficientGround::TechnicalProgress)
    return VRT_LngStrW(RateMessages, "RateYearRuleProgress");
  // The act puts a lowered rate in a next tax year (art. 22i ust. 5); for
  // a rate raised back it names no month: the plan's rule.
  const bool act = kind == Zkdataspace::TRateChangeKind::Lowered;
  return VRT_LngStrW(RateMessages, act ? "RateYearRuleAct" : "RateYearRulePlan");
}

QString TFixedAssetWnd::YearRatesText(std::uint32_t fromYear)
{
  // The changes as the change from `fromYear` leaves them, tried and put
  // back: the plan's years before it keep their own rate, those from it
  // and a year not in the plan the rate of the last change counting by
  // its January, each year with the kept changes of its later months.
  const QString stored = FAsset->RateChanges;
  const Zkdataspace::TRateSetting now = Zkdataspace::RateSettingOf(*FAsset);
  Zkdataspace::RecordRateChange(*FAsset, FOpenedRate, now, fromYear);
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  for (const Zkdataspace::TDepreciationYear* year :
       Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*FAsset->Years)) {
    const auto number = static_cast<std::uint32_t>(year->Year);
    first = first == 0 ? number : std::min(first, number);
    last = std::max(last, number);
  }
  if (first == 0) first = fromYear;
  last = std::max(last + 1, fromYear);
  struct TRun {
    std::uint32_t First = 0;
    std::uint32_t Last = 0;
    QString Rate;
    bool Planned = false;
  };
  std::vector<TRun> runs;
  for (std::uint32_t y = first; y != 0 && y <= last; ++y) {
    const Zkdataspace::TDepreciationYear* year = FAsset->Years->FindYear(y);
    QString rate;
    if (year != nullptr && y < fromYear) {
      const std::optional<Zkdataspace::TRateSetting> own = Zkdataspace::RateOfPlanYear(*year);
      rate = own ? RateText(*own) : VRT_LngStrW(RateMessages, "RateOfYearUnknown");
    } else {
      // A year the change reaches begins at the rate the kept changes give
      // it with this one kept (a coefficient kept from a later month stays).
      rate = RateText(Zkdataspace::RateOfYearToAdd(*FAsset, y));
    }
    // A year changed within it names the rate of each month it changed from.
    for (const Zkdataspace::TRateChange& change : Zkdataspace::RateChangesWithinYear(*FAsset, y))
      rate = LngTextWithArgs(RateMessages, "RateOfYearFromMonth",
                             {rate, RateMonthName(change.FromMonth) + u' ' + QString::number(y), RateText(change.Setting)});
    // A year before the change the plan does not have yet is named so.
    const bool planned = year != nullptr || y >= fromYear;
    if (!runs.empty() && runs.back().Rate == rate && runs.back().Planned == planned)
      runs.back().Last = y;
    else
      runs.push_back({y, y, rate, planned});
  }
  FAsset->RateChanges = stored;
  if (runs.empty()) return {};
  QStringList parts;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const TRun& run = runs[i];
    QString years;
    if (i + 1 == runs.size())
      years = LngTextWithArgs(RateMessages, "RateYearsOnward", {QString::number(run.First)});
    else if (run.First == run.Last)
      years = QString::number(run.First);
    else
      years = QString::number(run.First) + QChar(0x2013) + QString::number(run.Last);
    if (!run.Planned)
      years = LngTextWithArgs(RateMessages, "RateYearsNotInPlan", {years});
    parts << years + QStringLiteral(": ") + run.Rate;
  }
  return LngTextWithArgs(RateMessages, "RateOfEachYear", {parts.join(QStringLiteral("; "))});
}

std::optional<std::uint32_t> TFixedAssetWnd::KeptThroughForChange()
{
  if (FKeptThrough) return FKeptThrough;
  DepreciationMonthsFrame->StoreRows(false);
  const Zkdataspace::TChangeYears when = Zkdataspace::ChangeYearsOf(*FAsset, Now());
  const std::uint32_t booked = Zkdataspace::LastYearBegun(*FAsset);
  // From a year the user names: through the year before it, or from the
  // first charge when that is the first charge's year and nothing is booked.
  const auto through = [booked, &when](std::uint32_t from) -> std::uint32_t {
    return from == 0 || (booked == 0 && from <= when.First) ? 0u : from - 1;
  };
  // A plan whose first year this sitting made has no charge booked from it
  // while nothing is ticked: a rate typed again counts from its first charge.
  if (FFirstRateHere && booked == 0) {
    FKeptThrough = 0u;
    return FKeptThrough;
  }
  if (!when.Asked) {
    FKeptThrough = through(when.FromYear);
    return FKeptThrough;
  }
  // The book cannot tell the tax year of the change: the years from the
  // one after the last booked through the year after today's are offered,
  // ten at most (the ten from the first). The default is the first year
  // none of whose months is booked, by the rule of the month question: a
  // year made and not booked takes the new rate, and Return does not keep
  // the old rate for years the book has not reached, as the year after
  // today's would.
  // Each button keeps its year's last digit as its Alt key in every such
  // question: ten years in a row end in ten different digits.
  const std::uint32_t lastOffered = std::min(when.Last, when.First + 9);
  QStringList choices;
  std::vector<TMsgButton> buttons;
  for (std::uint32_t y = when.First; y <= lastOffered; ++y) {
    const std::uint32_t kept = through(y);
    choices << LngTextWithArgs(RateMessages, "RateTaxYearChoice",
                               {QString::number(y), YearRatesText(kept == 0 ? 0 : kept + 1)});
    QString year = QString::number(y);
    year.insert(year.size() - 1, u'&');
    buttons.push_back({static_cast<int>(100 + y - when.First),
                       LngTextWithArgs(RateMessages, "RateFromYearButton", {year})});
  }
  buttons.push_back({IDCANCEL, VRT_LngStrW(RateMessages, "OldValueBack")});
  const QString known =
      booked != 0 ? LngTextWithArgs(RateMessages, "RateTaxYearBooked", {QString::number(booked)})
                  : LngTextWithArgs(RateMessages, "RateTaxYearNoneBooked", {QString::number(when.First)});
  const QString text = LngTextWithArgs(RateMessages, "RateTaxYearQuestion",
                                       {RateText(FOpenedRate), RateText(Zkdataspace::RateSettingOf(*FAsset)), known,
                                        RateYearRuleText(FOpenedRate), RateLawText(FOpenedRate, true)}) +
                       QStringLiteral("\n\n") + choices.join(u'\n');
  const auto anyBooked = [this](std::uint32_t number) {
    const Zkdataspace::TDepreciationYear* year = FAsset->Years->FindYear(number);
    if (year == nullptr || year->Months == nullptr) return false;
    const std::vector<Zkdataspace::TDepreciationMonth*> months =
        Zkdataspace::ActiveItems<Zkdataspace::TDepreciationMonth>(*year->Months);
    return std::any_of(months.begin(), months.end(), [](const Zkdataspace::TDepreciationMonth* m) { return static_cast<bool>(m->Booked); });
  };
  std::uint32_t defaultYear = when.First;
  while (defaultYear < lastOffered && anyBooked(defaultYear)) ++defaultYear;
  const int defaultIndex = static_cast<int>(std::min(defaultYear, lastOffered) - when.First);
  const int answer = ButtonsMsg(text, buttons, IDCANCEL, MB_ICONQUESTION | (defaultIndex << 8));
  if (answer < 100 || answer > static_cast<int>(100 + lastOffered - when.First)) return std::nullopt;
  FKeptThrough = through(when.First + static_cast<std::uint32_t>(answer - 100));
  return FKeptThrough;
}

std::uint32_t TFixedAssetWnd::LastYearKept() const
{
  return std::max(Zkdataspace::LastYearBegun(*FAsset), Zkdataspace::LastYearBeforeLastChange(*FAsset));
}

bool TFixedAssetWnd::PlanRates(std::optional<Zkdataspace::TBegunRate>& begun)
{
  begun.reset();
  if (!RateChangedHere()) return true;
  if (!CheckCoefficientGround()) return false;
  // A coefficient counted by its month is kept with it before the run, so
  // that the year of the month charges each rate from its month.
  switch (CoefficientCountingOfChange()) {
  case TChangeCounting::Left: return false;
  case TChangeCounting::ByMonth:
    KeepRateChangeOfWindow();
    begun = Zkdataspace::TBegunRate{RateBeforeMonthChange(), *FKeptThrough};
    return true;
  case TChangeCounting::ByTaxYear: break;
  }
  const std::optional<std::uint32_t> through = KeptThroughForChange();
  if (!through) return false;
  // Kept before the run too: the years it reaches take their rate from
  // the one record.
  KeepRateChangeOfWindow();
  begun = Zkdataspace::TBegunRate{FOpenedRate, *through};
  return true;
}

bool TFixedAssetWnd::SettleRatesOfYears(Zkdataspace::TPlanMonth start, std::uint32_t through,
                                        const Zkdataspace::TBegunRate* begun)
{
  const std::uint32_t from = start.Year;
  if (static_cast<std::uint32_t>(FAsset->Method) == Zkdataspace::DepreciationMethod::OneOff) return true;
  for (Zkdataspace::TDepreciationYear* year : Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*FAsset->Years)) {
    const auto number = static_cast<std::uint32_t>(year->Year);
    if (number < from || number > through || Zkdataspace::RateOfPlanYear(*year)) continue;
    // The rates it may have been charged at: the one its months suggest,
    // the one the asset's kept changes give its year, the asset's as the
    // window was opened, the asset's now.
    std::vector<Zkdataspace::TRateSetting> rates;
    for (const std::optional<Zkdataspace::TRateSetting>& rate :
         {Zkdataspace::RateTheMonthsSuggest(*year), std::optional(Zkdataspace::RateOfYearToAdd(*FAsset, number)),
          std::optional(FOpenedRate), std::optional(Zkdataspace::RateSettingOf(*FAsset))}) {
      if (!rate || rate->Rate <= 0) continue;
      const QString text = RateText(*rate);
      if (std::none_of(rates.begin(), rates.end(),
                       [&](const Zkdataspace::TRateSetting& r) { return RateText(r) == text; }))
        rates.push_back(*rate);
    }
    if (rates.empty()) continue;
    std::vector<TMsgButton> buttons;
    for (std::size_t i = 0; i < rates.size(); ++i)
      buttons.push_back({static_cast<int>(100 + i), RateText(rates[i])});
    buttons.push_back({IDCANCEL, VRT_LngStrW(RateMessages, "OldValueBack")});
    ShowYear(number);
    const int answer = ButtonsMsg(LngTextWithArgs(RateMessages, "RateOfYearQuestion",
                                                  {QString::number(number), RateText(rates.front())}),
                                  buttons, IDCANCEL, MB_ICONQUESTION | MB_DEFBUTTON1);
    if (answer < 100 || answer >= static_cast<int>(100 + rates.size())) return false;
    std::size_t chosen = static_cast<std::size_t>(answer - 100);
    if (!ConfirmRateOfYear(*year, rates, chosen, start, begun)) return false;
    Zkdataspace::KeepRateOfYear(*year, rates[chosen], year->GrossValue);
  }
  return true;
}

QString TFixedAssetWnd::RateKeptText(std::uint32_t first, std::uint32_t through) const
{
  // Each year recalculated that keeps another rate than the asset's now.
  QStringList texts;
  for (const Zkdataspace::TDepreciationYear* year :
       Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*FAsset->Years)) {
    const auto number = static_cast<std::uint32_t>(year->Year);
    if (number < first || number > through) continue;
    const std::optional<Zkdataspace::TRateSetting> rate = Zkdataspace::RateOfPlanYear(*year);
    if (!rate || Zkdataspace::ChargesAsAt(*FAsset, *rate)) continue;
    // A year whose rate changed within it charges the new one from its
    // month.
    const std::vector<Zkdataspace::TRateChange> within = Zkdataspace::RateChangesWithinYear(*FAsset, number);
    if (!within.empty()) {
      // Each change of the year from its month, in order.
      const Zkdataspace::TRateChange& first = within.front();
      QString rates = RateText(first.Setting);
      for (std::size_t i = 1; i < within.size(); ++i)
        rates = LngTextWithArgs(RateMessages, "RateKeptFromMonthMore",
                                {rates, RateMonthName(within[i].FromMonth) + u' ' + QString::number(number),
                                 RateText(within[i].Setting)});
      texts << LngTextWithArgs(RateMessages, "RateKeptInYearToMonth",
                              {QString::number(number), RateMonthName(first.FromMonth - 1) + u' ' + QString::number(number),
                               RateText(*rate), RateMonthName(first.FromMonth) + u' ' + QString::number(number), rates,
                               VRT_LngStrW(RateMessages, "RateLawCoefficientConditions")});
      continue;
    }
    // A year a kept change leaves to a later tax year keeps its rate
    // through that year too.
    const std::uint32_t kept = std::max(through, Zkdataspace::LastYearBeforeNextChange(*FAsset, number));
    texts << LngTextWithArgs(RateMessages, "RateKeptInYearBegun",
                            {QString::number(number), RateText(*rate), RateText(Zkdataspace::RateSettingOf(*FAsset)),
                             QString::number(kept + 1), RateLawText(*rate, true)});
  }
  return texts.join(QStringLiteral("\n\n"));
}

bool TFixedAssetWnd::ConfirmRateChange()
{
  // A method changed is no rate changed: a one-off taken out or put in
  // makes its plan anew. Nothing is asked for a rate the window did not
  // change, for a plan with no year (the rate counts when a year is made)
  // or for a plan that already follows the rate.
  if (FAsset == nullptr || !RateChangedHere() ||
      static_cast<std::uint32_t>(FAsset->Method) == Zkdataspace::DepreciationMethod::OneOff ||
      (FRateFollowed && Zkdataspace::ChargesAsAt(*FAsset, FFollowedRate)) ||
      Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*FAsset->Years).empty())
    return true;
  DepreciationMonthsFrame->StoreRows(false);
  KeepProvenYears();
  // A value changed in the same save is asked about after the rate, at
  // the value the plan was made with; the figures show the value typed.
  bool answered = false;
  {
    const Zkdataspace::TPlanValueHeld planValue(*FAsset, FPlanValue, FPlanImprovement);
    answered = ConfirmRateChangeAtPlanValue();
  }
  ShowDerivedFigures();
  return answered;
}

bool TFixedAssetWnd::ConfirmRateChangeAtPlanValue()
{
  // A coefficient of pkt 1-2 counts from the month the user names.
  const TChangeCounting counting = CoefficientCountingOfChange();
  if (counting == TChangeCounting::ByMonth) return ConfirmCoefficientChange();
  const std::optional<std::uint32_t> through =
      counting == TChangeCounting::Left ? std::nullopt : KeptThroughForChange();
  if (!through) {
    // Gone back: the next Zapisz asks the coefficient's ground again.
    FCoefficientGround.reset();
    PageControl->setCurrentWidget(TSValues);
    EDepreciationRate->setFocus();
    return false;
  }
  // The change is one from the rate the window was opened with (the rate
  // Nie puts back), whatever rate a year it reaches keeps from an earlier
  // change: every question of the save names that one.
  const Zkdataspace::TRateSetting from = FOpenedRate;
  // The rate the first year the change reaches was made with.
  std::optional<Zkdataspace::TRateSetting> reached;
  for (const Zkdataspace::TDepreciationYear* year :
       Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*FAsset->Years)) {
    if (static_cast<std::uint32_t>(year->Year) <= *through) continue;
    reached = Zkdataspace::RateOfPlanYear(*year).value_or(FOpenedRate);
    break;
  }
  const std::uint32_t fromYear = *through == 0 ? 0 : *through + 1;
  // A year the change reaches charges the rate already (a rate followed
  // before) and the years added later take it: nothing to ask.
  const Zkdataspace::TDepreciationYear* last = FAsset->Years->GetLastYear();
  if (reached && Zkdataspace::ChargesAsAt(*FAsset, *reached) && last != nullptr &&
      Zkdataspace::ChargesAsAt(*FAsset, Zkdataspace::RateOfYearToAdd(*FAsset, static_cast<std::uint32_t>(last->Year) + 1)))
    return true;
  Zkdataspace::TNewRateCharges change = Zkdataspace::ChargesOfNewRate(*FAsset, from, *through);
  // Months typed by hand the change reaches: computed again only at Tak.
  const std::vector<Zkdataspace::TTypedMonth> untyped = AskTypedMonthsFrom(change.Start);
  if (!untyped.empty()) change = Zkdataspace::ChargesOfNewRate(*FAsset, from, *through);
  const bool charged = Zkdataspace::LastYearBegun(*FAsset) != 0 || fromYear != 0;
  const QString law = RateLawText(from, charged);
  // A raise back to a rate the asset had before the change needs no word.
  const bool raised = RateChangeKind(from) == Zkdataspace::TRateChangeKind::RaisedBack &&
                      !Zkdataspace::RateHadBefore(*FAsset, Zkdataspace::RateSettingOf(*FAsset), fromYear);
  QStringList text;
  // The question names the change from the rate the plan charges in the
  // January it counts from (the window's rate, as last accepted, for a
  // change from the first charge).
  const Zkdataspace::TRateSetting planRate = fromYear == 0 ? from : RateInForceBeforeEdit({fromYear, 1});
  text << LngTextWithArgs(RateMessages, "RateChanged",
                          {RateText(planRate), RateText(Zkdataspace::RateSettingOf(*FAsset))});
  for (const Zkdataspace::TRateChange& replaced : change.Replaced)
    text << LngTextWithArgs(RateMessages, "RateReplacesKept",
                            {RateMonthName(replaced.FromMonth), QString::number(replaced.FromYear),
                             RateText(replaced.Setting)});
  if (raised)
    text << LngTextWithArgs(RateMessages, "RateRaisedWithoutCoefficient",
                            {RateText(Zkdataspace::RateSettingOf(*FAsset))});
  if (*through == 0)
    text << LngTextWithArgs(RateMessages, "RateFromFirstCharge", {law});
  else
    text << LngTextWithArgs(RateMessages, "RateFromYear",
                            {QString::number(fromYear), RateYearRuleText(from), law});
  if (const QString rates = YearRatesText(fromYear); !rates.isEmpty()) text << rates;
  if (!change.Months.empty()) {
    const Zkdataspace::TChangedMonth& first = change.Months.front();
    text << LngTextWithArgs(RateMessages, "RateChangesMonths",
                            {RateMonthName(first.Month), QString::number(first.Year)}) +
                u'\n' + PlanChangedMonthsText(change.Months, TPlanChange::Proposed);
  } else {
    text << LngTextWithArgs(RateMessages, "RateChangesNoMonth", {QString::number(fromYear)});
  }
  text << LngTextWithArgs(RateMessages, "RateChangeQuestion", {RateText(from)});
  // A raise the program cannot show to be within the act asks with Nie
  // the default.
  const QString question = text.join(QStringLiteral("\n\n"));
  if (raised ? CautiousConfirmMsg(question) : ConfirmMsg(question)) {
    // The years kept keep the rate they are charged at, stored with them;
    // a year whose rate the program cannot tell stays so and is asked about
    // before a recalculation. The change is kept with the year it counts
    // from, so a year the plan does not have yet takes the rate of the
    // last change counting by it.
    Zkdataspace::FollowRateChange(*FAsset, from, *through);
    KeepRateChangeOfWindow();
    FRateFollowed = true;
    FFollowedRate = Zkdataspace::RateSettingOf(*FAsset);
    DepreciationMonthsFrame->RefreshRows();
    ShowDerivedFigures();
    return true;
  }
  // Nie: the rate, multiplier, method, kept changes and typed months the
  // window was opened with come back.
  PutTypedMarksBack(untyped);
  FAsset->RateChanges = FOpenedRateChanges;
  FKeptThrough.reset();
  FAsset->Rate.SetValue(FOpenedRate.Rate);
  FAsset->RateMultiplier.SetValue(FOpenedRate.Multiplier);
  FAsset->Method = FOpenedMethod;
  {
    const bool loading = FLoading;
    FLoading = true;
    ShowDepreciationSettings();
    FLoading = loading;
  }
  return true;
}

void TFixedAssetWnd::KeepProvenYears()
{
  // Before a change reaches the plan, each year of a file from before keeps
  // what its months prove, at the asset's own rates or the one the window
  // opened with (the rate typed now is not the years' rate).
  if (FAsset != nullptr) Zkdataspace::KeepProvenYears(*FAsset, FOpenedRate);
}

void TFixedAssetWnd::KeepRateChangeOfWindow()
{
  // A rate the window changed and placed in a tax year is kept with that
  // year, whichever road placed it (Zapisz's question, a recalculation).
  if (FAsset == nullptr || !FKeptThrough || Zkdataspace::ChargesAsAt(*FAsset, FOpenedRate) ||
      static_cast<std::uint32_t>(FAsset->Method) != FOpenedMethod ||
      static_cast<std::uint32_t>(FAsset->Method) == Zkdataspace::DepreciationMethod::OneOff)
    return;
  if (FCoefficientFrom)
    Zkdataspace::RecordRateFromMonth(*FAsset, RateBeforeMonthChange(), *FCoefficientFrom, FOpenedRate);
  else
    Zkdataspace::RecordRateChange(*FAsset, FOpenedRate, Zkdataspace::RateSettingOf(*FAsset),
                                  *FKeptThrough == 0 ? 0 : *FKeptThrough + 1);
  KeepGroundOfWindow();
}
