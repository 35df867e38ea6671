// One person's contracts with the payer as a bookkeeper enters them in the
// payroll window: a second contract of hers, added and computed before the
// list is saved, takes the first one's month into the sum of the flat tax;
// the first month says it no longer holds its computation until computed
// again, and the list's "Zapisz" names it. A civil-law contract of the
// payer's own employee is insured as employment, the window saying why. A
// month left uncomputed, and one whose pay was changed after its
// computation, say so.
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/records/EmployeeContributionMonthsFrame.h"
#include "gui/records/EmployeeFrame.h"
#include "gui/records/EmployeesFrame.h"
#include "gui/records/EmploymentTypeFrame.h"
#include "tests/gui/records/KeptPrinting.h"
#include "tests/gui/records/PayrollTestSupport.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using namespace PayrollTest;
using Zkdataspace::TEmployee;
using Zkdataspace::TEmployeeContributionMonth;

const QString NowakPesel = QStringLiteral("80010112340");

class PersonContractsWndTest : public TPayrollFixture {
protected:
  // A person of the list on a contract (1 labour, 2 civil-law with sickness
  // insurance unticked), with the year's months.
  static std::unique_ptr<TEmployee> Contract(const QString& first, const QString& last, std::uint32_t kind,
                                             double salary, std::uint32_t year)
  {
    std::unique_ptr<TEmployee> person = MakeEmployee(first, last, year);
    person->Pesel = NowakPesel;
    person->Salary->ContractKind = kind;
    if (kind == 2u) {
      person->Salary->ApplyCivilContractDefaults();
      person->Salary->SicknessInsurance = false;
    } else {
      person->Salary->ApplyEmploymentContractDefaults();
    }
    person->Salary->GrossSalary = Currency(salary);
    return person;
  }
  // Stores a payroll holding copies of the employees as the company's.
  static void StoreEmployees(std::initializer_list<TEmployee*> employees)
  {
    Zkdataspace::EnsurePayrollStored();
    Zkdataspace::TPayroll payroll;
    payroll.Id = 1;
    payroll.Load(0);
    for (TEmployee* employee : employees) {
      TEmployee* added = payroll.Employees->AddNewItem();
      added->Assign(employee, false);
      added->Inserted = true;
    }
    TSmartColsRange all;
    all.Include(0);
    payroll.SetStoreColumns(all);
    payroll.Update(false, nullptr);
  }
  static TPayrollWnd& OpenPayroll()
  {
    TPayrollWnd& window = *PayrollWnd();
    window.SetMode(1);
    WindowKit::ShowForTest(window);
    return window;
  }
  // The person's window on the list's row, running `inside` and "Zapisz".
  void OnPerson(TPayrollWnd& payroll, int row, std::function<void(TEmployeeWnd&)> inside)
  {
    Runs.Actions.push_front([inside](TBaseForm& form) {
      auto& window = dynamic_cast<TEmployeeWnd&>(form);
      inside(window);
      window.BOK->click();
    });
    payroll.EmployeesFrame->OpenItem(payroll.EmployeesFrame->ListView()->Items()->Items(row));
  }
  // Opens the month (1-12) of the year shown from the person's window; the
  // month window runs `inside` and "Zapisz".
  void OnMonth(TEmployeeWnd& window, int month, std::function<void(TEmployeeContributionMonthWnd&)> inside)
  {
    window.PageControl->setCurrentWidget(window.TSContributions);
    Runs.Actions.push_front([inside](TBaseForm& form) {
      auto& monthWindow = dynamic_cast<TEmployeeContributionMonthWnd&>(form);
      QApplication::setActiveWindow(&monthWindow);
      inside(monthWindow);
      monthWindow.BOK->click();
    });
    window.ContributionMonthsFrame->OpenItem(window.ContributionMonthsFrame->ListView()->Items()->Items(month - 1));
  }
  static QString Cell(const TEmployeeWnd& window, int month, int column)
  {
    return Plain(window.ContributionMonthsFrame->ListView()->Items()->Items(month - 1)->Values(column).AsString());
  }
  // "OBLICZ..." with the answers given.
  void Compute(TEmployeeContributionMonthWnd& month, std::initializer_list<int> answers)
  {
    Boxes.Answers = answers;
    month.BRecalculate->click();
  }
  // The warning that names the months no longer holding their computation;
  // empty where none was told.
  QString StaleMonthsWarning() const
  {
    for (const auto& call : Boxes.Calls)
      if (call.Text.contains(QStringLiteral("nie odpowiadają już ich obliczeniu"))) return Plain(call.Text);
    return QString();
  }
};

