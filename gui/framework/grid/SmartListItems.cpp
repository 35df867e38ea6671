// The rows of the editable grid: adding, deleting, moving, sorting support,
// selection, check marks, and a row's values.
#include "gui/framework/grid/SmartListView.h"

#include "platform/Exception.h"

#include <QScrollBar>

namespace {

// Equal as the grid compares values: two empty values are equal, an empty
// one equals nothing else, others compare after conversion.
bool SameValue(const TMultiVar& a, const TMultiVar& b)
{
  if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
  return a == b;
}

}  // namespace

// --- TSmartListItem ---

TSmartListItem::TSmartListItem(TSmartListItems* AItems)
  : FItems(AItems)
{
}

TSmartListItem::~TSmartListItem() = default;

TSmartListView* TSmartListItem::List() const { return FItems->List(); }

void TSmartListItem::CheckIndex(int index) const
{
  // Add gives FValues and FCells one entry per column, so this one check also covers the FCells
  // accesses that follow it in SetValues and DoValueChanged.
  if (index < 0 || index >= static_cast<int>(FValues.size()))
    throw ERangeError(QStringLiteral("Column index out of bounds (%1)").arg(index));
}

TMultiVar TSmartListItem::GetValues(int index) const
{
  CheckIndex(index);
  return FValues[static_cast<std::size_t>(index)];
}

// Writes without a bounds check or a notification. The callers here check the index first or take
// it from a column, and announce the change themselves.
void TSmartListItem::StoreValue(int index, const TMultiVar& value)
{
  FValues[static_cast<std::size_t>(index)] = value;
}

void TSmartListItem::SetValues(int index, const TMultiVar& value)
{
  CheckIndex(index);
  TSmartListCell* cell = FCells[static_cast<std::size_t>(index)].get();
  // An equal value is dropped only while the cell has focus. Without focus it still passes
  // through, refreshing the cell and raising the notifications again.
  if (SameValue(FValues[static_cast<std::size_t>(index)], value) && cell->Focused()) return;
  StoreValue(index, value);
  TSmartListView* list = List();
  TSmartListColumn* column = cell->Column();
  // The other rows are unchecked before the notifications below, so a handler that counts checked
  // rows finds only this one.
  if (!list->AllowMultiCheck() && column->DataType() == dtCheck && value == true) ApplySingleCheck(index);
  cell->DoValueChanged();
  if (column->DataType() == dtCheck) column->DoCheckChanged();
  list->ValueChanged(this, index);
}

// Stores and announces a value much as SetValues does, but without the equality test, the refresh
// of the cell and the column's DoCheckChanged.
void TSmartListItem::DoValueChanged(const TMultiVar& value, int index)
{
  CheckIndex(index);
  StoreValue(index, value);
  TSmartListView* list = List();
  if (!list->AllowMultiCheck() && FCells[static_cast<std::size_t>(index)]->Column()->DataType() == dtCheck
      && value == true)
    ApplySingleCheck(index);
  list->ValueChanged(this, index);
}

// Unchecks this column in the other listed rows. With rows 0 to 2 and row 2 being checked, rows 0
// and 1 get false, whatever they held. The values go in through StoreValue and CellChanged, not
// SetValues, so this loop does not itself call ValueChanged for those rows.
void TSmartListItem::ApplySingleCheck(int index)
{
  for (int i = 0; i < FItems->Count(); ++i) {
    TSmartListItem* other = FItems->Items(i);
    if (other == this) continue;
    other->FCells[static_cast<std::size_t>(index)]->ClearCheckBox();
    other->StoreValue(index, VarBool(false));
    List()->CellChanged(other, index);
  }
}

int TSmartListItem::GetHeight() const
{
  // A negative index marks a row that is not in the list yet: Add assigns FIndex only after the
  // cells are built, and the view has no geometry for the row until then.
  if (FIndex < 0) return 0;
  return List()->rowHeight(FIndex);
}

