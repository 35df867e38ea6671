// The fixed asset window's one-off write-off: what was last checked, No to
// the question of a recalculation, and the check again at Zapisz, where the
// write-off still to book follows a changed value and the month its first
// charge date names.
#include "gui/records/FixedAssetWnd.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/PlanChangedMonthsText.h"
#include "ledger/AssetSale.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"

#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

namespace DepreciationMethod = Zkdataspace::DepreciationMethod;

constexpr const char* OneOffMessages = "FIXEDASSETWNDMESSAGES";

// The year's month numbered `number` (1-12) that still waits for its
// booking with an amount; null otherwise.
Zkdataspace::TDepreciationMonth* UnbookedCharge(const Zkdataspace::TDepreciationYear& year, int number)
{
  if (year.Months == nullptr) return nullptr;
  Zkdataspace::TDepreciationMonth* month = year.Months->FindMonth(static_cast<std::uint32_t>(number));
  if (month == nullptr || month->Booked || static_cast<Currency>(month->Amount).IsZero()) return nullptr;
  return month;
}

// "wrzesień 2016"
QString OneOffMonthName(std::uint32_t year, std::uint32_t month)
{
  return VRT_GetListItemW2("NUMBERS", "Months", month - 1) + u' ' + QString::number(year);
}

}  // namespace

void TFixedAssetWnd::RememberOneOffChecked()
{
  if (FAsset == nullptr) return;
  FOneOffCheckedSymbol = FAsset->KstSymbol.AsString().trimmed();
  FOneOffCheckedValue = FAsset->GetGrossValue();
}

void TFixedAssetWnd::DropOneOffCharges(Zkdataspace::TDepreciationYear& year, int first)
{
  std::vector<Zkdataspace::TChangedMonth> dropped;
  for (int m = std::max(first, 1); m <= 12; ++m) {
    Zkdataspace::TDepreciationMonth* month = UnbookedCharge(year, m);
    if (month == nullptr) continue;
    dropped.push_back({static_cast<std::uint32_t>(year.Year), static_cast<std::uint32_t>(m), month->Amount, Currency()});
    month->Amount = Currency();
  }
  // The plan shows what is left before the user reads what went.
  DepreciationMonthsFrame->RefreshRows();
  RefreshSummary();
  if (!dropped.empty())
    NotifyMsg(LngTextWithArgs(OneOffMessages, "OneOffDropped", {PlanChangedMonthsText(dropped, TPlanChange::Made)}));
}

bool TFixedAssetWnd::ConfirmOneOffAtSave()
{
  if (FAsset == nullptr || FAsset->Years == nullptr) return true;
  if (!KeepBookedOneOffMethod()) return false;
  if (static_cast<std::uint32_t>(FAsset->Method) != DepreciationMethod::OneOff) return true;
  if (FAsset->KstSymbol.AsString().trimmed() == FOneOffCheckedSymbol && FAsset->GetGrossValue() == FOneOffCheckedValue)
    return true;
  // Only a write-off still to be booked is asked about: a booked one is in
  // the book already.
  const int year = YearOf(FAsset->DepreciationStartDate);
  Zkdataspace::TDepreciationYear* planYear = FAsset->Years->FindYear(static_cast<std::uint32_t>(year));
  bool pending = false;
  for (int m = 1; m <= 12 && planYear != nullptr && !pending; ++m) pending = UnbookedCharge(*planYear, m) != nullptr;
  if (!pending) return true;
  const bool valueChanged = FAsset->GetGrossValue() != FOneOffCheckedValue;
  if (!ConfirmOneOffWriteOff(year)) {
    PageControl->setCurrentWidget(TSAsset);
    ESymbol->setFocus();
    return false;
  }
  // The write-off still to book is the whole value: it follows the value
  // saved, as Yes to the question (or nothing to ask) lets it.
  if (valueChanged) {
    Zkdataspace::ComputeDepreciationYear(planYear, false, 0);
    DepreciationMonthsFrame->RefreshRows();
  }
  return true;
}

