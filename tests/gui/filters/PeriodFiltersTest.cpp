// The month, period and period-tree filters over a small result with a date
// column, the clock and the Polish settings pinned: which periods they
// offer, the dates a choice gives, what a reload keeps, which changes they
// announce, and the tree's presets as the days go by.
#include "gui/filters/ListMonthFilterWnd.h"
#include "gui/filters/ListPeriodFilterWnd.h"
#include "gui/filters/PanelPeriodFilterWnd.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/Clock.h"
#include "foundation/FormatSettings.h"
#include "foundation/StorageTexts.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::int32_t PeriodColId = 1;
constexpr std::int32_t PeriodColDate = 2;
// The filter kind of a date range.
constexpr std::int32_t DateRangeKind = 23;

TFormatSettings PolishSettings()
{
  TFormatSettings polish;
  polish.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  polish.DateSeparator = u'.';
  polish.DecimalSeparator = u',';
  polish.ThousandSeparator = u' ';
  return polish;
}

QStringList ComboItems(const QComboBox& combo)
{
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}

class PeriodFiltersTest : public testing::Test {
protected:
  PeriodFiltersTest()
  {
    Query.SetOrderMode(0);
    Frame.FQuery = &Query;
    Frame.FIdColumn = PeriodColId;
    Frame.FHiddenColumns.Include(PeriodColId);
    Frame.resize(400, 300);
    Frame.StopResizeTimer();
  }
  // Loads rows with these dates ("" for a row without one).
  void Load(const QStringList& dates)
  {
    TSelectResult& result = *Query.Result;
    result.Clear();
    result.InsertColumn(0, PeriodColId, 3, QStringLiteral("Id"));
    result.InsertColumn(1, PeriodColDate, 8, QStringLiteral("Data"));
    int id = 0;
    for (const QString& date : dates) {
      TSelectRecord* record = result.AddRecord();
      record->AddField(QString::number(++id));
      record->AddField(date);
    }
    Frame.LoadResult();
  }
  static void Choose(QComboBox& combo, int index)
  {
    combo.setCurrentIndex(index);
    emit combo.activated(index);
  }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Format{PolishSettings()};
  TPinnedClock Clock{EncodeDateTime(2024, 3, 20, 10, 30, 0, 0)};
  TSelectQuery Query;
  TSelectResultFrame Frame;
};

// ---- the month filter ----------------------------------------------------------

struct TMonthCase {
  const char* Name;
  bool FromResult;
  QStringList Dates;
  TDateTime RangeFrom;
  TDateTime RangeTo;
  bool AllEntry;
  bool CurrentMonth;
  QStringList Items;
};

TEST_F(PeriodFiltersTest, MonthFilterOffersTheMonthsOfItsDatesOrOfItsRange)
{
  const std::vector<TMonthCase> cases = {
      {"ColumnDatesWithAllEntry", true, {"2024-02-10", "2024-01-05", "2024-02-28", "", "no date"}, 0, 0, true, false,
       {"Wszystkie", "Styczeń 2024", "Luty 2024"}},
      {"CurrentMonthSortsLast", true, {"2022-07-01", "2022-06-30"}, 0, 0, false, true,
       {"Czerwiec 2022", "Lipiec 2022", "Marzec 2024"}},
      {"RangeMode", false, {"2020-01-01"}, EncodeDate(2023, 11, 15), EncodeDate(2024, 2, 10), false, false,
       {"Listopad 2023", "Grudzień 2023", "Styczeń 2024", "Luty 2024"}},
      {"ReversedRangeOffersNothing", false, {}, EncodeDate(2024, 2, 10), EncodeDate(2023, 11, 15), true, false,
       {"Wszystkie"}},
      {"UnsetRangeBoundOffersNothing", false, {}, 0, EncodeDate(2024, 2, 10), false, false, {}},
  };
  for (const TMonthCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TListMonthFilterWnd filter;
    filter.FMonthsFromResult = row.FromResult;
    filter.FRangeFrom = row.RangeFrom;
    filter.FRangeTo = row.RangeTo;
    filter.SetAddAllEntry(row.AllEntry);
    filter.SetAddCurrentMonth(row.CurrentMonth);
    Frame.AddFilter(PeriodColDate, DateRangeKind, &filter, 0);
    Load(row.Dates);
    EXPECT_EQ(ComboItems(*filter.CBMonths), row.Items);
    EXPECT_EQ(filter.CBMonths->currentIndex(), -1) << "off: no month shows";
    EXPECT_EQ(filter.GetDescription(), QStringLiteral("Data:"));
    Frame.RemoveFilter(PeriodColDate);
  }
}

