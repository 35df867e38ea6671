#include "gui/records/FixedAssetWnd.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/Calculators.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/Rounding.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/records/DepreciationModeFrame.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/FirstDepreciationYearWnd.h"
#include "gui/records/FixedAssetPrintSettingsWnd.h"
#include "gui/records/PlanChangedMonthsText.h"
#include "gui/records/RecalculateDepreciationWnd.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/AssetSale.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"
#include "ledger/PlanValueChange.h"
#include "ledger/UnchargedAssets.h"
#include "ledger/UnchargedValue.h"
#include "ledger/YearRanges.h"
#include "printing/FixedAssetScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <functional>

using Zkdataspace::TDepreciationMonth;
using Zkdataspace::TDepreciationYear;
using Zkdataspace::TFixedAsset;

namespace {

namespace DepreciationMethod = Zkdataspace::DepreciationMethod;

constexpr const char* AssetMessages = "FIXEDASSETWNDMESSAGES";
constexpr std::uint32_t AssetMonthly = 1;
constexpr unsigned AssetRateDecimals = 4;

QString AssetMessage(const char* key)
{
  return VRT_LngStrW(AssetMessages, key);
}

// Yes to a warning about incomplete data.
bool AssetKeepIncomplete(const char* key)
{
  return KeepIncompleteMsg(AssetMessage(key));
}

// A number with four decimals as the number edits hold it.
Currency AssetFourDecimals(double value)
{
  return Currency(RoundToDecimals(value, AssetRateDecimals));
}

// Whether the edit shows the value as SetValue would.
bool AssetShowsValue(const TNumberEdit& edit, Currency value)
{
  return edit.text() == QString::fromUtf8(CurrToDisplayStr(value, edit.Decimals(), true, false));
}

TDateTime AssetDatePart(TDateTime value)
{
  return std::trunc(value);
}

std::vector<TDepreciationYear*> AssetActiveYears(const TFixedAsset& asset)
{
  if (asset.Years == nullptr) return {};
  return Zkdataspace::ActiveItems<TDepreciationYear>(*asset.Years);
}

std::uint32_t AssetYearNumber(const TDepreciationYear& year)
{
  return static_cast<std::uint32_t>(year.Year);
}

// "Na pewno dodać kolejny rok?" for an asset with nothing left to charge:
// sold (with its date: a sale without one refuses the year), without a
// value, or written off.
QString NextYearQuestion(const TFixedAsset& asset, bool noValue)
{
  if (asset.Liquidated)
    return LngTextWithArgs(AssetMessages, "SoldBeforeNextYear", {DateToScreenStr(AssetDatePart(asset.LiquidationDate))});
  return AssetMessage(noValue ? "NoValueToDepreciate" : "FullyDepreciated");
}

}  // namespace

TFixedAssetWnd::TFixedAssetWnd(QWidget* parent)
  : TEmbeddedObjectBaseWnd(parent)
{
  CreateComponents();
  ConnectEvents();
  FFirstYearWnd = new TFirstDepreciationYearWnd(this);
  FNextYearWnd = new TNextDepreciationYearWnd(this);
  FRecalculateWnd = new TRecalculateDepreciationWnd(this);
  FPrintSettingsWnd = new TFixedAssetPrintSettingsWnd(this);
  UpdateControls();
  AskBeforeDroppingChanges();
  InitForm();
}

TFixedAssetWnd::~TFixedAssetWnd()
{
  DepreciationMonthsFrame->OnValueChanged = nullptr;
}

void TFixedAssetWnd::OnShellLoaded()
{
  TEmbeddedObjectBaseWnd::OnShellLoaded();
  if (!IsGUITalveroLoaded()) return;
  for (TBaseForm* dialog : std::initializer_list<TBaseForm*>{FFirstYearWnd, FNextYearWnd, FRecalculateWnd,
                                                             FPrintSettingsWnd})
    if (dialog != nullptr) VRT_UpdateMe(dialog);
}

// ---- the asset and the controls ----------------------------------------------