// The November 2019: Nowak Jan on a civil-law contract of 200,00
// computed flat (Nie: not the payer's employee): 34,00. A second list entry
// with his PESEL at 50,00, computed before the list is saved, takes the
// first into the month's sum (250 zł): the scale, 3,00, net 37,38, and no
// question (the answer is his for November). The first month keeps 34,00
// and says it no longer holds its computation, in the grid and its window,
// and the list's "Zapisz" names it; computed again it gives the scale,
// 10,00, net 151,51, and is named no more.
TEST_F(PersonContractsWndTest, ASecondContractMarksTheFirstMonthUntilComputedAgain)
{
  std::unique_ptr<TEmployee> first = Contract(QStringLiteral("Jan"), QStringLiteral("Nowak"), 2, 200, 2019);
  StoreEmployees({first.get()});
  TPayrollWnd& payroll = OpenPayroll();
  OnPerson(payroll, 0, [&](TEmployeeWnd& window) {
    OnMonth(window, 11, [&](TEmployeeContributionMonthWnd& month) {
      Compute(month, {IDYES, IDNO});
      EXPECT_EQ(Plain(month.ETaxDue->text()), QStringLiteral("34,00"));
    });
    EXPECT_EQ(Cell(window, 11, 4), QStringLiteral("34,00 (ryczałt)"));
  });
  Boxes.Calls.clear();
  Runs.Actions.push_front([&](TBaseForm& form) {
    auto& window = dynamic_cast<TEmployeeWnd&>(form);
    QTest::keyClicks(window.EmployeeFrame->EFirstName, QStringLiteral("Jan"));
    QTest::keyClicks(window.EmployeeFrame->ELastName, QStringLiteral("Nowak"));
    QTest::keyClicks(window.EmployeeFrame->EPesel, NowakPesel);
    window.PageControl->setCurrentWidget(window.TSSalary);
    window.EmploymentTypeFrame->CBEmploymentType->setCurrentIndex(1);
    emit window.EmploymentTypeFrame->CBEmploymentType->activated(1);
    window.EAmount->setText(QStringLiteral("50,00"));
    window.CBSickness->setChecked(false);
    window.PageControl->setCurrentWidget(window.TSContributions);
    Runs.Actions.push_front([](TBaseForm& form) {
      auto& dialog = dynamic_cast<TEmployeeContributionYearWnd&>(form);
      dialog.SetYears(2019, 2019, 2019);
      dialog.BOK->click();
    });
    window.BAddNextContributionsYear->click();
    OnMonth(window, 11, [&](TEmployeeContributionMonthWnd& month) {
      Compute(month, {IDYES});
      EXPECT_EQ(Plain(month.ETaxDue->text()), QStringLiteral("3,00"));
      EXPECT_EQ(Plain(month.LNetAmount->text()), QStringLiteral("37,38"));
      EXPECT_TRUE(month.LStateNote->isHidden());
    });
    window.BOK->click();
  });
  payroll.EmployeesFrame->BAdd->click();
  EXPECT_EQ(Boxes.Calls.size(), 1u) << "only the computation's question: November's answer is his";
  ASSERT_EQ(payroll.Payroll()->Employees->GetCount(), 2);

  // The first month as it stands: its old figures, said not to hold.
  OnPerson(payroll, 0, [&](TEmployeeWnd& window) {
    window.PageControl->setCurrentWidget(window.TSContributions);
    EXPECT_EQ(Cell(window, 11, 4), QStringLiteral("34,00 (ryczałt)"));
    EXPECT_EQ(Cell(window, 11, 5), QStringLiteral("do przeliczenia"));
    EXPECT_EQ(Cell(window, 10, 5), QString());
    WindowKit::SaveScreenshot(window, QStringLiteral("EmployeeWnd-month-not-holding-its-computation"));
    WindowKit::ExpectNoCutText(window);
    OnMonth(window, 11, [&](TEmployeeContributionMonthWnd& month) {
      EXPECT_TRUE(month.LStateNote->isVisible());
      EXPECT_TRUE(Plain(month.LStateNote->text())
                      .contains(QStringLiteral("inne umowy cywilnoprawne tej osoby w tym miesiącu: "
                                               "przy obliczeniu 0,00 zł, teraz 50,00 zł")))
          << month.LStateNote->text().toStdString();
      EXPECT_EQ(Plain(month.ETaxDue->text()), QStringLiteral("34,00"));
      WindowKit::SaveScreenshot(month, QStringLiteral("EmployeeContributionMonthWnd-not-holding-its-computation"));
      WindowKit::ExpectNoCutText(month);
      WindowKit::ExpectFitsSmallScreen(month);
    });
  });
  Boxes.Calls.clear();
  payroll.BSave->click();
  EXPECT_TRUE(StaleMonthsWarning().contains(QStringLiteral("Nowak Jan (umowa cywilnoprawna, 200,00 zł): listopad 2019")))
      << StaleMonthsWarning().toStdString();

  // Computed again: the scale; the list names it no more.
  TPayrollWnd& again = OpenPayroll();
  OnPerson(again, 0, [&](TEmployeeWnd& window) {
    OnMonth(window, 11, [&](TEmployeeContributionMonthWnd& month) {
      Compute(month, {IDYES});
      EXPECT_EQ(Plain(month.ETaxDue->text()), QStringLiteral("10,00"));
      EXPECT_EQ(Plain(month.LNetAmount->text()), QStringLiteral("151,51"));
      EXPECT_TRUE(month.LStateNote->isHidden());
    });
    EXPECT_EQ(Cell(window, 11, 4), QStringLiteral("10,00"));
    EXPECT_EQ(Cell(window, 11, 5), QString());
  });
  Boxes.Calls.clear();
  again.BSave->click();
  EXPECT_TRUE(StaleMonthsWarning().isEmpty()) << StaleMonthsWarning().toStdString();
}

