// The list window base over the customers of a real ledger store: loading,
// captions, action states, the default action, picking and the minimum size.
#include "gui/framework/lists/ObjectListBaseWnd.h"

#include "tests/gui/framework/ListWindowFixture.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <string>

namespace {

using namespace FrameworkTest;

// Translated as the generic list window, whose section includes the shared one.
TEST_F(ListWindowTest, ShowsTheCustomersQueryTranslated)
{
  // The name is set before Translate runs, and the keys checked below belong to a section with the
  // same name in capitals.
  List.setObjectName(QStringLiteral("ObjectListBaseWndEx"));
  ASSERT_TRUE(Texts.Translate(&List));
  WindowTest::ExpectKeysNameComponents(List, "OBJECTLISTBASEWNDEX");
  Open();
  // The vectors are compared element by element, so this fixes the order of the rows as well as
  // their ids.
  EXPECT_EQ(ShownIds(), (std::vector<std::int32_t>{Id(IdA), Id(IdB), Id(IdC)}));
  EXPECT_EQ(Frame().List->model()->headerData(0, Qt::Horizontal).toString(),
            Texts.GetText("DBALIASES", "CUSTOMER_NAME"));
  EXPECT_EQ(Frame().GetExportColumnCount(), 3) << "the id column is not shown";
  // Every action that has a text of its own in the shared section reads it;
  // print format, printer and preview keep their own.
  EXPECT_EQ(List.AOpen->text(), QStringLiteral("Edytuj..."));
  EXPECT_EQ(List.ADelete->text(), QStringLiteral("Usuń"));
  EXPECT_EQ(List.APreview->text(), QStringLiteral("Podgląd..."));

  WindowKit::ShowForTest(List);
  Frame().SelectRow(1);
  WindowKit::ExpectNoCutText(List);
  WindowKit::ExpectFitsSmallScreen(List);
  WindowKit::SaveScreenshot(List, QStringLiteral("ObjectListBaseWndEx"));
}

// Selected is the number of rows to select, counted from row 0. Multi goes to SetMultiSelect, and
// the last three flags are the expected enabled states of AOpen, ADelete and APick.
struct TActionCase {
  const char* Name;
  int Selected;
  bool Multi;
  bool Open;
  bool Delete;
  bool Pick;
};

// Open needs exactly one selected row, while Delete and Pick need at least one. With TwoRowsMulti,
// rows 0 and 1 are selected, so Open is off and the other two stay on.
const TActionCase ActionCases[] = {
    {"NothingSelected", 0, true, false, false, false},
    {"OneRow", 1, true, true, true, true},
    {"TwoRowsMulti", 2, true, false, true, true},
    {"OneRowSingle", 1, false, true, true, true},
};

// Adds the parameter to the shared fixture, so GetParam works here while the TEST_F cases of
// ListWindowTest run without one.
class ListActionStatesTest : public ListWindowTest, public testing::WithParamInterface<TActionCase> {};

TEST_P(ListActionStatesTest, FollowTheSelectionCount)
{
  const TActionCase& row = GetParam();
  Open();
  Frame().SetMultiSelect(row.Multi);
  // Clearing after the mode change makes the count exactly row.Selected, whatever was selected
  // before. For NothingSelected the loop below does not run at all.
  Frame().ClearSelection();
  for (int i = 0; i < row.Selected; ++i) Frame().AddRowToSelection(i);
  EXPECT_EQ(List.AOpen->isEnabled(), row.Open);
  EXPECT_EQ(List.ADelete->isEnabled(), row.Delete);
  EXPECT_EQ(List.APick->isEnabled(), row.Pick);
}

// The Name of each row becomes the last part of the test's name, so names must be unique and hold
// only letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Selection, ListActionStatesTest, testing::ValuesIn(ActionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ListWindowTest, PickWithTwoRowsInMultiModeButNotInSingle)
{
  Open();
  Frame().SetMultiSelect(false);
  Frame().SelectRow(0);
  EXPECT_TRUE(List.APick->isEnabled());
  Frame().SetMultiSelect(true);
  Frame().AddRowToSelection(2);
  EXPECT_TRUE(List.APick->isEnabled());
}

TEST_F(ListWindowTest, EnterAndDoubleClickOpenTheSelectedObject)
{
  Open();
  WindowKit::ShowForTest(List);
  Frame().SelectRow(1);
  // A widget gets the keyboard focus only in an active window, so the window is activated before
  // setFocus.
  QApplication::setActiveWindow(&List);
  Frame().List->setFocus();
  QTest::keyClick(Frame().List, Qt::Key_Return);
  // A fatal check, because the next line reads Calls[0].
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_EQ(Runs.Calls[0].Window, QStringLiteral("TestCustomerWnd"));
  EXPECT_EQ(EditWnd.FObjectId, IdB);
  EXPECT_EQ(EditWnd.EName->text(), QStringLiteral("Beta S.A."));

  // visualRect answers in viewport coordinates, so the mouse events below go to viewport() and not
  // to the table itself.
  const QRect cell = Frame().List->visualRect(Frame().List->model()->index(2, 0));
  // The plain click comes first, as with a real mouse, and lands on row 2. The count of 2 below
  // shows that click and double click together open the edit window just once.
  QTest::mouseClick(Frame().List->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(Frame().List->viewport(), Qt::LeftButton, {}, cell.center());
  ASSERT_EQ(Runs.Calls.size(), 2u);
  EXPECT_EQ(EditWnd.FObjectId, IdC);

  // Without an edit window the default action does nothing.
  List.FEditWnd = nullptr;
  QTest::keyClick(Frame().List, Qt::Key_Return);
  EXPECT_EQ(Runs.Calls.size(), 2u);
}

// A pick window: shown as a tool window, ended by the default action.
TEST_F(ListWindowTest, PickWindowReturnsTheChosenIds)
{
  List.setWindowFlags(Qt::Tool);
  EXPECT_TRUE(List.IsPickWindow());
  Open();
  // The script is queued before RunModal, which does not return until the window has ended.
  Runs.Actions.push_back([this](TBaseForm&) {
    List.ExecuteDefaultAction();  // nothing selected: the window stays
    EXPECT_TRUE(List.isVisible());
    Frame().SelectRow(0);
    Frame().AddRowToSelection(2);
    List.ExecuteDefaultAction();
  });
  ASSERT_EQ(RunModal(List), mrOk);
  // The ids are read after the window has closed, so the selection has to outlast the modal run.
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{Id(IdA), Id(IdC)}));
  EXPECT_EQ(List.FObjectType, Zkdataspace::ZkType::Customer);

