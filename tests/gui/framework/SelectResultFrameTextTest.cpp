// The result frame's column sums and its rows written as separated text,
// read back by Python's csv module.
#include "gui/framework/lists/SelectResultFrame.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/FormatSettings.h"
#include "gui/framework/lists/SumCells.h"
#include "tests/platform/PythonCheck.h"
#include "tests/support/WindowKit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Loads small results into a real frame and checks what comes out: column sums, as exact amounts
// and as texts in the panel under the list, and rows written as separated text. A test that needs
// a result adds columns first, then rows whose values follow the column order, sets the frame's
// options and calls LoadResult before it looks at sums, selections or lines. Query, Frame and the
// number format are shared with the helpers and built anew for each test, as GoogleTest makes a
// fresh fixture object every time. The written lines are compared both byte for byte and through
// Python's own reader.
class SelectResultFrameTextTest : public testing::Test {
protected:
  SelectResultFrameTextTest()
  {
    Query.SetOrderMode(0);
    Frame.FQuery = &Query;
    Frame.resize(600, 300);
    Frame.StopResizeTimer();
  }
  void AddColumn(std::int32_t id, std::int32_t type, const char* title)
  {
    TSelectResult& result = *Query.Result;
    // The current column count as the insert position appends, so columns stand in the order of
    // the AddColumn calls.
    result.InsertColumn(static_cast<unsigned>(result.GetColumnCount()), id, type, QString::fromUtf8(title));
  }
  void AddRow(std::initializer_list<const char*> values)
  {
    TSelectRecord* record = Query.Result->AddRecord();
    // Fields carry no column id: the n-th value belongs to the n-th column, so a row must list its
    // values in the order the columns were added.
    for (const char* value : values) record->AddField(QString::fromUtf8(value));
  }
  // Every written text read back by the csv module with its separator, in
  // one run of Python: a list of [separator, text] in, a list of rows out.
  static QJsonArray ReadBack(const QJsonArray& cases)
  {
    // Reading raw bytes and decoding them as UTF-8 keeps the locale out of it, and json.dumps
    // answers in plain ASCII. The newline='' matters: without it StringIO would turn the CR LF
    // inside a quoted field into LF and the comparison would fail.
    const QString code = QStringLiteral(
        "import csv,sys,json,io\n"
        "cases=json.loads(sys.stdin.buffer.read().decode('utf-8'))\n"
        "print(json.dumps([list(csv.reader(io.StringIO(t,newline=''),delimiter=s)) for s,t in cases]))\n");
    // If Python fails or prints something that is not JSON, the document is null and the array
    // empty, which differs from any non-empty expectation.
    return QJsonDocument::fromJson(RunPython(code, QJsonDocument(cases).toJson())).array();
  }
  // The lines as the file holds them.
  static QByteArray FileBytes(const QList<QByteArray>& lines)
  {
    QByteArray text;
    for (const QByteArray& line : lines) text += line + "\r\n";
    return text;
  }
  // Decodes as UTF-8, so it fits only lines written with that character set.
  static QString Joined(const QList<QByteArray>& lines) { return QString::fromUtf8(FileBytes(lines)); }

  // Sum texts such as "3 000 000,00" depend on these separators. Being the first member, the
  // settings are in force before the query and the frame are built and stay so until both are
  // gone.
  TScopedFormatSettings Settings{[] {
    TFormatSettings settings;
    settings.DecimalSeparator = u',';
    settings.ThousandSeparator = u' ';
    return settings;
  }()};
  // The frame is given a plain pointer to this query, so the query is declared before it and
  // thereby destroyed after it.
  TSelectQuery Query;
  TSelectResultFrame Frame;
};

