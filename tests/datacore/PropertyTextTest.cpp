// Storage texts of the property kinds: what AsString gives, what SetAsString
// makes of a text, the UTF-8 and XML forms, initial values and Clear.
#include "datacore/TypedProperties.h"

#include "foundation/DateTime.h"
#include "platform/Exception.h"
#include "tests/datacore/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class PropertyTextTest : public testing::Test {
protected:
  // The fixture's Object is a member and is built before SetUp runs, so its constructor must not
  // depend on the factory installed here. Each test gets a fresh fixture, and changes to Object do
  // not reach the next one.
  void SetUp() override { InstallTestObjectFactory(); }
  TAllKinds Object;
};

TEST_F(PropertyTextTest, InitialValuesAsDeclared) {
  struct TRow {
    const char* Name;
    // The row refers to the fixture's own property instead of copying it, so the table is valid
    // only while Object lives.
    const TObjectProperty& Property;
    const char* Text;
  };
  const TRow rows[] = {
      {"Boolean", Object.Flag, "1"},
      {"Integer", Object.Integer, "-7"},
      {"Unsigned", Object.Unsigned, "7"},
      {"Double", Object.Double, "1.500000"},
      {"Currency", Object.Money, "12.340000"},
      {"Varchar", Object.Varchar, "ab"},
      {"DateTimeKeepsTime", Object.Stamp, "2019-10-01 18:00:00"},
      {"DateDropsTime", Object.Date, "2019-10-01"},
      {"TimeDropsDate", Object.Time, "18:00:00"},
      {"Text", Object.Text, "notes"},
      {"BlobStartsEmpty", Object.Blob, ""},
      {"Byte", Object.Byte, "200"},
      {"Word", Object.Word, "60000"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(row.Property.AsString(), QString::fromLatin1(row.Text));
  }
  // A date-time counts days from 1899-12-30 with the time as a fraction: 43739 is 2019-10-01 and
  // 0.75 is 18 of 24 hours. The numbers are checked because the texts above would hide a leftover
  // fraction or day.
  EXPECT_EQ(static_cast<TDateTime>(Object.Date), 43739.0);
  EXPECT_EQ(static_cast<TDateTime>(Object.Time), 0.75);
}

TEST_F(PropertyTextTest, TypeCodesFollowTheKinds) {
  // The codes follow the order in which TAllKinds makes its properties. They skip 12, so a
  // property's code is not simply its index plus one: Byte, at index 11, has 13.
  const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
  ASSERT_EQ(Object.GetPropertyCount(), 13);
  for (int i = 0; i < Object.GetPropertyCount(); ++i) {
    EXPECT_EQ(Object.GetProperty(i)->GetTypeCode(), expected[i]) << "property " << i;
  }
}

// SetAsString with a text, then AsString: the lenient readers give a value for
// every text.
struct TTextCase {
  const char* Name;
  // A function and not a reference, because the table is built before any object exists. Each test
  // applies it to the object it has just made.
  std::function<TObjectProperty&(TAllKinds&)> Property;
  const char* Input;
  const char* Stored;
};

// Narrow kinds keep the low bits: 300 - 256 is 44 and 70000 - 65536 is 4464, while -1 read as
// unsigned is 4294967295. The lambdas spell out their return type because a deduced one would be a
// copy of the property, not the object's own.
const TTextCase TextCases[] = {
    {"BooleanNonZeroIsTrue", [](TAllKinds& o) -> TObjectProperty& { return o.Flag; }, "5", "1"},
    {"BooleanZero", [](TAllKinds& o) -> TObjectProperty& { return o.Flag; }, "0", "0"},
    {"BooleanNoNumber", [](TAllKinds& o) -> TObjectProperty& { return o.Flag; }, "yes", "0"},
    {"IntegerNegative", [](TAllKinds& o) -> TObjectProperty& { return o.Integer; }, "-42", "-42"},
    {"IntegerNoNumber", [](TAllKinds& o) -> TObjectProperty& { return o.Integer; }, "abc", "0"},
    {"UnsignedTakesTheBitPattern", [](TAllKinds& o) -> TObjectProperty& { return o.Unsigned; }, "-1", "4294967295"},
    {"UnsignedLargest", [](TAllKinds& o) -> TObjectProperty& { return o.Unsigned; }, "4294967295", "4294967295"},
    {"DoubleSixDecimals", [](TAllKinds& o) -> TObjectProperty& { return o.Double; }, "2.25", "2.250000"},
    {"DoubleExponent", [](TAllKinds& o) -> TObjectProperty& { return o.Double; }, "1e3", "1000.000000"},
    {"DoubleNoNumber", [](TAllKinds& o) -> TObjectProperty& { return o.Double; }, "", "0.000000"},
    {"CurrencyRoundsToTenThousandths", [](TAllKinds& o) -> TObjectProperty& { return o.Money; }, "0.123456",
     "0.123500"},
    {"CurrencyNegative", [](TAllKinds& o) -> TObjectProperty& { return o.Money; }, "-5.5", "-5.500000"},
    {"CurrencyBillions", [](TAllKinds& o) -> TObjectProperty& { return o.Money; }, "123456789.01",
     "123456789.010000"},
    {"DateTime", [](TAllKinds& o) -> TObjectProperty& { return o.Stamp; }, "2020-02-29 23:59:58",
     "2020-02-29 23:59:58"},
    {"DateTimeNoDateIsZero", [](TAllKinds& o) -> TObjectProperty& { return o.Stamp; }, "never",
     "1899-12-30 00:00:00"},
    {"Date", [](TAllKinds& o) -> TObjectProperty& { return o.Date; }, "2019-12-31", "2019-12-31"},
    {"Time", [](TAllKinds& o) -> TObjectProperty& { return o.Time; }, "07:05:09", "07:05:09"},
    {"BlobHexadecimal", [](TAllKinds& o) -> TObjectProperty& { return o.Blob; }, "0aff", "0AFF"},
    {"BlobOddHexIsEmpty", [](TAllKinds& o) -> TObjectProperty& { return o.Blob; }, "0AF", ""},
    {"ByteKeepsLowBits", [](TAllKinds& o) -> TObjectProperty& { return o.Byte; }, "300", "44"},
    {"WordKeepsLowBits", [](TAllKinds& o) -> TObjectProperty& { return o.Word; }, "70000", "4464"},
    {"VarcharAsItStands", [](TAllKinds& o) -> TObjectProperty& { return o.Varchar; }, "Zażółć", "Zażółć"},
    {"TextAsItStands", [](TAllKinds& o) -> TObjectProperty& { return o.Text; }, "a\r\nb", "a\r\nb"},
};

class StorageTextTest : public testing::TestWithParam<TTextCase> {
protected:
  void SetUp() override { InstallTestObjectFactory(); }
};

TEST_P(StorageTextTest, SetThenRead) {
  TAllKinds object;
  TObjectProperty& property = GetParam().Property(object);
  // The table's literals hold UTF-8 bytes, Polish letters among them, so they have to be decoded
  // as UTF-8 here and not as Latin-1.
  property.SetAsString(QString::fromUtf8(GetParam().Input));
  EXPECT_EQ(property.AsString(), QString::fromUtf8(GetParam().Stored));
  // The UTF-8 form is the same text, and reading it back changes nothing.
  const QByteArray utf8 = property.AsUTF8();
  EXPECT_EQ(utf8, QByteArray(GetParam().Stored));
  // Stored is a fixed point: the boolean input "5" becomes "1", and reading "1" gives "1" again.
  property.SetAsUTF8(utf8);
  EXPECT_EQ(property.AsString(), QString::fromUtf8(GetParam().Stored));
}

// The row's name becomes part of the test's name, so it must be unique and made of ASCII letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, StorageTextTest, testing::ValuesIn(TextCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PropertyTextTest, CurrencyOutsideItsRangeIsAConversionError) {
  EXPECT_THROW(Object.Money.SetAsString(QStringLiteral("1e300")), EConvertError);
  EXPECT_THROW(Object.Money = 1e300, EConvertError);
  // Both refused assignments, from text and from a double, leave the initial 12.34 in place.
  EXPECT_EQ(Object.Money.AsString(), QStringLiteral("12.340000"));
}

