// TSelectResultFrame: the order of the shown rows, the selection and the
// check marks.
#include "gui/framework/lists/SelectResultFrame.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/DbValueCompare.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "foundation/TextOrder.h"
#include "gui/framework/lists/internal/SelectResultModel.h"
#include "gui/framework/windows/WaitCursor.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

namespace {

// A sort key read once per row from the stored text of the sort column, so a
// sort of many rows parses every cell once; keys order as CompareDbValues
// orders the texts.
enum class TKeyKind { None, Integer, Number, Date, Text };

struct TRowKey {
  TSelectRecord* Record = nullptr;
  std::int64_t Integer = 0;
  double Number = 0;
  std::u16string_view Text;    // dates
  std::u32string_view Order;   // texts: the sort key of the text
};

TKeyKind KindOfType(int type)
{
  switch (type) {
  case 1: case 2: case 3: return TKeyKind::Integer;
  case 4: case 5: case 7: case 9: return TKeyKind::Number;
  case 8: return TKeyKind::Date;
  case 6: case 10: case 12: return TKeyKind::Text;
  default: return TKeyKind::None;
  }
}

// The stored text of the empty date, which a shown cell has already emptied.
const QString ZeroDateText = QStringLiteral("1899-12-30");

std::u16string_view TextView(const QString& text)
{
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

double NumberKey(int type, const QString& text)
{
  double value = type == 7 ? DbStrToDateTime(text) : type == 9 ? DbStrToTime(text) : DbStrToFloat(text);
  return std::isnan(value) ? 0.0 : value;
}

// Negative, 0 or positive, as CompareDbValues.
int CompareKeys(const TRowKey& a, const TRowKey& b, TKeyKind kind)
{
  switch (kind) {
  case TKeyKind::Integer: return a.Integer < b.Integer ? -1 : a.Integer > b.Integer ? 1 : 0;
  case TKeyKind::Number: return a.Number < b.Number ? -1 : a.Number > b.Number ? 1 : 0;
  case TKeyKind::Date:
    // Stored dates have one length; the empty date comes first.
    if (a.Text.empty() || b.Text.empty()) return a.Text.empty() == b.Text.empty() ? 0 : a.Text.empty() ? -1 : 1;
    return a.Text.compare(b.Text);
  case TKeyKind::Text: return a.Order.compare(b.Order);
  case TKeyKind::None: return 0;
  }
  return 0;
}

}  // namespace

// ---- Sorting ---------------------------------------------------------------

void TSelectResultFrame::SetSortColumn(std::int32_t columnId)
{
  TWaitCursor wait;
  if (!FLocalSort) {
    if (columnId != FSortColumn && FQuery != nullptr) {
      FQuery->SetOrderByColumn(static_cast<std::uint32_t>(columnId));
      Refresh(false);
    } else if (columnId == FSortColumn) {
      FAscending = !FAscending;
    }
    return;
  }
  if (columnId == FSortColumn) {
    FAscending = !FAscending;
  } else {
    FSortColumn = columnId;
    FSortIndex = Result() != nullptr ? Result()->IndexOfColumn(columnId) : -1;
    FAscending = true;
  }
  FSortChosen = true;
  ApplySortState(true);
}

void TSelectResultFrame::SetSort(std::int32_t columnId, bool ascending)
{
  if (!FLocalSort) return;
  TWaitCursor wait;
  FSortColumn = columnId;
  FSortIndex = Result() != nullptr ? Result()->IndexOfColumn(columnId) : -1;
  FAscending = ascending;
  FSortChosen = true;
  ApplySortState(true);
}

void TSelectResultFrame::ApplySortState(bool scrollToSelection)
{
  SortRows();
  if (scrollToSelection) {
    const auto ranges = SelectedRowRanges();
    if (!ranges.empty()) ScrollToRow(ranges.front().first);
  }
  NumberRows();
  ShowSortIndicator();
  FModel->RepaintAll();
}

void TSelectResultFrame::ShowSortIndicator()
{
  QHeaderView* header = List->horizontalHeader();
  const auto found = std::find(FColumnIds.begin(), FColumnIds.end(), FSortColumn);
  // Only an order the frame made is marked: rows the query returns keep the
  // store's order whatever column the query names.
  const bool shown = FLocalSort && FSortColumn != 0 && FSortIndex >= 0 && found != FColumnIds.end();
  header->setSortIndicatorShown(shown);
  if (shown)
    header->setSortIndicator(static_cast<int>(found - FColumnIds.begin()),
                             FAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TSelectResultFrame::SortRows()
{
  if (FLoading || !FLocalSort || FSortColumn == 0 || FSortIndex < 0 || FRows.empty()) return;
  FFetchSuspended = true;
  DoBeforeSort();
  QuickSort(0, static_cast<int>(FRows.size()) - 1);
  DoAfterSort();
  FFetchSuspended = false;
}

void TSelectResultFrame::QuickSort(int low, int high)
{
  low = std::max(low, 0);
  high = std::min(high, static_cast<int>(FRows.size()) - 1);
  if (low >= high || Result() == nullptr || FSortIndex < 0) return;
  // The selection and the focus follow the records.
  std::vector<TSelectRecord*> selected;
  for (const auto& [first, last] : SelectedRowRanges())
    for (int row = first; row <= last; ++row) selected.push_back(FRows[static_cast<std::size_t>(row)]);
  const QModelIndex current = List->selectionModel()->currentIndex();
  TSelectRecord* currentRecord = current.isValid() ? GetRecord(current.row()) : nullptr;

  const auto begin = FRows.begin() + low;
  const auto end = FRows.begin() + high + 1;
  if (FOnCompareRecords) {
    std::sort(begin, end, [this](TSelectRecord* a, TSelectRecord* b) {
      int result = 0;
      CompareRecords(a, result, b);
      return result < 0;
    });
  } else {
    const TKeyKind kind = KindOfType(Result()->GetColumnType(static_cast<unsigned>(FSortIndex)));
    if (kind == TKeyKind::None) return;  // every pair compares equal
    const int type = Result()->GetColumnType(static_cast<unsigned>(FSortIndex));
    std::vector<TRowKey> keys;
    keys.reserve(static_cast<std::size_t>(high - low + 1));
    // The keys' views point into these texts; read without making cell objects.
    std::vector<QString> texts;
    texts.reserve(keys.capacity());
    TTextSortKeys order;
    if (kind == TKeyKind::Text) order.Reserve(keys.capacity(), 16);
    for (auto it = begin; it != end; ++it) {
      const QString& text = texts.emplace_back((*it)->GetValue(static_cast<unsigned>(FSortIndex)));
      TRowKey key;
      key.Record = *it;
      if (kind == TKeyKind::Integer) key.Integer = SafeStrToInt64(text);
      else if (kind == TKeyKind::Number) key.Number = NumberKey(type, text);
      else if (kind == TKeyKind::Text) order.Add(text);
      else if (text == ZeroDateText) key.Text = {};  // not yet shown: still stored
      else key.Text = TextView(text);
      keys.push_back(key);
    }
    // The order keys are viewed once all are in their buffer.
    if (kind == TKeyKind::Text)
      for (std::size_t i = 0; i < keys.size(); ++i) keys[i].Order = order.Key(i);
    const int sign = FAscending ? 1 : -1;
    std::sort(keys.begin(), keys.end(),
              [kind, sign](const TRowKey& a, const TRowKey& b) { return sign * CompareKeys(a, b, kind) < 0; });
    for (std::size_t i = 0; i < keys.size(); ++i) *(begin + static_cast<std::ptrdiff_t>(i)) = keys[i].Record;
  }
  RestoreSelection(selected, currentRecord);
}

void TSelectResultFrame::CompareRecords(TSelectRecord* a, int& result, TSelectRecord* b) const
{
  result = 0;
  const TSelectResult* selectResult = Result();
  if (FLoading || !FLocalSort || FSortColumn == 0 || a == b || FSortIndex < 0 || selectResult == nullptr) return;
  if (FOnCompareRecords) {
    FOnCompareRecords(a, b, result);
  } else {
    result = CompareDbValues(a->GetValue(static_cast<unsigned>(FSortIndex)), b->GetValue(static_cast<unsigned>(FSortIndex)),
                             selectResult->GetColumnType(static_cast<unsigned>(FSortIndex)));
  }
  if (!FAscending) result = -result;
}

void TSelectResultFrame::DoBeforeSort()
{
  if (FOnBeforeSort) FOnBeforeSort(this);
}

void TSelectResultFrame::DoAfterSort()
{
  if (FOnAfterSort) FOnAfterSort(this);
}

// ---- Selection ---------------------------------------------------------------

std::vector<std::pair<int, int>> TSelectResultFrame::SelectedRowRanges() const
{
  std::vector<std::pair<int, int>> ranges;
  for (const QItemSelectionRange& range : List->selectionModel()->selection())
    if (range.isValid()) ranges.emplace_back(range.top(), range.bottom());
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& range : ranges) {
    if (!merged.empty() && range.first <= merged.back().second + 1)
      merged.back().second = std::max(merged.back().second, range.second);
    else
      merged.push_back(range);
  }
  return merged;
}

int TSelectResultFrame::GetSelectedCount() const
{
  int count = 0;
  for (const auto& [first, last] : SelectedRowRanges()) count += last - first + 1;
  return count;
}

TSelectRecord* TSelectResultFrame::GetSelectedRecord(int n) const
{
  if (n < 0) return nullptr;
  for (const auto& [first, last] : SelectedRowRanges()) {
    if (n <= last - first) return GetRecord(first + n);
    n -= last - first + 1;
  }
  return nullptr;
}

std::int32_t TSelectResultFrame::GetSelectedId(int n) const
{
  return RecordId(GetSelectedRecord(n));
}

TSelectRecord* TSelectResultFrame::GetRecord(int row) const
{
  return row >= 0 && row < static_cast<int>(FRows.size()) ? FRows[static_cast<std::size_t>(row)] : nullptr;
}

int TSelectResultFrame::IndexOfRecord(const TSelectRecord* record) const
{
  if (record == nullptr) return -1;
  const auto found = std::find(FRows.begin(), FRows.end(), record);
  return found == FRows.end() ? -1 : static_cast<int>(found - FRows.begin());
}

int TSelectResultFrame::FindRowById(std::int32_t id) const
{
  const TSelectResult* result = Result();
  if (result == nullptr || FIdColumn == 0) return -1;
  const int position = result->IndexOfColumn(FIdColumn);
  if (position < 0) return -1;
  for (std::size_t row = 0; row < FRows.size(); ++row) {
    const TSelectRecord* record = FRows[row];
    if (position < record->Count() &&
        static_cast<std::uint32_t>(SafeStrToInt(record->GetValue(static_cast<unsigned>(position)))) ==
            static_cast<std::uint32_t>(id))
      return static_cast<int>(row);
  }
  return -1;
}

void TSelectResultFrame::SetRowSelected(int row, bool selected)
{
  const QModelIndex index = FModel->index(row, 0);
  if (!index.isValid()) return;
  List->selectionModel()->select(index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                            QItemSelectionModel::Rows);
}

void TSelectResultFrame::MakeCurrentRow(int row)
{
  const QModelIndex index = FModel->index(row, 0);
  if (index.isValid()) List->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void TSelectResultFrame::ScrollToRow(int row)
{
  const QModelIndex index = FModel->index(row, 0);
  if (index.isValid()) List->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TSelectResultFrame::RestoreSelection(const std::vector<TSelectRecord*>& selected, TSelectRecord* current)
{
  QItemSelection selection;
  if (!selected.empty() && FModel->columnCount() > 0) {
    const std::unordered_set<const TSelectRecord*> wanted(selected.begin(), selected.end());
    const int lastColumn = FModel->columnCount() - 1;
    int start = -1;
    for (int row = 0; row <= static_cast<int>(FRows.size()); ++row) {
      const bool in = row < static_cast<int>(FRows.size()) && wanted.count(FRows[static_cast<std::size_t>(row)]) > 0;
      if (in && start < 0) start = row;
      if (!in && start >= 0) {
        selection.select(FModel->index(start, 0), FModel->index(row - 1, lastColumn));
        start = -1;
      }
    }
  }
  QItemSelectionModel* model = List->selectionModel();
  const int row = IndexOfRecord(current);
  if (row >= 0) model->setCurrentIndex(FModel->index(row, 0), QItemSelectionModel::NoUpdate);
  model->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TSelectResultFrame::SelectAll()
{
  List->selectAll();
}

void TSelectResultFrame::ClearSelection()
{
  List->selectionModel()->clearSelection();
}

void TSelectResultFrame::DeselectAll()
{
  if (GetSelectedCount() == 0) return;
  FFetchSuspended = true;
  List->selectionModel()->clearSelection();
  FFetchSuspended = false;
}

void TSelectResultFrame::SelectRow(int row)
{
  if (GetRecord(row) == nullptr) return;
  QItemSelectionModel* model = List->selectionModel();
  const QModelIndex index = FModel->index(row, 0);
  model->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ScrollToRow(row);
}

void TSelectResultFrame::SelectRecord(TSelectRecord* record)
{
  SelectRow(IndexOfRecord(record));
}

void TSelectResultFrame::SelectRowById(std::int32_t id)
{
  const int row = FindRowById(id);
  if (row >= 0) SelectRow(row);
}

void TSelectResultFrame::AddToSelectionById(std::int32_t id)
{
  AddRowToSelection(FindRowById(id));
}

void TSelectResultFrame::AddToSelection(TSelectRecord* record)
{
  AddRowToSelection(IndexOfRecord(record));
}

void TSelectResultFrame::AddRowToSelection(int row)
{
  if (GetRecord(row) != nullptr) SetRowSelected(row, true);
}

void TSelectResultFrame::SwapRecords(TSelectRecord* a, TSelectRecord* b)
{
  SwapRows(IndexOfRecord(a), IndexOfRecord(b));
}

void TSelectResultFrame::SwapRows(int i, int j)
{
  if (GetRecord(i) == nullptr || GetRecord(j) == nullptr) return;
  const bool selectedI = IsRowSelected(i);
  const bool selectedJ = IsRowSelected(j);
  std::swap(FRows[static_cast<std::size_t>(i)], FRows[static_cast<std::size_t>(j)]);
  if (selectedI != selectedJ) {
    SetRowSelected(i, selectedJ);
    SetRowSelected(j, selectedI);
  }
  FModel->RepaintAll();
}

bool TSelectResultFrame::IsRowSelected(int row) const
{
  if (GetRecord(row) == nullptr) return false;
  return List->selectionModel()->isRowSelected(row, {});
}

bool TSelectResultFrame::IsRecordSelected(TSelectRecord* record) const
{
  return IsRowSelected(IndexOfRecord(record));
}

// ---- Check marks -------------------------------------------------------------

int TSelectResultFrame::GetCheckedCount() const
{
  return static_cast<int>(std::count_if(FRows.begin(), FRows.end(), [](const TSelectRecord* r) { return r->Checked; }));
}

TSelectRecord* TSelectResultFrame::GetCheckedRecord(int n) const
{
  if (n < 0) return nullptr;
  for (TSelectRecord* record : FRows)
    if (record->Checked && n-- == 0) return record;
  return nullptr;
}

std::int32_t TSelectResultFrame::GetCheckedId(int n) const
{
  return RecordId(GetCheckedRecord(n));
}

void TSelectResultFrame::SetAllChecked(bool value)
{
  if (!FCheckBoxes) return;
  for (TSelectRecord* record : FRows) record->Checked = value;
  FModel->RepaintAll();
}

bool TSelectResultFrame::IsRowChecked(int row) const
{
  const TSelectRecord* record = GetRecord(row);
  return record != nullptr && record->Checked;
}

bool TSelectResultFrame::IsRecordChecked(TSelectRecord* record) const
{
  return record != nullptr && record->Checked;
}
