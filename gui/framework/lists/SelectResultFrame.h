#pragma once
// TSelectResultFrame: the result of a select query as a multi-column list,
// embedded as "SelectResultFrame" in every list and pick window.
//
// The list is a QTableView over a model that reads the query's TSelectResult
// directly: the frame keeps FRows, the shown records in display order (row n
// of the view is FRows[n]), and FColumnIds, the result columns that have a
// list column. Nothing is copied per cell. A cell's display text is made
// from its stored text by column type the first time the cell is asked for
// (painted, exported, searched) and kept in the field's DisplayText; a zero
// date, date-time or time then also loses its stored text, so it shows and
// sorts as empty.
//
// Widths are kept as fractions of the usable list width (FProportions) and
// follow the frame's width 400 ms after the last size change of a burst
// (ResizeTimer). A reload with the same columns keeps the user's widths. A
// column narrower than its sum under the list widens to hold it (SumCells.h).
//
// Sorting is either left to the query (a header click re-runs it ordered by
// that column) or done here on FRows (FLocalSort), by CompareDbValues of the
// stored texts or by FOnCompareRecords; the selection and the focus follow
// the records. A local sort chosen by a header click, SetSortColumn or
// SetSort outlasts every reload (an add, an edit, a delete, a refresh) while
// its column is in the result, and the header marks its column and
// direction; until one is chosen, each load takes the query's order. Check
// marks are the records' own Checked flags.
//
// Every index taken from outside is checked: out of range gives null, 0,
// -1 or false and changes nothing. The frame reports nothing itself; a
// failing query raises to the caller after the list was restored.
#include "datacore/LargeSet.h"
#include "foundation/Currency.h"

#include <QByteArray>
#include <QList>
#include <QPointer>

#include <QFrame>

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class QLabel;
class QMenu;
class QTableView;
class QTimer;
class TSelectField;
class TSelectQuery;
class TSelectRecord;
class TSelectResult;
class TSelectResultModel;
class TListFilter;
class TListFilterBaseFrame;
class TListSearch;
class TListSearchFrame;

// What a text output of the rows writes; filled from the export dialog.
struct TSelectResultFrameCsvSettings {
  bool FSelectedOnly = false;
  // Ids of the columns to write; empty: every column of the result.
  TLargeSet<unsigned int, 0, 4096> FColumns;
  char FSeparator = ';';
  char FDecimalChar = ',';
  // Date pattern (d, m, y) for date and date-time columns.
  QByteArray FDateFormat = "yyyy-mm-dd";
  // Character-set code of the output.
  std::int32_t FCharset = 0;
  bool FHeaderRow = false;
};

// Column alignments of the list.
enum class TColumnAlignment { taLeftJustify, taRightJustify, taCenter };

class TSelectResultFrame : public QFrame {
  Q_OBJECT
public:
  using TNotifyEvent = std::function<void(TSelectResultFrame* sender)>;
  using TKeyUpEvent = std::function<void(QTableView* list, int key, Qt::KeyboardModifiers shift)>;
  using TCompareRecordsEvent = std::function<void(TSelectRecord* a, TSelectRecord* b, int& result)>;
  using TFormatCellEvent =
      std::function<void(TSelectResultFrame* sender, TSelectResult* result, int record, int column, bool& format)>;
  // (frame, the record's field of the column, var default drawing, selected,
  // cell rectangle, text).
  using TDrawCellEvent = std::function<void(TSelectResultFrame* sender, TSelectField* field, bool& defaultDrawing,
                                            bool selected, const QRect& rect, const QString& text)>;
  using TColumnSet = TLargeSet<unsigned int, 0, 4096>;
  // (frame, the row, var include): whether the row counts in a column sum.
  using TSumRowEvent = std::function<void(TSelectResultFrame* sender, TSelectRecord* row, bool& include)>;
  // (frame, the cell, its column id): the owner's own display text of a
  // cell, set into the field's DisplayText after the frame formatted it.
  using TCellTextEvent = std::function<void(TSelectResultFrame* sender, TSelectField* field, std::int32_t columnId)>;
  // (frame, var compute): false shows "-" in every sum cell.
  using TCanSumEvent = std::function<void(TSelectResultFrame* sender, bool& compute)>;
  // (frame, column id, var show): false shows "-" in that column's cell.
  using TShowSumEvent = std::function<void(TSelectResultFrame* sender, std::int32_t columnId, bool& show)>;