void TFixedAssetWnd::ObjectToControls(bool initial)
{
  FAsset = dynamic_cast<TFixedAsset*>(FSourceObject);
  if (FAsset == nullptr) return;
  struct TLoading {
    bool& Flag;
    explicit TLoading(bool& flag) : Flag(flag) { Flag = true; }
    ~TLoading() { Flag = false; }
  } loading(FLoading);

  // After the first showing, the edit being typed in keeps its text, and so
  // does a number edit holding text that is no number: the user still has
  // to see what is wrong with it.
  const auto keeps = [initial](const QLineEdit* edit) {
    if (initial) return false;
    const auto* number = qobject_cast<const TNumberEdit*>(edit);
    return edit->hasFocus() || (number != nullptr && !number->IsValid());
  };
  const auto showNumber = [&keeps](TNumberEdit* edit, Currency value) {
    if (!keeps(edit)) edit->SetValue(value);
  };
  // Likewise a date frame holding text that is no date.
  const auto showDate = [initial](TTDateFrame* frame, TDateTime date) {
    if (initial || frame->IsDateValid()) frame->SetDate(date);
  };

  if (initial) {
    // The grid may still show the months of the asset opened before.
    DepreciationMonthsFrame->SetObjectList(nullptr);
  }
  EName->setText(FAsset->Name.AsString());
  ESymbol->setText(FAsset->KstSymbol.AsString());
  showDate(AcquisitionDateFrame, FAsset->AcquisitionDate);
  EDocument->setText(FAsset->AcquisitionDocument.AsString());
  showDate(UseDateFrame, FAsset->UseDate);

  showNumber(EInitialValue, FAsset->InitialValue);
  if (!keeps(EUpdatedInitialValue)) {
    const Currency updated = FAsset->UpdatedInitialValue;
    if (updated.IsZero())
      EUpdatedInitialValue->clear();
    else
      EUpdatedInitialValue->SetValue(updated);
  }
  showNumber(EImprovementValue, FAsset->ImprovementValue);

  showDate(RegistrationDateFrame, FAsset->EntryDate);
  CBLiquidated->setChecked(FAsset->Liquidated);
  showDate(LiquidationDateFrame, FAsset->LiquidationDate);
  ELiquidationReason->setText(FAsset->LiquidationReason.AsString());
  DepreciationModeFrame->SetValue(FAsset->Method);
  DepreciationFrequencyFrame->SetValue(FAsset->Frequency);

  showNumber(EDepreciationRate, AssetFourDecimals(static_cast<double>(FAsset->Rate) * 100.0));
  showNumber(EDepreciationMultiplier, AssetFourDecimals(FAsset->RateMultiplier));
  showDate(DepreciationStartFrame, FAsset->DepreciationStartDate);
  if (initial) {
    FStartFollowsUse = AssetDatePart(FAsset->DepreciationStartDate) ==
                       Zkdataspace::FirstChargeDateAfter(AssetDatePart(FAsset->UseDate));
    RememberOneOffChecked();
    FOpenedFirstCharge = AssetDatePart(FAsset->DepreciationStartDate);
    // The rate changes a file of the earlier format marked on its years
    // are the kept changes the window starts from (and puts back at Nie).
    Zkdataspace::SeedRateChanges(*FAsset);
    RememberPlanValue();
    RememberPlanRate();
    FRateFollowed = false;
    FFirstRateHere = false;
    FToldSold = FAsset->Liquidated;
    FToldSaleDate = AssetDatePart(FAsset->LiquidationDate);
  }
  showNumber(EPreviousDepreciation, FAsset->PriorDepreciation);

  ShowDerivedFigures();

  if (initial) {
    FToldLiquidation.clear();
    FillDepreciationYears();
    ShowSelectedYear();
    PageControl->setCurrentWidget(TSAsset);
  }
  FLoading = false;
  ShowBookedAfterSale();
  UpdateControls();
}

bool TFixedAssetWnd::ControlsToObject(bool validate)
{
  if (FAsset == nullptr) return true;
  if (validate && (!CheckNumberEdits(this) || !CheckDateFrames(this))) return false;
  // A number edit holding text that is no number, or a date frame holding
  // text that is no date, leaves its value as it was; saving refuses it above. So does one still showing the stored
  // value: an amount kept with four decimals is not cut to grosze because
  // another field changed.
  const auto storeMoney = [](const TMoneyEdit* edit, TCurrencyProperty& target) {
    if (edit->IsValid() && !AssetShowsValue(*edit, target)) target = edit->Value();
  };

  FAsset->Name = EName->text().trimmed();
  FAsset->KstSymbol = ESymbol->text().trimmed();
  FAsset->AcquisitionDate = AssetDatePart(AcquisitionDateFrame->GetDate());
  FAsset->AcquisitionDocument = EDocument->text().trimmed();
  FAsset->UseDate = AssetDatePart(UseDateFrame->GetDate());

  storeMoney(EInitialValue, FAsset->InitialValue);
  storeMoney(EUpdatedInitialValue, FAsset->UpdatedInitialValue);
  storeMoney(EImprovementValue, FAsset->ImprovementValue);

  FAsset->EntryDate = AssetDatePart(RegistrationDateFrame->GetDate());
  FAsset->Liquidated = CBLiquidated->isChecked();
  FAsset->LiquidationDate = AssetDatePart(LiquidationDateFrame->GetDate());
  FAsset->LiquidationReason = ELiquidationReason->text().trimmed();

  FAsset->Method = DepreciationModeFrame->GetValue();
  FAsset->Frequency = DepreciationFrequencyFrame->GetValue();

  if (EDepreciationRate->IsValid())
    FAsset->Rate.SetValue(RoundToDecimals(EDepreciationRate->Value().ToDouble(), AssetRateDecimals) / 100.0);
  if (EDepreciationMultiplier->IsValid())
    FAsset->RateMultiplier.SetValue(RoundToDecimals(EDepreciationMultiplier->Value().ToDouble(), AssetRateDecimals));

  FAsset->DepreciationStartDate = AssetDatePart(DepreciationStartFrame->GetDate());
  storeMoney(EPreviousDepreciation, FAsset->PriorDepreciation);

  const bool monthsStored = DepreciationMonthsFrame->StoreRows(validate);
  // A month's amount that is no number is refused like the edits above.
  if (validate && !monthsStored) {
    PageControl->setCurrentWidget(TSPlan);
    return false;
  }
  return true;
}

bool TFixedAssetWnd::ConfirmSave()
{
  if (FAsset == nullptr) return true;
  if (!CheckFirstChargeDate()) return false;
  FollowSale();
  if (!CheckLiquidation()) return false;
  if (FAsset->Name.AsString().isEmpty() && !AssetKeepIncomplete("NoName")) return false;
  if (FAsset->KstSymbol.AsString().isEmpty() && !AssetKeepIncomplete("NoSymbol")) return false;
  if (FAsset->AcquisitionDocument.AsString().isEmpty() && !AssetKeepIncomplete("NoDocument")) return false;
  if (static_cast<TDateTime>(FAsset->EntryDate) == ZeroDate && !AssetKeepIncomplete("NoRegistrationDate")) return false;
  if (FAsset->Liquidated &&
      (static_cast<TDateTime>(FAsset->LiquidationDate) == ZeroDate || FAsset->LiquidationReason.AsString().isEmpty()) &&
      !AssetKeepIncomplete("NoLiquidationDetails"))
    return false;
  if (!CheckCoefficientGround()) return false;
  if (!(ConfirmOneOffAtSave() && PlaceOneOffAtSave() && ConfirmRateChange() && ConfirmUnchargedValue())) return false;
  KeepRateChangeOfWindow();
  return true;
}

