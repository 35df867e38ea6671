#include "platform/ZipArchive.h"

#include "tests/platform/PythonCheck.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using Platform::EZipError;
using Platform::UnzipFirstEntry;
using Platform::ZipSingleEntry;

namespace {

const QByteArray EntryName = "0123456789abcdef0123456789abcdef";
const QDateTime Stamp(QDate(2019, 10, 1), QTime(18, 30, 45));

// Text that compresses, followed by bytes that do not.
QByteArray SampleContent() {
  QByteArray content;
  for (int i = 0; i < 200; ++i) {
    content += "Wiersz " + QByteArray::number(i) + " \xC5\xBC\xC3\xB3\xC5\x82w\r\n";
  }
  QRandomGenerator random(7);
  for (int i = 0; i < 512; ++i) {
    content += static_cast<char>(random.bounded(256));
  }
  return content;
}

// Numbered lines a little over three compression chunks long, so that
// matches reach across chunk boundaries and the last chunk is a short one.
const QByteArray& ManyChunksContent() {
  static const QByteArray content = [] {
    QByteArray lines;
    for (int i = 0; lines.size() <= 3 * Platform::DeflateChunkSize; ++i) {
      lines += "Pozycja " + QByteArray::number(i % 977) + ";" + QByteArray::number(i * 7919 % 100003) + ";Zakup\r\n";
    }
    return lines;
  }();
  return content;
}

QByteArray RandomBytes(qsizetype size) {
  QRandomGenerator random(11);
  QByteArray bytes(size, Qt::Uninitialized);
  for (char& byte : bytes) {
    byte = static_cast<char>(random.generate());
  }
  return bytes;
}

// Offsets in an archive written by ZipSingleEntry.
constexpr qsizetype LocalHeaderSize = 30;
qsizetype CentralOffset(const QByteArray& archive) {
  return qFromLittleEndian<quint32>(archive.constData() + archive.size() - 6);
}

void Poke16(QByteArray& bytes, qsizetype at, quint16 value) { qToLittleEndian(value, bytes.data() + at); }
void Poke32(QByteArray& bytes, qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }

TEST(ZipArchive, RoundTripsContent) {
  for (const QByteArray& content : {QByteArray(), QByteArray("a"), SampleContent(), QByteArray(300000, '\0')}) {
    SCOPED_TRACE(content.size());
    const QByteArray archive = ZipSingleEntry(content, EntryName, Stamp);
    EXPECT_TRUE(archive.startsWith("PK\x03\x04"));
    EXPECT_EQ(UnzipFirstEntry(archive), content);
  }
}

// The content is compressed in chunks on several threads: every size around
// the chunk boundaries comes back whole, and the archive's bytes are the same
// whichever number of threads made it.
TEST(ZipArchive, ChunkedContentRoundTripsTheSameOnAnyNumberOfThreads) {
  constexpr qsizetype Chunk = Platform::DeflateChunkSize;
  const struct {
    const char* Name;
    QByteArray Content;
  } cases[] = {
      {"Empty", QByteArray()},
      {"Tiny", QByteArray("x")},
      {"ExactlyOneChunk", ManyChunksContent().left(Chunk)},
      {"OneChunkAndOneByte", ManyChunksContent().left(Chunk + 1)},
      {"ManyChunksShortLast", ManyChunksContent()},
      {"Incompressible", RandomBytes(2 * Chunk + 17)},
      {"OneByteRepeated", QByteArray(3 * Chunk, 'a')},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    const QByteArray archive = ZipSingleEntry(row.Content, EntryName, Stamp);
    EXPECT_EQ(UnzipFirstEntry(archive), row.Content);
    for (const int threads : {1, 2, 5}) {
      EXPECT_EQ(ZipSingleEntry(row.Content, EntryName, Stamp, threads), archive) << threads << " threads";
    }
  }
  // Random bytes cost little more than storing them.
  const QByteArray random = RandomBytes(2 * Chunk + 17);
  EXPECT_LT(ZipSingleEntry(random, EntryName, Stamp).size(), random.size() + random.size() / 100);
}

// A content given in pieces makes the archive of the joined content,
// wherever the pieces break: inside a chunk, inside the window before one,
// on a chunk's boundary, with empty pieces and pieces shorter than a byte
// run, and one piece holding several chunks.
TEST(ZipArchive, ContentInPiecesMakesTheArchiveOfTheJoinedContent) {
  const QByteArray& content = ManyChunksContent();
  const QByteArray expected = ZipSingleEntry(content, EntryName, Stamp);
  const qsizetype chunk = Platform::DeflateChunkSize;
  const std::vector<std::vector<qsizetype>> cuts = {
      {22, 40, 100000, chunk - 10, chunk + 5},
      {chunk, 2 * chunk},
      {0, 0, chunk - 20000, chunk - 20000, chunk + 1, 3 * chunk - 1},
      {5},
  };
  for (const std::vector<qsizetype>& at : cuts) {
    std::vector<QByteArrayView> pieces;
    qsizetype from = 0;
    for (const qsizetype cut : at) {
      pieces.push_back(QByteArrayView(content).sliced(from, cut - from));
      from = cut;
    }
    pieces.push_back(QByteArrayView(content).sliced(from));
    for (const int threads : {1, 3}) {
      QByteArray joined;
      Platform::WriteZipSingleEntry(pieces, EntryName, Stamp, [&](QByteArrayView bytes) { joined.append(bytes); },
                                    threads);
      EXPECT_EQ(joined, expected) << at.size() << " cuts, " << threads << " threads";
    }
  }
}

// The sink gets the archive in pieces that make the same bytes, and what
// the sink raises stops the writing.
TEST(ZipArchive, WritesTheArchiveIntoASinkPieceByPiece) {
  const QByteArray content = ManyChunksContent();
  QByteArray joined;
  int pieces = 0;
  Platform::WriteZipSingleEntry(content, EntryName, Stamp, [&](QByteArrayView bytes) {
    joined.append(bytes);
    ++pieces;
  });
  EXPECT_EQ(joined, ZipSingleEntry(content, EntryName, Stamp));
  EXPECT_GT(pieces, 2);
  int calls = 0;
  const auto refuseSecond = [&calls](QByteArrayView) {
    if (++calls == 2) throw EZipError(QStringLiteral("disk full"));
  };
  EXPECT_THROW(Platform::WriteZipSingleEntry(content, EntryName, Stamp, refuseSecond), EZipError);
  EXPECT_EQ(calls, 2);
}

TEST(ZipArchive, HeaderFieldsOfTheOneEntry) {
  const QByteArray content = SampleContent();
  const QByteArray archive = ZipSingleEntry(content, EntryName, Stamp);
  EXPECT_EQ(qFromLittleEndian<quint16>(archive.constData() + 8), 8);  // deflate
  // 2019-10-01 18:30:44 in DOS form (two-second steps).
  EXPECT_EQ(qFromLittleEndian<quint16>(archive.constData() + 10), (18 << 11) | (30 << 5) | 22);
  EXPECT_EQ(qFromLittleEndian<quint16>(archive.constData() + 12), (39 << 9) | (10 << 5) | 1);
  EXPECT_EQ(qFromLittleEndian<quint32>(archive.constData() + 22), quint32(content.size()));
  EXPECT_EQ(archive.mid(LocalHeaderSize, EntryName.size()), EntryName);
  // Exactly one entry in the end record.
  EXPECT_EQ(qFromLittleEndian<quint16>(archive.constData() + archive.size() - 12), 1);
}

// --- outside checks ---

TEST(ZipArchive, PassesUnzipTest) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const QByteArray& content : {QByteArray(), SampleContent(), ManyChunksContent()}) {
    SCOPED_TRACE(content.size());
    const QString path = folder.filePath("packed.zip");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ZipSingleEntry(content, EntryName, Stamp));
    file.close();
    QProcess unzip;
    unzip.start("unzip", {"-t", path});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QByteArray out = unzip.readAllStandardOutput();
    EXPECT_EQ(unzip.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("No errors detected")) << out.toStdString();
  }
}

