// The fixed asset window and the months the user typed in the plan: a
// change that computes the plan from a month asks first about the typed
// months it reaches, which no computation writes on its own.
#include "gui/records/FixedAssetWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "ledger/FixedAsset.h"

#include <QStringList>

namespace {

constexpr const char* TypedMessages = "FIXEDASSETWNDMESSAGES";

}  // namespace

std::vector<Zkdataspace::TTypedMonth> TFixedAssetWnd::AskTypedMonthsFrom(Zkdataspace::TPlanMonth from)
{
  if (FAsset == nullptr || from.Year == 0) return {};
  const std::vector<Zkdataspace::TTypedMonth> typed = Zkdataspace::TypedMonthsFrom(*FAsset, from);
  if (typed.empty()) return {};
  QStringList lines;
  for (const Zkdataspace::TTypedMonth& month : typed)
    lines << LngTextWithArgs(TypedMessages, "TypedMonth",
                             {VRT_GetListItemW2("NUMBERS", "Months", month.Month.Month - 1),
                              QString::number(month.Month.Year), MoneyText(month.Amount)});
  const QString question =
      LngTextWithArgs(TypedMessages, "TypedMonthsReached",
                      {VRT_GetListItemW2("NUMBERS", "Months", from.Month - 1), QString::number(from.Year)}) +
      u'\n' + lines.join(u'\n') + QStringLiteral("\n\n") + VRT_LngStrW(TypedMessages, "TypedMonthsQuestion");
  // Nie, the default and Escape, keeps what the user typed.
  if (!CautiousConfirmMsg(question)) return {};
  Zkdataspace::MarkTyped(*FAsset, typed, false);
  return typed;
}

void TFixedAssetWnd::PutTypedMarksBack(const std::vector<Zkdataspace::TTypedMonth>& months)
{
  if (FAsset != nullptr && !months.empty()) Zkdataspace::MarkTyped(*FAsset, months, true);
}