int TSmartListItem::GetTop() const
{
  if (FIndex < 0) return 0;
  return List()->rowViewportPosition(FIndex);
}

int TSmartListItem::GetIndex() const { return FIndex; }
int TSmartListItem::GetCellCount() const { return static_cast<int>(FCells.size()); }

TSmartListCell* TSmartListItem::GetCell(int index) const
{
  if (index < 0 || index >= static_cast<int>(FCells.size()))
    throw ERangeError(QStringLiteral("Cell index out of bounds (%1)").arg(index));
  return FCells[static_cast<std::size_t>(index)].get();
}

void TSmartListItem::SetVisible(bool value)
{
  if (value == FVisible) return;
  FVisible = value;
  List()->UpdateRowHidden(this);
}

void TSmartListItem::SetEnabled(bool value)
{
  if (value == FEnabled) return;
  FEnabled = value;
  // A disabled row must not keep an open editor, so the live cell is closed if it belongs to this
  // row.
  if (!value) {
    TSmartListCell* live = List()->LiveCell();
    if (live && live->Item() == this) List()->CloseEditor();
  }
  List()->RowChanged(this);
}

bool TSmartListItem::GetFocused() const { return GetFocusedCell() != nullptr; }

TSmartListCell* TSmartListItem::GetFocusedCell() const
{
  for (const auto& cell : FCells)
    if (cell->Focused()) return cell.get();
  return nullptr;
}

// True only when the whole row fits. With a viewport 100 high, a row at top 90 with height 20 ends
// at 110 and counts as out of view.
bool TSmartListItem::GetIsInView() const
{
  if (FIndex < 0 || !FVisible) return false;
  const int top = GetTop();
  return top >= 0 && top + GetHeight() <= List()->viewport()->height();
}

void TSmartListItem::SetColor(const QColor& value)
{
  for (const auto& cell : FCells) cell->SetColor(value);
}

bool TSmartListItem::GetChecked() const
{
  const TSmartListColumn* column = List()->Columns()->CheckColumn();
  if (!column) return false;
  return FValues[static_cast<std::size_t>(column->Index())].AsBoolean();
}

void TSmartListItem::SetChecked(bool value)
{
  const TSmartListColumn* column = List()->Columns()->CheckColumn();
  // Goes through SetValues, so the single-check rule and the notifications apply. Without a check
  // column the call does nothing, and GetChecked reports false.
  if (column) SetValues(column->Index(), VarBool(value));
}

// The row is destroyed inside this call unless the delete is refused, so the caller must not touch
// it afterwards.
void TSmartListItem::Delete() { FItems->Delete(this); }
void TSmartListItem::Up() { FItems->Up(this); }
void TSmartListItem::Down() { FItems->Down(this); }

void TSmartListItem::SetFocus(int index)
{
  if (!FVisible || !FEnabled || !List()->isEnabled()) return;
  // An index out of range is ignored here, whereas GetCell throws for it.
  if (index < 0 || index >= static_cast<int>(FCells.size())) return;
  FCells[static_cast<std::size_t>(index)]->SetFocus();
}

void TSmartListItem::SetFocus()
{
  if (!FVisible || !FEnabled || !List()->isEnabled()) return;
  for (const auto& cell : FCells) {
    // Takes the first cell in column order whose column is editable and which accepts focus; if
    // there is none, the focus stays where it is.
    if (cell->Column()->Editable && cell->CanFocus()) {
      cell->SetFocus();
      return;
    }
  }
}

void TSmartListItem::ScrollIntoView()
{
  if (FIndex < 0 || GetIsInView()) return;
  TSmartListView* list = List();
  QScrollBar* bar = list->verticalScrollBar();
  // The sums below treat the bar's value as pixels. With the bar at 200, a row at top -30 moves it
  // to 170, aligning the row with the upper edge. A row at top 90 with height 20 in a viewport of
  // 100 moves it to 210, just enough to show its bottom.
  const int top = GetTop();
  if (top < 0)
    bar->setValue(top + bar->value());
  else
    bar->setValue(top + bar->value() + GetHeight() - list->viewport()->height());
}

