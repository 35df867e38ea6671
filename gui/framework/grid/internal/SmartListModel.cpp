/*
 * Puts the list's items and cells on screen through Qt's model and delegate classes. The model
 * keeps no copy of the data: it reads text, tooltips and headers from the list on request and
 * passes change notices on, except between the two reset calls. The delegate paints each cell in
 * layers and builds a real widget only for the list's live cell; other cells that show an editor
 * get a painted picture of it. Painting, widget placement and button layout use the same pixel
 * arithmetic, so a change to one must be carried into the others.
 */
#include "gui/framework/grid/internal/SmartListModel.h"

#include "foundation/DateTimeText.h"
#include "foundation/FormatSettings.h"
#include "gui/framework/grid/SmartListDateFrame.h"
#include "gui/framework/grid/SmartListDateTimeFrame.h"
#include "gui/framework/grid/SmartListEditors.h"
#include "gui/framework/grid/internal/GridGlyphs.h"
#include "gui/framework/edit/InvalidMark.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// A reference reads the shared colour when it is used, so nothing here depends on which source
// file's statics are initialised first.
const QColor& InvalidBackground = InvalidMark::Background;
const QColor& InvalidText = InvalidMark::Text;
const QColor DisabledText(128, 128, 128);
const QColor FrameText(0, 0, 128);

// Null comes back for an invalid index, a row past the last item, or a row with fewer cells than
// the table has columns: with 3 cells, column 3 gives null. Callers must check for it.
TSmartListCell* CellOf(const TSmartListView* list, const QModelIndex& index)
{
  const TSmartListItems* items = list->Items();
  if (!index.isValid() || index.row() >= items->Count()) return nullptr;
  const TSmartListItem* item = items->Items(index.row());
  return index.column() < item->CellCount() ? item->Cells(index.column()) : nullptr;
}

// The editor of the cell shows (painted or live) where the grid puts editors.
bool EditorShown(const TSmartListCell* cell)
{
  const TSmartListView* list = cell->Item()->List();
  if (!cell->Editable() || cell->EditorKind() == TSmartListCell::TEditorKind::None) return false;
  // In nmControls mode being editable with an editor kind is enough; otherwise the list must allow
  // controls in the grid and the cell must be in that mode itself.
  return list->NavigationMode == nmControls || (list->AllowControlsInGrid && cell->InSelectionControlMode());
}

}  // namespace

// --- TSmartListModel ---

TSmartListModel::TSmartListModel(TSmartListView* list)
  : QAbstractTableModel(list), FList(list)
{
}

int TSmartListModel::rowCount(const QModelIndex& parent) const
{
  // The table is flat, and Qt asks for the children of a cell by passing it as parent, so a valid
  // parent has to answer zero.
  return parent.isValid() ? 0 : FList->Items()->Count();
}

int TSmartListModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : FList->Columns()->Count();
}

QVariant TSmartListModel::data(const QModelIndex& index, int role) const
{
  if (role == Qt::ToolTipRole) {
    const TSmartListCell* cell = CellOf(FList, index);
    // A tooltip appears only where the cell is invalid and has a reason to give; an empty QVariant
    // tells Qt to show none.
    return cell && cell->Invalid() && !cell->InvalidReason().isEmpty() ? QVariant(cell->InvalidReason()) : QVariant();
  }
  // Fonts, colours and alignment are not served by role, because paint takes them from the list,
  // the cell and the column directly.
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  const TSmartListCell* cell = CellOf(FList, index);
  return cell ? QVariant(cell->BuildValueStr()) : QVariant();
}

QVariant TSmartListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  // The range check comes before the column lookup, so a section number left over from a larger
  // column set gets an empty answer.
  if (orientation != Qt::Horizontal || section < 0 || section >= FList->Columns()->Count()) return {};
  const TSmartListColumn* column = FList->Columns()->Columns(section);
  if (role == Qt::DisplayRole) return column->Caption();
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column->Alignment() | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags TSmartListModel::flags(const QModelIndex& index) const
{
  // Every valid index counts as editable, even where the cell is not: createEditor makes the real
  // decision. Selectable is left out, as the highlight follows the cell's own IsSelected and not
  // Qt's selection.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::NoItemFlags;
}

// Opens a reset during which RowChanged and CellChanged stay silent. Calls are not counted: after
// two BeginReset calls the first EndReset closes the reset and the second does nothing.
void TSmartListModel::BeginReset()
{
  if (FResetting) return;
  FResetting = true;
  beginResetModel();
}

