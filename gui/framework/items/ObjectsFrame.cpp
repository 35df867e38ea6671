/*
 * Keeps a grid in step with a list of data objects, each row's Data pointing at its object until
 * that is deleted. Values go to the row through ObjectToRow and back through RowToObject, which
 * derived frames can override. The grid reports edits, deletions and moves through closures set in
 * the constructor; the frame applies them to the list and tells its owner through its own events.
 * FUpdating marks changes the frame makes itself, which are not passed on as edits. SetObjectList
 * must come before RefreshRows, as without a list no rows are made.
 */
#include "gui/framework/items/ObjectsFrame.h"

#include "datacore/BasicObjectList.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/Dictionary.h"
#include "foundation/BaseForm.h"
#include "foundation/DesignFont.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/lists/ListWndParts.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The text of a key of the frame's section; the key itself until texts are
// loaded.
QString FrameText(const char* key)
{
  const QString text = VRT_LngStrW("OBJECTSFRAME", key);
  return text.isEmpty() ? QLatin1String(key) : text;
}

}  // namespace

TObjectsFrame::TObjectsFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("ObjectsFrame"));
  setFocusPolicy(Qt::TabFocus);
  resize(344, 144);

  FListView = MakeComponent<TSmartListView>(this, "FListView");
  FListView->setFont(DesignPixelFont(QStringLiteral("Arial"), 11));
  QPalette palette = FListView->palette();
  palette.setColor(QPalette::Text, QColor(0, 0, 128));
  FListView->setPalette(palette);
  FListView->ButtonImages = &ImageList;
  FListView->viewport()->installEventFilter(this);
  // Entering the frame enters its grid; with the grid as the frame's proxy
  // the frame itself is no stop of the tab chain, so Shift+Tab leaves the
  // grid backwards instead of coming back to it through the frame.
  setFocusProxy(FListView);
  FListView->OnItemDelete = [this](TSmartListItems*, TSmartListItem* item, bool& allow) {
    ItemDeleteHandler(item, allow);
  };
  FListView->OnValueChanged = [this](TSmartListView* sender, TSmartListItem* item, int index) {
    ValueChangedHandler(sender, item, index);
  };
  // A row's own up and down buttons move by value exchange too: the rows
  // stay in the list's order, so the order the user sees is the one stored.
  FListView->OnItemMove = [this](TSmartListItems*, TSmartListItem* item, int move, bool& allow) {
    // Refusing keeps the grid from moving the row itself, which would come on top of the exchange
    // below. A positive move means up here, the opposite of the sign that MoveRow takes.
    allow = false;
    if (move > 0)
      MoveRowUp(item);
    else
      MoveRowDown(item);
  };

  BAdd = MakeComponent<QPushButton>(this, "BAdd");
  BAdd->setText(FrameText("BAdd"));
  // Push buttons in a dialog are auto-default in Qt, so Enter could otherwise press this one
  // instead of the window's default button.
  BAdd->setAutoDefault(false);
  SBPick = DialogControls::MakeToolButton(this, "SBPick", "edit-find", QStyle::SP_FileDialogContentsView);
  SBPick->setText(FrameText("SBPick"));
  SBPick->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // MakeToolButton gives a 22 by 22 picture button; this one also shows a text, so it gets a wider
  // minimum and its upper limit is lifted.
  SBPick->setMinimumSize(102, 22);
  SBPick->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(FListView, 1);
  FButtonRow = new QHBoxLayout;
  FButtonRow->setSpacing(5);
  FButtonRow->addWidget(BAdd);
  FButtonRow->addWidget(SBPick);
  FButtonRow->addStretch(1);
  layout->addLayout(FButtonRow);

  connect(BAdd, &QPushButton::clicked, this, &TObjectsFrame::BAddClick);
  connect(SBPick, &QToolButton::clicked, this, &TObjectsFrame::SBPickClick);
}

TObjectsFrame::~TObjectsFrame()
{
  // The grid's closures reach this frame: none may run while it goes.
  FListView->OnItemDelete = nullptr;
  FListView->OnValueChanged = nullptr;
  FListView->OnItemMove = nullptr;
}

