// The fixed asset window's rate: a rate changed counts where the income tax
// act puts it (from the month of entry for an asset not yet charged,
// otherwise from January of the next tax year), asked about at Zapisz with
// the months it changes named, and never taken by "Przelicz
// niezaksięgowane..." into a year begun at another rate.
#include "gui/records/FixedAssetWnd.h"

#include "foundation/Clock.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/PlanChangedMonthsText.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"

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
  FKeptThrough.reset();
}

bool TFixedAssetWnd::RateChangedHere() const
{
  return FAsset != nullptr && static_cast<std::uint32_t>(FAsset->Method) == FOpenedMethod &&
         !Zkdataspace::ChargesAsAt(*FAsset, FOpenedRate);
}

QString TFixedAssetWnd::RateLawText(const Zkdataspace::TRateSetting& from, bool charged) const
{
  // The article that allows the change: the declining method's coefficient
  // is art. 22k ust. 1, a coefficient raised art. 22i ust. 2, a rate
  // lowered (or a lowered one raised back) art. 22i ust. 5, a rate raised
  // before the first charge an individual rate (art. 22j).
  const Zkdataspace::TRateSetting to = Zkdataspace::RateSettingOf(*FAsset);
  const auto held = [](double value) { return Currency(value * 100.0).Rounded(4); };
  const char* key = "RateLawLowered";
  if (static_cast<std::uint32_t>(FAsset->Method) == Zkdataspace::DepreciationMethod::DecliningBalance &&
      held(to.Multiplier) != held(from.Multiplier))
    key = "RateLawDeclining";
  else if (held(to.Multiplier) > held(from.Multiplier))
    key = "RateLawCoefficient";
  else if (held(to.Rate * to.Multiplier) > held(from.Rate * from.Multiplier))
    key = charged ? "RateLawRaisedBack" : "RateLawIndividual";
  return VRT_LngStrW(RateMessages, key);
}

std::optional<std::uint32_t> TFixedAssetWnd::KeptThroughForChange()
{
  if (FKeptThrough) return FKeptThrough;
  DepreciationMonthsFrame->StoreRows(false);
  const std::uint32_t begun = Zkdataspace::LastYearBegun(*FAsset);
  // Not yet charged: the rate counts from the month of entry.
  if (begun == 0) return 0u;
  const std::uint32_t next = begun + 1;
  // The year after the last one begun has no month booked; while it has
  // not come yet, the change is made in the year begun and counts from it.
  if (static_cast<int>(next) > YearOf(Now())) return begun;
  // Its months have passed: the book does not tell in which tax year the
  // rate changed, so the user says (the later year is the default).
  const QString text =
      LngTextWithArgs(RateMessages, "RateTaxYearQuestion",
                      {RateText(FOpenedRate), RateText(Zkdataspace::RateSettingOf(*FAsset)), QString::number(begun),
                       QString::number(next), RateLawText(FOpenedRate, true)}) +
      QStringLiteral("\n\n") +
      LngTextWithArgs(RateMessages, "RateTaxYearChoices",
                      {QString::number(next), QString::number(begun), QString::number(next + 1),
                       QString::number(next), QString::number(next)});
  const std::vector<TMsgButton> buttons{
      {IDYES, LngTextWithArgs(RateMessages, "RateFromYearButton", {QString::number(next)})},
      {IDNO, LngTextWithArgs(RateMessages, "RateFromYearButton", {QString::number(next + 1)})},
      {IDCANCEL, VRT_LngStrW(RateMessages, "OldValueBack")},
  };
  const int answer = ButtonsMsg(text, buttons, IDCANCEL, MB_ICONQUESTION | MB_DEFBUTTON2);
  if (answer == IDCANCEL) return std::nullopt;
  FKeptThrough = answer == IDYES ? begun : next;
  return FKeptThrough;
}

bool TFixedAssetWnd::PlanRates(std::optional<Zkdataspace::TBegunRate>& begun)
{
  begun.reset();
  if (!RateChangedHere()) return true;
  const std::optional<std::uint32_t> through = KeptThroughForChange();
  if (!through) return false;
  begun = Zkdataspace::TBegunRate{FOpenedRate, *through};
  return true;
}

bool TFixedAssetWnd::SettleRatesOfYears(std::uint32_t from, std::uint32_t through)
{
  if (static_cast<std::uint32_t>(FAsset->Method) == Zkdataspace::DepreciationMethod::OneOff) return true;
  for (Zkdataspace::TDepreciationYear* year : Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*FAsset->Years)) {
    const auto number = static_cast<std::uint32_t>(year->Year);
    if (number < from || number > through || Zkdataspace::RateOfPlanYear(*year)) continue;
    // The rates it may have been charged at: the one its months suggest,
    // the asset's as the window was opened, the asset's now.
    std::vector<Zkdataspace::TRateSetting> rates;
    for (const std::optional<Zkdataspace::TRateSetting>& rate :
         {Zkdataspace::RateTheMonthsSuggest(*year), std::optional(FOpenedRate),
          std::optional(Zkdataspace::RateSettingOf(*FAsset))}) {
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
    Zkdataspace::KeepRateOfYear(*year, rates[static_cast<std::size_t>(answer - 100)], year->GrossValue);
  }
  return true;
}

