// The packed cell texts of select results: texts kept as UTF-8 bytes read,
// sort and match exactly as their decoded UTF-16 texts, whatever mix of
// plain, foreign, malformed and astral texts a column holds.
#include "datacore/SelectResult.h"
#include "datacore/SelectRequest.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "foundation/TextOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// A one-column answer of the type with the raw cell bytes.
TSelectRequest Answer(std::int32_t type, const QByteArrayList& cells) {
  TSelectRequest request;
  request.Symbols = {"1"};
  request.Aliases = {"a"};
  request.Types = {QByteArray::number(type)};
  request.Values = cells;
  return request;
}

QString Decoded(const QByteArray& cell) {
  return QString::fromUtf8(cell.constData(), static_cast<qsizetype>(qstrnlen(cell.constData(), cell.size())));
}

QStringList Values(const TSelectResult& result) {
  QStringList values;
  for (int i = 0; i < result.GetRecordCount(); ++i) {
    values.append(result.GetRecord(static_cast<unsigned>(i))->GetValue(0));
  }
  return values;
}

// Loads the cells, then checks every cell's text, that each text finds its
// first row, and that sorting both ways orders the texts as the program's text
// order orders the decoded texts.
void ExpectReadsAsDecoded(const QByteArrayList& cells) {
  QStringList expected;
  for (const QByteArray& cell : cells) {
    expected.append(Decoded(cell));
  }
  TSelectResult result;
  const TSelectRequest answer = Answer(6, cells);
  result.LoadFromLists(&answer);
  ASSERT_EQ(Values(result), expected);
  for (int i = 0; i < result.GetRecordCount(); ++i) {
    EXPECT_EQ(result.FindRecord(1, expected[i]), result.GetRecord(static_cast<unsigned>(expected.indexOf(expected[i]))))
        << i;
  }
  QStringList ascending = expected;
  std::sort(ascending.begin(), ascending.end(), TextOrderLess);
  result.SetSort(1, true);
  EXPECT_EQ(Values(result), ascending);
  result.SetSort(1, false);
  std::reverse(ascending.begin(), ascending.end());
  EXPECT_EQ(Values(result), ascending);
}

struct TCellsCase {
  const char* Name;
  QByteArrayList Cells;
};

const TCellsCase CellsCases[] = {
    {"PlainAndPolish", {"zeta", "\xC5\xBC\xC3\xB3\xC5\x82w", "Zeta", "", "\xC3\xB3", "a"}},
    // Characters of the private use area sort after a surrogate pair in
    // UTF-16, though their UTF-8 bytes are smaller.
    {"PrivateUseBeforeAstral", {"\xEE\x80\x80", "\xF0\x9F\x98\x80", "x", "\xEF\xBF\xBD"}},
    {"AstralLast", {"\xEF\xBF\xBD", "b", "\xEE\x80\x80", "a", "\xF0\x9F\x98\x80"}},
    {"Noncharacters", {"\xEF\xBF\xBE", "\xEF\xB7\x90", "\xEF\xBF\xBF", "\xEF\xBF\xBD"}},
    {"Malformed", {"ok", "\xED\xA0\x80", "\xC0\xAF", "\xE0\x80\x80", "a\xC3", "\xF4\x90\x80\x80", "\xFF"}},
    {"ByteOrderMarks", {"\xEF\xBB\xBF" "b", "a", "b\xEF\xBB\xBF", "\xEF\xBB\xBF"}},
    {"ZeroBytes", {QByteArray("b\0a", 3), "b", QByteArray("\0z", 2), "\xC3\xB3"}},
};

class SelectCellsTest : public testing::TestWithParam<TCellsCase> {};

TEST_P(SelectCellsTest, CellsReadSortAndMatchAsTheirDecodedTexts) {
  ExpectReadsAsDecoded(GetParam().Cells);
}

