// The fixed asset window's coefficient for the conditions of use: a
// coefficient of art. 22i ust. 2 pkt 1-2 of the income tax act, raised,
// taken back or lowered, counts from the month after the month its circumstances arose
// or ceased (art. 22i ust. 3), not from a tax year. The window asks what
// the rate, the multiplier and the asset's KŚT group do not show (pkt 1-2
// or pkt 3 where the group allows both, and the month, from the first one
// not booked), names that month in its question and recalculates from it;
// the change is kept with its month and ground, so every year the plan adds
// later charges alike and a coefficient taken back keeps its ground. A
// coefficient outside what the group allows is refused.
#include "gui/records/FixedAssetWnd.h"

#include "foundation/Clock.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/PlanChangedMonthsText.h"
#include "gui/records/RecalculateDepreciationWnd.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/CoefficientGround.h"
#include "ledger/AssetRatesHad.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"

#include <QStringList>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr const char* CoefficientMessages = "FIXEDASSETWNDMESSAGES";

QString CoefficientMonthName(std::uint32_t month)
{
  return VRT_GetListItemW2("NUMBERS", "Months", month - 1);
}

// The months a coefficient's change may count from: every month not booked
// from the first one the plan has still to book (the first charge's month
// when the plan has no year) through December of the year after `today`'s;
// a booked month between them is passed over, and keeps its booking.
std::vector<Zkdataspace::TPlanMonth> MonthsToCountFrom(const Zkdataspace::TFixedAsset& asset, TDateTime today)
{
  std::vector<const Zkdataspace::TDepreciationYear*> years;
  for (const Zkdataspace::TDepreciationYear* year : Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*asset.Years))
    if (year->Months != nullptr) years.push_back(year);
  std::sort(years.begin(), years.end(), [](const auto* a, const auto* b) { return a->Year < b->Year; });
  Zkdataspace::TPlanMonth first;
  for (const Zkdataspace::TDepreciationYear* year : years)
    if (const std::uint32_t month = Zkdataspace::FirstUnbookedMonth(*year); month <= 12) {
      first = {static_cast<std::uint32_t>(year->Year), month};
      break;
    }
  if (first.Year == 0 && !years.empty()) first = {static_cast<std::uint32_t>(years.back()->Year) + 1, 1};
  if (first.Year == 0) {
    const TDateTime start = DateOf(static_cast<TDateTime>(asset.DepreciationStartDate));
    if (start == ZeroDate) return {};
    first = {static_cast<std::uint32_t>(YearOf(start)), static_cast<std::uint32_t>(MonthOf(start))};
  }
  const std::uint32_t lastYear = std::max(static_cast<std::uint32_t>(std::max(YearOf(today), 0)) + 1, first.Year);
  const auto booked = [&asset](Zkdataspace::TPlanMonth month) {
    const Zkdataspace::TDepreciationYear* year = asset.Years->FindYear(month.Year);
    const Zkdataspace::TDepreciationMonth* planMonth =
        year != nullptr && year->Months != nullptr ? year->Months->FindMonth(month.Month) : nullptr;
    return planMonth != nullptr && planMonth->Booked;
  };
  std::vector<Zkdataspace::TPlanMonth> months;
  for (Zkdataspace::TPlanMonth month = first; month.Year <= lastYear;
       month = month.Month == 12 ? Zkdataspace::TPlanMonth{month.Year + 1, 1} : Zkdataspace::TPlanMonth{month.Year, month.Month + 1})
    if (!booked(month)) months.push_back(month);
  return months;
}

// The rate the plan charges in the month by the record of changes as the
// window opened it (`opened`): what a question naming the month says the
// rate changes from. `fallback` where the record cannot tell.
Zkdataspace::TRateSetting RateChargedIn(Zkdataspace::TFixedAsset& asset, const QString& opened,
                                        Zkdataspace::TPlanMonth month, Zkdataspace::TRateSetting fallback)
{
  const QString kept = asset.RateChanges;
  asset.RateChanges = opened;
  const std::optional<Zkdataspace::TRateSetting> rate = Zkdataspace::RateInForceAt(asset, month.Year, month.Month);
  asset.RateChanges = kept;
  return rate.value_or(fallback);
}

