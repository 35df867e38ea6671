// The table printout in its three forms. The golden files under data/ are
// whole documents compared byte for byte; after a deliberate change of a
// form, regenerate them with
//   ZK_REGENERATE_GOLDENS=1 build/tests/printing/zk_printing_tests --gtest_filter='TableScript*'
// and review the difference like code.
#include "printing/TableScript.h"

#include "tests/printing/FakePrinterScope.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// 40 characters with "&" at byte 30 of the UTF-8 text.
const char* const Title40 = "Zestawienie: kwiecień/maj 19 & Sp. żółwi";

// Puts CR LF between the lines and one more after the last, so the bytes match a whole file. An
// empty list still gives a single CR LF.
QByteArray Joined(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n"; }

// A table of twelve cells in three columns, so four rows, filled with awkward input. P points at
// the Fields and Output of this same object, so use the fixture in place: a copy would still read
// and write the lists of the one it was copied from.
struct TTableFixture {
  QStringList Fields;
  QStringList Output;
  TTableScriptParams P;

  explicit TTableFixture(TTableScriptType form)
  {
    // This printer lives only until the constructor ends, so it is there for InitTableScriptParams
    // but not for the later MakeTableScript call.
    TFakePrinterScope printer;
    InitTableScriptParams(P);
    // Cells run row by row. Between them they hold markup characters, quotes, a control character,
    // a line break inside a cell, a negative number, the zero date 1899-12-30 and a null string.
    Fields = {QStringLiteral("Nazwa"), QStringLiteral("Kwota"), QStringLiteral("Data"),
              QString::fromUtf8("Żółta <&> \"firma\"\x01"), QStringLiteral("1234.5"), QStringLiteral("2019-03-31T00:00:00.000"),
              QStringLiteral("Druga\r\nlinia"), QStringLiteral("-7"), QStringLiteral("1899-12-30T00:00:00.000"),
              QStringLiteral("Razem"), QStringLiteral("1227.5"), QString()};
    P.Fields = &Fields;
    P.Output = &Output;
    P.ColCount = 3;
    // Widths are relative. The markup form writes 2, 1, 1 as 200%, 100%, 100%, while the HTML form
    // divides by their sum of 4 and writes 50%, 25%, 25%.
    P.ColWidths = {2, 1, 1};
    P.ColAligns = {0, 2, 1};
    // In the spreadsheet, type 3 makes the second column numeric and type 8 makes the third a
    // date.
    P.ColTypes = {0, 3, 8};
    P.HasSummary = true;
    P.Title = QString::fromUtf8(Title40);
    P.Header = QStringLiteral("#pagenum#");
    P.Footer = QStringLiteral("Wydruk z programu");
    P.OutputForm = form;
  }
};

QString GoldenPath(const char* name) { return QStringLiteral(ZK_TEST_DATA "/") + QLatin1String(name); }

// A failed ASSERT here returns from this helper only, so the calling test goes on to its remaining
// checks.
void ExpectGolden(const QByteArray& actual, const char* name)
{
  QFile file(GoldenPath(name));
  // The variable counts as soon as it is set, even to an empty value. The golden file is then
  // overwritten and nothing is compared.
  if (qEnvironmentVariableIsSet("ZK_REGENERATE_GOLDENS")) {
    // Truncating keeps the tail of a longer old document from surviving. Without the Text flag,
    // the CR LF pairs are written as they are.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(actual);
    return;
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  EXPECT_EQ(actual.toStdString(), file.readAll().toStdString()) << name;
}

// Runs a program on the bytes as stdin; answers its exit code and fills its
// output and error text.
int RunTool(const QString& program, const QStringList& args, const QByteArray& input, QByteArray* out = nullptr)
{
  QProcess process;
  process.start(program, args);
  // A program that can't be started gives -1 and leaves out untouched, which fails the callers'
  // comparison with 0.
  if (!process.waitForStarted())
    return -1;
  process.write(input);
  // The tools read stdin to its end. Without closing the channel they would go on waiting for
  // input until the timeout below.
  process.closeWriteChannel();
  process.waitForFinished(30000);
  const QByteArray err = process.readAllStandardError();
  if (out)
    *out = process.readAllStandardOutput();
  // Any text on stderr fails the test even when the exit code is 0, so a parser's mere warnings
  // count too. It is an EXPECT, so the caller still gets the code.
  EXPECT_TRUE(err.isEmpty()) << program.toStdString() << ": " << err.toStdString();
  return process.exitCode();
}

TEST(TableScript, MarkupForm)
{
  TTableFixture t(tsFolivar);
  ASSERT_TRUE(MakeTableScript(t.P));
  const QByteArray doc = Joined(t.Output);
  ExpectGolden(doc, "TableScript.fol");
  EXPECT_TRUE(doc.contains("<col width=\"200%\" textalign=\"left\" />\r\n<col width=\"100%\" textalign=\"right\" />"));
  // XML 1.0 doesn't allow the character 0x01 even when escaped, so it has to be dropped for the
  // xmllint run below to pass.
  EXPECT_FALSE(doc.contains('\x01'));
  EXPECT_EQ(RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")}, doc), 0);
  // The caller's cells now hold their escaped form.
  EXPECT_EQ(t.Fields[3].toUtf8(), QByteArray("\xc5\xbb\xc3\xb3\xc5\x82ta &lt;&amp;&gt; &quot;firma&quot;"));
}

TEST(TableScript, HtmlForm)
{
  TTableFixture t(tsHTML);
  ASSERT_TRUE(MakeTableScript(t.P));
  const QByteArray doc = Joined(t.Output);
  ExpectGolden(doc, "TableScript.html");
  // Width 2 of the sum 2 + 1 + 1 is 50%, and each width of 1 is 25%.
  EXPECT_TRUE(doc.contains(";text-align:left;width:50%\" >"));
  EXPECT_TRUE(doc.contains(";text-align:right;width:25%\" >"));
  EXPECT_EQ(RunTool(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), QStringLiteral("-")}, doc), 0);
  // The same bytes are parsed a second time as XML, so the HTML must also be well formed: closed
  // tags, quoted attributes, escaped text.
  EXPECT_EQ(RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")}, doc), 0);
}

TEST(TableScript, SpreadsheetForm)
{
  TTableFixture t(tsXLS);
  ASSERT_TRUE(MakeTableScript(t.P));
  const QByteArray doc = Joined(t.Output);
  ExpectGolden(doc, "TableScript.xml");
  EXPECT_EQ(RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")}, doc), 0);
  // Read back by an independent parser: the sheet name and every cell.
  const char* const script = R"(
import sys, xml.etree.ElementTree as ET
ns = {'ss': 'urn:schemas-microsoft-com:office:spreadsheet'}
root = ET.fromstring(sys.stdin.buffer.read())
sheet = root.find('ss:Worksheet', ns)
print(sheet.get('{urn:schemas-microsoft-com:office:spreadsheet}Name') + '|')
for row in sheet.find('ss:Table', ns).findall('ss:Row', ns):
    print('|'.join((c.findtext('ss:Data', '', ns) or '') for c in row.findall('ss:Cell', ns)))
)";
  QByteArray out;
  ASSERT_EQ(RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(script)}, doc, &out), 0);
  // The colon and slash of the title turn into underscores, and the cut at 31 characters falls
  // just after "& ", whose blank is then dropped; the bar printed after the name would reveal one
  // left behind. The CR inside "Druga\r\nlinia" survives parsing, which a raw one would not, as
  // XML parsers read a raw CR LF as LF. The zero date and the null cell both come back empty.
  EXPECT_EQ(QString::fromUtf8(out), QString::fromUtf8("Zestawienie_ kwiecień_maj 19 &|\n"
                                                       "Nazwa|Kwota|Data\n"
                                                       "Żółta <&> \"firma\"|1234.5|2019-03-31T00:00:00.000\n"
                                                       "Druga\r\nlinia|-7|\n"
                                                       "Razem|1227.5|\n"));
}

