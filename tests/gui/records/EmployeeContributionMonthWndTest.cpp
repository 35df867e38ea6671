// The month editor: live totals while typing, incidental items raising the
// bases at once, the computation with its question, Cancel undoing all,
// amounts kept in grosze, the months frame's rows, and the month's card
// printed and written as PDF.
#include "gui/records/EmployeeContributionMonthWnd.h"

#include "foundation/Clock.h"

#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/records/EmployeeContributionMonthsFrame.h"
#include "gui/records/IncidentalSalaryItemsFrame.h"
#include "tests/gui/records/KeptPrinting.h"
#include "tests/gui/records/PayrollTestSupport.h"
#include "printing/PrintingService.h"
#include "tests/printing/OutputTestSupport.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <initializer_list>

namespace {

using namespace PayrollTest;
using Zkdataspace::TEmployee;
using Zkdataspace::TEmployeeContributionMonth;

// The program's printing, opening nothing.
class TQuietPrintingService : public TPrintingService {
public:
  void OpenFile(const QString& path) override { Opened << path; }
  QStringList Opened;
};

class EmployeeContributionMonthWndTest : public TPayrollFixture {
protected:
  EmployeeContributionMonthWndTest()
    : Employee(MakeEmployee(QStringLiteral("Jan"), QStringLiteral("Kowalski"))), Month(MonthOf(*Employee, 2019, 10))
  {
    Month->GrossSalary = Currency(3000);
  }

  TEmployeeContributionMonthWnd& Open()
  {
    TEmployeeContributionMonthWnd& window = *EmployeeContributionMonthWnd();
    window.SetSourceObject(Month);
    window.EditObject(true);
    WindowKit::ShowForTest(window);
    QApplication::setActiveWindow(&window);
    return window;
  }
  // The label's amount with plain blanks.
  static QString Shown(const QLabel* label) { return Plain(label->text()); }
  // "OBLICZ..." with the answers given (Tak to the computation's question)
  // and Return on any other: the text of the second question asked (the FP
  // question) with plain blanks and line breaks; empty when none was.
  QString ComputeWithReturn(TEmployeeContributionMonthWnd& window, std::initializer_list<int> answers = {IDYES})
  {
    Boxes.Calls.clear();
    Boxes.Answers = answers;
    Boxes.PressReturn = true;
    window.BRecalculate->click();
    Boxes.PressReturn = false;
    if (Boxes.Calls.size() < 2) return {};
    return Plain(Boxes.Calls[1].Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  }
  void AddItem(TEmployeeContributionMonthWnd& window, const QString& amount)
  {
    window.IncidentalSalaryItemsFrame->BAdd->click();
    TSmartListItems* rows = window.IncidentalSalaryItemsFrame->ListView()->Items();
    rows->Items(rows->Count() - 1)->Cells(TIncidentalSalaryItemsFrame::AmountColumn)->SetEditorText(amount);
  }

  std::unique_ptr<TEmployee> Employee;
  TEmployeeContributionMonth* Month;
};

TEST_F(EmployeeContributionMonthWndTest, TypingUpdatesTheTotalsAtEachKeystrokeAndKeepsTheTypedText)
{
  TEmployeeContributionMonthWnd& window = Open();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Składniki wynagrodzenia za miesiąc październik 2019r."));
  EXPECT_EQ(Plain(window.EAmount->text()), QStringLiteral("3 000,00"));
  EXPECT_EQ(window.ECompensation->text(), QStringLiteral("0,00"));
  for (QWidget* page : {window.TSBaseItems, window.TSCalculatedItems}) {
    window.PageControl->setCurrentWidget(page);
    WindowKit::SaveScreenshot(window, QStringLiteral("EmployeeContributionMonthWnd-") + page->objectName());
    WindowKit::ExpectNoCutText(window);
  }
  WindowKit::ExpectFitsSmallScreen(window);
  WindowTest::ExpectKeysNameComponents(window, "EMPLOYEECONTRIBUTIONMONTHWND");

  window.ERetirementEmployee->setFocus();
  ASSERT_TRUE(window.ERetirementEmployee->hasFocus());
  window.ERetirementEmployee->clear();
  const struct {
    const char* Key;
    const char* Total;
    const char* TaxBasis;
    const char* HealthBasis;
    const char* Net;
  } steps[] = {{"2", "2,00", "2 998,00", "2 998,00", "2 998,00"},
               {"0", "20,00", "2 980,00", "2 980,00", "2 980,00"},
               {",", "20,00", "2 980,00", "2 980,00", "2 980,00"},
               {"5", "20,50", nullptr, "2 979,50", "2 979,50"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Key);
    QTest::keyClicks(window.ERetirementEmployee, QString::fromUtf8(step.Key));
    EXPECT_EQ(Shown(window.LTotalSocialEmployee), QString::fromUtf8(step.Total));
    if (step.TaxBasis != nullptr) {
      EXPECT_EQ(Shown(window.LTaxationBasis), QString::fromUtf8(step.TaxBasis));
    }
    EXPECT_EQ(Shown(window.LHealthBasis), QString::fromUtf8(step.HealthBasis));
    EXPECT_EQ(Shown(window.LNetAmount), QString::fromUtf8(step.Net));
  }
  EXPECT_EQ(window.ERetirementEmployee->text(), QStringLiteral("20,5"));  // as typed
  EXPECT_EQ(Month->RetirementEmployee, Currency(20.5));

  // Text that is no amount of grosze keeps the month's value and is refused
  // on "Zapisz"; an amount with its thousands typed is read whole.
  window.ECosts->setFocus();
  window.ECosts->setText(QStringLiteral("1 234,5"));
  EXPECT_EQ(Month->DeductibleCosts, Currency(1234.5));
  window.ECosts->setText(QStringLiteral("12,345"));
  window.EFp->setFocus();
  window.EFp->setText(QStringLiteral("abc"));
  EXPECT_EQ(window.ECosts->text(), QStringLiteral("12,345"));  // still shown, marked
  EXPECT_EQ(Month->DeductibleCosts, Currency(1234.5));
  EXPECT_EQ(Month->Fp, Currency());
  window.BOK->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("12,345")));
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.ECosts->hasFocus());
  window.ECosts->setText(QStringLiteral("250"));
  window.EFp->clear();
  window.BOK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(Month->DeductibleCosts, Currency(250));
  EXPECT_EQ(Month->Fp, Currency());
}

