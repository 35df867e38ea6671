#include "platform/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace Platform {

bool AdviseLargePages(void* data, std::size_t size) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + LargePageSize - 1) & ~(LargePageSize - 1);
  const std::uintptr_t end = (start + size) & ~(LargePageSize - 1);
  if (data == nullptr || end <= first) {
    return false;
  }
#ifdef MADV_HUGEPAGE
  return ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE) == 0;
#else
  return false;
#endif
}

}  // namespace Platform
