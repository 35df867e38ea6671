// Runs a select query whose answer has 50,000 rows of 20 columns (the shape
// of a year's ledger entries: id, number, dates, counterparty texts and
// amounts) through a stand-in server, then sorts the result by a date column
// and by an amount column in both directions, reporting the time of each step.
//
//   bench_select_result [rows]
#include "datacore/SelectQuery.h"
#include "datacore/ServerInterfaces.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace {

constexpr int Columns = 20;
// Type codes of the columns, in order.
constexpr std::int32_t Types[Columns] = {3, 3, 8, 8, 6, 6, 6, 10, 5, 5, 5, 5, 5, 5, 4, 2, 7, 9, 1, 13};

// Cell texts as the store writes them; the values are scattered so that the
// sorts have real work to do.
QByteArray Cell(int row, int column) {
  const unsigned scatter = static_cast<unsigned>(row) * 2654435761u + static_cast<unsigned>(column) * 40503u;
  switch (Types[column]) {
    case 1:
      return QByteArray::number(scatter % 2);
    case 2:
    case 3:
    case 13:
      return QByteArray::number(column == 0 ? row + 1 : static_cast<int>(scatter % 100000));
    case 4:
    case 5:
      return QByteArray::number(static_cast<double>(scatter % 10000000) / 100.0, 'f', 2);
    case 7:
      return QByteArray("2019-") + QByteArray::number(scatter % 12 + 1).rightJustified(2, '0') + "-" +
             QByteArray::number(scatter % 28 + 1).rightJustified(2, '0') + " 12:" +
             QByteArray::number(scatter % 60).rightJustified(2, '0') + ":00";
    case 8:
      return QByteArray("2019-") + QByteArray::number(scatter % 12 + 1).rightJustified(2, '0') + "-" +
             QByteArray::number(scatter % 28 + 1).rightJustified(2, '0');
    case 9:
      return QByteArray::number(scatter % 24).rightJustified(2, '0') + ":30:00";
    default:
      return QByteArray("Kontrahent sp. z o.o. nr ") + QByteArray::number(scatter % 5000) + " \xC5\xBC\xC3\xB3\xC5\x82w";
  }
}

class TBenchServer : public Network::TDirectServer {
public:
  explicit TBenchServer(int rows) {
    for (int c = 0; c < Columns; ++c) {
      FAnswer.Symbols.append(QByteArray::number(200 + c));
      FAnswer.Aliases.append("Kolumna " + QByteArray::number(c));
      FAnswer.Types.append(QByteArray::number(Types[c]));
    }
    FAnswer.Values.reserve(static_cast<qsizetype>(rows) * Columns);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < Columns; ++c) {
        FAnswer.Values.append(Cell(r, c));
      }
    }
  }
  void DirectLoad(TBasicDataObject*) override {}
  std::uint32_t DirectInsert(TBasicDataObject*, const TDuplicationParams*, const std::uint32_t*) override {
    return 0;
  }
  void DirectUpdate(TBasicDataObject*, const TDuplicationParams*) override {}
  void DirectSelect(TSelectRequest* request) override {
    request->Symbols = FAnswer.Symbols;
    request->Aliases = FAnswer.Aliases;
    request->Types = FAnswer.Types;
    request->Values = FAnswer.Values;
  }

private:
  TSelectRequest FAnswer;
};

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
  std::printf("memory of the result: about %ld KiB\n", PeakKilobytes() - before);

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