void TSmartListModel::EndReset()
{
  if (!FResetting) return;
  // Cleared before endResetModel, whose signal runs slots at once: they can already report changes
  // or begin another reset.
  FResetting = false;
  endResetModel();
}

void TSmartListModel::RowChanged(int row)
{
  // Without columns the last index would be column -1, which is no valid range; during a reset the
  // views read everything anew anyway.
  if (FResetting || row < 0 || columnCount() == 0) return;
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TSmartListModel::CellChanged(int row, int column)
{
  if (FResetting || row < 0) return;
  const QModelIndex at = index(row, column);
  emit dataChanged(at, at);
}

// --- TSmartListDelegate ---

namespace {

// Room left and right of a row button's caption.
constexpr int ButtonTextMargin = 4;

// False for a null image list and for an index outside it, -1 included; the buttons then fall back
// to a caption or a drawn sign.
bool HasGlyph(const TSmartListView* list, int glyph)
{
  return list->ButtonImages && glyph >= 0 && glyph < static_cast<int>(list->ButtonImages->size());
}

}  // namespace

TSmartListDelegate::TSmartListDelegate(TSmartListView* list)
  : QStyledItemDelegate(list), FList(list)
{
}

// Lays out the cell's buttons inside rect, in drawing order. An actions column gets the user
// actions first, then up, down and delete as the list allows them; any other column gets at most
// the edit button, at the right end.
std::vector<TCellButton> TSmartListDelegate::Buttons(const TSmartListCell* cell, const QRect& rect)
{
  std::vector<TCellButton> buttons;
  const int side = cell->ButtonSize();
  const TSmartListColumn* column = cell->Column();
  const TSmartListView* list = cell->Item()->List();
  if (column->DataType() == dtActions) {
    for (int i = 0; i < list->UserActions()->Count(); ++i)
      buttons.push_back({TCellButton::User, {}, list->UserActions()->Items(i)});
    if (list->AllowUp) buttons.push_back({TCellButton::Up, {}});
    if (list->AllowDown) buttons.push_back({TCellButton::Down, {}});
    if (list->AllowDelete) buttons.push_back({TCellButton::Delete, {}});
    if (buttons.empty()) return buttons;
    // A button without a glyph shows its caption, and is as wide as that
    // needs.
    const QFontMetrics metrics(list->font());
    // Only a user action without a picture can be wider than the square. With a side of 22, a
    // caption of 40 pixels gives 48, while one of 10 gives 18 and stays at 22.
    auto widthOf = [&](const TCellButton& button) {
      if (button.Kind != TCellButton::User || HasGlyph(list, button.Action->ImageIndex)) return side;
      return std::max(side, metrics.horizontalAdvance(button.Action->Caption) + 2 * ButtonTextMargin);
    };
    int total = 0;
    for (const TCellButton& button : buttons) total += widthOf(button);
    // The offset starts out as the centred one and is doubled for right alignment or dropped for
    // left. Three buttons of 22 in a width of 120 leave 54 pixels: 27 when centred, 54 at the
    // right, 0 at the left. A row too wide for the cell starts at the left edge.
    int a = std::max(0, (rect.width() - total) / 2);
    if (column->Alignment() & Qt::AlignRight)
      a *= 2;
    else if (!(column->Alignment() & Qt::AlignHCenter))
      a = 0;
    for (TCellButton& button : buttons) {
      const int width = widthOf(button);
      button.Rect = QRect(rect.left() + a, rect.top(), width, side);
      a += width;
    }
  } else if (cell->ShowEditButton()) {
    const int top = rect.top() + std::max(0, (rect.height() - side) / 2);
    // The last pixel stays free for the grid line: in a cell 100 wide with a side of 22 the button
    // covers 77 to 98.
    buttons.push_back({TCellButton::Edit, QRect(rect.left() + rect.width() - side - 1, top, side, side)});
  }
  return buttons;
}

// Draws the raised panel, then the picture from the list's images, or a sign of its own when there
// is no such picture.
void TSmartListDelegate::PaintButton(QPainter* painter, const TCellButton& button, const QPalette& palette) const
{
  QStyleOptionToolButton option;
  option.rect = button.Rect;
  option.palette = palette;
  option.state = QStyle::State_Enabled | QStyle::State_Raised;
  QApplication::style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, painter);
  // Stays outside the image list for a kind that sets no picture, so HasGlyph refuses it.
  int glyph = -1;
  switch (button.Kind) {
  case TCellButton::Up: glyph = FList->UpPicture; break;
  case TCellButton::Down: glyph = FList->DownPicture; break;
  case TCellButton::Delete: glyph = FList->DeletePicture; break;
  case TCellButton::Edit: glyph = FList->EditPicture; break;
  case TCellButton::User: glyph = button.Action->ImageIndex; break;
  }
  // Three pixels on each side leave a 16 pixel picture in a button of 22; drawImage scales the
  // image to fit.
  const QRect inner = button.Rect.adjusted(3, 3, -3, -3);
  if (HasGlyph(FList, glyph)) {
    painter->drawImage(inner, (*FList->ButtonImages)[static_cast<std::size_t>(glyph)]);
    return;
  }
  // Without a glyph the button still says what it does.
  QStyleOption arrow;
  arrow.rect = inner;
  arrow.palette = palette;
  arrow.state = QStyle::State_Enabled;
  switch (button.Kind) {
  case TCellButton::Up: QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowUp, &arrow, painter); break;
  case TCellButton::Down: QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter); break;
  case TCellButton::Delete:
    painter->setPen(QPen(InvalidText, 2));
    painter->drawLine(inner.topLeft(), inner.bottomRight());
    painter->drawLine(inner.topRight(), inner.bottomLeft());
    break;
  case TCellButton::Edit: painter->setPen(palette.color(QPalette::Text)); painter->drawText(button.Rect, Qt::AlignCenter, QStringLiteral("...")); break;
  case TCellButton::User:
    painter->setPen(palette.color(QPalette::ButtonText));
    // The caption gets the whole button and not the inner part, since Buttons sized the width for
    // the caption plus its margin on both sides.
    painter->drawText(button.Rect, Qt::AlignCenter, button.Action->Caption);
    break;
  }
}

