// The item frame base over a document's lines: rows from the list and back,
// auto-store, adding, deleting, moves by value exchange, column widths and
// the pick road in its three modes.
#include "tests/gui/framework/ItemFrameFixture.h"

#include "foundation/BaseForm.h"
#include "gui/framework/lists/ObjectListBaseWnd.h"
#include "tests/datacore/FakeServer.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace ItemFrameTest;

using ObjectsFrameTest = ItemFrameTestT<TLinesFrame>;

TEST_F(ObjectsFrameTest, RowsShowTheObjectsNotMarkedDeleted)
{
  AddStoredLines({"a", "b", "c"});
  // The mark is set before the rows are filled, since filling is what leaves deleted objects out.
  Line(1)->Deleted = true;
  Frame.SetObjectList(Document.Lines);
  Frame.RefreshRows();
  EXPECT_EQ(RowNames(Frame), (QStringList{"a", "c"}));
  // Row and list indexes part ways once an object is deleted: row 1 shows the object at index 2.
  // Code must go through the row's Data and not use the row index on the list.
  EXPECT_EQ(Row(1)->Data, Line(2));
  Frame.RefreshRows();
  EXPECT_EQ(Frame.ListView()->Columns()->Count(), 3) << "columns are declared once";
  EXPECT_EQ(Frame.GetItemCount(), 2);
}

// Without auto-store an edit reaches the object only through StoreRows;
// with it, the row is stored and shown again before the owner hears of it.
TEST_F(ObjectsFrameTest, EditsReachTheObjectsByStoreRowsOrAtOnce)
{
  // Each pass has a frame and a document of its own, so the text stored in the first pass cannot
  // make the second one succeed.
  for (const bool autoStore : {false, true}) {
    SCOPED_TRACE(autoStore ? "auto-store" : "store on request");
    TLinesFrame frame;
    TTestDocument document;
    AddLines(*document.Lines, {"a"});
    frame.FAutoStore = autoStore;
    frame.SetObjectList(document.Lines);
    frame.RefreshRows();
    QString seen;
    int told = 0;
    frame.OnValueChanged = [&](TObjectsFrame*, TBasicDataObject* object, int column) {
      ++told;
      EXPECT_EQ(column, TLinesFrame::NameColumn);
      seen = QString(static_cast<TTestLine*>(object)->Name);
    };
    // Counts from here, because RefreshRows has already shown the object. The edit then adds one
    // call with auto-store and none without.
    const int shown = frame.ObjectToRowCalls;
    frame.ListView()->Items()->Items(0)->Cells(TLinesFrame::NameColumn)->SetEditorText(QStringLiteral("x"));
    EXPECT_EQ(told, 1);
    // The handler reads the object while the edit is being reported: without auto-store it still
    // finds the old "a", with it the new "x".
    EXPECT_EQ(seen, autoStore ? QStringLiteral("x") : QStringLiteral("a"));
    EXPECT_EQ(frame.ObjectToRowCalls - shown, autoStore ? 1 : 0);
    EXPECT_TRUE(frame.StoreRows(true));
    EXPECT_EQ(Names(*document.Lines), QStringList{"x"});
  }
}

TEST_F(ObjectsFrameTest, StoreRowsStopsAtTheFirstInvalidRowAndSaysWhich)
{
  Show({"a", "b", "c"});
  // SetValues changes only what the row shows; the objects keep their names until StoreRows.
  Row(0)->SetValues(TLinesFrame::NameColumn, QStringLiteral("a2"));
  Row(1)->SetValues(TLinesFrame::NameColumn, QString());
  Row(2)->SetValues(TLinesFrame::NameColumn, QStringLiteral("c2"));
  // Rows are stored from the top: row 0 is written as "a2", row 1 fails for its empty name, and
  // row 2 is never reached, so "c" stays. What was stored before the failure is not taken back.
  EXPECT_FALSE(Frame.StoreRows(true));
  EXPECT_EQ(Names(*Document.Lines), (QStringList{"a2", "b", "c"})) << "the row after the bad one is not stored";
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  // The message counts rows from one, so index 1 is called row 2.
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("row 2: no name"));
  EXPECT_TRUE(Frame.StoreRows(false)) << "without validation every row is taken";
  EXPECT_EQ(Names(*Document.Lines), (QStringList{"a2", "", "c2"}));

  TLinesFrame withoutList;
  // A frame without a list has nothing to store, and that counts as success.
  EXPECT_TRUE(withoutList.StoreRows(true));
}

