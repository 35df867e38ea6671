// Opening, adding and deleting customers from the list through the edit
// window and the delete request, and the list brought up to date after.
#include "datacore/ServerInterfaces.h"
#include "platform/Exception.h"
#include "datacore/SelectResult.h"
#include "tests/gui/framework/ListWindowFixture.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <string>
#include <utility>

namespace {

using namespace FrameworkTest;

// An edit made through the open command has to reach three places: the stored customer, the list's
// row and the selection. The selection is checked by id, since the rows are read anew by the
// second query.
TEST_F(ListWindowTest, OpenSavesAndKeepsTheSelectionOnTheObject)
{
  Open();
  Frame().SelectRowById(Id(IdB));
  // The scripted action plays the user inside the edit window's modal run, so it must be queued
  // before the command is triggered: by the time trigger returns, the run is over.
  Runs.Actions.push_back([this](TBaseForm&) {
    EditWnd.EName->setText(QStringLiteral("Beta Nowa S.A."));
    EditWnd.BSave->click();
  });
  List.AOpen->trigger();
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_EQ(Runs.Calls[0].Result, mrOk);
  EXPECT_EQ(Company.CustomerName(IdB), QStringLiteral("Beta Nowa S.A."));
  EXPECT_EQ(EditWnd.Inserts, 0) << "an existing object is updated";
  EXPECT_EQ(Company.CustomerCount(), 3);
  // One execution comes from Open, the second from the refresh that follows the save.
  EXPECT_EQ(Executions, 2) << "the query ran again";
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{Id(IdB)}));
  EXPECT_EQ(Frame().CellText(Frame().GetSelectedRecord(0), 1), QStringLiteral("Beta Nowa S.A."));
}

// The name typed here differs from the stored one, so a save slipping through on Cancel would show
// in the customer's name, and a needless refresh would raise the executions from 1 to 2.
TEST_F(ListWindowTest, CancelInTheEditWindowLeavesTheListAlone)
{
  Open();
  Frame().SelectRowById(Id(IdA));
  Runs.Actions.push_back([this](TBaseForm&) {
    EditWnd.EName->setText(QStringLiteral("zmiana"));
    EditWnd.BCancel->click();
  });
  List.OpenSelected();
  EXPECT_EQ(Runs.Calls.at(0).Result, mrCancel);
  EXPECT_EQ(Executions, 1);
  EXPECT_EQ(Company.CustomerName(IdA), QStringLiteral("Alfa sp. z o.o."));
}

// One modal run covers both the refused and the accepted save, so the run count stays 1 while the
// message boxes count the refusal.
TEST_F(ListWindowTest, AddSelectsTheNewObjectsRowAndASecondSaveUpdatesIt)
{
  Open();
  Runs.Actions.push_back([this](TBaseForm&) {
    // An empty name fails validation: the window stays open on the field.
    EditWnd.BSave->click();
    EXPECT_TRUE(EditWnd.isVisible());
    // The focus goes to the field that failed, so the user can type the missing name at once.
    EXPECT_EQ(EditWnd.focusWidget(), EditWnd.EName);
    EditWnd.EName->setText(QStringLiteral("Delta"));
    EditWnd.BSave->click();
  });
  List.AAdd->trigger();
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_EQ(Runs.Calls[0].Result, mrOk);
  EXPECT_FALSE(Runs.Calls[0].LeftOpen);
  ASSERT_EQ(Boxes.Calls.size(), 1u) << "the validation message";
  // The new id is read from the edit window after it has closed; the window keeps it, and the
  // second save further down depends on that.
  const std::uint32_t added = EditWnd.FObjectId;
  EXPECT_NE(added, 0u);
  EXPECT_EQ(Company.CustomerName(added), QStringLiteral("Delta"));
  EXPECT_EQ(ShownIds().size(), 4u);
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{Id(added)}));

  // The same window saved again updates the object it inserted.
  EditWnd.EName->setText(QStringLiteral("Delta 2"));
  // Saved directly, without another modal run. Had the window forgotten its id, this would insert
  // again: 2 inserts and 5 customers instead of 1 and 4.
  ASSERT_TRUE(EditWnd.SaveObject());
  EXPECT_EQ(EditWnd.Inserts, 1);
  EXPECT_EQ(Company.CustomerCount(), 4);
  EXPECT_EQ(Company.CustomerName(added), QStringLiteral("Delta 2"));
}

