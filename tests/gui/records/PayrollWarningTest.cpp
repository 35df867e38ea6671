// The payroll's warning once a changed payroll is saved, against the
// book's December of a small shop in 2019, and the names a renamed
// employee's pay stays hers under.
//
// The shop: Wiśniewska Katarzyna paid 5 000,00 a month from October to
// December, Kowalczyk Piotr 4 000,00. The employer's contributions of 2019
// are 9,76 % + 6,50 % + 1,67 % + 2,45 % + 0,10 % = 20,48 % of the gross:
// 5 000,00 gives 488,00 + 325,00 + 83,50 + 122,50 + 5,00 = 1 024,00,
// 4 000,00 gives 390,40 + 260,00 + 66,80 + 98,00 + 4,00 = 819,20, and
// 5 100,00 gives 497,76 + 331,50 + 85,17 + 124,95 + 5,10 = 1 044,48.
// December as booked: salaries 9 000,00, contributions 1 843,20. The change
// of every case: her December raised to 5 100,00, so December gives
// 9 100,00 and 1 863,68.
#include "datacore/SmartColsRange.h"
#include "foundation/DateTime.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/records/EmployeeFrame.h"
#include "gui/records/EmployeesFrame.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PayrollEntries.h"
#include "tests/gui/records/PayrollTestSupport.h"
#include "tests/support/QuestionShot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <ostream>
#include <vector>

namespace PayrollWarningTests {

using namespace PayrollTest;
using Zkdataspace::TEmployee;
using Zkdataspace::TPayroll;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A message as the tests spell it: lines broken by LF alone, thousands
// written with a plain blank.
QString Message(const QString& text)
{
  return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(0xA0), u' ');
}

// An entry of the book: its date, document, title, column (12 or 13),
// amount, and whether the payroll booking wrote it (keeping its title).
struct TEntry {
  int Year;
  int Month;
  int Day;
  const char* Document;
  const char* Title;
  int Column;
  double Amount;
  bool Written = false;
  bool Closed = false;  // its page closed
};

class PayrollWarningTest : public TPayrollFixture {
protected:
  PayrollWarningTest()
  {
    Katarzyna = AddEmployee("Katarzyna", "Wiśniewska");
    Piotr = AddEmployee("Piotr", "Kowalczyk");
    for (std::uint32_t month : {10u, 11u, 12u}) {
      Pay(*Katarzyna, month, 5000, 1024);
      Pay(*Piotr, month, 4000, 819.20);
    }
    for (const int year : {2019, 2020}) {
      Zkdataspace::TBook book;
      book.Year = static_cast<std::uint32_t>(year);
      Company.Store().SaveObjectTree(&book);
      BookIds.push_back(book.Id);
    }
  }
  ~PayrollWarningTest() override { PayrollWnd()->hide(); }

  TEmployee* AddEmployee(const char* first, const char* last)
  {
    TEmployee* employee = Payroll.Employees->AddNewItem();
    employee->FirstName = Utf8(first);
    employee->LastName = Utf8(last);
    employee->Salary->ContractKind = 1u;
    Zkdataspace::TEmployeeContributionYear* year = employee->Salary->Years->AddNewItem();
    year->Year = 2019u;
    return employee;
  }
  // The month's gross pay and the employer's contributions (held whole in
  // the retirement part: the warning reads their sum).
  static void Pay(TEmployee& employee, std::uint32_t month, double gross, double contributions)
  {
    Zkdataspace::TEmployeeContributionMonth& pay = *MonthOf(employee, 2019, month);
    pay.GrossSalary = Currency(gross);
    pay.RetirementEmployer = Currency(contributions);
  }
  void StorePayroll() { Company.Store().SaveObjectTree(&Payroll); }
  void StoreEntries(const std::vector<TEntry>& entries)
  {
    for (const TEntry& added : entries) {
      Zkdataspace::TBook book;
      book.Id = BookIds[static_cast<std::size_t>(added.Year - 2019)];
      book.Load(0);
      Zkdataspace::TBookMonth* page = book.Months->FindMonth(static_cast<std::uint32_t>(added.Month));
      if (added.Closed) page->Status = Zkdataspace::MonthStatus::Closed;
      Zkdataspace::TBookItem* entry = page->Items->AddNewItem();
      entry->Inserted = true;
      entry->EventDate = EncodeDate(added.Year, added.Month, added.Day);
      entry->DocumentSeqNo = Utf8(added.Document);
      entry->EventDescription = Utf8(added.Title);
      if (added.Written) entry->PayrollTitle = Utf8(added.Title);
      entry->Account = added.Column == 12 ? Zkdataspace::BookAccount::Wages : Zkdataspace::BookAccount::OtherExpenses;
      entry->Amount = Currency(added.Amount);
      TSmartColsRange all;
      all.Include(0);
      book.SetStoreColumns(all);
      book.Update(false, nullptr);
    }
  }
  // A sitting of the payroll window: opened as stored, the edit made on
  // its employees (in list order), "Zapisz". The messages it showed.
  QStringList Sitting(const std::function<void(TPayroll&)>& edit)
  {
    TPayrollWnd& window = *PayrollWnd();
    window.SetMode(1);
    WindowKit::ShowForTest(window);
    edit(*window.Payroll());
    Boxes.Calls.clear();
    window.BSave->click();
    QStringList messages;
    for (const TestSupport::TMessageBoxCall& call : Boxes.Calls) messages << Message(call.Text);
    return messages;
  }
  // The payroll as stored.
  static std::unique_ptr<TPayroll> Stored()
  {
    auto stored = std::make_unique<TPayroll>();
    stored->Load(0);
    return stored;
  }
  static void Rename(TPayroll& payroll, const char* last)
  {
    payroll.Employees->GetItem(0)->LastName = Utf8(last);
  }
  static void RaiseDecember(TPayroll& payroll) { Pay(*payroll.Employees->GetItem(0), 12, 5100, 1044.48); }

