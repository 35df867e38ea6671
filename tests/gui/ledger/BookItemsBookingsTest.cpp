// The depreciation and payroll bookings of the entries frame and their
// windows: what each window proposes and refuses, and the entries, receipts
// and marks the bookings leave in the month shown.
#include "gui/ledger/BookItemsBookings.h"

#include "datacore/DataObjectRequests.h"
#include "datacore/SmartColsRange.h"
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "foundation/GuiTalvero.h"
#include "foundation/Mnemonics.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/BookDepreciationWnd.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookPayrollWnd.h"
#include "gui/ledger/BookWnd.h"
#include "ledger/BasicDocument.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/Customer.h"
#include "ledger/BookMonth.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "ledger/InternalReceipt.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollEntries.h"
#include "ledger/UnchargedAssets.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/GlobalContainer.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/QuestionShot.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"
#include "tests/gui/ledger/RebookQuestionAnswers.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Zkdataspace::TBook;
using Zkdataspace::TBookItem;
namespace Account = Zkdataspace::BookAccount;

constexpr std::uint32_t BookedMark = 4294967295u;
const TDateTime March31 = EncodeDate(2019, 3, 31);

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A message as the tests spell it: its lines broken by LF alone, thousands
// written with a plain blank.
QString Message(const QString& text)
{
  return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(0xA0), u' ');
}

// The closing lines of the question about a month booked already, each
// employee's salary once.
const char* const AgainOrReplace =
    "Zaksięgować je jeszcze raz?\nZastąp: zaznaczone pozycje zostaną usunięte z księgi, a w ich miejsce zostaną "
    "zaksięgowane nowe, z kwotami listy płac (dowody wewnętrzne usuniętych pozycji pozostaną bez zmian); "
    "niezaznaczone pozostaną w księdze.\nTak: "
    "zostaną zaksięgowane ponownie, więc będą w księdze dwa razy.\nNie: nic nie zostanie zaksięgowane.";

// The same of a month booked in total (the salaries or the contributions)
// for another amount than the payroll gives now: whose pay the total held
// the book does not show.
const char* const MonthAgainOrReplace =
    "Zaksięgować je jeszcze raz?\nZastąp: zaznaczone pozycje zostaną usunięte z księgi, a w ich miejsce zostaną "
    "zaksięgowane nowe, z kwotami listy płac (dowody wewnętrzne usuniętych pozycji pozostaną bez zmian); "
    "niezaznaczone pozostaną w księdze.\nTak: "
    "zostaną zaksięgowane ponownie, więc ten miesiąc będzie zaksięgowany w księdze dwa razy (z pozycji zaksięgowanych "
    "wcześniej nie wynika, czyje kwoty z listy płac obejmują).\nNie: nic nie zostanie zaksięgowane.";

// The heading of March's entries under an employee's title of a name the
// payroll does not have: overtime or a bonus the user typed, or the pay of
// one no longer on the list.
const char* const UnlistedHeading =
    "Z tytułem w postaci „Wynagrodzenie … 03.2019”, ale bez imienia i nazwiska nikogo z listy płac (pozycje wpisane "
    "ręcznie, np. wynagrodzenie za nadgodziny albo premia, albo wynagrodzenia osoby, której nie ma już na liście płac "
    "pod tym imieniem i nazwiskiem; nie są zaznaczone: „Zastąp” usunie tylko te, które zaznaczysz; jeśli to "
    "wynagrodzenie osoby usuniętej z listy płac i je zaznaczysz, jej składki zostaną w kolumnie 13):";

// The same heading in the short question, which has no tick boxes.
const char* const UnlistedHeadingShort =
    "Z tytułem w postaci „Wynagrodzenie … 03.2019”, ale bez imienia i nazwiska nikogo z listy płac (pozycje wpisane "
    "ręcznie, np. wynagrodzenie za nadgodziny albo premia, albo wynagrodzenia osoby, której nie ma już na liście płac "
    "pod tym imieniem i nazwiskiem):";

// What the question says of the overtime when the contributions are booked
// again: its title names nobody on the list, as a deleted person's would,
// so replacing the contributions may leave that person's pay without them.
const char* const LeavesItsContributionsOut =
    "Jeśli któraś z nich to wynagrodzenie osoby usuniętej z listy płac, „Zastąp” zostawi je w kolumnie 12, a jej "
    "składki, które mogą być w zastępowanych pozycjach, usunie z kolumny 13 (lista płac już ich nie daje): kolumny "
    "przestaną się wtedy zgadzać i jej składki trzeba będzie wpisać ręcznie. Nadgodzin i premii osób z listy płac "
    "„Zastąp” nie zmienia.\n";
// What the question about a month booked already with just what the
// booking would write says right after the entries it holds (of those
// alone, never of any kept apart listed below them), and its closing lines.
const char* const SameAmounts =
    "Kwoty tych pozycji są takie, jakie daje teraz lista płac, więc nie ma czego zastępować.\n";
const char* const BookTwice =
    "Zaksięgować je jeszcze raz?\nTak: zostaną zaksięgowane ponownie, więc będą w księdze dwa razy.\nNie: nic nie "
    "zostanie zaksięgowane.";
const QString BookSameAgain = QString::fromUtf8(SameAmounts) + QString::fromUtf8(BookTwice);

// What the question says where "Tak" leaves the user's own lines of the
// month's document beside the new entries: the document and their sum.
QString OwnLinesStay(const QString& document, const QString& sum, bool contributions)
{
  return QString::fromUtf8("\nPo „Tak” zostaną w księdze obok nowych pozycji także pozycje wpisane ręcznie z "
                           "dokumentem „") +
         document + QString::fromUtf8("” (razem ") + sum +
         QString::fromUtf8(" zł): jeśli księgują ") + QString::fromUtf8(contributions ? "składki" : "wynagrodzenia") +
         QString::fromUtf8(" za ten miesiąc albo ich część, będą one w księdze dwa razy.");
}

// The menu path, settings page, group and choice that switch automatic
// numbering on.
const QString AutoNumberingPlace = QString::fromUtf8(
    "Narzędzia \u203A Ustawienia \u203A Dowody księgowe \u203A Numeracja dokumentów wystawianych w programie: "
    "\u201Eautonumeracja\u201D");

// A click on the button's caption, where a user clicks.
void ClickRadio(QRadioButton* button)
{
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, button->height() / 2));
}

// What an employee was paid in a month of 2019: the gross salary and one
// employer's contribution (accident insurance).
struct TPay {
  std::uint32_t Month;
  double Gross;
  double Accident;
};

struct TStaff {
  const char* FirstName;
  const char* LastName;
  bool Has2019;
  std::vector<TPay> Months;
  std::uint32_t Dropped = 0;  // a month taken out of the year
};

// A company whose book of 2019 has March open with one entry; the book
// window shows March. The clock stands on 1 October 2019.
class BookItemsBookingsTest : public testing::Test {
protected:
  BookItemsBookingsTest()
  {
    RecreateSettings();
    TBook book;
    // January open too: the depreciation of a month without its plan year.
    book.Months->FindMonth(1)->Status = Zkdataspace::MonthStatus::Open;
    StoreMarchBook(book, EncodeDate(2019, 3, 4), "FV 1/2019", "", Account::Sales, Currency(100));
    Zkdataspace::EnsureEquipmentRecordStored();
    Texts.Translate(&Window);
    Texts.Translate(&Depreciation);
    Texts.Translate(&Payroll);
    BookItemsFrameHooks().Clear();
    BookItemsFrameHooks().EditItem = [](TBookItem&, QWidget*) { return true; };
    BookItemsFrameHooks().BookDepreciation = [this](TBookItemsFrame& frame) { BookDepreciation(frame, Depreciation); };
    BookItemsFrameHooks().BookPayroll = [this](TBookItemsFrame& frame) { BookPayroll(frame, Payroll); };
    Window.FObjectId = book.Id;
    Window.SetMode(1);
    WindowKit::ShowForTest(Window);
    Window.BookMonthsFrame->CBMonths->setCurrentIndex(2);
    Window.BookMonthsFrame->CBMonths->activated(2);
  }
  ~BookItemsBookingsTest() override
  {
    BookItemsFrameHooks().Clear();
    RecreateSettings();
  }

  // Stores the book of the entry's year with March open, holding that one
  // entry.
  void StoreMarchBook(TBook& book, TDateTime date, const char* document, const char* title, std::uint32_t account,
                      Currency amount)
  {
    book.Year = static_cast<std::uint32_t>(YearOf(date));
    Zkdataspace::TBookMonth* march = book.Months->FindMonth(3);
    march->Status = Zkdataspace::MonthStatus::Open;
    TBookItem* entry = march->Items->AddNewItem();
    entry->EventDate = date;
    entry->DocumentSeqNo = Utf8(document);
    entry->EventDescription = Utf8(title);
    entry->Account = account;
    entry->Amount = amount;
    book.Months->RenumberAllPositions();
    Company.Store().SaveObjectTree(&book);
  }

  TBookItemsFrame& Frame() { return *Window.BookItemsFrame; }
  Zkdataspace::TBookItemsList& Items() { return *Frame().Items(); }
  // The entries the booking added after the month's first one.
  std::vector<TBookItem*> NewEntries()
  {
    std::vector<TBookItem*> entries;
    for (int i = 1; i < Items().GetCount(); ++i) entries.push_back(Items().GetItem(i));
    return entries;
  }
  // An entry the user typed into March on the day.
  TBookItem* AddTypedEntry(int day, const char* document, const char* title, std::uint32_t account, double amount)
  {
    TBookItem* entry = Items().AddNewItem();
    entry->Inserted = true;
    entry->EventDate = EncodeDate(2019, 3, day);
    entry->DocumentSeqNo = Utf8(document);
    entry->EventDescription = Utf8(title);
    entry->Account = account;
    entry->Amount = Currency(amount);
    return entry;
  }
  // An entry the user typed on another month's page of the book (the page
  // open, or closed since).
  TBookItem* AddTypedOnPage(int month, int day, const char* document, const char* title, std::uint32_t account,
                            double amount, bool closed = false)
  {
    Zkdataspace::TBookMonth* page = Frame().Book()->Months->FindMonth(static_cast<std::uint32_t>(month));
    page->Status = closed ? Zkdataspace::MonthStatus::Closed : Zkdataspace::MonthStatus::Open;
    TBookItem* entry = page->Items->AddNewItem();
    entry->Inserted = true;
    entry->EventDate = EncodeDate(2019, month, day);
    entry->DocumentSeqNo = Utf8(document);
    entry->EventDescription = Utf8(title);
    entry->Account = account;
    entry->Amount = Currency(amount);
    return entry;
  }
  // The new entries not deleted, each by its title (or its document) and
  // amount, and the sums of columns 12 and 13.
  struct TStanding {
    std::vector<std::pair<QString, Currency>> Entries;
    Currency Column12;
    Currency Column13;
  };
  TStanding Standing(bool byDocument = false)
  {
    TStanding standing;
    for (const TBookItem* entry : NewEntries()) {
      if (entry->Deleted) continue;
      const auto amount = static_cast<Currency>(entry->Amount);
      standing.Entries.emplace_back(
          byDocument ? entry->DocumentSeqNo.AsString() : entry->EventDescription.AsString(), amount);
      (static_cast<std::uint32_t>(entry->Account) == Account::Wages ? standing.Column12 : standing.Column13) += amount;
    }
    return standing;
  }
  // Columns 12 and 13 of the whole book: every month's entries not deleted.
  std::pair<Currency, Currency> BookColumns()
  {
    std::pair<Currency, Currency> sums;
    const TBook& book = *Frame().Book();
    for (int m = 0; m < book.Months->GetCount(); ++m) {
      const Zkdataspace::TBookItemsList& items = *book.Months->GetItem(m)->Items;
      for (int i = 0; i < items.GetCount(); ++i) {
        const TBookItem* entry = items.GetItem(i);
        if (entry == nullptr || entry->Deleted) continue;
        const auto amount = static_cast<Currency>(entry->Amount);
        if (static_cast<std::uint32_t>(entry->Account) == Account::Wages) sums.first += amount;
        if (static_cast<std::uint32_t>(entry->Account) == Account::OtherExpenses) sums.second += amount;
      }
    }
    return sums;
  }
  // Columns 12 and 13 of the page shown (March): its entries not deleted.
  std::pair<Currency, Currency> PageColumns()
  {
    std::pair<Currency, Currency> sums;
    for (int i = 0; i < Items().GetCount(); ++i) {
      const TBookItem* entry = Items().GetItem(i);
      if (entry == nullptr || entry->Deleted) continue;
      const auto amount = static_cast<Currency>(entry->Amount);
      if (static_cast<std::uint32_t>(entry->Account) == Account::Wages) sums.first += amount;
      if (static_cast<std::uint32_t>(entry->Account) == Account::OtherExpenses) sums.second += amount;
    }
    return sums;
  }
  int ReceiptCount()
  {
    const auto* container = Company.Store().FindContainer(Zkdataspace::ZkType::InternalReceipt);
    return container != nullptr ? container->GetCount() : 0;
  }
  std::unique_ptr<Zkdataspace::TInternalReceipt> Receipt(std::uint32_t id)
  {
    auto receipt = std::make_unique<Zkdataspace::TInternalReceipt>();
    receipt->Id = id;
    receipt->Load(0);
    return receipt;
  }
  // Gives the employee her name, her year and its months.
  static void FillEmployee(Zkdataspace::TEmployee& employee, const TStaff& person)
  {
    employee.FirstName = Utf8(person.FirstName);
    employee.LastName = Utf8(person.LastName);
    Zkdataspace::TEmployeeContributionYear* year = employee.Salary->Years->AddNewItem();
    year->Year = person.Has2019 ? 2019u : 2018u;
    for (const TPay& pay : person.Months) {
      Zkdataspace::TEmployeeContributionMonth* month =
          Zkdataspace::FindEmployeeContributionMonth(year->Months, pay.Month);
      month->GrossSalary = Currency(pay.Gross);
      month->Accident = Currency(pay.Accident);
    }
    if (person.Dropped != 0)
      year->Months->RemoveItem(Zkdataspace::FindEmployeeContributionMonth(year->Months, person.Dropped));
  }
  void StorePayroll(std::initializer_list<TStaff> staff)
  {
    Zkdataspace::TPayroll payroll;
    for (const TStaff& person : staff) FillEmployee(*payroll.Employees->AddNewItem(), person);
    Company.Store().SaveObjectTree(&payroll);
    ASSERT_EQ(payroll.Id, 1u);
  }
  // Stores the employee at the end of the stored payroll's list.
  void StoreNewEmployee(const TStaff& person)
  {
    Zkdataspace::TEmployee employee;
    FillEmployee(employee, person);
    employee.PayrollId = 1u;
    Company.Store().SaveObjectTree(&employee);
  }
  // Changes the stored payroll as the payroll window saves it.
  void ChangeStoredPayroll(const std::function<void(Zkdataspace::TPayroll&)>& change)
  {
    Zkdataspace::TPayroll stored;
    stored.Id = 1;
    stored.Load(0);
    change(stored);
    TSmartColsRange all;
    all.Include(0);
    stored.SetStoreColumns(all);
    stored.Update(false, nullptr);
  }
  // Changes the stored payroll's month of 2019 of the employee at the index
  // of its list.
  void ChangeStoredMonth(int employee, std::uint32_t month,
                         const std::function<void(Zkdataspace::TEmployeeContributionMonth&)>& change)
  {
    ChangeStoredPayroll([&](Zkdataspace::TPayroll& stored) {
      change(*Zkdataspace::FindEmployeeContributionMonth(
          stored.Employees->GetItem(employee)->Salary->Years->FindYear(2019)->Months, month));
    });
  }
  // What the payroll's save names once the stored payroll's month of 2019
  // of the employee at the index of its list is edited so.
  static std::vector<Zkdataspace::TStalePayrollEntry>
  StaleAfter(int employee, std::uint32_t month, const std::function<void(Zkdataspace::TEmployeeContributionMonth&)>& edit)
  {
    Zkdataspace::TPayroll payroll;
    payroll.Id = 1;
    payroll.Load(0);
    const Zkdataspace::TPayrollChange taken(payroll);
    edit(*Zkdataspace::FindEmployeeContributionMonth(
        payroll.Employees->GetItem(employee)->Salary->Years->FindYear(2019)->Months, month));
    return Zkdataspace::FindStalePayrollEntries(taken);
  }
  // Books the payroll with the window set up by `choose`, then "Zaksięguj".
  void RunPayroll(const std::function<void(TBookPayrollWnd&)>& choose)
  {
    Runs.Actions.push_back([choose](TBaseForm& form) {
      auto& window = dynamic_cast<TBookPayrollWnd&>(form);
      choose(window);
      QTest::mouseClick(window.BBook, Qt::LeftButton);
    });
    Frame().ABookPayroll->trigger();
  }
  // The booking window set to each employee's salary, the salaries in
  // total or the contributions, without a receipt, under the title typed
  // when one is given.
  enum class TChosen { Each, Total, Contributions };
  static std::function<void(TBookPayrollWnd&)> Chosen(TChosen kind, const char* title = "")
  {
    return [kind, title](TBookPayrollWnd& window) {
      ClickRadio(kind == TChosen::Each    ? window.RBIndividualSalaries
                 : kind == TChosen::Total ? window.RBTotalSalaries
                                          : window.RBEmployerContributions);
      window.CBInternalReceipt->setChecked(false);
      if (*title != '\0') window.ETitle->setText(Utf8(title));
    };
  }
  // March 2019 of Kowalski Jan 3 000,00 (employer's contributions 50,00)
  // and Nowak Anna 2 000,00 (40,00), numbers typed by hand.
  void StoreMarchStaff()
  {
    StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 50}}}, {"Anna", "Nowak", true, {{3, 2000, 40}}}});
    Settings()->SetSeqNoMode(0);
  }
  // Gives the list's second employee another last name and keeps the full
  // names her pay was booked under.
  void RenameSecond(const char* last, std::initializer_list<const char*> kept)
  {
    ChangeStoredPayroll([last, kept](Zkdataspace::TPayroll& stored) {
      Zkdataspace::TEmployee& employee = *stored.Employees->GetItem(1);
      employee.LastName = Utf8(last);
      for (const char* name : kept) Zkdataspace::KeepBookedName(employee, Utf8(name));
    });
  }

  TScopedFormatSettings Polish{PolishSettings()};
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TestSupport::TRebookQuestionAnswers Questions{Boxes};
  TBookDepreciationWnd Depreciation;
  TBookPayrollWnd Payroll;
  TBookWnd Window;
};

// ---- the depreciation window ------------------------------------------------------

TEST_F(BookItemsBookingsTest, DepreciationWindowProposesTheTitleAndAsksBeforeBooking)
{
  Depreciation.Month = 3;
  Depreciation.Year = 2019;
  Depreciation.Amount = Currency(1234.5);
  Settings()->SetSeqNoMode(0);
  Depreciation.Prepare();
  EXPECT_EQ(Depreciation.EAmount->text(), Utf8("1\u00A0234,50"));
  EXPECT_EQ(Depreciation.ETitle->text(), QStringLiteral("Amortyzacja 03.2019"));
  EXPECT_FALSE(Depreciation.CBInternalReceipt->isChecked());

  Depreciation.show();
  // The receipt option needs automatic numbering: an error, the window stays.
  Depreciation.CBInternalReceipt->setChecked(true);
  QTest::mouseClick(Depreciation.BBook, Qt::LeftButton);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  // The error says where automatic numbering is switched on.
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(AutoNumberingPlace)) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Depreciation.result(), mrNone);

  Settings()->SetSeqNoMode(2);
  Depreciation.Prepare();
  EXPECT_TRUE(Depreciation.CBInternalReceipt->isChecked());
  Depreciation.ETitle->setText(QStringLiteral("  Amortyzacja marcowa "));
  EXPECT_EQ(Depreciation.GetTitle(), QStringLiteral("Amortyzacja marcowa"));
  WindowKit::SaveScreenshot(Depreciation, QStringLiteral("BookDepreciationWnd"));
  WindowKit::ExpectNoCutText(Depreciation);
  WindowKit::ExpectFitsSmallScreen(Depreciation);
  WindowTest::ExpectKeysNameComponents(Depreciation, "BOOKDEPRECIATIONWND");

  // No to the question leaves the window open; Yes books.
  Boxes.Answers = {IDNO, IDYES};
  QTest::mouseClick(Depreciation.BBook, Qt::LeftButton);
  EXPECT_EQ(Depreciation.result(), mrNone);
  QTest::mouseClick(Depreciation.BBook, Qt::LeftButton);
  EXPECT_EQ(Depreciation.result(), mrOk);
  EXPECT_EQ(Boxes.Calls.size(), 3u);
}

// ---- the depreciation booking -----------------------------------------------------

// A month without charges books nothing (no entry of 0,00): the user is
// told so and no window opens.
TEST_F(BookItemsBookingsTest, MonthWithoutDepreciationSaysSoAndBooksNothing)
{
  ASSERT_TRUE(Frame().ABookDepreciation->isEnabled());
  Frame().ABookDepreciation->trigger();
  EXPECT_TRUE(NewEntries().empty());
  EXPECT_TRUE(Runs.Calls.empty());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(Utf8("nie ma amortyzacji za 03.2019"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Company.Saves, 0);
}

// One asset's charge of March was ticked "Zaksięgowano" in its plan, the
// other's not: only the other is booked, the window names the booked one,
// and a second booking of March finds nothing left and books nothing.
TEST_F(BookItemsBookingsTest, DepreciationBooksOnlyTheChargesNotBookedYet)
{
  {
    Zkdataspace::TFixedAssetsRecord record;
    for (const auto& [name, march, booked] :
         {std::tuple{"Samochód dostawczy", 150.0, true}, std::tuple{"Koparka", 10000.0, false}}) {
      Zkdataspace::TFixedAsset* asset = record.Assets->AddNewItem();
      asset->Name = Utf8(name);
      Zkdataspace::TDepreciationYear* year = asset->Years->AddNewItem();
      year->Year = 2019u;
      year->Months->FindMonth(3)->Amount = Currency(march);
      year->Months->FindMonth(3)->Booked = booked;
    }
    Company.Store().SaveObjectTree(&record);
  }
  Settings()->SetSeqNoMode(0);
  Boxes.DefaultAnswer = IDYES;
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& window = dynamic_cast<TBookDepreciationWnd&>(form);
    EXPECT_EQ(window.EAmount->text(), Utf8("10\u00A0000,00"));
    EXPECT_TRUE(window.LBookedAssets->isVisible());
    EXPECT_TRUE(window.LBookedAssets->text().contains(Utf8("Samochód dostawczy")));
    EXPECT_FALSE(window.LBookedAssets->text().contains(Utf8("Koparka")));
    WindowKit::SaveScreenshot(window, QStringLiteral("BookDepreciationWndPartlyBooked"));
    WindowKit::ExpectNoCutText(window);
    WindowKit::ExpectFitsSmallScreen(window);
    QTest::mouseClick(window.BBook, Qt::LeftButton);
  });
  Frame().ABookDepreciation->trigger();

  ASSERT_EQ(NewEntries().size(), 1u);
  const TBookItem& entry = *NewEntries()[0];
  EXPECT_EQ(static_cast<Currency>(entry.Amount), Currency(10000));
  EXPECT_EQ(static_cast<TDateTime>(entry.EventDate), March31);
  // Without a receipt the entry's document is the month's depreciation table.
  EXPECT_EQ(entry.DocumentSeqNo.AsString(), QStringLiteral("Tabela amortyzacyjna 03/2019"));
  EXPECT_EQ(ReceiptCount(), 0);
  {
    Zkdataspace::TFixedAssetsRecord stored;
    stored.Load(0);
    EXPECT_EQ(stored.GetMonthUnbookedDepreciationTotal(2019, 3), Currency());
    EXPECT_EQ(stored.GetMonthBookedAssets(2019, 3).size(), 2u);
  }

  // The same month again: nothing is left, both assets are named.
  Boxes.Calls.clear();
  Frame().ABookDepreciation->trigger();
  EXPECT_EQ(NewEntries().size(), 1u);
  EXPECT_EQ(Runs.Calls.size(), 1u);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString notice = Boxes.Calls[0].Text;
  EXPECT_TRUE(notice.contains(Utf8("już w całości zaksięgowana"))) << notice.toStdString();
  EXPECT_TRUE(notice.contains(Utf8("Samochód dostawczy, Koparka"))) << notice.toStdString();
}

// January 2019: the van (60 000,00 at 20 %: 12 000,00 a year, 1 000,00 a
// month) has its 2019 plan; the computer (6 000,00 at 30 %, first charged
// in December 2018: 150,00, booked) has 2018 only, 5 850,00 left. The
// booking names the computer and offers its year, Yes the default. No
// proposes the van's 1 000,00 and the window says the computer is left out
// and where its year is added; Yes makes 2019 as "Dodaj kolejny rok..."
// does (150,00 a month), stores it at once and proposes 1 000,00 + 150,00
// = 1 150,00.
TEST_F(BookItemsBookingsTest, DepreciationNamesAnAssetWithoutThePlanYearAndMakesIt)
{
  {
    Zkdataspace::TFixedAssetsRecord record;
    for (const auto& [name, gross, rate, used, first] :
         {std::tuple{"Samochód dostawczy", 60000.0, 0.2, EncodeDate(2017, 12, 5), EncodeDate(2018, 1, 31)},
          std::tuple{"Komputer", 6000.0, 0.3, EncodeDate(2018, 11, 20), EncodeDate(2018, 12, 31)}}) {
      Zkdataspace::TFixedAsset* asset = record.Assets->AddNewItem();
      asset->Name = Utf8(name);
      asset->InitialValue = Currency(gross);
      asset->Rate.SetValue(rate);
      asset->UseDate = used;
      asset->DepreciationStartDate = first;
      Zkdataspace::AppendPlanYear(*asset, 2018);
      for (std::uint16_t m = 1; m <= 12; ++m) asset->MarkMonthBooked(2018, m);
    }
    Zkdataspace::AppendPlanYear(*record.Assets->GetItem(0), 2019);
    Company.Store().SaveObjectTree(&record);
  }
  Window.BookMonthsFrame->CBMonths->setCurrentIndex(0);
  Window.BookMonthsFrame->CBMonths->activated(0);
  Settings()->SetSeqNoMode(0);

  Boxes.Answers = {IDNO};
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& window = dynamic_cast<TBookDepreciationWnd&>(form);
    EXPECT_EQ(window.EAmount->text(), Utf8("1\u00A0000,00"));
    EXPECT_TRUE(window.LLeftOutAssets->isVisible());
    const QString text = window.LLeftOutAssets->text();
    EXPECT_TRUE(text.contains(Utf8("Komputer: plan nie ma roku 2019 (do umorzenia pozostało 5\u00A0850,00 zł)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(Utf8("Dodaj kolejny rok"))) << text.toStdString();
    EXPECT_FALSE(text.contains(Utf8("Samochód"))) << text.toStdString();
    WindowKit::SaveScreenshot(window, QStringLiteral("BookDepreciationWndLeftOut"));
    WindowKit::ExpectNoCutText(window);
    WindowKit::ExpectFitsSmallScreen(window);
  });
  Frame().ABookDepreciation->trigger();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString question = Boxes.Calls[0].Text;
  EXPECT_TRUE(question.contains(Utf8("Komputer (do umorzenia pozostało 5\u00A0850,00 zł)"))) << question.toStdString();
  EXPECT_TRUE(question.contains(Utf8("Utworzyć rok 2019"))) << question.toStdString();
  EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON1);
  EXPECT_EQ(Items().GetCount(), 0);  // January held no entry
  {
    Zkdataspace::TFixedAssetsRecord stored;
    stored.Load(0);
    EXPECT_EQ(stored.Assets->GetItem(1)->Years->FindYear(2019), nullptr);
  }

  // Yes: the year is made and stored before the window opens, so it stays
  // when the booking is cancelled.
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  const int saves = Company.Saves;
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& window = dynamic_cast<TBookDepreciationWnd&>(form);
    EXPECT_EQ(window.EAmount->text(), Utf8("1\u00A0150,00"));
    EXPECT_FALSE(window.LLeftOutAssets->isVisible());
  });
  Frame().ABookDepreciation->trigger();
  EXPECT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Items().GetCount(), 0);  // January held no entry
  EXPECT_GT(Company.Saves, saves);

  // Booked: 1 150,00, the computer's January marked, its plan 2018-2019.
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& window = dynamic_cast<TBookDepreciationWnd&>(form);
    EXPECT_EQ(window.EAmount->text(), Utf8("1\u00A0150,00"));
    QTest::mouseClick(window.BBook, Qt::LeftButton);
  });
  Frame().ABookDepreciation->trigger();
  ASSERT_EQ(Boxes.Calls.size(), 1u);  // only "Zaksięguj"'s question: nothing is left out
  ASSERT_EQ(Items().GetCount(), 1);
  EXPECT_EQ(static_cast<Currency>(Items().GetItem(0)->Amount), Currency(1150));
  Zkdataspace::TFixedAssetsRecord stored;
  stored.Load(0);
  const Zkdataspace::TFixedAsset& computer = *stored.Assets->GetItem(1);
  EXPECT_EQ(Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*computer.Years).size(), 2u);
  ASSERT_NE(computer.Years->FindYear(2019), nullptr);
  EXPECT_EQ(computer.Years->FindYear(2019)->GetChargedTotal(), Currency(1800));
  EXPECT_TRUE(computer.IsMonthDepreciationBooked(2019, 1));
  EXPECT_EQ(stored.GetMonthUnbookedDepreciationTotal(2019, 1), Currency());
}

TEST_F(BookItemsBookingsTest, DepreciationWithReceiptMarksTheMonthBooked)
{
  {
    Zkdataspace::TFixedAssetsRecord record;
    for (double march : {250.0, 49.5}) {
      Zkdataspace::TDepreciationYear* year = record.Assets->AddNewItem()->Years->AddNewItem();
      year->Year = 2019u;
      year->Months->FindMonth(3)->Amount = Currency(march);
      year->Months->FindMonth(4)->Amount = Currency(10);
    }
    Company.Store().SaveObjectTree(&record);
    ASSERT_EQ(record.Id, 1u);
  }
  Settings()->SetSeqNoMode(2);
  Boxes.DefaultAnswer = IDYES;

  // Cancel books nothing and marks nothing.
  Frame().ABookDepreciation->trigger();
  EXPECT_TRUE(NewEntries().empty());

  Runs.Actions.push_back([](TBaseForm& form) {
    auto& window = dynamic_cast<TBookDepreciationWnd&>(form);
    window.ETitle->setText(QStringLiteral(" Amortyzacja środków trwałych "));
    QTest::mouseClick(window.BBook, Qt::LeftButton);
  });
  Frame().ABookDepreciation->trigger();

  const std::vector<TBookItem*> entries = NewEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(static_cast<Currency>(entries[0]->Amount), Currency(299.5));
  EXPECT_EQ(entries[0]->EventDescription.AsString(), Utf8("Amortyzacja środków trwałych"));
  EXPECT_EQ(entries[0]->DocumentSeqNo.AsString(), QStringLiteral("DW/1/03/2019"));
  ASSERT_EQ(ReceiptCount(), 1);
  const auto receipt = Receipt(1);
  EXPECT_EQ(static_cast<std::uint32_t>(receipt->DocumentData->DocumentType), 1u);
  EXPECT_EQ(receipt->DocumentData->SeqNo.AsString(), QStringLiteral("DW/1/03/2019"));
  EXPECT_EQ(static_cast<TDateTime>(receipt->DocumentData->IssueDate), March31);
  EXPECT_EQ(static_cast<TDateTime>(receipt->ReceiptData->TransactionDate), March31) << "the operation booked, not today";
  EXPECT_EQ(static_cast<std::uint32_t>(receipt->DocumentData->BookItem), BookedMark);
  EXPECT_EQ(receipt->ReceiptData->Title.AsString(), Utf8("Amortyzacja środków trwałych"));
  EXPECT_EQ(static_cast<Currency>(receipt->ReceiptData->Amount), Currency(299.5));

  Zkdataspace::TFixedAssetsRecord stored;
  stored.Load(0);
  ASSERT_EQ(stored.Assets->GetCount(), 2);
  for (int i = 0; i < stored.Assets->GetCount(); ++i) {
    const Zkdataspace::TDepreciationYear* year = stored.Assets->GetItem(i)->Years->GetItem(0);
    EXPECT_TRUE(year->Months->FindMonth(3)->Booked) << i;
    EXPECT_FALSE(year->Months->FindMonth(4)->Booked) << i;
  }

  // March again: nothing to book, no second receipt; assets without a name
  // are named by their number in the record.
  Boxes.Calls.clear();
  Frame().ABookDepreciation->trigger();
  EXPECT_EQ(NewEntries().size(), 1u);
  EXPECT_EQ(ReceiptCount(), 1);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(Utf8("środek trwały nr 1, środek trwały nr 2")))
      << Boxes.Calls[0].Text.toStdString();
}

