// TObjectsFrame: the pick road, which opens a list window as a pick window
// and adds the objects picked there.
#include "gui/framework/items/ObjectsFrame.h"

#include "datacore/BasicObjectList.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/SelectResult.h"
#include "gui/framework/lists/ObjectListBaseWnd.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"

#include <QWindow>

#include <memory>

namespace {

// Access mode of a picked object's load: for reading.
constexpr std::uint32_t LoadForReading = 0;

// The pick window stays over the frame's window while it runs.
void SetPopupParent(QWidget* window, QWidget* parent)
{
  if (window == nullptr) return;
  // Asking for the id makes Qt create the native window; before that windowHandle() may be null
  // and there would be nothing to set the transient parent on. The parent gets the same treatment
  // below.
  window->winId();
  if (QWindow* handle = window->windowHandle()) {
    if (parent != nullptr) parent->winId();
    handle->setTransientParent(parent ? parent->windowHandle() : nullptr);
  }
}

}  // namespace

// Leaves Allow as the caller set it when no closure is assigned; PickFromDictionary starts it true
// for each candidate.
void TObjectsFrame::DoCanAddPicked(TBasicDataObject* AObject, bool& Allow)
{
  if (OnCanAddPicked) OnCanAddPicked(this, AObject, Allow);
}

bool TObjectsFrame::DoCanPick()
{
  bool allow = true;
  if (OnCanPick) OnCanPick(this, allow);
  return allow;
}

bool TObjectsFrame::DoAcceptPicked(TBasicDataObject* AObject)
{
  bool reject = false;
  if (OnRejectPicked) OnRejectPicked(this, AObject, reject);
  return !reject;
}

void TObjectsFrame::CollectPicked(TBasicDataObject*, std::vector<TBasicDataObject*>&) {}
void TObjectsFrame::AssignPicked(TBasicDataObject*, TBasicDataObject*) {}

void TObjectsFrame::DoBeforeLoadPicked(TBasicDataObject* AObject)
{
  if (OnBeforeLoadPicked) OnBeforeLoadPicked(this, AObject);
}

// Prepares the window but does not run it: the query is executed and shown first, then the
// selection mode and the window parent are set. False means there is no pick window, and
// PickFromDictionary then gives up.
bool TObjectsFrame::ShowPickWindow()
{
  if (FPickWindow == nullptr) return false;
  FPickWindow->ExecuteQuery();
  FPickWindow->ShowQueryResult();
  if (FPickWindow->SelectResultFrame) FPickWindow->SelectResultFrame->SetMultiSelect(FPickMultiSelect);
  SetPopupParent(FPickWindow, GetParentForm());
  return true;
}

bool TObjectsFrame::ExecutePickWindow()
{
  return FPickWindow != nullptr && RunModal(*FPickWindow) == mrOk;
}

void TObjectsFrame::ClosePickWindow()
{
  // Undoes the parenting done by ShowPickWindow. It is also reached when no window was set or
  // shown, which SetPopupParent tolerates.
  SetPopupParent(FPickWindow, nullptr);
}

int TObjectsFrame::GetPickObjectType() const
{
  return FPickWindow ? static_cast<int>(FPickWindow->FObjectType) : 0;
}

int TObjectsFrame::GetPickedCount() const
{
  return FPickWindow && FPickWindow->SelectResultFrame ? FPickWindow->SelectResultFrame->GetSelectedCount() : 0;
}

std::int32_t TObjectsFrame::GetPickedId(int n) const
{
  return FPickWindow && FPickWindow->SelectResultFrame ? FPickWindow->SelectResultFrame->GetSelectedId(n) : 0;
}

int TObjectsFrame::GetPickTypeColumn() const
{
  // With 0 here PickedCandidates skips the per-record lookup, so each pick takes the pick window's
  // own object type; a derived frame overrides this for results of mixed types.
  return 0;
}

int TObjectsFrame::GetPickIdColumn() const
{
  return FPickWindow && FPickWindow->SelectResultFrame ? FPickWindow->SelectResultFrame->FIdColumn : 0;
}

TSelectRecord* TObjectsFrame::GetPickedRecord(int n) const
{
  return FPickWindow && FPickWindow->SelectResultFrame ? FPickWindow->SelectResultFrame->GetSelectedRecord(n)
                                                       : nullptr;
}

