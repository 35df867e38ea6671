#include "gui/ledger/LawPeriodTexts.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "ledger/LawPeriod.h"

QString LawMonthText(std::int64_t year, std::int64_t month)
{
  return QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

QString SettlementPeriodText(TDateTime first, TDateTime last)
{
  const QString from = LawMonthText(YearOf(first), MonthOf(first));
  const QString to = LawMonthText(YearOf(last), MonthOf(last));
  return from == to ? from : from + QLatin1Char('-') + to;
}

bool StartsBeforeLaw(const Zkdataspace::TLawPeriod& law, TDateTime first)
{
  using Zkdataspace::TLawPeriod;
  return TLawPeriod::MonthIndex(YearOf(first), MonthOf(first)) < TLawPeriod::MonthIndex(law.FromYear, law.FromMonth);
}

void ShowOutsideLaw(const Zkdataspace::TLawPeriod& law, const QByteArray& section, const QByteArray& key,
                    const QString& asked)
{
  ErrorMsg(LngTextWithArgs(section, key,
                           {LawMonthText(law.FromYear, law.FromMonth), LawMonthText(law.ToYear, law.ToMonth), asked}));
}
