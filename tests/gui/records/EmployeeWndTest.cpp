// The employee editor: the two sets of defaults of the employment basis,
// rates shown as percentages and kept as fractions, amounts refused when
// they are no amounts, the settlement years, and Cancel undoing it all.
#include "gui/records/EmployeeWnd.h"

#include "foundation/Calculators.h"
#include "foundation/Clock.h"
#include "foundation/Mnemonics.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/records/EmployeeContributionMonthsFrame.h"
#include "gui/records/EmployeeFrame.h"
#include "gui/records/EmploymentTypeFrame.h"
#include "tests/gui/records/CalculatorPrograms.h"
#include "tests/gui/records/PayrollTestSupport.h"

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QApplication>
#include <QTest>

#include <functional>

namespace {

using namespace PayrollTest;
using Zkdataspace::TEmployee;

class EmployeeWndTest : public TPayrollFixture {
protected:
  EmployeeWndTest() : Employee(MakeEmployee(QStringLiteral("Jan"), QStringLiteral("Kowalski"))) {}

  TEmployeeWnd& Open()
  {
    TEmployeeWnd& window = *EmployeeWnd();
    window.SetSourceObject(Employee.get());
    window.EditObject(true);
    WindowKit::ShowForTest(window);
    return window;
  }
  void Pick(TEmployeeWnd& window, int index)
  {
    window.EmploymentTypeFrame->CBEmploymentType->setCurrentIndex(index);
    emit window.EmploymentTypeFrame->CBEmploymentType->activated(index);
  }
  QStringList Years(const TEmployeeWnd& window)
  {
    QStringList years;
    for (int i = 0; i < window.CBContributionYears->count(); ++i) years << window.CBContributionYears->itemText(i);
    return years;
  }
  void AddYear(TEmployeeWnd& window, int year, int* proposed = nullptr)
  {
    Runs.Actions.push_back([year, proposed](TBaseForm& form) {
      auto& dialog = dynamic_cast<TEmployeeContributionYearWnd&>(form);
      if (proposed != nullptr) *proposed = dialog.GetYear();
      // Typed at once where the dialog opens, as the user types it, and
      // Enter.
      QApplication::setActiveWindow(&form);
      QWidget* focus = QApplication::focusWidget();
      ASSERT_EQ(focus, dialog.UDYear);
      QTest::keyClicks(focus, QString::number(year));
      QTest::keyClick(focus, Qt::Key_Return);
    });
    window.BAddNextContributionsYear->click();
  }
  // A click on the row of the month (0-11) of the selected year.
  void ClickMonth(TEmployeeWnd& window, int row)
  {
    TSmartListView* list = window.ContributionMonthsFrame->ListView();
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  }
  QString RowText(const TEmployeeWnd& window, int row, int column)
  {
    return Plain(window.ContributionMonthsFrame->ListView()->Items()->Items(row)->Values(column).AsString());
  }
  // Opens the month, lets `edit` change it, answers Yes to "OBLICZ..." and
  // saves.
  void ComputeMonth(TEmployeeWnd& window, int row, std::function<void(TEmployeeContributionMonthWnd&)> edit = {})
  {
    Runs.Actions.push_back([edit](TBaseForm& form) {
      auto& month = dynamic_cast<TEmployeeContributionMonthWnd&>(form);
      if (edit) edit(month);
      month.BRecalculate->click();
      month.BOK->click();
    });
    Boxes.Answers.push_back(IDYES);
    ClickMonth(window, row);
  }