// An independent reader, CRC included; the second archive is one of many
// compression chunks.
TEST(ZipArchive, PythonZipfileReadsOurArchive) {
  for (const QByteArray& content : {SampleContent(), ManyChunksContent()}) {
    SCOPED_TRACE(content.size());
    const QByteArray out = RunPython(
        "import io, sys, zipfile\n"
        "z = zipfile.ZipFile(io.BytesIO(sys.stdin.buffer.read()))\n"
        "assert z.testzip() is None\n"
        "(info,) = z.infolist()\n"
        "sys.stdout.buffer.write(b'%s %d %d|' % (info.filename.encode(), info.compress_type, info.file_size))\n"
        "sys.stdout.buffer.write(z.read(info))\n",
        ZipSingleEntry(content, EntryName, Stamp));
    EXPECT_EQ(out, EntryName + " 8 " + QByteArray::number(content.size()) + "|" + content);
  }
}

// Contents deflated in parts of their own, joined in any order and company
// (a part kept from one archive serves in the next), make the archive of the
// contents joined, for this reader and an independent one; an empty part adds
// nothing, and the parts do not depend on the number of threads.
TEST(ZipArchive, PartsDeflatedOnTheirOwnJoinIntoOneEntry) {
  const QByteArray small = SampleContent();
  const QByteArrayView contents[] = {QByteArrayView(), small, ManyChunksContent(), "x"};
  const std::vector<Platform::TDeflatedPart> parts = Platform::DeflateParts(contents);
  ASSERT_EQ(parts.size(), 4u);
  const std::vector<Platform::TDeflatedPart> onOneThread = Platform::DeflateParts(contents, 1);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i].Packed, onOneThread[i].Packed);
    EXPECT_EQ(parts[i].Size, contents[i].size());
  }
  EXPECT_TRUE(parts[0].Packed.isEmpty());
  const auto archiveOf = [](std::vector<const Platform::TDeflatedPart*> chosen) {
    QByteArray archive;
    Platform::WriteZipSingleEntry(chosen, EntryName, Stamp, [&archive](QByteArrayView bytes) { archive += bytes; });
    return archive;
  };
  struct TJoin {
    std::vector<std::size_t> Order;
  };
  const TJoin joins[] = {{{0, 1, 2, 3}}, {{3, 2, 1}}, {{2, 0, 2}}, {{0}}, {{}}};
  for (const TJoin& join : joins) {
    std::vector<const Platform::TDeflatedPart*> chosen;
    QByteArray joined;
    for (const std::size_t i : join.Order) {
      chosen.push_back(&parts[i]);
      joined += contents[i];
    }
    SCOPED_TRACE(joined.size());
    const QByteArray archive = archiveOf(chosen);
    EXPECT_EQ(UnzipFirstEntry(archive), joined);
    const QByteArray out = RunPython(
        "import io, sys, zipfile\n"
        "z = zipfile.ZipFile(io.BytesIO(sys.stdin.buffer.read()))\n"
        "assert z.testzip() is None\n"
        "sys.stdout.buffer.write(z.read(z.infolist()[0]))\n",
        archive);
    EXPECT_EQ(out, joined);
  }
}

