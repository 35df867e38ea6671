/*
 * Checks the conversion of UTF-16 text to UTF-8, first on single units and pairs, then on a whole
 * value that goes through the encoder and back through the ini parser. Surrogates without a
 * partner must become U+FFFD, so the output stays valid UTF-8 for broken input too.
 */
#include "translation/Utf8Encoding.h"

#include "translation/IniFile.h"

#include <gtest/gtest.h>

using Guitalvero::Utf16ToUtf8;

namespace {

struct TEncodeCase {
  const char* Name;
  std::u16string Units;
  QByteArray Bytes;
};

// Rows print as their name, so test listings stay readable.
void PrintTo(const TEncodeCase& row, std::ostream* os) { *os << row.Name; }

// The pair D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = U+1F600, hence four bytes. In the lone
// surrogate rows the literals are split before "b" and "c", which would otherwise be read as
// further digits of the hex escape.
const TEncodeCase EncodeCases[] = {
  {"Empty", u"", ""},
  {"Ascii", u"A", "\x41"},
  {"TwoBytes", u"\u0142", "\xC5\x82"},
  {"ThreeBytes", u"\u20AC", "\xE2\x82\xAC"},
  {"LastTwoByteUnit", u"\u07FF", "\xDF\xBF"},
  {"SurrogatePair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
  {"HighestCodePoint", {0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},
  {"LoneHighSurrogateAtEnd", {u'a', 0xD83D}, "a\xEF\xBF\xBD"},
  {"LoneHighSurrogateBeforeLetter", {0xD83D, u'b'}, "\xEF\xBF\xBD" "b"},
  {"LoneLowSurrogate", {0xDE00, u'c'}, "\xEF\xBF\xBD" "c"},
  {"ReversedPair", {0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
};

class Utf8Encode : public testing::TestWithParam<TEncodeCase> {};

TEST_P(Utf8Encode, GivesValidUtf8)
{
  const TEncodeCase& row = GetParam();
  const QString text = QString::fromUtf16(row.Units.data(), static_cast<qsizetype>(row.Units.size()));
  const QByteArray bytes = Utf16ToUtf8(text);
  // Compared as hex, so a mismatch prints readable bytes.
  EXPECT_EQ(bytes.toHex(' ').toStdString(), row.Bytes.toHex(' ').toStdString());
  EXPECT_TRUE(bytes.isValidUtf8());
}

INSTANTIATE_TEST_SUITE_P(Units, Utf8Encode, testing::ValuesIn(EncodeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

TEST(Utf8Encoding, PolishValueSurvivesEncodingAndParsing)
{
  const QString value = QStringLiteral("Zażółć gęślą jaźń ŻÓŁW € \U0001F600");
  const QByteArray text = "[S]\nk=" + Utf16ToUtf8(value) + "\n";
  CIniFile parser(QByteArray{});
  ASSERT_TRUE(parser.Load(&text));
  EXPECT_EQ(parser.EntryValue("S", "k", QString()), value);
}