// A deleted depreciation entry: the machine charges 694,44 and the van
// 1 333,33 in March 2019, booked as one entry of 2 027,77 (694,44 +
// 1 333,33). Whichever way the entry leaves the book (ticked and deleted,
// its month emptied, its book deleted), neither plan
// marks March booked any more and Amortyzacja… proposes 2 027,77 again.
// While another entry of March that may book the charges stays, the marks
// stay with it.
class DepreciationEntryDeletedTest : public BookItemsBookingsTest {
protected:
  DepreciationEntryDeletedTest()
  {
    StoreAssets({{"Obrabiarka CNC", 694.44}, {"Samochód dostawczy", 1333.33}});
    Settings()->SetSeqNoMode(0);
    Boxes.DefaultAnswer = IDYES;
  }
  // Adds assets charging the amounts in March 2019 to the stored record.
  void StoreAssets(std::initializer_list<std::pair<const char*, double>> assets)
  {
    Zkdataspace::EnsureFixedAssetsRecordStored();
    Zkdataspace::TFixedAssetsRecord record;
    record.Load(0);
    for (const auto& [name, march] : assets) {
      Zkdataspace::TFixedAsset* asset = record.Assets->AddNewItem();
      asset->Inserted = true;
      asset->Name = Utf8(name);
      Zkdataspace::TDepreciationYear* year = asset->Years->AddNewItem();
      year->Inserted = true;
      year->Year = 2019u;
      year->Months->FindMonth(3)->Amount = Currency(march);
      year->Months->FindMonth(4)->Amount = Currency(march);
    }
    TSmartColsRange all;
    all.Include(0);
    record.SetStoreColumns(all);
    record.Update(false, nullptr);
  }
  // Books March with the window showing the amount expected.
  void Book(const char* expected)
  {
    Runs.Actions.push_back([expected](TBaseForm& form) {
      auto& window = dynamic_cast<TBookDepreciationWnd&>(form);
      EXPECT_EQ(window.EAmount->text(), Utf8(expected));
      QTest::mouseClick(window.BBook, Qt::LeftButton);
    });
    Frame().ABookDepreciation->trigger();
  }
  // The month's entries in column 13, as the list holds them.
  std::vector<TBookItem*> DepreciationEntries()
  {
    std::vector<TBookItem*> found;
    for (int i = 0; i < Items().GetCount(); ++i) {
      TBookItem* entry = Items().GetItem(i);
      if (!entry->Deleted && static_cast<std::uint32_t>(entry->Account) == Account::OtherExpenses) found.push_back(entry);
    }
    return found;
  }
  // The row of the list that shows the entry.
  TSmartListItem* RowOf(const TBookItem* entry)
  {
    TSmartListItems* rows = Frame().ListView()->Items();
    for (int i = 0; i < rows->Count(); ++i)
      if (rows->Items(i)->Data == entry) return rows->Items(i);
    return nullptr;
  }
  // The stored plans: March's charges still to book, and the marks of
  // March and April in each plan.
  Currency StoredUnbooked()
  {
    Zkdataspace::TFixedAssetsRecord stored;
    stored.Load(0);
    return stored.GetMonthUnbookedDepreciationTotal(2019, 3);
  }
  std::vector<bool> StoredMarks(std::uint32_t month, std::uint32_t year = 2019)
  {
    Zkdataspace::TFixedAssetsRecord stored;
    stored.Load(0);
    std::vector<bool> marks;
    for (int i = 0; i < stored.Assets->GetCount(); ++i)
      marks.push_back(stored.Assets->GetItem(i)->Years->FindYear(year)->Months->FindMonth(month)->Booked);
    return marks;
  }
  // Gives every stored asset a plan of 2018 charging the same in March,
  // booked: another year's March.
  void StoreBookedMarch2018()
  {
    Zkdataspace::TFixedAssetsRecord record;
    record.Load(0);
    for (int i = 0; i < record.Assets->GetCount(); ++i) {
      Zkdataspace::TFixedAsset* asset = record.Assets->GetItem(i);
      Zkdataspace::TDepreciationYear* earlier = asset->Years->AddNewItem();
      earlier->Inserted = true;
      earlier->Year = 2018u;
      Zkdataspace::TDepreciationMonth* march = earlier->Months->FindMonth(3);
      march->Amount = static_cast<Currency>(asset->Years->FindYear(2019)->Months->FindMonth(3)->Amount);
      march->Booked = true;
    }
    TSmartColsRange all;
    all.Include(0);
    record.SetStoreColumns(all);
    record.Update(false, nullptr);
  }
  // Ticks the March 2019 charge of the stored asset (by its place) booked,
  // as the user does in its plan.
  void MarkBookedByHand(int asset)
  {
    Zkdataspace::TFixedAssetsRecord record;
    record.Load(0);
    record.Assets->GetItem(asset)->Years->FindYear(2019)->Months->FindMonth(3)->Booked = true;
    TSmartColsRange all;
    all.Include(0);
    record.SetStoreColumns(all);
    record.Update(false, nullptr);
  }
  // Adds an entry of column 13 on 31 March and saves the book.
  TBookItem* AddExpense(const char* document, const char* title, double amount)
  {
    TBookItem* entry = Items().AddNewItem();
    entry->EventDate = March31;
    entry->EventDescription = Utf8(title);
    entry->DocumentSeqNo = Utf8(document);
    entry->Account = Account::OtherExpenses;
    entry->Amount = Currency(amount);
    Frame().AddObject(entry);
    Frame().SaveBook();
    return entry;
  }
  // After a delete: March's three marks (the machine's, the van's, the
  // laptop's) kept, and the notice after the delete question naming the
  // entry that stays.
  void ExpectMarksKeptWith(const char* staying)
  {
    EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true}));
    ASSERT_EQ(Boxes.Calls.size(), 2u) << "the delete question, then the notice";
    EXPECT_EQ(Boxes.Calls[1].Text,
              LngTextWithArgs("BOOKDEPRECIATIONMESSAGES", "MarksKept",
                              {QStringLiteral("03.2019"), Utf8(staying),
                               Utf8("Obrabiarka CNC, Samochód dostawczy, Laptop")}));
  }
  void DeleteByTick(TBookItem* entry) { DeleteTicked({entry}); }
  void DeleteTicked(const std::vector<TBookItem*>& entries)
  {
    Frame().UncheckAll();
    for (TBookItem* entry : entries) {
      TSmartListItem* row = RowOf(entry);
      ASSERT_NE(row, nullptr);
      row->SetChecked(true);
    }
    Frame().UpdateButtons();
    Frame().BDelete->click();
  }
  // Books March's charges not booked yet with the window showing the
  // amount expected (when given), retitled and given a document of his own
  // by the user; the entry.
  TBookItem* BookRetitled(const char* title, const char* document, const char* expected = nullptr)
  {
    Runs.Actions.push_back([title, expected](TBaseForm& form) {
      auto& window = dynamic_cast<TBookDepreciationWnd&>(form);
      if (expected != nullptr) {
        EXPECT_EQ(window.EAmount->text(), Utf8(expected));
      }
      window.ETitle->setText(Utf8(title));
      QTest::mouseClick(window.BBook, Qt::LeftButton);
    });
    Frame().ABookDepreciation->trigger();
    TBookItem* booking = DepreciationEntries().back();
    booking->DocumentSeqNo = Utf8(document);
    Frame().SaveBook();
    return booking;
  }
  // Books March retitled "Amortyzacja marca" with the document "PK 5/2019".
  TBookItem* BookRetitledMarch(const char* expected) { return BookRetitled("Amortyzacja marca", "PK 5/2019", expected); }
};

// March 2018 of both plans is booked too (in the book of 2018): it stays
// booked throughout, as does April 2019, booked in no book.
TEST_F(DepreciationEntryDeletedTest, EveryWayOutOfTheBookLeavesTheChargesToBeBookedAgain)
{
  StoreBookedMarch2018();
  Book("2\u00A0027,77");
  ASSERT_EQ(DepreciationEntries().size(), 1u);
  EXPECT_EQ(StoredUnbooked(), Currency());
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true}));
  // April was booked in no book: it stays unbooked throughout.
  EXPECT_EQ(StoredMarks(4), (std::vector<bool>{false, false}));

  {
    SCOPED_TRACE("ticked and deleted");
    DeleteByTick(DepreciationEntries().at(0));
    EXPECT_TRUE(DepreciationEntries().empty());
    EXPECT_EQ(StoredUnbooked(), Currency(2027.77));
    EXPECT_EQ(StoredMarks(3), (std::vector<bool>{false, false}));
    Book("2\u00A0027,77");
    ASSERT_EQ(DepreciationEntries().size(), 1u);
    EXPECT_EQ(static_cast<Currency>(DepreciationEntries()[0]->Amount), Currency(2027.77));
    EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true}));
  }
  {
    SCOPED_TRACE("the month emptied");
    Window.BDeleteMonth->click();
    EXPECT_EQ(StoredMarks(3), (std::vector<bool>{false, false}));
    Window.BAddMonth->click();
    ASSERT_TRUE(Frame().ABookDepreciation->isEnabled());
    Book("2\u00A0027,77");
    ASSERT_EQ(DepreciationEntries().size(), 1u);
    EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true}));
  }
  EXPECT_EQ(StoredMarks(4), (std::vector<bool>{false, false}));
  EXPECT_EQ(StoredMarks(3, 2018), (std::vector<bool>{true, true}));
  {
    SCOPED_TRACE("the book deleted");
    const std::uint32_t id = Window.FObjectId;
    DeleteDataObjects(Zkdataspace::ZkType::Book, &id, 1);
    EXPECT_EQ(StoredUnbooked(), Currency(2027.77));
    EXPECT_EQ(StoredMarks(3), (std::vector<bool>{false, false}));
  }
  EXPECT_EQ(StoredMarks(3, 2018), (std::vector<bool>{true, true})) << "another year's March";
}

// A later asset booked in March on its own entry of 100,00 beside the first
// booking (2 027,77: the machine's 694,44 and the van's 1 333,33). Deleting
// either clears the marks of the charges it booked, the one choice of the
// charges that makes its amount, and keeps the other's without a word; the
// next Amortyzacja… proposes just those again. An entry of another kind, or
// another month's depreciation title, takes no mark with it.
TEST_F(DepreciationEntryDeletedTest, EachDeletedBookingClearsTheChargesItBooked)
{
  Book("2\u00A0027,77");
  StoreAssets({{"Laptop", 100}});
  Book("100,00");
  ASSERT_EQ(DepreciationEntries().size(), 2u);
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true}));

  // Not depreciation entries of March: an expense of column 13 and one
  // titled as April's depreciation.
  for (const char* title : {"Czynsz 03.2019", "Amortyzacja 04.2019"}) {
    TBookItem* other = Items().AddNewItem();
    other->EventDate = March31;
    other->EventDescription = QLatin1String(title);
    other->DocumentSeqNo = QStringLiteral("FV 9/2019");
    other->Account = Account::OtherExpenses;
    other->Amount = Currency(50);
    Frame().AddObject(other);
  }
  Frame().SaveBook();
  std::vector<TBookItem*> entries = DepreciationEntries();
  for (TBookItem* other : std::vector<TBookItem*>(entries.begin() + 2, entries.end())) DeleteByTick(other);
  ASSERT_EQ(DepreciationEntries().size(), 2u);
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true}));

  Boxes.Calls.clear();
  DeleteByTick(entries[1]);
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, false})) << "the laptop's 100,00";
  EXPECT_EQ(Boxes.Calls.size(), 1u) << "the delete question only";
  Book("100,00");
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true}));

  Boxes.Calls.clear();
  DeleteByTick(DepreciationEntries().at(0));
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{false, false, true})) << "694,44 + 1 333,33 = 2 027,77";
  EXPECT_EQ(Boxes.Calls.size(), 1u) << "the delete question only";
  Book("2\u00A0027,77");
  EXPECT_EQ(DepreciationEntries().size(), 2u);
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true}));
}

// The booking of 2 027,77 deleted beside the laptop's 100,00: on an entry
// the user retitled "Amortyzacja laptopa" with a document of his own, or
// beside a rent of 100,00 while the laptop's charge was ticked booked in
// its plan. 2 027,77 is the machine's 694,44 and the van's 1 333,33 and no
// other choice (100,00 + 694,44 = 794,44, 100,00 + 1 333,33 = 1 433,33,
// all three 2 127,77): their marks go, the laptop's stays, nothing is
// told, and Amortyzacja… proposes 2 027,77 again, never the laptop's
// 100,00 a second time.
class DepreciationEntryDeletedBesideTest : public DepreciationEntryDeletedTest,
                                          public testing::WithParamInterface<bool> {};

TEST_P(DepreciationEntryDeletedBesideTest, ClearsItsOwnChargesOnly)
{
  const bool retitled = GetParam();
  Book("2\u00A0027,77");
  StoreAssets({{"Laptop", 100}});
  if (retitled) {
    BookRetitled("Amortyzacja laptopa", "PK 5/2019", "100,00");
  } else {
    MarkBookedByHand(2);
    AddExpense("FV 9/2019", "Czynsz 03.2019", 100);
  }
  std::vector<TBookItem*> entries = DepreciationEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true}));

  Boxes.Calls.clear();
  DeleteByTick(entries[0]);
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Boxes.Calls.size(), 1u) << "the delete question only";
  EXPECT_EQ(StoredUnbooked(), Currency(2027.77));
  Book("2\u00A0027,77");
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true}));
}

INSTANTIATE_TEST_SUITE_P(RetitledOrRent, DepreciationEntryDeletedBesideTest, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Retitled" : "Rent"); });

// The whole of March (the machine's 694,44, the van's 1 333,33 and the
// laptop's 100,00: 2 127,77) booked on one entry the user retitled
// "Amortyzacja marca" with a document of his own; beside it a rent of
// 100,00, the laptop's charge to the grosz. Deleting the rent keeps every
// mark: the retitled booking that stays could not be made of the machine's
// and the van's alone (2 027,77), so the 100,00 is the rent's. The notice
// names the booking that keeps them; Amortyzacja… has nothing to book, and
// the laptop's charge never enters the book twice.
TEST_F(DepreciationEntryDeletedTest, ARentDeletedBesideTheRetitledBookingKeepsItsCharge)
{
  StoreAssets({{"Laptop", 100}});
  BookRetitledMarch("2\u00A0127,77");
  TBookItem* rent = AddExpense("FV 9/2019", "Czynsz 03.2019", 100);

  Boxes.Calls.clear();
  DeleteByTick(rent);
  ASSERT_EQ(DepreciationEntries().size(), 1u);
  ExpectMarksKeptWith("31.03.2019: PK 5/2019 – Amortyzacja marca, 2\u00A0127,77 zł");
  EXPECT_EQ(StoredUnbooked(), Currency()) << "nothing to book again";
  Boxes.Calls.clear();
  Frame().ABookDepreciation->trigger();
  EXPECT_EQ(DepreciationEntries().size(), 1u) << "the laptop's 100,00 is not booked a second time";
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(Utf8("Amortyzacja za 03.2019 jest już w całości zaksięgowana")));
}

// The laptop's own entry "PK 5/2019 – Amortyzacja laptopa" 100,00 deleted
// beside a contractor's rent of 100,00 and the booking of 2 027,77: the
// entry that reads as a depreciation entry (no contractor, no invoice, its
// title) held the laptop's charge before the rent of the same amount did;
// the laptop's mark goes, and Amortyzacja… proposes 100,00 again.
TEST_F(DepreciationEntryDeletedTest, TheRetitledEntryBesideAContractorsRentOfItsAmountClearsItsCharge)
{
  Book("2\u00A0027,77");
  StoreAssets({{"Laptop", 100}});
  TBookItem* laptop = BookRetitled("Amortyzacja laptopa", "PK 5/2019", "100,00");
  TBookItem* rent = AddExpense("FV 12/2019", "Czynsz za garaż", 100);
  rent->Customer->Name = Utf8("Garaże Nowak");
  Frame().SaveBook();
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true}));

  Boxes.Calls.clear();
  DeleteByTick(laptop);
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(StoredUnbooked(), Currency(100));
  Book("100,00");
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true}));
}

// The machine's, the van's and the laptop's March booked on one entry of
// 2 127,77, the printer's 100,00 (added later) on its own retitled entry.
// 2 127,77 is the machine's, the van's and the laptop's or the machine's,
// the van's and the printer's (694,44 + 1 333,33 + 100,00 either way):
// deleting it asks which, naming both. Enter and Escape take the first
// (the printer's), so Amortyzacja… proposes 2 127,77 again and the book's
// costs match the register whichever asset is unticked; the laptop's
// choice clears those three; "Żaden" keeps every mark, and nothing is
// proposed again: the 2 127,77 stays out of the book, as its text says.
struct TChoiceAnswer {
  const char* Name;
  int Answer;  // queued, or 0 for a key
  bool Escape;
  std::vector<bool> Marks;
};

class DepreciationChargeChoiceTest : public DepreciationEntryDeletedTest,
                                     public testing::WithParamInterface<TChoiceAnswer> {};

TEST_P(DepreciationChargeChoiceTest, SeveralChoicesOfTheAmountAreAskedAbout)
{
  const TChoiceAnswer& row = GetParam();
  StoreAssets({{"Laptop", 100}});
  Book("2\u00A0127,77");
  StoreAssets({{"Drukarka", 100}});
  BookRetitled("Amortyzacja drukarki", "PK 6/2019");
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true, true}));

  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  if (row.Answer != 0) Boxes.Answers.push_back(row.Answer);
  Boxes.PressReturn = !row.Escape;
  Boxes.PressEscape = row.Escape;
  DeleteByTick(DepreciationEntries().at(0));
  Boxes.PressReturn = false;
  Boxes.PressEscape = false;
  ASSERT_EQ(Boxes.Calls.size(), 2u) << "the delete question, then which charges";
  const TestSupport::TMessageBoxCall& asked = Boxes.Calls[1];
  EXPECT_EQ(asked.Text, LngTextWithArgs("BOOKDEPRECIATIONMESSAGES", "ChargeSetsPrompt",
                                        {QStringLiteral("03.2019"),
                                         Utf8("31.03.2019: Tabela amortyzacyjna 03/2019 – Amortyzacja 03.2019, "
                                              "2\u00A0127,77 zł"),
                                         Utf8("Obrabiarka CNC 694,44 zł, Samochód dostawczy 1\u00A0333,33 zł, "
                                              "Drukarka 100,00 zł"),
                                         Utf8("Obrabiarka CNC 694,44 zł, Samochód dostawczy 1\u00A0333,33 zł, "
                                              "Laptop 100,00 zł")}));
  EXPECT_TRUE(asked.Text.contains(Utf8("koszt usuniętego wpisu zostanie poza księgą"))) << "what Żaden does";
  EXPECT_EQ(asked.Buttons, (QStringList{QStringLiteral("Zestaw 1"), QStringLiteral("Zestaw 2"), Utf8("Żaden")}));
  EXPECT_EQ(asked.Flags & MB_DEFMASK, MB_DEFBUTTON1) << "Enter takes a set";
  EXPECT_EQ(asked.EscapeId, FirstChargeSetAnswer) << "Escape takes a set";
  EXPECT_EQ(StoredMarks(3), row.Marks);
  if (row.Answer == IDNO) {
    EXPECT_EQ(StoredUnbooked(), Currency()) << "the deleted cost stays out of the book";
    return;
  }
  EXPECT_EQ(StoredUnbooked(), Currency(2127.77));
  Book("2\u00A0127,77");
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true, true}));
}

const TChoiceAnswer ChoiceAnswers[] = {
    {"Enter", 0, false, {false, false, true, false}},
    {"Escape", 0, true, {false, false, true, false}},
    {"TheLaptops", SecondChargeSetAnswer, false, {false, false, false, true}},
    {"None", IDNO, false, {true, true, true, true}},
};

INSTANTIATE_TEST_SUITE_P(Answers, DepreciationChargeChoiceTest, testing::ValuesIn(ChoiceAnswers),
                         [](const auto& info) { return std::string(info.param.Name); });

// Entries deleted together are asked and told about together, in the words
// for several entries. The booking of 2 027,77 (the machine's and the
// van's) and the laptop's retitled 100,00 deleted beside the printer's
// retitled 100,00: together they held 2 127,77, which the machine's, the
// van's and either 100,00 make, so one question names both; Enter takes the
// first set and 2 127,77 is proposed again. Two rents of 100,00 deleted
// beside the whole month on one retitled booking (2 127,77) held nothing:
// one notice, naming the booking that keeps the marks.
TEST_F(DepreciationEntryDeletedTest, EntriesDeletedTogetherAreAskedAboutOnce)
{
  Book("2\u00A0027,77");
  TBookItem* booking = DepreciationEntries().back();
  StoreAssets({{"Laptop", 100}});
  TBookItem* laptop = BookRetitled("Amortyzacja laptopa", "PK 5/2019");
  StoreAssets({{"Drukarka", 100}});
  BookRetitled("Amortyzacja drukarki", "PK 6/2019");
  ASSERT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true, true}));

  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  Boxes.PressReturn = true;
  DeleteTicked({booking, laptop});
  Boxes.PressReturn = false;
  ASSERT_EQ(Boxes.Calls.size(), 2u) << "the delete question, then which charges, once";
  EXPECT_EQ(Boxes.Calls[1].Text,
            LngTextWithArgs("BOOKDEPRECIATIONMESSAGES", "ChargeSetsPromptMany",
                            {QStringLiteral("03.2019"),
                             Utf8("31.03.2019: Tabela amortyzacyjna 03/2019 – Amortyzacja 03.2019, 2\u00A0027,77 zł\n"
                                  "31.03.2019: PK 5/2019 – Amortyzacja laptopa, 100,00 zł"),
                             Utf8("Obrabiarka CNC 694,44 zł, Samochód dostawczy 1\u00A0333,33 zł, Drukarka 100,00 zł"),
                             Utf8("Obrabiarka CNC 694,44 zł, Samochód dostawczy 1\u00A0333,33 zł, Laptop 100,00 zł")}));
  EXPECT_EQ(StoredUnbooked(), Currency(2127.77));
  Book("2\u00A0127,77");
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true, true}));
}

TEST_F(DepreciationEntryDeletedTest, RentsDeletedTogetherBesideTheWholeMonthAreToldAboutOnce)
{
  StoreAssets({{"Laptop", 100}});
  BookRetitledMarch("2\u00A0127,77");
  TBookItem* first = AddExpense("FV 9/2019", "Czynsz 03.2019", 100);
  TBookItem* second = AddExpense("FV 10/2019", "Najem 03.2019", 100);

  Boxes.Calls.clear();
  DeleteTicked({first, second});
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true}));
  ASSERT_EQ(Boxes.Calls.size(), 2u) << "the delete question, then one notice";
  EXPECT_EQ(Boxes.Calls[1].Text, LngTextWithArgs("BOOKDEPRECIATIONMESSAGES", "MarksKeptMany",
                                                 {QStringLiteral("03.2019"),
                                                  Utf8("31.03.2019: PK 5/2019 – Amortyzacja marca, 2\u00A0127,77 zł"),
                                                  Utf8("Obrabiarka CNC, Samochód dostawczy, Laptop")}));
}

// The booking's amount changed by hand to 2 000,00, which no choice of the
// charges makes (694,44, 1 333,33, 100,00 and their sums 794,44, 1 433,33,
// 2 027,77, 2 127,77), beside the laptop's retitled 100,00 and a rent of
// 50,00: which charges it held is not known, so every mark stays and the
// notice names the retitled entry (not the rent, whose 50,00 no choice
// makes) and how to untick a charge.
TEST_F(DepreciationEntryDeletedTest, AnAmountNoChoiceMakesKeepsTheMarksAndSaysSo)
{
  Book("2\u00A0027,77");
  StoreAssets({{"Laptop", 100}});
  BookRetitled("Amortyzacja laptopa", "PK 5/2019");
  std::vector<TBookItem*> entries = DepreciationEntries();
  ASSERT_EQ(entries.size(), 2u);
  entries[0]->Amount = Currency(2000);
  Frame().SaveBook();
  AddExpense("FV 9/2019", "Czynsz 03.2019", 50);

  Boxes.Calls.clear();
  DeleteByTick(entries[0]);
  ExpectMarksKeptWith("31.03.2019: PK 5/2019 – Amortyzacja laptopa, 100,00 zł");
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(Utf8("odznacz przy nim „Zaksięgowano”"))) << "how to untick one";
}

// The same choices with no other entry of March 2019 left: every mark of
// the month goes without a question. March 2018 holds an entry of the
// same 2 127,77, which may hold none of 2019's charges, and its own marks
// stay.
TEST_F(DepreciationEntryDeletedTest, AnotherYearsEntryOfTheSameAmountKeepsNoMark)
{
  StoreAssets({{"Laptop", 100}});
  Book("2\u00A0127,77");
  StoreAssets({{"Drukarka", 100}});
  MarkBookedByHand(3);
  StoreBookedMarch2018();
  TBook earlier;
  StoreMarchBook(earlier, EncodeDate(2018, 3, 31), "PK 3/2018", "Odpisy", Account::OtherExpenses, Currency(2127.77));

  Boxes.Calls.clear();
  DeleteByTick(DepreciationEntries().at(0));
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(Boxes.Calls.size(), 1u) << "the delete question only";
  EXPECT_EQ(StoredMarks(3, 2018), (std::vector<bool>{true, true, true, true}));
}

// March 2019 (the machine's 694,44, the van's 1 333,33, the laptop's
// 100,00: 2 127,77 in all) beside a rent "FV 9/2019" of 100,00, the
// laptop's charge to the grosz, typed before or after the depreciation.
// Two ways it was booked:
// - with an entry holding one charge: the machine and the van on the
//   month's booking (2 027,77, "Tabela amortyzacyjna 03/2019"), the
//   laptop's 100,00 on an entry of its own the user retitled,
//   "PK 5/2019 – Amortyzacja laptopa";
// - without: all three on one booking the user retitled,
//   "PK 5/2019 – Amortyzacja marca", 2 127,77.
// Then the booking goes: ticked alone, ticked together with the rent, with
// the whole month emptied, with the whole book deleted. Where the laptop's
// entry stays (the booking alone, or with the rent) it keeps the laptop's
// charge: the booking's 2 027,77 is the machine's and the van's only, and
// the rent, whose 100,00 only the laptop's charge makes, held none of it
// beside the laptop's own entry; Amortyzacja… proposes 2 027,77. A month
// emptied or a book deleted leaves no entry of column 13 in March, so every
// mark goes (the laptop's entry leaves too). Without such an entry the
// retitled booking held all three (only all of them make 2 127,77), and the
// rent left alone cannot hold the month's charges: every mark goes and
// Amortyzacja… proposes 2 127,77. The same in either order, ticked alone or
// together. Decided entry by entry, the booking and the rent deleted
// together beside the laptop's entry once cleared the laptop's mark too
// (2 127,77 proposed, the laptop's 100,00 booked twice); the rent after the
// whole-month booking once left the machine's and the van's marks.
enum class TWayOut { BookingTicked, BothTicked, MonthEmptied, BookDeleted };

struct TWayOutCase {
  const char* Name;
  TWayOut Way;
  bool LaptopEntry;  // the laptop's charge on an entry of its own
  bool RentFirst;
  std::vector<bool> Marks;  // the machine's, the van's, the laptop's
  Currency Proposed;        // what Amortyzacja… proposes then
};

class DepreciationMonthLeftTest : public DepreciationEntryDeletedTest,
                                  public testing::WithParamInterface<TWayOutCase> {
protected:
  // The month's booking: the machine's and the van's on the booking, the
  // laptop's on its retitled entry; or all three on one retitled booking.
  TBookItem* BookMarch(bool laptopEntry)
  {
    if (!laptopEntry) {
      StoreAssets({{"Laptop", 100}});
      return BookRetitledMarch("2\u00A0127,77");
    }
    Book("2\u00A0027,77");
    TBookItem* booking = DepreciationEntries().back();
    StoreAssets({{"Laptop", 100}});
    BookRetitled("Amortyzacja laptopa", "PK 5/2019", "100,00");
    return booking;
  }
};

TEST_P(DepreciationMonthLeftTest, WhatStaysKeepsItsChargesAndTheRestIsBookedAgain)
{
  const TWayOutCase& row = GetParam();
  TBookItem* rent = row.RentFirst ? AddExpense("FV 9/2019", "Czynsz 03.2019", 100) : nullptr;
  TBookItem* booking = BookMarch(row.LaptopEntry);
  if (!row.RentFirst) rent = AddExpense("FV 9/2019", "Czynsz 03.2019", 100);
  ASSERT_EQ(DepreciationEntries().size(), row.LaptopEntry ? 3u : 2u);
  EXPECT_EQ(DepreciationEntries().front(), row.RentFirst ? rent : booking);
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true}));

  Boxes.Calls.clear();
  switch (row.Way) {
  case TWayOut::BookingTicked:
    DeleteByTick(booking);
    break;
  case TWayOut::BothTicked:
    DeleteTicked({booking, rent});
    break;
  case TWayOut::MonthEmptied:
    Window.BDeleteMonth->click();
    break;
  case TWayOut::BookDeleted: {
    const std::uint32_t id = Window.FObjectId;
    DeleteDataObjects(Zkdataspace::ZkType::Book, &id, 1);
    break;
  }
  }
  EXPECT_EQ(StoredMarks(3), row.Marks);
  EXPECT_EQ(StoredUnbooked(), row.Proposed);
  EXPECT_EQ(Boxes.Calls.size(), row.Way == TWayOut::BookDeleted ? 0u : 1u) << "the question of the way only";
  if (row.Way == TWayOut::BookDeleted) return;
  if (row.Way == TWayOut::MonthEmptied) Window.BAddMonth->click();
  Book(MoneyText(row.Proposed).toUtf8().constData());
  EXPECT_EQ(StoredMarks(3), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(StoredUnbooked(), Currency()) << "each charge booked once";
}

// Rows by way out, then with the laptop's entry or without, then the rent
// before or after.
const TWayOutCase WaysOut[] = {
    {"BookingTickedBesideTheLaptopRentFirst", TWayOut::BookingTicked, true, true, {false, false, true}, Currency(2027.77)},
    {"BookingTickedBesideTheLaptopRentAfter", TWayOut::BookingTicked, true, false, {false, false, true}, Currency(2027.77)},
    {"BookingTickedRentFirst", TWayOut::BookingTicked, false, true, {false, false, false}, Currency(2127.77)},
    {"BookingTickedRentAfter", TWayOut::BookingTicked, false, false, {false, false, false}, Currency(2127.77)},
    {"BothTickedBesideTheLaptopRentFirst", TWayOut::BothTicked, true, true, {false, false, true}, Currency(2027.77)},
    {"BothTickedBesideTheLaptopRentAfter", TWayOut::BothTicked, true, false, {false, false, true}, Currency(2027.77)},
    {"BothTickedRentFirst", TWayOut::BothTicked, false, true, {false, false, false}, Currency(2127.77)},
    {"BothTickedRentAfter", TWayOut::BothTicked, false, false, {false, false, false}, Currency(2127.77)},
    {"MonthEmptiedWithTheLaptopRentFirst", TWayOut::MonthEmptied, true, true, {false, false, false}, Currency(2127.77)},
    {"MonthEmptiedWithTheLaptopRentAfter", TWayOut::MonthEmptied, true, false, {false, false, false}, Currency(2127.77)},
    {"MonthEmptiedRentFirst", TWayOut::MonthEmptied, false, true, {false, false, false}, Currency(2127.77)},
    {"MonthEmptiedRentAfter", TWayOut::MonthEmptied, false, false, {false, false, false}, Currency(2127.77)},
    {"BookDeletedWithTheLaptopRentFirst", TWayOut::BookDeleted, true, true, {false, false, false}, Currency(2127.77)},
    {"BookDeletedWithTheLaptopRentAfter", TWayOut::BookDeleted, true, false, {false, false, false}, Currency(2127.77)},
    {"BookDeletedRentFirst", TWayOut::BookDeleted, false, true, {false, false, false}, Currency(2127.77)},
    {"BookDeletedRentAfter", TWayOut::BookDeleted, false, false, {false, false, false}, Currency(2127.77)},
};

