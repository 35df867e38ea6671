// Select results: loading a query's answer, cells and their conversions,
// finding rows and cells, inserting columns, sorting, and the select XML.
#include "datacore/NetworkExceptions.h"
#include "datacore/SelectResult.h"
#include "datacore/ServerInterfaces.h"
#include "foundation/DateTime.h"
#include "foundation/DbValueCompare.h"
#include "platform/AnsiCodePage.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The numbers stay numbers here and become decimal text in Answer, so {1, "a", 2} ends up as "1",
// "a" and "2" in the three column lists.
struct TColumnSpec {
  std::int32_t Symbol;
  QString Alias;
  std::int32_t Type;
};

// The output lists of an executed query with these columns and cell texts.
TSelectRequest Answer(const std::vector<TColumnSpec>& columns, const QStringList& values) {
  // The values go into one flat list, row after row, and nothing here checks that they fill whole
  // rows. That lets a test build an answer of the wrong shape on purpose.
  TSelectRequest request;
  for (const TColumnSpec& column : columns) {
    request.Symbols.append(QByteArray::number(column.Symbol));
    request.Aliases.append(column.Alias.toUtf8());
    request.Types.append(QByteArray::number(column.Type));
  }
  for (const QString& value : values) {
    request.Values.append(value.toUtf8());
  }
  return request;
}

// Reads through GetField, so rows that were still packed get their cell objects on the way. The
// column must exist: GetField gives null past the last one, and the pointer is used unchecked.
QStringList Column(const TSelectResult& result, int column) {
  QStringList values;
  for (int i = 0; i < result.GetRecordCount(); ++i) {
    values.append(result.GetRecord(static_cast<unsigned>(i))->GetField(static_cast<unsigned>(column))->Value);
  }
  return values;
}

// ---- Loading a query's answer ----------------------------------------------------------