void TSmartListDelegate::PaintEditor(QPainter* painter, const TSmartListCell* cell, const QRect& rect,
                                     const QPalette& palette) const
{
  using Kind = TSmartListCell::TEditorKind;
  QStyle* style = QApplication::style();
  const bool enabled = cell->Item()->Enabled();
  QRect box = rect.adjusted(0, 0, -1, -1);
  // Ends the box just before the edit button: in a cell 100 wide with a side of 22 it runs from 0
  // to 76, and the button begins at 77.
  if (cell->ShowEditButton()) box.setRight(box.right() - cell->ButtonSize());
  switch (cell->EditorKind()) {
  case Kind::CheckBox: {
    QStyleOptionButton option;
    const int side = style->pixelMetric(QStyle::PM_IndicatorWidth);
    // Uses the style's own indicator size, centred both ways; the max keeps the box at the cell's
    // top left corner when the cell is smaller than it.
    option.rect = QRect(rect.left() + std::max(0, (rect.width() - side) / 2),
                        rect.top() + std::max(0, (rect.height() - side) / 2), side, side);
    option.palette = palette;
    option.state = (enabled ? QStyle::State_Enabled : QStyle::State_None)
                   | (cell->EditorChecked() ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter);
    return;
  }
  case Kind::DateFrame:
  case Kind::DateTimeFrame: {
    const TDateTime date = cell->EditorDate();
    QString text;
    // A date of 0 means that none is set: the text stays empty, and only the calendar picture is
    // drawn.
    if (date != 0) {
      text = FormatDateTime(TFormatSettings::Current().ShortDateFormat, date);
      if (cell->EditorKind() == Kind::DateTimeFrame)
        text = u' ' + text + u' ' + FormatDateTime(QStringLiteral("hh:nn"), date);
    }
    const int side = cell->ButtonSize();
    // QRect includes its right edge, hence the + 1: with the box ending at 98 and a side of 22 the
    // button covers 77 to 98.
    const QRect button(box.right() - side + 1, rect.top() + std::max(0, (rect.height() - side) / 2), side, side);
    painter->setPen(enabled ? FrameText : DisabledText);
    painter->drawText(QRect(box.left() + 2, rect.top(), button.left() - box.left() - 2, rect.height()),
                      static_cast<int>(cell->Column()->Alignment() | Qt::AlignVCenter), text);
    CalendarGlyph().paint(painter, button.adjusted(3, 3, -3, -3));
    return;
  }
  // Covers the edit, the memo and both combo kinds, which share the frame and differ in arrow,
  // alignment and eliding.
  default: {
    painter->setPen(palette.color(QPalette::Mid));
    painter->setBrush(cell->Invalid() ? InvalidBackground : palette.color(QPalette::Base));
    painter->drawRect(box);
    painter->setBrush(Qt::NoBrush);
    QRect textRect = box.adjusted(3, 1, -3, -1);
    const bool combo = cell->EditorKind() == Kind::ComboList || cell->EditorKind() == Kind::ComboText;
    if (combo) {
      QStyleOption arrow;
      // The arrow is 13 wide. With the box ending at 98 it covers 84 to 96, and the text stops at
      // 82, so the two don't touch.
      arrow.rect = QRect(box.right() - 14, box.top() + 1, 13, box.height() - 1);
      arrow.palette = palette;
      arrow.state = QStyle::State_Enabled;
      style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter);
      textRect.setRight(arrow.rect.left() - 2);
    }
    // Invalid comes before disabled here, so a disabled row still shows its wrong value in the
    // invalid colour.
    painter->setPen(cell->Invalid() ? InvalidText : enabled ? palette.color(QPalette::Text) : DisabledText);
    const Qt::Alignment align = cell->EditorKind() == Kind::Memo ? Qt::AlignLeft | Qt::AlignTop
                                : combo ? Qt::AlignLeft | Qt::AlignVCenter
                                        : cell->Column()->Alignment() | Qt::AlignVCenter;
    QString text = cell->EditorText();
    // A memo can hold several lines, so its text is not shortened to the width of one.
    if (cell->EditorKind() != Kind::Memo)
      text = painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, static_cast<int>(align), text);
    return;
  }
  }
}

