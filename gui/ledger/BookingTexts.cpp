#include "gui/ledger/BookingTexts.h"

#include "foundation/GuiTalvero.h"
#include "ledger/DepreciationEntries.h"

namespace BookingTexts {

namespace {

constexpr const char* BookingSection = "BOOKINGTEXTS";

// "MM/YYYY", as the program's own document numbers write a month.
QString DocumentPeriod(int month, int year)
{
  return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

}  // namespace

QString PeriodText(int month, int year)
{
  return QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

QString DepreciationTitle(int month, int year)
{
  return Zkdataspace::DepreciationEntryTitle(month, year);
}

QString SalariesTitle(int month, int year)
{
  return VRT_LngStrW(BookingSection, "SalariesTitle", PeriodText(month, year));
}

QString EmployerContributionsTitle(int month, int year)
{
  return VRT_LngStrW(BookingSection, "EmployerContributionsTitle", PeriodText(month, year));
}

QString EmployeeSalaryTitle(const QString& fullName, int month, int year)
{
  return VRT_LngStrW(BookingSection, "EmployeeSalaryTitle", VRT_StrArgsW(fullName, PeriodText(month, year)), 2);
}

QString DepreciationDocument(int month, int year)
{
  return Zkdataspace::DepreciationEntryDocument(month, year);
}

QString SalariesDocument(int month, int year)
{
  return VRT_LngStrW(BookingSection, "SalariesDocument", DocumentPeriod(month, year));
}

QString EmployerContributionsDocument(int month, int year)
{
  return VRT_LngStrW(BookingSection, "EmployerContributionsDocument", DocumentPeriod(month, year));
}

}  // namespace BookingTexts
