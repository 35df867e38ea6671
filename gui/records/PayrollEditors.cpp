#include "gui/records/PayrollEditors.h"

#include "gui/records/EmployeeContributionMonthWnd.h"
#include "gui/records/EmployeeContributionYearWnd.h"
#include "gui/records/EmployeeWnd.h"
#include "gui/records/PayrollWnd.h"

namespace {

template <class TWindow>
TWindow* PayrollEditor()
{
  static TWindow* window = new TWindow();
  return window;
}

}  // namespace

void CreatePayrollWindows()
{
  EmployeeContributionYearWnd();
  EmployeeContributionMonthWnd();
  EmployeeWnd();
  PayrollWnd();
}

TPayrollWnd* PayrollWnd()
{
  return PayrollEditor<TPayrollWnd>();
}

TEmployeeWnd* EmployeeWnd()
{
  return PayrollEditor<TEmployeeWnd>();
}

TEmployeeContributionMonthWnd* EmployeeContributionMonthWnd()
{
  return PayrollEditor<TEmployeeContributionMonthWnd>();
}

TEmployeeContributionYearWnd* EmployeeContributionYearWnd()
{
  return PayrollEditor<TEmployeeContributionYearWnd>();
}