TEST_F(ObjectsFrameTest, ANewObjectJoinsTheListUnlessRefused)
{
  Show({"a"});
  int added = 0;
  bool accept = false;
  Frame.OnObjectAdded = [&added](TObjectsFrame*, TBasicDataObject*) { ++added; };
  // The handler reads accept by reference, so changing the variable later changes its answer
  // without setting a new handler.
  Frame.OnNewObject = [&accept](TObjectsFrame*, TBasicDataObject*, bool& allow) { allow = accept; };
  const int alive = TTestLine::Alive;
  // The object already exists when the owner is asked, so a refusal has to destroy it again. The
  // Alive counter would show a leak.
  EXPECT_EQ(Frame.AddNewObject(), nullptr);
  EXPECT_EQ(TTestLine::Alive, alive) << "the refused object is destroyed";
  EXPECT_EQ(Document.Lines->GetCount(), 1);
  EXPECT_EQ(Frame.GetItemCount(), 1);
  EXPECT_EQ(added, 0);

  accept = true;
  TBasicDataObject* object = Frame.AddNewObject();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->Inserted);
  EXPECT_EQ(Document.Lines->GetItem(1), object);
  EXPECT_EQ(Row(1)->Data, object);
  EXPECT_EQ(added, 1);

  // This question refuses on its own: accept is still true, yet neither a row nor an object is
  // added.
  Frame.OnCanAdd = [](TObjectsFrame*, bool& allow) { allow = false; };
  EXPECT_EQ(Frame.AddNewObject(), nullptr);
  EXPECT_EQ(Frame.GetItemCount(), 2);

  auto* outside = new TTestLine;
  // AddObject takes an object made by the caller. OnCanAdd still refuses at this point and does
  // not stop it, and the object is marked inserted and reported like one the frame made.
  Frame.AddObject(outside);
  EXPECT_EQ(Document.Lines->GetCount(), 3);
  EXPECT_TRUE(outside->Inserted);
  EXPECT_EQ(added, 2);
}

// A row's own delete button: a new object is destroyed, a stored one stays
// in the list marked deleted and gets no row at the next fill.
TEST_F(ObjectsFrameTest, ADeletedNewObjectIsDestroyedAndAStoredOneMarked)
{
  Show({"stored"});
  TBasicDataObject* added = Frame.AddNewObject();
  int changed = 0;
  Frame.OnObjectsChanged = [&changed](TObjectsFrame*) { ++changed; };
  const int alive = TTestLine::Alive;
  // The object was never stored, so deleting its row frees it. From here on the pointer added
  // serves only as a value to look up and must not be followed.
  Row(1)->Delete();
  EXPECT_EQ(TTestLine::Alive, alive - 1);
  EXPECT_EQ(Document.Lines->IndexOfItem(added), -1);

  // The pointer stays valid after the delete, because a stored object is only marked and the list
  // keeps it.
  TTestLine* stored = Line(0);
  Row(0)->Delete();
  EXPECT_EQ(Frame.GetItemCount(), 0);
  ASSERT_EQ(Document.Lines->GetCount(), 1);
  EXPECT_TRUE(stored->Deleted);
  // Both kinds of delete are reported, once each.
  EXPECT_EQ(changed, 2);
  Frame.ReloadRows();
  EXPECT_EQ(Frame.GetItemCount(), 0);
}

TEST_F(ObjectsFrameTest, ARefusedDeleteKeepsRowAndObject)
{
  Show({"a"});
  TBasicDataObject* asked = nullptr;
  Frame.OnCanDelete = [&asked](TObjectsFrame*, TBasicDataObject* object, bool& allow) {
    asked = object;
    allow = false;
  };
  // The owner is asked before anything changes, so a refusal leaves the row in place and the
  // object unmarked.
  Row(0)->Delete();
  EXPECT_EQ(asked, Line(0));
  EXPECT_EQ(Frame.GetItemCount(), 1);
  EXPECT_FALSE(Line(0)->Deleted);
}

