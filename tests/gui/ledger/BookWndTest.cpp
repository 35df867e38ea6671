// The book window over a stored book: the month chosen on opening, the
// month commands with their immediate save of the store and the data file,
// and the book's properties changing the first entry number.
#include "gui/ledger/BookWnd.h"

#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookWindows.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/Customer.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/LedgerHooks.h"
#include "gui/ledger/BooksListWnd.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/DataFileSave.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "datacore/SelectQuery.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "platform/Exception.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Zkdataspace::TBook;
using Zkdataspace::TBookMonth;
namespace Status = Zkdataspace::MonthStatus;

class BookWndTest : public testing::Test {
protected:
  BookWndTest()
  {
    TBook book;
    book.Year = 2019;
    book.FirstMonth = 2;
    book.Company->FullName = QStringLiteral("Kwiaciarnia Róża Ewa Zając");
    book.Months->FindMonth(1)->Status = Status::NotApplicable;
    TBookMonth* march = book.Months->FindMonth(3);
    march->Status = Status::Open;
    for (int i = 0; i < 3; ++i) {
      Zkdataspace::TBookItem* entry = march->Items->AddNewItem();
      entry->ItemPos = i + 1;
      entry->EventDescription = QStringLiteral("Sprzedaż kwiatów");
    }
    book.Months->FindMonth(4)->Status = Status::Closed;
    Company.Store().SaveObjectTree(&book);
    BookId = book.Id;
    Texts.Translate(&Window);
    Window.FObjectId = BookId;
    Window.SetMode(1);
    WindowKit::ShowForTest(Window);
  }
  void SelectMonth(int month)
  {
    Window.BookMonthsFrame->CBMonths->setCurrentIndex(month - 1);
    Window.BookMonthsFrame->CBMonths->activated(month - 1);
  }
  // The month as the store holds it now.
  std::pair<std::uint32_t, int> StoredMonth(int month)
  {
    TBook stored;
    stored.Id = BookId;
    stored.Load(0);
    const TBookMonth* bookMonth = stored.Months->FindMonth(month);
    return {bookMonth->Status, bookMonth->Items->GetCount()};
  }
  QStringList VisibleMonthButtons() const
  {
    QStringList shown;
    for (QPushButton* button : {Window.BAddMonth, Window.BOpenMonth, Window.BCloseMonth, Window.BDeleteMonth})
      if (button->isVisible()) shown << button->objectName();
    return shown;
  }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  std::uint32_t BookId = 0;
  TBookWnd Window;
};

TEST_F(BookWndTest, OpensOnTodaysMonthWithTheButtonsOfEachStatus)
{
  // The fixture's clock stands in October 2019.
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Podatkowa księga przychodów i rozchodów za miesiąc październik 2019 r."));
  EXPECT_EQ(VisibleMonthButtons(), QStringList{"BAddMonth"});
  WindowKit::SaveScreenshot(Window);
  WindowKit::ExpectNoCutText(Window);
  WindowKit::ExpectFitsSmallScreen(Window);
  WindowTest::ExpectKeysNameComponents(Window, "BOOKWND");

  const struct {
    int Month;
    QStringList Buttons;
  } cases[] = {
      {1, {}},
      {2, {"BAddMonth"}},
      {3, {"BCloseMonth", "BDeleteMonth"}},
      {4, {"BOpenMonth"}},
  };
  for (const auto& c : cases) {
    SelectMonth(c.Month);
    EXPECT_EQ(VisibleMonthButtons(), c.Buttons) << c.Month;
  }
}

TEST_F(BookWndTest, EveryStatusChangeIsSavedAtOnceAndCloseKeepsTheEntries)
{
  SelectMonth(3);
  Boxes.Answers = {mrNo};
  Window.BCloseMonth->click();
  EXPECT_EQ(Company.Saves, 0);
  EXPECT_EQ(StoredMonth(3), std::make_pair(Status::Open, 3));

  Boxes.Answers = {mrYes};
  Window.BCloseMonth->click();
  EXPECT_EQ(Company.Saves, 1);
  EXPECT_EQ(StoredMonth(3), std::make_pair(Status::Closed, 3));
  EXPECT_EQ(VisibleMonthButtons(), QStringList{"BOpenMonth"});

  Boxes.Answers = {mrYes};
  Window.BOpenMonth->click();
  EXPECT_EQ(Company.Saves, 2);
  EXPECT_EQ(StoredMonth(3), std::make_pair(Status::Open, 3));
}