void TFixedAssetWnd::MakePrintScript(QStringList& lines)
{
  if (FAsset == nullptr) return;
  TFixedAssetScript script;
  script.Asset = FAsset;
  script.ScheduleYear = FPrintSettingsWnd->GetScheduleYear();
  script.Make(lines);
}

// ---- the plan -------------------------------------------------------------------

void TFixedAssetWnd::FillDepreciationYears()
{
  CBDepreciationYears->clear();
  std::vector<TDepreciationYear*> years;
  if (FAsset != nullptr) years = AssetActiveYears(*FAsset);
  std::stable_sort(years.begin(), years.end(),
                   [](const TDepreciationYear* a, const TDepreciationYear* b) { return AssetYearNumber(*a) < AssetYearNumber(*b); });
  for (TDepreciationYear* year : years)
    CBDepreciationYears->addItem(QString::number(AssetYearNumber(*year)), QVariant::fromValue(static_cast<void*>(year)));
  CBDepreciationYears->setEnabled(CBDepreciationYears->count() > 0);
  CBDepreciationYears->setCurrentIndex(CBDepreciationYears->count() - 1);
}

void TFixedAssetWnd::ShowSelectedYear()
{
  DepreciationMonthsFrame->StoreRows(false);
  TDepreciationYear* year = GetSelectedYear();
  if (year == nullptr) {
    DepreciationMonthsFrame->SetObjectList(nullptr);
    return;
  }
  DepreciationMonthsFrame->SetObjectList(year->Months);
  DepreciationMonthsFrame->RefreshRows();
  ShowBookedAfterSale();
}

TDepreciationYear* TFixedAssetWnd::GetSelectedYear() const
{
  const int index = CBDepreciationYears->currentIndex();
  if (index < 0) return nullptr;
  return static_cast<TDepreciationYear*>(CBDepreciationYears->itemData(index).value<void*>());
}

void TFixedAssetWnd::ShowYear(std::uint32_t year)
{
  const int index = CBDepreciationYears->findText(QString::number(year));
  if (index < 0 || index == CBDepreciationYears->currentIndex()) return;
  CBDepreciationYears->setCurrentIndex(index);
  ShowSelectedYear();
  UpdateControls();
}

void TFixedAssetWnd::UseDateChanged()
{
  if (!FStartFollowsUse || !UseDateFrame->IsDateValid()) return;
  const TDateTime used = AssetDatePart(UseDateFrame->GetDate());
  if (used == ZeroDate) return;
  const TDateTime first = Zkdataspace::FirstChargeDateAfter(used);
  if (first != ZeroDate) DepreciationStartFrame->SetDate(first);
}

void TFixedAssetWnd::DepreciationStartChange()
{
  // A date of the user's own stays; picking the use date's one again makes
  // it follow once more.
  FStartFollowsUse = AssetDatePart(DepreciationStartFrame->GetDate()) ==
                     Zkdataspace::FirstChargeDateAfter(AssetDatePart(UseDateFrame->GetDate()));
}

bool TFixedAssetWnd::CheckFirstChargeDate()
{
  const TDateTime used = AssetDatePart(FAsset->UseDate);
  const TDateTime first = AssetDatePart(FAsset->DepreciationStartDate);
  if (used == ZeroDate || first == ZeroDate || first >= used) return true;
  PageControl->setCurrentWidget(TSValues);
  ErrorMsg(AssetMessage("FirstChargeBeforeUse"));
  DepreciationStartFrame->EDate->setFocus();
  return false;
}

bool TFixedAssetWnd::CheckPlanFirstCharge()
{
  if (!DepreciationStartFrame->IsDateValid() || AssetDatePart(DepreciationStartFrame->GetDate()) == ZeroDate) {
    PageControl->setCurrentWidget(TSValues);
    ErrorMsg(AssetMessage("NoFirstChargeDate"));
    DepreciationStartFrame->EDate->setFocus();
    return false;
  }
  return CheckFirstChargeDate();
}

bool TFixedAssetWnd::ConfirmOneOffWriteOff(int year)
{
  // The one-off method charges only the year of the first charge, and only
  // what is left of the value; a sold asset too, unless it was sold before
  // the month of that charge.
  const TDateTime start = FAsset->DepreciationStartDate;
  if (static_cast<std::uint32_t>(FAsset->Method) != DepreciationMethod::OneOff || year != YearOf(start) ||
      FAsset->GetUndepreciatedValue() <= Currency() ||
      FAsset->IsMonthAfterLiquidation(static_cast<std::uint32_t>(year), static_cast<std::uint32_t>(MonthOf(start))))
    return true;
  const Zkdataspace::TOneOffCheck check = Zkdataspace::CheckOneOffWriteOff(*FAsset, year);
  QStringList warnings;
  if (check.GroupOutside) {
    const QString symbol = FAsset->KstSymbol.AsString();
    warnings << (symbol.isEmpty() ? AssetMessage("OneOffNoSymbol")
                                  : LngTextWithArgs(AssetMessages, "OneOffGroup", {symbol}));
  }
  if (check.OverLimit)
    warnings << LngTextWithArgs(AssetMessages, "OneOffOverLimit",
                                {QString::number(year), MoneyText(check.Total), MoneyText(check.Limit)});
  if (!warnings.isEmpty()) {
    warnings << AssetMessage("OneOffGoOn");
    if (!CautiousConfirmMsg(warnings.join(QStringLiteral("\n\n")))) return false;
  }
  RememberOneOffChecked();
  return true;
}

