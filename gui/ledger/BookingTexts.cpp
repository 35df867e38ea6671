#include "gui/ledger/BookingTexts.h"

#include "foundation/GuiTalvero.h"

namespace BookingTexts {

namespace {

constexpr const char* Section = "BOOKINGTEXTS";

}  // namespace

QString PeriodText(int month, int year)
{
  return QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

QString DepreciationTitle(int month, int year)
{
  return VRT_LngStrW(Section, "DepreciationTitle", PeriodText(month, year));
}

QString SalariesTitle(int month, int year)
{
  return VRT_LngStrW(Section, "SalariesTitle", PeriodText(month, year));
}

QString EmployerContributionsTitle(int month, int year)
{
  return VRT_LngStrW(Section, "EmployerContributionsTitle", PeriodText(month, year));
}

QString EmployeeSalaryTitle(const QString& fullName, int month, int year)
{
  return VRT_LngStrW(Section, "EmployeeSalaryTitle", VRT_StrArgsW(fullName, PeriodText(month, year)), 2);
}

}  // namespace BookingTexts