// The March 2018: Kamiński on a labour contract of 2 500,00 and a
// civil-law contract of 150,00 with sickness insurance unticked. The
// contract is insured as employment: sickness and FP 3,68 each, social
// 20,57, health 11,65 (10,03 deductible), the scale: tax 9,00, net 108,78;
// the window and the card say why.
TEST_F(PersonContractsWndTest, ACivilContractOfTheEmployeeIsInsuredAsEmployment)
{
  std::unique_ptr<TEmployee> labour = Contract(QStringLiteral("Adam"), QStringLiteral("Kamiński"), 1, 2500, 2018);
  MonthOf(*labour, 2018, 3)->Compute();
  std::unique_ptr<TEmployee> civil = Contract(QStringLiteral("Adam"), QStringLiteral("Kamiński"), 2, 150, 2018);
  StoreEmployees({labour.get(), civil.get()});
  TPayrollWnd& payroll = OpenPayroll();
  OnPerson(payroll, 1, [&](TEmployeeWnd& window) {
    EXPECT_FALSE(window.CBSickness->isChecked());
    OnMonth(window, 3, [&](TEmployeeContributionMonthWnd& month) {
      Compute(month, {IDYES});
      month.PageControl->setCurrentWidget(month.TSCalculatedItems);
      ExpectTexts({{month.ESickness->text(), "3,68"},
                   {month.EFp->text(), "3,68"},
                   {month.LTotalSocialEmployee->text(), "20,57"},
                   {month.EHealthDeductible->text(), "10,03"},
                   {month.EHealthNonDeductible->text(), "1,62"},
                   {month.ECosts->text(), "25,89"},
                   {month.LTaxationBasis->text(), "104,00"},
                   {month.ETaxDue->text(), "9,00"},
                   {month.LNetAmount->text(), "108,78"}});
      EXPECT_TRUE(month.LFpNote->isHidden());
      const QString note = Plain(month.LTaxNote->text());
      EXPECT_TRUE(note.contains(QStringLiteral("art. 8 ust. 2a"))) << note.toStdString();
      EXPECT_TRUE(note.contains(QStringLiteral("umowa o pracę tej osoby na liście płac, 2 500,00 zł"))) << note.toStdString();
      EXPECT_TRUE(note.contains(QStringLiteral("razem 2 650,00 zł"))) << note.toStdString();
      WindowKit::SaveScreenshot(month, QStringLiteral("EmployeeContributionMonthWnd-insured-as-employment"));
      WindowKit::ExpectNoCutText(month);
      ExpectNotesLaidOut(month);
      WindowKit::ExpectFitsSmallScreen(month);

      auto* printing = new TKeptPrinting;
      auto previous = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(printing));
      month.BPrint->click();
      const QString card = Plain(PdfTextOf(printing->Printed, false)).simplified();
      for (const char* row : {"Ubezpieczenia: Umowa cywilnoprawna z własnym pracownikiem", "Składka na ubezp. chorobowe: 3,68",
                              "Należna zaliczka na podatek dochodowy: 9,00", "Wynagrodzenie netto (do wypłaty): 108,78"})
        EXPECT_TRUE(card.contains(QString::fromUtf8(row))) << row << '\n' << card.toStdString();
      SetDocumentPrinting(std::move(previous));
    });
    EXPECT_EQ(Cell(window, 3, 4), QStringLiteral("9,00"));
  });
  payroll.BSave->click();
}

