#pragma once
// TDBAppProject: the project object of the undo mechanism. Business objects
// that have a project among their ancestors (GetProject) record their undo
// steps through it: BeginUndoGroup opens a group, NewUndoAction adds a step
// to it, EndUndoGroup files the finished group on the undo stack and
// CancelUndoGroup drops it. Nested Begin/End pairs fill the outermost group.
//
// Ownership: the project owns both stacks and their groups (which own their
// actions); the objects the actions point to are not the project's.
// Throws nothing of its own.
#include "datacore/BasicDataObject.h"
#include "datacore/CommonContainer.h"
#include "datacore/UndoAction.h"

#include <cstdint>

class TDBAppProject : public TBasicDataObject {
public:
  TDBAppProject(std::uint16_t typeId, TBasicDataObject* parent, std::uint32_t linkColumn);
  ~TDBAppProject() override;

  // Opens a group with the tag, or joins the group already open.
  virtual void BeginUndoGroup(std::int32_t tag);
  // A new step in the open group; null when no group is open.
  virtual TUndoAction* NewUndoAction();
  // Drops the open group with its steps (an inner pair leaves it open).
  virtual void CancelUndoGroup();
  // Ends the open group: a group with steps goes onto UndoGroups, an empty
  // one is dropped (an inner pair leaves it open).
  virtual void EndUndoGroup();

  CommonContainer<TUndoGroup> UndoGroups;  // owning; the latest last
  CommonContainer<TUndoGroup> RedoGroups;  // owning; the latest last

private:
  TUndoGroup* FOpenGroup = nullptr;  // owned while open
  int FOpenDepth = 0;
};
