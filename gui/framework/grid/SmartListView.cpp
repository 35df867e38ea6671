// The grid's view: construction, the model's notifications, updates, rows'
// heights, scrolling, sorting and the header.
#include "gui/framework/grid/SmartListView.h"

#include "foundation/DisplayTexts.h"
#include "foundation/TextLookup.h"
#include "gui/framework/grid/SmartListEditors.h"
#include "gui/framework/grid/SmartListMultiSelWnd.h"
#include "gui/framework/grid/internal/GridGlyphs.h"
#include "gui/framework/grid/internal/SmartListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include "gui/framework/grid/SmartListDateFrame.h"
#include "gui/framework/grid/SmartListDateTimeFrame.h"

#include <QPlainTextEdit>

namespace {
// The least height of the header in pixels; a style or font that asks for more gets more.
constexpr int HeaderHeight = 25;
}

TSmartListView::TSmartListView(QWidget* parent)
  : QTableView(parent),
    FItems(std::make_unique<TSmartListItems>(this)),
    FColumns(std::make_unique<TSmartListColumns>(this)),
    FUserActions(std::make_unique<TSmartListUserActions>(this))
{
  setObjectName(QStringLiteral("SmartListView"));
  FModel = new TSmartListModel(this);
  FDelegate = new TSmartListDelegate(this);
  setModel(FModel);
  setItemDelegate(FDelegate);
  FSmartListMultiSelWnd = new TSmartListMultiSelWnd(this);
  // Qt's own ways to start editing and to select are turned off: editors open through OpenEditor,
  // and the selected row and cell are kept by the grid's own collections.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setTabKeyNavigation(false);
  setShowGrid(false);
  setWordWrap(false);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setFrameShadow(QFrame::Sunken);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  QHeaderView* header = horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  header->setHighlightSections(false);
  header->setSectionsClickable(false);
  header->setMinimumSectionSize(1);
  header->setFixedHeight(std::max(HeaderHeight, header->sizeHint().height()));
  connect(header, &QHeaderView::sectionResized, this, &TSmartListView::HeaderSectionResized);
  connect(header, &QHeaderView::sectionClicked, this, &TSmartListView::HeaderSectionClicked);
  // The header check boxes are placed by the grid itself, so a horizontal scroll has to move them
  // too; a vertical one leaves the header where it is.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    PositionCheckBoxes();
    DoScrolled();
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TSmartListView::DoScrolled);
  FLastWheelTime = 0;
}

TSmartListView::~TSmartListView()
{
  // Has to run while the model and the rows are still there, since closing looks up the cell's row
  // and its model index.
  CloseEditor();
  // Taking the model away moves the scroll bars back; the view's owner may
  // be half gone by now, so nobody is told of it.
  OnScrolled = nullptr;
  horizontalScrollBar()->disconnect(this);
  verticalScrollBar()->disconnect(this);
  // The model reads the rows directly, so the view lets go of it before they are destroyed.
  setModel(nullptr);
  // Rows go before columns because their cells hold plain pointers to their columns; left to the
  // members' own destruction, which runs in reverse order of declaration, the columns would go
  // first.
  FItems.reset();
  FColumns.reset();
  FUserActions.reset();
}

QString TSmartListView::BoolText(bool value)
{
  const QString text = TextLookup().GetText("SMARTLISTVIEW", value ? "True" : "False");
  // The grid's language section may hold no text for the value; the general display text in
  // capitals stands in then.
  return text.isEmpty() ? BoolToDisplayStr(value).toUpper() : text;
}

int TSmartListView::GetCount() const { return FItems->Count(); }

// --- the model's notifications ---

void TSmartListView::RowsInserting(int first)
{
  // Under an update single insertions are not announced: the model goes into a reset that
  // EndUpdate ends once for the whole batch. This runs for each row added, so the model's
  // BeginReset has to accept repeated calls.
  if (FUnderUpdate) {
    FModel->BeginReset();
    FModelStale = true;
    return;
  }
  FModel->BeginInsert(first);
}