  std::unique_ptr<TEmployee> Employee;
};

TEST_F(EmployeeWndTest, BasisSwitchAppliesEachSetOfDefaultsAndTheEnablingRules)
{
  TEmployeeWnd& window = Open();
  EXPECT_EQ(window.PageControl->currentWidget(), window.TSEmployee);
  for (QWidget* page : {window.TSEmployee, window.TSSalary, window.TSContributions}) {
    window.PageControl->setCurrentWidget(page);
    WindowKit::SaveScreenshot(window, QStringLiteral("EmployeeWnd-") + page->objectName());
    WindowKit::ExpectNoCutText(window);
  }
  WindowKit::ExpectFitsSmallScreen(window);
  WindowTest::ExpectKeysNameComponents(window, "EMPLOYEEWND");

  ASSERT_TRUE(window.RBFixedCosts->isChecked());
  window.CBSickness->setChecked(false);
  Pick(window, 1);  // "umowa cywilnoprawna"
  EXPECT_TRUE(window.RBRateCosts->isChecked());
  EXPECT_FALSE(window.CBTaxReduction->isChecked());
  EXPECT_TRUE(window.ECostsRate->isEnabled());
  EXPECT_TRUE(window.RBRateCosts->isEnabled());
  EXPECT_FALSE(window.CBCommuter->isEnabled());
  EXPECT_FALSE(window.CBSickness->isChecked());  // the insurances stay as they were
  EXPECT_EQ(Employee->Salary->ContractKind, 2u);

  Pick(window, 0);  // "umowa o pracę"
  for (QCheckBox* box : {window.CBRetirement, window.CBDisability, window.CBSickness, window.CBHealth,
                         window.CBAccidental, window.CBFp, window.CBFgsp, window.CBTaxReduction})
    EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
  EXPECT_TRUE(window.RBFixedCosts->isChecked());
  EXPECT_FALSE(window.ECostsRate->isEnabled());
  EXPECT_TRUE(window.CBCommuter->isEnabled());
  window.BCancel->click();
}

TEST_F(EmployeeWndTest, RatesAreKeptAsFractionsOfTwoDecimalPercentagesAndBadTextIsRefused)
{
  TEmployeeWnd& window = Open();
  struct TCase {
    const char* Typed;
    double Stored;
    const char* Shown;
  } cases[] = {{"1,2345", 0.0123, "1,23"}, {"", 0.0, "0,00"},       {"12.5", 0.125, "12,50"},
               {"0,005", 0.0001, "0,01"}, {"1,23456", 0.0123, "1,23"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    window.EAccidentalRate->setText(QString::fromUtf8(c.Typed));
    ASSERT_TRUE(window.ControlsToObject(true));
    EXPECT_DOUBLE_EQ(Employee->Salary->AccidentRate, c.Stored);
    window.ObjectToControls(false);
    EXPECT_EQ(window.EAccidentalRate->text(), QString::fromUtf8(c.Shown));
  }

  // A rate beyond 100 % names the range with the two decimals the field shows.
  window.ETaxRate->setText(QStringLiteral("150"));
  EXPECT_EQ(window.ETaxRate->ErrorText(),
            QStringLiteral("Wartość w polu „stawka (%)” jest poza dopuszczalnym zakresem (od 0,00 do 100,00)."));

  // Text that is no number is never stored as 0: "Zapisz" refuses it.
  window.ETaxRate->setText(QStringLiteral("abc"));
  window.EAmount->setText(QStringLiteral("4 000,00"));
  EXPECT_FALSE(window.ETaxRate->IsValid());
  window.BOK->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("abc")));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.PageControl->currentWidget(), window.TSSalary);
  EXPECT_DOUBLE_EQ(Employee->Salary->TaxRate, 0.17);
  // What a stored 17 or 18 means is said on the page itself, not only in a tip.
  const QString rateHint = window.findChild<QLabel*>(QStringLiteral("LTaxRate"))->toolTip();
  EXPECT_TRUE(rateHint.startsWith(QStringLiteral("17 % lub 18 %: niższa stawka skali")));
  EXPECT_TRUE(rateHint.contains(QStringLiteral("32 %")));
  const auto* rateNote = window.findChild<QLabel*>(QStringLiteral("LTaxRateNote"));
  ASSERT_NE(rateNote, nullptr);
  EXPECT_TRUE(rateNote->isVisible());
  EXPECT_EQ(rateNote->text(), QStringLiteral("(17 lub 18 = stawka skali z miesiąca)"));
  EXPECT_EQ(rateNote->toolTip(), rateHint);
  window.ETaxRate->setText(QStringLiteral("18"));
  // So is a birth date that is no date, also after the contract type changed
  // under it (the type change shows the salary terms again, not the person).
  window.EmployeeFrame->BirthDateFrame->EDate->setText(QStringLiteral("30.02.1980"));
  Pick(window, 1);
  Pick(window, 0);
  EXPECT_EQ(window.EmployeeFrame->BirthDateFrame->EDate->text(), QStringLiteral("30.02.1980"));
  window.BOK->click();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(QStringLiteral("30.02.1980")));
  EXPECT_TRUE(window.isVisible());
  window.EmployeeFrame->BirthDateFrame->EDate->setText(QStringLiteral("28.02.1980"));
  window.BOK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(static_cast<TDateTime>(Employee->BirthDate), EncodeDate(1980, 2, 28));
  EXPECT_DOUBLE_EQ(Employee->Salary->TaxRate, 0.18);
  EXPECT_EQ(Employee->Salary->GrossSalary, Currency(4000));
}

