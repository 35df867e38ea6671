/*
 * Checks the string helpers on the inputs where they are easiest to break: empty pieces, repeated
 * entries, lone line breaks and letters of several bytes. Splitting runs as a table of named
 * cases; the rest are plain tests with literal results. The helpers differ in what they do to
 * their arguments, and the tests pin that too: some append to the list they are given, some
 * replace it, and JoinDistinctStrings or the line break fixers change their input in place.
 */
#include "foundation/StrUtils.h"

#include <gtest/gtest.h>

namespace {

std::vector<QString> Texts(std::initializer_list<const char16_t*> texts)
{
  std::vector<QString> list;
  for (const char16_t* text : texts)
    list.push_back(QString::fromUtf16(text));
  return list;
}

// ---- Splitting and joining ---------------------------------------------------------------

struct TSplitCase {
  const char* Name;
  const char16_t* Separator;
  const char16_t* Text;
  // Holds the new pieces alone; the test puts the two old entries in front of them.
  std::vector<const char16_t*> Pieces;
};

// GoogleTest finds this through the row's type and prints the name in a failure message, not the
// bytes of the struct.
void PrintTo(const TSplitCase& row, std::ostream* os) { *os << row.Name; }

// A separator ends a piece, so one at the end of the text adds no empty piece after it. Matches
// don't overlap: "aaa" split by "aa" matches at 0, goes on from 2 and leaves "a".
const TSplitCase SplitCases[] = {
  {"EmptyPieceBetweenAndNoneAtTheEnd", u";", u"a;;b;", {u"a", u"", u"b"}},
  {"LeadingSeparator", u";", u";a", {u"", u"a"}},
  {"SeparatorAlone", u";", u";", {u""}},
  {"NoSeparator", u";", u"abc", {u"abc"}},
  {"EmptyText", u";", u"", {}},
  {"TextShorterThanSeparator", u"\r\n", u"ab", {u"ab"}},
  {"TextIsTheSeparator", u"\r\n", u"\r\n", {u""}},
  {"LinesEndedByCrLf", u"\r\n", u"x\r\ny\r\n", {u"x", u"y"}},
  {"NoOverlap", u"aa", u"aaa", {u"", u"a"}},
  {"CaseSensitive", u"X", u"axbXc", {u"axb", u"c"}},
};

class SplitTest : public testing::TestWithParam<TSplitCase> {};

TEST_P(SplitTest, AppendsThePieces)
{
  const TSplitCase& row = GetParam();
  // The old entries show that the pieces are appended and the list is not cleared.
  std::vector<QString> list = Texts({u"old1", u"old2"});
  const int count = SplitStringBy(QString::fromUtf16(row.Separator), QString::fromUtf16(row.Text), list);
  std::vector<QString> expected = Texts({u"old1", u"old2"});
  for (const char16_t* piece : row.Pieces)
    expected.push_back(QString::fromUtf16(piece));
  EXPECT_EQ(list, expected);
  // The result is the size of the whole list, not the number of new pieces: "a;;b;" adds three and
  // returns 5.
  EXPECT_EQ(count, int(expected.size()));
  // One-character separators also go through SplitString, which has to cut alike. It fills an
  // empty list, so the two old entries are skipped in the comparison.
  if (QString::fromUtf16(row.Separator).size() == 1) {
    std::vector<QString> single;
    SplitString(QString::fromUtf16(row.Separator)[0], QString::fromUtf16(row.Text), single);
    EXPECT_EQ(single, std::vector<QString>(expected.begin() + 2, expected.end()));
  }
}

// The generated names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(StrUtils, SplitTest, testing::ValuesIn(SplitCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(StrUtils, SplitIntegersReplacesTheList)
{
  std::vector<std::int32_t> list(10, 7);
  // A piece without digits gives 0 and keeps its place, and the blank inside "12 345" is skipped.
  // 4294967297 is 2^32 + 1, so its low 32 bits leave 1.
  EXPECT_EQ(SplitIntegers(u';', QStringLiteral("12;x;-3;4294967297;12 345"), list), 5);
  EXPECT_EQ(list, (std::vector<std::int32_t>{12, 0, -3, 1, 12345}));
  // Empty text still clears the list.
  EXPECT_EQ(SplitIntegers(u';', QString(), list), 0);
  EXPECT_TRUE(list.empty());
}

TEST(StrUtils, SplitStringByAnsiNarrowsToTheCodePage)
{
  // Four old entries and a result of 2 show that this variant replaces the list, where
  // SplitStringBy would append.
  std::vector<QByteArray> list(4, "old");
  EXPECT_EQ(SplitStringByAnsi(QStringLiteral("||"), QStringLiteral(u"zażółć||ab||"), list), 2);
  // The Polish letters take one byte each, BF, F3, B3 and E6, where UTF-8 would need two.
  EXPECT_EQ(list, (std::vector<QByteArray>{"za\xBF\xF3\xB3\xE6", "ab"}));
}

TEST(StrUtils, Joining)
{
  EXPECT_EQ(JoinStrings(Texts({u"a", u"", u"b"}), u';'), QStringLiteral("a;;b"));
  EXPECT_EQ(JoinStrings({}, u';'), QString());
  EXPECT_EQ(JoinIntegers({}, u';'), QString());
  // The last two values lie beyond the signed 32-bit range and would come out negative if they
  // were printed as signed.
  EXPECT_EQ(JoinIntegers({0, 42, 2147483648u, 4294967295u}, u','), QStringLiteral("0,42,2147483648,4294967295"));
  EXPECT_EQ(JoinDistinctIntegers({5, 3, 5, 0, 3}, u';'), QStringLiteral("5;3;0"));
}

TEST(StrUtils, JoinDistinctStringsDropsBlanksAndRepeatsFromTheList)
{
  // Entries are compared by their trimmed text, but the first one stays as it was written: " a"
  // keeps its blank and drops the later "a". Case counts, so "B" stays beside "b", and "\x01"
  // trims to nothing like a blank.
  std::vector<QString> list = Texts({u" a", u"b", u"a", u"  ", u"b ", u"\x01", u"B"});
  EXPECT_EQ(JoinDistinctStrings(list, u';'), QStringLiteral(" a;b;B"));
  EXPECT_EQ(list, Texts({u" a", u"b", u"B"}));
  // No-break space is no blank here: only characters up to the space are trimmed.
  std::vector<QString> nbsp = Texts({u"\u00A0", u"x"});
  EXPECT_EQ(JoinDistinctStrings(nbsp, u';'), QStringLiteral(u"\u00A0;x"));
}

// ---- Name/value and line breaks ----------------------------------------------------------

TEST(StrUtils, PairNameAndValue)
{
  EXPECT_EQ(GetPairName(QStringLiteral("=x")), QString());
  EXPECT_EQ(GetPairValue(QStringLiteral("=x")), QStringLiteral("x"));
  // The first equals sign divides the pair and blanks are kept. Without that sign both halves are
  // empty, so the value alone can't tell "none" from "k=".
  EXPECT_EQ(GetPairName(QStringLiteral(" k =a=b")), QStringLiteral(" k "));
  EXPECT_EQ(GetPairValue(QStringLiteral("k=a=b")), QStringLiteral("a=b"));
  EXPECT_EQ(GetPairName(QStringLiteral("none")), QString());
  EXPECT_EQ(GetPairValue(QStringLiteral("none")), QString());
  EXPECT_EQ(GetPairValue(QStringLiteral("k=")), QString());
}

TEST(StrUtils, ReplaceLineBreaks)
{
  // Each CR LF pair becomes one space, so two pairs leave two. Lone characters and LF followed by
  // CR stay as they are.
  EXPECT_EQ(LineBreaksToSpaces(QStringLiteral("a\r\n\r\nb")), QStringLiteral("a  b"));
  EXPECT_EQ(LineBreaksToSpaces(QStringLiteral("a\rb\nc\n\rd")), QStringLiteral("a\rb\nc\n\rd"));
  // Repeating on the first pair: deleting one can join a CR with a later LF.
  EXPECT_EQ(ReplaceLineBreaks(QStringLiteral("x\r\r\n\ny"), QString()), QStringLiteral("xy"));
  // The replacement contains the very pair that is searched for, so repeating until none is left
  // would not end. The text has to come back unchanged.
  EXPECT_EQ(ReplaceLineBreaks(QStringLiteral("a\r\nb"), QStringLiteral("\r\n")), QStringLiteral("a\r\nb"));
}

// One input with the results of two separate fixers, each run on its own copy since both edit in
// place.
struct TFixCase {
  const char* Name;
  QByteArray Input;
  QByteArray LoneCR;
  QByteArray LoneLF;
};

TEST(StrUtils, FixLoneLineBreaks)
{
  // In the last row the first CR and the last LF are lone, with a true pair between them. Each
  // fixer completes its own kind and must leave that pair whole.
  const TFixCase cases[] = {
    {"LoneCRs", "a\rb\r", "a\r\nb\r\n", "a\rb\r"},
    {"LoneLFs", "\na\n", "\na\n", "\r\na\r\n"},
    {"AlreadyCrLf", "a\r\nb\r\n", "a\r\nb\r\n", "a\r\nb\r\n"},
    {"Empty", "", "", ""},
    {"CrThenLfApart", "\r\r\n\n", "\r\n\r\n\n", "\r\r\n\r\n"},
  };
  for (const TFixCase& row : cases) {
    SCOPED_TRACE(row.Name);
    QByteArray cr = row.Input;
    FixLoneCR(cr);
    EXPECT_EQ(cr, row.LoneCR);
    QByteArray lf = row.Input;
    FixLoneLF(lf);
    EXPECT_EQ(lf, row.LoneLF);
  }
}

// ---- Widths ----------------------------------------------------------------------------

TEST(StrUtils, CutToLengthNeverSplitsACharacter)
{
  const QByteArray abcz = QStringLiteral(u"abcż").toUtf8();  // 5 bytes
  // The limit counts bytes. Four would cut ż in half, so the letter goes altogether and three
  // bytes remain; at 5 and 9 the text fits and stays as it is.
  for (unsigned maximum : {4u, 5u, 9u}) {
    QByteArray bytes = abcz;
    CutToLength(bytes, maximum);
    EXPECT_EQ(bytes, maximum == 4 ? QByteArray("abc") : abcz) << maximum;
  }
  QByteArray two = QStringLiteral(u"abżź").toUtf8();  // 6 bytes: both letters go
  CutToLength(two, 5);
  EXPECT_EQ(two, QByteArray("ab"));
  QByteArray empty;
  CutToLength(empty, 0);
  EXPECT_TRUE(empty.isEmpty());
}

TEST(StrUtils, Padding)
{
  EXPECT_EQ(PadLeft(QStringLiteral("42"), u'0', 5), QStringLiteral("00042"));
  // The width is a minimum: longer text is returned whole, not cut.
  EXPECT_EQ(PadLeft(QStringLiteral("123456"), u'0', 5), QStringLiteral("123456"));
  EXPECT_EQ(PadRight(QStringLiteral("ab"), u'.', 4), QStringLiteral("ab.."));
  EXPECT_EQ(PadRight(QStringLiteral("abcd"), u'.', 0), QStringLiteral("abcd"));
}

// ---- Digests ---------------------------------------------------------------------------

TEST(StrUtils, Md5MatchesRfc1321)
{
  const std::pair<const char*, const char*> vectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : vectors) {
    EXPECT_EQ(MD5Hex(QByteArray(text)), QLatin1String(digest)) << text;
    EXPECT_EQ(MD5HexOfBuffer(text, std::strlen(text)), QLatin1String(digest)) << text;
  }
  // Exactly the given bytes, a zero byte included.
  EXPECT_EQ(MD5Hex(QByteArray("a\0b", 3)), MD5HexOfBuffer("a\0b", 3));
  // Hashing that stopped at the zero byte would make these two digests equal.
  EXPECT_NE(MD5Hex(QByteArray("a\0b", 3)), MD5Hex(QByteArray("a")));
}

} // namespace