  TPayroll Payroll;
  TEmployee* Katarzyna = nullptr;
  TEmployee* Piotr = nullptr;
  std::vector<std::uint32_t> BookIds;
};

// December booked one by one, or in total, with the contributions.
const std::vector<TEntry> EachBooked = {
    {2019, 12, 31, "Lista płac 12/2019", "Wynagrodzenie Wiśniewska Katarzyna 12.2019", 12, 5000},
    {2019, 12, 31, "Lista płac 12/2019", "Wynagrodzenie Kowalczyk Piotr 12.2019", 12, 4000},
    {2019, 12, 31, "DRA 12/2019", "Ubezp. społ. pracowników 12.2019", 13, 1843.20}};
const std::vector<TEntry> TotalBooked = {
    {2019, 12, 31, "Lista płac 12/2019", "Wynagrodzenia 12.2019", 12, 9000},
    {2019, 12, 31, "DRA 12/2019", "Ubezp. społ. pracowników 12.2019", 13, 1843.20}};

const char* const Saved =
    "Lista płac została zapisana. Kwoty listy płac różnią się teraz od pozycji, którymi wynagrodzenia lub składki są "
    "już zaksięgowane:\n";
const char* const Advice =
    "Pozycje księgi nie zmieniają się same. Aby je poprawić, zaksięguj te wynagrodzenia lub składki ponownie (w "
    "księdze: Dodaj nowy wpis... › Wynagrodzenia...) i wybierz „Zastąp”.";
const char* const NoChange = "Pozycje księgi nie zmieniają się same.";
const char* const LookAlikes =
    "Pozycji wymienionych poniżej program nie może uznać za swoje księgowanie płac (mogły zostać wpisane ręcznie), więc nie podaje "
    "kwoty, na jaką je poprawić. Przy ponownym księgowaniu z „Zastąp” pytanie wymieni je osobno, a usunie tylko te, "
    "które będą w nim zaznaczone:\n";
const char* const OtherPage =
    " (dokument i tytuł, jakie nadaje księgowanie płac, ale na stronie innego miesiąca, więc program nie może wykazać, "
    "że to ono ją zapisało)";
const char* const WrittenBeside =
    " (dokument i tytuł, jakie nadaje księgowanie płac, ale ten miesiąc księgowanie płac zapisało w innej pozycji)";
const char* const OtherAmounts =
    " (dokument i tytuł, jakie nadaje księgowanie płac, ale obok jest wcześniej zapisana pozycja tego księgowania z "
    "inną kwotą, a księgowanie płac zapisuje jedną)";
const char* const Probable =
    "Te pozycje prawdopodobnie zapisało księgowanie płac, zanim program zapamiętywał tytuły swoich pozycji: każda jest "
    "pierwszą taką pozycją na stronie swojego miesiąca, zapisaną przed pozostałymi. Obok nich są jednak podobne "
    "pozycje z inną kwotą, więc program nie może tego wykazać. Przy ponownym księgowaniu pytanie wymieni je osobno, "
    "niezaznaczone: „Zastąp” usunie je i zaksięguje w ich miejsce kwotę listy płac tylko wtedy, gdy je zaznaczysz:\n";
const char* const Unnamed =
    " (tytuł bez imienia i nazwiska nikogo z listy płac: premia lub nadgodziny albo wynagrodzenie osoby, której nie ma "
    "już na liście płac lub która była na niej wcześniej pod innym imieniem lub nazwiskiem)";
const char* const Untraced =
    " (bez dokumentu tego miesiąca w brzmieniu, jakie nadaje księgowanie płac, i bez jego dowodu wewnętrznego)";
const char* const TypedTitle =
    " (dokument tego miesiąca, ale tytuł, którego księgowanie płac nie zapisało jako swojego: może to być księgowanie "
    "pod wpisanym tytułem albo pozycja wpisana ręcznie)";