INSTANTIATE_TEST_SUITE_P(Columns, SelectCellsTest, testing::ValuesIn(CellsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Short byte strings over the bytes that make UTF-8 sequences, well-formed
// or not, so that every way a text can begin, end or break is met.
TEST(SelectCellsTest, ScrambledBytesReadSortAndMatchAsTheirDecodedTexts) {
  const char alphabet[] = {'a', 'Z', '\x80', '\x8F', '\x90', '\xA0', '\xBB', '\xBF', '\xC2', '\xC5', '\xDF',
                           '\xE0', '\xED', '\xEE', '\xEF', '\xF0', '\xF4', '\xF5', '\xFF', '\0'};
  std::mt19937 random(20191005);
  for (int column = 0; column < 20; ++column) {
    QByteArrayList cells;
    for (int i = 0; i < 60; ++i) {
      QByteArray cell;
      const int length = static_cast<int>(random() % 7);
      for (int k = 0; k < length; ++k) {
        cell.append(alphabet[random() % sizeof alphabet]);
      }
      cells.append(cell);
    }
    SCOPED_TRACE(column);
    ExpectReadsAsDecoded(cells);
  }
}

// A sequence after a run of plain characters of any length (within a word
// of eight bytes, at its end or past it) is read as it stands, whether it
// keeps its column narrow or not.
TEST(SelectCellsTest, SequencesAfterPlainRunsOfAnyLengthReadAsDecoded) {
  const QByteArray pieces[] = {"\xC5\xBC\xC3\xB3", "\xEF\xBF\xBD", "\xC0\xAF", "\xED\xA0\x80", "\xEF\xBF\xBE",
                               "\xF0\x9F\x98\x80", "\xC5", "\xE2\x82"};
  for (const QByteArray& piece : pieces) {
    QByteArrayList cells;
    for (int run = 0; run < 18; ++run) {
      cells.append(QByteArray(run, 'a') + piece + "xyz");
      cells.append(QByteArray(run, 'b') + piece);
    }
    SCOPED_TRACE(piece.toHex().constData());
    ExpectReadsAsDecoded(cells);
  }
}

// Where each text ends is kept by one width while the texts have one, in
// 16-bit steps while 256 texts together stay below 64 K, and in full beyond;
// every change of form keeps the texts read so far.
TEST(SelectCellsTest, TextsOfAnyLengthsKeepTheirBounds) {
  const auto texts = [](std::initializer_list<std::pair<int, int>> runs) {
    QByteArrayList cells;
    char letter = 'a';
    for (const auto& [count, length] : runs) {
      for (int i = 0; i < count; ++i) {
        cells.append(QByteArray(length, letter));
        letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1);
      }
    }
    return cells;
  };
  const struct {
    const char* Name;
    QByteArrayList Cells;
  } cases[] = {
      {"one width", texts({{600, 10}})},
      {"all empty", texts({{5, 0}})},
      {"one width, then another", texts({{300, 10}, {300, 3}, {1, 0}})},
      {"beyond 64 K in one block", texts({{100, 10}, {300, 300}, {10, 5}})},
      {"one wide text at once", texts({{3, 70000}, {2, 1}})},
      {"turned wide late", [&] {
         QByteArrayList cells = texts({{300, 10}, {300, 2}});
         cells.append("\xFF");
         cells.append(texts({{3, 4}}));
         return cells;
       }()},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Name);
    TSelectResult result;
    const TSelectRequest answer = Answer(6, test.Cells);
    result.LoadFromLists(&answer);
    QStringList expected;
    for (const QByteArray& cell : test.Cells) {
      expected.append(Decoded(cell));
    }
    EXPECT_EQ(Values(result), expected);
  }
}

// Rows whose cells became objects keep their texts as UTF-16; the sort and
// the search order and match them together with the packed rows.
TEST(SelectCellsTest, PackedRowsAndRowsOfCellObjectsSortTogether) {
  TSelectResult result;
  const TSelectRequest answer = Answer(6, {"b", "\xEE\x80\x80", "d"});
  result.LoadFromLists(&answer);
  result.GetRecord(2)->GetField(0)->Value = QString::fromUtf8("\xF0\x9F\x98\x80");
  result.AddRecord()->AddField(QStringLiteral("a"));

  result.SetSort(1, true);

  // Symbols come before letters.
  EXPECT_EQ(Values(result), QStringList({QString::fromUtf8("\xF0\x9F\x98\x80"), QString(QChar(0xE000)), "a", "b"}));
  EXPECT_EQ(result.FindRecord(1, QString(QChar(0xE000))), result.GetRecord(1));
  EXPECT_EQ(result.FindRecord(1, QStringLiteral("a")), result.GetRecord(2));
}

// A value with a lone surrogate has no UTF-8 form: it must not match the
// texts a conversion might turn it into.
TEST(SelectCellsTest, AValueWithALoneSurrogateMatchesNoCell) {
  TSelectResult result;
  const TSelectRequest answer = Answer(6, {"?", "\xEF\xBF\xBD", "x"});
  result.LoadFromLists(&answer);

  EXPECT_EQ(result.FindRecord(1, QString(QChar(0xD800))), nullptr);
  EXPECT_EQ(result.FindRecord(1, QStringLiteral("x") + QChar(0xDC00)), nullptr);
  EXPECT_EQ(result.FindRecord(1, QStringLiteral("x")), result.GetRecord(2));
}

