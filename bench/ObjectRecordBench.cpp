// How fast objects go through their stream records, as the data file takes a
// company's objects: writes 200,000 ledger-entry-sized objects into one memory
// stream, then reads every record back into a fresh object from a memory
// stream over the same bytes, and packs and unpacks those bytes as a zip
// archive. Reports the time of each step and the heap allocations made while
// reading, per property.
//
// Run by hand: build/bench/bench_datacore_records [count]
#include "bench/BenchEntry.h"
#include "foundation/ZipStreams.h"

#include <QBuffer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::size_t Allocations = 0;

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

}  // namespace

void* operator new(std::size_t size) {
  ++Allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  using Bench::TBenchEntry;
  const unsigned count = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 200000;
  const QByteArray signature = "ZK630KRV19";
  std::vector<std::unique_ptr<TBenchEntry>> entries;
  entries.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    entries.push_back(std::make_unique<TBenchEntry>());
    Bench::Fill(*entries.back(), i);
  }

  // The first write into a memory stream pays for growing it; the data file
  // writes into a stream of its own the same way.
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  const auto writeStart = std::chrono::steady_clock::now();
  for (const auto& entry : entries) {
    entry->WriteToStream(&out);
  }
  const auto written = std::chrono::steady_clock::now();
  out.close();

  // Fresh objects made first, so that reading counts only its own allocations.
  std::vector<std::unique_ptr<TBenchEntry>> fresh;
  fresh.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    fresh.push_back(std::make_unique<TBenchEntry>());
  }
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  const std::size_t allocationsBefore = Allocations;
  const auto readStart = std::chrono::steady_clock::now();
  for (const auto& entry : fresh) {
    entry->ReadFromStream(&in, signature);
  }
  const auto read = std::chrono::steady_clock::now();
  const std::size_t readAllocations = Allocations - allocationsBefore;

  QBuffer packed;
  packed.open(QIODevice::ReadWrite);
  const auto zipStart = std::chrono::steady_clock::now();
  ZipStream(&in, &packed);
  const auto zipped = std::chrono::steady_clock::now();
  QBuffer unpacked;
  unpacked.open(QIODevice::ReadWrite);
  UnzipStream(&packed, &unpacked);
  const auto unzipped = std::chrono::steady_clock::now();

  const int properties = TBenchEntry().GetPropertyCount();
  std::printf("objects:              %u of %d properties, %lld bytes of records\n", count, properties,
              static_cast<long long>(bytes.size()));
  std::printf("write:                %.3f s (%.0f ns per object)\n", Seconds(written - writeStart),
              count == 0 ? 0.0 : Seconds(written - writeStart) * 1e9 / count);
  std::printf("read:                 %.3f s (%.0f ns per object)\n", Seconds(read - readStart),
              count == 0 ? 0.0 : Seconds(read - readStart) * 1e9 / count);
  std::printf("allocations in read:  %zu (%.2f per property)\n", readAllocations,
              count == 0 ? 0.0 : static_cast<double>(readAllocations) / (double(count) * properties));
  std::printf("zip:                  %.3f s (%lld bytes)\n", Seconds(zipped - zipStart),
              static_cast<long long>(packed.size()));
  std::printf("unzip:                %.3f s (same bytes: %s)\n", Seconds(unzipped - zipped),
              unpacked.data() == bytes ? "yes" : "no");
  return 0;
}
