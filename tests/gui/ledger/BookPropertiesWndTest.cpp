// The book header: the properties dialog with its book page, and the month
// chooser of the book window.
#include "gui/ledger/BookPropertiesWnd.h"

#include "gui/ledger/LedgerHooks.h"

#include "app/CompanyFrame.h"
#include "foundation/MessageBoxes.h"
#include "foundation/NumberParsing.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/items/ObjectsFrame.h"
#include "gui/ledger/BookFrame.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/Partner.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/ledger/YearBookFixture.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace {

using Zkdataspace::TBook;

class BookPropertiesTest : public testing::Test {
protected:
  BookPropertiesTest()
  {
    Book.Year = 2018;
    Book.Company->FullName = QStringLiteral("Zakład Stolarski Piotr Lis");
    Texts.Translate(&Window);
  }
  TBookFrame& Frame() { return *Window.BookFrame; }
  std::vector<std::uint32_t> Statuses()
  {
    std::vector<std::uint32_t> statuses;
    for (int month = 1; month <= 12; ++month) statuses.push_back(Book.Months->FindMonth(month)->Status);
    return statuses;
  }
  // Loads the book and shows the dialog the way the callers do, the scripted
  // action working on it.
  bool Run(std::function<void(TBookPropertiesWnd&)> action)
  {
    Runs.Actions.push_back([action](TBaseForm& form) { action(static_cast<TBookPropertiesWnd&>(form)); });
    return RunBookProperties(Window, Book);
  }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TBook Book;
  TBookPropertiesWnd Window;
};

