/*
 * Shows the result of a query in a table view, with filters, search, sums and texts formatted for
 * display. The query owns the result; FRows only points at its records, so the rows are emptied
 * before the query runs again. LoadResult is the centre: it drops the texts made so far, rebuilds
 * columns and rows, restores sort and widths, then tells the owner. Cell texts are mostly made on
 * demand, and FFormatted notes which records have theirs. Resizes are gathered by a timer, and an
 * event filter turns keys and clicks into the owner's events.
 */
#include "gui/framework/lists/SelectResultFrame.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/DateTimeText.h"
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "gui/framework/lists/ListFilter.h"
#include "gui/framework/lists/ListHeaderMultifilterWnd.h"
#include "gui/framework/lists/ListSearch.h"
#include "gui/framework/lists/internal/ColumnTypes.h"
#include "gui/framework/lists/internal/SelectResultModel.h"
#include "gui/framework/windows/WaitCursor.h"

#include <QStringList>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// Only currency is set to the right; other numbers, dates and ctText are centred, and types not
// listed, ctLongText among them, stay at the left.
TColumnAlignment AlignmentOfType(int type)
{
  switch (type) {
  case ctBoolean:
  case ctInteger:
  case ctUnsigned:
  case ctDouble:
  case ctDateTime:
  case ctDate:
  case ctTime:
  case ctText:
    return TColumnAlignment::taCenter;
  case ctCurrency:
    return TColumnAlignment::taRightJustify;
  default:
    return TColumnAlignment::taLeftJustify;
  }
}

// The width of a 3-D border edge, as the platform's metric gives it.
constexpr int BorderEdgeWidth = 2;

}  // namespace

// CreateComponents must come before ConnectEvents, which connects to the widgets and the selection
// model made there.
TSelectResultFrame::TSelectResultFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("SelectResultFrame"));
  FSumColumns.Include(0);
  FSearch = std::make_unique<TListSearch>(this);
  CreateComponents();
  ConnectEvents();
}

TSelectResultFrame::~TSelectResultFrame()
{
  // The view must not ask the model for rows while the frame goes.
  List->setModel(nullptr);
  // The list of filters is emptied before any of them goes, so nothing a
  // window's end sets off walks a freed one.
  std::vector<TListFilter*> filters;
  filters.swap(FFilters);
  for (TListFilter* filter : filters) DetachFilter(filter);
  FSumCells.clear();
  // The search object belongs to this frame and goes with it, so the search frame's FSearch is set
  // to null here.
  if (FSearchFrame != nullptr) FSearchFrame->FSearch = nullptr;
}

