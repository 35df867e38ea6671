/*
 * Feeds small language texts to the ini parser and compares what it filed, written out by Dump as
 * one line, with the expected line. Most cases are rows of a table run by one parameterized test,
 * which hands the text to Load directly and also checks the return value and what was printed. The
 * separate tests after it cover reading from disk, the folding of names, and reads and changes
 * that miss their target. Each test makes its own parsers, so no order between them matters.
 */
#include "translation/IniFile.h"

#include "TranslationTestSupport.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TranslationTest::Dump;

namespace {

// Writes no byte order mark, since the encoder is not asked for one; the table rows put the mark
// in front themselves.
QByteArray Encode(QStringConverter::Encoding encoding, const QString& text)
{
  QStringEncoder encoder(encoding);
  // encode returns a proxy that does the work when it is turned into the QByteArray, which happens
  // here while the encoder still exists.
  return encoder.encode(text);
}

// Letters outside ASCII, so that a wrongly recognized encoding shows in the dump; each encoding
// must lead to the same PolishDump.
const QString PolishText = QStringLiteral("[S]\na=zażółć\nb=gęślą jaźń\n");
const char* const PolishDump = "[S]a=zażółć,b=gęślą jaźń";

struct TParseCase {
  const char* Name;
  // A byte array rather than a C string, so a row can hold a NUL: NulEndsText passes its length,
  // 12, as the literal would otherwise end after "a=1".
  QByteArray Text;
  // False both for a refused line and for a text that leaves nothing filed, such as one of
  // comments only; just the former prints a line.
  bool Loads;
  // Sections are parted by a space and entries by a comma; "[]" holds the entries before the first
  // section.
  std::string Expected;      // Dump of what the parser filed
  // The number printed is the character's code point, not a byte: the bytes C5 81 are U+0141,
  // hence 321.
  std::string Stdout = "";   // the refusal line, when a line is refused
};

// Rows print as their name, so test listings stay readable.
void PrintTo(const TParseCase& row, std::ostream* os) { *os << row.Name; }

// The first special character of a line decides its kind. In "abc#note" it is "#", so the line is
// a comment; in "x=1;2#3" it is "=", so the rest is value; in "list[0]=x" it is "[", so section
// "0" opens and "=x" is dropped.
const TParseCase ParseCases[] = {
  // Lines of every kind.
  {"TabsBeforeEquals", "[S]\nKey\t\t=Value", true, "[S]Key=Value"},
  {"SpacesAroundEquals", "[S]\nKey = Value", true, "[S]Key= Value"},
  {"SecondEqualsBelongsToValue", "[S]\na=b=c", true, "[S]a=b=c"},
  {"IndentedComment", "[S]\n   ;note\nk=v", true, "[S]k=v"},
  {"CommentDropsTextBeforeIt", "[S]\nabc#note\nk=v", true, "[S]k=v"},
  {"CommentCharactersInsideValue", "[S]\nx=1;2#3", true, "[S]x=1;2#3"},
  {"SectionNameTrimmed", "[ Main ]\nk=v", true, "[Main]k=v"},
  {"SectionNameUpToLastBracket", "[a]b]", true, "[a]b]"},
  {"UnclosedSectionIgnored", "[S]\n[Main\nk=v", true, "[S]k=v"},
  {"ReversedBracketsIgnored", "[S]\n]x[\nk=v", true, "[S]k=v"},
  {"BracketBeforeEqualsOpensSection", "list[0]=x", true, "[0]"},
  {"EqualsInsideSectionName", "[a=b]", true, "[a=b]"},
  {"BracketsInsideValue", "[S]\na=[b]", true, "[S]a=[b]"},
  {"LineWithoutSpecialCharacterIgnored", "[S]\nKey\nk=v", true, "[S]k=v"},
  {"EmptyEntryNameKeptByParser", "[S]\n=v", true, "[S]=v"},
  {"EntryBeforeFirstSection", "K=V", true, "[]K=V"},
  {"EntriesBeforeAndAfterSection", "k=v\n[S]\nx=1", true, "[]k=v [S]x=1"},
  {"RepeatedKeyKeepsFirstNameAndLastValue", "[S]\nK=1\nx=0\nk=2", true, "[S]K=2,x=0"},
  {"RepeatedSectionJoinsFirst", "[A]\nx=1\ny=1\n[B]\nz=1\n[a]\ny=2\nw=2", true, "[A]x=1,y=2,w=2 [B]z=1"},
  {"TabLeadingLinePasses", "[S]\n\tk=v", true, "[S]k=v"},
  {"BlankLineIgnored", "[S]\n   \nk=v", true, "[S]k=v"},
  // Line breaks and the end of the text.
  {"LineFeeds", "[S]\na=1\nb=2\n", true, "[S]a=1,b=2"},
  {"CarriageReturnLineFeeds", "[S]\r\na=1\r\nb=2\r\n", true, "[S]a=1,b=2"},
  {"LoneCarriageReturns", "[S]\ra=1\rb=2\r", true, "[S]a=1,b=2"},
  {"MixedBreaks", "[S]\r\na=1\rb=2\nc=3\n\rd=4", true, "[S]a=1,b=2,c=3,d=4"},
  {"NulEndsText", QByteArray("[S]\na=1\0\nb=2", 12), true, "[S]a=1"},
  // Encodings.
  {"Utf8WithoutMark", PolishText.toUtf8(), true, PolishDump},
  {"Utf8WithMark", "\xEF\xBB\xBF" + PolishText.toUtf8(), true, PolishDump},
  {"Utf16LittleEndianWithMark", "\xFF\xFE" + Encode(QStringConverter::Utf16LE, PolishText), true, PolishDump},
  {"Utf16BigEndianWithMark", "\xFE\xFF" + Encode(QStringConverter::Utf16BE, PolishText), true, PolishDump},
  {"MalformedUtf8Replaced", "[S]\na=x\xFFy", true, "[S]a=x\xEF\xBF\xBDy"},
  // Texts that are refused.
  {"EmptyText", "", false, ""},
  {"OnlyEmptyLines", "\n\r\n\n", false, ""},
  {"OnlyComments", ";one\n#two", false, ""},
  {"OnlyIgnoredLines", "Key\n[Main", false, ""},
  {"NationalLetterStartsLine", "[S]\na=1\n\xC5\x81=2\nb=3", false, "[S]a=1", "Failing on char 321\n"},
  {"StrayByteOrderMark", "[S]\na=1\n\xEF\xBB\xBF[T]\nb=2", false, "[S]a=1", "Failing on char 65279\n"},
  {"ControlCharacterStartsLine", "[S]\n\x01x=1", false, "[S]", "Failing on char 1\n"},
  // Only the first non-empty line is exempt from the check.
  {"FirstLineExempt", "\n\xC5\x81=1\n[S]", true, "[]\xC5\x81=1 [S]"},
  {"FirstLineAfterMarkExempt", "\xEF\xBB\xBF\xEF\xBB\xBF[S]\na=1", true, "[S]a=1"},
};

class IniFileParse : public testing::TestWithParam<TParseCase> {};

TEST_P(IniFileParse, FilesTheLines)
{
  const TParseCase& row = GetParam();
  CIniFile parser(QByteArray{});
  testing::internal::CaptureStdout();
  // The result is kept and checked only after the capture ends, as a failure message printed
  // meanwhile would land in the captured text.
  const bool loaded = parser.Load(&row.Text);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), row.Stdout);
  EXPECT_EQ(loaded, row.Loads);
  // Compared for refused texts too: the lines before the refused one stay filed, and none after it
  // are.
  EXPECT_EQ(Dump(parser), row.Expected);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, IniFileParse, testing::ValuesIn(ParseCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

TEST(IniFile, ReadsFileAtItsPathAndFailsForMissingFile)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("lang.lng");
  TranslationTest::WriteFile(path, "[S]\nk=v\n");
  CIniFile parser(QFile::encodeName(path));
  // Load without an argument reads the file at the constructor's path.
  ASSERT_TRUE(parser.Load());
  EXPECT_EQ(Dump(parser), "[S]k=v");

  CIniFile missing(QFile::encodeName(dir.filePath("none.lng")));
  EXPECT_FALSE(missing.Load());
  // A folder exists but cannot be read as a text, so it fails like the missing file.
  CIniFile folder(QFile::encodeName(dir.path()));
  EXPECT_FALSE(folder.Load());
}