TEST_F(EmployeeContributionMonthWndTest, IncidentalItemRaisesTheBasesAtOnceAndItsTaxFlagOnlyTheTaxBase)
{
  TEmployeeContributionMonthWnd& window = Open();
  const QString social = Shown(window.LSocialBasis);
  const QString health = Shown(window.LHealthBasis);
  const QString income = Shown(window.LIncome);
  const QString employee = Shown(window.LTotalSocialEmployee);
  EXPECT_EQ(social, QStringLiteral("3 000,00"));
  AddItem(window, QStringLiteral("100,00"));
  EXPECT_EQ(Shown(window.LSocialBasis), QStringLiteral("3 100,00"));
  EXPECT_EQ(Shown(window.LHealthBasis), QStringLiteral("3 100,00"));
  EXPECT_EQ(Shown(window.LIncome), QStringLiteral("3 100,00"));
  EXPECT_EQ(Shown(window.LTaxationBasis), QStringLiteral("3 100,00"));
  EXPECT_EQ(Shown(window.LNetAmount), QStringLiteral("3 100,00"));
  EXPECT_EQ(Shown(window.LEmployerGrossAmount), QStringLiteral("3 100,00"));
  EXPECT_EQ(Shown(window.LTotalSocialEmployee), employee);  // nothing computed yet

  TSmartListItem* row = window.IncidentalSalaryItemsFrame->ListView()->Items()->Items(0);
  row->Cells(TIncidentalSalaryItemsFrame::TaxColumn)->SetEditorChecked(false);
  EXPECT_EQ(Shown(window.LIncome), income);
  EXPECT_EQ(Shown(window.LTaxationBasis), QStringLiteral("3 000,00"));
  EXPECT_EQ(Shown(window.LSocialBasis), QStringLiteral("3 100,00"));
  EXPECT_EQ(Shown(window.LHealthBasis), QStringLiteral("3 100,00"));
  EXPECT_EQ(Shown(window.LNetAmount), QStringLiteral("3 100,00"));
  (void)health;

  // The amount is kept in grosze: more decimals are refused, with the
  // reason as the cell's tip and a message on "Zapisz", and nothing else is
  // stored in their place.
  TSmartListCell* amount = row->Cells(TIncidentalSalaryItemsFrame::AmountColumn);
  amount->SetEditorText(QStringLiteral("500,005"));
  EXPECT_TRUE(amount->Invalid());
  EXPECT_TRUE(amount->InvalidReason().contains(QStringLiteral("500,005"))) << amount->InvalidReason().toStdString();
  const QModelIndex cellIndex = window.IncidentalSalaryItemsFrame->ListView()->model()->index(
      0, TIncidentalSalaryItemsFrame::AmountColumn);
  EXPECT_EQ(cellIndex.data(Qt::ToolTipRole).toString(), amount->InvalidReason());
  const std::size_t told = Boxes.Calls.size();
  window.BOK->click();
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(Boxes.Calls.size(), told + 1);
  EXPECT_TRUE(Boxes.Calls.back().Text.contains(QStringLiteral("500,005"))) << Boxes.Calls.back().Text.toStdString();
  EXPECT_EQ(Month->IncidentalItems->GetItem(0)->Amount, Currency(100));
  amount->SetEditorText(QStringLiteral("500,01"));
  EXPECT_FALSE(amount->Invalid());
  EXPECT_TRUE(cellIndex.data(Qt::ToolTipRole).toString().isEmpty());
  window.BOK->click();
  ASSERT_FALSE(window.isVisible());
  EXPECT_EQ(Month->IncidentalItems->GetItem(0)->Amount, Currency(500.01));
  EXPECT_FALSE(Month->IncidentalItems->GetItem(0)->InTaxBase);

  // The months frame shows the base plus every item, whatever its flags.
  Month->IncidentalItems->GetItem(0)->Amount = Currency(500);
  TEmployeeContributionMonthsFrame frame;
  frame.SetObjectList(Employee->Salary->Years->FindYear(2019)->Months);
  frame.RefreshRows();
  ASSERT_EQ(frame.GetItemCount(), 12);
  EXPECT_EQ(Plain(frame.ListView()->Items()->Items(9)->Values(1).AsString()), QStringLiteral("3 500,00"));
  EXPECT_EQ(frame.ListView()->Items()->Items(9)->Values(0).AsString(), QStringLiteral("10"));
}

