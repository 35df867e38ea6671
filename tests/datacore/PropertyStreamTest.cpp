// Byte encodings of the property kinds in stored data: what each writes, that
// it reads back what it wrote, the version rule, and that a record cut short
// or a damaged length is a corruption error instead of a half-read value.
#include "datacore/MemoryReader.h"
#include "datacore/StorageExceptions.h"
#include "datacore/TypedProperties.h"

#include "tests/datacore/TestObjects.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

class PropertyStreamTest : public testing::Test {
protected:
  void SetUp() override { InstallTestObjectFactory(); }
  TAllKinds Object;
};

TEST_F(PropertyStreamTest, EachKindWritesItsLittleEndianImage) {
  Object.Blob.SetAsString(QStringLiteral("0AFF"));
  struct TRow {
    const char* Name;
    const TObjectProperty& Property;
    QByteArray Bytes;
  };
  const TRow rows[] = {
      {"Boolean", Object.Flag, QByteArray::fromHex("01")},
      {"Integer", Object.Integer, QByteArray::fromHex("f9ffffff")},
      {"Unsigned", Object.Unsigned, QByteArray::fromHex("07000000")},
      {"Double", Object.Double, QByteArray::fromHex("000000000000f83f")},
      {"Currency", Object.Money, QByteArray::fromHex("08e2010000000000")},
      {"Varchar", Object.Varchar, QByteArray::fromHex("026162")},
      {"DateTime", Object.Stamp, QByteArray::fromHex("00000000785be540")},
      {"Date", Object.Date, QByteArray::fromHex("00000000605be540")},
      {"Time", Object.Time, QByteArray::fromHex("000000000000e83f")},
      {"Text", Object.Text, QByteArray::fromHex("05006e6f746573")},
      {"Blob", Object.Blob, QByteArray::fromHex("020000000aff")},
      {"Byte", Object.Byte, QByteArray::fromHex("c8")},
      {"Word", Object.Word, QByteArray::fromHex("60ea")},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Written(row.Property).toHex(), row.Bytes.toHex());
  }
}

TEST_F(PropertyStreamTest, EveryKindReadsBackWhatItWrote) {
  Object.Blob.SetFromBase64("AAEC");
  TAllKinds copy;
  for (int i = 0; i < copy.GetPropertyCount(); ++i) {
    copy.GetProperty(i)->Clear();
  }
  for (int i = 0; i < Object.GetPropertyCount(); ++i) {
    SCOPED_TRACE(i);
    const QByteArray bytes = Written(*Object.GetProperty(i));
    EXPECT_EQ(ReadInto(*copy.GetProperty(i), bytes), bytes.size());
    EXPECT_EQ(copy.GetProperty(i)->AsString(), Object.GetProperty(i)->AsString());
  }
}

TEST_F(PropertyStreamTest, DateAndTimeKeepTheirPartOfAStoredValue) {
  const QByteArray eveningStamp = QByteArray::fromHex("00000000785be540");  // 43739.75: 2019-10-01 18:00
  ReadInto(Object.Date, eveningStamp);
  ReadInto(Object.Stamp, eveningStamp);
  ReadInto(Object.Time, eveningStamp);
  EXPECT_EQ(static_cast<TDateTime>(Object.Date), 43739.0);
  EXPECT_EQ(Object.Stamp.AsString(), QStringLiteral("2019-10-01 18:00:00"));
  EXPECT_EQ(static_cast<TDateTime>(Object.Time), 0.75);
}

TEST_F(PropertyStreamTest, AnyNonZeroBooleanByteIsTrue) {
  Object.Flag = false;
  ReadInto(Object.Flag, QByteArray::fromHex("02"));
  EXPECT_TRUE(Object.Flag);
}

