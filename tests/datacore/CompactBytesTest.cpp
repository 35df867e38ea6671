// The 16-byte holder of text values: inside up to 15 bytes, on the heap
// beyond, always zero-terminated, and safe when a value is set from itself.
#include "datacore/CompactBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CompactBytesTest, HoldsEveryLengthAcrossTheInlineLimit) {
  static_assert(sizeof(TCompactBytes) == 16);
  TCompactBytes bytes;
  EXPECT_TRUE(bytes.IsEmpty());
  EXPECT_EQ(bytes.Data()[0], '\0');
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{14}, std::size_t{15}, std::size_t{16},
                           std::size_t{300}, std::size_t{3}}) {
    SCOPED_TRACE(size);
    const QByteArray value(static_cast<qsizetype>(size), 'q');
    bytes.Assign(value);
    EXPECT_EQ(bytes.Size(), size);
    EXPECT_EQ(bytes.ToByteArray(), value);
    EXPECT_EQ(bytes.Data()[size], '\0');
    EXPECT_EQ(std::strlen(bytes.Data()), size);
  }
  bytes.Clear();
  EXPECT_TRUE(bytes.IsEmpty());
}

// A default view has no data pointer at all; taking it must not hand that
// null to the copy (the sanitizer builds stop on it).
TEST(CompactBytesTest, EmptyViewWithoutData) {
  ASSERT_EQ(QByteArrayView().data(), nullptr);
  TCompactBytes bytes(QByteArrayView("long enough to live on the heap"));
  bytes.Assign(QByteArrayView());
  EXPECT_TRUE(bytes.IsEmpty());
  EXPECT_EQ(bytes.Data()[0], '\0');
  EXPECT_TRUE(TCompactBytes(QByteArrayView()).IsEmpty());
}

TEST(CompactBytesTest, AssignFromItsOwnBytes) {
  TCompactBytes bytes(QByteArrayView("0123456789abcdefghij"));
  bytes.Assign(bytes.View().sliced(2, 16));
  EXPECT_EQ(bytes.ToByteArray(), QByteArray("23456789abcdefgh"));
  bytes.Assign(bytes.View().sliced(3, 5));
  EXPECT_EQ(bytes.ToByteArray(), QByteArray("56789"));
  bytes.Assign(bytes.View().sliced(1));
  EXPECT_EQ(bytes.ToByteArray(), QByteArray("6789"));
}

TEST(CompactBytesTest, ResetGivesRoomForTheBytes) {
  TCompactBytes bytes(QByteArrayView("a value longer than fifteen"));
  char* room = bytes.Reset(4);
  std::memcpy(room, "abcd", 4);
  EXPECT_EQ(bytes.ToByteArray(), QByteArray("abcd"));
  room = bytes.Reset(20);
  std::memset(room, 'z', 20);
  EXPECT_EQ(bytes.ToByteArray(), QByteArray(20, 'z'));
  EXPECT_EQ(bytes.Data()[20], '\0');
}

}  // namespace
