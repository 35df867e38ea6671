// The fixed asset window's rate: a rate changed counts where the income tax
// act puts it (from the month of entry for an asset not yet charged,
// otherwise from January of the next tax year), asked about at Zapisz with
// the months it changes named, and never taken by "Przelicz
// niezaksięgowane..." into a year begun at another rate.
#include "gui/records/FixedAssetWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/PlanChangedMonthsText.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"

#include <QStringList>
#include <QTabWidget>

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
  // A year begun at another rate than the asset's keeps it.
  const std::uint32_t last = Zkdataspace::LastYearBegun(*FAsset);
  const Zkdataspace::TDepreciationYear* begun = last == 0 ? nullptr : FAsset->Years->FindYear(last);
  FBegunRate = begun == nullptr ? FOpenedRate : Zkdataspace::RateOfPlanYear(*begun).value_or(FOpenedRate);
}

std::optional<Zkdataspace::TBegunRate> TFixedAssetWnd::BegunRate() const
{
  if (FAsset == nullptr || static_cast<std::uint32_t>(FAsset->Method) != FOpenedMethod ||
      Zkdataspace::ChargesAsAt(*FAsset, FBegunRate))
    return std::nullopt;
  const std::uint32_t through = Zkdataspace::LastYearBegun(*FAsset);
  if (through == 0) return std::nullopt;
  return Zkdataspace::TBegunRate{FBegunRate, through};
}

QString TFixedAssetWnd::RateKeptText(const Zkdataspace::TBegunRate& begun) const
{
  return LngTextWithArgs(RateMessages, "RateKeptInYearBegun",
                         {RateText(begun.Setting), RateText(Zkdataspace::RateSettingOf(*FAsset)),
                          QString::number(begun.Through), QString::number(begun.Through + 1)});
}

bool TFixedAssetWnd::ConfirmRateChange()
{
  // A method changed is no rate changed: a one-off taken out or put in
  // makes its plan anew.
  if (FAsset == nullptr || static_cast<std::uint32_t>(FAsset->Method) != FOpenedMethod ||
      Zkdataspace::ChargesAsAt(*FAsset, FOpenedRate) ||
      (FRateFollowed && Zkdataspace::ChargesAsAt(*FAsset, FFollowedRate)))
    return true;
  DepreciationMonthsFrame->StoreRows(false);
  const Zkdataspace::TRateChange change = Zkdataspace::ChargesOfNewRate(*FAsset, FBegunRate, Zkdataspace::LastYearBegun(*FAsset));
  QStringList text;
  text << LngTextWithArgs(RateMessages, "RateChanged",
                          {RateText(FOpenedRate), RateText(Zkdataspace::RateSettingOf(*FAsset))});
  if (change.KeptThrough != 0)
    text << LngTextWithArgs(RateMessages, "RateFromNextYear",
                            {QString::number(change.KeptThrough), QString::number(change.KeptThrough),
                             QString::number(change.KeptThrough + 1)});
  else
    text << VRT_LngStrW(RateMessages, "RateFromFirstCharge");
  if (!change.Months.empty()) {
    const Zkdataspace::TChangedMonth& first = change.Months.front();
    text << LngTextWithArgs(RateMessages, "RateChangesMonths",
                            {RateMonthName(first.Month), QString::number(first.Year)}) +
                u'\n' + PlanChangedMonthsText(change.Months, TPlanChange::Proposed);
  } else {
    text << LngTextWithArgs(RateMessages, "RateChangesNoMonth", {QString::number(change.KeptThrough + 1)});
  }
  text << LngTextWithArgs(RateMessages, "RateChangeQuestion", {RateText(FOpenedRate)});
  if (ConfirmMsg(text.join(QStringLiteral("\n\n")))) {
    Zkdataspace::FollowRateChange(*FAsset, FBegunRate, Zkdataspace::LastYearBegun(*FAsset));
    FRateFollowed = true;
    FFollowedRate = Zkdataspace::RateSettingOf(*FAsset);
    DepreciationMonthsFrame->RefreshRows();
    ShowDerivedFigures();
    return true;
  }
  // Nie: the rate the plan was made with stays.
  FAsset->Rate.SetValue(FOpenedRate.Rate);
  FAsset->RateMultiplier.SetValue(FOpenedRate.Multiplier);
  {
    const bool loading = FLoading;
    FLoading = true;
    ShowDepreciationSettings();
    FLoading = loading;
  }
  return true;
}
