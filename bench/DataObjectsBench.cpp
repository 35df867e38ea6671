// How much a business object costs: builds 200,000 objects of a class with 18
// properties (the size of a ledger entry, with values as a ledger holds them),
// then reports the time taken and the heap and object memory per object.
// The time includes the system's cost of mapping the fresh memory the objects
// take, which on some machines outweighs the work of building them.
//
// Run by hand: build/bench/bench_datacore_objects [count]
#include "bench/BenchEntry.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Bench::Fill;
using Bench::TBenchEntry;

std::size_t HeapInUse() { return mallinfo2().uordblks; }

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned count = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 200000;
  std::vector<std::unique_ptr<TBenchEntry>> entries;
  entries.reserve(count);
  {
    // The first object registers the class's metadata; that is paid once.
    TBenchEntry warmUp;
    Fill(warmUp, 0);
  }

  const std::size_t heapBefore = HeapInUse();
  const auto start = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < count; ++i) {
    entries.push_back(std::make_unique<TBenchEntry>());
    Fill(*entries.back(), i);
  }
  const auto built = std::chrono::steady_clock::now();
  const std::size_t heapAfter = HeapInUse();
  entries.clear();
  const auto freed = std::chrono::steady_clock::now();

  const double perObject = count == 0 ? 0.0 : static_cast<double>(heapAfter - heapBefore) / count;
  std::printf("objects:              %u of %d properties\n", count, TBenchEntry().GetPropertyCount());
  std::printf("build and fill:       %.3f s (%.0f ns per object)\n", Seconds(built - start),
              count == 0 ? 0.0 : Seconds(built - start) * 1e9 / count);
  std::printf("destroy:              %.3f s\n", Seconds(freed - built));
  std::printf("memory per object:    %.1f bytes (object %zu bytes, base %zu bytes)\n", perObject,
              sizeof(TBenchEntry), sizeof(TBasicDataObject));
  return 0;
}
