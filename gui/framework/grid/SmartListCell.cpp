// A cell of the editable grid: its editor's state, the conversion between
// editor and value, the text it shows, editing in the grid mode.
#include "gui/framework/grid/SmartListView.h"

#include "foundation/AmountText.h"
#include "foundation/DateTimeText.h"
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "foundation/TextLookup.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/grid/SmartListDateFrame.h"
#include "gui/framework/grid/SmartListDateTimeFrame.h"
#include "gui/framework/grid/SmartListEditors.h"
#include "gui/framework/grid/SmartListMultiSelWnd.h"
#include "gui/framework/grid/SmartListViewCommons.h"
#include "gui/framework/grid/internal/GridGlyphs.h"

#include <QApplication>
#include <QSignalBlocker>

#include <limits>

namespace {

// True for the widget itself and for a widget inside it, since an editor made of several widgets
// gives the focus to an inner one. A null widget gives false.
bool HoldsFocus(const QWidget* widget)
{
  const QWidget* focus = QApplication::focusWidget();
  return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

}  // namespace

// Starts from copies of the column's settings, which the setters below change for this cell alone.
// The editor kind is not chosen here: whoever makes the cell calls CreateControl and then
// DoValueChanged, as TSmartListColumns::Add does.
TSmartListCell::TSmartListCell(TSmartListItem* AItem, TSmartListColumn* AColumn)
  : FItem(AItem),
    FColumn(AColumn),
    FButtonSize(ButtonSide(AItem->List())),
    FEditMode(AColumn->EditMode),
    FEditable(AColumn->Editable),
    FShowEditButton(AColumn->ShowEditButton),
    FEditDialog(AColumn->EditDialog),
    FEditButtonPicture(AColumn->EditButtonPicture),
    FDigits(AColumn->Digits),
    FColor(AItem->List()->palette().color(QPalette::Base))
{
}

TSmartListCell::~TSmartListCell()
{
  // The list points at the cell whose editor is open, so the editor is closed before that pointer
  // would dangle.
  if (List()->FLiveCell == this) List()->CloseEditor();
}

TSmartListView* TSmartListCell::List() const { return FItem->List(); }
int TSmartListCell::Index() const { return FColumn->Index(); }

void TSmartListCell::Repaint() const
{
  // An item without a place in the list has nothing on screen to redraw.
  if (FItem->Index() >= 0) List()->CellChanged(FItem, Index());
}

// Chooses the kind of editor from the column's type, the edit mode and the navigation mode, and
// resets the editor's state. No widget is made here; SetFocus and StartEditing ask the list for
// one through OpenEditor.
void TSmartListCell::CreateControl()
{
  const TDataType type = FColumn->DataType();
  FEditor = TEditorKind::None;
  FEditorText.clear();
  FEditorChecked = false;
  FEditorIndex = -1;
  FEditorDate = 0;
  // A number cell's editor starts from its stored value, which is a number;
  // a text cell keeps the mark its owner gave the text it still holds.
  if (type == dtInt || type == dtFloat || type == dtCurr) {
    FInvalid = false;
    FInvalidReason.clear();
  }
  if (type == dtActions || !FEditable) return;
  const bool combo = FEditMode == emCombo || FEditMode == emComboList;
  // Tested before the other types: a cell that CanSelect accepts is edited as text in the grid, so
  // a dtBool cell gets a check box or a drop-down only when it is not selectable.
  if ((type == dtStr && FEditMode != emCombo) || CanSelect())
    FEditor = TEditorKind::Edit;
  else if (type == dtStr)
    FEditor = TEditorKind::ComboText;
  else if (type == dtText)
    FEditor = TEditorKind::Memo;
  else if (type == dtBool)
    FEditor = combo ? TEditorKind::ComboList : TEditorKind::CheckBox;
  else if (type == dtInt && combo)
    FEditor = FEditMode == emComboList ? TEditorKind::ComboList : TEditorKind::ComboText;
  else if (type == dtInt || type == dtFloat || type == dtCurr)
    FEditor = TEditorKind::Edit;
  else if (type == dtDateTime)
    FEditor = TEditorKind::DateTimeFrame;
  else if (type == dtDate)
    FEditor = TEditorKind::DateFrame;
  else if (type == dtCheck)
    FEditor = TEditorKind::CheckBox;
}

// Carries the stored value into the editor's state and repaints. The setters used here run the
// same handlers as user input, so the value can travel back to the item; for texts and checks an
// equal state ends that round early.
void TSmartListCell::DoValueChanged()
{
  TSmartListView* list = List();
  if (!FEditable || FEditor == TEditorKind::None) {
    Repaint();
    return;
  }
  // In grid mode a cell that is not being edited is just painted text, so its editor state is left
  // alone until StartEditing fills it. Cells that keep their control in the grid go on.
  if (list->NavigationMode == nmGrid && !Editing() && !(list->AllowControlsInGrid && InSelectionControlMode())) {
    Repaint();
    return;
  }
  // A copy, not a reference: the setters below call back into the item, which may store a new
  // value meanwhile.
  const TMultiVar value = FItem->FValues[static_cast<std::size_t>(Index())];
  const TDataType type = FColumn->DataType();
  switch (FEditor) {
  case TEditorKind::CheckBox:
    SetEditorChecked(value == true);
    break;
  case TEditorKind::ComboList:
  case TEditorKind::ComboText:
    if (type == dtBool) {
      // The drop-down has true at index 0 and false at 1; OnComboSelected reads the index the same
      // way.
      FEditorIndex = value == true ? 0 : 1;
      FEditorText = BuildValueStr();
    } else if (type == dtInt && FEditor == TEditorKind::ComboList) {
      // An id the dictionary does not know gives a negative index, and the editor then shows no
      // text.
      FEditorIndex = FColumn->Dictionary().IndexOf(static_cast<std::int32_t>(value.AsInt64()));
      FEditorText = FEditorIndex >= 0 ? FColumn->Dictionary().Captions(FEditorIndex) : QString();
    } else {
      FEditorIndex = -1;
      FEditorText = BuildValueStr();
    }
    list->SyncEditor(this);
    break;
  case TEditorKind::DateFrame:
  case TEditorKind::DateTimeFrame:
    SetEditorDate(value.AsDateTime());
    break;
  case TEditorKind::Edit:
  case TEditorKind::Memo:
    SetEditorText(BuildValueStr());
    break;
  case TEditorKind::None:
    break;
  }
  Repaint();
}

void TSmartListCell::SetEditorText(const QString& text)
{
  // Stops the round trip between value, editor state and widget once they agree.
  if (text == FEditorText) return;
  FEditorText = text;
  List()->SyncEditor(this);
  if (FEditor == TEditorKind::Memo)
    OnMemoChanged(text);
  else if (FEditor == TEditorKind::ComboText && FColumn->DataType() == dtStr)
    FItem->DoValueChanged(text, Index());  // typed into an editable drop-down
  else if (FEditor == TEditorKind::Edit)
    OnEditChanged(text);
}

void TSmartListCell::SetEditorChecked(bool state)
{
  if (state == FEditorChecked) return;
  FEditorChecked = state;
  List()->SyncEditor(this);
  OnCheckBoxClicked(state);
}

// Passes the date on even when it equals the one held, unlike the text and check setters.
void TSmartListCell::SetEditorDate(TDateTime date)
{
  FEditorDate = date;
  List()->SyncEditor(this);
  if (FEditor == TEditorKind::DateTimeFrame)
    OnDateTimeChanged(date);
  else
    OnDateChanged(date);
}

void TSmartListCell::OnEditChanged(const QString& text)
{
  const TDataType type = FColumn->DataType();
  TMultiVar value;
  // Number cells read their text with the strict readers the number edits
  // use; text they refuse is shown as invalid, with the reason as its tip,
  // and kept out of the value until it is a number again.
  TNumberTextResult result = TNumberTextResult::Valid;
  if (type == dtInt) {
    std::int64_t whole = 0;
    // With the int32 limits passed in, the cast below keeps an accepted number whole: 2147483647
    // is the last that fits. For refused text the cast result is dropped at the check further
    // down.
    result = ReadIntegerText(text, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max(), whole);
    value = static_cast<std::int32_t>(whole);
  } else if (type == dtFloat) {
    double real = 0;
    result = ReadFloatText(text, real);
    value = TSmartListViewCommons::Approx(real, FDigits);
  } else if (type == dtCurr) {
    // An amount is read exactly, with the cell's decimals, up to the
    // largest amount a user may type: what does not fit is refused, never
    // rounded or stored as another number.
    Currency amount;
    result = ReadAmountText(text, AmountDecimals(), amount);
    value = amount;
  } else {
    value = text;
  }
  if (result != TNumberTextResult::Valid) {
    SetInvalid(true, RefusalText(result, text));
    return;
  }
  // The mark is cleared before the value is stored, so a handler of the change does not find the
  // cell still marked invalid.
  SetInvalid(false);
  FItem->DoValueChanged(value, Index());
}

int TSmartListCell::AmountDecimals() const
{
  // Four is the most an amount gets, and it also stands in for an unset, negative count: 2 gives
  // 2, while -1 and 6 both give 4.
  return FDigits >= 0 && FDigits < 4 ? FDigits : 4;
}

QString TSmartListCell::RefusalText(TNumberTextResult result, const QString& text) const
{
  const TDataType type = FColumn->DataType();
  const QString field = FColumn->Caption().simplified();
  if (type == dtCurr)
    return NumberTextMessage(result, field, text, AmountDecimals(), "InvalidAmount", -MaxTypedAmount, MaxTypedAmount);
  // These are the int32 limits OnEditChanged reads with, so the message names the range that was
  // applied. They are multiplied by Scale because FromRaw takes an amount in its smallest units.
  if (type == dtInt)
    return NumberTextMessage(result, field, text, 0, "WholeNumberOnly",
                             Currency::FromRaw(std::numeric_limits<std::int32_t>::min() * Currency::Scale),
                             Currency::FromRaw(std::numeric_limits<std::int32_t>::max() * Currency::Scale));
  return NumberTextMessage(result, field, text, 4, "InvalidNumber", -MaxTypedAmount, MaxTypedAmount);
}

void TSmartListCell::SetInvalid(bool invalid, const QString& reason)
{
  // A valid cell carries no reason, so one passed along with false is dropped. The comparison
  // below then skips the repaint when neither the mark nor the tip changes.
  const QString shownReason = invalid ? reason : QString();
  if (FInvalid == invalid && FInvalidReason == shownReason) return;
  FInvalid = invalid;
  FInvalidReason = shownReason;
  if (FControl) FControl->setToolTip(FInvalidReason);
  Repaint();
}

void TSmartListCell::OnMemoChanged(const QString& text) { FItem->DoValueChanged(text, Index()); }

void TSmartListCell::OnCheckBoxClicked(bool state)
{
  // While ClearCheckBox resets the widget, a click reported by it must not be stored as the user's
  // choice.
  if (FClearing) return;
  FItem->DoValueChanged(VarBool(state), Index());
  // Comes after the value is stored, because the header box counts the checked rows anew.
  if (FColumn->DataType() == dtCheck) FColumn->DoCheckChanged();
}

void TSmartListCell::OnComboSelected(int index)
{
  FEditorIndex = index;
  const TDataType type = FColumn->DataType();
  if (type == dtBool) {
    FEditorText = BuildValueStr();
    FItem->DoValueChanged(VarBool(index == 0), Index());
  } else if (type == dtInt) {
    // An index outside the dictionary, such as -1 for no selection, has no id to store, so the
    // value stays as it was.
    if (index < 0 || index >= FColumn->Dictionary().Count()) return;
    FEditorText = FColumn->Dictionary().Captions(index);
    FItem->DoValueChanged(static_cast<int>(FColumn->Dictionary().Ids(index)), Index());
  } else if (type == dtStr) {
    // An index outside the listed strings leaves the editor's present text, which is then what
    // gets stored.
    if (index >= 0 && index < FColumn->StringValues().size()) FEditorText = FColumn->StringValues().at(index);
    FItem->DoValueChanged(FEditorText, Index());
  }
}

void TSmartListCell::OnDateChanged(TDateTime date) { FItem->DoValueChanged(TMultiVar::FromDateTime(date), Index()); }
void TSmartListCell::OnDateTimeChanged(TDateTime date) { OnDateChanged(date); }

void TSmartListCell::ClearCheckBox()
{
  FClearing = true;
  FEditorChecked = false;
  List()->SyncEditor(this);
  FClearing = false;
}

// Shows a state the caller has already stored. It goes past OnCheckBoxClicked, so a click on the
// header box does not store the value twice or recount the rows for each cell.
void TSmartListCell::DoCheckChanged(bool state)
{
  FEditorChecked = state;
  List()->SyncEditor(this);
}

// --- settings of this cell alone ---

void TSmartListCell::SetEditable(bool value)
{
  if (value == FEditable) return;
  // The open editor was made for the old setting, so it is closed first. After that the order
  // matters: CreateControl picks the new kind, DoValueChanged fills it, and the row height follows
  // from that kind in GetMinHeight.
  if (List()->FLiveCell == this) List()->CloseEditor();
  FEditable = value;
  CreateControl();
  DoValueChanged();
  List()->RowHeightChanged(FItem);
}

void TSmartListCell::SetEditMode(TEditMode value)
{
  if (value == FEditMode) return;
  if (List()->FLiveCell == this) List()->CloseEditor();
  // Set between closing the old editor and CreateControl, which reads the mode to choose the new
  // kind.
  FEditMode = value;
  CreateControl();
  DoValueChanged();
  List()->RowHeightChanged(FItem);
}

void TSmartListCell::SetShowEditButton(bool value)
{
  if (value == FShowEditButton) return;
  FShowEditButton = value;
  List()->RowHeightChanged(FItem);
  Repaint();
}

void TSmartListCell::SetEditDialog(TSmartListEditDialog* value) { FEditDialog = value; }

void TSmartListCell::SetEditButtonPicture(int value)
{
  if (value == FEditButtonPicture) return;
  FEditButtonPicture = value;
  Repaint();
}

void TSmartListCell::SetDigits(int value)
{
  if (value == FDigits) return;
  FDigits = value;
  // The digits are part of the text itself, so the editor's text is built again where one is in
  // use; a repaint alone would leave it with the old decimals.
  DoValueChanged();
}

void TSmartListCell::SetColor(const QColor& value)
{
  if (value == FColor) return;
  FColor = value;
  Repaint();
}

// --- the text a cell shows ---

QString TSmartListCell::MakeSingleLine(const QString& text)
{
  // Joins lines broken by CR LF with a blank, so "a\r\nb" becomes "a b". A lone CR or LF stays in
  // the text.
  QString result = text;
  while (result.contains(QLatin1String("\r\n"))) result.replace(QLatin1String("\r\n"), QLatin1String(" "));
  return result;
}

QString TSmartListCell::BuildValueStr() const
{
  const TMultiVar& value = FItem->FValues[static_cast<std::size_t>(Index())];
  const TDataType type = FColumn->DataType();
  // Grid mode takes the plain text of the value for whatever type it has; the formats below serve
  // the other mode. An id with a dictionary caption therefore shows as its number in the grid and
  // as the caption among controls.
  if (List()->NavigationMode == nmGrid || type == dtStr) return MakeSingleLine(value.AsString());
  switch (type) {
  case dtText:
    return value.AsString();
  case dtBool: {
    const bool state = value == true;
    return TSmartListView::BoolText(state);
  }
  case dtInt:
    if (FColumn->Dictionary().Count() > 0) {
      const int index = FColumn->Dictionary().IndexOf(static_cast<std::int32_t>(value.AsInt64()));
      return index >= 0 ? FColumn->Dictionary().Captions(index) : QString();
    }
    return QString::number(value.AsInt64());
  case dtBitSet:
    if (FColumn->Dictionary().Count() > 0)
      return FColumn->Dictionary().GetBitSetCaption(static_cast<std::int32_t>(value.AsInt64()));
    return QString::number(value.AsInt64());
  case dtFloat:
    return QString::fromUtf8(FloatToDisplayStr(static_cast<double>(value.AsFloat()), FDigits, true, false));
  case dtCurr:
    return QString::fromUtf8(CurrToDisplayStr(value.AsCurrency(), FDigits < 0 ? -1 : FDigits, true, false));
  case dtDateTime: {
    const TDateTime date = value.AsDateTime();
    // Zero stands for no date, so the cell stays empty instead of showing the calendar's day zero.
    if (date == 0) return QString();
    return FormatDateTime(TFormatSettings::Current().ShortDateFormat, date) + u' '
           + FormatDateTime(QStringLiteral("hh:nn"), date);
  }
  case dtDate: {
    const TDateTime date = value.AsDateTime();
    return date == 0 ? QString() : FormatDateTime(TFormatSettings::Current().ShortDateFormat, date);
  }
  case dtTime: {
    const TDateTime time = value.AsDateTime();
    return time == 0 ? QString() : FormatDateTime(QStringLiteral("hh:nn"), time);
  }
  default:
    return QString();
  }
}

// The row must hold the tallest thing this cell can show, plus one pixel. With an editor of 22 and
// a shown button of 18 the result is 23; with a button of 26 it is 27.
int TSmartListCell::GetMinHeight() const
{
  const TSmartListView* list = List();
  if (FEditor != TEditorKind::None) {
    const int editor = list->EditorHeight(FEditor);
    return std::max(editor, FShowEditButton ? FButtonSize : 0) + 1;
  }
  if (FShowEditButton) return FButtonSize + 1;
  if (FColumn->DataType() == dtActions) {
    // Button height is needed only when there is something to press: an action of the owner's, or
    // the up, down or delete button.
    const int buttons = list->UserActions()->Count() + (list->AllowUp ? 1 : 0) + (list->AllowDown ? 1 : 0)
                        + (list->AllowDelete ? 1 : 0);
    if (buttons > 0) return FButtonSize + 1;
  }
  return list->PlainRowHeight();
}

// --- focus, selection and editing ---

bool TSmartListCell::GetInSelectionControlMode() const
{
  return FEditMode == emCombo || FEditMode == emComboList || FEditMode == emCheckBox || FEditMode == emDateTime;
}

// Tells cells that are selected and then edited from cells whose control takes the focus directly.
// The two exclude each other, because CanFocus refuses whatever is accepted here. CreateControl,
// StartEditing and GetEditing depend on this answer too.
bool TSmartListCell::CanSelect() const
{
  const TSmartListView* list = List();
  if (list->NavigationMode != nmGrid || !FItem->Visible() || !FItem->Enabled() || !FEditable) return false;
  const TDataType type = FColumn->DataType();
  if (type == dtDateTime || type == dtDate || type == dtTime || type == dtActions) return false;
  return !(InSelectionControlMode() && list->AllowControlsInGrid);
}

bool TSmartListCell::CanFocus() const
{
  if (CanSelect()) return false;
  const TDataType type = FColumn->DataType();
  if (type == dtDateTime || type == dtDate || type == dtTime || type == dtActions) return false;
  if (FEditor == TEditorKind::None) return false;
  const TSmartListView* list = List();
  const bool shown = list->NavigationMode == nmControls || (list->AllowControlsInGrid && InSelectionControlMode());
  return shown && FItem->Visible() && FItem->Enabled() && list->isVisible() && list->isEnabled();
}

bool TSmartListCell::GetFocused() const
{
  // A selectable cell whose editor holds the focus counts as editing, not as focused.
  if (CanSelect()) return false;
  return List()->FLiveCell == this && HoldsFocus(FControl);
}

bool TSmartListCell::GetEditing() const
{
  // Worked out from the live widget and not stored, so editing is over as soon as the control
  // loses the focus, is hidden or passes to another cell.
  return FControl && List()->FLiveCell == this && HoldsFocus(FControl) && FControl->isVisible() && CanSelect();
}

void TSmartListCell::SetFocus()
{
  if (!CanFocus()) return;
  TSmartListView* list = List();
  list->OpenEditor(this);
  // The control is looked at after OpenEditor, which may have just provided it.
  if (FControl) FControl->setFocus(Qt::TabFocusReason);
}

void TSmartListCell::Select() { FItem->Items()->Select(FItem, Index()); }
bool TSmartListCell::IsSelected() const { return FItem->Items()->SelectedCell() == this; }

void TSmartListCell::ScrollIntoView()
{
  FColumn->ScrollIntoView();
  FItem->ScrollIntoView();
}

// StartEditing takes this copy before the editor opens; RestoreValue puts it back as text through
// SetValues.
void TSmartListCell::BackupValue() { FBackupValue = FItem->FValues[static_cast<std::size_t>(Index())].AsString(); }

void TSmartListCell::RestoreValue() { FItem->SetValues(Index(), FBackupValue); }

bool TSmartListCell::StartEditing()
{
  if (Editing() || !CanSelect() || FEditor == TEditorKind::None) return false;
  TSmartListView* list = List();
  bool allow = true;
  // The handler can refuse by clearing allow. It is asked before anything is changed, so a refusal
  // leaves nothing to undo.
  if (list->OnWantStartEditing) list->OnWantStartEditing(list, this, allow);
  if (!allow) return false;
  // Must come before SetEditorText, which stores what it is given through OnEditChanged.
  BackupValue();
  list->OpenEditor(this);
  // Uses the value's own text and not BuildValueStr, which in grid mode has its line breaks turned
  // into blanks and would store them that way.
  SetEditorText(FItem->FValues[static_cast<std::size_t>(Index())].AsString());
  if (FControl) {
    FControl->show();
    FControl->setFocus(Qt::OtherFocusReason);
  }
  Repaint();
  // Outlasts the edit, so TSmartListColumns::Delete clears it when it destroys this cell.
  FItem->Items()->FLastEditedCell = this;
  if (list->OnStartEditing) list->OnStartEditing(this);
  return true;
}

void TSmartListCell::EndEditing()
{
  if (!Editing() || FEditor == TEditorKind::None) return;
  TSmartListView* list = List();
  // There is nothing to commit, since accepted text was stored at each change. Closing comes
  // first, then the list takes the focus back, and OnEndEditing runs last so that its handler
  // meets a finished edit.
  list->CloseEditor();
  Repaint();
  list->setFocus(Qt::OtherFocusReason);
  if (list->OnEndEditing) list->OnEndEditing(this);
}

// --- buttons ---

void TSmartListCell::OnEditButtonClicked()
{
  if (!FEditDialog) return;
  // The cells of a column start with the same dialog, so it is told which item and column it
  // serves before each showing.
  FEditDialog->SetItem(FItem);
  FEditDialog->SetColumn(FColumn);
  FEditDialog->ShowModal();
}

void TSmartListCell::OnUserActionButtonClick(TSmartListUserAction* action)
{
  if (action && action->OnTrigger) action->OnTrigger(List(), FItem, action);
}