TEST_F(ObjectsFrameTest, DeleteCheckedAsksWhenToldAndTellsEachObject)
{
  Show({"a", "b", "c"});
  Row(0)->SetChecked(true);
  Row(2)->SetChecked(true);
  Frame.FConfirmDeleteChecked = true;
  // The answer is queued before the call, since the question is asked inside DeleteChecked.
  Boxes.Answers = {IDNO};
  // False means the user refused; both checked rows stay.
  EXPECT_FALSE(Frame.DeleteChecked());
  EXPECT_EQ(Frame.GetItemCount(), 3);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Na pewno usunąć zaznaczone elementy?\r\nLiczba zaznaczonych: 2"));

  // An own prompt replaces the whole default text, including the line with the number of checked
  // rows.
  Frame.FDeleteCheckedPrompt = QStringLiteral("Usunąć?");
  std::vector<TBasicDataObject*> told;
  Frame.OnObjectDeleted = [&told](TObjectsFrame*, TBasicDataObject* object) { told.push_back(object); };
  // The pointers are taken while the rows still exist. The objects are stored ones, so they can be
  // read after the delete.
  TTestLine* first = Line(0);
  TTestLine* last = Line(2);
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(Frame.DeleteChecked());
  EXPECT_EQ(Boxes.Calls.back().Text, QStringLiteral("Usunąć?"));
  // The owner hears of each object separately, from the top row down.
  EXPECT_EQ(told, (std::vector<TBasicDataObject*>{first, last}));
  EXPECT_EQ(RowNames(Frame), QStringList{"b"});
  EXPECT_TRUE(first->Deleted && last->Deleted);

  Frame.FConfirmDeleteChecked = false;
  // "b" has moved up to row 0, the only row left.
  Row(0)->SetChecked(true);
  EXPECT_TRUE(Frame.DeleteChecked());
  EXPECT_EQ(Boxes.Calls.size(), 2u) << "no question without the flag";
}

TEST_F(ObjectsFrameTest, EnterOnADeleteQuestionKeepsTheRows)
{
  Show({"a", "b", "c"});
  // The box is answered as the Enter key would, with its default button, so no answers are queued
  // here.
  Boxes.PressReturn = true;
  Row(0)->SetChecked(true);
  Frame.FConfirmDeleteChecked = true;
  EXPECT_FALSE(Frame.DeleteChecked());
  Frame.FConfirmDeleteSelected = true;
  // The rows are selected by cell, so the grid mode is set before Select.
  Frame.ListView()->NavigationMode = nmGrid;
  Row(1)->Select(TLinesFrame::NameColumn);
  EXPECT_FALSE(Frame.DeleteSelected());
  EXPECT_EQ(RowNames(Frame), (QStringList{"a", "b", "c"}));
  EXPECT_FALSE(Line(0)->Deleted || Line(1)->Deleted);
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  // MB_DEFMASK cuts the default button out of the box's other flags. The second button is the
  // default, which is why Enter refuses.
  for (const auto& call : Boxes.Calls) EXPECT_EQ(call.Flags & MB_DEFMASK, MB_DEFBUTTON2) << call.Text.toStdString();
}

TEST_F(ObjectsFrameTest, DeleteSelectedSelectsTheRowThatTakesItsPlace)
{
  Show({"a", "b", "c"});
  Frame.FConfirmDeleteSelected = true;
  // With no selection there is nothing to confirm: the call succeeds and asks no question,
  // although the flag is set.
  EXPECT_TRUE(Frame.DeleteSelected()) << "nothing selected";
  EXPECT_TRUE(Boxes.Calls.empty());

  Frame.ListView()->NavigationMode = nmGrid;
  // The last row is the edge case: index 2 no longer exists after the delete, so the selection
  // falls back to row 1.
  Row(2)->Select(TLinesFrame::NameColumn);
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(Frame.DeleteSelected());
  EXPECT_EQ(RowNames(Frame), (QStringList{"a", "b"}));
  EXPECT_TRUE(Line(2)->Deleted);
  EXPECT_EQ(Frame.ListView()->Items()->Selected(), Row(1)) << "the last row when the index is past the end";
}