// The month before `first` where the plan charges it (booked: the months
// offered begin after it); none where `first` is the first charge's month.
std::optional<Zkdataspace::TPlanMonth> LastMonthBefore(const Zkdataspace::TFixedAsset& asset,
                                                       Zkdataspace::TPlanMonth first)
{
  const TDateTime start = DateOf(static_cast<TDateTime>(asset.DepreciationStartDate));
  if (start == ZeroDate) return std::nullopt;
  const Zkdataspace::TPlanMonth firstCharge{static_cast<std::uint32_t>(YearOf(start)),
                                            static_cast<std::uint32_t>(MonthOf(start))};
  if (first.Year < firstCharge.Year || (first.Year == firstCharge.Year && first.Month <= firstCharge.Month))
    return std::nullopt;
  return Zkdataspace::MonthBefore(first);
}

}  // namespace

QString TFixedAssetWnd::CoefficientFaultText() const
{
  // A coefficient the window raised: within what the asset's group allows.
  if (FAsset == nullptr || static_cast<std::uint32_t>(FAsset->Method) != Zkdataspace::DepreciationMethod::StraightLine)
    return {};
  const double multiplier = FAsset->RateMultiplier;
  if (Currency(multiplier).Rounded(4) == Currency(FOpenedRate.Multiplier).Rounded(4)) return {};
  const Zkdataspace::TCoefficientFault fault = Zkdataspace::CoefficientFaultOf(*FAsset, multiplier);
  const QString symbol = FAsset->KstSymbol.AsString().trimmed();
  const QString group = QString::number(Zkdataspace::KstGroupOf(symbol).value_or(0));
  const QString shown = RateText({1.0, multiplier}).section(QStringLiteral(" × "), 1);
  switch (fault) {
  case Zkdataspace::TCoefficientFault::None: return {};
  case Zkdataspace::TCoefficientFault::NoGroundForGroup:
    return LngTextWithArgs(CoefficientMessages, "CoefficientNoGround", {shown, symbol, group});
  case Zkdataspace::TCoefficientFault::AboveConditionsLimit: {
    const std::optional<int> number = Zkdataspace::KstGroupOf(symbol);
    return LngTextWithArgs(CoefficientMessages,
                           number && Zkdataspace::IsBuildingGroup(*number) ? "CoefficientAboveBuildings"
                                                                           : "CoefficientAboveIntensive",
                           {shown, symbol, group});
  }
  case Zkdataspace::TCoefficientFault::AboveProgressLimit:
    return LngTextWithArgs(CoefficientMessages, "CoefficientAboveProgress", {shown});
  }
  return {};
}

bool TFixedAssetWnd::CheckCoefficientGround()
{
  const QString text = CoefficientFaultText();
  if (text.isEmpty()) return true;
  FToldCoefficient = text;
  ErrorMsg(text);
  PageControl->setCurrentWidget(TSValues);
  EDepreciationMultiplier->setFocus();
  return false;
}

void TFixedAssetWnd::TellCoefficientFault()
{
  // Said where it is typed, once for each coefficient and symbol.
  if (FLoading) return;
  const QString text = CoefficientFaultText();
  if (text.isEmpty() || text == FToldCoefficient) return;
  FToldCoefficient = text;
  ErrorMsg(text);
}

