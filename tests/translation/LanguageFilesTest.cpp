/*
 * Checks how language headers are read from a stream, a file and a resource, how a folder scan
 * collects them, and how a file is restored from resource bytes. Real files are built in a
 * temporary folder and resources in a fake module. Header tests start from a filled header, so
 * each field shows whether the reader wrote it, cleared it or left it alone. The return value
 * alone does not tell this: a refused header may still have been changed.
 */
#include "translation/LanguageFiles.h"

#include "platform/AtomicFile.h"
#include "TranslationTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Guitalvero;
using namespace TranslationTest;

namespace {

LangHeader Filled()
{
  return LangHeader{"OLD", "Old name", "old.lng"};
}

struct THeaderCase {
  const char* Name;
  QByteArray Text;
  bool Valid;
  QByteArray Symbol; // what the reader leaves in the header
  QString HeaderName;
};

// Rows print as their name, so test listings stay readable.
void PrintTo(const THeaderCase& row, std::ostream* os) { *os << row.Name; }

// Symbol and Name are written together or not at all. With the Name line absent, "Symbol=DE" is
// not taken over and "OLD" stays; with "Name=" present but empty, both are written ("DE" and "")
// although the result is false.
const THeaderCase HeaderCases[] = {
  {"Valid", "[HEAD]\nSymbol=DE\nName=Deutsch\n", true, "DE", "Deutsch"},
  {"LowerCaseNames", "[head]\nsymbol=de\nNAME=Deutsch\n", true, "de", "Deutsch"},
  {"ValueNotationNotApplied", "[HEAD]\nSymbol=X#1\nName=a||b\n", true, "X#1", "a||b"},
  {"NoName", "[HEAD]\nSymbol=DE\n", false, "OLD", "Old name"},
  {"NoHead", "[MAIN]\nSymbol=DE\nName=Deutsch\n", false, "OLD", "Old name"},
  {"EmptyNameStillWritten", "[HEAD]\nSymbol=DE\nName=\n", false, "DE", ""},
  // The header is read from what the parser filed before a refused line.
  {"RefusedLineAfterHead", "[HEAD]\nSymbol=DE\nName=Deutsch\n\xC5\x81=1\n", true, "DE", "Deutsch"},
};

class StreamHeader : public testing::TestWithParam<THeaderCase> {};

TEST_P(StreamHeader, ReadsSymbolAndName)
{
  const THeaderCase& row = GetParam();
  LangHeader header = Filled();
  // The row is const, so the reader gets a copy it may change.
  QByteArray stream = row.Text;
  testing::internal::CaptureStdout();
  EXPECT_EQ(ReadHeaderFromStream(stream, header), row.Valid);
  // Ends the capture and drops the text. GoogleTest allows one stdout capture at a time, so the
  // next row could not start its own without this.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(header.Symbol, row.Symbol);
  EXPECT_EQ(header.Name, row.HeaderName);
  // Holds for the refused rows too: a stream has no path, so "old.lng" must not survive.
  EXPECT_EQ(header.FileName, "");
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Texts, StreamHeader, testing::ValuesIn(HeaderCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

TEST(LanguageFiles, FileHeaderSetsFileNameOnlyAfterAParse)
{
  QTemporaryDir dir;
  const QByteArray good = QFile::encodeName(dir.filePath("de.lng"));
  const QByteArray noName = QFile::encodeName(dir.filePath("noname.lng"));
  const QByteArray emptyName = QFile::encodeName(dir.filePath("empty.lng"));
  WriteFile(QFile::decodeName(good), "[HEAD]\nSymbol=DE\nName=Deutsch\n");
  WriteFile(QFile::decodeName(noName), "[HEAD]\nSymbol=DE\n");
  WriteFile(QFile::decodeName(emptyName), "[HEAD]\nSymbol=DE\nName=\n");

  LangHeader header = Filled();
  EXPECT_TRUE(ReadHeaderFromFile(good, header));
  EXPECT_EQ(header.FileName, good);

  header = Filled();
  EXPECT_FALSE(ReadHeaderFromFile(noName, header));
  EXPECT_EQ(header.Symbol, "OLD");
  EXPECT_EQ(header.FileName, noName); // parsed, so the path is recorded

  header = Filled();
  EXPECT_FALSE(ReadHeaderFromFile(emptyName, header));
  EXPECT_EQ(header.Symbol, "DE");
  EXPECT_EQ(header.Name, "");
  EXPECT_EQ(header.FileName, emptyName);

  // With no file to parse, the header keeps even its old path, unlike the stream and resource
  // readers, which clear it on failure.
  header = Filled();
  EXPECT_FALSE(ReadHeaderFromFile(QFile::encodeName(dir.filePath("missing.lng")), header));
  EXPECT_EQ(header.FileName, "old.lng");
}

TEST(LanguageFiles, ResourceHeader)
{
  TSettingsGuard guard;
  TFakeResourceModule module;
  module.RCData[5] = Language("[S]\nk=v\n");
  // The module is passed by address, so it has to stay alive for the reads below.
  SetResourceModule(&module);
  LangHeader header = Filled();
  EXPECT_TRUE(ReadHeaderFromResource(5, header));
  EXPECT_EQ(header.Symbol, "PL");
  EXPECT_EQ(header.FileName, "");
  header = Filled();
  // No resource has id 6, yet the file name is still cleared.
  EXPECT_FALSE(ReadHeaderFromResource(6, header));
  EXPECT_EQ(header.FileName, "");
}

TEST(LanguageFiles, ScanListsOnlyLanguageFilesOfTheLastFolder)
{
  QTemporaryDir dir;
  // Creates a directory whose name fits the mask, to show that directories are not listed.
  QDir(dir.path()).mkpath("first/folder.lng");
  QDir(dir.path()).mkpath("second");
  WriteFile(dir.filePath("first/pl.lng"), Language("", "PL", "Polski"));
  WriteFile(dir.filePath("first/en.LNG"), Language("", "EN", "English"));
  // Fits the mask but has no [HEAD] section, so the scan leaves it out.
  WriteFile(dir.filePath("first/notes.lng"), "[NOTES]\na=b\n");
  WriteFile(dir.filePath("first/de.txt"), Language("", "DE", "Deutsch"));
  WriteFile(dir.filePath("second/it.lng"), Language("", "IT", "Italiano"));
  WriteFile(dir.filePath("second/.hidden.lng"), Language("", "NL", "Nederlands"));

  TAvailableHeaders headers;
  const QByteArray first = QFile::encodeName(dir.filePath("first/"));
  // Of five entries two remain: folder.lng is a directory, notes.lng has no header and de.txt
  // misses the mask. The mask matches "en.LNG" despite its capitals.
  EXPECT_EQ(headers.ScanLanguageFiles(first + "*.lng"), 2u);
  ASSERT_EQ(headers.Count(), 2u);
  // The recorded path is the mask's folder part plus the entry name. This entry comes first
  // although pl.lng was written earlier.
  EXPECT_EQ(headers.FindAvailableHeader(0)->FileName, first + "en.LNG");
  EXPECT_EQ(headers.FindAvailableHeader(1)->Symbol, "PL");
  EXPECT_EQ(headers.FindAvailableHeader(2), nullptr);

  // Found by the path as the scan formed it, in any letter case.
  const LangHeader* polish = headers.FindAvailableHeaderByFile(QFile::encodeName(dir.filePath("first/PL.LNG")));
  ASSERT_NE(polish, nullptr);
  EXPECT_EQ(polish->Name, "Polski");
  // A bare name does not match, because the folder is part of the recorded path.
  EXPECT_EQ(headers.FindAvailableHeaderByFile("pl.lng"), nullptr);

  // Hidden entries are listed too.
  EXPECT_EQ(headers.ScanLanguageFiles(QFile::encodeName(dir.filePath("second/*.lng"))), 2u);
  ASSERT_NE(headers.FindAvailableHeaderByFile(QFile::encodeName(dir.filePath("second/it.lng"))), nullptr);
  ASSERT_NE(headers.FindAvailableHeaderByFile(QFile::encodeName(dir.filePath("second/.hidden.lng"))), nullptr);
  // Each scan replaces the list, so entries of the first folder are gone; a missing folder
  // likewise leaves it empty.
  EXPECT_EQ(headers.FindAvailableHeaderByFile(QFile::encodeName(dir.filePath("first/pl.lng"))), nullptr);
  EXPECT_EQ(headers.ScanLanguageFiles(QFile::encodeName(dir.filePath("none/*.lng"))), 0u);
  EXPECT_EQ(headers.Count(), 0u);
}

TEST(LanguageFiles, ScanWithoutFolderUsesTheCurrentOne)
{
  QTemporaryDir dir;
  WriteFile(dir.filePath("only.lng"), Language(""));
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  TAvailableHeaders headers;
  EXPECT_EQ(headers.ScanLanguageFiles("*.lng"), 1u);
  // The current folder belongs to the whole process, so it is set back before the temporary one is
  // removed. The check above is an EXPECT, so its failure cannot skip this line.
  QDir::setCurrent(previous);
  EXPECT_EQ(headers.FindAvailableHeader(0)->FileName, "only.lng");
}

TEST(LanguageFiles, RestoreWritesTheResourceBytesOverTheFile)
{
  TSettingsGuard guard;
  TFakeResourceModule module;
  // The byte-order mark and CRLF line ends would reveal any text conversion on the way to the
  // file.
  module.RCData[10302] = "\xEF\xBB\xBF" + Language("[S]\r\nk=v\r\n");
  SetResourceModule(&module);
  QTemporaryDir dir;
  const QString path = dir.filePath("pl.lng");
  WriteFile(path, "an older, longer language file");
  EXPECT_TRUE(RestoreLanguageFile(QFile::encodeName(path), 10302));
  EXPECT_EQ(ReadFile(path), module.RCData[10302]);

  const QString other = dir.filePath("other.lng");
  EXPECT_FALSE(RestoreLanguageFile(QFile::encodeName(other), 10303));
  EXPECT_FALSE(QFile::exists(other));
  EXPECT_FALSE(RestoreLanguageFile(QFile::encodeName(dir.filePath("no/such/folder.lng")), 10302));

  // A failed write keeps the file that was there.
  Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) { return step != Platform::TAtomicStep::Sync; });
  // Different bytes, so a write that got through despite the failing Sync step would show in the
  // file.
  module.RCData[10302] = "new";
  EXPECT_FALSE(RestoreLanguageFile(QFile::encodeName(path), 10302));
  // The hook is static and would make later writes fail too if left in place.
  Platform::TAtomicFile::SetFaultHook({});
  EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF" + Language("[S]\r\nk=v\r\n"));
}

TEST(LanguageFiles, NoDefaultLanguageFile)
{
  // Nothing is written, so nothing may be reported as restored.
  QTemporaryDir dir;
  EXPECT_FALSE(RestoreDefaultLanguageFile(QFile::encodeName(dir.path())));
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_EQ(DefaultFileName(), "");
}

// A FIFO among the language files and a file above the size cap are passed
// over at once: the scan lists the real file, and loads of the others fail.
TEST(LanguageFiles, FifoAndOversizedFileEndAtOnce)
{
  QTemporaryDir dir;
  WriteFile(dir.filePath("pl.lng"), Language(""));
  const QByteArray fifo = QFile::encodeName(dir.filePath("fifo.lng"));
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
  const QByteArray large = QFile::encodeName(dir.filePath("large.lng"));
  {
    // A valid header, then padding past the cap (sparse: nothing is written).
    QFile file(QFile::decodeName(large));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Language(""));
    // One byte above the cap, the smallest size that must be refused.
    ASSERT_TRUE(file.resize(CIniFile::MaxFileSize + 1));
  }
  QElapsedTimer timer;
  timer.start();
  TAvailableHeaders headers;
  EXPECT_EQ(headers.ScanLanguageFiles(QFile::encodeName(dir.filePath("*.lng"))), 1u);
  LanguageShell shell;
  EXPECT_FALSE(shell.LoadFile(fifo));
  EXPECT_FALSE(shell.LoadFile(large));
  // One unusable file fails the whole list, even after a good one.
  EXPECT_FALSE(shell.LoadFiles({QFile::encodeName(dir.filePath("pl.lng")), fifo}));
  EXPECT_FALSE(shell.LoadFiles({QFile::encodeName(dir.filePath("pl.lng")), large}));
  // The same shell still loads the good file, so the refusals above were not caused by pl.lng.
  EXPECT_TRUE(shell.LoadFile(QFile::encodeName(dir.filePath("pl.lng"))));
  EXPECT_LT(timer.elapsed(), 1000);
}