void TSelectResultFrame::CreateComponents()
{
  List = new QTableView(this);
  List->setObjectName(QStringLiteral("List"));
  // The frame takes no focus of its own: Tab and Shift+Tab step onto the
  // list and off it again, and focusing the frame focuses the list.
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(List);
  FModel = new TSelectResultModel(this);
  List->setModel(FModel);
  List->setItemDelegate(new TSelectResultDelegate(this));
  List->setSelectionBehavior(QAbstractItemView::SelectRows);
  List->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List->setShowGrid(true);
  List->setWordWrap(false);
  List->setTabKeyNavigation(false);
  // The view must not sort by itself: a click on a header goes through ListColumnClick, and the
  // order of FRows is the order shown.
  List->setSortingEnabled(false);
  List->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  List->verticalHeader()->hide();
  // Uniform row heights: the view never measures rows.
  List->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  List->verticalHeader()->setDefaultSectionSize(List->fontMetrics().height() + 6);
  List->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  List->horizontalHeader()->setStretchLastSection(false);
  List->horizontalHeader()->setSortIndicatorShown(false);
  List->horizontalHeader()->setHighlightSections(false);
  // Both objects are watched because the list receives the keys while its viewport receives the
  // mouse.
  List->installEventFilter(this);
  List->viewport()->installEventFilter(this);

  SumPanel = new QFrame(this);
  SumPanel->setObjectName(QStringLiteral("SumPanel"));
  SumPanel->setFixedHeight(19);
  SumPanel->setFrameShape(QFrame::StyledPanel);
  SumPanel->hide();
  SumCaption = new QLabel(SumPanel);
  SumCaption->setObjectName(QStringLiteral("SumCaption"));
  SumCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SumCaption->setContentsMargins(4, 0, 4, 0);
  SumCaption->hide();

  LFilteredOut = new QLabel(List->viewport());
  LFilteredOut->setObjectName(QStringLiteral("LFilteredOut"));
  LFilteredOut->setAlignment(Qt::AlignCenter);
  LFilteredOut->setWordWrap(true);
  LFilteredOut->setMargin(8);
  LFilteredOut->hide();
  // The layout sits on the viewport itself, so the note stays centred over the rows whatever the
  // list's size.
  auto* noteLayout = new QVBoxLayout(List->viewport());
  noteLayout->addWidget(LFilteredOut, 0, Qt::AlignCenter);

  ResizeTimer = new QTimer(this);
  ResizeTimer->setObjectName(QStringLiteral("ResizeTimer"));
  ResizeTimer->setInterval(400);
  ResizeTimer->setSingleShot(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(List, 1);
  layout->addWidget(SumPanel);
}

void TSelectResultFrame::ConnectEvents()
{
  connect(ResizeTimer, &QTimer::timeout, this, &TSelectResultFrame::ResizeTimerTimer);
  // A view gets a new selection model with setModel, so this connection holds only for the model
  // set in CreateComponents; setting another one later would need it made again.
  connect(List->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection&, const QItemSelection&) { ListSelectItem(); });
  connect(List->horizontalHeader(), &QHeaderView::sectionClicked, this, &TSelectResultFrame::ListColumnClick);
  // The header filters' buttons and the sum cells follow the columns.
  const auto follow = [this] {
    PositionHeaderFilters();
    UpdateSumPanel();
  };
  connect(List->horizontalHeader(), &QHeaderView::sectionResized, this, follow);
  connect(List->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
}

// Null without a query or before there is a result, so callers have to test it.
TSelectResult* TSelectResultFrame::Result() const
{
  return FQuery != nullptr ? FQuery->Result.get() : nullptr;
}

// Takes a position in the result, not a column of the view, and needs a result to be there.
// FHiddenColumns is asked first, so an id column listed there stays hidden even when FShowIdColumn
// is set.
bool TSelectResultFrame::IsShownColumn(int resultColumn) const
{
  const TSelectResult* result = Result();
  const std::int32_t id = result->GetColumnSymbol(static_cast<unsigned>(resultColumn));
  if (FHiddenColumns.Contains(static_cast<unsigned>(id))) return false;
  return !(id == FIdColumn && !FShowIdColumn);
}

// A column has three numbers: its place in the view, its id, and its position in the result. With
// result ids 5, 9 and 12 and 9 hidden, FColumnIds is 5, 12; view column 1 gives id 12 and so
// position 2. Gives -1 when there is no result or no such view column.
int TSelectResultFrame::ResultColumnOf(int column) const
{
  const TSelectResult* result = Result();
  if (result == nullptr || column < 0 || column >= static_cast<int>(FColumnIds.size())) return -1;
  return result->IndexOfColumn(FColumnIds[static_cast<std::size_t>(column)]);
}

// ---- Display texts -------------------------------------------------------

QString TSelectResultFrame::FormatNumber(const QString& stored, int decimals) const
{
  const double value = DbStrToFloat(stored);
  // A negative count means as many decimals as the stored text has: "12.50" has its point at 2 and
  // a size of 5, so 5 - 2 - 1 = 2; "7" has no point and gets 0.
  if (decimals < 0) {
    const qsizetype point = stored.indexOf(u'.');
    decimals = point < 0 ? 0 : static_cast<int>(stored.size() - point - 1);
  }
  return QString::fromUtf8(FloatToDisplayStr(value, decimals, true, false));
}

// Makes the text without touching the record, so FormatField and ExportCellText share it. An empty
// return means that the stored value is to be shown as it is, except when noDate is set: then the
// cell shows nothing. The shownIndex counts shown columns only and matters just for numbers, where
// it picks the entry in FDecimals.
QString TSelectResultFrame::DisplayTextOf(const QString& value, int columnType, int shownIndex, bool& noDate) const
{
  const TFormatSettings& settings = TFormatSettings::Current();
  noDate = false;
  switch (columnType) {
  case ctLongText:
    return QString(value).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  case ctDouble:
  case ctCurrency:
    // A number cell without a value (a row that has no figure there) shows
    // nothing rather than 0.
    if (value.isEmpty()) return QString();
    // FDecimals is used only while it has exactly one entry for each shown column; with any other
    // size the number appears as stored.
    if (FDecimals.size() == static_cast<std::size_t>(GetExportColumnCount()) && shownIndex >= 0)
      return FormatNumber(value, FDecimals[static_cast<std::size_t>(shownIndex)]);
    return QString();
  case ctDate: {
    const TDateTime date = DbStrToDate(value);
    noDate = date == 0;
    return noDate ? QString() : FormatDateTime(settings.ShortDateFormat, date);
  }
  case ctDateTime: {
    const TDateTime moment = DbStrToDateTime(value);
    noDate = moment == 0;
    return noDate ? QString() : DateTimeToStr(moment);
  }
  case ctTime: {
    const TDateTime time = DbStrToTime(value);
    noDate = time == 0;
    return noDate ? QString() : FormatDateTime(settings.LongTimeFormat, time);
  }
  case ctBoolean:
    return BoolToDisplayStr(SafeStrToInt(value) != 0);
  default:
    return QString();
  }
}

// Writes the outcome into the record. For an empty date the stored Value itself is cleared, since
// CellText would otherwise fall back to it. Other empty texts leave DisplayText alone, so a number
// put there by NumberRows survives for an id column of type ctInteger. Long texts and Booleans are
// set even when empty.
void TSelectResultFrame::FormatField(TSelectField* field, int columnType, int shownIndex)
{
  bool noDate = false;
  QString text = DisplayTextOf(field->Value, columnType, shownIndex, noDate);
  // An empty date shows nothing.
  if (noDate) field->Value.clear();
  else if (!text.isEmpty() || columnType == ctLongText || columnType == ctBoolean) field->DisplayText = std::move(text);
}

QString TSelectResultFrame::ExportCellText(TSelectRecord* record, int columnPosition)
{
  if (record == nullptr) return {};
  // A row the list has shown, or any row of a list that formats cells or
  // makes texts its own way, has its texts made, so a file holds what the
  // list shows; the others are read from the result's compact cells without
  // making them (which would unpack every row).
  if (FOnFormatCell || FOnCellText || FFormatted.contains(record)) return CellText(record, columnPosition);
  if (columnPosition < 0 || columnPosition >= record->Count()) return {};
  const QString value = record->GetValue(static_cast<unsigned>(columnPosition));
  if (!IsShownColumn(columnPosition)) return value;
  const TSelectResult* result = Result();
  const int type = result->GetColumnType(static_cast<unsigned>(columnPosition));
  // The count of shown columns before this one is needed for the decimals alone, so it is worked
  // out only for numbers. With position 0 hidden and 1 and 2 shown, position 2 gives 1.
  int shown = -1;
  if (type == ctDouble || type == ctCurrency) {
    shown = 0;
    for (int i = 0; i < columnPosition; ++i)
      if (IsShownColumn(i)) ++shown;
  }
  bool noDate = false;
  const QString text = DisplayTextOf(value, type, shown, noDate);
  // The two returns give what CellText would after FormatField: nothing for an empty date, the
  // stored value where no text was made.
  if (noDate) return {};
  return text.isEmpty() ? value : text;
}

// Makes the texts of one record once; the insert into FFormatted is both the test and the mark.
// The mark lasts until LoadResult, ClearItems or RemoveRecord drops it, so a value changed in
// between keeps its old text.
void TSelectResultFrame::FormatRecord(TSelectRecord* record)
{
  if (record == nullptr || !FFormatted.insert(record).second) return;
  TSelectResult* result = Result();
  int shown = 0;
  const int columns = std::min(result->GetColumnCount(), record->Count());
  for (int i = 0; i < columns; ++i) {
    if (!IsShownColumn(i)) continue;
    TSelectField* field = record->GetField(static_cast<unsigned>(i));
    FormatField(field, result->GetColumnType(static_cast<unsigned>(i)), shown);
    if (FOnCellText && field != nullptr) FOnCellText(this, field, result->GetColumnSymbol(static_cast<unsigned>(i)));
    // Counted for each shown column, even one without a field, so that the index stays in step
    // with FDecimals.
    ++shown;
  }
}

// Makes the texts of a single column for the whole result, for callers that need them before the
// rows are shown. The records are not entered in FFormatted, because their other cells are still
// to be made; FormatRecord later goes over this cell again. Records already in FFormatted are
// skipped.
void TSelectResultFrame::FormatColumnTexts(std::int32_t columnId)
{
  TSelectResult* result = Result();
  const int position = result != nullptr ? result->IndexOfColumn(columnId) : -1;
  if (position < 0 || !IsShownColumn(position) || !FFormattedColumns.insert(position).second) return;
  int shown = 0;
  for (int i = 0; i < position; ++i)
    if (IsShownColumn(i)) ++shown;
  const int type = result->GetColumnType(static_cast<unsigned>(position));
  for (int r = 0; r < result->GetRecordCount(); ++r) {
    TSelectRecord* record = result->GetRecord(static_cast<unsigned>(r));
    if (FFormatted.contains(record)) continue;
    if (TSelectField* field = record->GetField(static_cast<unsigned>(position))) {
      FormatField(field, type, shown);
      if (FOnCellText) FOnCellText(this, field, columnId);
    }
  }
}

// Asks the owner about each shown cell by record index. A refused cell keeps its stored value: the
// record is marked in FFormatted all the same, so FormatRecord returns at once and does not make
// the text after all.
void TSelectResultFrame::FormatRecordTexts()
{
  TSelectResult* result = Result();
  if (result == nullptr) return;
  const int columns = result->GetColumnCount();
  for (int r = 0; r < result->GetRecordCount(); ++r) {
    TSelectRecord* record = result->GetRecord(static_cast<unsigned>(r));
    if (!FFormatted.insert(record).second) continue;
    int shown = 0;
    for (int i = 0; i < columns && i < record->Count(); ++i) {
      if (!IsShownColumn(i)) continue;
      if (CanFormatCell(result, r, shown)) {
        TSelectField* field = record->GetField(static_cast<unsigned>(i));
        FormatField(field, result->GetColumnType(static_cast<unsigned>(i)), shown);
        if (FOnCellText && field != nullptr) FOnCellText(this, field, result->GetColumnSymbol(static_cast<unsigned>(i)));
      }
      // A refused cell is counted too, as the index handed to the owner and to FDecimals is the
      // place among the shown columns.
      ++shown;
    }
  }
}

// Without an event, or when the owner leaves the flag alone, the cell is formatted. The column
// passed on is the index among the shown columns, not the position in the result.
bool TSelectResultFrame::CanFormatCell(TSelectResult* result, int record, int column)
{
  bool format = true;
  if (FOnFormatCell) FOnFormatCell(this, result, record, column, format);
  return format;
}

// Makes the texts of the whole record on first use, then reads one cell. An empty DisplayText
// stands for "show the stored value". The position is that in the result.
QString TSelectResultFrame::CellText(TSelectRecord* record, int columnPosition)
{
  if (record == nullptr) return {};
  FormatRecord(record);
  const TSelectField* field = record->GetField(static_cast<unsigned>(columnPosition));
  if (field == nullptr) return {};
  return field->DisplayText.isEmpty() ? field->Value : field->DisplayText;
}

int TSelectResultFrame::GetExportColumnCount() const
{
  const TSelectResult* result = Result();
  if (result == nullptr) return 0;
  int count = 0;
  for (int i = 0; i < result->GetColumnCount(); ++i)
    if (IsShownColumn(i)) ++count;
  return count;
}

// ---- Loading ---------------------------------------------------------------

void TSelectResultFrame::LoadResult()
{
  TWaitCursor wait;
  TSelectResult* result = Result();
  // Both sets must go first: they hold record pointers and column positions of the earlier load,
  // and an entry left over would keep a new record from being formatted.
  FFormatted.clear();
  FFormattedColumns.clear();
  // With a format event the owner is asked about every cell by its record
  // index, which only a walk of the whole result knows cheaply.
  if (FOnFormatCell) FormatRecordTexts();
  SyncHeaderFilters();
  BindFilters();
  if (FSearchFrame != nullptr && FSearchEnabled && result != nullptr) FSearchFrame->FillColumns(*result, FHiddenColumns);
  if (FAutoAlign && result != nullptr) {
    std::vector<TColumnAlignment> alignments;
    for (int i = 0; i < result->GetColumnCount(); ++i)
      if (IsShownColumn(i)) alignments.push_back(AlignmentOfType(result->GetColumnType(static_cast<unsigned>(i))));
    SetColumnAlignments(alignments);
  }
  // The widths have to be read before RebuildColumns replaces FColumnIds and the view drops its
  // sections. They are put back below if the number of columns is the same; otherwise the saved
  // proportions are used, when their number fits.
  std::vector<int> oldWidths;
  for (int i = 0; i < static_cast<int>(FColumnIds.size()); ++i)
    oldWidths.push_back(List->horizontalHeader()->sectionSize(i));
  // While this is set, ListSelectItem computes no sums, since the rows they would be taken from
  // are being replaced.
  FLoading = true;
  FModel->BeginReset();
  try {
    FRows.clear();
    RebuildColumns();
    FilterRows();
    // A sort the user chose here stays while its column is in the result;
    // otherwise the query's order is the list's.
    FSortChosen = FSortChosen && FLocalSort && result != nullptr && FSortColumn != 0 &&
                  result->IndexOfColumn(FSortColumn) >= 0;
    if (!FSortChosen) {
      FSortColumn = 0;
      if (FQuery != nullptr && result != nullptr) {
        // Mode 2 names the order column by its position in the result, mode 1 by its id;
        // FSortColumn is an id in both cases. In other modes it stays 0 and FSortIndex becomes -1,
        // for no sort column.
        if (FQuery->GetOrderMode() == 2)
          FSortColumn = result->GetColumnSymbol(static_cast<unsigned>(FQuery->GetOrderValue()));
        else if (FQuery->GetOrderMode() == 1)
          FSortColumn = FQuery->GetOrderValue();
        FAscending = FQuery->GetAscending();
      }
    }
    FSortIndex = result != nullptr && FSortColumn != 0 ? result->IndexOfColumn(FSortColumn) : -1;
  } catch (...) {
    FLoading = false;
    // A reset once begun must be ended on failure too, or the view would go on waiting for it; the
    // error then goes on to the caller.
    FModel->EndReset();
    throw;
  }
  FLoading = false;
  SortRows();
  // The numbers follow the final order, so this comes after SortRows, and both come before
  // EndReset so that the view first sees the rows in place.
  NumberRows();
  FModel->EndReset();
  // A reload with the same columns keeps the user's widths.
  const int count = static_cast<int>(FColumnIds.size());
  if (count == static_cast<int>(oldWidths.size()) && count > 0) {
    for (int i = 0; i < count; ++i) List->horizontalHeader()->resizeSection(i, oldWidths[static_cast<std::size_t>(i)]);
  } else if (count == static_cast<int>(FProportions.size())) {
    ApplyColumnWidths();
  }
  ApplyColumnAlignments();
  ShowSortIndicator();
  PositionHeaderFilters();
  CreateSumPanel();
  UpdateSums();
  if (FSearchFrame != nullptr) FSearchFrame->ResetSearch();
  UpdateFilteredOutNote();
  DoRowsChanged();
  DoSelectionChanged();
}

void TSelectResultFrame::RebuildColumns()
{
  FColumnIds.clear();
  const TSelectResult* result = Result();
  if (result == nullptr) return;
  for (int i = 0; i < result->GetColumnCount(); ++i)
    if (IsShownColumn(i)) FColumnIds.push_back(result->GetColumnSymbol(static_cast<unsigned>(i)));
}

// Loads the result again, after running the query unless keepQuery is set. The id of the first
// selected record is noted before anything is cleared, because the record itself may not outlive
// the execution; afterwards the row with that id is selected and scrolled to. Ids of 0 or less are
// not looked for.
void TSelectResultFrame::Refresh(bool keepQuery)
{
  std::int32_t keep = -1;
  if (FIdColumn != 0 && GetSelectedCount() > 0) keep = RecordId(GetSelectedRecord(0));
  if (!keepQuery && FQuery != nullptr) {
    // Must come before the execution, which destroys the records that FRows points to.
    ClearItems();
    try {
      FQuery->ExecuteDefault();
    } catch (...) {
      LoadResult();  // a failed execution leaves the result as it was
      throw;
    }
  }
  LoadResult();
  if (keep > 0) {
    const int row = FindRowById(keep);
    if (row >= 0) {
      SelectRow(row);
      ScrollToRow(row);
    }
  }
}

// Lets go of everything that points into the result, within a model reset. FColumnIds stays,
// because LoadResult still reads the old widths by it.
void TSelectResultFrame::ClearItems()
{
  // Header filters may still note the result that goes now.
  for (TListFilter* filter : FFilters)
    if (auto* window = qobject_cast<TListHeaderMultifilterWnd*>(filter->FWnd)) window->DropPendingValues();
  // The rows point into the result that the next execution destroys.
  FModel->BeginReset();
  FRows.clear();
  FFormatted.clear();
  FFormattedColumns.clear();
  FModel->EndReset();
}

// Does nothing for a record that is not among the rows, even if the result has it.
void TSelectResultFrame::RemoveRecord(TSelectRecord* record)
{
  const int row = IndexOfRecord(record);
  if (row < 0) return;
  FModel->BeginRemoveRow(row);
  FRows.erase(FRows.begin() + row);
  FModel->EndRemoveRow();
  // Dropped before the result deletes the record: the set goes by address, and a later record at
  // the same address would pass for formatted.
  FFormatted.erase(record);
  if (TSelectResult* result = Result()) {
    const int index = result->IndexOfRecord(record);
    if (index >= 0) result->Delete(static_cast<unsigned>(index));
  }
}

// ---- Row numbers -----------------------------------------------------------

bool TSelectResultFrame::CanNumberRows() const
{
  // Running numbers replace the ids on the screen, so they are given only when the id column is
  // shown and comes first.
  return !FColumnIds.empty() && FNumberRows && FColumnIds.front() == FIdColumn;
}

// Writes 1, 2, 3 and so on into DisplayText in row order and leaves Value alone, so RecordId still
// reads the real id. It has to run again whenever the order of the rows changes.
void TSelectResultFrame::NumberRows()
{
  if (!CanNumberRows()) return;
  const int position = Result()->IndexOfColumn(FIdColumn);
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    if (TSelectField* field = FRows[i]->GetField(static_cast<unsigned>(position)))
      field->DisplayText = QString::number(i + 1);
  }
  FModel->RepaintAll();
}