TEST_F(PeriodFiltersTest, MonthFilterGivesTheMonthsBoundsAndTheAllDatesEntryPassesOnlyDatedRows)
{
  TListMonthFilterWnd filter;
  filter.SetAddAllEntry(true);
  Frame.AddFilter(PeriodColDate, DateRangeKind, &filter, 0);
  Load({"2024-02-10", "2024-01-05", "2024-02-28", ""});
  EXPECT_EQ(Frame.GetRecordCount(), 4) << "off: every row";

  filter.SBCheck->click();
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("1899-12-31"));
  EXPECT_EQ(filter.GetValue(1), QStringLiteral("2100-01-01"));
  EXPECT_EQ(Frame.GetRecordCount(), 3) << "the row without a date fails the all-dates entry";

  Choose(*filter.CBMonths, 2);
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Luty 2024"));
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("2024-02-01"));
  EXPECT_EQ(filter.GetValue(1), QStringLiteral("2024-02-29"));
  EXPECT_TRUE(filter.GetValue(2).isEmpty());
  EXPECT_EQ(Frame.GetRecordCount(), 2);

  filter.ClearValue();
  EXPECT_TRUE(filter.GetValue(0).isEmpty());
  EXPECT_EQ(filter.GetValueCount(), 2);
}

TEST_F(PeriodFiltersTest, MonthFilterKeepsItsChoiceWhileAReloadHoldsItAndSetsValuesByDate)
{
  TListMonthFilterWnd filter;
  filter.SetAddAllEntry(true);
  Frame.AddFilter(PeriodColDate, DateRangeKind, &filter, 0);
  int notices = 0;
  filter.FOnChange = [&notices](QObject*) { ++notices; };
  filter.SetFilterOn(true);
  Load({"2024-01-10", "2024-03-05", "2024-05-17"});
  filter.SetValue(QStringLiteral("2024-03-31"));
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Marzec 2024"));
  EXPECT_EQ(notices, 1);

  Load({"2023-12-01", "2024-03-09"});
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Marzec 2024")) << "still offered: kept";
  Load({"2024-01-10", "2024-05-17"});
  EXPECT_EQ(filter.CBMonths->currentIndex(), 0) << "gone: the first item";
  EXPECT_EQ(notices, 1) << "reloads announce nothing";

  filter.SetValue(QStringLiteral("2024-05-17"));
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Maj 2024"));
  EXPECT_EQ(notices, 2);
  for (const char* text : {"no date", "", "2024-07-01"}) {
    SCOPED_TRACE(text);
    filter.SetValue(QString::fromLatin1(text));
    EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Maj 2024"));
    EXPECT_EQ(notices, 2);
  }

  // The current month is chosen when offered; off, nothing is announced.
  filter.SetFilterOn(false);
  filter.SetAddCurrentMonth(true);
  filter.RefillItems();
  EXPECT_EQ(ComboItems(*filter.CBMonths), (QStringList{"Wszystkie", "Marzec 2024"}));
  EXPECT_EQ(filter.CBMonths->currentIndex(), -1);
  notices = 0;
  filter.SelectCurrentMonth();
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Marzec 2024"));
  EXPECT_EQ(notices, 0);
  Choose(*filter.CBMonths, 0);
  EXPECT_TRUE(filter.IsFilterOn()) << "choosing a month switches the filter on";
  notices = 0;
  filter.SelectCurrentMonth();
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Marzec 2024"));
  EXPECT_EQ(notices, 1);
}

