#include "printing/TableScript.h"

#include "platform/Plandor.h"
#include "printing/DocPreprocessorBase.h"
#include "printing/PrinterService.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Whether the text passes the markup's escaping unchanged: no character to
// escape or drop, no surrogate (an unpaired one is dropped).
bool PlainForMarkup(const QString& text)
{
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c < 0x20 || c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'' || (c >= 0xD800 && c <= 0xDFFF) ||
        c >= 0xFFFE)
      return false;
  }
  return true;
}

// Most cells of a table are plain: they are shared as they are, without the
// escaping's copies.
QString Esc(const QString& text) { return PlainForMarkup(text) ? text : QString::fromUtf8(StrForRender(text)); }

QString AlignWord(quint32 align)
{
  static const char* const words[] = {"left", "center", "right"};
  return align < 3 ? QLatin1String(words[align]) : QString();
}

int Percent(double width) { return int(std::floor(width * 100)); }

// The markup's column widths in whole percents of the table. Widths that add
// up to less than the whole table are scaled up to it, so the table's frame
// ends at its last column; when they make up the whole table, the percents
// the whole ones leave go one each to the columns that lost the most to the
// rounding (the later one of equal losses), so the rounding leaves no strip
// and no column ends up wider than its share by more than one percent.
// Widths that add up to more are left to the renderer, which scales them
// down.
std::vector<int> MarkupPercents(const TTableScriptColWidths& widths, int count)
{
  std::vector<double> shares(widths.begin(), widths.begin() + count);
  double sum = 0;
  for (double share : shares)
    sum += share;
  if (sum < 1.0)
    Plnd_NormalizeDoublePrecisionSet(shares.data(), unsigned(count), 1.0);
  std::vector<int> percents;
  int taken = 0;
  for (double share : shares) {
    percents.push_back(Percent(share));
    taken += percents.back();
  }
  if (sum <= 1.0 + 1e-9 && count > 0) {
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c)
      order[static_cast<std::size_t>(c)] = c;
    const auto lost = [&](int c) { return shares[std::size_t(c)] * 100 - percents[std::size_t(c)]; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return lost(a) > lost(b) + 1e-9 || (std::abs(lost(a) - lost(b)) <= 1e-9 && a > b);
    });
    for (int i = 0; taken < 100; ++i, ++taken)
      ++percents[std::size_t(order[std::size_t(i) % order.size()])];
  }
  return percents;
}

// A header or footer: a page field for a token, else the text itself.
QString PageFurniture(const QString& text, qint32 left, qint32 top, quint32 align)
{
  static const char* const tokens[] = {"pagenum", "pagecount", "date", "time", "datetime"};
  for (const char* token : tokens) {
    if (text == QLatin1Char('#') + QLatin1String(token) + QLatin1Char('#'))
      return QStringLiteral("<textfield position=\"absolute\" filltype=\"%1\" left=\"%2mm\" top=\"%3mm\" "
                            "textalign=\"%4\" />")
          .arg(QLatin1String(token))
          .arg(left)
          .arg(top)
          .arg(AlignWord(align));
  }
  return QStringLiteral("<text position=\"absolute\" left=\"%1mm\" top=\"%2mm\" textalign=\"%3\">")
             .arg(left)
             .arg(top)
             .arg(AlignWord(align)) +
         text + QStringLiteral("</text>");
}

struct TTable {
  const TTableScriptParams& P;  // escaped copy
  QStringList& Out;
  int Rows = 0;
  bool BoldRow(int r) const { return (r == 0 && P.HasHeadingRow) || (r == Rows - 1 && P.HasSummary); }
  const QString& Cell(int r, int c) const { return P.Fields->at(r * int(P.ColCount) + c); }
  // Room for the lines of row r: its cells and the markup around each.
  qsizetype RowRoom(int r, qsizetype perCell) const
  {
    qsizetype room = 32;
    for (quint32 c = 0; c < P.ColCount; ++c)
      room += Cell(r, int(c)).size() + perCell;
    return room;
  }
};

// The lines of one table row gathered in one text, CR LF between them: the
// document reads the same once its texts are joined (every reader and writer
// of the output ends or joins its texts with CR LF), and a table of a
// million cells takes as many texts as it has rows, not a million.
class TRowLines {
public:
  explicit TRowLines(qsizetype room) { FText.reserve(room); }
  // The next line, to be appended to.
  QString& Next()
  {
    if (!FText.isEmpty())
      FText.append(QLatin1String("\r\n"));
    return FText;
  }
  QString Take() { return std::move(FText); }

private:
  QString FText;
};