// ---- rows ---------------------------------------------------------------------

TSmartListItem* TObjectsFrame::AddRow(TBasicDataObject* AObject)
{
  // Filling the cells must not count as an edit by the user. Data is set before ObjectToRow, which
  // finds the object through it. The object list is not touched here; that is up to the caller.
  TUpdating updating(*this);
  TSmartListItem* item = FListView->Items()->Add();
  item->Data = AObject;
  ObjectToRow(item);
  return item;
}

void TObjectsFrame::FillRows()
{
  // Rows are appended to those already there, so RefreshRows and ReloadRows clear the grid first.
  if (FObjectList == nullptr) return;
  TUpdating updating(*this);
  for (int i = 0; i < FObjectList->GetCount(); ++i) {
    TBasicDataObject* object = FObjectList->GetItem(i);
    // Skipped objects make row and list positions differ: with the second of three objects
    // deleted, the third is row 1 but list item 2. Go from a row to its object through Data, not
    // by index.
    if (object == nullptr || object->Deleted || !AcceptsObject(object)) continue;
    TSmartListItem* item = FListView->Items()->Add();
    item->Data = object;
    ObjectToRow(item);
  }
}

void TObjectsFrame::RefreshRows()
{
  FListView->BeginUpdate();
  // With arranging off, the grid is laid out once at the end. The guard below does that and ends
  // the update even if SetupColumns or FillRows throws.
  FListView->AutoArrange = false;
  struct TFinally {
    TSmartListView* List;
    ~TFinally()
    {
      List->AutoArrange = true;
      List->Arrange();
      List->EndUpdate();
    }
  } finally{FListView};
  FListView->Items()->Clear();
  SetupColumns();
  // A frame's SetupColumns may end the update itself; the rows are filled
  // under one, so the grid takes them in at its end and not row by row.
  FListView->BeginUpdate();
  FillRows();
}

void TObjectsFrame::ReloadRows()
{
  // Unlike RefreshRows this leaves the columns alone, so they must have been set up before.
  FListView->Items()->Clear();
  FillRows();
}

void TObjectsFrame::RefreshRowTexts()
{
  // Cells are overwritten from the objects, so a text not yet stored is lost; StoreRows saves it
  // when called first.
  TUpdating updating(*this);
  for (int i = 0; i < FListView->Items()->Count(); ++i) ObjectToRow(FListView->Items()->Items(i));
}

void TObjectsFrame::ArrangeRows()
{
  FListView->Arrange();
}

int TObjectsFrame::GetItemCount() const
{
  return FListView->Items()->Count();
}

int TObjectsFrame::GetCheckedCount() const
{
  return FListView->Items()->CheckedCount();
}

TBasicDataObject* TObjectsFrame::GetCheckedObject(int n) const
{
  // Null stands for no such checked row as well as for a row whose object is already gone.
  TSmartListItem* item = FListView->Items()->CheckedItems(n);
  return item ? static_cast<TBasicDataObject*>(item->Data) : nullptr;
}

bool TObjectsFrame::IsObjectChecked(TBasicDataObject* AObject) const
{
  TSmartListItems* items = FListView->Items();
  // An object without a row, such as one that AcceptsObject refused, counts as not checked.
  for (int i = 0; i < items->Count(); ++i)
    if (items->Items(i)->Data == AObject) return items->Items(i)->Checked();
  return false;
}

bool TObjectsFrame::IsFirstRowChecked() const
{
  return GetItemCount() > 0 && FListView->Items()->Items(0)->Checked();
}

bool TObjectsFrame::IsLastRowChecked() const
{
  // False for an empty grid. With a single row this and IsFirstRowChecked give the same answer.
  return GetItemCount() > 0 && FListView->Items()->Items(GetItemCount() - 1)->Checked();
}

bool TObjectsFrame::AcceptsObject(TBasicDataObject*)
{
  return true;
}

// ---- storing ------------------------------------------------------------------

