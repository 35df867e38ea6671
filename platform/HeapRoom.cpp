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
// The C library's defaults, put back after the burst.
constexpr int DefaultTrimThreshold = 128 * 1024;
constexpr int DefaultMmapMax = 65536;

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
    mallopt(M_MMAP_MAX, DefaultMmapMax);
    mallopt(M_TRIM_THRESHOLD, DefaultTrimThreshold);
    return;
  }
  AdviseLargePages(block, bytes);
  std::free(block);
  FMade = true;
#else
  (void)bytes;
#endif
}

THeapRoom::~THeapRoom() {
#if ZK_SYSTEM_ALLOCATOR
  if (FMade) {
    mallopt(M_MMAP_MAX, DefaultMmapMax);
    mallopt(M_TRIM_THRESHOLD, DefaultTrimThreshold);
  }
#endif
}

}  // namespace Platform
