#include "platform/HeapRoom.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>
#define ZK_SYSTEM_ALLOCATOR 1
#else
#define ZK_SYSTEM_ALLOCATOR 0
#endif

namespace Platform {

namespace {

constexpr std::size_t LargePage = std::size_t(2) << 20;
// Smaller bursts gain too little to change the allocator's settings for.
constexpr std::size_t SmallestRoom = 8 * LargePage;
// The C library's default, put back after the burst.
constexpr int DefaultMmapMax = 65536;
// The highest mapping threshold the C library's own adjustment reaches.
constexpr std::size_t HighestMmapThreshold = std::size_t(32) << 20;

#if ZK_SYSTEM_ALLOCATOR
// Puts the allocator's mapping back after a burst of `bytes`. Setting any of
// its thresholds switches the C library's own adjustment off for good: left
// at its start (128 KiB), every later block above it would be mapped afresh
// and faulted in page by page each time it is made. So the thresholds are
// set where that adjustment takes them once a block of the burst's size is
// freed: mapping above that size (at most 32 MiB), trimming above twice it.
void RestoreAllocator(std::size_t bytes) {
  const std::size_t threshold = std::min(bytes, HighestMmapThreshold);
  mallopt(M_MMAP_MAX, DefaultMmapMax);
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(threshold));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * threshold));
}
#endif

}  // namespace

void AdviseLargePages(void* data, std::size_t size) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + LargePage - 1) & ~(LargePage - 1);
  const std::uintptr_t end = (start + size) & ~(LargePage - 1);
  if (data == nullptr || end <= first) {
    return;
  }
#ifdef MADV_HUGEPAGE
  // A refusal (no large pages on this system) leaves ordinary pages.
  ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

THeapRoom::THeapRoom(std::size_t bytes) {
#if ZK_SYSTEM_ALLOCATOR
  if (bytes < SmallestRoom || bytes > (std::size_t(1) << 40)) {
    return;
  }
  // One block of the whole size, taken from the heap itself (not mapped on
  // its own) and given back at once: the heap's top is then the room, and
  // the burst's allocations are carved from it. The top must not be trimmed
  // while the burst runs.
  if (mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::min<std::size_t>(bytes * 2, 1u << 30))) == 0) {
    return;
  }
  mallopt(M_MMAP_MAX, 0);
  void* block = std::malloc(bytes);
  if (block == nullptr) {
    RestoreAllocator(bytes);
    return;
  }
  AdviseLargePages(block, bytes);
  std::free(block);
  FMade = true;
  FBytes = bytes;
#else
  (void)bytes;
#endif
}

THeapRoom::~THeapRoom() {
#if ZK_SYSTEM_ALLOCATOR
  if (FMade) {
    RestoreAllocator(FBytes);
  }
#endif
}

}  // namespace Platform