void TFixedAssetWnd::LiquidationDateChange()
{
  if (FLoading || FAsset == nullptr || !LiquidationDateFrame->IsDateValid()) return;
  // Only the date is taken: the controls are not shown again, so the date
  // being typed keeps its text and its cursor.
  DepreciationMonthsFrame->StoreRows(false);
  FAsset->LiquidationDate = AssetDatePart(LiquidationDateFrame->GetDate());
  ShowDerivedFigures();
  DepreciationMonthsFrame->RefreshRows();
  ShowBookedAfterSale();
}

QString TFixedAssetWnd::LiquidationDateRefusal() const
{
  const QString sold = DateToScreenStr(AssetDatePart(FAsset->LiquidationDate));
  switch (Zkdataspace::LiquidationDateConflict(*FAsset)) {
  case Zkdataspace::TLiquidationConflict::BeforeUse:
    return LngTextWithArgs(AssetMessages, "LiquidationBeforeUse", {sold, DateToScreenStr(AssetDatePart(FAsset->UseDate))});
  case Zkdataspace::TLiquidationConflict::BeforeEntry:
    return LngTextWithArgs(AssetMessages, "LiquidationBeforeEntry",
                           {sold, DateToScreenStr(AssetDatePart(FAsset->EntryDate))});
  case Zkdataspace::TLiquidationConflict::None:
    break;
  }
  return {};
}

QString TFixedAssetWnd::BookedAfterSaleText() const
{
  const TDateTime sold = AssetDatePart(FAsset->LiquidationDate);
  if (!FAsset->Liquidated || sold == ZeroDate) return {};
  const std::vector<Zkdataspace::TBookedMonth> months = Zkdataspace::MonthsBookedAfterLiquidation(*FAsset);
  if (months.empty()) return {};
  QStringList lines;
  for (const Zkdataspace::TBookedMonth& month : months)
    lines << LngTextWithArgs(AssetMessages, "BookedAfterSaleMonth",
                             {VRT_GetListItemW2("NUMBERS", "Months", month.Month - 1), QString::number(month.Year),
                              MoneyText(month.Amount)});
  return LngTextWithArgs(AssetMessages, "BookedAfterSale", {DateToScreenStr(sold)}) + u'\n' + lines.join(u'\n') +
         u'\n' +
         LngTextWithArgs(AssetMessages, "BookedAfterSaleTotal", {MoneyText(Zkdataspace::BookedMonthsTotal(months))});
}

void TFixedAssetWnd::TellLiquidation()
{
  if (FLoading || FAsset == nullptr || !LiquidationDateFrame->IsDateValid()) return;
  ControlsToObject(false);
  // A date cleared by its button comes through no change of the field.
  ShowDerivedFigures();
  DepreciationMonthsFrame->RefreshRows();
  FollowSale();
  const QString refusal = LiquidationDateRefusal();
  const QString text = refusal.isEmpty() ? BookedAfterSaleText() : refusal;
  // Said once for each date; leaving the field again says nothing new.
  if (text == FToldLiquidation) return;
  FToldLiquidation = text;
  if (text.isEmpty()) return;
  if (refusal.isEmpty())
    WarnMsg(text);
  else
    ErrorMsg(text);
}

bool TFixedAssetWnd::CheckLiquidation()
{
  const QString refusal = LiquidationDateRefusal();
  const QString booked = refusal.isEmpty() ? BookedAfterSaleText() : QString();
  if (refusal.isEmpty() && booked.isEmpty()) return true;
  FToldLiquidation = refusal.isEmpty() ? booked : refusal;
  bool saved = false;
  if (!refusal.isEmpty())
    ErrorMsg(refusal);
  else
    saved = CautiousConfirmMsg(booked + QStringLiteral("\n\n") + AssetMessage("BookedAfterSaleSave"));
  if (saved) return true;
  PageControl->setCurrentWidget(TSAsset);
  LiquidationDateFrame->EDate->setFocus();
  return false;
}

void TFixedAssetWnd::ShowBookedAfterSale()
{
  const TDepreciationYear* year = GetSelectedYear();
  QStringList parts;
  Currency total;
  if (FAsset != nullptr && year != nullptr) {
    for (const Zkdataspace::TBookedMonth& month : Zkdataspace::MonthsBookedAfterLiquidation(*FAsset)) {
      if (month.Year != AssetYearNumber(*year)) continue;
      parts << LngTextWithArgs(AssetMessages, "BookedAfterSaleNoteMonth",
                               {VRT_GetListItemW2("NUMBERS", "Months", month.Month - 1), MoneyText(month.Amount)});
      total += month.Amount;
    }
  }
  if (!parts.isEmpty())
    LBookedAfterSale->setText(LngTextWithArgs(AssetMessages, "BookedAfterSaleNote",
                                              {parts.join(QStringLiteral(", ")), MoneyText(total)}));
  LBookedAfterSale->setVisible(!parts.isEmpty());
}

