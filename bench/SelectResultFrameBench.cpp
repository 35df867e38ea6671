// The result frame over 50,000 rows of 20 columns in the shape of a year's
// ledger entries (ids, numbers, dates, counterparty texts, amounts),
// answered by the select benchmarks' stand-in server: filling the frame, local sorts
// by a date, an amount and a text column, select-all, and one page of
// scrolling painted offscreen. Prints the time of each step.
//
// Targets on the reference machine: filling <= 300 ms, each sort <= 100 ms,
// one page of scrolling <= 16 ms.
//
//   QT_QPA_PLATFORM=offscreen bench_select_result_frame [rows]
#include "bench/BenchClock.h"
#include "bench/SelectAnswerServer.h"
#include "datacore/SelectQuery.h"
#include "datacore/ServerInterfaces.h"
#include "gui/framework/lists/SelectResultFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using Bench::Columns;
using Bench::TBenchServer;

// Wall-clock and processor time of a step: on a busy machine the wall clock
// also counts the time other processes had the processor.
class TStopwatch {
public:
  TStopwatch() { restart(); }
  void restart()
  {
    FWall.start();
    FCpu = Bench::CpuMilliseconds();
  }
  QElapsedTimer FWall;
  double FCpu = 0;
};

void Report(const char* step, const TStopwatch& timer)
{
  std::printf("%-40s %8.1f ms wall %8.1f ms cpu\n", step, static_cast<double>(timer.FWall.nsecsElapsed()) / 1e6,
              Bench::CpuMilliseconds() - timer.FCpu);
}

}  // namespace

int main(int argc, char** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
  TBenchServer server(rows);
  Network::SetDirectServer(&server);

  TSelectQuery query;
  query.SetOrderMode(0);
  query.ExecuteDefault();
  TSelectResultFrame frame;
  frame.resize(1200, 700);
  frame.FQuery = &query;
  frame.FIdColumn = 200;
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FillColumnDecimals(2, Columns - 1);
  frame.show();

  TStopwatch timer;
  frame.LoadResult();
  frame.List->viewport()->grab();
  Report("fill the frame and paint the first page", timer);

  const struct {
    const char* Name;
    std::int32_t Column;
  } sorts[] = {{"sort by a date", 202}, {"sort by an amount", 208}, {"sort by a text", 204}, {"sort by a date again", 203}};
  for (const auto& sort : sorts) {
    timer.restart();
    frame.SetSortColumn(sort.Column);
    Report(sort.Name, timer);
  }
  timer.restart();
  frame.SelectAll();
  const int selected = frame.GetSelectedCount();
  Report("select all and count", timer);
  timer.restart();
  frame.SetSortColumn(209);
  Report("sort by an amount with all selected", timer);

  QScrollBar* bar = frame.List->verticalScrollBar();
  timer.restart();
  bar->setValue(bar->value() + bar->pageStep());
  frame.List->viewport()->grab();
  Report("one page of scrolling, painted", timer);
  std::printf("rows %d, selected %d\n", frame.GetRecordCount(), selected);
  Network::SetDirectServer(nullptr);
  return 0;
}
