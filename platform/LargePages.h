#pragma once
// Large-page advice for one large block of memory about to be filled, such as
// a whole data file read into memory.
//
// The first write to each page of fresh memory enters the kernel. Backed by
// large pages (2 MiB), a block of tens of megabytes is faulted in with a few
// dozen entries instead of thousands. The advice covers only the block's own
// whole large pages and changes nothing else: no allocator setting, no other
// memory of the process.
#include <cstddef>
#include <memory_resource>

namespace Platform {

// The size of one large page.
inline constexpr std::size_t LargePageSize = std::size_t(2) << 20;

// Asks for large pages behind the whole 2 MiB pages inside the block. True
// when the system took the advice; false, changing nothing, for a null block,
// one holding no whole large page, or a system without large pages. The
// block's content stays as it is.
bool AdviseLargePages(void* data, std::size_t size);

// Memory in blocks of whole large pages, each block a mapping of its own,
// aligned to a large page and given the advice: the upstream of a monotonic
// resource that fills hundreds of megabytes with small objects (a large JPK
// document). Each block is rounded up to whole large pages and given back to
// the system when deallocated, so nothing outlives its owner and no memory
// but the blocks' own is advised. Throws std::bad_alloc when the system has
// no room. Alignments up to a large page are honoured.
class TLargePageBlocks : public std::pmr::memory_resource {
public:
  // Blocks advised to large pages so far (a system without them refuses the
  // advice; the blocks then work as ordinary memory).
  std::size_t AdvisedBlocks() const { return FAdvisedBlocks; }

private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* data, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;

  std::size_t FAdvisedBlocks = 0;
};

}  // namespace Platform