INSTANTIATE_TEST_SUITE_P(March2019, DepreciationMonthLeftTest, testing::ValuesIn(WaysOut),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- the payroll window -------------------------------------------------------------

TEST_F(BookItemsBookingsTest, PayrollWindowProposesByKindAndSourcePeriod)
{
  StorePayroll({{"Jan", "Kowalski", true, {{2, 3000, 50}, {3, 3100, 60}}},
                {"Anna", "Nowak", true, {{2, 2000, 40}}}});
  Zkdataspace::TPayroll payroll;
  payroll.Load(0);
  Payroll.SetSrcYear(2019);
  Payroll.SetSrcMonth(2);
  Payroll.Month = 3;
  Payroll.Year = 2019;
  Payroll.Payroll = &payroll;
  Payroll.Recalculate();
  // Individual salaries are chosen first: no title of the user's.
  EXPECT_EQ(Payroll.GetBookingKind(), TBookPayrollWnd::bkIndividualSalaries);
  EXPECT_EQ(Payroll.EAmount->text(), Utf8("5\u00A0000,00"));
  EXPECT_TRUE(Payroll.ETitle->text().isEmpty());
  EXPECT_FALSE(Payroll.ETitle->isEnabled());
  EXPECT_FALSE(Payroll.LTitle->isEnabled());
  EXPECT_EQ(Payroll.EBookingDay->text(), QStringLiteral("31"));

  Payroll.show();
  ClickRadio(Payroll.RBEmployerContributions);
  EXPECT_EQ(Payroll.EAmount->text(), QStringLiteral("90,00"));
  EXPECT_EQ(Payroll.ETitle->text(), Utf8("Ubezp. społ. pracowników 02.2019"));
  EXPECT_TRUE(Payroll.ETitle->isEnabled());
  EXPECT_EQ(Payroll.EBookingDay->text(), QStringLiteral("15"));
  // After the month's latest entry where it stands later than the 15th.
  Payroll.LatestEntryDay = 20;
  Payroll.Recalculate();
  EXPECT_EQ(Payroll.EBookingDay->text(), QStringLiteral("20"));
  Payroll.LatestEntryDay = 0;

  ClickRadio(Payroll.RBTotalSalaries);
  EXPECT_EQ(Payroll.ETitle->text(), QStringLiteral("Wynagrodzenia 02.2019"));
  EXPECT_EQ(Payroll.EBookingDay->text(), QStringLiteral("31"));
  Payroll.CBSrcMonth->setCurrentIndex(2);
  Payroll.CBSrcMonth->activated(2);
  EXPECT_EQ(Payroll.EAmount->text(), Utf8("3\u00A0100,00"));
  EXPECT_EQ(Payroll.ETitle->text(), QStringLiteral("Wynagrodzenia 03.2019"));
  Payroll.EYearM->setValue(2018);
  EXPECT_EQ(Payroll.EAmount->text(), QStringLiteral("0,00"));
  EXPECT_EQ(Payroll.ETitle->text(), QStringLiteral("Wynagrodzenia 03.2018"));

  // 0 and 13 are no months: the current one (October) is chosen.
  Payroll.SetSrcMonth(13);
  EXPECT_EQ(Payroll.GetSrcMonth(), 10);
  Payroll.SetSrcMonth(0);
  EXPECT_EQ(Payroll.GetSrcMonth(), 10);

  // A book's year past the payroll rules is proposed as it is, never the
  // last year of the rules in its place.
  Payroll.SetSrcYear(2020);
  EXPECT_EQ(Payroll.GetSrcYear(), 2020);
  EXPECT_EQ(Payroll.EYearM->text(), QStringLiteral("2020"));

  Payroll.SetSrcMonth(2);
  Payroll.EYearM->setValue(2019);
  WindowKit::SaveScreenshot(Payroll, QStringLiteral("BookPayrollWnd"));
  WindowKit::ExpectNoCutText(Payroll);
  WindowKit::ExpectFitsSmallScreen(Payroll);
  WindowTest::ExpectKeysNameComponents(Payroll, "BOOKPAYROLLWND");
  Payroll.Payroll = nullptr;
}

TEST_F(BookItemsBookingsTest, PayrollWindowAcceptsOnlyADayOfTheBookingMonth)
{
  Payroll.SetSrcYear(2019);
  Payroll.SetSrcMonth(2);
  Payroll.Month = 2;
  Payroll.Year = 2019;
  Payroll.Recalculate();
  EXPECT_EQ(Payroll.EBookingDay->text(), QStringLiteral("28"));
  Payroll.show();
  struct TDayCase {
    const char* Day;
    int Result;
  };
  for (const TDayCase& row : {TDayCase{"29", mrNone}, TDayCase{"0", mrNone}, TDayCase{"abc", mrNone},
                              TDayCase{"-1", mrNone}, TDayCase{"1a", mrNone}, TDayCase{"2,", mrNone}, TDayCase{"28", mrOk}, TDayCase{"1", mrOk}}) {
    SCOPED_TRACE(row.Day);
    Payroll.show();
    Boxes.Calls.clear();
    Payroll.setResult(mrNone);
    Payroll.EBookingDay->setText(QString::fromLatin1(row.Day));
    QTest::mouseClick(Payroll.BBook, Qt::LeftButton);
    EXPECT_EQ(Payroll.result(), row.Result);
    EXPECT_EQ(Boxes.Calls.size(), row.Result == mrOk ? 0u : 1u);
    if (!Boxes.Calls.empty()) {
      EXPECT_TRUE(Boxes.Calls[0].Text.contains(Utf8("dzień księgowania")));
    }
  }

  // Receipts need automatic numbering.
  Payroll.show();
  Payroll.setResult(mrNone);
  Boxes.Calls.clear();
  Settings()->SetSeqNoMode(1);
  Payroll.CBInternalReceipt->setChecked(true);
  QTest::mouseClick(Payroll.BBook, Qt::LeftButton);
  EXPECT_EQ(Payroll.result(), mrNone);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(AutoNumberingPlace)) << Boxes.Calls[0].Text.toStdString();
  Settings()->SetSeqNoMode(2);
  QTest::mouseClick(Payroll.BBook, Qt::LeftButton);
  EXPECT_EQ(Payroll.result(), mrOk);
}

// "Zaksięguj" and the source period's "Księguj wynagrodzenia" both start
// words the letters could take: each caption shown gets its own, as shown
// and when the user reaches for Alt.
TEST_F(BookItemsBookingsTest, PayrollWindowGivesEveryCaptionItsOwnAltLetter)
{
  InstallMnemonicAssigner();
  Payroll.SetSrcYear(2019);
  Payroll.SetSrcMonth(2);
  Payroll.Month = 2;
  Payroll.Year = 2019;
  Payroll.Recalculate();
  WindowKit::ShowForTest(Payroll);
  for (const bool alt : {false, true}) {
    SCOPED_TRACE(alt ? "after Alt" : "as shown");
    if (alt) QTest::keyClick(&Payroll, Qt::Key_Alt);
    WindowKit::ExpectOwnAltLetters(Payroll);
    EXPECT_EQ(Payroll.BBook->text(), QStringLiteral("&Zaksięguj"));
  }
  RemoveMnemonicAssigner();
  Payroll.hide();
}

// ---- the payroll booking ----------------------------------------------------------------

TEST_F(BookItemsBookingsTest, IndividualSalariesSkipEmployeesWithoutPayAndNumberReceiptsInTurn)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 50}}},
                {"Ewa", "Bez Roku", false, {{3, 4000, 70}}},
                {"Piotr", "Zero", true, {{2, 1000, 10}}},
                {"Maria", "Bez Marca", true, {{3, 1800, 30}}, 3},
                {"Anna", "Nowak", true, {{3, 2500.5, 40}}}});
  Settings()->SetSeqNoMode(2);
  // The employees without pay worked out for March are named first.
  Boxes.Answers = {IDYES};
  RunPayroll([](TBookPayrollWnd& window) {
    EXPECT_EQ(window.GetSrcMonth(), 3);
    EXPECT_EQ(window.GetSrcYear(), 2019);
    window.EBookingDay->setText(QStringLiteral("10"));
    window.CBInternalReceipt->setChecked(true);
  });
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  // Bez Roku Ewa, paid last in March 2018, has left: she is not named. The
  // question says where one no longer employed (a one-off contract) is
  // marked archival, never to be asked about again.
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8("Wynagrodzenie za 03.2019 nie zostało naliczone dla: Zero Piotr, Bez Marca Maria.\nKto już nie jest "
                 "zatrudniony (np. zleceniobiorca z jednorazowej umowy), może zostać oznaczony jako archiwalny "
                 "(Ewidencje › Lista płac › Zatrudniony: „Archiwalny (nie jest obecnie zatrudniony)”): program "
                 "przestanie o niego pytać, a jego miesiące zostaną na liście płac.\nZaksięgować mimo to?"));
  EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
  TestSupport::SaveQuestionShot(Boxes.Calls[0], QStringLiteral("BookPayroll-NotWorkedOutArchival"));

  const std::vector<TBookItem*> entries = NewEntries();
  ASSERT_EQ(entries.size(), 2u);
  const struct {
    const char* Description;
    double Amount;
    const char* Number;
  } expected[] = {{"Wynagrodzenie Kowalski Jan 03.2019", 3000, "DW/1/03/2019"},
                  {"Wynagrodzenie Nowak Anna 03.2019", 2500.5, "DW/2/03/2019"}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    const TBookItem& entry = *entries[i];
    EXPECT_EQ(entry.EventDescription.AsString(), Utf8(expected[i].Description));
    EXPECT_EQ(static_cast<Currency>(entry.Amount), Currency(expected[i].Amount));
    EXPECT_EQ(entry.DocumentSeqNo.AsString(), QString::fromLatin1(expected[i].Number));
    EXPECT_EQ(static_cast<std::uint32_t>(entry.Account), Account::Wages);
    EXPECT_EQ(static_cast<TDateTime>(entry.EventDate), EncodeDate(2019, 3, 10));
    EXPECT_EQ(static_cast<TDateTime>(entry.VatRecord->VatDate), EncodeDate(2019, 3, 10));
    EXPECT_EQ(static_cast<TDateTime>(entry.VatRecord->ReceptionDate), EncodeDate(2019, 3, 10));
    EXPECT_TRUE(entry.VatRecord->NoVatSettlement);
    EXPECT_TRUE(entry.UndefinedCustomer);
    const auto receipt = Receipt(static_cast<std::uint32_t>(i + 1));
    EXPECT_EQ(receipt->DocumentData->SeqNo.AsString(), QString::fromLatin1(expected[i].Number));
    EXPECT_EQ(receipt->ReceiptData->Title.AsString(), Utf8(expected[i].Description));
    EXPECT_EQ(static_cast<std::uint32_t>(receipt->DocumentData->BookItem), BookedMark);
  }
  EXPECT_EQ(ReceiptCount(), 2);
}

TEST_F(BookItemsBookingsTest, TotalsBookSalariesIntoColumn12AndContributionsInto13)
{
  StorePayroll({{"Jan", "Kowalski", true, {{2, 3000, 50}}}, {"Anna", "Nowak", true, {{2, 2000, 40}}}});
  // Booking February's pay into March, without receipts.
  const auto choose = [](QRadioButton* TBookPayrollWnd::*kind) {
    return [kind](TBookPayrollWnd& window) {
      window.CBSrcMonth->setCurrentIndex(1);
      window.CBSrcMonth->activated(1);
      ClickRadio(window.*kind);
      window.CBInternalReceipt->setChecked(false);
    };
  };
  RunPayroll(choose(&TBookPayrollWnd::RBTotalSalaries));
  RunPayroll(choose(&TBookPayrollWnd::RBEmployerContributions));

  const std::vector<TBookItem*> entries = NewEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->EventDescription.AsString(), QStringLiteral("Wynagrodzenia 02.2019"));
  EXPECT_EQ(static_cast<Currency>(entries[0]->Amount), Currency(5000));
  EXPECT_EQ(static_cast<std::uint32_t>(entries[0]->Account), Account::Wages);
  EXPECT_EQ(static_cast<TDateTime>(entries[0]->EventDate), March31);
  EXPECT_EQ(entries[1]->EventDescription.AsString(), Utf8("Ubezp. społ. pracowników 02.2019"));
  EXPECT_EQ(static_cast<Currency>(entries[1]->Amount), Currency(90));
  EXPECT_EQ(static_cast<std::uint32_t>(entries[1]->Account), Account::OtherExpenses);
  // Proposed on the day of the month's latest entry, the salaries' 31st,
  // not before it on the 15th.
  EXPECT_EQ(static_cast<TDateTime>(entries[1]->EventDate), March31);
  // Without receipts their documents are February's payroll and its
  // contributions declaration.
  EXPECT_EQ(entries[0]->DocumentSeqNo.AsString(), Utf8("Lista płac 02/2019"));
  EXPECT_EQ(entries[1]->DocumentSeqNo.AsString(), QStringLiteral("DRA 02/2019"));
  EXPECT_EQ(ReceiptCount(), 0);

  // Cancel books nothing.
  Frame().ABookPayroll->trigger();
  EXPECT_EQ(NewEntries().size(), 2u);
}

// A payroll month the book holds already is booked again only after a
// question that names the entries there, No the default and No booking
// nothing, "Zastąp" offered while they all stand in open months and hold
// other amounts than the payroll gives now or the month more than once
// (otherwise only booking them twice is asked about, in whichever form they
// hold it): contributions booked with their declaration as document,
// salaries booked in total with a receipt (known by their title), and
// salaries booked one by one (known by each employee's title) against a
// total of what they give; another month or the other column asks nothing.
// February's contributions in February and in March, the question says
// booking again puts them in the book three times.
TEST_F(BookItemsBookingsTest, APayrollMonthTheBookHoldsIsBookedAgainOnlyAfterAQuestion)
{
  StorePayroll({{"Jan", "Kowalski", true, {{2, 3000, 50}, {3, 3100, 60}}},
                {"Anna", "Nowak", true, {{2, 2000, 40}, {3, 2100, 45}}}});
  Settings()->SetSeqNoMode(2);
  const auto choose = [](QRadioButton* TBookPayrollWnd::*kind, int month, bool receipt) {
    return [kind, month, receipt](TBookPayrollWnd& window) {
      window.CBSrcMonth->setCurrentIndex(month - 1);
      window.CBSrcMonth->activated(month - 1);
      ClickRadio(window.*kind);
      window.CBInternalReceipt->setChecked(receipt);
    };
  };
  const struct {
    const char* Name;
    QRadioButton* TBookPayrollWnd::*Kind;
    int Month;
    bool Receipt;
    std::vector<int> Answers;
    const char* Asked;  // the question's start and a line of it; empty: none
    const char* Line;
    std::size_t Added;
    bool Replaceable = false;  // "Zastąp" offered: the entries differ from the booking
  } rows[] = {
      {"ContributionsOnce", &TBookPayrollWnd::RBEmployerContributions, 3, false, {}, "", "", 1},
      {"ContributionsAgainNo", &TBookPayrollWnd::RBEmployerContributions, 3, false, {IDNO},
       "Składki ubezpieczeniowe za 03.2019, które obciążają pracodawcę, są już zaksięgowane w księdze:",
       "15.03.2019: DRA 03/2019 – Ubezp. społ. pracowników 03.2019, 105,00 zł", 0},
      {"ContributionsAgainEnter", &TBookPayrollWnd::RBEmployerContributions, 3, false, {}, "Składki", "DRA", 0},
      {"ContributionsAgainYes", &TBookPayrollWnd::RBEmployerContributions, 3, false, {IDYES}, "Składki", "DRA", 1},
      {"ContributionsOfAnotherMonth", &TBookPayrollWnd::RBEmployerContributions, 2, false, {}, "", "", 1},
      {"SalariesOfAMonthWhoseContributionsAreIn", &TBookPayrollWnd::RBTotalSalaries, 3, true, {}, "", "", 1},
      {"SalariesAgainWithAReceipt", &TBookPayrollWnd::RBTotalSalaries, 3, true, {IDNO},
       "Wynagrodzenia za 03.2019 są już zaksięgowane w księdze:", "Wynagrodzenia 03.2019, 5\u00A0200,00 zł", 0},
      // The total holds what the two employees' salaries give now, in the
      // other form: "Zastąp" changes the form.
      {"EachEmployeeAfterTheTotal", &TBookPayrollWnd::RBIndividualSalaries, 3, false, {IDNO},
       "Wynagrodzenia za 03.2019", "DW/", 0, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    Boxes.Answers.assign(row.Answers.begin(), row.Answers.end());
    Boxes.PressReturn = true;
    const std::size_t before = NewEntries().size();
    RunPayroll(choose(row.Kind, row.Month, row.Receipt));
    EXPECT_EQ(NewEntries().size(), before + row.Added);
    if (QString::fromUtf8(row.Asked).isEmpty()) {
      EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
      continue;
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    const TestSupport::TMessageBoxCall& asked = Boxes.Calls[0];
    EXPECT_TRUE(asked.Text.startsWith(Utf8(row.Asked))) << asked.Text.toStdString();
    EXPECT_TRUE(asked.Text.contains(Utf8(row.Line))) << asked.Text.toStdString();
    // The entries stand in March, which is open: they may also be replaced
    // when the booking would write them otherwise.
    if (row.Replaceable) {
      EXPECT_EQ(asked.Buttons, (QStringList{Utf8("Zastąp"), QStringLiteral("Tak"), QStringLiteral("Nie")}));
      EXPECT_EQ(asked.Flags & MB_DEFMASK, MB_DEFBUTTON3);
    } else {
      EXPECT_TRUE(asked.Buttons.isEmpty());
      EXPECT_EQ(asked.Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
      EXPECT_TRUE(Message(asked.Text).endsWith(BookSameAgain)) << asked.Text.toStdString();
    }
  }

  // February's contributions stand in March and also in February, which is
  // closed: the question keeps its two choices and says how to have
  // "Zastąp" back.
  Zkdataspace::TBookMonth* february = Frame().Book()->Months->FindMonth(2);
  february->Status = Zkdataspace::MonthStatus::Closed;
  TBookItem* closed = february->Items->AddNewItem();
  closed->EventDate = EncodeDate(2019, 2, 15);
  closed->DocumentSeqNo = QStringLiteral("DRA 02/2019");
  closed->EventDescription = Utf8("Ubezp. społ. pracowników 02.2019");
  closed->Account = Account::OtherExpenses;
  closed->Amount = Currency(90);
  // Booked by the program when February was open.
  closed->PayrollTitle = closed->EventDescription.AsString();
  Boxes.Calls.clear();
  RunPayroll(choose(&TBookPayrollWnd::RBEmployerContributions, 2, false));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Buttons.isEmpty());
  EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8("Składki ubezpieczeniowe za 02.2019, które obciążają pracodawcę, są już zaksięgowane w księdze:\n"
                 "15.02.2019: DRA 02/2019 – Ubezp. społ. pracowników 02.2019, 90,00 zł (na stronie: luty 2019)\n"
                 "15.03.2019: DRA 02/2019 – Ubezp. społ. pracowników 02.2019, 90,00 zł\n"
                 "Według listy płac teraz: 90,00 zł.\n"
                 "Zaksięgować je jeszcze raz?\n"
                 "Tak: zostaną zaksięgowane ponownie, więc ten miesiąc będzie zaksięgowany w księdze trzy razy (z "
                 "pozycji zaksięgowanych wcześniej nie wynika, czyje kwoty z listy płac obejmują).\n"
                 "Nie: nic nie zostanie zaksięgowane.\n"
                 "Zastąpić ich nie można, bo miesiąc luty 2019 jest zamknięty. Aby je zastąpić, otwórz go w księdze "
                 "przyciskiem „Otwórz...” u góry okna i zaksięguj ponownie: pojawi się wtedy „Zastąp”."));
  Boxes.PressReturn = false;
}

// February's and March's employer contributions, each booked with a receipt
// under the one title "ZUS pracodawcy": February's into March on the 15th,
// then March's into April. The receipt's number names no payroll month, so
// the booking adds the month's DRA to the title, the receipt's as well:
// "ZUS pracodawcy (DRA 02/2019)". March's booking finds nothing. Booked
// again after March's accident contribution went from 60,00 to 70,00, the
// question names April's entry alone, and "Zastąp" takes out only that one:
// February's 50,00 stays in March, April holds March's 70,00.
TEST_F(BookItemsBookingsTest, ATypedTitleCountsOnlyInTheBookMonthBookedInto)
{
  StorePayroll({{"Jan", "Kowalski", true, {{2, 3000, 50}, {3, 3100, 60}}}});
  Settings()->SetSeqNoMode(2);
  const auto contributions = [](int month) {
    return [month](TBookPayrollWnd& window) {
      window.CBSrcMonth->setCurrentIndex(month - 1);
      window.CBSrcMonth->activated(month - 1);
      ClickRadio(window.RBEmployerContributions);
      window.ETitle->setText(Utf8("ZUS pracodawcy"));
      window.CBInternalReceipt->setChecked(true);
    };
  };
  RunPayroll(contributions(2));
  ASSERT_EQ(NewEntries().size(), 1u);
  const TBookItem* february = NewEntries()[0];
  EXPECT_EQ(february->DocumentSeqNo.AsString(), QStringLiteral("DW/1/03/2019"));
  EXPECT_EQ(february->EventDescription.AsString(), QStringLiteral("ZUS pracodawcy (DRA 02/2019)"));
  ASSERT_EQ(ReceiptCount(), 1);
  EXPECT_EQ(Receipt(1)->ReceiptData->Title.AsString(), QStringLiteral("ZUS pracodawcy (DRA 02/2019)"));

  Frame().Book()->Months->FindMonth(4)->Status = Zkdataspace::MonthStatus::Open;
  Window.BookMonthsFrame->CBMonths->setCurrentIndex(3);
  Window.BookMonthsFrame->CBMonths->activated(3);
  ASSERT_EQ(Items().GetCount(), 0);
  Boxes.Calls.clear();
  RunPayroll(contributions(3));
  EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
  ASSERT_EQ(Items().GetCount(), 1);

  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.Accident = Currency(70); });
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(contributions(3));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8("Składki ubezpieczeniowe za 03.2019, które obciążają pracodawcę, są już zaksięgowane w księdze:\n"
                 "15.04.2019: DW/1/04/2019 – ZUS pracodawcy (DRA 03/2019), 60,00 zł\n"
                 "Według listy płac teraz: 70,00 zł.\n") +
                Utf8(MonthAgainOrReplace));
  const auto amounts = [](const Zkdataspace::TBookItemsList& items) {
    std::vector<std::pair<QString, Currency>> left;
    for (int i = 0; i < items.GetCount(); ++i)
      if (!items.GetItem(i)->Deleted)
        left.emplace_back(items.GetItem(i)->EventDescription.AsString(), static_cast<Currency>(items.GetItem(i)->Amount));
    return left;
  };
  EXPECT_EQ(amounts(Items()),
            (std::vector<std::pair<QString, Currency>>{{Utf8("ZUS pracodawcy (DRA 03/2019)"), Currency(70)}}));
  EXPECT_EQ(amounts(*Frame().Book()->Months->FindMonth(3)->Items),
            (std::vector<std::pair<QString, Currency>>{{QString(), Currency(100)},
                                                       {Utf8("ZUS pracodawcy (DRA 02/2019)"), Currency(50)}}));
}

// Fourteen employees paid in March, 1 100,00 to 2 400,00 in steps of
// 100,00, booked one by one: booking March again names every one of the
// fourteen entries (none left behind "i inne"), which hold just what the
// payroll gives (24 500,00 = 14 x (1 100,00 + 2 400,00) / 2): nothing to
// replace, only booking them twice is asked about.
TEST_F(BookItemsBookingsTest, TheQuestionNamesEveryEntryBookedAlready)
{
  {
    Zkdataspace::TPayroll payroll;
    for (int i = 1; i <= 14; ++i) {
      Zkdataspace::TEmployee* employee = payroll.Employees->AddNewItem();
      employee->FirstName = QStringLiteral("Jan");
      employee->LastName = QStringLiteral("Pracownik%1").arg(i, 2, 10, QLatin1Char('0'));
      Zkdataspace::TEmployeeContributionYear* year = employee->Salary->Years->AddNewItem();
      year->Year = 2019u;
      Zkdataspace::TEmployeeContributionMonth* march = Zkdataspace::FindEmployeeContributionMonth(year->Months, 3);
      march->GrossSalary = Currency(1000 + 100 * i);
      march->Accident = Currency(10);
    }
    Company.Store().SaveObjectTree(&payroll);
  }
  Settings()->SetSeqNoMode(0);
  const auto individually = [](TBookPayrollWnd& window) { ClickRadio(window.RBIndividualSalaries); };
  RunPayroll(individually);
  ASSERT_EQ(NewEntries().size(), 14u);

  Boxes.Calls.clear();
  Boxes.PressReturn = true;
  RunPayroll(individually);
  Boxes.PressReturn = false;
  EXPECT_EQ(NewEntries().size(), 14u);  // Enter: No
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  QStringList lines;
  for (int i = 1; i <= 14; ++i)
    lines << QStringLiteral("31.03.2019: Lista płac 03/2019 – Wynagrodzenie Pracownik%1 Jan 03.2019, %2 zł")
                 .arg(i, 2, 10, QLatin1Char('0'))
                 .arg(MoneyText(Currency(1000 + 100 * i)).replace(QChar(0xA0), u' '));
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8("Wynagrodzenia za 03.2019 są już zaksięgowane w księdze:\n") + lines.join(u'\n') + u'\n' +
                BookSameAgain);
  EXPECT_TRUE(Boxes.Calls[0].Buttons.isEmpty());
}

// An entry the user typed with the month's list as its document but a
// title of the user's own ("Premia świąteczna", 500,00) is no booking of
// the month: booking March's salaries in total (3 000,00 + 2 000,00 =
// 5 000,00) names it as the user's own and asks whether to book beside it,
// with nothing to replace; booking again after Nowak's March went to
// 2 500,00 (5 500,00 in total) names the booked total apart from it, and
// "Zastąp" replaces the total alone: the user's entry stays.
TEST_F(BookItemsBookingsTest, AnEntryOfTheUsersOwnWithTheListsDocumentIsNamedSoAndStays)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 50}}}, {"Anna", "Nowak", true, {{3, 2000, 40}}}});
  Settings()->SetSeqNoMode(0);
  TBookItem* own = Items().AddNewItem();
  own->Inserted = true;
  own->EventDate = EncodeDate(2019, 3, 20);
  own->DocumentSeqNo = Utf8("Lista płac 03/2019");
  own->EventDescription = Utf8("Premia świąteczna");
  own->Account = Account::Wages;
  own->Amount = Currency(500);
  const QString ownLines = Utf8(
      "Z dokumentem „Lista płac 03/2019”, ale z tytułem, którego księgowanie płac nie nadaje ani nie zapisało jako "
      "swojego (pozycje wpisane ręcznie; program nie uznaje ich za swoje księgowanie; nie są zaznaczone: „Zastąp” usunie tylko te, które zaznaczysz):\n"
      "20.03.2019: Lista płac 03/2019 – Premia świąteczna, 500,00 zł\n");
  const auto total = [](TBookPayrollWnd& window) { ClickRadio(window.RBTotalSalaries); };

  Boxes.Answers = {IDYES};
  RunPayroll(total);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  ASSERT_EQ(Questions.Asked.size(), 1u);
  EXPECT_EQ(Questions.Asked[0].Ticked, std::vector<bool>{false});
  EXPECT_FALSE(Questions.Asked[0].ReplaceEnabled);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            ownLines + Utf8("Według listy płac teraz: 5 000,00 zł.\nZaksięgować je?\nZastąp: zaznaczone pozycje "
                            "zostaną usunięte z księgi, a w ich miejsce zostaną zaksięgowane nowe, z kwotami listy "
                            "płac (dowody wewnętrzne usuniętych pozycji pozostaną bez zmian); niezaznaczone pozostaną "
                            "w księdze.\nTak: zostaną zaksięgowane obok tych pozycji.\nNie: nic nie zostanie "
                            "zaksięgowane.") +
                OwnLinesStay(Utf8("Lista płac 03/2019"), QStringLiteral("500,00"), false));

  ChangeStoredMonth(1, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.GrossSalary = Currency(2500); });
  Boxes.Calls.clear();
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(total);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Buttons, (QStringList{Utf8("Zastąp"), QStringLiteral("Tak"), QStringLiteral("Nie")}));
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8("Wynagrodzenia za 03.2019 są już zaksięgowane w księdze:\n"
                 "31.03.2019: Lista płac 03/2019 – Wynagrodzenia 03.2019, 5 000,00 zł\n") +
                ownLines + Utf8("Według listy płac teraz: 5 500,00 zł.\n") + Utf8(MonthAgainOrReplace) +
                OwnLinesStay(Utf8("Lista płac 03/2019"), QStringLiteral("500,00"), false));
  std::vector<std::pair<QString, Currency>> left;
  for (const TBookItem* entry : NewEntries())
    if (!entry->Deleted) left.emplace_back(entry->EventDescription.AsString(), static_cast<Currency>(entry->Amount));
  EXPECT_EQ(left, (std::vector<std::pair<QString, Currency>>{{Utf8("Premia świąteczna"), Currency(500)},
                                                             {QStringLiteral("Wynagrodzenia 03.2019"), Currency(5500)}}));
}

// One entry of March 2019 dated 15.03.2019, then March's payroll booked
// into March without receipts and replaced where "Zastąp" is offered.
// Kowalski's February: gross 2 900,00, employer's contributions 50,00;
// March: 3 000,00 and 60,00. Only an entry of this month's booking is
// taken: under the typed title with March's DRA. February's contributions
// booked into March under the same typed title (DRA 02/2019), February's
// salaries under a typed title (Lista płac 02/2019), a contract paid
// outside the payroll with an employee's title shape on a bill, and the
// user's own entry with March's list all stay; none of them is named as
// March's booking, and nothing says the month would be in the book twice.
struct TTakenCase {
  const char* Name;
  std::uint32_t Account;
  const char* Document;
  const char* Title;
  double Amount;
  QRadioButton* TBookPayrollWnd::*Kind;
  const char* Typed;     // the title typed in the booking window; null: the one proposed
  const char* Question;  // the question before booking; empty: none
  // What March holds after its first entry once booked: titles and amounts.
  std::vector<std::pair<const char*, double>> After;
};

const char* const OwnEntryLines =
    "Z dokumentem „Lista płac 03/2019”, ale z tytułem, którego księgowanie płac nie nadaje ani nie zapisało jako "
    "swojego (pozycje wpisane ręcznie; program nie uznaje ich za swoje księgowanie; nie są zaznaczone: „Zastąp” usunie tylko te, które zaznaczysz):\n"
    "15.03.2019: Lista płac 03/2019 – Premia świąteczna, 500,00 zł\n";

const TTakenCase TakenCases[] = {
    {"ThisMonthsDraUnderTheTypedTitle", Account::OtherExpenses, "DRA 03/2019", "ZUS pracodawcy", 55.00,
     &TBookPayrollWnd::RBEmployerContributions, "ZUS pracodawcy",
     "Składki ubezpieczeniowe za 03.2019, które obciążają pracodawcę, są już zaksięgowane w księdze:\n"
     "15.03.2019: DRA 03/2019 – ZUS pracodawcy, 55,00 zł\n"
     "Według listy płac teraz: 60,00 zł.\n",
     {{"ZUS pracodawcy", 60.00}}},
    {"AnotherMonthsDraUnderTheTypedTitle", Account::OtherExpenses, "DRA 02/2019", "ZUS pracodawcy", 50.00,
     &TBookPayrollWnd::RBEmployerContributions, "ZUS pracodawcy", "",
     {{"ZUS pracodawcy", 50.00}, {"ZUS pracodawcy", 60.00}}},
    {"AnotherMonthsListUnderTheTypedTitle", Account::Wages, "Lista płac 02/2019", "Płace", 2900.00,
     &TBookPayrollWnd::RBTotalSalaries, "Płace", "", {{"Płace", 2900.00}, {"Płace", 3000.00}}},
    {"AContractOutsideThePayroll", Account::Wages, "RU 3/2019", "Wynagrodzenie za umowę zlecenie 03.2019", 1200.00,
     &TBookPayrollWnd::RBIndividualSalaries, nullptr, "",
     {{"Wynagrodzenie za umowę zlecenie 03.2019", 1200.00}, {"Wynagrodzenie Kowalski Jan 03.2019", 3000.00}}},
    {"TheUsersOwnWithTheMonthsList", Account::Wages, "Lista płac 03/2019", "Premia świąteczna", 500.00,
     &TBookPayrollWnd::RBTotalSalaries, nullptr, OwnEntryLines,
     {{"Premia świąteczna", 500.00}, {"Wynagrodzenia 03.2019", 3000.00}}},
};

void PrintTo(const TTakenCase& row, std::ostream* out) { *out << row.Name; }

class PayrollEntryTakenTest : public BookItemsBookingsTest, public testing::WithParamInterface<TTakenCase> {};