TEST_F(BookWndTest, DeletingAnOpenMonthEmptiesItForGood)
{
  SelectMonth(3);
  // Nothing can bring the entries back: Enter answers No.
  Boxes.Answers = {IDNO};
  Window.BDeleteMonth->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
  EXPECT_EQ(Company.Saves, 0);
  EXPECT_EQ(StoredMonth(3), std::make_pair(Status::Open, 3));
  EXPECT_EQ(Window.BookItemsFrame->ListView()->Items()->Count(), 3);

  Boxes.Answers = {mrYes};
  Window.BDeleteMonth->click();
  EXPECT_EQ(Company.Saves, 1);
  EXPECT_EQ(StoredMonth(3), std::make_pair(Status::Empty, 0));
  EXPECT_EQ(VisibleMonthButtons(), QStringList{"BAddMonth"});
  // The month commands that can be undone keep Yes as the default.
  Boxes.Answers = {mrYes};
  Window.BAddMonth->click();
  ASSERT_EQ(Boxes.Calls.size(), 3u);
  EXPECT_EQ(Boxes.Calls[2].Flags & MB_DEFMASK, MB_DEFBUTTON1);
}

// Enter answers each month command's question: Yes where the step is
// harmless (opening an empty month), No where it ends the month's booking,
// opens a closed month's entries to changes again or empties it. No
// changes nothing.
TEST_F(BookWndTest, EachMonthCommandAsksWithItsOwnDefaultButton)
{
  const struct {
    const char* Name;
    int Month;
    QPushButton* Button;
    int Default;
  } cases[] = {
      {"OpenEmpty", 2, Window.BAddMonth, MB_DEFBUTTON1},
      {"Close", 3, Window.BCloseMonth, MB_DEFBUTTON2},
      {"Delete", 3, Window.BDeleteMonth, MB_DEFBUTTON2},
      {"Reopen", 4, Window.BOpenMonth, MB_DEFBUTTON2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SelectMonth(c.Month);
    const std::pair<std::uint32_t, int> before = StoredMonth(c.Month);
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    c.Button->click();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, c.Default);
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_BUTTONMASK, MB_YESNO);
    EXPECT_EQ(StoredMonth(c.Month), before);
  }
  EXPECT_EQ(Company.Saves, 0);
}

// A data file that cannot be written (another instance, a read-only
// folder) is told once with its reason; the work goes on and the window
// closes, by its button or by Escape; the book stays in the store.
TEST_F(BookWndTest, AnUnwritableDataFileIsToldOnceAndNeverKeepsTheWindowOpen)
{
  bool failing = true;
  const auto working = FrameworkHooks().SaveDataFile.Function();
  FrameworkHooks().SaveDataFile = [&] {
    if (failing) throw EFileError(QStringLiteral("Brak uprawnień: /dane/zk.dat"));
    working();
  };
  const auto told = [this] {
    int count = 0;
    for (const TestSupport::TMessageBoxCall& call : Boxes.Calls)
      if (call.Text == VRT_LngStrW("GENERAL", "DataFileNotWritten", QStringLiteral("Brak uprawnień: /dane/zk.dat")))
        ++count;
    return count;
  };
  Boxes.DefaultAnswer = IDYES;
  SelectMonth(6);
  Window.BAddMonth->click();
  EXPECT_EQ(StoredMonth(6).first, Status::Open) << "the store has the change";
  EXPECT_EQ(told(), 1);
  Window.BCloseMonth->click();
  EXPECT_EQ(told(), 1) << "told once";
  Window.BClose->click();
  EXPECT_FALSE(Window.isVisible());
  EXPECT_EQ(told(), 1);
  EXPECT_EQ(Company.Saves, 0);

  // Shown again: a failure is told again, and Escape closes the window too.
  Window.SetMode(1);
  WindowKit::ShowForTest(Window);
  QTest::keyClick(&Window, Qt::Key_Escape);
  EXPECT_FALSE(Window.isVisible());
  EXPECT_EQ(told(), 2);

  // Once the file can be written, the next change writes it.
  failing = false;
  Window.SetMode(1);
  WindowKit::ShowForTest(Window);
  SelectMonth(6);
  Window.BCloseMonth->click();
  EXPECT_EQ(Company.Saves, 1);
  EXPECT_EQ(told(), 2);
  FrameworkHooks().SaveDataFile = working;
}