// Archives made by Python's zipfile, all in one run: deflated, stored, two
// entries, streamed (sizes only in a data descriptor and the central
// directory), and with a comment that holds an end-record signature.
TEST(ZipArchive, UnpacksArchivesOfPythonZipfile) {
  const char* names[] = {"Deflated", "Stored", "FirstOfTwo", "Streamed", "WithComment"};
  const QByteArray out = RunPython(
      "import io, struct, sys, zipfile\n"
      "class Pipe(io.RawIOBase):\n"
      "  def __init__(self): self.data = bytearray()\n"
      "  def writable(self): return True\n"
      "  def write(self, b): self.data += b; return len(b)\n"
      "  def tell(self): raise OSError('not seekable')\n"
      "data = sys.stdin.buffer.read()\n"
      "def make(method, pipe=False, second=False, comment=b''):\n"
      "  out = Pipe() if pipe else io.BytesIO()\n"
      "  z = zipfile.ZipFile(out, 'w', method)\n"
      "  z.comment = comment\n"
      "  z.writestr('data.bin', data)\n"
      "  if second: z.writestr('b', b'x')\n"
      "  z.close()\n"
      "  b = bytes(out.data) if pipe else out.getvalue()\n"
      "  sys.stdout.buffer.write(struct.pack('<I', len(b)) + b)\n"
      "make(zipfile.ZIP_DEFLATED)\n"
      "make(zipfile.ZIP_STORED)\n"
      "make(zipfile.ZIP_DEFLATED, second=True)\n"
      "make(zipfile.ZIP_DEFLATED, pipe=True)\n"
      "make(zipfile.ZIP_DEFLATED, comment=b'PK\\x05\\x06 note')\n",
      SampleContent());
  qsizetype at = 0;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    ASSERT_LE(at + 4, out.size());
    const qsizetype length = qFromLittleEndian<quint32>(out.constData() + at);
    const QByteArray archive = out.mid(at + 4, length);
    at += 4 + length;
    EXPECT_EQ(UnzipFirstEntry(archive), SampleContent());
  }
  EXPECT_EQ(at, out.size());
}

