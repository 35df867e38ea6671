// Runs a select query whose answer has 50,000 rows of 20 columns (the shape
// of a year's ledger entries: id, number, dates, counterparty texts and
// amounts) through a stand-in server several times, each run beside the floor
// of its memory, then sorts the result by a date column and by an amount
// column in both directions, reporting the time of each step (best and median
// of the builds and floors) and checking the result against the answer and
// each sort's order.
//
//   bench_select_result [rows]
#include "bench/BenchClock.h"
#include "bench/SelectAnswerServer.h"
#include "datacore/SelectQuery.h"
#include "datacore/ServerInterfaces.h"
#include "platform/LargePages.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <memory>
#include <vector>

namespace {

using Bench::TBenchServer;

// Wall-clock and processor time of one step: on a busy machine the wall
// clock also counts the time other processes had the processor.
class TStopwatch {
public:
  TStopwatch() { Restart(); }
  void Restart() {
    FWall.start();
    FCpu = Bench::CpuMilliseconds();
    FFaults = PageFaults();
  }
  double WallMilliseconds() const { return static_cast<double>(FWall.nsecsElapsed()) / 1e6; }
  void Report(const char* step) const {
    std::printf("%-46s %8.1f ms wall %8.1f ms cpu %7ld faults\n", step, static_cast<double>(FWall.nsecsElapsed()) / 1e6,
                Bench::CpuMilliseconds() - FCpu, PageFaults() - FFaults);
  }

private:
  static long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
  }
  QElapsedTimer FWall;
  double FCpu = 0;
  long FFaults = 0;
};

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Whether the result holds the server's answer, every cell exactly.
bool SameAsAnswer(const TSelectResult& result, int rows) {
  if (result.GetRecordCount() != rows || result.GetColumnCount() != Bench::Columns) {
    return false;
  }
  for (int r = 0; r < rows; ++r) {
    const TSelectRecord* record = result.GetRecord(static_cast<unsigned>(r));
    for (int c = 0; c < Bench::Columns; ++c) {
      if (record->GetValue(static_cast<unsigned>(c)) != QString::fromUtf8(Bench::Cell(r, c))) {
        return false;
      }
    }
  }
  return true;
}

// Whether the rows are in the order of the column, told apart by the cells'
// texts themselves: amounts by their numbers, other columns by their texts
// (the dates' fixed format orders as the dates do).
bool InOrder(const TSelectResult& result, std::int32_t symbol, bool ascending) {
  const int column = result.IndexOfColumn(symbol);
  const bool amount = result.GetColumnType(static_cast<unsigned>(column)) == 5;
  for (int r = 1; r < result.GetRecordCount(); ++r) {
    const QString a = result.GetRecord(static_cast<unsigned>(r - 1))->GetValue(static_cast<unsigned>(column));
    const QString b = result.GetRecord(static_cast<unsigned>(r))->GetValue(static_cast<unsigned>(column));
    const int order = amount ? (a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0)
                             : QString::compare(a, b);
    if (ascending ? order > 0 : order < 0) {
      return false;
    }
  }
  return true;
}

// Writes every page of a fresh block of the size once, the block advised to
// large pages first when asked; the block is given to the caller, so that its
// memory is not used again by a later step.
std::unique_ptr<char[]> TouchedBlock(std::size_t size, bool largePages = false) {
  std::unique_ptr<char[]> block(new char[size]);
  if (largePages) {
    Platform::AdviseLargePages(block.get(), size);
  }
  volatile char* pages = block.get();
  for (std::size_t i = 0; i < size; i += 4096) {
    pages[i] = 1;
  }
  return block;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void ReportSeries(const char* step, const std::vector<double>& milliseconds) {
  std::printf("%-46s best %8.1f ms median %8.1f ms\n", step,
              *std::min_element(milliseconds.begin(), milliseconds.end()), Median(milliseconds));
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
  TBenchServer server(rows);
  Network::SetDirectServer(&server);
  bool sound = true;

  // Rounds of a build and its floors, taken in turn so that each pair meets
  // the same load of the machine. The floor of the build is making as much
  // fresh memory usable (every page written once), which on a loaded or
  // virtual machine is most of the cost: taken both as plain pages and as one
  // block advised to large pages. Every
  // result and block stays until the end, so that each step gets fresh memory
  // as the first build does rather than memory a step before gave back.
  constexpr int Rounds = 5;
  std::vector<std::unique_ptr<TSelectQuery>> queries;
  std::vector<std::unique_ptr<char[]>> blocks;
  std::vector<double> builds;
  std::vector<double> plainFloors;
  std::vector<double> largeFloors;
  std::size_t size = 0;
  for (int round = 0; round < Rounds; ++round) {
    const long before = PeakKilobytes();
    queries.push_back(std::make_unique<TSelectQuery>());
    TSelectQuery& query = *queries.back();
    TStopwatch timer;
    query.ExecuteDefault();
    builds.push_back(timer.WallMilliseconds());
    const QByteArray built = "execute and build " + QByteArray::number(query.Result->GetRecordCount()) + " x " +
                             QByteArray::number(query.Result->GetColumnCount());
    timer.Report(built.constData());
    if (round == 0) {
      const long kilobytes = PeakKilobytes() - before;
      std::printf("memory of the result: about %ld KiB\n", kilobytes);
      size = static_cast<std::size_t>(std::max(kilobytes, 1L)) * 1024;
    }
    timer.Restart();
    blocks.push_back(TouchedBlock(size));
    plainFloors.push_back(timer.WallMilliseconds());
    timer.Report("floor: fresh memory of the same size");
    timer.Restart();
    blocks.push_back(TouchedBlock(size, true));
    largeFloors.push_back(timer.WallMilliseconds());
    timer.Report("floor: the same in one block of large pages");
  }
  ReportSeries("execute and build", builds);
  ReportSeries("floor: fresh memory of the same size", plainFloors);
  ReportSeries("floor: the same in one block of large pages", largeFloors);
  std::printf("build / floor (medians): %.2f of plain pages, %.2f of large pages\n",
              Median(builds) / Median(plainFloors), Median(builds) / Median(largeFloors));
  TSelectQuery& query = *queries.front();
  TStopwatch timer;
  if (!SameAsAnswer(*query.Result, rows)) {
    std::printf("WRONG: the result differs from the answer\n");
    sound = false;
  }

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
    if (!InOrder(*query.Result, sort.Symbol, sort.Ascending)) {
      std::printf("WRONG: the rows are not in order\n");
      sound = false;
    }
  }

  timer.Restart();
  query.ExecuteDefault();
  timer.Report("execute again (result cleared and refilled)");
  if (!SameAsAnswer(*query.Result, rows)) {
    std::printf("WRONG: the result differs from the answer\n");
    sound = false;
  }
  Network::SetDirectServer(nullptr);
  return sound ? 0 : 1;
}
