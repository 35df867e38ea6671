// Editing in the grid: Tab, Ctrl+Tab and leaving the grid, the grid mode's
// edit, Escape in an editor inside a dialog, the multi-select dialog, the delete confirmation, the date frames,
// the calendar windows with their texts and range errors.
#include "gui/framework/grid/SmartListCalendarWnd.h"
#include "gui/framework/grid/SmartListDateFrame.h"
#include "gui/framework/grid/SmartListDateTimeFrame.h"
#include "gui/framework/grid/SmartListEditors.h"
#include "gui/framework/grid/SmartListMultiSelWnd.h"
#include "gui/framework/grid/SmartListTimeCalendarWnd.h"
#include "gui/framework/grid/SmartListView.h"

#include "foundation/Clock.h"
#include "foundation/MessageBoxes.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CalendarYearBox.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with an edit, the grid and a button, in that tab order.
struct TGridWindow {
  // Declared first because members initialise in declaration order and the three children take its
  // address as their parent. As the parent it also deletes them. Qt's default tab order follows
  // the order of construction, so moving these fields would change the tab order the tests rely
  // on.
  QWidget Window;
  QLineEdit* Before = new QLineEdit(&Window);
  TSmartListView* List = new TSmartListView(&Window);
  QPushButton* After = new QPushButton(QStringLiteral("OK"), &Window);
  TGridWindow()
  {
    auto* layout = new QVBoxLayout(&Window);
    layout->addWidget(Before);
    layout->addWidget(List);
    layout->addWidget(After);
    Window.resize(480, 320);
  }
  // Keyboard focus belongs to the active window, so the tests that read hasFocus() or
  // QApplication::focusWidget() need the window active first, not merely shown.
  void Show()
  {
    Window.show();
    Window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
  }
  TSmartListColumn* Add(TDataType type)
  {
    TSmartListColumn* column = List->Columns()->Add();
    column->SetDataType(type);
    column->SetWidth(100);
    return column;
  }
};

// Fixture with two rows over a text, a date and an integer column, numbered 0, 1 and 2. Polish
// stands before Grid, so it is constructed before the grid and destroyed after it.
class SmartListEditingTest : public testing::Test {
protected:
  TScopedFormatSettings Polish{PolishSettings()};
  TGridWindow Grid;
  int WantNew = 0, WantExit = 0;
  void SetUp() override
  {
    Grid.Add(dtStr);
    Grid.Add(dtDate);
    Grid.Add(dtInt);
    for (int i = 0; i < 2; ++i) Grid.List->Items()->Add();
    Grid.Show();
  }
  void CountWants(bool newItem, bool exit)
  {
    if (newItem) Grid.List->OnWantNewItem = [this](TSmartListView*) { ++WantNew; };
    if (exit) Grid.List->OnWantToExit = [this](TSmartListView*) { ++WantExit; };
  }
  TSmartListCell* Cell(int row, int column) { return Grid.List->Items()->Items(row)->Cells(column); }
  // The key goes to whatever holds the focus at that moment, so a run of presses follows the focus
  // from one cell's editor to the next.
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
  }
};

// Walks the path (0,0), (0,2), (1,0), (1,2): the date cells in column 1 are passed over. Both
// handlers just count, so no row appears and the focus stays on the last cell when the walk ends
// there.
TEST_F(SmartListEditingTest, TabSkipsDatesAndWalksRowsThenAsksForANewRow)
{
  CountWants(true, true);
  Cell(0, 0)->SetFocus();
  Press(Qt::Key_Tab);
  EXPECT_TRUE(Cell(0, 2)->Focused());
  // Shift does not turn the walk round here: from (0,2), the last stop of row 0, the focus goes on
  // to (1,0).
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(Cell(1, 0)->Focused());
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  EXPECT_EQ(WantNew, 1);
  EXPECT_EQ(WantExit, 0);
  EXPECT_TRUE(Cell(1, 2)->Focused());
  Press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(WantExit, 1);
}

TEST_F(SmartListEditingTest, WithoutHandlersTabLeavesTheGridForTheNextWindowInTabOrder)
{
  Cell(1, 2)->SetFocus();
  Press(Qt::Key_Tab);
  EXPECT_TRUE(Grid.After->hasFocus());
  EXPECT_EQ(TSmartListView::FindNextToFocus(Grid.After), Grid.Before);

  // With AutoDefocus off, the same key on the same last cell keeps the focus where it is.
  Grid.List->AutoDefocus = false;
  Cell(1, 2)->SetFocus();
  Press(Qt::Key_Tab);
  EXPECT_TRUE(Cell(1, 2)->Focused());
}

