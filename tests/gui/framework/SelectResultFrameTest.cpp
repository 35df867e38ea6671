// The result frame over a result built in the test: display texts by type,
// columns and widths, row numbers, refresh, sorting, selection and check
// marks, and indexes out of range.
#include "gui/framework/lists/SelectResultFrame.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/FormatSettings.h"
#include "foundation/TextLookup.h"
#include "tests/support/ModelRulesWatch.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

struct TColumnDef {
  std::int32_t Id;
  std::int32_t Type;
  const char* Title;
};

TFormatSettings PolishSettings()
{
  TFormatSettings settings;
  settings.DecimalSeparator = u',';
  settings.ThousandSeparator = u' ';
  settings.DateSeparator = u'.';
  settings.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  settings.LongTimeFormat = QStringLiteral("hh:nn:ss");
  return settings;
}

class SelectResultFrameTest : public testing::Test {
protected:
  SelectResultFrameTest()
  {
    Texts.SetText("NUMBERS", "Yes", QStringLiteral("tak"));
    Texts.SetText("NUMBERS", "No", QStringLiteral("nie"));
    Query.SetOrderMode(0);  // rows in the result's order until a sort
    Frame.FQuery = &Query;
    Frame.resize(600, 300);
    Frame.show();
    Frame.StopResizeTimer();
  }

  void SetColumns(std::initializer_list<TColumnDef> columns)
  {
    TSelectResult& result = *Query.Result;
    result.Clear();
    for (const TColumnDef& column : columns)
      result.InsertColumn(static_cast<unsigned>(result.GetColumnCount()), column.Id, column.Type,
                          QString::fromUtf8(column.Title));
  }
  TSelectRecord* AddRow(std::initializer_list<const char*> values)
  {
    TSelectRecord* record = Query.Result->AddRecord();
    for (const char* value : values) record->AddField(QString::fromUtf8(value));
    return record;
  }
  // The id, a name, an amount and a date of four customers.
  void FillCustomers()
  {
    SetColumns({{1, 3, "Id"}, {2, 6, "Nazwa"}, {3, 5, "Kwota"}, {4, 8, "Data"}});
    AddRow({"10", "beta", "12.5", "2019-03-01"});
    AddRow({"20", "Alfa", "-3", "2019-01-15"});
    AddRow({"30", "alfa", "100", "1899-12-30"});
    AddRow({"40", "Beta", "7.25", "2018-12-31"});
    Frame.FIdColumn = 1;
    Frame.FHiddenColumns.Include(1);
  }
  // The customers loaded into the list, which has the keys; the default
  // actions are counted.
  void CustomersWithKeys()
  {
    FillCustomers();
    Frame.LoadResult();
    QApplication::setActiveWindow(&Frame);
    Frame.List->setFocus();
    Frame.FOnDefaultAction = [this](TSelectResultFrame*) { ++Actions; };
  }
  QString Shown(int row, int column) const
  {
    return Frame.List->model()->index(row, column).data().toString();
  }
  std::vector<std::int32_t> Ids() const
  {
    std::vector<std::int32_t> ids;
    for (int row = 0; row < Frame.GetRecordCount(); ++row) ids.push_back(Frame.RecordId(Frame.GetRecord(row)));
    return ids;
  }
  std::vector<std::int32_t> SelectedIds() const
  {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < Frame.GetSelectedCount(); ++i) ids.push_back(Frame.GetSelectedId(i));
    return ids;
  }

  TMemoryTextLookup Texts;
  TScopedTextLookup UseTexts{Texts};
  TScopedFormatSettings Polish{PolishSettings()};
  TSelectQuery Query;
  TSelectResultFrame Frame;
  int Actions = 0;
};

struct TDisplayCase {
  const char* Name;
  std::int32_t Type;
  const char* Stored;
  int Decimals;  // for every shown column; -2: none set
  const char* Shown;
  const char* StoredAfter;
};

