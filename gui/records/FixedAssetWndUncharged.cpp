// The fixed asset window at Zapisz: a value to write off changed since the
// window opened that the plan no longer follows is told, with what the user
// can do about it, instead of being saved without a word.
#include "gui/records/FixedAssetWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "ledger/FixedAsset.h"
#include "ledger/UnchargedValue.h"

#include <QStringList>
#include <QTabWidget>

namespace {

constexpr const char* UnchargedMessages = "FIXEDASSETWNDMESSAGES";
constexpr std::uint32_t UnchargedOneOffMethod = 3;

QString UnchargedMoney(Currency value)
{
  return QString::fromUtf8(CurrToDisplayStr(value, 2, true, false));
}

}  // namespace

bool TFixedAssetWnd::ConfirmUnchargedValue()
{
  if (FAsset == nullptr) return true;
  const Currency uncharged = Zkdataspace::UnchargedValueChange(*FAsset, FOpenedValue);
  if (uncharged.IsZero()) return true;
  const QStringList figures{UnchargedMoney(FOpenedValue), UnchargedMoney(Zkdataspace::ValueToWriteOff(*FAsset)),
                            UnchargedMoney(Zkdataspace::PlannedCharges(*FAsset)),
                            UnchargedMoney(uncharged < Currency() ? -uncharged : uncharged)};
  QStringList text;
  if (uncharged > Currency()) {
    text << LngTextWithArgs(UnchargedMessages, "UnchargedValue", figures)
         << VRT_LngStrW(UnchargedMessages, static_cast<std::uint32_t>(FAsset->Method) == UnchargedOneOffMethod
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
