/*
 * Collects undo steps into one open group and files it when the outermost end is reached.
 * BeginUndoGroup counts the depth up, EndUndoGroup and CancelUndoGroup count it down, and the
 * group changes hands or is deleted at depth 0.
 */
#include "datacore/DBAppProject.h"

TDBAppProject::TDBAppProject(std::uint16_t typeId, TBasicDataObject* parent, std::uint32_t linkColumn)
    : TBasicDataObject(typeId, parent, linkColumn, false) {}

TDBAppProject::~TDBAppProject() {
  delete FOpenGroup;
  // The stacks go before the business-object part, whose sub-objects their
  // steps point at.
  UndoGroups.Clear();
  RedoGroups.Clear();
}

void TDBAppProject::BeginUndoGroup(std::int32_t tag) {
  // The tag of an inner call is ignored. Begin, Begin, End, End runs the depth through 1, 2, 1, 0,
  // so one group is filed.
  if (FOpenDepth++ == 0) {
    FOpenGroup = new TUndoGroup();
    FOpenGroup->Tag = tag;
  }
}

TUndoAction* TDBAppProject::NewUndoAction() { return FOpenGroup != nullptr ? FOpenGroup->AddAction() : nullptr; }

void TDBAppProject::CancelUndoGroup() {
  // A call with nothing open returns before the decrement, which keeps the depth from going
  // negative.
  if (FOpenDepth == 0 || --FOpenDepth > 0) {
    return;
  }
  delete FOpenGroup;
  FOpenGroup = nullptr;
}

void TDBAppProject::EndUndoGroup() {
  if (FOpenDepth == 0 || --FOpenDepth > 0) {
    return;
  }
  if (FOpenGroup->GetCount() > 0) {
    UndoGroups.Add(FOpenGroup);
  } else {
    delete FOpenGroup;
  }
  FOpenGroup = nullptr;
}
