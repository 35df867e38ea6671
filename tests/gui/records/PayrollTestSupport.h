#pragma once
// What the payroll window tests share: the built-in texts applied to the
// payroll's global windows, a fresh company, Polish number settings, and
// scripted message boxes and modal runs.
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/records/EmployeeContributionMonthWnd.h"
#include "gui/records/EmployeeContributionYearWnd.h"
#include "gui/records/EmployeeWnd.h"
#include "gui/records/PayrollEditors.h"
#include "gui/records/PayrollWnd.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/Payroll.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace PayrollTest {

// The calculated page as it lies: a note shown stands whole between its
// row and the row below it; the last row ends where the page does, so no
// room is kept for a note hidden.
inline void ExpectNotesLaidOut(TEmployeeContributionMonthWnd& window)
{
  QApplication::processEvents();
  window.layout()->activate();
  const QWidget* page = window.TSCalculatedItems;
  const std::pair<QLabel*, std::pair<QWidget*, QWidget*>> notes[] = {
      {window.LFpNote, {window.EFp, window.LTotalSocialEmployee}},
      {window.LTaxNote, {window.ETaxDue, window.LNetAmount}},
  };
  for (const auto& [note, around] : notes) {
    SCOPED_TRACE(note->objectName().toStdString());
    if (note->isHidden()) continue;
    const QRect shown = note->geometry();
    EXPECT_GE(shown.height(), note->heightForWidth(shown.width()));
    EXPECT_GT(shown.top(), around.first->geometry().bottom());
    EXPECT_LT(shown.bottom(), around.second->geometry().top());
  }
  const int blank = page->height() - window.LNetAmount->geometry().bottom();
  EXPECT_LE(blank, page->layout()->contentsMargins().bottom() + window.LNetAmount->height() / 2);
}

// Each text shown is the one expected (amounts spelt with plain blanks).
inline void ExpectTexts(std::initializer_list<std::pair<QString, const char*>> shown)
{
  for (const auto& [text, expected] : shown)
    EXPECT_EQ(QString(text).replace(QChar(0xA0), u' '), QString::fromUtf8(expected));
}

class TPayrollFixture : public testing::Test {
protected:
  TPayrollFixture()
  {
    for (QWidget* window : std::initializer_list<QWidget*>{PayrollWnd(), EmployeeWnd(),
                                                           EmployeeContributionMonthWnd(),
                                                           EmployeeContributionYearWnd()})
      Texts.Translate(window);
  }
  ~TPayrollFixture() override
  {
    for (TBaseForm* window : std::initializer_list<TBaseForm*>{EmployeeContributionMonthWnd(), EmployeeWnd()}) {
      window->hide();
    }
  }

  // A text with the regional no-break space between thousands written as a
  // plain blank, as the tests spell amounts.
  static QString Plain(const QString& text) { return QString(text).replace(QChar(0xA0), u' '); }

  // An employee of the given name with a labour contract and the year's
  // twelve months; owned by the caller.
  static std::unique_ptr<Zkdataspace::TEmployee> MakeEmployee(const QString& first, const QString& last,
                                                             std::uint32_t year = 2019)
  {
    auto employee = std::make_unique<Zkdataspace::TEmployee>();
    employee->FirstName = first;
    employee->LastName = last;
    employee->Salary->ContractKind = 1u;
    Zkdataspace::TEmployeeContributionYear* added = employee->Salary->Years->AddNewItem();
    added->Inserted = true;
    added->Year = year;
    return employee;
  }
  static Zkdataspace::TEmployeeContributionMonth* MonthOf(Zkdataspace::TEmployee& employee, std::uint32_t year,
                                                          std::uint32_t month)
  {
    return Zkdataspace::FindEmployeeContributionMonth(employee.Salary->Years->FindYear(year)->Months, month);
  }

  // The month window shown on the month, active, as a click opens it.
  static TEmployeeContributionMonthWnd& OpenMonthWindow(Zkdataspace::TEmployeeContributionMonth& month)
  {
    TEmployeeContributionMonthWnd& window = *EmployeeContributionMonthWnd();
    window.SetSourceObject(&month);
    window.EditObject(true);
    WindowKit::ShowForTest(window);
    QApplication::setActiveWindow(&window);
    return window;
  }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
};

}  // namespace PayrollTest