// The year after the latest is proposed while the program has its rules;
// past them, the latest year with rules still free. The year typed at once
// with Enter is the one added, also after the dialog was closed by a click;
// a year the employee has, a year without rules (in the law's words) and a
// text that is no year of a book (naming the field) are refused with the
// dialog open, the year as typed.
TEST_F(EmployeeWndTest, YearsAreProposedCheckedForDuplicatesAndTheLatestStaysSelected)
{
  Employee = MakeEmployee(QStringLiteral("Jan"), QStringLiteral("Kowalski"), 2018);
  TEmployeeWnd& window = Open();
  window.PageControl->setCurrentWidget(window.TSContributions);
  EXPECT_EQ(Years(window), QStringList{"2018"});
  EXPECT_TRUE(window.ContributionMonthsFrame->isVisibleTo(&window));
  EXPECT_EQ(window.ContributionMonthsFrame->GetItemCount(), 12);

  int proposed = 0;
  AddYear(window, 2018, &proposed);
  EXPECT_EQ(proposed, 2019);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Rok 2018 już istnieje."));
  EXPECT_TRUE(Runs.Calls.back().LeftOpen);
  EXPECT_EQ(EmployeeContributionYearWnd()->UDYear->text(), QStringLiteral("2018"));
  EXPECT_EQ(Years(window), QStringList{"2018"});

  // The dialog closed by a click on "Anuluj" opens again on its year.
  Runs.Actions.push_back([](TBaseForm& form) {
    QTest::mouseClick(dynamic_cast<TEmployeeContributionYearWnd&>(form).BCancel, Qt::LeftButton);
  });
  window.BAddNextContributionsYear->click();
  AddYear(window, 2015);
  EXPECT_EQ(Years(window), (QStringList{"2015", "2018"}));
  EXPECT_EQ(window.CBContributionYears->currentText(), QStringLiteral("2018"));
  AddYear(window, 2019, &proposed);
  EXPECT_EQ(proposed, 2019);
  EXPECT_EQ(window.CBContributionYears->currentText(), QStringLiteral("2019"));
  Boxes.Calls.clear();
  AddYear(window, 2020, &proposed);
  EXPECT_EQ(proposed, 2017);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text,
            QStringLiteral("Program zawiera przepisy płacowe (stawki składek ZUS, roczny limit podstawy składek "
                           "emerytalnej i rentowej, koszty uzyskania przychodu, kwotę zmniejszającą podatek i próg "
                           "podatkowy) tylko za okres od 01.2014 do 12.2019. Roku 2020 nie można dodać do "
                           "rozliczeń: wynagrodzeń za jego miesiące program nie obliczy."));
  EXPECT_TRUE(Runs.Calls.back().LeftOpen);
  Boxes.Calls.clear();
  AddYear(window, 1999);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Pole „Wybierz rok, który chcesz dodać do rozliczeń” nie zawiera "
                                                "roku od 2000 do 2100: „1999”. Wpisz rok od 2000 do 2100."));
  EXPECT_TRUE(Runs.Calls.back().LeftOpen);
  EXPECT_EQ(Years(window), (QStringList{"2015", "2018", "2019"}));
  WindowKit::SaveScreenshot(*EmployeeContributionYearWnd());
  WindowKit::ExpectNoCutText(*EmployeeContributionYearWnd());
  WindowTest::ExpectKeysNameComponents(*EmployeeContributionYearWnd(), "EMPLOYEECONTRIBUTIONYEARWND");
  EXPECT_FALSE(EmployeeContributionYearWnd()->EYear->isReadOnly()) << "a year is typed, not stepped to";
  EXPECT_EQ(EmployeeContributionYearWnd()->UDYear->minimum(), 2000);
  EXPECT_EQ(EmployeeContributionYearWnd()->UDYear->maximum(), 2100);

  // Deleting asks first; the frame then shows the latest year left.
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO, IDYES};
  window.BDeleteContributionsYear->click();
  EXPECT_EQ(Years(window), (QStringList{"2015", "2018", "2019"}));
  window.BDeleteContributionsYear->click();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_TRUE(Boxes.Calls[1].Text.startsWith(QStringLiteral("Czy na pewno chcesz usunąć wybrany rok")));
  EXPECT_EQ(Years(window), (QStringList{"2015", "2018"}));

  // Cancel asks before it drops the year added since the editor opened; No
  // keeps the window with the year.
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  window.BCancel->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Rok rozliczeniowy 2015, dodany od otwarcia tego okna, zostanie "
                                                "odrzucony razem ze swoimi miesiącami. Na pewno anulować zmiany?"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(Years(window), (QStringList{"2015", "2018"}));

  // Yes puts every year back as it was when the editor opened.
  Boxes.Answers = {IDYES};
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(Employee->Salary->Years->GetCount(), 1);
  EXPECT_EQ(Employee->Salary->Years->GetItem(0)->Year, 2018u);
  EXPECT_EQ(window.ContributionMonthsFrame->ObjectList(), nullptr);
}