// A click on a cell that takes no input leaves the keys to no cell, in
// either mode: the cell edited or selected before lets go, the grid holds
// the focus, and what is typed next, F2 too, reaches no cell.
TEST_F(SmartListEditingTest, AClickOnACellThatTakesNoInputLeavesTheKeysToNoCell)
{
  // The column and both of its cells are switched off, so nothing in column 0 takes input. Column
  // 2 stays editable and supplies the cell that has to let go.
  Cell(1, 0)->SetEditable(false);
  Grid.List->Columns()->Columns(0)->Editable = false;
  Grid.List->Items()->Items(0)->Cells(0)->SetEditable(false);
  TSmartListItem* clicked = nullptr;
  Grid.List->OnItemClick = [&clicked](TSmartListView*, TSmartListItem* item) { clicked = item; };
  for (const TNavigationMode mode : {nmControls, nmGrid}) {
    SCOPED_TRACE(mode == nmGrid ? "grid" : "controls");
    Grid.List->NavigationMode = mode;
    clicked = nullptr;
    if (mode == nmGrid) {
      Cell(0, 2)->Select();
      Grid.List->setFocus();
    } else {
      Cell(0, 2)->SetFocus();
    }
    const auto values = [this] {
      QStringList texts;
      for (int row = 0; row < 2; ++row)
        for (const int column : {0, 2}) texts << Grid.List->Items()->Items(row)->Values(column).AsString();
      return texts;
    };
    const QStringList before = values();
    // visualRect answers in viewport coordinates, which is why the click is sent to the viewport
    // and not to the grid.
    const QRect rect = Grid.List->visualRect(Grid.List->model()->index(1, 0));
    QTest::mouseClick(Grid.List->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(clicked, Grid.List->Items()->Items(1));
    EXPECT_EQ(QApplication::focusWidget(), Grid.List);
    EXPECT_EQ(Grid.List->Items()->SelectedCell(), nullptr);
    EXPECT_FALSE(Cell(0, 2)->Focused());
    // A character typed into the grid, or F2, would open an editor in grid mode if a cell were
    // selected. The last key goes to whatever has the focus by then, so an editor opened by F2
    // would catch it and change a value.
    QTest::keyClicks(Grid.List, QStringLiteral("57"));
    Press(Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    EXPECT_EQ(values(), before);
    for (int row = 0; row < 2; ++row)
      for (const int column : {0, 2})
        EXPECT_FALSE(Cell(row, column)->Focused() || Cell(row, column)->Editing()) << row << " " << column;
  }
}

TEST_F(SmartListEditingTest, GridModeEditsTheSelectedCellAndEscapeRestoresIt)
{
  Grid.List->NavigationMode = nmGrid;
  Grid.List->Items()->Items(0)->SetValues(0, QStringLiteral("stary"));
  int started = 0, ended = 0;
  Grid.List->OnStartEditing = [&started](TSmartListCell*) { ++started; };
  Grid.List->OnEndEditing = [&ended](TSmartListCell*) { ++ended; };
  Grid.List->SetFocus();
  ASSERT_EQ(Grid.List->Items()->SelectedCell(), Cell(0, 0));
  // The key that starts the edit also becomes its first character: it replaces "stary" and is
  // stored at once, so the row reads "x" while the editor is still open.
  QTest::keyClick(Grid.List, Qt::Key_X);
  ASSERT_TRUE(Cell(0, 0)->Editing());
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Grid.List->Items()->Items(0)->Values(0).AsString(), QStringLiteral("x"));
  Press(Qt::Key_Escape);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(Cell(0, 0)->Editing());
  EXPECT_EQ(Grid.List->Items()->Items(0)->Values(0).AsString(), QStringLiteral("stary"));

  QTest::keyClick(Grid.List, Qt::Key_Right);
  EXPECT_EQ(Grid.List->Items()->SelectedCell(), Cell(0, 2));
  QTest::keyClick(Grid.List, Qt::Key_Down);
  EXPECT_EQ(Grid.List->Items()->SelectedCell(), Cell(1, 2));
  // The handler's bool decides whether an edit may start. It stays false here, so F2 opens no
  // editor and the cell remains selected.
  bool allow = false;
  Grid.List->OnWantStartEditing = [&allow](TSmartListView*, TSmartListCell*, bool& a) { a = allow; };
  QTest::keyClick(Grid.List, Qt::Key_F2);
  EXPECT_FALSE(Cell(1, 2)->Editing());
  EXPECT_TRUE(Cell(1, 2)->IsSelected());
}

// Escape in the grid mode's edit gives the cell back its value and ends
// that cell's editing without reaching the dialog around the grid; the next
// Escape is the dialog's. An editor shown all the time holds what was typed
// in its cell already: its Escape is the dialog's at once (a window of the
// program asks there before it drops the work), and the typing stays in the
// cell.
TEST(SmartListEscapeTest, EscapeInAGridEditEndsItsEditingAndInAnEditorShownAlwaysIsTheDialogs)
{
  TScopedFormatSettings polish{PolishSettings()};
  for (const TNavigationMode mode : {nmControls, nmGrid}) {
    SCOPED_TRACE(mode == nmGrid ? "grid" : "controls");
    // A new dialog for each mode, since the Escape under test closes it. The list and the layout
    // are its children and go with it.
    QDialog dialog;
    auto* list = new TSmartListView(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    list->NavigationMode = mode;
    for (const TDataType type : {dtInt, dtStr}) {
      TSmartListColumn* column = list->Columns()->Add();
      column->SetDataType(type);
      column->SetWidth(120);
    }
    list->Items()->Add();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    TSmartListCell* cell = list->Items()->Items(0)->Cells(1);
    if (mode == nmGrid) {
      cell->Select();
      list->setFocus();
      QTest::keyClick(list, Qt::Key_F2);
    } else {
      cell->SetFocus();
    }
    auto* edit = qobject_cast<QLineEdit*>(cell->Control());
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("nowy"));

    // In grid mode this Escape closes the editor and Control() becomes null, so edit must not be
    // used after this line.
    QTest::keyClick(edit, Qt::Key_Escape);
    if (mode == nmControls) {
      EXPECT_FALSE(dialog.isVisible()) << "the dialog's Escape";
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
      EXPECT_EQ(list->Items()->Items(0)->Values(1).AsString(), QStringLiteral("nowy"));
      continue;
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(cell->Control(), nullptr) << "the editor is closed";
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->Items()->Items(0)->Values(1).AsString(), QString()) << "the cell as it was";
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
}

TEST_F(SmartListEditingTest, MultiSelectOkWritesZeroThenAddsEachSelectedId)
{
  // Clear takes the rows but leaves the columns, so the bit-set column added next has index 3.
  Grid.List->Clear();
  TSmartListColumn* bits = Grid.Add(dtBitSet);
  for (const auto& [id, caption] : {std::pair{1, "A"}, {2, "B"}, {4, "C"}})
    bits->Dictionary().Add(id, QString::fromLatin1(caption));
  EXPECT_FALSE(bits->Editable);
  EXPECT_EQ(bits->EditDialog, Grid.List->MultiSelWnd());
  TSmartListItem* row = Grid.List->Items()->Add();
  // 2 is the bit of B, so the second entry is the one the dialog has to show selected when it
  // opens.
  row->SetValues(3, 2);
  std::vector<long long> written;
  Grid.List->OnValueChanged = [&written](TSmartListView*, TSmartListItem* item, int column) {
    written.push_back(item->Values(column).AsInt64());
  };
  TSmartListMultiSelWnd* dialog = Grid.List->MultiSelWnd();
  // The steps must be set up before the dialog opens, because OnEditButtonClicked runs it modally
  // and returns only once it has closed.
  WindowTest::WhenModal([dialog] {
    ASSERT_EQ(dialog->ListBox->count(), 3);
    EXPECT_TRUE(dialog->ListBox->item(1)->isSelected());
    dialog->ListBox->item(1)->setSelected(false);
    dialog->ListBox->item(0)->setSelected(true);
    dialog->ListBox->item(2)->setSelected(true);
    dialog->BOK->click();
  });
  row->Cells(3)->OnEditButtonClicked();
  // The value is cleared to 0 and built up again with one write for each selected entry: 0, then 0
  // + 1 = 1, then 1 + 4 = 5. A handler therefore sees the intermediate values too.
  EXPECT_EQ(written, (std::vector<long long>{0, 1, 5}));
  EXPECT_EQ(row->Cells(3)->BuildValueStr(), QStringLiteral("A;C"));
}

TEST_F(SmartListEditingTest, DeleteConfirmationAnsweredNoKeepsTheRow)
{
  TestSupport::TScriptedMessageBoxes boxes;
  // The answers are used in order: the first click gets No, the second Yes.
  boxes.Answers = {IDNO, IDYES};
  TSmartListColumn* actions = Grid.Add(dtActions);
  actions->SetAlignment(Qt::AlignLeft);
  Grid.List->DeleteConfirmation = true;
  int asked = 0;
  Grid.List->OnItemDelete = [&asked](TSmartListItems*, TSmartListItem*, bool&) { ++asked; };
  const QRect rect = Grid.List->visualRect(Grid.List->model()->index(0, 3));
  const int side = Cell(0, 3)->ButtonSize();
  // Delete is the third square, so its middle lies two and a half sides from the left: with a side
  // of 20 that is left + 40 + 10.
  const QPoint deleteButton(rect.left() + 2 * side + side / 2, rect.center().y());
  QTest::mouseClick(Grid.List->viewport(), Qt::LeftButton, {}, deleteButton);
  EXPECT_EQ(Grid.List->Count(), 2);
  // The user is asked before the owner: after No, OnItemDelete is not called. After Yes it is, and
  // since the handler leaves its flag alone the row goes.
  EXPECT_EQ(asked, 0);
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) << "Enter keeps the row";
  QTest::mouseClick(Grid.List->viewport(), Qt::LeftButton, {}, deleteButton);
  EXPECT_EQ(Grid.List->Count(), 1);
  EXPECT_EQ(asked, 1);
}

TEST(SmartListDateFrameTest, FramesShowTheirDateAndReportEverySetting)
{
  TScopedFormatSettings polish(PolishSettings());
  TSmartListDateFrame frame;
  int reports = 0;
  frame.OnDateChange = [&reports](TSmartListDateFrame*, TDateTime) { ++reports; };
  // Zero stands for no date and shows as empty text, yet setting it counts as a report, as does
  // setting the same day twice: 1 + 1 + 1 = 3.
  frame.SetDate(0);
  EXPECT_EQ(frame.DatePanel->text(), QString());
  const TDateTime day = EncodeDate(2026, 2, 9);
  frame.SetDate(day);
  frame.SetDate(day);
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(frame.DatePanel->text(), QStringLiteral("09.02.2026"));

  TSmartListDateTimeFrame timed;
  timed.SetDate(EncodeDateTime(2026, 2, 9, 8, 5, 0, 0));
  EXPECT_EQ(timed.DatePanel->text(), QStringLiteral(" 09.02.2026 08:05"));
  timed.SetDate(0);
  EXPECT_EQ(timed.DatePanel->text(), QString());
}

TEST(SmartListDateFrameTest, APickedDateShowsInTheShortDateFormatAtOnce)
{
  TScopedFormatSettings polish(PolishSettings());
  TSmartListDateFrame frame;
  frame.SetDate(EncodeDate(2026, 2, 9));
  TDateTime reported = 0;
  frame.OnDateChange = [&reported](TSmartListDateFrame*, TDateTime date) { reported = date; };
  TSmartListCalendarWnd* calendar = GetSmartListCalendarWnd();
  WindowTest::WhenModal([calendar] {
    calendar->Calendar->setSelectedDate(QDate(2026, 3, 17));
    calendar->BOK->click();
  });
  frame.SBDateOfSaleClick();
  EXPECT_EQ(reported, EncodeDate(2026, 3, 17));
  // Straight after the pick the text starts with a space. Once the frame has been resized, shown
  // and has handled its events, the same date reads without it.
  EXPECT_EQ(frame.DatePanel->text(), QStringLiteral(" 17.03.2026"));
  frame.resize(200, frame.height());
  frame.show();
  QApplication::processEvents();
  EXPECT_EQ(frame.DatePanel->text(), QStringLiteral("17.03.2026"));

  // Cancel must not call OnDateChange. Resetting reported to 0 is what makes an unwanted call
  // visible.
  WindowTest::WhenModal([calendar] { calendar->BCancel->click(); });
  reported = 0;
  frame.SBDateOfSaleClick();
  EXPECT_EQ(reported, 0);
}

TEST(SmartListTimeCalendarWndTest, RefusesHoursAndMinutesOutOfRangeWithTheirTexts)
{
  WindowTest::TBuiltinTexts texts;
  TestSupport::TScriptedMessageBoxes boxes;
  TSmartListTimeCalendarWnd window;
  ASSERT_TRUE(texts.Translate(&window));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Wybierz datę..."));
  // Each row holds what is typed, the text key of the refusal and what the fields show afterwards.
  // A refused number stays for correction. In the first row the minutes are still padded from 0 to
  // 00, in the second the hours 7 stay as typed.
  const struct {
    const char* Hours;
    const char* Minutes;
    const char* Key;
    const char* ShownHours;
    const char* ShownMinutes;
  } rows[] = {{"24", "0", "ErrorHoursRange", "24", "00"}, {"7", "75", "ErrorMinutesRange", "7", "75"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Key);
    boxes.Calls.clear();
    window.MHours->setText(QString::fromLatin1(row.Hours));
    window.MMinutes->setText(QString::fromLatin1(row.Minutes));
    window.BOKClick();
    ASSERT_EQ(boxes.Calls.size(), 1u);
    const QString expected = texts.GetText("SMARTLISTTIMECALENDARWND", row.Key);
    // Without this check a missing text would match a box that shows nothing.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(boxes.Calls[0].Text, expected);
    EXPECT_EQ(window.MHours->text(), QString::fromLatin1(row.ShownHours));
    EXPECT_EQ(window.MMinutes->text(), QString::fromLatin1(row.ShownMinutes));
  }
  EXPECT_EQ(TSmartListTimeCalendarWnd::IntToStrEx(5), QStringLiteral("05"));
  EXPECT_EQ(TSmartListTimeCalendarWnd::IntToStrEx(12), QStringLiteral("12"));
}

// Its calendar's year box takes a year written out on Enter, or refuses a
// short one with the text left for correction, as the date fields' calendar.
TEST(SmartListTimeCalendarWndTest, TheYearBoxTakesAWrittenYearOrRefusesIt)
{
  TSmartListTimeCalendarWnd window;
  const struct {
    const char* Typed;
    // The start is 29 February 2020. 2019 has no such day, so the accepted year lands on the 28th;
    // a refused entry leaves the date unchanged.
    QDate Expected;
  } rows[] = {{"2019", QDate(2019, 2, 28)}, {"20", QDate(2020, 2, 29)}, {"", QDate(2020, 2, 29)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Typed);
    window.Calendar->setSelectedDate(QDate(2020, 2, 29));
    window.show();
    QSpinBox* yearBox = CalendarYearBox::TypeYear(*window.Calendar, QString::fromLatin1(row.Typed));
    ASSERT_NE(yearBox, nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Calendar->selectedDate(), row.Expected);
    // The year still being 2020 marks the refused rows, where the typed text has to remain in the
    // box, the empty one included.
    if (row.Expected.year() == 2020) {
      EXPECT_EQ(yearBox->cleanText(), QString::fromLatin1(row.Typed));
    }
    window.hide();
  }
}

TEST(SmartListTimeCalendarWndTest, PicksDayAndTimeAndShowsThemOnThePanel)
{
  WindowTest::TBuiltinTexts texts;
  TScopedFormatSettings polish(PolishSettings());
  TSmartListTimeCalendarWnd window;
  texts.Translate(&window);
  QLabel panel;
  TDateTime value = EncodeDateTime(2026, 2, 9, 23, 59, 30, 0);
  WindowTest::WhenModal([&window] {
    EXPECT_EQ(window.MHours->text(), QStringLiteral("23"));
    EXPECT_EQ(window.MMinutes->text(), QStringLiteral("59"));
    window.UDMinutes->Step(-1);
    window.MHours->setText(QStringLiteral("7"));
    window.MMinutes->setText(QStringLiteral("5"));
    window.Calendar->setSelectedDate(QDate(2026, 2, 10));
    WindowKit::ExpectNoCutText(window);
    WindowKit::SaveScreenshot(window);
    window.BOK->click();
  });
  // value goes in as the starting moment and comes back as the picked one; the panel gets the same
  // moment as text.
  ASSERT_TRUE(window.PickDateTimeToEditField(value, &panel));
  EXPECT_EQ(value, EncodeDateTime(2026, 2, 10, 7, 5, 0, 0));
  EXPECT_EQ(window.MMinutes->text(), QStringLiteral("05"));
  EXPECT_EQ(panel.text(), QStringLiteral(" 10.02.2026 07:05"));
}

TEST(SmartListCalendarWndTest, WindowsCarryTheirSectionsTexts)
{
  WindowTest::TBuiltinTexts texts;
  TSmartListCalendarWnd calendar;
  TSmartListMultiSelWnd multi;
  for (QWidget* window : std::initializer_list<QWidget*>{&calendar, &multi}) {
    // Translated before it is measured, because the cut-text and size checks have to see the real
    // captions.
    ASSERT_TRUE(texts.Translate(window));
    WindowKit::ShowForTest(*window);
    WindowKit::ExpectNoCutText(*window);
    WindowKit::ExpectFitsSmallScreen(*window);
    WindowKit::SaveScreenshot(*window);
  }
  WindowTest::ExpectKeysNameComponents(calendar, "SMARTLISTCALENDARWND");
  WindowTest::ExpectKeysNameComponents(multi, "SMARTLISTMULTISELWND");
  EXPECT_EQ(calendar.windowTitle(), QStringLiteral("Wybierz datę..."));
  EXPECT_EQ(multi.BCancel->text(), QStringLiteral("Anuluj"));
}

}  // namespace