const TDisplayCase DisplayCases[] = {
    {"BooleanTrue", 1, "1", -2, "tak", "1"},
    {"BooleanFalse", 1, "0", -2, "nie", "0"},
    {"Integer", 2, "-42", -2, "-42", "-42"},
    {"AmountWithoutDecimalsStaysStored", 5, "1234.5", -2, "1234.5", "1234.5"},
    {"AmountTwoDecimals", 5, "1234.5", 2, "1 234,50", "1234.5"},
    {"AmountKeepsStoredDecimals", 5, "12.5", -1, "12,5", "12.5"},
    {"DoubleNegative", 4, "-1000000.125", 3, "-1 000 000,125", "-1000000.125"},
    {"Date", 8, "2019-03-01", -2, "01.03.2019", "2019-03-01"},
    {"ZeroDateIsEmpty", 8, "1899-12-30", -2, "", ""},
    {"DateTimeAtMidnightShowsTheDay", 7, "2019-03-01 00:00:00", -2, "01.03.2019", "2019-03-01 00:00:00"},
    {"DateTime", 7, "2019-03-01 08:05:09", -2, "01.03.2019 08:05:09", "2019-03-01 08:05:09"},
    {"ZeroDateTimeIsEmpty", 7, "1899-12-30 00:00:00", -2, "", ""},
    {"Time", 9, "13:45:00", -2, "13:45:00", "13:45:00"},
    {"MidnightIsEmpty", 9, "00:00:00", -2, "", ""},
    {"LongTextOnOneLine", 10, "ul. Polna 1\r\n00-001 Warszawa", -2, "ul. Polna 1 00-001 Warszawa",
     "ul. Polna 1\r\n00-001 Warszawa"},
    {"ShortText", 6, "A\tb", -2, "A\tb", "A\tb"},
    {"BlobAsStored", 11, "0A0B", -2, "0A0B", "0A0B"},
};

class SelectResultDisplayTest : public SelectResultFrameTest, public testing::WithParamInterface<TDisplayCase> {};

TEST_P(SelectResultDisplayTest, ShowsTheTextOfItsType)
{
  const TDisplayCase& row = GetParam();
  SetColumns({{7, row.Type, "Pole"}});
  AddRow({row.Stored});
  if (row.Decimals != -2) Frame.FillColumnDecimals(row.Decimals, 1);
  Frame.LoadResult();
  EXPECT_EQ(Shown(0, 0), QString::fromUtf8(row.Shown));
  EXPECT_EQ(Query.Result->GetRecord(0)->GetField(0)->Value, QString::fromUtf8(row.StoredAfter));
}

INSTANTIATE_TEST_SUITE_P(Types, SelectResultDisplayTest, testing::ValuesIn(DisplayCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SelectResultFrameTest, ColumnsLeaveOutHiddenAndIdColumns)
{
  FillCustomers();
  Frame.FHiddenColumns.Clear();
  Frame.FHiddenColumns.Include(3);
  Frame.LoadResult();
  std::vector<std::int32_t> shown;
  Frame.GetVisibleColumns(shown);
  EXPECT_EQ(shown, (std::vector<std::int32_t>{2, 4})) << "id column suppressed, column 3 hidden";
  EXPECT_EQ(Frame.GetExportColumnCount(), 2);
  EXPECT_EQ(Frame.List->model()->headerData(0, Qt::Horizontal).toString(), "Nazwa");
  EXPECT_EQ(Frame.GetColumnId(1), 4);
  EXPECT_EQ(Frame.GetColumnId(2), 0);
  EXPECT_EQ(Frame.GetColumnId(-1), 0);

  Frame.FShowIdColumn = true;
  Frame.FHiddenColumns.Clear();
  Frame.LoadResult();
  shown.clear();
  Frame.GetVisibleColumns(shown);
  EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(SelectResultFrameTest, ShownColumnsHideEveryOtherId)
{
  FillCustomers();
  TSelectResultFrame::TColumnSet only;
  only.Include(4);
  Frame.SetShownColumns(only);
  EXPECT_FALSE(Frame.FHiddenColumns.Contains(0));
  Frame.LoadResult();
  std::vector<std::int32_t> shown;
  Frame.GetVisibleColumns(shown);
  EXPECT_EQ(shown, (std::vector<std::int32_t>{4}));
}

TEST_F(SelectResultFrameTest, ProportionsSpreadTheUsableWidthAndTheLastColumnTakesTheRest)
{
  FillCustomers();
  Frame.SetColumnProportions({0.333, 0.333, 0.334});
  Frame.LoadResult();
  QHeaderView* header = Frame.List->horizontalHeader();
  const int width = Frame.UsableWidth();
  EXPECT_EQ(header->sectionSize(0), static_cast<int>(std::floor(width * 0.333 + 0.5)));
  EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2),
            static_cast<int>(std::floor(width * 1.0 + 0.5)));

  // A zero or a wrong count gives equal widths.
  for (const std::vector<double>& bad : {std::vector<double>{0.5, 0.0, 0.5}, std::vector<double>{0.5, 0.5}}) {
    Frame.SetColumnProportions(bad);
    Frame.ApplyColumnWidths();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(header->sectionSize(i), width / 3);
  }
}

