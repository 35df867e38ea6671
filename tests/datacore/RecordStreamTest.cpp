/*
 * Checks the byte format that record values have in a stream, in both directions, against
 * in-memory buffers. Fixed-size values are written and read as little-endian images, and strings
 * as bare bytes whose length the caller has to know. Values carry no type or length marks, so
 * reads must follow the order and types of the writes. A read that runs short and a write that is
 * refused raise different exceptions.
 */
#include "datacore/RecordStream.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <limits>

using Dbstorage::ECorruptedStorage;

namespace {

QBuffer* OpenOver(QBuffer& buffer, const QByteArray& bytes) {
  // The data must be set before opening, as QBuffer ignores setData while it is open.
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadWrite);
  return &buffer;
}

TEST(RecordStream, ValuesAreLittleEndianImages) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  WriteRecordValue<std::uint32_t>(&buffer, 7);
  WriteRecordValue<std::int32_t>(&buffer, -2);
  WriteRecordValue<std::uint16_t>(&buffer, 0x1234);
  WriteRecordValue<bool>(&buffer, true);
  WriteRecordValue<double>(&buffer, 43739.75);
  WriteRecordValue<std::int64_t>(&buffer, -123400);
  WriteRecordBytes(&buffer, "ab", 2);
  // The length is given because the bytes contain zeros, at which a plain literal would end. The
  // literal is split before "ab" since a and b would otherwise be read as further digits of the
  // \xFF escape.
  const QByteArray expected("\x07\0\0\0" "\xFE\xFF\xFF\xFF" "\x34\x12" "\x01"
                            "\0\0\0\0\x78\x5B\xE5\x40" "\xF8\x1D\xFE\xFF\xFF\xFF\xFF\xFF" "ab",
                            4 + 4 + 2 + 1 + 8 + 8 + 2);
  ASSERT_EQ(buffer.data(), expected);

  QBuffer in;
  OpenOver(in, expected);
  EXPECT_EQ(ReadRecordValue<std::uint32_t>(&in), 7u);
  EXPECT_EQ(ReadRecordValue<std::int32_t>(&in), -2);
  EXPECT_EQ(ReadRecordValue<std::uint16_t>(&in), 0x1234);
  EXPECT_TRUE(ReadRecordValue<bool>(&in));
  EXPECT_EQ(ReadRecordValue<double>(&in), 43739.75);
  EXPECT_EQ(ReadRecordValue<std::int64_t>(&in), -123400);
  QByteArray text;
  ReadRecordString(&in, text, 2);
  EXPECT_EQ(text, "ab");
  EXPECT_TRUE(in.atEnd());
}

TEST(RecordStream, AnyNonZeroByteIsTrue) {
  QBuffer in;
  OpenOver(in, QByteArray("\x02\x00", 2));
  EXPECT_TRUE(ReadRecordValue<bool>(&in));
  EXPECT_FALSE(ReadRecordValue<bool>(&in));
}

TEST(RecordStream, ShortStreamRaises) {
  QBuffer in;
  OpenOver(in, QByteArray("\x01\x02\x03", 3));
  EXPECT_THROW(ReadRecordValue<std::uint32_t>(&in), ECorruptedStorage);
  QBuffer empty;
  OpenOver(empty, QByteArray());
  EXPECT_THROW(ReadRecordValue<bool>(&empty), ECorruptedStorage);
}

// A length past the bytes left raises before the value grows, so a damaged
// length of 4 GB allocates nothing and changes nothing.
TEST(RecordStream, LengthPastTheEndRaisesUntouched) {
  QBuffer in;
  OpenOver(in, QByteArray("abc"));
  QByteArray value("kept");
  // One byte too many, the largest 32-bit length, and a negative one. The position stays at 0 each
  // time, which is why the read of 3 bytes below still gets the whole text.
  for (const qint64 length : {qint64(4), qint64(std::numeric_limits<std::uint32_t>::max()), qint64(-1)}) {
    SCOPED_TRACE(length);
    EXPECT_THROW(ReadRecordString(&in, value, length), ECorruptedStorage);
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(in.pos(), 0);
  }
  ReadRecordString(&in, value, 3);
  EXPECT_EQ(value, "abc");
  ReadRecordString(&in, value, 0);
  EXPECT_EQ(value, "");
}

TEST(RecordStream, RefusedWriteRaises) {
  // A buffer that was never opened accepts no bytes.
  QBuffer closed;
  EXPECT_THROW(WriteRecordValue<std::uint32_t>(&closed, 1), EFileError);
}

}  // namespace
