// The books list over the real books query: what it shows, adding a book
// from the settings' company data, cloning a book, and dropping a new book
// when its properties are cancelled.
#include "gui/ledger/BooksListWnd.h"

#include "datacore/SelectQuery.h"
#include "foundation/Clock.h"
#include "gui/framework/edit/ObjectBaseWnd.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/BookFrame.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/BookSummaryWnd.h"
#include "gui/ledger/BookWindows.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/StockTaking.h"
#include "ledger/ZkObjectTypes.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/ledger/YearBookFixture.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Zkdataspace::TBook;

// Stands in for the book window: shows nothing, remembers the book and its
// mode, and keeps the window's id on the book, as the book window does.
class TTestBookWnd : public TObjectBaseWndEx {
  Q_OBJECT
public:
  TTestBookWnd()
  {
    FObjectType = Zkdataspace::ZkType::Book;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ButtonsPanel());
    InitForm();
  }
  void ObjectToControls() override
  {
    Shown = dynamic_cast<TBook*>(FObject);
    if (Shown != nullptr) FObjectId = Shown->Id;
  }
  bool ControlsToObject(bool) override { return true; }
  TBook* Shown = nullptr;
};

class BooksListTest : public testing::Test {
protected:
  BooksListTest()
  {
    LedgerHooks().BookWnd = &BookWindow;
    LedgerHooks().CompanyFromSettings = [](Zkdataspace::TCompany& company) {
      company.FullName = QStringLiteral("Usługi Remontowe Jan Nowak");
    };
    LedgerHooks().RunBookProperties = [this](TBook& book) {
      ++PropertiesRuns;
      if (EditProperties) EditProperties(book);
      return PropertiesOk;
    };
    Id2018 = AddBook(2018, QStringLiteral("Sklep Ogrodniczy Anna Wiśniewska"), 3);
    Id2019 = AddBook(2019, QStringLiteral("Sklep Ogrodniczy Anna Wiśniewska"), 0);
  }
  ~BooksListTest() override
  {
    LedgerHooks().BookWnd = nullptr;
    LedgerHooks().CompanyFromSettings = nullptr;
    LedgerHooks().RunBookProperties = nullptr;
  }

  std::uint32_t AddBook(std::int32_t year, const QString& name, int entriesInMarch)
  {
    TBook book;
    book.Year = year;
    book.FirstMonth = 2;
    book.Company->FullName = name;
    Zkdataspace::TBookMonth* march = book.Months->FindMonth(3);
    march->Status = 3;
    for (int i = 0; i < entriesInMarch; ++i) {
      Zkdataspace::TBookItem* entry = march->Items->AddNewItem();
      entry->EventDescription = QStringLiteral("Sprzedaż sadzonek");
      entry->Amount = Currency::FromRaw(1000000);
    }
    Company.Store().SaveObjectTree(&book);
    return book.Id;
  }
  void Open()
  {
    Texts.Translate(&List);
    List.ExecuteQuery();
    List.ShowQueryResult();
  }
  int BookCount() const
  {
    const auto* books = const_cast<TestSupport::TCompanyFixture&>(Company).Store().FindContainer(Zkdataspace::ZkType::Book);
    return books != nullptr ? books->GetCount() : 0;
  }
  void SelectBook(std::uint32_t id) { List.SelectResultFrame->SelectRowById(static_cast<std::int32_t>(id)); }
  // The book window is closed with OK.
  void CloseBookWindowWithOk()
  {
    Runs.Actions.push_back([](TBaseForm& form) { form.findChild<QPushButton*>(QStringLiteral("BSave"))->click(); });
  }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TTestBookWnd BookWindow;
  std::uint32_t Id2018 = 0;
  std::uint32_t Id2019 = 0;
  int PropertiesRuns = 0;
  bool PropertiesOk = true;
  std::function<void(TBook&)> EditProperties;
  TBooksListWnd List;
};