// The books list shows the book as the window left it, whichever way the
// window was closed.
TEST_F(BookWndTest, TheBooksListShowsNewTotalsHoweverTheWindowCloses)
{
  LedgerHooks().BookWnd = &Window;
  BookItemsFrameHooks().EditItem = [](Zkdataspace::TBookItem& item, QWidget*) {
    item.Account = 1;
    item.Amount = Currency(100);
    return true;
  };
  TBooksListWnd list;
  Texts.Translate(&list);
  list.ExecuteQuery();
  list.ShowQueryResult();
  const auto sales = [&list, this] {
    TSelectResultFrame& frame = *list.SelectResultFrame;
    frame.SelectRowById(static_cast<std::int32_t>(BookId));
    return frame.GetSelectedRecord(0)->GetValue(
        static_cast<unsigned>(list.FQuery->Result->IndexOfColumn(TBooksListWnd::ColSales)));
  };
  const QString before = sales();
  const struct {
    const char* Way;
    std::function<void(TBookWnd&)> Close;
  } ways[] = {
      {"Escape", [](TBookWnd& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
      {"CloseBox", [](TBookWnd& window) { window.close(); }},
      {"BClose", [](TBookWnd& window) { window.BClose->click(); }},
  };
  QStringList seen{before};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Way);
    Runs.Actions.push_back([&way, this](TBaseForm& form) {
      auto& window = static_cast<TBookWnd&>(form);
      SelectMonth(3);
      window.BookItemsFrame->AAddSales->trigger();
      way.Close(window);
    });
    list.SelectResultFrame->SelectRowById(static_cast<std::int32_t>(BookId));
    list.OpenSelected();
    ASSERT_FALSE(Runs.Calls.empty());
    EXPECT_FALSE(Runs.Calls.back().LeftOpen);
    EXPECT_EQ(Runs.Calls.back().Result, mrOk);
    const QString now = sales();
    EXPECT_FALSE(seen.contains(now)) << now.toStdString();
    seen << now;
  }
  EXPECT_EQ(StoredMonth(3).second, 6);
  BookItemsFrameHooks().Clear();
  LedgerHooks().BookWnd = nullptr;
}

TEST_F(BookWndTest, OpeningAnEmptyMonthAndClosingTheWindowAreSaved)
{
  SelectMonth(6);
  Boxes.Answers = {mrYes};
  Window.BAddMonth->click();
  EXPECT_EQ(StoredMonth(6).first, Status::Open);
  Window.BClose->click();
  EXPECT_FALSE(Window.isVisible());
  EXPECT_EQ(Company.Saves, 2);
}

TEST_F(BookWndTest, ANewFirstEntryNumberRenumbersTheBook)
{
  LedgerHooks().RunBookProperties = [](TBook& book) {
    book.ContinuesRecord = true;
    book.StartingItemPos = 40;
    return true;
  };
  Window.AProperties->trigger();
  LedgerHooks().RunBookProperties = nullptr;
  EXPECT_EQ(Company.Saves, 1);
  TBook stored;
  stored.Id = BookId;
  stored.Load(0);
  const TBookMonth* march = stored.Months->FindMonth(3);
  ASSERT_EQ(march->Items->GetCount(), 3);
  EXPECT_EQ(static_cast<std::int32_t>(march->Items->GetItem(0)->ItemPos), 40);
  EXPECT_EQ(static_cast<std::int32_t>(march->Items->GetItem(2)->ItemPos), 42);
}

