/*
 * Packs and unpacks memory streams and checks the bytes, the stream positions and the behaviour on
 * bad input. Streams start at chosen positions, because signature checks and failed in-place
 * unpacking must leave the position alone, while packing and unpacking take the whole source
 * wherever it stands. The entry name depends on the current time, so the test that looks inside
 * the archive pins the clock.
 */
#include "foundation/ZipStreams.h"

#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/StrUtils.h"
#include "platform/AnsiCodePage.h"

#include <QBuffer>
#include <gtest/gtest.h>

using Platform::EZipError;

namespace {

// An open memory stream holding the bytes, positioned as asked.
struct TMemory {
  explicit TMemory(const QByteArray& bytes, qint64 position = 0) {
    // Must come before open: QBuffer ignores setData while it is open.
    Buffer.setData(bytes);
    Buffer.open(QIODevice::ReadWrite);
    Buffer.seek(position);
  }
  QBuffer Buffer;
};

// Line ends of two characters and bytes beyond ASCII would show any conversion of the content as
// text.
const QByteArray Content = "Dane firmy\r\nz\xC5\x82otych 12,50\r\n";

TEST(ZipStreams, SignatureTestKeepsThePosition) {
  const struct {
    const char* Name;
    QByteArray Bytes;
    qint64 Position;
    bool Zip;
  } cases[] = {
    {"ThreeBytes", QByteArray("PK\x03", 3), 1, false},
    {"SignatureAtSeven", QByteArray("PK\x03\x04 and more"), 7, true},
    {"Empty", QByteArray(), 0, false},
    {"OtherRecord", QByteArray("PK\x05\x06", 4), 2, false},
    {"PlainData", QByteArray("ZK120KRV13_BCK"), 14, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    TMemory stream(row.Bytes, row.Position);
    // The signature counts at the start of the stream, not at the position: the row standing at 7
    // has it at byte 0.
    EXPECT_EQ(IsZipStream(&stream.Buffer), row.Zip);
    EXPECT_EQ(stream.Buffer.pos(), row.Position);
  }
}

TEST(ZipStreams, PackThenUnpackGivesTheSameBytes) {
  for (const QByteArray& bytes : {QByteArray(), Content}) {
    SCOPED_TRACE(bytes.size());
    TMemory source(bytes, bytes.size() / 2);
    TMemory archive("old content that is replaced");
    ZipStream(&source.Buffer, &archive.Buffer);
    EXPECT_TRUE(IsZipStream(&archive.Buffer));
    EXPECT_EQ(archive.Buffer.pos(), archive.Buffer.size());
    TMemory output("old output", 4);
    // Packing left the archive at its end, so unpacking has to go back to the start by itself.
    UnzipStream(&archive.Buffer, &output.Buffer);
    EXPECT_EQ(output.Buffer.data(), bytes);
    EXPECT_EQ(output.Buffer.pos(), 0);
  }
}

TEST(ZipStreams, InPlaceFormsReplaceTheContent) {
  TMemory stream(Content);
  ZipStreamInPlace(&stream.Buffer);
  EXPECT_TRUE(IsZipStream(&stream.Buffer));
  UnzipStreamInPlace(&stream.Buffer);
  EXPECT_EQ(stream.Buffer.data(), Content);
  EXPECT_EQ(stream.Buffer.pos(), 0);
}

// The entry is named after the moment of packing; two archives made in
// different seconds differ only there and in the time fields.
TEST(ZipStreams, EntryNameIsTheDigestOfTheMoment) {
  const TDateTime first = EncodeDateTime(2019, 10, 1, 18, 30, 44, 0);
  // ZIP headers count time in steps of two seconds, so this is the nearest moment that surely
  // differs there too.
  const TDateTime second = EncodeDateTime(2019, 10, 1, 18, 30, 46, 0);
  QByteArray archives[2];
  QByteArray names[2];
  for (int i = 0; i < 2; ++i) {
    const TPinnedClock clock(i == 0 ? first : second);
    TMemory stream(Content);
    ZipStreamInPlace(&stream.Buffer);
    archives[i] = stream.Buffer.data();
    // Must run while the clock is still pinned, so that Now() gives the moment of packing.
    names[i] = MD5Hex(Platform::UnicodeToAnsi(DateTimeToStr(Now()))).toLatin1();
  }
  ASSERT_NE(names[0], names[1]);
  for (int i = 0; i < 2; ++i) {
    // The fixed part of a local header takes 30 bytes and the name follows; an MD5 in hex has 32
    // characters.
    EXPECT_EQ(archives[i].mid(30, 32), names[i]);
  }
  QByteArray a = archives[0];
  QByteArray b = archives[1];
  for (QByteArray* archive : {&a, &b}) {
    // Replaces every occurrence by one of equal length, so no offset in the archive moves.
    archive->replace(archive == &a ? names[0] : names[1], QByteArray(32, 'n'));
    (*archive)[10] = (*archive)[11] = 0;  // local header time
    const qsizetype central = archive->indexOf("PK\x01\x02");
    (*archive)[central + 12] = (*archive)[central + 13] = 0;  // central header time
  }
  EXPECT_EQ(a, b);
}

// A failed unpacking changes nothing the caller holds.
TEST(ZipStreams, FailedUnpackingLeavesStreamsUntouched) {
  TMemory packed(Content);
  ZipStreamInPlace(&packed.Buffer);
  const QByteArray cut = packed.Buffer.data().left(packed.Buffer.size() - 5);

  TMemory inPlace(cut, 9);
  EXPECT_THROW(UnzipStreamInPlace(&inPlace.Buffer), EZipError);
  EXPECT_EQ(inPlace.Buffer.data(), cut);
  EXPECT_EQ(inPlace.Buffer.pos(), 9);

  TMemory archive(cut);
  TMemory output("kept", 2);
  EXPECT_THROW(UnzipStream(&archive.Buffer, &output.Buffer), EZipError);
  EXPECT_EQ(output.Buffer.data(), "kept");

  TMemory whole(packed.Buffer.data());
  // The second argument limits the unpacked size, here one byte too small for the content.
  EXPECT_THROW(UnzipStreamInPlace(&whole.Buffer, Content.size() - 1), EZipError);
  EXPECT_EQ(whole.Buffer.data(), packed.Buffer.data());
}

}  // namespace