TEST_F(ObjectsFrameTest, MovesExchangeValuesAndTheCheckMarkTravels)
{
  Show({"a", "b", "c"});
  Row(1)->SetChecked(true);
  std::vector<std::uint32_t> moved;
  // Keeps the ids of the last report, first the object of the row that was asked to move, then the
  // one it exchanged values with.
  Frame.OnObjectsMoved = [&moved](TObjectsFrame*, TBasicDataObject* object, TBasicDataObject* other) {
    moved = {object->Id, other->Id};
  };
  // The first row has no neighbour above and the last none below. Both calls return false, change
  // nothing and report nothing.
  EXPECT_FALSE(Frame.MoveRowUp(Row(0)));
  EXPECT_FALSE(Frame.MoveRowDown(Row(2)));
  EXPECT_EQ(Names(*Document.Lines), (QStringList{"a", "b", "c"}));
  EXPECT_TRUE(moved.empty());

  Row(1)->SetValues(TLinesFrame::NameColumn, QStringLiteral("b2"));  // a pending edit moves along
  // The exchange works on what the rows show, so the unsaved "b2" reaches the list without a
  // StoreRows call.
  EXPECT_TRUE(Frame.MoveRowUp(Row(1)));
  EXPECT_EQ(RowNames(Frame), (QStringList{"b2", "a", "c"}));
  EXPECT_EQ(Names(*Document.Lines), (QStringList{"b2", "a", "c"}));
  EXPECT_EQ(Line(0)->Id, 101u) << "objects keep their ids and places";
  EXPECT_EQ(Row(0)->Data, Line(0));
  EXPECT_TRUE(Row(0)->Checked());
  EXPECT_FALSE(Row(1)->Checked());
  // Row 1 was asked to move, so its object, 102, comes first and 101 from row 0 second. The ids do
  // not travel with the values.
  EXPECT_EQ(moved, (std::vector<std::uint32_t>{102, 101}));

  // The mark went up with "b2", so the checked row is now row 0, and it moves back to row 1.
  EXPECT_TRUE(Frame.MoveCheckedDown());
  EXPECT_EQ(RowNames(Frame), (QStringList{"a", "b2", "c"}));
  EXPECT_TRUE(Row(1)->Checked());

  // A row's own up button moves the same way: the list keeps what is seen.
  Row(2)->Up();
  EXPECT_EQ(RowNames(Frame), (QStringList{"a", "c", "b2"}));
  EXPECT_EQ(Names(*Document.Lines), (QStringList{"a", "c", "b2"}));
  // The row still belongs to the object at its own index; only the values were exchanged.
  EXPECT_EQ(Row(2)->Data, Line(2));

  // The owner's refusal holds for moves of checked rows too: the call returns false and the order
  // stays.
  Frame.OnCanMove = [](TObjectsFrame*, TBasicDataObject*, bool& allow, TBasicDataObject*) { allow = false; };
  EXPECT_FALSE(Frame.MoveCheckedUp());
  EXPECT_EQ(RowNames(Frame), (QStringList{"a", "c", "b2"}));
}

TEST_F(ObjectsFrameTest, ClearAllDestroysNewObjectsAndMarksStoredOnes)
{
  Show({"a"});
  Frame.AddNewObject();
  int told = 0;
  Frame.OnValueChanged = [&told](TObjectsFrame*, TBasicDataObject*, int) { ++told; };
  // The new object leaves the list and the stored one stays with its mark, so the count drops from
  // 2 to 1. No value change is reported for either.
  Frame.ClearAll();
  EXPECT_EQ(Frame.GetItemCount(), 0);
  ASSERT_EQ(Document.Lines->GetCount(), 1);
  EXPECT_TRUE(Line(0)->Deleted);
  EXPECT_EQ(told, 0);
}

