// A payroll month of a small bakery in 2017, figure by figure: the pay card
// prints what the month window and the employee's year show; "OBLICZ..."
// computes the FP of a month cut by sickness, asks whether a month paid less
// than the terms was begun mid-way and about an FP that may have been
// typed; and a month changed after it was
// booked names the book's entries, which the next booking replaces.
//
// Every figure is worked out by hand from the law of 2017: retirement 9,76 %
// + 9,76 %, disability 1,5 % + 6,5 %, sickness 2,45 %, accident 1,80 % (the
// small payer's rate of the contribution year 04.2016-03.2017 and the next),
// FP 2,45 % of the base where the month's own pay (before the deduction for
// sick days) reaches the minimum wage of 2 000,00, or, in a month begun
// mid-way, where the pay for the whole month does, FGŚP 0,10 %,
// health 9 % of the base less the employee's social contributions (7,75 %
// deducted from the tax), costs 111,25, the advance 18 % of the whole-złoty
// base less 46,33. Each amount is rounded to the grosz half away from zero.
#include "datacore/SmartColsRange.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/BookItemsBookings.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookPayrollWnd.h"
#include "gui/ledger/BookWnd.h"
#include "gui/records/EmployeeContributionMonthsFrame.h"
#include "gui/records/EmployeeFrame.h"
#include "gui/records/EmployeeWnd.h"
#include "gui/records/EmployeesFrame.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/LedgerCodes.h"
#include "platform/Exception.h"
#include "tests/gui/ledger/RebookQuestionAnswers.h"
#include "tests/gui/records/PayrollTestSupport.h"
#include "tests/printing/PrintoutTestSupport.h"
#include "tests/support/QuestionShot.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace PayrollTest;
using Zkdataspace::TEmployee;
using Zkdataspace::TEmployeeContributionMonth;
using Zkdataspace::TPayroll;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// An amount below 1 000 as the window writes it.
QString AmountText(double amount) { return QString::number(amount, 'f', 2).replace(u'.', u','); }

// A message as the tests spell it: its lines broken by LF alone, thousands
// written with a plain blank.
QString Message(const QString& text)
{
  return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(0xA0), u' ');
}

// The bakery's staff in 2017, each with the months worked out before the
// month a test looks at.
class PayrollMonthFiguresTest : public TPayrollFixture {
protected:
  PayrollMonthFiguresTest()
  {
    // The baker: full time at 3 200,00 all year, with a bonus of 500,00 in
    // March.
    Baker = AddEmployee("Jan", "Piekarz", 3200);
    for (std::uint32_t m : {1u, 2u, 4u, 5u}) Compute(*Baker, m, 3200);
    AddItem(Month(*Baker, 3), "Premia", 500, true);
    Month(*Baker, 3).GrossSalary = Currency(3200);
    // The shop assistant: full time at the minimum wage from March; sick
    // 10-16 May: 7/30 of the salary deducted (2 000,00 / 30 x 7 = 466,67)
    // and sick pay of 80 % added, which bears no social contributions
    // (1 725,80 / 30 x 80 % = 46,02 a day, x 7 = 322,14).
    Assistant = AddEmployee("Anna", "Lada", 2000);
    for (std::uint32_t m : {3u, 4u}) Compute(*Assistant, m, 2000);
    TEmployeeContributionMonth& may = Month(*Assistant, 5);
    may.GrossSalary = Currency(2000);
    may.GrossDeductions = Currency(466.67);
    AddItem(may, "Wynagrodzenie chorobowe 10-16.05", 322.14, false);
    // The helper: half time at 1 000,00 from February, working away from
    // home (higher costs), without the tax-reducing amount.
    Helper = AddEmployee("Ewa", "Pomocna", 1000);
    Helper->Salary->WorksAway = true;
    Helper->Salary->ApplyTaxReducingAmount = false;
    for (std::uint32_t m : {2u, 3u, 4u, 5u}) Compute(*Helper, m, 1000);
    // Hired on 16 January, full time at 3 200,00: 96 of January's 168 hours,
    // 3 200,00 / 168 x 96 = 1 828,57.
    Newcomer = AddEmployee("Zofia", "Nowa", 3200);
    Month(*Newcomer, 1).GrossSalary = Currency(1828.57);
  }

  TEmployee* AddEmployee(const char* first, const char* last, double salary)
  {
    TEmployee* employee = Payroll.Employees->AddNewItem();
    employee->FirstName = Utf8(first);
    employee->LastName = Utf8(last);
    employee->Salary->ContractKind = 1u;
    employee->Salary->GrossSalary = Currency(salary);
    Zkdataspace::TEmployeeContributionYear* year = employee->Salary->Years->AddNewItem();
    year->Year = 2017u;
    return employee;
  }
  static TEmployeeContributionMonth& Month(TEmployee& employee, std::uint32_t month)
  {
    return *MonthOf(employee, 2017, month);
  }
  static void Compute(TEmployee& employee, std::uint32_t month, double gross)
  {
    Month(employee, month).GrossSalary = Currency(gross);
    Month(employee, month).Compute();
  }
  static void AddItem(TEmployeeContributionMonth& month, const char* title, double amount, bool social)
  {
    Zkdataspace::TIncidentalSalaryItem* item = month.IncidentalItems->AddNewItem();
    item->Title = Utf8(title);
    item->Amount = Currency(amount);
    item->InRetirementBase = social;
    item->InDisabilityBase = social;
  }

