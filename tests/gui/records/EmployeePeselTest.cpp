// The employee editor's PESEL and NIP at "Zapisz": a number with the right
// check digit passes; anything else is asked about with No as the default,
// No keeping the editor open on the field and Yes keeping the text.
#include "gui/records/EmployeeFrame.h"
#include "gui/records/EmployeeWnd.h"
#include "gui/records/PayrollEditors.h"
#include "ledger/Employee.h"
#include "tests/gui/records/PayrollTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace PayrollTest;

// Drives the real employee editor through typed keys and button clicks, with its message boxes
// answered from a script. Each pass makes a new employee, binds it to the window from
// EmployeeWnd(), clears the recorded boxes, types one number and clicks BOK. The number of boxes,
// the window's visibility and the focus then tell whether the save went through. A pass that
// leaves the editor open closes it through BCancel before its employee goes out of scope.
class EmployeePeselTest : public TPayrollFixture {};

TEST_F(EmployeePeselTest, APeselGoneWrongIsAskedAboutAtZapisz)
{
  // The valid number's weighted sum is 101, so its check digit is 10 - 1 = 9; the same digits
  // ending in 8 fail on that digit alone.
  const struct {
    const char* Name;
    const char* Pesel;
    bool Asked;
  } rows[] = {
      {"Valid", "44051401359", false},        {"Empty", "", false},
      {"WrongCheckDigit", "44051401358", true}, {"Letters", "Wysoka", true},
      {"TooShort", "4405140135", true},
  };
  for (const auto& row : rows) {
    for (const int answer : {IDNO, IDYES}) {
      SCOPED_TRACE(std::string(row.Name) + (answer == IDYES ? " yes" : " no"));
      auto employee = MakeEmployee(QStringLiteral("Jan"), QStringLiteral("Kowalski"));
      TEmployeeWnd& window = *EmployeeWnd();
      window.SetSourceObject(employee.get());
      window.EditObject(true);
      WindowKit::ShowForTest(window);
      QApplication::setActiveWindow(&window);
      Boxes.Calls.clear();
      Boxes.Answers = {answer};
      QTest::keyClicks(window.EmployeeFrame->EPesel, QString::fromUtf8(row.Pesel));
      // Leaves the page that holds the field, so that a refused save has to bring TSEmployee back
      // for the check below to pass.
      window.PageControl->setCurrentWidget(window.TSSalary);
      window.BOK->click();
      const bool saved = !row.Asked || answer == IDYES;
      // Asserted rather than expected, since Calls[0] is read next and must exist.
      ASSERT_EQ(Boxes.Calls.size(), row.Asked ? 1u : 0u);
      if (row.Asked) {
        EXPECT_EQ(Boxes.Calls[0].Text,
                  QStringLiteral("„%1” nie jest prawidłowym numerem PESEL (11 cyfr z poprawną cyfrą kontrolną). "
                                 "Zapisać zatrudnionego mimo to?")
                      .arg(QString::fromUtf8(row.Pesel)));
        EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
      }
      EXPECT_EQ(window.isVisible(), !saved);
      // The employee starts without a PESEL, so an empty one after No shows that nothing was
      // written to it.
      EXPECT_EQ(employee->Pesel.AsString(), saved ? QString::fromUtf8(row.Pesel) : QString());
      if (!saved) {
        EXPECT_EQ(window.PageControl->currentWidget(), window.TSEmployee);
        EXPECT_EQ(QApplication::focusWidget(), window.EmployeeFrame->EPesel);
        // Cancelling with typed text asks as well; Yes lets the window close.
        Boxes.Answers = {IDYES};
        window.BCancel->click();
        EXPECT_FALSE(window.isVisible());
      }
      // With no question the answer plays no part, so a second pass would repeat the first.
      if (!row.Asked) break;
    }
  }
}

TEST_F(EmployeePeselTest, ANipGoneWrongIsAskedAboutAtZapisz)
{
  // 526000124 gives a weighted sum of 127, and 127 mod 11 = 6 matches the last digit; 123456321
  // gives 118, remainder 8, against a last digit of 9.
  const struct {
    const char* Name;
    const char* Nip;
    bool Asked;
  } rows[] = {
      {"Valid", "526-000-12-46", false}, {"WithPL", "PL5260001246", false}, {"Empty", "", false},
      {"Foreign", "DE123456789", false}, {"WrongCheckDigit", "123-456-32-19", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    auto employee = MakeEmployee(QStringLiteral("Jan"), QStringLiteral("Kowalski"));
    TEmployeeWnd& window = *EmployeeWnd();
    window.SetSourceObject(employee.get());
    window.EditObject(true);
    WindowKit::ShowForTest(window);
    QApplication::setActiveWindow(&window);
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    QTest::keyClicks(window.EmployeeFrame->ENip, QString::fromUtf8(row.Nip));
    window.BOK->click();
    ASSERT_EQ(Boxes.Calls.size(), row.Asked ? 1u : 0u);
    // The only scripted answer is No, so the editor stays open exactly when it asked.
    EXPECT_EQ(window.isVisible(), row.Asked);
    if (!row.Asked) continue;
    EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("„%1” nie jest prawidłowym numerem NIP (10 cyfr z poprawną cyfrą "
                                                  "kontrolną, bez prefiksu albo z prefiksem PL). Zapisać zatrudnionego "
                                                  "mimo to?")
                                       .arg(QString::fromUtf8(row.Nip)));
    EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
    EXPECT_EQ(QApplication::focusWidget(), window.EmployeeFrame->ENip);
    Boxes.Answers = {IDYES};
    window.BCancel->click();
    EXPECT_FALSE(window.isVisible());
  }
}

}  // namespace