void WriteMarkup(const TTable& t, const QString& title, const QString& subtitle, const QString& header,
                 const QString& footer)
{
  const TTableScriptParams& p = t.P;
  QStringList& out = t.Out;
  out << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << QStringLiteral("<document>")
      << QStringLiteral("<head><title>") + title + QStringLiteral("</title></head>");
  out << QStringLiteral("<page autodimensions=\"off\" adjustpadding=\"on\" fontface=\"") + Esc(p.FontName) +
             QStringLiteral("\" fontsize=\"%1pt\" width=\"%2mm\" height=\"%3mm\" padding-left=\"%4mm\" "
                            "padding-top=\"%5mm\" padding-right=\"%6mm\" padding-bottom=\"%7mm\"/>")
                 .arg(p.FontSize)
                 .arg(p.PageWidth)
                 .arg(p.PageHeight)
                 .arg(p.PageMargins.Left)
                 .arg(p.PageMargins.Top)
                 .arg(p.PageMargins.Right)
                 .arg(p.PageMargins.Bottom);
  out << QStringLiteral("<body>");
  if (!header.isEmpty())
    out << PageFurniture(header, p.HeaderLeft, p.HeaderTop, p.HeaderAlign);
  if (!footer.isEmpty())
    out << PageFurniture(footer, p.FooterLeft, p.FooterTop, p.FooterAlign);
  if (!title.isEmpty())
    out << QStringLiteral("<p fontbold=\"on\" textalign=\"center\">") + title + QStringLiteral("</p>");
  if (!subtitle.isEmpty())
    out << QStringLiteral("<p textalign=\"center\">") + subtitle + QStringLiteral("</p>");
  const QString border = QString::number(p.BorderWidth, 'f', 2) + QStringLiteral("mm");
  out << QStringLiteral("<table transparent=\"on\" cellpadding=\"2pt\" border-right=\"%1\" border-top=\"%1\" "
                        "cellborder-bottom=\"%1\" cellborder-left=\"%1\"><columns>")
             .arg(border);
  const std::vector<int> percents = MarkupPercents(p.ColWidths, int(p.ColCount));
  for (quint32 c = 0; c < p.ColCount; ++c)
    out << QStringLiteral("<col width=\"%1%\" textalign=\"%2\" />").arg(percents[c]).arg(AlignWord(p.ColAligns[c]));
  out << QStringLiteral("</columns>");
  for (int r = 0; r < t.Rows; ++r) {
    TRowLines row(t.RowRoom(r, 32));
    row.Next().append(QLatin1String("<trow>"));
    const QLatin1String open(t.BoldRow(r) ? "<tcell fontbold=\"on\">" : "<tcell >");
    for (quint32 c = 0; c < p.ColCount; ++c)
      row.Next().append(open).append(t.Cell(r, int(c))).append(QLatin1String("</tcell>"));
    row.Next().append(QLatin1String("</trow>"));
    out << row.Take();
  }
  out << QStringLiteral("</table>") << QStringLiteral("</body></document>");
}

void WriteHtml(const TTable& t, const QString& title, const QString& subtitle)
{
  const TTableScriptParams& p = t.P;
  QStringList& out = t.Out;
  out << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>")
      << QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                        "\"DTD/xhtml1-transitional.dtd\">")
      << QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pl\" lang=\"pl\">")
      << QStringLiteral("<head>")
      << QStringLiteral("<meta http-equiv=\"Content-type\" content=\"text/html; charset=utf-8\" />")
      << QStringLiteral("<title>") + title + QStringLiteral("</title>") << QStringLiteral("</head>")
      << QStringLiteral("<body>");
  out << QStringLiteral("<span style=\"font-family:") + Esc(p.FontName) +
             QStringLiteral(";font-size:%1pt\">").arg(p.FontSize);
  if (!title.isEmpty())
    out << QStringLiteral("<p style=\"font-weight:bold;text-align:center\">") + title + QStringLiteral("</p>");
  if (!subtitle.isEmpty())
    out << QStringLiteral("<p style=\"text-align:center\">") + subtitle + QStringLiteral("</p>");
  out << QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"1\" cellpadding=\"1\">");
  for (int r = 0; r < t.Rows; ++r) {
    TRowLines row(t.RowRoom(r, 72));
    row.Next().append(QLatin1String("<tr style=\"vertical-align:top\">"));
    const QLatin1String bold(t.BoldRow(r) ? "font-weight:bold" : "");
    for (quint32 c = 0; c < p.ColCount; ++c) {
      static const char* const aligns[] = {"left", "center", "right"};
      QString& line = row.Next();
      line.append(QLatin1String("<td style=\"")).append(bold).append(QLatin1String(";text-align:"));
      line.append(QLatin1String(p.ColAligns[c] < 3 ? aligns[p.ColAligns[c]] : "left")).append(QLatin1Char(';'));
      if (r == 0)
        line.append(QStringLiteral("width:%1%").arg(Percent(p.ColWidths[c])));
      line.append(QLatin1String("\" >")).append(t.Cell(r, int(c))).append(QLatin1String("</td>"));
    }
    row.Next().append(QLatin1String("</tr>"));
    out << row.Take();
  }
  out << QStringLiteral("</table>") << QStringLiteral("</span></body></html>");
}