// ---- Columns: widths and alignments ----------------------------------------

int TSelectResultFrame::UsableWidth() const
{
  const int scrollBar = List->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, List);
  return List->width() - scrollBar - 3 * BorderEdgeWidth;
}

// Keeps each width as a share of the usable width, so it can be applied to a list of another size.
// With no columns the earlier shares stay. With no usable width the shares are 0, which
// ApplyColumnWidths does not use.
void TSelectResultFrame::SaveColumnWidths()
{
  const int count = static_cast<int>(FColumnIds.size());
  if (count == 0) return;
  const double width = UsableWidth();
  FProportions.clear();
  for (int i = 0; i < count; ++i)
    FProportions.push_back(width > 0 ? List->horizontalHeader()->sectionSize(i) / width : 0.0);
}

void TSelectResultFrame::ApplyColumnWidths()
{
  const int count = static_cast<int>(FColumnIds.size());
  if (count == 0) return;
  // A scaling still waiting for the timer would stretch the widths set here a second time.
  StopResizeTimer();
  QHeaderView* header = List->horizontalHeader();
  const int width = UsableWidth();
  const bool usable = static_cast<int>(FProportions.size()) == count &&
                      std::none_of(FProportions.begin(), FProportions.end(), [](double p) { return p == 0.0; });
  // Without one share above or below zero for each column, all get the same width: 400 for 3
  // columns gives 133 each.
  if (!usable) {
    for (int i = 0; i < count; ++i) header->resizeSection(i, width / count);
    return;
  }
  double sum = 0;
  int placed = 0;
  for (int i = 0; i < count - 1; ++i) {
    const double p = FProportions[static_cast<std::size_t>(i)];
    sum += p;
    const int w = static_cast<int>(std::floor(width * p + 0.5));
    header->resizeSection(i, w);
    // Read back from the header rather than taken from w, so the last column makes up for what the
    // others really got.
    placed += header->sectionSize(i);
  }
  sum += FProportions.back();
  // The last column takes what remains up to the rounded total, so rounding errors do not add up.
  // For a width of 102 and shares 0.25, 0.25 and 0.5, the first two get 26 each and the last 102 -
  // 52 = 50; rounded by itself it would get 51 and the sum would be 103.
  header->resizeSection(count - 1, static_cast<int>(std::floor(width * sum + 0.5)) - placed);
}