TEST_F(EmployeeWndTest, FirstYearOnAMachineDatedPastTheRulesIsTheLastYearWithRules)
{
  const TPinnedClock clock(EncodeDate(2026, 1, 15));
  Employee = std::make_unique<TEmployee>();  // no settlement year yet
  TEmployeeWnd& window = Open();
  window.PageControl->setCurrentWidget(window.TSContributions);
  int proposed = 0;
  AddYear(window, 2019, &proposed);
  EXPECT_EQ(proposed, 2019);
  // With a year, one with rules is proposed whatever the clock says.
  AddYear(window, 2018, &proposed);
  EXPECT_EQ(proposed, 2018);
  EXPECT_EQ(Years(window), (QStringList{"2018", "2019"}));
  EXPECT_TRUE(Boxes.Calls.empty());
  window.BOK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(Boxes.Calls.empty());  // "Zapisz" keeps the added years without a question
}

// With every year the program has rules for taken, there is nothing to
// propose: it says so and opens no dialog.
TEST_F(EmployeeWndTest, EveryYearWithRulesTakenIsSaidWithoutTheDialog)
{
  for (std::uint32_t year = 2014; year <= 2018; ++year)
    Employee->Salary->Years->AddNewItem()->Year = year;
  TEmployeeWnd& window = Open();
  window.PageControl->setCurrentWidget(window.TSContributions);
  window.BAddNextContributionsYear->click();
  EXPECT_TRUE(Runs.Calls.empty());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text,
            QStringLiteral("Program zawiera przepisy płacowe tylko za lata 2014–2019, a każdy z nich jest już "
                           "rokiem rozliczeniowym tego zatrudnionego. Nie ma roku, który można dodać."));
  EXPECT_EQ(Years(window).size(), 6);
  window.BCancel->click();
}