  TEmployeeContributionMonthWnd& Open(TEmployeeContributionMonth& month) { return OpenMonthWindow(month); }
  // "OBLICZ..." answered Yes, the FP question with Tak when workedInPart
  // is set, any further question with Enter; the questions it asked.
  std::size_t Recalculate(TEmployeeContributionMonthWnd& window, bool workedInPart = false)
  {
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    if (workedInPart) Boxes.Answers.push_back(IDYES);
    Boxes.PressReturn = true;
    window.BRecalculate->click();
    Boxes.PressReturn = false;
    return Boxes.Calls.size();
  }
  static void TypeInto(QLineEdit* edit, const QString& text)
  {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  TPayroll Payroll;

public:
  // The staff, named by the table of months.
  TEmployee* Baker = nullptr;
  TEmployee* Assistant = nullptr;
  TEmployee* Helper = nullptr;
  TEmployee* Newcomer = nullptr;
};

struct TMonthCase {
  const char* Name;
  TEmployee* PayrollMonthFiguresTest::*Employee;
  std::uint32_t Month;
  // In the card's order: revenue, costs, retirement, disability, sickness,
  // social base, income to date, income, tax base, computed advance,
  // health, health base, advance due.
  const char* Figures[13];
  // The year table's employee's and employer's contributions.
  const char* EmployeeContributions;
  const char* EmployerContributions;
  // Paid less than the terms' salary: "OBLICZ..." asks whether the month
  // was worked in part, answered Tak.
  bool WorkedInPart;
};

const char* const CardLabels[13] = {
    "Przychód brutto:",
    "Koszty uzyskania przychodu:",
    "Składka na ubezp. emerytalne:",
    "Składka na ubezp. rentowe:",
    "Składka na ubezp. chorobowe:",
    "Podstawa obliczenia składki na ubezp. społ.:",
    "Dochód narastająco od początku roku:",
    "Dochód w miesiącu:",
    "Podstawa obliczenia zaliczki na podatek dochodowy:",
    "Obliczona zaliczka na podatek dochodowy:",
    "Składka na obowiązkowe powszechne  ubezp. zdrowotne (podlegająca i niepodlegająca odliczeniu od podatku):",
    "Podstawa obliczenia składki na ubezp. zdrowotne:",
    "Należna zaliczka na podatek dochodowy:",
};

// By hand (B base, S the employee's social contributions, H health base):
// FullMonth: B 3 200,00; 312,32 + 48,00 + 78,40 = S 438,72; income
//   3 200,00 - 111,25 = 3 088,75; tax base 3 088,75 - 438,72 = 2 650,03 ->
//   2 650; advance 477,00 - 46,33 = 430,67; H 2 761,28: 9 % 248,52, of
//   which 7,75 % 214,00; due 430,67 - 214,00 = 216,67 -> 217; employer
//   312,32 + 208,00 + 57,60 + FP 78,40 + 3,20 = 659,52.
// Bonus (March): base 3 700,00 with the bonus; S 361,12 + 55,50 + 90,65 =
//   507,27; income 3 588,75, to date 3 088,75 x 2 + 3 588,75 = 9 766,25;
//   tax base 3 081,48 -> 3 081; advance 554,58 - 46,33 = 508,25; H 3 192,73:
//   287,35 / 247,44; due 260,81 -> 261; employer 361,12 + 240,50 + 66,60 +
//   90,65 + 3,70 = 762,57.
// SickLeave (May): B 1 533,33, revenue 1 855,47 with the sick pay; S
//   149,65 + 23,00 + 37,57 = 210,22; income 1 744,22, to date 1 888,75 x 2 +
//   1 744,22 = 5 521,72; tax base 1 534,00; advance 276,12 - 46,33 = 229,79;
//   H 1 855,47 - 210,22 = 1 645,25: 148,07 / 127,51; due 102,28 -> 102; FP
//   computed 1 533,33 x 2,45 % = 37,57 (7 sick days: as a whole month the
//   pay is 2 000,00); employer 149,65 + 99,67 + 27,60 + 37,57 + 1,53 =
//   316,02.
// BegunMidway (January): B 1 828,57; S 178,47 + 27,43 + 44,80 = 250,70;
//   income 1 717,32; tax base 1 466,62 -> 1 467; advance 264,06 - 46,33 =
//   217,73; H 1 577,87: 142,01 / 122,28; due 95,45 -> 95; FP computed
//   1 828,57 x 2,45 % = 44,80 (3 200,00 as a whole month: asked, Tak); employer 178,47 +
//   118,86 + 32,91 + 44,80 + 1,83 = 376,87.
const TMonthCase MonthCases[] = {
    {"FullMonth", &PayrollMonthFiguresTest::Baker, 1,
     {"3 200,00", "111,25", "312,32", "48,00", "78,40", "3 200,00", "3 088,75", "3 088,75", "2 650,00", "430,67",
      "214,00 + 34,52", "2 761,28", "217,00"},
     "687,24", "659,52", false},
    {"Bonus", &PayrollMonthFiguresTest::Baker, 3,
     {"3 700,00", "111,25", "361,12", "55,50", "90,65", "3 700,00", "9 766,25", "3 588,75", "3 081,00", "508,25",
      "247,44 + 39,91", "3 192,73", "261,00"},
     "794,62", "762,57", false},
    {"SickLeave", &PayrollMonthFiguresTest::Assistant, 5,
     {"1 855,47", "111,25", "149,65", "23,00", "37,57", "1 533,33", "5 521,72", "1 744,22", "1 534,00", "229,79",
      "127,51 + 20,56", "1 645,25", "102,00"},
     "358,29", "316,02", false},
    {"BegunMidway", &PayrollMonthFiguresTest::Newcomer, 1,
     {"1 828,57", "111,25", "178,47", "27,43", "44,80", "1 828,57", "1 717,32", "1 717,32", "1 467,00", "217,73",
      "122,28 + 19,73", "1 577,87", "95,00"},
     "392,71", "376,87", true},
};

// The card of each month prints every figure as the month window and the
// year table show it; the FP of the sick and the begun month is computed,
// with nothing to type and no note under it.
TEST_F(PayrollMonthFiguresTest, TheCardAgreesWithTheWindowAndTheYearTable)
{
  for (const TMonthCase& row : MonthCases) {
    SCOPED_TRACE(row.Name);
    TEmployee& employee = *(this->*row.Employee);
    TEmployeeContributionMonth& month = Month(employee, row.Month);
    TEmployeeContributionMonthWnd& window = Open(month);
    EXPECT_EQ(Recalculate(window, row.WorkedInPart), row.WorkedInPart ? 2u : 1u);
    EXPECT_TRUE(window.LFpNote->isHidden());
    const QStringList shown = {
        QString(), Plain(window.ECosts->text()), Plain(window.ERetirementEmployee->text()),
        Plain(window.EDisabilityEmployee->text()), Plain(window.ESickness->text()), Plain(window.LSocialBasis->text()),
        QString(), Plain(window.LIncome->text()), Plain(window.LTaxationBasis->text()),
        Plain(window.ETaxAmount->text()),
        Plain(window.EHealthDeductible->text()) + QStringLiteral(" + ") + Plain(window.EHealthNonDeductible->text()),
        Plain(window.LHealthBasis->text()), Plain(window.ETaxDue->text())};
    QStringList card;
    window.MakePrintScript(card);
    const QStringList body = BodyLines(card);

    TEmployeeContributionMonthsFrame year;
    year.SetObjectList(employee.Salary->Years->FindYear(2017)->Months);
    year.RefreshRows();
    TSmartListItem* yearRow = year.ListView()->Items()->Items(static_cast<int>(row.Month) - 1);
    const auto yearCell = [yearRow](int column) { return Plain(yearRow->Values(column).AsString()); };

    for (std::size_t i = 0; i < std::size(CardLabels); ++i) {
      SCOPED_TRACE(CardLabels[i]);
      const QString expected = Utf8(row.Figures[i]);
      EXPECT_EQ(Plain(CardValue(body, Utf8(CardLabels[i]))), expected);
      if (!shown[static_cast<qsizetype>(i)].isEmpty()) {
        EXPECT_EQ(shown[static_cast<qsizetype>(i)], expected);
      }
    }
    EXPECT_EQ(yearCell(1), Utf8(row.Figures[0]));   // "Kwota brutto": the card's revenue
    EXPECT_EQ(yearCell(4), Utf8(row.Figures[12]));  // "PIT": the advance due
    EXPECT_EQ(yearCell(2), Utf8(row.EmployeeContributions));
    EXPECT_EQ(yearCell(3), Utf8(row.EmployerContributions));
    window.BOK->click();
    EXPECT_FALSE(window.isVisible());
  }
}

struct TStoredFpCase {
  const char* Name;
  TEmployee* PayrollMonthFiguresTest::*Employee;
  std::uint32_t Month;
  const char* Paid;     // the gross salary typed in the window first; null: none
  double Fp;            // the FP the month holds
  const char* Question; // the FP question's opening; null: not asked
  int Default;          // its default button
  const char* After;    // the FP after "OBLICZ...", the question answered by Enter
};

const char* const WorkedInPartQuestion = "Wynagrodzenie za ten miesiąc, ";
const char* const HeldFpQuestion = "W tym miesiącu jest składka na FP ";

// By hand, FP 2,45 %, minimum wage 2 000,00:
// StaleOnALowerPay: the baker's February, computed at 3 200,00 (78,40), paid
//   1 500,00: below the minimum, the terms' 3 200,00 reach it: asked whether
//   worked in part, Enter (Tak: the book charged FP) 1 500,00 x 2,45 % =
//   36,75.
// StaleOnAHalfTime: the helper's February (1 000,00, half time) holding
//   49,00, no 2,45 % of 1 000,00: computed unasked, 0,00.
// TypedOnTheSickMonth: 37,57 typed before is what the computation gives
//   (see the month table): nothing asked.
// TypedOnTheBegunMonth: the newcomer's January, 1 828,57 of 3 200,00,
//   holding 44,80 = 1 828,57 x 2,45 %: asked whether worked in part, Enter
//   (Tak) keeps it.
// HalfTimeAsOnceComputed: the helper's March holding 24,50 = 1 000,00 x
//   2,45 %, the whole month paid: asked, Enter (Tak) lets it go, 0,00.
// HalfTimeBegunMidMonth: the helper's January, 500,00 of her 1 000,00 paid,
//   holding 12,25 = 500,00 x 2,45 % as typed for it: as a whole month
//   1 000,00 is below the minimum too: asked, Enter (Tak) lets it go, 0,00.
const TStoredFpCase StoredFpCases[] = {
    {"StaleOnALowerPay", &PayrollMonthFiguresTest::Baker, 2, "1500,00", 78.40, WorkedInPartQuestion, IDYES, "36,75"},
    {"StaleOnAHalfTime", &PayrollMonthFiguresTest::Helper, 2, nullptr, 49.00, nullptr, 0, "0,00"},
    {"TypedOnTheSickMonth", &PayrollMonthFiguresTest::Assistant, 5, nullptr, 37.57, nullptr, 0, "37,57"},
    {"TypedOnTheBegunMonth", &PayrollMonthFiguresTest::Newcomer, 1, nullptr, 44.80, WorkedInPartQuestion, IDYES,
     "44,80"},
    {"HalfTimeAsOnceComputed", &PayrollMonthFiguresTest::Helper, 3, nullptr, 24.50, HeldFpQuestion, IDYES, "0,00"},
    {"HalfTimeBegunMidMonth", &PayrollMonthFiguresTest::Helper, 1, nullptr, 12.25, HeldFpQuestion, IDYES, "0,00"},
};

// "OBLICZ..." replaces an FP no base of the month gives without a word; one
// the base gives, and a month whose terms alone reach the minimum, are
// asked about, Enter keeping what the book holds unless the month's own
// figures show the law gives otherwise.
TEST_F(PayrollMonthFiguresTest, OnlyAnFpTheMonthsBaseGivesIsAskedAbout)
{
  Month(*Helper, 1).GrossSalary = Currency(500);
  for (const TStoredFpCase& row : StoredFpCases) {
    SCOPED_TRACE(row.Name);
    TEmployeeContributionMonth& month = Month(*(this->*row.Employee), row.Month);
    if (!month.HoldsComputedAmounts()) month.Compute();
    month.Fp = Currency(row.Fp);
    TEmployeeContributionMonthWnd& window = Open(month);
    if (row.Paid != nullptr) TypeInto(window.EAmount, Utf8(row.Paid));
    ASSERT_EQ(Recalculate(window), row.Question == nullptr ? 1u : 2u);
    if (row.Question != nullptr) {
      EXPECT_TRUE(Message(Boxes.Calls[1].Text).startsWith(Utf8(row.Question))) << Boxes.Calls[1].Text.toStdString();
      EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[1].Flags), row.Default);
    }
    EXPECT_EQ(window.EFp->text(), Utf8(row.After));
    window.BOK->click();
    EXPECT_EQ(AmountText(static_cast<Currency>(month.Fp).ToDouble()), Utf8(row.After));
  }
}

// A company whose book of 2017 has June open; the payroll is stored with
// May worked out, the shop assistant's FP typed.
class PayrollBookedMonthTest : public PayrollMonthFiguresTest {
protected:
  PayrollBookedMonthTest()
  {
    RecreateSettings();
    // Only the three employed in May are asked about when May is booked.
    Newcomer->Archival = true;
    Compute(*Baker, 3, 3200);
    TEmployeeContributionMonth& may = Month(*Assistant, 5);
    may.Compute();
    may.Fp = Currency(37.57);
    Company.Store().SaveObjectTree(&Payroll);
    Zkdataspace::TBook book;
    book.Year = 2017;
    book.Months->FindMonth(6)->Status = Zkdataspace::MonthStatus::Open;
    Company.Store().SaveObjectTree(&book);
    Zkdataspace::EnsureEquipmentRecordStored();
    Texts.Translate(&BookPayrollWindow);
    Texts.Translate(&Book);
    BookItemsFrameHooks().Clear();
    BookItemsFrameHooks().BookPayroll = [this](TBookItemsFrame& frame) { BookPayroll(frame, BookPayrollWindow); };
    Book.FObjectId = book.Id;
    Book.SetMode(1);
    WindowKit::ShowForTest(Book);
    Book.BookMonthsFrame->CBMonths->setCurrentIndex(5);
    Book.BookMonthsFrame->CBMonths->activated(5);
  }
  ~PayrollBookedMonthTest() override
  {
    BookItemsFrameHooks().Clear();
    RecreateSettings();
  }