TEST(SelectResultTest, AnswerOfTheWrongShapeLeavesTheResultUntouched) {
  struct TCase {
    const char* Name;
    TSelectRequest Request;
  };
  // Two symbols and two types remain against one alias, so the three column lists disagree in
  // length.
  TSelectRequest aliasMissing = Answer({{1, "a", 2}, {2, "b", 2}}, {});
  aliasMissing.Aliases.removeLast();
  TSelectRequest typeExtra = Answer({{1, "a", 2}}, {});
  typeExtra.Types.append("2");
  // In the first case seven values over three columns make two rows and one value left over. The
  // last case has no values either, so it can only be refused for its lack of columns.
  const TCase cases[] = {
      {"ValuesNoMultipleOfColumns", Answer({{1, "a", 2}, {2, "b", 2}, {3, "c", 2}}, {"1", "2", "3", "4", "5", "6", "7"})},
      {"AliasMissing", aliasMissing},
      {"TypeExtra", typeExtra},
      {"NoColumns", Answer({}, {})},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TSelectResult result;
    // A good answer of two rows goes in first, so that a refused load has something it could
    // damage.
    const TSelectRequest good = Answer({{7, "Id", 3}, {8, "Nazwa", 6}}, {"1", "x", "2", "y"});
    result.LoadFromLists(&good);

    EXPECT_THROW(result.LoadFromLists(&row.Request), Network::EInvalidResponse);

    // Column count, symbols and cells all have to survive, which means the shape must be checked
    // before the old content is cleared.
    EXPECT_EQ(result.GetColumnCount(), 2);
    EXPECT_EQ(result.Symbols, (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(Column(result, 1), QStringList({"x", "y"}));
  }
}

TEST(SelectResultTest, ValuesFillTheRowsInColumnOrder) {
  TSelectResult result;
  // Four values over two columns make two rows: "5" and "a" fill row 0, "7" and "b" fill row 1.
  const TSelectRequest answer = Answer({{171, "Identyfikator", 3}, {173, "Treść pozycji", 10}}, {"5", "a", "7", "b"});
  result.LoadFromLists(&answer);

  ASSERT_EQ(result.GetRecordCount(), 2);
  EXPECT_EQ(Column(result, 0), QStringList({"5", "7"}));
  EXPECT_EQ(Column(result, 1), QStringList({"a", "b"}));
  EXPECT_EQ(result.GetColumnAlias(1), "Treść pozycji");
  EXPECT_EQ(result.Types, (std::vector<std::int32_t>{3, 10}));
  EXPECT_EQ(result.GetRecord(1)->Result, &result);
  EXPECT_EQ(result.GetRecord(1)->GetIndex(), 1);

  // Columns without values are a valid answer with no rows, unlike an answer without columns. The
  // two rows loaded before must go, because a load replaces and does not append.
  const TSelectRequest empty = Answer({{1, "a", 2}, {2, "b", 2}}, {});
  result.LoadFromLists(&empty);
  EXPECT_EQ(result.GetColumnCount(), 2);
  EXPECT_EQ(result.GetRecordCount(), 0);
}

TEST(SelectResultTest, TextColumnsGetCarriageReturnLineFeeds) {
  TSelectResult result;
  // Types 6 and 10 get their line breaks normalized: a lone line feed or a lone carriage return
  // becomes the pair, and an existing pair is not doubled. The type 2 cell shows that other
  // columns keep their bytes.
  const TSelectRequest answer = Answer({{1, "v", 6}, {2, "t", 10}, {3, "i", 2}, {4, "w", 6}},
                                       {"a\nb", "a\rb", "a\nb", "a\r\nb"});
  result.LoadFromLists(&answer);
  const TSelectRecord* record = result.GetRecord(0);
  EXPECT_EQ(record->GetField(0)->Value, "a\r\nb");
  EXPECT_EQ(record->GetField(1)->Value, "a\r\nb");
  EXPECT_EQ(record->GetField(2)->Value, "a\nb");
  EXPECT_EQ(record->GetField(3)->Value, "a\r\nb");
}

// The cells are kept packed until a cell object is asked for; the texts read
// the same either way, as QString::fromUtf8 reads them up to the first zero
// byte.
TEST(SelectResultTest, PackedCellsDecodeAsUtf8UpToTheFirstZeroByte) {
  // The third entry needs its explicit length of 5, since the plain constructor would stop at the
  // zero byte. The fifth holds bytes that are not valid UTF-8.
  const QByteArray cells[] = {QByteArray("abc"),
                              QByteArray("\xC5\xBC\xC3\xB3\xC5\x82w"),
                              QByteArray("ab\0cd", 5),
                              QByteArray("\xEF\xBB\xBFx"),
                              QByteArray("a\xFF\xC3"),
                              QByteArray("\xF0\x9F\x98\x80"),
                              QByteArray()};
  TSelectRequest answer;
  // The request is filled by hand because Answer encodes from QString and could not pass malformed
  // bytes through. With a single column each cell becomes a row of its own, so row i belongs to
  // cells[i].
  answer.Symbols = {"1"};
  answer.Aliases = {"a"};
  answer.Types = {"6"};
  for (const QByteArray& cell : cells) {
    answer.Values.append(cell);
  }
  TSelectResult result;
  result.LoadFromLists(&answer);
  ASSERT_EQ(result.GetRecordCount(), static_cast<int>(std::size(cells)));
  for (int i = 0; i < result.GetRecordCount(); ++i) {
    SCOPED_TRACE(i);
    // qstrlen stops at the first zero byte, so the five bytes of "ab\0cd" give length 2 and the
    // expected text "ab". Taking the expectation from QString::fromUtf8 leaves byte order marks
    // and malformed bytes to Qt's own rules.
    const QString expected = QString::fromUtf8(cells[i].constData(), static_cast<qsizetype>(qstrlen(cells[i].constData())));
    const TSelectRecord* record = result.GetRecord(static_cast<unsigned>(i));
    // The order of these three checks matters: GetValue and FindRecord have to run while the row
    // is still packed, because GetField then makes its cell objects. FindRecord can be held to
    // this very row since the decoded texts all differ.
    EXPECT_EQ(record->GetValue(0), expected);
    EXPECT_EQ(result.FindRecord(1, expected), record);
    EXPECT_EQ(record->GetField(0)->Value, expected);
  }
}

TEST(SelectResultTest, RowsWithCellObjectsAndPackedRowsWorkTogether) {
  TSelectResult result;
  const TSelectRequest answer = Answer({{10, "a", 6}, {11, "b", 2}}, {"b", "1", "c", "2", "a", "3"});
  result.LoadFromLists(&answer);

  // The first row gets its cell objects and a changed text; the others stay packed.
  TSelectRecord* changed = result.GetRecord(0);
  changed->GetField(0)->Value = "d";
  // Once a row has cell objects, reading and searching must use them and not the packed text.
  // Otherwise "b" would still be found and "d" would not.
  EXPECT_EQ(changed->GetValue(0), "d");
  EXPECT_EQ(result.FindRecord(10, "d"), changed);
  EXPECT_EQ(result.FindRecord(10, "b"), nullptr);
  EXPECT_EQ(result.FindRecord(10, "c"), result.GetRecord(1));

  // Ascending by symbol 10 gives "a", "c", "d", so the second column reads "3", "2", "1". The row
  // with the changed cell must sort by its new text and land last.
  result.SetSort(10, true);
  EXPECT_EQ(Column(result, 1), QStringList({"3", "2", "1"}));
  int order = 0;
  EXPECT_GT(result.Compare(result.GetRecord(2), result.GetRecord(0), order), 0);

  // The new column takes index 1 and the old second column moves to index 2, so the first row
  // becomes "a", empty, "3".
  EXPECT_TRUE(result.InsertColumn(1, 12, 6, "x"));
  result.GetRecord(0)->GetField(0);  // a packed row before the insertion gets its objects now
  for (int i = 0; i < result.GetRecordCount(); ++i) {
    const TSelectRecord* record = result.GetRecord(static_cast<unsigned>(i));
    ASSERT_EQ(record->Count(), 3);
    EXPECT_TRUE(record->GetValue(1).isEmpty());
    EXPECT_EQ(record->GetField(1)->Value, QString());
  }

  // Seven lines come before the first record: the XML declaration, the opening select, the opening
  // columns, three columns and the closing columns. A record then takes five lines, its two tags
  // around three cells.
  QStringList lines;
  result.SaveToXml(lines);
  EXPECT_EQ(lines.mid(7, 5), QStringList({"<record>", "<fld value=\"a\" />", "<fld value=\"\" />",
                                          "<fld value=\"3\" />", "</record>"}));
  // Counted from the end: the closing select is 1, the closing record 2, and the last row's cells
  // 3 to 5, so 5 is its first cell.
  EXPECT_EQ(lines[lines.size() - 5], "<fld value=\"d\" />");
}

TEST(SelectResultTest, APackedRowReachedAsAPlainContainerMakesItsCells) {
  TSelectResult result;
  const TSelectRequest answer = Answer({{10, "a", 6}, {11, "b", 2}}, {"x", "1", "y", "2"});
  result.LoadFromLists(&answer);
  // The reference to the base class is the point here: code that knows the row only as a container
  // must still find its cells made. An index past the last cell gives null.
  const CommonContainer<TSelectField>& row = *result.GetRecord(1);
  ASSERT_NE(row.At(1), nullptr);
  EXPECT_EQ(row.At(1)->Value, "2");
  EXPECT_EQ(row.At(2), nullptr);
}

TEST(SelectResultTest, ARowTakenOutOfItsResultKeepsItsCells) {
  TSelectResult result;
  const TSelectRequest answer = Answer({{10, "a", 6}}, {"x", "y"});
  result.LoadFromLists(&answer);
  TSelectRecord* row = result.GetRecord(1);
  // RemovePointer takes the row out without destroying it, so from here on the test owns it and
  // deletes it at the end.
  ASSERT_TRUE(result.RemovePointer(row));
  // Emptying the result before the row is read shows that the row no longer depends on anything
  // the result holds for it, neither its cell count nor its texts.
  result.Clear();

  EXPECT_EQ(row->Count(), 1);
  EXPECT_EQ(row->GetValue(0), "y");
  EXPECT_EQ(row->GetField(0)->Value, "y");
  delete row;
}

// ---- Cells, rows and columns ------------------------------------------------------------

TEST(SelectResultTest, CellsConvertTheirValueTexts) {
  TSelectResult result;
  const TSelectRequest answer =
      Answer({{1, "a", 2}, {2, "b", 4}, {3, "c", 8}, {4, "d", 9}, {5, "e", 7}, {6, "f", 6}},
             {"-1", "12.5", "2019-10-05", "13:45:30", "2019-10-05 13:45:30", "żółw"});
  result.LoadFromLists(&answer);
  const TSelectRecord* record = result.GetRecord(0);

  EXPECT_EQ(record->GetField(0)->AsInteger(), -1);
  // The text "-1" wraps around as a 32-bit number: 4294967296 - 1 = 4294967295.
  EXPECT_EQ(record->GetField(0)->AsUnsigned(), 4294967295u);
  EXPECT_TRUE(record->GetField(0)->AsBoolean());
  EXPECT_DOUBLE_EQ(record->GetField(1)->AsFloat(), 12.5);
  EXPECT_DOUBLE_EQ(record->GetField(2)->AsDate(), EncodeDate(2019, 10, 5));
  EXPECT_DOUBLE_EQ(record->GetField(3)->AsTime(), EncodeTime(13, 45, 30, 0));
  EXPECT_DOUBLE_EQ(record->GetField(4)->AsDateTime(), EncodeDateTime(2019, 10, 5, 13, 45, 30, 0));
  // The three Polish letters take two bytes each and the "w" one, seven bytes in all.
  EXPECT_EQ(record->GetField(5)->AsUTF8(), QByteArray("\xC5\xBC\xC3\xB3\xC5\x82w"));
  EXPECT_FALSE(record->GetField(5)->IsEmpty());
  // Texts that hold no value give 0.
  EXPECT_EQ(record->GetField(5)->AsInteger(), 0);
  EXPECT_DOUBLE_EQ(record->GetField(5)->AsDate(), 0.0);

  // Field indexes start at 0 while the symbols in this answer start at 1, so field 3 belongs to
  // symbol 4. The cell answers for the column it stands in.
  EXPECT_EQ(record->GetField(3)->GetSymbol(), 4);
  EXPECT_EQ(record->GetField(3)->GetType(), 9);
  EXPECT_EQ(record->GetField(3)->GetAlias(), "d");
}

TEST(SelectResultTest, FindsCellsByAliasAnyCaseAndRowsByExactValue) {
  TSelectResult result;
  const TSelectRequest answer = Answer({{10, "Numer", 3}, {11, "ŻÓŁW", 6}}, {"1", "Kot", "2", "kot"});
  result.LoadFromLists(&answer);

  // Ignoring case has to work for Polish letters too, not just for ASCII. The second lookup shows
  // that only aliases are searched: "kot" matches a cell's text but no alias.
  EXPECT_EQ(result.GetRecord(0)->FindFieldByAlias("żółw"), result.GetRecord(0)->GetField(1));
  EXPECT_EQ(result.GetRecord(0)->FindFieldByAlias("kot"), nullptr);
  EXPECT_EQ(result.GetRecord(1)->FindFieldBySymbol(11)->Value, "kot");
  EXPECT_EQ(result.GetRecord(1)->FindFieldBySymbol(12), nullptr);
  // Values are compared exactly, so "Kot" in row 0 is passed over and row 1 is found. An unknown
  // symbol finds no row even when the text occurs elsewhere.
  EXPECT_EQ(result.FindRecord(11, "kot"), result.GetRecord(1));
  EXPECT_EQ(result.FindRecord(11, "KOT"), nullptr);
  EXPECT_EQ(result.FindRecord(12, "kot"), nullptr);
}

TEST(SelectResultTest, IndexesOutOfRangeGiveNothingAndChangeNothing) {
  TSelectResult result;
  const TSelectRequest answer = Answer({{10, "Numer", 3}}, {"1"});
  result.LoadFromLists(&answer);

  // The first index past the end is tried. Symbol and type fall back to the number 0, but the
  // alias falls back to the text "0", not to an empty string.
  EXPECT_EQ(result.GetColumnSymbol(1), 0);
  EXPECT_EQ(result.GetColumnType(1), 0);
  EXPECT_EQ(result.GetColumnAlias(1), "0");
  EXPECT_EQ(result.GetRecord(1), nullptr);
  EXPECT_EQ(result.GetRecord(0)->GetField(1), nullptr);
  // The setters ignore such an index; they must not lengthen the column lists, or these would no
  // longer match the cells in each row.
  result.SetColumnSymbol(1, 5);
  result.SetColumnType(1, 5);
  result.SetColumnAlias(1, "x");
  EXPECT_EQ(result.GetColumnCount(), 1);
  EXPECT_EQ(result.Aliases, QStringList({"Numer"}));
}

TEST(SelectResultTest, InsertedColumnsGetAnEmptyCellInEveryRow) {
  TSelectResult result;
  const TSelectRequest answer = Answer({{10, "a", 3}, {11, "b", 6}}, {"1", "x", "2", "y"});
  result.LoadFromLists(&answer);
  result.SetSort(11, true);

  // Symbol 99 is not among the columns, so there is no place to insert after, and nothing may be
  // added.
  EXPECT_FALSE(result.InsertColumnAfter(99, 20, 6, "c"));
  EXPECT_EQ(result.GetColumnCount(), 2);

  // Position 7 lies beyond the two columns, so the new one goes to the end. The symbols then grow
  // step by step: 10, 11, 30, then 10, 31, 11, 30, and last 10, 32, 31, 11, 30.
  EXPECT_TRUE(result.InsertColumn(7, 30, 5, "end"));
  EXPECT_TRUE(result.InsertColumnBefore(11, 31, 2, "middle"));
  EXPECT_TRUE(result.InsertColumnAfter(10, 32, 2, "second"));

  EXPECT_EQ(result.Symbols, (std::vector<std::int32_t>{10, 32, 31, 11, 30}));
  EXPECT_EQ(result.Aliases, QStringList({"a", "second", "middle", "b", "end"}));
  EXPECT_EQ(result.Types, (std::vector<std::int32_t>{3, 2, 2, 6, 5}));
  for (int i = 0; i < 2; ++i) {
    const TSelectRecord* record = result.GetRecord(static_cast<unsigned>(i));
    ASSERT_EQ(record->Count(), 5);
    // The old second column has moved from index 1 to 3, and its texts must have moved with it in
    // each row.
    EXPECT_EQ(record->GetField(3)->Value, i == 0 ? "x" : "y");
    EXPECT_TRUE(record->GetField(4)->IsEmpty());
    EXPECT_EQ(record->GetField(4)->Record, record);
  }
  // The sort column's index was found when it was set.
  EXPECT_EQ(result.SortIndex, 1);
}

// ---- Sorting --------------------------------------------------------------------------------

struct TSortCase {
  // Also becomes the suffix of the generated test's name, so it must be unique and hold only
  // characters GoogleTest accepts there.
  const char* Name;
  std::int32_t Type;
  QStringList Values;
  QStringList Ascending;  // the expected ascending order; empty where any order is right
};

// Several rows are picked to fail under a simpler comparison. The two Integer extremes would
// overflow if subtracted, "FS 10" would come before "FS 2" in a plain character order, and "Łąka"
// has to come before "Zabrze". An empty date sorts first.
const TSortCase SortCases[] = {
    {"Boolean", 1, {"1", "0", "1"}, {"0", "1", "1"}},
    {"Integer", 2, {"10", "-2147483648", "9", "2147483647", "0"}, {"-2147483648", "0", "9", "10", "2147483647"}},
    {"Unsigned", 3, {"4294967295", "7", "80"}, {"7", "80", "4294967295"}},
    {"Double", 4, {"1.5", "-3", "1e3", "0.25"}, {"-3", "0.25", "1.5", "1e3"}},
    {"Currency", 5, {"100.01", "99.99", "-0.01", "100"}, {"-0.01", "99.99", "100", "100.01"}},
    {"Varchar", 6, {"b", "B", "a", "Żyto", "ab", "Łąka", "Zabrze"}, {"a", "ab", "B", "b", "Łąka", "Zabrze", "Żyto"}},
    {"DateTime", 7, {"2019-10-05 13:00:00", "2019-10-05 09:30:00", "2018-12-31 23:59:59"},
     {"2018-12-31 23:59:59", "2019-10-05 09:30:00", "2019-10-05 13:00:00"}},
    {"Date", 8, {"2019-10-05", "", "2019-01-31", "2020-01-01"}, {"", "2019-01-31", "2019-10-05", "2020-01-01"}},
    {"Time", 9, {"13:00:00", "09:30:00", "23:59:59"}, {"09:30:00", "13:00:00", "23:59:59"}},
    {"Text", 10, {"zeta", "alfa", "Alfa"}, {"Alfa", "alfa", "zeta"}},
    {"Blob", 11, {"FF", "00", "AA"}, {}},
    {"TextOnlyCode", 12, {"FS 2", "FS 10", "FS 1"}, {"FS 1", "FS 2", "FS 10"}},
    {"Byte", 13, {"200", "3"}, {}},
    {"Word", 14, {"60000", "3"}, {}},
};

class SelectResultSortTest : public testing::TestWithParam<TSortCase> {};

TEST_P(SelectResultSortTest, OrdersRowsByTheColumnInBothDirections) {
  const TSortCase& row = GetParam();
  QStringList values;
  // The first column carries each row's original position, which lets the last loop trace a row
  // back to its input after sorting.
  for (int i = 0; i < row.Values.size(); ++i) {
    values << QString::number(i) << row.Values[i];
  }
  for (const bool ascending : {true, false}) {
    SCOPED_TRACE(ascending ? "ascending" : "descending");
    TSelectResult result;
    const TSelectRequest answer = Answer({{1, "Nr", 3}, {2, "Wartość", row.Type}}, values);
    result.LoadFromLists(&answer);

    result.SetSort(2, ascending);

    const QStringList sorted = Column(result, 1);
    // Descending is expected as the exact mirror of ascending. That holds because the only
    // repeated values, the two "1" texts of the Boolean case, are identical and can swap
    // unnoticed.
    QStringList expected = row.Ascending;
    if (!ascending) {
      std::reverse(expected.begin(), expected.end());
    }
    if (!expected.isEmpty()) {
      EXPECT_EQ(sorted, expected);
    }
    // Compare takes the direction into account, so neighbours must give 0 or less in a descending
    // sort as well. For the cases without an expected order this is the only check on the
    // sequence.
    for (int i = 1; i < sorted.size(); ++i) {
      int order = 0;
      EXPECT_LE(result.Compare(result.GetRecord(static_cast<unsigned>(i - 1)),
                               result.GetRecord(static_cast<unsigned>(i)), order),
                0);
    }
    // Every row is still there, with its own cells.
    for (int i = 0; i < result.GetRecordCount(); ++i) {
      const TSelectRecord* record = result.GetRecord(static_cast<unsigned>(i));
      // In the Integer case sorted descending, the first row reads "3" and "2147483647", and
      // Values[3] is that same text. A sort that moved cells without their row would break the
      // match.
      EXPECT_EQ(record->GetField(1)->Value, row.Values[record->GetField(0)->AsInteger()]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ColumnTypes, SelectResultSortTest, testing::ValuesIn(SortCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SelectResultTest, SortByAColumnThatIsNotThereChangesNothing) {
  TSelectResult result;
  const TSelectRequest answer = Answer({{1, "a", 2}}, {"3", "1", "2"});
  result.LoadFromLists(&answer);

  // The wanted symbol is remembered even though no column has it; the index of -1 is what marks
  // the sort as having no column.
  result.SetSort(9, true);

  EXPECT_EQ(result.SortColumn, 9);
  EXPECT_EQ(result.SortIndex, -1);
  EXPECT_EQ(Column(result, 0), QStringList({"3", "1", "2"}));
  // Starts at 5 so that the check below proves Compare writes 0 and does not just leave the
  // variable alone.
  int order = 5;
  EXPECT_EQ(result.Compare(result.GetRecord(0), result.GetRecord(1), order), 0);
  EXPECT_EQ(order, 0);
}

TEST(SelectResultTest, CompareFollowsTheDirectionAndQuickSortKeepsToItsRange) {
  TSelectResult result;
  const TSelectRequest answer = Answer({{1, "a", 2}}, {"5", "4", "3", "2", "1"});
  result.LoadFromLists(&answer);
  // The two members are set directly because SetSort would sort the rows at once, and the calls
  // below need them in the order 5 to 1.
  result.SortColumn = 1;
  result.SortIndex = 0;

  int order = 0;
  EXPECT_GT(result.Compare(result.GetRecord(0), result.GetRecord(1), order), 0);
  EXPECT_GT(order, 0);
  EXPECT_EQ(result.Compare(result.GetRecord(0), result.GetRecord(0), order), 0);
  result.SortAscending = false;
  EXPECT_LT(result.Compare(result.GetRecord(0), result.GetRecord(1), order), 0);

  result.SortAscending = true;
  // Both bounds are inclusive: indexes 1 to 3 hold "4", "3", "2" and come out as "2", "3", "4".
  // The "5" and the "1" outside the range stay, though they are out of order.
  result.QuickSort(1, 3);
  EXPECT_EQ(Column(result, 0), QStringList({"5", "2", "3", "4", "1"}));
}

// ---- Select XML ---------------------------------------------------------------------------------

QByteArray ResultDocument(const QStringList& lines) {
  // The lines from SaveToXml carry each UTF-8 byte as one character of the system's code page, so
  // "ą" is two characters there. Converting to that code page gives back the real UTF-8 bytes of
  // the document.
  return Platform::UnicodeToAnsi(lines.join(QStringLiteral("\r\n")));
}

TEST(SelectResultTest, SaveToXmlWritesEntitiesAndUtf8AndReadsBack) {
  TSelectResult result;
  const TSelectRequest answer = Answer({{5, "Zysk & stratą <netto>", 4}, {-1, "x", 6}}, {"12.5", "\"a\"\r\nb"});
  result.LoadFromLists(&answer);

  // The list starts with a stray entry to show that SaveToXml replaces its content; the count of
  // 11 below leaves no room for it.
  QStringList lines{"left over"};
  result.SaveToXml(lines);

  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(lines[1], "<select>");
  EXPECT_EQ(lines[2], "<columns>");
  EXPECT_EQ(Platform::UnicodeToAnsi(lines[3]),
            QByteArray("<column symbol=\"5\" alias=\"Zysk &amp; strat\xC4\x85 &lt;netto&gt;\" type=\"4\" />"));
  // A symbol is written as an unsigned number, so -1 becomes 4294967295. Reading it back must give
  // -1 again, which the comparison of the symbols below confirms.
  EXPECT_EQ(lines[4], "<column symbol=\"4294967295\" alias=\"x\" type=\"6\" />");
  EXPECT_EQ(lines[5], "</columns>");
  EXPECT_EQ(lines[6], "<record>");
  EXPECT_EQ(lines[7], "<fld value=\"12.5\" />");
  EXPECT_EQ(lines[9], "</record>");
  EXPECT_EQ(lines[10], "</select>");

  TSelectResult read;
  ASSERT_TRUE(read.LoadFromXmlText(ResultDocument(lines)));
  EXPECT_EQ(read.Symbols, result.Symbols);
  EXPECT_EQ(read.Aliases, result.Aliases);
  EXPECT_EQ(read.Types, result.Types);
  ASSERT_EQ(read.GetRecordCount(), 1);
  EXPECT_EQ(Column(read, 0), QStringList({"12.5"}));
  // An XML reader turns a literal line break inside an attribute into a space, so this text comes
  // back whole only if quotes and breaks are written as references.
  EXPECT_EQ(Column(read, 1), QStringList({"\"a\"\r\nb"}));
}

TEST(SelectResultTest, ReadsTheServersAnswerWhateverTheAttributeOrder) {
  TSelectResult result;
  QBuffer stream;
  // The attributes come in the reverse of the order SaveToXml uses, and each level holds an
  // element the reader does not know and must skip.
  stream.setData("<select><columns><column type=\"3\" alias=\"Id\" symbol=\"171\"/><other/></columns>"
                 "<record><fld value=\"5\"/><note/></record><ignored/></select>");
  stream.open(QIODevice::ReadOnly);
  // The stream is left in the middle of the document, so the load only works if it goes back to
  // the start itself.
  stream.seek(10);
  result.LoadFromXmlStream(&stream);
  EXPECT_EQ(result.Symbols, (std::vector<std::int32_t>{171}));
  EXPECT_EQ(result.Types, (std::vector<std::int32_t>{3}));
  EXPECT_EQ(Column(result, 0), QStringList({"5"}));
}

TEST(SelectResultTest, DocumentsOfTheWrongStructureAreRefused) {
  struct TCase {
    const char* Name;
    const char* Document;
    int RowsAfter;  // what the reader had built when it stopped; -1: nothing changed
  };
  // The outcome depends on how far reading gets. Text that does not parse leaves the old rows
  // alone, a bad column stops before any record exists, and RowTooShort has already built its one
  // row when one cell for two columns is noticed.
  const TCase cases[] = {
      {"NotXml", "<select><columns>", -1},
      {"Empty", "", -1},
      {"RecordBeforeColumns", "<select><record><fld value=\"1\"/></record><columns><column symbol=\"1\" alias=\"a\"/></columns></select>", 1},
      {"ColumnWithoutSymbol", "<select><columns><column alias=\"a\"/></columns></select>", 0},
      {"FieldWithoutValue", "<select><columns><column symbol=\"1\" alias=\"a\"/></columns><record><fld/></record></select>", 1},
      {"RowTooShort", "<select><columns><column symbol=\"1\" alias=\"a\"/><column symbol=\"2\" alias=\"b\"/></columns><record><fld value=\"1\"/></record></select>", 1},
      {"NoColumns", "<select><record/></select>", 1},
      {"NoColumnInColumns", "<select><columns/></select>", 0},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TSelectResult result;
    // Three rows are loaded first, a count that no document here can produce, so finding 3
    // afterwards means the old content was kept.
    const TSelectRequest answer = Answer({{7, "Id", 3}}, {"1", "2", "3"});
    result.LoadFromLists(&answer);

    EXPECT_FALSE(result.LoadFromXmlText(row.Document));
    EXPECT_EQ(result.GetRecordCount(), row.RowsAfter < 0 ? 3 : row.RowsAfter);

    // The same document again through the other entry point: the text loader reports refusal by
    // returning false, the stream loader by throwing.
    QBuffer stream;
    stream.setData(row.Document);
    stream.open(QIODevice::ReadOnly);
    EXPECT_THROW(result.LoadFromXmlStream(&stream), Network::EInvalidResponse);
  }
}

}  // namespace