TEST_F(EmployeeWndTest, ClickedMonthOpensAndOnlyZapiszRewritesItsRow)
{
  TEmployeeWnd& window = Open();
  window.PageControl->setCurrentWidget(window.TSContributions);
  const auto clickMonth = [this, &window](int row) { ClickMonth(window, row); };
  const auto gross = [this, &window](int row) { return RowText(window, row, 1); };
  const auto typeAmount = [this](const char* amount, bool save) {
    Runs.Actions.push_back([this, amount, save](TBaseForm& form) {
      auto& month = dynamic_cast<TEmployeeContributionMonthWnd&>(form);
      QApplication::setActiveWindow(&month);
      month.EAmount->setFocus();
      QTest::keyClicks(month.EAmount, QString::fromUtf8(amount));
      if (save) {
        month.BOK->click();
      } else {
        // Anuluj asks before the typed amount is dropped.
        Boxes.Answers.push_back(IDYES);
        month.BCancel->click();
      }
    });
  };

  typeAmount("2500", false);
  clickMonth(3);
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_EQ(Runs.Calls[0].Window, QStringLiteral("EmployeeContributionMonthWnd"));
  EXPECT_EQ(gross(3), QStringLiteral("0,00"));
  EXPECT_EQ(MonthOf(*Employee, 2019, 4)->GrossSalary, Currency());

  typeAmount("2500", true);
  clickMonth(3);
  EXPECT_EQ(gross(3), QStringLiteral("2 500,00"));
  EXPECT_EQ(gross(4), QStringLiteral("0,00"));
  EXPECT_EQ(MonthOf(*Employee, 2019, 4)->GrossSalary, Currency(2500));
  Boxes.Answers = {IDYES};  // to drop the month saved
  window.BCancel->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(MonthOf(*Employee, 2019, 4)->GrossSalary, Currency());  // the employee's Cancel undoes it
}

// A 2019 year of 15 000 a month computed out of order: December first
// (retirement 1 464,00 on the whole base), then January to November. Each
// month saved recomputes December, which ends past the yearly limit and the
// tax threshold as in a year computed in order: employee 367,50 + 1 134,02
// + 182,91 = 1 684,43, employer 250,50 + 367,50 + 15,00 = 633,00, advance
// 14 383 x 32 % - 1 134,02 = 3 468,54 -> 3 469. A later month typed over is
// recomputed only after the question naming it.
TEST_F(EmployeeWndTest, LaterMonthsFollowAnEarlierMonthComputedAfterThem)
{
  Employee->Salary->GrossSalary = Currency(15000);
  TEmployeeWnd& window = Open();
  window.PageControl->setCurrentWidget(window.TSContributions);
  Zkdataspace::TEmployeeContributionMonth& december = *MonthOf(*Employee, 2019, 12);
  ComputeMonth(window, 11);
  EXPECT_EQ(december.RetirementEmployee, Currency(1464));
  EXPECT_EQ(RowText(window, 11, 4), QStringLiteral("1 111,00"));
  for (int row = 0; row < 11; ++row) ComputeMonth(window, row);
  EXPECT_EQ(Boxes.Calls.size(), 12u);  // the twelve "OBLICZ..." questions, nothing more
  EXPECT_EQ(december.RetirementEmployee, Currency());
  EXPECT_EQ(december.DisabilityEmployee, Currency());
  EXPECT_EQ(RowText(window, 11, 2), QStringLiteral("1 684,43"));
  EXPECT_EQ(RowText(window, 11, 3), QStringLiteral("633,00"));
  EXPECT_EQ(RowText(window, 11, 4), QStringLiteral("3 469,00"));
  WindowKit::SaveScreenshot(window, "EmployeeWnd-year-computed-out-of-order");

  // December's non-deductible health typed over, then November changed:
  // No keeps December as typed, Yes recomputes it.
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& month = dynamic_cast<TEmployeeContributionMonthWnd&>(form);
    month.EHealthNonDeductible->setText(QStringLiteral("1,00"));
    month.BOK->click();
  });
  ClickMonth(window, 11);
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES, IDNO};
  const auto salary = [](const char* amount) {
    return [amount](TEmployeeContributionMonthWnd& month) { month.EAmount->setText(QString::fromUtf8(amount)); };
  };
  ComputeMonth(window, 10, salary("16000"));
  Boxes.Answers.clear();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[1].Text,
            QStringLiteral("Wynagrodzenie za listopad 2019 zmieniło podstawy, od których późniejsze miesiące roku "
                           "liczą roczny limit składek emerytalnej i rentowej oraz próg podatkowy. Późniejsze "
                           "miesiące obliczone przez program zostaną przeliczone. Miesiąc grudzień ma kwoty "
                           "wpisane ręcznie, obliczone przy innych warunkach wynagrodzenia albo zaliczkę oznaczoną "
                           "jako wpłaconą. Przeliczyć również ten miesiąc? Jego kwoty zostaną zastąpione."));
  EXPECT_EQ(december.HealthNonDeductible, Currency(1));
  Boxes.Answers = {IDYES, IDYES};
  ComputeMonth(window, 10, salary("15000"));
  EXPECT_EQ(december.HealthNonDeductible, Currency(182.91));
  EXPECT_EQ(RowText(window, 11, 2), QStringLiteral("1 684,43"));
  window.BOK->click();
  EXPECT_FALSE(window.isVisible());
}