  // Books May's employer contributions into June on the 15th.
  void BookMayContributions() { BookContributions(5); }
  // Books the month's employer contributions into June on the 15th, under
  // the typed title if one is given, with an internal receipt if asked.
  void BookContributions(int month, const char* typedTitle = nullptr, bool receipt = false)
  {
    Runs.Actions.push_back([month, typedTitle, receipt](TBaseForm& form) {
      auto& window = dynamic_cast<TBookPayrollWnd&>(form);
      window.CBSrcMonth->setCurrentIndex(month - 1);
      window.CBSrcMonth->activated(month - 1);
      window.RBEmployerContributions->click();
      if (typedTitle != nullptr) window.ETitle->setText(Utf8(typedTitle));
      window.CBInternalReceipt->setChecked(receipt);
      QTest::mouseClick(window.BBook, Qt::LeftButton);
    });
    Book.BookItemsFrame->ABookPayroll->trigger();
  }
  // June's entries: document and amount.
  std::vector<std::pair<QString, Currency>> JuneEntries(const Zkdataspace::TBookItemsList& items) const
  {
    std::vector<std::pair<QString, Currency>> entries;
    for (int i = 0; i < items.GetCount(); ++i)
      if (!items.GetItem(i)->Deleted)
        entries.emplace_back(items.GetItem(i)->DocumentSeqNo.AsString(), static_cast<Currency>(items.GetItem(i)->Amount));
    return entries;
  }
  // Books May's salaries into June, each employee's entry on the 30th.
  void BookMaySalariesEach() { BookMaySalaries(&TBookPayrollWnd::RBIndividualSalaries); }
  // Books May's salaries into June on the 30th, of the kind chosen.
  void BookMaySalaries(QRadioButton* TBookPayrollWnd::*kind)
  {
    Runs.Actions.push_back([kind](TBaseForm& form) {
      auto& window = dynamic_cast<TBookPayrollWnd&>(form);
      window.CBSrcMonth->setCurrentIndex(4);
      window.CBSrcMonth->activated(4);
      (window.*kind)->click();
      window.CBInternalReceipt->setChecked(false);
      QTest::mouseClick(window.BBook, Qt::LeftButton);
    });
    Book.BookItemsFrame->ABookPayroll->trigger();
  }
  // In the payroll window as stored, as a user does it: the shop
  // assistant's employee window (her last name typed over by `lastName`
  // unless empty), her May opened from the year's months and changed by
  // `change`, the month's OK; the employee window closed with OK, or with
  // Anuluj and Tak to the question before dropping; then the payroll's
  // "Zapisz". The boxes shown before "Zapisz".
  std::vector<TestSupport::TMessageBoxCall> EditAssistantsMay(
      const std::function<void(TEmployeeContributionMonthWnd&)>& change, bool keep = true, const QString& lastName = {})
  {
    return EditAssistantsMonth(5, change, keep, lastName);
  }
  // The same with her month of 2017 (1-12) opened.
  std::vector<TestSupport::TMessageBoxCall> EditAssistantsMonth(
      int month, const std::function<void(TEmployeeContributionMonthWnd&)>& change, bool keep = true,
      const QString& lastName = {})
  {
    TPayrollWnd& payroll = *PayrollWnd();
    payroll.SetMode(1);
    WindowKit::ShowForTest(payroll);
    Runs.Actions.push_back([this, keep, lastName, month](TBaseForm& form) {
      auto& employee = dynamic_cast<TEmployeeWnd&>(form);
      if (!lastName.isEmpty()) TypeInto(employee.EmployeeFrame->ELastName, lastName);
      employee.PageControl->setCurrentWidget(employee.TSContributions);
      employee.ContributionMonthsFrame->OpenItem(employee.ContributionMonthsFrame->ListView()->Items()->Items(month - 1));
      if (!keep) Boxes.Answers = {IDYES};
      (keep ? employee.BOK : employee.BCancel)->click();
    });
    Runs.Actions.push_back([change](TBaseForm& form) {
      auto& month = dynamic_cast<TEmployeeContributionMonthWnd&>(form);
      change(month);
      month.BOK->click();
    });
    OpenAssistant(payroll);
    const std::vector<TestSupport::TMessageBoxCall> before = Boxes.Calls;
    payroll.BSave->click();
    // A month whose pay was changed without "OBLICZ..." is named apart
    // after the book's entries: kept aside, the boxes here are the book's.
    StaleMonthsTold.clear();
    for (auto call = Boxes.Calls.begin(); call != Boxes.Calls.end();) {
      if (!call->Text.contains(QStringLiteral("nie odpowiadają już ich obliczeniu"))) {
        ++call;
        continue;
      }
      StaleMonthsTold = call->Text;
      call = Boxes.Calls.erase(call);
    }
    return before;
  }
  // The warning the last "Zapisz" gave of the months no longer holding
  // their computation; empty for none.
  QString StaleMonthsTold;
  // Opens the shop assistant's row of the payroll window's list.
  static void OpenAssistant(TPayrollWnd& payroll)
  {
    TSmartListItems& rows = *payroll.EmployeesFrame->ListView()->Items();
    for (int i = 0; i < rows.Count(); ++i)
      if (rows.Items(i)->Data == payroll.Payroll()->Employees->GetItem(1)) {
        payroll.EmployeesFrame->OpenItem(rows.Items(i));
        return;
      }
    ADD_FAILURE() << "no row of the shop assistant";
  }
  // The baker's June worked out at the gross and stored, as the payroll
  // window saves it.
  static void StoreBakersJune(double gross)
  {
    TPayroll stored;
    stored.Id = 1;
    stored.Load(0);
    Compute(*stored.Employees->GetItem(0), 6, gross);
    TSmartColsRange all;
    all.Include(0);
    stored.SetStoreColumns(all);
    stored.Update(false, nullptr);
  }
  // Adds entries of column 13 to the stored book's June, dated on the day.
  void StoreJuneEntries(int day, std::initializer_list<std::tuple<const char*, const char*, double>> entries)
  {
    Zkdataspace::TBook book;
    book.Id = Book.FObjectId;
    book.Load(0);
    for (const auto& [document, title, amount] : entries) {
      Zkdataspace::TBookItem* entry = book.Months->FindMonth(6)->Items->AddNewItem();
      entry->Inserted = true;
      entry->EventDate = EncodeDate(2017, 6, day);
      entry->DocumentSeqNo = Utf8(document);
      entry->EventDescription = Utf8(title);
      entry->Account = Zkdataspace::BookAccount::OtherExpenses;
      entry->Amount = Currency(amount);
    }
    TSmartColsRange all;
    all.Include(0);
    book.SetStoreColumns(all);
    book.Update(false, nullptr);
  }
  // June of the stored book closed, as "Zamknij" leaves it.
  void CloseJune()
  {
    Zkdataspace::TBook book;
    book.Id = Book.FObjectId;
    book.Load(0);
    book.Months->FindMonth(6)->Status = Zkdataspace::MonthStatus::Closed;
    TSmartColsRange all;
    all.Include(0);
    book.SetStoreColumns(all);
    book.Update(false, nullptr);
  }

  // The booking's question about a month booked already, answered as the
  // boxes answer.
  TestSupport::TRebookQuestionAnswers Questions{Boxes};
  TBookPayrollWnd BookPayrollWindow;
  TBookWnd Book;
};

// The warning's closing advice, as the saved payroll says it.
const char* const BookedMonthAdvice =
    "Pozycje księgi nie zmieniają się same. Aby je poprawić, zaksięguj te wynagrodzenia lub składki ponownie (w "
    "księdze: Dodaj nowy wpis... › Wynagrodzenia...) i wybierz „Zastąp”.";
// The same where every month named holds the pay of an employee deleted
// from the list, and what is said of those months.
const char* const BookedMonthNoChange = "Pozycje księgi nie zmieniają się same.";
const char* const BookedMonthLookAlikes =
    "Pozycji wymienionych poniżej program nie może uznać za swoje księgowanie płac (mogły zostać wpisane ręcznie), więc nie podaje "
    "kwoty, na jaką je poprawić. Przy ponownym księgowaniu z „Zastąp” pytanie wymieni je osobno, a usunie tylko te, "
    "które będą w nim zaznaczone:\n";
const char* const BookedMonthUnnamed =
    " (tytuł bez imienia i nazwiska nikogo z listy płac: premia lub nadgodziny albo wynagrodzenie osoby, której nie ma "
    "już na liście płac lub która była na niej wcześniej pod innym imieniem lub nazwiskiem)";
QString DepartedAdvice(const char* months)
{
  return Utf8("\nZa ") + Utf8(months) +
         Utf8(" różnica to (w całości lub w części) wynagrodzenie i składki osób usuniętych z listy płac. Ich kwoty "
              "zostają w księdze w obu kolumnach, 12 i 13: jeśli zostały wypłacone, księga jest poprawna. Tych "
              "miesięcy nie księguj ponownie z „Zastąp”: usunąłby te kwoty z jednej kolumny, a w drugiej by "
              "zostały. Inną różnicę popraw ręcznie.");
}
const char* const BookedMonthSaved =
    "Lista płac została zapisana. Kwoty listy płac różnią się teraz od pozycji, którymi wynagrodzenia lub składki są "
    "już zaksięgowane:\n";

// DRA 05/2017 is booked with 1 157,14 (the baker's 659,52, the assistant's
// 316,02 with the FP typed, the helper's 97,60 + 65,00 + 18,00 + 1,00 =
// 181,60, without FP on a half-time base of 1 000,00). Taking the assistant's
// FP out leaves 1 157,14 - 37,57 = 1 119,57. Nothing is said at the month's
// OK, where the payroll is not saved yet: Anuluj in the employee window
// then leaves the book and the payroll agreeing, and says nothing; the
// payroll's "Zapisz" names the entry with both amounts, and booking May
// again offers to replace it (No, the default, books nothing).
TEST_F(PayrollBookedMonthTest, AMonthChangedAfterBookingNamesItsEntryWhenSavedAndTheNextBookingReplacesIt)
{
  BookMayContributions();
  const Zkdataspace::TBookItemsList& june = *Book.BookItemsFrame->Items();
  ASSERT_EQ(JuneEntries(june), (std::vector<std::pair<QString, Currency>>{{"DRA 05/2017", Currency(1157.14)}}));
  const auto noFp = [](TEmployeeContributionMonthWnd& window) { TypeInto(window.EFp, QStringLiteral("0")); };

  Boxes.Calls.clear();
  EXPECT_EQ(EditAssistantsMay(noFp, false).size(), 1u);  // the question before dropping, nothing more
  EXPECT_EQ(Boxes.Calls.size(), 1u);

  Boxes.Calls.clear();
  EXPECT_TRUE(EditAssistantsMay(noFp).empty());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONWARNING);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8(BookedMonthSaved) +
                Utf8("15.06.2017: DRA 05/2017 – Ubezp. społ. pracowników 05.2017: w księdze 1 157,14 zł, według listy "
                     "płac 1 119,57 zł\n") +
                Utf8(BookedMonthAdvice));

  Boxes.Calls.clear();
  Boxes.PressReturn = true;
  BookMayContributions();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const TestSupport::TMessageBoxCall asked = Boxes.Calls[0];
  EXPECT_EQ(asked.Buttons, (QStringList{Utf8("Zastąp"), QStringLiteral("Tak"), QStringLiteral("Nie")}));
  EXPECT_EQ(asked.Flags & MB_DEFMASK, MB_DEFBUTTON3);
  EXPECT_TRUE(Message(asked.Text).contains(Utf8("15.06.2017: DRA 05/2017 – Ubezp. społ. pracowników 05.2017, 1 157,14 zł\n"
                                                "Według listy płac teraz: 1 119,57 zł.")))
      << asked.Text.toStdString();
  EXPECT_EQ(JuneEntries(june).size(), 1u);  // Enter: nothing booked

  Boxes.Answers = {ReplaceBookedAnswer};
  BookMayContributions();
  const std::vector<std::pair<QString, Currency>> replaced{{"DRA 05/2017", Currency(1119.57)}};
  EXPECT_EQ(JuneEntries(june), replaced);
  Zkdataspace::TBook book;
  book.Id = Book.FObjectId;
  book.Load(0);
  EXPECT_EQ(JuneEntries(*book.Months->FindMonth(6)->Items), replaced);

  // The book and the payroll agree again: a change that keeps May's amounts
  // names nothing.
  Boxes.Calls.clear();
  Boxes.PressReturn = false;
  EditAssistantsMay([](TEmployeeContributionMonthWnd& window) {
    window.TaxPaymentDateFrame->SetDate(EncodeDate(2017, 6, 20));
  });
  EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
}

// May's contributions, 1 157,14, booked into June under the typed title
// "ZUS pracodawcy" (DRA 05/2017, no receipt). The assistant's FP taken out:
// 1 157,14 - 37,57 = 1 119,57, the entry named. Changed again without
// booking anew, FP typed 10,00: 1 119,57 + 10,00 = 1 129,57. The entry no
// longer holds what the month gave before this change, but it is the only
// one of May's DRA and none carries the booking's own title: it is still
// the booking and is named again.
TEST_F(PayrollBookedMonthTest, AnEntryBookedUnderATypedTitleIsNamedAfterEveryChange)
{
  BookContributions(5, "ZUS pracodawcy");
  ASSERT_EQ(JuneEntries(*Book.BookItemsFrame->Items()),
            (std::vector<std::pair<QString, Currency>>{{"DRA 05/2017", Currency(1157.14)}}));
  const struct {
    const char* Fp;
    const char* Line;
  } changes[] = {
      {"0,00", "15.06.2017: DRA 05/2017 – ZUS pracodawcy: w księdze 1 157,14 zł, według listy płac 1 119,57 zł\n"},
      {"10,00", "15.06.2017: DRA 05/2017 – ZUS pracodawcy: w księdze 1 157,14 zł, według listy płac 1 129,57 zł\n"},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.Fp);
    Boxes.Calls.clear();
    EXPECT_TRUE(EditAssistantsMay([&change](TEmployeeContributionMonthWnd& window) {
                  window.EFp->setText(QString::fromUtf8(change.Fp));
                }).empty());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Message(Boxes.Calls[0].Text), Utf8(BookedMonthSaved) + Utf8(change.Line) + Utf8(BookedMonthAdvice));
  }
}

