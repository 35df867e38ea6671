// A small civil-law contract's month taxed flat, as the person's window,
// the month window, the months list and the pay card show it: June 2017 at
// 150,00 (no question: until 2017 the act bars no one), and June 2018,
// whose rule needs to know whether the person is the payer's employee in
// the month, which "OBLICZ..." asks of each month and keeps as hers.
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/records/EmployeeContributionMonthsFrame.h"
#include "gui/records/EmploymentTypeFrame.h"
#include "tests/gui/records/KeptPrinting.h"
#include "tests/gui/records/PayrollTestSupport.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace PayrollTest;
using Zkdataspace::TEmployee;
using Zkdataspace::TEmployeeContributionMonth;

class SmallContractTaxWndTest : public TPayrollFixture {
protected:
  // A new person on a civil-law contract of 150,00 a month, sickness
  // insurance unticked, with the year's months.
  static std::unique_ptr<TEmployee> ContractPerson(std::uint32_t year)
  {
    std::unique_ptr<TEmployee> person = MakeEmployee(QStringLiteral("Anna"), QStringLiteral("Nowak"), year);
    person->Salary->ContractKind = 2u;
    person->Salary->ApplyCivilContractDefaults();
    person->Salary->SicknessInsurance = false;
    person->Salary->GrossSalary = Currency(150);
    return person;
  }
  TEmployeeWnd& OpenPerson(TEmployee& person)
  {
    TEmployeeWnd& window = *EmployeeWnd();
    window.SetSourceObject(&person);
    window.EditObject(true);
    WindowKit::ShowForTest(window);
    return window;
  }
  // A click on the row of the month (0-11) of the year shown, the month
  // window computing it with the answers given and saving.
  void ComputeFromThePersonsWindow(TEmployeeWnd& window, int row, std::initializer_list<int> answers)
  {
    window.PageControl->setCurrentWidget(window.TSContributions);
    Runs.Actions.push_back([](TBaseForm& form) {
      auto& month = dynamic_cast<TEmployeeContributionMonthWnd&>(form);
      month.BRecalculate->click();
      month.BOK->click();
    });
    Boxes.Answers = answers;
    TSmartListView* list = window.ContributionMonthsFrame->ListView();
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  }
  static QString RowTax(const TEmployeeWnd& window, int row)
  {
    return Plain(window.ContributionMonthsFrame->ListView()->Items()->Items(row)->Values(4).AsString());
  }
};