// ---- the period filter -----------------------------------------------------------

// As the receipt lists use it: periods of a range, all dates and the current
// month offered.
void ReceiptStyle(TListPeriodFilterWnd& filter)
{
  filter.FMonthsFromResult = false;
  filter.FRangeFrom = EncodeDate(2023, 11, 15);
  filter.FRangeTo = EncodeDate(2024, 2, 10);
  filter.SetAddAllEntry(true);
  filter.SetAddCurrentMonth(true);
}

TEST_F(PeriodFiltersTest, PeriodFilterOffersQuartersOrMonthsOfItsRange)
{
  TListPeriodFilterWnd filter;
  ReceiptStyle(filter);
  filter.SetPeriodType(TListPeriodFilterWnd::ptQuarters);
  filter.SetFilterOn(true);
  Frame.AddFilter(PeriodColDate, DateRangeKind, &filter, 0);
  Load({"2023-11-20", "2024-03-02", "2023-09-30"});
  EXPECT_EQ(ComboItems(*filter.CBMonths), (QStringList{"Wszystkie", "IV kwartał 2023", "I kwartał 2024"}));
  EXPECT_EQ(filter.CBMonths->currentIndex(), 1);
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("2023-10-01"));
  EXPECT_EQ(filter.GetValue(1), QStringLiteral("2023-12-31"));
  EXPECT_EQ(Frame.GetRecordCount(), 1);

  filter.SetValue(QStringLiteral("2024-02-29"));
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("I kwartał 2024"));
  EXPECT_EQ(filter.GetValue(1), QStringLiteral("2024-03-31"));

  filter.SetPeriodType(TListPeriodFilterWnd::ptMonths);
  Load({"2023-11-20"});
  EXPECT_EQ(ComboItems(*filter.CBMonths), (QStringList{"Wszystkie", "Listopad 2023", "Grudzień 2023", "Styczeń 2024",
                                                       "Luty 2024", "Marzec 2024"}));
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Styczeń 2024")) << "the quarter's first month";
  Choose(*filter.CBMonths, 4);
  filter.FRangeTo = EncodeDate(2024, 6, 1);
  Load({});
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Luty 2024")) << "same type: kept";
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("2024-02-01"));
  Choose(*filter.CBMonths, 0);
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("1899-12-31"));
  EXPECT_EQ(filter.GetValue(1), QStringLiteral("2100-01-01"));
}

// A switch of type keeps the period: the quarter of the month, and back the
// month chosen before while it lies in the quarter.
TEST_F(PeriodFiltersTest, PeriodTypeSwitchKeepsThePeriodAndTellsTheOwnerOnce)
{
  TListPeriodFilterWnd filter;
  ReceiptStyle(filter);
  int typeChanges = 0;
  int changes = 0;
  filter.FOnPeriodTypeChange = [&typeChanges](QObject*) { ++typeChanges; };
  filter.FOnChange = [&changes](QObject*) { ++changes; };
  filter.SetFilterOn(true);
  filter.LoadColumnValues(*Query.Result, PeriodColDate);
  filter.SelectCurrentMonth();
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Marzec 2024"));

  filter.SetPeriodType(TListPeriodFilterWnd::ptMonths);
  EXPECT_EQ(typeChanges, 0) << "the current type changes nothing";

  filter.SBPeriodType->click();
  EXPECT_EQ(filter.GetPeriodType(), TListPeriodFilterWnd::ptQuarters);
  EXPECT_EQ(typeChanges, 1);
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("2024-01-01")) << "read from the quarters before the refill";
  EXPECT_EQ(filter.GetValue(1), QStringLiteral("2024-03-31"));
  filter.LoadColumnValues(*Query.Result, PeriodColDate);
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("I kwartał 2024"));
  filter.SBPeriodType->click();
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("2024-03-01")) << "the month chosen before";
  filter.LoadColumnValues(*Query.Result, PeriodColDate);
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Marzec 2024"));
  EXPECT_EQ(typeChanges, 2);

  // Another quarter on the way: back in its earliest month; all dates stay.
  filter.SBPeriodType->click();
  filter.LoadColumnValues(*Query.Result, PeriodColDate);
  Choose(*filter.CBMonths, 1);
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("IV kwartał 2023"));
  filter.SBPeriodType->click();
  filter.LoadColumnValues(*Query.Result, PeriodColDate);
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Listopad 2023")) << "its first month on offer";
  Choose(*filter.CBMonths, 0);
  filter.SBPeriodType->click();
  filter.LoadColumnValues(*Query.Result, PeriodColDate);
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("Wszystkie"));
  changes = 0;

  filter.SetFilterOn(false);
  filter.SelectCurrentMonth();
  EXPECT_EQ(changes, 0) << "off: nothing announced";
  filter.SetFilterOn(true);
  filter.SelectCurrentMonth();
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("I kwartał 2024"));
  EXPECT_EQ(changes, 1);
  filter.SetValue(QStringLiteral("2024-05-17"));
  EXPECT_EQ(filter.CBMonths->currentText(), QStringLiteral("I kwartał 2024")) << "no II kwartał 2024 on offer";
  EXPECT_EQ(changes, 1);

  filter.SetReadOnly(true);
  EXPECT_FALSE(filter.SBPeriodType->isEnabled());
  EXPECT_FALSE(filter.CBMonths->isEnabled());
}