const char* const HersNamed =
    "31.12.2019: Lista płac 12/2019 – Wynagrodzenie Wiśniewska Katarzyna 12.2019: w księdze 5 000,00 zł, według listy "
    "płac 5 100,00 zł\n";
const char* const TotalNamed =
    "31.12.2019: Lista płac 12/2019 – Wynagrodzenia 12.2019: w księdze 9 000,00 zł, według listy płac 9 100,00 zł\n";
const char* const ContributionsNamed =
    "31.12.2019: DRA 12/2019 – Ubezp. społ. pracowników 12.2019: w księdze 1 843,20 zł, według listy płac 1 863,68 "
    "zł\n";
QString MissingLine(const char* title, const char* amount, const char* month)
{
  return Utf8(title) + Utf8(": brak w księdze, według listy płac ") + Utf8(amount) +
         Utf8(" zł (wynagrodzenia za ") + Utf8(month) +
         Utf8(" są zaksięgowane osobno dla każdego zatrudnionego, ale tej pozycji wśród nich nie ma)\n");
}

// What is done before December's raise.
enum class TBefore {
  Nothing,
  RenamedNow,       // she is renamed "Wiśniewska-Kowal" in the raise's sitting
  RenamedEarlier,   // renamed and saved in an earlier sitting
  RenamedUnkept,    // renamed in a file from before: no name kept
  AnnaAddedAfter,   // Zielińska Anna (3 000,00, 614,40 from October) added after October and December were booked
  DeletedRenamed,   // renamed and saved in an earlier sitting, then deleted from the list (instead of the raise)
};

struct TWarningCase {
  const char* Name;
  bool Each;  // December's salaries booked one by one; otherwise in total
  std::vector<TEntry> Entries;
  TBefore Before;
  QString Warning;
};

void PrintTo(const TWarningCase& row, std::ostream* out) { *out << row.Name; }

std::vector<TEntry> With(std::vector<TEntry> entries, std::initializer_list<TEntry> added)
{
  entries.insert(entries.end(), added);
  return entries;
}

