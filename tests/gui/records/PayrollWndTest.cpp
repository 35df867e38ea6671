// The payroll window as a new user meets it (an employee with a month of
// pay entered, computed and saved through every window, then read back from
// the data file), its search, the discard question and the archival filter.
#include "gui/records/PayrollWnd.h"

#include "gui/framework/edit/MoneyEdit.h"
#include "gui/records/EmployeeContributionMonthsFrame.h"
#include "gui/records/EmployeeFrame.h"
#include "gui/records/EmployeesFrame.h"
#include "gui/records/RecordsWindows.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DatabaseClient.h"
#include "tests/gui/records/PayrollTestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>

namespace {

using namespace PayrollTest;
using Zkdataspace::TEmployee;
using Zkdataspace::TEmployeeContributionMonth;

// Shared setup for the payroll window tests. StoreEmployees writes employees to the store and must
// run before Open, which shows the window on them; StoredPayroll reads the store back to tell what
// was really kept. Windows that run modally are scripted through Runs.Actions, and message boxes
// through Boxes.Answers, so both have to be filled before the click that opens them.
class PayrollWndTest : public TPayrollFixture {
protected:
  // The payroll as the store holds it.
  std::unique_ptr<Zkdataspace::TPayroll> StoredPayroll()
  {
    auto payroll = std::make_unique<Zkdataspace::TPayroll>();
    // The Id has to be set before Load, since it names the record to read.
    payroll->Id = 1;
    payroll->Load(0);
    return payroll;
  }
  // Stores a payroll with the employees (copied) as the company's.
  void StoreEmployees(std::initializer_list<TEmployee*> employees)
  {
    // Has to come before StoredPayroll, which loads the record with Id 1 and so needs it to exist.
    Zkdataspace::EnsurePayrollStored();
    auto payroll = StoredPayroll();
    for (TEmployee* employee : employees) {
      TEmployee* added = payroll->Employees->AddNewItem();
      added->Assign(employee, false);
      // Set after Assign, so that nothing copied from the source can replace the mark of a new
      // row.
      added->Inserted = true;
    }
    TSmartColsRange all;
    all.Include(0);
    // Update is not told which columns to write, so the range must be set on the payroll first.
    payroll->SetStoreColumns(all);
    payroll->Update(false, nullptr);
  }
  TPayrollWnd& Open()
  {
    // PayrollWnd() gives the same window each time. Tests rely on this: they call Open() again and
    // go on using the reference from the first call.
    TPayrollWnd& window = *PayrollWnd();
    window.SetMode(1);
    WindowKit::ShowForTest(window);
    return window;
  }
  // Reads the rows on display, not the payroll's employees, so a row hidden by the archival filter
  // is missing here while Employees->GetCount() still counts it.
  static QStringList Names(const TEmployeesFrame& frame)
  {
    QStringList names;
    for (int i = 0; i < frame.ListView()->Items()->Count(); ++i)
      names << frame.ListView()->Items()->Items(i)->Values(1).AsString();
    return names;
  }
};

// Four scripted windows run nested: the payroll's BAdd opens the employee window, whose own action
// opens the year dialog and then the month window. The actions are therefore queued in the order
// in which the windows open, and each outer action continues once the inner window has closed. The
// result is then checked on a store loaded from the saved bytes.
TEST_F(PayrollWndTest, NewUserEntersAnEmployeeAndAMonthThatTheDataFileKeeps)
{
  // A store without a payroll container and one with an empty container both count as a new
  // user's.
  const auto* payrolls = Company.Store().FindContainer(Zkdataspace::ZkType::Payroll);
  EXPECT_TRUE(payrolls == nullptr || payrolls->GetCount() == 0);
  TEmployeeContributionMonth expected;  // the month's own computation, for comparison
  QString caption;

  Runs.Actions.push_back([&](TBaseForm& form) {
    auto& payroll = dynamic_cast<TPayrollWnd&>(form);
    EXPECT_EQ(payroll.windowTitle(), QStringLiteral("Lista płac"));
    WindowKit::SaveScreenshot(payroll);
    WindowKit::ExpectNoCutText(payroll);
    WindowKit::ExpectFitsSmallScreen(payroll);
    WindowTest::ExpectKeysNameComponents(payroll, "PAYROLLWND");
    payroll.EmployeesFrame->BAdd->click();
    // Reached only after the employee window has closed, so the save includes the new employee.
    payroll.BSave->click();
  });
  Runs.Actions.push_back([&](TBaseForm& form) {
    auto& employee = dynamic_cast<TEmployeeWnd&>(form);
    QTest::keyClicks(employee.EmployeeFrame->EFirstName, QStringLiteral("Jan"));
    QTest::keyClicks(employee.EmployeeFrame->ELastName, QStringLiteral("Kowalski"));
    QTest::keyClicks(employee.EmployeeFrame->EPesel, QStringLiteral("80010112340"));
    employee.EmployeeFrame->EStreet->setText(QStringLiteral("Polna"));
    employee.EmployeeFrame->EHouse->setText(QStringLiteral("5"));
    employee.EmployeeFrame->ECity->setText(QStringLiteral("Kraków"));
    employee.PageControl->setCurrentWidget(employee.TSContributions);
    // Without a contribution year there are no months to list, so the frame stays hidden until the
    // year is added below.
    EXPECT_FALSE(employee.ContributionMonthsFrame->isVisibleTo(&employee));
    employee.BAddNextContributionsYear->click();
    // A failed ASSERT here leaves only this action, not the whole test.
    ASSERT_EQ(employee.CBContributionYears->currentText(), QStringLiteral("2019"));
    // The year's terms are stored before the month opens: the month
    // computes from them.
    employee.PageControl->setCurrentWidget(employee.TSSalary);
    employee.EAccidentalRate->setText(QStringLiteral("1,8"));
    employee.PageControl->setCurrentWidget(employee.TSContributions);
    // Rows count from 0 for January, so row 9 is October, the month that MonthOf(..., 2019, 10)
    // fetches later. OpenItem returns after the month window has closed, which is why the next
    // check already sees the new pay in the grid.
    employee.ContributionMonthsFrame->OpenItem(employee.ContributionMonthsFrame->ListView()->Items()->Items(9));
    EXPECT_EQ(Plain(employee.ContributionMonthsFrame->ListView()->Items()->Items(9)->Values(1).AsString()),
              QStringLiteral("3 000,00"));
    employee.BOK->click();
  });
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& dialog = dynamic_cast<TEmployeeContributionYearWnd&>(form);
    EXPECT_EQ(dialog.GetYear(), 2019);  // no year yet: the clock's year
    dialog.BOK->click();
  });
  Runs.Actions.push_back([&](TBaseForm& form) {
    auto& month = dynamic_cast<TEmployeeContributionMonthWnd&>(form);
    caption = month.windowTitle();
    // Qt gives keyboard focus only within the active window, so this must precede setFocus.
    QApplication::setActiveWindow(&month);
    month.EAmount->setFocus();
    QTest::keyClicks(month.EAmount, QStringLiteral("3000"));
    // The computation asks one question; its answer has to be waiting before the click.
    Boxes.Answers = {IDYES};
    month.BRecalculate->click();
    EXPECT_EQ(month.PageControl->currentWidget(), month.TSCalculatedItems);
    // The same terms and base computed by the month itself.
    auto twin = MakeEmployee(QStringLiteral("Jan"), QStringLiteral("Kowalski"));
    // 0.018 is the 1,8 typed as a percentage in the employee window. Rate and gross must match
    // what was entered, or the comparison means nothing.
    twin->Salary->AccidentRate.SetValue(0.018);
    TEmployeeContributionMonth* computed = MonthOf(*twin, 2019, 10);
    computed->GrossSalary = Currency(3000);
    computed->Compute();
    // Copied because the month belongs to twin, which is destroyed when this action ends, while
    // expected is compared after all the windows have closed.
    expected.Assign(computed, false);
    EXPECT_EQ(Plain(month.ERetirementEmployee->text()),
              QString::fromUtf8(CurrToDisplayStr(computed->RetirementEmployee, 2, true, false)).replace(QChar(0xA0), u' '));
    month.BOK->click();
  });

  OpenPayrollWindow();
  ASSERT_EQ(Runs.Calls.size(), 4u);
  EXPECT_EQ(Runs.Calls[0].Result, mrOk);
  EXPECT_EQ(caption, QStringLiteral("Składniki wynagrodzenia za miesiąc październik 2019r."));
  EXPECT_TRUE(Boxes.Calls.size() == 1u);  // only the computation's question
  // A single save for the whole run: confirming the month and the employee writes no data file of
  // its own, only the payroll's save does.
  EXPECT_EQ(Company.Saves, 1);

  // The data file written after "Zapisz", loaded into another store.
  Dbstorage::TZkDBStorage reloaded;
  QBuffer file;
  // The data is set before opening because QBuffer ignores setData on an open device.
  file.setData(Company.LastSaved);
  file.open(QIODevice::ReadOnly);
  reloaded.LoadFromStream(&file);
  Network::TZkDBServer server(reloaded);
  // From here StoredPayroll reads the reloaded file instead of the store the windows worked on.
  Network::SetDirectServer(&server);
  auto payroll = StoredPayroll();
  ASSERT_EQ(payroll->Employees->GetCount(), 1);
  TEmployee& stored = *payroll->Employees->GetItem(0);
  EXPECT_EQ(stored.GetFullName(), QStringLiteral("Kowalski Jan"));
  EXPECT_EQ(stored.GetAddress(), QStringLiteral("Polna 5, Kraków"));
  EXPECT_DOUBLE_EQ(stored.Salary->AccidentRate, 0.018);
  const TEmployeeContributionMonth* month = MonthOf(stored, 2019, 10);
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->GrossSalary, Currency(3000));
  // Guards the equalities below, which would also hold if both sides had been left at zero.
  EXPECT_GT(month->RetirementEmployee, Currency());
  EXPECT_EQ(month->RetirementEmployee, expected.RetirementEmployee);
  EXPECT_EQ(month->GetEmployeeContributions(), expected.GetEmployeeContributions());
  EXPECT_EQ(month->GetEmployerContributions(), expected.GetEmployerContributions());
  EXPECT_EQ(month->ComputedAdvance, expected.ComputedAdvance);
  EXPECT_EQ(month->AdvanceDue, expected.AdvanceDue);
  EXPECT_EQ(month->GetNetPay(), expected.GetNetPay());
  // September was never opened, so pay entered for October must not spill into it.
  EXPECT_EQ(MonthOf(stored, 2019, 9)->GrossSalary, Currency());
  Network::SetDirectServer(nullptr);
}