TEST(IniFile, NamesAreFoldedInAsciiOnly)
{
  CIniFile parser(QByteArray{});
  // The literal is split before "A" because a hex escape takes every hex digit that follows:
  // "\x81A" would be one escape.
  const QByteArray text = "[Main]\nKey=1\nx\xC5\x81" "A=2\n";
  ASSERT_TRUE(parser.Load(&text));
  EXPECT_EQ(parser.FindSection("MAIN"), 0);
  EXPECT_EQ(parser.FindEntry(0, "kEY"), 0);
  EXPECT_EQ(parser.EntryValue("main", "key", "none"), "1");
  // The national letter itself does not fold; the ASCII one after it does.
  EXPECT_EQ(parser.FoldCase("\xC5\x81" "A"), QByteArray("\xC5\x81" "a"));
  EXPECT_EQ(parser.FindEntry(0, "X\xC5\x81" "a"), 1);
  // C5 82 is the small form of the letter C5 81; as only ASCII folds, the two remain different
  // names.
  EXPECT_EQ(parser.FindEntry(0, "x\xC5\x82" "a"), -1);
}

TEST(IniFile, OutOfRangeReadsGiveDefaults)
{
  CIniFile parser(QByteArray{});
  const QByteArray text = "[S]\nk=v\n";
  ASSERT_TRUE(parser.Load(&text));
  // The text has one section, so 1 is the first index past the end.
  EXPECT_EQ(parser.SectionName(1), QByteArray());
  EXPECT_EQ(parser.SectionName(-1), QByteArray());
  EXPECT_EQ(parser.EntryCount(5), 0);
  EXPECT_EQ(parser.EntryName(0, 1), QByteArray());
  EXPECT_EQ(parser.EntryValue(0, 7, "dflt"), "dflt");
  EXPECT_EQ(parser.EntryValue("S", "none", "dflt"), "dflt");
  EXPECT_EQ(parser.EntryValue("T", "k", "dflt"), "dflt");
  EXPECT_EQ(parser.FindEntry(3, "k"), -1);
  // With false as the last argument only an existing entry is changed: a missing section or key is
  // reported, not created.
  EXPECT_FALSE(parser.SetEntry("T", "k", "x", false));
  EXPECT_FALSE(parser.SetEntry("S", "new", "x", false));
  EXPECT_TRUE(parser.SetEntry("S", "K", "changed", false));
  // The key keeps the case it was first written in although it was set as "K", and the two refused
  // calls left nothing behind.
  EXPECT_EQ(Dump(parser), "[S]k=changed");
  EXPECT_FALSE(parser.AddSectionComment(4, "c"));
  EXPECT_FALSE(parser.AddSectionComment("T", "c"));
}