TEST_F(BooksListTest, ShowsEveryBookWithItsYearlyTotalsAndTheBookIdHidden)
{
  Open();
  TSelectResultFrame& frame = *List.SelectResultFrame;
  ASSERT_EQ(frame.GetRecordCount(), 2);
  EXPECT_EQ(List.windowTitle(), QStringLiteral("Księgi"));
  EXPECT_TRUE(frame.FHiddenColumns.Contains(TBooksListWnd::ColBookId));
  EXPECT_TRUE(frame.FNoHeaderFilterColumns.Contains(TBooksListWnd::ColIncome));
  EXPECT_FALSE(frame.FNoHeaderFilterColumns.Contains(TBooksListWnd::ColYear));
  frame.SelectRowById(static_cast<std::int32_t>(Id2018));
  EXPECT_EQ(frame.GetSelectedId(0), static_cast<std::int32_t>(Id2018));
  // The list's costs and income leave the stock-takings out, and say so.
  const QAbstractItemModel& model = *frame.List->model();
  EXPECT_EQ(model.headerData(5, Qt::Horizontal).toString(), QString::fromUtf8("Koszty bez spisów"));
  EXPECT_EQ(model.headerData(6, Qt::Horizontal).toString(), QString::fromUtf8("Dochód bez spisów"));

  // The new-book command stands in the tool bar with the add command's picture.
  EXPECT_TRUE(List.ToolBar->actions().contains(List.ANewBook));
  EXPECT_FALSE(List.ToolBar->actions().contains(List.AAdd));
  EXPECT_EQ(List.ANewBook->icon().cacheKey(), List.AAdd->icon().cacheKey());

  WindowKit::ShowForTest(List);
  WindowKit::SaveScreenshot(List);
  WindowKit::ExpectNoCutText(List);
  WindowKit::ExpectFitsSmallScreen(List);
  WindowTest::ExpectKeysNameComponents(List, "BOOKSLISTWND");
}

TEST_F(BooksListTest, CloneIsEnabledForExactlyOneSelectedBook)
{
  Open();
  List.SelectResultFrame->ClearSelection();
  List.UpdateActionStates();
  EXPECT_FALSE(List.ANextYear->isEnabled());
  SelectBook(Id2018);
  List.UpdateActionStates();
  EXPECT_TRUE(List.ANextYear->isEnabled());
  List.SelectResultFrame->SelectAll();
  List.UpdateActionStates();
  EXPECT_FALSE(List.ANextYear->isEnabled());
  List.ANextYearExecute();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(PropertiesRuns, 0);
}

TEST_F(BooksListTest, NewBookTakesTheSettingsCompanyAndIsStoredOnOk)
{
  Open();
  CloseBookWindowWithOk();
  List.BNew->click();

  ASSERT_NE(List.NewBook(), nullptr);
  EXPECT_EQ(PropertiesRuns, 1);
  EXPECT_EQ(BookCount(), 3);
  EXPECT_NE(List.NewBook()->Id, 0u);
  EXPECT_EQ(List.NewBook()->Company->FullName.AsString(), QStringLiteral("Usługi Remontowe Jan Nowak"));
  // The book window was shown on that very object, as a new one.
  EXPECT_EQ(BookWindow.Shown, List.NewBook());
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_EQ(Runs.Calls[0].Result, mrOk);
  EXPECT_EQ(List.SelectResultFrame->GetRecordCount(), 3);
  EXPECT_EQ(List.SelectResultFrame->GetSelectedId(0), static_cast<std::int32_t>(List.NewBook()->Id));
}

TEST_F(BooksListTest, NewBookIsProposedForAYearWithoutABook)
{
  Open();
  PropertiesOk = false;
  std::vector<std::int32_t> proposed;
  EditProperties = [&proposed](TBook& book) { proposed.push_back(static_cast<std::int32_t>(book.Year)); };
  // This year while it has no book, else the year after the latest book
  // (whether the program has the tax law of those years or not).
  for (const std::int32_t today : {2024, 2019, 2018, 2016, 2010}) {
    const TPinnedClock clock(EncodeDate(today, 6, 1));
    List.ANewBook->trigger();
  }
  EXPECT_EQ(proposed, (std::vector<std::int32_t>{2024, 2020, 2020, 2016, 2010}));
}

TEST_F(BooksListTest, CancelledPropertiesDropTheNewBookAndStoreNothing)
{
  Open();
  PropertiesOk = false;
  List.ANewBook->trigger();
  EXPECT_EQ(PropertiesRuns, 1);
  EXPECT_EQ(List.NewBook(), nullptr);
  EXPECT_EQ(BookCount(), 2);
  EXPECT_TRUE(Runs.Calls.empty());
}