// By hand, the salaries' entry first, then the contributions' (the book's
// order), the pay with no entry after them, the look-alikes apart:
// - a bonus ("Wynagrodzenie Piotr premia 12.2019", 500,00), overtime
//   ("Wynagrodzenie za nadgodziny 12.2019", 300,00) or the pay of one
//   deleted from the list in an earlier sitting ("Wynagrodzenie Nowak Jan
//   12.2019", 3 000,00), each with December's list: a name nobody of the
//   list has: named apart, as the booking's question lists it, beside her
//   entry (5 000,00 against 5 100,00) or the total (9 000,00 against
//   9 100,00) and the contributions (1 843,20 against 1 863,68), with
//   "Zastąp";
// - renamed in the raise's sitting or saved renamed in an earlier one: the
//   entry under her former name is hers, named against her 5 100,00, no pay
//   named missing; renamed in a file from before (no name kept), her pay
//   under her name now has no entry (5 100,00) and the entry under the
//   former name is named apart as possibly typed, with no amount to correct
//   it to; the same where the book holds December's salaries under that
//   name alone (his own entry left out): her pay changed and has no entry
//   (his did not change, and is not named);
// - booked under a typed title ("ZUS pracodawcy", "Płace za grudzień"),
//   December's document as the booking writes it: written by the booking
//   (its title kept), the booking's, named with what the list gives now;
//   from before the booking kept its titles, named apart as possibly typed,
//   without the list's amount (the booking's question lists it unticked);
// - a typed exact copy of the contributions' entry (99,99) beside the
//   1 843,20, neither written by the booking as it keeps its titles now:
//   two amounts, so the booking's question ticks neither; the 1 843,20,
//   stored first, is probably the booking's, named with the list's
//   1 863,68, the copy apart;
// - the salaries' entry typed again on November's page (30.11.2019, the
//   same 5 000,00 or 9 000,00): the question ticks December's own and lists
//   November's apart, and so the warning names them; November closed, the
//   copy's line says "Zastąp" leaves it while it stays closed, and no
//   closed month is said to hold "Zastąp" back;
// - the contributions written by the booking (its title kept) beside a
//   copy typed at 99,99: the booking's named with the list's 1 863,68, the
//   copy apart; written twice (booked again with Tak): both named with
//   what the list gives the month, said to be more than the one entry the
//   booking writes;
// - a typed look-alike, "DRA 12/2019 r." under "ZUS pracodawcy" with the
//   1 843,20 December gave before: named apart, without the list's amount;
// - renamed in an earlier sitting, then deleted from the list: December
//   gives 4 000,00 and 819,20; the entry under her former name is hers, of
//   one deleted (5 000,00), and of the total 5 000,00 and of the
//   contributions 1 024,00 are hers: no "Zastąp" is advised for December;
// - Zielińska Anna added after October and December were booked: December
//   now gives 5 100,00 + 4 000,00 + 3 000,00 = 12 100,00 and 1 044,48 +
//   819,20 + 614,40 = 2 478,08; booked one by one, her pay of October and of
//   December has no entry: both named.
std::vector<TWarningCase> WarningCases()
{
  const QString each = Utf8(Saved) + Utf8(HersNamed) + Utf8(ContributionsNamed) + Utf8(Advice);
  const QString total = Utf8(Saved) + Utf8(TotalNamed) + Utf8(ContributionsNamed) + Utf8(Advice);
  // The same with a line of a name nobody of the list has, named apart as
  // the booking's question lists it.
  const auto withUnnamed = [](const char* named, const char* line) {
    return Utf8(Saved) + Utf8(named) + Utf8(ContributionsNamed) + Utf8(LookAlikes) + Utf8(line) + Utf8(Unnamed) +
           u'\n' + Utf8(Advice);
  };
  const char* const bonusLine = "31.12.2019: Lista płac 12/2019 – Wynagrodzenie Piotr premia 12.2019, 500,00 zł";
  const char* const overtimeLine = "31.12.2019: Lista płac 12/2019 – Wynagrodzenie za nadgodziny 12.2019, 300,00 zł";
  const char* const formerLine = "31.12.2019: Lista płac 12/2019 – Wynagrodzenie Nowak Jan 12.2019, 3 000,00 zł";
  const TEntry bonus{2019, 12, 31, "Lista płac 12/2019", "Wynagrodzenie Piotr premia 12.2019", 12, 500};
  const TEntry overtime{2019, 12, 31, "Lista płac 12/2019", "Wynagrodzenie za nadgodziny 12.2019", 12, 300};
  const TEntry former{2019, 12, 31, "Lista płac 12/2019", "Wynagrodzenie Nowak Jan 12.2019", 12, 3000};
  const TEntry contributionsCopy{2019, 12, 31, "DRA 12/2019", "Ubezp. społ. pracowników 12.2019", 13, 99.99};
  const TEntry lookAlike{2019, 12, 31, "DRA 12/2019 r.", "ZUS pracodawcy", 13, 1843.20};
  const TEntry writtenContributions{2019, 12, 31, "DRA 12/2019", "Ubezp. społ. pracowników 12.2019", 13, 1843.20, true};
  const QString writtenTwice = Utf8(
      "31.12.2019: DRA 12/2019 – Ubezp. społ. pracowników 12.2019: w księdze 1 843,20 zł, według listy płac 1 863,68 zł "
      "za ten miesiąc razem (księgowanie płac zapisuje jedną taką pozycję, a w księdze jest ich więcej: „Zastąp” usunie "
      "zaznaczone i zaksięguje w ich miejsce jedną)\n");
  const QString contributionsCopies =
      Utf8(Probable) +
      Utf8("31.12.2019: DRA 12/2019 – Ubezp. społ. pracowników 12.2019: w księdze 1 843,20 zł, według listy płac "
           "1 863,68 zł\n") +
      Utf8(LookAlikes) + Utf8("31.12.2019: DRA 12/2019 – Ubezp. społ. pracowników 12.2019, 99,99 zł") +
      Utf8(OtherAmounts) + u'\n';
  const QString lookAlikeNamed = Utf8(LookAlikes) + Utf8("31.12.2019: DRA 12/2019 r. – ZUS pracodawcy, 1 843,20 zł") +
                                 Utf8(Untraced) + u'\n';
  const std::vector<TEntry> anna = {
      {2019, 10, 31, "Lista płac 10/2019", "Wynagrodzenie Wiśniewska Katarzyna 10.2019", 12, 5000},
      {2019, 10, 31, "Lista płac 10/2019", "Wynagrodzenie Kowalczyk Piotr 10.2019", 12, 4000}};
  const std::vector<TEntry> annaTotal = {{2019, 10, 31, "Lista płac 10/2019", "Wynagrodzenia 10.2019", 12, 9000}};
  const char* const annasContributions =
      "31.12.2019: DRA 12/2019 – Ubezp. społ. pracowników 12.2019: w księdze 1 843,20 zł, według listy płac 2 478,08 "
      "zł\n";
  const QString departedAdvice = Utf8(
      "Za 12.2019 różnica to (w całości lub w części) wynagrodzenie i składki osób usuniętych z listy płac. Ich kwoty "
      "zostają w księdze w obu kolumnach, 12 i 13: jeśli zostały wypłacone, księga jest poprawna. Tych miesięcy nie "
      "księguj ponownie z „Zastąp”: usunąłby te kwoty z jednej kolumny, a w drugiej by zostały. Inną różnicę popraw "
      "ręcznie.");
  const QString hersDeparted = Utf8(
      "31.12.2019: DRA 12/2019 – Ubezp. społ. pracowników 12.2019: w księdze 1 843,20 zł, według listy płac 819,20 zł; z "
      "tego 1 024,00 zł to składki, które lista płac dawała przed usunięciem z niej: Wiśniewska-Kowal Katarzyna\n");
  return {
      {"BonusEach", true, With(EachBooked, {bonus}), TBefore::Nothing, withUnnamed(HersNamed, bonusLine)},
      {"BonusInTotal", false, With(TotalBooked, {bonus}), TBefore::Nothing, withUnnamed(TotalNamed, bonusLine)},
      {"OvertimeEach", true, With(EachBooked, {overtime}), TBefore::Nothing, withUnnamed(HersNamed, overtimeLine)},
      {"OvertimeInTotal", false, With(TotalBooked, {overtime}), TBefore::Nothing,
       withUnnamed(TotalNamed, overtimeLine)},
      {"FormerEmployeeEach", true, With(EachBooked, {former}), TBefore::Nothing, withUnnamed(HersNamed, formerLine)},
      {"FormerEmployeeInTotal", false, With(TotalBooked, {former}), TBefore::Nothing,
       withUnnamed(TotalNamed, formerLine)},
      {"RenamedNowEach", true, EachBooked, TBefore::RenamedNow, each},
      {"RenamedNowInTotal", false, TotalBooked, TBefore::RenamedNow, total},
      {"RenamedEarlierEach", true, EachBooked, TBefore::RenamedEarlier, each},
      {"RenamedEarlierInTotal", false, TotalBooked, TBefore::RenamedEarlier, total},
      {"RenamedUnkeptEach", true, EachBooked, TBefore::RenamedUnkept,
       Utf8(Saved) + Utf8(ContributionsNamed) +
           MissingLine("Wynagrodzenie Wiśniewska-Kowal Katarzyna 12.2019", "5 100,00", "12.2019") + Utf8(LookAlikes) +
           Utf8("31.12.2019: Lista płac 12/2019 – Wynagrodzenie Wiśniewska Katarzyna 12.2019, 5 000,00 zł") +
           Utf8(Unnamed) + u'\n' + Utf8(Advice)},
      {"RenamedUnkeptAloneEach", true, {EachBooked[0], EachBooked[2]}, TBefore::RenamedUnkept,
       Utf8(Saved) + Utf8(ContributionsNamed) +
           MissingLine("Wynagrodzenie Wiśniewska-Kowal Katarzyna 12.2019", "5 100,00", "12.2019") + Utf8(LookAlikes) +
           Utf8("31.12.2019: Lista płac 12/2019 – Wynagrodzenie Wiśniewska Katarzyna 12.2019, 5 000,00 zł") +
           Utf8(Unnamed) + u'\n' + Utf8(Advice)},
      {"RenamedUnkeptInTotal", false, TotalBooked, TBefore::RenamedUnkept, total},
      {"TypedTitleEach", true,
       {EachBooked[0], EachBooked[1], {2019, 12, 31, "DRA 12/2019", "ZUS pracodawcy", 13, 1843.20, true}},
       TBefore::Nothing,
       Utf8(Saved) + Utf8(HersNamed) +
           Utf8("31.12.2019: DRA 12/2019 – ZUS pracodawcy: w księdze 1 843,20 zł, według listy płac 1 863,68 zł\n") +
           Utf8(Advice)},
      {"TypedTitleInTotal", false,
       {{2019, 12, 31, "Lista płac 12/2019", "Płace za grudzień", 12, 9000, true}, TotalBooked[1]}, TBefore::Nothing,
       Utf8(Saved) +
           Utf8("31.12.2019: Lista płac 12/2019 – Płace za grudzień: w księdze 9 000,00 zł, według listy płac 9 100,00 "
                "zł\n") +
           Utf8(ContributionsNamed) + Utf8(Advice)},
      {"TypedTitleFromBeforeEach", true,
       {EachBooked[0], EachBooked[1], {2019, 12, 31, "DRA 12/2019", "ZUS pracodawcy", 13, 1843.20}}, TBefore::Nothing,
       Utf8(Saved) + Utf8(HersNamed) + Utf8(LookAlikes) + Utf8("31.12.2019: DRA 12/2019 – ZUS pracodawcy, 1 843,20 zł") +
           Utf8(TypedTitle) + u'\n' + Utf8(Advice)},
      {"TypedTitleFromBeforeInTotal", false,
       {{2019, 12, 31, "Lista płac 12/2019", "Płace za grudzień", 12, 9000}, TotalBooked[1]}, TBefore::Nothing,
       Utf8(Saved) + Utf8(ContributionsNamed) + Utf8(LookAlikes) +
           Utf8("31.12.2019: Lista płac 12/2019 – Płace za grudzień, 9 000,00 zł") + Utf8(TypedTitle) + u'\n' +
           Utf8(Advice)},
      {"ExactCopyEach", true, With(EachBooked, {contributionsCopy}), TBefore::Nothing,
       Utf8(Saved) + Utf8(HersNamed) + contributionsCopies + Utf8(Advice)},
      {"ExactCopyInTotal", false, With(TotalBooked, {contributionsCopy}), TBefore::Nothing,
       Utf8(Saved) + Utf8(TotalNamed) + contributionsCopies + Utf8(Advice)},
      {"WrittenBesideACopyEach", true, {EachBooked[0], EachBooked[1], writtenContributions, contributionsCopy},
       TBefore::Nothing,
       Utf8(Saved) + Utf8(HersNamed) + Utf8(ContributionsNamed) + Utf8(LookAlikes) +
           Utf8("31.12.2019: DRA 12/2019 – Ubezp. społ. pracowników 12.2019, 99,99 zł") + Utf8(WrittenBeside) + u'\n' +
           Utf8(Advice)},
      {"WrittenTwiceEach", true, {EachBooked[0], EachBooked[1], writtenContributions, writtenContributions},
       TBefore::Nothing, Utf8(Saved) + Utf8(HersNamed) + writtenTwice + writtenTwice + Utf8(Advice)},
      {"AnotherMonthsPageEach", true, With(EachBooked, {{2019, 11, 30, "Lista płac 12/2019",
                                                          "Wynagrodzenie Wiśniewska Katarzyna 12.2019", 12, 5000}}),
       TBefore::Nothing,
       Utf8(Saved) + Utf8(HersNamed) + Utf8(ContributionsNamed) + Utf8(LookAlikes) +
           Utf8("30.11.2019: Lista płac 12/2019 – Wynagrodzenie Wiśniewska Katarzyna 12.2019, 5 000,00 zł") +
           Utf8(OtherPage) + u'\n' + Utf8(Advice)},
      // On November's page, closed: the question shows its box greyed and
      // still offers "Zastąp" for December's own; so the warning says.
      {"AnotherMonthsClosedPageEach", true,
       With(EachBooked, {{2019, 11, 30, "Lista płac 12/2019", "Wynagrodzenie Wiśniewska Katarzyna 12.2019", 12, 5000,
                          false, true}}),
       TBefore::Nothing,
       Utf8(Saved) + Utf8(HersNamed) + Utf8(ContributionsNamed) + Utf8(LookAlikes) +
           Utf8("30.11.2019: Lista płac 12/2019 – Wynagrodzenie Wiśniewska Katarzyna 12.2019, 5 000,00 zł") +
           QString(Utf8(OtherPage)).chopped(1) +
           Utf8("; miesiąc listopad 2019 jest zamknięty: dopóki go nie otworzysz, „Zastąp” jej nie usunie)\n") +
           Utf8(Advice)},
      {"AnotherMonthsPageInTotal", false,
       With(TotalBooked, {{2019, 11, 30, "Lista płac 12/2019", "Wynagrodzenia 12.2019", 12, 9000}}), TBefore::Nothing,
       Utf8(Saved) + Utf8(TotalNamed) + Utf8(ContributionsNamed) + Utf8(LookAlikes) +
           Utf8("30.11.2019: Lista płac 12/2019 – Wynagrodzenia 12.2019, 9 000,00 zł") + Utf8(OtherPage) + u'\n' +
           Utf8(Advice)},
      {"TypedLookAlikeEach", true, With(EachBooked, {lookAlike}), TBefore::Nothing,
       Utf8(Saved) + Utf8(HersNamed) + Utf8(ContributionsNamed) + lookAlikeNamed + Utf8(Advice)},
      {"TypedLookAlikeInTotal", false, With(TotalBooked, {lookAlike}), TBefore::Nothing,
       Utf8(Saved) + Utf8(TotalNamed) + Utf8(ContributionsNamed) + lookAlikeNamed + Utf8(Advice)},
      {"DeletedRenamedEach", true, EachBooked, TBefore::DeletedRenamed,
       Utf8(Saved) +
           Utf8("31.12.2019: Lista płac 12/2019 – Wynagrodzenie Wiśniewska Katarzyna 12.2019: w księdze 5 000,00 zł; "
                "tej osoby nie ma już na liście płac, więc „Zastąp” tej pozycji nie usuwa: jeśli wynagrodzenie nie "
                "zostało wypłacone, popraw ją lub usuń ręcznie\n") +
           hersDeparted + Utf8(NoChange) + u'\n' + departedAdvice},
      {"DeletedRenamedInTotal", false, TotalBooked, TBefore::DeletedRenamed,
       Utf8(Saved) +
           Utf8("31.12.2019: Lista płac 12/2019 – Wynagrodzenia 12.2019: w księdze 9 000,00 zł, według listy płac "
                "4 000,00 zł; z tego 5 000,00 zł to wynagrodzenie, które lista płac dawała przed usunięciem z niej: "
                "Wiśniewska-Kowal Katarzyna\n") +
           hersDeparted + Utf8(NoChange) + u'\n' + departedAdvice},
      {"AddedAfterTheBookingEach", true, With(anna, {EachBooked[0], EachBooked[1], EachBooked[2]}),
       TBefore::AnnaAddedAfter,
       Utf8(Saved) + Utf8(HersNamed) + Utf8(annasContributions) +
           MissingLine("Wynagrodzenie Zielińska Anna 10.2019", "3 000,00", "10.2019") +
           MissingLine("Wynagrodzenie Zielińska Anna 12.2019", "3 000,00", "12.2019") + Utf8(Advice)},
      {"AddedAfterTheBookingInTotal", false, With(annaTotal, {TotalBooked[0], TotalBooked[1]}),
       TBefore::AnnaAddedAfter,
       Utf8(Saved) +
           Utf8("31.12.2019: Lista płac 12/2019 – Wynagrodzenia 12.2019: w księdze 9 000,00 zł, według listy płac "
                "12 100,00 zł\n") +
           Utf8(annasContributions) + Utf8(Advice)},
  };
}

