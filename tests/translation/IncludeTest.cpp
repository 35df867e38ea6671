#include "translation/LanguageShell.h"

#include "TranslationTestSupport.h"

#include <gtest/gtest.h>

using namespace Guitalvero;
using namespace TranslationTest;

namespace {

LanguageShell& Loaded(LanguageShell& shell, const QByteArray& body)
{
  QByteArray text = Language(body);
  EXPECT_TRUE(shell.LoadStream(text));
  return shell;
}

struct TIncludeCase {
  const char* Name;
  QByteArray Body;     // sections of the text; the lookup is section W, key k
  QString Expected;    // the text found, empty when none
};

// Rows print as their name, so test listings stay readable.
void PrintTo(const TIncludeCase& row, std::ostream* os) { *os << row.Name; }

const TIncludeCase IncludeCases[] = {
  {"LastIncludedSectionWins", "[X]\nk=x\n[Y]\nk=y\n[W]\n$include=X;Y;\n", "y"},
  {"OwnLineWinsAfterInclude", "[X]\nk=x\n[W]\n$include=X;\nk=own\n", "own"},
  {"OwnLineWinsBeforeInclude", "[X]\nk=x\n[W]\nk=own\n$include=X;\n", "own"},
  {"NameWithoutSemicolonIgnored", "[X]\nk=x\n[Y]\nk=y\n[W]\n$include=X;Y\n", "x"},
  {"UnknownSectionIgnored", "[X]\nk=x\n[W]\n$include=X;NONE;\n", "x"},
  {"SpacesCount", "[X]\nk=x\n[Y]\nk=y\n[W]\n$include=X; Y;\n", "x"},
  {"IncludeKeyAnyCase", "[X]\nk=x\n[W]\n$INCLUDE=x;\n", "x"},
  {"NestedIncludes", "[Z]\nk=z\n[Y]\n$include=Z;\n[W]\n$include=Y;\n", "z"},
  {"SkippedBranchDoesNotHideLaterHit", "[X]\nk=x\n[Y]\nk=y\n[Z]\n$include=X;\n[W]\n$include=X;Y;Z;\n", "x"},
  {"IncludeToLaterSection", "[W]\n$include=LATER;\n[LATER]\nk=later\n", "later"},
  {"NothingFound", "[X]\nj=x\n[W]\n$include=X;\n", ""},
  // Chains back to a section under search end instead of running forever.
  {"SectionIncludesItself", "[W]\n$include=W;\n", ""},
  {"TwoSectionCycle", "[A]\n$include=W;\n[W]\n$include=A;\n", ""},
  {"CycleWithHitBehindIt", "[A]\n$include=W;B;\n[B]\nk=b\n[W]\n$include=A;\n", "b"},
  {"SelfIncludeWithOwnLine", "[W]\n$include=W;\nk=own\n", "own"},
};

class IncludeLookup : public testing::TestWithParam<TIncludeCase> {};

TEST_P(IncludeLookup, FindsTheAnsweringLine)
{
  LanguageShell shell;
  EXPECT_EQ(Loaded(shell, GetParam().Body).GetString("W", "k").toStdString(), GetParam().Expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Includes, IncludeLookup, testing::ValuesIn(IncludeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

TEST(Include, WithoutFollowingIncludeLineIsAnOrdinaryLine)
{
  LanguageShell shell;
  Loaded(shell, "[X]\nk=x\n[W]\n$include=X;\n");
  const Section* section = shell.Sections().Find("w");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->FindLine("k", false), nullptr);
  ASSERT_NE(section->FindLine("$Include", false), nullptr);
  EXPECT_EQ(section->FindLine("$Include", false)->Value(), "X;");
  ASSERT_NE(section->FindLine("K", true), nullptr);
  EXPECT_EQ(section->FindLine("K", true)->Value(), "x");
}

TEST(Include, WideChainsAreSearchedOnce)
{
  // Every section includes the next one twice: without remembering searched
  // sections a miss would take 2^40 steps.
  QByteArray body;
  for (int i = 0; i < 40; ++i) body += "[S" + QByteArray::number(i) + "]\n$include=S" + QByteArray::number(i + 1) + ";S" + QByteArray::number(i + 1) + ";\n";
  body += "[S40]\nother=1\n";
  LanguageShell shell;
  Loaded(shell, body);
  EXPECT_EQ(shell.GetString("S0", "missing"), "");
  EXPECT_EQ(shell.GetString("S0", "other"), "1");
}

namespace {

// Sections S0 ... S<length>, each including the next; the key stands in the last.
QByteArray Chain(int length)
{
  QByteArray body;
  for (int i = 0; i < length; ++i) body += "[S" + QByteArray::number(i) + "]\n$include=S" + QByteArray::number(i + 1) + ";\n";
  return body + "[S" + QByteArray::number(length) + "]\nk=end\n";
}

} // namespace

TEST(Include, ChainsAreFollowedDownToTheDepthCap)
{
  const struct {
    const char* Name;
    int Length;
    const char* Expected;
  } cases[] = {
    {"AtTheCap", Section::MaxIncludeDepth, "end"},
    {"JustPastTheCap", Section::MaxIncludeDepth + 1, ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    LanguageShell shell;
    Loaded(shell, Chain(row.Length));
    EXPECT_EQ(shell.GetString("S0", "k").toStdString(), row.Expected);
  }
}

// A long hostile chain (twenty thousand sections, half a megabyte of text)
// neither overflows the stack nor makes lookups slow.
TEST(Include, LongChainLooksUpQuickly)
{
  constexpr int Length = 20000;
  LanguageShell shell;
  Loaded(shell, Chain(Length));
  for (int i = 0; i < 1000; i += 37) {
    const QByteArray section = "S" + QByteArray::number(Length - i);
    EXPECT_EQ(shell.GetString(section, "k"), i <= Section::MaxIncludeDepth ? "end" : "");
    EXPECT_EQ(shell.GetString(section, "missing"), "");
  }
}
