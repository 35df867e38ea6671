// TBasicDataObject: recording and undoing value steps through the project
// object above it.
#include "datacore/BasicDataObject.h"

#include "datacore/DBAppProject.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/UndoAction.h"

// The search starts at Parent, so a project never finds itself; the nearest project above wins,
// and an object outside one gets null.
TDBAppProject* TBasicDataObject::GetProject() const {
  for (TBasicDataObject* object = Parent; object != nullptr; object = object->Parent) {
    if (auto* project = dynamic_cast<TDBAppProject*>(object)) {
      return project;
    }
  }
  return nullptr;
}

// A null action or one of another kind changes nothing here.
void TBasicDataObject::Undo(TUndoAction* action) {
  if (action != nullptr && action->Kind == UndoValuesChanged) {
    RestoreUndoSnapshot(action);
  }
}

void TBasicDataObject::StoreUndoSnapshot(TUndoAction* action) {
  if (action->Data != nullptr) {
    action->Data->CopyValues(this, false, true);
  }
}

void TBasicDataObject::RestoreUndoSnapshot(TUndoAction* action) {
  if (action->Data != nullptr) {
    CopyValues(action->Data, false, true);
  }
}

// Call this before changing values: the snapshot holds them as they are now, and Undo copies them
// back. Null means nothing was recorded.
TUndoAction* TBasicDataObject::RecordUndo() {
  TDBAppProject* project = GetProject();
  TUndoAction* action = project != nullptr ? project->NewUndoAction() : nullptr;
  if (action == nullptr) {
    return nullptr;
  }
  action->Kind = UndoValuesChanged;
  action->Target = this;
  action->Data = CreateDataObject(TypeId, true);
  // Data must be set by now, since StoreUndoSnapshot copies nothing while it is null.
  StoreUndoSnapshot(action);
  return action;
}

void TBasicDataObject::RecordUndoStep(std::int32_t tag) {
  TDBAppProject* project = GetProject();
  if (project == nullptr) {
    return;
  }
  // The group is closed even when RecordUndo returns null.
  project->BeginUndoGroup(tag);
  RecordUndo();
  project->EndUndoGroup();
}