class PayrollWarningCaseTest : public PayrollWarningTest, public testing::WithParamInterface<TWarningCase> {};

TEST_P(PayrollWarningCaseTest, TheWarningNamesWhatTheBookingsQuestionOffers)
{
  const TWarningCase& row = GetParam();
  if (row.Before == TBefore::AnnaAddedAfter) {
    TEmployee* anna = AddEmployee("Anna", "Zielińska");
    for (std::uint32_t month : {10u, 11u, 12u}) Pay(*anna, month, 3000, 614.40);
  }
  if (row.Before == TBefore::RenamedUnkept) Katarzyna->LastName = Utf8("Wiśniewska-Kowal");
  StorePayroll();
  StoreEntries(row.Entries);
  const bool deleted = row.Before == TBefore::DeletedRenamed;
  if (row.Before == TBefore::RenamedEarlier || deleted) {
    // Renaming changes no amount: nothing is said.
    EXPECT_TRUE(Sitting([](TPayroll& payroll) { Rename(payroll, "Wiśniewska-Kowal"); }).isEmpty());
    EXPECT_EQ(Stored()->Employees->GetItem(0)->BookedNames.AsString(),
              row.Each ? Utf8("Wiśniewska Katarzyna") : QString());
  }
  const bool renameNow = row.Before == TBefore::RenamedNow;
  const QStringList told = Sitting([renameNow, deleted](TPayroll& payroll) {
    if (renameNow) Rename(payroll, "Wiśniewska-Kowal");
    if (deleted)
      payroll.Employees->GetItem(0)->Deleted = true;
    else
      RaiseDecember(payroll);
  });
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0], row.Warning);
  if (QString::fromUtf8(row.Name) == QStringLiteral("RenamedUnkeptEach"))
    TestSupport::SaveQuestionShot(Boxes.Calls[0], QStringLiteral("PayrollWnd-PayUnderAnUnknownName"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PayrollWarningCaseTest, testing::ValuesIn(WarningCases()),
                         [](const testing::TestParamInfo<TWarningCase>& info) { return info.param.Name; });

// The practice's Fundusz Pracy typed by hand under December's DRA
// ("Fundusz Pracy za 12/2019", 65,31): her own line, whatever the document
// says. With nothing booked from the list, December's raise names nothing;
// beside the booking's entries it is named apart, once, as the booking's
// question lists it, with no amount to correct it to.
TEST_F(PayrollWarningTest, ALineTypedUnderTheMonthsDocumentIsNamedOnlyBesideWhatWasBooked)
{
  const TEntry typed{2019, 12, 20, "DRA 12/2019", "Fundusz Pracy za 12/2019", 13, 65.31};
  StorePayroll();
  StoreEntries({typed});
  EXPECT_TRUE(Sitting(RaiseDecember).filter(Utf8("zaksięgowane")).isEmpty());

  StoreEntries(TotalBooked);
  const QStringList told =
      Sitting([](TPayroll& payroll) { Pay(*payroll.Employees->GetItem(0), 12, 5200, 1064.96); });
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(Utf8(LookAlikes) + Utf8("20.12.2019: DRA 12/2019 – Fundusz Pracy za 12/2019, 65,31 zł") +
                               Utf8(TypedTitle)))
      << told[0].toStdString();
}

}  // namespace PayrollWarningTests