// A stand-in list window whose section holds the filter window's texts.
void FilterPicture(TListFilterBaseFrame& window, const char* section)
{
  QWidget host;
  host.setObjectName(QString::fromLatin1(section));
  auto* layout = new QGridLayout(&host);
  window.setParent(&host);
  layout->addWidget(&window);
  WindowKit::ShowForTest(host);
  WindowKit::ExpectNoCutText(host);
  WindowKit::SaveScreenshot(host, window.objectName());
  if (section[0] != '\0') WindowTest::ExpectKeysNameComponents(window, section);
  window.setParent(nullptr);
}

TEST_F(PeriodFiltersTest, PicturesOfTheThreeFilters)
{
  TListMonthFilterWnd months;
  months.SetAddAllEntry(true);
  months.SetFilterOn(true);
  QStringList dates = {"2024-09-01"};
  months.SetItems(dates);
  FilterPicture(months, "LISTMONTHFILTERWND");
  TListPeriodFilterWnd periods;
  ReceiptStyle(periods);
  periods.RefillItems();
  periods.SelectCurrentMonth();
  FilterPicture(periods, "LISTPERIODFILTERWND");
  TPanelPeriodFilterFrame frame;
  frame.GetFilterWnd()->ResetYears();
  WindowKit::ShowForTest(frame);
  WindowKit::ExpectNoCutText(frame);
  WindowKit::SaveScreenshot(frame, QStringLiteral("PanelPeriodFilterWnd"));
}

// ---- the period tree ---------------------------------------------------------------

// The node's texts under a parent, in order.
QStringList ChildTexts(const QTreeWidgetItem& parent)
{
  QStringList texts;
  for (int i = 0; i < parent.childCount(); ++i) texts << parent.child(i)->text(0);
  return texts;
}

QStringList TopTexts(const QTreeWidget& tree)
{
  QStringList texts;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) texts << tree.topLevelItem(i)->text(0);
  return texts;
}

struct TPresetCase {
  const char* Name;
  TDateTime Today;
  std::int32_t Kind;
  TDateTime From;
  TDateTime To;
};