// The clone starts the year after its source, kept from January, whatever
// month the source was kept from.
TEST_F(BooksListTest, CloneStartsTheNextYearWithTheSettingsButNoEntriesOrMonthStatus)
{
  Open();
  SelectBook(Id2018);
  List.UpdateActionStates();
  Boxes.Answers = {mrNo};
  List.ANextYear->trigger();
  EXPECT_EQ(PropertiesRuns, 0);
  EXPECT_EQ(BookCount(), 2);

  Boxes.Answers = {mrYes};
  int entries = -1;
  EditProperties = [&entries](TBook& book) {
    entries = 0;
    for (int month = 1; month <= 12; ++month) {
      Zkdataspace::TBookMonth* bookMonth = book.Months->FindMonth(month);
      entries += bookMonth->Items->GetCount();
      EXPECT_EQ(static_cast<std::uint32_t>(bookMonth->Status), 2u) << month;
    }
  };
  CloseBookWindowWithOk();
  List.ANextYear->trigger();
  ASSERT_NE(List.NewBook(), nullptr);
  EXPECT_EQ(entries, 0);
  EXPECT_EQ(static_cast<std::int32_t>(List.NewBook()->Year), 2019);
  EXPECT_EQ(static_cast<std::int32_t>(List.NewBook()->FirstMonth), 1);
  EXPECT_EQ(List.NewBook()->Company->FullName.AsString(), QStringLiteral("Sklep Ogrodniczy Anna Wiśniewska"));
  EXPECT_NE(List.NewBook()->Id, Id2018);
  EXPECT_EQ(BookCount(), 3);
}

// A book is made for any year of a book, whether the program has its tax
// law or not: a new book and a clone of the 2019 book, their years typed in
// the properties dialog, are stored with them.
TEST_F(BooksListTest, NewAndClonedBooksTakeYearsBeyondTheTaxLaw)
{
  TBookPropertiesWnd properties;
  Texts.Translate(&properties);
  LedgerHooks().RunBookProperties = [&properties](TBook& book) { return RunBookProperties(properties, book); };
  Boxes.DefaultAnswer = mrYes;
  Open();
  for (const bool clone : {false, true}) {
    for (const int year : {2013, 2020, 2031}) {
      SCOPED_TRACE(testing::Message() << (clone ? "clone " : "new ") << year);
      Boxes.Calls.clear();
      Runs.Actions.push_back([year](TBaseForm& form) {
        TYearBox& box = *static_cast<TBookPropertiesWnd&>(form).BookFrame->UDYear;
        box.setFocus();
        box.findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(&box, QString::number(year));
        static_cast<TBookPropertiesWnd&>(form).BOK->click();
      });
      CloseBookWindowWithOk();
      if (clone) {
        SelectBook(Id2019);
        List.UpdateActionStates();
        List.ANextYear->trigger();
      } else {
        List.ANewBook->trigger();
      }
      ASSERT_NE(List.NewBook(), nullptr);
      TBook stored;
      stored.Id = List.NewBook()->Id;
      stored.Load(0);
      EXPECT_EQ(static_cast<std::int32_t>(stored.Year), year);
      for (const auto& call : Boxes.Calls) EXPECT_FALSE(call.Text.contains(QStringLiteral("nie zawiera roku")));
      EXPECT_TRUE(Runs.Actions.empty());
    }
  }
  EXPECT_EQ(BookCount(), 8);
}

TEST_F(BooksListTest, TheMenuButtonOffersTheListCommands)
{
  Open();
  QStringList names;
  for (QAction* action : List.PopupMenu->actions())
    if (!action->isSeparator()) names << action->objectName();
  EXPECT_EQ(names, (QStringList{"Otwrz1", "ANextYear1", "Zaznaczwszystko1", "Usu1"}));
  EXPECT_EQ(List.PopupMenu->actions()[1]->text(), QStringLiteral("Klonuj..."));
}


