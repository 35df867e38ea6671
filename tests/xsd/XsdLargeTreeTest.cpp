// The parts of the element tree built for documents of millions of values:
// the number texts written without the general formatter, and trees made,
// thinned and dropped side by side keeping every atom and value intact.
#include "XsdTestSupport.h"

#include "xsd/XmlText.h"
#include "xsd/XsdNumericValue.h"
#include "xsd/XsdTextValue.h"

#include <QByteArray>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// The text the general formatter makes of a double with `decimals` decimals,
// without the minus sign of a value that rounds to zero.
QString Formatted(double value, int decimals)
{
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  QString text = QString::fromLatin1(buffer);
  if (text.startsWith(u'-') && text.count(u'0') + text.count(u'.') == text.size() - 1)
    text.remove(0, 1);
  return text;
}

QString Written(double value, int decimals)
{
  TXsdDecimal decimal(nullptr);
  TMultiVar tagged;
  tagged.SetFloat(value);
  decimal.SetValue(tagged);
  decimal.EditFacets().FFractionDigits = decimals;
  return decimal.GetText();
}

} // namespace

// Ties round to even as the formatter rounds the exact binary value; values
// beyond the exact range (eighteen digits and more, more than four decimals,
// the smallest doubles) take the formatter's road and agree as well.
TEST(XsdLargeTreeTest, FixedDecimalsAreTheFormattersText)
{
  const struct {
    double Value;
    int Decimals;
    const char* Text;
  } rows[] = {
      {0.125, 2, "0.12"},        {0.375, 2, "0.38"},     {2.675, 2, "2.67"},     {-0.004, 2, "0.00"},
      {-0.0, 2, "0.00"},         {-1.5, 0, "-2"},        {2.5, 0, "2"},          {0.05, 2, "0.05"},
      {1234.5, 4, "1234.5000"},  {0.00005, 4, "0.0001"}, {-12345.678, 1, "-12345.7"},
      {99999999999999.99, 2, "99999999999999.98"}, // held as ...984375
      {1e17, 1, "100000000000000000.0"},
      {1e18, 2, "1000000000000000000.00"},
      {0.1234567, 6, "0.123457"},
      {5e-324, 3, "0.000"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.Value << " with " << row.Decimals);
    EXPECT_EQ(Written(row.Value, row.Decimals), QString::fromLatin1(row.Text));
    EXPECT_EQ(Written(row.Value, row.Decimals), Formatted(row.Value, row.Decimals));
  }

  std::mt19937_64 random(20190101);
  for (int i = 0; i < 20000; ++i) {
    const auto mantissa = double(random() >> 11); // 53 bits
    const int exponent = int(random() % 90) - 80;
    const double value = std::ldexp(random() % 2 ? -mantissa : mantissa, exponent);
    const int decimals = int(random() % 6);
    ASSERT_EQ(Written(value, decimals), Formatted(value, decimals)) << value << " with " << decimals;
  }
}

// Two trees built row by row at once in their documents' memory, rows of one
// removed every other, one dropped: the other keeps its names, values and
// children, and grows on.
TEST(XsdLargeTreeTest, TreesBuiltAndDroppedSideBySideStayWhole)
{
  constexpr int Rows = 3000;
  auto addRow = [](TXsdElementsList* rows, int number) {
    auto* row = TXsdAtom::Make<TXsdElement>(rows, QStringLiteral("Wiersz"), 0);
    rows->Append(row);
    TMultiVar value;
    value.SetInt64(number);
    TXsdAtom::Make<TXsdElement>(row, QStringLiteral("Lp"), 6)->GetValue()->SetValue(value);
    value.SetString(QStringLiteral("Źródło %1").arg(number));
    TXsdAtom::Make<TXsdElement>(row, QStringLiteral("Opis"), 2)->GetValue()->SetValue(value);
    row->AddAttribute(QStringLiteral("Łączny"), 9);
    return row;
  };
  auto expected = [](const std::vector<int>& numbers) {
    QList<QByteArray> lines{"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<Doc>"};
    for (int number : numbers) {
      lines.append("<Wiersz \xC5\x81\xC4\x85\x63zny=\"false\">");
      lines.append("<Lp>" + QByteArray::number(number) + "</Lp>");
      lines.append("<Opis>\xC5\xB9r\xC3\xB3\x64\xC5\x82o " + QByteArray::number(number) + "</Opis>");
      lines.append("</Wiersz>");
    }
    lines.append("</Doc>");
    return lines;
  };

  TTestStructure kept;
  kept.Initialize();
  auto* keptRows = new TXsdElementsList(kept.GetRoot(), QStringLiteral("Wiersze"));
  keptRows->FNoWrapper = true;
  std::vector<int> keptNumbers;
  {
    TTestStructure dropped;
    dropped.Initialize();
    auto* droppedRows = new TXsdElementsList(dropped.GetRoot(), QStringLiteral("Wiersze"));
    std::vector<TXsdElement*> made;
    for (int i = 1; i <= Rows; ++i) {
      addRow(keptRows, i);
      made.push_back(addRow(droppedRows, -i));
      if (i % 2 == 0)
        droppedRows->Remove(made[size_t(i) - 2]);
    }
    for (int i = 1; i <= Rows; ++i)
      keptNumbers.push_back(i);
    EXPECT_EQ(droppedRows->GetItemCount(), Rows / 2);
  }
  for (int i = Rows + 1; i <= 2 * Rows; ++i) {
    addRow(keptRows, i);
    keptNumbers.push_back(i);
  }
  EXPECT_EQ(kept.CheckValues(), true);
  EXPECT_EQ(WrittenLines(*kept.GetRoot()), expected(keptNumbers));
}

