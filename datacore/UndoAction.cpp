/*
 * Plays recorded changes back through their targets and builds the inverse group for redo. Undo
 * runs last to first because each recorded position assumes the earlier steps are in effect.
 */
#include "datacore/UndoAction.h"

#include "datacore/BasicDataObject.h"

void TUndoAction::Assign(const TUndoAction& source) {
  Kind = source.Kind;
  Data = source.Data;
  Target = source.Target;
  Position = source.Position;
}

void TUndoAction::ReleaseData() {
  if (Kind == UndoItemRemoved && Data != nullptr) {
    delete Data;
    // Forgetting the item makes a repeated release harmless.
    Data = nullptr;
  }
}

TUndoGroup::TUndoGroup() = default;

TUndoAction* TUndoGroup::CreateAction() const { return new TUndoAction(); }

// Only for a group whose removals still stand: once undone, a removed item is back in its list,
// but the step still points to it.
void TUndoGroup::ReleaseActions() {
  for (int i = 0; i < Actions.Count(); ++i) {
    Actions.At(i)->ReleaseData();
  }
}

TUndoAction* TUndoGroup::AddAction() {
  TUndoAction* action = CreateAction();
  Actions.Add(action);
  return action;
}

void TUndoGroup::Undo() {
  for (int i = Actions.LastIndex(); i >= 0; --i) {
    TUndoAction* action = Actions.At(i);
    if (action->Target != nullptr) {
      action->Target->Undo(action);
    }
  }
}

TUndoGroup* TUndoGroup::CreateRedoGroup() const {
  auto* redo = new TUndoGroup();
  redo->Tag = Tag;
  // Adding A at 0, then B at 1, becomes remove B, remove A; undoing that group backwards restores
  // A first, then B.
  for (int i = Actions.LastIndex(); i >= 0; --i) {
    const TUndoAction* action = Actions.At(i);
    TUndoAction* inverse = redo->AddAction();
    inverse->Assign(*action);
    switch (action->Kind) {
      case UndoValuesChanged:
        // Replaces the snapshot pointer copied by Assign, so the two groups do not share one.
        inverse->Data = inverse->Target != nullptr ? inverse->Target->Clone() : nullptr;
        if (inverse->Data != nullptr) {
          inverse->Target->StoreUndoSnapshot(inverse);
        }
        break;
      case UndoItemRemoved:
        inverse->Kind = UndoItemAdded;
        break;
      case UndoItemAdded:
        inverse->Kind = UndoItemRemoved;
        break;
      default:
        break;
    }
  }
  return redo;
}
