/*
 * Supplies the titles and document numbers of depreciation and payroll bookings. Most come
 * straight from the ledger's own entry code, so both sides use the same wording.
 */
#include "gui/ledger/BookingTexts.h"

#include "foundation/GuiTalvero.h"
#include "ledger/DepreciationEntries.h"
#include "ledger/PayrollEntries.h"

namespace BookingTexts {

QString PeriodText(int month, int year)
{
  // The month is padded to two digits but not checked: 7 and 2020 give "07.2020", 0 would give
  // "00".
  return QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

QString DepreciationTitle(int month, int year)
{
  return Zkdataspace::DepreciationEntryTitle(month, year);
}

QString SalariesTitle(int month, int year)
{
  return Zkdataspace::PayrollSalariesTitle(month, year);
}

QString EmployerContributionsTitle(int month, int year)
{
  return Zkdataspace::PayrollContributionsTitle(month, year);
}

QString DepreciationDocument(int month, int year)
{
  return Zkdataspace::DepreciationEntryDocument(month, year);
}

QString SalariesDocument(int month, int year)
{
  return Zkdataspace::PayrollSalariesDocument(month, year);
}

QString EmployerContributionsDocument(int month, int year)
{
  return Zkdataspace::PayrollContributionsDocument(month, year);
}

// Both parts are trimmed first, so a document of blanks counts as none and the title stands alone.
QString EntryName(const QString& document, const QString& title)
{
  const QString number = document.trimmed();
  if (number.isEmpty()) return title.trimmed();
  return LngTextWithArgs("BOOKINGTEXTS", "EntryName", {number, title.trimmed()});
}

}  // namespace BookingTexts