TEST_F(BookWndTest, ContributionsAndTaxesAreOfferedOnlyWithTheirWindowAndStoredAfterOK)
{
  EXPECT_FALSE(Window.AZUS->isEnabled());
  bool confirm = false;
  LedgerHooks().EditContributions = [&confirm](TBaseForm&, TBook& book) {
    book.Company->Contributions->LossAmount = Currency(321.0);
    return confirm;
  };
  Window.hide();
  WindowKit::ShowForTest(Window);
  EXPECT_TRUE(Window.AZUS->isEnabled());
  Window.AZUS->trigger();
  EXPECT_EQ(Company.Saves, 0) << "nothing is stored when the window was not confirmed";
  confirm = true;
  Window.AZUS->trigger();
  LedgerHooks().EditContributions = nullptr;
  EXPECT_EQ(Company.Saves, 1);
  TBook stored;
  stored.Id = BookId;
  stored.Load(0);
  EXPECT_EQ(static_cast<Currency>(stored.Company->Contributions->LossAmount), Currency(321.0));
}

TEST_F(BookWndTest, SearchesEachEntryFieldIgnoringLetterCase)
{
  Zkdataspace::TBookItem entry;
  entry.Customer->Name = QStringLiteral("Hurtownia ŻÓŁW");
  entry.Customer->Address = QStringLiteral("ul. Polna 3, Łódź");
  entry.Customer->VatId = QStringLiteral("5260250274");
  entry.EventDescription = QStringLiteral("Zakup donic");
  entry.DocumentSeqNo = QStringLiteral("FV 12/2019");
  entry.ResearchDescription = QStringLiteral("Nowa odmiana");
  entry.Remarks = QStringLiteral("Zapłacono gotówką");
  const struct {
    std::int32_t Field;
    const char* Phrase;
    bool Match;
  } cases[] = {
      {202, "żółw", true},   {202, "polna", false}, {203, "łÓDŹ", true},    {204, "0250", true},
      {235, "DONIC", true},  {236, "12/2019", true}, {239, "odmiana", true}, {240, "gotówką", true},
      {240, "przelew", false}, {999, "a", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Field);
    bool matched = false;
    Window.MatchesSearch(&entry, matched, QString::fromUtf8(c.Phrase), c.Field);
    EXPECT_EQ(matched, c.Match);
  }
  bool matched = false;
  Window.MatchesSearch(entry.Customer, matched, QStringLiteral("Hurtownia"), 202);
  EXPECT_FALSE(matched);

  QComboBox* fields = Window.BookItemsFrame->CBSearchField;
  ASSERT_EQ(fields->count(), 7);
  EXPECT_EQ(fields->itemText(0), QStringLiteral("Nazwa"));
  EXPECT_EQ(fields->itemText(6), QStringLiteral("Uwagi"));
  EXPECT_TRUE(Window.BookItemsFrame->SearchPanel->isVisible());

  // The window opened again (on this or another book) starts without the
  // phrase typed before.
  Window.BookItemsFrame->ESearchPhrase->setText(QStringLiteral("kwiat"));
  Window.SetMode(1);
  EXPECT_EQ(Window.BookItemsFrame->ESearchPhrase->text(), QString());
}

// Counts the entries the editor is asked to open, and forgets the editor
// when the test ends.
struct TCountingEditor {
  TCountingEditor()
  {
    BookItemsFrameHooks().EditItem = [this](Zkdataspace::TBookItem& item, QWidget*) {
      Opened << item.ItemPos;
      return false;
    };
  }
  ~TCountingEditor() { BookItemsFrameHooks().Clear(); }
  QList<int> Opened;
};

