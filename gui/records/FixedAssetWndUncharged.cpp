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
    const Zkdataspace::TOldValueCharges old = Zkdataspace::ChargesOfOldValue(*FAsset);
    if (!old.Months.empty()) return FollowValueChange(old);
  }
  const Currency uncharged = Zkdataspace::UnchargedValueChange(*FAsset, FPlanValue);
  if (uncharged.IsZero()) return true;
  const QStringList figures{MoneyText(FPlanValue), MoneyText(Zkdataspace::ValueToWriteOff(*FAsset)),
                            MoneyText(Zkdataspace::PlannedCharges(*FAsset)),
                            MoneyText(uncharged < Currency() ? -uncharged : uncharged)};
  QStringList text;
  if (uncharged > Currency()) {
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

void TFixedAssetWnd::TellRecalculated(const std::vector<Zkdataspace::TChangedMonth>& changed, std::uint32_t year,
                                      std::uint32_t first)
{
  if (changed.empty()) return;
  QStringList lines;
  Currency before;
  Currency after;
  for (const Zkdataspace::TChangedMonth& month : changed) {
    lines << LngTextWithArgs(UnchargedMessages, "ChargedAgainMonth",
                             {UnchargedMonthName(month.Month), QString::number(month.Year), MoneyText(month.After),
                              MoneyText(month.Before)});
    before += month.Before;
    after += month.After;
  }
  NotifyMsg(LngTextWithArgs(UnchargedMessages, "OldValueRecalculated", {UnchargedMonthName(first), QString::number(year)}) +
            u'\n' + lines.join(u'\n') + u'\n' +
            LngTextWithArgs(UnchargedMessages, "OldValueRecalculatedTotal", {MoneyText(after), MoneyText(before)}));
}

bool TFixedAssetWnd::FollowValueChange(const Zkdataspace::TOldValueCharges& old)
{
  const QString year = QString::number(old.Year);
  const QString start = UnchargedMonthName(old.Start) + u' ' + year;
  QStringList months;
  for (const Zkdataspace::TChangedMonth& month : old.Months)
    months << LngTextWithArgs(UnchargedMessages, "OldValueMonth",
                              {UnchargedMonthName(month.Month), QString::number(month.Year), MoneyText(month.After),
                               MoneyText(month.Before)});
  const QString text =
      LngTextWithArgs(UnchargedMessages, "OldValueCharges",
                      {MoneyText(FPlanValue), MoneyText(Zkdataspace::ValueToWriteOff(*FAsset)), start}) +
      u'\n' + months.join(u'\n') + QStringLiteral("\n\n") +
      // An improvement raises the value from the month after it was put into
      // use; another change of the value (the initial value corrected, an
      // improvement taken back) names no such month.
      LngTextWithArgs(UnchargedMessages, ImprovementRaised() ? "OldValueStart" : "OldValueStartUnbooked",
                      {UnchargedMonthName(old.Start), year}) +
      QStringLiteral("\n\n") + LngTextWithArgs(UnchargedMessages, "OldValueChoice", {start});
  const std::vector<TMsgButton> buttons{
      {IDYES, VRT_LngStrW(UnchargedMessages, "OldValueRecalculate")},
      {IDNO, VRT_LngStrW(UnchargedMessages, "OldValueKeep")},
      {IDCANCEL, VRT_LngStrW(UnchargedMessages, "OldValueBack")},
  };
  const int answer = ButtonsMsg(text, buttons, IDCANCEL, MB_ICONQUESTION | MB_DEFBUTTON1);
  if (answer == IDNO) return true;
  Zkdataspace::TDepreciationYear* planYear = FAsset->Years->FindYear(old.Year);
  const int first = answer == IDYES && planYear != nullptr
                        ? AskRecalculationStart(*planYear, static_cast<int>(old.Start))
                        : 0;
  if (first == 0) {
    PageControl->setCurrentWidget(TSPlan);
    return false;
  }
  const std::vector<Zkdataspace::TChangedMonth> changed =
      Zkdataspace::RecalculatePlanFrom(*FAsset, old.Year, static_cast<std::uint32_t>(first));
  RememberPlanValue();
  DepreciationMonthsFrame->RefreshRows();
  ShowDerivedFigures();
  TellRecalculated(changed, old.Year, static_cast<std::uint32_t>(first));
  return true;
}