// The health contribution is the employee's, both its parts: October 2019
// on 3 000,00, health base 3 000,00 - 292,80 - 45,00 - 73,50 = 2 588,70, 9 %
// = 232,98, of which 7,75 % = 200,62 deductible and 32,36 not. Each part
// has its row under "ZATRUDNIONY", none under "PRACODAWCA".
TEST_F(EmployeeContributionMonthWndTest, BothHealthPartsStandUnderTheEmployee)
{
  TEmployeeContributionMonthWnd& window = Open();
  Boxes.Answers = {IDYES};
  window.BRecalculate->click();
  ASSERT_EQ(window.PageControl->currentWidget(), window.TSCalculatedItems);
  EXPECT_EQ(Plain(window.EHealthDeductible->text()), QStringLiteral("200,62"));
  EXPECT_EQ(Plain(window.EHealthNonDeductible->text()), QStringLiteral("32,36"));
  const auto left = [&window](const QWidget* widget) { return widget->mapTo(&window, QPoint()).x(); };
  const auto* employeeColumn = window.findChild<QLabel*>(QStringLiteral("LEmployeeColumn"));
  const auto* employerColumn = window.findChild<QLabel*>(QStringLiteral("LEmployerColumn"));
  ASSERT_NE(employeeColumn, nullptr);
  ASSERT_NE(employerColumn, nullptr);
  for (const QWidget* part : {static_cast<QWidget*>(window.EHealthDeductible), static_cast<QWidget*>(window.EHealthNonDeductible)}) {
    SCOPED_TRACE(part->objectName().toStdString());
    EXPECT_EQ(left(part), left(window.ERetirementEmployee));
    EXPECT_LT(left(part) + part->width(), left(employerColumn));
  }
  EXPECT_LT(window.EHealthDeductible->y(), window.EHealthNonDeductible->y());
  for (const auto& [name, caption] : {std::pair{"LHealth", "Ubezp. zdrowotne odliczane od podatku:"},
                                      std::pair{"LHealthNonDeductible", "Ubezp. zdrowotne nieodliczane od podatku:"}}) {
    const auto* label = window.findChild<QLabel*>(QString::fromUtf8(name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(caption));
  }
  WindowKit::SaveScreenshot(window, "EmployeeContributionMonthWnd-health-under-the-employee");
  WindowKit::ExpectNoCutText(window);
  WindowKit::ExpectFitsSmallScreen(window);
  Boxes.Answers = {IDYES};  // to drop the computation
  window.BCancel->click();
  EXPECT_FALSE(window.isVisible());
}

// October 2019, no salary in the month nor in the terms, one item "Zwrot
// nadpłaty" of -500,00: the pay is below zero, so "OBLICZ..." computes
// nothing, every amount 0,00, and says so, naming the item.
TEST_F(EmployeeContributionMonthWndTest, AMonthPaidBelowZeroSaysWhyNothingIsComputed)
{
  Month->GrossSalary = Currency();
  Month->RetirementEmployee = Currency(48.8);  // left from before
  TEmployeeContributionMonthWnd& window = Open();
  AddItem(window, QStringLiteral("-500"));
  TSmartListItems* rows = window.IncidentalSalaryItemsFrame->ListView()->Items();
  rows->Items(0)->Cells(TIncidentalSalaryItemsFrame::TitleColumn)->SetEditorText(QStringLiteral("Zwrot nadpłaty"));
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  window.BRecalculate->click();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Plain(Boxes.Calls[1].Text),
            QStringLiteral("Wynagrodzenie brutto za ten miesiąc, -500,00 zł (składnik „Zwrot nadpłaty” -500,00 zł), "
                           "jest niższe od zera, więc podstawa składek i podatku jest poniżej zera i nic nie zostało "
                           "obliczone: składki, koszty uzyskania przychodu, zaliczka na podatek i składka zdrowotna "
                           "wynoszą 0,00 zł. Jeśli ujemny składnik koryguje wypłatę za wcześniejszy miesiąc, popraw "
                           "kwoty tamtego miesiąca."));
  for (TMoneyEdit* edit : {window.ECosts, window.ERetirementEmployee, window.ERetirementEmployer, window.EAccidental,
                           window.EFp, window.ETaxAmount, window.EHealthDeductible, window.EHealthNonDeductible,
                           window.ETaxDue})
    EXPECT_EQ(edit->text(), QStringLiteral("0,00")) << edit->objectName().toStdString();
  window.BOK->click();
  EXPECT_EQ(Month->RetirementEmployee, Currency());
  EXPECT_EQ(Month->GetEmployerContributions(), Currency());

  // With a salary the negative item only lowers the bases: 3 000,00 -
  // 500,00, retirement 2 500,00 x 9,76 % = 244,00, and nothing to say.
  Month->GrossSalary = Currency(3000);
  Open();
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  window.BRecalculate->click();
  EXPECT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Plain(window.ERetirementEmployee->text()), QStringLiteral("244,00"));
  window.BOK->click();
}

TEST_F(EmployeeContributionMonthWndTest, MonthWithoutBaseSalaryTakesItFromTheTermsWhenComputed)
{
  Month->GrossSalary = Currency();
  Employee->Salary->GrossSalary = Currency(4200);
  TEmployeeContributionMonthWnd& window = Open();
  EXPECT_TRUE(window.EAmount->text().isEmpty());
  for (TMoneyEdit* edit : {window.ECompensation, window.ECosts, window.ETaxDue})
    EXPECT_EQ(edit->text(), QStringLiteral("0,00")) << edit->objectName().toStdString();
  Boxes.Answers = {IDYES};
  window.BRecalculate->click();
  EXPECT_EQ(Plain(window.EAmount->text()), QStringLiteral("4 200,00"));
  EXPECT_TRUE(window.ECosts->hasFocus());
  window.BOK->click();
  EXPECT_EQ(Month->GrossSalary, Currency(4200));
}

// Text that is no amount or no date is refused by "Zapisz" with the caption
// of its row, also in the row's second column, and nothing is stored.
TEST_F(EmployeeContributionMonthWndTest, BadTextIsRefusedNamingTheRowEvenInTheSecondColumn)
{
  Month->AdvancePaymentDate = EncodeDate(2019, 11, 20);
  TEmployeeContributionMonthWnd& window = Open();
  struct TCase {
    const char* Name;
    std::function<void()> Spoil;
    std::function<void()> Mend;
    const char* Row;
  } cases[] = {
      {"employer's retirement", [&] { window.ERetirementEmployer->setText(QStringLiteral("12x")); },
       [&] { window.ERetirementEmployer->setText(QStringLiteral("0,00")); }, "Ubezp. emerytalne"},
      {"date paid", [&] { window.TaxPaymentDateFrame->EDate->setText(QStringLiteral("32.11.2019")); },
       [&] { window.TaxPaymentDateFrame->EDate->setText(QStringLiteral("20.11.2019")); },
       "Należna zaliczka / data wpłaty do US"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Boxes.Calls.clear();
    c.Spoil();
    window.BOK->click();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8(c.Row))) << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(static_cast<TDateTime>(Month->AdvancePaymentDate), EncodeDate(2019, 11, 20));
    c.Mend();
  }
  window.BCancel->click();
}

TEST_F(EmployeeContributionMonthWndTest, ComputeAsksFirstAndCancelLeavesTheMonthAsItWas)
{
  Month->RetirementEmployee = Currency(1);
  TEmployeeContributionMonth before;
  before.Assign(Month, false);
  TEmployeeContributionMonthWnd& window = Open();
  AddItem(window, QStringLiteral("100"));

  Boxes.Answers = {IDNO};
  window.BRecalculate->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Ta operacja obliczy wynagrodzenie zatrudnionego za ten miesiąc "
                                                "opierając się na wprowadzonych parametrach. Kontynuować?"));
  EXPECT_EQ(Month->RetirementEmployee, Currency(1));
  EXPECT_EQ(window.PageControl->currentWidget(), window.TSBaseItems);

  Boxes.Answers = {IDYES};
  window.BRecalculate->click();
  EXPECT_EQ(window.PageControl->currentWidget(), window.TSCalculatedItems);
  EXPECT_NE(Month->RetirementEmployee, Currency(1));
  EXPECT_EQ(Plain(window.ERetirementEmployee->text()),
            Plain(QString::fromUtf8(CurrToDisplayStr(Month->RetirementEmployee, 2, true, false))));

  // Escape asks before the computed month is dropped, No by default.
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  QTest::keyClick(&window, Qt::Key_Escape);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
  EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
  EXPECT_TRUE(window.isVisible());
  EXPECT_NE(Month->RetirementEmployee, Currency(1));

  Boxes.Answers = {IDYES};
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(Month->RetirementEmployee, Currency(1));
  EXPECT_EQ(Month->IncidentalItems->GetCount(), 0);
  EXPECT_EQ(Month->AdvanceDue, before.AdvanceDue);
  EXPECT_EQ(Month->GetNetPay(), before.GetNetPay());
}