QString TFixedAssetWnd::RateKeptText(std::uint32_t first, std::uint32_t through) const
{
  // Each year recalculated that keeps another rate than the asset's now.
  QStringList kept;
  for (const Zkdataspace::TDepreciationYear* year :
       Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*FAsset->Years)) {
    const auto number = static_cast<std::uint32_t>(year->Year);
    if (number < first || number > through) continue;
    const std::optional<Zkdataspace::TRateSetting> rate = Zkdataspace::RateOfPlanYear(*year);
    if (!rate || Zkdataspace::ChargesAsAt(*FAsset, *rate)) continue;
    kept << LngTextWithArgs(RateMessages, "RateKeptInYearBegun",
                            {QString::number(number), RateText(*rate), RateText(Zkdataspace::RateSettingOf(*FAsset)),
                             QString::number(through + 1), RateLawText(*rate, true)});
  }
  return kept.join(QStringLiteral("\n\n"));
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
  const std::optional<std::uint32_t> through = KeptThroughForChange();
  if (!through) {
    PageControl->setCurrentWidget(TSValues);
    EDepreciationRate->setFocus();
    return false;
  }
  // The rate the years the change reaches were made with: the first such
  // year's own, else the asset's as opened.
  Zkdataspace::TRateSetting from = FOpenedRate;
  bool reached = false;
  for (const Zkdataspace::TDepreciationYear* year :
       Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*FAsset->Years)) {
    if (static_cast<std::uint32_t>(year->Year) <= *through) continue;
    reached = true;
    if (const std::optional<Zkdataspace::TRateSetting> own = Zkdataspace::RateOfPlanYear(*year)) from = *own;
    break;
  }
  // A year the change reaches charges the rate already (a new asset's
  // first rate, a rate followed before): nothing to ask.
  if (reached && Zkdataspace::ChargesAsAt(*FAsset, from)) return true;
  const Zkdataspace::TRateChange change = Zkdataspace::ChargesOfNewRate(*FAsset, from, *through);
  const bool charged = Zkdataspace::LastYearBegun(*FAsset) != 0;
  const QString law = RateLawText(from, charged);
  QStringList text;
  text << LngTextWithArgs(RateMessages, "RateChanged", {RateText(from), RateText(Zkdataspace::RateSettingOf(*FAsset))});
  if (*through == 0)
    text << LngTextWithArgs(RateMessages, "RateFromFirstCharge", {law});
  else if (*through == Zkdataspace::LastYearBegun(*FAsset))
    text << LngTextWithArgs(RateMessages, "RateFromNextYear",
                            {QString::number(*through), law, QString::number(*through),
                             QString::number(*through + 1)});
  else
    text << LngTextWithArgs(RateMessages, "RateFromYearChosen",
                            {QString::number(*through + 1), law, QString::number(*through)});
  if (!change.Months.empty()) {
    const Zkdataspace::TChangedMonth& first = change.Months.front();
    text << LngTextWithArgs(RateMessages, "RateChangesMonths",
                            {RateMonthName(first.Month), QString::number(first.Year)}) +
                u'\n' + PlanChangedMonthsText(change.Months, TPlanChange::Proposed);
  } else {
    text << LngTextWithArgs(RateMessages, "RateChangesNoMonth", {QString::number(*through + 1)});
  }
  text << LngTextWithArgs(RateMessages, "RateChangeQuestion", {RateText(from)});
  if (ConfirmMsg(text.join(QStringLiteral("\n\n")))) {
    // The years kept keep the rate they are charged at, stored with them;
    // a kept year the plan does not have yet takes it when it is made.
    Zkdataspace::TDepreciationYear* lastKept = nullptr;
    for (Zkdataspace::TDepreciationYear* year :
         Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*FAsset->Years)) {
      if (static_cast<std::uint32_t>(year->Year) > *through) continue;
      if (!Zkdataspace::RateOfPlanYear(*year)) Zkdataspace::KeepRateOfYear(*year, FOpenedRate, year->GrossValue);
      if (lastKept == nullptr || year->Year > lastKept->Year) lastKept = year;
    }
    if (lastKept != nullptr && static_cast<std::uint32_t>(lastKept->Year) < *through) lastKept->RateKeptThrough = *through;
    Zkdataspace::FollowRateChange(*FAsset, from, *through);
    FRateFollowed = true;
    FFollowedRate = Zkdataspace::RateSettingOf(*FAsset);
    DepreciationMonthsFrame->RefreshRows();
    ShowDerivedFigures();
    return true;
  }
  // Nie: the rate the plan was made with stays.
  FAsset->Rate.SetValue(from.Rate);
  FAsset->RateMultiplier.SetValue(from.Multiplier);
  {
    const bool loading = FLoading;
    FLoading = true;
    ShowDepreciationSettings();
    FLoading = loading;
  }
  return true;
}