// Scales by the frame's width now against that before the first resize of the series: from 800 to
// 1000 the factor is 1.25, and a column of 100 becomes 125. A start width of 0 means there was no
// earlier size, so nothing is scaled.
void TSelectResultFrame::ScaleColumnWidths()
{
  if (FResizeStartWidth <= 0) return;
  const double factor = static_cast<double>(width()) / FResizeStartWidth;
  QHeaderView* header = List->horizontalHeader();
  for (int i = 0; i < header->count(); ++i)
    header->resizeSection(i, static_cast<int>(std::trunc(header->sectionSize(i) * factor + 0.5)));
}

// Only makes sure there is one alignment for each column; when the count differs, all of them go
// back to the left.
void TSelectResultFrame::SaveColumnAlignments()
{
  const int count = static_cast<int>(FColumnIds.size());
  if (count == 0) return;
  if (static_cast<int>(FAlignments.size()) != count) FAlignments.assign(static_cast<std::size_t>(count), TColumnAlignment::taLeftJustify);
}

void TSelectResultFrame::ApplyColumnAlignments()
{
  if (FAlignments.size() == FColumnIds.size()) FModel->RepaintAll();
}

// Sets the same decimals for count columns; a negative number keeps each value's own. The list
// takes them into account only when count equals the number of shown columns.
void TSelectResultFrame::FillColumnDecimals(int decimals, int count)
{
  FDecimals.assign(static_cast<std::size_t>(std::max(count, 0)), decimals);
}

