#pragma once
// The payroll's windows, each made once and reused for the whole run: the
// payroll window, the employee editor, the month editor and the settlement
// year dialog. Each is made on first use (or by CreatePayrollWindows at
// start-up, so that the language texts reach it with every other window)
// and lives to the program's end.
class TEmployeeContributionMonthWnd;
class TEmployeeContributionYearWnd;
class TEmployeeWnd;
class TPayrollWnd;

void CreatePayrollWindows();

TPayrollWnd* PayrollWnd();
TEmployeeWnd* EmployeeWnd();
TEmployeeContributionMonthWnd* EmployeeContributionMonthWnd();
TEmployeeContributionYearWnd* EmployeeContributionYearWnd();