  Runs.Actions.push_back([this](TBaseForm&) { List.BCancel->click(); });
  EXPECT_EQ(RunModal(List), mrCancel);
}

// From the keyboard alone: Tab reaches the result grid of a list and of a
// pick window, the arrows move in it and Shift+Tab leaves it again.
TEST_F(ListWindowTest, TabReachesTheResultsAndTheArrowsMoveInThem)
{
  Open();
  // The plain list goes first because the second pass sets the tool flag and nothing takes it
  // back.
  for (bool pick : {false, true}) {
    SCOPED_TRACE(pick ? "pick window" : "list window");
    if (pick) List.setWindowFlags(Qt::Tool);
    WindowKit::ShowForTest(List);
    QApplication::setActiveWindow(&List);
    List.BCancel->setFocus();
    QTableView* grid = Frame().List;
    // Thirty steps bound the search: if Tab never reaches the grid, the loop ends and the
    // assertion below fails instead of the test hanging.
    for (int i = 0; i < 30 && QApplication::focusWidget() != grid; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // From row 0, two steps down reach row 2 (IdC), and one step up reaches row 1 (IdB).
    Frame().SelectRow(0);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{Id(IdC)}));
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{Id(IdB)}));
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), grid) << "Shift+Tab leaves the results";
    // The focus must not stop on the surrounding frame either, where it would rest on no control.
    EXPECT_NE(QApplication::focusWidget(), &Frame());
    List.hide();
  }
}

TEST_F(ListWindowTest, MinimumSizeFollowsThePixelsPerInch)
{
  // The size grows in proportion to the 96 pixel base: at 120 it is 560 * 120 / 96 = 700 by 360 *
  // 120 / 96 = 450, and at 144 it is one and a half times the base.
  EXPECT_EQ(TObjectListBaseWnd::DefaultMinimumSize(96), QSize(560, 360));
  EXPECT_EQ(TObjectListBaseWnd::DefaultMinimumSize(120), QSize(700, 450));
  EXPECT_EQ(TObjectListBaseWnd::DefaultMinimumSize(144), QSize(840, 540));
  EXPECT_EQ(List.minimumSize(), TObjectListBaseWnd::DefaultMinimumSize(List.logicalDpiX()));
  WindowKit::ShowForTest(List);
  EXPECT_GE(List.width(), List.minimumWidth());
}

TEST_F(ListWindowTest, SelectAllAndDeleteHaveTheirShortcuts)
{
  EXPECT_EQ(List.ADelete->shortcut(), QKeySequence(Qt::Key_Delete));
  EXPECT_EQ(List.ASelectAll->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
  Open();
  List.ASelectAll->trigger();
  EXPECT_EQ(Frame().GetSelectedCount(), 3);
  EXPECT_FALSE(List.ACsv->isEnabled()) << "no CSV options window is installed here";
}

}  // namespace