void TSmartListItem::Select(int index) { FItems->Select(this, index); }
void TSmartListItem::Repaint() { List()->RowChanged(this); }
bool TSmartListItem::IsSelected() const { return FItems->Selected() == this; }

QPainter* TSmartListItem::Canvas() const
{
  const TSmartListView* list = List();
  // The painter is handed out only while the list names this row as its canvas item; otherwise
  // callers get null.
  return list->FCanvasItem == this ? list->FCanvas : nullptr;
}

// --- TSmartListItems ---

TSmartListItems::TSmartListItems(TSmartListView* AList)
  : FList(AList)
{
}

TSmartListItems::~TSmartListItems() = default;

TSmartListItem* TSmartListItems::GetItems(int index) const
{
  if (index < 0 || index >= static_cast<int>(FItems.size()))
    throw ERangeError(QStringLiteral("Row index out of bounds (%1)").arg(index));
  return FItems[static_cast<std::size_t>(index)].get();
}

int TSmartListItems::GetCount() const { return static_cast<int>(FItems.size()); }

// Reads the stored index instead of searching, which is why Reindex and Swap must keep FIndex
// equal to the row's position in FItems.
int TSmartListItems::GetItemIndex(const TSmartListItem* AItem) const { return AItem ? AItem->FIndex : -1; }

TSmartListItem* TSmartListItems::GetFocused() const
{
  for (const auto& item : FItems)
    if (item->Focused()) return item.get();
  return nullptr;
}

TSmartListCell* TSmartListItems::GetSelectedCell() const { return FSelected ? FSelected->FSelectedCell : nullptr; }

// In nmControls mode the focused cell is the edited one. Otherwise the selected cell decides: if
// it is not editing the result is null, even when another cell has focus. Focus counts only when
// nothing is selected and AllowControlsInGrid is set.
TSmartListCell* TSmartListItems::GetEditedCell() const
{
  auto focusedCell = [this]() -> TSmartListCell* {
    const TSmartListItem* row = GetFocused();
    return row ? row->FocusedCell() : nullptr;
  };
  if (FList->NavigationMode == nmControls) return focusedCell();
  TSmartListCell* selected = GetSelectedCell();
  if (selected) return selected->Editing() ? selected : nullptr;
  return FList->AllowControlsInGrid ? focusedCell() : nullptr;
}

int TSmartListItems::GetCheckedCount() const
{
  int count = 0;
  for (const auto& item : FItems)
    if (item->Checked()) ++count;
  return count;
}

TSmartListItem* TSmartListItems::GetChecked() const { return GetCheckedItems(0); }

TSmartListItem* TSmartListItems::GetCheckedItems(int index) const
{
  if (index < 0) return nullptr;
  for (const auto& item : FItems)
    if (item->Checked() && index-- == 0) return item.get();
  return nullptr;
}

int TSmartListItems::GetEnabledAndVisibleCount() const
{
  int count = 0;
  for (const auto& item : FItems)
    if (item->Enabled() && item->Visible()) ++count;
  return count;
}

int TSmartListItems::GetEnabledCount() const
{
  int count = 0;
  for (const auto& item : FItems)
    if (item->Enabled()) ++count;
  return count;
}

int TSmartListItems::GetVisibleCount() const
{
  int count = 0;
  for (const auto& item : FItems)
    if (item->Visible()) ++count;
  return count;
}