  // One cell of the sum panel, under its column; frees its panel.
  class TSumCell {
  public:
    TSumCell() = default;
    TSumCell(const TSumCell&) = delete;
    TSumCell& operator=(const TSumCell&) = delete;
    virtual ~TSumCell();
    QLabel* FPanel = nullptr;
    std::uint32_t FColumnId = 0;
    std::uint32_t FColumnType = 0;
  };

  explicit TSelectResultFrame(QWidget* parent = nullptr);
  ~TSelectResultFrame() override;

  // Selection and check marks. Row indexes are positions in FRows.
  virtual int GetSelectedCount() const;
  virtual TSelectRecord* GetSelectedRecord(int n) const;
  virtual std::int32_t GetSelectedId(int n) const;
  virtual int GetCheckedCount() const;
  virtual TSelectRecord* GetCheckedRecord(int n) const;
  virtual std::int32_t GetCheckedId(int n) const;

  virtual void RebuildColumns();
  virtual void SaveColumnWidths();
  virtual void ScaleColumnWidths();
  virtual void SaveColumnAlignments();
  virtual void ApplyColumnAlignments();
  // Builds FRows from the result: the records that pass the filters that
  // are on, in result order. A record must pass every filter of mode 0; when
  // a filter of mode 1 is on, at least one of them; when a filter of mode 2
  // is on, exactly one of them.
  virtual void FilterRows();
  // A filter window changed: the rows are filtered and sorted again.
  virtual void FiltersChanged();
  virtual void AddHeaderFilter(std::int32_t columnId);
  // Deletes the filter and its window.
  virtual void FreeHeaderFilter(TListFilter* filter);
  virtual bool IsHeaderFilter(const TListFilter* filter) const;
  virtual bool HeaderFilterExists(std::int32_t columnId) const;
  // Whether the column should carry a header filter: header filters on, the
  // column shown and not in FNoHeaderFilterColumns.
  virtual bool HasHeaderFilter(std::int32_t columnId) const;
  virtual TListFilter* FindHeaderFilter(std::int32_t columnId) const;
  // Places the header filters' buttons at the left of their header sections.
  virtual void PositionHeaderFilters();
  virtual int GetHeaderFilterCount() const;
  virtual TListFilter* GetHeaderFilter(int n) const;
  // Adds header filters to new eligible columns and frees those of columns
  // that left the result or may no longer carry one; kept ones keep the
  // user's choice.
  virtual void SyncHeaderFilters();
  // Binds the window to the column: `mode` 0, 1 or 2 as in FilterRows. The
  // window stays its owner's.
  virtual void AddFilter(std::int32_t columnId, std::int32_t valueKind, TListFilterBaseFrame* window,
                         std::int32_t mode);
  // The column's first filter leaves; a header filter goes with its window.
  virtual void RemoveFilter(std::int32_t columnId);
  virtual void SetSearchFrame(TListSearchFrame* searchFrame, bool enabled);
  // Switches every filter window off / clears every window's value; the rows
  // change when a window reports its change.
  virtual void ClearFilters();
  virtual void ResetFilters();
  virtual void SetColumnFilter(std::int32_t columnId, const QString& value, bool on);
  virtual void SetColumnFilterReadOnly(std::int32_t columnId, bool readOnly);
  virtual TListFilter* FindFilterByColumn(std::int32_t columnId) const;
  // Restores the header filters from a text WriteFilterState wrote; a text
  // that is no XML document leaves the filters as they are.
  virtual void ReadFilterState(const QByteArray& text);
  // The header filters' choices as a small XML text: per header filter its
  // column, its number of values and the shorter list of its accepted or
  // excluded values ("positive" 1: the accepted ones).
  virtual QByteArray WriteFilterState() const;
  virtual bool GetMultiSelect() const;
  virtual void SetMultiSelect(bool value);
  virtual void SetPopupMenu(QMenu* menu);
  QMenu* GetPopupMenu() const { return FPopupMenu; }
  virtual int GetRecordCount() const { return static_cast<int>(FRows.size()); }
  // Entry index of FColumnIds; 0 past the last column.
  virtual std::int32_t GetColumnId(int index) const;
  virtual QFont GetListFont() const;
  virtual void SetSortColumn(std::int32_t columnId);
  virtual bool GetColumnClick() const { return FColumnClick; }
  virtual void SetColumnClick(bool value) { FColumnClick = value; }
  virtual void SetDrawCellHandler(TDrawCellEvent handler) { FOnDrawCell = std::move(handler); }
  // The display text of a stored number with the decimals (below 0: as many
  // as the stored text has), in the current regional format.
  virtual QString FormatNumber(const QString& stored, int decimals) const;
  // Formats the display texts of every record of the result now.
  virtual void FormatRecordTexts();
  virtual bool CanNumberRows() const;
  virtual void NumberRows();
  virtual int GetExportColumnCount() const;
  virtual void QuickSort(int low, int high);
  virtual void SortRows();
  virtual void CompareRecords(TSelectRecord* a, int& result, TSelectRecord* b) const;
  virtual void DoSelectionChanged();
  virtual void DoListClick();
  virtual void DoRowsChanged();
  virtual void DoBeforeSort();
  virtual void DoAfterSort();
  virtual bool CanFormatCell(TSelectResult* result, int record, int column);
  virtual void SetAllChecked(bool value);
  virtual void LoadResult();
  // Reloads (re-running the query unless keepQuery) and selects again the
  // object that was selected, found by its id.
  virtual void Refresh(bool keepQuery);
  virtual void SelectAll();
  virtual void ClearSelection();
  virtual void SelectAllChecked() { SetAllChecked(true); }
  virtual void ClearAllChecked() { SetAllChecked(false); }
  virtual void SelectRowById(std::int32_t id);
  virtual void SelectRecord(TSelectRecord* record);
  virtual void SelectRow(int row);
  virtual void AddToSelectionById(std::int32_t id);
  virtual void AddToSelection(TSelectRecord* record);
  virtual void AddRowToSelection(int row);
  virtual void SwapRecords(TSelectRecord* a, TSelectRecord* b);
  virtual void SwapRows(int i, int j);
  virtual bool IsRowSelected(int row) const;
  virtual bool IsRecordSelected(TSelectRecord* record) const;
  virtual bool IsRowChecked(int row) const;
  virtual bool IsRecordChecked(TSelectRecord* record) const;
  virtual void DeselectAll();
  virtual int IndexOfRecord(const TSelectRecord* record) const;
  virtual void SortByColumn(std::int32_t columnId) { SetSortColumn(columnId); }
  virtual void SetSort(std::int32_t columnId, bool ascending);
  virtual void SetColumnProportions(const std::vector<double>& proportions) { FProportions = proportions; }
  virtual void SetColumnAlignments(const std::vector<TColumnAlignment>& alignments) { FAlignments = alignments; }
  virtual void SetColumnDecimals(const std::vector<int>& decimals) { FDecimals = decimals; }
  virtual void FillColumnDecimals(int decimals, int count);
  virtual void GetColumnWidths(std::vector<double>& widths);
  virtual void GetColumnAlignments(std::vector<TColumnAlignment>& alignments);
  virtual void GetVisibleColumns(std::vector<std::int32_t>& columns) const;
  // For every id 1..4095: shown when in the set, hidden otherwise; applies at
  // the next load.
  virtual void SetShownColumns(const TColumnSet& columns);
  virtual void ApplyColumnWidths();
  virtual void StopResizeTimer();
  // The row's record; null outside the rows.
  virtual TSelectRecord* GetRecord(int row) const;
  // Takes the record out of the rows and deletes it from the result.
  virtual void RemoveRecord(TSelectRecord* record);
  virtual void ClearItems();