TEST_P(PayrollEntryTakenTest, OnlyTheMonthsOwnBookingIsTakenByReplacing)
{
  const TTakenCase& row = GetParam();
  StorePayroll({{"Jan", "Kowalski", true, {{2, 2900, 50}, {3, 3000, 60}}}});
  Settings()->SetSeqNoMode(0);
  TBookItem* entry = Items().AddNewItem();
  entry->Inserted = true;
  entry->EventDate = EncodeDate(2019, 3, 15);
  entry->DocumentSeqNo = Utf8(row.Document);
  entry->EventDescription = Utf8(row.Title);
  entry->Account = row.Account;
  entry->Amount = Currency(row.Amount);
  // "Zastąp" where it is offered, "Tak" (book beside) where only that is.
  const bool replaceable = QString::fromUtf8(row.Question).startsWith(Utf8("Składki"));
  Boxes.Answers = {replaceable ? ReplaceBookedAnswer : IDYES};
  RunPayroll([&row](TBookPayrollWnd& window) {
    ClickRadio(window.*row.Kind);
    if (row.Typed != nullptr) window.ETitle->setText(Utf8(row.Typed));
  });
  if (QString::fromUtf8(row.Question).isEmpty()) {
    EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
  } else {
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    const QString closing =
        replaceable ? Utf8(MonthAgainOrReplace)
                    : Utf8("Według listy płac teraz: 3 000,00 zł.\nZaksięgować je?\nZastąp: zaznaczone pozycje "
                           "zostaną usunięte z księgi, a w ich miejsce zostaną zaksięgowane nowe, z kwotami listy "
                           "płac (dowody wewnętrzne usuniętych pozycji pozostaną bez zmian); niezaznaczone pozostaną "
                           "w księdze.\nTak: zostaną zaksięgowane obok tych pozycji.\nNie: nic nie zostanie "
                           "zaksięgowane.");
    const bool own = QString::fromUtf8(row.Question).contains(Utf8("nie zapisało jako swojego"));
    EXPECT_EQ(Message(Boxes.Calls[0].Text),
              Utf8(row.Question) + closing + (own ? OwnLinesStay(Utf8(row.Document), QStringLiteral("500,00"), false) : QString()));
  }
  std::vector<std::pair<QString, Currency>> left;
  for (const TBookItem* kept : NewEntries())
    if (!kept->Deleted) left.emplace_back(kept->EventDescription.AsString(), static_cast<Currency>(kept->Amount));
  std::vector<std::pair<QString, Currency>> expected;
  for (const auto& [title, amount] : row.After) expected.emplace_back(Utf8(title), Currency(amount));
  EXPECT_EQ(left, expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, PayrollEntryTakenTest, testing::ValuesIn(TakenCases),
                         [](const testing::TestParamInfo<TTakenCase>& info) { return info.param.Name; });

// One entry in March 2019, dated 15.03.2019, then March's employer
// contributions (typed title "ZUS pracodawcy") or salaries in total (typed
// title "Płace") booked into March, plainly or with a receipt (then titled
// "ZUS pracodawcy (DRA 03/2019)", "Płace (Lista płac 03/2019)").
// Kowalski's February: gross 2 900,00, contributions 50,00; March:
// 3 000,00 and 60,00; nobody is paid in April. What the question does with
// the entry:
// - Taken: named as March's booking (word for word what it writes, or its
//   receipt), "Zastąp" takes it out;
// - Same: taken, holding just what the payroll gives now: only booking it
//   twice is asked (Enter: nothing booked);
// - Apart (under the typed title, nothing of March: no document or a bare
//   number, "3/19", "2/2019", "12/2019", whatever the amount),
//   ApartSpelled (March otherwise spelled or without a document, whatever
//   the amount), ApartDocument (the booking's title with a document it does
//   not write: an invoice, a receipt deleted since, a bare number),
//   Unlisted (an employee's title of a name the payroll never had), Own
//   (March's document, the user's title): named apart, left by "Zastąp";
//   booking beside it (Tak) leaves it;
// - Unnamed: another month's: nothing is asked and it stays, also at
//   March's own amount.
enum class TFate { Taken, Same, Apart, ApartSpelled, ApartDocument, Unlisted, Own, Unnamed };

struct TSpellingCase {
  const char* Name;
  // Contributions, salaries: the entry's document, title (null: the typed
  // one), amount, the title of the stored receipt numbered as the document
  // (null: none), and what becomes of it.
  const char* Document[2];
  const char* Title[2];
  double Amount[2];
  TFate Fate[2];
  const char* ReceiptTitle[2] = {nullptr, nullptr};
};

constexpr double MarchsAmount[2] = {60.00, 3000.00};

const TSpellingCase SpellingCases[] = {
    // February in every spelling, at March's own amount.
    {"FebruaryWithTheYearsWord", {"DRA 02/2019 r.", "LP za 02/2019 r."}, {}, {60, 3000}, {TFate::Unnamed, TFate::Unnamed}},
    {"FebruaryAfterWords", {"ZUS 02/2019", "Lista płac nr 2/2019"}, {}, {60, 3000}, {TFate::Unnamed, TFate::Unnamed}},
    {"FebruaryNumbered", {"DRA nr 02/2019", "LP nr 02/2019"}, {}, {60, 3000}, {TFate::Unnamed, TFate::Unnamed}},
    {"FebruaryYearFirst", {"DRA 2019-02", "Lista płac 2019-02"}, {}, {60, 3000}, {TFate::Unnamed, TFate::Unnamed}},
    {"FebruaryShortYearAfterADot", {"DRA 02.19", "LP 02.19"}, {}, {60, 3000}, {TFate::Unnamed, TFate::Unnamed}},
    {"FebruaryInRomanNumerals", {"DRA II/2019", "Lista płac II/2019"}, {}, {60, 3000}, {TFate::Unnamed, TFate::Unnamed}},
    {"JuneOf2017InRomanNumerals", {"ZUS VI/2017", "LP VI/2017"}, {}, {60, 3000}, {TFate::Unnamed, TFate::Unnamed}},
    {"FebruaryWithABlank", {"DRA 02 2019", "Lista płac 02 2019"}, {}, {60, 3000}, {TFate::Unnamed, TFate::Unnamed}},
    {"FebruaryAbbreviated", {"lut. 2019", "za lut. 2019"}, {}, {60, 3000}, {TFate::Unnamed, TFate::Unnamed}},
    {"FebruaryDashed", {"DRA-02-2019", "LP-02-2019"}, {}, {60, 3000}, {TFate::Unnamed, TFate::Unnamed}},
    {"FebruaryByName", {"LUTY 2019", "za luty 2019"}, {}, {60, 3000}, {TFate::Unnamed, TFate::Unnamed}},
    {"FebruarysReceiptBooking",
     {"DW/1/03/2019", "DW/1/03/2019"},
     {"ZUS pracodawcy (DRA 02/2019)", "Płace (Lista płac 02/2019)"},
     {60, 3000},
     {TFate::Unnamed, TFate::Unnamed}},
    {"FebruarysReceiptBookingRetitled",
     {"DW/5/03/2019", "DW/5/03/2019"},
     {},
     {60, 3000},
     {TFate::Unnamed, TFate::Unnamed},
     {"ZUS pracodawcy (DRA 02/2019)", "Płace (Lista płac 02/2019)"}},
    // March as the booking writes it, at another amount than it gives now
    // or at the same.
    {"MarchsDocument", {"DRA 03/2019", "Lista płac 03/2019"}, {}, {55, 2800}, {TFate::Taken, TFate::Taken}},
    {"MarchsDocumentAtItsAmount", {"DRA 03/2019", "Lista płac 03/2019"}, {}, {60, 3000}, {TFate::Same, TFate::Same}},
    {"MarchsProposedTitle",
     {"DRA 03/2019", "Lista płac 03/2019"},
     {"Ubezp. społ. pracowników 03.2019", "Wynagrodzenia 03.2019"},
     {55, 2800},
     {TFate::Taken, TFate::Taken}},
    {"MarchsReceiptBooking",
     {"DW/2/03/2019", "DW/2/03/2019"},
     {"ZUS pracodawcy (DRA 03/2019)", "Płace (Lista płac 03/2019)"},
     {55, 2800},
     {TFate::Taken, TFate::Taken},
     {"ZUS pracodawcy (DRA 03/2019)", "Płace (Lista płac 03/2019)"}},
    {"MarchsReceiptBookingRetitled",
     {"DW/7/03/2019", "DW/7/03/2019"},
     {"Składki poprawione", "Płace poprawione"},
     {55, 2800},
     {TFate::Taken, TFate::Taken},
     {"ZUS pracodawcy (DRA 03/2019)", "Płace (Lista płac 03/2019)"}},
    // The booking's titles with a document it does not write: its receipt
    // deleted since, an invoice; never taken.
    {"MarchsReceiptBookingWhoseReceiptIsGone",
     {"DW/2/03/2019", "DW/2/03/2019"},
     {"ZUS pracodawcy (DRA 03/2019)", "Płace (Lista płac 03/2019)"},
     {60, 3000},
     {TFate::ApartDocument, TFate::ApartDocument}},
    {"MarchsProposedTitleOnAnInvoice",
     {"FV 6/2017", "FV 6/2017"},
     {"Ubezp. społ. pracowników 03.2019", "Wynagrodzenia 03.2019"},
     {60, 3000},
     {TFate::ApartDocument, TFate::ApartDocument}},
    {"MarchsProposedTitleOnABareNumber",
     {"3/19", "3/19"},
     {"Ubezp. społ. pracowników 03.2019", "Wynagrodzenia 03.2019"},
     {60, 3000},
     {TFate::ApartDocument, TFate::ApartDocument}},
    // The booking's titles without a document, and March otherwise
    // spelled: never taken, whatever the amount.
    {"MarchsProposedTitleWithoutADocumentAtItsAmount",
     {"", ""},
     {"Ubezp. społ. pracowników 03.2019", "Wynagrodzenia 03.2019"},
     {60, 3000},
     {TFate::ApartSpelled, TFate::ApartSpelled}},
    {"MarchsProposedTitleWithoutADocumentAtAnotherAmount",
     {"", ""},
     {"Ubezp. społ. pracowników 03.2019", "Wynagrodzenia 03.2019"},
     {55, 2800},
     {TFate::ApartSpelled, TFate::ApartSpelled}},
    {"MarchDashedAtItsAmount", {"DRA-03-2019", "LP-03-2019"}, {}, {60, 3000}, {TFate::ApartSpelled, TFate::ApartSpelled}},
    {"MarchByNameAtItsAmount", {"marzec 2019", "za marzec 2019"}, {}, {60, 3000},
     {TFate::ApartSpelled, TFate::ApartSpelled}},
    {"MarchDashedAtAnotherAmount", {"DRA-03-2019", "LP-03-2019"}, {}, {5.05, 300}, {TFate::ApartSpelled, TFate::ApartSpelled}},
    {"MarchShortAtAnotherAmount", {"dra 3/19", "lp 3/19"}, {}, {55, 2800}, {TFate::ApartSpelled, TFate::ApartSpelled}},
    // An employee's title of a name the payroll never had, on March's list
    // (in column 13 just a title of the user's own).
    {"OvertimeOnMarchsDocument",
     {"DRA 03/2019", "Lista płac 03/2019"},
     {"Wynagrodzenie za nadgodziny 03.2019", "Wynagrodzenie za nadgodziny 03.2019"},
     {300, 300},
     {TFate::Own, TFate::Unlisted}},
    // No document, or a bare number, "3/19" (a statement's number as
    // well), "2/2019", "12/2019": never taken, also at March's amount.
    {"NoDocument", {"", ""}, {}, {55.55, 2500}, {TFate::Apart, TFate::Apart}},
    {"NoDocumentAtMarchsAmount", {"", ""}, {}, {60, 3000}, {TFate::Apart, TFate::Apart}},
    {"MarchAsABareNumberAtItsAmount", {"3/19", "3/19"}, {}, {60, 3000}, {TFate::Apart, TFate::Apart}},
    {"FebruaryAsABareNumber", {"2/2019", "2/2019"}, {}, {60, 3000}, {TFate::Apart, TFate::Apart}},
    {"DecemberAsABareNumber", {"12/2019", "12/2019"}, {}, {60, 3000}, {TFate::Apart, TFate::Apart}},
    {"NoDocumentAtFebruarysAmount", {"", ""}, {}, {50, 2900}, {TFate::Apart, TFate::Apart}},
    // Documents naming no period, at March's amount: never taken by it.
    {"AnInvoice", {"FV 6/2017", "FV 6/2017"}, {}, {60, 3000}, {TFate::Apart, TFate::Apart}},
    {"AReceiptOfNoBooking", {"DW/9/03/2019", "DW/9/03/2019"}, {}, {60, 3000}, {TFate::Apart, TFate::Apart}},
    {"ADate", {"12.06.2017", "12.06.2017"}, {}, {60, 3000}, {TFate::Apart, TFate::Apart}},
    {"AnAmount", {"10.50", "10.50"}, {}, {60, 3000}, {TFate::Apart, TFate::Apart}},
    // The user's own with March's document.
    {"TheUsersOwnWithMarchsDocument",
     {"DRA 03/2019", "Lista płac 03/2019"},
     {"Korekta składek", "Premia"},
     {5, 500},
     {TFate::Own, TFate::Own}},
};

using TSpellingRun = std::tuple<TSpellingCase, bool, bool>;  // the case, contributions, with a receipt

void PrintTo(const TSpellingCase& row, std::ostream* out) { *out << row.Name; }

class PayrollEntrySpellingTest : public BookItemsBookingsTest, public testing::WithParamInterface<TSpellingRun> {};

TEST_P(PayrollEntrySpellingTest, ReplacingTakesOnlyWhatTheProgramWrote)
{
  const auto& [row, contributions, receipt] = GetParam();
  const int column = contributions ? 0 : 1;
  const TFate fate = row.Fate[column];
  StorePayroll({{"Jan", "Kowalski", true, {{2, 2900, 50}, {3, 3000, 60}}}});
  Settings()->SetSeqNoMode(receipt ? 2 : 0);
  const QString typed = Utf8(contributions ? "ZUS pracodawcy" : "Płace");
  const QString document = Utf8(row.Document[column]);
  const Currency amount(row.Amount[column]);
  if (row.ReceiptTitle[column] != nullptr) {
    Zkdataspace::TInternalReceipt stored;
    stored.DocumentData->DocumentType = Zkdataspace::DocumentKind::InternalPurchase;
    stored.DocumentData->IssueDate = EncodeDate(2019, 3, 15);
    stored.DocumentData->SeqNo = document;
    stored.DocumentData->BookItem = Zkdataspace::TBasicDocumentData::Booked;
    stored.ReceiptData->TransactionDate = EncodeDate(2019, 3, 15);
    stored.ReceiptData->Title = Utf8(row.ReceiptTitle[column]);
    stored.ReceiptData->Amount = amount;
    stored.Insert(nullptr, nullptr);
  }
  TBookItem* entry = Items().AddNewItem();
  entry->Inserted = true;
  entry->EventDate = EncodeDate(2019, 3, 15);
  entry->DocumentSeqNo = document;
  const QString title = row.Title[column] != nullptr ? Utf8(row.Title[column]) : typed;
  entry->EventDescription = title;
  entry->Account = contributions ? Account::OtherExpenses : Account::Wages;
  entry->Amount = amount;
  // An entry without a document is named by its title alone.
  const QString name = document.isEmpty() ? title : document + Utf8(" – ") + title;
  const QString line = QStringLiteral("15.03.2019: %1, %2 zł").arg(name, Message(MoneyText(amount)));
  Boxes.Answers = {fate == TFate::Taken ? ReplaceBookedAnswer : fate == TFate::Same ? IDNO : IDYES};
  RunPayroll([contributions, receipt, &typed](TBookPayrollWnd& window) {
    ClickRadio(contributions ? window.RBEmployerContributions : window.RBTotalSalaries);
    window.ETitle->setText(typed);
    window.CBInternalReceipt->setChecked(receipt);
  });

  const QString now = Message(MoneyText(Currency(MarchsAmount[column])));
  const QString marchsDocument = Utf8(contributions ? "DRA 03/2019" : "Lista płac 03/2019");
  const QString heading =
      contributions ? Utf8("Składki ubezpieczeniowe za 03.2019, które obciążają pracodawcę, są już zaksięgowane w "
                           "księdze:")
                    : Utf8("Wynagrodzenia za 03.2019 są już zaksięgowane w księdze:");
  const QString booked =
      receipt ? typed + Utf8(contributions ? " (DRA 03/2019)" : " (Lista płac 03/2019)") : typed;
  std::vector<std::pair<QString, Currency>> after{{title, amount}, {booked, Currency(MarchsAmount[column])}};
  const QString besides =
      Utf8("\nWedług listy płac teraz: ") + now +
      Utf8(" zł.\nZaksięgować je?\nZastąp: zaznaczone pozycje zostaną usunięte z księgi, a w ich miejsce zostaną "
           "zaksięgowane nowe, z kwotami listy płac (dowody wewnętrzne usuniętych pozycji pozostaną bez zmian); "
           "niezaznaczone pozostaną w księdze.\nTak: zostaną zaksięgowane obok tych pozycji.\nNie: nic nie zostanie "
           "zaksięgowane.");
  switch (fate) {
  case TFate::Unnamed:
    EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
    break;
  case TFate::Taken:
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Message(Boxes.Calls[0].Text),
              heading + u'\n' + line + Utf8("\nWedług listy płac teraz: ") + now + Utf8(" zł.\n") +
                  Utf8(MonthAgainOrReplace));
    after.erase(after.begin());
    break;
  case TFate::Same:
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_TRUE(Boxes.Calls[0].Buttons.isEmpty());
    EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
    EXPECT_EQ(Message(Boxes.Calls[0].Text), heading + u'\n' + line + u'\n' + BookSameAgain);
    after.pop_back();
    break;
  case TFate::Apart:
  case TFate::ApartSpelled:
  case TFate::ApartDocument:
  case TFate::Unlisted:
  case TFate::Own: {
    // Named with its tick box not ticked: "Zastąp" waits for a tick.
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    ASSERT_EQ(Questions.Asked.size(), 1u);
    EXPECT_EQ(Questions.Asked[0].Ticked, std::vector<bool>{false});
    EXPECT_FALSE(Questions.Asked[0].ReplaceEnabled);
    const QString apart =
        fate == TFate::Apart
            ? Utf8("Pod tytułem „") + typed +
                  Utf8("”, ale bez dokumentu i okresu tego miesiąca; po samej kwocie program nie może ich uznać za "
                       "jego "
                       "księgowanie (mogą księgować inny miesiąc albo być wpisane ręcznie; nie są zaznaczone: "
                       "„Zastąp” usunie tylko te, które zaznaczysz):")
        : fate == TFate::ApartSpelled
            ? Utf8("Z tytułem lub dokumentem tego miesiąca, ale bez dokumentu „") + marchsDocument +
                  Utf8("” w brzmieniu, jakie nadaje księgowanie płac (pozycje wpisane ręcznie; program nie może "
                       "wykazać, że zapisało je księgowanie płac, więc nie są zaznaczone: „Zastąp” usunie tylko te, "
                       "które zaznaczysz):")
        : fate == TFate::ApartDocument
            ? Utf8("Z tytułem, jaki nadaje księgowanie płac, ale z dokumentem, którego ono nie wystawia (ani „") +
                  marchsDocument +
                  Utf8("”, ani jego dowód wewnętrzny; pozycje wpisane ręcznie albo z usuniętym dowodem; nie są "
                       "zaznaczone: „Zastąp” usunie tylko te, które zaznaczysz):")
        : fate == TFate::Unlisted
            ? Utf8(UnlistedHeading)
            : Utf8("Z dokumentem „") + marchsDocument +
                  Utf8("”, ale z tytułem, którego księgowanie płac nie nadaje ani nie zapisało jako swojego (pozycje "
                       "wpisane ręcznie; program nie uznaje ich za swoje księgowanie; nie są zaznaczone: „Zastąp” usunie tylko te, które "
                       "zaznaczysz):");
    // "Tak" leaves the user's own line of the month's document beside.
    const QString stay =
        fate == TFate::Own ? OwnLinesStay(marchsDocument, Message(MoneyText(amount)), contributions) : QString();
    EXPECT_EQ(Message(Boxes.Calls[0].Text), apart + u'\n' + line + besides + stay);
    break;
  }
  }
  std::vector<std::pair<QString, Currency>> left;
  for (const TBookItem* kept : NewEntries())
    if (!kept->Deleted) left.emplace_back(kept->EventDescription.AsString(), static_cast<Currency>(kept->Amount));
  EXPECT_EQ(left, after);
}

INSTANTIATE_TEST_SUITE_P(Entries, PayrollEntrySpellingTest,
                         testing::Combine(testing::ValuesIn(SpellingCases), testing::Bool(), testing::Bool()),
                         [](const testing::TestParamInfo<TSpellingRun>& info) {
                           return std::string(std::get<0>(info.param).Name) +
                                  (std::get<1>(info.param) ? "_Contributions" : "_Salaries") +
                                  (std::get<2>(info.param) ? "_WithAReceipt" : "_Plainly");
                         });

// March's salaries booked in total (3 000,00) and its contributions with a
// receipt under "ZUS pracodawcy" (60,00); beside them the user typed
// overtime paid outside the list, "Lista płac 03/2019 – Wynagrodzenie za
// nadgodziny 03.2019" 300,00 (a title shaped like an employee's, of a name
// the payroll never had), and February's contributions as "DRA 02/2019 r."
// under "ZUS pracodawcy", 60,00, the amount March gives. Kowalski's March
// then raised to 3 100,00 with 70,00 of contributions: booking March's
// salaries again and replacing takes out their booking alone. Booking its
// contributions again offers no "Zastąp": the overtime's title names
// nobody on the list, as a person's deleted from it would, whose
// contributions the total may hold; Nie keeps them. Column 12: 3 100,00 +
// 300,00 = 3 400,00; column 13: 60,00 + 60,00 = 120,00.
TEST_F(BookItemsBookingsTest, ReplacingMarchLeavesTheOvertimeAndFebruarysEntries)
{
  StorePayroll({{"Jan", "Kowalski", true, {{2, 2900, 50}, {3, 3000, 60}}}});
  Settings()->SetSeqNoMode(2);
  const auto salaries = [](TBookPayrollWnd& window) {
    ClickRadio(window.RBTotalSalaries);
    window.CBInternalReceipt->setChecked(false);
  };
  const auto contributions = [](TBookPayrollWnd& window) {
    ClickRadio(window.RBEmployerContributions);
    window.ETitle->setText(Utf8("ZUS pracodawcy"));
    window.CBInternalReceipt->setChecked(true);
  };
  RunPayroll(contributions);
  RunPayroll(salaries);
  ASSERT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
  const struct {
    const char* Document;
    const char* Title;
    std::uint32_t Account;
    double Amount;
  } typed[] = {{"Lista płac 03/2019", "Wynagrodzenie za nadgodziny 03.2019", Account::Wages, 300},
               {"DRA 02/2019 r.", "ZUS pracodawcy", Account::OtherExpenses, 60}};
  for (const auto& add : typed) AddTypedEntry(31, add.Document, add.Title, add.Account, add.Amount);
  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) {
    march.GrossSalary = Currency(3100);
    march.Accident = Currency(70);
  });

  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(salaries);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8("Wynagrodzenia za 03.2019 są już zaksięgowane w księdze:\n"
                 "31.03.2019: Lista płac 03/2019 – Wynagrodzenia 03.2019, 3 000,00 zł\n") +
                Utf8(UnlistedHeading) +
                Utf8("\n31.03.2019: Lista płac 03/2019 – Wynagrodzenie za nadgodziny 03.2019, 300,00 zł\n"
                     "Według listy płac teraz: 3 100,00 zł.\n") +
                Utf8(MonthAgainOrReplace));
  // The new contributions are proposed on the 31st, the day of the month's
  // latest entry: appended after the salaries, they ask no date sort.
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  RunPayroll(contributions);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Buttons, (QStringList{Utf8("Zastąp"), QStringLiteral("Tak"), QStringLiteral("Nie")}));
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8("Składki ubezpieczeniowe za 03.2019, które obciążają pracodawcę, są już zaksięgowane w księdze:\n"
                 "15.03.2019: DW/1/03/2019 – ZUS pracodawcy (DRA 03/2019), 60,00 zł\n"
                 "W kolumnie 12 zostają te wynagrodzenia za 03.2019 osób, których nie ma na liście płac (np. "
                 "usuniętych z niej po zaksięgowaniu; mogą to też być pozycje wpisane ręcznie). Składki za te osoby "
                 "mogą być w pozycjach zaksięgowanych wcześniej, a lista płac już ich nie daje:\n"
                 "31.03.2019: Lista płac 03/2019 – Wynagrodzenie za nadgodziny 03.2019, 300,00 zł\n") +
                Utf8(LeavesItsContributionsOut) + Utf8("Według listy płac teraz: 70,00 zł.\n") +
                Utf8(MonthAgainOrReplace));
  const TStanding standing = Standing();
  EXPECT_EQ(standing.Entries, (std::vector<std::pair<QString, Currency>>{
                      {Utf8("ZUS pracodawcy (DRA 03/2019)"), Currency(60)},
                      {Utf8("Wynagrodzenia 03.2019"), Currency(3100)},
                      {Utf8("Wynagrodzenie za nadgodziny 03.2019"), Currency(300)},
                      {Utf8("ZUS pracodawcy"), Currency(60)}}));
  EXPECT_EQ(standing.Column12, Currency(3400));
  EXPECT_EQ(standing.Column13, Currency(120));
}

// March's salaries booked one by one with receipts, then Nowak's March
// taken back to nothing: booking them again and replacing takes out her
// entry too (known by her title, though she is paid nothing now), so that
// the book holds only what the payroll gives.
TEST_F(BookItemsBookingsTest, ReplacingEachEmployeesSalariesTakesTheEntryOfOneNoLongerPaid)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 50}}}, {"Anna", "Nowak", true, {{3, 2000, 40}}}});
  Settings()->SetSeqNoMode(2);
  const auto individually = [](TBookPayrollWnd& window) {
    ClickRadio(window.RBIndividualSalaries);
    window.CBInternalReceipt->setChecked(true);
  };
  RunPayroll(individually);
  ASSERT_EQ(NewEntries().size(), 2u);

  ChangeStoredMonth(1, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.GrossSalary = Currency(); });

  Boxes.Calls.clear();
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(individually);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(Utf8("Wynagrodzenie Nowak Anna 03.2019, 2\u00A0000,00 zł")))
      << Boxes.Calls[0].Text.toStdString();
  std::vector<std::pair<QString, Currency>> left;
  for (const TBookItem* entry : NewEntries())
    if (!entry->Deleted) left.emplace_back(entry->EventDescription.AsString(), static_cast<Currency>(entry->Amount));
  EXPECT_EQ(left, (std::vector<std::pair<QString, Currency>>{{"Wynagrodzenie Kowalski Jan 03.2019", Currency(3000)}}));
}

// March's salaries booked one by one for Nowak Anna (3 000,00, employer's
// contributions 50,00) and Zieliński Piotr (2 700,00 and 45,00), both paid
// in January too, or its contributions (95,00), beside overtime the user
// typed on March's list on the 10th ("Wynagrodzenie za nadgodziny
// 03.2019", 300,00). Then nothing changes, or Kowalska Ewa joins March's
// list (2 000,00 and 30,00), or she joins and the other two, taken out of
// March, have left after January; March is booked again each employee's way, in total or its
// contributions, and "Tak" answered. The employees' entries show whose
// salaries the book holds: the question names Ewa's as not booked yet and
// says "Tak" books those there a second time and hers once (5 700,00 +
// 2 000,00 = 7 700,00), or hers alone. A total of the contributions shows
// nobody's: booked again, the month stands twice, whoever's contributions
// the first held (95,00, then 125,00 = 95,00 + 30,00, or 30,00). The
// overtime is named as a title shaped like an employee's of nobody on the
// list, and stays; beside the contributions it may be a deleted person's
// pay whose contributions the total holds, so they are offered no
// "Zastąp".
// Nothing changed and booked in total after each employee's salary, the
// form changes: the question offers "Zastąp" beside "Tak".
enum class TNewcomers { None, One, Everyone };
enum class TRebookedKind { Employees, Total, Contributions };

struct TRebookingCase {
  const char* Name;
  TNewcomers Change;
  TRebookedKind Kind;
  const char* Closing;  // the question after the entries named
  std::vector<std::pair<const char*, double>> Added;  // what "Tak" adds
};

const char* const SalariesBooked =
    "Wynagrodzenia za 03.2019 są już zaksięgowane w księdze:\n"
    "31.03.2019: Lista płac 03/2019 – Wynagrodzenie Nowak Anna 03.2019, 3 000,00 zł\n"
    "31.03.2019: Lista płac 03/2019 – Wynagrodzenie Zieliński Piotr 03.2019, 2 700,00 zł\n";
const char* const EwaNotBooked =
    "Wynagrodzeń za 03.2019 tych osób z listy płac nie ma jeszcze w księdze:\nKowalska Ewa: 2 000,00 zł\n";
const char* const ReplaceLine =
    "Zaksięgować je jeszcze raz?\nZastąp: zaznaczone pozycje zostaną usunięte z księgi, a w ich miejsce zostaną "
    "zaksięgowane nowe, z kwotami listy płac (dowody wewnętrzne usuniętych pozycji pozostaną bez zmian); "
    "niezaznaczone pozostaną w księdze.\n";
const char* const AgainAndFirst =
    "Tak: wynagrodzenia, które już są w księdze, zostaną zaksięgowane ponownie, więc będą w niej dwa razy, a te, "
    "których w niej jeszcze nie ma – pierwszy raz.\nNie: nic nie zostanie zaksięgowane.";
const char* const FirstOnly =
    "Tak: zostaną zaksięgowane tylko wynagrodzenia, których w księdze jeszcze nie ma, pierwszy raz; pozycje "
    "zaksięgowane wcześniej pozostaną w niej bez zmian.\nNie: nic nie zostanie zaksięgowane.";

const char* const BookTwiceBesideReplace =
    "Tak: zostaną zaksięgowane ponownie, więc będą w księdze dwa razy.\nNie: nic nie zostanie zaksięgowane.";

// The overtime beside the contributions booked again.
const QString MonthAgainOvertimeStays =
    Utf8("W kolumnie 12 zostają te wynagrodzenia za 03.2019 osób, których nie ma na liście płac (np. usuniętych z niej "
         "po zaksięgowaniu; mogą to też być pozycje wpisane ręcznie). Składki za te osoby mogą być w pozycjach "
         "zaksięgowanych wcześniej, a lista płac już ich nie daje:\n"
         "10.03.2019: Lista płac 03/2019 – Wynagrodzenie za nadgodziny 03.2019, 300,00 zł\n") +
    Utf8(LeavesItsContributionsOut);

const TRebookingCase RebookingCases[] = {
    {"NothingNewEachEmployee", TNewcomers::None, TRebookedKind::Employees, BookTwice,
     {{"Wynagrodzenie Nowak Anna 03.2019", 3000}, {"Wynagrodzenie Zieliński Piotr 03.2019", 2700}}},
    // Booked one by one, asked in total: "Zastąp" would change the form.
    {"NothingNewInTotal", TNewcomers::None, TRebookedKind::Total, BookTwiceBesideReplace,
     {{"Wynagrodzenia 03.2019", 5700}}},
    {"NothingNewContributions", TNewcomers::None, TRebookedKind::Contributions, BookTwice,
     {{"Ubezp. społ. pracowników 03.2019", 95}}},
    {"OneNewEachEmployee", TNewcomers::One, TRebookedKind::Employees, AgainAndFirst,
     {{"Wynagrodzenie Nowak Anna 03.2019", 3000},
      {"Wynagrodzenie Zieliński Piotr 03.2019", 2700},
      {"Wynagrodzenie Kowalska Ewa 03.2019", 2000}}},
    {"OneNewInTotal", TNewcomers::One, TRebookedKind::Total, AgainAndFirst, {{"Wynagrodzenia 03.2019", 7700}}},
    {"OneNewContributions", TNewcomers::One, TRebookedKind::Contributions, MonthAgainOrReplace,
     {{"Ubezp. społ. pracowników 03.2019", 125}}},
    {"EveryoneNewEachEmployee", TNewcomers::Everyone, TRebookedKind::Employees, FirstOnly,
     {{"Wynagrodzenie Kowalska Ewa 03.2019", 2000}}},
    {"EveryoneNewInTotal", TNewcomers::Everyone, TRebookedKind::Total, FirstOnly, {{"Wynagrodzenia 03.2019", 2000}}},
    {"EveryoneNewContributions", TNewcomers::Everyone, TRebookedKind::Contributions, MonthAgainOrReplace,
     {{"Ubezp. społ. pracowników 03.2019", 30}}},
};

