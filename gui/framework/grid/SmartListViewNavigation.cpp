// The grid's keyboard, mouse and focus handling in both navigation modes.
#include "gui/framework/grid/SmartListView.h"

#include "foundation/Clock.h"
#include "foundation/MessageBoxes.h"
#include "foundation/TextLookup.h"
#include "gui/framework/grid/SmartListEditors.h"
#include "gui/framework/grid/SmartListDateFrame.h"
#include "gui/framework/grid/SmartListDateTimeFrame.h"
#include "gui/framework/grid/internal/SmartListModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Column types that the search to the right passes over even when their cells are editable.
bool IsDateOrActions(TDataType type) { return type == dtActions || type == dtDate || type == dtTime || type == dtDateTime; }

bool IsCellMoveKey(int key)
{
  switch (key) {
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_Home:
  case Qt::Key_End:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown: return true;
  default: return false;
  }
}

}  // namespace

// --- finding cells ---

TSmartListCell* TSmartListView::FindNextEditableRightwards(TSmartListCell* ACell) const
{
  if (!ACell) return nullptr;
  const TSmartListItem* item = ACell->Item();
  // The search begins after the given cell, so that cell itself is never the result; callers that
  // want to consider it must test it first. It stays within the row, and null tells RowTab to go
  // on to the next row.
  for (int i = ACell->Index() + 1; i < item->CellCount(); ++i) {
    TSmartListCell* cell = item->Cells(i);
    if (IsDateOrActions(cell->Column()->DataType()) || cell->Column()->EditMode == emDateTime) continue;
    if (cell->Editable()) return cell;
  }
  return nullptr;
}

TSmartListCell* TSmartListView::FindNextEditableLeftwards(TSmartListCell* ACell) const
{
  if (!ACell) return nullptr;
  const TSmartListItem* item = ACell->Item();
  for (int i = ACell->Index() - 1; i >= 0; --i) {
    TSmartListCell* cell = item->Cells(i);
    // Fewer columns are passed over than on the way right: a dtDate, dtTime or dtDateTime column
    // is a stop here unless its edit mode is emDateTime.
    if (cell->Column()->DataType() == dtActions || cell->Column()->EditMode == emDateTime) continue;
    if (cell->Editable()) return cell;
  }
  return nullptr;
}

TSmartListCell* TSmartListView::FindNextEditableUpwards(TSmartListCell* ACell) const
{
  if (!ACell) return nullptr;
  const int column = ACell->Index();
  // The column stays fixed and rows whose cell there is not editable are jumped over: from row 5,
  // with rows 4 and 3 read-only, the result is row 2. The column number is used on each row
  // passed, so the rows need to have a cell at that position.
  for (int i = ACell->Item()->Index() - 1; i >= 0; --i)
    if (FItems->Items(i)->Cells(column)->Editable()) return FItems->Items(i)->Cells(column);
  return nullptr;
}

TSmartListCell* TSmartListView::FindNextEditableDownwards(TSmartListCell* ACell) const
{
  if (!ACell) return nullptr;
  const int column = ACell->Index();
  for (int i = ACell->Item()->Index() + 1; i < FItems->Count(); ++i)
    if (FItems->Items(i)->Cells(column)->Editable()) return FItems->Items(i)->Cells(column);
  return nullptr;
}

bool TSmartListView::GetEditing() const
{
  auto controls = [this] {
    const TSmartListItem* row = FItems->Focused();
    return row && row->FocusedCell();
  };
  if (NavigationMode == nmControls) return controls();
  // A selected cell alone decides the answer, even when some row also has a focused cell. The
  // focused controls count in grid mode only when nothing is selected and AllowControlsInGrid is
  // set.
  if (TSmartListCell* selected = FItems->SelectedCell()) return selected->Editing();
  return AllowControlsInGrid && controls();
}

// --- focus ---

