/*
 * Checks a text order for Polish against hand-written lists in three ways: direct comparison of
 * pairs, comparison of precomputed sort keys, and sorting of a shuffled copy. The place of a text
 * in its list is the expected value, so a new case needs only a row in the table. A separate test
 * changes the default locale, which the whole process shares, and therefore puts it back at the
 * end.
 */
#include "foundation/TextOrder.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Lists in their one correct ascending order.
struct TOrderCase {
  const char* Name;
  // Strictly ascending: no two entries may compare equal, because the test expects 0 only where an
  // entry meets itself.
  QStringList Sorted;
};

// Runs of digits rank by value, so "FS 3" stands before "FS 10", and 101 behind a long run of
// zeros still follows 100.
const TOrderCase OrderCases[] = {
  {"PolishNames",
   {u"Adamczyk"_qs, u"ąbrowski"_qs, u"Cieślak"_qs, u"Ćwik"_qs, u"Ewa"_qs, u"Ęba"_qs, u"Lis"_qs, u"lis"_qs,
    u"Łabędź"_qs, u"Łódź"_qs, u"Nowak"_qs, u"Ńowak"_qs, u"Olek"_qs, u"Ósma"_qs, u"Sowa"_qs, u"Ślęża"_qs,
    u"Zabrze"_qs, u"zażółć"_qs, u"Źrebię"_qs, u"żaba"_qs, u"Żabka"_qs}},
  {"LettersOfTheAlphabet",
   {u"a"_qs, u"ą"_qs, u"b"_qs, u"c"_qs, u"ć"_qs, u"d"_qs, u"e"_qs, u"ę"_qs, u"f"_qs, u"g"_qs, u"h"_qs, u"i"_qs,
    u"j"_qs, u"k"_qs, u"l"_qs, u"ł"_qs, u"m"_qs, u"n"_qs, u"ń"_qs, u"o"_qs, u"ó"_qs, u"p"_qs, u"q"_qs, u"r"_qs,
    u"s"_qs, u"ś"_qs, u"t"_qs, u"u"_qs, u"v"_qs, u"w"_qs, u"x"_qs, u"y"_qs, u"z"_qs, u"ź"_qs, u"ż"_qs}},
  {"DocumentNumbers",
   {u"FS 1"_qs, u"FS 1/2019"_qs, u"FS 1/2020"_qs, u"FS 2"_qs, u"FS 2/2018"_qs, u"FS 3"_qs, u"FS 10"_qs,
    u"FS 11"_qs, u"FS 100"_qs, u"FS 00000000000000000000101"_qs, u"KZ 1"_qs}},
  {"LeadingZerosAndCase",
   // Equal but for the zeros or the letter case: by character codes.
   {u"DW 01"_qs, u"DW 1"_qs, u"Dw 1"_qs, u"dW 1"_qs, u"dw 01"_qs, u"dw 1"_qs, u"dw 2"_qs, u"DW 10"_qs}},
  {"BlanksAndDigitsBeforeLetters",
   {u""_qs, u" "_qs, u"-x"_qs, u"0"_qs, u"00"_qs, u"1"_qs, u"9"_qs, u"10"_qs, u"a"_qs, u"a 1"_qs, u"a1"_qs,
    u"ab"_qs}},
  {"ForeignLettersBesideTheirLatinOnes",
   {u"Eden"_qs, u"Édith"_qs, u"Edna"_qs, u"Müller"_qs, u"Muster"_qs, u"Zoe"_qs, u"Źle"_qs, u"Ωmega"_qs}},
};

class TextOrderTest : public testing::TestWithParam<TOrderCase> {};

// Every pair compares as its places, directly and through sort keys, and both
// sorts restore the list from a shuffle, ascending and descending.
TEST_P(TextOrderTest, SortsAsListed)
{
  const QStringList& sorted = GetParam().Sorted;
  TTextSortKeys keys;
  // Added in list order, so that key i belongs to sorted[i].
  for (const QString& text : sorted) keys.Add(text);
  for (qsizetype i = 0; i < sorted.size(); ++i) {
    for (qsizetype j = 0; j < sorted.size(); ++j) {
      SCOPED_TRACE((sorted[i] + u" : "_qs + sorted[j]).toStdString());
      const int expected = i < j ? -1 : i > j ? 1 : 0;
      const int direct = CompareTextOrder(sorted[i], sorted[j]);
      // Only the sign of a comparison counts: a result of 5 becomes 1 - 0 = 1, and -5 becomes 0 -
      // 1 = -1.
      EXPECT_EQ((direct > 0) - (direct < 0), expected);
      const int byKeys = keys.Key(static_cast<std::size_t>(i)).compare(keys.Key(static_cast<std::size_t>(j)));
      EXPECT_EQ((byKeys > 0) - (byKeys < 0), expected);
    }
  }
  QStringList shuffled = sorted;
  std::mt19937 random(7);
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  QStringList ascending = shuffled;
  SortByTextOrder(ascending.begin(), ascending.end(), [](const QString& text) { return QStringView(text); });
  EXPECT_EQ(ascending, sorted);
  QStringList descending = shuffled;
  SortByTextOrder(descending.begin(), descending.end(), [](const QString& text) { return QStringView(text); }, false);
  // With no equal entries in the list, a descending sort has one possible result, the exact
  // reverse.
  QStringList reversed(sorted.rbegin(), sorted.rend());
  EXPECT_EQ(descending, reversed);
  std::sort(shuffled.begin(), shuffled.end(), TextOrderLess);
  EXPECT_EQ(shuffled, sorted);
}

INSTANTIATE_TEST_SUITE_P(TextOrder, TextOrderTest, testing::ValuesIn(OrderCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The order does not follow the system's locale.
TEST(TextOrder, IgnoresTheSystemLocale)
{
  // Takes the current default, so it must be built before the first setDefault.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // By character codes Ł (U+0141) would come after M (U+004D).
  EXPECT_LT(CompareTextOrder(u"Łódź", u"Mława"), 0);
  QLocale::setDefault(QLocale::c());
  EXPECT_LT(CompareTextOrder(u"Ślęża", u"Tarnów"), 0);
  QLocale::setDefault(saved);
}

}  // namespace
