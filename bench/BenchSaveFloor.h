#pragma once
// Timing a save against its floor, for the store benchmarks: the floor of a
// save is the same bytes written to a file and fsync'ed through the atomic
// writer with nothing to build, taken right after the save, so that both
// meet the same state of the machine.
#include "bench/BenchClock.h"
#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <time.h>

#include <chrono>
#include <cstdio>

namespace Bench {

// The CPU time of the last Timed work: on a loaded machine the wall time
// also counts the waits for a core.
inline double LastCpu = 0.0;

// The wall time of the work, in seconds.
template <class TWork>
double Timed(TWork work) {
  const double cpu = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  work();
  LastCpu = CpuSeconds() - cpu;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor of the save that wrote the file: its bytes written and fsync'ed
// again through the atomic writer, beside it.
inline double WriteFloor(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  const QString floorPath = path + QStringLiteral(".floor");
  const double floor = Timed([&] { Platform::TAtomicFile::WriteAll(floorPath, bytes); });
  QFile::remove(floorPath);
  return floor;
}

// Rounds of a save, each followed at once by its own floor; prints the
// fastest save beside the floor of its round and the ratio of every round.
// The rounds must time the same work: a first save that builds what the
// later ones find built is a line of its own (rounds 1), never the first of
// three whose best is printed.
template <class TSave, class TFloor>
void TimedAgainstFloor(const char* what, double allowed, int rounds, TSave save, TFloor floor) {
  double best = 1e9;
  double bestCpu = 0;
  double bestFloor = 0;
  QByteArray ratios;
  for (int round = 0; round < rounds; ++round) {
    const double once = Timed(save);
    const double cpu = LastCpu;
    const double below = floor();
    ratios += (round == 0 ? "" : ", ") + QByteArray::number(below > 0 ? once / below : 0.0, 'f', 2);
    if (once < best) {
      best = once;
      bestCpu = cpu;
      bestFloor = below;
    }
  }
  LastCpu = bestCpu;
  const QByteArray title = QByteArray(what) + (rounds == 1 ? QByteArray(" (once)")
                                                           : " (best of " + QByteArray::number(rounds) + ")");
  std::printf("%-70s %8.4f s (CPU %.4f s) = %.2f x floor %.4f s (target <= %.1f x)\n", title.constData(), best,
              bestCpu, bestFloor > 0 ? best / bestFloor : 0.0, bestFloor, allowed);
  if (rounds > 1) std::printf("  each save against its own floor: %s\n", ratios.constData());
}

}  // namespace Bench
