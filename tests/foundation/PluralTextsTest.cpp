/*
 * Checks that a count picks the right one of three Polish word forms, with the words coming from a
 * text lookup installed for the length of the test.
 */
#include "foundation/PluralTexts.h"

#include "foundation/TextLookup.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct TPluralCase {
  std::int64_t Count;
  const char* Expected;
};

// Only 1 and -1 take the singular; 21 and 101 do not. Last digits 2 to 4 take the second form,
// except 12 to 14, so 22 gives "rekordy" but 112 gives "rekordów".
TEST(PluralTexts, CountsTakeTheirPolishForm)
{
  TMemoryTextLookup texts;
  texts.SetText("PLURALS", "Records", QStringLiteral(u"rekord;rekordy;rekordów;"));
  const TScopedTextLookup installed(texts);
  const TPluralCase cases[] = {
    {0, "0 rekordów"},     {1, "1 rekord"},       {2, "2 rekordy"},       {4, "4 rekordy"},
    {5, "5 rekordów"},     {11, "11 rekordów"},   {12, "12 rekordów"},    {14, "14 rekordów"},
    {21, "21 rekordów"},   {22, "22 rekordy"},    {24, "24 rekordy"},     {25, "25 rekordów"},
    {101, "101 rekordów"}, {102, "102 rekordy"},  {112, "112 rekordów"},  {1001, "1001 rekordów"},
    {-1, "-1 rekord"},     {-3, "-3 rekordy"},    {-13, "-13 rekordów"},
  };
  for (const TPluralCase& row : cases) {
    SCOPED_TRACE(row.Count);
    EXPECT_EQ(CountedText("Records", row.Count), QString::fromUtf8(row.Expected));
  }
  // The lowest value has no positive counterpart in 64 bits, so its sign cannot simply be removed
  // before looking at the last digits.
  EXPECT_EQ(PluralFormOf(std::numeric_limits<std::int64_t>::min()), TPluralForm::Many);  // ...808
  EXPECT_EQ(PluralFormOf(std::numeric_limits<std::int64_t>::max()), TPluralForm::Many);  // ...807
  EXPECT_EQ(PluralWord("Missing", 3), QString());
}

}  // namespace