  // Rebuilds the sum cells for the shown columns whose type is in FSumTypes
  // and whose id is in FSumColumns (0 there: every such column).
  virtual void CreateSumPanel();
  // Lays the sum cells out under their columns, following the scrolling.
  virtual void UpdateSumPanel();
  // Recomputes every sum cell's text: the total of every shown row while at
  // most one row is selected (the current one), else of the selected rows;
  // SumCaption says which.
  virtual void UpdateSums();
  // The value in plain positional notation, locale-free, with `decimalChar`
  // as its decimal separator and no thousands separators (1234.5 with ","
  // is "1234,5"; 1E-5 is "0,00001"). Empty for a value that is no number.
  virtual QByteArray FloatToText(double value, char decimalChar) const;
  // Appends one line per written row (after the title line when asked for)
  // to `lines`: values joined by the separator, quoted where they hold the
  // separator, a quote or a line break. Numbers in FloatToText form, booleans
  // "1"/"0", dates in the settings' pattern, times with milliseconds; a zero
  // date, date-time or time is an empty value.
  virtual void WriteRowsAsText(QList<QByteArray>& lines, const TSelectResultFrameCsvSettings& settings);
  // The total of a column over the shown rows (or only the selected ones),
  // each value taken to 4 decimals and added exactly; 0 when the column is
  // not in the result. Raises ECurrencyOverflow when the total leaves the
  // amount range.
  virtual Currency GetColumnSum(std::int32_t columnId, bool selectedOnly);
  virtual void RefreshSums() { UpdateSums(); }
  // The next load takes the query's order again, as for a list never
  // sorted here: for a window that shows another list in the same frame.
  void ForgetChosenSort() { FSortChosen = false; }
  // The text the column's sum cell shows for the selected rows only or for
  // every shown row (what a printout of those rows ends with); empty for a
  // column without a sum cell.
  QString SumText(std::int32_t columnId, bool selectedOnly);