TEST_F(PropertyTextTest, CurrencyTextIsExactAtAnySize) {
  Object.Money.Clear();
  // INT64_MAX raw units are 9223372036854775807 ten-thousandths. A double cannot hold that many
  // digits, so the value goes in through FromRaw and a detour through floating point would show in
  // the text.
  Object.Money.Add(Currency::FromRaw(INT64_MAX));
  EXPECT_EQ(Object.Money.AsString(), QStringLiteral("922337203685477.580700"));
  Object.Money.Clear();
  Object.Money.Subtract(Currency::FromRaw(INT64_MAX));
  // One unit below -INT64_MAX is the smallest 64-bit value. It has no positive counterpart in 64
  // bits, so formatting by simply negating the raw number would overflow.
  Object.Money.Subtract(Currency::FromRaw(1));
  EXPECT_EQ(Object.Money.AsString(), QStringLiteral("-922337203685477.580800"));
}

TEST_F(PropertyTextTest, TextKindsEscapeMarkupInTheirXmlForm) {
  Object.Varchar.SetAsString(QStringLiteral("<a & \"ż\">"));
  // The Polish letter stays as its two UTF-8 bytes; markup characters and quotes become entities.
  // AsUTF8 below gives the same text with nothing escaped.
  EXPECT_EQ(Object.Varchar.AsXmlUTF8(), QByteArray("&lt;a &amp; &quot;\xC5\xBC&quot;&gt;"));
  EXPECT_EQ(Object.Varchar.AsUTF8(), QByteArray("<a & \"\xC5\xBC\">"));
  EXPECT_EQ(Object.Date.AsXmlUTF8(), QByteArray("2019-10-01"));
}

