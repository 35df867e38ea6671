#include "translation/LanguageShell.h"

#include "TranslationTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Guitalvero;
using namespace TranslationTest;

namespace {

const QByteArray Bom = "\xEF\xBB\xBF";

// Loads the parts as streams into a fresh shell and dumps it ("<refused>" on failure).
std::string LoadParts(QList<QByteArray> parts)
{
  QList<TMemoryStream*> streams;
  for (QByteArray& part : parts) streams.append(&part);
  LanguageShell shell;
  testing::internal::CaptureStdout();
  const bool loaded = shell.LoadStreams(streams);
  testing::internal::GetCapturedStdout();
  return loaded ? Dump(shell) : "<refused>";
}

const char* const Head = "[HEAD]Symbol=PL,Name=Polski";

} // namespace

TEST(MultiPart, JoinsPartsByteForByte)
{
  EXPECT_EQ(LoadParts({Language("[A]\na=1\n"), "[B]\nb=2\n", "[C]\n$include=A;\n"}),
            std::string(Head) + " [A]a=1 [B]b=2 [C]$include=A;");
}

TEST(MultiPart, ByteOrderMarksOfLaterPartsAreDropped)
{
  EXPECT_EQ(LoadParts({Bom + Language("[A]\na=1\n"), Bom + "[B]\nb=2\n", Bom + "[C]\nc=3\n"}),
            std::string(Head) + " [A]a=1 [B]b=2 [C]c=3");
  // A later part that is only the mark adds nothing.
  EXPECT_EQ(LoadParts({Language("[A]\na=1\n"), Bom, "[B]\nb=2\n"}), std::string(Head) + " [A]a=1 [B]b=2");
  // Parts of two bytes or fewer are taken whole: "\xEF\xBB" then "\xBF" rebuild a mark mid-text.
  EXPECT_EQ(LoadParts({Language("[A]\na=1\n"), "\xEF\xBB", "\xBF[B]\nb=2\n"}), "<refused>");
}

TEST(MultiPart, PartWithoutFinalBreakRunsIntoTheNext)
{
  // The next part's section line becomes part of the last value, and its
  // entries land in the previous section.
  EXPECT_EQ(LoadParts({Language("[A]\na=1"), "[B]\nb=2\n"}), std::string(Head) + " [A]a=1[B],b=2");
}

TEST(MultiPart, EmptyStreamsAreSkippedAndTheFirstPartNeedsAHeader)
{
  EXPECT_EQ(LoadParts({Language("[A]\na=1\n"), "", "[B]\nb=2\n"}), std::string(Head) + " [A]a=1 [B]b=2");
  EXPECT_EQ(LoadParts({"[A]\na=1\n", Language("[B]\nb=2\n")}), "<refused>");
  EXPECT_EQ(LoadParts({"", Language("[B]\nb=2\n")}), "<refused>");
  EXPECT_EQ(LoadParts({}), "<refused>");
  // A refused line in a later part refuses the whole language.
  EXPECT_EQ(LoadParts({Language("[A]\na=1\n"), "\xC5\x81=2\n"}), "<refused>");
}

TEST(MultiPart, Files)
{
  QTemporaryDir dir;
  auto path = [&](const char* name) { return QFile::encodeName(dir.filePath(name)); };
  WriteFile(dir.filePath("1.lng"), Bom + Language("[A]\na=1\n"));
  WriteFile(dir.filePath("2.lng"), Bom + "[B]\n$include=A;\n");
  LanguageShell shell;
  ASSERT_TRUE(shell.LoadFiles({path("1.lng"), path("none.lng"), path("2.lng")}));
  EXPECT_EQ(shell.Header().FileName, path("1.lng"));
  EXPECT_EQ(shell.GetString("B", "a"), "1");

  // The header comes from the first file alone.
  LanguageShell other;
  EXPECT_FALSE(other.LoadFiles({path("none.lng"), path("1.lng"), path("2.lng")}));
  EXPECT_FALSE(other.LoadFiles({path("2.lng"), path("1.lng")}));
  // A part that exists but cannot be read fails the load: no partial language.
  EXPECT_FALSE(shell.LoadFiles({path("1.lng"), QFile::encodeName(dir.path())}));
  EXPECT_EQ(shell.GetString("B", "a"), "1");
}

TEST(MultiPart, ResourcesAndOneDecoderCallForTheJoinedText)
{
  TSettingsGuard guard;
  TFakeResourceModule module;
  module.RCData[1] = Bom + Language("[A]\na=1\n");
  module.RCData[2] = Bom + "[B]\nb=2\n";
  SetResourceModule(&module);
  QList<QByteArray> seen;
  SetStreamDecoder([&](TMemoryStream& stream) {
    seen.append(stream);
    return true;
  });
  LanguageShell shell;
  ASSERT_TRUE(shell.LoadResources({1, 99, 2}));
  EXPECT_EQ(Dump(shell), std::string(Head) + " [A]a=1 [B]b=2");
  ASSERT_EQ(seen.size(), 2); // the first part's header, then the joined text
  EXPECT_EQ(seen[0], module.RCData[1]);
  EXPECT_EQ(seen[1], module.RCData[1] + "[B]\nb=2\n");
  EXPECT_FALSE(shell.LoadResources({99, 1, 2}));
  EXPECT_FALSE(shell.LoadResources({}));
}