  // The text a cell shows and exports: its display text, or its stored text
  // when that is empty. Formats the record's cells on first use.
  QString CellText(TSelectRecord* record, int columnPosition);
  // The same text for the outputs, which walk every row once: a row not
  // shown yet is not formatted and kept for the screen on the way.
  QString ExportCellText(TSelectRecord* record, int columnPosition);
  // The caption of list column `column`: the column title (a line to a word
  // with FWordPerLineCaptions), after room for the header filter's button
  // when the column has one.
  QString ColumnCaption(int column) const;
  // The record's object id from the id column (lenient: no number is 0).
  std::int32_t RecordId(const TSelectRecord* record) const;
  // What names the record as the list shows it: the text of its first cell
  // from the left, in the order the user sees the columns, that is not
  // empty (a running number names nothing); empty when every shown cell
  // is. When another row of the list shows the same text there (books of
  // one company in several years), the next cells that are not empty
  // follow, ", " between, until the record is told apart.
  QString RecordCaption(TSelectRecord* record);
  // Fired by the timer 400 ms after the last size change of a burst.
  void ResizeTimerTimer();
  // The result column position of list column `column`; -1 when none.
  int ResultColumnOf(int column) const;
  // The usable width W that proportions are fractions of.
  int UsableWidth() const;

  QTableView* List = nullptr;
  QFrame* SumPanel = nullptr;
  // On SumPanel, left of the first sum cell: whether the sums are the whole
  // list's or the selected rows'.
  QLabel* SumCaption = nullptr;
  // Over the empty list while the filters that are on leave out every row
  // of a result that has rows, so that it never reads as an empty result.
  QLabel* LFilteredOut = nullptr;
  QTimer* ResizeTimer = nullptr;