void TFixedAssetWnd::ShowDerivedFigures()
{
  ETotalBookedDepreciation->setText(MoneyText(FAsset->GetDepreciationTotal()));
  EPendingDepreciationAmount->setText(MoneyText(Zkdataspace::ValueLeftToCharge(*FAsset)));
}

bool TFixedAssetWnd::FollowSale()
{
  if (FAsset == nullptr) return false;
  DepreciationMonthsFrame->StoreRows(false);
  const Zkdataspace::TSaleState former{FToldSold, FToldSaleDate};
  const TDateTime sold = AssetDatePart(FAsset->LiquidationDate);
  // A sale date moved earlier takes the months after it out of the plan:
  // they are named here (a sale ticked again with its old date names them
  // in the question that road asks first).
  const bool movedEarlier = former.Sold && former.Date != ZeroDate && FAsset->Liquidated && sold != ZeroDate &&
                            sold < former.Date;
  const std::vector<Zkdataspace::TChangedMonth> out =
      movedEarlier ? Zkdataspace::ChargesTakenOutSince(*FAsset, former) : std::vector<Zkdataspace::TChangedMonth>{};
  const std::vector<Zkdataspace::TChangedMonth> changed = Zkdataspace::FollowSaleChange(*FAsset, former);
  FToldSold = FAsset->Liquidated;
  FToldSaleDate = sold;
  if (changed.empty() && out.empty()) return false;
  DepreciationMonthsFrame->RefreshRows();
  ShowDerivedFigures();
  ShowBookedAfterSale();
  std::vector<Zkdataspace::TChangedMonth> months = changed;
  months.insert(months.end(), out.begin(), out.end());
  // Ticked with no date, the sale still stands and waits for its date: it
  // keeps the months from the booking.
  const bool waiting = FAsset->Liquidated && sold == ZeroDate;
  const QString heading =
      !out.empty() ? LngTextWithArgs(AssetMessages, "SaleDateEarlier", {DateToScreenStr(former.Date), DateToScreenStr(sold)})
                   : AssetMessage(waiting ? "ChargedWhileSaleWaits" : "ChargedAgain");
  QString text = heading + u'\n' + PlanChangedMonthsText(months, TPlanChange::Made) + u'\n' +
                 AssetMessage("PlanChangeKeptAtSave");
  if (waiting) {
    // A later year made while the asset stood sold charges nothing until
    // the sale is undone or dated in it or after it.
    const std::uint32_t firstChanged = months.front().Year;
    const QString later = PlanYearsText([firstChanged](const TDepreciationYear& year) {
      return AssetYearNumber(year) > firstChanged && year.Months != nullptr && year.Months->GetTotal().IsZero();
    });
    if (!later.isEmpty())
      text += QStringLiteral("\n\n") +
              LngTextWithArgs(AssetMessages, later.contains(u',') ? "LaterYearsWaitForDate" : "LaterYearWaitsForDate",
                              {later});
    text += QStringLiteral("\n\n") + AssetMessage("ChargedAgainNoDate");
  }
  NotifyMsg(text);
  return true;
}

bool TFixedAssetWnd::ConfirmFormerSaleDate()
{
  const TDateTime date =
      LiquidationDateFrame->IsDateValid() ? AssetDatePart(LiquidationDateFrame->GetDate()) : ZeroDate;
  if (date == ZeroDate) return true;
  DepreciationMonthsFrame->StoreRows(false);
  QString text = LngTextWithArgs(AssetMessages, "FormerSaleDate", {DateToScreenStr(date)});
  const std::vector<Zkdataspace::TChangedMonth> out = Zkdataspace::ChargesTakenOutBySale(*FAsset, {true, date});
  if (!out.empty())
    text += u'\n' + AssetMessage("FormerSaleDateMonths") + u'\n' + PlanChangedMonthsText(out, TPlanChange::Proposed);
  return CautiousConfirmMsg(text + QStringLiteral("\n\n") +
                            LngTextWithArgs(AssetMessages, "FormerSaleDateQuestion", {DateToScreenStr(date)}));
}

QString TFixedAssetWnd::PlanYearsText(const std::function<bool(const TDepreciationYear&)>& which) const
{
  std::vector<std::uint32_t> numbers;
  for (const TDepreciationYear* year : AssetActiveYears(*FAsset))
    if (which(*year)) numbers.push_back(AssetYearNumber(*year));
  std::sort(numbers.begin(), numbers.end());
  QStringList years;
  for (const std::uint32_t number : numbers) years << QString::number(number);
  return years.join(QStringLiteral(", "));
}

QString TFixedAssetWnd::UnbookedYearsText(const TDepreciationYear* except) const
{
  return PlanYearsText([except](const TDepreciationYear& year) {
    return &year != except && year.Months != nullptr && !year.Months->IsFullyBooked();
  });
}

void TFixedAssetWnd::UpdateControls()
{
  const bool periodic = DepreciationModeFrame->GetValue() != DepreciationMethod::OneOff;
  DepreciationFrequencyFrame->setEnabled(periodic);
  for (QWidget* control : std::initializer_list<QWidget*>{LDepreciationRate, EDepreciationRate,
                                                          LDepreciationMultiplier, EDepreciationMultiplier,
                                                          LPreviousDepreciation, EPreviousDepreciation})
    control->setEnabled(periodic);
  const bool yearShown = GetSelectedYear() != nullptr;
  LDepreciationMonths->setEnabled(yearShown);
  DepreciationMonthsFrame->setVisible(yearShown);
  BDeleteDepreciationYear->setEnabled(yearShown);
  const bool liquidated = CBLiquidated->isChecked();
  LLiquidationDate->setEnabled(liquidated);
  LiquidationDateFrame->SetEnabled(liquidated);
  LLiquidationReason->setEnabled(liquidated);
  ELiquidationReason->setEnabled(liquidated);
  const bool printing = DocumentPrinting().IsAvailable();
  for (QPushButton* button : {BPreview, BPrint, BPdf, BPrinter}) button->setEnabled(printing);
}

