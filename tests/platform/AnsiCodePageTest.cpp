#include "platform/AnsiCodePage.h"

#include "tests/platform/PythonCheck.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

QByteArray AllBytes()
{
  QByteArray bytes;
  for (int b = 0; b < 256; ++b)
    bytes.append(char(b));
  return bytes;
}

} // namespace

// The page is Windows-1250: compared with Python's table for every byte it
// defines; the five it leaves open stand for the control characters of the
// same number.
TEST(AnsiCodePage, MatchesWindows1250)
{
  const QByteArray expected = RunPython(QStringLiteral(
    "import sys\n"
    "out=[]\n"
    "for b in range(256):\n"
    "  try: out.append(ord(bytes([b]).decode('cp1250')))\n"
    "  except UnicodeDecodeError: out.append(b)\n"
    "sys.stdout.write(' '.join(map(str,out)))\n"));
  const QList<QByteArray> codes = expected.split(' ');
  ASSERT_EQ(codes.size(), 256);
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(int(AnsiCharToUnicode(static_cast<unsigned char>(b))), codes[b].toInt()) << "byte " << b;
}

TEST(AnsiCodePage, EveryByteSurvivesARoundTrip)
{
  const QByteArray bytes = AllBytes();
  const QString text = AnsiToUnicode(bytes);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(UnicodeToAnsi(text), bytes);
}

TEST(AnsiCodePage, PolishLettersAndMissingCharacters)
{
  EXPECT_EQ(UnicodeToAnsi(u"zażółć ŻŁÓŚĆ"), QByteArray("za\xBF\xF3\xB3\xE6 \xAF\xA3\xD3\x8C\xC6"));
  EXPECT_EQ(AnsiToUnicode("\x80\xB9\x9C"), QStringLiteral(u"€ąś"));
  // Cyrillic, an emoji (one surrogate pair) and a lone surrogate each become one "?".
  EXPECT_EQ(UnicodeToAnsi(u"a\u0416b\U0001F600c"), QByteArray("a?b?c"));
  EXPECT_EQ(UnicodeToAnsi(QString(QChar(0xD800)) + "x"), QByteArray("?x"));
}