void TSmartListView::RowsInserted()
{
  if (FUnderUpdate || FModel->Resetting()) return;
  FModel->EndInsert();
  // The last row is taken as the new one, so an insertion announced by RowsInserting has to be one
  // row added at the end.
  const TSmartListItem* item = FItems->Items(FItems->Count() - 1);
  // The first row's height becomes the default for the rest, so later rows need a height of their
  // own just where they differ: after a first row of 27, another of 27 sets nothing and one of 60
  // is set by itself.
  const int height = RowHeightOf(item);
  if (FItems->Count() == 1)
    verticalHeader()->setDefaultSectionSize(height);
  else if (height != verticalHeader()->defaultSectionSize())
    setRowHeight(item->Index(), height);
  UpdateRowHidden(item);
  horizontalHeader()->setVisible(FShowColumnHeaders);
}

void TSmartListView::RowRemoving(int row)
{
  // As with insertions, a removal under an update turns into the reset that EndUpdate ends.
  if (FUnderUpdate) {
    FModel->BeginReset();
    FModelStale = true;
    return;
  }
  FModel->BeginRemove(row);
}

void TSmartListView::RowRemoved()
{
  if (FUnderUpdate || FModel->Resetting()) return;
  FModel->EndRemove();
}

void TSmartListView::BeginReset()
{
  // Closed before the reset begins: once the model is resetting, CloseEditor gets no index and
  // cannot close the editor through the view.
  CloseEditor();
  FModel->BeginReset();
}

void TSmartListView::EndReset()
{
  // The model is left in its reset on purpose; ending it here would make the view read rows and
  // columns halfway through the owner's changes.
  if (FUnderUpdate) {
    FModelStale = true;
    return;
  }
  FModel->EndReset();
  UpdateRowHeights();
}

void TSmartListView::ColumnsChanging() { BeginReset(); }

void TSmartListView::ColumnsChanged()
{
  if (FUnderUpdate) {
    FModelStale = true;
    return;
  }
  FModel->EndReset();
  // The header knows its sections by position, so after columns came or went each section gets its
  // column's stored width again.
  for (int i = 0; i < FColumns->Count(); ++i) horizontalHeader()->resizeSection(i, FColumns->Columns(i)->Width());
  UpdateRowHeights();
  PositionCheckBoxes();
}

void TSmartListView::CellChanged(const TSmartListItem* item, int column)
{
  // Nothing is sent under an update, as EndUpdate refreshes the whole grid anyway.
  if (!FUnderUpdate) FModel->CellChanged(item->Index(), column);
}

void TSmartListView::RowChanged(const TSmartListItem* item)
{
  if (!FUnderUpdate) FModel->RowChanged(item->Index());
}

void TSmartListView::ValueChanged(TSmartListItem* item, int column)
{
  CellChanged(item, column);
  // Unlike the repaint above, the owner's event is not held back by an update: filling rows
  // between BeginUpdate and EndUpdate still calls it for each value reported here.
  if (OnValueChanged) OnValueChanged(this, item, column);
}

void TSmartListView::UpdateRowHidden(const TSmartListItem* item)
{
  if (FUnderUpdate || FModel->Resetting() || item->Index() < 0) return;
  // The two flags have opposite senses, so equal values mean the view disagrees with the row:
  // hidden and Visible both true, or both false. A row with index -1 is not in the collection yet
  // and was turned away above.
  if (isRowHidden(item->Index()) == item->Visible()) setRowHidden(item->Index(), !item->Visible());
}

// --- rows' heights ---

int TSmartListView::PlainRowHeight() const
{
  // Negative means not measured yet; Arrange sets it back after a font change. The product is cut
  // to a whole number: a font height of 15 gives 22.
  if (FPlainRowHeight < 0) FPlainRowHeight = static_cast<int>(fontMetrics().height() * 1.5);
  return FPlainRowHeight;
}

int TSmartListView::EditorHeight(TSmartListCell::TEditorKind kind) const
{
  using Kind = TSmartListCell::TEditorKind;
  // Measured once from throwaway widgets with the grid's font and kept until Arrange empties the
  // list. The 8 slots match the eight editor kinds, so a new kind needs a larger list; a kind
  // without a line below, such as None, keeps 0.
  if (FEditorHeights.empty()) {
    FEditorHeights.assign(8, 0);
    QLineEdit edit;
    edit.setFont(font());
    QComboBox combo;
    combo.setFont(font());
    const int side = ButtonSide(this);
    FEditorHeights[static_cast<int>(Kind::Edit)] = edit.sizeHint().height();
    FEditorHeights[static_cast<int>(Kind::Memo)] = fontMetrics().lineSpacing() * 3 + 8;
    FEditorHeights[static_cast<int>(Kind::ComboText)] = combo.sizeHint().height();
    FEditorHeights[static_cast<int>(Kind::ComboList)] = combo.sizeHint().height();
    FEditorHeights[static_cast<int>(Kind::CheckBox)] = style()->pixelMetric(QStyle::PM_IndicatorHeight);
    FEditorHeights[static_cast<int>(Kind::DateFrame)] = side;
    FEditorHeights[static_cast<int>(Kind::DateTimeFrame)] = side;
  }
  return FEditorHeights[static_cast<std::size_t>(kind)];
}