TEST_F(PeriodFiltersTest, TreePresetsCountFromToday)
{
  const TDateTime wed = EncodeDate(2024, 5, 15);
  const std::vector<TPresetCase> cases = {
      {"CurrentWeek", wed, 4, EncodeDate(2024, 5, 13), EncodeDate(2024, 5, 19)},
      {"PastWeek", wed, 9, EncodeDate(2024, 5, 6), EncodeDate(2024, 5, 12)},
      {"CurrentMonth", wed, 3, EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31)},
      {"PastMonth", wed, 8, EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30)},
      {"CurrentQuarter", wed, 2, EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30)},
      {"PastQuarter", wed, 7, EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)},
      {"CurrentYear", wed, 1, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)},
      {"PastYear", wed, 6, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31)},
      {"Yesterday", wed, 10, EncodeDate(2024, 5, 14), EncodeDate(2024, 5, 14)},
      {"Today", wed, 5, wed, wed},
      {"MondayStartsItsWeek", EncodeDate(2024, 5, 13), 4, EncodeDate(2024, 5, 13), EncodeDate(2024, 5, 19)},
      {"SundayEndsItsWeek", EncodeDate(2024, 5, 19), 4, EncodeDate(2024, 5, 13), EncodeDate(2024, 5, 19)},
      {"SundaysPastWeek", EncodeDate(2024, 5, 19), 9, EncodeDate(2024, 5, 6), EncodeDate(2024, 5, 12)},
      {"JanuarysPastMonth", EncodeDate(2024, 1, 10), 8, EncodeDate(2023, 12, 1), EncodeDate(2023, 12, 31)},
      {"FirstQuartersPastQuarter", EncodeDate(2024, 2, 15), 7, EncodeDate(2023, 10, 1), EncodeDate(2023, 12, 31)},
      {"FourthQuarterEndsTheYear", EncodeDate(2024, 11, 3), 2, EncodeDate(2024, 10, 1), EncodeDate(2024, 12, 31)},
      {"ThirdQuartersPastQuarter", EncodeDate(2024, 8, 3), 7, EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30)},
  };
  for (const TPresetCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TPinnedClock day(row.Today + 0.75);
    TPanelPeriodFilterWnd tree;
    tree.ResetYears();
    tree.SelectPeriodKind(row.Kind);
    ASSERT_EQ(tree.GetPeriodKind(), row.Kind);
    EXPECT_EQ(tree.GetValue(0), QString::fromLatin1(DateToDbStr(row.From)));
    EXPECT_EQ(tree.GetValue(1), QString::fromLatin1(DateToDbStr(row.To)));
  }
}

TEST_F(PeriodFiltersTest, TreeOffersAllYearsAndSpecialAndEachYearItsMonthsThenQuarters)
{
  TPanelPeriodFilterWnd tree;
  EXPECT_EQ(tree.TreeView->topLevelItemCount(), 0);
  EXPECT_FALSE(tree.IsFilterOn()) << "no nodes";
  tree.ResetYears();
  EXPECT_EQ(TopTexts(*tree.TreeView), (QStringList{"Wszystkie", "Rok", "Specjalne"}));
  EXPECT_EQ(ChildTexts(*tree.TreeView->topLevelItem(2)),
            (QStringList{"Poprzedni rok", "Poprzedni kwartał", "Poprzedni miesiąc", "Poprzedni tydzień", "Bieżący rok",
                         "Bieżący kwartał", "Bieżący miesiąc", "Bieżący tydzień", "Wczoraj", "Dzisiaj"}));
  QTreeWidgetItem& year = *tree.YearNode();
  ASSERT_EQ(ChildTexts(year), QStringList{"2024"});
  QTreeWidgetItem* thisYear = year.child(0);
  EXPECT_EQ(ChildTexts(*year.child(0)),
            (QStringList{"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień",
                         "Październik", "Listopad", "Grudzień", "I kwartał", "II kwartał", "III kwartał", "IV kwartał"}));
  EXPECT_TRUE(year.isExpanded());
  EXPECT_TRUE(year.child(0)->isExpanded());

  // The top nodes span every date; only "Wszystkie" counts as off.
  EXPECT_EQ(tree.GetPeriodKind(), 0);
  EXPECT_FALSE(tree.IsFilterOn());
  EXPECT_EQ(tree.GetValue(0), QStringLiteral("1899-12-30"));
  EXPECT_EQ(tree.GetValue(1), QStringLiteral("2100-01-01"));
  for (int top : {1, 2}) {
    tree.TreeView->setCurrentItem(tree.TreeView->topLevelItem(top));
    EXPECT_TRUE(tree.IsFilterOn());
    EXPECT_EQ(tree.GetValue(0), QStringLiteral("1899-12-30"));
  }

  // February ends on the 29th in 2000 and 2024, on the 28th in 2023 and 2100.
  for (const auto& [y, last] : std::vector<std::pair<int, int>>{{2000, 29}, {2024, 29}, {2023, 28}, {2100, 28}}) {
    SCOPED_TRACE(y);
    QTreeWidgetItem* node = y == 2024 ? thisYear : tree.AddYearNode(static_cast<std::uint16_t>(y));
    const TPanelPeriodFilterWnd::TPeriod* february = tree.PeriodOf(node->child(1));
    ASSERT_NE(february, nullptr);
    EXPECT_EQ(february->From, EncodeDate(y, 2, 1));
    EXPECT_EQ(february->To, EncodeDate(y, 2, last));
    EXPECT_EQ(tree.PeriodOf(node->child(15))->To, EncodeDate(y, 12, 31)) << "IV kwartał";
    EXPECT_EQ(tree.PeriodOf(node)->Kind, 11);
  }
  EXPECT_EQ(ChildTexts(year), (QStringList{"2000", "2023", "2024", "2100"}));
}

