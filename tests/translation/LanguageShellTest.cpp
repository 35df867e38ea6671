#include "translation/LanguageShell.h"

#include "TranslationTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Guitalvero;
using namespace TranslationTest;

namespace {

// A shell that already holds a language, so failed loads can prove it untouched.
void LoadEarlier(LanguageShell& shell)
{
  QByteArray text = Language("[OLD]\nk=v\n", "EN", "English");
  ASSERT_TRUE(shell.LoadStream(text));
}

const char* const EarlierDump = "[HEAD]Symbol=EN,Name=English [OLD]k=v";

struct TRefusedCase {
  const char* Name;
  QByteArray Text;
};

// Rows print as their name, so test listings stay readable.
void PrintTo(const TRefusedCase& row, std::ostream* os) { *os << row.Name; }

// Texts a load must refuse without touching the shell.
const TRefusedCase RefusedCases[] = {
  {"NoHead", "[S]\nk=v\n"},
  {"HeadWithoutName", "[HEAD]\nSymbol=PL\n[S]\nk=v\n"},
  {"HeadWithoutSymbol", "[HEAD]\nName=Polski\n"},
  {"EmptyName", "[HEAD]\nSymbol=PL\nName=\n"},
  {"EmptySymbol", "[HEAD]\nSymbol=\nName=Polski\n"},
  {"RefusedLineAfterHead", "[HEAD]\nSymbol=PL\nName=Polski\n\xC5\x81=1\n"},
  {"EmptyText", ""},
};

class RefusedLoad : public testing::TestWithParam<TRefusedCase> {};

TEST_P(RefusedLoad, LeavesShellUntouched)
{
  LanguageShell shell;
  LoadEarlier(shell);
  QByteArray text = GetParam().Text;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(shell.LoadStream(text));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Dump(shell), EarlierDump);
  EXPECT_EQ(shell.Header().Symbol, "EN");
  EXPECT_EQ(shell.Header().Name, "English");
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedLoad, testing::ValuesIn(RefusedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

TEST(LanguageShell, BuildsSectionsInTextOrderWithDecodedValues)
{
  LanguageShell shell;
  QByteArray text = Language("[GENERAL]\nA\t=one||two #comment\n=skipped\n\tB =50%\n[Second]\nC=x\n");
  ASSERT_TRUE(shell.LoadStream(text));
  EXPECT_EQ(Dump(shell), "[HEAD]Symbol=PL,Name=Polski [GENERAL]A=one\r\ntwo ,B=50%% [Second]C=x");
  EXPECT_EQ(shell.Header().Symbol, "PL");
  EXPECT_EQ(shell.Header().Name, "Polski");
  EXPECT_EQ(shell.Header().FileName, "");
}

TEST(LanguageShell, RepeatedSectionKeepsTheTextsOfBothBlocks)
{
  LanguageShell shell;
  QByteArray text = Language("[A]\nx=1\ny=1\n[B]\nz=1\n[a]\ny=2\nw=2\n");
  ASSERT_TRUE(shell.LoadStream(text));
  EXPECT_EQ(Dump(shell), "[HEAD]Symbol=PL,Name=Polski [A]x=1,y=2,w=2 [B]z=1");
}

TEST(LanguageShell, KeysDifferingInCaseOfNationalLetterKeepTheLater)
{
  LanguageShell shell;
  // The parser folds only ASCII letters, so it files two entries; the shell's
  // name rule folds national letters too and keeps the later one, last.
  QByteArray text = Language("[S]\nZa\xC5\x81=1\nk=0\nza\xC5\x82=2\n");
  ASSERT_TRUE(shell.LoadStream(text));
  EXPECT_EQ(Dump(shell), "[HEAD]Symbol=PL,Name=Polski [S]k=0,za\xC5\x82=2");
}

TEST(LanguageShell, FileLoadKeepsPathAndFailedFileLoadKeepsShell)
{
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath("polski.lng"));
  WriteFile(QFile::decodeName(path), Language("[S]\nk=v\n"));
  LanguageShell shell;
  ASSERT_TRUE(shell.LoadFile(path));
  EXPECT_EQ(shell.Header().FileName, path);
  EXPECT_EQ(shell.GetString("S", "k"), "v");

  WriteFile(QFile::decodeName(path), "[HEAD]\nSymbol=PL\n[S]\nk=changed\n");
  EXPECT_FALSE(shell.LoadFile(path));
  EXPECT_FALSE(shell.LoadFile(QFile::encodeName(dir.filePath("missing.lng"))));
  EXPECT_EQ(shell.Header().FileName, path);
  EXPECT_EQ(shell.GetString("S", "k"), "v");
}

TEST(LanguageShell, ResourceLoadReadsTheModule)
{
  TSettingsGuard guard;
  TFakeResourceModule module;
  module.RCData[7] = "\xEF\xBB\xBF" + Language("[S]\nk=z zasobu\n");
  SetResourceModule(&module);
  LanguageShell shell;
  EXPECT_FALSE(shell.LoadResource(8));
  ASSERT_TRUE(shell.LoadResource(7 + 0x10000)); // only the low 16 bits name a resource
  EXPECT_EQ(shell.GetString("S", "k"), "z zasobu");
  EXPECT_EQ(shell.Header().FileName, "");
}

TEST(LanguageShell, DecoderSeesEveryParseAndCanRefuse)
{
  TSettingsGuard guard;
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath("x.lng"));
  // The file is stored "encoded": every byte of the text inverted.
  QByteArray plain = Language("[S]\nk=v\n");
  QByteArray inverted = plain;
  for (char& c : inverted) c = static_cast<char>(~c);
  WriteFile(QFile::decodeName(path), inverted);

  int calls = 0;
  SetStreamDecoder([&](TMemoryStream& stream) {
    ++calls;
    for (char& c : stream) c = static_cast<char>(~c);
    return true;
  });
  LanguageShell shell;
  ASSERT_TRUE(shell.LoadFile(path));
  EXPECT_EQ(calls, 2); // the header read and the body parse each get fresh bytes
  EXPECT_EQ(shell.GetString("S", "k"), "v");

  // On the caller's own stream the decoder meets its own output the second time.
  calls = 0;
  QByteArray stream = inverted;
  EXPECT_FALSE(shell.LoadStream(stream));
  EXPECT_EQ(calls, 2);

  SetStreamDecoder([&](TMemoryStream&) { return false; });
  QByteArray text = plain;
  EXPECT_FALSE(shell.LoadStream(text));
  EXPECT_FALSE(shell.LoadFile(path));
  EXPECT_EQ(shell.GetString("S", "k"), "v");
}

TEST(LanguageShell, LoadedHandlerRunsOnlyAfterSuccess)
{
  TSettingsGuard guard;
  int loads = 0;
  SetShellLoadedHandler([&](LanguageShell& shell) {
    ++loads;
    EXPECT_EQ(shell.GetString("S", "k"), "v");
  });
  LanguageShell shell;
  QByteArray good = Language("[S]\nk=v\n");
  QByteArray bad = "[S]\nk=v\n";
  EXPECT_TRUE(shell.LoadStream(good));
  EXPECT_FALSE(shell.LoadStream(bad));
  EXPECT_EQ(loads, 1);
}