TEST_F(BookPropertiesTest, NewBookFromItsFirstMonthOnHasTheEarlierMonthsNotApplicable)
{
  Boxes.Answers = {mrYes};
  EXPECT_TRUE(Run([](TBookPropertiesWnd& w) {
    EXPECT_EQ(w.BOK->text(), QStringLiteral("Utwórz"));
    EXPECT_TRUE(w.BookFrame->UDYear->isEnabled());
    // The year typed, not stepped to by 5 clicks.
    w.BookFrame->UDYear->setFocus();
    w.BookFrame->UDYear->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(w.BookFrame->UDYear, QStringLiteral("2017"));
    w.BookFrame->CBFirstMonth->setCurrentIndex(3);
    w.BOK->click();
  }));
  EXPECT_EQ(static_cast<std::int32_t>(Book.Year), 2017);
  EXPECT_EQ(static_cast<std::int32_t>(Book.FirstMonth), 4);
  EXPECT_EQ(Statuses(), (std::vector<std::uint32_t>{1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
}

// A typed year outside the years of a book (or a cut one) stays in the box when the focus leaves it and while its page is
// hidden, and OK refuses it naming the field instead of creating the book
// for the year the box held before.
TEST_F(BookPropertiesTest, TypedYearOutOfItsRangeStopsOkNamingTheField)
{
  for (const char* typed : {"1899", "20", ""}) {
    SCOPED_TRACE(typed);
    Boxes.Calls.clear();
    Runs.Calls.clear();
    EXPECT_FALSE(Run([typed](TBookPropertiesWnd& w) {
      TYearBox* year = w.BookFrame->UDYear;
      year->setFocus();
      year->findChild<QLineEdit*>()->selectAll();
      QTest::keyClick(year, Qt::Key_Backspace);
      QTest::keyClicks(year, QString::fromLatin1(typed));
      w.BookFrame->CBFirstMonth->setFocus();
      EXPECT_EQ(year->text(), QString::fromLatin1(typed)) << "the box keeps what was typed";
      w.PGC->setCurrentWidget(w.TSCompany);
      w.BOK->click();
      EXPECT_EQ(w.PGC->currentWidget(), w.TSBook);
      EXPECT_EQ(w.focusWidget(), year);
      EXPECT_EQ(year->text(), QString::fromLatin1(typed)) << "the text is kept while its page is hidden";
      if (std::string(typed) == "1899") WindowKit::SaveScreenshot(w, QStringLiteral("BookPropertiesWnd-InvalidYear"));
    }));
    ASSERT_EQ(Runs.Calls.size(), 1u);
    EXPECT_TRUE(Runs.Calls[0].LeftOpen);
    ASSERT_EQ(Boxes.Calls.size(), 1u) << "no question about creating the book";
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("„Rok”")) && Boxes.Calls[0].Text.contains(QStringLiteral("2000 do 2100")))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(static_cast<std::int32_t>(Book.Year), 2018);
  }
}

// A new book of a year that a stored book has is made only after a question
// that names the stored book, with No as its default: No brings the year up
// and leaves the dialog open. The create question then names only what
// cannot be changed once the book exists.
TEST_F(BookPropertiesTest, ASecondBookOfAYearIsAskedAboutNamingTheStoredOne)
{
  TBook stored;
  stored.Year = 2016;
  stored.Company->FullName = QStringLiteral("Sklep Ogrodniczy Anna Wiśniewska");
  Company.Store().SaveObjectTree(&stored);
  const QString second =
      QStringLiteral("W programie jest już księga za rok 2016 (firma: Sklep Ogrodniczy Anna Wiśniewska). Utworzyć "
                     "drugą księgę za ten sam rok?");
  const struct {
    const char* Name;
    const char* Year;
    std::deque<int> Answers;
    bool Created;
    QStringList Asked;  // the questions before the create question, if it comes
  } rows[] = {
      {"AYearWithoutABook", "2017", {mrYes}, true, {}},
      {"NoToTheSecondBook", "2016", {mrNo}, false, {second}},
      {"YesToTheSecondBook", "2016", {mrYes, mrYes}, true, {second}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    Runs.Calls.clear();
    Boxes.Answers = row.Answers;
    const char* year = row.Year;
    EXPECT_EQ(Run([year](TBookPropertiesWnd& w) {
                w.BookFrame->UDYear->setValue(QString::fromLatin1(year).toInt());
                w.PGC->setCurrentWidget(w.TSCompany);
                w.BOK->click();
                if (w.isVisible()) {
                  EXPECT_EQ(w.PGC->currentWidget(), w.TSBook);
                  EXPECT_EQ(w.focusWidget(), w.BookFrame->UDYear);
                }
              }),
              row.Created);
    ASSERT_EQ(Runs.Calls.size(), 1u);
    EXPECT_EQ(Runs.Calls[0].LeftOpen, !row.Created);
    ASSERT_EQ(Boxes.Calls.size(), static_cast<std::size_t>(row.Asked.size() + (row.Created ? 1 : 0)));
    for (qsizetype i = 0; i < row.Asked.size(); ++i) {
      EXPECT_EQ(Boxes.Calls[static_cast<std::size_t>(i)].Text, row.Asked[i]);
      EXPECT_EQ(Boxes.Calls[static_cast<std::size_t>(i)].Flags & MB_DEFMASK, MB_DEFBUTTON2) << "No by default";
    }
    if (!row.Created) continue;
    const QString create = Boxes.Calls.back().Text;
    for (const char* fixed : {"rok księgi", "pierwszy miesiąc", "prowadzona wcześniej poza programem", "formę prawną"})
      EXPECT_TRUE(create.contains(QString::fromUtf8(fixed))) << fixed;
    EXPECT_FALSE(create.contains(QStringLiteral("okres"))) << "no period setting is fixed with the book";
  }
}

TEST_F(BookPropertiesTest, NoToTheCreateQuestionLeavesTheDialogOpen)
{
  Boxes.Answers = {mrNo};
  EXPECT_FALSE(Run([](TBookPropertiesWnd& w) { w.BOK->click(); }));
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_TRUE(Runs.Calls[0].LeftOpen);
}

TEST_F(BookPropertiesTest, StoredBookKeepsItsPeriodFixedButNotTheVatChoiceOrTheCarriedValues)
{
  Book.Id = 7;
  Book.ContinuesRecord = true;
  Book.CarriedSales = Currency::FromRaw(12345000);
  Window.LoadBook(&Book);
  WindowKit::ShowForTest(Window);
  EXPECT_EQ(Window.BOK->text(), QStringLiteral("OK"));
  for (QWidget* fixed : std::initializer_list<QWidget*>{Frame().UDYear, Frame().CBFirstMonth,
                                                         Frame().RBNoExternalPredecessor, Frame().RBHasExternalPredecessor})
    EXPECT_FALSE(fixed->isEnabled()) << fixed->objectName().toStdString();
  EXPECT_TRUE(Frame().CBVatTaxable->isEnabled());
  EXPECT_TRUE(Frame().EInitialSales->isEnabled());
  // Shown in the regional format, two decimals, and read back as it was.
  EXPECT_TRUE(Frame().EInitialSales->text().endsWith(QStringLiteral("50")));
  EXPECT_EQ(SafeStrToCurr(Frame().EInitialSales->text()), Currency::FromRaw(12345000));
  WindowKit::SaveScreenshot(Window);
  WindowKit::ExpectNoCutText(Window);
  WindowKit::ExpectFitsSmallScreen(Window);
  WindowTest::ExpectKeysNameComponents(Window, "BOOKPROPERTIESWND");
}

TEST_F(BookPropertiesTest, ABookKeptFromTheStartOfTheYearCarriesNothingIn)
{
  Book.Id = 7;
  Book.ContinuesRecord = true;
  Book.CarriedWages = Currency::FromRaw(5000000);
  Book.StartingItemPos = 41;
  Window.LoadBook(&Book);
  Frame().RBNoExternalPredecessor->setChecked(true);
  EXPECT_FALSE(Frame().EInitialItemPos->isEnabled());
  Frame().ControlsToObject();
  EXPECT_EQ(static_cast<Currency>(Book.CarriedWages), Currency());
  EXPECT_EQ(static_cast<std::uint32_t>(Book.StartingItemPos), 0u);
  // Its first entry is number 1, and the field says so.
  Window.LoadBook(&Book);
  EXPECT_EQ(Frame().EInitialItemPos->text(), QStringLiteral("1"));
  Frame().RBHasExternalPredecessor->setChecked(true);
  Frame().EInitialItemPos->setText(QStringLiteral("0"));
  EXPECT_FALSE(Frame().EInitialItemPos->IsValid());
  Frame().EInitialSales->setText(QStringLiteral("1.234,50"));
  Frame().EInitialItemPos->setText(QStringLiteral("12"));
  Frame().ControlsToObject();
  EXPECT_EQ(static_cast<Currency>(Book.CarriedSales), Currency::FromRaw(12345000));
  EXPECT_EQ(static_cast<std::uint32_t>(Book.StartingItemPos), 12u);
}

TEST_F(BookPropertiesTest, CarriedValueThatIsNoNumberStopsOkNamingTheField)
{
  Book.Id = 7;
  Book.ContinuesRecord = true;
  Book.CarriedWages = Currency::FromRaw(5000000);
  Book.StartingItemPos = 41;
  Book.VatTaxable = true;
  const struct {
    const char* Field;
    const char* Text;
  } rows[] = {{"EInitialWages", "dużo"}, {"EInitialWages", "1e3"}, {"EInitialItemPos", "12,5"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    Boxes.Calls.clear();
    EXPECT_FALSE(Run([&row](TBookPropertiesWnd& w) {
      w.PGC->setCurrentWidget(w.TSCompany);
      w.BookFrame->CBVatTaxable->setChecked(false);
      auto* field = w.BookFrame->findChild<TNumberEdit*>(QLatin1String(row.Field));
      ASSERT_NE(field, nullptr);
      field->setText(QString::fromUtf8(row.Text));
      w.BOK->click();
      EXPECT_EQ(w.PGC->currentWidget(), w.TSBook);
      EXPECT_EQ(w.focusWidget(), field);
      if (std::string(row.Text) == "dużo") WindowKit::SaveScreenshot(w, QStringLiteral("BookPropertiesWnd-InvalidAmount"));
    }));
    ASSERT_EQ(Runs.Calls.size(), 1u);
    EXPECT_TRUE(Runs.Calls[0].LeftOpen);
    Runs.Calls.clear();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(std::string(row.Field) == "EInitialWages"
                                                 ? QString::fromUtf8("„Wynagrodzenia w gotówce i naturze (12)”")
                                                 : QString::fromUtf8("„Początkowy numer porządkowy”")))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(static_cast<Currency>(Book.CarriedWages), Currency::FromRaw(5000000));
    EXPECT_EQ(static_cast<std::uint32_t>(Book.StartingItemPos), 41u);
    EXPECT_TRUE(static_cast<bool>(Book.VatTaxable)) << "nothing of the page is written";
  }
}

TEST_F(BookPropertiesTest, CancelOrEscapeGivesTheCompanyBackAndLeavesTheBookPageUnwritten)
{
  Book.Id = 7;
  const std::function<void(TBookPropertiesWnd&)> leave[] = {
      [](TBookPropertiesWnd& w) { w.BCancel->click(); },
      [](TBookPropertiesWnd& w) { QTest::keyClick(&w, Qt::Key_Escape); },
  };
  for (const auto& way : leave) {
    // The change of the book page is asked about; Tak drops it.
    Boxes.Answers = {IDYES};
    EXPECT_FALSE(Run([&way](TBookPropertiesWnd& w) {
      w.FBook->Company->FullName = QStringLiteral("Inna nazwa");
      w.BookFrame->CBVatTaxable->setChecked(false);
      way(w);
    }));
    EXPECT_TRUE(Boxes.Answers.empty());
    ASSERT_FALSE(Runs.Calls.empty());
    EXPECT_FALSE(Runs.Calls.back().LeftOpen);
    EXPECT_EQ(Book.Company->FullName.AsString(), QStringLiteral("Zakład Stolarski Piotr Lis"));
    EXPECT_TRUE(static_cast<bool>(Book.VatTaxable));
  }
}

// OK that stops at a question of a stored book (partners' shares that do
// not make 100%) writes nothing of the book page: leaving the dialog then
// leaves the book, which its window stores later, as it was.
TEST_F(BookPropertiesTest, OkStoppedByAQuestionLeavesTheStoredBookUnwrittenOnCancel)
{
  Book.Id = 7;
  Book.Company->Partnership = true;
  Zkdataspace::TPartner* partner = Book.Company->Partners->AddNewItem();
  partner->LastName = QStringLiteral("Nowak");
  partner->Share.SetValue(0.5);
  // The shares question: Nie; then leaving: Tak, drop the typing.
  Boxes.Answers = {IDNO, IDYES};
  EXPECT_FALSE(Run([](TBookPropertiesWnd& w) {
    w.CBSaveCompanyData->setChecked(false);
    w.BookFrame->CBVatTaxable->setChecked(false);
    w.BOK->click();
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(w.BCancel, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
  }));
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QString::fromUtf8("Udziały wspólników"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Boxes.Calls[1].Text, QString::fromUtf8("Na pewno odrzucić zmiany?"));
  EXPECT_TRUE(static_cast<bool>(Book.VatTaxable));
}

// A 2019 book kept from March continuing a record kept before it, column 7
// carried in at 5 000,00 and column 10 at 2 000,00 (February, the opening
// month, earns 3 000,00). By hand (18 % less 556,02, in whole złoty): a sale
// of 10 000,00 in March gives the basis 13 000, 2 340,00 - 556,02 = 1 783,98,
// an advance of 1 784; column 7 at 8 000,00 gives 16 000, 2 880,00 - 556,02 =
// 2 323,98, 2 324. Without the sale: 3 000 gives nothing, 6 000 gives
// 1 080,00 - 556,02 = 523,98, 524, an advance appearing where none was
// shown: nothing settled to ask about.
TEST_F(BookPropertiesTest, CarriedInTotalsOfASettledYearAreAskedAboutAndNoGivesThemBack)
{
  const struct {
    const char* Name;
    std::uint32_t March;  // its status
    double Sale;          // March's
    bool Asked;
    int Answer;           // to the question
    double Before, After; // March's advance before the change and after OK
  } rows[] = {
      {"ClosedYes", Zkdataspace::MonthStatus::Closed, 10000, true, IDYES, 1784, 2324},
      {"ClosedNo", Zkdataspace::MonthStatus::Closed, 10000, true, IDNO, 1784, 1784},
      {"AdvanceShownNo", Zkdataspace::MonthStatus::Open, 10000, true, IDNO, 1784, 1784},
      {"NothingSettled", Zkdataspace::MonthStatus::Open, 0, false, IDYES, 0, 524},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    Runs.Calls.clear();
    TBook book;
    book.Id = 7;
    book.Year = 2019;
    book.FirstMonth = 3;
    book.ContinuesRecord = true;
    book.CarriedSales = Currency(5000);
    book.CarriedGoodsPurchase = Currency(2000);
    book.Company->FullName = QStringLiteral("Zakład Stolarski Piotr Lis");
    for (int month = 1; month < 3; ++month)
      book.Months->FindMonth(month)->Status = Zkdataspace::MonthStatus::NotApplicable;
    book.Months->FindMonth(3)->Status = row.March;
    if (row.Sale != 0) YearBook::AddEntry(book, 3, 15, YearBook::Account::Sales, row.Sale);
    const auto marchAdvance = [&book] {
      book.Months->SetClosedMonthsOnly(false);
      book.Months->SyncAllPartnerValues(true);
      return book.Months->FindMonth(3)->GetInstallment();
    };
    EXPECT_EQ(marchAdvance(), Currency(row.Before));
    Boxes.Answers = {row.Answer};
    Runs.Actions.push_back([this, &row](TBaseForm& form) {
      auto& w = static_cast<TBookPropertiesWnd&>(form);
      w.PGC->setCurrentWidget(w.TSCompany);
      w.CBSaveCompanyData->setChecked(false);
      w.BookFrame->CBVatTaxable->setChecked(false);
      w.BookFrame->EInitialSales->setText(QStringLiteral("8000"));
      w.BOK->click();
      if (row.Answer == IDYES) return;
      // Nie: the page shows the totals the year was settled by, the rest of
      // the typing stays, and the dialog waits; Escape leaves it then.
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(w.PGC->currentWidget(), w.TSBook);
      EXPECT_EQ(w.focusWidget(), w.BookFrame->EInitialSales);
      EXPECT_EQ(SafeStrToCurr(w.BookFrame->EInitialSales->text()), Currency(5000));
      EXPECT_FALSE(w.BookFrame->CBVatTaxable->isChecked());
      if (std::string(row.Name) == "ClosedNo") WindowKit::SaveScreenshot(w, QStringLiteral("BookPropertiesWnd-CarriedInKept"));
      Boxes.Answers = {IDYES};  // drop the VAT choice typed
      QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(RunBookProperties(Window, book), row.Answer == IDYES);
    const QString question =
        Boxes.Calls.empty() ? QString() : QString(Boxes.Calls[0].Text).replace(QChar(0xA0), u' ');
    const bool asked = question.startsWith(QStringLiteral("Wartości początkowe"));
    EXPECT_EQ(asked, row.Asked) << question.toStdString();
    if (row.Asked) {
      EXPECT_EQ(question, QStringLiteral(
                              "Wartości początkowe księgi roku 2019, przeniesione z ewidencji prowadzonej wcześniej "
                              "poza programem, wchodzą do dochodu narastająco każdego miesiąca księgi: nowe wartości "
                              "rozliczą na nowo wszystkie jej miesiące, także miesiące już zamknięte. Zmienią się "
                              "obliczone już zaliczki na podatek dochodowy za: marzec 2019.\r\n\r\nZmienić wartości "
                              "początkowe mimo to? Nie – zostaną dotychczasowe wartości początkowe."));
      EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
    }
    EXPECT_EQ(static_cast<Currency>(book.CarriedSales), Currency(row.Answer == IDYES ? 8000 : 5000));
    EXPECT_EQ(static_cast<Currency>(book.CarriedGoodsPurchase), Currency(2000));
    EXPECT_EQ(static_cast<bool>(book.VatTaxable), row.Answer != IDYES) << "the page written by OK alone";
    EXPECT_EQ(marchAdvance(), Currency(row.After));
  }
}

TEST(BookMonthsFrameTest, SelectsTheMonthAsked)
{
  WindowTest::TBuiltinTexts texts;
  TBook book;
  book.Months->FindMonth(5)->Status = Zkdataspace::MonthStatus::Open;
  TBookMonthsFrame frame;
  frame.FMonths = book.Months;
  int selections = 0;
  frame.OnMonthSelected = [&selections](TBookMonthsFrame*) { ++selections; };
  const struct {
    int Asked;
    int Shown;
  } cases[] = {{0, 1}, {13, 1}, {5, 5}, {12, 12}};
  for (const auto& c : cases) {
    frame.FillMonths(c.Asked);
    ASSERT_NE(frame.GetSelectedMonth(), nullptr);
    EXPECT_EQ(static_cast<std::int32_t>(frame.GetSelectedMonth()->MonthNo), c.Shown) << c.Asked;
  }
  frame.FillMonths(5);
  EXPECT_EQ(frame.CBMonths->currentText(), QStringLiteral("maj"));
  EXPECT_EQ(TBookMonthsFrame::StatusText(frame.GetSelectedMonth()->Status), QStringLiteral("otwarty"));
  EXPECT_EQ(TBookMonthsFrame::StatusText(9), QStringLiteral("???"));
  frame.CBMonths->activated(2);
  EXPECT_EQ(selections, 1);
  frame.FMonths = nullptr;
  frame.FillMonths(5);
  EXPECT_EQ(frame.GetSelectedMonth(), nullptr);
}

// The partners page's frame as the partner windows would make it: a check
// column and the partner's last name, which must not be empty.
class TTestPartnersFrame : public TObjectsFrame {
public:
  void SetupColumns() override
  {
    TSmartListColumns* columns = FListView->Columns();
    if (columns->Count() > 0) return;
    columns->Add()->SetDataType(dtCheck);
    columns->Add()->SetWidth(150);
  }
  void ObjectToRow(TSmartListItem* item) override
  {
    if (auto* partner = static_cast<Zkdataspace::TPartner*>(item->Data)) item->SetValues(1, partner->LastName.AsString());
  }
  bool RowToObject(TSmartListItem* item, bool validate) override
  {
    auto* partner = static_cast<Zkdataspace::TPartner*>(item->Data);
    const QString name = item->Values(1).AsString();
    if (validate && name.isEmpty()) {
      ErrorMsg(QStringLiteral("brak nazwiska"));
      return false;
    }
    partner->LastName = name;
    return true;
  }
};

TEST_F(BookPropertiesTest, CompanyPageEditsTheBooksCompanyAndCancelGivesItBack)
{
  TScopedFormatSettings polish{PolishSettings()};
  Book.Id = 7;
  Book.Company->VatId = QStringLiteral("5260001246");
  Window.LoadBook(&Book);
  WindowKit::ShowForTest(Window);
  TCompanyFrame& company = *Window.CompanyFrame;
  EXPECT_EQ(company.EVatid->text(), QStringLiteral("5260001246"));
  // No partners frame is installed: there is no partners page.
  EXPECT_EQ(Window.TSPartners, nullptr);
  EXPECT_EQ(Window.PGC->count(), 2);
  Window.PGC->setCurrentWidget(Window.TSCompany);
  WindowKit::SaveScreenshot(Window, QStringLiteral("BookPropertiesWndCompany"));
  WindowKit::ExpectNoCutText(Window);
  WindowKit::ExpectFitsSmallScreen(Window);
  Window.hide();

  EXPECT_TRUE(Run([](TBookPropertiesWnd& w) {
    w.CompanyFrame->ECity->setText(QStringLiteral("  Gniezno "));
    w.CBSaveCompanyData->setChecked(false);
    w.BOK->click();
  }));
  EXPECT_EQ(Book.Company->City.AsString(), QStringLiteral("Gniezno"));
  EXPECT_EQ(Book.Company->VatId.AsString(), QStringLiteral("5260001246"));

  Boxes.Answers = {IDYES};
  EXPECT_FALSE(Run([](TBookPropertiesWnd& w) {
    w.CompanyFrame->ECity->setText(QStringLiteral("Poznań"));
    w.CompanyFrame->ControlsToObject();
    w.BCancel->click();
  }));
  EXPECT_EQ(Book.Company->City.AsString(), QStringLiteral("Gniezno"));
}

// The company's own NIP is a Polish taxpayer's: ten digits with the right
// check digit, with or without PL; anything else is asked about at OK, No
// (the default) keeping the dialog open on the field.
TEST_F(BookPropertiesTest, TheCompanysOwnNipThatCannotBeOneIsAskedAboutAtOk)
{
  TScopedFormatSettings polish{PolishSettings()};
  Book.Id = 7;
  const struct {
    const char* Name;
    const char* Nip;
    bool Asked;
  } rows[] = {{"Valid", "526-000-12-46", false}, {"WithPL", "PL5260001246", false},
              {"Foreign", "DE123456789", true}, {"WrongCheckDigit", "123-456-32-19", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Book.Company->VatId = QString();
    Window.LoadBook(&Book);
    Boxes.Calls.clear();
    // No keeps the dialog; leaving it then drops the typed NIP (Tak).
    Boxes.Answers = {IDNO, IDYES};
    const bool saved = Run([&row](TBookPropertiesWnd& w) {
      w.CompanyFrame->EVatid->setText(QString::fromUtf8(row.Nip));
      w.CBSaveCompanyData->setChecked(false);
      w.BOK->click();
      if (w.isVisible()) {
        EXPECT_EQ(w.PGC->currentWidget(), w.TSCompany);
        w.BCancel->click();
      }
    });
    EXPECT_EQ(saved, !row.Asked);
    ASSERT_EQ(Boxes.Calls.size(), row.Asked ? 2u : 0u);
    if (!row.Asked) continue;
    EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("„%1” nie jest prawidłowym numerem NIP")
                                                   .arg(QString::fromUtf8(row.Nip))));
    EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
    EXPECT_EQ(Book.Company->VatId.AsString(), QString());
  }
}

// The owner's PESEL goes to the tax forms as the NIP does: one that cannot
// be right is asked about at OK, Nie (the default) keeping the dialog open
// on the field; a partnership keeps none and is not asked about.
TEST_F(BookPropertiesTest, TheOwnersPeselThatCannotBeOneIsAskedAboutAtOk)
{
  TScopedFormatSettings polish{PolishSettings()};
  Book.Id = 7;
  const struct {
    const char* Name;
    const char* Pesel;
    bool Partnership;
    bool Asked;
  } rows[] = {{"TenDigits", "8001011234", false, true},  {"Word", "Wysoka", false, true},
              {"WrongCheckDigit", "80010112347", false, true}, {"Valid", "80010112340", false, false},
              {"Partnership", "Wysoka", true, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Book.Company->Partnership = row.Partnership;
    Book.Company->Pesel = QString();
    Window.LoadBook(&Book);
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO, IDYES};
    const bool saved = Run([&row](TBookPropertiesWnd& w) {
      w.CompanyFrame->EPesel->setText(QString::fromUtf8(row.Pesel));
      w.CBSaveCompanyData->setChecked(false);
      w.BOK->click();
      if (w.isVisible()) {
        EXPECT_EQ(w.PGC->currentWidget(), w.TSCompany);
        EXPECT_EQ(w.focusWidget(), w.CompanyFrame->EPesel);
        w.BCancel->click();
      }
    });
    EXPECT_EQ(saved, !row.Asked);
    ASSERT_EQ(Boxes.Calls.size(), row.Asked ? 2u : 0u);
    if (row.Asked) {
      EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("„%1” nie jest prawidłowym numerem PESEL (11 cyfr z poprawną "
                                                    "cyfrą kontrolną). Zapisać dane firmy mimo to?")
                                         .arg(QString::fromUtf8(row.Pesel)));
      EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
    }
    const QString kept = saved && !row.Partnership ? QString::fromUtf8(row.Pesel) : QString();
    EXPECT_EQ(Book.Company->Pesel.AsString(), kept);
  }
}

TEST_F(BookPropertiesTest, PartnersPageFollowsTheLegalFormAndStoresItsRows)
{
  LedgerTest::UseLedgerFactory();
  LedgerHooks().MakePartnersFrame = [](QWidget*) { return new TTestPartnersFrame(); };
  TBookPropertiesWnd window;
  Texts.Translate(&window);
  Zkdataspace::TPartner* partner = Book.Company->Partners->AddNewItem();
  partner->LastName = QStringLiteral("Nowak");
  window.LoadBook(&Book);
  LedgerHooks().MakePartnersFrame = nullptr;
  ASSERT_NE(window.PartnersFrame, nullptr);
  const int page = window.PGC->indexOf(window.TSPartners);
  EXPECT_FALSE(window.PGC->isTabVisible(page));
  EXPECT_FALSE(window.PartnersFrame->FConfirmDeleteChecked);
  window.CompanyFrame->RBPartnership->click();
  EXPECT_TRUE(window.PGC->isTabVisible(page));
  ASSERT_EQ(window.PartnersFrame->ListView()->Items()->Count(), 1);
  WindowKit::ShowForTest(window);
  window.PGC->setCurrentIndex(page);
  WindowKit::SaveScreenshot(window, QStringLiteral("BookPropertiesWndPartners"));
  WindowKit::ExpectNoCutText(window);
  EXPECT_EQ(window.PGC->tabText(page), QStringLiteral("Wspólnicy"));

  // A row that does not validate keeps the dialog open; a good one is stored.
  window.CBSaveCompanyData->setChecked(false);
  TSmartListItem* row = window.PartnersFrame->ListView()->Items()->Items(0);
  row->SetValues(1, QString());
  window.BOK->click();
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  row->SetValues(1, QStringLiteral("Kowalska"));
  Boxes.Answers = {mrYes};
  window.BOK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(partner->LastName.AsString(), QStringLiteral("Kowalska"));
  EXPECT_TRUE(static_cast<bool>(Book.Company->Partnership));
}

}  // namespace