// A new employee's accident rate is the default, which the window says
// stands for each month's contribution year: April 2016 on 4 000 takes
// 1,80 % (72,00), April 2019 1,67 % (66,80); an own rate is kept.
TEST_F(EmployeeWndTest, DefaultAccidentRateTakesEachMonthsContributionYear)
{
  Employee->Salary->GrossSalary = Currency(4000);
  TEmployeeWnd& window = Open();
  window.PageControl->setCurrentWidget(window.TSSalary);
  EXPECT_EQ(window.EAccidentalRate->text(), QStringLiteral("1,67"));
  const auto* note = window.findChild<QLabel*>(QStringLiteral("LAccidentalRateNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), QString::fromUtf8("(1,67 = stawka z roku składkowego miesiąca)"));
  EXPECT_TRUE(note->toolTip().contains(QString::fromUtf8("1,93 % do 03.2015, 1,80 % od 04.2015 do 03.2018, 1,67 % od 04.2018")))
      << note->toolTip().toStdString();
  WindowKit::SaveScreenshot(window, "EmployeeWnd-accident-rate-note");

  window.PageControl->setCurrentWidget(window.TSContributions);
  AddYear(window, 2016);
  const auto computeApril = [&](int year) {
    const int index = window.CBContributionYears->findText(QString::number(year));
    window.CBContributionYears->setCurrentIndex(index);
    emit window.CBContributionYears->activated(index);
    ComputeMonth(window, 3);
    return static_cast<Currency>(MonthOf(*Employee, static_cast<std::uint32_t>(year), 4)->Accident);
  };
  EXPECT_EQ(computeApril(2016), Currency(72));
  EXPECT_EQ(computeApril(2019), Currency(66.8));

  window.PageControl->setCurrentWidget(window.TSSalary);
  window.EAccidentalRate->setText(QStringLiteral("0,93"));
  window.PageControl->setCurrentWidget(window.TSContributions);
  EXPECT_EQ(computeApril(2016), Currency(37.2));
  window.BOK->click();
}

// A payer has one accident rate. Kowalski on the default and Nowak on an own
// 2,00 % of one payroll: saving Kowalski names who holds which; Nie goes
// back to his rate, and once it is 2,00 % too he is saved unasked. Lis,
// archival on 3,00 %, is no part of it.
TEST_F(EmployeeWndTest, SavingAnotherAccidentRateThanTheOtherEmployeesNamesWhoHoldsWhich)
{
  Zkdataspace::TPayroll payroll;
  const auto hire = [&payroll](const char* first, const char* last, double rate, bool archival) {
    TEmployee* employee = payroll.Employees->AddNewItem();
    employee->FirstName = QString::fromUtf8(first);
    employee->LastName = QString::fromUtf8(last);
    employee->Salary->AccidentRate.SetValue(rate);
    employee->Archival = archival;
    return employee;
  };
  TEmployee* kowalski = hire("Jan", "Kowalski", 0.0167, false);  // the default
  hire("Anna", "Nowak", 0.02, false);
  hire("Ewa", "Lis", 0.03, true);
  TEmployeeWnd& window = *EmployeeWnd();
  window.SetSourceObject(kowalski);
  window.EditObject(true);
  WindowKit::ShowForTest(window);
  QApplication::setActiveWindow(&window);
  Boxes.Answers = {IDNO};
  window.BOK->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(QString(Boxes.Calls[0].Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
            QStringLiteral("Płatnik składek ma jedną stawkę składki na ubezpieczenie wypadkowe dla "
                           "wszystkich swoich ubezpieczonych, a zatrudnieni mają w warunkach zatrudnienia różne "
                           "stawki:\n1,67 % (stawka z roku składkowego miesiąca): Kowalski Jan\n2,00 %: Nowak Anna\n"
                           "Składka wypadkowa każdego z nich jest obliczana według jego stawki. Zapisać zatrudnionego "
                           "mimo to?\nTak: zapisz; stawkę innego zatrudnionego popraw w jego oknie.\nNie: wróć do "
                           "stawki tego zatrudnionego."));
  // Enter saves: the employee is whole, and the other's rate may be the
  // wrong one.
  EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDYES);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.PageControl->currentWidget(), window.TSSalary);
  EXPECT_TRUE(window.EAccidentalRate->hasFocus());
  WindowKit::SaveScreenshot(window, "EmployeeWnd-back-to-the-accident-rate");

  window.EAccidentalRate->setText(QStringLiteral("2,00"));
  Boxes.Calls.clear();
  window.BOK->click();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(window.isVisible());
  EXPECT_DOUBLE_EQ(kowalski->Salary->AccidentRate, 0.02);
  window.SetSourceObject(nullptr);
}

TEST_F(EmployeeWndTest, TabMovesThroughThePersonEnterSavesAndEscapeCancels)
{
  TEmployeeWnd& window = Open();
  QApplication::setActiveWindow(&window);
  window.EmployeeFrame->EFirstName->setFocus();
  QTest::keyClick(window.EmployeeFrame->EFirstName, Qt::Key_Tab);
  EXPECT_TRUE(window.EmployeeFrame->ELastName->hasFocus());
  QTest::keyClick(window.EmployeeFrame->ELastName, Qt::Key_Tab);
  EXPECT_TRUE(window.EmployeeFrame->ENip->hasFocus());

  window.EmployeeFrame->ELastName->setText(QStringLiteral(" Nowak "));
  QTest::keyClick(window.EmployeeFrame->ENip, Qt::Key_Return);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(Employee->LastName.AsString(), QStringLiteral("Nowak"));

  Open();
  window.EmployeeFrame->ELastName->setText(QStringLiteral("Zięba"));
  Boxes.Answers = {IDYES};  // to drop the name typed
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(Employee->LastName.AsString(), QStringLiteral("Nowak"));
}

// The calculator button drops the salary calculators down: it is greyed, its
// tip saying why, only while neither program is there, and a missing one is
// greyed in the menu with its reason, as the main menu's calculators are.
// Decided each time the window is shown.
TEST_F(EmployeeWndTest, CalculatorButtonAndItsMenuAreGreyedWhileTheirProgramsAreMissing)
{
  RecordsTest::TCalculatorPrograms programs;
  const QString missing = QStringLiteral("Kalkulator nie jest zainstalowany: nie znaleziono jego programu.");
  const struct {
    bool Labour;
    bool Civil;
  } rows[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.Labour << row.Civil);
    programs.Put(cvtLSalary, QStringLiteral("umowa-o-prace"), row.Labour);
    programs.Put(cvtCSalary, QStringLiteral("umowy-cywilne"), row.Civil);
    TEmployeeWnd& window = Open();
    window.PageControl->setCurrentWidget(window.TSSalary);
    EXPECT_EQ(window.popLabor->isEnabled(), row.Labour);
    EXPECT_EQ(window.popCivil->isEnabled(), row.Civil);
    if (!row.Civil) {
      EXPECT_EQ(window.popCivil->toolTip(), missing);
    }
    EXPECT_EQ(window.BCalculator->isEnabled(), row.Labour || row.Civil);
    if (!row.Labour && !row.Civil) {
      EXPECT_EQ(window.BCalculator->toolTip(), missing) << "said once, without the programs' paths";
      WindowKit::SaveScreenshot(window, QStringLiteral("EmployeeWnd-NoCalculators"));
    } else {
      EXPECT_TRUE(window.BCalculator->toolTip().isEmpty());
    }
    window.hide();
  }
  EXPECT_TRUE(Boxes.Calls.empty());
}