// Numbers, dates and times kept as bytes sort by their values.
TEST(SelectCellsTest, NarrowNumbersAndDatesSortByValue) {
  struct TCase {
    std::int32_t Type;
    QByteArrayList Cells;
    QStringList Ascending;
  };
  const TCase cases[] = {
      {2, {"10", "-3", "9"}, {"-3", "9", "10"}},
      {5, {"100.5", "99.99", "-1"}, {"-1", "99.99", "100.5"}},
      {7, {"2019-10-05 13:00:00", "2019-10-05 09:30:00"}, {"2019-10-05 09:30:00", "2019-10-05 13:00:00"}},
      {9, {"13:00:00", "09:30:00"}, {"09:30:00", "13:00:00"}},
      {8, {"2019-10-05", "", "2019-01-31"}, {"", "2019-01-31", "2019-10-05"}},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Type);
    TSelectResult result;
    const TSelectRequest answer = Answer(test.Type, test.Cells);
    result.LoadFromLists(&answer);
    result.SetSort(1, true);
    EXPECT_EQ(Values(result), test.Ascending);
  }
}

// A line break anywhere in a text of any length (within the first eight
// bytes, the last ones or between) is found; text columns get CR LF, other
// columns keep the break, nothing after a zero byte counts, and the same
// text without the break stays as it is.
TEST(SelectCellsTest, LineBreaksAtEveryPlaceOfATextAreFound) {
  for (const QByteArray& lineBreak : {QByteArray("\n"), QByteArray("\r"), QByteArray("\r\n")}) {
    for (int length = 0; length < 20; ++length) {
      for (int at = 0; at <= length; ++at) {
        const QByteArray before(at, 'a');
        const QByteArray after(length - at, 'b');
        const QByteArray cell = before + lineBreak + after;
        const QByteArray hidden = before + QByteArray("\0", 1) + lineBreak + after;
        SCOPED_TRACE(cell.toHex().constData());
        TSelectRequest answer;
        answer.Symbols = {"1", "2", "3", "4"};
        answer.Aliases = {"a", "b", "c", "d"};
        answer.Types = {"6", "12", "10", "6"};
        answer.Values = {cell, cell, hidden, before + after};
        TSelectResult result;
        result.LoadFromLists(&answer);
        const TSelectRecord* record = result.GetRecord(0);
        EXPECT_EQ(record->GetValue(0), QString::fromUtf8(before + "\r\n" + after));
        EXPECT_EQ(record->GetValue(1), QString::fromUtf8(cell));
        EXPECT_EQ(record->GetValue(2), QString::fromUtf8(before));
        EXPECT_EQ(record->GetValue(3), QString::fromUtf8(before + after));
      }
    }
  }
}

// Numbers, date-times and times in the store's plain forms and in other
// forms sort by the values their cells convert to, mixed in one column.
TEST(SelectCellsTest, PlainAndOtherFormsSortByTheirConvertedValues) {
  struct TCase {
    std::int32_t Type;
    QByteArrayList Cells;
    double (*Convert)(const QString&);
  };
  const TCase cases[] = {
      {2,
       {"12", "-007", "12a3", "--5", " 4", "-0", "0", "123456789012345678", "-9223372036854775808", "99999999999999999999",
        ""},
       [](const QString& text) { return static_cast<double>(SafeStrToInt64(text)); }},
      {5,
       {"0.1", "0.10000000000000001", "0.1000000000000000055511151231257827", "-0", "0", "1e3", "999.5", " 12.5",
        "12.4", "12.", ".5", "-0.05", "1.5.2", "123456789012345678901234567890.5", "-1e-2", ""},
       [](const QString& text) { return DbStrToFloat(text); }},
      {7,
       {"2019-10-05 23:59:59", "2019-10-05 24:00:00", "2019-02-30 10:00:00", "1899-12-30 11:00:00",
        "2019-10-05T10:00:00", "2019-10-05 10:00", "2019-10-05", "2019-10-05 1a:00:00", "0000-00-00 00:00:00", ""},
       [](const QString& text) { return DbStrToDateTime(text); }},
      {9,
       {"23:59:59", "24:00:00", "09:30", "9:30:00", "09:30:00", "00:00:60", "0a:00:00", ""},
       [](const QString& text) { return DbStrToTime(text); }},
  };
  for (const TCase& test : cases) {
    for (const bool ascending : {true, false}) {
      SCOPED_TRACE(testing::Message() << test.Type << (ascending ? " ascending" : " descending"));
      TSelectResult result;
      const TSelectRequest answer = Answer(test.Type, test.Cells);
      result.LoadFromLists(&answer);
      result.SetSort(1, ascending);
      const QStringList sorted = Values(result);
      ASSERT_EQ(sorted.size(), test.Cells.size());
      for (int i = 1; i < sorted.size(); ++i) {
        const double a = test.Convert(sorted[i - 1]);
        const double b = test.Convert(sorted[i]);
        EXPECT_TRUE(ascending ? a <= b : a >= b) << sorted[i - 1].toStdString() << " / " << sorted[i].toStdString();
      }
    }
  }
}

}  // namespace