// The window placed low on the screen grows where the note that the month
// no longer holds its computation comes: it moves up, its buttons kept on
// the screen.
TEST_F(EmployeeContributionMonthWndTest, GrownByANoteLowOnTheScreenItMovesUpToKeepItsButtonsOnIt)
{
  TEmployeeContributionMonthWnd& window = Open();
  Boxes.Answers = {IDYES};
  window.BRecalculate->click();
  ASSERT_TRUE(window.LStateNote->isHidden());
  window.PageControl->setCurrentWidget(window.TSBaseItems);
  const QRect free = window.screen()->availableGeometry();
  const int before = window.frameGeometry().height();
  ASSERT_LT(before + 40, free.height());
  window.move(window.x(), free.bottom() + 1 - before);
  ASSERT_EQ(window.frameGeometry().bottom(), free.bottom());

  window.EAmount->setFocus();
  window.EAmount->selectAll();
  QTest::keyClicks(window.EAmount, QStringLiteral("3100"));
  ASSERT_TRUE(window.LStateNote->isVisible());
  ASSERT_GT(window.frameGeometry().height(), before);
  EXPECT_LE(window.frameGeometry().bottom(), free.bottom());
  EXPECT_GE(window.frameGeometry().top(), free.top());
  EXPECT_LE(window.BOK->mapToGlobal(QPoint(0, window.BOK->height())).y(), free.bottom());
  Boxes.Answers = {IDYES};
  window.BCancel->click();
}

TEST_F(EmployeeContributionMonthWndTest, MonthWithoutRulesIsRefusedWithThePeriodTheProgramHas)
{
  const TPinnedClock clock(EncodeDate(2026, 1, 15));
  auto later = MakeEmployee(QStringLiteral("Anna"), QStringLiteral("Nowak"), 2026);
  Month = MonthOf(*later, 2026, 1);
  Month->GrossSalary = Currency(3000);
  TEmployeeContributionMonthWnd& window = Open();
  Boxes.Answers = {IDYES};
  window.BRecalculate->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);  // no question: the refusal alone
  EXPECT_EQ(Boxes.Calls[0].Text,
            QStringLiteral("Program zawiera przepisy płacowe (stawki składek ZUS, roczny limit podstawy składek "
                           "emerytalnej i rentowej, koszty uzyskania przychodu, kwotę zmniejszającą podatek i próg "
                           "podatkowy) tylko za okres od 01.2014 do 12.2019. Wynagrodzenia za miesiąc 01.2026 nie "
                           "można obliczyć."));
  EXPECT_EQ(Month->RetirementEmployee, Currency());
  EXPECT_EQ(Month->DeductibleCosts, Currency());
  EXPECT_EQ(window.PageControl->currentWidget(), window.TSBaseItems);
  window.BCancel->click();
}

// October of 15 000 after nine such months of 2019: 142 950 - 135 000 leaves
// 7 950 of the yearly limit, and the window and the card show that base, not
// the 15 000 that sickness, accident, FP and FGŚP still take.
TEST_F(EmployeeContributionMonthWndTest, PastTheYearlyLimitTheSocialBasisIsTheOneCharged)
{
  for (std::uint32_t m = 1; m <= 9; ++m) {
    MonthOf(*Employee, 2019, m)->GrossSalary = Currency(15000);
    MonthOf(*Employee, 2019, m)->Compute();
  }
  Month->GrossSalary = Currency(15000);
  TEmployeeContributionMonthWnd& window = Open();
  EXPECT_EQ(Shown(window.LSocialBasis), QStringLiteral("7 950,00"));
  Boxes.Answers = {IDYES};
  window.BRecalculate->click();
  EXPECT_EQ(Plain(window.ERetirementEmployee->text()), QStringLiteral("775,92"));
  EXPECT_EQ(Shown(window.LSocialBasis), QStringLiteral("7 950,00"));
  EXPECT_EQ(Plain(window.LSocialBasis->toolTip()),
            QStringLiteral("Podstawa składek emerytalnej i rentowej ograniczona rocznym limitem. Składki chorobowa, "
                           "wypadkowa, FP i FGŚP są liczone od 15 000,00."));
  WindowKit::SaveScreenshot(window, "EmployeeContributionMonthWnd-past-the-yearly-limit");
  QStringList card;
  window.MakePrintScript(card);
  const QString markup = Plain(card.join(u'\n'));
  EXPECT_TRUE(markup.contains(QStringLiteral("Podstawa obliczenia składki na ubezp. społ.:</tcell><tcell "
                                             "class=\"rightcell\"><text valign=\"middle\">7 950,00")))
      << markup.toStdString();

  // Below the limit the base is the whole one, with no hint.
  window.BCancel->click();
  Month = MonthOf(*Employee, 2019, 9);
  Open();
  EXPECT_EQ(Shown(window.LSocialBasis), QStringLiteral("15 000,00"));
  EXPECT_TRUE(window.LSocialBasis->toolTip().isEmpty());
  window.BCancel->click();
}