int TSmartListView::RowHeightOf(const TSmartListItem* item) const
{
  // The tallest cell decides, and ItemHeight acts as a lower bound: cells of 22 and 56 with
  // ItemHeight 30 give 56, cells of 22 alone give 30. Its default of -1 has no effect.
  int height = 0;
  for (int i = 0; i < item->CellCount(); ++i) height = std::max(height, item->Cells(i)->GetMinHeight());
  if (item->CellCount() == 0) height = PlainRowHeight();
  return std::max(height, ItemHeight);
}

void TSmartListView::RowHeightChanged(const TSmartListItem* item)
{
  if (FUnderUpdate || FModel->Resetting() || item->Index() < 0) return;
  setRowHeight(item->Index(), RowHeightOf(item));
}

void TSmartListView::UpdateRowHeights()
{
  if (FUnderUpdate || FModel->Resetting()) return;
  if (FItems->Count() == 0) return;
  // The first row's height serves as the default, and the loop then corrects the rows whose height
  // or visibility differs from what the view has.
  const int standard = RowHeightOf(FItems->Items(0));
  verticalHeader()->setDefaultSectionSize(standard);
  for (int i = 0; i < FItems->Count(); ++i) {
    const TSmartListItem* item = FItems->Items(i);
    const int height = i == 0 ? standard : RowHeightOf(item);
    if (height != rowHeight(i)) setRowHeight(i, height);
    if (isRowHidden(i) == item->Visible()) setRowHidden(i, !item->Visible());
  }
}

// --- updates and arrangement ---

void TSmartListView::BeginUpdate()
{
  // Updates do not nest: a second BeginUpdate changes nothing, and the first EndUpdate ends the
  // update for every caller.
  if (FUnderUpdate) return;
  FUnderUpdate = true;
  viewport()->setUpdatesEnabled(false);
  horizontalHeader()->setUpdatesEnabled(false);
}

void TSmartListView::EndUpdate()
{
  if (!FUnderUpdate) return;
  // Cleared before the work below, because the methods it calls, such as UpdateRowHeights, return
  // at once while the flag is set.
  FUnderUpdate = false;
  // The header check box was left uncounted during the update; one count now covers all the
  // changed rows.
  if (FCheckBoxStale) {
    FCheckBoxStale = false;
    if (TSmartListColumn* check = FColumns->CheckColumn()) check->DoCheckChanged();
  }
  // Rows or columns changed, so the reset begun during the update ends here, followed by the same
  // steps as in ColumnsChanged.
  if (FModelStale || FModel->Resetting()) {
    FModelStale = false;
    FModel->EndReset();
    for (int i = 0; i < FColumns->Count(); ++i) horizontalHeader()->resizeSection(i, FColumns->Columns(i)->Width());
    UpdateRowHeights();
    PositionCheckBoxes();
  } else if (FItems->Count() > 0 && FColumns->Count() > 0) {
    // The structure is unchanged, so one signal over the whole grid stands for the cell and row
    // changes held back. Without a row or a column there would be no last cell to name, hence the
    // condition.
    emit FModel->dataChanged(FModel->index(0, 0), FModel->index(FItems->Count() - 1, FColumns->Count() - 1));
    for (int i = 0; i < FItems->Count(); ++i) UpdateRowHidden(FItems->Items(i));
  }
  viewport()->setUpdatesEnabled(true);
  horizontalHeader()->setUpdatesEnabled(true);
  viewport()->update();
  horizontalHeader()->viewport()->update();
  // The owner hears of a scroll after each update, even if no scroll bar moved.
  DoScrolled();
}

void TSmartListView::Arrange()
{
  // Both caches depend on the font and style, so they are dropped before the rows are measured
  // again.
  FEditorHeights.clear();
  FPlainRowHeight = -1;
  UpdateRowHeights();
  viewport()->update();
}

void TSmartListView::Clear() { FItems->Clear(); }

