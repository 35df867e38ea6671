#pragma once
// How the windows tell the user that a period lies outside the law the
// program knows: the months as "03.2026", a stretch by its first and last
// month, shown as an error message of the window's own text.
#include "foundation/DateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Zkdataspace {
struct TLawPeriod;
}

// "MM.YYYY".
QString LawMonthText(std::int64_t year, std::int64_t month);
// The months of a chosen settlement period: "03.2026" for one month,
// "01.2026-03.2026" for more.
QString SettlementPeriodText(TDateTime first, TDateTime last);
// Whether the month of `first` comes before the stretch's first month.
bool StartsBeforeLaw(const Zkdataspace::TLawPeriod& law, TDateTime first);
// The error message of section/key, its arguments the first and the last
// month of the stretch and then `asked` (the period or year asked for).
void ShowOutsideLaw(const Zkdataspace::TLawPeriod& law, const QByteArray& section, const QByteArray& key,
                    const QString& asked);