void PrintTo(const TRebookingCase& row, std::ostream* out) { *out << row.Name; }

class PayrollRebookingTest : public BookItemsBookingsTest, public testing::WithParamInterface<TRebookingCase> {};

TEST_P(PayrollRebookingTest, TheQuestionNamesTheSalariesNotBookedYetAndWhatYesDoes)
{
  const TRebookingCase& row = GetParam();
  StorePayroll({{"Anna", "Nowak", true, {{1, 3000, 50}, {3, 3000, 50}}},
                {"Piotr", "Zieliński", true, {{1, 2700, 45}, {3, 2700, 45}}}});
  Settings()->SetSeqNoMode(0);
  const bool contributions = row.Kind == TRebookedKind::Contributions;
  RunPayroll([contributions](TBookPayrollWnd& window) {
    ClickRadio(contributions ? window.RBEmployerContributions : window.RBIndividualSalaries);
  });
  ASSERT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
  TBookItem* overtime = Items().AddNewItem();
  overtime->Inserted = true;
  overtime->EventDate = EncodeDate(2019, 3, 10);
  overtime->DocumentSeqNo = Utf8("Lista płac 03/2019");
  overtime->EventDescription = Utf8("Wynagrodzenie za nadgodziny 03.2019");
  overtime->Account = Account::Wages;
  overtime->Amount = Currency(300);
  const std::size_t before = NewEntries().size();

  if (row.Change == TNewcomers::Everyone) {
    ChangeStoredPayroll([](Zkdataspace::TPayroll& stored) {
      for (int i = 0; i < 2; ++i) {
        Zkdataspace::TEmployeeContributionMonthsList* months =
            stored.Employees->GetItem(i)->Salary->Years->FindYear(2019)->Months;
        months->DeleteItem(Zkdataspace::FindEmployeeContributionMonth(months, 3));
      }
    });
  }
  if (row.Change != TNewcomers::None) StoreNewEmployee({"Ewa", "Kowalska", true, {{3, 2000, 30}}});
  Boxes.Answers = {IDYES};
  RunPayroll([&row](TBookPayrollWnd& window) {
    ClickRadio(row.Kind == TRebookedKind::Contributions ? window.RBEmployerContributions
               : row.Kind == TRebookedKind::Total       ? window.RBTotalSalaries
                                                        : window.RBIndividualSalaries);
  });
  ASSERT_EQ(Boxes.Calls.size(), 1u) << Boxes.Calls.front().Text.toStdString();
  const double now[] = {contributions ? 95.00 : 5700.00, contributions ? 125.00 : 7700.00,
                        contributions ? 30.00 : 2000.00};
  QString expected =
      contributions ? Utf8("Składki ubezpieczeniowe za 03.2019, które obciążają pracodawcę, są już zaksięgowane w "
                           "księdze:\n15.03.2019: DRA 03/2019 – Ubezp. społ. pracowników 03.2019, 95,00 zł\n")
                    : Utf8(SalariesBooked);
  // Nothing changed and booked in the same form: the short question, which
  // says so of the booked entries alone, before the overtime kept apart.
  const bool same = row.Change == TNewcomers::None && row.Kind != TRebookedKind::Total;
  if (same) expected += Utf8(SameAmounts);
  if (!contributions) {
    if (row.Change != TNewcomers::None) expected += Utf8(EwaNotBooked);
    // The short question has no tick boxes to speak of.
    expected += Utf8(same ? UnlistedHeadingShort : UnlistedHeading) +
                Utf8("\n10.03.2019: Lista płac 03/2019 – Wynagrodzenie za nadgodziny 03.2019, 300,00 zł\n");
  }
  if (contributions && row.Change != TNewcomers::None) expected += MonthAgainOvertimeStays;
  if (!same) {
    expected += Utf8("Według listy płac teraz: ") +
                Message(MoneyText(Currency(now[static_cast<int>(row.Change)]))) + Utf8(" zł.\n");
    if (!contributions) expected += Utf8(ReplaceLine);
  }
  EXPECT_EQ(Message(Boxes.Calls[0].Text), expected + Utf8(row.Closing));
  // The short question where nothing differs; "Zastąp" besides otherwise,
  // beside the overtime too.
  EXPECT_EQ(Boxes.Calls[0].Buttons.isEmpty(), same);

  std::vector<std::pair<QString, Currency>> added;
  const std::vector<TBookItem*> entries = NewEntries();
  for (std::size_t i = before; i < entries.size(); ++i)
    added.emplace_back(entries[i]->EventDescription.AsString(), static_cast<Currency>(entries[i]->Amount));
  std::vector<std::pair<QString, Currency>> wanted;
  for (const auto& [title, amount] : row.Added) wanted.emplace_back(Utf8(title), Currency(amount));
  EXPECT_EQ(added, wanted);
  // Nothing was taken out: the overtime and the entries before stay.
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const TBookItem* entry) { return entry->Deleted; }), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PayrollRebookingTest, testing::ValuesIn(RebookingCases),
                         [](const testing::TestParamInfo<TRebookingCase>& info) { return info.param.Name; });

// March booked one by one for Nowak Anna (3 000,00) and Zieliński Piotr
// (2 700,00), then Kowalska Ewa (2 000,00) joins the list and "Tak" books
// all three again: the book holds Anna's and Piotr's salaries twice and
// Ewa's once. Booked again, the question says each one will stand once
// more than now (Anna's three times, Ewa's twice), and "Zastąp" leaves each
// once: 7 700,00.
TEST_F(BookItemsBookingsTest, SalariesBookedUnevenlyAreEachBookedOnceMore)
{
  StorePayroll({{"Anna", "Nowak", true, {{3, 3000, 50}}}, {"Piotr", "Zieliński", true, {{3, 2700, 45}}}});
  Settings()->SetSeqNoMode(0);
  const auto individually = [](TBookPayrollWnd& window) { ClickRadio(window.RBIndividualSalaries); };
  RunPayroll(individually);
  StoreNewEmployee({"Ewa", "Kowalska", true, {{3, 2000, 30}}});
  Boxes.Answers = {IDYES};
  RunPayroll(individually);
  ASSERT_EQ(NewEntries().size(), 5u);

  Boxes.Calls.clear();
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(individually);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Message(Boxes.Calls[0].Text)
                  .endsWith(Utf8(ReplaceLine) +
                            Utf8("Tak: zostaną zaksięgowane ponownie, więc każde z nich będzie w księdze o jeden raz "
                                 "więcej niż teraz (najwięcej trzy razy).\nNie: nic nie zostanie zaksięgowane.")))
      << Boxes.Calls[0].Text.toStdString();
  std::vector<std::pair<QString, Currency>> left;
  Currency column12;
  for (const TBookItem* entry : NewEntries()) {
    if (entry->Deleted) continue;
    left.emplace_back(entry->EventDescription.AsString(), static_cast<Currency>(entry->Amount));
    column12 += static_cast<Currency>(entry->Amount);
  }
  EXPECT_EQ(left, (std::vector<std::pair<QString, Currency>>{
                      {Utf8("Wynagrodzenie Nowak Anna 03.2019"), Currency(3000)},
                      {Utf8("Wynagrodzenie Zieliński Piotr 03.2019"), Currency(2700)},
                      {Utf8("Wynagrodzenie Kowalska Ewa 03.2019"), Currency(2000)}}));
  EXPECT_EQ(column12, Currency(7700));
}

// Each kind of booking, with receipts, of three months: March not worked
// out for anyone says so, naming the month, and books nothing (no entry and
// no receipt of 0,00); February, worked out for Kowalski only, names Nowak
// and asks (No, the default, keeps the window; Yes books what is there);
// January, worked out for both, books as ever without a word.
TEST_F(BookItemsBookingsTest, PayrollOfAMonthNotWorkedOutSaysSoAndBooksNothing)
{
  StorePayroll({{"Jan", "Kowalski", true, {{1, 3000, 50}, {2, 3100, 60}}}, {"Anna", "Nowak", true, {{1, 2000, 40}}}});
  Settings()->SetSeqNoMode(2);
  struct TKind {
    QRadioButton* TBookPayrollWnd::*Radio;
    std::vector<double> January, February;  // the entries booked
  };
  const TKind kinds[] = {{&TBookPayrollWnd::RBTotalSalaries, {5000}, {3100}},
                         {&TBookPayrollWnd::RBIndividualSalaries, {3000, 2000}, {3100}},
                         {&TBookPayrollWnd::RBEmployerContributions, {90}, {60}}};
  for (const TKind& kind : kinds) {
    SCOPED_TRACE(kind.Radio == &TBookPayrollWnd::RBTotalSalaries        ? "zbiorczo"
                 : kind.Radio == &TBookPayrollWnd::RBIndividualSalaries ? "indywidualnie"
                                                                        : "składki");
    // Each employee's salaries come after the totals of the same months:
    // booked again only after the question, answered Yes here.
    const bool again = kind.Radio == &TBookPayrollWnd::RBIndividualSalaries;
    Boxes.DefaultAnswer = again ? IDYES : IDOK;
    const auto book = [this, &kind](int monthIndex) {
      Boxes.Calls.clear();
      const std::size_t before = NewEntries().size();
      RunPayroll([&kind, monthIndex](TBookPayrollWnd& window) {
        window.CBSrcMonth->setCurrentIndex(monthIndex);
        window.CBSrcMonth->activated(monthIndex);
        ClickRadio(window.*kind.Radio);
        window.EBookingDay->setText(QStringLiteral("31"));
        window.CBInternalReceipt->setChecked(true);
      });
      std::vector<double> booked;
      for (std::size_t i = before; i < NewEntries().size(); ++i)
        booked.push_back(static_cast<Currency>(NewEntries()[i]->Amount).ToDouble());
      return booked;
    };

    EXPECT_TRUE(book(2).empty());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(Utf8("Wynagrodzenia za 03.2019 nie zostały naliczone")))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_TRUE(Runs.Calls.back().LeftOpen);

    Boxes.Answers = {IDNO};
    EXPECT_TRUE(book(1).empty());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(Utf8("za 02.2019 nie zostało naliczone dla: Nowak Anna.")))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
    EXPECT_TRUE(Runs.Calls.back().LeftOpen);
    Boxes.Answers = {IDYES};
    EXPECT_EQ(book(1), kind.February);

    EXPECT_EQ(book(0), kind.January);
    EXPECT_EQ(Boxes.Calls.size(), again ? 1u : 0u);
  }
  Boxes.DefaultAnswer = IDOK;
  // A receipt for each entry, none for the months that booked nothing.
  EXPECT_EQ(ReceiptCount(), static_cast<int>(NewEntries().size()));
  EXPECT_EQ(NewEntries().size(), 7u);
}

// The amount is shown, not typed: read-only, on the window's background.
TEST_F(BookItemsBookingsTest, PayrollAmountIsReadOnlyAndLooksSo)
{
  Payroll.show();
  EXPECT_TRUE(Payroll.EAmount->isReadOnly());
  EXPECT_EQ(Payroll.EAmount->palette().color(QPalette::Base), Payroll.palette().color(QPalette::Window));
  EXPECT_NE(Payroll.EAmount->palette().color(QPalette::Base), Payroll.ETitle->palette().color(QPalette::Base));
  Payroll.EAmount->setFocus();
  const QString shown = Payroll.EAmount->text();
  QTest::keyClicks(Payroll.EAmount, QStringLiteral("123"));
  EXPECT_EQ(Payroll.EAmount->text(), shown);
  Payroll.hide();
}

// The book is kept in date order. Salaries booked on the 31st and then the
// contributions on the 15th, typed over the day proposed, would stand after
// a later entry: the user is told which entry and offered the date sort,
// which puts the contributions before the salaries and renumbers them.
TEST_F(BookItemsBookingsTest, ContributionsBookedAfterLaterSalariesOfferTheDateSort)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 50}}}});
  RunPayroll([](TBookPayrollWnd& window) { ClickRadio(window.RBTotalSalaries); });
  EXPECT_TRUE(Boxes.Calls.empty());

  Boxes.Answers = {IDYES};
  RunPayroll([](TBookPayrollWnd& window) {
    ClickRadio(window.RBEmployerContributions);
    window.EBookingDay->setText(QStringLiteral("15"));
  });
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString prompt = Boxes.Calls[0].Text;
  EXPECT_TRUE(prompt.contains(Utf8("„Ubezp. społ. pracowników 03.2019” z dnia 15.03.2019"))) << prompt.toStdString();
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_BUTTONMASK, MB_YESNO);

  const struct {
    int Position;
    const char* Document;
    int Day;
  } expected[] = {{1, "FV 1/2019", 4}, {2, "DRA 03/2019", 15}, {3, "Lista płac 03/2019", 31}};
  const Zkdataspace::TBookItemsList& items = Items();
  ASSERT_EQ(items.GetCount(), 3);
  for (int i = 0; i < items.GetCount(); ++i) {
    SCOPED_TRACE(i);
    const TBookItem& entry = *items.GetItem(i);
    EXPECT_EQ(static_cast<std::int32_t>(entry.ItemPos), expected[i].Position);
    EXPECT_EQ(entry.DocumentSeqNo.AsString(), Utf8(expected[i].Document));
    EXPECT_EQ(static_cast<TDateTime>(entry.EventDate), EncodeDate(2019, 3, expected[i].Day));
    EXPECT_EQ(Frame().ListView()->Items()->Items(i)->GetValues(TBookItemsFrame::ColDocument).AsString(),
              Utf8(expected[i].Document));
  }
  // The sorted month is what the store holds.
  TBook stored;
  stored.Id = Window.FObjectId;
  stored.Load(0);
  EXPECT_EQ(stored.Months->FindMonth(3)->Items->GetItem(1)->DocumentSeqNo.AsString(), QStringLiteral("DRA 03/2019"));

  // An entry booked in order asks nothing about the order; the month's
  // salaries are in the book already, which alone is asked.
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  RunPayroll([](TBookPayrollWnd& window) { ClickRadio(window.RBTotalSalaries); });
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(Utf8("Wynagrodzenia za 03.2019 są już zaksięgowane w księdze:")))
      << Boxes.Calls[0].Text.toStdString();
}

// March's contributions (15.03) and salaries (31.03) in date order; the
// accident contribution then goes from 50,00 to 70,00. Replacing the
// contributions takes out the entry of the 15th and books 70,00 in its
// place, on the 15th before the salaries: the month stays in date order
// and no question about the order follows.
TEST_F(BookItemsBookingsTest, ReplacedContributionsStayInThePlaceOfTheEntryReplaced)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 50}}}});
  const auto onThe15th = [](TBookPayrollWnd& window) {
    ClickRadio(window.RBEmployerContributions);
    window.EBookingDay->setText(QStringLiteral("15"));
  };
  Boxes.Answers = {IDYES};
  RunPayroll([](TBookPayrollWnd& window) { ClickRadio(window.RBTotalSalaries); });
  RunPayroll(onThe15th);
  ASSERT_EQ(Boxes.Calls.size(), 1u);  // the date sort, answered Tak
  ASSERT_EQ(Items().GetItem(1)->DocumentSeqNo.AsString(), QStringLiteral("DRA 03/2019"));

  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.Accident = Currency(70); });
  Boxes.Calls.clear();
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(onThe15th);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const struct {
    int Position;
    const char* Document;
    int Day;
    double Amount;
  } expected[] = {{1, "FV 1/2019", 4, 100}, {2, "DRA 03/2019", 15, 70}, {3, "Lista płac 03/2019", 31, 3000}};
  ASSERT_EQ(Items().GetCount(), 3);
  for (int i = 0; i < Items().GetCount(); ++i) {
    SCOPED_TRACE(i);
    const TBookItem& entry = *Items().GetItem(i);
    EXPECT_EQ(static_cast<std::int32_t>(entry.ItemPos), expected[i].Position);
    EXPECT_EQ(entry.DocumentSeqNo.AsString(), Utf8(expected[i].Document));
    EXPECT_EQ(static_cast<TDateTime>(entry.EventDate), EncodeDate(2019, 3, expected[i].Day));
    EXPECT_EQ(static_cast<Currency>(entry.Amount), Currency(expected[i].Amount));
  }
}

// The employer's contributions are proposed on the 15th, or on the day of
// the month's latest entry where one stands later: appended after it, they
// keep the month in date order and no question about the order follows.
// March holds an invoice of the 4th: the 15th. Beside a rent of the 20th:
// the 20th. After the salaries of the 31st: the 31st. (Each booking of the
// month's contributions after the first is asked about as booked already:
// Tak.)
TEST_F(BookItemsBookingsTest, ContributionsProposedAfterTheMonthsLatestEntryAskNoDateOrder)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 60}}}});
  const auto contributions = [](TBookPayrollWnd& window) { ClickRadio(window.RBEmployerContributions); };
  const auto lastDay = [this] { return DayOf(static_cast<TDateTime>(NewEntries().back()->EventDate)); };
  Boxes.DefaultAnswer = IDYES;
  RunPayroll(contributions);
  EXPECT_EQ(lastDay(), 15);

  AddTypedEntry(20, "FV 7/2019", "Czynsz", Account::OtherExpenses, 800);
  RunPayroll(contributions);
  EXPECT_EQ(lastDay(), 20);

  RunPayroll([](TBookPayrollWnd& window) { ClickRadio(window.RBTotalSalaries); });
  EXPECT_EQ(lastDay(), 31);
  RunPayroll(contributions);
  EXPECT_EQ(lastDay(), 31);
  EXPECT_EQ(static_cast<std::uint32_t>(NewEntries().back()->Account), Account::OtherExpenses);
  Boxes.DefaultAnswer = IDOK;
  for (const TestSupport::TMessageBoxCall& call : Boxes.Calls)
    EXPECT_FALSE(call.Text.contains(Utf8("kolejności dat"))) << call.Text.toStdString();
  EXPECT_EQ(Boxes.Calls.size(), 2u);  // March's contributions booked already, twice
}

// March 2019 of Kowalski Jan (gross 3 000,00, the employer's contributions
// 60,00): his salaries booked one by one or in total, and the contributions
// under the typed title "ZUS pracodawcy", without receipts, on the 31st.
// Beside them the user typed on the 25th, in column 12, a bonus and
// overtime on March's list under titles shaped like his, each with a word
// of his name ("Wynagrodzenie Jan premia 03.2019" 500,00, "Wynagrodzenie
// Kowalski nadgodziny 03.2019" 300,00), another person's pay sharing his
// first name ("Wynagrodzenie Nowak Jan 03.2019" 700,00), and the booking's
// own title with a bare number for its document, "3/19", "2/2019" or
// "12/2019" (a statement's number as well), 3 000,00 each; in column 13 the
// same three numbers under "ZUS pracodawcy", 60,00 each (February's
// contributions, as much as March's). His March raised to 3 200,00 and
// 70,00, March's salaries booked again each way and "Zastąp" chosen: every
// typed entry is named apart and stays with its amount. March's
// contributions booked again: the typed ones are named apart too, and the
// salaries of names nobody on the list has stay in column 12, which may
// be the pay of one deleted from the list whose contributions the total
// holds, so no "Zastąp" is offered; Nie keeps the 60,00. Column 12:
// 500,00 + 300,00 + 700,00 + 3 x 3 000,00 + 3 200,00 = 13 700,00; column
// 13: 3 x 60,00 + 60,00 = 240,00.
enum class TWagesBooked { PerEmployee, InTotal };

class PayrollTypedEntriesTest : public BookItemsBookingsTest, public testing::WithParamInterface<TWagesBooked> {};

TEST_P(PayrollTypedEntriesTest, ReplacingMarchLeavesEveryTypedEntryAndNamesIt)
{
  const bool each = GetParam() == TWagesBooked::PerEmployee;
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 60}}}});
  Settings()->SetSeqNoMode(0);
  const auto wages = [each](TBookPayrollWnd& window) {
    ClickRadio(each ? window.RBIndividualSalaries : window.RBTotalSalaries);
  };
  const auto contributions = [](TBookPayrollWnd& window) {
    ClickRadio(window.RBEmployerContributions);
    window.ETitle->setText(Utf8("ZUS pracodawcy"));
  };
  RunPayroll(wages);
  RunPayroll(contributions);
  ASSERT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
  const char* const wagesTitle = each ? "Wynagrodzenie Kowalski Jan 03.2019" : "Wynagrodzenia 03.2019";
  const struct {
    const char* Document;
    const char* Title;
    std::uint32_t Account;
    double Amount;
  } typed[] = {
      {"Lista płac 03/2019", "Wynagrodzenie Jan premia 03.2019", Account::Wages, 500},
      {"Lista płac 03/2019", "Wynagrodzenie Kowalski nadgodziny 03.2019", Account::Wages, 300},
      {"Lista płac 03/2019", "Wynagrodzenie Nowak Jan 03.2019", Account::Wages, 700},
      {"3/19", wagesTitle, Account::Wages, 3000},
      {"2/2019", wagesTitle, Account::Wages, 3000},
      {"12/2019", wagesTitle, Account::Wages, 3000},
      {"3/19", "ZUS pracodawcy", Account::OtherExpenses, 60},
      {"2/2019", "ZUS pracodawcy", Account::OtherExpenses, 60},
      {"12/2019", "ZUS pracodawcy", Account::OtherExpenses, 60},
  };
  std::vector<std::pair<QString, Currency>> kept;
  for (const auto& add : typed) {
    AddTypedEntry(25, add.Document, add.Title, add.Account, add.Amount);
    kept.emplace_back(Utf8(add.Document), Currency(add.Amount));
  }
  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) {
    march.GrossSalary = Currency(3200);
    march.Accident = Currency(70);
  });
  const auto line = [](const char* document, const char* title, const char* amount) {
    return Utf8("25.03.2019: ") + Utf8(document) + Utf8(" – ") + Utf8(title) + Utf8(", ") + Utf8(amount) +
           Utf8(" zł\n");
  };

  // The question's window, pictured, fits the small screen with no text cut.
  Questions.Shot = each ? QStringLiteral("PayrollRebookWnd-TypedEntriesApart-Each")
                        : QStringLiteral("PayrollRebookWnd-TypedEntriesApart-Total");
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(wages);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Buttons, (QStringList{Utf8("Zastąp"), QStringLiteral("Tak"), QStringLiteral("Nie")}));
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8("Wynagrodzenia za 03.2019 są już zaksięgowane w księdze:\n31.03.2019: Lista płac 03/2019 – ") +
                Utf8(wagesTitle) + Utf8(", 3 000,00 zł\n") +
                Utf8("Z tytułem, jaki nadaje księgowanie płac, ale z dokumentem, którego ono nie wystawia (ani „Lista "
                     "płac 03/2019”, ani jego dowód wewnętrzny; pozycje wpisane ręcznie albo z usuniętym dowodem; "
                     "nie są zaznaczone: „Zastąp” usunie tylko te, które zaznaczysz):\n") +
                line("3/19", wagesTitle, "3 000,00") + line("2/2019", wagesTitle, "3 000,00") +
                line("12/2019", wagesTitle, "3 000,00") + Utf8(UnlistedHeading) + u'\n' +
                line("Lista płac 03/2019", "Wynagrodzenie Jan premia 03.2019", "500,00") +
                line("Lista płac 03/2019", "Wynagrodzenie Kowalski nadgodziny 03.2019", "300,00") +
                line("Lista płac 03/2019", "Wynagrodzenie Nowak Jan 03.2019", "700,00") +
                Utf8("Według listy płac teraz: 3 200,00 zł.\n") + Utf8(each ? AgainOrReplace : MonthAgainOrReplace));

  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  RunPayroll(contributions);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Buttons, (QStringList{Utf8("Zastąp"), QStringLiteral("Tak"), QStringLiteral("Nie")}));
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8("Składki ubezpieczeniowe za 03.2019, które obciążają pracodawcę, są już zaksięgowane w księdze:\n"
                 "31.03.2019: DRA 03/2019 – ZUS pracodawcy, 60,00 zł\n"
                 "Pod tytułem „ZUS pracodawcy”, ale bez dokumentu i okresu tego miesiąca; po samej kwocie program nie "
                 "może ich uznać za jego księgowanie (mogą księgować inny miesiąc albo być wpisane ręcznie; nie są "
                 "zaznaczone: „Zastąp” usunie tylko te, które zaznaczysz):\n") +
                line("3/19", "ZUS pracodawcy", "60,00") + line("2/2019", "ZUS pracodawcy", "60,00") +
                line("12/2019", "ZUS pracodawcy", "60,00") +
                Utf8("W kolumnie 12 zostają te wynagrodzenia za 03.2019 osób, których nie ma na liście płac (np. "
                     "usuniętych z niej po zaksięgowaniu; mogą to też być pozycje wpisane ręcznie). Składki za te "
                     "osoby mogą być w pozycjach zaksięgowanych wcześniej, a lista płac już ich nie daje:\n") +
                line("Lista płac 03/2019", "Wynagrodzenie Jan premia 03.2019", "500,00") +
                line("Lista płac 03/2019", "Wynagrodzenie Kowalski nadgodziny 03.2019", "300,00") +
                line("Lista płac 03/2019", "Wynagrodzenie Nowak Jan 03.2019", "700,00") +
                Utf8(LeavesItsContributionsOut) +
                Utf8("Według listy płac teraz: 70,00 zł.\n") + Utf8(MonthAgainOrReplace));

  const TStanding standing = Standing(true);
  // The new salaries stand where March's booking stood, first.
  kept.insert(kept.begin(), {QStringLiteral("DRA 03/2019"), Currency(60)});
  kept.insert(kept.begin(), {Utf8("Lista płac 03/2019"), Currency(3200)});
  EXPECT_EQ(standing.Entries, kept);
  EXPECT_EQ(standing.Column12, Currency(13700));
  EXPECT_EQ(standing.Column13, Currency(240));
}

INSTANTIATE_TEST_SUITE_P(Wages, PayrollTypedEntriesTest, testing::Values(TWagesBooked::PerEmployee, TWagesBooked::InTotal),
                         [](const testing::TestParamInfo<TWagesBooked>& info) {
                           return info.param == TWagesBooked::PerEmployee ? "BookedPerEmployee" : "BookedInTotal";
                         });

