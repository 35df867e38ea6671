// The columns of the editable grid, the header check box of the check
// column, and the owner-defined row buttons.
#include "gui/framework/grid/SmartListView.h"

#include "gui/framework/grid/SmartListMultiSelWnd.h"
#include "platform/Exception.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QScrollBar>

namespace {

// The header check box: shows none, some or every row checked; a click makes
// it checked unless it was, so that it checks or unchecks every row.
class THeaderCheckBox : public QCheckBox {
public:
  using QCheckBox::QCheckBox;

protected:
  // Qt's own order for a tristate box includes the partial state, which here should come from
  // counting the rows and not from a click.
  void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

}  // namespace

// --- TSmartListUserActions ---

TSmartListUserAction* TSmartListUserActions::Add()
{
  // The vector owns the actions through pointers, so the address returned stays valid while
  // further actions are added.
  FItems.push_back(std::make_unique<TSmartListUserAction>(this));
  return FItems.back().get();
}

void TSmartListUserActions::Delete(TSmartListUserAction* AAction)
{
  for (auto it = FItems.begin(); it != FItems.end(); ++it) {
    if (it->get() == AAction) {
      FItems.erase(it);
      return;
    }
  }
}

TSmartListUserAction* TSmartListUserActions::Items(int index) const
{
  if (index < 0 || index >= Count()) throw ERangeError(QStringLiteral("Action index out of bounds (%1)").arg(index));
  return FItems[static_cast<std::size_t>(index)].get();
}

// --- TSmartListColumn ---

TSmartListColumn::TSmartListColumn(TSmartListColumns* AColumns)
  : FColumns(AColumns)
{
}

// The header viewport is the box's Qt parent, but the box must go with its column, because its
// click handler holds a pointer to this column.
TSmartListColumn::~TSmartListColumn() { delete FCheckBox; }

int TSmartListColumn::GetIndex() const { return FColumns->GetColumnIndex(this); }

void TSmartListColumn::SetCaption(const QString& value)
{
  if (FDataType == dtCheck) return;
  FCaption = value;
  // Negative while the column is not in the collection, when the header has no section to refresh.
  const int index = Index();
  if (index >= 0) emit FColumns->List()->model()->headerDataChanged(Qt::Horizontal, index, index);
}

void TSmartListColumn::SetAlignment(Qt::Alignment value)
{
  FAlignment = value;
  const int index = Index();
  if (index < 0) return;
  emit FColumns->List()->model()->headerDataChanged(Qt::Horizontal, index, index);
  FColumns->List()->viewport()->update();
}

void TSmartListColumn::SetWidth(int value)
{
  FWidth = value;
  const int index = Index();
  // An equal size is not set again, so a width the header already has does not go back to it.
  if (index >= 0 && FColumns->List()->horizontalHeader()->sectionSize(index) != value)
    FColumns->List()->horizontalHeader()->resizeSection(index, value);
  PositionCheckBox();
}

bool TSmartListColumn::GetIsInView() const
{
  const TSmartListView* list = FColumns->List();
  // The scroll bar's value is treated as pixels, the same unit as the column widths.
  const int position = list->horizontalScrollBar()->value();
  const int left = Left();
  return left >= position && left + FWidth <= list->viewport()->width() + position;
}

int TSmartListColumn::GetLeft() const
{
  int left = 0;
  for (int i = 0; i < FColumns->Count(); ++i) {
    const TSmartListColumn* column = FColumns->Columns(i);
    if (column == this) break;
    left += column->Width();
  }
  return left;
}

void TSmartListColumn::ScrollIntoView()
{
  if (GetIsInView()) return;
  TSmartListView* list = FColumns->List();
  QScrollBar* bar = list->horizontalScrollBar();
  const int left = Left();
  // A column left of the view is aligned with its left edge, any other with its right edge. With
  // left 350, width 80 and a viewport of 300 the bar goes to 130, and the view then covers 130 to
  // 430.
  bar->setValue(left < bar->value() ? left : left + FWidth - list->viewport()->width());
}

void TSmartListColumn::SetDataType(TDataType value)
{
  FDataType = value;
  // A bit set is chosen in the multi-selection window and not typed, so the column gives up its
  // inline editor and takes that window as its dialog.
  if (value == dtBitSet) {
    TSmartListView* list = FColumns->List();
    Editable = false;
    EditDialog = list->MultiSelWnd();
    EditButtonPicture = list->EditPicture;
  }
  SetupCheckBox();
}

void TSmartListColumn::DoCheckChanged()
{
  if (!FCheckBox) return;
  TSmartListView* list = FColumns->List();
  // Counting the rows at each change of a batch would be wasted work, so the box is only marked as
  // stale.
  if (list->UnderUpdate()) {
    list->FCheckBoxStale = true;
    return;
  }
  const TSmartListItems* items = list->Items();
  // OnCheckBoxClick returns while this is set, so showing the count cannot check or uncheck rows.
  FClearingCheckBox = true;
  const int checked = items->CheckedCount();
  // Zero is tested first, so a list without rows shows unchecked although 0 also equals its count.
  // With 2 of 5 rows checked the box is partial.
  FCheckBox->setCheckState(checked == 0                ? Qt::Unchecked
                           : checked == items->Count() ? Qt::Checked
                                                       : Qt::PartiallyChecked);
  FClearingCheckBox = false;
}

void TSmartListColumn::SetupCheckBox()
{
  // The box is built anew at each call, so a change of type also removes one that no longer
  // belongs.
  delete FCheckBox;
  FCheckBox = nullptr;
  TSmartListView* list = FColumns->List();
  if (FDataType != dtCheck || !list->ShowColumnHeaders() || !list->AllowMultiCheck() || Index() < 0) return;
  FCheckBox = new THeaderCheckBox(list->horizontalHeader()->viewport());
  FCheckBox->setObjectName(QStringLiteral("HeaderCheckBox"));
  FCheckBox->setTristate(true);
  FCheckBox->setFocusPolicy(Qt::NoFocus);
  const int side = FCheckBox->sizeHint().height();
  FCheckBox->resize(side, side);
  QObject::connect(FCheckBox, &QCheckBox::clicked, list, [this] { OnCheckBoxClick(); });
  FCheckBox->show();
  PositionCheckBox();
  DoCheckChanged();
}

void TSmartListColumn::PositionCheckBox()
{
  if (!FCheckBox) return;
  const QHeaderView* header = FColumns->List()->horizontalHeader();
  const int index = Index();
  // Relative to the header's viewport, which is the box's parent, so horizontal scrolling is
  // already included. A section at 100 that is 40 wide puts a box of 16 at 112.
  const int left = header->sectionViewportPosition(index);
  FCheckBox->move(left + (header->sectionSize(index) - FCheckBox->width()) / 2,
                  (header->height() - FCheckBox->height()) / 2);
}

void TSmartListColumn::OnCheckBoxClick()
{
  TSmartListView* list = FColumns->List();
  if (FClearingCheckBox || !list->AllowMultiCheck() || !FCheckBox) return;
  const bool state = FCheckBox->checkState() == Qt::Checked;
  const int index = Index();
  for (int i = 0; i < list->Items()->Count(); ++i) {
    TSmartListItem* item = list->Items()->Items(i);
    // Stores and shows the state without the cell's click handler, which would recount the header
    // box for each row. OnMultiCheck then reports the whole change once.
    item->StoreValue(index, VarBool(state));
    item->Cells(index)->DoCheckChanged(state);
    list->CellChanged(item, index);
  }
  if (list->OnMultiCheck) list->OnMultiCheck(this);
}

void TSmartListColumn::Delete() { FColumns->Delete(this); }

// --- TSmartListColumns ---

TSmartListColumns::TSmartListColumns(TSmartListView* AList)
  : FList(AList)
{
}

TSmartListColumns::~TSmartListColumns() = default;

int TSmartListColumns::GetCount() const { return static_cast<int>(FColumns.size()); }

TSmartListColumn* TSmartListColumns::GetColumns(int index) const
{
  if (index < 0 || index >= Count()) throw ERangeError(QStringLiteral("Column index out of bounds (%1)").arg(index));
  return FColumns[static_cast<std::size_t>(index)].get();
}

int TSmartListColumns::GetTotalWidth() const
{
  int width = 0;
  for (const auto& column : FColumns) width += column->Width();
  return width;
}

int TSmartListColumns::GetColumnIndex(const TSmartListColumn* AColumn) const
{
  for (std::size_t i = 0; i < FColumns.size(); ++i)
    if (FColumns[i].get() == AColumn) return static_cast<int>(i);
  // Callers of Index() rely on -1 to recognise a column that is not in the collection.
  return -1;
}

int TSmartListColumns::GetHeaderHeight() const
{
  return FList->ShowColumnHeaders() ? FList->horizontalHeader()->height() : 0;
}

TSmartListColumn* TSmartListColumns::GetCheckColumn() const
{
  for (const auto& column : FColumns)
    if (column->DataType() == dtCheck) return column.get();
  return nullptr;
}

TSmartListColumn* TSmartListColumns::Add()
{
  // The editor is closed and the list warned before the vectors change; ColumnsChanged closes the
  // pair. In between, each item gains one value and one cell, so that both stay in step with the
  // column indexes.
  FList->CloseEditor();
  FList->ColumnsChanging();
  FColumns.push_back(std::make_unique<TSmartListColumn>(this));
  TSmartListColumn* column = FColumns.back().get();
  TSmartListItems* items = FList->Items();
  for (int i = 0; i < items->Count(); ++i) {
    TSmartListItem* item = items->Items(i);
    item->FValues.emplace_back();
    item->FCells.push_back(std::make_unique<TSmartListCell>(item, column));
    TSmartListCell* cell = item->FCells.back().get();
    // Chooses the editor kind that DoValueChanged then fills, so the two cannot change places.
    cell->CreateControl();
    cell->DoValueChanged();
  }
  FList->ColumnsChanged();
  // Waits until ColumnsChanged has run, since the box is placed over the new column's header
  // section.
  column->SetupCheckBox();
  return column;
}

void TSmartListColumns::Delete(TSmartListColumn* AColumn)
{
  const int index = GetColumnIndex(AColumn);
  if (index < 0) return;
  FList->CloseEditor();
  FList->ColumnsChanging();
  TSmartListItems* items = FList->Items();
  bool selectionGone = false;
  for (int i = 0; i < items->Count(); ++i) {
    TSmartListItem* item = items->Items(i);
    TSmartListCell* cell = item->FCells[static_cast<std::size_t>(index)].get();
    // Pointers to the cell are dropped before the erase below destroys it.
    if (items->FLastEditedCell == cell) items->FLastEditedCell = nullptr;
    if (item->FSelectedCell == cell) {
      item->FSelectedCell = nullptr;
      selectionGone = true;
    }
    item->FValues.erase(item->FValues.begin() + index);
    item->FCells.erase(item->FCells.begin() + index);
  }
  // The column goes after its cells, which hold a pointer to it.
  FColumns.erase(FColumns.begin() + index);
  FList->ColumnsChanged();
  // Reported after the columns are consistent again, and once, however many rows had their
  // selected cell here.
  if (selectionGone && FList->OnSelectionChanged) FList->OnSelectionChanged(FList);
}

void TSmartListColumns::Clear()
{
  // Comes before the columns are destroyed, because cells refer to their columns.
  FList->Clear();
  FList->ColumnsChanging();
  FColumns.clear();
  FList->ColumnsChanged();
}