TEST_F(PeriodFiltersTest, TreeTakesItsYearsFromTheRangeOrTheColumnAndLaterLoadsTouchOnlyTheYears)
{
  TPanelPeriodFilterWnd tree;
  tree.FYearsFromResult = false;
  tree.FRangeFrom = EncodeDate(2021, 6, 1);
  tree.FRangeTo = EncodeDate(2019, 2, 1);
  tree.LoadColumnValues(*Query.Result, PeriodColDate);
  EXPECT_EQ(ChildTexts(*tree.YearNode()), (QStringList{"2019", "2020", "2021", "2024"}));
  EXPECT_FALSE(tree.YearNode()->child(0)->isExpanded());

  tree.SelectPeriodKind(3);
  QTreeWidgetItem* special = tree.TreeView->topLevelItem(2);
  special->child(0)->setText(0, QStringLiteral("kept"));  // a later load must not rebuild it
  tree.FRangeFrom = 0;
  tree.LoadColumnValues(*Query.Result, PeriodColDate);
  EXPECT_EQ(ChildTexts(*tree.YearNode()), QStringList{"2024"}) << "an unset bound adds no year";
  EXPECT_EQ(special->child(0)->text(0), QStringLiteral("kept"));
  EXPECT_EQ(tree.GetPeriodKind(), 3);

  tree.FYearsFromResult = true;
  Load({"2022-03-01", "", "2018-12-31", "2022-04-01"});
  tree.LoadColumnValues(*Query.Result, PeriodColDate);
  EXPECT_EQ(ChildTexts(*tree.YearNode()), (QStringList{"1899", "2018", "2022", "2024"}))
      << "a row without a date reads as 30 December 1899";
  tree.LoadColumnValues(*Query.Result, 99);
  EXPECT_EQ(ChildTexts(*tree.YearNode()), (QStringList{"1899", "2018", "2022", "2024"}))
      << "a result without the column leaves the tree";

  tree.ClearTree();
  EXPECT_EQ(tree.TreeView->topLevelItemCount(), 0);
  EXPECT_TRUE(tree.Years().empty());
  tree.ResetYears();
  EXPECT_EQ(tree.TreeView->topLevelItem(2)->child(0)->text(0), QStringLiteral("Poprzedni rok")) << "built anew";
}