void TObjectsFrame::ValueChangedHandler(TSmartListView*, TSmartListItem* AItem, int AIndex)
{
  // An edit is stored at once without validation and the row is shown again from its object, so
  // the cell takes the form the object gives the value. TUpdating keeps the cells written by
  // ObjectToRow from starting another round of storing.
  if (!FUpdating && FAutoStore) {
    TUpdating updating(*this);
    struct TStoring {
      bool& Flag;
      explicit TStoring(bool& flag) : Flag(flag) { Flag = true; }
      ~TStoring() { Flag = false; }
    } storing(FStoringRow);
    RowToObject(AItem, false);
    ObjectToRow(AItem);
  }
  // Must stay outside the block above: while its TUpdating holds, DoValueChanged would drop the
  // event and the owner would not hear of the edit.
  DoValueChanged(AItem, AIndex);
}

void TObjectsFrame::DoValueChanged(TSmartListItem* AItem, int AIndex)
{
  if (FUpdating || !OnValueChanged) return;
  OnValueChanged(this, static_cast<TBasicDataObject*>(AItem->Data), AIndex);
}

bool TObjectsFrame::StoreRows(bool Validate)
{
  if (FObjectList == nullptr) return true;
  // Stops at the first row refused. If row 2 refuses, rows 0 and 1 are stored already and row 3 is
  // not, so false does not mean that nothing changed.
  for (int i = 0; i < FListView->Items()->Count(); ++i)
    if (!RowToObject(FListView->Items()->Items(i), Validate)) return false;
  return true;
}

// ---- adding -------------------------------------------------------------------

TBasicDataObject* TObjectsFrame::AddNewObject()
{
  if (FObjectList == nullptr || !DoCanAdd()) return nullptr;
  // The pointer owns the new object until it is accepted; an object that the owner refuses is
  // destroyed on return, before the list or the grid has seen it.
  std::unique_ptr<TBasicDataObject> object(CreateDataObject(FObjectList->TypeId, false));
  if (!object || !DoNewObject(object.get())) return nullptr;
  TBasicDataObject* added = object.release();
  FObjectList->AddItem(added);
  added->Inserted = true;
  TSmartListItem* item = AddRow(added);
  FocusFirstEditableCell(item);
  // Reported last, when the object is in the list and its row is in the grid, so a handler can use
  // both.
  DoObjectAdded(added);
  return added;
}

void TObjectsFrame::AddObject(TBasicDataObject* AObject)
{
  if (FObjectList == nullptr || AObject == nullptr) return;
  // Takes an object that exists already, without asking OnCanAdd or OnNewObject. One that is in
  // the list is not added there again; the row is made in either case. If the list refuses the
  // object, it gets no row and is not marked as inserted.
  if (FObjectList->IndexOfItem(AObject) < 0) FObjectList->AddItem(AObject);
  if (FObjectList->IndexOfItem(AObject) < 0) return;  // of a type the list does not hold
  AObject->Inserted = true;
  TSmartListItem* item = AddRow(AObject);
  FocusFirstEditableCell(item);
  DoObjectAdded(AObject);
}

bool TObjectsFrame::DoNewObject(TBasicDataObject* AObject)
{
  // Accepted unless a handler says no. The handler sees the object before it joins the list and
  // can fill in its first values.
  bool accept = true;
  if (OnNewObject) OnNewObject(this, AObject, accept);
  return accept;
}

bool TObjectsFrame::DoCanAdd()
{
  bool allow = true;
  if (OnCanAdd) OnCanAdd(this, allow);
  return allow;
}

void TObjectsFrame::DoObjectAdded(TBasicDataObject* AObject)
{
  if (OnObjectAdded) OnObjectAdded(this, AObject);
}

void TObjectsFrame::DoObjectsChanged()
{
  if (OnObjectsChanged) OnObjectsChanged(this);
}

// ---- deleting -----------------------------------------------------------------