TEST_F(PayrollWndTest, SearchFindsAPhraseAnywhereInTheChosenFieldWhateverTheCase)
{
  auto nowak = MakeEmployee(QStringLiteral("Anna"), QStringLiteral("Nowak"));
  auto kowal = MakeEmployee(QStringLiteral("Piotr"), QStringLiteral("Kowalski"));
  kowal->VatId = QStringLiteral("5260250274");
  nowak->City = QStringLiteral("Gdańsk");
  StoreEmployees({nowak.get(), kowal.get()});
  TPayrollWnd& window = Open();
  TEmployeesFrame& frame = *window.EmployeesFrame;
  EXPECT_EQ(Names(frame), (QStringList{"Nowak Anna", "Kowalski Piotr"}));
  // Each case is run against both employees. "WALS" lies inside "Kowalski" despite its case,
  // "gdań" matches Nowak's city beyond ASCII letters, and "0250" is the middle of 5260250274,
  // Kowalski's VatId. The last case expects no match for either.
  struct TCase {
    std::int32_t Field;
    const char* Phrase;
    const char* Found;  // the full name of the employee found; "" none
  } cases[] = {{931, "WALS", "Kowalski Piotr"}, {931, "anna", "Nowak Anna"}, {932, "gdań", "Nowak Anna"},
               {914, "0250", "Kowalski Piotr"}, {915, "1", ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Phrase);
    bool matchNowak = false;
    bool matchKowal = false;
    // The row data passed is the test's own employee, not the stored copy, so this checks the
    // matching alone, without the list.
    window.MatchSearchRow(&frame, nowak.get(), c.Field, QString::fromUtf8(c.Phrase), matchNowak);
    window.MatchSearchRow(&frame, kowal.get(), c.Field, QString::fromUtf8(c.Phrase), matchKowal);
    const QString found = QString::fromUtf8(c.Found);
    // An empty Found equals neither name, so both flags are then expected to be false.
    EXPECT_EQ(matchNowak, found == QStringLiteral("Nowak Anna"));
    EXPECT_EQ(matchKowal, found == QStringLiteral("Kowalski Piotr"));
  }
  // Through the frame's search panel: the row found is ticked.
  frame.ESearchPhrase->setText(QStringLiteral("kowal"));
  frame.SBSearchItem->click();
  ASSERT_NE(frame.LastFound(), nullptr);
  EXPECT_EQ(frame.LastFound()->Values(1).AsString(), QStringLiteral("Kowalski Piotr"));
  // Enter in the phrase box searches, and leaves the list open: the window's
  // default button is not pressed with it.
  frame.ESearchPhrase->setText(QStringLiteral("nowak"));
  frame.ESearchPhrase->setFocus();
  QTest::keyClick(frame.ESearchPhrase, Qt::Key_Return);
  ASSERT_NE(frame.LastFound(), nullptr);
  EXPECT_EQ(frame.LastFound()->Values(1).AsString(), QStringLiteral("Nowak Anna"));
  EXPECT_TRUE(window.isVisible());
  Boxes.Answers = {IDYES};
  window.BCancel->click();
}