void TSmartListView::SetFocus()
{
  // In controls mode the focus goes to the first row that is visible and enabled. If there is
  // none, the focus stays where it was.
  if (NavigationMode == nmControls) {
    for (int i = 0; i < FItems->Count(); ++i) {
      TSmartListItem* item = FItems->Items(i);
      if (item->Visible() && item->Enabled()) {
        item->SetFocus();
        return;
      }
    }
    return;
  }
  // A starting cell is looked for only while nothing is selected or focused. Otherwise the grid
  // just takes the keyboard focus and the present selection is kept, which ClickCell relies on
  // after selecting a cell.
  if (!FItems->SelectedCell() && !FItems->Focused() && FItems->Count() > 0 && FColumns->Count() > 0) {
    for (int i = 0; i < FItems->Count(); ++i) {
      TSmartListItem* item = FItems->Items(i);
      if (!item->Visible() || !item->Enabled()) continue;
      for (int c = 0; c < item->CellCount(); ++c) {
        TSmartListCell* cell = item->Cells(c);
        if (!cell->Editable()) continue;
        // A cell that shows its control is entered through its row; any other is selected, and the
        // grid itself must then hold the focus so that keyPressEvent receives the keys.
        if (AllowControlsInGrid && cell->InSelectionControlMode()) {
          item->SetFocus();
        } else {
          cell->Select();
          setFocus(Qt::OtherFocusReason);
        }
        return;
      }
    }
    return;
  }
  setFocus(Qt::OtherFocusReason);
}

// Finds the sibling that follows the control in tab order, wrapping round at the end. Only direct
// children of the same parent that are visible, enabled, no windows and reachable by Tab qualify;
// null means there is no such sibling.
QWidget* TSmartListView::FindNextToFocus(QWidget* AControl)
{
  if (!AControl || !AControl->parentWidget() || !(AControl->focusPolicy() & Qt::TabFocus)) return nullptr;
  const QWidget* parent = AControl->parentWidget();
  std::vector<QWidget*> candidates;
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == AControl || !(child->focusPolicy() & Qt::TabFocus)) continue;
    if (!child->isVisible() || !child->isEnabled() || child->isWindow()) continue;
    candidates.push_back(child);
  }
  if (candidates.empty()) return nullptr;
  // The parent's focus chain is the tab order.
  std::vector<QWidget*> order;
  // The chain is circular, so the walk ends on coming back to the parent. It also passes widgets
  // from elsewhere in the window, hence the filter. The control itself is added to mark its
  // position: the order A, grid, B gives B, while A, B, grid wraps to A.
  for (QWidget* w = parent->nextInFocusChain(); w && w != parent; w = w->nextInFocusChain())
    if (std::find(candidates.begin(), candidates.end(), w) != candidates.end() || w == AControl) order.push_back(w);
  if (order.empty()) return candidates.front();
  const auto self = std::find(order.begin(), order.end(), AControl);
  if (self != order.end())
    for (auto it = self + 1; it != order.end(); ++it)
      if (*it != AControl) return *it;
  return order.front() != AControl ? order.front() : (order.size() > 1 ? order[1] : nullptr);
}

// Closes the editor before the focus moves on. Without a suitable sibling the focus goes to the
// parent's parent, provided that is enabled and visible; failing that, it is not moved.
void TSmartListView::Defocus()
{
  if (!parentWidget()) return;
  CloseEditor();
  if (QWidget* next = FindNextToFocus(this)) {
    next->setFocus(Qt::TabFocusReason);
    return;
  }
  QWidget* grand = parentWidget()->parentWidget();
  if (grand && grand->isEnabled() && grand->isVisible()) grand->setFocus(Qt::TabFocusReason);
}

bool TSmartListView::focusNextPrevChild(bool next)
{
  // False tells Qt that no focus change took place, so Tab remains a cell movement as long as a
  // cell is selected.
  if (NavigationMode == nmGrid && FItems->SelectedCell()) return false;
  return QTableView::focusNextPrevChild(next);
}

// --- keys ---