void TObjectsFrame::ItemDeleteHandler(TSmartListItem* AItem, bool& Allow)
{
  Allow = true;
  auto* object = static_cast<TBasicDataObject*>(AItem->Data);
  // Deletions made while the frame updates itself do not ask the owner.
  if (FUpdating || DoCanDelete(object)) {
    if (FObjectList != nullptr && object != nullptr) {
      // Cleared before the list deletes the object, so the row is not left with a pointer to it.
      AItem->Data = nullptr;
      FObjectList->DeleteItem(object);
    }
    // The row is still in the grid at this point, since the grid acts on Allow only after the
    // return. Whatever depends on the remaining rows has to wait for the grid's OnItemDeleted, as
    // the check frame does.
    DoObjectsChanged();
  } else {
    Allow = false;
  }
}

bool TObjectsFrame::DoCanDelete(TBasicDataObject* AObject)
{
  bool allow = true;
  if (OnCanDelete) OnCanDelete(this, AObject, allow);
  return allow;
}

void TObjectsFrame::DoObjectDeleted(TBasicDataObject* AObject)
{
  if (OnObjectDeleted) OnObjectDeleted(this, AObject);
}

QStringList TObjectsFrame::RowNames(const std::vector<TSmartListItem*>& rows) const
{
  TSmartListColumns* columns = FListView->Columns();
  QStringList names;
  for (const TSmartListItem* row : rows) {
    // A negative FNameColumn means that no column is set for names. If the name is blank, the text
    // columns are tried from the left: with column 0 a check mark, 1 blank and 2 "Oak" the row is
    // called Oak. A row without any text gives an empty name, so the result has one entry per row.
    QString name = FNameColumn >= 0 ? row->GetValues(FNameColumn).AsString().trimmed() : QString();
    // Without a name of its own the row is named by its first text shown.
    for (int i = 0; i < columns->Count() && name.isEmpty(); ++i)
      if (columns->Columns(i)->DataType() == dtStr) name = row->GetValues(i).AsString().trimmed();
    names << name;
  }
  return names;
}

QString TObjectsFrame::DeleteQuestion(const QByteArray& key, const std::vector<TSmartListItem*>& rows) const
{
  return NamedDeleteQuestion("OBJECTSFRAME", key, RowNames(rows));
}

bool TObjectsFrame::DeleteChecked()
{
  TSmartListItems* items = FListView->Items();
  if (FConfirmDeleteChecked) {
    std::vector<TSmartListItem*> checked;
    for (int i = 0; i < items->Count(); ++i)
      if (items->Items(i)->Checked()) checked.push_back(items->Items(i));
    const QString prompt =
        FDeleteCheckedPrompt.isEmpty() ? DeleteQuestion("DeleteCheckedConfirm", checked) : FDeleteCheckedPrompt;
    // False tells the caller that the user refused; nothing has been changed up to here.
    if (!CautiousConfirmMsg(prompt)) return false;
  }
  // Objects go first and the rows together afterwards, so no index shifts while the loop runs.
  for (int i = 0; i < items->Count(); ++i) {
    TSmartListItem* item = items->Items(i);
    auto* object = static_cast<TBasicDataObject*>(item->Data);
    if (!item->Checked() || object == nullptr) continue;
    // Reported while the object still exists, so the handler can read it; after DeleteItem the
    // pointer must not be used.
    DoObjectDeleted(object);
    item->Data = nullptr;
    if (FObjectList != nullptr) FObjectList->DeleteItem(object);
  }
  items->DeleteChecked();
  DoObjectsChanged();
  return true;
}

bool TObjectsFrame::DeleteSelected()
{
  TSmartListItems* items = FListView->Items();
  TSmartListItem* selected = items->Selected();
  // No selection counts as done; false is kept for a refusal by the user.
  if (selected == nullptr) return true;
  if (FConfirmDeleteSelected) {
    const QString prompt =
        FDeleteSelectedPrompt.isEmpty() ? DeleteQuestion("DeleteSelectedConfirm", {selected}) : FDeleteSelectedPrompt;
    if (!CautiousConfirmMsg(prompt)) return false;
  }
  // Read before the row is deleted, as the selection is restored from these numbers below.
  const int row = selected->Index();
  const int column = selected->SelectedCell() ? selected->SelectedCell()->Index() : 0;
  if (auto* object = static_cast<TBasicDataObject*>(selected->Data); object != nullptr) {
    selected->Data = nullptr;
    if (FObjectList != nullptr) FObjectList->DeleteItem(object);
  }
  items->DeleteSelected();
  DoObjectsChanged();
  // The row that moved up into the gap is selected, or the new last one: of five rows, deleting
  // row 1 selects row 1 again, deleting row 4 selects row 3.
  if (items->Count() > 0) items->Items(std::min(row, items->Count() - 1))->Select(column);
  return true;
}