TEST_F(SelectResultFrameTest, ReloadKeepsTheUsersWidthsAndResizesScaleThemLater)
{
  FillCustomers();
  Frame.SetColumnProportions({0.5, 0.25, 0.25});
  Frame.LoadResult();
  QHeaderView* header = Frame.List->horizontalHeader();
  header->resizeSection(0, 123);
  Frame.Refresh(true);
  EXPECT_EQ(header->sectionSize(0), 123) << "a reload with the same columns keeps the width";

  // The widths follow the frame's width only once the resize timer fires.
  Frame.resize(1200, 300);
  EXPECT_TRUE(Frame.FResizePending);
  EXPECT_TRUE(Frame.ResizeTimer->isActive());
  EXPECT_EQ(Frame.ResizeTimer->interval(), 400);
  EXPECT_EQ(header->sectionSize(0), 123);
  Frame.resize(1200, 301);  // a burst counts from its first size
  EXPECT_EQ(Frame.FResizeStartWidth, 600);
  Frame.ResizeTimerTimer();
  EXPECT_FALSE(Frame.FResizePending);
  EXPECT_EQ(header->sectionSize(0), 246);

  std::vector<double> widths;
  Frame.GetColumnWidths(widths);
  ASSERT_EQ(widths.size(), 3u);
  EXPECT_NEAR(widths[0], 246.0 / Frame.UsableWidth(), 1e-9);
}

TEST_F(SelectResultFrameTest, RowNumbersReplaceTheFirstIdColumn)
{
  FillCustomers();
  Frame.FShowIdColumn = true;
  Frame.FHiddenColumns.Clear();
  Frame.FNumberRows = true;
  Frame.FLocalSort = true;
  Frame.LoadResult();
  Frame.SetSort(2, true);
  EXPECT_EQ(Shown(0, 0), "1");
  EXPECT_EQ(Shown(3, 0), "4");
  EXPECT_EQ(Frame.GetSelectedId(0), 0) << "nothing selected";
  Frame.SelectRow(0);
  EXPECT_EQ(Frame.GetSelectedId(0), 20) << "ids still come from the stored text";
}

TEST_F(SelectResultFrameTest, LocalSortOrdersByTypeAndAHeaderClickTurnsIt)
{
  FillCustomers();
  Frame.FLocalSort = true;
  Frame.LoadResult();
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 20, 30, 40}));

  Frame.SetSortColumn(2);  // alphabetical, a capital before its small letter
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{20, 30, 40, 10}));
  Frame.SetSortColumn(2);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 40, 30, 20}));
  Frame.SetSortColumn(3);  // another column sorts ascending
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{20, 40, 10, 30}));
  Frame.SetSortColumn(4);  // the zero date first
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{30, 40, 20, 10}));

  // A reload keeps the chosen order, marked on its header, while its column
  // is in the result; without it the query's order comes back, unmarked.
  Frame.Refresh(true);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{30, 40, 20, 10}));
  const QHeaderView* header = Frame.List->horizontalHeader();
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(Frame.GetColumnId(header->sortIndicatorSection()), 4);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  Frame.ClearItems();  // the rows go with the result
  SetColumns({{1, 3, "Id"}, {2, 6, "Nazwa"}});
  AddRow({"20", "b"});
  AddRow({"10", "a"});
  Frame.Refresh(true);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{20, 10}));
  EXPECT_FALSE(header->isSortIndicatorShown());
}

// Names sort in Polish alphabetical order and document numbers by the values
// of their numbers, both ways; amounts still by value.
TEST_F(SelectResultFrameTest, TextsSortInPolishOrderWithNumbersByValue)
{
  SetColumns({{1, 3, "Id"}, {2, 6, "Nazwa"}, {3, 12, "Numer"}, {4, 5, "Kwota"}});
  AddRow({"1", "Żabka", "FS 3", "1000"});
  AddRow({"2", "Zabrze", "FS 100", "99.5"});
  AddRow({"3", "Łódź", "FS 11", "-5"});
  AddRow({"4", "ślęża", "FS 1", "100"});
  AddRow({"5", "Adam", "FS 2", "0"});
  AddRow({"6", "Ćma", "FS 10", "20"});
  Frame.FIdColumn = 1;
  Frame.FHiddenColumns.Include(1);
  Frame.FLocalSort = true;
  Frame.LoadResult();
  struct TSortCase {
    const char* Name;
    std::int32_t Column;
    bool Ascending;
    std::vector<std::int32_t> Ids;
  };
  const TSortCase cases[] = {
    {"NamesAscending", 2, true, {5, 6, 3, 4, 2, 1}},   {"NamesDescending", 2, false, {1, 2, 4, 3, 6, 5}},
    {"NumbersAscending", 3, true, {4, 5, 1, 6, 3, 2}}, {"NumbersDescending", 3, false, {2, 3, 6, 1, 5, 4}},
    {"AmountsAscending", 4, true, {3, 5, 6, 2, 4, 1}},
  };
  for (const TSortCase& row : cases) {
    SCOPED_TRACE(row.Name);
    Frame.SetSort(row.Column, row.Ascending);
    EXPECT_EQ(Ids(), row.Ids);
    // The query's own sort of the result orders the same way.
    Query.Result->SetSort(row.Column, row.Ascending);
    std::vector<std::int32_t> ids;
    for (int r = 0; r < Query.Result->GetRecordCount(); ++r)
      ids.push_back(Query.Result->GetRecord(static_cast<unsigned>(r))->GetValue(0).toInt());
    EXPECT_EQ(ids, row.Ids);
  }
}