TEST_F(PeriodFiltersTest, TreeAnnouncesTheUsersChoicesAndSelectPeriodKindOnce)
{
  TPanelPeriodFilterFrame frame;
  TPanelPeriodFilterWnd& tree = *frame.GetFilterWnd();
  int changes = 0;
  tree.FOnChange = [&changes](QObject*) { ++changes; };
  tree.ResetYears();
  EXPECT_EQ(changes, 0) << "building announces nothing";

  tree.SelectPeriodKind(0);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(tree.GetPeriodKind(), 0);
  tree.SelectPeriodKind(13);  // several months: the last one stays
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tree.TreeView->selectedItems().value(0)->text(0), QStringLiteral("Grudzień"));
  tree.SelectPeriodKind(42);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(tree.TreeView->selectedItems().isEmpty());
  EXPECT_EQ(tree.GetPeriodKind(), 0);
  EXPECT_TRUE(tree.GetValue(0).isEmpty());
  EXPECT_TRUE(tree.GetValue(1).isEmpty());

  tree.SetFilterOn(true);
  EXPECT_EQ(tree.GetPeriodKind(), 5);
  tree.SetFilterOn(false);
  EXPECT_FALSE(tree.IsFilterOn());
  EXPECT_EQ(changes, 2) << "switching announces nothing";

  WindowKit::ShowForTest(frame);
  QTreeWidgetItem* march = tree.YearNode()->child(0)->child(2);
  const QRect rect = tree.TreeView->visualItemRect(march);
  QTest::mouseClick(tree.TreeView->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(tree.GetValue(0), QStringLiteral("2024-03-01"));
  EXPECT_EQ(tree.GetValue(1), QStringLiteral("2024-03-31"));
  QTest::keyClick(tree.TreeView, Qt::Key_Down);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(tree.GetValue(0), QStringLiteral("2024-04-01"));
}

// A tree left open past midnight offers the new day's presets: read,
// clicked, loaded or shown, "Dzisiaj" is the day it is.
TEST_F(PeriodFiltersTest, TreePresetsFollowTheDayPastMidnight)
{
  TClock::Pin(EncodeDateTime(2024, 5, 31, 23, 59, 0, 0));
  TPanelPeriodFilterFrame frame;
  TPanelPeriodFilterWnd& tree = *frame.GetFilterWnd();
  tree.FYearsFromResult = false;
  int changes = 0;
  tree.ResetYears();
  tree.SelectPeriodKind(3);
  tree.FOnChange = [&changes](QObject*) { ++changes; };
  WindowKit::ShowForTest(frame);
  EXPECT_EQ(tree.GetValue(0), QStringLiteral("2024-05-01"));

  TClock::Pin(EncodeDateTime(2024, 6, 1, 0, 1, 0, 0));
  EXPECT_EQ(tree.GetValue(0), QStringLiteral("2024-06-01")) << "read on the new day";
  EXPECT_EQ(tree.GetValue(1), QStringLiteral("2024-06-30"));

  frame.hide();
  frame.show();
  EXPECT_EQ(changes, 1) << "shown on the new day with a preset chosen: the list is told once";
  EXPECT_EQ(tree.GetPeriodKind(), 3);
  frame.hide();
  frame.show();
  EXPECT_EQ(changes, 1);

  // Clicking "Dzisiaj" on yet another day gives that day.
  TClock::Pin(EncodeDateTime(2024, 6, 2, 8, 0, 0, 0));
  tree.TreeView->setCurrentItem(tree.TodayNode());
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(tree.GetValue(0), QStringLiteral("2024-06-02"));
  EXPECT_EQ(tree.PeriodOf(tree.TodayNode())->From, EncodeDate(2024, 6, 2));

  // A load on another day works them out anew, the choice kept.
  TClock::Pin(EncodeDateTime(2025, 1, 1, 8, 0, 0, 0));
  tree.LoadColumnValues(*Query.Result, PeriodColDate);
  EXPECT_EQ(tree.GetPeriodKind(), 5);
  EXPECT_EQ(tree.PeriodOf(tree.TodayNode())->From, EncodeDate(2025, 1, 1));
  EXPECT_EQ(ChildTexts(*tree.YearNode()), (QStringList{"2024", "2025"})) << "the range of its making, and today's year";
  EXPECT_EQ(changes, 2) << "a load announces nothing";
}

}  // namespace