void TObjectsFrame::ClearAll()
{
  TUpdating updating(*this);
  // Rows go before the objects, so no row is left pointing at an object that the list has deleted.
  FListView->Items()->Clear();
  if (FObjectList != nullptr) FObjectList->DeleteAllItems();
}

// ---- moving -------------------------------------------------------------------

bool TObjectsFrame::ExchangeRows(TSmartListItem* AItem, TSmartListItem* AOther)
{
  auto* object = static_cast<TBasicDataObject*>(AItem->Data);
  auto* other = static_cast<TBasicDataObject*>(AOther->Data);
  // Cell texts are stored first because ObjectToRow below rewrites the cells from the objects.
  // This happens before the owner is asked, so the texts are stored even when the move is refused.
  RowToObject(AItem, false);
  RowToObject(AOther, false);
  if (!CanSwapObjects(object, other)) return false;
  const bool checkColumn = FListView->Columns()->CheckColumn() != nullptr;
  // Both marks are read before anything is rewritten; without a check column they are neither read
  // nor set.
  const bool itemChecked = checkColumn && AItem->Checked();
  const bool otherChecked = checkColumn && AOther->Checked();
  // The objects keep their places in the list and their rows, and only their values change sides.
  // A pointer held to one object therefore shows the other's values afterwards.
  if (FObjectList != nullptr) FObjectList->SwapItemValues(object, other);
  ObjectToRow(AItem);
  ObjectToRow(AOther);
  if (checkColumn) {
    // The marks cross over with the values: if row 1 was checked and row 2 not, row 2 is checked
    // now and still shows the same record.
    AItem->SetChecked(otherChecked);
    AOther->SetChecked(itemChecked);
  }
  return true;
}

bool TObjectsFrame::MoveRow(TSmartListItem* AItem, int ADelta)
{
  if (AItem == nullptr || AItem->Data == nullptr) return false;
  // Up from row 0 gives -1 and down from the last row gives the row count; both are refused.
  const int target = AItem->Index() + ADelta;
  if (target < 0 || target >= GetItemCount()) return false;
  TSmartListItem* other = FListView->Items()->Items(target);
  if (other->Data == nullptr) return false;
  TUpdating updating(*this);
  if (!ExchangeRows(AItem, other)) return false;
  other->ScrollIntoView();
  if (FListView->NavigationMode == nmGrid && AItem->IsSelected()) {
    const int column = AItem->SelectedCell() ? AItem->SelectedCell()->Index() : 0;
    // The moved values are now in the other row, so the selection follows them in the same column.
    // That lets MoveFocusedUp and MoveFocusedDown carry one record on step by step.
    other->Select(column);
  }
  // Sent after the exchange: the first object already holds the values that the second had before.
  DoObjectsMoved(static_cast<TBasicDataObject*>(AItem->Data), static_cast<TBasicDataObject*>(other->Data));
  return true;
}

bool TObjectsFrame::MoveRowUp(TSmartListItem* AItem)
{
  return MoveRow(AItem, -1);
}

bool TObjectsFrame::MoveRowDown(TSmartListItem* AItem)
{
  return MoveRow(AItem, +1);
}