  // Set by the owner before the first load.
  std::int32_t FSortColumn = 0;
  std::int32_t FSortIndex = -1;
  std::int32_t FIdColumn = 0;
  bool FShowIdColumn = false;
  bool FLoading = false;
  bool FFetchSuspended = false;
  TSelectQuery* FQuery = nullptr;
  TNotifyEvent FOnDefaultAction;
  TColumnSet FNoHeaderFilterColumns;
  bool FHeaderFilters = false;
  TColumnSet FHiddenColumns;
  bool FSearchEnabled = false;
  // The column filters in the order they were added. Header filters are the
  // frame's own and freed with their windows; other windows are the owner's.
  std::vector<TListFilter*> FFilters;
  std::unique_ptr<TListSearch> FSearch;
  // The window's search panel; null once it is gone, whichever of the two
  // its window destroys first.
  QPointer<TListSearchFrame> FSearchFrame;
  bool FLocalSort = false;
  bool FAscending = true;
  TNotifyEvent FOnBeforeSort;
  TNotifyEvent FOnAfterSort;
  TNotifyEvent FOnSelectionChanged;
  TNotifyEvent FOnRowsChanged;
  std::vector<std::int32_t> FColumnIds;
  std::vector<double> FProportions;
  std::vector<TColumnAlignment> FAlignments;
  std::vector<int> FDecimals;
  bool FResizePending = false;
  TNotifyEvent FOnListClick;
  TKeyUpEvent FOnListKeyUp;
  TCompareRecordsEvent FOnCompareRecords;
  TDrawCellEvent FOnDrawCell;
  TFormatCellEvent FOnFormatCell;
  bool FAutoAlign = false;
  // The header shows each column title a word to a line; the titles
  // themselves, which the outputs, filters and search take, stay as the
  // query gave them, so an output never changes the header.
  bool FWordPerLineCaptions = false;
  bool FShowSums = false;
  TSumRowEvent FOnSumRow;
  // Called for every cell the frame formats (once a load, when the cell is
  // first shown, exported, searched or filtered).
  TCellTextEvent FOnCellText;
  TCanSumEvent FOnCanSum;
  TShowSumEvent FOnShowSum;
  std::vector<std::unique_ptr<TSumCell>> FSumCells;
  // Column type codes 0..12 that are summed.
  std::bitset<13> FSumTypes{1u << 5};
  TColumnSet FSumColumns;
  bool FNumberRows = false;
  int FResizeStartWidth = 0;
  bool FCheckBoxes = false;
  bool FHighlightSelection = true;
  std::vector<TSelectRecord*> FRows;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Chooses the row under the list's cursor (the first row when it has
  // none) while no row is chosen; true when it chose one.
  bool ChooseCursorRow();
  // Every filter gets the column's position in the new result, its values
  // and its description.
  void BindFilters();
  // Shows LFilteredOut exactly while the filters leave out every row.
  void UpdateFilteredOutNote();
  // Unbinds the filter from its window and frees it; a header filter goes
  // with its window.
  void DetachFilter(TListFilter* filter);
  // Cuts every tie between the filter and its window (the handler of the
  // window's end, its change event, its filter); either may then go first.
  void UnbindWindow(TListFilter* filter);
  TListFilter* NewFilter(std::int32_t columnId, std::int32_t valueKind, TListFilterBaseFrame* window,
                         std::int32_t mode);
  friend class TSelectResultModel;
  void CreateComponents();
  void ConnectEvents();
  TSelectResult* Result() const;
  // Formats the record's shown cells once a load.
  void FormatRecord(TSelectRecord* record);
  // Formats one shown column in every record once a load: what a filter on
  // it compares.
  void FormatColumnTexts(std::int32_t columnId);
  void FormatField(TSelectField* field, int columnType, int shownIndex);
  // The display text of a stored value of the column type; noDate tells an
  // empty date, time or date and time, which shows nothing.
  QString DisplayTextOf(const QString& value, int columnType, int shownIndex, bool& noDate) const;
  bool IsShownColumn(int resultColumn) const;
  // The cell's sum text: "-" when the owner hides it.
  QString CellSumText(const TSumCell& cell, bool selectedOnly);
  // Merged row intervals of the selection, in display order.
  std::vector<std::pair<int, int>> SelectedRowRanges() const;
  int FindRowById(std::int32_t id) const;
  void SetRowSelected(int row, bool selected);
  void MakeCurrentRow(int row);
  void ScrollToRow(int row);
  // Selects exactly the records given (and makes `current` the focused row).
  void RestoreSelection(const std::vector<TSelectRecord*>& selected, TSelectRecord* current);
  // Runs the default action on the chosen rows; true when it ran.
  bool ListDblClick();
  void ListClick(const QPoint& position);
  void ListSelectItem();
  void ListColumnClick(int section);
  void ApplySortState(bool scrollToSelection);
  // Marks the sort column's header with the direction while the frame
  // orders the rows by a shown column; no mark otherwise.
  void ShowSortIndicator();

  TSelectResultModel* FModel = nullptr;
  QMenu* FPopupMenu = nullptr;
  bool FColumnClick = true;
  // A double click ran the default action (an editor, say, that may have
  // moved or replaced the rows): the release that ends the click is no
  // click on the row now under the mouse.
  bool FDoubleClickRan = false;
  // The local sort state was chosen (not taken from the query): loads keep it.
  bool FSortChosen = false;
  // Records whose cells were formatted since the last load.
  std::unordered_set<const TSelectRecord*> FFormatted;
  // Result columns whose cells were formatted in every record since the last
  // load (formatting a cell again gives the same text).
  std::unordered_set<int> FFormattedColumns;
};
