// The period filters over a result of 50,000 dated rows spread over ten
// years: the month filter and the period filter (months, then quarters)
// taking their periods from the rows, and the period tree's reload that
// only adds a year (from a date range, as the receipt registers use it,
// and from the rows). Prints the time of each step.
//
// Targets on the reference machine: loading the rows into the month or the
// period filter <= 100 ms; a reload that only adds a year to the tree
// <= 20 ms. A step that takes longer is marked "OVER THE TARGET"; the
// figures are not judged. The program exits 1 only when a check fails: a
// filter offers other periods than the rows hold, or the tree other years.
//
//   QT_QPA_PLATFORM=offscreen bench_period_filters [rows]
#include "bench/BenchWindows.h"
#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/Clock.h"
#include "foundation/StorageTexts.h"
#include "gui/filters/ListMonthFilterWnd.h"
#include "gui/filters/ListPeriodFilterWnd.h"
#include "gui/filters/PanelPeriodFilterWnd.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::int32_t BenchColId = 1;
constexpr std::int32_t BenchColDate = 2;
constexpr double LoadLimitMs = 100.0;
constexpr double YearLimitMs = 20.0;

double Elapsed(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

void Step(const char* step, const QElapsedTimer& timer, double limit)
{
  const double ms = Elapsed(timer);
  std::printf("%-60s %8.2f ms%s\n", step, ms, limit > 0 && ms > limit ? "  OVER THE TARGET" : "");
}

}  // namespace

int main(int argc, char** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
  Bench::LoadProgramTexts(QStringLiteral(ZK_PROGRAM_FOLDER "/libtalvero.so"));
  TPinnedClock clock(EncodeDateTime(2024, 6, 14, 9, 0, 0, 0));

  // Ten years of rows, 2015 .. 2024, one date a row in date order.
  TSelectQuery query;
  TSelectResult& result = *query.Result;
  result.InsertColumn(0, BenchColId, 3, QStringLiteral("Id"));
  result.InsertColumn(1, BenchColDate, 8, QStringLiteral("Data"));
  const TDateTime first = EncodeDate(2015, 1, 1);
  const int days = static_cast<int>(EncodeDate(2024, 12, 31) - first) + 1;
  for (int i = 0; i < rows; ++i) {
    TSelectRecord* record = result.AddRecord();
    record->AddField(QString::number(i + 1));
    record->AddField(QString::fromLatin1(DateToDbStr(first + static_cast<int>(static_cast<qint64>(i) * days / rows))));
  }
  bool ok = true;
  QElapsedTimer timer;

  TListMonthFilterWnd months;
  months.SetAddAllEntry(true);
  months.SetAddCurrentMonth(true);
  timer.start();
  months.LoadColumnValues(result, BenchColDate);
  Step("month filter: periods from the rows", timer, LoadLimitMs);
  std::printf("  %d items, first %s, last %s\n", months.CBMonths->count(), qPrintable(months.CBMonths->itemText(1)),
              qPrintable(months.CBMonths->itemText(months.CBMonths->count() - 1)));
  ok &= months.CBMonths->count() == 121;

  TListPeriodFilterWnd periods;
  periods.SetAddAllEntry(true);
  timer.restart();
  periods.LoadColumnValues(result, BenchColDate);
  Step("period filter, months: periods from the rows", timer, LoadLimitMs);
  ok &= periods.CBMonths->count() == 121;
  periods.SetPeriodType(TListPeriodFilterWnd::ptQuarters);
  timer.restart();
  periods.LoadColumnValues(result, BenchColDate);
  Step("period filter, quarters: periods from the rows", timer, LoadLimitMs);
  ok &= periods.CBMonths->count() == 41;

  periods.FMonthsFromResult = false;
  periods.FRangeFrom = first;
  periods.FRangeTo = EncodeDate(2024, 12, 31);
  timer.restart();
  periods.LoadColumnValues(result, BenchColDate);
  Step("period filter: both lists from the receipts' range", timer, 0);

  TPanelPeriodFilterWnd tree;
  tree.FYearsFromResult = false;
  tree.FRangeFrom = EncodeDate(2016, 3, 1);
  tree.FRangeTo = EncodeDate(2024, 5, 1);
  timer.restart();
  tree.LoadColumnValues(result, BenchColDate);
  Step("period tree: first build, nine years", timer, 0);
  tree.SelectPeriodKind(3);
  tree.FRangeFrom = first;
  timer.restart();
  tree.LoadColumnValues(result, BenchColDate);
  Step("period tree: reload adding a year (range)", timer, YearLimitMs);
  ok &= tree.YearNode()->childCount() == 10 && tree.GetPeriodKind() == 3;

  TPanelPeriodFilterWnd fromRows;
  timer.restart();
  fromRows.ResetYears();
  Step("period tree: first build, current year", timer, 0);
  timer.restart();
  fromRows.LoadColumnValues(result, BenchColDate);
  Step("period tree: reload adding nine years (rows)", timer, 0);
  result.Clear();
  result.InsertColumn(0, BenchColId, 3, QStringLiteral("Id"));
  result.InsertColumn(1, BenchColDate, 8, QStringLiteral("Data"));
  for (int i = 0; i < rows; ++i) {
    TSelectRecord* record = result.AddRecord();
    record->AddField(QString::number(i + 1));
    record->AddField(i == 0 ? QStringLiteral("2014-07-01")
                            : QString::fromLatin1(DateToDbStr(first + static_cast<int>(static_cast<qint64>(i) * days / rows))));
  }
  timer.restart();
  fromRows.LoadColumnValues(result, BenchColDate);
  Step("period tree: reload adding a year (rows)", timer, YearLimitMs);
  ok &= fromRows.YearNode()->childCount() == 11;

  std::printf(ok ? "all checks held\n" : "A CHECK FAILED\n");
  return ok ? 0 : 1;
}
