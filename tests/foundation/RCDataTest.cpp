/*
 * Checks how embedded text resources, found by name or by number, become lists of lines, depending
 * on the byte mark they begin with.
 */
#include "foundation/StrUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(RCData, SkipsUtf8MarkAndReadsTheRestInTheAnsiPage)
{
  // The old entry shows that loading replaces the list and does not append to it.
  QStringList list{QStringLiteral("replaced")};
  LoadStringsFromRCData(list, "Utf8MarkThenAnsi");
  EXPECT_EQ(list, QStringList({QStringLiteral(u"abą"), QStringLiteral("c")}));
  LoadStringsFromRCData(list, "MarkOnly");
  EXPECT_TRUE(list.isEmpty());
}

// Different line ends each close one line, and the empty line before "four" is kept as an entry.
TEST(RCData, NumberedResourceWithEveryLineEnd)
{
  QStringList list;
  LoadStringsFromRCDataId(list, 1001);
  EXPECT_EQ(list, QStringList({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QString(),
                               QStringLiteral("four")}));
}

TEST(RCData, Utf16MarkReadsAsUtf16)
{
  QStringList list;
  LoadStringsFromRCData(list, "Utf16Mark");
  EXPECT_EQ(list, QStringList({QStringLiteral(u"żx"), QStringLiteral("y")}));
}

TEST(RCData, MissingResourceGivesAnEmptyList)
{
  // A missing resource raises no error, but the old content is still cleared.
  QStringList list{QStringLiteral("old")};
  LoadStringsFromRCData(list, "NoSuchResource");
  EXPECT_TRUE(list.isEmpty());
  list = QStringList{QStringLiteral("old")};
  LoadStringsFromRCDataId(list, 4242);
  EXPECT_TRUE(list.isEmpty());
}

} // namespace
