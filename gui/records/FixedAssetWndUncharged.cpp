// The fixed asset window at Zapisz: a value to write off other than the one
// the plan was computed with is never saved without a word. The plan's
// unbooked months still charging the old value, in every year, are
// recalculated from a month the user confirms or named as they stay; a value no month of the
// plan charges, or charges beyond, is told with what the user can do.
#include "gui/records/FixedAssetWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/PlanChangedMonthsText.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"
#include "ledger/UnchargedValue.h"

#include <QStringList>
#include <QTabWidget>

namespace {

namespace DepreciationMethod = Zkdataspace::DepreciationMethod;

constexpr const char* UnchargedMessages = "FIXEDASSETWNDMESSAGES";

QString UnchargedMonthName(std::uint32_t month)
{
  return VRT_GetListItemW2("NUMBERS", "Months", month - 1);
}

}  // namespace

bool TFixedAssetWnd::ConfirmUnchargedValue()
{
  if (FAsset == nullptr) return true;
  if (Zkdataspace::ValueToWriteOff(*FAsset) != FPlanValue) {
    KeepProvenYears();
    std::optional<Zkdataspace::TBegunRate> begun;
    if (!PlanRates(begun)) return false;
    const Zkdataspace::TOldValueCharges old = Zkdataspace::ChargesOfOldValue(*FAsset, begun ? &*begun : nullptr);
    if (!old.Months.empty()) return FollowValueChange(old);
  }
  // What the plan leaves of a sold asset's value goes with the sale: a
  // changed value changes that part, raised or lowered alike.
  const bool soldValueChanged = FAsset->Liquidated && Zkdataspace::ValueToWriteOff(*FAsset) != FPlanValue;
  if (FAsset->Liquidated && !soldValueChanged) return true;
  const Currency uncharged = FAsset->Liquidated ? Zkdataspace::SoldValueLeft(*FAsset, FPlanValue).After
                                                 : Zkdataspace::UnchargedValueChange(*FAsset, FPlanValue);
  if (!soldValueChanged && uncharged.IsZero()) return true;
  const QStringList figures{MoneyText(FPlanValue), MoneyText(Zkdataspace::ValueToWriteOff(*FAsset)),
                            MoneyText(Zkdataspace::PlannedCharges(*FAsset)),
                            MoneyText(uncharged < Currency() ? -uncharged : uncharged)};
  QStringList text;
  if (soldValueChanged && uncharged >= Currency()) {
    text << LngTextWithArgs(UnchargedMessages, "SoldValueChanged",
                            {MoneyText(FPlanValue), MoneyText(Zkdataspace::ValueToWriteOff(*FAsset)),
                             MoneyText(Zkdataspace::PlannedCharges(*FAsset)), MoneyText(uncharged),
                             MoneyText(Zkdataspace::SoldValueLeft(*FAsset, FPlanValue).Before)});
  } else if (uncharged > Currency()) {
    text << LngTextWithArgs(UnchargedMessages, "UnchargedValue", figures)
         << VRT_LngStrW(UnchargedMessages, static_cast<std::uint32_t>(FAsset->Method) == DepreciationMethod::OneOff
                                               ? "UnchargedOneOff"
                                               : "UnchargedPeriodic");
  } else {
    text << LngTextWithArgs(UnchargedMessages, "ChargedBeyondValue", figures);
  }
  text << VRT_LngStrW(UnchargedMessages, "UnchargedValueSave");
  if (CautiousConfirmMsg(text.join(QStringLiteral("\n\n")))) return true;
  PageControl->setCurrentWidget(TSValues);
  EInitialValue->setFocus();
  return false;
}

void TFixedAssetWnd::KeepImprovementMonth(Zkdataspace::TPlanMonth first)
{
  // The value an improvement raised counts from the month the user named
  // (the month after it was put into use): kept with it, so every later
  // recalculation, from an earlier month too, charges the months before it
  // from the value they had.
  if (!ImprovementRaised()) return;
  Zkdataspace::RecordValueChange(*FAsset, FPlanValue + static_cast<Currency>(FAsset->PriorDepreciation),
                                 FAsset->GetGrossValue(), first.Year, first.Month);
}

void TFixedAssetWnd::RememberPlanValue()
{
  FPlanValue = Zkdataspace::ValueToWriteOff(*FAsset);
  FPlanImprovement = FAsset->ImprovementValue;
}

bool TFixedAssetWnd::ImprovementRaised() const
{
  return FAsset != nullptr && Zkdataspace::ValueToWriteOff(*FAsset) > FPlanValue &&
         static_cast<Currency>(FAsset->ImprovementValue) > FPlanImprovement;
}

