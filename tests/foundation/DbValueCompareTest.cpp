/*
 * Checks how two database values held as text are ordered. CompareDbValues picks its way of
 * comparing from a column type number, and only the sign of its answer is checked; CompareDbDates
 * works on the characters of stored dates, and its exact results are checked.
 */
#include "foundation/DbValueCompare.h"

#include <gtest/gtest.h>

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

struct TCompareCase {
  const char* First;
  const char* Second;
  int Type;
  int ExpectedSign;
};

// The type decides the order: under type 3 "10" comes after "9", which a text comparison would
// reverse. Types 11, 13 and 99 answer 0 even for different texts, so 0 does not prove that two
// values are the same.
TEST(DbValueCompareTest, ComparesByColumnType) {
  const TCompareCase rows[] = {
      {"-2000000000", "2000000000", 2, -1},
      {"-9223372036854775808", "9223372036854775807", 2, -1},
      {"10", "9", 3, 1},
      {"1", "1", 1, 0},
      {"1234.5", "999.99", 4, 1},
      {"-0.5", "0.25", 5, -1},
      {"1e-5", "0.00001", 4, 0},
      {"abc", "abd", 6, -1},
      {"b", "B", 10, 1},
      {"ab", "abc", 12, -1},
      {"Zabrze", "Łódź", 6, 1},
      {"FS 11", "FS 3", 10, 1},
      {"B", "a", 12, 1},
      {"", "", 6, 0},
      {"2019-12-31 10:00:00", "2019-12-31 09:59:59", 7, 1},
      {"", "2019-01-01", 8, -1},
      {"2019-01-02", "2019-01-01", 8, 1},
      {"10:00", "09:00:00", 9, 1},
      {"00FF", "FF00", 11, 0},
      {"1", "2", 13, 0},
      {"1", "2", 99, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.First) + " / " + row.Second + " / " + std::to_string(row.Type));
    EXPECT_EQ(Sign(CompareDbValues(QString::fromUtf8(row.First), QString::fromUtf8(row.Second), row.Type)),
              row.ExpectedSign);
  }
}

TEST(DbValueCompareTest, StorageDatesCompareByCharacters) {
  // Two empty dates are equal, and an empty one sorts before a filled one.
  EXPECT_EQ(CompareDbDates(QString(), QString()), 0);
  EXPECT_EQ(CompareDbDates(QString(), QStringLiteral("2019-01-01")), -1);
  EXPECT_EQ(CompareDbDates(QStringLiteral("2019-01-01"), QString()), 1);
  // The sixth characters differ, '0' against '1', yet the answer is 0: this shorter spelling is
  // not put in order against the full one.
  EXPECT_EQ(CompareDbDates(QStringLiteral("2019-01-01"), QStringLiteral("2019-1-1")), 0);
  EXPECT_EQ(CompareDbDates(QStringLiteral("2019-01-01"), QStringLiteral("2018-12-31")), 1);
  EXPECT_EQ(CompareDbDates(QStringLiteral("2019-01-01"), QStringLiteral("2019-01-01")), 0);
  // Positions where the first text has "-" are not compared.
  EXPECT_EQ(CompareDbDates(QStringLiteral("2019-01-01"), QStringLiteral("2019x01x01")), 0);
}

}  // namespace