TEST_F(PropertyTextTest, ClearGivesEachKindsEmptyValue) {
  // The blob starts empty, so it gets one byte first; otherwise its check after Clear would pass
  // without Clear doing anything.
  Object.Blob.SetAsString(QStringLiteral("00"));
  for (int i = 0; i < Object.GetPropertyCount(); ++i) {
    Object.GetProperty(i)->Clear();
  }
  EXPECT_EQ(Object.Flag.AsString(), QStringLiteral("0"));
  EXPECT_EQ(Object.Integer.AsString(), QStringLiteral("0"));
  EXPECT_EQ(Object.Unsigned.AsString(), QStringLiteral("0"));
  EXPECT_EQ(Object.Double.AsString(), QStringLiteral("0.000000"));
  EXPECT_EQ(Object.Money.AsString(), QStringLiteral("0.000000"));
  EXPECT_TRUE(Object.Varchar.IsEmpty());
  // The empty date, time and date-time is 0.0, 1899-12-30.
  EXPECT_EQ(Object.Stamp.AsString(), QStringLiteral("1899-12-30 00:00:00"));
  EXPECT_EQ(static_cast<TDateTime>(Object.Date), ZeroDate);
  EXPECT_EQ(static_cast<TDateTime>(Object.Time), ZeroTime);
  EXPECT_TRUE(Object.Text.IsEmpty());
  EXPECT_EQ(Object.Blob.GetSize(), 0);
  EXPECT_EQ(Object.Byte.AsString(), QStringLiteral("0"));
  EXPECT_EQ(Object.Word.AsString(), QStringLiteral("0"));
}

TEST_F(PropertyTextTest, DateTimeKindsFormatWithTheirOwnPart) {
  EXPECT_EQ(Object.Stamp.FormatString("yyyy-mm-dd hh:nn"), QByteArray("2019-10-01 18:00"));
  // In these patterns mm is the month and nn the minutes. The date property has no time part, so
  // hours and minutes come out as 00:00.
  EXPECT_EQ(Object.Date.FormatString("dd.mm.yyyy hh:nn"), QByteArray("01.10.2019 00:00"));
  EXPECT_EQ(Object.Time.FormatString("hh:nn"), QByteArray("18:00"));
}

}  // namespace