TSmartListItem* TSmartListItems::Add()
{
  TSmartListColumns* columns = FList->Columns();
  auto owned = std::make_unique<TSmartListItem>(this);
  TSmartListItem* item = owned.get();
  item->FValues.resize(static_cast<std::size_t>(columns->Count()));
  item->FCells.reserve(static_cast<std::size_t>(columns->Count()));
  // Each cell builds its editor and refreshes it from the empty value; an
  // editor that then shows something reports it before the row is listed.
  for (int i = 0; i < columns->Count(); ++i) {
    item->FCells.push_back(std::make_unique<TSmartListCell>(item, columns->Columns(i)));
    TSmartListCell* cell = item->FCells.back().get();
    cell->CreateControl();
    cell->DoValueChanged();
  }
  TSmartListColumn* check = columns->CheckColumn();
  if (check) {
    // The check cell starts as false rather than empty; this is stored directly, so SetValues does
    // not announce it.
    item->StoreValue(check->Index(), VarBool(false));
    item->FCells[static_cast<std::size_t>(check->Index())]->DoCheckChanged(false);
  }
  const int row = Count();
  // The list is told the new row number before FItems grows and again afterwards, the bracketing
  // that Qt item models require around a change of row count. FIndex is set in between, so the row
  // can already be located when RowsInserted runs.
  FList->RowsInserting(row);
  item->FIndex = row;
  FItems.push_back(std::move(owned));
  FList->RowsInserted();
  // Told last, when the new row is already part of the list.
  if (check) check->DoCheckChanged();
  return item;
}

void TSmartListItems::Reindex(int from)
{
  for (int i = from; i < Count(); ++i) FItems[static_cast<std::size_t>(i)]->FIndex = i;
}

// Takes one row out and destroys it, since FItems owns it. The editor is closed while its cell
// still exists, and the pointers to the row or its cells are dropped before the erase, or they
// would dangle.
void TSmartListItems::Remove(TSmartListItem* AItem)
{
  TSmartListCell* live = FList->LiveCell();
  if (live && live->Item() == AItem) FList->CloseEditor();
  if (FLastEditedCell && FLastEditedCell->Item() == AItem) FLastEditedCell = nullptr;
  if (FHovering == AItem) FHovering = nullptr;
  const bool wasSelected = FSelected == AItem;
  if (wasSelected) FSelected = nullptr;
  // Copied out because the row no longer exists when Reindex needs the position.
  const int row = AItem->FIndex;
  FList->RowRemoving(row);
  FItems.erase(FItems.begin() + row);
  Reindex(row);
  FList->RowRemoved();
  // Raised only after the rows are renumbered, so the handler sees a consistent list.
  if (wasSelected && FList->OnSelectionChanged) FList->OnSelectionChanged(FList);
}

// Kept apart from Remove so that a bulk delete notifies once, not once per row. DeleteChecked and
// DeleteSelected call it even when they removed nothing.
void TSmartListItems::AfterDelete()
{
  if (TSmartListColumn* check = FList->Columns()->CheckColumn()) check->DoCheckChanged();
  if (OnItemDeleted) OnItemDeleted(this);
}

// The handler can refuse by clearing allow, and then nothing is removed or announced.
// DeleteChecked and DeleteSelected do not ask it.
void TSmartListItems::Delete(TSmartListItem* AItem)
{
  if (!AItem || AItem->FItems != this || AItem->FIndex < 0) return;
  bool allow = true;
  if (FList->OnItemDelete) FList->OnItemDelete(this, AItem, allow);
  if (!allow) return;
  Remove(AItem);
  AfterDelete();
}

void TSmartListItems::DeleteChecked()
{
  // Runs backwards because a removal shifts the later rows down. Going forwards with rows 1 and 2
  // checked, removing row 1 would move row 2 into its place and the loop would step over it.
  for (int i = Count() - 1; i >= 0; --i)
    if (FItems[static_cast<std::size_t>(i)]->Checked()) Remove(FItems[static_cast<std::size_t>(i)].get());
  AfterDelete();
}

void TSmartListItems::DeleteSelected()
{
  if (FSelected) Remove(FSelected);
  AfterDelete();
}