// Paints from back to front: background, text or the handler's drawing, the editor's picture,
// buttons, and the grid lines last so that nothing covers them.
void TSmartListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  const TSmartListCell* cell = CellOf(FList, index);
  if (!cell) return;
  const TSmartListItem* item = cell->Item();
  const QRect rect = option.rect;
  const QPalette& palette = option.palette;
  painter->save();
  painter->setFont(FList->font());
  // While the list is being updated the content is left out and only the grid lines are drawn.
  if (!FList->UnderUpdate()) {
    const bool selected = cell->IsSelected() && !cell->Editing();
    // With an editor in the cell, PaintEditor marks the invalid value inside its own box, so the
    // rest of the cell keeps its normal colour.
    const bool invalidText = cell->Invalid() && !EditorShown(cell);
    painter->fillRect(rect, selected      ? palette.color(QPalette::Highlight)
                            : invalidText ? InvalidBackground
                                          : cell->Color());
    // Selection decides first, then the disabled state, then invalidity. An invalid cell of a
    // disabled row therefore has grey text on the invalid background.
    const QColor textColor = selected ? palette.color(QPalette::HighlightedText)
                             : !item->Enabled() ? DisabledText
                             : invalidText      ? InvalidText
                                                : palette.color(QPalette::Text);
    const QString text = cell->BuildValueStr();
    bool defaultDraw = true;
    if (FList->OnDrawCell) {
      // Once a handler is set, the standard text appears only if the handler turns this flag back
      // on. Editors and buttons are drawn either way.
      defaultDraw = false;
      FList->FCanvas = painter;
      FList->FCanvasItem = item;
      painter->setPen(palette.color(QPalette::Button));
      FList->OnDrawCell(FList, const_cast<TSmartListItem*>(item), index.column(), text, rect, defaultDraw);
      // The painter belongs to this one paint call, so the list must not keep the pointer after
      // the handler returns.
      FList->FCanvas = nullptr;
      FList->FCanvasItem = nullptr;
    }
    const TDataType type = cell->Column()->DataType();
    // Read-only cells draw their text in either mode. Editable ones do so only in nmGrid, while
    // not being edited and not showing controls; otherwise the text would lie under the editor.
    const bool textRule = type != dtActions
                          && (!cell->Editable()
                              || (FList->NavigationMode == nmGrid && !cell->Editing()
                                  && !(FList->AllowControlsInGrid && cell->InSelectionControlMode())));
    if (defaultDraw && textRule) {
      QRect textRect = rect;
      // Stops at the pixel before the edit button: 99 - 22 - 1 = 76 in a cell 100 wide with a side
      // of 22.
      if (cell->ShowEditButton()) textRect.setRight(textRect.right() - cell->ButtonSize() - 1);
      const int margin = painter->fontMetrics().horizontalAdvance(u'i');
      textRect.adjust(margin, 0, -margin, 0);
      painter->setPen(textColor);
      const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
      painter->drawText(textRect, static_cast<int>(cell->Column()->Alignment() | Qt::AlignVCenter), shown);
    }
    // The real widget covers the cell, so its picture is skipped; a live cell that has no widget
    // yet is still painted.
    const bool live = FList->FLiveCell == cell && cell->Control();
    if (EditorShown(cell) && !live) PaintEditor(painter, cell, rect, palette);
    for (const TCellButton& button : Buttons(cell, rect)) PaintButton(painter, button, palette);
  }
  // The grid lines: along the bottom and the right edge of the cell (none on
  // the right where the cell's drawing runs on into the next one).
  painter->setPen(palette.color(QPalette::Button));
  const int right = rect.left() + cell->Column()->Width() - 1;
  painter->drawLine(rect.left(), rect.bottom(), right, rect.bottom());
  if (!FList->OnJoinsNextCell || !FList->OnJoinsNextCell(FList, item, index.column()))
    painter->drawLine(right, rect.bottom(), right, rect.top());
  painter->restore();
}