void TSmartListView::SetShowColumnHeaders(bool value)
{
  if (value == FShowColumnHeaders) return;
  FShowColumnHeaders = value;
  horizontalHeader()->setVisible(value);
  // Whether a column has a header check box depends on the header being shown, so each column
  // decides anew.
  for (int i = 0; i < FColumns->Count(); ++i) FColumns->Columns(i)->SetupCheckBox();
}

void TSmartListView::SetItemCursor(const QCursor& value) { viewport()->setCursor(value); }

void TSmartListView::SetColumnClick(bool value)
{
  FColumnClick = value;
  horizontalHeader()->setSectionsClickable(value);
  horizontalHeader()->setHighlightSections(value);
}

void TSmartListView::SetAllowMultiCheck(bool value)
{
  if (value == FAllowMultiCheck) return;
  FAllowMultiCheck = value;
  if (TSmartListColumn* check = FColumns->CheckColumn()) check->SetupCheckBox();
}

int TSmartListView::GetVirtualClientWidth() const
{
  const int total = FColumns->TotalWidth();
  // Columns wider than the viewport count in full; otherwise the width of the whole widget is
  // given, frame included. With a viewport of 380 in a widget of 400, columns of 500 give 500 and
  // columns of 300 give 400.
  return total > viewport()->width() ? total : width();
}

int TSmartListView::GetVirtualClientHeight() const
{
  int total = 0;
  for (int i = 0; i < FItems->Count(); ++i)
    if (FItems->Items(i)->Visible()) total += rowHeight(i);
  return total > viewport()->height() ? total : height();
}

int TSmartListView::GetItemsPerPage() const
{
  // -1 means that no page size can be told: there are no rows, or the first one has no height
  // because it is hidden. Otherwise the first row stands for the rest: a viewport of 200 with rows
  // of 27 gives 7.
  if (FItems->Count() == 0) return -1;
  const int height = rowHeight(0);
  return height > 0 ? viewport()->height() / height : -1;
}

void TSmartListView::DoScrolled()
{
  if (OnScrolled) OnScrolled(this);
}

void TSmartListView::resizeEvent(QResizeEvent* event)
{
  QTableView::resizeEvent(event);
  PositionCheckBoxes();
}

void TSmartListView::changeEvent(QEvent* event)
{
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    horizontalHeader()->setFont(font());
    Arrange();
  }
}

TSmartListCell* TSmartListView::FirstInvalidCell() const
{
  // Hidden rows are searched as well, so the cell returned may be one the user cannot see at the
  // moment.
  for (int i = 0; i < FItems->Count(); ++i) {
    const TSmartListItem* item = FItems->Items(i);
    for (int c = 0; c < item->CellCount(); ++c)
      if (item->Cells(c)->Invalid()) return item->Cells(c);
  }
  return nullptr;
}

// --- header ---

void TSmartListView::HeaderSectionResized(int logicalIndex, int, int newSize)
{
  if (logicalIndex < 0 || logicalIndex >= FColumns->Count()) return;
  // Written straight to the field and not through SetWidth, since the section already has its new
  // size.
  FColumns->Columns(logicalIndex)->FWidth = newSize;
  PositionCheckBoxes();
}

void TSmartListView::HeaderSectionClicked(int logicalIndex)
{
  if (!FColumnClick || logicalIndex < 0 || logicalIndex >= FColumns->Count()) return;
  if (OnColumnClick) OnColumnClick(this, FColumns->Columns(logicalIndex));
}

void TSmartListView::PositionCheckBoxes()
{
  for (int i = 0; i < FColumns->Count(); ++i) FColumns->Columns(i)->PositionCheckBox();
}

// --- sorting ---

void TSmartListView::Sort()
{
  if (!OnCompare || FItems->Count() < 2) return;
  // Rows are about to change places, so no live editor may stay open over one of them.
  CloseEditor();
  auto compare = [this](TSmartListItem* a, TSmartListItem* b) {
    int result = 0;
    OnCompare(this, a, b, result);
    return result;
  };
  // Quicksort in place, with OnCompare giving a negative number when the first row belongs before
  // the second. Rows 3, 1, 2 take 1 as pivot and become 1, 3, 2; the right part then gives 1, 2,
  // 3. Equal rows may change their order. The comparison has to be consistent, or the two inner
  // loops can run past the ends, where Items raises an error.
  std::function<void(int, int)> sort = [&](int L, int R) {
    int I = L, J = R;
    // Kept as a pointer and not as a position, because the swaps may move the pivot row.
    TSmartListItem* pivot = FItems->Items((L + R) / 2);
    do {
      while (compare(FItems->Items(I), pivot) < 0) ++I;
      while (compare(FItems->Items(J), pivot) > 0) --J;
      if (I <= J) {
        FItems->Swap(FItems->Items(I), FItems->Items(J));
        ++I;
        --J;
      }
    } while (I <= J);
    if (L < J) sort(L, J);
    if (I < R) sort(I, R);
  };
  sort(0, FItems->Count() - 1);
}

