/*
 * Converts text to and from the 8-bit character sets and UTF-8, and compares the bytes with fixed
 * rows and with Python's codecs. A numeric code picks the set in both directions, and the name
 * lookups must lead to the same codes. Further tests pass buffers of their own or let the module
 * allocate one, to pin down size limits and release. The start-up tests set a probe that the
 * module keeps between calls, so their fixture takes it back after each test.
 */
#include "platform/Textmorf.h"

#include "platform/Exception.h"
#include "tests/platform/PythonCheck.h"

#include <gtest/gtest.h>

namespace {

const QString PolishLetters = QStringLiteral(u"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");

// One row gives one test, run in both directions. Name becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores. Bytes ends at its first zero, so a row
// cannot expect a zero byte.
struct TCharsetCase {
  const char* Name;
  std::uint8_t Code;
  const char16_t* Text;
  const char* Bytes;
};

// Expected bytes from the published tables of each character set.
const TCharsetCase CharsetCases[] = {
  {"Iso8859_2Polish", 2, u"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ",
   "\xB1\xE6\xEA\xB3\xF1\xF3\xB6\xBC\xBF\x20\xA1\xC6\xCA\xA3\xD1\xD3\xA6\xAC\xAF"},
  {"Windows1250Polish", 11, u"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ",
   "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\x20\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"},
  {"Iso8859_13Polish", 24, u"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ",
   "\xE0\xE3\xE6\xF9\xF1\xF3\xFA\xEA\xFD\x20\xC0\xC3\xC6\xD9\xD1\xD3\xDA\xCA\xDD"},
  {"Iso8859_16Polish", 27, u"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ",
   "\xA2\xE5\xFD\xB3\xF1\xF3\xF7\xAE\xBF\x20\xA1\xC5\xDD\xA3\xD1\xD3\xD7\xAC\xAF"},
  {"Windows1257Polish", 4, u"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ",
   "\xE0\xE3\xE6\xF9\xF1\xF3\xFA\xEA\xFD\x20\xC0\xC3\xC6\xD9\xD1\xD3\xDA\xCA\xDD"},
  {"Utf8Polish", 12, u"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ",
   "\xC4\x85\xC4\x87\xC4\x99\xC5\x82\xC5\x84\xC3\xB3\xC5\x9B\xC5\xBA\xC5\xBC\x20\xC4\x84\xC4\x86\xC4\x98\xC5\x81"
   "\xC5\x83\xC3\x93\xC5\x9A\xC5\xB9\xC5\xBB"},
  {"Windows1252", 9, u"é€ß", "\xE9\x80\xDF"},
  {"Windows1251", 10, u"Жж", "\xC6\xE6"},
  {"Koi8R", 13, u"Жж", "\xF6\xD6"},
  {"Koi8U", 14, u"Ґґ", "\xBD\xAD"},
  {"Iso8859_15", 26, u"€Š", "\xA4\xA6"},
  {"Windows1254", 7, u"ğŞ", "\xF0\xDE"},
  {"Iso8859_7", 19, u"Ωλ", "\xD9\xEB"},
  {"Windows1255", 6, u"שלום", "\xF9\xEC\xE5\xED"},
  {"Iso8859_5", 17, u"Жж", "\xB6\xD6"},
  {"Iso8859_1", 1, u"ó", "\xF3"},
};

// GoogleTest finds this overload through the row's type when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const TCharsetCase& row, std::ostream* os) { *os << row.Name; }

class CharsetConversionTest : public testing::TestWithParam<TCharsetCase> {};

TEST_P(CharsetConversionTest, ConvertsBothWays)
{
  const TCharsetCase& row = GetParam();
  const QString text = QString::fromUtf16(row.Text);
  QByteArray bytes;
  // True means that the set holds each character of the text; a character replaced by "?" turns
  // the result false, as a later test shows.
  EXPECT_TRUE(ConvertFromUnicode(text, bytes, row.Code));
  EXPECT_EQ(bytes, QByteArray(row.Bytes));
  EXPECT_EQ(ConvertToUnicode_2(QByteArray(row.Bytes), row.Code), text);
}

INSTANTIATE_TEST_SUITE_P(Textmorf, CharsetConversionTest, testing::ValuesIn(CharsetCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Python's codec names for the codes; 12 (UTF-8) is left out.
const std::pair<std::uint8_t, const char*> PythonCodecs[] = {
  {1, "iso8859_1"},   {2, "iso8859_2"},   {3, "cp1258"},      {4, "cp1257"},      {5, "cp1256"},
  {6, "cp1255"},      {7, "cp1254"},      {8, "cp1253"},      {9, "cp1252"},      {10, "cp1251"},
  {11, "cp1250"},     {13, "koi8_r"},     {14, "koi8_u"},     {15, "iso8859_3"},  {16, "iso8859_4"},
  {17, "iso8859_5"},  {18, "iso8859_6"},  {19, "iso8859_7"},  {20, "iso8859_8"},  {21, "iso8859_9"},
  {22, "iso8859_10"}, {23, "iso8859_11"}, {24, "iso8859_13"}, {25, "iso8859_14"}, {26, "iso8859_15"},
  {27, "iso8859_16"},
};

// Every byte of the upper half of every 8-bit set reads as Python's table
// says (an undefined byte as U+FFFD) and converts back to itself.
TEST(TextmorfCharsets, UpperHalfOfEverySetMatchesPython)
{
  // The script answers each codec name on its input with one line of 128 decimal numbers, the code
  // points of bytes 128 to 255. Lines keep the order of the names, which is what ties a row to its
  // code below.
  QString script = QStringLiteral(
    "import sys\n"
    "for name in sys.stdin.read().split():\n"
    "  row=[]\n"
    "  for b in range(128,256):\n"
    "    try: row.append(ord(bytes([b]).decode(name)))\n"
    "    except UnicodeDecodeError: row.append(0xFFFD)\n"
    "  print(' '.join(map(str,row)))\n");
  QByteArray names;
  for (const auto& codec : PythonCodecs)
    names += QByteArray(codec.second) + ' ';
  // Trimming takes off the last line break, which would otherwise add an empty row and spoil the
  // count.
  const QList<QByteArray> rows = RunPython(script, names).trimmed().split('\n');
  ASSERT_EQ(rows.size(), qsizetype(std::size(PythonCodecs)));
  for (std::size_t set = 0; set < std::size(PythonCodecs); ++set) {
    const std::uint8_t code = PythonCodecs[set].first;
    const QList<QByteArray> expected = rows[qsizetype(set)].split(' ');
    // The rows are indexed by byte - 128 below, so a short row must end the test here.
    ASSERT_EQ(expected.size(), 128);
    for (int b = 128; b < 256; ++b) {
      SCOPED_TRACE(testing::Message() << PythonCodecs[set].second << " byte " << b);
      const QByteArray byte(1, char(b));
      const QString text = ConvertToUnicode_2(byte, code);
      ASSERT_EQ(text.size(), 1);
      EXPECT_EQ(int(text[0].unicode()), expected[b - 128].toInt());
      // Several bytes of a set may be undefined and all read as U+FFFD, so there is no single byte
      // to convert back to.
      if (text[0].unicode() != 0xFFFD) {
        EXPECT_EQ(ConvertFromUnicode_2(text, code), byte);
      }
    }
  }
}

TEST(TextmorfCharsets, MissingCharactersBecomeQuestionMarks)
{
  QByteArray bytes;
  EXPECT_FALSE(ConvertFromUnicode(QStringLiteral(u"aąób"), bytes, 1));
  // The set with code 1 has ó at F3 but no ą, so only the second character is replaced. The
  // literal is split because "\xF3b" would be read as one longer hex escape.
  EXPECT_EQ(bytes, QByteArray("a?\xF3" "b"));
  // An emoji is one character: one "?".
  EXPECT_FALSE(ConvertFromUnicode(QStringLiteral(u"x\U0001F600y"), bytes, 11));
  EXPECT_EQ(bytes, QByteArray("x?y"));
  // Empty text gives false although nothing was replaced, so false alone does not prove a loss.
  // The bytes still held "x?y" from the call before, which shows that the output is cleared.
  EXPECT_FALSE(ConvertFromUnicode(QString(), bytes, 11));
  EXPECT_TRUE(bytes.isEmpty());
  // Undefined bytes read as the replacement character.
  EXPECT_EQ(ConvertToUnicode_2("a\x81" "b", 11), QStringLiteral(u"a\uFFFDb"));
}

TEST(TextmorfCharsets, UnknownCodesMeanUtf8)
{
  const QByteArray utf8 = PolishLetters.toUtf8();
  // Codes 1 to 27 name a set; 0 and 28 lie just outside that range and 255 is the largest value
  // the type holds.
  for (std::uint8_t code : {std::uint8_t(0), std::uint8_t(28), std::uint8_t(255)}) {
    SCOPED_TRACE(int(code));
    EXPECT_EQ(ConvertFromUnicode_2(PolishLetters, code), utf8);
    EXPECT_EQ(ConvertToUnicode_2(utf8, code), PolishLetters);
    EXPECT_EQ(CodeToCharset(code), QByteArray("UTF-8"));
  }
  EXPECT_EQ(CharsetToCode("EBCDIC"), 12);
  EXPECT_EQ(CharsetToCode(""), 12);
}

TEST(TextmorfCharsets, NamesAndCodes)
{
  // The way from code to name and back must close for each code, so no two codes may share a name.
  for (int code = 1; code <= 27; ++code)
    EXPECT_EQ(CharsetToCode(CodeToCharset(std::uint8_t(code))), code) << CodeToCharset(std::uint8_t(code)).data();
  // Several spellings lead to one code, whatever their case or separators. Both "ISO-8859-8" and
  // "ISO-8859-8-I" give 20, but 20 gives back only the second, so a name need not survive the
  // round trip.
  const std::pair<const char*, int> names[] = {
    {"windows-1250", 11}, {"CP1250", 11}, {"iso_8859-2", 2}, {"ISO8859-13", 24},
    {"ISO-8859-8", 20},   {"ISO-8859-8-I", 20}, {"utf8", 12}, {"koi8-u", 14},
  };
  for (const auto& [name, code] : names)
    EXPECT_EQ(CharsetToCode(name), code) << name;
  EXPECT_EQ(CodeToCharset(11), QByteArray("Windows-1250"));
  EXPECT_EQ(CodeToCharset(20), QByteArray("ISO-8859-8-I"));
}

TEST(TextmorfCharsets, FindsTheNamedCharset)
{
  EXPECT_EQ(FindCharset("<?xml version=\"1.0\" encoding=\"windows-1250\"?>"), 11);
  // The name must be read to its end: "ISO-8859-1" is the beginning of "ISO-8859-13", and stopping
  // there would give 1 instead of 24.
  EXPECT_EQ(FindCharset("text/plain; charset=ISO-8859-13"), 24);
  EXPECT_EQ(FindCharset("text/plain; charset=iso-8859-1"), 1);
  EXPECT_EQ(FindCharset("charset=cp1251"), 10);
  EXPECT_EQ(FindCharset("no name here"), 12);
}

TEST(TextmorfUtf8, ConvertsExactly)
{
  const QString text = QStringLiteral(u"zażółć");
  const QByteArray utf8("za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87");
  EXPECT_EQ(UTF8ToUnicode_2(utf8), text);
  EXPECT_EQ(UnicodeToUTF8_2(text), utf8);
  EXPECT_TRUE(UTF8ToUnicode_2(QByteArray()).isEmpty());
  EXPECT_TRUE(UnicodeToUTF8_2(QString()).isEmpty());
  // A malformed sequence reads as the replacement character, a lone surrogate writes as one.
  EXPECT_EQ(UTF8ToUnicode_2("a\xC5" "b"), QStringLiteral(u"a\uFFFDb"));
  EXPECT_EQ(UnicodeToUTF8_2(QString(QChar(0xDC00))), QByteArray("\xEF\xBF\xBD"));
}

TEST(TextmorfUtf8, AstralCharactersFitTheirBuffer)
{
  QString text;
  for (int i = 0; i < 1000; ++i)
    text += QStringLiteral(u"\U0001F600");
  // Each emoji is a surrogate pair, two UTF-16 units, and takes four bytes in UTF-8: 1000 of them
  // make 2000 units and 4000 bytes. A buffer sized at one byte per unit would be too small.
  ASSERT_EQ(text.size(), 2000);
  const QByteArray utf8 = UnicodeToUTF8_2(text);
  EXPECT_EQ(utf8.size(), 4000);
  EXPECT_EQ(UTF8ToUnicode_2(utf8), text);
}

// A caller's buffer that is too small gets a cut result that ends on a whole
// character, and nothing past the buffer is touched.
TEST(TextmorfUtf8, CallersBufferIsNeverOverrun)
{
  char storage[8];
  std::memset(storage, '#', sizeof storage);
  char* buffer = storage;
  // The size 5 counts the closing zero, which leaves 4 bytes for text. "aż" takes 3, the emoji
  // would need 4 more, so it is dropped whole and storage[5] is the first byte out of bounds.
  Textmorf_UnicodeToUTF8(u"aż\U0001F600", &buffer, 5);  // 1 + 2 + 4 bytes do not fit in 4
  EXPECT_STREQ(storage, "a\xC5\xBC");
  EXPECT_EQ(storage[5], '#');

  char16_t wide[6];
  std::fill(std::begin(wide), std::end(wide), u'#');
  char16_t* wideBuffer = wide;
  // Here the size counts UTF-16 units, again with the closing zero. After "ab" one unit is left,
  // and half a surrogate pair must not be written into it.
  Textmorf_UTF8ToUnicode("ab\xF0\x9F\x98\x80", &wideBuffer, 4);  // a, b and a pair do not fit in 3
  EXPECT_EQ(std::u16string(wide), u"ab");
  EXPECT_EQ(wide[4], u'#');
}

TEST(TextmorfUtf8, ModuleBufferIsReleasedByFreeMemory)
{
  char16_t* block = nullptr;
  // With a null pointer and size 0 the module allocates the block itself and hands it over through
  // the pointer. The caller must give it back with Textmorf_FreeMemory, which also accepts null.
  Textmorf_ConvertToUnicode("\xB9", &block, 0, 11);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::u16string(block), u"ą");
  Textmorf_FreeMemory(block);
  Textmorf_FreeMemory(nullptr);
}

class TextmorfInitTest : public testing::Test {
protected:
  // Runs even when a test has failed, so a probe that refuses a set cannot reach the tests that
  // follow.
  void TearDown() override { SetTextmorfCharsetProbe(nullptr); }
};

TEST_F(TextmorfInitTest, OpensEveryCharset)
{
  EXPECT_NO_THROW(InitTextmorf(QStringLiteral("/opt/zk/textmorf.dll")));
  EXPECT_EQ(ConvertFromUnicode_2(QStringLiteral(u"ż"), 2), QByteArray("\xBF"));
}

TEST_F(TextmorfInitTest, MissingCharsetFailsTheStart)
{
  // Refusing a single set is enough to make the whole start fail.
  SetTextmorfCharsetProbe([](const char* charset) { return std::strcmp(charset, "KOI8-U") != 0; });
  try {
    InitTextmorf(QStringLiteral("/opt/zk/textmorf.dll"));
    FAIL() << "no exception";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), QStringLiteral("Cannot initialize textmorf.dll"));
  }
  // The failed start closed what it had opened; a later use opens it again.
  SetTextmorfCharsetProbe(nullptr);
  // Code 14 is the very set the probe refused. It converts without another InitTextmorf, and does
  // so again after FreeTextmorf, so a conversion opens what it needs.
  EXPECT_EQ(ConvertFromUnicode_2(QStringLiteral(u"ґ"), 14), QByteArray("\xAD"));
  FreeTextmorf();
  EXPECT_EQ(ConvertToUnicode_2("\xAD", 14), QStringLiteral(u"ґ"));
}

} // namespace