// A 2019 book made after a 2018 book, by "Dodaj..." and by "Klonuj..." from
// it, with Enter on every question but the one a row answers No: where the
// 2018 book closes with an end-of-year stock-taking (25 000,00 on
// 31.12.2018, or on 30.06.2018 where the business ended that day: its
// summary takes it all the same), the new book is offered it as its opening
// stock-taking of 1.01.2019 (Yes the default); a book without one asks
// nothing. The 2019 year (a sale of 20 000,00, a purchase of 10 000,00, a
// closing stock-taking of 27 000,00) then earns
//   with the opening stock: 20 000 - (25 000 + 10 000 - 27 000) = 12 000,00,
//   without it:             20 000 - (0 + 10 000 - 27 000)      = 37 000,00,
// and a book lacking the stock its previous year closes with says so under
// line a) of the summary.
enum class TClosing { LastDay, None, OtherDay };
namespace Kind = Zkdataspace::StockTakingType;

struct TNewYearCase {
  const char* Name;
  TClosing Closing;
  bool Clone;
  bool Yes;  // the answer to the opening stock-taking question
  const char* Opening;
  const char* Income;
  bool Asked;
};

const TNewYearCase NewYearCases[] = {
    {"LastDayAddedYes", TClosing::LastDay, false, true, "25 000,00", "12 000,00", true},
    {"LastDayAddedNo", TClosing::LastDay, false, false, "0,00", "37 000,00", true},
    {"LastDayClonedYes", TClosing::LastDay, true, true, "25 000,00", "12 000,00", true},
    {"LastDayClonedNo", TClosing::LastDay, true, false, "0,00", "37 000,00", true},
    {"NoneAddedYes", TClosing::None, false, true, "0,00", "37 000,00", false},
    {"NoneAddedNo", TClosing::None, false, false, "0,00", "37 000,00", false},
    {"NoneClonedYes", TClosing::None, true, true, "0,00", "37 000,00", false},
    {"NoneClonedNo", TClosing::None, true, false, "0,00", "37 000,00", false},
    {"OtherDayAddedYes", TClosing::OtherDay, false, true, "25 000,00", "12 000,00", true},
    {"OtherDayAddedNo", TClosing::OtherDay, false, false, "0,00", "37 000,00", true},
    {"OtherDayClonedYes", TClosing::OtherDay, true, true, "25 000,00", "12 000,00", true},
    {"OtherDayClonedNo", TClosing::OtherDay, true, false, "0,00", "37 000,00", true},
};

class NewYearBookTest : public testing::TestWithParam<TNewYearCase> {
protected:
  NewYearBookTest()
  {
    LedgerHooks().BookWnd = &BookWindow;
    LedgerHooks().RunBookProperties = [this](TBook& book) { return RunBookProperties(Properties, book); };
    Texts.Translate(&List);
    Texts.Translate(&Properties);
    Texts.Translate(&Summary);
    Boxes.PressReturn = true;
  }
  ~NewYearBookTest() override
  {
    LedgerHooks().BookWnd = nullptr;
    LedgerHooks().RunBookProperties = nullptr;
  }

  // The 2018 book of a shop begun in March 2018, taxed at the flat rate,
  // closing as the row has it.
  std::uint32_t Store2018(TClosing closing)
  {
    TBook book;
    book.Year = 2018;
    book.FirstMonth = 3;
    book.Company->FullName = QStringLiteral("Sklep Ogrodniczy Anna Wiśniewska");
    book.Company->VatId = QStringLiteral("5260250274");
    book.Company->Contributions->TaxationForm = Zkdataspace::IncomeTaxForm::FlatRate;
    YearBook::AddEntry(book, 3, 20, YearBook::Account::Sales, 40000);
    if (closing == TClosing::LastDay)
      YearBook::AddStockTaking(book, 12, 31, Kind::End, 25000, QStringLiteral("Spis z natury towarów"))
          ->DocumentSeqNo = QStringLiteral("SN 2/2018");
    if (closing == TClosing::OtherDay)
      YearBook::AddStockTaking(book, 6, 30, Kind::End, 25000, QStringLiteral("Spis z natury towarów"))->DocumentSeqNo =
          QStringLiteral("SN 2/2018");
    Company.Store().SaveObjectTree(&book);
    return book.Id;
  }

