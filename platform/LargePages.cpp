#include "platform/LargePages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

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

namespace {

std::size_t WholeLargePages(std::size_t bytes) {
  return (bytes + LargePageSize - 1) & ~(LargePageSize - 1);
}

}  // namespace

void* TLargePageBlocks::do_allocate(std::size_t bytes, std::size_t alignment) {
  if (alignment > LargePageSize || bytes > (std::size_t(-1) >> 1)) {
    throw std::bad_alloc();
  }
  const std::size_t size = WholeLargePages(bytes == 0 ? 1 : bytes);
  // One large page more than needed, so that an aligned block fits inside;
  // the spare ends are given back at once.
  const std::size_t mapped = size + LargePageSize;
  void* mapping = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    throw std::bad_alloc();
  }
  const auto start = reinterpret_cast<std::uintptr_t>(mapping);
  const std::uintptr_t block = (start + LargePageSize - 1) & ~(LargePageSize - 1);
  if (block > start) {
    ::munmap(mapping, block - start);
  }
  const std::uintptr_t end = start + mapped;
  if (end > block + size) {
    ::munmap(reinterpret_cast<void*>(block + size), end - (block + size));
  }
  if (AdviseLargePages(reinterpret_cast<void*>(block), size)) {
    ++FAdvisedBlocks;
  }
  return reinterpret_cast<void*>(block);
}

void TLargePageBlocks::do_deallocate(void* data, std::size_t bytes, std::size_t) {
  if (data != nullptr) {
    ::munmap(data, WholeLargePages(bytes == 0 ? 1 : bytes));
  }
}

bool TLargePageBlocks::do_is_equal(const std::pmr::memory_resource& other) const noexcept {
  return this == &other;
}

}  // namespace Platform