// --- damaged archives ---

TEST(ZipArchive, EveryTruncationRaises) {
  const QByteArray archive = ZipSingleEntry(SampleContent(), EntryName, Stamp);
  for (qsizetype length = 0; length < archive.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_THROW(UnzipFirstEntry(archive.left(length)), EZipError);
  }
}

TEST(ZipArchive, DamagedFieldsRaise) {
  const QByteArray content = SampleContent();
  const QByteArray good = ZipSingleEntry(content, EntryName, Stamp);
  const qsizetype central = CentralOffset(good);
  const struct {
    const char* Name;
    std::function<void(QByteArray&)> Damage;
  } cases[] = {
    {"CrcMismatch", [&](QByteArray& a) { a[central + 16] = char(a[central + 16] ^ 1); }},
    {"DeclaredSizeTooSmall", [&](QByteArray& a) { Poke32(a, central + 24, quint32(content.size() - 1)); }},
    {"DeclaredSizeTooLarge", [&](QByteArray& a) { Poke32(a, central + 24, quint32(content.size() + 1)); }},
    {"CompressedSizePastEnd", [&](QByteArray& a) { Poke32(a, central + 20, 0x7FFFFFF0); }},
    {"LocalHeaderPastEnd", [&](QByteArray& a) { Poke32(a, central + 42, 0x7FFFFFF0); }},
    {"LocalHeaderSignature", [&](QByteArray& a) { a[0] = 'X'; }},
    {"LocalNameLengthPastEnd", [&](QByteArray& a) { Poke16(a, 26, 0xFFFF); }},
    {"CentralSignature", [&](QByteArray& a) { a[central] = 'X'; }},
    {"DirectoryOffsetPastEnd", [&](QByteArray& a) { Poke32(a, a.size() - 6, quint32(a.size())); }},
    {"Encrypted", [&](QByteArray& a) { Poke16(a, central + 8, 1); }},
    {"UnknownMethod", [&](QByteArray& a) { Poke16(a, central + 10, 12); }},
    {"StoredWithTwoSizes", [&](QByteArray& a) { Poke16(a, central + 10, 0); }},
    {"Zip64Count", [&](QByteArray& a) { Poke16(a, a.size() - 12, 0xFFFF); }},
    {"Zip64Size", [&](QByteArray& a) { Poke32(a, central + 24, 0xFFFFFFFF); }},
    {"DeflateDataGarbage", [&](QByteArray& a) { a.replace(LocalHeaderSize + EntryName.size(), 8, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"); }},
    {"NoEndRecord", [&](QByteArray& a) { a[a.size() - 22] = 'X'; }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    QByteArray archive = good;
    row.Damage(archive);
    EXPECT_THROW(UnzipFirstEntry(archive), EZipError);
  }
}

// The CRC-32 put together from the chunks' own is checked as a whole: a
// wrong declared CRC, or a byte changed in a later chunk's data, is refused.
TEST(ZipArchive, DamageToAChunkedArchiveRaises) {
  const QByteArray good = ZipSingleEntry(ManyChunksContent(), EntryName, Stamp);
  const qsizetype central = CentralOffset(good);
  QByteArray wrongCrc = good;
  wrongCrc[central + 16] = char(wrongCrc[central + 16] ^ 0x80);
  EXPECT_THROW(UnzipFirstEntry(wrongCrc), EZipError);
  QByteArray changedData = good;
  const qsizetype lateInData = central - 200;
  changedData[lateInData] = char(changedData[lateInData] ^ 0x10);
  EXPECT_THROW(UnzipFirstEntry(changedData), EZipError);
}

// A small archive that would inflate far beyond its declared size stops at the
// declared size, and no declared size above the cap is unpacked at all.
TEST(ZipArchive, InflatingStopsAtTheCap) {
  const QByteArray zeros(8 << 20, '\0');
  QByteArray bomb = ZipSingleEntry(zeros, EntryName, Stamp);
  ASSERT_LT(bomb.size(), 40000);
  EXPECT_THROW(UnzipFirstEntry(bomb, 1 << 20), EZipError);
  EXPECT_EQ(UnzipFirstEntry(bomb, 8 << 20).size(), 8 << 20);
  Poke32(bomb, CentralOffset(bomb) + 24, 1000);
  EXPECT_THROW(UnzipFirstEntry(bomb), EZipError);
}

// One byte past the limit is refused, whether the header declares it or only
// the data inflates to it; exactly the limit is unpacked.
TEST(ZipArchive, OneBytePastTheLimitIsRefused) {
  constexpr qint64 Limit = 1 << 20;
  const struct {
    const char* Name;
    qsizetype ContentSize;
    qint64 DeclaredSize;
    bool Unpacks;
  } cases[] = {
    {"ExactlyTheLimit", Limit, Limit, true},
    {"DeclaredPastTheLimit", Limit + 1, Limit + 1, false},
    {"InflatesPastTheLimit", Limit + 1, Limit, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    QByteArray archive = ZipSingleEntry(QByteArray(row.ContentSize, 'z'), EntryName, Stamp);
    Poke32(archive, CentralOffset(archive) + 24, quint32(row.DeclaredSize));
    if (row.Unpacks) {
      EXPECT_EQ(UnzipFirstEntry(archive, Limit).size(), Limit);
    } else {
      EXPECT_THROW(UnzipFirstEntry(archive, Limit), EZipError);
    }
  }
  EXPECT_LE(Platform::MaxUnzippedSize, qint64(256) << 20);
}

// The address space the process uses now, in bytes.
qint64 CurrentAddressSpace() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  return statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// A tiny archive that declares a huge entry: under a memory limit well below
// the declared size, unpacking ends with the zip error (the damaged-file road),
// never with an allocation failure, since nothing is reserved on the claim.
TEST(ZipArchive, DeclaredHugeEntryUnderMemoryLimitGivesTheZipError) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  for (const quint32 declared : {quint32(200) << 20, quint32(1) << 30}) {
    SCOPED_TRACE(declared);
    QByteArray archive = ZipSingleEntry(QByteArray("tiny"), EntryName, Stamp);
    Poke32(archive, CentralOffset(archive) + 24, declared);
    ASSERT_LT(archive.size(), 200);
    // Exit code 0: the zip error; anything else: no limit set, or another outcome.
    const auto unpackUnderLimit = [&archive] {
      const qint64 used = CurrentAddressSpace();
      const rlim_t cap = rlim_t(used + (64 << 20));
      const rlimit limit{cap, cap};
      if (used < 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
      try {
        UnzipFirstEntry(archive);
      } catch (const EZipError&) {
        ::_exit(0);
      } catch (...) {
        ::_exit(3);
      }
      ::_exit(4);
    };
    EXPECT_EXIT(unpackUnderLimit(), testing::ExitedWithCode(0), "");
  }
}

TEST(ZipArchive, ArchiveWithoutEntriesIsEmpty) {
  const QByteArray endOnly("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
  EXPECT_EQ(UnzipFirstEntry(endOnly), QByteArray());
}

}  // namespace