TFixedAssetWnd::TChangeCounting TFixedAssetWnd::CoefficientCountingOfChange()
{
  if (FCoefficientFrom) return TChangeCounting::ByMonth;
  const Zkdataspace::TRateSetting now = Zkdataspace::RateSettingOf(*FAsset);
  const Zkdataspace::TRateChangeKind kind = RateChangeKind(FOpenedRate);
  const bool dropped = Zkdataspace::CoefficientChangedWithRate(*FAsset, FOpenedRate, now);
  if (kind != Zkdataspace::TRateChangeKind::CoefficientRaised &&
      kind != Zkdataspace::TRateChangeKind::CoefficientTakenBack &&
      kind != Zkdataspace::TRateChangeKind::CoefficientLowered && !dropped)
    return TChangeCounting::ByTaxYear;
  // An asset not charged yet takes its rate from the first charge.
  const Zkdataspace::TChangeYears years = Zkdataspace::ChangeYearsOf(*FAsset, Now());
  const std::uint32_t booked = Zkdataspace::LastYearBegun(*FAsset);
  if ((!years.Asked && years.FromYear == 0) || (FFirstRateHere && booked == 0)) return TChangeCounting::ByTaxYear;
  // A coefficient changed with the rate it multiplies asks as its
  // coefficient's step alone.
  const Zkdataspace::TRateChangeKind asKind =
      dropped ? RateChangeOf(*FAsset, FOpenedRate, Zkdataspace::CoefficientStepOf(FOpenedRate, now)) : kind;
  if (!FCoefficientGround) {
    // The multiplier, the ground kept with the raise a coefficient taken
    // back comes from, or the asset's group may tell it; otherwise the user
    // says.
    Zkdataspace::TCoefficientGround ground = Zkdataspace::KnownGroundOf(*FAsset, asKind, FOpenedRate, now);
    if (ground == Zkdataspace::TCoefficientGround::NotShown) {
      const std::vector<TMsgButton> buttons{
          {100, VRT_LngStrW(CoefficientMessages, "CoefficientGroundConditions")},
          {101, VRT_LngStrW(CoefficientMessages, "CoefficientGroundProgress")},
          {IDCANCEL, VRT_LngStrW(CoefficientMessages, "OldValueBack")}};
      const QString symbol = FAsset->KstSymbol.AsString().trimmed();
      const QString group =
          !Zkdataspace::KstGroupOf(symbol) ? VRT_LngStrW(CoefficientMessages, "CoefficientGroundNoSymbol")
                                           : LngTextWithArgs(CoefficientMessages, "CoefficientGroundSymbol", {symbol});
      const int answer = ButtonsMsg(LngTextWithArgs(CoefficientMessages, "CoefficientGroundQuestion",
                                                    {RateText(FOpenedRate), RateText(now), group}),
                                    buttons, IDCANCEL, MB_ICONQUESTION | MB_DEFBUTTON1);
      if (answer != 100 && answer != 101) return TChangeCounting::Left;
      ground = answer == 100 ? Zkdataspace::TCoefficientGround::ConditionsOfUse
                             : Zkdataspace::TCoefficientGround::TechnicalProgress;
    }
    FCoefficientGround = ground;
  }
  if (Zkdataspace::RateChangeCountsOf(asKind, *FCoefficientGround) !=
      Zkdataspace::TRateChangeCounts::FromMonthAfterReasonsCeased)
    return TChangeCounting::ByTaxYear;
  // The month: the first one the plan has still to book is the default,
  // whatever the clock says (a book of an earlier year opened years later
  // goes on where it stands); the months booked stay as booked.
  const std::vector<Zkdataspace::TPlanMonth> months = MonthsToCountFrom(*FAsset, Now());
  if (months.empty()) return TChangeCounting::ByTaxYear;
  const bool raised = asKind == Zkdataspace::TRateChangeKind::CoefficientRaised;
  const char* noteKey = raised ? "CoefficientMonthRaisedNote"
                        : asKind == Zkdataspace::TRateChangeKind::CoefficientLowered ? "CoefficientMonthLoweredNote"
                                                                                      : "CoefficientMonthTakenBackNote";
  QString bookedBefore;
  if (const std::optional<Zkdataspace::TPlanMonth> before = LastMonthBefore(*FAsset, months.front()))
    bookedBefore = LngTextWithArgs(CoefficientMessages, "CoefficientMonthBooked",
                             {CoefficientMonthName(before->Month) + u' ' + QString::number(before->Year),
                              CoefficientMonthName(months.front().Month) + u' ' + QString::number(months.front().Year)});
  // The note follows the month chosen: the rate the plan charges in it is
  // the one the change is from, and the booked months after it keep their
  // booking, each named with how its difference is settled.
  const auto noteOf = [this, noteKey, now, bookedBefore](Zkdataspace::TPlanMonth month) {
    const Zkdataspace::TRateSetting from = RateChargedIn(*FAsset, FOpenedRateChanges, month, FOpenedRate);
    // A month the plan charges at the new rate already changes nothing from
    // it on: said so, not as a change of the rate into itself.
    const QString change =
        RateText(from) == RateText(now)
            ? LngTextWithArgs(CoefficientMessages, "CoefficientMonthSameRate",
                              {CoefficientMonthName(month.Month) + u' ' + QString::number(month.Year), RateText(now)})
            : LngTextWithArgs(CoefficientMessages, "CoefficientMonthChange", {RateText(from), RateText(now)});
    QString note = change + u' ' + VRT_LngStrW(CoefficientMessages, noteKey);
    if (!bookedBefore.isEmpty()) note += u' ' + bookedBefore;
    const Zkdataspace::TPlanMonth previous = Zkdataspace::MonthBefore(month);
    const QString kept = FAsset->RateChanges;
    const Zkdataspace::TRateSetting before =
        Zkdataspace::RateInForceAt(*FAsset, previous.Year, previous.Month).value_or(FOpenedRate);
    const Zkdataspace::TNewRateCharges trial = Zkdataspace::ChargesOfRateFromMonth(*FAsset, before, month);
    FAsset->RateChanges = kept;
    if (const QString settled = SettledMonthsText(trial.Settled); !settled.isEmpty()) note += QStringLiteral("\n\n") + settled;
    return note;
  };
  FRecalculateWnd->SetMonths(months, months.front());
  FRecalculateWnd->SetQuestion(VRT_LngStrW(CoefficientMessages, "CoefficientMonthTitle"),
                               VRT_LngStrW(CoefficientMessages, "CoefficientMonthLabel"), noteOf(months.front()));
  FRecalculateWnd->SetMonthNote(noteOf);
  const int result = RunModal(*FRecalculateWnd);
  const Zkdataspace::TPlanMonth chosen{static_cast<std::uint32_t>(FRecalculateWnd->GetFirstYear()),
                                       static_cast<std::uint32_t>(FRecalculateWnd->GetFirstMonth())};
  FRecalculateWnd->SetQuestion({}, {}, {});
  if (result != mrOk || chosen.Year == 0) return TChangeCounting::Left;
  FCoefficientFrom = chosen;
  FKeptThrough = Zkdataspace::MonthBefore(chosen).Year;
  return TChangeCounting::ByMonth;
}