TEST_F(PayrollWndTest, ClosingWithoutSavingAsksAndNoKeepsTheWindowWithTheChanges)
{
  auto nowak = MakeEmployee(QStringLiteral("Anna"), QStringLiteral("Nowak"));
  StoreEmployees({nowak.get()});
  TPayrollWnd& window = Open();
  // BDelete works on ticked rows, so the row is ticked first.
  window.EmployeesFrame->ListView()->Items()->Items(0)->SetChecked(true);
  Boxes.Answers = {IDYES};
  window.EmployeesFrame->BDelete->click();  // "Na pewno usunąć zaznaczone elementy?"
  EXPECT_EQ(window.EmployeesFrame->GetItemCount(), 0);

  // Drops the deletion's question, so that the count below covers closing only.
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  window.close();  // the close box
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
  // No is the default button, so a hasty Enter keeps the changes.
  EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.EmployeesFrame->GetItemCount(), 0);

  Boxes.Answers = {IDYES};
  // Escape leads to the same question as the close box; this time Yes discards the changes.
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(Company.Saves, 0);
  // Loaded afresh from the store: the deletion touched only the window's own payroll.
  EXPECT_EQ(StoredPayroll()->Employees->GetCount(), 1);  // nothing was deleted
}

TEST_F(PayrollWndTest, LeavingAnUnchangedPayrollAsksNothing)
{
  auto nowak = MakeEmployee(QStringLiteral("Anna"), QStringLiteral("Nowak"));
  auto kowal = MakeEmployee(QStringLiteral("Piotr"), QStringLiteral("Kowalski"));
  StoreEmployees({nowak.get(), kowal.get()});
  TPayrollWnd& window = Open();
  // Looking is no change: a ticked row, a search, an employee opened and
  // cancelled after typing.
  window.EmployeesFrame->ListView()->Items()->Items(1)->SetChecked(true);
  window.EmployeesFrame->ESearchPhrase->setText(QStringLiteral("nowak"));
  window.EmployeesFrame->SBSearchItem->click();
  Runs.Actions.push_back([this](TBaseForm& form) {
    auto& employee = dynamic_cast<TEmployeeWnd&>(form);
    employee.EmployeeFrame->ELastName->setText(QStringLiteral("Zięba"));
    Boxes.Answers = {IDYES};
    employee.BCancel->click();
  });
  // Returns once the editor has closed, so the Escape that follows goes to the payroll window.
  window.EmployeesFrame->OpenItem(window.EmployeesFrame->ListView()->Items()->Items(0));
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  // Only the employee editor asked, before it dropped the typing.
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
  EXPECT_EQ(Company.Saves, 0);
  Boxes.Calls.clear();

  // An employee changed and saved in its editor is a change of the payroll.
  Open();
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& employee = dynamic_cast<TEmployeeWnd&>(form);
    employee.EmployeeFrame->ELastName->setText(QStringLiteral("Zięba"));
    employee.BOK->click();
  });
  // The first cancel left the list intact, so row 0 is still Nowak.
  window.EmployeesFrame->OpenItem(window.EmployeesFrame->ListView()->Items()->Items(0));
  Boxes.Answers = {IDNO};
  window.close();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
  EXPECT_TRUE(window.isVisible());
  Boxes.Answers = {IDYES};
  window.BCancel->click();
  EXPECT_FALSE(window.isVisible());
  // Saving in the employee editor changes only the payroll held by the window; discarding that
  // leaves the stored name as it was.
  EXPECT_EQ(StoredPayroll()->Employees->GetItem(0)->LastName.AsString(), QStringLiteral("Nowak"));
}