// The data file cannot be written at the payroll's "Zapisz": the failure is
// told once, with its reason, and the warning that follows names the booked
// entry without saying the payroll was saved (no box says "zapisana").
TEST_F(PayrollBookedMonthTest, AFailedSaveIsToldOnceAndNeverCalledSaved)
{
  BookMayContributions();
  const QString reason = QStringLiteral("Brak miejsca na dysku: /dane/zk.dat");
  struct TFailingSaves {
    TFailingSaves(const QString& reason) : Working(FrameworkHooks().SaveDataFile.Function())
    {
      FrameworkHooks().SaveDataFile = [reason] { throw EFileError(reason); };
    }
    ~TFailingSaves() { FrameworkHooks().SaveDataFile = Working; }
    std::function<void()> Working;
  };
  {
    const TFailingSaves failing(reason);
    Boxes.Calls.clear();
    EXPECT_TRUE(EditAssistantsMay([](TEmployeeContributionMonthWnd& window) {
                  TypeInto(window.EFp, QStringLiteral("0"));
                }).empty());
  }
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[0].Text, VRT_LngStrW("GENERAL", "DataFileNotWritten", reason));
  EXPECT_EQ(Message(Boxes.Calls[1].Text),
            Utf8("Kwoty listy płac różnią się teraz od pozycji, którymi wynagrodzenia lub składki są już "
                 "zaksięgowane:\n15.06.2017: DRA 05/2017 – Ubezp. społ. pracowników 05.2017: w księdze 1 157,14 zł, "
                 "według listy płac 1 119,57 zł\n") +
                Utf8(BookedMonthAdvice));
  for (const TestSupport::TMessageBoxCall& call : Boxes.Calls) EXPECT_FALSE(call.Text.contains(Utf8("zapisana")));
}

// May's salaries booked one by one into June (30.06.2017): the baker's
// 3 200,00, the assistant's 2 000,00 - 466,67 + 322,14 = 1 855,47, the
// helper's 1 000,00; June then closed. The assistant renamed Kowalska and
// her May's gross raised to 2 100,00 in one sitting: her entry, under her
// former name, stands against her own pay, 2 100,00 - 466,67 + 322,14 =
// 1 955,47 (not the month's 3 200,00 + 1 955,47 + 1 000,00 = 6 155,47),
// and closed June is named with the way to open it. Raised again to
// 2 200,00 in a later sitting, the entry under her former name, kept when
// she was renamed, is still hers: named against her pay, 2 200,00 - 466,67
// + 322,14 = 2 055,47, June still closed.
TEST_F(PayrollBookedMonthTest, TheSavedPayrollNamesAClosedMonthAndARenamedEmployeesEntryAgainstHerPay)
{
  BookMaySalariesEach();
  CloseJune();
  const QString closed = Utf8(
      "\nMiesiąc czerwiec 2017 jest w księdze zamknięty: „Zastąp” pojawi się dopiero po jego otwarciu (w księdze "
      "wybierz ten miesiąc i naciśnij „Otwórz...” u góry okna).");
  const auto gross = [](const char* amount) {
    return [amount](TEmployeeContributionMonthWnd& window) { window.EAmount->setText(QString::fromUtf8(amount)); };
  };

  Boxes.Calls.clear();
  const std::vector<TestSupport::TMessageBoxCall> asked = EditAssistantsMay(gross("2100,00"), true, QStringLiteral("Kowalska"));
  EXPECT_TRUE(asked.empty()) << asked.front().Text.toStdString();
  EXPECT_TRUE(StaleMonthsTold.contains(QStringLiteral("Kowalska Anna: maj 2017"))) << StaleMonthsTold.toStdString();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8(BookedMonthSaved) +
                Utf8("30.06.2017: Lista płac 05/2017 – Wynagrodzenie Lada Anna 05.2017: w księdze 1 855,47 zł, według "
                     "listy płac 1 955,47 zł\n") +
                Utf8(BookedMonthAdvice) + closed);

  Boxes.Calls.clear();
  EXPECT_TRUE(EditAssistantsMay(gross("2200,00")).empty());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8(BookedMonthSaved) +
                Utf8("30.06.2017: Lista płac 05/2017 – Wynagrodzenie Lada Anna 05.2017: w księdze 1 855,47 zł, według "
                     "listy płac 2 055,47 zł\n") +
                Utf8(BookedMonthAdvice) + closed);
}

// Deleting what April's and May's bookings took from, the shop assistant's
// year 2017 in the employee window or the shop assistant in the payroll's
// list, leaves DRA 04/2017 at 1 253,32 (her April's 195,20 + 130,00 + 36,00
// + 49,00 + 2,00 = 412,20 with the others') and DRA 05/2017 at 1 157,14
// while the payroll gives 841,12 for each (the baker's 659,52 and the
// helper's 181,60): each road names both in one warning once the payroll
// is saved, and nothing before. Deleted with the employee, the difference
// is hers (412,20 of April's, 316,02 of May's) and no "Zastąp" is advised.
class PayrollBookedDeletionTest : public PayrollBookedMonthTest,
                                  public testing::WithParamInterface<const char*> {};

TEST_P(PayrollBookedDeletionTest, DeletingABookedYearOrEmployeeNamesTheEntriesLeftApartWhenSaved)
{
  BookContributions(4);
  BookMayContributions();
  TPayrollWnd& payroll = *PayrollWnd();
  payroll.SetMode(1);
  WindowKit::ShowForTest(payroll);
  ASSERT_EQ(payroll.Payroll()->Employees->GetItem(1)->LastName.AsString(), QStringLiteral("Lada"));
  Boxes.Calls.clear();
  if (QString::fromUtf8(GetParam()) == QStringLiteral("year")) {
    Runs.Actions.push_back([this](TBaseForm& form) {
      auto& window = dynamic_cast<TEmployeeWnd&>(form);
      ASSERT_EQ(window.CBContributionYears->currentText(), QStringLiteral("2017"));
      Boxes.Answers = {IDYES};
      window.BDeleteContributionsYear->click();
      window.BOK->click();
    });
    OpenAssistant(payroll);
  } else {
    TSmartListItems& rows = *payroll.EmployeesFrame->ListView()->Items();
    for (int i = 0; i < rows.Count(); ++i)
      rows.Items(i)->SetChecked(rows.Items(i)->Data == payroll.Payroll()->Employees->GetItem(1));
    Boxes.Answers = {IDYES};
    payroll.EmployeesFrame->BDelete->click();
  }
  EXPECT_EQ(Boxes.Calls.size(), 1u);  // the question only
  payroll.BSave->click();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[1].Flags & MB_ICONMASK, MB_ICONWARNING);
  const bool employee = QString::fromUtf8(GetParam()) == QStringLiteral("employee");
  const QString hers = Utf8("; z tego %1 zł to składki, które lista płac dawała przed usunięciem z niej: Lada Anna");
  EXPECT_EQ(Message(Boxes.Calls[1].Text),
            Utf8(BookedMonthSaved) +
                Utf8("15.06.2017: DRA 04/2017 – Ubezp. społ. pracowników 04.2017: w księdze 1 253,32 zł, według listy "
                     "płac 841,12 zł") +
                (employee ? hers.arg(QStringLiteral("412,20")) : QString()) +
                Utf8("\n15.06.2017: DRA 05/2017 – Ubezp. społ. pracowników 05.2017: w księdze 1 157,14 zł, według "
                     "listy płac 841,12 zł") +
                (employee ? hers.arg(QStringLiteral("316,02")) : QString()) + u'\n' +
                (employee ? Utf8(BookedMonthNoChange) + DepartedAdvice("04.2017, 05.2017") : Utf8(BookedMonthAdvice)));
}

INSTANTIATE_TEST_SUITE_P(Roads, PayrollBookedDeletionTest, testing::Values("year", "employee"));

// May's salaries booked in total into June (30.06.2017) under the typed
// title "Płace za maj": the baker's 3 200,00, the assistant's 1 855,47 and
// the helper's 1 000,00, 6 055,47. Beside it in June the user's own
// "Premia" of 500,00 with May's list as its document, a contract paid
// outside the payroll, "Wynagrodzenie za umowę zlecenie 05.2017" of 800,00
// on a bill, and overtime typed on May's list, "Wynagrodzenie za
// nadgodziny 05.2017" of 300,00 (a title shaped like an employee's, of a
// name the payroll never had). The assistant's May raised to 2 100,00
// (1 955,47): the total is named against the month's 6 155,47, which
// booking it again under its title replaces; none of the others is the
// payroll's: the "Premia" on May's list and the overtime are named apart,
// as the booking's question lists them, the contract on a bill not.
TEST_F(PayrollBookedMonthTest, TheWarningGivesEachEntryWhatItsBookingWouldGet)
{
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& window = dynamic_cast<TBookPayrollWnd&>(form);
    window.CBSrcMonth->setCurrentIndex(4);
    window.CBSrcMonth->activated(4);
    window.RBTotalSalaries->click();
    window.ETitle->setText(Utf8("Płace za maj"));
    window.CBInternalReceipt->setChecked(false);
    QTest::mouseClick(window.BBook, Qt::LeftButton);
  });
  Book.BookItemsFrame->ABookPayroll->trigger();
  {
    Zkdataspace::TBook book;
    book.Id = Book.FObjectId;
    book.Load(0);
    const struct {
      int Day;
      const char* Document;
      const char* Title;
      double Amount;
    } added[] = {{20, "Lista płac 05/2017", "Premia", 500},
                 {25, "RU 5/2017", "Wynagrodzenie za umowę zlecenie 05.2017", 800},
                 {28, "Lista płac 05/2017", "Wynagrodzenie za nadgodziny 05.2017", 300}};
    for (const auto& add : added) {
      Zkdataspace::TBookItem* entry = book.Months->FindMonth(6)->Items->AddNewItem();
      entry->Inserted = true;
      entry->EventDate = EncodeDate(2017, 6, add.Day);
      entry->DocumentSeqNo = Utf8(add.Document);
      entry->EventDescription = Utf8(add.Title);
      entry->Account = Zkdataspace::BookAccount::Wages;
      entry->Amount = Currency(add.Amount);
    }
    TSmartColsRange all;
    all.Include(0);
    book.SetStoreColumns(all);
    book.Update(false, nullptr);
  }
  Boxes.Calls.clear();
  EXPECT_TRUE(EditAssistantsMay([](TEmployeeContributionMonthWnd& window) {
                window.EAmount->setText(QStringLiteral("2100,00"));
              }).empty());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8(BookedMonthSaved) +
                Utf8("30.06.2017: Lista płac 05/2017 – Płace za maj: w księdze 6 055,47 zł, według listy płac "
                     "6 155,47 zł\n") +
                Utf8(BookedMonthLookAlikes) +
                Utf8("20.06.2017: Lista płac 05/2017 – Premia, 500,00 zł (dokument tego miesiąca, ale tytuł, którego "
                     "księgowanie płac nie zapisało jako swojego: może to być księgowanie pod wpisanym tytułem albo "
                     "pozycja wpisana ręcznie)\n28.06.2017: Lista płac 05/2017 – Wynagrodzenie za nadgodziny 05.2017, "
                     "300,00 zł") +
                Utf8(BookedMonthUnnamed) + u'\n' + Utf8(BookedMonthAdvice));
}

