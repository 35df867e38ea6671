// An object's record in a data-file block: the id and every property's
// encoding in declaration order, read back under the block's data-format
// signature, with a record cut short refused as a corruption error.
#include "datacore/BasicDataObject.h"
#include "datacore/StorageExceptions.h"
#include "datacore/TypedProperties.h"

#include "tests/datacore/TestObjects.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

QByteArray FromHex(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

QByteArray RecordOf(const TBasicDataObject& object) {
  QByteArray bytes;
  QBuffer stream(&bytes);
  stream.open(QIODevice::WriteOnly);
  object.WriteToStream(&stream);
  return bytes;
}

// Reads the bytes into the object; returns where the stream stood afterwards.
qint64 ReadRecord(TBasicDataObject& object, const QByteArray& bytes, const QByteArray& signature = "ZK630KRV19") {
  QByteArray data = bytes;
  QBuffer stream(&data);
  stream.open(QIODevice::ReadOnly);
  object.ReadFromStream(&stream, signature);
  return stream.pos();
}

// An unsigned and a varchar property, in this order; the boolean between
// them exists in data since the newest format only.
class TSmallRecord : public TBasicDataObject {
public:
  explicit TSmallRecord(bool withNewFlag = false)
      : TBasicDataObject(41, nullptr, 0, false),
        Count(this, 0, 601),
        NewFlag(withNewFlag ? new TBooleanProperty(this, true, 602, "ZK630KRV19") : nullptr),
        Name(this, QString(), 603) {}
  ~TSmallRecord() override { delete NewFlag; }

  TUnsignedIntegerProperty Count;
  TBooleanProperty* NewFlag;
  TVarcharProperty Name;
};

class ObjectRecordTest : public testing::Test {
protected:
  void SetUp() override { InstallTestObjectFactory(); }
};

TEST_F(ObjectRecordTest, IdThenPropertiesInDeclarationOrder) {
  TSmallRecord object;
  object.Id = 7;
  object.Count = 5u;
  object.Name = QStringLiteral("ab");
  const QByteArray expected = FromHex("07000000 05000000 02 6162");
  ASSERT_EQ(RecordOf(object), expected);

  TSmallRecord fresh;
  EXPECT_EQ(ReadRecord(fresh, expected + "next record"), expected.size());
  EXPECT_EQ(fresh.Id, 7u);
  EXPECT_EQ(fresh.Count, 5u);
  EXPECT_EQ(fresh.Name, QStringLiteral("ab"));
}

// Every kind, hand-encoded: little-endian images and length prefixes of 1
// (varchar), 2 (text) and 4 (blob) bytes.
TAllKinds* FillAllKinds(TAllKinds& object) {
  object.Id = 0x01020304;
  object.Flag = true;
  object.Integer = -7;
  object.Unsigned = 0xDEADBEEFu;
  object.Double.SetValue(1.5);
  object.Money = Currency::FromRaw(123400);
  object.Varchar = QStringLiteral("żó");
  object.Stamp.SetAsString(QStringLiteral("2019-10-01 18:00:00"));
  object.Date = 43739.75;
  object.Time.SetAsString(QStringLiteral("18:00:00"));
  object.Text = QString(300, u'x');
  object.Blob.SetAsString(QStringLiteral("0AFF"));
  object.Byte = 200;
  object.Word.SetAsString(QStringLiteral("60000"));
  return &object;
}

const QByteArray AllKindsRecord = FromHex(
    "04030201"                 // id
    "01"                       // boolean
    "F9FFFFFF"                 // integer -7
    "EFBEADDE"                 // unsigned
    "000000000000F83F"         // double 1.5
    "08E2010000000000"         // currency 12.34 as 123400
    "04 C5BC C3B3"             // varchar: one length byte, UTF-8
    "00000000785BE540"         // date-time 43739.75
    "00000000605BE540"         // date 43739.0
    "000000000000E83F"         // time 0.75
    "2C01") +                  // text: two length bytes (300), then the bytes
    QByteArray(300, 'x') +
    FromHex(
    "02000000 0AFF"            // blob: four length bytes
    "C8"                       // byte 200
    "60EA");                   // word 60000

TEST_F(ObjectRecordTest, GoldenRecordOfEveryKind) {
  TAllKinds object;
  ASSERT_EQ(RecordOf(*FillAllKinds(object)), AllKindsRecord);

  TAllKinds fresh;
  EXPECT_EQ(ReadRecord(fresh, AllKindsRecord), AllKindsRecord.size());
  EXPECT_EQ(fresh.Id, object.Id);
  for (int i = 0; i < object.GetPropertyCount(); ++i) {
    SCOPED_TRACE(object.GetProperty(i)->ColumnId);
    EXPECT_EQ(fresh.GetProperty(i)->AsString(), object.GetProperty(i)->AsString());
  }
  EXPECT_EQ(RecordOf(fresh), AllKindsRecord);
}

TEST_F(ObjectRecordTest, EveryTruncationIsACorruptionError) {
  for (qsizetype length = 0; length < AllKindsRecord.size(); ++length) {
    SCOPED_TRACE(length);
    TAllKinds fresh;
    EXPECT_THROW(ReadRecord(fresh, AllKindsRecord.left(length)), Dbstorage::ECorruptedStorage);
  }
}

// A length prefix past the record's end is refused, whichever its width.
TEST_F(ObjectRecordTest, LengthPastTheEndIsACorruptionError) {
  const qsizetype varcharAt = 4 + 1 + 4 + 4 + 8 + 8;
  const qsizetype textAt = varcharAt + 5 + 3 * 8;
  const qsizetype blobAt = textAt + 2 + 300;
  const struct {
    const char* Name;
    qsizetype At;
    QByteArray Length;
  } cases[] = {
    {"Varchar", varcharAt, FromHex("FF")},
    {"Text", textAt, FromHex("FFFF")},
    {"Blob", blobAt, FromHex("FFFFFF7F")},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    // The record ends one byte after the prefix.
    const QByteArray damaged = AllKindsRecord.left(row.At) + row.Length + "x";
    TAllKinds fresh;
    EXPECT_THROW(ReadRecord(fresh, damaged), Dbstorage::ECorruptedStorage);
  }
}

// A block written before a property existed does not hold it: the property
// keeps its initial value and the next one reads the very next byte.
TEST_F(ObjectRecordTest, PropertiesNewerThanTheBlockAreNotRead) {
  const QByteArray withoutFlag = FromHex("07000000 05000000 02 6162");
  const QByteArray withFlag = FromHex("07000000 05000000 00 02 6162");
  const struct {
    const char* Signature;
    bool Holds;
  } cases[] = {{"ZK100KRV12", false}, {"ZK400KRV17", false}, {"ZK630KRV19", true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Signature);
    const QByteArray& record = row.Holds ? withFlag : withoutFlag;
    TSmallRecord fresh(true);
    EXPECT_EQ(ReadRecord(fresh, record, row.Signature), record.size());
    EXPECT_EQ(static_cast<bool>(*fresh.NewFlag), !row.Holds);
    EXPECT_EQ(fresh.Count, 5u);
    EXPECT_EQ(fresh.Name, QStringLiteral("ab"));
  }
  // Writing always writes every property of the class.
  TSmallRecord current(true);
  current.Id = 7;
  current.Count = 5u;
  *current.NewFlag = false;
  current.Name = QStringLiteral("ab");
  EXPECT_EQ(RecordOf(current), withFlag);
}

// Sub-objects keep records of their own: the parent's record is the same
// with or without them, and reading it leaves them alone.
TEST_F(ObjectRecordTest, SubObjectsAreNoPartOfTheRecord) {
  TTestEntry entry;
  TTestEntry bare(true);
  for (TTestEntry* object : {&entry, &bare}) {
    object->Id = 3;
    object->Number = 12u;
    object->Description = QStringLiteral("Faktura 1/2019");
    object->CustomerId = 4u;
    object->Amount = Currency::FromRaw(10000);
  }
  entry.Customer->Name = QStringLiteral("Kowalski");
  ASSERT_EQ(RecordOf(entry), RecordOf(bare));

  TTestEntry fresh;
  fresh.Customer->Name = QStringLiteral("kept");
  ReadRecord(fresh, RecordOf(entry));
  EXPECT_EQ(fresh.Id, 3u);
  EXPECT_EQ(fresh.Description, QStringLiteral("Faktura 1/2019"));
  EXPECT_EQ(fresh.Customer->Name, QStringLiteral("kept"));
  EXPECT_EQ(fresh.Customer->Id, 0u);
}

}  // namespace