void TSmartListItems::Up(TSmartListItem* AItem)
{
  if (!AItem || AItem->FIndex <= 0) return;
  bool allow = true;
  // The handler gets +1 for up and -1 for down, the reverse of the change in index. The neighbour
  // is taken by index, so a hidden row counts as a step too.
  if (FList->OnItemMove) FList->OnItemMove(this, AItem, +1, allow);
  if (allow) Swap(AItem, FItems[static_cast<std::size_t>(AItem->FIndex - 1)].get());
}

void TSmartListItems::Down(TSmartListItem* AItem)
{
  if (!AItem || AItem->FIndex < 0 || AItem->FIndex >= Count() - 1) return;
  bool allow = true;
  if (FList->OnItemMove) FList->OnItemMove(this, AItem, -1, allow);
  if (allow) Swap(AItem, FItems[static_cast<std::size_t>(AItem->FIndex + 1)].get());
}

// Exchanges two listed rows; both need a valid FIndex, as it is used to address FItems. The
// selection follows its row, because FSelected points to the row and not to a position.
void TSmartListItems::Swap(TSmartListItem* AItem1, TSmartListItem* AItem2)
{
  if (AItem1 == AItem2) return;
  const int a = AItem1->FIndex, b = AItem2->FIndex;
  if (TSmartListCell* live = FList->LiveCell(); live && (live->Item() == AItem1 || live->Item() == AItem2))
    FList->CloseEditor();
  std::swap(FItems[static_cast<std::size_t>(a)], FItems[static_cast<std::size_t>(b)]);
  AItem1->FIndex = b;
  AItem2->FIndex = a;
  FList->RowChanged(AItem1);
  FList->RowChanged(AItem2);
  // The view hides rows by number, so the hidden state has to be applied again now that each
  // number shows a different row.
  FList->UpdateRowHidden(AItem1);
  FList->UpdateRowHidden(AItem2);
}

// The editor is closed while its cell still exists, and the pointers into the rows are reset
// before EndReset lets the view read the list again. Clear itself raises neither the delete events
// nor OnSelectionChanged.
void TSmartListItems::Clear()
{
  FList->CloseEditor();
  FList->BeginReset();
  FItems.clear();
  FSelected = nullptr;
  FHovering = nullptr;
  FLastEditedCell = nullptr;
  FList->EndReset();
  if (TSmartListColumn* check = FList->Columns()->CheckColumn()) check->DoCheckChanged();
}

void TSmartListItems::ClearSelection()
{
  TSmartListCell* old = GetSelectedCell();
  // Editing ends while the cell is still the selected one; the selection is dropped only
  // afterwards.
  if (old && old->Editing()) old->EndEditing();
  if (FSelected) {
    FSelected->FSelectedCell = nullptr;
    FList->RowChanged(FSelected);
  }
  FSelected = nullptr;
  if (old && FList->OnSelectionChanged) FList->OnSelectionChanged(FList);
}

void TSmartListItems::Select(TSmartListItem* AItem, int AIndex)
{
  if (!AItem || AIndex < 0 || AIndex >= AItem->CellCount()) return;
  TSmartListCell* cell = AItem->Cells(AIndex);
  // A cell that cannot be selected leaves the old selection and its editing untouched.
  if (!cell->CanSelect()) return;
  TSmartListCell* old = GetSelectedCell();
  if (old && old->Editing()) old->EndEditing();
  if (FSelected) {
    // Only the selected row may hold an FSelectedCell, so the old row's is cleared before the new
    // one is set.
    FSelected->FSelectedCell = nullptr;
    FList->RowChanged(FSelected);
  }
  FSelected = AItem;
  AItem->FSelectedCell = cell;
  FList->RowChanged(AItem);
  FList->setCurrentIndex(FList->model()->index(AItem->FIndex, AIndex));
  // Selecting the same cell again still ends its editing and repaints, but raises no event.
  if (old != cell && FList->OnSelectionChanged) FList->OnSelectionChanged(FList);
}
