// Large-page advice on one block: it covers the block's whole large pages
// only, keeps the block's content, and is refused for blocks without one.
#include "platform/LargePages.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory_resource>
#include <new>
#include <utility>
#include <vector>

using Platform::AdviseLargePages;
using Platform::LargePageSize;

namespace {

// The flags the system shows for the mapping that holds the address
// (VmFlags of /proc/self/smaps: "hg" for memory advised to large pages).
QByteArray MappingFlagsAt(const void* address) {
  QFile smaps(QStringLiteral("/proc/self/smaps"));
  if (!smaps.open(QIODevice::ReadOnly)) {
    return {};
  }
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  bool inside = false;
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    // A mapping's own line begins with its range, "start-end", in hex.
    const qsizetype space = line.indexOf(' ');
    const qsizetype dash = line.left(space).indexOf('-');
    if (space > 0 && dash > 0 && !line.left(space).contains(':')) {
      const std::uintptr_t start = line.left(dash).toULongLong(nullptr, 16);
      const std::uintptr_t end = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
      inside = at >= start && at < end;
    } else if (inside && line.startsWith("VmFlags:")) {
      return line;
    }
  }
  return {};
}

// A mapping of its own, so that the test sees exactly what the advice did.
struct TMapping {
  explicit TMapping(std::size_t size)
      : Size(size), Data(::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
  ~TMapping() {
    if (Data != MAP_FAILED) {
      ::munmap(Data, Size);
    }
  }
  char* Bytes() const { return static_cast<char*>(Data); }
  std::size_t Size;
  void* Data;
};

bool SystemHasLargePages() { return QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")); }

}  // namespace

TEST(LargePages, AdviceCoversTheBlocksWholeLargePagesAndKeepsItsContent) {
  if (!SystemHasLargePages()) {
    GTEST_SKIP() << "no large pages on this system";
  }
  // Five large pages of room, the block starting a little past a boundary
  // and ending a little past another: its whole large pages are the two
  // between the next boundary and the last.
  TMapping mapping(5 * LargePageSize);
  ASSERT_NE(mapping.Data, MAP_FAILED);
  const auto base = reinterpret_cast<std::uintptr_t>(mapping.Data);
  const std::uintptr_t boundary = (base + LargePageSize - 1) & ~(LargePageSize - 1);
  char* block = reinterpret_cast<char*>(boundary) + 4096;
  const std::size_t size = 3 * LargePageSize + 8192;
  ASSERT_LE(reinterpret_cast<std::uintptr_t>(block) + size, base + mapping.Size);
  for (std::size_t i = 0; i < size; i += 997) {
    block[i] = static_cast<char>(i % 251);
  }

  ASSERT_TRUE(AdviseLargePages(block, size));

  const char* firstWhole = reinterpret_cast<const char*>(boundary) + LargePageSize;
  EXPECT_TRUE(MappingFlagsAt(firstWhole).contains(" hg")) << MappingFlagsAt(firstWhole).constData();
  EXPECT_TRUE(MappingFlagsAt(firstWhole + 2 * LargePageSize - 1).contains(" hg"));
  // The partial large pages at either end are left alone.
  EXPECT_FALSE(MappingFlagsAt(block).contains(" hg")) << MappingFlagsAt(block).constData();
  EXPECT_FALSE(MappingFlagsAt(firstWhole + 2 * LargePageSize).contains(" hg"));
  for (std::size_t i = 0; i < size; i += 997) {
    ASSERT_EQ(block[i], static_cast<char>(i % 251)) << i;
  }
}

TEST(LargePages, BlocksWithoutAWholeLargePageAreNotAdvised) {
  TMapping mapping(3 * LargePageSize);
  ASSERT_NE(mapping.Data, MAP_FAILED);
  const auto base = reinterpret_cast<std::uintptr_t>(mapping.Data);
  char* boundary = reinterpret_cast<char*>((base + LargePageSize - 1) & ~(LargePageSize - 1));
  const struct {
    const char* Name;
    void* Data;
    std::size_t Size;
  } cases[] = {
      {"Null", nullptr, 4 * LargePageSize},
      {"Empty", boundary, 0},
      {"OneByteShort", boundary, LargePageSize - 1},
      {"AcrossABoundaryWithoutAWholePage", boundary - 4096, LargePageSize},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    EXPECT_FALSE(AdviseLargePages(row.Data, row.Size));
  }
  EXPECT_FALSE(MappingFlagsAt(boundary).contains(" hg"));
}

TEST(LargePages, BlocksAreWholeAlignedLargePagesAdvisedAndGivenBack) {
  Platform::TLargePageBlocks blocks;
  struct TBlock {
    const char* Name;
    std::size_t Size;
    std::size_t Alignment;
  } const rows[] = {
      {"Tiny", 24, 8},
      {"JustUnderOnePage", LargePageSize - 4096, 16},
      {"OneByteOverTwoPages", 2 * LargePageSize + 1, 64},
      {"PageAligned", 3 * LargePageSize, LargePageSize},
  };
  for (const TBlock& row : rows) {
    SCOPED_TRACE(row.Name);
    auto* block = static_cast<char*>(blocks.allocate(row.Size, row.Alignment));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % LargePageSize, 0u);
    std::memset(block, 0x5a, row.Size);
    EXPECT_EQ(block[row.Size - 1], 0x5a);
    if (SystemHasLargePages()) {
      EXPECT_TRUE(MappingFlagsAt(block).contains(" hg")) << MappingFlagsAt(block).constData();
    }
    blocks.deallocate(block, row.Size, row.Alignment);
    // The block's mapping is gone: no memory of the process keeps the advice.
    EXPECT_TRUE(MappingFlagsAt(block).isEmpty() || !MappingFlagsAt(block).contains(" hg"));
  }
  if (SystemHasLargePages()) {
    EXPECT_EQ(blocks.AdvisedBlocks(), std::size(rows));
  }
  EXPECT_THROW((void)blocks.allocate(64, 2 * LargePageSize), std::bad_alloc);
}

TEST(LargePages, MonotonicResourceOverBlocksKeepsEverySmallObject) {
  // What a large document does with them: millions of small objects of
  // mixed sizes and alignments, across many blocks, all readable to the end.
  Platform::TLargePageBlocks blocks;
  std::vector<std::pair<std::uint64_t*, std::uint64_t>> written;
  {
    std::pmr::monotonic_buffer_resource memory(LargePageSize - 4096, &blocks);
    for (std::uint64_t i = 0; i < 400000; ++i) {
      const std::size_t words = 1 + i % 7;
      auto* object = static_cast<std::uint64_t*>(memory.allocate(words * 8, i % 3 == 0 ? 16 : 8));
      for (std::size_t w = 0; w < words; ++w) {
        object[w] = i * 31 + w;
      }
      if (i % 997 == 0) {
        written.emplace_back(object, i);
      }
    }
    if (SystemHasLargePages()) {
      EXPECT_GT(blocks.AdvisedBlocks(), 1u);
    }
    for (const auto& [object, i] : written) {
      ASSERT_EQ(object[0], i * 31) << i;
      ASSERT_EQ(object[i % 7], i * 31 + i % 7) << i;
    }
  }
}