// The worksheet name: the characters a sheet name may not hold become "_",
// then at most 31 characters (never half a surrogate pair) without the
// blanks the cut leaves at the end, then escaped.
QString SheetName(const QString& title)
{
  QString name = title;
  for (QChar& ch : name) {
    if (QStringLiteral("/?*[]:\\").contains(ch))
      ch = QLatin1Char('_');
  }
  qsizetype cut = 0;
  int characters = 0;
  while (cut < name.size() && characters < 31) {
    cut += (name.at(cut).isHighSurrogate() && cut + 1 < name.size()) ? 2 : 1;
    ++characters;
  }
  while (cut > 0 && name.at(cut - 1).isSpace())
    --cut;
  return Esc(name.left(cut));
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Whether the text is a number as the spreadsheet reads one: an optional
// "-", digits, optionally "." and digits, optionally an exponent.
bool IsPlainNumber(QStringView text)
{
  qsizetype i = 0;
  const qsizetype n = text.size();
  const auto digits = [&] {
    const qsizetype start = i;
    while (i < n && IsDigit(text[i]))
      ++i;
    return i > start;
  };
  if (i < n && text[i] == u'-')
    ++i;
  if (!digits())
    return false;
  if (i < n && text[i] == u'.') {
    ++i;
    if (!digits())
      return false;
  }
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
      ++i;
    if (!digits())
      return false;
  }
  return i == n;
}

// Whether the text is a date and time as the spreadsheet reads one:
// yyyy-mm-ddThh:nn:ss, optionally with a fraction of a second.
bool IsSpreadsheetDateTime(QStringView text)
{
  static const char pattern[] = "9999-99-99T99:99:99";
  constexpr qsizetype length = sizeof pattern - 1;
  if (text.size() < length)
    return false;
  for (qsizetype i = 0; i < length; ++i) {
    if (pattern[i] == '9' ? !IsDigit(text[i]) : text[i] != QLatin1Char(pattern[i]))
      return false;
  }
  if (text.size() == length)
    return true;
  return text[length] == u'.' && text.size() > length + 1 && IsPlainNumber(text.mid(length + 1));
}

// An empty text or the zero date-time (1899-12-30 at midnight) means no date.
bool IsNoDate(const QString& cell)
{
  return cell.isEmpty() || cell.startsWith(QLatin1String("1899-12-30T00:00:00"));
}

// How a cell of a column of the type given is written, as its text allows:
// a text that is not what the column's type promises (a word in a number
// column, a date as the list shows it) stays a String, so the spreadsheet
// never reads it as a number it is not. Empty: a number, boolean or date
// column's empty text and the zero date are written as an empty cell.
struct TSpreadsheetCell {
  bool Empty = false;
  QLatin1String DataType{"String"};
  QLatin1String Style;
  // A boolean column's integer text, as 0 or 1.
  QLatin1String Boolean;
};

TSpreadsheetCell SpreadsheetCell(quint32 type, const QString& cell)
{
  TSpreadsheetCell result;
  if (type == 1) {
    result.Empty = cell.isEmpty();
    if (IsPlainNumber(cell) && !cell.contains(u'.') && !cell.contains(u'e') && !cell.contains(u'E')) {
      result.DataType = QLatin1String("Boolean");
      const bool zero = std::all_of(cell.begin(), cell.end(), [](QChar c) { return c == u'0' || c == u'-'; });
      result.Boolean = QLatin1String(zero ? "0" : "1");
    }
  } else if (type >= 2 && type <= 5) {
    result.Empty = cell.isEmpty();
    if (IsPlainNumber(cell))
      result.DataType = QLatin1String("Number");
  } else if (type >= 7 && type <= 9) {
    result.Empty = IsNoDate(cell);
    if (IsSpreadsheetDateTime(cell)) {
      static const char* const dateStyles[] = {" ss:StyleID=\"GeneralDateStr\"", " ss:StyleID=\"LongDateStr\"",
                                               " ss:StyleID=\"LongTimeStr\""};
      result.DataType = QLatin1String("DateTime");
      result.Style = QLatin1String(dateStyles[type - 7]);
    }
  }
  return result;
}

