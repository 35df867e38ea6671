/*
 * Checks both ends of a request's text form: TRequest writes its items as name=value lines, and
 * TPostArray splits such lines and gives the values back by key. The parameterized cases run one
 * against the other, so a line is checked as bytes and again as what the reader makes of it. Both
 * sides must agree on one escape, %0D%0A for a CR LF pair, because a raw pair would end the line.
 * The remaining tests take each class alone: batch prefixes, form encoding and copying for the
 * writer, splitting, typed getters and loading for the reader.
 */
#include "storage/Request.h"

#include "foundation/DateTime.h"
#include "storage/PostArray.h"
#include "storage/ProtocolKeys.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using Network::TPostArray;
using Network::TRequest;

QByteArrayList LinesOf(const TRequest& request, int batchIndex = -1)
{
  QByteArrayList lines;
  request.WriteLines(lines, batchIndex);
  return lines;
}

// A request of one item written and read back by the server's reader.
QString RoundTrip(const QString& value)
{
  TRequest request;
  request.Add("name", value);
  TPostArray params;
  params.LoadFromStrings(LinesOf(request));
  return params.GetString("name");
}

struct TWriteCase {
  const char* Name;
  QString Value;
  QByteArray Line;
  QString ReadBack;
};

class RequestLineTest : public testing::TestWithParam<TWriteCase> {};

// The bytes are compared before the round trip, since a mistake made alike by writer and reader
// would cancel out in the value read back.
TEST_P(RequestLineTest, WritesOneLineAndReadsBack)
{
  TRequest request;
  request.Add("name", GetParam().Value);
  EXPECT_EQ(LinesOf(request), QByteArrayList{GetParam().Line});
  EXPECT_EQ(RoundTrip(GetParam().Value), GetParam().ReadBack);
}

// Only a complete CR LF pair is escaped, and in one pass: in \r\r\n\n the middle two characters
// become %0D%0A and the outer ones stay. A percent sign is doubled up as %25 only where the reader
// would otherwise decode it, before 0D%0A or 25, so %0D%0A typed by a user goes out as %250D%0A
// while %20 passes unchanged.
const TWriteCase WriteCases[] = {
    {"Plain", "abc", "name=abc", "abc"},
    {"CrLfEscaped", "a\r\nb\r\n", "name=a%0D%0Ab%0D%0A", "a\r\nb\r\n"},
    {"DoubledBreaksOnePass", "\r\r\n\n", "name=\r%0D%0A\n", "\r\r\n\n"},
    {"LoneLfUnchanged", "a\nb", "name=a\nb", "a\nb"},
    {"LoneCrUnchanged", "a\rb", "name=a\rb", "a\rb"},
    {"EqualsAndPercentPass", "a=b%20c", "name=a=b%20c", "a=b%20c"},
    {"OwnEscapeTextArrives", "x%0D%0Ay", "name=x%250D%0Ay", "x%0D%0Ay"},
    {"OwnPercentEscapeArrives", "%25%0D%0A\r\n", "name=%2525%250D%0A%0D%0A", "%25%0D%0A\r\n"},
    {"PolishLettersAsUtf8", u"Zażółć gęślą"_qs, u"name=Zażółć gęślą"_qs.toUtf8(), u"Zażółć gęślą"_qs},
    {"Empty", "", "name=", ""},
};