void TSmartListView::RowTab(TSmartListItem* item, TSmartListCell* from)
{
  // Selecting is preferred to focusing a control. After a selection the grid takes the focus, or
  // the next key would go to whichever widget had it before. The result says whether the cell
  // accepted either.
  auto selectOrFocus = [this](TSmartListCell* cell) {
    if (cell->CanSelect()) {
      cell->Select();
      setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (cell->CanFocus()) {
      cell->SetFocus();
      return true;
    }
    return false;
  };
  if (TSmartListCell* next = FindNextEditableRightwards(from)) {
    selectOrFocus(next);
    return;
  }
  // On the last row exactly one way out is taken: a handler for new items comes before one for
  // leaving, and AutoDefocus applies only when neither handler is set.
  if (item->Index() == FItems->Count() - 1) {
    if (OnWantNewItem)
      OnWantNewItem(this);
    else if (OnWantToExit)
      OnWantToExit(this);
    else if (AutoDefocus)
      Defocus();
    return;
  }
  TSmartListItem* nextRow = FItems->Items(item->Index() + 1);
  if (nextRow->CellCount() == 0) return;
  TSmartListCell* first = nextRow->Cells(0);
  // The first cell is tried by itself because the search to the right starts after it. If the row
  // offers no stop at all, the selection stays where it is; later rows are not tried.
  if (selectOrFocus(first)) return;
  if (TSmartListCell* next = FindNextEditableRightwards(first)) selectOrFocus(next);
}

// Handles a key meant for a cell's editor. True means the key is used up here, false leaves it to
// the editor. The order matters: grid mode edits come first, then Escape and Tab, and only what
// remains reaches the item handlers.
bool TSmartListView::EditorKey(TSmartListCell* cell, QKeyEvent* event)
{
  TSmartListItem* item = cell->Item();
  const int key = event->key();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (event->type() == QEvent::KeyRelease) {
    // The release of Tab is swallowed, and so is that of Enter while a cell is selected, so
    // OnItemKeyUp does not see them.
    if (tab) return true;
    if (enter && FItems->SelectedCell()) return true;
    if (OnItemKeyUp) {
      // The handler works on this copy of the key code and sets it to 0 to have the key swallowed.
      int code = key;
      OnItemKeyUp(this, item, cell->Index(), code, event->modifiers());
      if (code == 0) return true;
    }
    return false;
  }
  TSmartListCell* selected = FItems->SelectedCell();
  if (selected && selected == cell) {
    // An edit of the grid mode.
    if (enter) {
      selected->EndEditing();
      return true;
    }
    if (tab && !ctrl) {
      // The edit ends before the move, since GridKeyDown looks up the selected cell anew and
      // starts from it.
      selected->EndEditing();
      GridKeyDown(Qt::Key_Tab, event->modifiers());
      return true;
    }
    if (key == Qt::Key_Escape) {
      // The value is put back after the edit has ended, so the restore has the last word on what
      // the cell holds.
      selected->EndEditing();
      selected->RestoreValue();
      return true;
    }
  }
  // An editor shown all the time (a tick, a text of the controls mode)
  // keeps what was typed in its cell already: Escape there is the window's,
  // which asks before dropping the work.
  if (key == Qt::Key_Escape) return false;
  // Ctrl+Tab is used up even when no handler is set, so it never reaches the editor.
  if (tab && ctrl) {
    if (OnWantToExit) OnWantToExit(this);
    return true;
  }
  if (tab) {
    RowTab(item, cell);
    return true;
  }
  using Kind = TSmartListCell::TEditorKind;
  if (OnItemKeyDown && (cell->EditorKind() == Kind::Edit || cell->EditorKind() == Kind::Memo) && key != 0) {
    int code = key;
    OnItemKeyDown(this, item, cell->Index(), code, event->modifiers());
    if (code == 0) return true;
  }
  const QString text = event->text();
  // Only keys that produce exactly one character are offered. The handler may clear the character
  // to swallow the key or replace it with another.
  if (OnItemKeyPress && text.size() == 1) {
    QChar ch = text.at(0);
    OnItemKeyPress(this, item, cell->Index(), ch);
    if (ch.isNull()) return true;
    if (ch != text.at(0)) {
      // An event cannot be given another text in place, so a new one with the same key and
      // modifiers goes to the control, and the original counts as handled. Otherwise both
      // characters would be entered.
      QKeyEvent changed(QEvent::KeyPress, key, event->modifiers(), QString(ch));
      QApplication::sendEvent(cell->Control(), &changed);
      return true;
    }
  }
  return false;
}

void TSmartListView::EditorFocusOut(TSmartListCell* cell)
{
  if (OnEditorLeft) OnEditorLeft(cell);
  // Leaving the list ends an edit of the grid mode.
  if (NavigationMode != nmGrid || cell != FItems->SelectedCell()) return;
  QWidget* focus = QApplication::focusWidget();
  // Focus moving to the grid or to a widget inside it does not count as leaving. No focus widget
  // at all, as when another application becomes active, does, and the edit is closed.
  if (focus && (focus == this || isAncestorOf(focus))) return;
  CloseEditor();
  if (OnEndEditing) OnEndEditing(cell);
}

// Null is accepted and does nothing, so the result of a search can be passed straight in. A cell
// that can neither be selected nor focused is still scrolled into view when asked.
void TSmartListView::MoveToCell(TSmartListCell* cell, bool scroll)
{
  if (!cell) return;
  if (cell->CanSelect())
    cell->Select();
  else if (cell->CanFocus())
    cell->SetFocus();
  if (scroll) cell->ScrollIntoView();
}

void TSmartListView::PageMove(bool down, bool ctrl)
{
  TSmartListCell* selected = FItems->SelectedCell();
  const int perPage = GetItemsPerPage();
  if (!selected || perPage < 0) return;
  const int row = selected->Item()->Index();
  const int last = FItems->Count() - 1;
  int target;
  if (down) {
    if (row == last) return;
    // The target is held inside the list: with 100 rows and 10 per page, row 95 goes to min(105,
    // 99) = 99, and upwards row 4 goes to max(-6, 0) = 0. Ctrl goes directly to the last or first
    // row.
    target = ctrl ? last : std::min(row + perPage, last);
  } else {
    if (row == 0) return;
    target = ctrl ? 0 : std::max(row - perPage, 0);
  }
  TSmartListCell* cell = FItems->Items(target)->Cells(selected->Index());
  if (cell->CanSelect() || cell->CanFocus()) {
    MoveToCell(cell, true);
    return;
  }
  // The cell in the same column may take no input. Then the nearest stop to its left in the target
  // row is used, or else the one to its right; with neither, the selection does not move.
  TSmartListCell* near = FindNextEditableLeftwards(cell);
  if (!near) near = FindNextEditableRightwards(cell);
  MoveToCell(near, true);
}

// Carries out the movement and edit keys of the grid mode, starting from the selected cell.
// EditorKey calls it too, to move on with Tab after an edit. Without a selection, or in controls
// mode, it does nothing.
void TSmartListView::GridKeyDown(int key, Qt::KeyboardModifiers shift)
{
  TSmartListCell* selected = FItems->SelectedCell();
  if (NavigationMode != nmGrid || !selected) return;
  const bool ctrl = shift & Qt::ControlModifier;
  // The end cells are tested directly because the searches never return the cell they start from.
  // Both helpers need a row with at least one cell.
  auto firstOf = [this](TSmartListItem* row) -> TSmartListCell* {
    TSmartListCell* first = row->Cells(0);
    return first->CanSelect() || first->CanFocus() ? first : FindNextEditableRightwards(first);
  };
  auto lastOf = [this](TSmartListItem* row) -> TSmartListCell* {
    TSmartListCell* last = row->Cells(row->CellCount() - 1);
    return last->CanSelect() || last->CanFocus() ? last : FindNextEditableLeftwards(last);
  };
  switch (key) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_F2: selected->StartEditing(); break;
  case Qt::Key_Right: MoveToCell(FindNextEditableRightwards(selected), true); break;
  case Qt::Key_Left: MoveToCell(FindNextEditableLeftwards(selected), true); break;
  case Qt::Key_Down: MoveToCell(FindNextEditableDownwards(selected), true); break;
  case Qt::Key_Up: MoveToCell(FindNextEditableUpwards(selected), true); break;
  case Qt::Key_Home:
    if (ctrl)
      MoveToCell(firstOf(FItems->Items(0)), true);
    else if (FindNextEditableLeftwards(selected))
      MoveToCell(firstOf(selected->Item()), true);
    break;
  case Qt::Key_End:
    if (ctrl)
      MoveToCell(lastOf(FItems->Items(FItems->Count() - 1)), true);
    else if (FindNextEditableRightwards(selected))
      MoveToCell(lastOf(selected->Item()), true);
    break;
  case Qt::Key_PageDown: PageMove(true, ctrl); break;
  case Qt::Key_PageUp: PageMove(false, ctrl); break;
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    if (ctrl) {
      if (OnWantToExit) OnWantToExit(this);
    } else {
      RowTab(selected->Item(), selected);
    }
    break;
  default: break;
  }
}