  // Makes the 2019 book the row's way, Enter on the properties dialog and
  // OK in the book window; the book as stored.
  std::unique_ptr<TBook> Make2019(const TNewYearCase& row, std::uint32_t source)
  {
    Runs.Actions.push_back([](TBaseForm& form) {
      auto& properties = static_cast<TBookPropertiesWnd&>(form);
      QTest::keyClick(properties.BookFrame->UDYear, Qt::Key_Return);
    });
    Runs.Actions.push_back([](TBaseForm& form) { form.findChild<QPushButton*>(QStringLiteral("BSave"))->click(); });
    List.ExecuteQuery();
    List.ShowQueryResult();
    if (row.Clone) {
      List.SelectResultFrame->SelectRowById(static_cast<std::int32_t>(source));
      List.UpdateActionStates();
      List.ANextYear->trigger();
    } else {
      List.ANewBook->trigger();
    }
    EXPECT_TRUE(Runs.Actions.empty());
    if (List.NewBook() == nullptr || List.NewBook()->Id == 0) return nullptr;
    auto stored = std::make_unique<TBook>();
    stored->Id = List.NewBook()->Id;
    stored->Load(0);
    return stored;
  }

  // The summary's lines a) and d), the income and the note under a), as
  // the window shows them.
  struct TShown {
    QString Opening, Closing, Income, Note;
    bool NoteShown = false;
  };
  TShown ShowSummary(const TBook& book)
  {
    TShown shown;
    Runs.Actions.push_back([&shown](TBaseForm& form) {
      auto& w = static_cast<TBookSummaryWnd&>(form);
      const auto value = [](const QLabel* panel) { return panel->text().replace(QChar(0xA0), u' ').trimmed(); };
      shown = {value(w.BeginStockTakingValue), value(w.EndStockTakingValue), value(w.IncomeValue),
               w.LMissingOpeningStock->text().replace(QChar(0xA0), u' '), !w.LMissingOpeningStock->isHidden()};
      if (shown.NoteShown) {
        WindowKit::ShowForTest(w);
        WindowKit::SaveScreenshot(w, QStringLiteral("BookSummaryWnd-MissingOpeningStock"));
        WindowKit::ExpectNoCutText(w);
      }
      QTest::keyClick(&w, Qt::Key_Escape);
    });
    ShowBookSummary(Summary, book);
    return shown;
  }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TTestBookWnd BookWindow;
  TBookPropertiesWnd Properties;
  TBookSummaryWnd Summary;
  TBooksListWnd List;
};