// A month left uncomputed (Anuluj to whether the person is the payer's
// employee) holds pay and no computation: no contributions of 0,00 in the
// grid, and it says so; a flat month whose gross is changed and saved
// without "OBLICZ..." says its figures are of the pay before.
TEST_F(PersonContractsWndTest, AnUncomputedOrChangedMonthSaysSo)
{
  std::unique_ptr<TEmployee> person = Contract(QStringLiteral("Jan"), QStringLiteral("Nowak"), 2, 150, 2018);
  StoreEmployees({person.get()});
  TPayrollWnd& payroll = OpenPayroll();
  OnPerson(payroll, 0, [&](TEmployeeWnd& window) {
    OnMonth(window, 6, [&](TEmployeeContributionMonthWnd& month) {
      month.EAmount->setText(QStringLiteral("150,00"));
      Compute(month, {IDYES, IDCANCEL});
    });
    EXPECT_EQ(Cell(window, 6, 1), QStringLiteral("150,00"));
    EXPECT_EQ(Cell(window, 6, 2), QString());
    EXPECT_EQ(Cell(window, 6, 4), QString());
    EXPECT_EQ(Cell(window, 6, 5), QStringLiteral("nie obliczono"));
    OnMonth(window, 6, [&](TEmployeeContributionMonthWnd& month) {
      EXPECT_TRUE(month.LStateNote->isVisible());
      EXPECT_TRUE(month.LStateNote->text().contains(QStringLiteral("Miesiąc nie jest obliczony")));
      Compute(month, {IDYES, IDNO});
      EXPECT_EQ(Plain(month.ETaxDue->text()), QStringLiteral("27,00"));
      EXPECT_TRUE(month.LStateNote->isHidden());
      month.EAmount->setFocus();
      month.EAmount->selectAll();
      QTest::keyClicks(month.EAmount, QStringLiteral("250"));
      EXPECT_TRUE(month.LStateNote->isVisible());
      EXPECT_TRUE(Plain(month.LStateNote->text()).contains(QStringLiteral("obliczono od 150,00 zł, teraz 250,00 zł")))
          << month.LStateNote->text().toStdString();
      // The card says so before its figures.
      auto* printing = new TKeptPrinting;
      auto previous = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(printing));
      month.BPrint->click();
      const QString card = Plain(PdfTextOf(printing->Printed, false)).simplified();
      EXPECT_TRUE(card.contains(QStringLiteral("Uwaga: Kwoty nie odpowiadają już obliczeniu miesiąca"))) << card.toStdString();
      SetDocumentPrinting(std::move(previous));
    });
    EXPECT_EQ(Cell(window, 6, 4), QStringLiteral("27,00 (ryczałt)"));
    EXPECT_EQ(Cell(window, 6, 5), QStringLiteral("do przeliczenia"));
  });
  Boxes.Calls.clear();
  payroll.BSave->click();
  EXPECT_TRUE(StaleMonthsWarning().contains(QStringLiteral("Nowak Jan: czerwiec 2018"))) << StaleMonthsWarning().toStdString();
}

}  // namespace