TEST(TableScript, RefusesCellsThatDoNotFillRows)
{
  struct TCase { int Cells; quint32 ColCount; bool Accepted; int Rows; };
  // 7 cells leave one over after two rows of 3 and are refused, while 6 make two rows. No cells at
  // all is a valid table without rows, but 0 columns is refused whatever the cells.
  for (const TCase& c : {TCase{7, 3, false, 0}, TCase{6, 3, true, 2}, TCase{0, 3, true, 0}, TCase{3, 0, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.Cells << " cells, " << c.ColCount << " columns");
    QStringList fields, out{QStringLiteral("kept")};
    for (int i = 0; i < c.Cells; ++i)
      fields << QString::number(i);
    // Neither InitTableScriptParams nor a fake printer is used here, so MakeTableScript runs on
    // the struct's own defaults.
    TTableScriptParams p;
    p.Fields = &fields;
    p.Output = &out;
    p.ColCount = c.ColCount;
    p.OutputForm = tsFolivar;
    EXPECT_EQ(MakeTableScript(p), c.Accepted);
    EXPECT_EQ(out.first(), QStringLiteral("kept"));  // appended, never cleared
    EXPECT_EQ(out.join(QStringLiteral("\r\n")).count(QStringLiteral("<trow>")), c.Rows);
    // A refusal must come before any line is written: the list still holds just its first entry.
    if (!c.Accepted) {
      EXPECT_EQ(out.size(), 1);
    }
  }
}

TEST(TableScript, WidthsAlignsAndBorders)
{
  struct TCase { const char* Name; TTableScriptType Form; TTableScriptColWidths Widths; double Border; QStringList Expected; };
  // Missing widths count as 1 each, hence 100%; so do zero and negative ones, and 0, -3, 2 becomes
  // 1, 1, 2 or 25%, 25%, 50%. Widths 0.2, 0.1, 0.1 are scaled up by their sum 0.4 to 50%, 25%,
  // 25%. Thirds round down to 33 each, and the one percent left goes to the last column. For 1.9,
  // 1.9 and 96.2 the whole parts add up to 98, and the two missing percents go to the first two
  // columns.
  const TCase cases[] = {
      {"QuarterWidths", tsFolivar, {0.5, 0.25, 0.25}, 0.25,
       {"<col width=\"50%\" textalign=\"left\" />", "<col width=\"25%\" textalign=\"left\" />", "border-right=\"0.25mm\""}},
      {"QuarterWidthsHtml", tsHTML, {0.5, 0.25, 0.25}, 1, {"\"font-weight:bold;text-align:left;width:50%\" >"}},
      {"MissingWidths", tsFolivar, {}, 1, {"<col width=\"100%\" textalign=\"left\" />", "border-top=\"1.00mm\""}},
      // Columns narrower than the table (some of a list's columns left out)
      // fill it, so its frame ends at the last column; rounding leaves no strip.
      {"NarrowerThanTheTable", tsFolivar, {0.2, 0.1, 0.1}, 1,
       {"<col width=\"50%\" textalign=\"left\" />\n<col width=\"25%\" textalign=\"left\" />\n"
        "<col width=\"25%\" textalign=\"left\" />"}},
      {"ThirdsFillTheTable", tsFolivar, {1 / 3.0, 1 / 3.0, 1 / 3.0}, 1,
       {"<col width=\"33%\" textalign=\"left\" />\n<col width=\"33%\" textalign=\"left\" />\n"
        "<col width=\"34%\" textalign=\"left\" />"}},
      // The percents the rounding leaves go to the columns that lost most to
      // it (1,9 % each), not all to the last one (1 %, 1 %, 98 %).
      {"NarrowColumnsKeepTheirShare", tsFolivar, {0.019, 0.019, 0.962}, 1,
       {"<col width=\"2%\" textalign=\"left\" />\n<col width=\"2%\" textalign=\"left\" />\n"
        "<col width=\"96%\" textalign=\"left\" />"}},
      {"NonPositiveWidths", tsHTML, {0, -3, 2}, 1, {";text-align:left;width:25%\" >", ";text-align:left;width:50%\" >"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QStringList fields{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, out;
    TTableScriptParams p;
    p.Fields = &fields;
    p.Output = &out;
    p.ColCount = 3;
    p.ColWidths = c.Widths;
    p.BorderWidth = c.Border;
    p.HasHeadingRow = true;
    p.HasSummary = true;  // one row that is both: bold
    p.OutputForm = c.Form;
    ASSERT_TRUE(MakeTableScript(p));
    // Joined with a bare line feed, because the expected texts that span several lines are written
    // that way.
    const QString doc = out.join(QLatin1Char('\n'));
    for (const QString& expected : c.Expected)
      EXPECT_TRUE(doc.contains(expected)) << expected.toStdString();
    if (c.Form == tsFolivar) {
      EXPECT_TRUE(doc.contains(QStringLiteral("<tcell fontbold=\"on\">a</tcell>")));
      EXPECT_FALSE(doc.contains(QStringLiteral("<p ")));  // no title, no title paragraph
    }
  }
}

// A table of one cell "x" in the form, written into out.
struct TOneCell {
  // Declared first, so it is built before the other members and destroyed after them. Unlike the
  // printer in TTableFixture, it is still there when the test calls MakeTableScript.
  TFakePrinterScope Printer;
  QStringList Fields{QStringLiteral("x")};
  QStringList Out;
  TTableScriptParams P;

  explicit TOneCell(TTableScriptType form)
  {
    InitTableScriptParams(P);
    P.Fields = &Fields;
    P.Output = &Out;
    P.ColCount = 1;
    P.OutputForm = form;
  }
};

TEST(TableScript, HeaderTokensAndPlainTexts)
{
  struct TCase { const char* Header; const char* Expected; };
  // Tokens are matched with their case: "#pagecount#" becomes a field, while "#PageNum#" is
  // printed as plain text. Plain text is escaped, so "a<b" is written as "a&lt;b".
  const TCase cases[] = {
      {"#pagecount#", "<textfield position=\"absolute\" filltype=\"pagecount\" left=\"0mm\" top=\"10mm\" textalign=\"center\" />"},
      {"#PageNum#", "<text position=\"absolute\" left=\"0mm\" top=\"10mm\" textalign=\"center\">#PageNum#</text>"},
      {"#datetime#", "filltype=\"datetime\""},
      {"a<b", "textalign=\"center\">a&lt;b</text>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Header);
    TOneCell t(tsPDF);
    t.P.Header = QLatin1String(c.Header);
    ASSERT_TRUE(MakeTableScript(t.P));
    EXPECT_TRUE(t.Out.join(QString()).contains(QLatin1String(c.Expected)));
  }
}

// A subtitle stands under the title, escaped, in the plain font; the
// spreadsheet has none, and without one no paragraph is written.
TEST(TableScript, SubtitleStandsUnderTheTitle)
{
  // A null Expected marks a form that must leave the subtitle out even when one is given.
  struct TCase { TTableScriptType Form; const char* Expected; };
  const TCase cases[] = {
      {tsPDF, "<p fontbold=\"on\" textalign=\"center\">T</p>\r\n<p textalign=\"center\">a &lt; b &amp; c</p>\r\n<table"},
      {tsFolivar, "<p fontbold=\"on\" textalign=\"center\">T</p>\r\n<p textalign=\"center\">a &lt; b &amp; c</p>\r\n<table"},
      {tsHTML, "<p style=\"font-weight:bold;text-align:center\">T</p>\r\n<p style=\"text-align:center\">a &lt; b &amp; c</p>\r\n<table"},
      {tsXLS, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Form));
    for (const bool withSubtitle : {true, false}) {
      // A fresh table for each run, since MakeTableScript appends to Out and may rewrite the cells
      // in their escaped form.
      TOneCell t(c.Form);
      t.P.Title = QStringLiteral("T");
      if (withSubtitle) t.P.Subtitle = QStringLiteral("a < b & c");
      ASSERT_TRUE(MakeTableScript(t.P));
      const QString doc = t.Out.join(QStringLiteral("\r\n"));
      EXPECT_EQ(doc.contains(QStringLiteral("a &lt; b")), withSubtitle && c.Expected != nullptr) << doc.toStdString();
      if (withSubtitle && c.Expected != nullptr) {
        // The fragment runs on to "<table", so it also proves that nothing stands between the
        // subtitle and the table.
        EXPECT_TRUE(doc.contains(QString::fromUtf8(c.Expected))) << doc.toStdString();
      }
    }
  }
}

TEST(TableScript, EmptyTitleGivesEmptySheetName)
{
  QStringList fields{QStringLiteral("x")}, out;
  TTableScriptParams p;
  p.Fields = &fields;
  p.Output = &out;
  p.ColCount = 1;
  p.OutputForm = tsXLS;
  ASSERT_TRUE(MakeTableScript(p));
  // The list's contains compares whole entries, so the tag must be a line of its own with nothing
  // around it.
  EXPECT_TRUE(out.contains(QStringLiteral("<Worksheet ss:Name=\"\">")));
}

// A spreadsheet cell is a Number, Boolean or DateTime only when its text is
// one; any other text in such a column is a String, never a NaN.
TEST(TableScript, SpreadsheetCellTypeFollowsItsValue)
{
  struct TCase {
    const char* Name;
    quint32 Type;
    const char* Text;
    const char* Cell;
  };
  // Types 3, 4 and 5 act as numbers, 1 as a boolean, 7 and 8 as dates and 6 as text. "1 234,50" is
  // no number because of its blank and comma, and "123" in a text column stays a String. A boolean
  // of 7 is written as 1. An empty number and the zero date give a bare cell without data.
  const TCase cases[] = {
      {"Amount", 5, "1234.5", "<Cell ><Data ss:Type=\"Number\">1234.5</Data></Cell>"},
      {"NegativeWithExponent", 4, "-1.5E-7", "<Cell ><Data ss:Type=\"Number\">-1.5E-7</Data></Cell>"},
      {"WordInANumberColumn", 3, "opodatk.", "<Cell ><Data ss:Type=\"String\">opodatk.</Data></Cell>"},
      {"ShownAmountInANumberColumn", 5, "1 234,50", "<Cell ><Data ss:Type=\"String\">1 234,50</Data></Cell>"},
      {"EmptyNumber", 5, "", "<Cell/>"},
      {"Boolean", 1, "7", "<Cell ><Data ss:Type=\"Boolean\">1</Data></Cell>"},
      {"FalseBoolean", 1, "0", "<Cell ><Data ss:Type=\"Boolean\">0</Data></Cell>"},
      {"WordInABooleanColumn", 1, "tak", "<Cell ><Data ss:Type=\"String\">tak</Data></Cell>"},
      {"Date", 8, "2019-03-31T00:00:00.000",
       "<Cell  ss:StyleID=\"LongDateStr\"><Data ss:Type=\"DateTime\">2019-03-31T00:00:00.000</Data></Cell>"},
      {"ShownDate", 8, "31-03-2019", "<Cell ><Data ss:Type=\"String\">31-03-2019</Data></Cell>"},
      {"ZeroDate", 7, "1899-12-30T00:00:00.000", "<Cell/>"},
      {"Text", 6, "123", "<Cell ><Data ss:Type=\"String\">123</Data></Cell>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The first cell fills the heading row, so the text under test lands in the data row below it.
    QStringList fields{QStringLiteral("Kolumna"), QString::fromUtf8(c.Text)}, out;
    TTableScriptParams p;
    p.Fields = &fields;
    p.Output = &out;
    p.ColCount = 1;
    p.ColTypes = {c.Type};
    p.HasHeadingRow = true;
    p.OutputForm = tsXLS;
    ASSERT_TRUE(MakeTableScript(p));
    // Matching from <Row> to </Row> makes sure that the expected cell is the row's entire content.
    const QString row = QStringLiteral("<Row>\r\n") + QString::fromUtf8(c.Cell) + QStringLiteral("\r\n</Row>");
    EXPECT_TRUE(out.join(QStringLiteral("\r\n")).contains(row)) << out.join(u'\n').toStdString();
  }
}

TEST(TableScript, SheetNameIsCutTo31CharactersWithoutATrailingBlank)
{
  const struct {
    const char* Title;
    const char* Name;
  } cases[] = {
      {"Rejestr sprzedaży VAT listopad 2026 dla firmy", "Rejestr sprzedaży VAT listopad"},
      {"Zestawienie: kwiecień/maj [19]", "Zestawienie_ kwiecień_maj _19_"},
      {"Krótki", "Krótki"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Title);
    QStringList fields{QStringLiteral("x")}, out;
    TTableScriptParams p;
    p.Fields = &fields;
    p.Output = &out;
    p.ColCount = 1;
    p.Title = QString::fromUtf8(c.Title);
    p.OutputForm = tsXLS;
    ASSERT_TRUE(MakeTableScript(p));
    EXPECT_TRUE(out.contains(QStringLiteral("<Worksheet ss:Name=\"%1\">").arg(QString::fromUtf8(c.Name))))
        << out.join(u'\n').toStdString();
  }
}

}  // namespace