// Half time at 1 050 zł in March 2018, below the minimum wage of 2 100 zł:
// the computation leaves FP at 0 and the window says why and when to type
// it; FP typed in, or FP not charged by the terms, needs no note.
TEST_F(EmployeeContributionMonthWndTest, FpBelowTheMinimumWageIsZeroAndTheWindowSaysWhy)
{
  auto halfTime = MakeEmployee(QStringLiteral("Ewa"), QStringLiteral("Lis"), 2018);
  Month = MonthOf(*halfTime, 2018, 3);
  Month->GrossSalary = Currency(1050);
  TEmployeeContributionMonthWnd& window = Open();
  EXPECT_TRUE(window.LFpNote->isHidden());  // nothing computed yet, which the window says
  EXPECT_TRUE(window.LStateNote->isVisible());
  window.PageControl->setCurrentWidget(window.TSCalculatedItems);
  ExpectNotesLaidOut(window);
  Boxes.Answers = {IDYES};
  window.BRecalculate->click();
  EXPECT_TRUE(window.LStateNote->isHidden());
  EXPECT_EQ(window.EFp->text(), QStringLiteral("0,00"));
  EXPECT_EQ(Plain(window.EFgsp->text()), QStringLiteral("1,05"));
  EXPECT_EQ(Shown(window.LEmployerGrossAmount), QStringLiteral("1 240,68"));  // 1 050 + 102,48 + 68,25 + 18,90 + 1,05
  ASSERT_FALSE(window.LFpNote->isHidden());
  EXPECT_EQ(Plain(window.LFpNote->text()),
            QStringLiteral("Składka na FP nie jest należna: wynagrodzenie za ten miesiąc, 1 050,00 zł (przed "
                           "potrąceniem za dni nieobecności), jest niższe od minimalnego wynagrodzenia w tym "
                           "miesiącu (2 100,00 zł). Jeśli miesiąc był rozpoczęty lub zakończony w trakcie, a "
                           "wynagrodzenie za cały miesiąc osiąga minimalne, albo pracownik był w pierwszym roku "
                           "pracy przed 2017 r. (80 % minimum), składka jest należna: „OBLICZ...” o nią zapyta, gdy "
                           "wynagrodzenie za cały miesiąc z tego roku (z zapisanego miesiąca albo z obecnych "
                           "warunków zatrudnienia) osiąga minimalne; w innym razie trzeba je wpisać."));
  WindowKit::SaveScreenshot(window, "EmployeeContributionMonthWnd-fp-below-the-minimum-wage");
  WindowKit::ExpectNoCutText(window);
  WindowKit::ExpectFitsSmallScreen(window);
  ExpectNotesLaidOut(window);
  const int withNote = window.height();

  // A month not worked whole: the FP is typed and the note goes, and so
  // does its room.
  window.EFp->setFocus();
  window.EFp->clear();
  QTest::keyClicks(window.EFp, QStringLiteral("12,34"));
  EXPECT_EQ(Month->Fp, Currency(12.34));
  EXPECT_TRUE(window.LFpNote->isHidden());
  ExpectNotesLaidOut(window);
  EXPECT_LT(window.height(), withNote);
  WindowKit::SaveScreenshot(window, "EmployeeContributionMonthWnd-fp-typed-no-note");
  EXPECT_EQ(Shown(window.LEmployerGrossAmount), QStringLiteral("1 253,02"));
  window.BOK->click();
  EXPECT_EQ(Month->Fp, Currency(12.34));

  // Terms without FP: nothing to explain.
  halfTime->Salary->FpContribution = false;
  Month->Fp = Currency();
  Open();
  EXPECT_TRUE(window.LFpNote->isHidden());
  window.BCancel->click();
}

// A month, its terms when it was paid and computed, the FP the book then
// holds, and the terms as they stand now.
struct TFpMonthCase {
  const char* Name;
  std::uint32_t Year, Month;
  double TermsThen, Gross, Deduction;
  double HeldFp;  // set after the computation under the terms then; < 0: as computed
  double TermsNow;
  double Computed;  // the store's computation now
  int Asked;        // the FP question's default button; 0: none asked
  double Entered;   // "OBLICZ..." now, every question answered by Enter
};

// FP 2,45 % of the base; minimum wage 2 000,00 in 2017, 2 100,00 in 2018. The
// FP is due where the month's own pay (before the deduction for absence)
// reaches the minimum; the terms as they stand now never stand in for it
// unasked.
//   WholeMonthThenARaise: January 2018 paid 2 099,99, below 2 100,00, no
//     FP; terms raised to 2 100,00: still none (2 099,99 x 2,45 % = 51,45
//     only if the raise stood in); asked, Enter keeps the book's 0,00.
//   HalfTimeRaisedLater: March 2017 at half time 1 000,00, none; terms
//     raised to 2 000,00: asked, Enter keeps 0,00 (1 000,00 x 2,45 % =
//     24,50 only if the raise stood in).
//   EndedMidwayTermsLowered: June 2017, terms 3 200,00, ended half-way:
//     1 600,00 paid, as a whole month 3 200,00, FP 1 600,00 x 2,45 % =
//     39,20 in the book; terms lowered to 1 500,00 later: the computation
//     alone gives 0,00, the question keeps 39,20 with Enter (the month paid
//     above today's terms was paid under other terms).
//   SickMonth: May 2017 at 2 000,00 less 7/30 for sick days (466,67): own
//     pay 2 000,00, FP 1 533,33 x 2,45 % = 37,566... -> 37,57; nothing asked.
//   BegunMidMonth: January 2017, terms 3 200,00, begun on the 16th: 3 200,00
//     / 168 h x 96 h = 1 828,57, the book's FP 1 828,57 x 2,45 % = 44,80;
//     the computation alone gives 0,00 (its own pay is below 2 000,00),
//     the question keeps 44,80 with Enter.
//   HalfTimeBegunMidMonth: January 2017, half time 1 000,00 begun on the
//     16th: 500,00, FP 12,25 (500,00 x 2,45 %) typed; as a whole month
//     1 000,00 is below the minimum too: Enter lets it go, 0,00.
//   NewHireTermsCleared: March 2017, a new hire at 2 100,00 a month begun
//     mid-way: 1 050,00 paid, FP 1 050,00 x 2,45 % = 25,725 -> 25,73 as the
//     user said; the salary then cleared from her terms: the computation
//     alone gives 0,00, the question keeps 25,73 with Enter (the terms say
//     nothing of what a whole month paid).
const TFpMonthCase FpMonthCases[] = {
    {"WholeMonthThenARaise", 2018, 1, 2099.99, 2099.99, 0, -1, 2100, 0, IDNO, 0},
    {"HalfTimeRaisedLater", 2017, 3, 1000, 1000, 0, -1, 2000, 0, IDNO, 0},
    {"EndedMidwayTermsLowered", 2017, 6, 3200, 1600, 0, 39.20, 1500, 0, IDNO, 39.20},
    {"SickMonth", 2017, 5, 2000, 2000, 466.67, -1, 2000, 37.57, 0, 37.57},
    {"BegunMidMonth", 2017, 1, 3200, 1828.57, 0, 44.80, 3200, 0, IDYES, 44.80},
    {"HalfTimeBegunMidMonth", 2017, 1, 1000, 500, 0, 12.25, 1000, 0, IDYES, 0},
    {"NewHireTermsCleared", 2017, 3, 2100, 1050, 0, 25.73, 0, 0, IDNO, 25.73},
};

