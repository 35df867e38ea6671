#pragma once
// The texts the depreciation and payroll bookings propose as entry titles:
// a period written as the month with two digits, a dot and the year
// ("03.2019"), and the titles built around it; and the document numbers
// their entries carry when no internal receipt is made for them, which name
// the month's list the amount comes from ("Lista płac 03/2019").
#include <QString>

namespace BookingTexts {

// "MM.YYYY".
QString PeriodText(int month, int year);
// "Amortyzacja MM.YYYY".
QString DepreciationTitle(int month, int year);
// "Wynagrodzenia MM.YYYY" and "Ubezp. społ. pracowników MM.YYYY".
QString SalariesTitle(int month, int year);
QString EmployerContributionsTitle(int month, int year);

// "Tabela amortyzacyjna MM/YYYY", "Lista płac MM/YYYY" (salaries, in total
// or one employee's) and "DRA MM/YYYY" (the employer's contributions).
QString DepreciationDocument(int month, int year);
QString SalariesDocument(int month, int year);
QString EmployerContributionsDocument(int month, int year);

// An entry as the booking's messages name it: its document, a dash and its
// title ("DRA 06/2017 – ZUS pracodawcy"), or the title alone where the
// entry has no document.
QString EntryName(const QString& document, const QString& title);

}  // namespace BookingTexts