void TSmartListView::GridKeyPress(const QString& text)
{
  TSmartListCell* selected = FItems->SelectedCell();
  if (NavigationMode != nmGrid || !selected || GetEditing() || text.isEmpty()) return;
  const QChar ch = text.at(0);
  // GridKeyDown has run before this for the same key. Without the check, the character of a Tab
  // that has just moved the selection would open an editor in the new cell.
  if (ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == QChar(27)) return;
  if (!selected->StartEditing()) return;
  QString trimmed = text;
  // Blanks and control characters open the editor but are not entered: a space leaves an empty
  // string here, so the cell's text stays as it was.
  trimmed.remove(QRegularExpression(QStringLiteral("[\\x00-\\x20]")));
  if (trimmed.size() != 1) return;
  if (auto* edit = qobject_cast<QLineEdit*>(selected->Control())) {
    // The typed character replaces the whole text, and the caret is put behind it so that further
    // typing appends. Editors other than a line edit open without receiving the character.
    edit->setText(trimmed);
    edit->setCursorPosition(1);
    edit->deselect();
  }
}

bool TSmartListView::event(QEvent* event)
{
  if (event->type() == QEvent::KeyPress && NavigationMode == nmGrid) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt would first try Tab and Backtab as a focus change, so in grid mode they go directly to
    // keyPressEvent and count as handled whatever it does with them.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QTableView::event(event);
}