// A property stored only since a later format reads nothing from older data
// and keeps its value; the next property reads the byte that follows.
TEST_F(PropertyStreamTest, PropertyNewerThanTheDataReadsNothing) {
  TBasicDataObject owner(41, nullptr, 0, false);
  TBooleanProperty since(&owner, true, 601, "ZK400KRV17");
  TByteProperty next(&owner, 0, 602);
  QByteArray data = QByteArray::fromHex("0005");
  QBuffer stream(&data);
  stream.open(QIODevice::ReadOnly);
  since.ReadFromStream(&stream, "ZK100KRV12");
  EXPECT_EQ(stream.pos(), 0);
  next.ReadFromStream(&stream, "ZK100KRV12");
  EXPECT_TRUE(since);
  EXPECT_EQ(static_cast<std::uint8_t>(next), 0);
  EXPECT_EQ(stream.pos(), 1);
  // From data of its own format it reads its byte.
  EXPECT_EQ(ReadInto(since, QByteArray::fromHex("00"), "ZK400KRV17"), 1);
  EXPECT_FALSE(since);
}

TEST_F(PropertyStreamTest, EmptyVarcharIsOneZeroByte) {
  Object.Varchar.Clear();
  EXPECT_EQ(Written(Object.Varchar), QByteArray(1, '\0'));
  Object.Varchar.SetAsString(QStringLiteral("x"));
  EXPECT_EQ(ReadInto(Object.Varchar, QByteArray::fromHex("0041")), 1);
  EXPECT_TRUE(Object.Varchar.IsEmpty());
}

// Every cut of a value's encoding is a corruption error; the property never
// keeps a value half read.
TEST_F(PropertyStreamTest, EveryTruncationIsACorruptionError) {
  Object.Blob.SetAsString(QStringLiteral("0102"));
  TAllKinds target;
  for (int i = 0; i < Object.GetPropertyCount(); ++i) {
    const QByteArray bytes = Written(*Object.GetProperty(i));
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << "property " << i << " cut at " << cut);
      EXPECT_THROW(ReadInto(*target.GetProperty(i), bytes.left(cut)), Dbstorage::ECorruptedStorage);
    }
  }
  EXPECT_TRUE(target.Varchar.IsEmpty()) << "a text cut inside its bytes keeps nothing of them";
}

TEST_F(PropertyStreamTest, DamagedBlobLengthIsRefusedBeforeAllocating) {
  // Four gigabytes announced, two bytes present.
  EXPECT_THROW(ReadInto(Object.Blob, QByteArray::fromHex("ffffffff0102")), Dbstorage::ECorruptedStorage);
  EXPECT_EQ(Object.Blob.GetSize(), 0);
}

// A device that refuses to take the bytes: a write that fails is reported.
class TFullDevice : public QIODevice {
protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64) override { return -1; }
};

TEST_F(PropertyStreamTest, AFailedWriteIsReported) {
  TFullDevice device;
  device.open(QIODevice::WriteOnly);
  EXPECT_THROW(Object.Money.WriteToStream(&device), EFileError);
  EXPECT_THROW(Object.Text.WriteToStream(&device), EFileError);
}

// The memory reader a file's load uses: the readers' direct path and the
// device's own reads and seeks share one position, and a read past the end
// takes nothing.
TEST_F(PropertyStreamTest, MemoryReaderKeepsOnePositionForEveryPath) {
  StreamIO::TMemoryReader reader(QByteArray("\x01\x02\x03\x04\x05\x06\x07", 7));
  EXPECT_EQ(StreamIO::ReadLittleEndian<std::uint16_t>(&reader), 0x0201);
  EXPECT_EQ(reader.pos(), 2);
  char byte = 0;
  ASSERT_EQ(reader.read(&byte, 1), 1);
  EXPECT_EQ(byte, 3);
  EXPECT_EQ(StreamIO::ReadLittleEndian<std::uint8_t>(&reader), 4);
  EXPECT_EQ(reader.bytesAvailable(), 3);
  EXPECT_THROW(StreamIO::ReadLittleEndian<std::uint32_t>(&reader), Dbstorage::ECorruptedStorage);
  EXPECT_EQ(reader.pos(), 4) << "a refused read moves nothing";
  EXPECT_EQ(StreamIO::ReadBlock(&reader, 3), QByteArray("\x05\x06\x07", 3));
  EXPECT_TRUE(reader.atEnd());
  ASSERT_TRUE(reader.seek(1));
  EXPECT_EQ(reader.readAll(), QByteArray("\x02\x03\x04\x05\x06\x07", 6));
  EXPECT_FALSE(reader.seek(8));
}

}  // namespace