TEST_P(NewYearBookTest, StartsFromTheStockThePreviousYearClosesWith)
{
  const TNewYearCase& row = GetParam();
  const std::uint32_t id2018 = Store2018(row.Closing);
  // Enter answers every question but the opening stock-taking's in a No row.
  const QString day = row.Closing == TClosing::OtherDay ? QStringLiteral("30.06.2018") : QStringLiteral("31.12.2018");
  const QString question = QStringLiteral("Księga 2018 kończy się spisem z natury z dnia ") + day;
  if (!row.Yes && row.Asked) {
    Boxes.Answers.assign(row.Clone ? 2 : 1, IDYES);  // the clone's question, the one before a book is made
    Boxes.Answers.push_back(IDNO);
  }
  std::unique_ptr<TBook> book = Make2019(row, id2018);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(static_cast<std::int32_t>(book->Year), 2019);
  EXPECT_EQ(static_cast<std::int32_t>(book->FirstMonth), 1);

  std::vector<QString> asked;
  for (const auto& call : Boxes.Calls)
    if (call.Text.startsWith(question)) asked.push_back(call.Text);
  ASSERT_EQ(asked.size(), row.Asked ? 1u : 0u);
  if (row.Asked) {
    EXPECT_EQ(QString(asked[0]).replace(QChar(0xA0), u' '),
              question + QStringLiteral(" na 25 000,00 zł:\r\n"
                             "SN 2/2018 – Spis z natury towarów, wartość 25 000,00 zł\r\n\r\n"
                             "Spis z natury na koniec roku podatkowego jest spisem na początek następnego roku (art. "
                             "24 ust. 2 ustawy o podatku dochodowym od osób fizycznych). Wprowadzić go do nowej "
                             "księgi 2019 jako spis z natury na początek roku z dnia 01.01.2019?"));
  }
  for (const auto& call : Boxes.Calls) EXPECT_EQ(call.Flags & MB_DEFMASK, MB_DEFBUTTON1) << call.Text.toStdString();
  // The clone says which year it makes and which tax form it takes over.
  if (row.Clone) {
    ASSERT_FALSE(Boxes.Calls.empty());
    EXPECT_EQ(Boxes.Calls[0].Text,
              QStringLiteral("Ta operacja utworzy nową księgę na rok 2019, prowadzoną od stycznia, z takimi samymi "
                             "ustawieniami ogólnymi jak w wybranej księdze wzorcowej za rok 2018, ale bez wpisów z "
                             "tamtej księgi. Rok i pierwszy miesiąc można jeszcze zmienić w następnym oknie.\r\n\r\n"
                             "Nowa księga przejmie z księgi wzorcowej sposób obliczenia podatku dochodowego: podatek "
                             "liniowy. Na nowy rok podatkowy podatnik może go zmienić, zawiadamiając o tym urząd "
                             "skarbowy; wtedy popraw go w oknie „ZUS i PIT” nowej księgi.\r\n\r\nKontynuować?"));
  }

  // The opening stock-taking as stored: January opened, one entry of
  // 1.01.2019 naming the 2018 document and stock-taking.
  const std::vector<const Zkdataspace::TBookItem*> openings =
      Zkdataspace::StockTakingsOfType(*book, Zkdataspace::StockTakingType::Beginning, nullptr);
  ASSERT_EQ(openings.size(), row.Asked && row.Yes ? 1u : 0u);
  if (!openings.empty()) {
    const Zkdataspace::TBookItem& opening = *openings[0];
    EXPECT_EQ(static_cast<TDateTime>(opening.EventDate), EncodeDate(2019, 1, 1));
    EXPECT_EQ(static_cast<Currency>(opening.Amount), Currency(25000));
    EXPECT_EQ(opening.DocumentSeqNo.AsString(), QStringLiteral("SN 2/2018"));
    EXPECT_EQ(opening.EventDescription.AsString(),
              QStringLiteral("Spis z natury na początek roku 2019 (spis na koniec roku 2018 z dnia ") + day +
                  QStringLiteral(": Spis z natury towarów)"));
    EXPECT_EQ(static_cast<std::int32_t>(opening.ItemPos), 1);
    EXPECT_EQ(static_cast<std::uint32_t>(book->Months->FindMonth(1)->Status), Zkdataspace::MonthStatus::Open);
  }

  // The year's trade, then the summary.
  YearBook::AddEntry(*book, 2, 10, YearBook::Account::GoodsAcquisition, 10000);
  YearBook::AddEntry(*book, 3, 15, YearBook::Account::Sales, 20000);
  YearBook::AddStockTaking(*book, 12, 31, Zkdataspace::StockTakingType::End, 27000, QStringLiteral("Spis z natury"));
  const TShown shown = ShowSummary(*book);
  EXPECT_EQ(shown.Opening, QString::fromUtf8(row.Opening));
  EXPECT_EQ(shown.Closing, QStringLiteral("27 000,00"));
  EXPECT_EQ(shown.Income, QString::fromUtf8(row.Income));
  const bool lacking = row.Asked && !row.Yes;
  EXPECT_EQ(shown.NoteShown, lacking);
  EXPECT_EQ(shown.Note, lacking ? QStringLiteral("Brak spisu z natury na początek roku 2019, a księga 2018 kończy się "
                                                 "spisem z dnia ") +
                                       day +
                                       QStringLiteral(": 25 000,00 zł. Spis z natury na koniec roku podatkowego jest "
                                                      "spisem na początek następnego roku (art. 24 ust. 2 ustawy o "
                                                      "podatku dochodowym od osób fizycznych): wprowadź go do tej "
                                                      "księgi z datą 01.01.2019.")
                                 : QString());
}

INSTANTIATE_TEST_SUITE_P(Years, NewYearBookTest, testing::ValuesIn(NewYearCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

#include "BooksListWndTest.moc"
