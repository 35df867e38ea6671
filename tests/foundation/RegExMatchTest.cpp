#include "foundation/StrUtils.h"

#include <gtest/gtest.h>

namespace {

struct TMatchCase {
  const char* Name;
  const char16_t* Pattern;
  const char16_t* Subject;
  bool Matches;
  std::vector<const char16_t*> Groups;
};

void PrintTo(const TMatchCase& row, std::ostream* os) { *os << row.Name; }

const TMatchCase MatchCases[] = {
  // Group 2 did not take part and lies beyond the last that did: not listed.
  {"TrailingGroupLeftOut", uR"(^(\d+)-(\d+)?$)", u"12-", true, {u"12-", u"12"}},
  {"BothGroups", uR"(^(\d+)-(\d+)?$)", u"12-34", true, {u"12-34", u"12", u"34"}},
  // A group inside the last one that took part gives an empty line.
  {"InnerGroupEmpty", u"(a)(x)?(b)", u"ab", true, {u"ab", u"a", u"", u"b"}},
  {"CaseInsensitiveSearch", u"ABC", u"xabcx", true, {u"abc"}},
  {"PolishCaseInsensitive", u"(ż)ółw", u"ŻÓŁW", true, {u"ŻÓŁW", u"Ż"}},
  {"FirstMatchOnly", u"\\d+", u"a 12 b 345", true, {u"12"}},
  {"DateOfSchema", uR"(^(\d{4})-(\d{2})-(\d{2})(T(\d{2}):(\d{2}))?)", u"2019-12-31",
   true, {u"2019-12-31", u"2019", u"12", u"31"}},
  {"NoMatch", u"^a$", u"ab", false, {}},
  {"Unbalanced", u"(", u"(", false, {}},
  {"BadRepeat", u"a{2,1}", u"aa", false, {}},
  {"EmptyPatternMatchesEmpty", u"", u"xyz", true, {u""}},
};

class RegExMatchTest : public testing::TestWithParam<TMatchCase> {};

TEST_P(RegExMatchTest, AppendsTheGroups)
{
  const TMatchCase& row = GetParam();
  QStringList list{QStringLiteral("kept")};  // the list is not emptied first
  EXPECT_EQ(RegExMatch(QString::fromUtf16(row.Pattern), QString::fromUtf16(row.Subject), &list), row.Matches);
  QStringList expected{QStringLiteral("kept")};
  for (const char16_t* group : row.Groups)
    expected.append(QString::fromUtf16(group));
  EXPECT_EQ(list, expected);
  EXPECT_EQ(RegExMatch(QString::fromUtf16(row.Pattern), QString::fromUtf16(row.Subject), nullptr), row.Matches);
}

INSTANTIATE_TEST_SUITE_P(StrUtils, RegExMatchTest, testing::ValuesIn(MatchCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A pattern whose search explodes ends as no match, not as a hang or a crash.
TEST(RegExMatch, RunawayBacktrackingIsNoMatch)
{
  const QString subject = QString(40, u'a') + u'!';
  QStringList list;
  EXPECT_FALSE(RegExMatch(QStringLiteral("^(a+)+$"), subject, &list));
  EXPECT_TRUE(list.isEmpty());
}

} // namespace
