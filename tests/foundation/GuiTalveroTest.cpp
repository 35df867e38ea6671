#include "foundation/GuiTalvero.h"

#include "foundation/TextLookup.h"
#include "platform/Exception.h"
#include "platform/SharedObjectFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The stand-in libraries lie beside the test executable, whose folder the
// tests run in; "./" keeps the loader from searching its own folders.
const QString Stub = QStringLiteral("./" ZK_TALVERO_STUB);
const QString IncompleteStub = QStringLiteral("./" ZK_TALVERO_STUB_INCOMPLETE);

// Every entry-point variable, in binding order.
std::vector<const void*> EntryPoints()
{
  std::vector<const void*> points;
#define ZK_COLLECT(name, result, parameters) points.push_back(reinterpret_cast<const void*>(name));
  ZK_TALVERO_ENTRY_POINTS(ZK_COLLECT)
#undef ZK_COLLECT
  return points;
}

int BoundCount()
{
  int bound = 0;
  for (const void* point : EntryPoints()) bound += point != nullptr ? 1 : 0;
  return bound;
}

class GuiTalveroBindingTest : public testing::Test {
protected:
  void TearDown() override { FreeGUITalvero(); }

  static void ExpectCannotInitialize(const QString& path)
  {
    try {
      InitGUITalvero(path);
      ADD_FAILURE() << "binding " << path.toStdString() << " succeeded";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Cannot initialize libtalvero.so."));
    }
    EXPECT_FALSE(IsGUITalveroLoaded());
    EXPECT_EQ(BoundCount(), 0);
  }
};

TEST_F(GuiTalveroBindingTest, CompleteLibraryBindsAllEntryPoints)
{
  InitGUITalvero(Stub);
  EXPECT_TRUE(IsGUITalveroLoaded());
  EXPECT_EQ(BoundCount(), 76);
  EXPECT_EQ(&TextLookup(), &TalveroTextLookup());
  // The stand-in writes nothing: the wrappers give the empty text, not the buffer.
  EXPECT_EQ(VRT_LngStr("Numbers", "Yes"), QByteArray());
  EXPECT_EQ(VRT_LngStrW("Numbers", "Yes"), QString());
  EXPECT_EQ(VRT_GetSectionName2(0), QByteArray());

  FreeGUITalvero();
  EXPECT_FALSE(IsGUITalveroLoaded());
  EXPECT_EQ(BoundCount(), 0);
  EXPECT_NE(&TextLookup(), &TalveroTextLookup());
}

TEST_F(GuiTalveroBindingTest, LibraryLackingOneExportBindsNothing)
{
  ExpectCannotInitialize(IncompleteStub);
  // A later binding of a complete library succeeds.
  InitGUITalvero(Stub);
  EXPECT_EQ(BoundCount(), 76);
}

TEST_F(GuiTalveroBindingTest, FailedBindingDropsAnEarlierOne)
{
  InitGUITalvero(Stub);
  ExpectCannotInitialize(IncompleteStub);
  EXPECT_NE(&TextLookup(), &TalveroTextLookup());
}

TEST_F(GuiTalveroBindingTest, MissingOrEmptyPathFails)
{
  ExpectCannotInitialize(QStringLiteral(ZK_SOURCE_DIR "/no-such-folder/libtalvero.so"));
  ExpectCannotInitialize(QString());
  // A file that is no library at all.
  ExpectCannotInitialize(QStringLiteral(ZK_SOURCE_DIR "/CMakeLists.txt"));
}

// Where the last loadable segment of a library of this machine's class lies
// in the file: its offset and its length there; {0, 0} without one.
std::pair<qsizetype, qsizetype> LastLoadSegment(const QByteArray& library)
{
  using TFileHeader = std::conditional_t<sizeof(void*) == 8, Elf64_Ehdr, Elf32_Ehdr>;
  using TSegmentHeader = std::conditional_t<sizeof(void*) == 8, Elf64_Phdr, Elf32_Phdr>;
  std::pair<qsizetype, qsizetype> last{0, 0};
  if (library.size() < qsizetype(sizeof(TFileHeader))) return last;
  TFileHeader header{};
  std::memcpy(&header, library.constData(), sizeof header);
  for (int i = 0; i < header.e_phnum; ++i) {
    const qsizetype at = qsizetype(header.e_phoff) + i * qsizetype(sizeof(TSegmentHeader));
    if (at + qsizetype(sizeof(TSegmentHeader)) > library.size()) break;
    TSegmentHeader segment{};
    std::memcpy(&segment, library.constData() + at, sizeof segment);
    if (segment.p_type == PT_LOAD && segment.p_filesz > 0)
      last = {qsizetype(segment.p_offset), qsizetype(segment.p_filesz)};
  }
  return last;
}