bool TFixedAssetWnd::KeepBookedOneOffMethod()
{
  // The method chosen before the first charge stays until the asset is
  // written off in full (art. 22h ust. 2): a one-off write-off in the book
  // is no straight line or declining balance afterwards. The method, rate
  // and first charge go back to what the write-off was made with, so the
  // other changes can be saved, and the user is told why and how to
  // correct a write-off booked by mistake.
  if (FOpenedMethod != DepreciationMethod::OneOff ||
      static_cast<std::uint32_t>(FAsset->Method) == DepreciationMethod::OneOff)
    return true;
  const std::optional<Zkdataspace::TPlanCharge> booked = Zkdataspace::BookedOneOffWriteOff(*FAsset);
  if (!booked) return true;
  FAsset->Method = DepreciationMethod::OneOff;
  FAsset->Frequency = 0u;
  FAsset->Rate.SetValue(FOpenedRate.Rate);
  FAsset->RateMultiplier.SetValue(FOpenedRate.Multiplier);
  FAsset->DepreciationStartDate = FOpenedFirstCharge;
  {
    const bool loading = FLoading;
    FLoading = true;
    DepreciationModeFrame->SetValue(DepreciationMethod::OneOff);
    DepreciationStartFrame->SetDate(FOpenedFirstCharge);
    ShowDepreciationSettings();
    FLoading = loading;
  }
  UpdateControls();
  WarnMsg(LngTextWithArgs(OneOffMessages, "OneOffMethodStays",
                          {MoneyText(booked->Amount), OneOffMonthName(booked->Year, booked->Month)}));
  PageControl->setCurrentWidget(TSValues);
  DepreciationModeFrame->setFocus();
  return false;
}

bool TFixedAssetWnd::PlaceOneOffAtSave()
{
  if (FAsset == nullptr) return true;
  const Zkdataspace::TOneOffPlacement placement = Zkdataspace::FindOneOffPlacement(*FAsset);
  const TDateTime firstCharge = FAsset->DepreciationStartDate;
  const auto year = static_cast<std::uint32_t>(YearOf(firstCharge));
  const auto month = static_cast<std::uint32_t>(MonthOf(firstCharge));
  const bool dateMoved = YearOf(FOpenedFirstCharge) != YearOf(firstCharge) || MonthOf(FOpenedFirstCharge) != MonthOf(firstCharge);
  const auto keepDate = [this]() {
    PageControl->setCurrentWidget(TSValues);
    DepreciationStartFrame->EDate->setFocus();
    return false;
  };
  QString reason;
  switch (placement.Place) {
  case Zkdataspace::TOneOffPlace::InPlace:
    return true;
  case Zkdataspace::TOneOffPlace::Movable: {
    // Another year has another limit of the one-off write-offs.
    const bool otherYear = std::any_of(placement.Elsewhere.begin(), placement.Elsewhere.end(),
                                       [year](const Zkdataspace::TPlanCharge& charge) { return charge.Year != year; });
    if (otherYear && !ConfirmOneOffWriteOff(static_cast<int>(year))) return keepDate();
    Zkdataspace::MoveOneOffWriteOff(*FAsset);
    DepreciationMonthsFrame->RefreshRows();
    return true;
  }
  case Zkdataspace::TOneOffPlace::Booked:
    // Told when the date is moved; the book keeps what it holds.
    if (!dateMoved) return true;
    reason = LngTextWithArgs(OneOffMessages, "OneOffBookedStays", {OneOffMonthName(year, month)});
    break;
  case Zkdataspace::TOneOffPlace::NoMonth: {
    const Zkdataspace::TDepreciationYear* planYear = FAsset->Years->FindYear(year);
    if (planYear == nullptr)
      reason = LngTextWithArgs(OneOffMessages, "OneOffNoYear", {QString::number(year)});
    else if (FAsset->IsMonthAfterLiquidation(year, month))
      reason = LngTextWithArgs(OneOffMessages, "OneOffAfterSale",
                               {OneOffMonthName(year, month), DateToScreenStr(std::trunc(static_cast<TDateTime>(FAsset->LiquidationDate)))});
    else
      reason = LngTextWithArgs(OneOffMessages, "OneOffMonthBooked", {OneOffMonthName(year, month)});
    break;
  }
  }
  QStringList charges;
  for (const Zkdataspace::TPlanCharge& charge : placement.Elsewhere)
    charges << LngTextWithArgs(OneOffMessages, charge.Booked ? "OneOffChargeBooked" : "OneOffCharge",
                               {OneOffMonthName(charge.Year, charge.Month), MoneyText(charge.Amount)});
  const QString text = LngTextWithArgs(OneOffMessages, "OneOffElsewhere",
                                       {DateToScreenStr(std::trunc(firstCharge)), charges.join(u'\n'), reason});
  if (CautiousConfirmMsg(text)) return true;
  return keepDate();
}