// May's employer contributions, 1 157,14, booked into June on the 15th
// ("Księguj za: maj") under the typed title "ZUS pracodawcy", without a
// receipt: document DRA 05/2017. The baker's June worked out at 3 200,00
// gives June's contributions 659,52 (312,32 + 208,00 + 57,60 + FP 78,40 +
// FGŚP 3,20, as his May); booked into June under the same title, May's
// entry is no booking of June: only the June not worked out for the two
// others is asked about. His June raised to
// 3 300,00: 322,08 + 214,50 + 59,40 + 80,85 + 3,30 = 680,13; booked again,
// the question names June's entry alone and "Zastąp" replaces it: May's
// 1 157,14 stays in June.
TEST_F(PayrollBookedMonthTest, MaysContributionsBookedIntoJuneStayWhenJunesAreReplaced)
{
  const auto contributions = [this](int month) { BookContributions(month, "ZUS pracodawcy"); };
  const auto storeBakersJune = StoreBakersJune;
  const Zkdataspace::TBookItemsList& june = *Book.BookItemsFrame->Items();
  contributions(5);
  storeBakersJune(3200);
  // June is worked out for the baker alone: that is asked (Tak), and
  // nothing else.
  const QString othersNotWorkedOut = Utf8("Wynagrodzenie za 06.2017 nie zostało naliczone dla: Lada Anna, Pomocna Ewa.");
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  contributions(6);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(othersNotWorkedOut)) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(JuneEntries(june), (std::vector<std::pair<QString, Currency>>{{"DRA 05/2017", Currency(1157.14)},
                                                                          {"DRA 06/2017", Currency(659.52)}}));

  storeBakersJune(3300);
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES, ReplaceBookedAnswer};
  contributions(6);
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_TRUE(Message(Boxes.Calls[1].Text)
                  .startsWith(Utf8("Składki ubezpieczeniowe za 06.2017, które obciążają pracodawcę, są już "
                                   "zaksięgowane w księdze:\n15.06.2017: DRA 06/2017 – ZUS pracodawcy, 659,52 zł\n"
                                   "Według listy płac teraz: 680,13 zł.\n")))
      << Boxes.Calls[1].Text.toStdString();
  const std::vector<std::pair<QString, Currency>> kept{{"DRA 05/2017", Currency(1157.14)},
                                                       {"DRA 06/2017", Currency(680.13)}};
  EXPECT_EQ(JuneEntries(june), kept);
  Zkdataspace::TBook book;
  book.Id = Book.FObjectId;
  book.Load(0);
  EXPECT_EQ(JuneEntries(*book.Months->FindMonth(6)->Items), kept);
}

// May's salaries booked one by one into June (the baker's 3 200,00, the
// assistant's 1 855,47, the helper's 1 000,00); then, in one sitting, the
// assistant renamed Kowalska and the helper deleted from the list. Saved,
// the helper's entry names nobody of the list now: the program cannot show
// "Zastąp" that the list had her, so the warning says it stays and is to be
// corrected by hand if her pay was not paid, and May's difference is the
// pay of one deleted: no "Zastąp" is advised for May; the assistant's,
// under her former name and unchanged, is not named. In a later sitting
// the assistant's May raised to 2 100,00: her entry under her former name,
// kept when she was renamed, is still hers and named against her pay,
// 1 955,47; the helper's, a name nobody of the list has now, is named
// apart, as the booking's question lists it.
TEST_F(PayrollBookedMonthTest, AnEmployeeDeletedBesideARenamedOneIsPaidNothingNow)
{
  BookMaySalariesEach();
  TPayrollWnd& payroll = *PayrollWnd();
  payroll.SetMode(1);
  WindowKit::ShowForTest(payroll);
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& employee = dynamic_cast<TEmployeeWnd&>(form);
    TypeInto(employee.EmployeeFrame->ELastName, QStringLiteral("Kowalska"));
    employee.BOK->click();
  });
  OpenAssistant(payroll);
  TSmartListItems& rows = *payroll.EmployeesFrame->ListView()->Items();
  for (int i = 0; i < rows.Count(); ++i)
    rows.Items(i)->SetChecked(rows.Items(i)->Data == payroll.Payroll()->Employees->GetItem(2));
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  payroll.EmployeesFrame->BDelete->click();
  payroll.BSave->click();
  ASSERT_EQ(Boxes.Calls.size(), 2u);  // the deletion's question, the warning
  EXPECT_EQ(Message(Boxes.Calls[1].Text),
            Utf8(BookedMonthSaved) +
                Utf8("30.06.2017: Lista płac 05/2017 – Wynagrodzenie Pomocna Ewa 05.2017: w księdze 1 000,00 zł; tej "
                     "osoby nie ma już na liście płac, więc „Zastąp” tej pozycji nie usuwa: jeśli wynagrodzenie "
                     "nie zostało wypłacone, popraw ją lub usuń ręcznie\n") +
                Utf8(BookedMonthNoChange) + DepartedAdvice("05.2017"));

  Boxes.Calls.clear();
  EXPECT_TRUE(EditAssistantsMay([](TEmployeeContributionMonthWnd& window) {
                window.EAmount->setText(QStringLiteral("2100,00"));
              }).empty());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8(BookedMonthSaved) +
                Utf8("30.06.2017: Lista płac 05/2017 – Wynagrodzenie Lada Anna 05.2017: w księdze 1 855,47 zł, według "
                     "listy płac 1 955,47 zł\n") +
                Utf8(BookedMonthLookAlikes) +
                Utf8("30.06.2017: Lista płac 05/2017 – Wynagrodzenie Pomocna Ewa 05.2017, 1 000,00 zł") +
                Utf8(BookedMonthUnnamed) + u'\n' + Utf8(BookedMonthAdvice));
}

// Eight entries the user typed in June under "ZUS pracodawcy", column 13,
// on 12.06.2017: April's contributions as "DRA 04/2017" 11,11, "DRA
// 4/2017" 22,22, "04.2017" 33,33, "kwiecień 2017" 44,44, "DRA 04/2017 r."
// 44,44 and "ZUS IV/2017" 33,33, one without a document, 55,55, and June
// in a spelling the booking never writes, "DRA-06-2017" 5,05 (0,8 % of
// June's contributions). June's contributions booked into June under the
// same title (the baker's June at 3 200,00: 659,52) take none of them: the
// five name April and are not named; "04.2017", a bare number, and the one
// without a document name no month, and "DRA-06-2017" is June in a
// spelling the booking never writes: all three are named apart and booked
// beside (Tak). The baker's June raised to 3 300,00 (680,13) and booked again:
// "Zastąp" takes June's DRA 06/2017 alone. Column 13 of June: 11,11 +
// 22,22 + 33,33 + 44,44 + 44,44 + 33,33 + 55,55 + 5,05 = 249,47 typed and
// 680,13 booked, 929,60.
TEST_F(PayrollBookedMonthTest, JunesReplacingLeavesAprilsTypedEntries)
{
  StoreJuneEntries(12, {{"DRA 04/2017", "ZUS pracodawcy", 11.11},
                        {"DRA 4/2017", "ZUS pracodawcy", 22.22},
                        {"04.2017", "ZUS pracodawcy", 33.33},
                        {"kwiecień 2017", "ZUS pracodawcy", 44.44},
                        {"DRA 04/2017 r.", "ZUS pracodawcy", 44.44},
                        {"ZUS IV/2017", "ZUS pracodawcy", 33.33},
                        {"", "ZUS pracodawcy", 55.55},
                        {"DRA-06-2017", "ZUS pracodawcy", 5.05}});
  Book.SetMode(1);
  Book.BookMonthsFrame->CBMonths->setCurrentIndex(5);
  Book.BookMonthsFrame->CBMonths->activated(5);
  const Zkdataspace::TBookItemsList& june = *Book.BookItemsFrame->Items();
  ASSERT_EQ(JuneEntries(june).size(), 8u);
  const QString apart = Utf8(
      "Pod tytułem „ZUS pracodawcy”, ale bez dokumentu i okresu tego miesiąca; po samej kwocie program nie może ich "
      "uznać za jego księgowanie (mogą księgować inny miesiąc albo być wpisane ręcznie; nie są zaznaczone: „Zastąp” "
      "usunie tylko te, które zaznaczysz):\n"
      "12.06.2017: 04.2017 – ZUS pracodawcy, 33,33 zł\n"
      "12.06.2017: ZUS pracodawcy, 55,55 zł\n"
      "Z tytułem lub dokumentem tego miesiąca, ale bez dokumentu „DRA 06/2017” w brzmieniu, jakie nadaje księgowanie "
      "płac (pozycje wpisane ręcznie; program nie może wykazać, że zapisało je księgowanie płac, więc nie są "
      "zaznaczone: „Zastąp” usunie tylko te, które zaznaczysz):\n"
      "12.06.2017: DRA-06-2017 – ZUS pracodawcy, 5,05 zł\n");
  StoreBakersJune(3200);
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES, IDYES};
  BookContributions(6, "ZUS pracodawcy");
  ASSERT_EQ(Boxes.Calls.size(), 2u);  // June not worked out for two, then the entries apart
  EXPECT_EQ(Message(Boxes.Calls[1].Text),
            apart + Utf8("Według listy płac teraz: 659,52 zł.\nZaksięgować je?\nZastąp: zaznaczone pozycje zostaną "
                         "usunięte z księgi, a w ich miejsce zostaną zaksięgowane nowe, z kwotami listy płac (dowody "
                         "wewnętrzne usuniętych pozycji pozostaną bez zmian); niezaznaczone pozostaną w "
                         "księdze.\nTak: zostaną zaksięgowane obok tych pozycji.\nNie: nic nie zostanie zaksięgowane."));

  StoreBakersJune(3300);
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES, ReplaceBookedAnswer};
  BookContributions(6, "ZUS pracodawcy");
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_TRUE(Message(Boxes.Calls[1].Text)
                  .startsWith(Utf8("Składki ubezpieczeniowe za 06.2017, które obciążają pracodawcę, są już "
                                   "zaksięgowane w księdze:\n15.06.2017: DRA 06/2017 – ZUS pracodawcy, 659,52 zł\n") +
                              apart + Utf8("Według listy płac teraz: 680,13 zł.\n")))
      << Boxes.Calls[1].Text.toStdString();
  const std::vector<std::pair<QString, Currency>> kept{
      {"DRA 04/2017", Currency(11.11)},    {"DRA 4/2017", Currency(22.22)},
      {"04.2017", Currency(33.33)},        {Utf8("kwiecień 2017"), Currency(44.44)},
      {"DRA 04/2017 r.", Currency(44.44)}, {"ZUS IV/2017", Currency(33.33)},
      {"", Currency(55.55)},               {"DRA-06-2017", Currency(5.05)},
      {"DRA 06/2017", Currency(680.13)}};
  EXPECT_EQ(JuneEntries(june), kept);
  Currency column13;
  for (const auto& [document, amount] : kept) column13 += amount;
  EXPECT_EQ(column13, Currency(929.60));
}