// With the refresh turned off the query isn't run again, so the list itself has to supply the new
// row. The name cell stays empty although the customer was stored as Epsilon.
TEST_F(ListWindowTest, AddWithoutRefreshAppendsARowHoldingOnlyTheId)
{
  Open();
  List.FRefreshAfterAdd = false;
  int added = 0;
  List.FOnObjectAdded = [&added](TObjectListBaseWnd*, std::int32_t, TSelectRecord*) { ++added; };
  Runs.Actions.push_back([this](TBaseForm&) {
    EditWnd.EName->setText(QStringLiteral("Epsilon"));
    EditWnd.BSave->click();
  });
  List.AddObject();
  EXPECT_EQ(Executions, 1);
  EXPECT_EQ(added, 1);
  ASSERT_EQ(Frame().GetRecordCount(), 4);
  // Records 0 to 2 came from the query, so the appended one is at index 3.
  TSelectRecord* last = Frame().GetRecord(3);
  EXPECT_EQ(Frame().RecordId(last), Id(EditWnd.FObjectId));
  EXPECT_EQ(Frame().CellText(last, 1), QString());
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{Id(EditWnd.FObjectId)}));
}

TEST_F(ListWindowTest, DeleteSendsOneRequestSavesTheDataFileAndRequeries)
{
  Open();
  Frame().SelectRowById(Id(IdA));
  // Adds to the selection made just before instead of replacing it, which gives the count of 2 in
  // the question.
  Frame().AddToSelectionById(Id(IdC));
  Boxes.Answers = {IDYES};
  int deleted = 0;
  // Counts notifications, not objects: deleting two customers raises it to 1.
  List.FOnObjectsDeleted = [&deleted](TObjectListBaseWnd*) { ++deleted; };
  List.ADelete->trigger();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Na pewno chcesz usunąć zaznaczone obiekty?\r\nLiczba zaznaczonych: 2"));
  EXPECT_EQ(Company.CustomerCount(), 1);
  // Two customers go in one request, so the data file is saved once, not twice.
  EXPECT_EQ(Company.Saves, 1) << "a delete is a committed change";
  EXPECT_EQ(Executions, 2);
  EXPECT_EQ(ShownIds(), (std::vector<std::int32_t>{Id(IdB)}));
  EXPECT_EQ(deleted, 1);
}

TEST_F(ListWindowTest, DeleteAnsweredNoChangesNothing)
{
  Open();
  Frame().SelectRowById(Id(IdB));
  Boxes.Answers = {IDNO};
  List.DeleteSelected();
  // Enter answers No as well.
  Boxes.PressReturn = true;
  // This time the answer comes from the box's default button. In a Yes/No box the second button is
  // No, which is why the flags must carry MB_DEFBUTTON2.
  List.DeleteSelected();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[1].Flags & MB_DEFMASK, MB_DEFBUTTON2);
  EXPECT_EQ(Company.CustomerCount(), 3);
  EXPECT_EQ(Company.Saves, 0);
  EXPECT_EQ(Executions, 1);
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{Id(IdB)}));
}

TEST_F(ListWindowTest, FailedDeleteLeavesTheListAndTellsWhy)
{
  Open();
  Frame().SelectRowById(Id(IdB));
  Boxes.Answers = {IDYES};
  // The server goes away only after Open has filled the list, so there are rows and a selection
  // that the failure could spoil.
  Network::SetDirectServer(nullptr);  // the store cannot be reached
  List.DeleteSelected();
  // The first box is the question answered Yes, the second the error message.
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_FALSE(Boxes.Calls[1].Text.isEmpty()) << "the reason is shown";
  EXPECT_EQ(Boxes.Calls[1].Flags & MB_ICONMASK, MB_ICONERROR);
  EXPECT_EQ(Company.Saves, 0);
  EXPECT_EQ(ShownIds(), (std::vector<std::int32_t>{Id(IdA), Id(IdB), Id(IdC)}));
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{Id(IdB)}));
}

// Unlike a delete, which reports its failure in a message box, a failed query throws to the
// caller. The three rows read earlier must outlive both ways of running it.
TEST_F(ListWindowTest, FailedQueryRaisesAndKeepsTheRowsShown)
{
  Open();
  Frame().SelectRowById(Id(IdC));
  Network::SetDirectServer(nullptr);
  EXPECT_THROW(List.RefreshList(), Exception);
  EXPECT_EQ(ShownIds(), (std::vector<std::int32_t>{Id(IdA), Id(IdB), Id(IdC)}));
  EXPECT_THROW(List.ExecuteQuery(), Exception);
  EXPECT_EQ(Frame().GetRecordCount(), 3);
}

