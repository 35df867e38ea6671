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
#include "gui/ledger/BookWindows.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/ZkObjectTypes.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAbstractItemModel>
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

TEST_F(BooksListTest, CloneKeepsTheSettingsAndYearButNoEntriesOrMonthStatus)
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
  EXPECT_EQ(static_cast<std::int32_t>(List.NewBook()->Year), 2018);
  EXPECT_EQ(static_cast<std::int32_t>(List.NewBook()->FirstMonth), 2);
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

}  // namespace

#include "BooksListWndTest.moc"
