#include "gui/records/PlanChangedMonthsText.h"

#include "foundation/Currency.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "ledger/AssetSale.h"

#include <QStringList>

QString PlanChangedMonthsText(const std::vector<Zkdataspace::TChangedMonth>& months, TPlanChange change)
{
  if (months.empty()) return {};
  const QByteArray section = "FIXEDASSETWNDMESSAGES";
  const bool made = change == TPlanChange::Made;
  QStringList lines;
  Currency before;
  Currency after;
  for (const Zkdataspace::TChangedMonth& month : months) {
    lines << LngTextWithArgs(section, made ? "ChangedMonth" : "ProposedMonth",
                             {VRT_GetListItemW2("NUMBERS", "Months", month.Month - 1), QString::number(month.Year),
                              MoneyText(month.After), MoneyText(month.Before)});
    before += month.Before;
    after += month.After;
  }
  lines << LngTextWithArgs(section, made ? "ChangedMonthsTotal" : "ProposedMonthsTotal",
                           {MoneyText(after), MoneyText(before)});
  return lines.join(u'\n');
}