void WriteSpreadsheet(const TTable& t, const QString& rawTitle)
{
  const TTableScriptParams& p = t.P;
  QStringList& out = t.Out;
  out << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
      << QStringLiteral("<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"")
      << QStringLiteral(" xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"")
      << QStringLiteral(" xmlns:x=\"urn:schemas-microsoft-com:office:excel\"")
      << QStringLiteral(" xmlns:html=\"http://www.w3.org/TR/REC-html40\">");
  out << QStringLiteral("<Styles>");
  const char* const styles[][3] = {{"hdr\" ss:Name=\"Header", "<Font ss:Bold=\"1\"/>", nullptr},
                                   {"LongDateStr", "<NumberFormat ss:Format=\"Long Date\"/>", nullptr},
                                   {"LongTimeStr", "<NumberFormat ss:Format=\"Long Time\"/>", nullptr},
                                   {"GeneralDateStr", "<NumberFormat ss:Format=\"General Date\"/>", nullptr}};
  for (const auto& style : styles)
    out << QStringLiteral("<Style ss:ID=\"%1\">").arg(QLatin1String(style[0])) << QLatin1String(style[1])
        << QStringLiteral("</Style>");
  out << QStringLiteral("</Styles>");
  out << QStringLiteral("<Worksheet ss:Name=\"") + SheetName(rawTitle) + QStringLiteral("\">")
      << QStringLiteral("<Table>");
  for (quint32 c = 0; c < p.ColCount; ++c)
    out << QStringLiteral("<Column ss:Index=\"%1\" ss:AutoFitWidth=\"0\" ss:Width=\"110\"/>").arg(c + 2);
  for (int r = 0; r < t.Rows; ++r) {
    const bool heading = r == 0 && p.HasHeadingRow;
    TRowLines row(t.RowRoom(r, 64));
    row.Next().append(heading ? QLatin1String("<Row ss:StyleID=\"hdr\">") : QLatin1String("<Row>"));
    for (quint32 c = 0; c < p.ColCount; ++c) {
      const quint32 type = heading || c >= quint32(p.ColTypes.size()) ? 0 : p.ColTypes[c];
      const QString& cell = t.Cell(r, int(c));
      const TSpreadsheetCell kind = SpreadsheetCell(type, cell);
      QString& line = row.Next();
      if (kind.Empty) {
        line.append(QLatin1String("<Cell/>"));
        continue;
      }
      line.append(QLatin1String("<Cell ")).append(kind.Style).append(QLatin1String("><Data ss:Type=\""));
      line.append(kind.DataType).append(QLatin1String("\">"));
      if (kind.Boolean.isEmpty())
        line.append(cell);
      else
        line.append(kind.Boolean);
      line.append(QLatin1String("</Data></Cell>"));
    }
    row.Next().append(QLatin1String("</Row>"));
    out << row.Take();
  }
  out << QStringLiteral("</Table></Worksheet></Workbook>");
}

}  // namespace

void InitTableScriptParams(TTableScriptParams& params)
{
  // A table is printed in the chosen orientation, not the last printout's.
  Printer().UseChosenOrientation();
  params.HasHeadingRow = true;
  params.HasSummary = false;
  params.FontName = QStringLiteral("Arial");
  params.FontSize = 10;
  double width = 0;
  double height = 0;
  GetPrintablePageDimensionsMm(width, height);
  params.PageWidth = qint32(std::floor(width + 0.5));
  params.PageHeight = qint32(std::floor(height + 0.5));
  params.BorderWidth = 0.1;
  params.PageMargins = TTableScriptMargins{20, 20, 20, 20};
  params.HeaderLeft = 0;
  params.HeaderTop = 10;
  params.HeaderAlign = 1;
  params.FooterLeft = 0;
  params.FooterTop = -10;
  params.FooterAlign = 1;
}

bool MakeTableScript(const TTableScriptParams& params)
{
  if (params.ColCount == 0 || !params.Fields || !params.Output ||
      params.Fields->size() % qsizetype(params.ColCount) != 0)
    return false;
  TTableScriptParams p = params;
  const int count = int(p.ColCount);
  if (p.ColWidths.size() < count)
    p.ColWidths = TTableScriptColWidths(count, 1.0);
  for (double& width : p.ColWidths) {
    if (width <= 0)
      width = 1.0;
  }
  if (p.OutputForm == tsHTML)
    Plnd_NormalizeDoublePrecisionSet(p.ColWidths.data(), unsigned(count), 1.0);
  if (p.ColAligns.size() < count)
    p.ColAligns = TTableScriptColAligns(count, 0);
  for (QString& cell : *p.Fields)
    cell = Esc(cell);
  const QString title = Esc(p.Title);
  const TTable table{p, *p.Output, int(p.Fields->size() / count)};
  // A text a row, the head and tail besides.
  p.Output->reserve(p.Output->size() + qsizetype(table.Rows) + count + 64);
  switch (p.OutputForm) {
  case tsHTML:
    WriteHtml(table, title, Esc(p.Subtitle));
    break;
  case tsXLS:
    WriteSpreadsheet(table, p.Title);
    break;
  case tsFolivar:
  case tsPDF:
    WriteMarkup(table, title, Esc(p.Subtitle), Esc(p.Header), Esc(p.Footer));
    break;
  }
  return true;
}
