// The shared matching of the column filters: one table over every value kind,
// text match mode and the choice between the value and the excluded-values
// tests, with texts outside any 8-bit code page; and the distinct values a
// window is offered.
#include "gui/framework/lists/ListFilter.h"

#include "datacore/SelectResult.h"

#include <gtest/gtest.h>

namespace {

// A window answering fixed values and excluded values.
class TFixedFilterWnd : public TListFilterBaseFrame {
public:
  bool IsFilterOn() const override { return true; }
  void SetFilterOn(bool) override {}
  int GetValueCount() const override { return static_cast<int>(Values.size()); }
  QString GetValue(int index) const override { return Values.value(index); }
  int GetExcludedValueCount() const override { return static_cast<int>(Excluded.size()); }
  QString GetExcludedValue(int index) const override { return Excluded.value(index); }
  void SetReadOnly(bool) override {}
  QString GetDescription() const override { return {}; }
  void SetDescription(const QString&) override {}
  void LoadColumnValues(const TSelectResult&, std::int32_t) override {}
  void SetValue(const QString&) override {}
  void ClearValue() override {}

  QStringList Values;
  QStringList Excluded;
};

struct TMatchCase {
  const char* Name;
  std::int32_t Kind;
  bool Partial;
  std::int32_t Mode;
  QStringList Values;
  QStringList Excluded;  // non-empty: the window keeps excluded values
  const char* Row;
  bool Passes;
};

QStringList Ten() { return {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}; }

const TMatchCase MatchCases[] = {
    // kind 0, the whole text, letter case ignored
    {"ExactOtherCase", 0, false, 0, {"Kowalski"}, {}, "KOWALSKI", true},
    {"ExactLowerRow", 0, false, 0, {"Kowalski"}, {}, "kowalski", true},
    {"ExactLonger", 0, false, 0, {"Kowalski"}, {}, "Kowalski Jan", false},
    {"ExactSecondValue", 0, false, 0, {"Nowak", "Kowalski"}, {}, "kowalski", true},
    // kind 0, a part of the text by mode
    {"ContainsAnyCase", 0, true, 0, {"ab"}, {}, "xxAbx", true},
    {"ContainsEmptyNever", 0, true, 0, {""}, {}, "anything", false},
    {"StartsWith", 0, true, 1, {"ab"}, {}, "ABc", true},
    {"StartsWithNot", 0, true, 1, {"bc"}, {}, "abc", false},
    {"EndsWith", 0, true, 2, {"bc"}, {}, "aBC", true},
    {"EndsWithNot", 0, true, 2, {"ab"}, {}, "abc", false},
    {"OneLineEquals", 0, true, 3, {"drugi"}, {}, "pierwszy\r\nDrugi", true},
    {"OneLineOnlyPart", 0, true, 3, {"drug"}, {}, "pierwszy\r\nDrugi", false},
    {"OnWithoutValues", 0, false, 0, {}, {}, "x", false},
    // letters no 8-bit code page holds stay themselves
    {"PolishLetters", 0, false, 0, {"Łódź"}, {}, "łÓDŹ", true},
    {"GreekNotAnotherGreek", 0, false, 0, {"Ωmega"}, {}, "Ψmega", false},
    {"GreekAnyCase", 0, true, 0, {"ω"}, {}, "ΩMEGA sp. z o.o.", true},
    {"CyrillicNotQuestionMarks", 0, false, 0, {"???"}, {}, "Дом", false},
    // numbers, yes/no, dates
    {"WholeNumbers", 1, false, 0, {"12"}, {}, "0012", true},
    {"WholeNumbersDiffer", 1, false, 0, {"12"}, {}, "13", false},
    {"DecimalNumbers", 2, false, 0, {"1.50"}, {}, "1.5", true},
    {"DecimalNumbersDiffer", 2, false, 0, {"1.50"}, {}, "1.51", false},
    {"YesTwo", 3, false, 0, {"1"}, {}, "2", true},
    {"YesMinusOne", 3, false, 0, {"1"}, {}, "-1", true},
    {"YesNotZero", 3, false, 0, {"1"}, {}, "0", false},
    {"YesNotEmpty", 3, false, 0, {"1"}, {}, "", false},
    {"NoZero", 3, false, 0, {"0"}, {}, "0", true},
    {"Date", 4, false, 0, {"2024-03-01"}, {}, "2024-03-01", true},
    {"DateOther", 4, false, 0, {"2024-03-01"}, {}, "2024-03-02", false},
    // kind 23, the bounds reversed
    {"RangeFirstDay", 23, false, 0, {"2024-03-31", "2024-03-01"}, {}, "2024-03-01", true},
    {"RangeLastDay", 23, false, 0, {"2024-03-31", "2024-03-01"}, {}, "2024-03-31", true},
    {"RangeDateTime", 23, false, 0, {"2024-03-31", "2024-03-01"}, {}, "2024-03-15 10:00:00", true},
    {"RangeAfter", 23, false, 0, {"2024-03-31", "2024-03-01"}, {}, "2024-04-01", false},
    {"RangeEmptyDate", 23, false, 0, {"2024-03-31", "2024-03-01"}, {}, "", false},
    // kinds without a comparison
    {"Kind21TwoValues", 21, false, 0, {"x", "x"}, {}, "x", false},
    {"Kind22TwoValues", 22, false, 0, {"x", "x"}, {}, "x", false},
    {"Kind24TwoValues", 24, false, 0, {"x", "x"}, {}, "x", false},
    {"Kind25TwoValues", 25, false, 0, {"x", "x"}, {}, "x", false},
    {"OtherKind", 7, false, 0, {"x"}, {}, "x", false},
    // excluded values: fewer left out than taken, so the row passes unless
    // it holds a left-out value, even one no value names
    {"ExcludedTestPassesUnknown", 0, false, 0, Ten().mid(0, 7), Ten().mid(7), "zzz", true},
    {"ExcludedTestRejectsExcluded", 0, false, 0, Ten().mid(0, 7), Ten().mid(7), "H", false},
    {"ExcludedTestKindOne", 1, false, 0, {"1", "2", "3"}, {"4"}, "04", false},
    // more left out than taken: the value test, which rejects the unknown
    {"ValueTestRejectsUnknown", 0, false, 0, Ten().mid(0, 3), Ten().mid(3), "zzz", false},
    {"ValueTestPassesValue", 0, false, 0, Ten().mid(0, 3), Ten().mid(3), "B", true},
};

class MatchesTextTest : public testing::TestWithParam<TMatchCase> {};

TEST_P(MatchesTextTest, MatchesTable)
{
  const TMatchCase& c = GetParam();
  TFixedFilterWnd window;
  window.Values = c.Values;
  window.Excluded = c.Excluded;
  window.FHasExcludedValues = !c.Excluded.isEmpty();
  window.FPartialMatch = c.Partial;
  window.FTextMatchMode = c.Mode;
  TListFilter filter;
  filter.FWnd = &window;
  filter.FKind = c.Kind;
  filter.FColumnIndex = 0;
  const QString row = QString::fromUtf8(c.Row);
  EXPECT_EQ(filter.MatchesText(row), c.Passes);
  // The values taken once for many rows answer alike.
  filter.Prepare();
  EXPECT_EQ(filter.MatchesText(row), c.Passes) << "prepared";
  filter.Release();
  // Forbidding the excluded-values test brings the value test back.
  if (!c.Excluded.isEmpty() && c.Excluded.size() < c.Values.size()) {
    window.FAllowExclusionTest = false;
    EXPECT_EQ(filter.MatchesText(QStringLiteral("zzz")), false);
  }
}

INSTANTIATE_TEST_SUITE_P(ListFilter, MatchesTextTest, testing::ValuesIn(MatchCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ListFilterCoreTest, ColumnValuesAreDistinctIgnoringCaseAndSorted)
{
  TSelectResult result;
  result.InsertColumn(0, 10, 6, QStringLiteral("Nazwa"));
  result.InsertColumn(1, 11, 8, QStringLiteral("Data"));
  const char* names[] = {" b ", " A ", " a ", " c ", "Żaba", "ŻABA", "Ωmega", "Ψmega"};
  for (const char* name : names) {
    TSelectRecord* record = result.AddRecord();
    record->AddField(QString::fromUtf8(name));
    record->AddField(QStringLiteral("2024-01-01"));
  }
  TFixedFilterWnd window;
  TListFilter filter;
  filter.FWnd = &window;
  window.FFilter = &filter;
  QStringList values;
  window.CollectColumnValues(result, 10, values);
  ASSERT_EQ(values.size(), 6) << values.join(u'|').toStdString();
  EXPECT_EQ(values[0].toLower(), QStringLiteral("a"));
  EXPECT_EQ(values[1], QStringLiteral("b"));
  EXPECT_EQ(values[2], QStringLiteral("c"));
  EXPECT_EQ(values[3].toLower(), QStringLiteral("żaba"));
  // Two names of letters outside any 8-bit code page stay two values.
  EXPECT_TRUE(values.contains(QStringLiteral("Ωmega")));
  EXPECT_TRUE(values.contains(QStringLiteral("Ψmega")));

  window.CollectColumnValues(result, 99, values);
  EXPECT_TRUE(values.isEmpty());
}

}  // namespace