void TSmartListView::keyPressEvent(QKeyEvent* event)
{
  // From here on the keys belong to a selected cell in grid mode. In controls mode, Enter and F2
  // first try to reopen the current cell's editor; in grid mode without a selection, the table
  // view's own handling applies.
  if (NavigationMode != nmGrid || !FItems->SelectedCell()) {
    if (NavigationMode == nmControls) {
      if (ReopenCurrentEditor(event->key())) {
        event->accept();
        return;
      }
      // The grid itself holds the focus, no cell is edited: the arrows move
      // the current cell (for Enter or F2), anything typed goes into none.
      if (IsCellMoveKey(event->key())) {
        QTableView::keyPressEvent(event);
        return;
      }
      event->ignore();
      return;
    }
    QTableView::keyPressEvent(event);
    return;
  }
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    // Nothing is being edited: Escape is the window's.
    event->ignore();
    return;
  }
  GridKeyDown(key, event->modifiers());
  // Typing follows movement: the arrows carry no text and so end in GridKeyPress without effect.
  // Enter is left out because GridKeyDown has already used it to start the edit, and Ctrl
  // combinations because they are commands, not input.
  if (!(event->modifiers() & Qt::ControlModifier) && key != Qt::Key_Return && key != Qt::Key_Enter)
    GridKeyPress(event->text());
  event->accept();
}

bool TSmartListView::ReopenCurrentEditor(int key)
{
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_F2) return false;
  const QModelIndex index = currentIndex();
  // The table's current index is kept apart from the rows in FItems, so it is checked against them
  // before use. False lets keyPressEvent go on as if the key were any other.
  if (!index.isValid() || index.row() >= FItems->Count()) return false;
  TSmartListItem* item = FItems->Items(index.row());
  if (index.column() >= item->CellCount()) return false;
  TSmartListCell* cell = item->Cells(index.column());
  if (!cell->CanFocus()) return false;
  cell->SetFocus();
  return true;
}

