/*
 * Builds the lines that tell the user how a plan's monthly charges change, taking the wording from
 * the language texts and filling in months and amounts. Both functions collect their lines in a
 * list and join them, so no line break trails the last one.
 */
#include "gui/records/PlanChangedMonthsText.h"

#include "foundation/Currency.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "ledger/AssetSale.h"
#include "ledger/PlanValueChange.h"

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
    // Months count from 1 and the list of their names from 0, so March, 3, takes item 2.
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

QString SettledMonthsText(const std::vector<Zkdataspace::TSettledMonth>& months)
{
  if (months.empty()) return {};
  const QByteArray section = "FIXEDASSETWNDMESSAGES";
  const auto monthName = [](Zkdataspace::TPlanMonth month) {
    return VRT_GetListItemW2("NUMBERS", "Months", month.Month - 1) + u' ' + QString::number(month.Year);
  };
  QStringList lines{VRT_LngStrW(section, "SettledMonths")};
  for (const Zkdataspace::TSettledMonth& month : months) {
    // Positive when more is due than was booked: 120 due against 100 booked gives 20, 80 due gives
    // -20. The amount is shown without its sign, so for a difference taken up by a month `less`
    // has to pick the wording.
    const Currency difference = month.Due - month.Booked;
    const bool less = difference < Currency();
    const QString amount = MoneyText(less ? Currency() - difference : difference);
    // A year of 0 in TakenBy stands for no month taking the difference up; it is tested before the
    // month is named.
    const QString settled =
        difference.IsZero()       ? VRT_LngStrW(section, "SettledNoDifference")
        : month.TakenBy.Year == 0
            ? LngTextWithArgs(section, "SettledByCorrection", {amount})
            : LngTextWithArgs(section, less ? "SettledTakenLess" : "SettledTaken", {amount, monthName(month.TakenBy)});
    lines << LngTextWithArgs(section, "SettledMonth",
                             {monthName(month.Month), MoneyText(month.Booked), MoneyText(month.Due), settled});
  }
  return lines.join(u'\n');
}