TEST_F(EmployeeContributionMonthWndTest, FpByTheMonthsOwnPayComputedWithEnterAndBackedOutOf)
{
  for (const TFpMonthCase& row : FpMonthCases) {
    SCOPED_TRACE(row.Name);
    const auto made = [&row] {
      auto employee = MakeEmployee(QStringLiteral("Ewa"), QStringLiteral("Lis"), row.Year);
      employee->Salary->GrossSalary = Currency(row.TermsThen);
      TEmployeeContributionMonth& month = *MonthOf(*employee, row.Year, row.Month);
      month.GrossSalary = Currency(row.Gross);
      month.GrossDeductions = Currency(row.Deduction);
      month.Compute();
      if (row.HeldFp >= 0) month.Fp = Currency(row.HeldFp);
      employee->Salary->GrossSalary = Currency(row.TermsNow);
      return employee;
    };
    auto computed = made();
    TEmployeeContributionMonth& alone = *MonthOf(*computed, row.Year, row.Month);
    alone.Compute();
    EXPECT_EQ(alone.Fp, Currency(row.Computed));

    auto entered = made();
    Month = MonthOf(*entered, row.Year, row.Month);
    TEmployeeContributionMonthWnd& window = Open();
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    Boxes.PressReturn = true;
    window.BRecalculate->click();
    Boxes.PressReturn = false;
    ASSERT_EQ(Boxes.Calls.size(), row.Asked == 0 ? 1u : 2u);
    if (row.Asked != 0) {
      EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[1].Flags), row.Asked);
    }
    window.BOK->click();
    EXPECT_EQ(Month->Fp, Currency(row.Entered));

    // Anuluj (Escape) on the FP question backs out of "OBLICZ...": the
    // month keeps the FP it held, whatever the question's default.
    if (row.Asked == 0) continue;
    auto backedOut = made();
    Month = MonthOf(*backedOut, row.Year, row.Month);
    const Currency held = Month->Fp;
    Open();
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES, IDCANCEL};
    window.BRecalculate->click();
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(Boxes.Calls[1].Flags & MB_BUTTONMASK, MB_YESNOCANCEL);
    window.BOK->click();
    EXPECT_EQ(Month->Fp, held);
  }
}

// The half-time month begun mid-way holding a typed 12,25: the question
// names the figures, says why Enter lets the FP go, and each answer says
// what it does.
TEST_F(EmployeeContributionMonthWndTest, TheHeldFpQuestionFitsTheMonth)
{
  auto halfTime = MakeEmployee(QStringLiteral("Ewa"), QStringLiteral("Lis"), 2017);
  halfTime->Salary->GrossSalary = Currency(1000);
  Month = MonthOf(*halfTime, 2017, 1);
  Month->GrossSalary = Currency(500);
  Month->Compute();
  Month->Fp = Currency(12.25);
  TEmployeeContributionMonthWnd& window = Open();
  EXPECT_EQ(ComputeWithReturn(window),
            QStringLiteral("W tym miesiącu jest składka na FP 12,25 zł, równa 2,45 % podstawy 500,00 zł. "
                           "Wynagrodzenie za ten miesiąc, 500,00 zł, jest niższe od minimalnego wynagrodzenia w "
                           "tym miesiącu (2 000,00 zł), więc obliczenie da FP 0,00 zł. Zastąpić tę składkę?\n"
                           "Wynagrodzenie miesięczne z obecnych warunków zatrudnienia, 1 000,00 zł, też jest niższe "
                           "od minimalnego, więc składka na FP nie jest należna także w miesiącu rozpoczętym lub zakończonym "
                           "w trakcie, chyba że warunki zatrudnienia były wtedy inne. Odpowiedź domyślna (Enter): "
                           "Tak.\nTak: FP będzie równe 0,00 zł.\nNie: FP zostanie równe 12,25 zł."));
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[1].Flags), IDYES);
  EXPECT_EQ(window.EFp->text(), QStringLiteral("0,00"));
  EXPECT_FALSE(window.LFpNote->isHidden());
  window.BOK->click();
  EXPECT_EQ(Month->Fp, Currency());

  // Before 2017 a first year's employee paid 80 % of the minimum (1 480,00
  // of 1 850,00 in 2016) owed FP: 1 500,00 x 2,45 % = 36,75 typed stays.
  auto firstYear = MakeEmployee(QStringLiteral("Ola"), QStringLiteral("Nowa"), 2016);
  firstYear->Salary->GrossSalary = Currency(1500);
  Month = MonthOf(*firstYear, 2016, 4);
  Month->Compute();
  Month->Fp = Currency(36.75);
  Open();
  EXPECT_TRUE(ComputeWithReturn(window).contains(QStringLiteral(
      "już od 80 % minimalnego wynagrodzenia (1 480,00 zł), a wynagrodzenie za ten miesiąc je osiąga. Odpowiedź "
      "domyślna (Enter): Nie.")));
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[1].Flags), IDNO);
  window.BOK->click();
  EXPECT_EQ(Month->Fp, Currency(36.75));
}