void TFixedAssetWnd::MonthsChanged()
{
  RefreshSummary();
}

void TFixedAssetWnd::RefreshSummary()
{
  if (FLoading || FAsset == nullptr) return;
  ControlsToObject(false);
  ObjectToControls(false);
}

void TFixedAssetWnd::ShowDepreciationSettings()
{
  DepreciationFrequencyFrame->SetValue(FAsset->Frequency);
  EDepreciationRate->SetValue(AssetFourDecimals(static_cast<double>(FAsset->Rate) * 100.0));
  EDepreciationMultiplier->SetValue(AssetFourDecimals(FAsset->RateMultiplier));
  EPreviousDepreciation->SetValue(FAsset->PriorDepreciation);
}

void TFixedAssetWnd::DeleteAllYears()
{
  DepreciationMonthsFrame->SetObjectList(nullptr);
  for (TDepreciationYear* year : AssetActiveYears(*FAsset)) FAsset->Years->DeleteItem(year);
}

void TFixedAssetWnd::DepreciationModeChanged()
{
  if (FAsset == nullptr) return;
  const std::uint32_t mode = DepreciationModeFrame->GetValue();
  if (mode == DepreciationMethod::OneOff && static_cast<std::uint32_t>(FAsset->Method) != DepreciationMethod::OneOff) {
    if (!AssetActiveYears(*FAsset).empty() && !CautiousConfirmMsg(AssetMessage("OneOffDeletesPlan"))) {
      DepreciationModeFrame->SetValue(FAsset->Method);
      UpdateControls();
      return;
    }
    ControlsToObject(false);
    DeleteAllYears();
    FAsset->Frequency = 0u;
    FAsset->RateMultiplier.SetValue(1.0);
    FAsset->Rate.SetValue(0.0);
    FAsset->PriorDepreciation = Currency();
    {
      // The reset values replace whatever the edits held.
      struct TLoading {
        bool& Flag;
        explicit TLoading(bool& flag) : Flag(flag) { Flag = true; }
        ~TLoading() { Flag = false; }
      } loading(FLoading);
      ShowDepreciationSettings();
    }
    ObjectToControls(false);
    FillDepreciationYears();
  } else {
    if (mode != DepreciationMethod::OneOff && DepreciationFrequencyFrame->GetValue() == 0)
      DepreciationFrequencyFrame->SetValue(AssetMonthly);
    // A one-off write-off taken out: the straight line or declining balance
    // charges from the month after the month of entry (art. 22h ust. 1
    // pkt 1), not from the month the write-off went to.
    const bool oneOffBefore = static_cast<std::uint32_t>(FAsset->Method) == DepreciationMethod::OneOff;
    if (oneOffBefore && RegistrationDateFrame->IsDateValid() && DepreciationStartFrame->IsDateValid()) {
      const TDateTime afterEntry = Zkdataspace::FirstChargeDateAfter(AssetDatePart(RegistrationDateFrame->GetDate()));
      if (afterEntry != ZeroDate && AssetDatePart(DepreciationStartFrame->GetDate()) < afterEntry)
        DepreciationStartFrame->SetDate(afterEntry);
    }
    ControlsToObject(false);
  }
  UpdateControls();
}

void TFixedAssetWnd::DepreciationFrequencyChanged()
{
  RefreshSummary();
}

bool TFixedAssetWnd::HasUnbookedAmounts(const TDepreciationYear* except) const
{
  return !UnbookedYearsText(except).isEmpty();
}