void TObjectsFrame::SwapRows(TSmartListItem* AItem, TSmartListItem* AOther)
{
  // The rows need not be neighbours. Unlike MoveRow this neither scrolls nor moves the selection.
  if (AItem == nullptr || AOther == nullptr || AItem->Data == nullptr || AOther->Data == nullptr) return;
  TUpdating updating(*this);
  if (ExchangeRows(AItem, AOther))
    DoObjectsMoved(static_cast<TBasicDataObject*>(AItem->Data), static_cast<TBasicDataObject*>(AOther->Data));
}

bool TObjectsFrame::MoveCheckedUp()
{
  TSmartListItem* item = FListView->Items()->Checked();
  return item != nullptr && MoveRowUp(item);
}

bool TObjectsFrame::MoveCheckedDown()
{
  TSmartListItem* item = FListView->Items()->Checked();
  return item != nullptr && MoveRowDown(item);
}

bool TObjectsFrame::MoveFocusedUp()
{
  TSmartListItem* item = FListView->Items()->Selected();
  return item != nullptr && MoveRowUp(item);
}

bool TObjectsFrame::MoveFocusedDown()
{
  TSmartListItem* item = FListView->Items()->Selected();
  return item != nullptr && MoveRowDown(item);
}

bool TObjectsFrame::CanSwapObjects(TBasicDataObject* AObject, TBasicDataObject* AOther)
{
  // Every exchange passes through here, whether it starts from a row's button, a Move method or
  // SwapRows, so a handler of OnCanMove can stop them all.
  bool allow = true;
  if (OnCanMove) OnCanMove(this, AObject, allow, AOther);
  return allow;
}

void TObjectsFrame::DoObjectsMoved(TBasicDataObject* AObject, TBasicDataObject* AOther)
{
  if (OnObjectsMoved) OnObjectsMoved(this, AObject, AOther);
}

// ---- focus, layout, enabling ---------------------------------------------------

void TObjectsFrame::FocusFirstEditableCell(TSmartListItem* AItem)
{
  if (AItem == nullptr) return;
  for (int i = 0; i < AItem->CellCount(); ++i) {
    TSmartListCell* cell = AItem->Cells(i);
    // Check columns are passed over so that the user lands in a cell with a value. The first cell
    // that can be selected, or at least focused, ends the loop; without one the row is only
    // scrolled into view.
    if (cell->Column()->DataType() == dtCheck) continue;
    if (cell->CanSelect()) {
      AItem->Select(i);
      break;
    }
    if (cell->CanFocus()) {
      AItem->SetFocus(i);
      break;
    }
  }
  // Focus is left alone when the grid or a widget inside it has it; taking it back to the grid
  // would pull it away from an open cell editor.
  if (FListView->isEnabled() && FListView->isVisible() && !FListView->hasFocus()
      && !FListView->isAncestorOf(QApplication::focusWidget()))
    FListView->setFocus(Qt::OtherFocusReason);
  AItem->ScrollIntoView();
}

void TObjectsFrame::focusInEvent(QFocusEvent* event)
{
  QFrame::focusInEvent(event);
  FrameEnter();
}

void TObjectsFrame::FrameEnter()
{
  if (isEnabled() && FListView->isEnabled() && FListView->isVisible()) FListView->setFocus(Qt::TabFocusReason);
}

void TObjectsFrame::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  Resize();
}

void TObjectsFrame::Resize()
{
  // The layout gives the grid what the button row leaves; the proportional
  // column widths follow the resize of the grid's viewport (eventFilter).
}

bool TObjectsFrame::eventFilter(QObject* watched, QEvent* event)
{
  // This only listens. The base's answer is returned, so the viewport still handles its own
  // resize.
  if (watched == FListView->viewport() && event->type() == QEvent::Resize) ApplyColumnProportions();
  return QFrame::eventFilter(watched, event);
}

void TObjectsFrame::SetColumnProportions(const std::vector<double>& Fractions)
{
  // Kept, because each resize of the viewport works the widths out again.
  FColumnProportions = Fractions;
  ApplyColumnProportions();
}

