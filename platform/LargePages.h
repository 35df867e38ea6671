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

namespace Platform {

// The size of one large page.
inline constexpr std::size_t LargePageSize = std::size_t(2) << 20;

// Asks for large pages behind the whole 2 MiB pages inside the block. True
// when the system took the advice; false, changing nothing, for a null block,
// one holding no whole large page, or a system without large pages. The
// block's content stays as it is.
bool AdviseLargePages(void* data, std::size_t size);

}  // namespace Platform