// The month: social 16,89, health 11,98, the flat tax 18 % of 150 =
// 27,00, net 150,00 - 16,89 - 11,98 - 27,00 = 94,13; no costs, none of the
// health contribution off the tax.
TEST_F(SmallContractTaxWndTest, JuneOf2017AtOneHundredFiftyIsTaxedFlatEverywhere)
{
  std::unique_ptr<TEmployee> person = ContractPerson(2017);
  TEmployeeWnd& window = OpenPerson(*person);
  window.PageControl->setCurrentWidget(window.TSSalary);
  EXPECT_TRUE(window.CBPayersEmployee->isEnabled());
  EXPECT_EQ(window.CBPayersEmployee->currentText(), QStringLiteral("nie wiadomo"));
  WindowKit::SaveScreenshot(window, QStringLiteral("EmployeeWnd-civil-contract"));
  WindowKit::ExpectNoCutText(window);
  WindowKit::ExpectFitsSmallScreen(window);

  ComputeFromThePersonsWindow(window, 5, {IDYES});
  ASSERT_EQ(Boxes.Calls.size(), 1u);  // only "OBLICZ..."'s own question
  EXPECT_EQ(RowTax(window, 5), QStringLiteral("27,00 (ryczałt)"));
  EXPECT_EQ(person->Salary->PayersEmployee, Zkdataspace::PayersEmployeeNotKnown);
  window.BOK->click();

  TEmployeeContributionMonth& june = *MonthOf(*person, 2017, 6);
  EXPECT_TRUE(june.FlatTaxed);
  TEmployeeContributionMonthWnd& month = OpenMonthWindow(june);
  month.PageControl->setCurrentWidget(month.TSCalculatedItems);
  ExpectTexts({{month.ETaxDue->text(), "27,00"},
               {month.ETaxAmount->text(), "27,00"},
               {month.ECosts->text(), "0,00"},
               {month.LTotalSocialEmployee->text(), "16,89"},
               {month.EHealthDeductible->text(), "0,00"},
               {month.EHealthNonDeductible->text(), "11,98"},
               {month.LTaxationBasis->text(), "150,00"},
               {month.LNetAmount->text(), "94,13"}});
  EXPECT_TRUE(month.LTaxNote->isVisible());
  EXPECT_TRUE(month.LTaxNote->text().contains(QStringLiteral("art. 30 ust. 1 pkt 5a")));
  // The 2017 wording: the amount the contract states; the base in whole
  // złoty the tax is taken on.
  EXPECT_TRUE(month.LTaxNote->text().contains(QStringLiteral("kwota należności określona w umowie")))
      << month.LTaxNote->text().toStdString();
  EXPECT_TRUE(month.LTaxNote->text().contains(QStringLiteral("18 % podstawy 150 zł (przychód 150,00 zł")))
      << month.LTaxNote->text().toStdString();
  // The flat tax's rows are named so, not as an advance.
  EXPECT_EQ(month.findChild<QLabel*>(QStringLiteral("LTaxDue"))->text(),
            QStringLiteral("Należny podatek zryczałtowany / data wpłaty do US:"));
  WindowKit::SaveScreenshot(month, QStringLiteral("EmployeeContributionMonthWnd-flat-tax"));
  WindowKit::ExpectNoCutText(month);
  ExpectNotesLaidOut(month);
  WindowKit::ExpectFitsSmallScreen(month);

  auto* printing = new TKeptPrinting;
  auto previous = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(printing));
  month.BPrint->click();
  // The card as laid out on its page, each caption beside its amount (a
  // long text wraps).
  const QString card = Plain(PdfTextOf(printing->Printed, false)).simplified();
  for (const char* row : {"Sposób opodatkowania: zryczałtowany podatek dochodowy (art. 30 ust. 1 pkt 5a",
                          "Zryczałtowany podatek dochodowy: 27,00", "Należny zryczałtowany podatek dochodowy: 27,00",
                          "Wynagrodzenie netto (do wypłaty): 94,13", "Koszty uzyskania przychodu: 0,00"})
    EXPECT_TRUE(card.contains(QString::fromUtf8(row))) << row << '\n' << card.toStdString();
  EXPECT_FALSE(card.contains(QStringLiteral("zaliczk"))) << card.toStdString();
  SetDocumentPrinting(std::move(previous));
  month.BCancel->click();
}

