#pragma once
// Room on the heap for a burst of many small allocations that stay, such as
// the objects of a whole data file being loaded.
//
// The first write to each page of fresh memory enters the kernel; with a few
// hundred thousand objects of a few hundred bytes each, those entries cost
// more than building the objects (on a virtual machine several times more).
// THeapRoom grows the heap by the burst's expected size in one step and asks
// the system to back that room with large pages (2 MiB), so that the kernel
// is entered once for every 2 MiB instead of once for every 4 KiB. Nothing
// else changes: the objects are allocated and freed one by one as before,
// and room the burst does not use stays untouched (it costs address space,
// not memory) and is given back by the allocator's next trim.
//
// Where the allocator is not the C library's own (sanitizer builds) or the
// system refuses, the room is simply not made. Nothing throws.
//
// Also for a single large block about to be filled (a whole file read into
// memory): AdviseLargePages.
//
// GUI thread only; one room at a time.
#include <cstddef>

namespace Platform {

class THeapRoom {
public:
  // Makes room for about `bytes` bytes; below a few large pages nothing is
  // done.
  explicit THeapRoom(std::size_t bytes);
  // Puts the allocator's trimming and mapping back, so that unused room can
  // be returned.
  ~THeapRoom();
  THeapRoom(const THeapRoom&) = delete;
  THeapRoom& operator=(const THeapRoom&) = delete;

  // Whether the room was made.
  bool IsMade() const { return FMade; }

private:
  bool FMade = false;
  std::size_t FBytes = 0;
};

// Asks for large pages behind the whole 2 MiB pages of a block that has not
// been written yet; nothing for a small block or where the system refuses.
void AdviseLargePages(void* data, std::size_t size);

}  // namespace Platform