TEST_F(ListWindowTest, DeleteWithoutRefreshDropsTheRowsInPlace)
{
  Open();
  List.FRefreshAfterDelete = false;
  // With no question asked there is no answer to script.
  List.FConfirmDelete = false;
  Frame().SelectRowById(Id(IdB));
  List.DeleteSelected();
  // The row disappears without a second query, while the customer count and the single save show
  // that the store was changed as well.
  EXPECT_EQ(Executions, 1);
  EXPECT_EQ(ShownIds(), (std::vector<std::int32_t>{Id(IdA), Id(IdC)}));
  EXPECT_EQ(Company.CustomerCount(), 2);
  EXPECT_EQ(Company.Saves, 1);
}

// A row whose id is no positive number names no stored object.
TEST_F(ListWindowTest, RowWithoutAPositiveIdIsNeverOpenedNorDeleted)
{
  Open();
  for (const char* id : {"abc", "0", "-5"}) {
    SCOPED_TRACE(id);
    TSelectResult& result = *List.FQuery->Result;
    // The id is overwritten in the query's result, not in the store, so the customer count must
    // still be 3 after each round.
    result.GetRecord(1)->GetField(static_cast<unsigned>(result.IndexOfColumn(CustomerIdColumn)))->Value =
        QString::fromLatin1(id);
    // Selected by position, because the overwritten id can no longer be used to find the row.
    Frame().SelectRow(1);
    List.OpenSelected();
    EXPECT_TRUE(Runs.Calls.empty());
    // Confirmation is switched on so that a delete going ahead would show itself as a question in
    // Boxes.
    List.FConfirmDelete = true;
    List.DeleteSelected();
    EXPECT_TRUE(Boxes.Calls.empty()) << "nothing to ask about";
    EXPECT_EQ(Company.CustomerCount(), 3);
  }
}

// A list sorted by a header click keeps that order and its header mark
// through a rename, an add and a delete, both ways; the renamed or added
// customer's row is the selected and current one wherever the order puts it.
class SortedListTest : public ListWindowTest, public testing::WithParamInterface<bool> {
protected:
  bool Ascending() const { return GetParam(); }
  QStringList ShownNames()
  {
    // The column is looked up by its id in the result, so the helper doesn't depend on where the
    // name column stands.
    const int name = List.FQuery->Result->IndexOfColumn(CustomerNameColumn);
    QStringList names;
    for (int row = 0; row < Frame().GetRecordCount(); ++row) names << Frame().CellText(Frame().GetRecord(row), name);
    return names;
  }
  // Gives the expected names for the direction under test, whatever order they are passed in:
  // Alfa, Delta and Zeta come back as Zeta, Delta, Alfa when descending. Plain string comparison
  // is enough here because the names in a set differ in their first letters.
  QStringList InOrder(std::initializer_list<const char*> given) const
  {
    QStringList names;
    for (const char* name : given) names << QString::fromUtf8(name);
    std::sort(names.begin(), names.end());
    if (!Ascending()) std::reverse(names.begin(), names.end());
    return names;
  }
  // Clicks inside the header's viewport, 5 pixels from the section's left edge and at half height.
  // The position comes from the laid-out header, so the callers show the window first.
  void ClickNameHeader()
  {
    QHeaderView* header = Frame().List->horizontalHeader();
    for (int section = 0; section < header->count(); ++section)
      if (Frame().GetColumnId(section) == CustomerNameColumn)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
  }
  void ExpectNameMark()
  {
    const QHeaderView* header = Frame().List->horizontalHeader();
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(Frame().GetColumnId(header->sortIndicatorSection()), CustomerNameColumn);
    EXPECT_EQ(header->sortIndicatorOrder(), Ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  // The one selected row is the object's, and the list's current row.
  void ExpectChosen(std::uint32_t id)
  {
    EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{Id(id)}));
    // Qt keeps the current index apart from the selection, so one could follow the moved row while
    // the other stays behind.
    EXPECT_EQ(Frame().List->currentIndex().row(), Frame().IndexOfRecord(Frame().GetSelectedRecord(0)));
  }
  void SaveIn(const QString& name)
  {
    // The name is captured by value: the action runs after SaveIn has returned, when the reference
    // may no longer be valid. Call this before the command that opens the editor.
    Runs.Actions.push_back([this, name](TBaseForm&) {
      EditWnd.EName->setText(name);
      EditWnd.BSave->click();
    });
  }
};