void TFixedAssetWnd::TellRecalculated(const std::vector<Zkdataspace::TChangedMonth>& changed,
                                      Zkdataspace::TPlanMonth first, bool newValue, std::uint32_t keptThrough,
                                      const std::vector<Zkdataspace::TPlanMonth>& untold)
{
  const QString kept = RateKeptText(first.Year, keptThrough);
  if (changed.empty() && kept.isEmpty()) return;
  QString text;
  if (!changed.empty())
    text = LngTextWithArgs(UnchargedMessages, newValue ? "OldValueRecalculated" : "PlanRecalculated",
                           {UnchargedMonthName(first.Month), QString::number(first.Year)}) +
           u'\n' + PlanChangedMonthsText(changed, TPlanChange::Made);
  else
    text = LngTextWithArgs(UnchargedMessages, "PlanRecalculatedNoChange",
                           {UnchargedMonthName(first.Month), QString::number(first.Year)});
  if (!kept.isEmpty()) text += QStringLiteral("\n\n") + kept;
  if (!changed.empty() && !untold.empty()) {
    QStringList months;
    for (const Zkdataspace::TPlanMonth& month : untold)
      months << UnchargedMonthName(month.Month) + u' ' + QString::number(month.Year);
    // Each month counted as it holds may be half a grosz off the law's share.
    const auto grosze = static_cast<std::int64_t>((untold.size() + 1) / 2);
    const Currency uncertain = Currency::FromRaw(grosze * (Currency::Scale / 100));
    text += QStringLiteral("\n\n") + LngTextWithArgs(UnchargedMessages, "UntoldMonths",
                                                        {months.join(QStringLiteral(", ")), MoneyText(uncertain)});
  }
  NotifyMsg(text);
}

bool TFixedAssetWnd::FollowValueChange(const Zkdataspace::TOldValueCharges& old)
{
  // A value lowered below what the book holds already: no recalculation
  // takes the excess back, the book has to (as for a sold asset).
  const Currency booked = FAsset->GetDepreciationTotal() - static_cast<Currency>(FAsset->PriorDepreciation);
  const Currency value = Zkdataspace::ValueToWriteOff(*FAsset);
  const QString bookedBeyond =
      booked > value ? LngTextWithArgs(UnchargedMessages, "BookedBeyondValue",
                                       {MoneyText(booked), MoneyText(value), MoneyText(booked - value)}) +
                           QStringLiteral("\n\n")
                     : QString();
  const QString year = QString::number(old.Year);
  const QString start = UnchargedMonthName(old.Start) + u' ' + year;
  // Months not booked before a booked one that a recalculation cannot
  // reach: the question says why and what the user can do.
  QString behind;
  if (const Zkdataspace::TDepreciationYear* planYear = FAsset->Years->FindYear(old.Year);
      planYear != nullptr && planYear->Months != nullptr && old.Start > 1 && old.Start <= 12) {
    QStringList skipped;
    for (std::uint32_t m = Zkdataspace::FirstUnbookedMonth(*planYear); m + 1 < old.Start; ++m)
      if (const Zkdataspace::TDepreciationMonth* month = planYear->Months->FindMonth(m); month != nullptr && !month->Booked)
        skipped << UnchargedMonthName(m) + u' ' + year;
    if (!skipped.isEmpty())
      behind = u' ' + LngTextWithArgs(UnchargedMessages, "OldValueStartBehindBooked",
                                      {UnchargedMonthName(old.Start - 1) + u' ' + year, skipped.join(QStringLiteral(", "))});
  }
  const QString text =
      LngTextWithArgs(UnchargedMessages, "OldValueCharges",
                      {MoneyText(FPlanValue), MoneyText(Zkdataspace::ValueToWriteOff(*FAsset)), start}) +
      u'\n' + PlanChangedMonthsText(old.Months, TPlanChange::Proposed) + QStringLiteral("\n\n") + bookedBeyond +
      // An improvement raises the value from the month after it was put into
      // use; another change of the value (the initial value corrected, an
      // improvement taken back) names no such month.
      LngTextWithArgs(UnchargedMessages,
                      ImprovementRaised() ? "OldValueStart"
                      : behind.isEmpty()  ? "OldValueStartUnbooked"
                                          : "OldValueStartAfterBooked",
                      {UnchargedMonthName(old.Start), year}) +
      behind + QStringLiteral("\n\n") + LngTextWithArgs(UnchargedMessages, "OldValueChoice", {start});
  const std::vector<TMsgButton> buttons{
      {IDYES, VRT_LngStrW(UnchargedMessages, "OldValueRecalculate")},
      {IDNO, VRT_LngStrW(UnchargedMessages, "OldValueKeep")},
      {IDCANCEL, VRT_LngStrW(UnchargedMessages, "OldValueBack")},
  };
  const int answer = ButtonsMsg(text, buttons, IDCANCEL, MB_ICONQUESTION | MB_DEFBUTTON1);
  if (answer == IDNO) return true;
  const Zkdataspace::TPlanMonth first =
      answer == IDYES ? AskRecalculationStart({old.Year, old.Start}) : Zkdataspace::TPlanMonth{};
  if (first.Year == 0) {
    PageControl->setCurrentWidget(TSPlan);
    return false;
  }
  // The grid takes the year recalculated from before the plan changes: it
  // stores what it shows first.
  ShowYear(first.Year);
  std::optional<Zkdataspace::TBegunRate> begun;
  if (!PlanRates(begun)) return false;
  const std::uint32_t keptThrough = begun ? begun->Through : LastYearKept();
  if (!SettleRatesOfYears(first, keptThrough, begun ? &*begun : nullptr)) return false;
  ShowYear(first.Year);
  AskTypedMonthsFrom(first);
  KeepImprovementMonth(first);
  std::vector<Zkdataspace::TPlanMonth> untold;
  const std::vector<Zkdataspace::TChangedMonth> changed =
      Zkdataspace::RecalculatePlanFrom(*FAsset, first.Year, first.Month, 0, begun ? &*begun : nullptr, &untold);
  RememberPlanValue();
  DepreciationMonthsFrame->RefreshRows();
  ShowDerivedFigures();
  TellRecalculated(changed, first, true, keptThrough, untold);
  return true;
}
