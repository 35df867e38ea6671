// The text kinds: line breaks, the byte limits and where they cut, what is
// written for a value past its limit, and the text operations.
#include "datacore/StringProperties.h"

#include "platform/Exception.h"
#include "tests/datacore/TestObjects.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

bool IsValidUtf8(const QByteArray& bytes) {
  return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// What a property of the kind reads back from what `written` wrote.
template <class TKind>
QByteArray RoundTrip(const TObjectProperty& written) {
  TKind reader(nullptr, QString(), TKind::MaxBytes == TVarcharProperty::MaxBytes ? 706 : 707);
  ReadInto(reader, Written(written));
  return reader.AsUTF8();
}

class StringPropertyTest : public testing::Test {
protected:
  void SetUp() override { InstallTestObjectFactory(); }
  TBasicDataObject Owner{42, nullptr, 0, false};
  TVarcharProperty Varchar{&Owner, QString(), 701};
  TTextProperty Text{&Owner, QString(), 702};
};

TEST_F(StringPropertyTest, VarcharTurnsEachCrLfIntoOneSpace) {
  struct TRow {
    const char* Name;
    QString Input;
    QString Stored;
  };
  const TRow rows[] = {
      {"Pair", QStringLiteral("a\r\nb"), QStringLiteral("a b")},
      {"LoneLf", QStringLiteral("a\nb"), QStringLiteral("a\nb")},
      {"LoneCr", QStringLiteral("a\rb"), QStringLiteral("a\rb")},
      {"CrCrLfLf", QStringLiteral("a\r\r\n\nb"), QStringLiteral("a\r \nb")},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    Varchar.SetAsString(row.Input);
    EXPECT_EQ(Varchar.AsString(), row.Stored);
    Varchar.SetAsUTF8(row.Input.toUtf8());
    EXPECT_EQ(Varchar.AsString(), row.Stored);
  }
  TVarcharProperty declared(nullptr, QStringLiteral("x\r\ny"), 703);
  EXPECT_EQ(declared.AsString(), QStringLiteral("x y"));
  Text.SetAsString(QStringLiteral("a\r\nb"));
  EXPECT_EQ(Text.AsString(), QStringLiteral("a\r\nb"));
}

// 150 Polish letters are 300 bytes: the value keeps the 127 whole letters
// that fit in 255 bytes, not a byte of the 128th, and not fewer.
TEST_F(StringPropertyTest, VarcharLimitCutsAtACharacterBoundary) {
  const QString polish = QString(150, QChar(u'ą'));
  Varchar.SetAsString(polish);
  EXPECT_EQ(Varchar.AsUTF8().size(), 254);
  EXPECT_EQ(Varchar.AsString(), QString(127, QChar(u'ą')));
  Varchar.SetAsUTF8(polish.toUtf8());
  EXPECT_EQ(Varchar.AsString(), QString(127, QChar(u'ą')));
  // A letter cut by the limit goes; the whole letter before it stays.
  Varchar.SetAsString(QString(254, QChar(u'a')) + QStringLiteral("żź"));
  EXPECT_EQ(Varchar.AsString(), QString(254, QChar(u'a')));
  Varchar.SetAsString(QString(253, QChar(u'a')) + QStringLiteral("żź"));
  EXPECT_EQ(Varchar.AsString(), QString(253, QChar(u'a')) + QStringLiteral("ż"));
  // A four-byte character (two UTF-16 units) is kept whole or not at all.
  Varchar.SetAsString(QString(252, QChar(u'a')) + QString::fromUtf8("\xF0\x9F\x98\x80"));
  EXPECT_EQ(Varchar.AsUTF8().size(), 252);
  Varchar.SetAsString(QString(251, QChar(u'a')) + QString::fromUtf8("\xF0\x9F\x98\x80"));
  EXPECT_EQ(Varchar.AsUTF8().size(), 255);
}

TEST_F(StringPropertyTest, TextLimitIs65535Bytes) {
  Text.SetAsString(QString(70000, QChar(u'x')));
  EXPECT_EQ(Text.AsUTF8().size(), 65535);
  const QByteArray written = Written(Text);
  EXPECT_EQ(written.left(2), QByteArray::fromHex("ffff"));
  EXPECT_EQ(written.size(), 2 + 65535);
  // 70,000 Polish letters: the longest run of whole letters within the limit.
  Text.SetAsString(QString(70000, QChar(u'ż')));
  EXPECT_EQ(Text.AsUTF8().size(), 65534);
  EXPECT_TRUE(IsValidUtf8(Text.AsUTF8()));
}

// Constructing and Assign keep every byte; writing then emits the longest
// prefix of whole characters that fits, so what is read back is valid UTF-8.
TEST_F(StringPropertyTest, OverLongValuesAreWrittenAsWholeCharacters) {
  Text.SetAsString(QString(300, QChar(u'a')));
  Varchar.Assign(Text);
  EXPECT_EQ(Varchar.AsUTF8().size(), 300);
  const QByteArray ascii = Written(Varchar);
  EXPECT_EQ(static_cast<unsigned char>(ascii[0]), 255);
  EXPECT_EQ(ascii.size(), 256);
  EXPECT_EQ(RoundTrip<TVarcharProperty>(Varchar), QByteArray(255, 'a'));

  Text.SetAsString(QString(150, QChar(u'ł')));
  Varchar.Assign(Text);
  EXPECT_EQ(Varchar.AsUTF8().size(), 300);
  const QByteArray polish = Written(Varchar);
  EXPECT_EQ(static_cast<unsigned char>(polish[0]), 254);
  EXPECT_EQ(RoundTrip<TVarcharProperty>(Varchar), QString(127, QChar(u'ł')).toUtf8());

  const TTextProperty declared(nullptr, QString(40000, QChar(u'ś')), 704);
  EXPECT_EQ(declared.AsUTF8().size(), 80000);
  const QByteArray read = RoundTrip<TTextProperty>(declared);
  EXPECT_EQ(read.size(), 65534);
  EXPECT_TRUE(IsValidUtf8(read));
}

TEST_F(StringPropertyTest, AssignCopiesTextBytesAsTheyAre) {
  Text.SetAsString(QStringLiteral("a\r\nb"));
  Varchar.Assign(Text);
  EXPECT_EQ(Varchar.AsUTF8(), QByteArray("a\r\nb"));
  // From another kind, through the storage text.
  TCurrencyProperty amount(nullptr, Currency::FromRaw(15000), 705);
  Varchar.Assign(amount);
  EXPECT_EQ(Varchar.AsString(), QStringLiteral("1.500000"));
}

TEST_F(StringPropertyTest, TextOperations) {
  Varchar.SetAsString(QStringLiteral(" \tŻółw\x01 "));
  EXPECT_EQ(Varchar.Trimmed(), QStringLiteral("Żółw"));
  EXPECT_EQ(Varchar.LowerCase(), QStringLiteral(" \tżółw\x01 "));
  EXPECT_EQ(Varchar.UpperCase(), QStringLiteral(" \tŻÓŁW\x01 "));
  EXPECT_EQ(Varchar.Length(), 8);
  EXPECT_EQ(Varchar.CharAt(3), QChar(u'Ż'));
  EXPECT_EQ(Varchar.CharAt(Varchar.Length()), QChar(u' '));
  EXPECT_THROW(Varchar.CharAt(0), ERangeError);
  EXPECT_THROW(Varchar.CharAt(9), ERangeError);
  EXPECT_FALSE(Varchar.IsBlank());
  EXPECT_FALSE(Varchar.IsEmpty());

  Varchar.SetAsString(QStringLiteral(" \t\x01"));
  EXPECT_TRUE(Varchar.IsBlank());
  EXPECT_FALSE(Varchar.IsEmpty());
  Varchar.Clear();
  EXPECT_TRUE(Varchar.IsBlank());
  EXPECT_TRUE(Varchar.IsEmpty());
  EXPECT_THROW(Varchar.CharAt(1), ERangeError);
}

TEST_F(StringPropertyTest, ValueOperators) {
  Varchar = QStringLiteral("Łódź");
  EXPECT_TRUE(Varchar == QStringLiteral("Łódź"));
  EXPECT_TRUE(Varchar != QStringLiteral("Lodz"));
  EXPECT_EQ(Varchar + QStringLiteral(" 1"), QStringLiteral("Łódź 1"));
  const QString text = Varchar;
  EXPECT_EQ(text, QStringLiteral("Łódź"));
  // The system's 8-bit code page is Windows-1250.
  EXPECT_EQ(Varchar.ToAnsiString(), QByteArray("\xA3\xF3\x64\x9F"));
  EXPECT_EQ(Varchar.ToVariant().toString(), QStringLiteral("Łódź"));
  EXPECT_EQ(Varchar.ToMultiVar().AsString(), QStringLiteral("Łódź"));
  Text = QStringLiteral("a\r\nb");
  EXPECT_TRUE(Text == QStringLiteral("a\r\nb"));
}

}  // namespace