TEST_F(SelectResultFrameTextTest, FloatToTextIsPlainPositionalNotation)
{
  struct TCase {
    double Value;
    char Decimal;
    const char* Text;
  };
  // The edges are exponents in both directions, which must be written out as digits, a negative
  // zero, which loses its sign, and 0.1 + 0.2, whose nearest double needs 17 significant digits.
  const TCase cases[] = {
      {1234.5, ',', "1234,5"}, {1234.5, '.', "1234.5"}, {-0.25, ',', "-0,25"},   {1E-5, '.', "0.00001"},
      {1E-5, ',', "0,00001"},  {1E16, '.', "10000000000000000"},              {0.0, ',', "0"},
      {-0.0, ',', "0"},        {0.1 + 0.2, '.', "0.30000000000000004"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Frame.FloatToText(c.Value, c.Decimal), QByteArray(c.Text)) << c.Value;
}

TEST_F(SelectResultFrameTextTest, SumsAreExactAndFollowTheSelection)
{
  AddColumn(1, 3, "Id");
  AddColumn(2, 5, "Kwota");
  AddColumn(3, 2, "Ilosc");
  // These take rows 0 to 9, so the three rows added next are 10, 11 and 12, the ones selected
  // further down.
  for (int i = 0; i < 10; ++i) AddRow({"1", "0.1", "2"});
  AddRow({"2", "1.10", "3"});
  AddRow({"3", "2.20", "4"});
  AddRow({"4", "3.30", "5"});
  Frame.FIdColumn = 1;
  Frame.SetMultiSelect(true);
  Frame.LoadResult();
  // Ten times 0.1 is exactly 1 when added as amounts.
  EXPECT_EQ(Frame.GetColumnSum(2, false), Currency::FromRaw(76000));
  // The raw value counts ten-thousandths: 10 × 2 + 3 + 4 + 5 = 32 gives 320000, just as 1 + 1.10 +
  // 2.20 + 3.30 = 7.60 gives 76000 above.
  EXPECT_EQ(Frame.GetColumnSum(3, false), Currency::FromRaw(320000));
  // An id that no column has yields zero, and so does a sum over the selection while nothing is
  // selected.
  EXPECT_EQ(Frame.GetColumnSum(99, false), Currency());
  EXPECT_EQ(Frame.GetColumnSum(2, true), Currency());
  Frame.SelectRow(10);
  Frame.AddRowToSelection(11);
  Frame.AddRowToSelection(12);
  EXPECT_EQ(Frame.GetColumnSum(2, true), Currency::FromRaw(66000));
  EXPECT_EQ(Frame.GetColumnSum(3, true), Currency::FromRaw(120000));
  // The handler decides row by row. GetValue takes the field's position from zero, not the column
  // id, so 1 is the column with id 2. Leaving out 2.20 turns 6.60 into 4.40.
  Frame.FOnSumRow = [](TSelectResultFrame*, TSelectRecord* row, bool& include) {
    include = row->GetValue(1) != QLatin1String("2.20");
  };
  EXPECT_EQ(Frame.GetColumnSum(2, true), Currency::FromRaw(44000));
  EXPECT_FALSE(Frame.FFetchSuspended);
}

TEST_F(SelectResultFrameTextTest, SumPanelFollowsShownColumnsAndTheSelection)
{
  AddColumn(1, 3, "Id");
  AddColumn(2, 5, "Kwota");
  AddColumn(3, 5, "Ukryta");
  AddColumn(4, 4, "Kurs");
  AddColumn(5, 2, "Sztuki");
  AddColumn(6, 5, "Netto");
  AddRow({"1", "1.10", "9", "0.5", "2", "1000000"});
  AddRow({"2", "2.20", "9", "0.5", "3", "2000000"});
  AddRow({"3", "3.30", "9", "0.5", "4", "0.0001"});
  AddRow({"4", "100", "9", "0.5", "5", "1"});
  Frame.FIdColumn = 1;
  Frame.FHiddenColumns.Include(3);
  Frame.FShowSums = true;
  Frame.SetMultiSelect(true);
  Frame.show();
  Frame.LoadResult();
  // Searches the cells again at each call, so it stays usable after LoadResult has changed which
  // cells exist. "none" means that the column has no cell, unlike "-", a cell that shows no sum.
  auto cellText = [this](std::uint32_t column) {
    for (const auto& cell : Frame.FSumCells)
      if (cell->FColumnId == column) return cell->FPanel->text().trimmed();
    return QStringLiteral("none");
  };
  // Only shown currency columns are summed by default.
  ASSERT_EQ(Frame.FSumCells.size(), 2u);
  EXPECT_EQ(cellText(3), QStringLiteral("none"));
  // Nothing or one row selected: the total of every row; several: theirs.
  EXPECT_EQ(cellText(2), QStringLiteral("106,60"));
  // Row 3 alone holds 100, yet the panel keeps the total of 106,60.
  Frame.SelectRow(3);
  EXPECT_EQ(cellText(2), QStringLiteral("106,60"));
  Frame.SelectRow(0);
  Frame.AddRowToSelection(1);
  Frame.AddRowToSelection(2);
  EXPECT_EQ(cellText(2), QStringLiteral("6,60"));
  // The exact sum here is 3000000; rounding is not involved until row 2's 0.0001 is added, which
  // two decimals do not show.
  EXPECT_EQ(cellText(6), QStringLiteral("3 000 000,00"));
  // Each cell sits under its column and follows it.
  const QHeaderView* header = Frame.List->horizontalHeader();
  const QLabel* cell = Frame.FSumCells.front()->FPanel;
  EXPECT_TRUE(Frame.SumPanel->isVisible());
  // The first cell stands under section 0 although the result begins with the Id column, so a
  // section number is not a position in the result.
  EXPECT_EQ(cell->width(), header->sectionSize(0));
  // The cell's position is relative to the panel and the section's to the list's viewport; both
  // are mapped to the frame before they can be compared.
  EXPECT_EQ(Frame.SumPanel->mapTo(&Frame, cell->pos()).x(),
            Frame.List->viewport()->mapTo(&Frame, QPoint(header->sectionViewportPosition(0), 0)).x());
  Frame.List->horizontalHeader()->resizeSection(0, 140);
  EXPECT_EQ(cell->width(), 140);

  // Integer and double columns when their types are summed.
  Frame.FSumTypes.set(2);
  Frame.FSumTypes.set(4);
  // A filled column set narrows the choice further: column 2 is still of a summed type but gets no
  // cell, because only 4 and 5 are listed.
  Frame.FSumColumns.Clear();
  Frame.FSumColumns.Include(4);
  Frame.FSumColumns.Include(5);
  Frame.LoadResult();
  Frame.SelectAll();
  EXPECT_EQ(cellText(5), QStringLiteral("14"));
  EXPECT_EQ(cellText(4), QStringLiteral("2,00"));
  EXPECT_EQ(cellText(2), QStringLiteral("none"));

  // A refused sum keeps its cell and shows "-". RefreshSums is what puts a newly set handler into
  // effect here, without another load.
  Frame.FOnShowSum = [](TSelectResultFrame*, std::int32_t column, bool& show) { show = column != 4; };
  Frame.RefreshSums();
  EXPECT_EQ(cellText(4), QStringLiteral("-"));
  EXPECT_EQ(cellText(5), QStringLiteral("14"));
  Frame.FOnCanSum = [](TSelectResultFrame*, bool& compute) { compute = false; };
  Frame.RefreshSums();
  EXPECT_EQ(cellText(5), QStringLiteral("-"));

  // No rows: the panel hides.
  Frame.ClearItems();
  while (Query.Result->GetRecordCount() > 0) Query.Result->Delete(0);
  // The panel is checked only after this load, which finds the result without records.
  Frame.LoadResult();
  EXPECT_FALSE(Frame.SumPanel->isVisible());
}

// A sum wider than its column would lose its leading digits (1 446 576,15
// read as 446 576,15): the column widens to show it whole, under whatever
// alignment and figure type, and a user narrowing it again gets it back
// wide enough; the next column moves along and its cell with it.
TEST_F(SelectResultFrameTextTest, ASumWiderThanItsColumnWidensTheColumn)
{
  struct TCase {
    const char* Name;
    std::int32_t Type;
    TColumnAlignment Alignment;
    const char* Value;
    const char* Sum;
  };
  const TCase cases[] = {
      {"CurrencyRight", 5, TColumnAlignment::taRightJustify, "1446576.15", "1 446 576,15"},
      {"CurrencyLeft", 5, TColumnAlignment::taLeftJustify, "1446576.15", "1 446 576,15"},
      {"DoubleCentre", 4, TColumnAlignment::taCenter, "-1446576.15", "-1 446 576,15"},
      {"IntegerRight", 2, TColumnAlignment::taRightJustify, "1446576", "1446576"},
  };
  // One frame serves every case, so the type bit a case sets is taken back at the end of the loop
  // body and cannot affect the next case.
  const auto summedTypes = Frame.FSumTypes;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Frame.ClearItems();
    Query.Result->Clear();
    AddColumn(1, 6, "Nazwa");
    AddColumn(2, c.Type, "Suma");
    AddColumn(3, 5, "Inna");
    AddRow({"a", c.Value, "1"});
    Frame.FShowSums = true;
    Frame.FSumTypes.set(static_cast<std::size_t>(c.Type));
    Frame.FSumColumns.Clear();
    Frame.FSumColumns.Include(2);
    Frame.FSumColumns.Include(3);
    // Of a frame 600 pixels wide, 5% is about 30 pixels, far too little for "1 446 576,15", so the
    // column has to grow on loading.
    Frame.SetColumnProportions({0.45, 0.05, 0.5});
    Frame.SetColumnAlignments({TColumnAlignment::taLeftJustify, c.Alignment, TColumnAlignment::taRightJustify});
    Frame.show();
    Frame.LoadResult();
    QHeaderView* header = Frame.List->horizontalHeader();
    // The object name ends in the column id, not the section: "SumCell2" is the cell under section
    // 1. The lookup is repeated in each case, after the load.
    const QLabel* cell = Frame.findChild<QLabel*>(QStringLiteral("SumCell2"));
    const QLabel* next = Frame.findChild<QLabel*>(QStringLiteral("SumCell3"));
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(next, nullptr);
    // Zero checks the width as loaded; 10 plays the user dragging the column down to 10 pixels.
    for (int narrowed : {0, 10}) {
      SCOPED_TRACE(narrowed);
      if (narrowed > 0) header->resizeSection(1, narrowed);
      EXPECT_EQ(cell->text().trimmed(), QLatin1String(c.Sum));
      EXPECT_GE(header->sectionSize(1), SumCellWidth(*cell));
      EXPECT_EQ(cell->width(), header->sectionSize(1));
      EXPECT_EQ(next->x(), cell->x() + cell->width());
      // Joining the cut texts, rather than counting them, makes a failure print which ones did not
      // fit.
      EXPECT_EQ(WindowKit::CutTexts(Frame).join(u'\n').toStdString(), "");
    }
    // Scrolled to the right, the caption stays within the panel or hides.
    QCoreApplication::processEvents();  // the view lays out its wider columns
    // Without a range to scroll, the caption check below would pass without testing anything.
    ASSERT_GT(Frame.List->horizontalScrollBar()->maximum(), 0);
    Frame.List->horizontalScrollBar()->setValue(Frame.List->horizontalScrollBar()->maximum());
    EXPECT_TRUE(!Frame.SumCaption->isVisible() || Frame.SumCaption->x() >= 0) << Frame.SumCaption->x();
    Frame.List->horizontalScrollBar()->setValue(0);
    Frame.FSumTypes = summedTypes;
  }
}