// --- live editors ---

void TSmartListView::OpenEditor(TSmartListCell* cell)
{
  if (FLiveCell == cell && cell->FControl) return;
  // One editor at most is live, so the previous one is closed first, which may call OnEditorLeft;
  // the index below is taken after that.
  CloseEditor();
  const QModelIndex index = FModel->index(cell->Item()->Index(), cell->Index());
  if (!index.isValid()) return;
  // The cell and the context are set before openPersistentEditor, because that call makes the
  // delegate create the widget at once.
  FLiveCell = cell;
  FLiveContext = new QObject(this);
  setCurrentIndex(index);
  openPersistentEditor(index);
  scrollTo(index);
}

void TSmartListView::CloseEditor()
{
  TSmartListCell* cell = FLiveCell;
  if (!cell) return;
  // Cleared first, so a call that comes back here while the editor is closing finds no live cell
  // and returns.
  FLiveCell = nullptr;
  // Deleting the context cuts the connections tied to it, so the widget's last signals no longer
  // reach the cell.
  delete FLiveContext;
  FLiveContext = nullptr;
  QWidget* editor = cell->FControl;
  cell->FControl = nullptr;
  if (editor) {
    // The date frames report through a closure and not a signal, so it has to be emptied
    // separately.
    if (auto* frame = qobject_cast<TSmartListDateFrame*>(editor)) frame->OnDateChange = nullptr;
    if (auto* frame = qobject_cast<TSmartListDateTimeFrame*>(editor)) frame->OnDateChange = nullptr;
    editor->hide();
  }
  // During a reset, or for a row outside the collection, there is no valid index; the widget is
  // then deleted directly instead of through the view.
  const QModelIndex index = FModel->Resetting() || cell->Item()->Index() < 0
                                ? QModelIndex()
                                : FModel->index(cell->Item()->Index(), cell->Index());
  if (index.isValid()) closePersistentEditor(index);
  else if (editor) editor->deleteLater();
  if (index.isValid()) FModel->CellChanged(index.row(), index.column());
  // Called last, when the cell has no widget any more, and skipped when there was no valid index.
  if (index.isValid() && OnEditorLeft) OnEditorLeft(cell);
}

void TSmartListView::SyncEditor(TSmartListCell* cell)
{
  QWidget* editor = cell->FControl;
  if (!editor) return;
  // What the cell writes into its widget must not come back as if the user had typed it.
  const QSignalBlocker blocker(editor);
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    // Equal text is left alone, because setText moves the cursor to the end and would disturb
    // someone typing in the middle.
    if (edit->text() != cell->EditorText()) edit->setText(cell->EditorText());
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
    if (memo->toPlainText() != cell->EditorText()) memo->setPlainText(cell->EditorText());
  } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // The position goes first, since choosing an entry also changes the text of an editable box;
    // the cell's own text is then put back over it.
    combo->setCurrentIndex(cell->EditorIndex());
    if (combo->isEditable() && combo->currentText() != cell->EditorText()) combo->setEditText(cell->EditorText());
  } else if (auto* check = qobject_cast<QCheckBox*>(editor)) {
    check->setChecked(cell->EditorChecked());
  } else if (auto* frame = qobject_cast<TSmartListDateFrame*>(editor)) {
    // The signal blocker has no hold on a closure, so the handler is taken out while the date is
    // set and put back afterwards. A moved-from function has no defined content, hence the
    // explicit nullptr.
    const TOnDateChange handler = std::move(frame->OnDateChange);
    frame->OnDateChange = nullptr;
    frame->SetDate(cell->EditorDate());
    frame->OnDateChange = handler;
  } else if (auto* frame = qobject_cast<TSmartListDateTimeFrame*>(editor)) {
    const TOnDateTimeChange handler = std::move(frame->OnDateChange);
    frame->OnDateChange = nullptr;
    frame->SetDate(cell->EditorDate());
    frame->OnDateChange = handler;
  }
}