// A new employee's first month, begun mid-way and never computed: January
// 2017, terms of 2 000,00, 1 172,65 paid, below the minimum of 2 000,00
// that the terms reach. "OBLICZ..." asks whether the month was worked in
// part, naming the figures, and Enter (Tak: the terms reach the minimum)
// charges 1 172,65 x 2,45 % = 28,729925 -> 28,73. The employer then pays
// 114,45 + 76,22 + 21,11 (1,80 %) + 28,73 + 1,17 = 241,68, 1 414,33 with the
// pay. Computed again, Enter keeps the 28,73; once the user said Nie, Enter
// keeps 0,00.
TEST_F(EmployeeContributionMonthWndTest, ANewEmployeesFirstMonthIsChargedFpWithEnter)
{
  auto newcomer = MakeEmployee(QStringLiteral("Zofia"), QStringLiteral("Nowa"), 2017);
  newcomer->Salary->GrossSalary = Currency(2000);
  Month = MonthOf(*newcomer, 2017, 1);
  Month->GrossSalary = Currency(1172.65);
  TEmployeeContributionMonthWnd& window = Open();
  EXPECT_EQ(ComputeWithReturn(window),
            QStringLiteral("Wynagrodzenie za ten miesiąc, 1 172,65 zł (przed potrąceniem za dni nieobecności, ze "
                           "składnikami w podstawie składek), jest niższe od minimalnego wynagrodzenia w tym "
                           "miesiącu (2 000,00 zł), a wynagrodzenie miesięczne z obecnych warunków zatrudnienia, "
                           "2 000,00 zł, je osiąga. Składka na FP jest należna, gdy wynagrodzenie za cały miesiąc "
                           "według warunków zatrudnienia z tego miesiąca osiąga minimalne; przy niepełnym wymiarze "
                           "czasu pracy minimalne wynagrodzenie nie jest zmniejszane. Czy miesiąc był rozpoczęty lub "
                           "zakończony w trakcie, a za cały miesiąc według ówczesnych warunków wynagrodzenie "
                           "osiągałoby 2 000,00 zł?\nTak: składka na FP jest należna od podstawy 1 172,65 zł i "
                           "wyniesie 28,73 zł.\nNie: miesiąc był przepracowany w całości za tę kwotę albo za cały "
                           "miesiąc wynagrodzenie byłoby niższe od minimalnego (np. w niepełnym wymiarze czasu pracy "
                           "albo przed podwyżką), także gdy miesiąc był rozpoczęty lub zakończony w trakcie: FP "
                           "wyniesie 0,00 zł.\nMiesiąc nie był dotąd obliczany, a wynagrodzenie za cały miesiąc z "
                           "tego czasu osiąga minimalne (jak w pierwszym miesiącu nowego zatrudnionego, "
                           "rozpoczętym w trakcie), więc odpowiedź domyślna (Enter): Tak."));
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[1].Flags), IDYES);
  EXPECT_EQ(window.EFp->text(), QStringLiteral("28,73"));
  EXPECT_EQ(Shown(window.LEmployerGrossAmount), QStringLiteral("1 414,33"));
  EXPECT_TRUE(window.LFpNote->isHidden());
  window.BOK->click();
  EXPECT_EQ(Month->Fp, Currency(28.73));

  const struct {
    const char* Name;
    int Answer;  // to the FP question; 0: Return
    int Default;
    const char* Reason;
    const char* Fp;
  } again[] = {
      {"HoldingItsFp", 0, IDYES, "Miesiąc ma już składkę na FP, więc odpowiedź domyślna (Enter): Tak.", "28,73"},
      {"ToldNie", IDNO, IDYES, "Miesiąc ma już składkę na FP, więc odpowiedź domyślna (Enter): Tak.", "0,00"},
      {"ComputedWithout", 0, IDNO, "Miesiąc był już obliczony bez składki na FP, więc odpowiedź domyślna (Enter): Nie.",
       "0,00"},
  };
  for (const auto& step : again) {
    SCOPED_TRACE(step.Name);
    Open();
    const QString text = step.Answer == 0 ? ComputeWithReturn(window) : ComputeWithReturn(window, {IDYES, step.Answer});
    EXPECT_TRUE(text.endsWith(QString::fromUtf8(step.Reason))) << text.toStdString();
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[1].Flags), step.Default);
    EXPECT_EQ(window.EFp->text(), QString::fromUtf8(step.Fp));
    window.BOK->click();
  }
}

// Half time at 1 000,00 begun mid-March 2017: 500,00 paid, 12,25 (500,00 x
// 2,45 %) in the book; April and May paid 1 000,00 whole; the terms raised
// to 2 000,00 later. As a whole month March paid 1 000,00, below the minimum
// of 2 000,00 (not halved for half time): no FP. The raise is no figure of
// 2017's: the question names April's whole month, which shows it did not
// reach the minimum, and asks whether to replace the held FP: Enter gives
// 0,00, and so does the truthful Tak.
TEST_F(EmployeeContributionMonthWndTest, AHalfTimeMonthBegunMidwayRaisedLaterOwesNoFp)
{
  for (const bool pressReturn : {false, true}) {
    SCOPED_TRACE(pressReturn);  // Tak, or Return on the default
    auto halfTime = MakeEmployee(QStringLiteral("Ewa"), QStringLiteral("Lis"), 2017);
    halfTime->Salary->GrossSalary = Currency(1000);
    for (const std::uint32_t whole : {4u, 5u}) {
      MonthOf(*halfTime, 2017, whole)->GrossSalary = Currency(1000);
      MonthOf(*halfTime, 2017, whole)->Compute();
    }
    Month = MonthOf(*halfTime, 2017, 3);
    Month->GrossSalary = Currency(500);
    Month->Compute();
    Month->Fp = Currency(12.25);
    halfTime->Salary->GrossSalary = Currency(2000);
    TEmployeeContributionMonthWnd& window = Open();
    const QString text = pressReturn ? ComputeWithReturn(window) : ComputeWithReturn(window, {IDYES, IDYES});
    EXPECT_EQ(text, QStringLiteral(
        "W tym miesiącu jest składka na FP 12,25 zł, równa 2,45 % podstawy 500,00 zł. Wynagrodzenie za ten "
        "miesiąc, 500,00 zł, jest niższe od minimalnego wynagrodzenia w tym miesiącu (2 000,00 zł), więc "
        "obliczenie da FP 0,00 zł. Zastąpić tę składkę?\nWynagrodzenie za kwiecień 2017 r., 1 000,00 zł, też "
        "jest niższe od minimalnego, a nie niższe niż za ten miesiąc: według zapisanych miesięcy cały miesiąc był "
        "wtedy opłacany poniżej minimalnego wynagrodzenia, więc składka na FP nie jest należna także wtedy, gdy "
        "ten miesiąc był rozpoczęty lub zakończony w trakcie. Odpowiedź domyślna (Enter): Tak.\nTak: FP będzie "
        "równe 0,00 zł.\nNie: FP zostanie równe 12,25 zł."));
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[1].Flags), IDYES);
    EXPECT_EQ(window.EFp->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(window.LFpNote->isHidden());
    window.BOK->click();
    EXPECT_EQ(Month->Fp, Currency());
  }
}