// A new employee, not yet in the list, is held against the payroll's
// employees: Nowak on an own 2,00 %, the new Kowalski on the default.
// Saving names both rates; Enter saves him on his.
TEST_F(PayrollWndTest, ANewEmployeeOnAnotherAccidentRateIsNamedAndSavedWithEnter)
{
  auto nowak = MakeEmployee(QStringLiteral("Anna"), QStringLiteral("Nowak"));
  // 0.02 is the rate that the message shows as 2,00 %.
  nowak->Salary->AccidentRate.SetValue(0.02);
  StoreEmployees({nowak.get()});
  TPayrollWnd& window = Open();
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& employee = dynamic_cast<TEmployeeWnd&>(form);
    employee.EmployeeFrame->EFirstName->setText(QStringLiteral("Jan"));
    employee.EmployeeFrame->ELastName->setText(QStringLiteral("Kowalski"));
    employee.BOK->click();
  });
  // The box is answered with Enter, that is by its default button, instead of a scripted answer.
  // Switched off again right after, so that the question on leaving takes its answer from
  // Boxes.Answers.
  Boxes.PressReturn = true;
  window.EmployeesFrame->BAdd->click();
  Boxes.PressReturn = false;
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(
      QStringLiteral("1,67 % (stawka z roku składkowego miesiąca): Kowalski Jan")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("2,00 %: Nowak Anna"))) << Boxes.Calls[0].Text.toStdString();
  ASSERT_EQ(Runs.Calls.size(), 1u);
  // mrOk shows that the default button goes on with saving rather than back to the editor.
  EXPECT_EQ(Runs.Calls[0].Result, mrOk);
  EXPECT_EQ(Names(*window.EmployeesFrame), (QStringList{QStringLiteral("Nowak Anna"), QStringLiteral("Kowalski Jan")}));
  Boxes.Answers = {IDYES};
  window.BCancel->click();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(PayrollWndTest, ArchivedEmployeeLeavesTheListUnlessArchivalAreShown)
{
  auto nowak = MakeEmployee(QStringLiteral("Anna"), QStringLiteral("Nowak"));
  auto kowal = MakeEmployee(QStringLiteral("Piotr"), QStringLiteral("Kowalski"));
  StoreEmployees({nowak.get(), kowal.get()});
  TPayrollWnd& window = Open();
  TEmployeesFrame& frame = *window.EmployeesFrame;
  // A precondition: with archival employees shown, the archived row would stay and the next check
  // would fail for the wrong reason.
  ASSERT_FALSE(frame.CBShowArchival->isChecked());

  Runs.Actions.push_back([](TBaseForm& form) {
    auto& employee = dynamic_cast<TEmployeeWnd&>(form);
    employee.CBArchival->setChecked(true);
    employee.BOK->click();
  });
  frame.OpenItem(frame.ListView()->Items()->Items(0));
  EXPECT_EQ(Names(frame), QStringList{"Kowalski Piotr"});
  // The archived employee was only hidden, and returns to the same place in the order.
  frame.CBShowArchival->click();
  EXPECT_EQ(Names(frame), (QStringList{"Nowak Anna", "Kowalski Piotr"}));

  // Cancelling a new employee leaves the list as it was.
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& employee = dynamic_cast<TEmployeeWnd&>(form);
    employee.EmployeeFrame->ELastName->setText(QStringLiteral("Zięba"));
    employee.BCancel->click();
  });
  frame.BAdd->click();
  EXPECT_EQ(Names(frame), (QStringList{"Nowak Anna", "Kowalski Piotr"}));
  // Counts the payroll's data as well, since a leftover from the cancelled entry might not show in
  // the list.
  EXPECT_EQ(window.Payroll()->Employees->GetCount(), 2);

  window.BSave->click();
  EXPECT_EQ(Company.Saves, 1);
  // Unticked before reopening, because it is the same window and the check below needs the filter
  // on. Nowak's absence then shows that the archival mark was saved.
  frame.CBShowArchival->click();
  Open();
  EXPECT_EQ(Names(frame), QStringList{"Kowalski Piotr"});
  Boxes.Answers = {IDYES};
  window.BCancel->click();
}

}  // namespace
