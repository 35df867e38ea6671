/*
 * Checks the two forms of a language value: as written in a file, and as stored after decoding.
 * DecodeValue drops comments and turns the notation for hashes, line breaks and tabs into
 * characters, while EncodeValue writes it back. EscapePercent, tested on its own at the end,
 * doubles each percent sign that belongs neither to %s nor to a %% pair.
 */
#include "translation/ValueNotation.h"

#include <gtest/gtest.h>

using namespace Guitalvero;

namespace {

struct TNotationCase {
  const char* Name;
  QString Written;
  QString Stored;
};

// Rows print as their name, so test listings stay readable.
void PrintTo(const TNotationCase& row, std::ostream* os) { *os << row.Name; }

// Pairs are taken from the left. In "a###b" the first two hashes give "#" and the third starts a
// comment, which leaves "a#". In "%%%d" the first pair stays and the remaining sign is doubled,
// which gives "%%%%d".
const TNotationCase DecodeCases[] = {
  {"SingleHashStartsComment", "a#b", "a"},
  {"DoubledHash", "a##b", "a#b"},
  {"TripleHash", "a###b", "a#"},
  {"OnlyComment", "#comment", ""},
  {"SpacesBeforeCommentStay", "a  #c", "a  "},
  {"BarsAreLineBreak", "x||y", "x\r\ny"},
  {"ThreeBars", "a|||b", "a\r\n|b"},
  {"FourBars", "a||||b", "a\r\n\r\nb"},
  {"BackslashT", "a\\tb", "a\tb"},
  {"BackslashBackslashT", "a\\\\tb", "a\\\tb"},
  {"Percent", "50%", "50%%"},
  {"PercentD", "%d", "%%d"},
  {"CapitalS", "%S", "%%S"},
  {"PercentN", "x%n", "x%%n"},
  {"LonePercent", "%", "%%"},
  {"PlaceholderKept", "Strona %s z %s", "Strona %s z %s"},
  {"LiteralPercentKept", "Powiększenie: %s%%", "Powiększenie: %s%%"},
  {"PercentBeforePlaceholder", "%%%s", "%%%s"},
  {"PercentThenPercentD", "%%%d", "%%%%d"},
  {"HashesOfMasks", "masek: ##D##, ##DD##, ##M##", "masek: #D#, #DD#, #M#"},
  {"CommentHidesNotation", "a#||b", "a"},
  {"PasswordHint", "Wprowadź nowe hasło.||Hasło MUSI zawierać cyfry",
   "Wprowadź nowe hasło.\r\nHasło MUSI zawierać cyfry"},
};

class DecodeValueTest : public testing::TestWithParam<TNotationCase> {};

TEST_P(DecodeValueTest, GivesStoredForm)
{
  EXPECT_EQ(DecodeValue(GetParam().Written).toStdString(), GetParam().Stored.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Notation, DecodeValueTest, testing::ValuesIn(DecodeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

TEST(ValueNotation, EncodeWritesNotationBack)
{
  EXPECT_EQ(EncodeValue("a#b"), "a##b");
  EXPECT_EQ(EncodeValue("x\r\ny"), "x||y");
  EXPECT_EQ(EncodeValue("a\tb"), "a\\tb");
  // A stored %% is already valid notation, so it is written unchanged.
  EXPECT_EQ(EncodeValue("50%%"), "50%%");
  // A lone CR or LF has no notation.
  EXPECT_EQ(EncodeValue("a\rb\nc"), "a\rb\nc");
}

TEST(ValueNotation, StoredValuesRoundTrip)
{
  // "##D## #" holds five hashes; each is doubled on writing, so none of them starts a comment when
  // read again.
  for (const QString& stored : {QStringLiteral("a#b"), QStringLiteral("Linia 1\r\nLinia 2\tkolumna"),
                               QStringLiteral("100%% i %s"), QStringLiteral("##D## #")}) {
    SCOPED_TRACE(stored.toStdString());
    EXPECT_EQ(DecodeValue(EncodeValue(stored)), stored);
  }
  // Two bars in a stored value come back as a line break.
  EXPECT_EQ(DecodeValue(EncodeValue("a||b")), "a\r\nb");
}

TEST(ValueNotation, EscapePercentLeavesOnlyPlaceholdersAndLiterals)
{
  EXPECT_EQ(EscapePercent("%s%%"), "%s%%");
  EXPECT_EQ(EscapePercent("%d%"), "%%d%%");
  EXPECT_EQ(EscapePercent("%%%"), "%%%%");
  EXPECT_EQ(EscapePercent("a%sb%x"), "a%sb%%x");
  // Escaping twice must equal escaping once, or values would gain percent signs on each pass.
  EXPECT_EQ(EscapePercent(EscapePercent("5% %d %s")), EscapePercent("5% %d %s"));
}