// The turner paid 3 200,00 a month in 2017 and 3 500,00 in 2018, his terms
// still at 3 200,00: May 2018, ended half-way at 1 750,00, is asked about
// with 2018's whole month, June's 3 500,00, never today's terms; Enter
// charges 1 750,00 x 2,45 % = 42,875 -> 42,88.
TEST_F(EmployeeContributionMonthWndTest, TheFpQuestionNamesAWholeMonthOfTheMonthsOwnYear)
{
  auto turner = MakeEmployee(QStringLiteral("Adam"), QStringLiteral("Tokarski"), 2017);
  turner->Salary->GrossSalary = Currency(3200);
  turner->Salary->Years->AddNewItem()->Year = 2018u;
  for (const std::uint32_t month : {4u, 6u}) {
    MonthOf(*turner, 2017, month)->GrossSalary = Currency(3200);
    MonthOf(*turner, 2018, month)->GrossSalary = Currency(3500);
  }
  Month = MonthOf(*turner, 2018, 5);
  Month->GrossSalary = Currency(1750);
  TEmployeeContributionMonthWnd& window = Open();
  const QString text = ComputeWithReturn(window);
  EXPECT_TRUE(text.startsWith(QStringLiteral(
      "Wynagrodzenie za ten miesiąc, 1 750,00 zł (przed potrąceniem za dni nieobecności, ze składnikami w "
      "podstawie składek), jest niższe od minimalnego wynagrodzenia w tym miesiącu (2 100,00 zł), a "
      "wynagrodzenie miesięczne zapisane za czerwiec 2018 r., 3 500,00 zł, je osiąga.")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("3 200,00"))) << text.toStdString();
  EXPECT_EQ(window.EFp->text(), QStringLiteral("42,88"));
  window.BOK->click();
  EXPECT_EQ(Month->Fp, Currency(42.88));
}

// A new hire's half month of March 2017 (1 050,00 of 2 100,00), FP 25,73
// (1 050,00 x 2,45 % = 25,725) charged as the user said; her salary then
// cleared from the terms. The question says the terms hold no salary, so
// the program cannot tell, and Enter keeps 25,73.
TEST_F(EmployeeContributionMonthWndTest, TermsWithoutASalaryKeepTheMonthsFpAndSaySo)
{
  auto newcomer = MakeEmployee(QStringLiteral("Zofia"), QStringLiteral("Nowa"), 2017);
  newcomer->Salary->GrossSalary = Currency(2100);
  Month = MonthOf(*newcomer, 2017, 3);
  Month->GrossSalary = Currency(1050);
  Month->Compute();
  Month->Fp = Currency(25.73);
  newcomer->Salary->GrossSalary = Currency();
  TEmployeeContributionMonthWnd& window = Open();
  EXPECT_EQ(ComputeWithReturn(window),
            QStringLiteral("W tym miesiącu jest składka na FP 25,73 zł, równa 2,45 % podstawy 1 050,00 zł. "
                           "Wynagrodzenie za ten miesiąc, 1 050,00 zł, jest niższe od minimalnego wynagrodzenia w "
                           "tym miesiącu (2 000,00 zł), więc obliczenie da FP 0,00 zł. Zastąpić tę składkę?\n"
                           "Obecne warunki zatrudnienia nie mają wynagrodzenia, więc program nie może ocenić, czy "
                           "wynagrodzenie za cały ten miesiąc (np. rozpoczęty lub zakończony w trakcie) osiągało "
                           "minimalne i składka była należna. Odpowiedź domyślna (Enter): Nie.\n"
                           "Tak: FP będzie równe 0,00 zł.\nNie: FP zostanie równe 25,73 zł."));
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[1].Flags), IDNO);
  EXPECT_EQ(window.EFp->text(), QStringLiteral("25,73"));
  WindowKit::SaveScreenshot(window, "EmployeeContributionMonthWnd-fp-kept-under-terms-without-salary");
  window.BOK->click();
  EXPECT_EQ(Month->Fp, Currency(25.73));
}

TEST_F(EmployeeContributionMonthWndTest, TheMonthsCardIsPrintedAndWrittenAsPdf)
{
  auto* printing = new TKeptPrinting;
  printing->PdfPath = QStringLiteral("/tmp/karta.pdf");
  auto previous = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(printing));
  TEmployeeContributionMonthWnd& window = Open();
  window.ECosts->setText(QStringLiteral("250"));
  window.BPrint->click();
  window.BPreview->click();
  window.BPdf->click();
  EXPECT_FALSE(printing->Printed.isEmpty());
  EXPECT_EQ(printing->Previewed, printing->Printed);
  EXPECT_EQ(printing->Saved, printing->Printed);
  EXPECT_EQ(printing->Opened, QStringList{"/tmp/karta.pdf"});

  // The card laid out on PDF pages reads back with the employee and month.
  const QString text = PdfTextOf(printing->Printed, false);
  EXPECT_TRUE(text.contains(QStringLiteral("Jan Kowalski"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Karta przychodów pracownika za miesiąc październik 2019r.")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("250,00"))) << text.toStdString();
  window.BCancel->click();
  SetDocumentPrinting(std::move(previous));
}

TEST_F(EmployeeContributionMonthWndTest, TheMonthsCardGoesToThePrinterAndIntoThePdfFileChosen)
{
  TFakePrinterInPlace printer;
  auto* printing = new TQuietPrintingService;
  auto previous = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(printing));
  TestSupport::TScriptedFileDialogs files;
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("karta.pdf"));
  files.Answers.push_back(TFileDialogAnswer{{pdf}, 1});
  TEmployeeContributionMonthWnd& window = Open();

  window.BPrint->click();
  ASSERT_EQ(printer.Fake->Documents.size(), 1u);
  EXPECT_EQ(printer.Fake->Documents[0].Pages.size(), 1u);
  EXPECT_TRUE(printer.Fake->Documents[0].Title.contains(QStringLiteral("październik 2019r.")))
      << printer.Fake->Documents[0].Title.toStdString();

  window.BPdf->click();
  ASSERT_EQ(files.Calls.size(), 1u);
  EXPECT_TRUE(files.Calls[0].Save);
  QFile written(pdf);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.read(5) == "%PDF-");
  EXPECT_EQ(printing->Opened, QStringList{pdf});
  EXPECT_TRUE(Boxes.Calls.empty());
  window.BCancel->click();
  SetDocumentPrinting(std::move(previous));
}

}  // namespace