// Turns marked row n into candidates appended to ACandidates, which the caller then owns unless
// the list already holds them. Mode 0 loads an object of the list's type; the other modes load the
// type the pick window or the record names.
void TObjectsFrame::PickedCandidates(int n, std::vector<TBasicDataObject*>& ACandidates)
{
  const std::uint16_t itemType = FObjectList->TypeId;
  std::int32_t id = GetPickedId(n);
  int type = FPickMode == 0 ? itemType : GetPickObjectType();
  if (FPickMode != 0 && GetPickTypeColumn() != 0 && GetPickIdColumn() != 0) {
    if (TSelectRecord* record = GetPickedRecord(n)) {
      const TSelectField* idField = record->FindFieldBySymbol(GetPickIdColumn());
      const TSelectField* typeField = record->FindFieldBySymbol(GetPickTypeColumn());
      // The record replaces both defaults, and a missing field counts as 0. For example, a record
      // with id 42 and type 7 loads object 42 of type 7, whatever type the window has.
      id = idField ? idField->AsInteger() : 0;
      type = typeField ? typeField->AsInteger() : 0;
    }
  }
  std::unique_ptr<TBasicDataObject> made;
  // Mode 2 needs no object prepared, since CollectPicked supplies its own. In the other modes an
  // uncreatable list type ends the pick before anything is loaded.
  if (FPickMode != 2) {
    made.reset(CreateDataObject(itemType, false));
    if (!made) return;
  }
  std::unique_ptr<TBasicDataObject> loaded(CreateDataObject(static_cast<std::uint16_t>(type), false));
  if (!loaded) return;
  loaded->Id = static_cast<std::uint32_t>(id);
  DoBeforeLoadPicked(loaded.get());
  loaded->Load(LoadForReading);
  // A rejected pick adds no candidate; both objects are freed on return, as they are when Load
  // throws.
  if (!DoAcceptPicked(loaded.get())) return;
  switch (FPickMode) {
  case 0:
    made->AssignAsNew(loaded.get(), false);
    ACandidates.push_back(made.release());
    break;
  case 1:
    AssignPicked(loaded.get(), made.get());
    ACandidates.push_back(made.release());
    break;
  default: CollectPicked(loaded.get(), ACandidates); break;
  }
}

TBasicDataObject* TObjectsFrame::PickFromDictionary()
{
  if (!DoCanPick()) return nullptr;
  TBasicDataObject* lastAdded = nullptr;
  TSmartListItem* lastRow = nullptr;
  bool updating = false;
  std::unique_ptr<TWaitCursor> wait;
  // Runs at the end whatever happened, after an exception too.
  struct TFinally {
    // References, not copies, so that the destructor sees the values these variables have when the
    // function ends.
    TObjectsFrame& Frame;
    bool& Updating;
    std::unique_ptr<TWaitCursor>& Wait;
    TSmartListItem*& LastRow;
    ~TFinally()
    {
      Wait.reset();
      Frame.ClosePickWindow();
      // Arranging was off while rows were added, so it is done once here, before the last new row
      // takes the focus.
      Frame.FListView->AutoArrange = true;
      Frame.FListView->Arrange();
      if (LastRow) Frame.FocusFirstEditableCell(LastRow);
      // EndUpdate must pair with BeginUpdate, which a cancelled pick never reaches.
      if (Updating) Frame.FListView->EndUpdate();
    }
  } finally{*this, updating, wait, lastRow};

  // Each step runs only if the one before succeeded. Leaving here still runs the clean-up above.
  if (FObjectList == nullptr || !ShowPickWindow() || !ExecutePickWindow()) return nullptr;
  wait = std::make_unique<TWaitCursor>();
  FListView->BeginUpdate();
  updating = true;
  FListView->AutoArrange = false;
  for (int n = 0; n < GetPickedCount(); ++n) {
    std::vector<TBasicDataObject*> candidates;
    PickedCandidates(n, candidates);
    for (TBasicDataObject* candidate : candidates) {
      bool allow = true;
      DoCanAddPicked(candidate, allow);
      if (!allow) {
        // CollectPicked may hand back objects the list already holds; those belong to the list and
        // must not be deleted.
        if (FObjectList->IndexOfItem(candidate) < 0) delete candidate;
        continue;
      }
      candidate->Inserted = true;
      if (FObjectList->IndexOfItem(candidate) < 0) FObjectList->AddItem(candidate);
      // Looking the candidate up again shows whether AddItem took it, so no row is made for an
      // object outside the list.
      if (FObjectList->IndexOfItem(candidate) < 0) {
        delete candidate;  // of a type the list does not hold
        continue;
      }
      lastRow = AddRow(candidate);
      lastAdded = candidate;
      DoObjectAdded(candidate);
    }
  }
  // Of three picks with the second refused, the first and third get rows and the third is
  // returned; null means nothing was added.
  return lastAdded;
}