Zkdataspace::TRateSetting TFixedAssetWnd::RateBeforeMonthChange() const
{
  if (!FCoefficientFrom) return FOpenedRate;
  // The rate in force in the month before the change's, by the plan's
  // years and the kept changes: an earlier change of the same year counts,
  // a change kept from this one's month or later is the one this replaces.
  return RateInForceBeforeEdit(Zkdataspace::MonthBefore(*FCoefficientFrom));
}

Zkdataspace::TRateSetting TFixedAssetWnd::RateInForceBeforeEdit(Zkdataspace::TPlanMonth month) const
{
  // Where no kept change and no plan year tells the month's rate, it is the
  // asset's: the one the window last accepted, not the one typed since.
  const Zkdataspace::TRateSetting typed = Zkdataspace::RateSettingOf(*FAsset);
  FAsset->Rate.SetValue(FOpenedRate.Rate);
  FAsset->RateMultiplier.SetValue(FOpenedRate.Multiplier);
  const std::optional<Zkdataspace::TRateSetting> rate = Zkdataspace::RateInForceAt(*FAsset, month.Year, month.Month);
  FAsset->Rate.SetValue(typed.Rate);
  FAsset->RateMultiplier.SetValue(typed.Multiplier);
  return rate.value_or(FOpenedRate);
}