// Adds to the caller's vector without clearing it, after bringing the shares up to date.
void TSelectResultFrame::GetColumnWidths(std::vector<double>& widths)
{
  SaveColumnWidths();
  widths.insert(widths.end(), FProportions.begin(), FProportions.end());
}

void TSelectResultFrame::GetColumnAlignments(std::vector<TColumnAlignment>& alignments)
{
  SaveColumnAlignments();
  alignments.insert(alignments.end(), FAlignments.begin(), FAlignments.end());
}

void TSelectResultFrame::GetVisibleColumns(std::vector<std::int32_t>& columns) const
{
  columns.insert(columns.end(), FColumnIds.begin(), FColumnIds.end());
}

// Covers the ids 1 to 4095. FColumnIds is not rebuilt here; LoadResult does that.
void TSelectResultFrame::SetShownColumns(const TColumnSet& columns)
{
  for (unsigned id = 1; id <= 4095; ++id) {
    if (columns.Contains(id)) FHiddenColumns.Exclude(id);
    else FHiddenColumns.Include(id);
  }
}

std::int32_t TSelectResultFrame::GetColumnId(int index) const
{
  return index >= 0 && index < static_cast<int>(FColumnIds.size()) ? FColumnIds[static_cast<std::size_t>(index)] : 0;
}