// Each type writes its value straight into the line; what goes into the file
// must be the value's text, escaped as every text is, on every road: numbers
// with and without fixed decimals, dates in their format (also one with
// literal text to escape), texts with markup and letters beyond ASCII.
TEST(XsdLargeTreeTest, WrittenValueIsItsEscapedText)
{
  const struct {
    quint32 Code;
    const char* Text; // set by SetText; null: left as made
    const char* Format; // a date format replacing the type's
  } rows[] = {
      {3, "1234.5", nullptr},  {3, "-0.001", nullptr},  {3, "100000000000000000000", nullptr},
      {134, "-5", nullptr},    {134, "0.125", nullptr}, {134, "99999999999999.99", nullptr},
      {6, "-42", nullptr},     {7, "6000000000", nullptr}, {8, "255", nullptr},
      {4, "2019-01-31", nullptr}, {5, "2019-01-31T10:20:30", nullptr},
      {4, "2019-01-31", "dd'<&>'mm' ł 'yyyy"}, {4, nullptr, nullptr},
      {9, "true", nullptr},    {1, "A & B <C> \"q\" 'a'", nullptr}, {2, "Łódź\r\nlinia", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.Code << " " << (row.Text ? row.Text : "(made)"));
    TTestStructure s;
    TXsdValue* value = nullptr;
    s.Build = [&](TXsdDocument& root) {
      value = (new TXsdElement(&root, QStringLiteral("V"), row.Code))->GetValue();
    };
    s.Initialize();
    ASSERT_NE(value, nullptr);
    if (row.Format)
      value->EditFacets().FFormat = QString::fromUtf8(row.Format);
    if (row.Text)
      value->SetText(QString::fromUtf8(row.Text));
    std::string escaped;
    XmlText::AppendValue(escaped, value->GetText());
    const QList<QByteArray> lines = WrittenLines(*s.GetRoot());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2], "<V>" + QByteArray::fromStdString(escaped) + "</V>");
  }
}

// Private facets (a binding narrowing one element) are made and dropped with
// their values over a program's life; a value keeps its own facets and its
// owner all the while, and the type's facets stay as they were.
TEST(XsdLargeTreeTest, PrivateFacetsComeAndGo)
{
  TTestStructure s;
  TXsdElement* element = nullptr;
  s.Build = [&](TXsdDocument& root) { element = new TXsdElement(&root, QStringLiteral("T"), 1); };
  s.Initialize();
  TXsdValue* kept = element->GetValue();
  kept->EditFacets().FMaxLength = 3;
  for (int i = 0; i < 70000; ++i) {
    TXsdToken narrowed(nullptr);
    narrowed.EditFacets().FMaxLength = 1 + i % 7;
    ASSERT_EQ(narrowed.Facets().FMaxLength, 1 + i % 7);
  }
  EXPECT_EQ(kept->GetOwner(), element);
  EXPECT_EQ(kept->Facets().FMaxLength, 3);
  EXPECT_EQ(TXsdToken::TypeFacets().FMaxLength, 255);
  kept->SetText(QStringLiteral("abcdef"));
  EXPECT_EQ(kept->GetText(), "abc");
}