// March booked in total with just what the payroll gives (3 000,00),
// beside a bonus of March's list typed on April's page: the sentence that
// nothing is to replace stands right under the booked entries, of them
// alone; the entry kept apart comes after it. The short question has
// neither tick boxes nor "Zastąp": its headings say nothing of ticking,
// and the entry on April's page is named with its page.
TEST_F(BookItemsBookingsTest, TheShortQuestionSpeaksOnlyOfTheBookingsOwnEntries)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 60}}}});
  const auto total = [](TBookPayrollWnd& window) { ClickRadio(window.RBTotalSalaries); };
  RunPayroll(total);
  AddTypedOnPage(4, 10, "Lista płac 03/2019", "Wynagrodzenie Jan premia 03.2019", Account::Wages, 500);
  Boxes.Answers = {IDNO};
  RunPayroll(total);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Message(Boxes.Calls[0].Text),
            Utf8("Wynagrodzenia za 03.2019 są już zaksięgowane w księdze:\n"
                 "31.03.2019: Lista płac 03/2019 – Wynagrodzenia 03.2019, 3 000,00 zł\n") +
                Utf8(SameAmounts) + Utf8(UnlistedHeadingShort) +
                Utf8("\n10.04.2019: Lista płac 03/2019 – Wynagrodzenie Jan premia 03.2019, 500,00 zł (na stronie: "
                     "kwiecień 2019)\n") +
                Utf8(BookTwice));
  EXPECT_FALSE(Message(Boxes.Calls[0].Text).contains(Utf8("zaznacz")));
  EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
  TestSupport::SaveQuestionShot(Boxes.Calls[0], QStringLiteral("BookPayroll-SameAmounts"));

  // A copy of the booking typed on April's page: March then holds more
  // than the list gives, so there is something to replace: the tick
  // window, the program's own ticked, the copy not.
  AddTypedOnPage(4, 10, "Lista płac 03/2019", "Wynagrodzenia 03.2019", Account::Wages, 3000);
  Boxes.Answers = {IDNO};
  RunPayroll(total);
  ASSERT_EQ(Questions.Asked.size(), 1u);
  EXPECT_EQ(Questions.Asked[0].Ticked, (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(Questions.Asked[0].ReplaceEnabled);
}

// ---- "Zastąp" wherever the user can decide ---------------------------------------------
//
// March 2019: Kowalski Jan 3 000,00 (employer's contributions 50,00) and
// Nowak Anna 2 000,00 (40,00) are booked by the program: the wages as the
// row books them (each employee's, or in total) and the contributions,
// 90,00 (for the contributions' rows the wages each employee's). Then
// Kowalski's March becomes 3 100,00 and 60,00, so the payroll gives
// 5 100,00 and 100,00, and the book gets what the row names; March is
// booked again the row's way and answered "Zastąp" (the entries ticked at
// first), "Tak" or "Nie". Every row lists what the question ticks and
// leaves unticked, and columns 12 and 13 of the whole book after each
// answer, worked out by hand.
//
// A line typed by hand on March's list, 250,00 in column 12, under a name
// Nowak Anna has or had is the user's wherever the program wrote her
// month (under any of her names, or in a total): never ticked, and "Zastąp"
// leaves it; so is one under a name nobody on the list has. By hand: per
// employee and in total "Zastąp" gives 3 100,00 + 2 000,00 + 250,00 =
// 5 350,00, "Tak" 5 000,00 + 250,00 + 5 100,00 = 10 350,00, "Nie"
// 5 250,00; the contributions leave column 12 at 5 250,00 and give 100,00 /
// 190,00 / 90,00.
enum class TRebookRow {
  Bonus,
  Overtime,
  Former,
  Rename,
  TypedTitle,
  ExactCopy,
  OtherPage,
  TypedCurrent,   // "Wynagrodzenie Nowak Anna 03.2019" typed
  TypedFormer,    // under "Lis Anna", a name her pay was booked under before
  TypedNameBack,  // the program wrote her March as "Lis Anna"; she is "Nowak" again, the line typed so
  TypedOtherName, // under "Zielińska Ewa", nobody on the list
  ClosedPage,     // March's booking typed on February's page, February closed
};
enum class TRebookKind { PerEmployee, InTotal, Contributions };

struct TRebookCase {
  TRebookRow Row;
  TRebookKind Kind;
  // The entries listed, each by a part of its line, ticked at first or not.
  std::vector<std::pair<const char*, bool>> Listed;
  // Something the question says besides; empty: nothing checked.
  const char* Says = "";
  // Columns 12 and 13 after "Zastąp", "Tak" and "Nie".
  double Replace12, Replace13, Yes12, Yes13, No12, No13;
  // The last entry listed stands in a closed month: its box greyed.
  bool LastGreyed = false;
  // What the note says March's page will hold in the column booked after
  // "Zastąp" where lines of other pages stand (not March's); 0: all of
  // Replace12 / Replace13 stands on March's page.
  double Note = 0;
};

std::ostream& operator<<(std::ostream& out, const TRebookCase& row)
{
  return out << static_cast<int>(row.Row) << '/' << static_cast<int>(row.Kind);
}

const char* const JanMarch = "Lista płac 03/2019 – Wynagrodzenie Kowalski Jan 03.2019, 3 000,00 zł";
const char* const AnnaMarch = "Lista płac 03/2019 – Wynagrodzenie Nowak Anna 03.2019, 2 000,00 zł";
const char* const MarchTotal = "Lista płac 03/2019 – Wynagrodzenia 03.2019, 5 000,00 zł";
const char* const MarchDra = "DRA 03/2019 – Ubezp. społ. pracowników 03.2019, 90,00 zł";
const char* const TypedAnna = "Lista płac 03/2019 – Wynagrodzenie Nowak Anna 03.2019, 250,00 zł";
const char* const TypedLis = "Lista płac 03/2019 – Wynagrodzenie Lis Anna 03.2019, 250,00 zł";
// What the question says where column 12 holds the pay of someone nobody
// on the list is now, booking the contributions.
const char* const LeavesSalaries = "Jeśli któraś z nich to wynagrodzenie osoby usuniętej z listy płac, „Zastąp” "
                                   "zostawi je w kolumnie 12, a jej składki";

const TRebookCase RebookCases[] = {
    // A bonus typed on March's list: a title shaped like an employee's of
    // nobody on the list, never ticked; beside the contributions named
    // with what replacing them would leave, "Zastąp" still offered.
    {TRebookRow::Bonus, TRebookKind::PerEmployee,
     {{JanMarch, true}, {AnnaMarch, true}, {"Wynagrodzenie Jan premia 03.2019, 500,00 zł", false}},
     "jeśli to wynagrodzenie osoby usuniętej z listy płac i je zaznaczysz, jej składki zostaną w kolumnie 13",
     5600, 90, 10600, 90, 5500, 90},
    {TRebookRow::Bonus, TRebookKind::InTotal,
     {{MarchTotal, true}, {"Wynagrodzenie Jan premia 03.2019, 500,00 zł", false}}, "", 5600, 90, 10600, 90, 5500, 90},
    {TRebookRow::Bonus, TRebookKind::Contributions, {{MarchDra, true}}, LeavesSalaries, 5500, 100, 5500, 190, 5500, 90},
    // Overtime typed on March's list: the same.
    {TRebookRow::Overtime, TRebookKind::PerEmployee,
     {{JanMarch, true}, {AnnaMarch, true}, {"Wynagrodzenie za nadgodziny 03.2019, 300,00 zł", false}}, "", 5400, 90,
     10400, 90, 5300, 90},
    {TRebookRow::Overtime, TRebookKind::InTotal,
     {{MarchTotal, true}, {"Wynagrodzenie za nadgodziny 03.2019, 300,00 zł", false}}, "", 5400, 90, 10400, 90, 5300,
     90},
    {TRebookRow::Overtime, TRebookKind::Contributions, {{MarchDra, true}}, LeavesSalaries, 5300, 100, 5300, 190, 5300,
     90},
    // Nowak deleted from the list after the booking: the payroll gives
    // Kowalski's 3 100,00 and 60,00 alone. Her own entry is named, never
    // ticked; the totals are the program's and ticked.
    {TRebookRow::Former, TRebookKind::PerEmployee, {{JanMarch, true}, {AnnaMarch, false}}, "", 5100, 90, 8100, 90, 5000,
     90},
    {TRebookRow::Former, TRebookKind::InTotal, {{MarchTotal, true}}, "", 3100, 90, 8100, 90, 5000, 90},
    {TRebookRow::Former, TRebookKind::Contributions, {{MarchDra, true}}, LeavesSalaries, 5000, 60, 5000, 150, 5000, 90},
    // Nowak renamed Nowak-Lis, her former name kept: her entry under it is
    // hers, ticked, and "Zastąp" books her under the new one.
    {TRebookRow::Rename, TRebookKind::PerEmployee, {{JanMarch, true}, {AnnaMarch, true}}, "", 5100, 90, 10100, 90, 5000,
     90},
    {TRebookRow::Rename, TRebookKind::InTotal, {{MarchTotal, true}}, "", 5100, 90, 10100, 90, 5000, 90},
    {TRebookRow::Rename, TRebookKind::Contributions, {{MarchDra, true}}, "", 5000, 100, 5000, 190, 5000, 90},
    // The first booking made under a typed title ("Płace marcowe" for the
    // total, "ZUS pracodawcy" for the contributions), the second under the
    // title proposed: the entry the program wrote is its own, ticked.
    {TRebookRow::TypedTitle, TRebookKind::PerEmployee,
     {{"Lista płac 03/2019 – Płace marcowe, 5 000,00 zł", true}}, "", 5100, 90, 10100, 90, 5000, 90},
    {TRebookRow::TypedTitle, TRebookKind::InTotal, {{"Lista płac 03/2019 – Płace marcowe, 5 000,00 zł", true}}, "",
     5100, 90, 10100, 90, 5000, 90},
    {TRebookRow::TypedTitle, TRebookKind::Contributions, {{"DRA 03/2019 – ZUS pracodawcy, 90,00 zł", true}}, "", 5000,
     100, 5000, 190, 5000, 90},
    // An exact copy of the booking typed at 99,99: may have been typed by
    // hand, not ticked, and stays.
    {TRebookRow::ExactCopy, TRebookKind::PerEmployee,
     {{JanMarch, true}, {AnnaMarch, true}, {"Wynagrodzenie Kowalski Jan 03.2019, 99,99 zł", false}},
     "program nie może wykazać, że to ono je zapisało", 5199.99, 90, 10199.99, 90, 5099.99, 90},
    {TRebookRow::ExactCopy, TRebookKind::InTotal,
     {{MarchTotal, true}, {"Wynagrodzenia 03.2019, 99,99 zł", false}}, "program nie może wykazać", 5199.99, 90,
     10199.99, 90, 5099.99, 90},
    {TRebookRow::ExactCopy, TRebookKind::Contributions,
     {{MarchDra, true}, {"Ubezp. społ. pracowników 03.2019, 99,99 zł", false}}, "program nie może wykazać", 5000,
     199.99, 5000, 289.99, 5000, 189.99},
    // March's booking typed once more on April's page: named with its page,
    // may have been typed, not ticked, and stays.
    {TRebookRow::OtherPage, TRebookKind::PerEmployee,
     {{JanMarch, true},
      {AnnaMarch, true},
      {"10.04.2019: Lista płac 03/2019 – Wynagrodzenie Kowalski Jan 03.2019, 3 000,00 zł (na stronie: kwiecień 2019)",
       false}},
     "", 8100, 90, 13100, 90, 8000, 90, false, 5100},
    {TRebookRow::OtherPage, TRebookKind::InTotal,
     {{MarchTotal, true},
      {"10.04.2019: Lista płac 03/2019 – Wynagrodzenia 03.2019, 5 000,00 zł (na stronie: kwiecień 2019)", false}},
     "", 10100, 90, 15100, 90, 10000, 90, false, 5100},
    {TRebookRow::OtherPage, TRebookKind::Contributions,
     {{MarchDra, true},
      {"10.04.2019: DRA 03/2019 – Ubezp. społ. pracowników 03.2019, 90,00 zł (na stronie: kwiecień 2019)", false}},
     "", 5000, 190, 5000, 280, 5000, 180, false, 100},
    {TRebookRow::TypedCurrent, TRebookKind::PerEmployee,
     {{JanMarch, true}, {AnnaMarch, true}, {TypedAnna, false}}, "", 5350, 90, 10350, 90, 5250, 90},
    {TRebookRow::TypedCurrent, TRebookKind::InTotal, {{MarchTotal, true}, {TypedAnna, false}}, "", 5350, 90, 10350,
     90, 5250, 90},
    {TRebookRow::TypedCurrent, TRebookKind::Contributions, {{MarchDra, true}}, "", 5250, 100, 5250, 190, 5250, 90},
    {TRebookRow::TypedFormer, TRebookKind::PerEmployee,
     {{JanMarch, true}, {AnnaMarch, true}, {TypedLis, false}}, "", 5350, 90, 10350, 90, 5250, 90},
    {TRebookRow::TypedFormer, TRebookKind::InTotal, {{MarchTotal, true}, {TypedLis, false}}, "", 5350, 90, 10350, 90,
     5250, 90},
    {TRebookRow::TypedFormer, TRebookKind::Contributions, {{MarchDra, true}}, "", 5250, 100, 5250, 190, 5250, 90},
    {TRebookRow::TypedNameBack, TRebookKind::PerEmployee,
     {{JanMarch, true}, {"Lista płac 03/2019 – Wynagrodzenie Lis Anna 03.2019, 2 000,00 zł", true}, {TypedAnna, false}},
     "", 5350, 90, 10350, 90, 5250, 90},
    {TRebookRow::TypedNameBack, TRebookKind::InTotal, {{MarchTotal, true}, {TypedAnna, false}}, "", 5350, 90, 10350,
     90, 5250, 90},
    {TRebookRow::TypedNameBack, TRebookKind::Contributions, {{MarchDra, true}}, "", 5250, 100, 5250, 190, 5250, 90},
    {TRebookRow::TypedOtherName, TRebookKind::PerEmployee,
     {{JanMarch, true}, {AnnaMarch, true}, {"Wynagrodzenie Zielińska Ewa 03.2019, 250,00 zł", false}}, "", 5350, 90,
     10350, 90, 5250, 90},
    {TRebookRow::TypedOtherName, TRebookKind::InTotal,
     {{MarchTotal, true}, {"Wynagrodzenie Zielińska Ewa 03.2019, 250,00 zł", false}}, "", 5350, 90, 10350, 90, 5250,
     90},
    {TRebookRow::TypedOtherName, TRebookKind::Contributions, {{MarchDra, true}}, LeavesSalaries, 5250, 100, 5250, 190,
     5250, 90},
    // March's booking typed once more on February's page, February closed:
    // listed with its page, its box greyed, and every answer leaves it
    // (the month's entries as in OtherPage, February's 3 000,00 / 5 000,00
    // / 90,00 beside them).
    {TRebookRow::ClosedPage, TRebookKind::PerEmployee,
     {{JanMarch, true},
      {AnnaMarch, true},
      {"10.02.2019: Lista płac 03/2019 – Wynagrodzenie Kowalski Jan 03.2019, 3 000,00 zł (na stronie: luty 2019)",
       false}},
     "", 8100, 90, 13100, 90, 8000, 90, true, 5100},
    {TRebookRow::ClosedPage, TRebookKind::InTotal,
     {{MarchTotal, true},
      {"10.02.2019: Lista płac 03/2019 – Wynagrodzenia 03.2019, 5 000,00 zł (na stronie: luty 2019)", false}},
     "", 10100, 90, 15100, 90, 10000, 90, true, 5100},
    {TRebookRow::ClosedPage, TRebookKind::Contributions,
     {{MarchDra, true},
      {"10.02.2019: DRA 03/2019 – Ubezp. społ. pracowników 03.2019, 90,00 zł (na stronie: luty 2019)", false}},
     "", 5000, 190, 5000, 280, 5000, 180, true, 100},
};

enum class TRebookAnswer { Replace, Yes, No };

class PayrollRebookTableTest : public BookItemsBookingsTest,
                               public testing::WithParamInterface<std::tuple<TRebookCase, TRebookAnswer>> {};

TEST_P(PayrollRebookTableTest, TheQuestionTicksTheProgramsOwnAndLeavesTheRest)
{
  const auto& [row, answer] = GetParam();
  StoreMarchStaff();
  const bool contributions = row.Kind == TRebookKind::Contributions;
  const bool typedTitle = row.Row == TRebookRow::TypedTitle;
  const auto wagesAs = [](bool each, const char* title) { return Chosen(each ? TChosen::Each : TChosen::Total, title); };
  const auto dra = [](const char* title) { return Chosen(TChosen::Contributions, title); };
  // Her March booked as "Lis Anna" by the program, then renamed back.
  if (row.Row == TRebookRow::TypedNameBack) RenameSecond("Lis", {"Nowak Anna"});
  // The first booking: the wages (under a typed title, in total, for the
  // typed title's wages rows) and the contributions.
  const bool wagesTyped = typedTitle && !contributions;
  RunPayroll(wagesAs(contributions || (row.Kind == TRebookKind::PerEmployee && !wagesTyped),
                     wagesTyped ? "Płace marcowe" : ""));
  RunPayroll(dra(typedTitle && contributions ? "ZUS pracodawcy" : ""));
  ASSERT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();

  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) {
    march.GrossSalary = Currency(3100);
    march.Accident = Currency(60);
  });
  const char* const copyTitle = contributions                          ? "Ubezp. społ. pracowników 03.2019"
                                : row.Kind == TRebookKind::PerEmployee ? "Wynagrodzenie Kowalski Jan 03.2019"
                                                                       : "Wynagrodzenia 03.2019";
  const char* const copyDocument = contributions ? "DRA 03/2019" : "Lista płac 03/2019";
  const std::uint32_t copyAccount = contributions ? Account::OtherExpenses : Account::Wages;
  switch (row.Row) {
  case TRebookRow::Bonus:
    AddTypedEntry(25, "Lista płac 03/2019", "Wynagrodzenie Jan premia 03.2019", Account::Wages, 500);
    break;
  case TRebookRow::Overtime:
    AddTypedEntry(25, "Lista płac 03/2019", "Wynagrodzenie za nadgodziny 03.2019", Account::Wages, 300);
    break;
  case TRebookRow::Former:
    ChangeStoredPayroll([](Zkdataspace::TPayroll& stored) {
      stored.Employees->DeleteItem(stored.Employees->GetItem(1));
    });
    break;
  case TRebookRow::Rename:
    ChangeStoredPayroll([](Zkdataspace::TPayroll& stored) {
      Zkdataspace::TEmployee& anna = *stored.Employees->GetItem(1);
      const QString former = anna.GetFullName();
      anna.LastName = QStringLiteral("Nowak-Lis");
      Zkdataspace::KeepBookedName(anna, former);
    });
    break;
  case TRebookRow::TypedTitle:
    break;
  case TRebookRow::ExactCopy:
    AddTypedEntry(25, copyDocument, copyTitle, copyAccount, 99.99);
    break;
  case TRebookRow::TypedCurrent:
    AddTypedEntry(25, "Lista płac 03/2019", "Wynagrodzenie Nowak Anna 03.2019", Account::Wages, 250);
    break;
  case TRebookRow::TypedFormer:
    RenameSecond("Nowak", {"Lis Anna"});
    AddTypedEntry(25, "Lista płac 03/2019", "Wynagrodzenie Lis Anna 03.2019", Account::Wages, 250);
    break;
  case TRebookRow::TypedNameBack:
    RenameSecond("Nowak", {"Lis Anna"});
    AddTypedEntry(25, "Lista płac 03/2019", "Wynagrodzenie Nowak Anna 03.2019", Account::Wages, 250);
    break;
  case TRebookRow::TypedOtherName:
    AddTypedEntry(25, "Lista płac 03/2019", "Wynagrodzenie Zielińska Ewa 03.2019", Account::Wages, 250);
    break;
  case TRebookRow::OtherPage:
  case TRebookRow::ClosedPage: {
    const bool closed = row.Row == TRebookRow::ClosedPage;
    AddTypedOnPage(closed ? 2 : 4, 10, copyDocument, copyTitle, copyAccount,
                   contributions ? 90 : row.Kind == TRebookKind::PerEmployee ? 3000 : 5000, closed);
    break;
  }
  }

  Boxes.Answers = {answer == TRebookAnswer::Replace ? ReplaceBookedAnswer
                   : answer == TRebookAnswer::Yes   ? IDYES
                                                    : IDNO};
  if (answer == TRebookAnswer::Replace && row.Kind == TRebookKind::PerEmployee &&
      (row.Row == TRebookRow::TypedFormer || row.Row == TRebookRow::ClosedPage))
    Questions.Shot = QStringLiteral("PayrollRebookWnd-") + (row.Row == TRebookRow::ClosedPage
                                                                ? QStringLiteral("ClosedPage")
                                                                : QStringLiteral("TypedUnderAFormerName"));
  if (contributions)
    RunPayroll(dra(""));
  else
    RunPayroll(wagesAs(row.Kind == TRebookKind::PerEmployee, ""));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  ASSERT_EQ(Questions.Asked.size(), 1u) << Boxes.Calls[0].Text.toStdString();
  const TestSupport::TRebookQuestionAnswers::TAsked& asked = Questions.Asked[0];
  EXPECT_EQ(Boxes.Calls[0].Buttons, (QStringList{Utf8("Zastąp"), QStringLiteral("Tak"), QStringLiteral("Nie")}));
  EXPECT_TRUE(asked.ReplaceEnabled);
  ASSERT_EQ(asked.Entries.size(), row.Listed.size()) << Boxes.Calls[0].Text.toStdString();
  for (std::size_t i = 0; i < row.Listed.size(); ++i) {
    EXPECT_TRUE(Message(asked.Entries.at(static_cast<qsizetype>(i))).contains(Utf8(row.Listed[i].first)))
        << asked.Entries.at(static_cast<qsizetype>(i)).toStdString();
    EXPECT_EQ(asked.Ticked[i], row.Listed[i].second) << asked.Entries.at(static_cast<qsizetype>(i)).toStdString();
    EXPECT_EQ(asked.Tickable[i], !(row.LastGreyed && i + 1 == row.Listed.size()));
  }
  EXPECT_TRUE(Message(Boxes.Calls[0].Text).contains(Utf8(row.Says))) << Boxes.Calls[0].Text.toStdString();

  // The note under the question says beforehand what "Zastąp" leaves in
  // the column booked on March's page: the payroll lines that stay there
  // and the new ones; "Zastąp" leaves just that.
  const double note = row.Note != 0 ? row.Note : contributions ? row.Replace13 : row.Replace12;
  const QString holds = Message(MoneyText(Currency(note)));
  EXPECT_TRUE(Message(asked.Note).contains(Utf8("na stronie marzec 2019 (pozycje za ten miesiąc, które na niej zostaną, i nowe) "
                                                "wyniosą razem ") +
                                           holds + Utf8(" zł")))
      << asked.Note.toStdString();
  const auto [column12, column13] = BookColumns();
  const bool replaced = answer == TRebookAnswer::Replace;
  if (replaced) {
    EXPECT_EQ(contributions ? PageColumns().second : PageColumns().first, Currency(note));
  }
  const bool yes = answer == TRebookAnswer::Yes;
  EXPECT_EQ(column12, Currency(replaced ? row.Replace12 : yes ? row.Yes12 : row.No12));
  EXPECT_EQ(column13, Currency(replaced ? row.Replace13 : yes ? row.Yes13 : row.No13));
  // A renamed employee is booked under her name now, in the place of her
  // entry.
  if (row.Row == TRebookRow::Rename && row.Kind == TRebookKind::PerEmployee && answer == TRebookAnswer::Replace) {
    EXPECT_EQ(Standing().Entries, (std::vector<std::pair<QString, Currency>>{
                                      {Utf8("Wynagrodzenie Kowalski Jan 03.2019"), Currency(3100)},
                                      {Utf8("Wynagrodzenie Nowak-Lis Anna 03.2019"), Currency(2000)},
                                      {Utf8("Ubezp. społ. pracowników 03.2019"), Currency(90)}}));
  }
}

std::string RebookCaseName(const testing::TestParamInfo<std::tuple<TRebookCase, TRebookAnswer>>& info)
{
  static const char* const rows[] = {"Bonus",        "Overtime",    "Former",        "Rename",
                                     "TypedTitle",   "ExactCopy",   "OtherPage",     "TypedCurrent",
                                     "TypedFormer",  "TypedNameBack", "TypedOtherName", "ClosedPage"};
  static const char* const kinds[] = {"PerEmployee", "InTotal", "Contributions"};
  static const char* const answers[] = {"Replace", "Yes", "No"};
  const TRebookCase& row = std::get<0>(info.param);
  return std::string(rows[static_cast<int>(row.Row)]) + kinds[static_cast<int>(row.Kind)] +
         answers[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Rows, PayrollRebookTableTest,
                         testing::Combine(testing::ValuesIn(RebookCases),
                                          testing::Values(TRebookAnswer::Replace, TRebookAnswer::Yes,
                                                          TRebookAnswer::No)),
                         RebookCaseName);

}  // namespace

namespace {

// March's contributions booked by the program (90,00), then booked a second
// time with Tak, beside overtime typed on March's list ("Lista płac 03/2019
// – Wynagrodzenie za nadgodziny 03.2019", 300,00). Kowalski's accident
// contribution then goes from 50,00 to 60,00 (March gives 100,00). Booked
// once more, the question offers "Zastąp" with both entries of 90,00
// ticked and names the overtime with what replacing would leave: "Zastąp"
// leaves one DRA of 100,00 and the overtime's 300,00 (column 12: 5 000,00
// + 300,00 = 5 300,00).
TEST_F(BookItemsBookingsTest, ContributionsBookedTwiceBesideOvertimeAreReplacedByOne)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 50}}}, {"Anna", "Nowak", true, {{3, 2000, 40}}}});
  Settings()->SetSeqNoMode(0);
  const auto contributions = [](TBookPayrollWnd& window) {
    ClickRadio(window.RBEmployerContributions);
    window.CBInternalReceipt->setChecked(false);
  };
  RunPayroll([](TBookPayrollWnd& window) {
    ClickRadio(window.RBIndividualSalaries);
    window.CBInternalReceipt->setChecked(false);
  });
  RunPayroll(contributions);
  AddTypedEntry(20, "Lista płac 03/2019", "Wynagrodzenie za nadgodziny 03.2019", Account::Wages, 300);
  Boxes.Answers = {IDYES};
  RunPayroll(contributions);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Buttons.isEmpty()) << "the same amounts: only booking them twice is asked";
  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.Accident = Currency(60); });

  Boxes.Calls.clear();
  Boxes.Answers = {ReplaceBookedAnswer};
  Questions.Shot = QStringLiteral("PayrollRebookWnd-ContributionsTwiceBesideOvertime");
  RunPayroll(contributions);
  ASSERT_EQ(Questions.Asked.size(), 1u);
  EXPECT_EQ(Questions.Asked[0].Ticked, (std::vector<bool>{true, true}));
  EXPECT_TRUE(Questions.Asked[0].ReplaceEnabled);
  EXPECT_TRUE(Message(Boxes.Calls[0].Text).contains(Utf8(LeavesItsContributionsOut)));
  // The new contributions stand where the first of those replaced stood.
  EXPECT_EQ(Standing().Entries, (std::vector<std::pair<QString, Currency>>{
                                    {Utf8("Wynagrodzenie Kowalski Jan 03.2019"), Currency(3000)},
                                    {Utf8("Wynagrodzenie Nowak Anna 03.2019"), Currency(2000)},
                                    {Utf8("Ubezp. społ. pracowników 03.2019"), Currency(100)},
                                    {Utf8("Wynagrodzenie za nadgodziny 03.2019"), Currency(300)}}));
  EXPECT_EQ(Standing().Column12, Currency(5300));
  EXPECT_EQ(Standing().Column13, Currency(100));
}

// What the user ticks is what "Zastąp" takes out, and nothing else: March's
// salaries in total booked by the program (3 000,00) beside an exact copy
// typed at 99,99; Kowalski's March raised to 3 100,00. Ticking the copy as
// well takes both out; unticking everything leaves "Zastąp" unoffered
// (greyed) until one is ticked. The keys: "Nie" has the focus and Return
// presses it, Escape answers Nie too, Alt+Z is "Zastąp", Tab runs down the
// tick boxes to the buttons; the boxes' entry texts get no Alt letter.
TEST_F(BookItemsBookingsTest, TheUserChoosesWhatZastapTakesOut)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 50}}}});
  Settings()->SetSeqNoMode(0);
  const auto total = [](TBookPayrollWnd& window) {
    ClickRadio(window.RBTotalSalaries);
    window.CBInternalReceipt->setChecked(false);
  };
  RunPayroll(total);
  AddTypedEntry(20, "Lista płac 03/2019", "Wynagrodzenia 03.2019", Account::Wages, 99.99);
  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.GrossSalary = Currency(3100); });

  // Return on the focused "Nie", then Escape: nothing booked, nothing gone.
  InstallMnemonicAssigner();
  for (const bool escape : {false, true}) {
    Boxes.PressReturn = !escape;
    Boxes.PressEscape = escape;
    Questions.Ticking.push_back([](TPayrollRebookWnd& question) {
      EXPECT_EQ(question.focusWidget(), question.BNo);
      EXPECT_EQ(CaptionMnemonic(question.BReplace->text()), QChar(u'z'));
      EXPECT_EQ(question.EntryBoxes().front()->nextInFocusChain(), question.EntryBoxes().back());
      WindowKit::ExpectOwnAltLetters(question);
      // An entry's text is no command: no letter of its date underlined.
      for (const QCheckBox* box : question.EntryBoxes())
        EXPECT_TRUE(CaptionMnemonic(box->text()).isNull()) << box->text().toStdString();
    });
    RunPayroll(total);
    EXPECT_EQ(Standing().Column12, Currency(3099.99));
  }
  Boxes.PressReturn = Boxes.PressEscape = false;

  // Nothing ticked: "Zastąp" cannot be pressed; Alt+Z does nothing, and the
  // question stays until answered.
  Questions.Ticking.push_back([](TPayrollRebookWnd& question) {
    question.EntryBoxes().front()->setChecked(false);
    EXPECT_FALSE(question.BReplace->isEnabled());
    question.EntryBoxes().back()->setChecked(true);
    EXPECT_TRUE(question.BReplace->isEnabled());
    question.EntryBoxes().front()->setChecked(true);
    question.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
    QTest::keyClick(&question, Qt::Key_Z, Qt::AltModifier);
  });
  Boxes.Answers = {IDNO};
  Boxes.Calls.clear();
  RunPayroll(total);
  ASSERT_EQ(Questions.Asked.size(), 3u);
  EXPECT_EQ(Questions.Asked.back().Ticked, (std::vector<bool>{true, false}));
  // Alt+Z pressed "Zastąp" with both ticked: the copy went too.
  EXPECT_EQ(Standing().Entries,
            (std::vector<std::pair<QString, Currency>>{{QStringLiteral("Wynagrodzenia 03.2019"), Currency(3100)}}));
  EXPECT_EQ(Boxes.Answers.size(), 1u) << "the question was answered by Alt+Z, not by the script";
  RemoveMnemonicAssigner();
}

// Entries written before the program kept the title it gave have no mark:
// the booking's own wording on the month's own page is still taken as the
// program's, unless entries of one title hold different amounts (which of
// them the booking wrote the book does not tell: none is ticked).
TEST_F(BookItemsBookingsTest, UnmarkedLookAlikesAreTickedOnlyWhereNothingSpeaksAgainstThem)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 50}}}});
  Settings()->SetSeqNoMode(0);
  const auto contributions = [](TBookPayrollWnd& window) {
    ClickRadio(window.RBEmployerContributions);
    window.CBInternalReceipt->setChecked(false);
  };
  AddTypedEntry(15, "DRA 03/2019", "Ubezp. społ. pracowników 03.2019", Account::OtherExpenses, 40);
  AddTypedEntry(16, "DRA 03/2019", "Ubezp. społ. pracowników 03.2019", Account::OtherExpenses, 40);
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(contributions);
  ASSERT_EQ(Questions.Asked.size(), 1u);
  // Of equal copies without the title kept, only the first may be the
  // booking's: the second may have been typed, and "Tak" would leave the
  // month three times.
  EXPECT_EQ(Questions.Asked[0].Ticked, (std::vector<bool>{true, false}));
  const auto question = std::find_if(Boxes.Calls.begin(), Boxes.Calls.end(), [](const auto& call) {
    return call.Caption.startsWith(Utf8("Księgowanie płac"));
  });
  ASSERT_NE(question, Boxes.Calls.end());
  EXPECT_TRUE(Message(question->Text).contains(Utf8("więc ten miesiąc będzie zaksięgowany w księdze trzy razy")))
      << question->Text.toStdString();
  EXPECT_EQ(Standing().Column13, Currency(90));

  AddTypedEntry(17, "DRA 03/2019", "Ubezp. społ. pracowników 03.2019", Account::OtherExpenses, 45);
  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.Accident = Currency(60); });
  Boxes.Answers = {IDNO};
  RunPayroll(contributions);
  ASSERT_EQ(Questions.Asked.size(), 2u);
  // The program's own 50,00 is ticked (it carries the title it gave); the
  // copy of 40,00 left beside it and the typed 45,00 of its title are not.
  EXPECT_EQ(Questions.Asked[1].Ticked, (std::vector<bool>{true, false, false}));
}

// A booking written before the program kept the titles it gave (no mark,
// 40,00) booked a second time with Tak (marked, 40,00): both hold one
// amount, so both are ticked, and "Zastąp" after the accident contribution
// went to 60,00 leaves 60,00 alone.
TEST_F(BookItemsBookingsTest, AnOldBookingBookedAgainIsReplacedWithTheNewOne)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 40}}}});
  Settings()->SetSeqNoMode(0);
  const auto contributions = [](TBookPayrollWnd& window) {
    ClickRadio(window.RBEmployerContributions);
    window.CBInternalReceipt->setChecked(false);
  };
  AddTypedEntry(15, "DRA 03/2019", "Ubezp. społ. pracowników 03.2019", Account::OtherExpenses, 40);
  Boxes.Answers = {IDYES};
  RunPayroll(contributions);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Buttons.isEmpty());
  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.Accident = Currency(60); });
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(contributions);
  ASSERT_EQ(Questions.Asked.size(), 1u);
  EXPECT_EQ(Questions.Asked[0].Ticked, (std::vector<bool>{true, true}));
  EXPECT_EQ(Standing().Entries, (std::vector<std::pair<QString, Currency>>{
                                    {Utf8("Ubezp. społ. pracowników 03.2019"), Currency(60)}}));
}

// The title the booking gave stays with the entry in the stored book: after
// the book is saved and read again, the contributions booked under the
// typed title "ZUS pracodawcy" are still the program's own.
TEST_F(BookItemsBookingsTest, TheTitleTheBookingGaveIsStoredWithTheEntry)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 50}}}});
  Settings()->SetSeqNoMode(0);
  RunPayroll([](TBookPayrollWnd& window) {
    ClickRadio(window.RBEmployerContributions);
    window.ETitle->setText(Utf8("ZUS pracodawcy"));
    window.CBInternalReceipt->setChecked(false);
  });
  Frame().SaveBook();
  TBook stored;
  stored.Id = Frame().Book()->Id;
  stored.Load(0);
  const Zkdataspace::TBookItemsList& march = *stored.Months->FindMonth(3)->Items;
  ASSERT_EQ(march.GetCount(), 2);
  EXPECT_EQ(march.GetItem(1)->PayrollTitle.AsString(), Utf8("ZUS pracodawcy"));
  EXPECT_TRUE(march.GetItem(0)->PayrollTitle.AsString().isEmpty()) << "an entry the booking did not write";
}

// "Zastąp" books in place of what it takes out, and the note under the
// question says so before it acts. March 2019 as in the table above
// (Kowalski 3 000,00 / 50,00 and Nowak 2 000,00 / 40,00 booked by the
// program, then Kowalski 3 100,00 / 60,00):
// - each employee's salary with Nowak's own entry unticked: Kowalski's
//   3 100,00 is booked, hers stays and is not booked again: 3 100,00 +
//   2 000,00 = 5 100,00, what the list gives;
// - the contributions booked twice (Tak), one of the program's own DRA
//   unticked: the one ticked goes, 100,00 is booked beside the 90,00 left:
//   190,00, and the note names the 90,00 and the 190,00 against 100,00;
// - the own DRA unticked and a copy typed at 99,99 ticked: the copy goes,
//   100,00 is booked beside the 90,00: 190,00, told the same way.
struct TInPlaceCase {
  const char* Name;
  bool Contributions;
  bool BookedTwice;
  bool TypedCopy;
  std::vector<bool> Ticks;  // as the user leaves them
  const char* Note;
  double Column12, Column13;
};

void PrintTo(const TInPlaceCase& row, std::ostream* out) { *out << row.Name; }

const TInPlaceCase InPlaceCases[] = {
    {"OwnSalaryUnticked", false, false, false, {true, false},
     "„Zastąp” usunie zaznaczone pozycje i zaksięguje w ich miejsce wynagrodzenia: Kowalski Jan: 3 100,00 zł.\n"
     "Pozycje niezaznaczone zostaną w księdze, a wynagrodzeń w nich zaksięgowanych „Zastąp” nie zaksięguje ponownie: "
     "Nowak Anna.\n"
     "Po „Zastąp” wynagrodzenia w kolumnie 12 na stronie marzec 2019 (pozycje za ten miesiąc, które na niej zostaną, i nowe) "
     "wyniosą razem 5 100,00 zł; według listy płac za 03.2019: 5 100,00 zł.",
     5100, 90},
    {"OwnDraUnticked", true, true, false, {true, false},
     "„Zastąp” usunie zaznaczone pozycje i zaksięguje w ich miejsce jedną, na 100,00 zł.\n"
     "Obok nowej pozycji zostaną w księdze te niezaznaczone pozycje, które zapisało księgowanie płac, więc ten miesiąc "
     "będzie w niej zaksięgowany dwa razy:\n"
     "31.03.2019: DRA 03/2019 – Ubezp. społ. pracowników 03.2019, 90,00 zł\n"
     "Po „Zastąp” składki w kolumnie 13 na stronie marzec 2019 (pozycje za ten miesiąc, które na niej zostaną, i nowe) wyniosą "
     "razem 190,00 zł; według listy płac za 03.2019: 100,00 zł.",
     5000, 190},
    {"TypedCopyTickedInstead", true, false, true, {false, true},
     "„Zastąp” usunie zaznaczone pozycje i zaksięguje w ich miejsce jedną, na 100,00 zł.\n"
     "Obok nowej pozycji zostaną w księdze te niezaznaczone pozycje, które zapisało księgowanie płac, więc ten miesiąc "
     "będzie w niej zaksięgowany dwa razy:\n"
     "31.03.2019: DRA 03/2019 – Ubezp. społ. pracowników 03.2019, 90,00 zł\n"
     "Po „Zastąp” składki w kolumnie 13 na stronie marzec 2019 (pozycje za ten miesiąc, które na niej zostaną, i nowe) wyniosą "
     "razem 190,00 zł; według listy płac za 03.2019: 100,00 zł.",
     5000, 190},
};