void TFixedAssetWnd::BAddNextDepreciationYearClick()
{
  if (FAsset == nullptr || FAsset->Years == nullptr) return;
  ControlsToObject(false);
  // Months a former sale left without a charge come first: charged again,
  // they are the year's charges still to book.
  FollowSale();
  // An asset with no value typed yet has nothing to depreciate: it is not
  // one whose value is used up.
  const bool noValue = !FAsset->Liquidated && FAsset->GetGrossValue() <= Currency();
  // A sale with its date is asked about once the year is chosen, and only
  // for a year after the sale's: the year of the sale still charges its
  // months up to the sale, and adding it is the usual road.
  const TDateTime sold = FAsset->Liquidated ? AssetDatePart(FAsset->LiquidationDate) : ZeroDate;
  // Ticked with no date, the sale leaves the plan unable to say what it
  // charges: a year made now would count the months the sale took out as
  // charged or not by a guess.
  if (FAsset->Liquidated && sold == ZeroDate) {
    ErrorMsg(AssetMessage("SoldWithoutDateNoNextYear"));
    return;
  }
  const bool askAfterChoice = sold != ZeroDate && FAsset->GetUndepreciatedValue() > Currency();
  if (!askAfterChoice && FAsset->GetNetValue() <= Currency() &&
      !CautiousConfirmMsg(NextYearQuestion(*FAsset, noValue)))
    return;
  if (HasUnbookedAmounts(nullptr)) {
    ErrorMsg(LngTextWithArgs(AssetMessages, "UnbookedBeforeNextYear", {UnbookedYearsText(nullptr)}));
    return;
  }
  if (!CheckPlanFirstCharge()) return;
  int chosen = 0;
  if (AssetActiveYears(*FAsset).empty()) {
    // From the year the asset was taken into use; the first charge's year
    // proposed.
    const Zkdataspace::TYearRange years = Zkdataspace::FirstPlanYears(*FAsset);
    FFirstYearWnd->SetYears(years.First, years.Last, YearOf(FAsset->DepreciationStartDate));
    if (RunModal(*FFirstYearWnd) != mrOk) return;
    chosen = FFirstYearWnd->GetYear();
  } else {
    // Years are added at the end of the plan: the year after its last one,
    // proposed, up to the last one the value left may reach.
    const Zkdataspace::TYearRange years = Zkdataspace::NextPlanYears(*FAsset);
    FNextYearWnd->SetYears(years.First, years.Last, years.First);
    if (RunModal(*FNextYearWnd) != mrOk) return;
    chosen = FNextYearWnd->GetYear();
    if (FAsset->Years->FindYear(static_cast<std::uint32_t>(chosen)) != nullptr) {
      ErrorMsg(LngTextWithArgs(AssetMessages, "YearExists", {QString::number(chosen)}));
      return;
    }
  }
  if (askAfterChoice && chosen > YearOf(sold) && !CautiousConfirmMsg(NextYearQuestion(*FAsset, false))) return;
  if (!ConfirmOneOffWriteOff(chosen)) return;
  // A change of rate placed in a tax year already gives the year its rate.
  KeepProvenYears();
  KeepRateChangeOfWindow();
  // Opened without a rate (a new asset), the plan's first year fixes the
  // rate a later change in the sitting is a change from: the year charges it.
  const bool firstRate = AssetActiveYears(*FAsset).empty() && FOpenedRate.Rate <= 0 && FOpenedRateChanges.isEmpty();
  if (Zkdataspace::AppendPlanYear(*FAsset, static_cast<std::uint32_t>(chosen)) == nullptr) return;
  if (firstRate) {
    RememberPlanRate();
    FFirstRateHere = true;
  }
  RememberPlanValue();
  ObjectToControls(false);
  FillDepreciationYears();
  ShowSelectedYear();
  UpdateControls();
}

void TFixedAssetWnd::BDeleteDepreciationYearClick()
{
  TDepreciationYear* year = GetSelectedYear();
  if (year == nullptr || FAsset == nullptr) return;
  if (!CautiousConfirmMsg(AssetMessage("DeleteYearPrompt"))) return;
  // What was typed since the last change event stays.
  ControlsToObject(false);
  // The grid lets go of the year's months before they may go.
  DepreciationMonthsFrame->SetObjectList(nullptr);
  FAsset->Years->DeleteItem(year);
  ObjectToControls(false);
  FillDepreciationYears();
  ShowSelectedYear();
  UpdateControls();
}

void TFixedAssetWnd::BRecalculateClick()
{
  if (GetSelectedYear() == nullptr || FAsset == nullptr) return;
  // Months a former sale left without a charge come first, in every year:
  // charged again, they are what the user came for, and the notice says so.
  ControlsToObject(false);
  if (FollowSale()) return;
  // The plan's unbooked months are one run through its last year, from the
  // earliest year with charges left to book: that year is shown and its
  // month proposed, whichever year was shown.
  const Zkdataspace::TPlanMonth proposed = Zkdataspace::ProposedPlanStart(*FAsset);
  if (Zkdataspace::RecalculationStarts(*FAsset).empty()) {
    ErrorMsg(AssetMessage("NothingToRecalculate"));
    return;
  }
  ShowYear(proposed.Year);
  if (!CheckPlanFirstCharge()) return;
  const Zkdataspace::TPlanMonth first = AskRecalculationStart(proposed);
  TDepreciationYear* year = first.Year == 0 ? nullptr : FAsset->Years->FindYear(first.Year);
  if (year == nullptr) return;
  ShowYear(first.Year);
  if (!ConfirmOneOffWriteOff(static_cast<int>(first.Year))) {
    DropOneOffCharges(*year, static_cast<int>(first.Month));
    return;
  }
  // Each year begun keeps the rate it is charged at; a rate changed here
  // counts from the year after the last one kept. A year begun whose rate
  // the program cannot tell is asked about first.
  KeepProvenYears();
  // Left before the run, the record stays as it was: a change is kept only
  // with the months it charges.
  const QString recordBefore = FAsset->RateChanges;
  std::optional<Zkdataspace::TBegunRate> begun;
  if (!PlanRates(begun)) {
    FAsset->RateChanges = recordBefore;
    return;
  }
  const std::uint32_t keptThrough = begun ? begun->Through : LastYearKept();
  if (!SettleRatesOfYears(first, keptThrough, begun ? &*begun : nullptr)) {
    FAsset->RateChanges = recordBefore;
    return;
  }
  ShowYear(first.Year);
  AskTypedMonthsFrom(first);
  const bool newValue = Zkdataspace::ValueToWriteOff(*FAsset) != FPlanValue;
  KeepImprovementMonth(first);
  std::vector<Zkdataspace::TPlanMonth> untold;
  const std::vector<Zkdataspace::TChangedMonth> changed =
      Zkdataspace::RecalculatePlanFrom(*FAsset, first.Year, first.Month, 0, begun ? &*begun : nullptr, &untold);
  if (!changed.empty()) RememberPlanValue();
  // Months the rate now reached (all of them for an asset not yet charged,
  // those after the years kept otherwise, those from a coefficient's month):
  // the plan follows it, and Zapisz has no rate change left to ask about.
  const std::optional<Zkdataspace::TPlanMonth> coefficientFrom = FCoefficientFrom;
  const bool rateReached =
      begun && std::any_of(changed.begin(), changed.end(), [&begun, &coefficientFrom](const Zkdataspace::TChangedMonth& month) {
        return month.Year > begun->Through ||
               (coefficientFrom && (month.Year > coefficientFrom->Year ||
                                    (month.Year == coefficientFrom->Year && month.Month >= coefficientFrom->Month)));
      });
  if (rateReached) {
    FRateFollowed = true;
    FFollowedRate = Zkdataspace::RateSettingOf(*FAsset);
  }
  if (begun) KeepRateChangeOfWindow();
  DepreciationMonthsFrame->RefreshRows();
  ShowDerivedFigures();
  // Every recalculation says which months it changed, or that none did.
  TellRecalculated(changed, first, newValue, keptThrough, untold);
  if (rateReached) {
    // The user accepted the rate with the months it charges: a later change
    // in the sitting is one from it, and Nie to that change puts back this
    // rate, this record and this plan.
    RememberPlanRate();
    FRateFollowed = false;
  }
}