// The columns fill the grid's width: each takes its share of the viewport
// (which leaves out a vertical scroll bar when one is shown) and the last
// one takes what the others leave, however the shares round.
TEST_F(ObjectsFrameTest, ColumnProportionsFillTheGridsWidthAndTheLastColumnTakesTheRest)
{
  Show({"a"});
  Frame.resize(401, 144);
  Frame.show();
  TSmartListView* view = Frame.ListView();
  TSmartListColumns* columns = view->Columns();
  const int before = columns->Columns(0)->Width();
  // Two fractions cannot serve three columns, so the whole call is ignored and no column changes.
  Frame.SetColumnProportions({0.3, 0.7});
  EXPECT_EQ(columns->Columns(0)->Width(), before) << "fewer fractions than columns";
  // The viewport width is read anew at each call, because a resize or a scroll bar changes it
  // between the checks.
  auto expectFilled = [&](const char* when) {
    const int width = view->viewport()->width();
    // Shares are cut to whole pixels. If the viewport were 399 wide, 0.3 would give 119 and 0.1
    // cut the same way 39, which leaves 241 for the last column where its own share would be only
    // 239.
    EXPECT_EQ(columns->Columns(1)->Width(), static_cast<int>(width * 0.3)) << when;
    int sum = 0;
    for (int i = 0; i < columns->Count(); ++i) sum += columns->Columns(i)->Width();
    EXPECT_EQ(sum, width) << when;
    EXPECT_EQ(view->horizontalHeader()->length(), width) << when;
  };
  // Three columns use the first three fractions; the fourth is ignored.
  Frame.SetColumnProportions({0.1, 0.3, 0.6, 0.5});
  expectFilled("one row, no scroll bar");
  EXPECT_FALSE(view->verticalScrollBar()->isVisible());
  // The proportions are not set again, so the frame has to remember them and apply them when its
  // size changes.
  Frame.resize(603, 144);
  expectFilled("after a resize");
  Show({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
  // The scroll bar and the narrower viewport come with the layout, so the pending events are
  // handled before anything is measured.
  QApplication::processEvents();
  EXPECT_TRUE(view->verticalScrollBar()->isVisible());
  expectFilled("rows enough for a scroll bar");
}

// A pick window whose marked rows the frame below answers itself.
class TPickWnd : public TObjectListBaseWnd {
public:
  // The object type tells the frame what kind of object the picked ids stand for. Running the
  // query only counts, which lets the tests check that each pick runs it once.
  TPickWnd() { FObjectType = TTestLine::TypeNumber; }
  void ExecuteQuery() override { ++Queries; }
  void ShowQueryResult() override {}
  int Queries = 0;
};

// Picks the lines with the given ids; mode 1 names the new line after the
// picked one, mode 2 makes two lines of each.
class TPickingFrame : public TLinesFrame {
public:
  // The number and the ids of the picked objects come from Picked, so the tests need no rows in
  // the pick window. at() throws if the frame asks past the end.
  int GetPickedCount() const override { return static_cast<int>(Picked.size()); }
  std::int32_t GetPickedId(int n) const override { return Picked.at(static_cast<std::size_t>(n)); }
  void AssignPicked(TBasicDataObject* loaded, TBasicDataObject* made) override
  {
    // loaded is the picked object and made the new one that joins the list, so only made is
    // changed.
    static_cast<TTestLine*>(made)->Name = QStringLiteral("from ") + QString(static_cast<TTestLine*>(loaded)->Name);
  }
  void CollectPicked(TBasicDataObject* loaded, std::vector<TBasicDataObject*>& candidates) override
  {
    // The new lines are only handed over through candidates. The frame then decides on each one:
    // it keeps the accepted and destroys the refused.
    for (const char* suffix : {"-1", "-2"}) {
      auto* line = new TTestLine;
      line->Name = QString(static_cast<TTestLine*>(loaded)->Name) + QLatin1String(suffix);
      candidates.push_back(line);
    }
  }
  std::vector<std::int32_t> Picked;
};

TEST_F(ObjectsFrameTest, PickedObjectsJoinTheListByTheFrameMode)
{
  TFakeServer server;
  // The objects are kept by type and id, and their values by field number; 611 holds the name.
  server.Store[{TTestLine::TypeNumber, 5}] = {{611, QStringLiteral("five")}};
  server.Store[{TTestLine::TypeNumber, 6}] = {{611, QStringLiteral("six")}};
  struct TCase {
    const char* Name;
    int Mode;
    QStringList Added;
  };
  // Object 6 is rejected in every mode, so only "five" can give a line. Mode 2 makes "five-1" and
  // "five-2" of it, and the second is refused below.
  const TCase cases[] = {
      {"CopiesAsNew", 0, {"five"}},
      {"AssignedByTheFrame", 1, {"from five"}},
      {"CollectedByTheFrame", 2, {"five-1"}},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TTestDocument document;
    TPickWnd pick;
    TPickingFrame frame;
    frame.SetObjectList(document.Lines);
    frame.RefreshRows();
    frame.SetPickWindow(&pick);
    frame.FPickMode = row.Mode;
    frame.Picked = {5, 6};
    // There are two filters at different points: this one judges the picked object as loaded, the
    // next one the new object about to join the list.
    frame.OnRejectPicked = [](TObjectsFrame*, TBasicDataObject* loaded, bool& reject) { reject = loaded->Id == 6; };
    frame.OnCanAddPicked = [](TObjectsFrame*, TBasicDataObject* object, bool& allow) {
      allow = !QString(static_cast<TTestLine*>(object)->Name).endsWith(QLatin1String("-2"));
    };
    // Taken before the pick, so that every object loaded or made during it counts.
    const int alive = TTestLine::Alive;
    TestSupport::TScriptedModalRuns runs;
    // Stands in for the user: as soon as the pick window runs, it is closed with OK.
    runs.Actions.push_back([](TBaseForm& form) { form.SetModalResult(mrOk); });
    TBasicDataObject* last = frame.PickFromDictionary();
    EXPECT_EQ(pick.Queries, 1);
    EXPECT_EQ(Names(*document.Lines), row.Added);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last, document.Lines->GetItem(0));
    EXPECT_TRUE(last->Inserted);
    EXPECT_EQ(last->Id, 0u) << "a new object, not the picked one";
    EXPECT_EQ(RowNames(frame), row.Added);
    // In mode 2, for example, both loaded objects and "five-2" are gone, and only "five-1" in the
    // list adds to the count.
    EXPECT_EQ(TTestLine::Alive, alive + 1) << "refused and rejected objects are destroyed";
    // The view must not be left in its update state, or it would stop showing changes.
    EXPECT_FALSE(frame.ListView()->UnderUpdate());
  }
}

TEST_F(ObjectsFrameTest, PickingNeedsPermissionAndAPickWindow)
{
  Show({"a"});
  bool asked = false;
  Frame.OnCanPick = [&asked](TObjectsFrame*, bool& allow) {
    asked = true;
    allow = false;
  };
  // The frame has no pick window yet, so the null result alone would prove little; asked shows
  // that the owner's permission was checked first.
  EXPECT_EQ(Frame.PickFromDictionary(), nullptr);
  EXPECT_TRUE(asked);
  Frame.OnCanPick = nullptr;
  EXPECT_EQ(Frame.PickFromDictionary(), nullptr) << "no pick window";
  EXPECT_EQ(Frame.GetItemCount(), 1);

  TPickWnd pick;
  Frame.SetPickWindow(&pick);
  TestSupport::TScriptedModalRuns runs;  // the window is cancelled
  EXPECT_EQ(Frame.PickFromDictionary(), nullptr);
  // The query runs before the user decides, so it counts even though the window was cancelled.
  EXPECT_EQ(pick.Queries, 1);
  EXPECT_EQ(Frame.GetItemCount(), 1);
  // Cancelling leaves the pick early, and the update state has to be ended on that road too.
  EXPECT_FALSE(Frame.ListView()->UnderUpdate());
}

// The frame on a window whose section is the frame's own, translated with
// the built-in texts; its row buttons without glyphs.
TEST_F(ObjectsFrameTest, FrameIsTranslatedAndNothingIsCut)
{
  TBaseForm host;
  host.setObjectName(QStringLiteral("ObjectsFrame"));
  auto* frame = new TLinesFrame;
  // The host owns the frame from here on and deletes it with its other children.
  frame->setParent(&host);
  (new QVBoxLayout(&host))->addWidget(frame);
  AddStoredLines({"Kowalski", "Nowak"});
  frame->SetObjectList(Document.Lines);
  frame->RefreshRows();
  ASSERT_TRUE(Texts.Translate(&host));
  EXPECT_EQ(frame->BAdd->text(), QStringLiteral("Dodaj"));
  EXPECT_EQ(frame->SBPick->text(), QStringLiteral("Słownik..."));
  // The window is made narrow before the texts are measured, so that a translation too long for
  // its button shows up as cut.
  host.resize(344, 160);
  WindowKit::ShowForTest(host);
  WindowKit::ExpectNoCutText(host);
  WindowKit::SaveScreenshot(host, QStringLiteral("ObjectsFrame"));
}

}  // namespace