// May's contributions, 1 157,14, booked into June with a receipt under the
// typed title "ZUS pracodawcy": the receipt's entry says May's DRA in its
// title. Beside it an entry as a receipt booking was written before the
// title said its month ("ZUS pracodawcy", 1 157,14, DW/9/06/2017). The
// assistant's FP taken out of May (1 157,14 - 37,57 = 1 119,57): the
// warning names both, the older one apart as possibly typed by hand, with
// no amount to correct it to (June's contributions, 0,00, are not its
// amount, so it can be May's only). May
// booked again with a receipt: "Zastąp" takes the receipt booking of May
// and leaves the older one, named apart.
TEST_F(PayrollBookedMonthTest, AReceiptBookingIsNamedByTheWarningAndReplaced)
{
  Settings()->SetSeqNoMode(2);
  BookContributions(5, "ZUS pracodawcy", true);
  StoreJuneEntries(15, {{"DW/9/06/2017", "ZUS pracodawcy", 1157.14}});
  Book.SetMode(1);
  Book.BookMonthsFrame->CBMonths->setCurrentIndex(5);
  Book.BookMonthsFrame->CBMonths->activated(5);
  const Zkdataspace::TBookItemsList& june = *Book.BookItemsFrame->Items();
  ASSERT_EQ(JuneEntries(june), (std::vector<std::pair<QString, Currency>>{{"DW/1/06/2017", Currency(1157.14)},
                                                                          {"DW/9/06/2017", Currency(1157.14)}}));
  EXPECT_EQ(june.GetItem(0)->EventDescription.AsString(), QStringLiteral("ZUS pracodawcy (DRA 05/2017)"));

  Boxes.Calls.clear();
  EXPECT_TRUE(EditAssistantsMay([](TEmployeeContributionMonthWnd& window) {
                TypeInto(window.EFp, QStringLiteral("0"));
              }).empty());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8(BookedMonthSaved) +
                Utf8("15.06.2017: DW/1/06/2017 – ZUS pracodawcy (DRA 05/2017): w księdze 1 157,14 zł, według listy "
                     "płac 1 119,57 zł\n"
                     "Pozycji wymienionych poniżej program nie może uznać za swoje księgowanie płac (mogły zostać wpisane ręcznie), "
                     "więc nie podaje kwoty, na jaką je poprawić. Przy ponownym księgowaniu z „Zastąp” pytanie wymieni "
                     "je osobno, a usunie tylko te, które będą w nim zaznaczone:\n"
                     "15.06.2017: DW/9/06/2017 – ZUS pracodawcy, 1 157,14 zł (bez dokumentu tego miesiąca w "
                     "brzmieniu, jakie nadaje księgowanie płac, i bez jego dowodu wewnętrznego)\n") +
                Utf8(BookedMonthAdvice));

  Boxes.Calls.clear();
  Boxes.Answers = {ReplaceBookedAnswer};
  BookContributions(5, "ZUS pracodawcy", true);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8("Składki ubezpieczeniowe za 05.2017, które obciążają pracodawcę, są już zaksięgowane w księdze:\n"
                 "15.06.2017: DW/1/06/2017 – ZUS pracodawcy (DRA 05/2017), 1 157,14 zł\n"
                 "Pod tytułem „ZUS pracodawcy”, ale bez dokumentu i okresu tego miesiąca; po samej kwocie program nie "
                 "może ich uznać za jego księgowanie (mogą księgować inny miesiąc albo być wpisane ręcznie; nie są "
                 "zaznaczone: „Zastąp” usunie tylko te, które zaznaczysz):\n"
                 "15.06.2017: DW/9/06/2017 – ZUS pracodawcy, 1 157,14 zł\n"
                 "Według listy płac teraz: 1 119,57 zł.\n"
                 "Zaksięgować je jeszcze raz?\n"
                 "Zastąp: zaznaczone pozycje zostaną usunięte z księgi, a w ich miejsce zostaną zaksięgowane nowe, z "
                 "kwotami listy płac (dowody wewnętrzne usuniętych pozycji pozostaną bez zmian); niezaznaczone "
                 "pozostaną w księdze.\nTak: zostaną zaksięgowane ponownie, więc ten miesiąc będzie zaksięgowany w "
                 "księdze dwa "
                 "razy (z pozycji zaksięgowanych wcześniej nie wynika, czyje kwoty z listy płac obejmują).\nNie: nic "
                 "nie zostanie zaksięgowane."));
  // The new receipt's entry stands where the one it replaced stood.
  EXPECT_EQ(JuneEntries(june), (std::vector<std::pair<QString, Currency>>{{"DW/2/06/2017", Currency(1119.57)},
                                                                          {"DW/9/06/2017", Currency(1157.14)}}));
}

// April's contributions, 1 253,32 (the baker's 659,52, the assistant's
// 195,20 + 130,00 + 36,00 + FP 49,00 + FGŚP 2,00 = 412,20, the helper's
// 181,60), booked into June on the 15th with a receipt under the typed
// title "ZUS pracodawcy": entry and receipt "ZUS pracodawcy (DRA
// 04/2017)", DW/1/06/2017. The user then retitles the entry "Składki ZUS",
// which names no month. The assistant's April FP taken out (1 253,32 -
// 49,00 = 1 204,32): the warning knows the entry by its receipt and names
// it as "Zastąp" takes it; April booked again with a receipt, "Zastąp"
// takes it and books 1 204,32 on a new receipt.
TEST_F(PayrollBookedMonthTest, ARetitledReceiptBookingIsNamedByItsReceiptAndReplaced)
{
  Settings()->SetSeqNoMode(2);
  BookContributions(4, "ZUS pracodawcy", true);
  {
    Zkdataspace::TBook book;
    book.Id = Book.FObjectId;
    book.Load(0);
    Zkdataspace::TBookItem* entry = book.Months->FindMonth(6)->Items->GetItem(0);
    ASSERT_EQ(entry->EventDescription.AsString(), QStringLiteral("ZUS pracodawcy (DRA 04/2017)"));
    entry->EventDescription = QStringLiteral("Składki ZUS");
    TSmartColsRange all;
    all.Include(0);
    book.SetStoreColumns(all);
    book.Update(false, nullptr);
  }
  Book.SetMode(1);
  Book.BookMonthsFrame->CBMonths->setCurrentIndex(5);
  Book.BookMonthsFrame->CBMonths->activated(5);
  const Zkdataspace::TBookItemsList& june = *Book.BookItemsFrame->Items();
  ASSERT_EQ(JuneEntries(june), (std::vector<std::pair<QString, Currency>>{{"DW/1/06/2017", Currency(1253.32)}}));

  Boxes.Calls.clear();
  EXPECT_TRUE(EditAssistantsMonth(4, [](TEmployeeContributionMonthWnd& window) {
                TypeInto(window.EFp, QStringLiteral("0"));
              }).empty());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8(BookedMonthSaved) +
                Utf8("15.06.2017: DW/1/06/2017 – Składki ZUS: w księdze 1 253,32 zł, według listy płac 1 204,32 zł\n") +
                Utf8(BookedMonthAdvice));

  Boxes.Calls.clear();
  Boxes.Answers = {ReplaceBookedAnswer};
  BookContributions(4, "ZUS pracodawcy", true);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Message(Boxes.Calls[0].Text)
                  .startsWith(Utf8("Składki ubezpieczeniowe za 04.2017, które obciążają pracodawcę, są już "
                                   "zaksięgowane w księdze:\n15.06.2017: DW/1/06/2017 – Składki ZUS, 1 253,32 zł\n"
                                   "Według listy płac teraz: 1 204,32 zł.\n")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(JuneEntries(june), (std::vector<std::pair<QString, Currency>>{{"DW/2/06/2017", Currency(1204.32)}}));
  EXPECT_EQ(june.GetItem(june.GetCount() - 1)->EventDescription.AsString(),
            QStringLiteral("ZUS pracodawcy (DRA 04/2017)"));
}

// May's salaries booked one by one into June (the baker's 3 200,00, the
// assistant's 1 855,47, the helper's 1 000,00). A new employee, Adam Nowy,
// added in the payroll window with May worked out at 1 500,00 and saved:
// the warning names his wages, which have no entry, with what the payroll
// gives them. Booking May one by one again asks about the three entries
// (they hold 6 055,47 of the month's 7 555,47) and "Zastąp" books all
// four.
TEST_F(PayrollBookedMonthTest, ANewEmployeesUnbookedWagesAreNamed)
{
  BookMaySalariesEach();
  TPayrollWnd& payroll = *PayrollWnd();
  payroll.SetMode(1);
  WindowKit::ShowForTest(payroll);
  TEmployee* hired = payroll.Payroll()->Employees->AddNewItem();
  hired->Inserted = true;
  hired->FirstName = QStringLiteral("Adam");
  hired->LastName = QStringLiteral("Nowy");
  hired->Salary->ContractKind = 1u;
  hired->Salary->GrossSalary = Currency(1500);
  Zkdataspace::TEmployeeContributionYear* year = hired->Salary->Years->AddNewItem();
  year->Inserted = true;
  year->Year = 2017u;
  Compute(*hired, 5, 1500);
  Boxes.Calls.clear();
  payroll.BSave->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8(BookedMonthSaved) +
                Utf8("Wynagrodzenie Nowy Adam 05.2017: brak w księdze, według listy płac 1 500,00 zł (wynagrodzenia za "
                     "05.2017 są zaksięgowane osobno dla każdego zatrudnionego, ale tej pozycji wśród nich nie ma)\n") +
                Utf8(BookedMonthAdvice));

  Boxes.Calls.clear();
  Boxes.Answers = {ReplaceBookedAnswer};
  BookMaySalariesEach();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Buttons, (QStringList{Utf8("Zastąp"), QStringLiteral("Tak"), QStringLiteral("Nie")}));
  EXPECT_TRUE(Message(Boxes.Calls[0].Text).contains(Utf8("Według listy płac teraz: 7 555,47 zł.")))
      << Boxes.Calls[0].Text.toStdString();
  Currency salaries;
  const Zkdataspace::TBookItemsList& june = *Book.BookItemsFrame->Items();
  for (const auto& [document, amount] : JuneEntries(june)) salaries += amount;
  EXPECT_EQ(JuneEntries(june).size(), 4u);
  EXPECT_EQ(salaries, Currency(7555.47));
}

// May's salaries booked one by one into June (the assistant's 1 855,47 as
// "Wynagrodzenie Lada Anna 05.2017"). The assistant renamed Kowalska in one
// sitting, nothing else: nothing is named, and her former name is kept. In
// a later one her May's FP taken out, which changes May's contributions
// alone: her salary did not change, her entry under her former name is
// hers, and nothing is named. In a third her gross raised to 2 100,00: the
// entry under her former name is named against her new pay, 2 100,00 -
// 466,67 + 322,14 = 1 955,47.
TEST_F(PayrollBookedMonthTest, ARenamedEmployeesPayIsNamedOnlyWhenItChanges)
{
  BookMaySalariesEach();
  const struct {
    const char* Name;
    std::function<void(TEmployeeContributionMonthWnd&)> Change;
    QString LastName;
    const char* Line;  // empty: nothing named
  } sittings[] = {
      {"renamed", [](TEmployeeContributionMonthWnd&) {}, QStringLiteral("Kowalska"), ""},
      {"fp", [](TEmployeeContributionMonthWnd& window) { TypeInto(window.EFp, QStringLiteral("0")); }, QString(), ""},
      {"raised", [](TEmployeeContributionMonthWnd& window) { window.EAmount->setText(QStringLiteral("2100,00")); },
       QString(),
       "30.06.2017: Lista płac 05/2017 – Wynagrodzenie Lada Anna 05.2017: w księdze 1 855,47 zł, według listy płac "
       "1 955,47 zł\n"},
  };
  for (const auto& sitting : sittings) {
    SCOPED_TRACE(sitting.Name);
    Boxes.Calls.clear();
    EXPECT_TRUE(EditAssistantsMay(sitting.Change, true, sitting.LastName).empty());
    if (QString::fromUtf8(sitting.Line).isEmpty()) {
      EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
      continue;
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Message(Boxes.Calls[0].Text), Utf8(BookedMonthSaved) + Utf8(sitting.Line) + Utf8(BookedMonthAdvice));
  }
}