TEST_F(EmployeeWndTest, CalculatorsMenuStartsTheSalaryCalculatorsAndRowsLightUpUnderTheMouse)
{
  RecordsTest::TCalculatorPrograms programs;
  programs.Put(cvtLSalary, QStringLiteral("umowa-o-prace"), true);
  TEmployeeWnd& window = Open();
  window.PageControl->setCurrentWidget(window.TSSalary);
  window.BCalculator->click();
  EXPECT_TRUE(window.CalculatorsMenu->isVisible());
  window.CalculatorsMenu->hide();
  SetCalcProgram(cvtLSalary, QStringLiteral("/nonexistent/zk-labour-calculator"));
  window.popLabor->trigger();
  ASSERT_EQ(Boxes.Calls.size(), 1u);  // no such program: said so
  EXPECT_FALSE(Boxes.Calls[0].Text.isEmpty());

  window.PageControl->setCurrentWidget(window.TSContributions);
  TSmartListItem* row = window.ContributionMonthsFrame->ListView()->Items()->Items(2);
  const QColor normal = row->Cells(1)->Color();
  window.ContributionMonthsFrame->ItemHoverStarted(row);
  EXPECT_EQ(row->Cells(1)->Color(), PayrollHoverColor());
  window.ContributionMonthsFrame->ItemHoverEnded(row);
  EXPECT_EQ(row->Cells(1)->Color(), normal);
  window.BCancel->click();
}