TEST_F(SelectResultFrameTextTest, RowsReadBackUnderEverySeparator)
{
  AddColumn(1, 3, "Id");
  AddColumn(2, 6, "Nazwa; \"pełna\"");
  AddColumn(3, 5, "Kwota");
  AddColumn(4, 1, "Aktywny");
  AddColumn(5, 7, "Zmiana");
  AddColumn(6, 8, "Data");
  // The second value holds all three separators, a quote and a line break, so it has to be quoted
  // whichever separator is in use.
  AddRow({"10", "a;b,c\td \"q\"\r\nnext", "1234.5", "1", "2019-03-01 08:05:09", "2019-03-01"});
  AddRow({"20", "Zażółć", "-0.00001", "0", "1899-12-30 00:00:00", "1899-12-30"});
  Frame.FIdColumn = 1;
  // Hiding a column affects the list but not the text: "Aktywny" is still expected in the output.
  Frame.FHiddenColumns.Include(4);
  Frame.LoadResult();

  QJsonArray cases;
  QJsonArray expected;
  for (const char separator : {';', ',', '\t'}) {
    // Comma as both separator and decimal character is included on purpose: 1234,5 must then be
    // quoted, or it would be read back as two fields.
    for (const char decimal : {',', '.'}) {
      TSelectResultFrameCsvSettings settings;
      settings.FSeparator = separator;
      settings.FDecimalChar = decimal;
      settings.FDateFormat = "dd.mm.yyyy";
      settings.FCharset = 12;  // UTF-8
      settings.FHeaderRow = true;
      QList<QByteArray> lines;
      Frame.WriteRowsAsText(lines, settings);
      // A header and two records make three entries; the line break inside the first record's name
      // does not start a new one.
      ASSERT_EQ(lines.size(), 3);
      cases.append(QJsonArray{QString(QChar(separator)), Joined(lines)});
      const QString d = QChar(decimal);
      // What is read back must not depend on the separator, so only the decimal character varies.
      // The date 1899-12-30 stands for an empty value and comes back as "".
      expected.append(QJsonArray{
          QJsonArray{"Id", QString::fromUtf8("Nazwa; \"pełna\""), "Kwota", "Aktywny", "Zmiana", "Data"},
          QJsonArray{"10", "a;b,c\td \"q\"\r\nnext", "1234" + d + "5", "1", "01.03.2019 08:05:09.000", "01.03.2019"},
          QJsonArray{"20", QString::fromUtf8("Zażółć"), "-0" + d + "00001", "0", "", ""},
      });
    }
  }
  EXPECT_EQ(QJsonDocument(ReadBack(cases)).toJson(QJsonDocument::Compact).toStdString(),
            QJsonDocument(expected).toJson(QJsonDocument::Compact).toStdString());
}