// May's contributions booked into June on the 15th (DRA 05/2017, 1 157,14:
// the baker's 659,52, the shop assistant's 316,02, the helper's 181,60),
// then May's salaries on the 30th, one by one or in total (6 055,47: the
// baker's 3 200,00, the assistant's 1 855,47, the helper's 1 000,00). In
// the payroll window the assistant, paid March to May, is ticked and
// deleted: the question names her months that go with her, the one booked
// (May), and that marking her archival instead keeps them; Nie is the
// default. Nie keeps her; marking her archival asks nothing and keeps her
// months in the payroll's totals; Tak deletes her, and once saved the
// warning names her 316,02 of May's contributions and her 1 855,47 of May's
// salaries (her own entry, or of the total: 6 055,47 - 1 855,47 = 4 200,00)
// and advises no "Zastąp", which would take her pay out of one column and
// leave it in the other. Zofia Nowa, archival, paid in January only, which
// is not booked, is asked about as any row. On every road June's column 12
// holds 6 055,47 and column 13 1 157,14: nothing the program proposes takes
// her pay out of one of them.
struct TDeletionRoad {
  const char* Name;
  bool Assistant;  // the assistant, booked; otherwise Zofia Nowa, not booked
  bool Each;       // May's salaries booked one by one; otherwise in total
  enum { No, Yes, Archive } Answer;
  const char* Warning;  // the saved payroll's warning; empty: none
  double Salaries;      // May's totals in the payroll afterwards
  double Contributions;
};

const char* const AssistantsContributions =
    "15.06.2017: DRA 05/2017 – Ubezp. społ. pracowników 05.2017: w księdze 1 157,14 zł, według listy płac 841,12 zł; z "
    "tego 316,02 zł to składki, które lista płac dawała przed usunięciem z niej: Lada Anna\n";

const TDeletionRoad DeletionRoads[] = {
    {"BookedAnsweredNie", true, true, TDeletionRoad::No, "", 6055.47, 1157.14},
    {"BookedArchivedInstead", true, false, TDeletionRoad::Archive, "", 6055.47, 1157.14},
    {"BookedOneByOneDeleted", true, true, TDeletionRoad::Yes,
     "30.06.2017: Lista płac 05/2017 – Wynagrodzenie Lada Anna 05.2017: w księdze 1 855,47 zł; tej osoby nie ma już na "
     "liście płac, więc „Zastąp” tej pozycji nie usuwa: jeśli wynagrodzenie nie zostało wypłacone, popraw ją lub usuń "
     "ręcznie\n",
     4200, 841.12},
    {"BookedInTotalDeleted", true, false, TDeletionRoad::Yes,
     "30.06.2017: Lista płac 05/2017 – Wynagrodzenia 05.2017: w księdze 6 055,47 zł, według listy płac 4 200,00 zł; z "
     "tego 1 855,47 zł to wynagrodzenie, które lista płac dawała przed usunięciem z niej: Lada Anna\n",
     4200, 841.12},
    {"UnbookedDeleted", false, true, TDeletionRoad::Yes, "", 6055.47, 1157.14},
};

void PrintTo(const TDeletionRoad& road, std::ostream* out) { *out << road.Name; }

class PayrollEmployeeDeletionTest : public PayrollBookedMonthTest, public testing::WithParamInterface<TDeletionRoad> {};

TEST_P(PayrollEmployeeDeletionTest, TheQuestionNamesTheBookedMonthsAndNoRoadSplitsHerPay)
{
  const TDeletionRoad& road = GetParam();
  BookMayContributions();
  BookMaySalaries(road.Each ? &TBookPayrollWnd::RBIndividualSalaries : &TBookPayrollWnd::RBTotalSalaries);
  TPayrollWnd& payroll = *PayrollWnd();
  payroll.SetMode(1);
  WindowKit::ShowForTest(payroll);
  Boxes.Calls.clear();
  if (road.Answer == TDeletionRoad::Archive) {
    Runs.Actions.push_back([](TBaseForm& form) {
      auto& employee = dynamic_cast<TEmployeeWnd&>(form);
      employee.CBArchival->click();
      employee.BOK->click();
    });
    OpenAssistant(payroll);
  } else {
    TEmployee* deleted = payroll.Payroll()->Employees->GetItem(road.Assistant ? 1 : 3);
    if (!road.Assistant) payroll.EmployeesFrame->CBShowArchival->click();
    TSmartListItems& rows = *payroll.EmployeesFrame->ListView()->Items();
    for (int i = 0; i < rows.Count(); ++i) rows.Items(i)->SetChecked(rows.Items(i)->Data == deleted);
    Boxes.Answers = {road.Answer == TDeletionRoad::Yes ? IDYES : IDNO};
    payroll.EmployeesFrame->BDelete->click();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
    const QString plain = Utf8("Na pewno usunąć zaznaczone elementy?\n„") + deleted->GetFullName() + Utf8("”");
    EXPECT_EQ(Message(Boxes.Calls[0].Text),
              road.Assistant
                  ? Utf8("Lada Anna: miesiące wynagrodzenia i składek tej osoby (03.2017–05.2017) zostaną usunięte z "
                         "listy płac razem z nią, a w księdze są zaksięgowane: 05.2017. Pozycje księgi zostaną bez "
                         "zmian, ale lista płac przestanie je obejmować.\nAby zachować te miesiące na liście płac, "
                         "zgodne z księgą, zamiast usuwać oznacz tę osobę jako archiwalną (Ewidencje › Lista płac › "
                         "Zatrudniony: „Archiwalny (nie jest obecnie zatrudniony)”): program przestanie o nią pytać "
                         "przy księgowaniu płac.\n") + plain
                  : plain);
    if (road.Assistant && road.Answer == TDeletionRoad::No)
      TestSupport::SaveQuestionShot(Boxes.Calls[0], QStringLiteral("PayrollWnd-DeleteBookedEmployee"));
  }
  const std::size_t asked = Boxes.Calls.size();
  payroll.BSave->click();
  if (QString::fromUtf8(road.Warning).isEmpty()) {
    EXPECT_EQ(Boxes.Calls.size(), asked) << Boxes.Calls.back().Text.toStdString();
  } else {
    ASSERT_EQ(Boxes.Calls.size(), asked + 1);
    EXPECT_EQ(Message(Boxes.Calls.back().Text), Utf8(BookedMonthSaved) + Utf8(AssistantsContributions) +
                                                    Utf8(road.Warning) + Utf8(BookedMonthNoChange) +
                                                    DepartedAdvice("05.2017"));
    if (road.Each) TestSupport::SaveQuestionShot(Boxes.Calls.back(), QStringLiteral("PayrollWnd-DeletedEmployeesPay"));
  }

  const auto stored = std::make_unique<TPayroll>();
  stored->Id = 1;
  stored->Load(0);
  EXPECT_EQ(stored->GetMonthSalariesTotal(2017, 5), Currency(road.Salaries));
  EXPECT_EQ(stored->GetMonthEmployerContributionsTotal(2017, 5), Currency(road.Contributions));
  Zkdataspace::TBook book;
  book.Id = Book.FObjectId;
  book.Load(0);
  Currency column12;
  Currency column13;
  const Zkdataspace::TBookItemsList& june = *book.Months->FindMonth(6)->Items;
  for (int i = 0; i < june.GetCount(); ++i) {
    const Zkdataspace::TBookItem& entry = *june.GetItem(i);
    if (entry.Deleted) continue;
    (static_cast<std::uint32_t>(entry.Account) == Zkdataspace::BookAccount::Wages ? column12 : column13) +=
        static_cast<Currency>(entry.Amount);
  }
  EXPECT_EQ(column12, Currency(6055.47));
  EXPECT_EQ(column13, Currency(1157.14));
}

INSTANTIATE_TEST_SUITE_P(Roads, PayrollEmployeeDeletionTest, testing::ValuesIn(DeletionRoads),
                         [](const testing::TestParamInfo<TDeletionRoad>& info) { return info.param.Name; });

// May booked into June with the shop assistant's pay in it (her salary
// 1 855,47, her employer's contributions 316,02), then she is deleted from
// the payroll and it is saved: May now gives 6 055,47 - 1 855,47 =
// 4 200,00 of salaries and 1 157,14 - 316,02 = 841,12 of contributions.
// Booked two ways:
// - the salaries one by one on the 30th (the baker's 3 200,00, hers as
//   "Wynagrodzenie Lada Anna 05.2017", the helper's 1 000,00), the
//   contributions in total on the 15th (1 157,14);
// - the salaries in total on the 30th (6 055,47), the contributions typed
//   by hand person by person on the 15th under DRA 05/2017, titled as the
//   total with the name ("Ubezp. społ. pracowników Lada Anna 05.2017"):
//   659,52 + 316,02 + 181,60 = 1 157,14.
// The column booked in total, booked again, holds her share, which the
// payroll no longer gives, while her own entry stays in the other column:
// the question names that entry and what "Zastąp" would then leave (her
// share out of the total, her entry in the other column), and still offers
// it, Nie the default. The column booked person by person, booked again,
// takes nothing of hers. Each question is answered Nie (both columns as
// they were: 6 055,47 and 1 157,14), then Tak (the month booked beside:
// column 12 + 4 200,00 = 10 255,47, or column 13 + 841,12 = 1 998,26), and
// where the total is ticked, "Zastąp": the contributions 841,12 beside her
// 1 855,47 in column 12, or the salaries 4 200,00 beside her 316,02 in
// column 13, as the question said.
struct TDepartedRebooking {
  const char* Name;
  bool SalariesEach;  // the salaries booked one by one; otherwise the contributions typed person by person
  QRadioButton* TBookPayrollWnd::*Kind;  // what is booked again
  const char* Question;
  double Column12AfterTak;
  double Column13AfterTak;
  // After "Zastąp"; none where nothing is ticked or it is not offered.
  double Column12AfterZastap = 0;
  double Column13AfterZastap = 0;
};

const char* const AgainMonthOrReplace =
    "Zaksięgować je jeszcze raz?\nZastąp: zaznaczone pozycje zostaną usunięte z księgi, a w ich miejsce zostaną "
    "zaksięgowane nowe, z kwotami listy płac (dowody wewnętrzne usuniętych pozycji pozostaną bez zmian); niezaznaczone "
    "pozostaną w księdze.\nTak: zostaną zaksięgowane ponownie, więc ten miesiąc będzie zaksięgowany w księdze dwa razy "
    "(z pozycji zaksięgowanych wcześniej nie wynika, czyje kwoty z listy płac obejmują).\nNie: nic nie zostanie "
    "zaksięgowane.";

