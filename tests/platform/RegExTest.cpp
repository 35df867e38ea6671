#include "platform/RegEx.h"

#include <gtest/gtest.h>

using Platform::TRegEx;

namespace {

TEST(RegEx, CompiledPatternsAreShared)
{
  const auto first = TRegEx::Get(QStringLiteral("^(\\d{4})-(\\d{2})$"), TRegEx::Caseless);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TRegEx::Get(QStringLiteral("^(\\d{4})-(\\d{2})$"), TRegEx::Caseless), first);
  // Other options are another compiled pattern.
  EXPECT_NE(TRegEx::Get(QStringLiteral("^(\\d{4})-(\\d{2})$"), TRegEx::NoOptions), first);
}

TEST(RegEx, MalformedPatternGivesNoObject)
{
  EXPECT_EQ(TRegEx::Get(QStringLiteral("("), TRegEx::NoOptions), nullptr);
  EXPECT_EQ(TRegEx::Get(QStringLiteral("a{2,1}"), TRegEx::NoOptions), nullptr);
  EXPECT_EQ(TRegEx::Get(QStringLiteral("("), TRegEx::NoOptions), nullptr);
}

TEST(RegEx, CaselessCoversPolishLetters)
{
  const auto caseless = TRegEx::Get(QStringLiteral(u"żółw"), TRegEx::Caseless);
  const auto exact = TRegEx::Get(QStringLiteral(u"żółw"), TRegEx::NoOptions);
  ASSERT_TRUE(caseless && exact);
  QStringList groups;
  EXPECT_TRUE(caseless->Match(u"Mały ŻÓŁW.", &groups));
  EXPECT_EQ(groups, QStringList{QStringLiteral(u"ŻÓŁW")});
  EXPECT_FALSE(exact->Match(u"Mały ŻÓŁW.", nullptr));
}

TEST(RegEx, AnyLineEndEndsALine)
{
  const auto pattern = TRegEx::Get(QStringLiteral("^b$"), TRegEx::NoOptions);
  const auto multiline = TRegEx::Get(QStringLiteral("(?m)^b$"), TRegEx::NoOptions);
  ASSERT_TRUE(pattern && multiline);
  EXPECT_FALSE(pattern->Match(u"a\rb", nullptr));
  EXPECT_TRUE(multiline->Match(u"a\rb\r\nc", nullptr));
  EXPECT_TRUE(multiline->Match(u"a\nb", nullptr));
}

TEST(RegEx, MalformedSubjectIsNoMatch)
{
  const auto pattern = TRegEx::Get(QStringLiteral("a"), TRegEx::NoOptions);
  ASSERT_NE(pattern, nullptr);
  QString subject = QStringLiteral("a");
  subject += QChar(0xD800);
  QStringList groups;
  EXPECT_FALSE(pattern->Match(subject, &groups));
  EXPECT_TRUE(groups.isEmpty());
  EXPECT_TRUE(TRegEx::Get(QString(), TRegEx::NoOptions)->Match(QStringView(), nullptr));
}

} // namespace