// A library the loader cannot take whole is refused before the loader sees
// it: mapped, a file cut short ends the process with a bus error. Cut
// inside its last segment, a library still holds every segment's start: only
// the segment's length tells it is short.
TEST_F(GuiTalveroBindingTest, DamagedLibraryIsRefusedBeforeTheLoader)
{
  QFile stub(Stub);
  ASSERT_TRUE(stub.open(QIODevice::ReadOnly));
  const QByteArray whole = stub.readAll();
  ASSERT_GT(whole.size(), 4096);
  const auto patched = [&whole](qsizetype at, QByteArray bytes) {
    QByteArray copy = whole;
    copy.replace(at, bytes.size(), bytes);
    return copy;
  };
  // ELF header offsets: the class byte at 4, the program header table's
  // offset at 32 (64-bit) or 28 (32-bit).
  const qsizetype tableOffsetAt = sizeof(void*) == 8 ? 32 : 28;
  struct TCase {
    const char* Name;
    QByteArray Content;
  };
  const auto [lastStart, lastLength] = LastLoadSegment(whole);
  ASSERT_GT(lastStart, 0);
  ASSERT_GT(lastLength, 1);
  ASSERT_LE(lastStart + lastLength, whole.size());
  const TCase cases[] = {
      {"CutShort", whole.left(4096)},
      {"CutInsideTheLastSegment", whole.left(lastStart + lastLength / 2)},
      {"LastSegmentOneByteShort", whole.left(lastStart + lastLength - 1)},
      {"OnlyTheHeader", whole.left(64)},
      {"OtherClass", patched(4, QByteArray(1, sizeof(void*) == 8 ? '\x01' : '\x02'))},
      {"HeadersPastTheEnd", patched(tableOffsetAt, QByteArray(4, '\x7f'))},
      {"Empty", {}},
  };
  QTemporaryDir folder;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = folder.filePath(QLatin1String(c.Name) + QStringLiteral(".so"));
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    ASSERT_EQ(copy.write(c.Content), c.Content.size());
    copy.close();
    EXPECT_FALSE(Platform::IsWholeSharedObject(path));
    ExpectCannotInitialize(path);
  }
  // The whole file, copied, binds.
  const QString path = folder.filePath(QStringLiteral("Whole.so"));
  ASSERT_TRUE(QFile::copy(Stub, path));
  InitGUITalvero(path);
  EXPECT_EQ(BoundCount(), 76);
}

TEST(GuiTalveroWrappersTest, UnboundClientGivesEmptyTexts)
{
  ASSERT_FALSE(IsGUITalveroLoaded());
  EXPECT_EQ(VRT_LngStr("Numbers", "Yes", "x"), QByteArray());
  EXPECT_EQ(VRT_LngStrW_2(0, 7), QString());
  EXPECT_EQ(VRT_GetListItemW2("Numbers", "Months", 0), QString());
  EXPECT_EQ(TalveroTextLookup().GetListItemIndex("Numbers", "Months", QStringLiteral("maj")), -1);
}

TEST(GuiTalveroArgumentsTest, PackersFillAllNineSlotsInOrder)
{
  const PPAnsiChar ansi = VRT_StrArgsA("a", "b", "c");
  EXPECT_STREQ(ansi[0], "a");
  EXPECT_STREQ(ansi[2], "c");
  for (int i = 3; i < 9; ++i) EXPECT_STREQ(ansi[i], "") << i;

  const PPWChar wide = VRT_StrArgsW(QStringLiteral("ł"), QString(), QStringLiteral("ż"));
  EXPECT_EQ(QString::fromUtf16(wide[0]), QStringLiteral("ł"));
  EXPECT_EQ(QString::fromUtf16(wide[1]), QString());
  EXPECT_EQ(QString::fromUtf16(wide[2]), QStringLiteral("ż"));

  // A single-argument lookup repacks: only its argument stays, in slot one.
  VRT_LngStr("S", "K", "only");
  EXPECT_STREQ(ansi[0], "only");
  for (int i = 1; i < 9; ++i) EXPECT_STREQ(ansi[i], "") << i;
}

} // namespace