const TDepartedRebooking DepartedRebookings[] = {
    {"SalariesEachContributionsRebooked", true, &TBookPayrollWnd::RBEmployerContributions,
     "Składki ubezpieczeniowe za 05.2017, które obciążają pracodawcę, są już zaksięgowane w księdze:\n"
     "15.06.2017: DRA 05/2017 – Ubezp. społ. pracowników 05.2017, 1 157,14 zł\n"
     "W kolumnie 12 zostają te wynagrodzenia za 05.2017 osób, których nie ma na liście płac (np. usuniętych z niej po "
     "zaksięgowaniu; mogą to też być pozycje wpisane ręcznie). Składki za te osoby mogą być w pozycjach "
     "zaksięgowanych wcześniej, a lista płac już ich nie daje:\n"
     "30.06.2017: Lista płac 05/2017 – Wynagrodzenie Lada Anna 05.2017, 1 855,47 zł\n"
     "Jeśli któraś z nich to wynagrodzenie osoby usuniętej z listy płac, „Zastąp” zostawi je w kolumnie 12, a jej "
     "składki, które mogą być w zastępowanych pozycjach, usunie z kolumny 13 (lista płac już ich nie daje): kolumny "
     "przestaną się wtedy zgadzać i jej składki trzeba będzie wpisać ręcznie. Nadgodzin i premii osób z listy płac "
     "„Zastąp” nie zmienia.\n"
     "Według listy płac teraz: 841,12 zł.\n",
     6055.47, 1998.26, 6055.47, 841.12},
    {"SalariesEachSalariesRebooked", true, &TBookPayrollWnd::RBIndividualSalaries,
     "Wynagrodzenia za 05.2017 są już zaksięgowane w księdze:\n"
     "30.06.2017: Lista płac 05/2017 – Wynagrodzenie Piekarz Jan 05.2017, 3 200,00 zł\n"
     "30.06.2017: Lista płac 05/2017 – Wynagrodzenie Pomocna Ewa 05.2017, 1 000,00 zł\n"
     "Kwoty tych pozycji są takie, jakie daje teraz lista płac, więc nie ma czego zastępować.\n"
     "Z tytułem w postaci „Wynagrodzenie … 05.2017”, ale bez imienia i nazwiska nikogo z listy płac (pozycje wpisane "
     "ręcznie, np. wynagrodzenie za nadgodziny albo premia, albo wynagrodzenia osoby, której nie ma już na liście płac "
     "pod tym imieniem i nazwiskiem):\n"
     "30.06.2017: Lista płac 05/2017 – Wynagrodzenie Lada Anna 05.2017, 1 855,47 zł\n"
     "Zaksięgować je jeszcze raz?\nTak: zostaną zaksięgowane ponownie, więc będą w księdze dwa razy.\nNie: nic nie "
     "zostanie zaksięgowane.",
     10255.47, 1157.14},
    {"ContributionsEachSalariesRebooked", false, &TBookPayrollWnd::RBTotalSalaries,
     "Wynagrodzenia za 05.2017 są już zaksięgowane w księdze:\n"
     "30.06.2017: Lista płac 05/2017 – Wynagrodzenia 05.2017, 6 055,47 zł\n"
     "W kolumnie 13 zostają te składki za 05.2017 osób, których nie ma na liście płac (np. usuniętych z niej po "
     "zaksięgowaniu; mogą to też być pozycje wpisane ręcznie). Wynagrodzenia tych osób mogą być w pozycjach "
     "zaksięgowanych wcześniej, a lista płac już ich nie daje:\n"
     "15.06.2017: DRA 05/2017 – Ubezp. społ. pracowników Lada Anna 05.2017, 316,02 zł\n"
     "Jeśli któraś z nich to składki osoby usuniętej z listy płac, „Zastąp” zostawi je w kolumnie 13, a jej "
     "wynagrodzenie, które może być w zastępowanych pozycjach, usunie z kolumny 12 (lista płac już go nie daje): "
     "kolumny przestaną się wtedy zgadzać i jej wynagrodzenie trzeba będzie wpisać ręcznie.\n"
     "Według listy płac teraz: 4 200,00 zł.\n",
     10255.47, 1157.14, 4200.00, 1157.14},
    {"ContributionsEachContributionsRebooked", false, &TBookPayrollWnd::RBEmployerContributions,
     "Z dokumentem „DRA 05/2017”, ale z tytułem, którego księgowanie płac nie nadaje ani nie zapisało jako swojego "
     "(pozycje wpisane ręcznie; program nie uznaje ich za swoje księgowanie; nie są zaznaczone: „Zastąp” usunie tylko te, które zaznaczysz):\n"
     "15.06.2017: DRA 05/2017 – Ubezp. społ. pracowników Piekarz Jan 05.2017, 659,52 zł\n"
     "15.06.2017: DRA 05/2017 – Ubezp. społ. pracowników Lada Anna 05.2017, 316,02 zł\n"
     "15.06.2017: DRA 05/2017 – Ubezp. społ. pracowników Pomocna Ewa 05.2017, 181,60 zł\n"
     "Według listy płac teraz: 841,12 zł.\n"
     "Zaksięgować je?\nZastąp: zaznaczone pozycje zostaną usunięte z księgi, a w ich miejsce zostaną zaksięgowane "
     "nowe, z kwotami listy płac (dowody wewnętrzne usuniętych pozycji pozostaną bez zmian); niezaznaczone pozostaną "
     "w księdze.\nTak: zostaną zaksięgowane obok tych pozycji.\nNie: nic nie zostanie zaksięgowane.",
     6055.47, 1998.26},
};

void PrintTo(const TDepartedRebooking& row, std::ostream* out) { *out << row.Name; }

class PayrollDepartedRebookingTest : public PayrollBookedMonthTest,
                                     public testing::WithParamInterface<TDepartedRebooking> {
protected:
  // June's stored columns 12 and 13.
  std::pair<Currency, Currency> JuneColumns() const
  {
    Zkdataspace::TBook book;
    book.Id = Book.FObjectId;
    book.Load(0);
    std::pair<Currency, Currency> columns;
    const Zkdataspace::TBookItemsList& june = *book.Months->FindMonth(6)->Items;
    for (int i = 0; i < june.GetCount(); ++i) {
      const Zkdataspace::TBookItem& entry = *june.GetItem(i);
      if (entry.Deleted) continue;
      (static_cast<std::uint32_t>(entry.Account) == Zkdataspace::BookAccount::Wages ? columns.first
                                                                                    : columns.second) +=
          static_cast<Currency>(entry.Amount);
    }
    return columns;
  }
};

TEST_P(PayrollDepartedRebookingTest, NoReplacementLeavesHerPayInOneColumnOnly)
{
  const TDepartedRebooking& row = GetParam();
  if (row.SalariesEach) {
    BookMayContributions();
    BookMaySalariesEach();
  } else {
    StoreJuneEntries(15, {{"DRA 05/2017", "Ubezp. społ. pracowników Piekarz Jan 05.2017", 659.52},
                          {"DRA 05/2017", "Ubezp. społ. pracowników Lada Anna 05.2017", 316.02},
                          {"DRA 05/2017", "Ubezp. społ. pracowników Pomocna Ewa 05.2017", 181.60}});
    Book.SetMode(1);
    Book.BookMonthsFrame->CBMonths->setCurrentIndex(5);
    Book.BookMonthsFrame->CBMonths->activated(5);
    BookMaySalaries(&TBookPayrollWnd::RBTotalSalaries);
  }
  ASSERT_EQ(JuneColumns(), std::make_pair(Currency(6055.47), Currency(1157.14)));
  TPayrollWnd& payroll = *PayrollWnd();
  payroll.SetMode(1);
  WindowKit::ShowForTest(payroll);
  TSmartListItems& rows = *payroll.EmployeesFrame->ListView()->Items();
  for (int i = 0; i < rows.Count(); ++i)
    rows.Items(i)->SetChecked(rows.Items(i)->Data == payroll.Payroll()->Employees->GetItem(1));
  Boxes.Answers = {IDYES};
  payroll.EmployeesFrame->BDelete->click();
  payroll.BSave->click();

  const QString question = Utf8(row.Question);
  const QString expected = question.endsWith(u'\n') ? question + Utf8(AgainMonthOrReplace) : question;
  // Only the salaries booked one by one, booked again, hold just what the
  // payroll gives: the short question.
  const bool same = row.SalariesEach && row.Kind == &TBookPayrollWnd::RBIndividualSalaries;
  for (const int answer : {IDNO, IDYES, ReplaceBookedAnswer}) {
    if (answer == ReplaceBookedAnswer && row.Column12AfterZastap == 0) continue;
    SCOPED_TRACE(answer == IDYES ? "Tak" : answer == IDNO ? "Nie" : "Zastąp");
    Boxes.Calls.clear();
    Boxes.Answers.clear();
    // Return gives the default: Nie, but where the book holds none of the
    // booking's own entries (the contributions typed person by person),
    // Tak: booking them is what the list gives.
    const bool yesDefault = QString::fromUtf8(row.Name) == QStringLiteral("ContributionsEachContributionsRebooked");
    // Tak leaves those typed lines beside the new entry, and says so.
    const QString stays = yesDefault ? Utf8("\nPo „Tak” zostaną w księdze obok nowych pozycji także pozycje wpisane "
                                            "ręcznie z dokumentem „DRA 05/2017” (razem 1 157,14 zł): jeśli księgują "
                                            "składki za ten miesiąc albo ich część, będą one w księdze dwa razy.")
                                     : QString();
    Boxes.PressReturn = answer == (yesDefault ? IDYES : IDNO);
    if (!Boxes.PressReturn) Boxes.Answers = {answer};
    if (answer == IDNO && row.SalariesEach && row.Kind == &TBookPayrollWnd::RBEmployerContributions)
      Questions.Shot = QStringLiteral("PayrollRebookWnd-DeletedEmployeesPayStays");
    Runs.Actions.push_back([&row](TBaseForm& form) {
      auto& window = dynamic_cast<TBookPayrollWnd&>(form);
      window.CBSrcMonth->setCurrentIndex(4);
      window.CBSrcMonth->activated(4);
      (window.*row.Kind)->click();
      window.CBInternalReceipt->setChecked(false);
      QTest::mouseClick(window.BBook, Qt::LeftButton);
    });
    Book.BookItemsFrame->ABookPayroll->trigger();
    Boxes.PressReturn = false;
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Buttons.isEmpty(), same) << Boxes.Calls[0].Buttons.join(u' ').toStdString();
    if (same) {
      EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
    }
    // "Zastąp" comes after Tak booked the month beside: the book holds it
    // twice then, both entries ticked.
    if (answer != ReplaceBookedAnswer) {
      EXPECT_EQ(Message(Boxes.Calls[0].Text), expected + stays);
    }
    const std::pair<Currency, Currency> after =
        answer == IDNO    ? std::make_pair(Currency(6055.47), Currency(1157.14))
        : answer == IDYES ? std::make_pair(Currency(row.Column12AfterTak), Currency(row.Column13AfterTak))
                          : std::make_pair(Currency(row.Column12AfterZastap), Currency(row.Column13AfterZastap));
    EXPECT_EQ(JuneColumns(), after);
  }
}

INSTANTIATE_TEST_SUITE_P(Bookings, PayrollDepartedRebookingTest, testing::ValuesIn(DepartedRebookings),
                         [](const testing::TestParamInfo<TDepartedRebooking>& info) { return info.param.Name; });

}  // namespace
