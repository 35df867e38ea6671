#pragma once
// Undo steps: TUndoAction records one change of a business object or of an
// object list, TUndoGroup gathers the steps of one user operation so that the
// operation is undone as a whole, and made into its inverse for redo.
//
// Kinds of step (Kind), with what Data points at:
// - UndoValuesChanged: a separate object of the target's type holding the
//   target's values from before the change (a snapshot); undoing copies them
//   back. Neither the action nor the group destroys the snapshot.
// - UndoItemRemoved: the item taken out of the list Target, at index
//   Position. The step owns the item, which no list holds; ReleaseData frees
//   it. Undoing puts it back into the list at Position.
// - UndoItemAdded: the item added to the list Target at index Position.
//   Undoing takes it out of the list again without destroying it.
// Target is never owned.
//
// Redo works by inversion: CreateRedoGroup, called before the group is
// undone, makes a group of the inverse steps in reverse order (a value step
// gets a fresh snapshot of the target's present values, removal and addition
// trade places), so undoing the redo group replays the change.
//
// Ownership: a group owns its actions, not the objects they point to. Nothing
// here throws except what the business objects raise while copying values.
#include "datacore/CommonContainer.h"

#include <cstdint>

class TBasicDataObject;

constexpr std::int32_t UndoValuesChanged = 0;
constexpr std::int32_t UndoItemRemoved = 1;
constexpr std::int32_t UndoItemAdded = 2;

class TUndoAction {
public:
  TUndoAction() = default;
  TUndoAction(const TUndoAction&) = delete;
  TUndoAction& operator=(const TUndoAction&) = delete;
  virtual ~TUndoAction() = default;

  // Copies Kind, Data, Target and Position; Data is then shared.
  virtual void Assign(const TUndoAction& source);
  // Frees the item of a removal step and forgets it; other kinds keep Data.
  virtual void ReleaseData();

  std::int32_t Kind = UndoValuesChanged;
  TBasicDataObject* Data = nullptr;
  TBasicDataObject* Target = nullptr;  // not owned
  std::int32_t Position = 0;           // the item's index in the list (removal and addition)
};

class TUndoGroup {
public:
  TUndoGroup();
  TUndoGroup(const TUndoGroup&) = delete;
  TUndoGroup& operator=(const TUndoGroup&) = delete;
  virtual ~TUndoGroup() = default;

  // A new empty action, not yet in the group; the caller owns it.
  virtual TUndoAction* CreateAction() const;
  virtual int GetCount() const { return Actions.Count(); }
  // The action at the index; null outside 0 .. count - 1.
  virtual TUndoAction* GetAction(int index) const { return Actions.At(index); }
  // ReleaseData of every action, first to last.
  virtual void ReleaseActions();
  // A new action appended to the group.
  virtual TUndoAction* AddAction();
  // Undoes the steps from the last to the first, each by its target.
  virtual void Undo();
  // The inverse steps in reverse order, with this group's Tag; the caller
  // owns the group. Made before this group is undone, since its value steps
  // capture the targets' present values.
  virtual TUndoGroup* CreateRedoGroup() const;

  std::int32_t Tag = 0;                 // the owner's value; carried into the redo group
  CommonContainer<TUndoAction> Actions;  // owning, in the order recorded
};