namespace PayrollWarningTests {

// A step of her history: a month's salary booked one by one under the
// last name given, or a sitting of the payroll window that
// renames her through the last names given, in order, and saves.
struct TNameStep {
  int BookedMonth;  // 0: a sitting
  std::vector<const char*> LastNames;
};

struct TNamesCase {
  const char* Name;
  std::vector<TNameStep> Steps;
  const char* Kept;                     // BookedNames as stored, one a line
  std::vector<const char*> BookedUnder;  // NamesBookedUnder
  std::vector<int> BookedMonths;         // EmployeeBookedPay: the months of 2019 booked
};

void PrintTo(const TNamesCase& row, std::ostream* out) { *out << row.Name; }

// Katarzyna first as "Wiśniewska", then renamed:
// - once after October was booked under her name: that name is kept, and
//   October counts as booked before she is deleted;
// - twice, with November booked under the second name between: both kept;
// - twice with nothing booked under the second name: only the first kept;
// - twice in one sitting: the name the sitting began with, booked, kept;
// - back to her first name: nothing more kept (the second never booked),
//   her name now listed once;
// - with nothing booked under her first name: nothing kept;
// - in a file from before (renamed, nothing kept): her name now alone, and
//   October, booked under the former name, no longer counts as hers.
const TNamesCase NamesCases[] = {
    {"RenamedOnce", {{10, {"Wiśniewska"}}, {0, {"Wiśniewska-Kowal"}}}, "Wiśniewska Katarzyna",
     {"Wiśniewska-Kowal Katarzyna", "Wiśniewska Katarzyna"}, {10}},
    {"RenamedTwiceBookedBetween",
     {{10, {"Wiśniewska"}}, {0, {"Wiśniewska-Kowal"}}, {11, {"Wiśniewska-Kowal"}}, {0, {"Kowal"}}},
     "Wiśniewska Katarzyna\nWiśniewska-Kowal Katarzyna",
     {"Kowal Katarzyna", "Wiśniewska Katarzyna", "Wiśniewska-Kowal Katarzyna"}, {10, 11}},
    {"RenamedTwiceNothingBetween", {{10, {"Wiśniewska"}}, {0, {"Wiśniewska-Kowal"}}, {0, {"Kowal"}}},
     "Wiśniewska Katarzyna", {"Kowal Katarzyna", "Wiśniewska Katarzyna"}, {10}},
    {"RenamedTwiceInOneSitting", {{10, {"Wiśniewska"}}, {0, {"Wiśniewska-Kowal", "Kowal"}}}, "Wiśniewska Katarzyna",
     {"Kowal Katarzyna", "Wiśniewska Katarzyna"}, {10}},
    {"BackToHerFormerName", {{10, {"Wiśniewska"}}, {0, {"Wiśniewska-Kowal"}}, {0, {"Wiśniewska"}}},
     "Wiśniewska Katarzyna", {"Wiśniewska Katarzyna"}, {10}},
    {"NeverBooked", {{0, {"Wiśniewska-Kowal"}}}, "", {"Wiśniewska-Kowal Katarzyna"}, {}},
    {"FileFromBefore", {{10, {"Wiśniewska"}}, {-1, {"Wiśniewska-Kowal"}}}, "", {"Wiśniewska-Kowal Katarzyna"}, {}},
};

class PayrollBookedNamesTest : public PayrollWarningTest, public testing::WithParamInterface<TNamesCase> {};

TEST_P(PayrollBookedNamesTest, ARenamedEmployeeKeepsEveryNameHerPayWasBookedUnder)
{
  const TNamesCase& row = GetParam();
  StorePayroll();
  for (const TNameStep& step : row.Steps) {
    if (step.BookedMonth > 0) {
      const QString month = QStringLiteral("%1").arg(step.BookedMonth, 2, 10, QLatin1Char('0'));
      const QByteArray document = QStringLiteral("Lista płac %1/2019").arg(month).toUtf8();
      const QByteArray title =
          (Utf8("Wynagrodzenie ") + Utf8(step.LastNames[0]) + QStringLiteral(" Katarzyna %1.2019").arg(month)).toUtf8();
      StoreEntries({{2019, step.BookedMonth, 28, document.constData(), title.constData(), 12, 5000}});
    } else if (step.BookedMonth < 0) {
      // As a file written before names were kept holds her.
      auto stored = Stored();
      stored->Employees->GetItem(0)->LastName = Utf8(step.LastNames[0]);
      TSmartColsRange all;
      all.Include(0);
      stored->SetStoreColumns(all);
      stored->Update(false, nullptr);
    } else {
      EXPECT_TRUE(Sitting([&step](TPayroll& payroll) {
                    for (const char* last : step.LastNames) Rename(payroll, last);
                  }).isEmpty());
    }
  }
  const auto stored = Stored();
  const TEmployee& her = *stored->Employees->GetItem(0);
  EXPECT_EQ(her.BookedNames.AsString(), Utf8(row.Kept));
  QStringList names;
  for (const char* name : row.BookedUnder) names << Utf8(name);
  EXPECT_EQ(Zkdataspace::NamesBookedUnder(her), names);
  std::vector<Zkdataspace::TPayrollMonth> booked;
  for (const int month : row.BookedMonths) booked.push_back({2019, month});
  EXPECT_EQ(Zkdataspace::EmployeeBookedPay(her).Booked, booked);
}

INSTANTIATE_TEST_SUITE_P(Histories, PayrollBookedNamesTest, testing::ValuesIn(NamesCases),
                         [](const testing::TestParamInfo<TNamesCase>& info) { return info.param.Name; });

}  // namespace PayrollWarningTests