// June 2018 at 150,00: whether the person is the payer's employee decides
// the rule and nobody said it. The month says so; "OBLICZ..." asks it of
// the month, naming it (Anuluj, the default, computes nothing and keeps
// nothing); the answer is kept as the person's for June and kept by the
// person's window's "Zapisz"; July is asked again, naming July. Not the
// employee: 27,00, net 94,13. The employee: the scale, and the contract
// insured as employment (sickness 3,68, social 20,57, health 11,65 of
// which 10,03 deductible): costs 25,89, base 104, 18,72 - 10,03 -> 9,00,
// net 108,78.
TEST_F(SmallContractTaxWndTest, June2018AsksWhetherThePersonIsThePayersEmployeeInTheMonth)
{
  struct TCase {
    const char* Name;
    int Answer;
    std::uint32_t Kept;
    const char* RowTax;
    bool Flat;
    double Net;
  };
  const TCase cases[] = {
      {"Cancel", IDCANCEL, Zkdataspace::PayersEmployeeNotKnown, "0,00", false, 0},
      {"NotTheEmployee", IDNO, Zkdataspace::PayersEmployeeNo, "27,00 (ryczałt)", true, 94.13},
      {"TheEmployee", IDYES, Zkdataspace::PayersEmployeeYes, "9,00", false, 108.78},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    std::unique_ptr<TEmployee> person = ContractPerson(2018);
    TEmployeeContributionMonth& june = *MonthOf(*person, 2018, 6);
    {
      TEmployeeContributionMonthWnd& month = OpenMonthWindow(june);
      month.PageControl->setCurrentWidget(month.TSCalculatedItems);
      EXPECT_TRUE(month.LTaxNote->isVisible());
      EXPECT_TRUE(month.LTaxNote->text().contains(QStringLiteral("Nie wiadomo")));
      if (row.Answer == IDCANCEL) WindowKit::SaveScreenshot(month, QStringLiteral("EmployeeContributionMonthWnd-payers-employee-not-known"));
      ExpectNotesLaidOut(month);
      month.BCancel->click();
    }
    Boxes.Calls.clear();
    TEmployeeWnd& window = OpenPerson(*person);
    ComputeFromThePersonsWindow(window, 5, {IDYES, row.Answer});
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    const QString asked = Plain(Boxes.Calls[1].Text);
    EXPECT_TRUE(asked.contains(QStringLiteral("Nowak Anna jest w miesiącu czerwiec 2018"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("(tu 150,00 zł)"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("ryczałtem 18 % przychodu"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("Anuluj: nic nie zostanie obliczone"))) << asked.toStdString();
    EXPECT_EQ(Boxes.Calls[1].Flags & (MB_DEFBUTTON2 | MB_DEFBUTTON3), MB_DEFBUTTON3);
    EXPECT_EQ(june.PayersEmployee, row.Kept);
    // The terms' answer for months not asked stays as it was.
    EXPECT_EQ(person->Salary->PayersEmployee, Zkdataspace::PayersEmployeeNotKnown);
    EXPECT_EQ(window.CBPayersEmployee->currentIndex(), 0);
    EXPECT_EQ(RowTax(window, 5), QString::fromUtf8(row.RowTax));
    EXPECT_EQ(static_cast<bool>(june.FlatTaxed), row.Flat);
    EXPECT_EQ(june.GetNetPay(), Currency(row.Net));
    window.BOK->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(june.PayersEmployee, row.Kept);

    // Asked by month: July is asked again, naming July.
    if (row.Answer == IDCANCEL) continue;
    Boxes.Calls.clear();
    TEmployeeWnd& again = OpenPerson(*person);
    ComputeFromThePersonsWindow(again, 6, {IDYES, row.Answer});
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_TRUE(Plain(Boxes.Calls[1].Text).contains(QStringLiteral("w miesiącu lipiec 2018")));
    EXPECT_EQ(RowTax(again, 6), QString::fromUtf8(row.RowTax));
    Boxes.Answers = {IDYES};  // leave without saving July
    again.BCancel->click();
    EXPECT_FALSE(again.isVisible());
  }
}

// The answer is the person's window's too: chosen there, it is kept; a
// labour contract greys it.
TEST_F(SmallContractTaxWndTest, ThePersonsWindowKeepsTheAnswer)
{
  std::unique_ptr<TEmployee> person = ContractPerson(2018);
  TEmployeeWnd& window = OpenPerson(*person);
  window.PageControl->setCurrentWidget(window.TSSalary);
  window.CBPayersEmployee->setFocus();
  QTest::keyClick(window.CBPayersEmployee, Qt::Key_Down);
  QTest::keyClick(window.CBPayersEmployee, Qt::Key_Down);
  EXPECT_EQ(window.CBPayersEmployee->currentText(), QStringLiteral("nie"));
  window.BOK->click();
  EXPECT_EQ(person->Salary->PayersEmployee, Zkdataspace::PayersEmployeeNo);
  TEmployeeWnd& again = OpenPerson(*person);
  EXPECT_EQ(again.CBPayersEmployee->currentText(), QStringLiteral("nie"));
  again.EmploymentTypeFrame->CBEmploymentType->setCurrentIndex(0);
  emit again.EmploymentTypeFrame->CBEmploymentType->activated(0);
  EXPECT_FALSE(again.CBPayersEmployee->isEnabled());
  Boxes.Answers = {IDYES};  // leave without saving the labour contract
  again.BCancel->click();
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(person->Salary->PayersEmployee, Zkdataspace::PayersEmployeeNo);
}

}  // namespace