void TObjectsFrame::ApplyColumnProportions()
{
  TSmartListColumns* columns = FListView->Columns();
  // Too few fractions leave the widths as they are; extra ones are ignored.
  if (FColumnProportions.empty() || static_cast<int>(FColumnProportions.size()) < columns->Count()) return;
  // The viewport leaves out a vertical scroll bar already, when one is shown;
  // the last column takes what the others leave, so the columns fill the
  // grid's width whatever the rounding. Proportions that add up to more than
  // the whole make a grid wider than its viewport, scrolled sideways: there
  // the last column keeps its own share too, never nothing.
  const int width = FListView->viewport()->width();
  int left = width;
  for (int i = 0; i < columns->Count(); ++i) {
    const bool last = i == columns->Count() - 1;
    const int own = static_cast<int>(width * FColumnProportions[static_cast<std::size_t>(i)]);
    // At 101 pixels, 0.3 and 0.7 give 30 and then 71, the remainder, not 70. At 100 pixels, 0.8
    // and 0.6 leave only 20 for the last column, which keeps its own 60, making 140 in all.
    const int share = last ? std::max(left, own) : own;
    columns->Columns(i)->SetWidth(std::max(share, 0));
    left -= share;
  }
}

void TObjectsFrame::SetColumnAlignments(const std::vector<Qt::Alignment>& Alignments)
{
  TSmartListColumns* columns = FListView->Columns();
  // With fewer alignments than columns none is applied. They are not remembered, so the columns
  // must exist before this call.
  if (static_cast<int>(Alignments.size()) < columns->Count()) return;
  for (int i = 0; i < columns->Count(); ++i) columns->Columns(i)->SetAlignment(Alignments[static_cast<std::size_t>(i)]);
}

void TObjectsFrame::SetEnabled(bool value)
{
  setEnabled(value);
  // Qt disables children along with their parent; setting each one as well means that enabling the
  // frame also brings back a button that was disabled on its own.
  SBPick->setEnabled(value);
  BAdd->setEnabled(value);
  FListView->setEnabled(value);
}

void TObjectsFrame::SetObjectList(TBasicObjectList* AList)
{
  // Only the pointer changes: the grid shows the former rows until RefreshRows or ReloadRows runs,
  // and the frame does not take over the list. The list must stay alive as long as the frame uses
  // it.
  FObjectList = AList;
}

void TObjectsFrame::SetPickWindow(TObjectListBaseWnd* AWindow)
{
  FPickWindow = AWindow;
}

void TObjectsFrame::FillDictionary(TSmartListDictionary& ADictionary, const TDictionary& ASource)
{
  // The former entries are replaced, not added to. Ids are cut to 32 bits, so they have to fit.
  ADictionary.Clear();
  for (int i = 0; i < ASource.GetCount(); ++i) {
    const TDictionaryItem* entry = ASource.GetItemAt(i);
    if (entry == nullptr) continue;
    ADictionary.Add(static_cast<std::int32_t>(entry->Id), entry->Text);
  }
}

QWidget* TObjectsFrame::GetParentForm() const
{
  return TBaseForm::FindParentForm(this);
}

void TObjectsFrame::PopupMenuAt(QWidget* AControl, QMenu* AMenu)
{
  // Opens at the control's top left corner. popup() returns at once, so the menu must live on
  // after this call.
  if (AControl != nullptr && AMenu != nullptr) AMenu->popup(AControl->mapToGlobal(QPoint(0, 0)));
}

void TObjectsFrame::PopupMenuAtControl(QWidget* AControl, QMenu* AMenu)
{
  if (AControl == nullptr || AMenu == nullptr) return;
  QWidget* parent = AControl->parentWidget();
  // The corner is taken in the parent's coordinates and from there to the screen; a control
  // without a parent maps its own corner directly.
  const QPoint corner = parent ? AControl->mapTo(parent, QPoint(0, 0)) : QPoint(0, 0);
  AMenu->popup(parent ? parent->mapToGlobal(corner) : AControl->mapToGlobal(corner));
}

void TObjectsFrame::BAddClick()
{
  // The result can be ignored: on null neither the list nor the grid has changed.
  AddNewObject();
}

void TObjectsFrame::SBPickClick()
{
  PickFromDictionary();
}
