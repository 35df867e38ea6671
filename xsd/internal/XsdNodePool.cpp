/*
 * Hands out small chunks from size classes in steps of 8 bytes and passes sizes of 0 or above 1024
 * to the global operators. Regions are cut into slabs, and each slab in use serves one size class.
 * Allocate takes from the first slab with room, Release masks the address to find the slab, and
 * empty slabs and regions are given back at once. One lock guards the shared lists and counts. A
 * chunk must be released with the size it was allocated with.
 */
#include "xsd/internal/XsdNodePool.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer the chunks come from the global operators, so that it can track each
// one.
#define ZK_XSD_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZK_XSD_POOL_OFF 1
#endif
#endif

namespace {

// A released chunk holds a TFreeChunk, so a step must not be smaller than a pointer. Chunks of 24
// bytes start at multiples of 8, not always of 16, so callers can count on 8-byte alignment only.
constexpr std::size_t Step = 8;
constexpr std::size_t Largest = 1024;
constexpr std::size_t ClassCount = Largest / Step;
// Slabs are aligned to their size, so a chunk finds its slab by masking.
constexpr std::size_t SlabBytes = 64 * 1024;
// Slabs are cut from regions taken from the system in one piece (a region
// of huge pages where the system offers them), so that building and
// dropping a large tree maps and unmaps a few regions, not thousands of slabs.
constexpr std::size_t RegionBytes = 4 * 1024 * 1024;
constexpr std::size_t SlabsPerRegion = RegionBytes / SlabBytes;
// This is a multiple of SlabBytes, so slabs cut from the start of a region fall on the 64 KiB
// boundaries that masking needs.
constexpr std::size_t RegionAlignment = 2 * 1024 * 1024;

struct TFreeChunk {
  TFreeChunk* Next;
};

struct TRegion;

// The header lies at the start of its slab's own memory, with the chunks right behind it.
struct alignas(16) TSlab {
  TRegion* Region = nullptr;
  TSlab* Prev = nullptr; // in the list of slabs with room
  TSlab* Next = nullptr;
  TFreeChunk* Free = nullptr; // released chunks
  char* Unused = nullptr;     // chunks never handed out start here
  char* End = nullptr;
  std::size_t Live = 0;
  bool HasRoom = false;
};

struct TRegion {
  char* Memory = nullptr;
  TRegion* Prev = nullptr; // in the list of regions with room
  TRegion* Next = nullptr;
  TSlab* FreeSlabs = nullptr; // given back, linked through TSlab::Next
  std::size_t Carved = 0;     // slabs cut so far
  std::size_t Used = 0;       // slabs in use
  bool HasRoom = false;
};

struct TSizeClass {
  TSlab* WithRoom = nullptr;
};

TSizeClass Classes[ClassCount];
TRegion* RegionsWithRoom = nullptr;
std::size_t Live = 0;
std::atomic_flag Busy = ATOMIC_FLAG_INIT;

class TLock {
public:
  TLock()
  {
    // The wait spins and the lock cannot be taken twice by one thread, so code running under it
    // must not call Allocate or Release.
    while (Busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~TLock() { Busy.clear(std::memory_order_release); }
};

// The doubly linked lists of slabs and regions with room.
template <class T>
void Link(T*& head, T* item)
{
  item->Prev = nullptr;
  item->Next = head;
  if (head)
    head->Prev = item;
  head = item;
  // HasRoom mirrors membership in the list, so callers can tell without a search whether to link
  // or unlink.
  item->HasRoom = true;
}

template <class T>
void Unlink(T*& head, T* item)
{
  if (item->Prev)
    item->Prev->Next = item->Next;
  else
    head = item->Next;
  if (item->Next)
    item->Next->Prev = item->Prev;
  item->Prev = item->Next = nullptr;
  item->HasRoom = false;
}

char* MapRegion()
{
#ifdef __linux__
  // Mapped with room to align it, the spare ends given back at once.
  const std::size_t mapped = RegionBytes + RegionAlignment;
  void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED)
    throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  // If the 6 MiB mapping starts at 5 MiB, the region starts at 6 MiB; 1 MiB is unmapped in front
  // and 1 MiB behind.
  const std::uintptr_t aligned = (start + RegionAlignment - 1) & ~std::uintptr_t(RegionAlignment - 1);
  if (aligned > start)
    munmap(raw, aligned - start);
  const std::uintptr_t tail = start + mapped - (aligned + RegionBytes);
  if (tail > 0)
    munmap(reinterpret_cast<void*>(aligned + RegionBytes), tail);
#ifdef MADV_HUGEPAGE
  // This is a hint whose result does not matter: without huge pages the region works the same.
  madvise(reinterpret_cast<void*>(aligned), RegionBytes, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<char*>(aligned);
#else
  void* memory = std::aligned_alloc(RegionAlignment, RegionBytes);
  if (!memory)
    throw std::bad_alloc();
  return static_cast<char*>(memory);
#endif
}

void UnmapRegion(char* memory)
{
#ifdef __linux__
  munmap(memory, RegionBytes);
#else
  std::free(memory);
#endif
}

TSlab* NewSlab()
{
  TRegion* region = RegionsWithRoom;
  if (!region) {
    region = new TRegion;
    try {
      region->Memory = MapRegion();
    } catch (...) {
      // The region is not linked yet, so a failed mapping leaves the lists as they were.
      delete region;
      throw;
    }
    Link(RegionsWithRoom, region);
  }
  char* memory;
  if (region->FreeSlabs) {
    memory = reinterpret_cast<char*>(region->FreeSlabs);
    region->FreeSlabs = region->FreeSlabs->Next;
  } else {
    // With 3 slabs already cut, the next one starts at offset 196608.
    memory = region->Memory + region->Carved++ * SlabBytes;
  }
  ++region->Used;
  // A region leaves the list once its 64 slabs are cut and none has been given back.
  if (!region->FreeSlabs && region->Carved == SlabsPerRegion)
    Unlink(RegionsWithRoom, region);
  auto* slab = new (memory) TSlab;
  slab->Region = region;
  slab->Unused = memory + sizeof(TSlab);
  slab->End = memory + SlabBytes;
  return slab;
}

void DropSlab(TSlab* slab)
{
  // Read the region before the header is destroyed, as the slab's memory is then reused or
  // unmapped.
  TRegion* region = slab->Region;
  char* memory = reinterpret_cast<char*>(slab);
  slab->~TSlab();
  if (--region->Used == 0) {
    if (region->HasRoom)
      Unlink(RegionsWithRoom, region);
    UnmapRegion(region->Memory);
    delete region;
    return;
  }
  // A fresh header is placed in the free slab just to carry the Next link.
  auto* freed = new (memory) TSlab;
  freed->Next = region->FreeSlabs;
  region->FreeSlabs = freed;
  if (!region->HasRoom)
    Link(RegionsWithRoom, region);
}

bool Full(const TSlab* slab, std::size_t chunk)
{
  // With a 64-byte header, 63 chunks of 1024 leave 960 bytes, too few for another, so the slab is
  // full.
  return !slab->Free && std::size_t(slab->End - slab->Unused) < chunk;
}

} // namespace

namespace XsdNodePool {

#ifdef ZK_XSD_POOL_OFF

void* Allocate(std::size_t size)
{
  return ::operator new(size);
}

void Release(void* chunk, std::size_t size)
{
  ::operator delete(chunk, size);
}

std::size_t LiveChunks()
{
  return 0;
}

#else

void* Allocate(std::size_t size)
{
  if (size == 0 || size > Largest)
    return ::operator new(size);
  // Sizes 1 to 8 give index 0, size 9 gives index 1 and a chunk of 16, and 1024 gives index 127.
  const std::size_t index = (size - 1) / Step;
  const std::size_t chunk = (index + 1) * Step;
  TLock lock;
  TSizeClass& cls = Classes[index];
  TSlab* slab = cls.WithRoom;
  if (!slab) {
    // If this throws, no count or list of the class has changed, and the lock is released on the
    // way out.
    slab = NewSlab();
    Link(cls.WithRoom, slab);
  }
  void* result;
  if (slab->Free) {
    result = slab->Free;
    slab->Free = slab->Free->Next;
  } else {
    result = slab->Unused;
    slab->Unused += chunk;
  }
  ++slab->Live;
  ++Live;
  if (Full(slab, chunk))
    Unlink(cls.WithRoom, slab);
  return result;
}

void Release(void* chunk, std::size_t size)
{
  if (!chunk)
    return;
  if (size == 0 || size > Largest) {
    ::operator delete(chunk, size);
    return;
  }
  TSizeClass& cls = Classes[(size - 1) / Step];
  // A chunk at 0x12340 belongs to the slab at 0x10000.
  auto* slab = reinterpret_cast<TSlab*>(reinterpret_cast<std::uintptr_t>(chunk) & ~std::uintptr_t(SlabBytes - 1));
  TLock lock;
  --Live;
  if (--slab->Live == 0) {
    if (slab->HasRoom)
      Unlink(cls.WithRoom, slab);
    // The slab's list of released chunks goes with it, so this last chunk need not be added.
    DropSlab(slab);
    return;
  }
  auto* freed = static_cast<TFreeChunk*>(chunk);
  freed->Next = slab->Free;
  slab->Free = freed;
  // A full slab was taken off the list; with this chunk back it can serve again.
  if (!slab->HasRoom)
    Link(cls.WithRoom, slab);
}

std::size_t LiveChunks()
{
  TLock lock;
  // Chunks passed on to the global operators are not counted.
  return Live;
}

#endif

} // namespace XsdNodePool