class PayrollInPlaceTest : public BookItemsBookingsTest, public testing::WithParamInterface<TInPlaceCase> {};

TEST_P(PayrollInPlaceTest, ZastapBooksOnlyWhatItTakesOut)
{
  const TInPlaceCase& row = GetParam();
  StoreMarchStaff();
  const auto each = Chosen(TChosen::Each);
  const auto dra = Chosen(TChosen::Contributions);
  RunPayroll(each);
  RunPayroll(dra);
  if (row.BookedTwice) {
    Boxes.Answers = {IDYES};
    RunPayroll(dra);
  }
  if (row.TypedCopy)
    AddTypedEntry(25, "DRA 03/2019", "Ubezp. społ. pracowników 03.2019", Account::OtherExpenses, 99.99);
  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) {
    march.GrossSalary = Currency(3100);
    march.Accident = Currency(60);
  });
  Boxes.Calls.clear();
  Questions.Asked.clear();
  Questions.Ticking.push_back([&row](TPayrollRebookWnd& question) {
    ASSERT_EQ(question.EntryBoxes().size(), row.Ticks.size());
    for (std::size_t i = 0; i < row.Ticks.size(); ++i) question.EntryBoxes()[i]->setChecked(row.Ticks[i]);
  });
  Boxes.Answers = {ReplaceBookedAnswer};
  if (QString::fromUtf8(row.Name) == QStringLiteral("OwnDraUnticked"))
    Questions.Shot = QStringLiteral("PayrollRebookWnd-OwnEntryLeftBeside");
  RunPayroll(row.Contributions ? dra : each);
  ASSERT_EQ(Questions.Asked.size(), 1u);
  EXPECT_EQ(Message(Questions.Asked[0].AnsweredNote), Utf8(row.Note));
  EXPECT_EQ(BookColumns(), std::make_pair(Currency(row.Column12), Currency(row.Column13)));
  if (!row.Contributions) {
    EXPECT_EQ(Standing().Entries, (std::vector<std::pair<QString, Currency>>{
                                      {Utf8("Wynagrodzenie Kowalski Jan 03.2019"), Currency(3100)},
                                      {Utf8("Wynagrodzenie Nowak Anna 03.2019"), Currency(2000)},
                                      {Utf8("Ubezp. społ. pracowników 03.2019"), Currency(90)}}))
        << "his new entry stands where his old one stood; hers stays, not booked again";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PayrollInPlaceTest, testing::ValuesIn(InPlaceCases),
                         [](const testing::TestParamInfo<TInPlaceCase>& info) { return info.param.Name; });

// A month booked in one form (each employee's salary, or in total) for
// just what the list gives is offered the other form: the question ticks
// the entries and "Zastąp" replaces them with the other form (Kowalski
// 3 000,00 and Nowak 2 000,00: two entries, or one of 5 000,00).
TEST_F(BookItemsBookingsTest, TheFormChangesWhereTheAmountsAreEqual)
{
  StoreMarchStaff();
  const auto wages = [](bool each) { return Chosen(each ? TChosen::Each : TChosen::Total); };
  RunPayroll(wages(true));
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(wages(false));
  ASSERT_EQ(Questions.Asked.size(), 1u) << "not the short question: the form changes";
  EXPECT_EQ(Questions.Asked[0].Ticked, (std::vector<bool>{true, true}));
  EXPECT_EQ(Standing().Entries,
            (std::vector<std::pair<QString, Currency>>{{QStringLiteral("Wynagrodzenia 03.2019"), Currency(5000)}}));

  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(wages(true));
  ASSERT_EQ(Questions.Asked.size(), 2u);
  EXPECT_EQ(Questions.Asked[1].Ticked, (std::vector<bool>{true}));
  EXPECT_EQ(Standing().Entries, (std::vector<std::pair<QString, Currency>>{
                                    {Utf8("Wynagrodzenie Kowalski Jan 03.2019"), Currency(3000)},
                                    {Utf8("Wynagrodzenie Nowak Anna 03.2019"), Currency(2000)}}));
}

// The payroll's warning and the booking's question read the month the same
// way: an entry the question ticks is named in the warning as the
// booking's, with what the list gives; one it lists apart is named apart.
// March 2019 as above; then:
// - ContributionsCopy: "DRA 03/2019 – Ubezp. społ. pracowników 03.2019"
//   typed at 99,99 beside the program's 90,00, Kowalski's accident
//   contribution raised to 60,00: the 90,00 against 100,00, the 99,99
//   apart; "Zastąp" leaves 100,00 + 99,99 = 199,99 in column 13;
// - CopyOnAnotherPage: March's DRA typed on April's page (90,00): apart;
//   "Zastąp" 100,00 + 90,00 = 190,00;
// - FormerName: Nowak renamed Nowak-Lis with her March 2 050,00, booked
//   again per employee with "Zastąp" under the new name, then typed 250,00
//   under her former name and 111,00 under the new one, her March raised
//   to 2 100,00: her 2 050,00 against 2 100,00, both typed lines apart;
//   "Zastąp" leaves
//   3 000,00 + 2 100,00 + 250,00 + 111,00 = 5 461,00;
// - NameBack: her March booked as "Lis Anna", she is "Nowak" again, a line
//   typed under "Nowak-Lis Anna" (a name she had) 111,00, her March lowered
//   to 1 950,00, booked in total: "Lis Anna" 2 000,00 against 1 950,00,
//   the 111,00 apart; "Zastąp" leaves 3 000,00 + 1 950,00 + 111,00 =
//   5 061,00.
enum class TAgreeRow { ContributionsCopy, CopyOnAnotherPage, FormerName, NameBack };

struct TAgreeCase {
  const char* Name;
  TAgreeRow Row;
  // The entries the warning names, each by a part of its line, as the
  // booking's or apart.
  std::vector<std::pair<const char*, bool>> Named;
  double Column12, Column13;
};

void PrintTo(const TAgreeCase& row, std::ostream* out) { *out << row.Name; }

const TAgreeCase AgreeCases[] = {
    {"ContributionsCopy", TAgreeRow::ContributionsCopy,
     {{"Ubezp. społ. pracowników 03.2019, 90,00 zł", true}, {"Ubezp. społ. pracowników 03.2019, 99,99 zł", false}},
     5000, 199.99},
    {"CopyOnAnotherPage", TAgreeRow::CopyOnAnotherPage,
     {{"31.03.2019: DRA 03/2019 – Ubezp. społ. pracowników 03.2019, 90,00 zł", true},
      {"10.04.2019: DRA 03/2019 – Ubezp. społ. pracowników 03.2019, 90,00 zł", false}},
     5000, 190},
    {"FormerName", TAgreeRow::FormerName,
     {{"Wynagrodzenie Nowak-Lis Anna 03.2019, 2 050,00 zł", true},
      {"Wynagrodzenie Nowak Anna 03.2019, 250,00 zł", false},
      {"Wynagrodzenie Nowak-Lis Anna 03.2019, 111,00 zł", false}},
     5461, 90},
    {"NameBack", TAgreeRow::NameBack,
     {{"Wynagrodzenie Lis Anna 03.2019, 2 000,00 zł", true}, {"Wynagrodzenie Nowak-Lis Anna 03.2019, 111,00 zł", false}},
     5061, 90},
};

class PayrollWarningAgreesTest : public BookItemsBookingsTest, public testing::WithParamInterface<TAgreeCase> {};

TEST_P(PayrollWarningAgreesTest, TheWarningNamesWhatTheQuestionTicks)
{
  const TAgreeCase& row = GetParam();
  StoreMarchStaff();
  const auto wages = [](bool each) { return Chosen(each ? TChosen::Each : TChosen::Total); };
  const auto dra = Chosen(TChosen::Contributions);
  if (row.Row == TAgreeRow::NameBack) RenameSecond("Lis", {"Nowak Anna"});
  RunPayroll(wages(true));
  RunPayroll(dra);
  std::function<void(Zkdataspace::TEmployeeContributionMonth&)> change;
  int changed = 0;
  bool contributions = false;
  bool each = true;
  switch (row.Row) {
  case TAgreeRow::ContributionsCopy:
    AddTypedEntry(25, "DRA 03/2019", "Ubezp. społ. pracowników 03.2019", Account::OtherExpenses, 99.99);
    [[fallthrough]];
  case TAgreeRow::CopyOnAnotherPage:
    if (row.Row == TAgreeRow::CopyOnAnotherPage)
      AddTypedOnPage(4, 10, "DRA 03/2019", "Ubezp. społ. pracowników 03.2019", Account::OtherExpenses, 90);
    contributions = true;
    change = [](Zkdataspace::TEmployeeContributionMonth& march) { march.Accident = Currency(60); };
    break;
  case TAgreeRow::FormerName:
    RenameSecond("Nowak-Lis", {"Nowak Anna"});
    ChangeStoredMonth(1, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.GrossSalary = Currency(2050); });
    Boxes.Answers = {ReplaceBookedAnswer};
    RunPayroll(wages(true));
    AddTypedEntry(26, "Lista płac 03/2019", "Wynagrodzenie Nowak Anna 03.2019", Account::Wages, 250);
    AddTypedEntry(27, "Lista płac 03/2019", "Wynagrodzenie Nowak-Lis Anna 03.2019", Account::Wages, 111);
    changed = 1;
    change = [](Zkdataspace::TEmployeeContributionMonth& march) { march.GrossSalary = Currency(2100); };
    break;
  case TAgreeRow::NameBack:
    RenameSecond("Nowak", {"Lis Anna", "Nowak-Lis Anna"});
    AddTypedEntry(27, "Lista płac 03/2019", "Wynagrodzenie Nowak-Lis Anna 03.2019", Account::Wages, 111);
    changed = 1;
    each = false;
    change = [](Zkdataspace::TEmployeeContributionMonth& march) { march.GrossSalary = Currency(1950); };
    break;
  }
  Frame().SaveBook();

  // The warning, as the payroll window's save reads the change.
  Zkdataspace::TPayroll payroll;
  payroll.Id = 1;
  payroll.Load(0);
  const Zkdataspace::TPayrollChange taken(payroll);
  change(*Zkdataspace::FindEmployeeContributionMonth(
      payroll.Employees->GetItem(changed)->Salary->Years->FindYear(2019)->Months, 3));
  const std::vector<Zkdataspace::TStalePayrollEntry> stale = Zkdataspace::FindStalePayrollEntries(taken);
  ChangeStoredMonth(changed, 3, change);

  Boxes.Calls.clear();
  Questions.Asked.clear();
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(contributions ? dra : wages(each));
  ASSERT_EQ(Questions.Asked.size(), 1u);
  const TestSupport::TRebookQuestionAnswers::TAsked& asked = Questions.Asked[0];
  std::vector<std::pair<QString, bool>> named;
  for (const Zkdataspace::TStalePayrollEntry& entry : stale) {
    if (entry.Missing) continue;
    const QString line = Message(DateToScreenStr(entry.Date) + QStringLiteral(": ") + entry.Document +
                                 QStringLiteral(" – ") + entry.Description + QStringLiteral(", ") +
                                 MoneyText(entry.Booked) + QStringLiteral(" zł"));
    const bool own = !entry.Untraced && !entry.Unnamed;
    named.emplace_back(line, own);
    if (own) {
      EXPECT_FALSE(entry.Now.IsZero()) << "the booking's own is named with what the list gives";
    }
    // The question lists it, ticked where the warning names it as the
    // booking's.
    const auto listed = std::find_if(asked.Entries.begin(), asked.Entries.end(),
                                     [&line](const QString& entryLine) { return Message(entryLine).startsWith(line); });
    ASSERT_NE(listed, asked.Entries.end()) << line.toStdString();
    EXPECT_EQ(asked.Ticked[static_cast<std::size_t>(listed - asked.Entries.begin())], own) << line.toStdString();
  }
  ASSERT_EQ(named.size(), row.Named.size());
  for (std::size_t i = 0; i < named.size(); ++i) {
    EXPECT_TRUE(named[i].first.contains(Utf8(row.Named[i].first))) << named[i].first.toStdString();
    EXPECT_EQ(named[i].second, row.Named[i].second) << named[i].first.toStdString();
  }
  EXPECT_EQ(BookColumns(), std::make_pair(Currency(row.Column12), Currency(row.Column13)));
}

INSTANTIATE_TEST_SUITE_P(Cases, PayrollWarningAgreesTest, testing::ValuesIn(AgreeCases),
                         [](const testing::TestParamInfo<TAgreeCase>& info) { return info.param.Name; });

// An entry the booking wrote and the user retitled since is no longer one
// the program can show it wrote: listed unticked with the month's document
// under a title no booking gives, and left unless ticked. March as above;
}  // namespace

namespace {

// A March that stands twice in the book, as the booking meets it again.
// March 2019 as above (Kowalski 3 000,00 / 50,00, Nowak 2 000,00 / 40,00,
// so 5 000,00 and 90,00); then Kowalski raised to 3 100,00 / 60,00: the
// list gives 5 100,00 and 100,00. Rows, each booked per employee, in total
// and the contributions, answered "Zastąp":
// - UntitledThenYes: March as the booking wrote it before the program
//   kept its titles (its own lines, no title kept), booked again with Tak
//   (ticked, so the program's own): they keep their titles as the
//   booking's, in the stored book too, and booking once more ticks every
//   entry and offers "Zastąp": per employee 3 000 + 2 000 + 3 100 + 2 000
//   become 3 100 + 2 000 = 5 100; in total 5 000 + 5 100 become 5 100;
//   the contributions 90 + 100 become 100.
// - LookAlikeBeside: March as written before titles were kept, then a
//   look-alike typed and saved beside it (Nowak's 250,00, a total of
//   99,99, a DRA of 99,99): the line written first (Nowak's 2 000,00, the
//   total's 5 000,00, the DRA's 90,00) is probably the booking's, listed
//   unticked with the list's amount beside it (2 000,00, 5 100,00,
//   100,00); the look-alike apart. The warning names them so. The user
//   ticks the probable one: per employee (Kowalski's 3 000,00 alone of
//   his, ticked) 3 100 + 2 000 + 250 = 5 350; in total 5 100 + 99,99 =
//   5 199,99; the contributions 100 + 99,99 = 199,99.
// - OtherMonthOnPage: March booked by the program, February's list typed
//   on March's page (30.03: "Lista płac 02/2019 – Wynagrodzenia 02.2019"
//   77,00, "DRA 02/2019 – Ubezp. społ. pracowników 02.2019" 7,00): not
//   listed, and not March's: the page holds 3 100 + 2 000 + 77 = 5 177
//   both ways (100 + 7 = 107), the note speaks of March's 5 100 (100).
// In every row the note's sum is what March's page holds of March after
// "Zastąp".
enum class TTwiceRow { UntitledThenYes, LookAlikeBeside, OtherMonthOnPage };

struct TTwiceCase {
  TTwiceRow Row;
  TRebookKind Kind;
  // The entries listed at last, each by a part of its line, ticked at
  // first or not.
  std::vector<std::pair<const char*, bool>> Listed;
  // March's page's column booked, after "Zastąp".
  double Page;
};

std::ostream& operator<<(std::ostream& out, const TTwiceCase& row)
{
  return out << static_cast<int>(row.Row) << '/' << static_cast<int>(row.Kind);
}

const char* const JanNew = "Lista płac 03/2019 – Wynagrodzenie Kowalski Jan 03.2019, 3 100,00 zł";
const char* const TotalNew = "Lista płac 03/2019 – Wynagrodzenia 03.2019, 5 100,00 zł";
const char* const DraNew = "DRA 03/2019 – Ubezp. społ. pracowników 03.2019, 100,00 zł";

const TTwiceCase TwiceCases[] = {
    {TTwiceRow::UntitledThenYes, TRebookKind::PerEmployee,
     {{JanMarch, true}, {AnnaMarch, true}, {JanNew, true}, {AnnaMarch, true}}, 5100},
    {TTwiceRow::UntitledThenYes, TRebookKind::InTotal, {{MarchTotal, true}, {TotalNew, true}}, 5100},
    {TTwiceRow::UntitledThenYes, TRebookKind::Contributions, {{MarchDra, true}, {DraNew, true}}, 100},
    {TTwiceRow::LookAlikeBeside, TRebookKind::PerEmployee,
     {{JanMarch, true}, {"Wynagrodzenie Nowak Anna 03.2019, 2 000,00 zł; według listy płac: 2 000,00 zł", false},
      {TypedAnna, false}},
     5350},
    {TTwiceRow::LookAlikeBeside, TRebookKind::InTotal,
     {{"Wynagrodzenia 03.2019, 5 000,00 zł; według listy płac: 5 100,00 zł", false},
      {"Wynagrodzenia 03.2019, 99,99 zł", false}},
     5199.99},
    {TTwiceRow::LookAlikeBeside, TRebookKind::Contributions,
     {{"Ubezp. społ. pracowników 03.2019, 90,00 zł; według listy płac: 100,00 zł", false},
      {"Ubezp. społ. pracowników 03.2019, 99,99 zł", false}},
     199.99},
    {TTwiceRow::OtherMonthOnPage, TRebookKind::PerEmployee, {{JanMarch, true}, {AnnaMarch, true}}, 5177},
    {TTwiceRow::OtherMonthOnPage, TRebookKind::InTotal, {{MarchTotal, true}}, 5177},
    {TTwiceRow::OtherMonthOnPage, TRebookKind::Contributions, {{MarchDra, true}}, 107},
};

class PayrollMonthTwiceTest : public BookItemsBookingsTest, public testing::WithParamInterface<TTwiceCase> {
protected:
  // March's booking of the kind as the booking wrote it before titles
  // were kept: its own lines, dated 31.03, stored.
  void StoreUntitledMarch(TRebookKind kind)
  {
    if (kind == TRebookKind::PerEmployee) {
      AddTypedEntry(31, "Lista płac 03/2019", "Wynagrodzenie Kowalski Jan 03.2019", Account::Wages, 3000);
      AddTypedEntry(31, "Lista płac 03/2019", "Wynagrodzenie Nowak Anna 03.2019", Account::Wages, 2000);
    } else if (kind == TRebookKind::InTotal) {
      AddTypedEntry(31, "Lista płac 03/2019", "Wynagrodzenia 03.2019", Account::Wages, 5000);
    } else {
      AddTypedEntry(31, "DRA 03/2019", "Ubezp. społ. pracowników 03.2019", Account::OtherExpenses, 90);
    }
    Frame().SaveBook();
  }
  static void Raise(Zkdataspace::TEmployeeContributionMonth& march)
  {
    march.GrossSalary = Currency(3100);
    march.Accident = Currency(60);
  }
};

TEST_P(PayrollMonthTwiceTest, BookingAgainOffersZastapAndTheNoteIsWhatThePageHolds)
{
  const TTwiceCase& row = GetParam();
  StoreMarchStaff();
  const bool contributions = row.Kind == TRebookKind::Contributions;
  const auto booking = Chosen(row.Kind == TRebookKind::PerEmployee ? TChosen::Each
                              : row.Kind == TRebookKind::InTotal  ? TChosen::Total
                                                                  : TChosen::Contributions);
  std::vector<Zkdataspace::TStalePayrollEntry> stale;
  switch (row.Row) {
  case TTwiceRow::UntitledThenYes: {
    StoreUntitledMarch(row.Kind);
    ChangeStoredMonth(0, 3, Raise);
    Boxes.Answers = {IDYES};
    RunPayroll(booking);
    ASSERT_EQ(Questions.Asked.size(), 1u);
    EXPECT_TRUE(std::all_of(Questions.Asked[0].Ticked.begin(), Questions.Asked[0].Ticked.end(), std::identity()));
    // Read again as a restart reads it: every payroll line of March's
    // page is the booking's.
    TBook stored;
    stored.Id = Frame().Book()->Id;
    stored.Load(0);
    const Zkdataspace::TBookItemsList& march = *stored.Months->FindMonth(3)->Items;
    int payroll = 0;
    for (int i = 0; i < march.GetCount(); ++i) {
      const TBookItem* entry = march.GetItem(i);
      if (static_cast<std::uint32_t>(entry->Account) == Account::Sales) continue;
      ++payroll;
      EXPECT_EQ(entry->PayrollTitle.AsString(), entry->EventDescription.AsString());
    }
    EXPECT_EQ(payroll, row.Kind == TRebookKind::PerEmployee ? 4 : 2);
    break;
  }
  case TTwiceRow::LookAlikeBeside: {
    StoreUntitledMarch(row.Kind);
    if (row.Kind == TRebookKind::PerEmployee)
      AddTypedEntry(25, "Lista płac 03/2019", "Wynagrodzenie Nowak Anna 03.2019", Account::Wages, 250);
    else if (row.Kind == TRebookKind::InTotal)
      AddTypedEntry(25, "Lista płac 03/2019", "Wynagrodzenia 03.2019", Account::Wages, 99.99);
    else
      AddTypedEntry(25, "DRA 03/2019", "Ubezp. społ. pracowników 03.2019", Account::OtherExpenses, 99.99);
    Frame().SaveBook();
    // The warning, as the payroll window's save reads the raise.
    stale = StaleAfter(0, 3, Raise);
    ChangeStoredMonth(0, 3, Raise);
    if (contributions) Questions.Shot = QStringLiteral("PayrollRebookWnd-ProbablyTheBookings");
    // The user ticks the line probably the booking's.
    Questions.Ticking.push_back([&row](TPayrollRebookWnd& question) {
      question.EntryBoxes()[row.Kind == TRebookKind::PerEmployee ? 1 : 0]->setChecked(true);
    });
    break;
  }
  case TTwiceRow::OtherMonthOnPage:
    RunPayroll(booking);
    if (contributions)
      AddTypedEntry(30, "DRA 02/2019", "Ubezp. społ. pracowników 02.2019", Account::OtherExpenses, 7);
    else
      AddTypedEntry(30, "Lista płac 02/2019", "Wynagrodzenia 02.2019", Account::Wages, 77);
    ChangeStoredMonth(0, 3, Raise);
    break;
  }

  Boxes.Calls.clear();
  Questions.Asked.clear();
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(booking);
  ASSERT_EQ(Questions.Asked.size(), 1u) << (Boxes.Calls.empty() ? std::string() : Boxes.Calls[0].Text.toStdString());
  const TestSupport::TRebookQuestionAnswers::TAsked& asked = Questions.Asked[0];
  ASSERT_EQ(asked.Entries.size(), row.Listed.size()) << Boxes.Calls[0].Text.toStdString();
  for (std::size_t i = 0; i < row.Listed.size(); ++i) {
    const QString line = Message(asked.Entries.at(static_cast<qsizetype>(i)));
    EXPECT_TRUE(line.contains(Utf8(row.Listed[i].first))) << line.toStdString();
    EXPECT_EQ(asked.Ticked[i], row.Listed[i].second) << line.toStdString();
  }
  // The note's sum is what the page then holds of March: February's line
  // typed on it is February's.
  const Currency page = contributions ? PageColumns().second : PageColumns().first;
  EXPECT_EQ(page, Currency(row.Page));
  const Currency march =
      row.Row == TTwiceRow::OtherMonthOnPage ? page - Currency(contributions ? 7 : 77) : page;
  EXPECT_TRUE(Message(asked.AnsweredNote).contains(Utf8("wyniosą razem ") + Message(MoneyText(march)) + Utf8(" zł")))
      << asked.AnsweredNote.toStdString();

  if (row.Row != TTwiceRow::LookAlikeBeside) return;
  // The question and the warning both name the first line as probably the
  // booking's, with the list's amount; the look-alike apart, for what it is.
  EXPECT_TRUE(Message(Boxes.Calls[0].Text).contains(Utf8("prawdopodobnie zapisane przez nie")));
  std::vector<const Zkdataspace::TStalePayrollEntry*> probable;
  std::vector<const Zkdataspace::TStalePayrollEntry*> apart;
  for (const Zkdataspace::TStalePayrollEntry& entry : stale) {
    if (entry.Probable) probable.push_back(&entry);
    if (entry.Unwritten && !entry.Probable) apart.push_back(&entry);
  }
  ASSERT_EQ(probable.size(), 1u);
  EXPECT_EQ(probable[0]->Booked, Currency(row.Kind == TRebookKind::PerEmployee ? 2000 : contributions ? 90 : 5000));
  EXPECT_EQ(probable[0]->Now, Currency(row.Kind == TRebookKind::PerEmployee ? 2000 : contributions ? 100 : 5100));
  ASSERT_EQ(apart.size(), 1u);
  EXPECT_EQ(apart[0]->Booked, Currency(row.Kind == TRebookKind::PerEmployee ? 250 : 99.99));
  EXPECT_EQ(apart[0]->Why, Zkdataspace::TLookAlikeVerdict::OtherAmounts);
}

std::string TwiceCaseName(const testing::TestParamInfo<TTwiceCase>& info)
{
  static const char* const rows[] = {"UntitledThenYes", "LookAlikeBeside", "OtherMonthOnPage"};
  static const char* const kinds[] = {"PerEmployee", "InTotal", "Contributions"};
  return std::string(rows[static_cast<int>(info.param.Row)]) + kinds[static_cast<int>(info.param.Kind)];
}

INSTANTIATE_TEST_SUITE_P(Rows, PayrollMonthTwiceTest, testing::ValuesIn(TwiceCases), TwiceCaseName);

// March booked per employee twice (Tak): Kowalski's and Nowak's salaries
// each stand twice. Kowalski raised to 3 100,00; "Zastąp" with one of his
// entries ticked and the other left: his stays and is not booked again,
// Nowak's both go and she is booked once: 3 000 + 2 000 = 5 000 on the
// page, as the note says beforehand.
TEST_F(BookItemsBookingsTest, AnEmployeeWithOneEntryLeftIsNotBookedAgain)
{
  StoreMarchStaff();
  const auto each = Chosen(TChosen::Each);
  RunPayroll(each);
  Boxes.Answers = {IDYES};
  RunPayroll(each);
  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.GrossSalary = Currency(3100); });
  Questions.Asked.clear();
  Questions.Ticking.push_back([](TPayrollRebookWnd& question) {
    ASSERT_EQ(question.Ticks(), (std::vector<bool>{true, true, true, true}));
    question.EntryBoxes()[2]->setChecked(false);
  });
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(each);
  ASSERT_EQ(Questions.Asked.size(), 1u);
  EXPECT_EQ(Message(Questions.Asked[0].AnsweredNote),
            Utf8("„Zastąp” usunie zaznaczone pozycje i zaksięguje w ich miejsce wynagrodzenia: Nowak Anna: 2 000,00 "
                 "zł.\nPozycje niezaznaczone zostaną w księdze, a wynagrodzeń w nich zaksięgowanych „Zastąp” nie "
                 "zaksięguje ponownie: Kowalski Jan.\nPo „Zastąp” wynagrodzenia w kolumnie 12 na stronie marzec 2019 "
                 "(pozycje za ten miesiąc, które na niej zostaną, i nowe) wyniosą razem 5 000,00 zł; według listy płac za 03.2019: "
                 "5 100,00 zł."));
  // Her new entry stands where her first one stood, before his second.
  EXPECT_EQ(Standing().Entries, (std::vector<std::pair<QString, Currency>>{
                                    {Utf8("Wynagrodzenie Nowak Anna 03.2019"), Currency(2000)},
                                    {Utf8("Wynagrodzenie Kowalski Jan 03.2019"), Currency(3000)}}));
  EXPECT_EQ(PageColumns().first, Currency(5000));
}

// ---- what the month holds, in place, how many times -------------------------------

// The look-alike of March's contributions beside a rent in column 13
// (400,00, "FV 7/2019"), with the contributions the booking wrote before
// (80,00 under its title, kept) or without; the list gives 50,00 + 40,00 =
// 90,00 now.
enum class TLookAlikeKind {
  Typed,    // "DRA 03/2019", "Fundusz Pracy za 03/2019", 65,31, typed by the user
  Wording,  // "DRA 03/2019", the booking's title, 65,31, no title kept
  Titled,   // "DRA 03/2019", "Fundusz Pracy za 03/2019", 65,31, booked under that typed title (kept)
};

struct TLookAlikeCase {
  TLookAlikeKind Kind;
  bool Booked;
  bool TitleSaysBooked;  // "miesiąc jest już w księdze"
  bool YesDefault;
  std::vector<bool> Ticked;
  // Column 13 of March after Return (the default), and the note's sum of
  // the page after "Zastąp" with the ticks as they stand ("" for none).
  double AfterDefault;
  const char* NoteSum;
  // How many times "Tak" says the month then stands ("" where it says none).
  const char* Times;
};

std::ostream& operator<<(std::ostream& out, const TLookAlikeCase& row)
{
  return out << static_cast<int>(row.Kind) << '/' << row.Booked;
}

// By hand, the page before: rent 400,00 + 65,31 (+ 80,00 booked):
// - typed, nothing booked: not the booking's; "Tak" the default books
//   90,00 beside it: 400,00 + 65,31 + 90,00 = 555,31;
// - typed beside the booking's 80,00: the 80,00 ticked, the 65,31 apart;
//   Nie the default: 545,31; "Zastąp" leaves 65,31 + 90,00 = 155,31 of the
//   payroll's lines (the rent is not one);
// - in the booking's wording alone (a file from before titles): the
//   booking's, ticked, Nie: 465,31; "Zastąp" holds 90,00;
// - in its wording beside the 80,00 the booking wrote: a copy, apart; "Tak"
//   would leave three (80,00, 65,31 and 90,00);
// - under the typed title the booking kept: its own, ticked; beside the
//   80,00 both ticked, "Tak" three times.
const TLookAlikeCase LookAlikeCases[] = {
    {TLookAlikeKind::Typed, false, false, true, {false}, 555.31, "", ""},
    {TLookAlikeKind::Typed, true, true, false, {true, false}, 545.31, "155,31", "dwa razy"},
    {TLookAlikeKind::Wording, false, true, false, {true}, 465.31, "90,00", "dwa razy"},
    {TLookAlikeKind::Wording, true, true, false, {true, false}, 545.31, "155,31", "trzy razy"},
    {TLookAlikeKind::Titled, false, true, false, {true}, 465.31, "90,00", "dwa razy"},
    {TLookAlikeKind::Titled, true, true, false, {true, true}, 545.31, "90,00", "trzy razy"},
};

class PayrollLookAlikeTest : public BookItemsBookingsTest,
                             public testing::WithParamInterface<std::tuple<TLookAlikeCase, bool>> {};

TEST_P(PayrollLookAlikeTest, TheTitleAndDefaultSayWhatTheMonthHolds)
{
  const auto& [row, pressNo] = GetParam();
  StoreMarchStaff();
  AddTypedEntry(10, "FV 7/2019", "Czynsz za marzec", Account::OtherExpenses, 400);
  TBookItem* lookAlike = AddTypedEntry(20, "DRA 03/2019",
                                       row.Kind == TLookAlikeKind::Wording ? "Ubezp. społ. pracowników 03.2019"
                                                                           : "Fundusz Pracy za 03/2019",
                                       Account::OtherExpenses, 65.31);
  if (row.Kind == TLookAlikeKind::Titled) lookAlike->PayrollTitle = lookAlike->EventDescription.AsString();
  if (row.Booked) {
    TBookItem* own = AddTypedEntry(31, "DRA 03/2019", "Ubezp. społ. pracowników 03.2019", Account::OtherExpenses, 80);
    own->PayrollTitle = own->EventDescription.AsString();
  }
  Frame().SaveBook();
  const Currency before = PageColumns().second;
  if (pressNo)
    Boxes.Answers = {IDNO};
  else
    Boxes.PressReturn = true;
  if (!pressNo && row.Kind == TLookAlikeKind::Typed && !row.Booked)
    Questions.Shot = QStringLiteral("PayrollRebookWnd-TypedLookAlikeOnly");
  RunPayroll(Chosen(TChosen::Contributions));
  ASSERT_EQ(Questions.Asked.size(), 1u);
  const TestSupport::TMessageBoxCall& asked = Boxes.Calls.back();
  EXPECT_EQ(asked.Caption.contains(Utf8("miesiąc jest już w księdze")), row.TitleSaysBooked)
      << asked.Caption.toStdString();
  EXPECT_EQ((asked.Flags & MB_DEFBUTTON2) != 0, row.YesDefault);
  EXPECT_EQ(Questions.Asked[0].Ticked, row.Ticked);
  const QString text = Message(asked.Text);
  // The user's own line is never said to be the month's booking.
  if (!row.TitleSaysBooked) {
    EXPECT_FALSE(text.contains(Utf8("są już zaksięgowane"))) << text.toStdString();
  }
  if (*row.Times != '\0') {
    EXPECT_TRUE(text.contains(Utf8(row.Times))) << text.toStdString();
  }
  const QString note = Message(Questions.Asked[0].Note);
  if (*row.NoteSum == '\0')
    EXPECT_EQ(note, Utf8("Nic nie jest zaznaczone, więc „Zastąp” nie jest dostępne."));
  else
    EXPECT_TRUE(note.contains(Utf8("na stronie marzec 2019 (pozycje za ten miesiąc, które na niej zostaną, i nowe) wyniosą razem ") +
                              Utf8(row.NoteSum) + Utf8(" zł;")))
        << note.toStdString();
  // Nie writes nothing into the book; the default keeps it whole.
  EXPECT_EQ(PageColumns().second, pressNo ? before : Currency(row.AfterDefault));
  EXPECT_EQ(lookAlike->Deleted, false);
}