// The entries of the open March, with the window active for the keys.
class BookWndGridTest : public BookWndTest {
protected:
  BookWndGridTest()
  {
    QApplication::setActiveWindow(&Window);
    SelectMonth(3);
  }
  TCountingEditor editor;
  TBookItemsFrame& frame = *Window.BookItemsFrame;
  TSmartListView* grid = frame.ListView();
  TSmartListItems& rows = *grid->Items();
};

// A bookkeeper without a mouse: Tab reaches the entries, the arrows move,
// Space ticks the current entry for the dustbin, Enter opens it.
TEST_F(BookWndGridTest, TheMonthsEntriesWorkFromTheKeyboard)
{
  ASSERT_EQ(rows.Count(), 3);

  Window.BookMonthsFrame->CBMonths->setFocus();
  for (int i = 0; i < 40 && QApplication::focusWidget() != grid; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(frame.CurrentRow(), 0);
  EXPECT_FALSE(frame.BDelete->isEnabled());

  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Down);  // stays on the last entry
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(frame.CurrentRow(), 1);
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(rows.CheckedCount(), 1);
  EXPECT_TRUE(rows.Items(1)->Checked());
  EXPECT_TRUE(frame.BDelete->isEnabled());
  EXPECT_EQ(rows.Items(1)->Cells(TBookItemsFrame::ColDescription)->Color(), TObjectsCheckFrame::DarkenColor(frame.FCheckedColor, 12));
  WindowKit::SaveScreenshot(Window, QStringLiteral("BookWnd-keyboard"));
  EXPECT_TRUE(editor.Opened.isEmpty());

  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(editor.Opened, QList<int>{2});

  Boxes.Answers = {IDNO};
  frame.BDelete->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  // An entry without a document is named by its number in the month.
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Na pewno usunąć zaznaczone elementy?\r\n„") +
                                     rows.Items(1)->Values(TBookItemsFrame::ColPos).AsString() + u'”');
  EXPECT_EQ(rows.Count(), 3);

  // Space again unticks it.
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(rows.CheckedCount(), 0);
  EXPECT_FALSE(frame.BDelete->isEnabled());
}

// Tab and Shift+Tab leave the entries both ways and come back to them.
TEST_F(BookWndGridTest, TabAndShiftTabLeaveTheEntriesBothWays)
{
  ASSERT_EQ(rows.Count(), 3);
  grid->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), grid);

  QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
  QWidget* before = QApplication::focusWidget();
  ASSERT_NE(before, nullptr);
  EXPECT_NE(before, grid);
  EXPECT_FALSE(grid->isAncestorOf(before));
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), grid);

  QTest::keyClick(grid, Qt::Key_Tab);
  QWidget* after = QApplication::focusWidget();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, grid);
  EXPECT_FALSE(grid->isAncestorOf(after));
  QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), grid);
}

// A single click picks an entry (its check box ticks it); only a double
// click opens the editor.
TEST_F(BookWndGridTest, OneClickPicksAnEntryAndADoubleClickOpensIt)
{
  auto centre = [this](int row, int column) { return grid->visualRect(grid->model()->index(row, column)).center(); };

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2, TBookItemsFrame::ColDescription));
  EXPECT_TRUE(editor.Opened.isEmpty());
  EXPECT_EQ(frame.CurrentRow(), 2);
  EXPECT_EQ(rows.CheckedCount(), 0);

  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(2, TBookItemsFrame::ColDescription));
  EXPECT_EQ(editor.Opened, QList<int>{3});

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(0, TBookItemsFrame::ColCheck));
  EXPECT_TRUE(rows.Items(0)->Checked());
  EXPECT_EQ(frame.CurrentRow(), 0);
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_TRUE(frame.BDelete->isEnabled());
  EXPECT_EQ(editor.Opened.size(), 1);
}

