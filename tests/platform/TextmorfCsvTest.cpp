#include "platform/Textmorf.h"

#include "platform/AnsiCodePage.h"
#include "tests/platform/PythonCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Values that need every rule of the quoting.
const QStringList AwkwardValues = {
  QStringLiteral("plain"),        QString(),
  QStringLiteral("a;b"),          QStringLiteral("a,b"),
  QStringLiteral("tab\there"),    QStringLiteral("say \"hi\""),
  QStringLiteral("\""),           QStringLiteral("two\r\nlines"),
  QStringLiteral("lone\nLF"),     QStringLiteral("lone\rCR"),
  QStringLiteral(" padded "),     QStringLiteral(u"zażółć"),
  QStringLiteral("trailing\r\n"),
};

// Records joined by CR LF, as the exports write them.
QByteArray Encode(const QList<QStringList>& records, QChar separator)
{
  QByteArray file;
  for (const QStringList& record : records) {
    QByteArray line;
    CSVEncodeValues(record, line, separator);
    file += line + "\r\n";
  }
  return file;
}

// Reads the file back as the importers do: split at CR LF, decode record by
// record, skip records without values.
QList<QStringList> Decode(const QByteArray& file, QChar separator)
{
  QStringList lines = Platform::AnsiToUnicode(file).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  QList<QStringList> records;
  for (int index = 0; index < lines.size(); ++index) {
    QStringList values;
    CSVDecodeValues(lines, index, values, separator);
    if (!values.isEmpty())
      records.append(values);
  }
  return records;
}

class CsvSeparatorTest : public testing::TestWithParam<char16_t> {};

TEST_P(CsvSeparatorTest, RoundTripsThroughOurReaderAndPython)
{
  const QChar separator(GetParam());
  const QList<QStringList> records = {AwkwardValues, {QStringLiteral("x")}, {QString(), QString()}};
  const QByteArray file = Encode(records, separator);
  EXPECT_EQ(Decode(file, separator), records);

  // Python's csv module reads the bytes (Windows-1250) with the same separator.
  const QString script = QStringLiteral(
    "import csv, io, json, sys\n"
    "data = sys.stdin.buffer.read().decode('cp1250')\n"
    "rows = list(csv.reader(io.StringIO(data, newline=''), delimiter=%1, strict=True))\n"
    "sys.stdout.write(json.dumps(rows))\n").arg(QStringLiteral("chr(%1)").arg(int(separator.unicode())));
  const QJsonArray rows = QJsonDocument::fromJson(RunPython(script, file)).array();
  ASSERT_EQ(rows.size(), records.size());
  for (qsizetype r = 0; r < records.size(); ++r)
    EXPECT_EQ(rows[r].toVariant().toStringList(), records[r]) << "record " << r;
}

INSTANTIATE_TEST_SUITE_P(Textmorf, CsvSeparatorTest, testing::Values(u';', u',', u'\t', u'|'),
                         [](const auto& info) { return "Separator" + std::to_string(int(info.param)); });

TEST(TextmorfCsv, QuotesOnlyWhatNeedsIt)
{
  QByteArray line;
  CSVEncodeValues({QStringLiteral("a;b"), QStringLiteral("c"), QStringLiteral("d\"e"), QString()}, line, u';');
  EXPECT_EQ(line, QByteArray("\"a;b\";c;\"d\"\"e\";"));
}

TEST(TextmorfCsv, EmptyListLeavesTheLine)
{
  QByteArray line("kept");
  CSVEncodeValues({}, line, u';');
  EXPECT_EQ(line, QByteArray("kept"));
}

// A quoted value that the line splitting cut goes on in the next line; the
// index stops on the record's last line, so the caller's next record starts
// one further.
TEST(TextmorfCsv, RecordSpanningLines)
{
  const QStringList lines = {QStringLiteral("1;\"first"), QStringLiteral("second\";x"), QStringLiteral("2;y")};
  int index = 0;
  QStringList values;
  CSVDecodeValues(lines, index, values, u';');
  EXPECT_EQ(values, QStringList({QStringLiteral("1"), QStringLiteral("first\r\nsecond"), QStringLiteral("x")}));
  EXPECT_EQ(index, 1);
  ++index;
  CSVDecodeValues(lines, index, values, u';');
  EXPECT_EQ(values, QStringList({QStringLiteral("2"), QStringLiteral("y")}));
  EXPECT_EQ(index, 2);
}

TEST(TextmorfCsv, OddInputNeverReadsPastTheLines)
{
  QStringList values{QStringLiteral("old")};
  // An unterminated quote at the last line keeps what it read.
  int index = 0;
  CSVDecodeValues({QStringLiteral("a;\"open")}, index, values, u';');
  EXPECT_EQ(values, QStringList({QStringLiteral("a"), QStringLiteral("open")}));
  EXPECT_EQ(index, 0);
  // An empty line gives no value; a trailing separator one empty value.
  CSVDecodeValues({QString()}, index, values, u';');
  EXPECT_TRUE(values.isEmpty());
  CSVDecodeValues({QStringLiteral("a;")}, index, values, u';');
  EXPECT_EQ(values, QStringList({QStringLiteral("a"), QString()}));
  // An index outside the lines gives nothing and stays.
  index = 5;
  CSVDecodeValues({QStringLiteral("a")}, index, values, u';');
  EXPECT_TRUE(values.isEmpty());
  EXPECT_EQ(index, 5);
  // No lines: nothing is called, the values stay.
  values = QStringList{QStringLiteral("old")};
  index = 0;
  CSVDecodeValues({}, index, values, u';');
  EXPECT_EQ(values, QStringList{QStringLiteral("old")});
}

TEST(TextmorfCsv, TextAfterAClosingQuoteIsKept)
{
  int index = 0;
  QStringList values;
  CSVDecodeValues({QStringLiteral("\"ab\"cd;e\"f")}, index, values, u';');
  EXPECT_EQ(values, QStringList({QStringLiteral("abcd"), QStringLiteral("e\"f")}));
}

} // namespace