INSTANTIATE_TEST_SUITE_P(Rows, PayrollLookAlikeTest,
                         testing::Combine(testing::ValuesIn(LookAlikeCases), testing::Bool()));

// February booked on February's page (2 800,00, the program's own) and
// booked again from March's page after the raise to 3 000,00: "Zastąp"
// books the new entry where the old one stood, on February's page dated
// 28.02.2019, and the note says so beforehand; March's page gains nothing.
// With a copy of it on March's page ticked too, the entries stand on two
// pages: the new one goes to March's page, and the note says February
// loses 2 800,00 and March gains 3 000,00 - 2 800,00 = 200,00.
class PayrollInPlaceOtherPageTest : public BookItemsBookingsTest, public testing::WithParamInterface<bool> {};

TEST_P(PayrollInPlaceOtherPageTest, ZastapBooksOnThePageOfTheEntryItReplaces)
{
  const bool copyOnMarch = GetParam();
  StorePayroll({{"Jan", "Kowalski", true, {{2, 3000, 50}}}});
  Settings()->SetSeqNoMode(0);
  TBookItem* february = AddTypedOnPage(2, 28, "Lista płac 02/2019", "Wynagrodzenia 02.2019", Account::Wages, 2800);
  february->PayrollTitle = february->EventDescription.AsString();
  if (copyOnMarch) {
    TBookItem* copy = AddTypedEntry(31, "Lista płac 02/2019", "Wynagrodzenia 02.2019", Account::Wages, 2800);
    copy->PayrollTitle = copy->EventDescription.AsString();
  }
  Frame().SaveBook();
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll([](TBookPayrollWnd& window) {
    Chosen(TChosen::Total)(window);
    window.CBSrcMonth->setCurrentIndex(1);
    window.CBSrcMonth->activated(1);
    window.EBookingDay->setText(QStringLiteral("31"));
  });
  ASSERT_EQ(Questions.Asked.size(), 1u);
  const QString note = Message(Questions.Asked[0].Note);
  // As stored: the booking saved the book.
  TBook stored;
  stored.Id = Frame().Book()->Id;
  stored.Load(0);
  const Zkdataspace::TBookItemsList& febPage = *stored.Months->FindMonth(2)->Items;
  const Zkdataspace::TBookItemsList& marchPage = *stored.Months->FindMonth(3)->Items;
  const auto wages = [](const Zkdataspace::TBookItemsList& page) {
    std::vector<std::pair<TDateTime, Currency>> held;
    for (int i = 0; i < page.GetCount(); ++i)
      if (const TBookItem* entry = page.GetItem(i);
          !entry->Deleted && static_cast<std::uint32_t>(entry->Account) == Account::Wages)
        held.emplace_back(static_cast<TDateTime>(entry->EventDate), static_cast<Currency>(entry->Amount));
    return held;
  };
  using THeld = std::vector<std::pair<TDateTime, Currency>>;
  if (!copyOnMarch) {
    EXPECT_EQ(note, Utf8("„Zastąp” usunie zaznaczone pozycje i zaksięguje w ich miejsce jedną, na 3 000,00 zł.\nPo "
                         "„Zastąp” wynagrodzenia w kolumnie 12 na stronie luty 2019 (pozycje za ten miesiąc, które na niej "
                         "zostaną, i nowe) wyniosą razem 3 000,00 zł; według listy płac za 02.2019: 3 000,00 zł."));
    EXPECT_EQ(wages(febPage), (THeld{{EncodeDate(2019, 2, 28), Currency(3000)}}));
    EXPECT_EQ(wages(marchPage), THeld{});
  } else {
    EXPECT_EQ(note,
              Utf8("„Zastąp” usunie zaznaczone pozycje i zaksięguje w ich miejsce jedną, na 3 000,00 zł.\nZaznaczone "
                   "pozycje są na różnych stronach księgi, więc „Zastąp” nie zaksięguje nowej pozycji w miejscu "
                   "każdej z nich: zaksięguje ją na stronie marzec 2019, z datą 31.03.2019. W kolumnie 12: strona "
                   "luty 2019 straci 2 800,00 zł; strona marzec 2019 zyska 200,00 zł.\nPo „Zastąp” wynagrodzenia w "
                   "kolumnie 12 na stronie marzec 2019 (pozycje za ten miesiąc, które na niej zostaną, i nowe) wyniosą razem "
                   "3 000,00 zł; według listy płac za 02.2019: 3 000,00 zł."));
    EXPECT_EQ(wages(febPage), THeld{});
    EXPECT_EQ(wages(marchPage), (THeld{{EncodeDate(2019, 3, 31), Currency(3000)}}));
  }
}

INSTANTIATE_TEST_SUITE_P(CopyOnMarch, PayrollInPlaceOtherPageTest, testing::Bool());

// March from before titles were kept: her 5 000,00 written first, a
// look-alike of 250,00 after it; the list gives 5 100,00. The 5 000,00 is
// probably the booking's, the 250,00 a copy: neither is ticked, the title
// says the month is probably booked, Nie the default; "Tak" would leave
// the month three times. Ticking the 250,00 only, the note says before
// "Zastąp" that the month will stand twice, and it does: 5 000,00 +
// 5 100,00 = 10 100,00.
class PayrollProbableBesideTest : public BookItemsBookingsTest, public testing::WithParamInterface<bool> {};

TEST_P(PayrollProbableBesideTest, TheNoteSaysTheMonthWillStandTwice)
{
  const bool each = GetParam();
  StorePayroll({{"Jan", "Kowalski", true, {{3, 5100, 50}}}});
  Settings()->SetSeqNoMode(0);
  const char* title = each ? "Wynagrodzenie Kowalski Jan 03.2019" : "Wynagrodzenia 03.2019";
  AddTypedEntry(31, "Lista płac 03/2019", title, Account::Wages, 5000);
  AddTypedEntry(31, "Lista płac 03/2019", title, Account::Wages, 250);
  Frame().SaveBook();
  Boxes.PressReturn = true;
  RunPayroll(Chosen(each ? TChosen::Each : TChosen::Total));
  ASSERT_EQ(Questions.Asked.size(), 1u);
  EXPECT_EQ(Boxes.Calls.back().Caption, Utf8("Księgowanie płac: miesiąc jest prawdopodobnie już w księdze"));
  EXPECT_NE(Boxes.Calls.back().Flags & MB_DEFBUTTON3, 0);
  EXPECT_EQ(Questions.Asked[0].Ticked, (std::vector<bool>{false, false}));
  EXPECT_TRUE(Message(Boxes.Calls.back().Text)
                  .contains(Utf8("Tak: zostaną zaksięgowane obok tych pozycji, więc ten miesiąc będzie w księdze "
                                 "trzy razy")));
  EXPECT_EQ(PageColumns().first, Currency(5250)) << "the default books nothing";

  Boxes.PressReturn = false;
  Questions.Ticking.push_back([](TPayrollRebookWnd& question) { question.EntryBoxes()[1]->setChecked(true); });
  Boxes.Answers = {ReplaceBookedAnswer};
  Questions.Shot = each ? QStringLiteral("PayrollRebookWnd-ProbableLeftBeside") : QString();
  RunPayroll(Chosen(each ? TChosen::Each : TChosen::Total));
  ASSERT_EQ(Questions.Asked.size(), 2u);
  const QString twice =
      each ? Utf8("Obok nowej pozycji (Kowalski Jan) zostaną w księdze te niezaznaczone pozycje, które zapisało albo "
                  "prawdopodobnie zapisało księgowanie płac, więc wynagrodzenie tej osoby za ten miesiąc będzie w niej "
                  "zaksięgowane dwa razy:\n31.03.2019: Lista płac 03/2019 – Wynagrodzenie Kowalski Jan 03.2019, "
                  "5 000,00 zł; według listy płac: 5 100,00 zł\n")
           : Utf8("Obok nowej pozycji zostaną w księdze te niezaznaczone pozycje, które zapisało albo prawdopodobnie "
                  "zapisało księgowanie płac, więc ten miesiąc będzie w niej zaksięgowany dwa razy:\n31.03.2019: Lista "
                  "płac 03/2019 – Wynagrodzenia 03.2019, 5 000,00 zł; według listy płac: 5 100,00 zł\n");
  const QString note = Message(Questions.Asked[1].AnsweredNote);
  EXPECT_TRUE(note.contains(twice)) << note.toStdString();
  EXPECT_TRUE(note.contains(Utf8("wyniosą razem 10 100,00 zł; według listy płac za 03.2019: 5 100,00 zł.")))
      << note.toStdString();
  EXPECT_EQ(PageColumns().first, Currency(10100));
}

INSTANTIATE_TEST_SUITE_P(EachOrTotal, PayrollProbableBesideTest, testing::Bool());

}  // namespace

namespace {

// ---- what the booking wrote stays its own --------------------------------------------

// March 2019 booked by the program (Kowalski 3 000,00 / 50,00, Nowak
// 2 000,00 / 40,00: salaries per employee or in total, and the
// contributions 90,00), beside the owner's own "DRA 03/2019 – Fundusz Pracy
// za 03/2019" 65,31 in column 13; then Kowalski raised to 3 100,00 / 60,00
// (the list gives 5 100,00 and 100,00). One of the booking's entries of
// each column (Kowalski's or the total, and the contributions) is left as
// written, retitled ("Pensja za marzec", "Składki ZUS pracodawcy
// 03.2019"), given another amount (less 1,00) or deleted; then the salaries
// and the contributions are booked again, each answered by Return, "Zastąp"
// or Nie. What the booking wrote is its own whatever was typed over it:
// ticked, the title saying the month is in the book, Nie the default, so
// Return books nothing; the owner's 65,31 is never ticked, and "Tak" says
// it stays beside. Where the booking's entry was deleted the book holds
// nothing of its own: the salaries' first booking of Kowalski is offered
// (per employee), a total or the contributions asked only beside the
// owner's line ("podobne pozycje", "Tak" the default).
enum class TEntryState { AsWritten, Retitled, AmountEdited, Deleted };
enum class TKeyAnswer { Return, Replace, No };

struct TOwnCase {
  TEntryState State;
  bool Each;
  TKeyAnswer Answer;
  double Column12;
  double Column13;
};

std::ostream& operator<<(std::ostream& out, const TOwnCase& row)
{
  return out << static_cast<int>(row.State) << '/' << row.Each << '/' << static_cast<int>(row.Answer);
}

const TOwnCase OwnCases[] = {
    {TEntryState::AsWritten, true, TKeyAnswer::Return, 5000, 155.31},
    {TEntryState::AsWritten, true, TKeyAnswer::Replace, 5100, 165.31},
    {TEntryState::AsWritten, true, TKeyAnswer::No, 5000, 155.31},
    {TEntryState::AsWritten, false, TKeyAnswer::Return, 5000, 155.31},
    {TEntryState::AsWritten, false, TKeyAnswer::Replace, 5100, 165.31},
    {TEntryState::AsWritten, false, TKeyAnswer::No, 5000, 155.31},
    {TEntryState::Retitled, true, TKeyAnswer::Return, 5000, 155.31},
    {TEntryState::Retitled, true, TKeyAnswer::Replace, 5100, 165.31},
    {TEntryState::Retitled, true, TKeyAnswer::No, 5000, 155.31},
    {TEntryState::Retitled, false, TKeyAnswer::Return, 5000, 155.31},
    {TEntryState::Retitled, false, TKeyAnswer::Replace, 5100, 165.31},
    {TEntryState::Retitled, false, TKeyAnswer::No, 5000, 155.31},
    {TEntryState::AmountEdited, true, TKeyAnswer::Return, 4999, 154.31},
    {TEntryState::AmountEdited, true, TKeyAnswer::Replace, 5100, 165.31},
    {TEntryState::AmountEdited, true, TKeyAnswer::No, 4999, 154.31},
    {TEntryState::AmountEdited, false, TKeyAnswer::Return, 4999, 154.31},
    {TEntryState::AmountEdited, false, TKeyAnswer::Replace, 5100, 165.31},
    {TEntryState::AmountEdited, false, TKeyAnswer::No, 4999, 154.31},
    // Per employee Nowak's entry stays (Return and Nie keep 2 000,00;
    // "Zastąp" books hers again and Kowalski's the first time); in total
    // nothing is left, so the salaries are booked without a question. The
    // contributions are asked beside the owner's line only: Return is "Tak"
    // (65,31 + 100,00), "Zastąp" cannot be pressed with nothing ticked.
    {TEntryState::Deleted, true, TKeyAnswer::Return, 2000, 165.31},
    {TEntryState::Deleted, true, TKeyAnswer::Replace, 5100, 65.31},
    {TEntryState::Deleted, true, TKeyAnswer::No, 2000, 65.31},
    {TEntryState::Deleted, false, TKeyAnswer::Return, 5100, 165.31},
    {TEntryState::Deleted, false, TKeyAnswer::Replace, 5100, 65.31},
    {TEntryState::Deleted, false, TKeyAnswer::No, 5100, 65.31},
};

class PayrollOwnEntryTest : public BookItemsBookingsTest, public testing::WithParamInterface<TOwnCase> {
protected:
  TBookItem* Titled(const char* title)
  {
    for (TBookItem* entry : NewEntries())
      if (entry->EventDescription.AsString() == Utf8(title)) return entry;
    return nullptr;
  }
  // Columns 12 and 13 of the book as stored, as a restart reads them.
  std::pair<Currency, Currency> StoredColumns()
  {
    TBook stored;
    stored.Id = Frame().Book()->Id;
    stored.Load(0);
    std::pair<Currency, Currency> sums;
    for (int m = 0; m < stored.Months->GetCount(); ++m) {
      const Zkdataspace::TBookItemsList& items = *stored.Months->GetItem(m)->Items;
      for (int i = 0; i < items.GetCount(); ++i) {
        const TBookItem* entry = items.GetItem(i);
        if (entry->Deleted) continue;
        if (static_cast<std::uint32_t>(entry->Account) == Account::Wages) sums.first += static_cast<Currency>(entry->Amount);
        if (static_cast<std::uint32_t>(entry->Account) == Account::OtherExpenses)
          sums.second += static_cast<Currency>(entry->Amount);
      }
    }
    return sums;
  }
  void Answer(TKeyAnswer answer)
  {
    Boxes.Answers.clear();
    Boxes.PressReturn = answer == TKeyAnswer::Return;
    if (answer != TKeyAnswer::Return) Boxes.Answers = {answer == TKeyAnswer::Replace ? ReplaceBookedAnswer : IDNO};
  }
};

TEST_P(PayrollOwnEntryTest, WhatTheBookingWroteIsItsOwnWhateverWasTypedOverIt)
{
  const TOwnCase& row = GetParam();
  StoreMarchStaff();
  AddTypedEntry(31, "DRA 03/2019", "Fundusz Pracy za 03/2019", Account::OtherExpenses, 65.31);
  const auto salaries = Chosen(row.Each ? TChosen::Each : TChosen::Total);
  RunPayroll(salaries);
  Boxes.Answers = {IDYES};
  RunPayroll(Chosen(TChosen::Contributions));
  ASSERT_TRUE(Questions.Asked.size() == 1u) << "the owner's FP line alone is asked about";
  Questions.Asked.clear();
  Boxes.Calls.clear();
  TBookItem* wages = Titled(row.Each ? "Wynagrodzenie Kowalski Jan 03.2019" : "Wynagrodzenia 03.2019");
  TBookItem* dra = Titled("Ubezp. społ. pracowników 03.2019");
  ASSERT_NE(wages, nullptr);
  ASSERT_NE(dra, nullptr);
  // What the booking booked is kept with each entry it wrote.
  EXPECT_FALSE(wages->PayrollBooked.AsString().isEmpty());
  EXPECT_EQ(dra->PayrollBooked.AsString(), QStringLiteral("C 2019 3"));
  switch (row.State) {
  case TEntryState::AsWritten: break;
  case TEntryState::Retitled:
    wages->EventDescription = Utf8("Pensja za marzec");
    dra->EventDescription = Utf8("Składki ZUS pracodawcy 03.2019");
    break;
  case TEntryState::AmountEdited:
    wages->Amount = static_cast<Currency>(wages->Amount) - Currency(1);
    dra->Amount = Currency(89);
    break;
  case TEntryState::Deleted:
    Items().DeleteItem(wages);
    Items().DeleteItem(dra);
    Frame().RefreshRows();
    break;
  }
  Frame().SaveBook();
  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) {
    march.GrossSalary = Currency(3100);
    march.Accident = Currency(60);
  });

  const bool deleted = row.State == TEntryState::Deleted;
  Answer(row.Answer);
  RunPayroll(salaries);
  if (!(deleted && !row.Each)) {
    ASSERT_EQ(Questions.Asked.size(), 1u);
    const TestSupport::TMessageBoxCall& asked = Boxes.Calls.back();
    EXPECT_EQ(asked.Caption, Utf8("Księgowanie płac: miesiąc jest już w księdze"));
    EXPECT_NE(asked.Flags & MB_DEFBUTTON3, 0) << "Nie the default";
    EXPECT_TRUE(std::all_of(Questions.Asked[0].Ticked.begin(), Questions.Asked[0].Ticked.end(), std::identity()));
    EXPECT_FALSE(Message(asked.Text).contains(Utf8("nie zapisało jako swojego"))) << asked.Text.toStdString();
  } else {
    EXPECT_TRUE(Questions.Asked.empty());
  }

  Answer(row.Answer);
  const std::size_t before = Questions.Asked.size();
  RunPayroll(Chosen(TChosen::Contributions));
  ASSERT_EQ(Questions.Asked.size(), before + 1);
  const TestSupport::TRebookQuestionAnswers::TAsked& contributions = Questions.Asked.back();
  const TestSupport::TMessageBoxCall& asked = Boxes.Calls.back();
  const QString text = Message(asked.Text);
  // The owner's line is listed, never ticked, and "Tak" says it stays.
  EXPECT_EQ(contributions.Ticked, deleted ? std::vector<bool>{false} : (std::vector<bool>{true, false}));
  EXPECT_TRUE(text.contains(Utf8("Po „Tak” zostaną w księdze obok nowych pozycji także pozycje wpisane ręcznie z "
                                 "dokumentem „DRA 03/2019” (razem 65,31 zł)")))
      << text.toStdString();
  EXPECT_EQ(asked.Caption, deleted ? Utf8("Księgowanie płac: podobne pozycje w księdze")
                                   : Utf8("Księgowanie płac: miesiąc jest już w księdze"));
  EXPECT_EQ((asked.Flags & MB_DEFBUTTON2) != 0, deleted) << "Tak the default only beside the owner's line alone";

  EXPECT_EQ(BookColumns(), std::make_pair(Currency(row.Column12), Currency(row.Column13)));
  EXPECT_EQ(StoredColumns(), std::make_pair(Currency(row.Column12), Currency(row.Column13)));
}

INSTANTIATE_TEST_SUITE_P(Rows, PayrollOwnEntryTest, testing::ValuesIn(OwnCases));

// Two contracts of one person in March: Mazur Piotr's entries of the list
// at 150,00 and 100,00, beside Kowalski's 3 000,00, booked per employee;
// Kowalski then raised to 3 100,00. Each entry of the list is paired with
// its own booked entry: both of Mazur's are listed as booked and ticked,
// none is said to be missing from the book, and "Tak" says twice. The
// entries keep what they book, or (written before that was kept) only
// their titles, paired in the order the booking wrote them. "Zastąp" with
// all ticked leaves 3 100,00 + 150,00 + 100,00 = 3 350,00; with one of
// Mazur's unticked, the note names that contract as staying and not booked
// again, and the page holds just what the note says (3 350,00 again: the
// 150,00 or the 100,00 once).
struct TContractsCase {
  int Unticked;  // the index of the entry listed left unticked; -1 none
  bool Fact;
  const char* Kept;
};

std::ostream& operator<<(std::ostream& out, const TContractsCase& row)
{
  return out << row.Unticked << '/' << row.Fact;
}

const TContractsCase ContractsCases[] = {
    {-1, true, ""},
    {1, true, "Mazur Piotr (umowa na 150,00 zł)"},
    {2, true, "Mazur Piotr (umowa na 100,00 zł)"},
    {-1, false, ""},
    {1, false, "Mazur Piotr (umowa na 150,00 zł)"},
    {2, false, "Mazur Piotr (umowa na 100,00 zł)"},
};

class PayrollTwoContractsTest : public BookItemsBookingsTest, public testing::WithParamInterface<TContractsCase> {};

TEST_P(PayrollTwoContractsTest, EachContractIsPairedWithItsOwnEntry)
{
  const TContractsCase& row = GetParam();
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 50}}},
                {"Piotr", "Mazur", true, {{3, 150, 1}}},
                {"Piotr", "Mazur", true, {{3, 100, 1}}}});
  Settings()->SetSeqNoMode(0);
  const auto each = Chosen(TChosen::Each);
  RunPayroll(each);
  ASSERT_EQ(NewEntries().size(), 3u) << (Boxes.Calls.empty() ? std::string() : Boxes.Calls.back().Text.toStdString());
  if (!row.Fact) {
    for (TBookItem* entry : NewEntries()) entry->PayrollBooked = QString();
    Frame().SaveBook();
  }
  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.GrossSalary = Currency(3100); });
  if (row.Unticked >= 0)
    Questions.Ticking.push_back(
        [&row](TPayrollRebookWnd& question) { question.EntryBoxes()[row.Unticked]->setChecked(false); });
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(each);
  ASSERT_EQ(Questions.Asked.size(), 1u);
  const TestSupport::TRebookQuestionAnswers::TAsked& asked = Questions.Asked[0];
  EXPECT_EQ(asked.Ticked, (std::vector<bool>{true, true, true}));
  const QString text = Message(Boxes.Calls.back().Text);
  EXPECT_FALSE(text.contains(Utf8("nie ma jeszcze w księdze"))) << text.toStdString();
  EXPECT_TRUE(text.contains(Utf8("więc będą w księdze dwa razy"))) << text.toStdString();
  EXPECT_FALSE(text.contains(Utf8("trzy razy"))) << text.toStdString();
  const QString note = Message(asked.AnsweredNote);
  if (*row.Kept != '\0')
    EXPECT_TRUE(note.contains(Utf8("„Zastąp” nie zaksięguje ponownie: ") + Utf8(row.Kept) + u'.')) << note.toStdString();
  else
    EXPECT_FALSE(note.contains(Utf8("nie zaksięguje ponownie"))) << note.toStdString();
  EXPECT_TRUE(note.contains(Utf8("wyniosą razem 3 350,00 zł; według listy płac za 03.2019: 3 350,00 zł.")))
      << note.toStdString();
  std::vector<Currency> mazur;
  for (const TBookItem* entry : NewEntries())
    if (!entry->Deleted && entry->EventDescription.AsString() == Utf8("Wynagrodzenie Mazur Piotr 03.2019"))
      mazur.push_back(static_cast<Currency>(entry->Amount));
  std::sort(mazur.begin(), mazur.end());
  EXPECT_EQ(mazur, (std::vector<Currency>{Currency(100), Currency(150)}));
  EXPECT_EQ(PageColumns().first, Currency(3350));
}

INSTANTIATE_TEST_SUITE_P(Rows, PayrollTwoContractsTest, testing::ValuesIn(ContractsCases));

// Lis Anna on two entries of the list: a labour contract paid in January
// (her pay once booked under her former name, Nowak Anna, which the list
// keeps) and a second contract paid 5 100,00 in March, booked per employee
// by the program. A line typed under her former name with the booking's
// wording, 250,00, is hers as a person, beside the entry the program wrote
// of her March: never "są już zaksięgowane", never ticked, across a
// restart; "Zastąp" leaves it and books her 5 100,00 again.
TEST_F(BookItemsBookingsTest, ALineTypedUnderHerFormerNameBesideHerBookedContractIsNotTheBookings)
{
  StorePayroll({{"Jan", "Kowalski", true, {{3, 3000, 50}}},
                {"Anna", "Lis", true, {{1, 2000, 40}}},
                {"Anna", "Lis", true, {{3, 5100, 1}}}});
  ChangeStoredPayroll([](Zkdataspace::TPayroll& stored) {
    Zkdataspace::KeepBookedName(*stored.Employees->GetItem(1), Utf8("Nowak Anna"));
  });
  Settings()->SetSeqNoMode(0);
  const auto each = Chosen(TChosen::Each);
  RunPayroll(each);
  AddTypedEntry(31, "Lista płac 03/2019", "Wynagrodzenie Nowak Anna 03.2019", Account::Wages, 250);
  Frame().SaveBook();
  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.GrossSalary = Currency(3100); });
  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(each);
  ASSERT_EQ(Questions.Asked.size(), 1u);
  EXPECT_EQ(Message(Questions.Asked[0].Entries.join(u'\n')).split(u'\n'),
            (QStringList{Utf8("31.03.2019: Lista płac 03/2019 – Wynagrodzenie Kowalski Jan 03.2019, 3 000,00 zł"),
                         Utf8("31.03.2019: Lista płac 03/2019 – Wynagrodzenie Lis Anna 03.2019, 5 100,00 zł"),
                         Utf8("31.03.2019: Lista płac 03/2019 – Wynagrodzenie Nowak Anna 03.2019, 250,00 zł")}));
  EXPECT_EQ(Questions.Asked[0].Ticked, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(Message(Boxes.Calls.back().Text).contains(Utf8("ale program nie może wykazać, że to ono je zapisało")));
  EXPECT_EQ(PageColumns().first, Currency(3100 + 5100 + 250));
  EXPECT_TRUE(Message(Questions.Asked[0].AnsweredNote).contains(Utf8("wyniosą razem 8 450,00 zł")));
}

// March booked before the program kept its titles (the booking's own
// lines, nothing kept) and asked about again after a raise: Nie leaves
// them as they were, in the book and as stored; "Tak" keeps with them the
// title and what they book, so they stay the booking's own.
TEST_F(BookItemsBookingsTest, NieLeavesAnUntitledMonthAsItWas)
{
  StoreMarchStaff();
  AddTypedEntry(31, "Lista płac 03/2019", "Wynagrodzenie Kowalski Jan 03.2019", Account::Wages, 3000);
  AddTypedEntry(31, "Lista płac 03/2019", "Wynagrodzenie Nowak Anna 03.2019", Account::Wages, 2000);
  Frame().SaveBook();
  ChangeStoredMonth(0, 3, [](Zkdataspace::TEmployeeContributionMonth& march) { march.GrossSalary = Currency(3100); });
  const auto unmarked = [this](bool stored) {
    TBook book;
    book.Id = Frame().Book()->Id;
    book.Load(0);
    const Zkdataspace::TBookItemsList& march = stored ? *book.Months->FindMonth(3)->Items : Items();
    int count = 0;
    for (int i = 0; i < march.GetCount(); ++i) {
      const TBookItem* entry = march.GetItem(i);
      if (static_cast<std::uint32_t>(entry->Account) != Account::Wages) continue;
      if (entry->PayrollTitle.AsString().isEmpty() && entry->PayrollBooked.AsString().isEmpty()) ++count;
    }
    return count;
  };
  Boxes.Answers = {IDNO};
  RunPayroll(Chosen(TChosen::Each));
  ASSERT_EQ(Questions.Asked.size(), 1u);
  EXPECT_EQ(Questions.Asked[0].Ticked, (std::vector<bool>{true, true}));
  EXPECT_EQ(unmarked(false), 2);
  EXPECT_EQ(unmarked(true), 2);
  EXPECT_EQ(BookColumns().first, Currency(5000));

  Boxes.Answers = {IDYES};
  RunPayroll(Chosen(TChosen::Each));
  EXPECT_EQ(unmarked(true), 0);
  const TBookItem& kowalski = *NewEntries()[0];
  EXPECT_EQ(kowalski.PayrollTitle.AsString(), Utf8("Wynagrodzenie Kowalski Jan 03.2019"));
  EXPECT_TRUE(kowalski.PayrollBooked.AsString().startsWith(QStringLiteral("E 2019 3 ")));
}

// March's contributions booked by the program (90,00), then Kowalski's
// March raised (the list gives 100,00): the list's save names March's DRA.
// A later save that changes only his February names it again, as long as
// March is not booked again; once "Zastąp" booked it anew, nothing of
// March is named.
TEST_F(BookItemsBookingsTest, ALaterSaveKeepsNamingTheDifferenceAnEarlierOneNamed)
{
  StorePayroll({{"Jan", "Kowalski", true, {{2, 2900, 45}, {3, 3000, 50}}}, {"Anna", "Nowak", true, {{3, 2000, 40}}}});
  Settings()->SetSeqNoMode(0);
  RunPayroll(Chosen(TChosen::Contributions));
  Frame().SaveBook();
  // The warning of a save that changes Kowalski's month as `change` does.
  const auto warning = [](std::uint32_t month, const std::function<void(Zkdataspace::TEmployeeContributionMonth&)>& edit) {
    std::vector<std::pair<int, Currency>> named;
    for (const Zkdataspace::TStalePayrollEntry& entry : StaleAfter(0, month, edit))
      named.emplace_back(entry.Month, entry.Booked);
    return named;
  };
  const auto raiseMarch = [](Zkdataspace::TEmployeeContributionMonth& march) { march.Accident = Currency(60); };
  const auto raiseFebruary = [](Zkdataspace::TEmployeeContributionMonth& february) {
    february.Accident = Currency(55);
  };
  using TNamed = std::vector<std::pair<int, Currency>>;
  EXPECT_EQ(warning(3, raiseMarch), (TNamed{{3, Currency(90)}}));
  ChangeStoredMonth(0, 3, raiseMarch);
  EXPECT_EQ(warning(2, raiseFebruary), (TNamed{{3, Currency(90)}}));
  ChangeStoredMonth(0, 2, raiseFebruary);

  Boxes.Answers = {ReplaceBookedAnswer};
  RunPayroll(Chosen(TChosen::Contributions));
  EXPECT_EQ(PageColumns().second, Currency(100));
  EXPECT_EQ(warning(2, [](Zkdataspace::TEmployeeContributionMonth& february) { february.Accident = Currency(50); }),
            TNamed{});
}

// A line the owner typed under March's DRA holding exactly what March's
// contributions were (90,00) before Kowalski's raise (the list gives
// 100,00 now): its amount shows nothing. The list's save names nothing
// (nothing was booked from the list); booking the contributions lists it
// unticked as the owner's, never "są już zaksięgowane", the title says
// "podobne pozycje", "Tak" the default says the line stays beside and
// what it may then mean; Return books 100,00 beside it, Nie nothing.
TEST_F(BookItemsBookingsTest, ALineHoldingExactlyTheMonthsEarlierContributionsIsTheOwners)
{
  StoreMarchStaff();
  AddTypedEntry(31, "DRA 03/2019", "Składki ZUS za marzec", Account::OtherExpenses, 90);
  Frame().SaveBook();
  const auto raise = [](Zkdataspace::TEmployeeContributionMonth& march) { march.Accident = Currency(60); };
  EXPECT_TRUE(StaleAfter(0, 3, raise).empty());
  ChangeStoredMonth(0, 3, raise);
  for (const bool pressNo : {true, false}) {
    SCOPED_TRACE(pressNo ? "Nie" : "Return");
    Questions.Asked.clear();
    Boxes.Answers.clear();
    Boxes.PressReturn = !pressNo;
    if (pressNo) Boxes.Answers = {IDNO};
    RunPayroll(Chosen(TChosen::Contributions));
    ASSERT_EQ(Questions.Asked.size(), 1u);
    const TestSupport::TMessageBoxCall& asked = Boxes.Calls.back();
    EXPECT_EQ(asked.Caption, Utf8("Księgowanie płac: podobne pozycje w księdze"));
    EXPECT_NE(asked.Flags & MB_DEFBUTTON2, 0);
    EXPECT_EQ(Questions.Asked[0].Ticked, std::vector<bool>{false});
    const QString text = Message(asked.Text);
    EXPECT_FALSE(text.contains(Utf8("są już zaksięgowane"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(OwnLinesStay(Utf8("DRA 03/2019"), QStringLiteral("90,00"), true))) << text.toStdString();
    EXPECT_EQ(PageColumns().second, Currency(pressNo ? 90 : 190));
  }
}

}  // namespace