// The exact bytes of the file under three formats: quoting, every column
// type, empty and zero values, and the character sets (a character the set
// lacks becomes "?").
TEST_F(SelectResultFrameTextTest, RowsAsExactBytes)
{
  AddColumn(1, 3, "Id");
  AddColumn(2, 6, "Nazwa; \"pełna\"");
  AddColumn(3, 5, "Kwota");
  AddColumn(4, 1, "Aktywny");
  AddColumn(5, 7, "Zmiana");
  AddColumn(6, 8, "Data");
  AddColumn(7, 9, "Godzina");
  AddRow({"7", "Łódź; \"Zakład\"", "1234.5", "1", "2019-03-01 08:05:09", "2019-03-01", "08:05:09"});
  AddRow({"8", "", "-0.00001", "0", "", "1899-12-30", "00:00:00"});
  // Covers values given in part: the empty flag is written as 0, the empty date stays empty, and
  // 23:59 gains seconds and milliseconds.
  AddRow({"9", "wiersz\r\ndrugi, €", "12", "", "2019-12-31 23:59:59", "", "23:59"});
  Frame.LoadResult();

  struct TCase {
    char Separator;
    char Decimal;
    const char* DateFormat;
    std::int32_t Charset;
    bool HeaderRow;
    QByteArray Text;
  };
  // Literals are split after some escapes because a hex escape takes in every hex digit that
  // follows: "\xB3ad" would be one oversized character, not \xB3 and "ad". The euro sign shows the
  // difference between the sets: \x80 in Windows-1250, three bytes in UTF-8, "?" in ISO-8859-2.
  const TCase cases[] = {
      {';', ',', "dd.mm.yyyy", 11 /* Windows-1250 */, true,
       "Id;\"Nazwa; \"\"pe\xB3" "na\"\"\";Kwota;Aktywny;Zmiana;Data;Godzina\r\n"
       "7;\"\xA3\xF3" "d\x9F; \"\"Zak\xB3" "ad\"\"\";1234,5;1;01.03.2019 08:05:09.000;01.03.2019;08:05:09.000\r\n"
       "8;;-0,00001;0;;;\r\n"
       "9;\"wiersz\r\ndrugi, \x80\";12;0;31.12.2019 23:59:59.000;;23:59:00.000\r\n"},
      {',', '.', "yyyy-mm-dd", 12 /* UTF-8 */, false,
       "7,\"\xC5\x81\xC3\xB3" "d\xC5\xBA; \"\"Zak\xC5\x82" "ad\"\"\",1234.5,1,2019-03-01 08:05:09.000,2019-03-01,08:05:09.000\r\n"
       "8,,-0.00001,0,,,\r\n"
       "9,\"wiersz\r\ndrugi, \xE2\x82\xAC\",12,0,2019-12-31 23:59:59.000,,23:59:00.000\r\n"},
      {'\t', ',', "d-m-yy", 2 /* ISO-8859-2 */, false,
       "7\t\"\xA3\xF3" "d\xBC; \"\"Zak\xB3" "ad\"\"\"\t1234,5\t1\t1-3-19 08:05:09.000\t1-3-19\t08:05:09.000\r\n"
       "8\t\t-0,00001\t0\t\t\t\r\n"
       "9\t\"wiersz\r\ndrugi, ?\"\t12\t0\t31-12-19 23:59:59.000\t\t23:59:00.000\r\n"},
  };
  for (const TCase& c : cases) {
    TSelectResultFrameCsvSettings settings;
    settings.FSeparator = c.Separator;
    settings.FDecimalChar = c.Decimal;
    settings.FDateFormat = c.DateFormat;
    settings.FCharset = c.Charset;
    settings.FHeaderRow = c.HeaderRow;
    QList<QByteArray> lines;
    Frame.WriteRowsAsText(lines, settings);
    EXPECT_EQ(FileBytes(lines).toStdString(), c.Text.toStdString()) << c.Charset;
  }
}

TEST_F(SelectResultFrameTextTest, ColumnSetAndSelectedOnly)
{
  AddColumn(1, 3, "Id");
  AddColumn(2, 6, "Nazwa");
  AddColumn(3, 5, "Kwota");
  AddRow({"10", "a", "1"});
  AddRow({"20", "b", "2"});
  Frame.FIdColumn = 1;
  Frame.SetMultiSelect(true);
  Frame.LoadResult();
  TSelectResultFrameCsvSettings settings;
  settings.FCharset = 12;
  // Included as 3 then 1, yet the expected header is "Id;Kwota": the set only picks columns, and
  // the result gives their order.
  settings.FColumns.Include(3);
  settings.FColumns.Include(1);
  settings.FSelectedOnly = true;
  settings.FHeaderRow = true;
  QList<QByteArray> lines;
  Frame.WriteRowsAsText(lines, settings);
  // With nothing selected the header is still written, and no row follows it.
  EXPECT_EQ(lines, QList<QByteArray>({"Id;Kwota"}));
  Frame.SelectRow(1);
  lines.clear();
  Frame.WriteRowsAsText(lines, settings);
  EXPECT_EQ(lines, QList<QByteArray>({"Id;Kwota", "20;2"}));
}

}  // namespace