// Builds the widget for the live cell only; for any other index the null tells the view that there
// is no editor. Each case loads the cell's value first and connects the change handler afterwards,
// so that loading is not written back to the cell as an edit.
QWidget* TSmartListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
  using Kind = TSmartListCell::TEditorKind;
  TSmartListCell* cell = CellOf(FList, index);
  if (!cell || cell != FList->FLiveCell) return nullptr;
  // The lambdas hold a bare cell pointer. Tying the signal connections to this object ends them
  // when it is destroyed.
  QObject* context = FList->FLiveContext;
  const QFont font = FList->font();
  QWidget* editor = nullptr;
  switch (cell->EditorKind()) {
  case Kind::Edit: {
    auto* edit = new TSmartListEdit(parent);
    edit->setFont(font);
    edit->SetAlignment(cell->Column()->Alignment());
    edit->setText(cell->EditorText());
    QObject::connect(edit, &QLineEdit::textChanged, context, [cell](const QString& text) { cell->SetEditorText(text); });
    editor = edit;
    break;
  }
  case Kind::Memo: {
    auto* memo = new TSmartListMemo(parent);
    memo->setFont(font);
    memo->setPlainText(cell->EditorText());
    QObject::connect(memo, &QPlainTextEdit::textChanged, context, [cell, memo] { cell->SetEditorText(memo->toPlainText()); });
    editor = memo;
    break;
  }
  case Kind::ComboText:
  case Kind::ComboList: {
    auto* combo = new TSmartListComboBox(parent);
    combo->setFont(font);
    const TDataType type = cell->Column()->DataType();
    // EditorIndex and OnComboSelected work with positions in this list, so the order matters: for
    // a bool, true is 0 and false is 1.
    if (type == dtBool) {
      combo->addItem(cell->Column()->Columns()->List()->BoolText(true));
      combo->addItem(cell->Column()->Columns()->List()->BoolText(false));
    } else if (type == dtInt) {
      for (int i = 0; i < cell->Column()->Dictionary().Count(); ++i) combo->addItem(cell->Column()->Dictionary().Captions(i));
    } else {
      combo->addItems(cell->Column()->StringValues());
    }
    combo->setEditable(cell->EditorKind() == Kind::ComboText);
    combo->setCurrentIndex(cell->EditorIndex());
    // Must follow setCurrentIndex, which puts the chosen item's text into the edit field and would
    // replace text that matches no item.
    if (combo->isEditable()) combo->setEditText(cell->EditorText());
    // The activated signal comes from the user's choice only, not from setCurrentIndex, and also
    // when the same item is picked again.
    QObject::connect(combo, &QComboBox::activated, context, [cell](int i) { cell->OnComboSelected(i); });
    if (combo->isEditable())
      QObject::connect(combo, &QComboBox::editTextChanged, context, [cell](const QString& text) { cell->SetEditorText(text); });
    editor = combo;
    break;
  }
  case Kind::CheckBox: {
    auto* check = new TSmartListCheckBox(parent);
    check->setChecked(cell->EditorChecked());
    // The check box fills its own area, so it needs the cell's colour as its window colour to
    // blend in.
    check->setAutoFillBackground(true);
    QPalette palette = check->palette();
    palette.setColor(QPalette::Window, cell->Color());
    check->setPalette(palette);
    QObject::connect(check, &QCheckBox::clicked, context, [cell](bool state) { cell->SetEditorChecked(state); });
    editor = check;
    break;
  }
  case Kind::DateFrame: {
    auto* frame = new TSmartListDateFrame(parent);
    frame->SetAlignment(cell->Column()->Alignment());
    frame->SetDate(cell->EditorDate());
    frame->OnDateChange = [cell](TSmartListDateFrame*, TDateTime date) { cell->SetEditorDate(date); };
    editor = frame;
    break;
  }
  case Kind::DateTimeFrame: {
    auto* frame = new TSmartListDateTimeFrame(parent);
    frame->SetAlignment(cell->Column()->Alignment());
    frame->SetDate(cell->EditorDate());
    frame->OnDateChange = [cell](TSmartListDateTimeFrame*, TDateTime date) { cell->SetEditorDate(date); };
    editor = frame;
    break;
  }
  case Kind::None:
    return nullptr;
  }
  editor->setEnabled(cell->Item()->Enabled());
  // An event filter does not extend to child widgets, so the parts of a combo or date frame need
  // it too for their keys and focus changes to reach the list. Children added later are not
  // covered.
  for (QWidget* child : editor->findChildren<QWidget*>()) child->installEventFilter(const_cast<TSmartListDelegate*>(this));
  editor->setToolTip(cell->InvalidReason());
  // Set last, on a finished editor; the None case returns earlier and leaves the field as it was.
  cell->FControl = editor;
  return editor;
}

void TSmartListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
  const TSmartListCell* cell = CellOf(FList, index);
  if (!cell) return;
  const QRect rect = option.rect;
  QRect place;
  if (qobject_cast<QCheckBox*>(editor)) {
    // A check box gets a square no taller than its size hint, centred in the cell. With a hint of
    // 18 in a cell of 100 by 24 it sits at 41 from the left and, after the move below, 3 from the
    // top.
    const int side = std::min(rect.height(), editor->sizeHint().height());
    place = QRect(rect.left(), rect.top(), side, side);
    if (side < rect.width()) place.moveLeft(rect.left() + (rect.width() - side) / 2);
  } else {
    // Leaves the right and bottom pixel to the grid lines and the right end to the edit button:
    // 100 - 1 - 22 gives a width of 77, the same as the painted box.
    int width = rect.width() - 1;
    if (cell->ShowEditButton()) width -= cell->ButtonSize();
    place = QRect(rect.left(), rect.top(), width, rect.height() - 1);
  }
  const int height = std::min(place.height(), std::max(editor->minimumSizeHint().height(), place.height()));
  place.setHeight(height);
  if (height < rect.height()) place.moveTop(rect.top() + (rect.height() - height) / 2);
  editor->setGeometry(place);
}

// Handles events of the live editor and its children, and lets all others pass. The base class
// filter is not called, so Qt's own handling of Tab, Enter, Escape and lost focus does not commit
// or close the editor; the list decides that.
bool TSmartListDelegate::eventFilter(QObject* object, QEvent* event)
{
  TSmartListCell* cell = FList->FLiveCell;
  QWidget* editor = cell ? cell->Control() : nullptr;
  if (!editor || (object != editor && !editor->isAncestorOf(qobject_cast<QWidget*>(object)))) return false;
  switch (event->type()) {
  case QEvent::ShortcutOverride:
    // An edit of the grid mode takes Escape for itself: it gives the cell
    // back its value (the window's Escape comes with the next press).
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && cell == FList->FItems->SelectedCell()) {
      // Accepting the override makes Qt deliver the key as a normal key press instead of firing a
      // shortcut, and that press then goes to EditorKey.
      event->accept();
      return true;
    }
    return false;
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
    // The result decides who gets the key: true keeps it from the widget, false lets the widget
    // handle it as usual.
    return FList->EditorKey(cell, static_cast<QKeyEvent*>(event));
  case QEvent::FocusOut:
    // A focus move between two children of the same editor can arrive here too. Returning false
    // lets the widget finish its own focus handling.
    FList->EditorFocusOut(cell);
    return false;
  default:
    return false;
  }
}