// Every page as the user chooses it, for either basis of employment,
// without pressing Alt first and after it: each push button and tab shown
// has a letter the user can see underlined ("j" hides its line in its tail),
// no two captions of the window share one ("ZUS / PIT" and the commuter box
// both start a word with "p"), and "Zapisz" and "Anuluj" keep theirs from
// page to page.
TEST_F(EmployeeWndTest, EveryPageShowsALetterOnEachButtonAndTab)
{
  InstallMnemonicAssigner();
  TEmployeeWnd& window = Open();
  for (const int basis : {0, 1})
    for (QWidget* page : {window.TSEmployee, window.TSSalary, window.TSContributions})
      for (const bool alt : {false, true}) {
        Pick(window, basis);
        window.PageControl->setCurrentWidget(page);
        if (alt) QTest::keyClick(&window, Qt::Key_Alt);
        SCOPED_TRACE(page->objectName().toStdString() + " basis " + std::to_string(basis) + (alt ? " Alt" : ""));
        for (QAbstractButton* button : window.findChildren<QPushButton*>()) {
          if (!button->isVisibleTo(&window) || button->text().isEmpty()) continue;
          const QChar letter = CaptionMnemonic(button->text());
          EXPECT_FALSE(letter.isNull() || letter == u'j') << button->text().toStdString();
        }
        for (int i = 0; i < window.PageControl->count(); ++i) {
          const QChar letter = CaptionMnemonic(window.PageControl->tabText(i));
          EXPECT_FALSE(letter.isNull() || letter == u'j') << window.PageControl->tabText(i).toStdString();
        }
        WindowKit::ExpectOwnAltLetters(window);
        EXPECT_EQ(window.BOK->text(), QStringLiteral("&Zapisz"));
        EXPECT_EQ(window.BCancel->text(), QStringLiteral("&Anuluj"));
      }
  RemoveMnemonicAssigner();
  window.BCancel->click();
}

}  // namespace