bool TFixedAssetWnd::ConfirmCoefficientChange()
{
  const Zkdataspace::TPlanMonth from = *FCoefficientFrom;
  const Zkdataspace::TRateSetting before = RateBeforeMonthChange();
  const Zkdataspace::TRateSetting now = Zkdataspace::RateSettingOf(*FAsset);
  // The rate the plan charges in the month named is what the change is
  // one from.
  const Zkdataspace::TRateSetting charged = RateInForceBeforeEdit(from);
  Zkdataspace::TNewRateCharges change = Zkdataspace::ChargesOfRateFromMonth(*FAsset, before, from, FOpenedRate);
  // A recalculation in this sitting made the plan follow it already: the
  // change is kept, nothing to ask.
  if (change.Start.Year != 0 && change.Months.empty()) {
    KeepRateChangeOfWindow();
    return true;
  }
  // Months typed by hand the change reaches: computed again only at Tak,
  // and then among the months the question names.
  const std::vector<Zkdataspace::TTypedMonth> untyped = AskTypedMonthsFrom(from);
  if (!untyped.empty()) change = Zkdataspace::ChargesOfRateFromMonth(*FAsset, before, from, FOpenedRate);
  QStringList text;
  if (Zkdataspace::ChargeAlike(Zkdataspace::DepreciationMethod::DecliningBalance, charged, now))
    text << LngTextWithArgs(CoefficientMessages, "RateAlreadyAtMonth",
                            {CoefficientMonthName(from.Month), QString::number(from.Year), RateText(now)});
  else
    text << LngTextWithArgs(CoefficientMessages, "RateChanged", {RateText(charged), RateText(now)});
  for (const Zkdataspace::TRateChange& replaced : change.Replaced)
    text << LngTextWithArgs(CoefficientMessages, "RateReplacesKept",
                            {CoefficientMonthName(replaced.FromMonth), QString::number(replaced.FromYear),
                             RateText(replaced.Setting)});
  const bool twoSteps = Zkdataspace::CoefficientChangedWithRate(*FAsset, before, now);
  text << LngTextWithArgs(CoefficientMessages, "RateFromMonth",
                          {CoefficientMonthName(from.Month), QString::number(from.Year),
                           VRT_LngStrW(CoefficientMessages, "RateLawCoefficientConditions")});
  // The rate the coefficient multiplies changes from the next January: a
  // raise the program cannot show to be within the act asks with Nie the
  // default.
  bool cautious = false;
  if (twoSteps && from.Month > 1) {
    const Zkdataspace::TRateSetting step = Zkdataspace::CoefficientStepOf(before, now);
    if (Zkdataspace::CoefficientDroppedWithLowerRate(*FAsset, before, now)) {
      const bool withCoefficient = Zkdataspace::RateChangeOf(*FAsset, before, step) ==
                                   Zkdataspace::TRateChangeKind::CoefficientLowered;
      text << LngTextWithArgs(CoefficientMessages, withCoefficient ? "RateLowerFromYearCoefficient" : "RateLowerFromYear",
                              {RateText(now), QString::number(from.Year + 1), RateText(step)});
    } else {
      text << LngTextWithArgs(CoefficientMessages, "RateBaseFromYear",
                              {RateText(now), QString::number(from.Year + 1), RateLawText(step, true), RateText(step)});
      cautious = Zkdataspace::RateChangeOf(*FAsset, step, now) == Zkdataspace::TRateChangeKind::RaisedBack &&
                 !Zkdataspace::RateHadBefore(*FAsset, now, from.Year + 1);
      if (cautious) text << LngTextWithArgs(CoefficientMessages, "RateBaseRaised", {RateText({now.Rate, 1.0})});
    }
  }
  if (!change.Months.empty()) {
    const Zkdataspace::TChangedMonth& first = change.Months.front();
    text << LngTextWithArgs(CoefficientMessages, "RateChangesMonths",
                            {CoefficientMonthName(first.Month), QString::number(first.Year)}) +
                u'\n' + PlanChangedMonthsText(change.Months, TPlanChange::Proposed);
  } else {
    text << LngTextWithArgs(CoefficientMessages, "RateChangesNoMonth", {QString::number(from.Year)});
  }
  if (const QString settled = SettledMonthsText(change.Settled); !settled.isEmpty()) text << settled;
  text << LngTextWithArgs(CoefficientMessages, "RateChangeQuestion", {RateText(FOpenedRate)});
  const QString question = text.join(QStringLiteral("\n\n"));
  if (cautious ? CautiousConfirmMsg(question) : ConfirmMsg(question)) {
    Zkdataspace::FollowRateFromMonth(*FAsset, before, from, FOpenedRate);
    KeepGroundOfWindow();
    FRateFollowed = true;
    FFollowedRate = now;
    DepreciationMonthsFrame->RefreshRows();
    ShowDerivedFigures();
    return true;
  }
  // Nie: the rate, the kept changes and the typed months the window opened
  // with.
  PutTypedMarksBack(untyped);
  FAsset->RateChanges = FOpenedRateChanges;
  FKeptThrough.reset();
  FCoefficientFrom.reset();
  FAsset->Rate.SetValue(FOpenedRate.Rate);
  FAsset->RateMultiplier.SetValue(FOpenedRate.Multiplier);
  const bool loading = FLoading;
  FLoading = true;
  ShowDepreciationSettings();
  FLoading = loading;
  return true;
}

void TFixedAssetWnd::KeepGroundOfWindow()
{
  // The ground the change was asked or shown with stays with it, so that
  // taking the coefficient back later keeps it, and the register names it.
  if (FAsset == nullptr || !FCoefficientGround || *FCoefficientGround == Zkdataspace::TCoefficientGround::NotShown)
    return;
  if (FCoefficientFrom) {
    Zkdataspace::KeepGroundOfChange(*FAsset, FCoefficientFrom->Year, FCoefficientFrom->Month, *FCoefficientGround);
    return;
  }
  if (FKeptThrough && *FKeptThrough != 0) Zkdataspace::KeepGroundOfChange(*FAsset, *FKeptThrough + 1, 1, *FCoefficientGround);
}
