// Undo steps of values, removals and additions, recorded through a project,
// undone as a group and redone through the inverse group.
#include "datacore/UndoAction.h"

#include "datacore/DBAppProject.h"
#include "tests/datacore/TestLists.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A project holding one document with the lines a, b, c, d.
class UndoTest : public testing::Test {
protected:
  // Nothing here is recorded, so every test starts with no filed group and the title "before".
  void SetUp() override {
    InstallTestListFactory();
    Document = new TTestDocument(&Project, 1);
    Document->Title = QStringLiteral("before");
    AddLines(*Document->Lines, {"a", "b", "c", "d"});
  }

  // The last group the project filed.
  TUndoGroup* LastGroup() const { return Project.UndoGroups.At(Project.UndoGroups.LastIndex()); }

  TDBAppProject Project{99, nullptr, 0};
  TTestDocument* Document = nullptr;  // owned by the project
};

// The group holds the removal of c from position 2, then the title change. Undoing runs backwards:
// the title returns first, then c goes back to 2 between b and d.
TEST_F(UndoTest, AGroupIsUndoneFromItsLastStepToItsFirst) {
  TTestLinesList& lines = *Document->Lines;
  TTestLine* c = lines.GetItem(2);
  Project.BeginUndoGroup(5);
  EXPECT_TRUE(lines.RemoveItemWithUndo(c));
  // The snapshot is taken at this call, so it must come before the assignment; otherwise it would
  // hold "after".
  TUndoAction* valueStep = Document->RecordUndo();
  Document->Title = QStringLiteral("after");
  Project.EndUndoGroup();
  ASSERT_EQ(Project.UndoGroups.Count(), 1);
  TUndoGroup& group = *LastGroup();
  EXPECT_EQ(group.Tag, 5);
  ASSERT_EQ(group.GetCount(), 2);
  EXPECT_EQ(group.GetAction(0)->Kind, UndoItemRemoved);
  EXPECT_EQ(group.GetAction(0)->Position, 2);
  EXPECT_EQ(group.GetAction(1), valueStep);
  EXPECT_EQ(Names(lines), QStringList({"a", "b", "d"}));
  EXPECT_EQ(c->Parent, &lines) << "the removed line stays alive for its step";

  // The redo group must be made before the undo: its value step copies the title the document has
  // now, "after", which the undo is about to overwrite.
  std::unique_ptr<TUndoGroup> redo(group.CreateRedoGroup());
  group.Undo();
  EXPECT_EQ(QString(Document->Title), "before");
  EXPECT_EQ(Names(lines), QStringList({"a", "b", "c", "d"}));
  // The very same object comes back, not a copy, so pointers to a removed line stay good while its
  // step holds it.
  EXPECT_EQ(lines.GetItem(2), c);

  redo->Undo();
  EXPECT_EQ(QString(Document->Title), "after");
  EXPECT_EQ(Names(lines), QStringList({"a", "b", "d"}));

  // Snapshots are freed by hand, since releasing a value step's data leaves the snapshot alone.
  delete valueStep->Data;
  delete redo->GetAction(0)->Data;  // the redo value step's own snapshot
}

// Steps recorded as values, removal of a, addition of e become removal of e, addition of a,
// values. Undoing the redo group from its end then replays the original order and gives b, c, d,
// e.
TEST_F(UndoTest, TheRedoGroupHoldsTheInverseStepsInReverseOrder) {
  TTestLinesList& lines = *Document->Lines;
  Project.BeginUndoGroup(7);
  TUndoAction* valueStep = Document->RecordUndo();
  Document->Title = QStringLiteral("after");
  lines.RemoveItemWithUndo(lines.GetItem(0));
  TTestLine* added = lines.AddNewItemWithUndo();
  // The name is set after the step was recorded, yet it survives undo and redo because the step
  // refers to the line itself.
  added->Name = QStringLiteral("e");
  Project.EndUndoGroup();
  TUndoGroup& group = *LastGroup();

  std::unique_ptr<TUndoGroup> redo(group.CreateRedoGroup());
  EXPECT_EQ(redo->Tag, 7);
  ASSERT_EQ(redo->GetCount(), 3);
  // Kinds are swapped because a step names what its Undo reverses: undoing a "removed" step puts e
  // back.
  EXPECT_EQ(redo->GetAction(0)->Kind, UndoItemRemoved);
  EXPECT_EQ(redo->GetAction(0)->Data, added);
  EXPECT_EQ(redo->GetAction(1)->Kind, UndoItemAdded);
  EXPECT_EQ(redo->GetAction(2)->Kind, UndoValuesChanged);
  // Kept in a variable because the test must free it at the end.
  TBasicDataObject* snapshot = redo->GetAction(2)->Data;
  ASSERT_NE(snapshot, nullptr);
  EXPECT_NE(snapshot, valueStep->Data) << "a fresh snapshot of the values the target has now";
  EXPECT_EQ(QString(static_cast<TTestDocument*>(snapshot)->Title), "after");

  group.Undo();
  EXPECT_EQ(Names(lines), QStringList({"a", "b", "c", "d"}));
  EXPECT_EQ(QString(Document->Title), "before");
  redo->Undo();
  EXPECT_EQ(Names(lines), QStringList({"b", "c", "d", "e"}));
  EXPECT_EQ(QString(Document->Title), "after");

  delete valueStep->Data;
  delete snapshot;
}

