#pragma once
// The texts the depreciation and payroll bookings propose as entry titles:
// a period written as the month with two digits, a dot and the year
// ("03.2019"), and the titles built around it.
#include <QString>

namespace BookingTexts {

// "MM.YYYY".
QString PeriodText(int month, int year);
// "Amortyzacja MM.YYYY".
QString DepreciationTitle(int month, int year);
// "Wynagrodzenia MM.YYYY" and "Ubezp. społ. pracowników MM.YYYY".
QString SalariesTitle(int month, int year);
QString EmployerContributionsTitle(int month, int year);
// "Wynagrodzenie <full name> MM.YYYY".
QString EmployeeSalaryTitle(const QString& fullName, int month, int year);

}  // namespace BookingTexts