// Ctrl+click ticks one more entry, Shift+click every entry from the current
// one; a right click offers the frame's buttons, in their state.
TEST_F(BookWndGridTest, CtrlAndShiftClicksTickAndARightClickOffersTheButtons)
{
  auto centre = [this](int row) {
    return grid->visualRect(grid->model()->index(row, TBookItemsFrame::ColDescription)).center();
  };
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(0));
  EXPECT_TRUE(rows.Items(0)->Checked());
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(2));
  EXPECT_EQ(rows.CheckedCount(), 3);
  EXPECT_EQ(frame.CurrentRow(), 2);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(1));
  EXPECT_FALSE(rows.Items(1)->Checked());
  EXPECT_EQ(rows.CheckedCount(), 2);
  EXPECT_TRUE(editor.Opened.isEmpty());

  emit grid->customContextMenuRequested(centre(1));
  EXPECT_EQ(frame.CurrentRow(), 1);
  QStringList captions;
  QAction* remove = nullptr;
  for (QAction* item : frame.RowMenu->actions()) {
    captions << item->text().remove(u'&');
    if (item->text().remove(u'&') == QStringLiteral("Usuń zaznaczone wpisy...")) remove = item;
  }
  frame.RowMenu->hide();
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Dodaj nowy wpis..."), QStringLiteral("Sortuj wg dat"),
                                   QStringLiteral("Przesuń zaznaczony wpis w górę"),
                                   QStringLiteral("Przesuń zaznaczony wpis w dół"),
                                   QStringLiteral("Usuń zaznaczone wpisy..."),
                                   QStringLiteral("Zaimportuj z Tarvin Lumirex...")}));
  ASSERT_NE(remove, nullptr);
  EXPECT_TRUE(remove->isEnabled());
  EXPECT_FALSE(frame.RowMenu->actions().at(2)->isEnabled()) << "moving needs one ticked entry";
  ASSERT_NE(frame.RowMenu->actions().at(0)->menu(), nullptr);
  EXPECT_TRUE(frame.RowMenu->actions().at(0)->menu()->actions().contains(frame.AAddSales));

  Boxes.Answers = {IDYES};
  remove->trigger();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(rows.Count(), 1);
}

// Opening a month leaves the keys with its entries, never on the button
// that closes the month again.
TEST_F(BookWndTest, OpeningAMonthPutsTheKeysOnItsEntries)
{
  QApplication::setActiveWindow(&Window);
  for (const auto& [month, button] : {std::pair{2, Window.BAddMonth}, std::pair{4, Window.BOpenMonth}}) {
    SCOPED_TRACE(month);
    SelectMonth(month);
    button->setFocus();
    Boxes.Answers = {IDYES};
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(Window.BCloseMonth->isVisible());
    EXPECT_NE(QApplication::focusWidget(), Window.BCloseMonth);
    EXPECT_EQ(QApplication::focusWidget(), Window.BookItemsFrame->ListView());
  }
}

// Tab goes from the month's controls to the entries, whose grid then has a
// current row for Down to move; a walk of Tab, End, Home and Space from the
// month list closes nothing.
TEST_F(BookWndTest, TabReachesTheEntriesAndNoWalkOfKeysClosesTheWindow)
{
  SelectMonth(3);
  QApplication::setActiveWindow(&Window);
  QWidget* grid = Window.BookItemsFrame->ListView();
  Window.BookMonthsFrame->CBMonths->setFocus(Qt::TabFocusReason);
  QStringList walk;
  for (int i = 0; i < 12 && QApplication::focusWidget() != grid; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walk << QApplication::focusWidget()->objectName();
  }
  ASSERT_EQ(QApplication::focusWidget(), grid) << walk.join(u',').toStdString();
  EXPECT_FALSE(walk.contains(QStringLiteral("BClose"))) << walk.join(u',').toStdString();
  EXPECT_EQ(Window.BookItemsFrame->CurrentRow(), 0);
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(Window.BookItemsFrame->CurrentRow(), 1);

  Window.BookMonthsFrame->CBMonths->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_Space}) {
    QTest::keyClick(QApplication::focusWidget(), key);
    ASSERT_TRUE(Window.isVisible()) << QApplication::focusWidget()->objectName().toStdString();
  }
  EXPECT_TRUE(Runs.Calls.empty());
}

}  // namespace