INSTANTIATE_TEST_SUITE_P(Request, RequestLineTest, testing::ValuesIn(WriteCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The prefix starts at index 1; 0 and -1 both give the bare name.
TEST(RequestTest, BatchIndexPrefixesNamesAboveZero)
{
  TRequest request;
  request.Add(Network::KeyAction, "5");
  EXPECT_EQ(LinesOf(request, 0), QByteArrayList{"action=5"});
  EXPECT_EQ(LinesOf(request, -1), QByteArrayList{"action=5"});
  EXPECT_EQ(LinesOf(request, 3), QByteArrayList{"3_action=5"});
}

// In form mode the space becomes a plus, the ampersand %26, and ł its two UTF-8 bytes, %C5%82.
TEST(RequestTest, FormModeEncodesValuesForHttpPost)
{
  TRequest request;
  request.SetRawMode(false);
  request.Add("login", u"a b&ł\r\n"_qs);
  EXPECT_EQ(LinesOf(request), QByteArrayList{"login=a+b%26%C5%82%0D%0A"});
}

TEST(RequestTest, ItemsKeepOrderAndDuplicateNamesAreAllWritten)
{
  TRequest request;
  request.Add("id", "1");
  request.Add("objecttype", "21");
  request.Add("id", "2");
  QByteArrayList lines;
  EXPECT_EQ(request.WriteLines(lines, -1), 3);
  EXPECT_EQ(lines, (QByteArrayList{"id=1", "objecttype=21", "id=2"}));
  TPostArray params;
  params.LoadFromStrings(lines);
  // Of two lines with the same name the reader keeps the first, so id is 1 and not 2.
  EXPECT_EQ(params.GetInteger("id"), 1);
}

TEST(RequestTest, WriteLinesAppendsToTheCallersList)
{
  TRequest request;
  request.Add("a", "1");
  QByteArrayList lines{"first"};
  request.WriteLines(lines, -1);
  EXPECT_EQ(lines, (QByteArrayList{"first", "a=1"}));
}

TEST(RequestTest, CopyIsIndependentAndKeepsMode)
{
  TRequest request;
  request.SetRawMode(false);
  request.Add("a", "1");
  request.Add("b", "2");
  TRequest copy(request);
  // Emptying the source shows that the copy holds its own items.
  request.Clear();
  EXPECT_EQ(request.GetCount(), 0);
  ASSERT_EQ(copy.GetCount(), 2);
  EXPECT_FALSE(copy.GetRawMode());
  EXPECT_EQ(copy.GetItem(1)->GetName(), "b");
  EXPECT_EQ(copy.GetItem(1)->GetValue(), "2");
  EXPECT_EQ(copy.GetItem(2), nullptr);
  EXPECT_EQ(copy.GetItem(-1), nullptr);
}

struct TParseCase {
  const char* Name;
  QByteArray Line;
  QByteArray Key;
  QByteArray Value;
};

// A line without an equals sign is kept as an empty name with an empty value, so its text is lost
// but HasKey still finds the empty key. Lower-casing applies to the stored name and to the key
// asked for.
TEST(PostArrayTest, SplitsAtTheFirstEqualsAndLowerCasesNames)
{
  const TParseCase cases[] = {
      {"UpperCaseName", "ACTION=5", "action", "5"},
      {"KeyLowerCased", "action=5", "AcTiOn", "5"},
      {"ValueWithEquals", "name=a=b", "name", "a=b"},
      {"LeadingEquals", "=x", "", "x"},
      {"NoEquals", "noequals", "", ""},
      {"EmptyValue", "key=", "key", ""},
  };
  for (const TParseCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TPostArray params;
    params.LoadFromStrings({row.Line});
    EXPECT_TRUE(params.HasKey(row.Key));
    EXPECT_EQ(params.GetRawString(row.Key), row.Value);
  }
}

TEST(PostArrayTest, EscapeIsRestoredInNamesToo)
{
  TPostArray params;
  params.LoadFromStrings({"a%0D%0Ab=1"});
  EXPECT_EQ(params.GetInteger("a\r\nb"), 1);
}

TEST(PostArrayTest, MissingKeyGivesZeroValues)
{
  TPostArray params;
  params.LoadFromStrings({"other=1"});
  EXPECT_FALSE(params.HasKey("id"));
  EXPECT_EQ(params.GetString("id"), QString());
  EXPECT_EQ(params.GetRawString("id"), QByteArray());
  EXPECT_EQ(params.GetInteger("id"), 0);
  EXPECT_EQ(params.GetUnsigned("id"), 0u);
  EXPECT_EQ(params.GetFloat("id"), 0.0);
  EXPECT_FALSE(params.GetBoolean("id"));
  EXPECT_EQ(params.GetDate("id"), 0.0);
  EXPECT_EQ(params.GetTime("id"), 0.0);
  EXPECT_EQ(params.GetDateTime("id"), 0.0);
}

TEST(PostArrayTest, TypedGettersReadTheStorageForms)
{
  TPostArray params;
  // Integers are read leniently: 12abc gives 12, and in a-1b2 the letters are skipped, which
  // leaves -12. The value 4000000000 does not fit a signed 32-bit integer, so it needs
  // GetUnsigned.
  params.LoadFromStrings({"i=12abc", "n=a-1b2", "dash=-", "u=4000000000", "f=-12.5e1", "b=2", "z=0",
                          "d=2019-12-31", "t=13:45:30", "dt=2019-12-31 13:45"});
  EXPECT_EQ(params.GetInteger("i"), 12);
  EXPECT_EQ(params.GetInteger("n"), -12);
  EXPECT_EQ(params.GetInteger("dash"), 0);
  EXPECT_EQ(params.GetUnsigned("u"), 4000000000u);
  EXPECT_EQ(params.GetFloat("f"), -125.0);
  EXPECT_TRUE(params.GetBoolean("b"));
  EXPECT_FALSE(params.GetBoolean("z"));
  EXPECT_EQ(params.GetDate("d"), EncodeDate(2019, 12, 31));
  // Times are fractions of a day: 13:45:30 is 49530 seconds out of 86400. Below, the missing
  // seconds count as zero, giving 825 minutes out of 1440.
  EXPECT_DOUBLE_EQ(params.GetTime("t"), (13 * 3600 + 45 * 60 + 30) / 86400.0);
  EXPECT_DOUBLE_EQ(params.GetDateTime("dt"), EncodeDate(2019, 12, 31) + (13 * 60 + 45) / 1440.0);
}

TEST(PostArrayTest, RawStringKeepsUtf8Bytes)
{
  TPostArray params;
  params.LoadFromStrings({u"name=łódź"_qs.toUtf8()});
  // The letter d is written as \x64 because a plain d is a hex digit and would be swallowed by the
  // escape before it.
  EXPECT_EQ(params.GetRawString("name"), QByteArray("\xC5\x82\xC3\xB3\x64\xC5\xBA"));
  EXPECT_EQ(params.GetString("name"), u"łódź"_qs);
}

TEST(PostArrayTest, StreamAndTextReadEveryLineBreakAndReplaceContent)
{
  TPostArray params;
  params.LoadFromStrings({"old=1"});
  QByteArray bytes("a=1\r\nb=2\nc=3\rd=4\r\n");
  QBuffer stream(&bytes);
  stream.open(QIODevice::ReadOnly);
  // Position 5 is just after the first line, so finding a=1 below proves that loading starts from
  // the beginning of the stream.
  stream.seek(5);
  params.LoadFromStream(&stream);
  EXPECT_FALSE(params.HasKey("old"));
  EXPECT_EQ(params.GetInteger("a"), 1);
  EXPECT_EQ(params.GetInteger("d"), 4);

  params.LoadFromString("x=7\ny=8");
  EXPECT_FALSE(params.HasKey("a"));
  EXPECT_EQ(params.GetInteger("y"), 8);
}

}  // namespace
