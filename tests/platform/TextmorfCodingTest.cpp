#include "platform/Textmorf.h"

#include "platform/AnsiCodePage.h"
#include "tests/platform/PythonCheck.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// ---- Base64 ----------------------------------------------------------------

struct TBase64Case {
  const char* Bytes;
  const char* Text;
};

// RFC 4648, section 10.
const TBase64Case Base64Vectors[] = {
  {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
  {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(TextmorfBase64, RfcVectors)
{
  for (const TBase64Case& row : Base64Vectors) {
    SCOPED_TRACE(row.Bytes);
    const unsigned length = unsigned(std::strlen(row.Bytes));
    EXPECT_EQ(Textmorf_GetBase64EncodeOutputSize(length), int(std::strlen(row.Text)));
    EXPECT_EQ(Textmorf_Base64Encode_2(row.Bytes), QByteArray(row.Text));
    EXPECT_EQ(Textmorf_Base64Decode_2(row.Text), QByteArray(row.Bytes));
  }
}

// The output needs exactly 4 × ⌈n / 3⌉ characters: that much fits, with no
// zero behind it when there is no room, and one less is refused untouched.
TEST(TextmorfBase64, EncoderStaysInsideItsBuffer)
{
  const auto* source = reinterpret_cast<const std::uint8_t*>("fooba");
  char buffer[12];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(Textmorf_Base64Encode(source, 5, buffer, 8), 8);
  EXPECT_EQ(QByteArray(buffer, 9), QByteArray("Zm9vYmE=#"));
  EXPECT_EQ(Textmorf_Base64Encode(source, 5, buffer, 9), 8);
  EXPECT_STREQ(buffer, "Zm9vYmE=");

  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(Textmorf_Base64Encode(source, 5, buffer, 7), -1);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], '#');
  // The old callers' room of n × 3 ÷ 2 is too small for short inputs.
  EXPECT_EQ(Textmorf_Base64Encode(source, 1, buffer, 1), -1);
}

TEST(TextmorfBase64, DecoderRejectsMalformedText)
{
  const char* malformed[] = {"Zg=", "Z", "Zm9vY", "Zg==Zg==", "=Zm9", "Zm9v!", "Zm-v", "Zg===", "   "};
  for (const char* text : malformed) {
    SCOPED_TRACE(text);
    std::uint8_t out[16];
    std::memset(out, 0xAA, sizeof out);
    EXPECT_LE(Textmorf_Base64Decode(text, out, sizeof out), 0);
    EXPECT_EQ(out[0], 0xAA);
    EXPECT_TRUE(Textmorf_Base64Decode_2(text).isEmpty());
  }
  // Line breaks and spaces inside are no fault.
  EXPECT_EQ(Textmorf_Base64Decode_2("Zm9v\r\nYmFy "), QByteArray("foobar"));
  EXPECT_TRUE(Textmorf_Base64Decode_2(QByteArray("Zm9v\0Zm9v", 9)).isEmpty());
}

TEST(TextmorfBase64, DecoderNeverWritesPastItsOutput)
{
  std::uint8_t out[8];
  std::memset(out, 0xAA, sizeof out);
  EXPECT_EQ(Textmorf_Base64Decode("Zm9vYmFy", out, 5), -1);
  EXPECT_EQ(out[0], 0xAA);
  EXPECT_EQ(Textmorf_Base64Decode("Zm9vYmFy", out, 6), 6);
  EXPECT_EQ(out[6], 0xAA);
}

// Binary data, zero bytes included, comes back whole; Python agrees on the text.
TEST(TextmorfBase64, BinaryMatchesPython)
{
  QByteArray bytes;
  for (int i = 0; i < 256; ++i)
    bytes.append(char(255 - i));
  bytes.append('\0');
  const QByteArray text = Textmorf_Base64Encode_2(bytes);
  EXPECT_EQ(text, RunPython(QStringLiteral("import base64,sys\n"
                                           "sys.stdout.write(base64.b64encode(sys.stdin.buffer.read()).decode())"),
                            bytes));
  EXPECT_EQ(Textmorf_Base64Decode_2(text), bytes);
}

// ---- Entities ----------------------------------------------------------------

TEST(TextmorfEntities, EscapesMarkupAndWhiteSpaceThatAttributesWouldLose)
{
  EXPECT_EQ(FilterEntitiesIn_2(QStringLiteral("a<b & \"c\" 'd' >"), 0),
            QStringLiteral("a&lt;b &amp; &quot;c&quot; &apos;d&apos; &gt;"));
  EXPECT_EQ(FilterEntitiesIn_2(QStringLiteral("1\r\n2\t3"), 0), QStringLiteral("1&#13;&#10;2&#9;3"));
  // Characters XML 1.0 forbids are dropped; a surrogate pair stays.
  QString forbidden = QStringLiteral("a\x01" "b\x1F" "c");
  forbidden += QChar(0xFFFE);
  forbidden += QChar(0xD800);
  forbidden += QStringLiteral(u"d\U0001F600");
  EXPECT_EQ(FilterEntitiesIn_2(forbidden, 0), QStringLiteral(u"abcd\U0001F600"));
  EXPECT_TRUE(FilterEntitiesIn_2(QString(), 0).isEmpty());
}

// Writers pass UTF-8 bytes one per character; those pass unchanged.
TEST(TextmorfEntities, BytesOfUtf8PassUnchanged)
{
  const QString bytesAsText = Platform::AnsiToUnicode(QStringLiteral(u"ż<").toUtf8());
  const QString filtered = FilterEntitiesIn_2(bytesAsText, 0);
  EXPECT_EQ(Platform::UnicodeToAnsi(filtered), QByteArray("\xC5\xBC&lt;"));
}

// What the filter writes reads back unchanged through an XML parser, in an
// attribute (where raw line breaks and tabs would become spaces) and in content.
TEST(TextmorfEntities, XmlParserReadsTheValueBack)
{
  const QString value = QStringLiteral(u"<&>\"' line\r\nbreak\ttab zażółć \U0001F600");
  const QString escaped = FilterEntitiesIn_2(value, 0);
  QXmlStreamReader reader(QStringLiteral("<r v=\"%1\" w='%1'>%1</r>").arg(escaped));
  ASSERT_TRUE(reader.readNextStartElement());
  EXPECT_EQ(reader.attributes().value(QStringLiteral("v")).toString(), value);
  EXPECT_EQ(reader.attributes().value(QStringLiteral("w")).toString(), value);
  EXPECT_EQ(reader.readElementText(), value);
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  EXPECT_EQ(FilterEntitiesOut_2(escaped), value);
}

TEST(TextmorfEntities, DecodingLeavesUnknownReferencesAlone)
{
  EXPECT_EQ(FilterEntitiesOut_2(QStringLiteral("&#65;&#x42;&#x1F600;&nbsp;&#0;&amp&;x&#xD800;")),
            QStringLiteral(u"AB\U0001F600&nbsp;&#0;&amp&;x&#xD800;"));
}

// ---- Form encoding -------------------------------------------------------------

TEST(TextmorfForm, MatchesPythonUrlEncoding)
{
  QByteArray every;
  for (int b = 1; b < 256; ++b)
    every.append(char(b));
  const QByteArray sample = QStringLiteral(u"zażółć & co=1+2 / ~x_y.z-").toUtf8();
  for (const QByteArray& value : {every, sample}) {
    const QByteArray expected = RunPython(
      QStringLiteral("import sys, urllib.parse\n"
                     "sys.stdout.write(urllib.parse.quote_plus(sys.stdin.buffer.read()))"),
      value);
    EXPECT_EQ(EncodeHttpPost_2(value), expected);
  }
  EXPECT_TRUE(EncodeHttpPost_2(QByteArray()).isEmpty());
}

TEST(TextmorfForm, CallersBufferIsNotCutInsideAnEscape)
{
  char buffer[6];
  std::memset(buffer, '#', sizeof buffer);
  char* out = buffer;
  Textmorf_EncodeHttpPost("ab&c", &out, 4);  // "ab%26c": "ab%" would be a broken escape
  EXPECT_STREQ(buffer, "ab");
  EXPECT_EQ(buffer[4], '#');
}

} // namespace