TEST_F(SelectResultFrameTest, OwnersComparisonReplacesTheTypesOrder)
{
  FillCustomers();
  Frame.FLocalSort = true;
  Frame.FOnCompareRecords = [this](TSelectRecord* a, TSelectRecord* b, int& result) {
    result = Frame.RecordId(b) - Frame.RecordId(a);
  };
  Frame.LoadResult();
  Frame.SetSort(3, true);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{40, 30, 20, 10}));
}

TEST_F(SelectResultFrameTest, SelectionFollowsTheRecordsThroughASortAndARefresh)
{
  FillCustomers();
  Frame.FLocalSort = true;
  Frame.LoadResult();
  Frame.SelectRowById(30);
  Frame.AddToSelectionById(10);
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{10, 30}));
  Frame.SetSort(3, false);  // 100, 12.5, 7.25, -3
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{30, 10, 40, 20}));
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{30, 10}));
  EXPECT_TRUE(Frame.IsRowSelected(0));
  EXPECT_FALSE(Frame.IsRowSelected(2));

  Frame.SelectRowById(40);
  Query.Result->MoveRecord(3, 0);  // the object's row moves
  Frame.Refresh(true);
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{40}));
}

TEST_F(SelectResultFrameTest, SelectionOperationsAndSwaps)
{
  FillCustomers();
  Frame.LoadResult();
  int changes = 0;
  Frame.FOnSelectionChanged = [&changes](TSelectResultFrame*) { ++changes; };
  Frame.SelectAll();
  EXPECT_EQ(Frame.GetSelectedCount(), 4);
  EXPECT_GT(changes, 0);
  Frame.DeselectAll();
  EXPECT_EQ(Frame.GetSelectedCount(), 0);

  Frame.SelectRow(1);
  Frame.SwapRows(1, 3);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 40, 30, 20}));
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{20}));
  Frame.SwapRecords(Frame.GetRecord(0), Frame.GetRecord(3));
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{20}));
  EXPECT_TRUE(Frame.IsRecordSelected(Frame.GetRecord(0)));
  Frame.SelectRecord(Frame.GetRecord(2));
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{30}));
  Frame.SetMultiSelect(false);
  EXPECT_FALSE(Frame.GetMultiSelect());
  Frame.ClearSelection();
  EXPECT_EQ(Frame.GetSelectedCount(), 0);
}

TEST_F(SelectResultFrameTest, IndexesOutOfRangeChangeNothing)
{
  FillCustomers();
  Frame.LoadResult();
  Frame.SelectRow(1);
  for (const int bad : {-1, 4, 1000}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Frame.GetRecord(bad), nullptr);
    EXPECT_EQ(Frame.GetSelectedRecord(bad), nullptr);
    EXPECT_EQ(Frame.GetSelectedId(bad), 0);
    EXPECT_EQ(Frame.GetCheckedRecord(bad), nullptr);
    EXPECT_EQ(Frame.GetCheckedId(bad), 0);
    EXPECT_FALSE(Frame.IsRowSelected(bad));
    EXPECT_FALSE(Frame.IsRowChecked(bad));
    Frame.SelectRow(bad);
    Frame.AddRowToSelection(bad);
    Frame.SwapRows(bad, 0);
    Frame.SwapRows(0, bad);
    Frame.QuickSort(bad, bad + 2);
  }
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 20, 30, 40}));
  EXPECT_EQ(SelectedIds(), (std::vector<std::int32_t>{20}));
  EXPECT_EQ(Frame.IndexOfRecord(nullptr), -1);
  Frame.RemoveRecord(nullptr);
  EXPECT_EQ(Frame.GetRecordCount(), 4);
}