// Only the first resize of a series notes the old width; each later one just restarts the 400 ms
// wait. Going 800, 850, 1000 without such a pause thus scales once, from 800 to 1000, instead of
// rounding the columns at every step.
void TSelectResultFrame::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  if (event->size() == event->oldSize()) return;
  if (FResizePending) {
    ResizeTimer->stop();
  } else {
    FResizeStartWidth = event->oldSize().width() > 0 ? event->oldSize().width() : 0;
    FResizePending = true;
  }
  ResizeTimer->start();
}

void TSelectResultFrame::ResizeTimerTimer()
{
  ResizeTimer->stop();
  FResizePending = false;
  ScaleColumnWidths();
}

void TSelectResultFrame::StopResizeTimer()
{
  ResizeTimer->stop();
  FResizePending = false;
}

// ---- The list's settings and events ----------------------------------------

bool TSelectResultFrame::GetMultiSelect() const
{
  return List->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void TSelectResultFrame::SetMultiSelect(bool value)
{
  List->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TSelectResultFrame::SetPopupMenu(QMenu* menu)
{
  FPopupMenu = menu;
  List->setContextMenuPolicy(menu != nullptr ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
  // The earlier connection is cut first, otherwise a second call would make the menu pop up twice.
  disconnect(List, &QWidget::customContextMenuRequested, this, nullptr);
  if (menu != nullptr)
    connect(List, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FPopupMenu->popup(List->viewport()->mapToGlobal(at)); });
}

QFont TSelectResultFrame::GetListFont() const
{
  return List->font();
}

void TSelectResultFrame::DoSelectionChanged()
{
  if (FOnSelectionChanged) FOnSelectionChanged(this);
}

void TSelectResultFrame::DoListClick()
{
  if (FOnListClick) FOnListClick(this);
}

void TSelectResultFrame::DoRowsChanged()
{
  if (FOnRowsChanged) FOnRowsChanged(this);
}

void TSelectResultFrame::focusInEvent(QFocusEvent* event)
{
  QFrame::focusInEvent(event);
  List->setFocus(event->reason());
}

// Return and Enter are kept from the view even when there is nothing to open. A true return stops
// the event there; all others go on to the view.
bool TSelectResultFrame::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == List && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      // The key reaches the list only while it has the focus.
      if (FOnDefaultAction && GetSelectedCount() > 0) FOnDefaultAction(this);
      return true;
    }
    // With no row chosen (a reload clears the choice but keeps the cursor) an
    // arrow chooses the row under the cursor, the first one when there is
    // none: it could not move off the only row otherwise.
    const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
    // The keypad flag is ignored because some platforms set it for the arrow keys. Arrows with
    // Shift, Ctrl or the like go to the view as usual.
    if (arrow && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && ChooseCursorRow()) return true;
  } else if (watched == List && event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    DoSelectionChanged();
    if (FOnListKeyUp) FOnListKeyUp(List, key->key(), key->modifiers());
  } else if (watched == List->viewport() && event->type() == QEvent::MouseButtonPress) {
    // A double click arrives as press, release, double click, release. The flag set by an action
    // makes the last release skip ListClick, and a new press clears it in case that release never
    // came.
    FDoubleClickRan = false;
  } else if (watched == List->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && !std::exchange(FDoubleClickRan, false))
      ListClick(mouse->position().toPoint());
  } else if (watched == List->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    // A double click on empty space leaves the selection alone but opens nothing.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && List->indexAt(mouse->position().toPoint()).isValid() && ListDblClick()) {
      // The view's own handling of the click would choose the row now
      // under the mouse, which the action may have moved: the action chose
      // what it left chosen.
      FDoubleClickRan = true;
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

// True only if a row is now selected; the arrow is then used up and does not also move the cursor.
bool TSelectResultFrame::ChooseCursorRow()
{
  if (GetSelectedCount() > 0 || GetRecordCount() == 0) return false;
  const QModelIndex cursor = List->currentIndex();
  SelectRow(cursor.isValid() ? cursor.row() : 0);
  return GetSelectedCount() > 0;
}

// False when there is no action or no selected row, so that the view handles the double click
// itself.
bool TSelectResultFrame::ListDblClick()
{
  if (!FOnDefaultAction || GetSelectedCount() == 0) return false;
  FOnDefaultAction(this);
  return true;
}

void TSelectResultFrame::ListClick(const QPoint& position)
{
  if (FCheckBoxes) {
    const QModelIndex index = List->indexAt(position);
    if (index.isValid()) {
      // The check box is a square as high as the row at the left of its first column, wherever in
      // the row the click fell. For a row 20 high starting at 0, x and y from 1 to 19 hit it. The
      // mark is changed before the events below, so the owner sees the new state.
      const QRect rect = List->visualRect(FModel->index(index.row(), 0));
      const int h = rect.height();
      if (position.x() > rect.left() && position.x() < rect.left() + h && position.y() > rect.top() &&
          position.y() < rect.top() + h) {
        TSelectRecord* record = GetRecord(index.row());
        record->Checked = !record->Checked;
        FModel->RepaintAll();
      }
    }
  }
  DoSelectionChanged();
  DoListClick();
}

void TSelectResultFrame::ListSelectItem()
{
  if (FSearchFrame != nullptr && GetSelectedCount() == 0) FSearchFrame->ResetSearch();
  // Sums follow every change of the selection, by the user or the frame's
  // selection operations; a reload recomputes them at its end.
  if (!FLoading) UpdateSums();
  DoSelectionChanged();
}

void TSelectResultFrame::ListColumnClick(int section)
{
  if (FColumnClick) SetSortColumn(GetColumnId(section));
}

// Reads the stored value, not the display text, which may be a running number. Gives 0 when there
// is no record, result or id column.
std::int32_t TSelectResultFrame::RecordId(const TSelectRecord* record) const
{
  const TSelectResult* result = Result();
  if (record == nullptr || result == nullptr || FIdColumn == 0) return 0;
  return SafeStrToInt(record->GetValue(static_cast<unsigned>(result->IndexOfColumn(FIdColumn))));
}

// Joins the shown texts from left to right until no other row has the same ones. With rows "Smith,
// Berlin" and "Smith, Paris" the second gives "Smith, Paris"; if the first texts differ, one is
// enough. Rows that stay alike give all their texts. Comparing makes the texts of other rows too,
// which costs time in a long list.
QString TSelectResultFrame::RecordCaption(TSelectRecord* record)
{
  if (record == nullptr) return {};
  // The result positions of the shown cells, in the order the user sees them.
  std::vector<int> positions;
  const QHeaderView* header = List->horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (header->isSectionHidden(column)) continue;
    // A running number names no record.
    if (CanNumberRows() && GetColumnId(column) == FIdColumn) continue;
    const int position = ResultColumnOf(column);
    if (position >= 0) positions.push_back(position);
  }
  // The other rows that show the same texts so far.
  std::vector<TSelectRecord*> alike;
  for (int row = 0; row < GetRecordCount(); ++row)
    if (TSelectRecord* other = GetRecord(row); other != nullptr && other != record) alike.push_back(other);
  QStringList parts;
  for (const int position : positions) {
    const QString text = CellText(record, position).trimmed();
    // An empty cell adds nothing to the caption, so it does not narrow down the other rows either.
    if (text.isEmpty()) continue;
    parts << text;
    std::erase_if(alike, [&](TSelectRecord* other) { return CellText(other, position).trimmed() != text; });
    // Tested only after a text was added, so a record that is alone in the list still gets a
    // caption.
    if (alike.empty()) break;
  }
  return parts.join(QStringLiteral(", "));
}

