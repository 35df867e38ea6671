// Runs a select query whose answer has 50,000 rows of 20 columns (the shape
// of a year's ledger entries: id, number, dates, counterparty texts and
// amounts) through a stand-in server, then sorts the result by a date column
// and by an amount column in both directions, reporting the time of each step.
//
//   bench_select_result [rows]
#include "bench/SelectAnswerServer.h"
#include "datacore/SelectQuery.h"
#include "datacore/ServerInterfaces.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <memory>

namespace {

using Bench::TBenchServer;

// Wall-clock and processor time of one step: on a busy machine the wall
// clock also counts the time other processes had the processor.
class TStopwatch {
public:
  TStopwatch() { Restart(); }
  void Restart() {
    FWall.start();
    FCpu = CpuMilliseconds();
  }
  void Report(const char* step) const {
    std::printf("%-46s %8.1f ms wall %8.1f ms cpu\n", step, static_cast<double>(FWall.nsecsElapsed()) / 1e6,
                CpuMilliseconds() - FCpu);
  }

private:
  static double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  }
  QElapsedTimer FWall;
  double FCpu = 0;
};

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
  TBenchServer server(rows);
  Network::SetDirectServer(&server);

  const long before = PeakKilobytes();
  TSelectQuery query;
  TStopwatch timer;
  query.ExecuteDefault();
  const QByteArray built = "execute and build " + QByteArray::number(query.Result->GetRecordCount()) + " x " +
                           QByteArray::number(query.Result->GetColumnCount());
  timer.Report(built.constData());
  const long kilobytes = PeakKilobytes() - before;
  std::printf("memory of the result: about %ld KiB\n", kilobytes);

  // The floor of the build: making as much fresh memory usable (every page
  // touched once), which on a loaded or virtual machine is most of the cost.
  timer.Restart();
  {
    const std::size_t size = static_cast<std::size_t>(std::max(kilobytes, 0L)) * 1024;
    const std::unique_ptr<char[]> fresh(new char[size]);
    volatile char* pages = fresh.get();
    for (std::size_t i = 0; i < size; i += 4096) {
      pages[i] = 1;
    }
  }
  timer.Report("floor: fresh memory of the same size");

  struct TSort {
    const char* Name;
    std::int32_t Symbol;
    bool Ascending;
  };
  const TSort sorts[] = {{"date ascending", 202, true},      {"date descending", 202, false},
                         {"amount ascending", 208, true},    {"amount descending", 208, false},
                         {"date-time ascending", 216, true}, {"text ascending", 204, true}};
  for (const TSort& sort : sorts) {
    timer.Restart();
    query.Result->SetSort(sort.Symbol, sort.Ascending);
    timer.Report((QByteArray("sort by ") + sort.Name).constData());
  }

  timer.Restart();
  query.ExecuteDefault();
  timer.Report("execute again (result cleared and refilled)");
  Network::SetDirectServer(nullptr);
  return 0;
}