TEST_F(SelectResultFrameTest, CheckMarksBelongToTheRecords)
{
  FillCustomers();
  Frame.LoadResult();
  Frame.SetAllChecked(true);
  EXPECT_EQ(Frame.GetCheckedCount(), 0) << "without check boxes nothing is checked";

  Frame.FCheckBoxes = true;
  Frame.FLocalSort = true;
  Frame.LoadResult();
  Frame.show();
  // A click in the square at the row's left end toggles its record.
  const QRect cell = Frame.List->visualRect(Frame.List->model()->index(1, 0));
  QTest::mouseClick(Frame.List->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(cell.height() / 2, cell.height() / 2));
  EXPECT_TRUE(Frame.IsRowChecked(1));
  QTest::mouseClick(Frame.List->viewport(), Qt::LeftButton, {}, cell.center() + QPoint(cell.height(), 0));
  EXPECT_TRUE(Frame.IsRowChecked(1)) << "a click beside the square toggles nothing";
  EXPECT_EQ(Frame.GetCheckedId(0), 20);

  Frame.SetSort(3, false);
  EXPECT_EQ(Frame.GetCheckedId(0), 20) << "the mark moves with its record";
  Frame.SelectAllChecked();
  EXPECT_EQ(Frame.GetCheckedCount(), 4);
  Frame.ClearAllChecked();
  EXPECT_EQ(Frame.GetCheckedCount(), 0);
}

TEST_F(SelectResultFrameTest, RemovingARecordDropsItsRowAndTheResultsRecord)
{
  FillCustomers();
  Frame.LoadResult();
  TSelectRecord* second = Frame.GetRecord(1);
  Frame.RemoveRecord(second);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 30, 40}));
  EXPECT_EQ(Query.Result->GetRecordCount(), 3);
}

// Qt's own model checker follows the model through a load, sorts, a refresh
// after the result changed, a removal and an emptied result.
TEST_F(SelectResultFrameTest, ModelKeepsQtsModelRulesThroughEveryChange)
{
  TModelRulesWatch watch(Frame.List->model());
  FillCustomers();
  Frame.FLocalSort = true;
  Frame.LoadResult();
  Frame.SetSort(3, false);
  Frame.SetSortColumn(2);
  Query.Result->MoveRecord(3, 0);
  AddRow({"50", "gamma", "1", "2020-01-01"});
  Frame.Refresh(true);
  Frame.RemoveRecord(Frame.GetRecord(1));
  EXPECT_EQ(Frame.GetRecordCount(), 4);
  Query.Result->Clear();
  Frame.Refresh(true);
  EXPECT_EQ(Frame.List->model()->rowCount(), 0);
  EXPECT_EQ(watch.Failures(), QStringList());
}

TEST_F(SelectResultFrameTest, EnterAndDoubleClickNeedASelectedRow)
{
  CustomersWithKeys();
  QTest::keyClick(Frame.List, Qt::Key_Return);
  EXPECT_EQ(Actions, 0);
  Frame.SelectRow(2);
  QTest::keyClick(Frame.List, Qt::Key_Return);
  EXPECT_EQ(Actions, 1);
  const QRect cell = Frame.List->visualRect(Frame.List->model()->index(2, 1));
  QTest::mouseDClick(Frame.List->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(Actions, 2);
}

// A reload leaves no row chosen; an arrow then chooses the row under the
// cursor (the first without one) instead of moving on, so the only row of a
// list can be chosen and opened from the keyboard.
TEST_F(SelectResultFrameTest, ArrowWithNoRowChosenChoosesTheCursorRow)
{
  CustomersWithKeys();
  const struct {
    int Cursor;
    Qt::Key Key;
    int Chosen;
  } cases[] = {{2, Qt::Key_Down, 2}, {3, Qt::Key_Up, 3}, {-1, Qt::Key_Down, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Cursor);
    Frame.List->selectionModel()->clear();
    if (c.Cursor >= 0)
      Frame.List->selectionModel()->setCurrentIndex(Frame.List->model()->index(c.Cursor, 1), QItemSelectionModel::NoUpdate);
    ASSERT_EQ(Frame.GetSelectedCount(), 0);
    QTest::keyClick(Frame.List, c.Key);
    ASSERT_EQ(Frame.GetSelectedCount(), 1);
    EXPECT_TRUE(Frame.IsRowSelected(c.Chosen));
  }
  // Once a row is chosen the arrows move as ever.
  QTest::keyClick(Frame.List, Qt::Key_Down);
  EXPECT_TRUE(Frame.IsRowSelected(1));
  QTest::keyClick(Frame.List, Qt::Key_Return);
  EXPECT_EQ(Actions, 1);
}

}  // namespace