Zkdataspace::TPlanMonth TFixedAssetWnd::AskRecalculationStart(Zkdataspace::TPlanMonth proposed)
{
  // Only the unbooked months after the last booked one are offered, each
  // with its year: a booked month is never recalculated.
  FRecalculateWnd->SetMonths(Zkdataspace::RecalculationStarts(*FAsset), proposed);
  // The improvement's month is worth a word only where the value rose.
  FRecalculateWnd->SetImprovementNoteShown(ImprovementRaised());
  if (RunModal(*FRecalculateWnd) != mrOk) return {};
  return {static_cast<std::uint32_t>(FRecalculateWnd->GetFirstYear()),
          static_cast<std::uint32_t>(FRecalculateWnd->GetFirstMonth())};
}

// ---- handlers ---------------------------------------------------------------------

void TFixedAssetWnd::FormShow()
{
  TEmbeddedObjectBaseWnd::FormShow();
  ShowCalcAvailability(*BCalculator, cvtDepreciation);
  PageControl->setCurrentWidget(TSAsset);
  if (EName->isEnabled() && EName->isVisible()) EName->setFocus();
}

void TFixedAssetWnd::FormActivate()
{
  TEmbeddedObjectBaseWnd::FormActivate();
  DepreciationMonthsFrame->ArrangeRows();
}

void TFixedAssetWnd::FormCloseQuery(bool& canClose)
{
  TEmbeddedObjectBaseWnd::FormCloseQuery(canClose);
  if (canClose && ClosingWithOk()) canClose = ConfirmSave();
  if (canClose) DepreciationMonthsFrame->SetObjectList(nullptr);
}

void TFixedAssetWnd::BOKClick()
{
  SetModalResult(mrOk);
}

void TFixedAssetWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

void TFixedAssetWnd::CBDepreciationYearsSelect()
{
  ShowSelectedYear();
  UpdateControls();
}

void TFixedAssetWnd::EInitialValueChange()
{
  RefreshSummary();
}

void TFixedAssetWnd::EPreviousDepreciationChange()
{
  RefreshSummary();
}

void TFixedAssetWnd::EDepreciationMultiplierChange()
{
  RefreshSummary();
}

void TFixedAssetWnd::CBLiquidatedClick()
{
  // Ticked again, the sale takes the date it had only when the user says
  // so: that date takes the months after it out of the plan.
  const bool dateRefused =
      CBLiquidated->isChecked() && FAsset != nullptr && !FAsset->Liquidated && !ConfirmFormerSaleDate();
  if (dateRefused) LiquidationDateFrame->SetDate(ZeroDate);
  RefreshSummary();
  // The plan shows the months the asset still charges.
  DepreciationMonthsFrame->RefreshRows();
  FollowSale();
  if (CBLiquidated->isChecked())
    TellLiquidation();
  else
    FToldLiquidation.clear();
  // The right date is typed next; the field is enabled by now.
  if (dateRefused) LiquidationDateFrame->EDate->setFocus();
}

void TFixedAssetWnd::BCalculatorClick()
{
  RunCalc(cvtDepreciation);
}

bool TFixedAssetWnd::AskPrintSettings()
{
  // The card offers the years of the asset's plan, the one shown proposed.
  if (FAsset != nullptr) {
    const Zkdataspace::TYearRange years = Zkdataspace::PlanYears(*FAsset);
    const TDepreciationYear* shown = GetSelectedYear();
    FPrintSettingsWnd->SetYears(years.First, years.Last,
                                shown != nullptr ? static_cast<int>(AssetYearNumber(*shown)) : years.Last);
  }
  return RunModal(*FPrintSettingsWnd) == mrOk;
}

void TFixedAssetWnd::BPreviewClick()
{
  if (AskPrintSettings()) Preview();
}

void TFixedAssetWnd::BPrintClick()
{
  if (AskPrintSettings()) Print();
}

void TFixedAssetWnd::BPdfClick()
{
  if (!AskPrintSettings()) return;
  // The card shows what the controls hold, as the printout and preview do.
  ControlsToObject(false);
  ExportPdf();
}

void TFixedAssetWnd::BPrinterClick()
{
  PrinterSetup();
}

bool RunFixedAsset(TFixedAssetWnd& window, TFixedAsset& asset)
{
  const TLentObject lent(window, &asset);
  window.EditObject(true);
  return RunModal(window) == mrOk;
}