void TSmartListView::keyReleaseEvent(QKeyEvent* event) { QTableView::keyReleaseEvent(event); }

void TSmartListView::focusOutEvent(QFocusEvent* event) { QTableView::focusOutEvent(event); }

// --- mouse ---

TSmartListCell* TSmartListView::CellAt(const QPoint& pos) const
{
  const QModelIndex index = indexAt(pos);
  if (!index.isValid() || index.row() >= FItems->Count()) return nullptr;
  const TSmartListItem* item = FItems->Items(index.row());
  return index.column() < item->CellCount() ? item->Cells(index.column()) : nullptr;
}

void TSmartListView::ActionsClick(TSmartListCell* cell, int x)
{
  // The buttons are laid out anew from the cell's present rectangle, and only the horizontal
  // position is compared, so a button reacts over the full height of the cell.
  const QRect rect = visualRect(FModel->index(cell->Item()->Index(), cell->Index()));
  for (const TCellButton& button : TSmartListDelegate::Buttons(cell, rect)) {
    if (x < button.Rect.left() || x > button.Rect.right()) continue;
    TSmartListItem* item = cell->Item();
    switch (button.Kind) {
    case TCellButton::Up: item->Up(); break;
    case TCellButton::Down: item->Down(); break;
    case TCellButton::Delete:
      // No is the default button, and any answer other than Yes keeps the row.
      if (DeleteConfirmation
          && MsgBox(TextLookup().GetText("SMARTLISTVIEW", "DeleteConfirmation"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
      item->Delete();
      break;
    case TCellButton::User: cell->OnUserActionButtonClick(button.Action); break;
    case TCellButton::Edit: cell->OnEditButtonClicked(); break;
    }
    // At most one button acts per click. Leaving at once also matters after Delete, when the row
    // may be gone: neither this method nor ClickCell uses the item or cell afterwards.
    return;
  }
}

// Decides what a left click does, in order of precedence: a button, a shown editor, a second click
// on the selected cell, a first selection, and last a cell that takes no input. A disabled row
// ignores the click altogether.
void TSmartListView::ClickCell(TSmartListCell* cell, const QPoint& pos)
{
  using Kind = TSmartListCell::TEditorKind;
  TSmartListItem* item = cell->Item();
  if (!item->Enabled()) return;
  const QRect rect = visualRect(FModel->index(item->Index(), cell->Index()));
  const std::vector<TCellButton> buttons = TSmartListDelegate::Buttons(cell, rect);
  const bool onButton = std::any_of(buttons.begin(), buttons.end(), [&pos](const TCellButton& b) {
    return pos.x() >= b.Rect.left() && pos.x() <= b.Rect.right();
  });
  // A click on a button ends here, so OnItemClick is not raised for it.
  if (onButton) {
    ActionsClick(cell, pos.x());
    return;
  }
  const bool editorShown = cell->Editable() && cell->EditorKind() != Kind::None
                           && (NavigationMode == nmControls || (AllowControlsInGrid && cell->InSelectionControlMode()));
  if (editorShown) {
    // A click on the painted editor acts on the editor.
    switch (cell->EditorKind()) {
    case Kind::CheckBox:
      cell->SetEditorChecked(!cell->EditorChecked());
      cell->SetFocus();
      break;
    case Kind::DateFrame:
    case Kind::DateTimeFrame:
      OpenEditor(cell);
      // A click in the strip at the right edge, as wide as ButtonSize, also triggers the frame's
      // date button. With the right edge at 199 and a size of 20, that is from x = 179 on.
      // OpenEditor has to come first, as the cast decides by the control then present which kind
      // of frame it is.
      if (pos.x() >= rect.right() - cell->ButtonSize()) {
        if (auto* frame = qobject_cast<TSmartListDateFrame*>(cell->Control())) frame->SBDateOfSaleClick();
        if (auto* frame = qobject_cast<TSmartListDateTimeFrame*>(cell->Control())) frame->SBDateClick();
      }
      break;
    default:
      cell->SetFocus();
      break;
    }
  } else if (cell->IsSelected()) {
    // The first click selected the cell, so another one on it starts the edit.
    cell->StartEditing();
  } else if (cell->CanSelect()) {
    cell->Select();
    SetFocus();
  } else {
    // A cell that takes no input keeps the keys from every cell: no other
    // cell stays selected or edited, so that what is typed next lands
    // nowhere. The grid holds the focus with the clicked cell current.
    FItems->ClearSelection();
    CloseEditor();
    setCurrentIndex(FModel->index(item->Index(), cell->Index()));
    setFocus(Qt::MouseFocusReason);
  }
  if (OnItemClick) OnItemClick(this, item);
}

void TSmartListView::mousePressEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton) {
    QTableView::mousePressEvent(event);
    return;
  }
  const QPoint pos = event->position().toPoint();
  // Both click fields are set before ClickCell, so they are already current when OnItemClick or a
  // button's action runs.
  FClickModifiers = event->modifiers();
  FClickColumn = columnAt(pos.x());
  if (TSmartListCell* cell = CellAt(pos)) ClickCell(cell, pos);
  event->accept();
}

void TSmartListView::mouseDoubleClickEvent(QMouseEvent* event)
{
  using Kind = TSmartListCell::TEditorKind;
  const QPoint pos = event->position().toPoint();
  event->accept();
  TSmartListCell* cell = CellAt(pos);
  if (cell == nullptr) return;
  const bool editorShown = cell->Editable() && cell->EditorKind() != Kind::None
                           && (NavigationMode == nmControls || (AllowControlsInGrid && cell->InSelectionControlMode()));
  if (event->button() == Qt::LeftButton && editorShown && cell->EditorKind() == Kind::CheckBox) {
    // The second click of a quick pair acts on the check box as the first did.
    ClickCell(cell, pos);
    return;
  }
  // The double click is first offered to the cell as a start of editing. OnItemDblClick is raised
  // only if the cell declines, shows no editor and lies in an enabled row.
  if (cell->StartEditing()) return;
  if (event->button() == Qt::LeftButton && !editorShown && OnItemDblClick && cell->Item()->Enabled())
    OnItemDblClick(this, cell->Item());
}

void TSmartListView::SetHovering(TSmartListItem* item)
{
  TSmartListItem* old = FItems->FHovering;
  if (old == item) return;
  if (old) {
    // The field changes before each handler runs, so a handler that looks at the hovered row finds
    // the new state. The end of the old hover is reported before the start of the next, and moves
    // within one row report nothing.
    FItems->FHovering = nullptr;
    if (OnEndItemHover) OnEndItemHover(this, old);
  }
  if (item) {
    FItems->FHovering = item;
    if (OnStartItemHover) OnStartItemHover(this, item);
  }
}

void TSmartListView::mouseMoveEvent(QMouseEvent* event)
{
  const int row = rowAt(event->position().toPoint().y());
  // Below the last row rowAt gives -1, which ends the hover just as leaving the grid does.
  SetHovering(row >= 0 && row < FItems->Count() ? FItems->Items(row) : nullptr);
  QTableView::mouseMoveEvent(event);
}

void TSmartListView::leaveEvent(QEvent* event)
{
  SetHovering(nullptr);
  QTableView::leaveEvent(event);
}

void TSmartListView::wheelEvent(QWheelEvent* event)
{
  QTableView::wheelEvent(event);
  TSmartListCell* selected = FItems->SelectedCell();
  const int delta = event->angleDelta().y();
  if (NavigationMode != nmGrid || !selected || delta == 0) return;
  const auto now = static_cast<qint64>(Now() * MSecsPerDay);
  // Wheel events closer than 50 ms to the last counted one scroll the view but do not move the
  // selection: of events at 0, 20, 40 and 60 ms, those at 0 and 60 move it.
  if (now - FLastWheelTime < 50) return;
  TSmartListCell* next = delta < 0 ? FindNextEditableDownwards(selected) : FindNextEditableUpwards(selected);
  if (next) {
    next->Select();
    next->ScrollIntoView();
  }
  // The time is noted even when there was no further cell to go to, but not for events turned away
  // above, so a steady stream of them cannot block the selection for good.
  FLastWheelTime = now;
}