TEST_P(SortedListTest, KeepsItsOrderThroughARenameAnAddAndADelete)
{
  Frame().FLocalSort = true;
  Open();
  WindowKit::ShowForTest(List);
  EXPECT_FALSE(Frame().List->horizontalHeader()->isSortIndicatorShown()) << "the store's order has no mark";
  ClickNameHeader();
  // The first click sorts ascending, a second one on the same header turns the order round.
  if (!Ascending()) ClickNameHeader();
  EXPECT_EQ(ShownNames(), InOrder({"Alfa sp. z o.o.", "Beta S.A.", "Gamma Jan Kowalski"}));
  ExpectNameMark();

  // Ascending, this rename moves the customer from row 1 to row 2, past Gamma; descending, from
  // row 1 to row 0.
  Frame().SelectRowById(Id(IdB));
  SaveIn(QStringLiteral("Zeta S.A."));
  List.AOpen->trigger();
  EXPECT_EQ(ShownNames(), InOrder({"Alfa sp. z o.o.", "Gamma Jan Kowalski", "Zeta S.A."}));
  ExpectChosen(IdB);
  ExpectNameMark();

  SaveIn(QStringLiteral("Delta"));
  List.AAdd->trigger();
  EXPECT_EQ(ShownNames(), InOrder({"Alfa sp. z o.o.", "Delta", "Gamma Jan Kowalski", "Zeta S.A."}));
  ExpectChosen(EditWnd.FObjectId);
  ExpectNameMark();

  Frame().SelectRowById(Id(IdC));
  Boxes.Answers = {IDYES};
  List.ADelete->trigger();
  EXPECT_EQ(ShownNames(), InOrder({"Alfa sp. z o.o.", "Delta", "Zeta S.A."}));
  ExpectNameMark();
  // Open, rename, add and delete make four executions. The header clicks add none, since the
  // sorting is local.
  EXPECT_EQ(Executions, 4);
  WindowKit::SaveScreenshot(List, Ascending() ? QStringLiteral("SortedCustomersListUp") : QStringLiteral("SortedCustomersListDown"));
}

INSTANTIATE_TEST_SUITE_P(Directions, SortedListTest, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ascending" : "Descending"); });

// Each road that opens the editor on a list sorted by a header click: the
// renamed customer moves to its new place and its row is the selected and
// current one there, never the row that held it before (now another
// customer's); the delete question then names it, and No keeps it.
enum class TOpenRoad { Command, DoubleClick, Enter };

// A suite of its own over the same helpers, so it needs its own instantiation below.
class OpenRoadTest : public SortedListTest {};

TEST_P(OpenRoadTest, TheEditedRowIsChosenInItsNewPlaceAndTheDeleteQuestionNamesIt)
{
  Frame().FLocalSort = true;
  Open();
  WindowKit::ShowForTest(List);
  ClickNameHeader();
  if (!Ascending()) ClickNameHeader();
  // Each rename takes the row from where it is to the other end.
  const std::pair<TOpenRoad, QString> roads[] = {{TOpenRoad::Command, QStringLiteral("Zeta S.A.")},
                                                 {TOpenRoad::DoubleClick, QStringLiteral("Aaa sp. j.")},
                                                 {TOpenRoad::Enter, QStringLiteral("Zeta i Syn")}};
  for (const auto& [road, renamed] : roads) {
    SCOPED_TRACE(static_cast<int>(road));
    Frame().SelectRowById(Id(IdB));
    // Taken before the editor opens: the double click needs the row's place, and the check that
    // the row moved compares with it. Ascending, the row goes from 1 to 2, then to 0, then back to
    // 2; descending, from 1 to 0, then 2, then 0.
    const int before = Frame().IndexOfRecord(Frame().GetSelectedRecord(0));
    SaveIn(renamed);
    QTableView& rows = *Frame().List;
    switch (road) {
    case TOpenRoad::Command:
      List.AOpen->trigger();
      break;
    case TOpenRoad::DoubleClick:
      // The list's viewport takes the click, so the cell's rectangle is used in viewport
      // coordinates.
      QTest::mouseDClick(rows.viewport(), Qt::LeftButton, {}, rows.visualRect(rows.model()->index(before, 0)).center());
      break;
    case TOpenRoad::Enter:
      rows.setFocus();
      QTest::keyClick(&rows, Qt::Key_Return);
      break;
    }
    // The action is used up only if the editor ran. The test stops here otherwise, as a leftover
    // action would play in the next road's window.
    ASSERT_TRUE(Runs.Actions.empty()) << "the editor opened";
    EXPECT_EQ(Company.CustomerName(IdB), renamed);
    EXPECT_NE(Frame().IndexOfRecord(Frame().GetSelectedRecord(0)), before) << "the row moved";
    ExpectChosen(IdB);

    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    List.ADelete->trigger();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Na pewno chcesz usunąć zaznaczone obiekty?")))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(renamed)) << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(Company.CustomerCount(), 3) << "No deletes nothing";
  }
  // With several rows selected the question gives their number, where for a single row it gave the
  // customer's name.
  Frame().SelectAll();
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  List.ADelete->trigger();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Liczba zaznaczonych: 3"))) << Boxes.Calls[0].Text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Directions, OpenRoadTest, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ascending" : "Descending"); });

}  // namespace