TEST_F(UndoTest, AnAdditionIsUndoneAndRedone) {
  TTestLinesList& lines = *Document->Lines;
  // This call needs no Begin and End around it: it files its own group with tag 3, and the line
  // goes to position 1, before b.
  TTestLine* added = lines.InsertNewItemUndoStep(3, 1);
  ASSERT_NE(added, nullptr);
  added->Name = QStringLiteral("x");
  TUndoGroup& group = *LastGroup();
  EXPECT_EQ(group.Tag, 3);
  ASSERT_EQ(group.GetCount(), 1);
  EXPECT_EQ(group.GetAction(0)->Kind, UndoItemAdded);
  EXPECT_EQ(group.GetAction(0)->Position, 1);

  std::unique_ptr<TUndoGroup> redo(group.CreateRedoGroup());
  group.Undo();
  EXPECT_EQ(Names(lines), QStringList({"a", "b", "c", "d"}));
  redo->Undo();
  EXPECT_EQ(Names(lines), QStringList({"a", "x", "b", "c", "d"}));

  EXPECT_NE(lines.AddNewItemUndoStep(4), nullptr);
  EXPECT_EQ(LastGroup()->Tag, 4);
}

TEST_F(UndoTest, AStepThatChangesNothingFilesNoGroup) {
  // A list of any type has no single type to create, so no line is added and no step arises.
  TBasicObjectList anything(TBasicObjectList::AnyType, Document, 9, 0);
  EXPECT_EQ(anything.AddNewItemUndoStep(1), nullptr);
  // This line was never in the list, so there is nothing to remove.
  TTestLine stranger;
  EXPECT_FALSE(Document->Lines->RemoveItemUndoStep(2, &stranger));
  EXPECT_EQ(Project.UndoGroups.Count(), 0);
}

TEST_F(UndoTest, ValueStepsRecordTheWholeObject) {
  Document->RecordUndoStep(8);
  Document->Title = QStringLiteral("changed");
  TUndoAction& step = *LastGroup()->GetAction(0);
  EXPECT_EQ(step.Kind, UndoValuesChanged);
  EXPECT_EQ(step.Target, Document);
  ASSERT_NE(step.Data, nullptr);
  // A bare document has no Lines, so a value step covers the title but not the lines, whose
  // changes need steps of their own.
  EXPECT_TRUE(step.Data->Bare) << "a snapshot holds the object's own values";
  EXPECT_FALSE(step.Data->Referential);
  // The step is applied through its target directly, without going through the group.
  Document->Undo(&step);
  EXPECT_EQ(QString(Document->Title), "before");
  delete step.Data;
}

TEST_F(UndoTest, ReleaseActionsFreesOnlyTheRemovedItems) {
  TTestLinesList& lines = *Document->Lines;
  TTestLine* removed = lines.GetItem(0);
  Project.BeginUndoGroup(0);
  TUndoAction* valueStep = Document->RecordUndo();
  lines.RemoveItemWithUndo(removed);
  TTestLine* added = lines.AddNewItemWithUndo();
  Project.EndUndoGroup();
  TUndoGroup& group = *LastGroup();
  // The document has five lines at this point: b, c, d, the added one, and the removed a, which
  // still lives for its step. Releasing the group leaves four.
  const int alive = TTestLine::Alive;

  group.ReleaseActions();
  EXPECT_EQ(TTestLine::Alive, alive - 1);
  // The freed line must also leave the list's SubObjects, or the list would still own a deleted
  // object.
  EXPECT_EQ(lines.SubObjects.IndexOf(removed), -1);
  // The step's pointer is cleared, so nothing can reach the freed line through it.
  EXPECT_EQ(group.GetAction(1)->Data, nullptr);
  EXPECT_EQ(group.GetAction(0)->Data, valueStep->Data);
  EXPECT_EQ(group.GetAction(2)->Data, added);
  delete valueStep->Data;
}

TEST(UndoGroupTest, AnEmptyGroup) {
  TUndoGroup group;
  group.Tag = 11;
  // Undoing and releasing are harmless with no steps, and the redo group still takes over the tag.
  group.Undo();
  group.ReleaseActions();
  std::unique_ptr<TUndoGroup> redo(group.CreateRedoGroup());
  EXPECT_EQ(redo->GetCount(), 0);
  EXPECT_EQ(redo->Tag, 11);
}

// With no parent the document finds no project. Its list still adds and removes lines, but there
// is no group to hold the steps.
TEST(UndoGroupTest, ObjectsWithoutAProjectRecordNothing) {
  InstallTestListFactory();
  TTestDocument document;
  EXPECT_EQ(document.GetProject(), nullptr);
  EXPECT_EQ(document.RecordUndo(), nullptr);
  document.RecordUndoStep(1);
  TTestLine* line = document.Lines->AddNewItemUndoStep(1);
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(document.Lines->RemoveItemWithUndo(line));
  EXPECT_EQ(document.Lines->GetCount(), 0);
  // Even with no step referring to it, the removed line is not deleted here; it leaves the items
  // but stays with its parent list.
  EXPECT_EQ(line->Parent, document.Lines) << "still owned by the list";
}

TEST(UndoGroupTest, AssignCopiesEveryField) {
  // Both objects live on the stack and outlast the steps, which only point to them.
  TBasicDataObject target(1, nullptr, 0, false);
  TBasicDataObject data(1, nullptr, 0, false);
  TUndoAction source;
  source.Kind = UndoItemAdded;
  source.Data = &data;
  source.Target = &target;
  source.Position = 4;
  TUndoAction copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Kind, UndoItemAdded);
  EXPECT_EQ(copy.Data, &data);
  EXPECT_EQ(copy.Target, &target);
  EXPECT_EQ(copy.Position, 4);
  // The copy is an addition step, so its item must stay; deleting it here would free a stack
  // object.
  copy.ReleaseData();
  EXPECT_EQ(copy.Data, &data) << "only a removal step frees its item";
}

}  // namespace
