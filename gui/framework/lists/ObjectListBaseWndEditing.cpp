// TObjectListBaseWnd: opening, adding and deleting objects through the edit
// window and the delete request, and bringing the list up to date after.
#include "gui/framework/lists/ObjectListBaseWnd.h"

#include "datacore/DataObjectRequests.h"
#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/NumberParsing.h"
#include "gui/framework/edit/ObjectBaseWnd.h"
#include "gui/framework/lists/ListWndParts.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/lists/internal/PopupOver.h"
#include "gui/framework/windows/DataFileSave.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "platform/Exception.h"

#include <vector>

std::uint32_t TObjectListBaseWnd::RecordObjectId(const TSelectRecord* record) const
{
  const std::int32_t id = SelectResultFrame->RecordId(record);
  return id > 0 ? static_cast<std::uint32_t>(id) : 0;
}

bool TObjectListBaseWnd::RunEditWindow(int mode)
{
  const TPopupOver popup(*FEditWnd, *this);
  {
    TWaitCursor wait;
    FEditWnd->SetMode(mode);
  }
  return RunModal(*FEditWnd) == mrOk;
}

bool TObjectListBaseWnd::RefreshByPolicy(bool always, const TAskRefreshEvent& ask)
{
  bool refresh = always;
  if (!refresh && ask) {
    refresh = true;
    ask(this, refresh);
  }
  if (refresh) SelectResultFrame->Refresh(false);
  return refresh;
}

void TObjectListBaseWnd::OpenSelected()
{
  if (FEditWnd == nullptr || SelectResultFrame->GetSelectedCount() == 0) return;
  // A row without a positive id names no stored object: opening it would
  // make the edit window insert a new one.
  const std::uint32_t id = RecordObjectId(SelectResultFrame->GetSelectedRecord(0));
  if (id == 0) return;
  FEditWnd->FObjectId = id;
  FEditWnd->FReadOnly = FReadOnly;
  if (!RunEditWindow(1)) return;
  const bool refreshed = RefreshByPolicy(FRefreshAfterEdit, FOnAskRefreshAfterEdit);
  ChooseObjectRow(static_cast<std::int32_t>(FEditWnd->FObjectId));
  if (FOnObjectEdited && SelectResultFrame->GetSelectedCount() > 0)
    FOnObjectEdited(this, static_cast<std::int32_t>(FEditWnd->FObjectId), SelectResultFrame->GetSelectedRecord(0));
  if (!refreshed) SelectResultFrame->Refresh(true);
}

void TObjectListBaseWnd::AddObject()
{
  if (FEditWnd == nullptr) return;
  FEditWnd->FObjectId = 0;
  if (RunEditWindow(1)) AfterObjectAdded();
}

TBasicDataObject* TObjectListBaseWnd::CreateExternalObject()
{
  return nullptr;
}

void TObjectListBaseWnd::AddExternalObject()
{
  if (FEditWnd == nullptr) return;
  TBasicDataObject* object = CreateExternalObject();
  if (object == nullptr) return;
  bool added = false;
  {
    const TLentObject lent(*FEditWnd, object);
    FEditWnd->FObjectId = 0;
    added = RunEditWindow(3);
  }
  if (added) AfterObjectAdded();
}

void TObjectListBaseWnd::AfterObjectAdded()
{
  const std::int32_t id = static_cast<std::int32_t>(FEditWnd != nullptr ? FEditWnd->FObjectId : 0);
  if (!RefreshByPolicy(FRefreshAfterAdd, FOnAskRefreshAfterAdd)) {
    TSelectResult* result = FQuery->Result.get();
    TSelectRecord* record = result->AddRecord();
    for (int i = 0; i < result->GetColumnCount(); ++i) record->AddField(QString());
    const int idColumn = result->IndexOfColumn(SelectResultFrame->FIdColumn);
    if (SelectResultFrame->FIdColumn != 0 && idColumn >= 0)
      record->GetField(static_cast<unsigned>(idColumn))->Value = QString::number(id);
    if (FOnObjectAdded) FOnObjectAdded(this, id, record);
    SelectResultFrame->Refresh(true);
  }
  ChooseObjectRow(id);
}

void TObjectListBaseWnd::ChooseObjectRow(std::int32_t id)
{
  // Whichever way the editor was opened (the open command, its menu entry,
  // a double click, Enter on the row), the row is chosen here once the list
  // is up to date, wherever its sorted place is now.
  SelectResultFrame->SelectRowById(id);
}

bool TObjectListBaseWnd::ConfirmDelete()
{
  if (!FConfirmDelete) return true;
  // The question names what the delete sends: the rows that name a stored
  // object.
  TSelectResultFrame& frame = *SelectResultFrame;
  std::vector<TSelectRecord*> sent;
  for (int i = 0; i < frame.GetSelectedCount(); ++i) {
    TSelectRecord* record = frame.GetSelectedRecord(i);
    if (RecordObjectId(record) != 0) sent.push_back(record);
  }
  // Only a row alone is named (telling it apart reads the whole list);
  // several are counted.
  QStringList names;
  if (sent.size() == 1) names << frame.RecordCaption(sent.front());
  else names.fill(QString(), static_cast<qsizetype>(sent.size()));
  return CautiousConfirmMsg(NamedDeleteQuestion("BASEOBJECTLISTWND", "DeletePrompt", names));
}

void TObjectListBaseWnd::DeleteSelected()
{
  TSelectResultFrame* frame = SelectResultFrame;
  if (frame->GetSelectedCount() == 0) return;
  // Rows without a positive id name no stored object: they are never sent.
  std::vector<std::uint32_t> ids;
  for (int i = 0; i < frame->GetSelectedCount(); ++i) {
    const std::uint32_t id = RecordObjectId(frame->GetSelectedRecord(i));
    if (id != 0) ids.push_back(id);
  }
  if (ids.empty() || !ConfirmDelete()) return;
  {
    TWaitCursor wait;
    // A refused request changes nothing: the list stays as it was and the
    // user reads the store's reason.
    try {
      DeleteDataObjects(FObjectType, ids.data(), static_cast<int>(ids.size()));
    } catch (const Exception& error) {
      ErrorMsg(error.Message());
      return;
    }
    SaveDataFile();
    if (!RefreshByPolicy(FRefreshAfterDelete, FOnAskRefreshAfterDelete)) {
      while (frame->GetSelectedCount() > 0) frame->RemoveRecord(frame->GetSelectedRecord(0));
      frame->Refresh(true);
    }
  }
  if (FOnObjectsDeleted) FOnObjectsDeleted(this);
}

void TObjectListBaseWnd::RefreshList()
{
  SelectResultFrame->Refresh(false);
}
