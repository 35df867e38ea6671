/*
 * Builds the printout markup of one ledger month in two passes over the same row writers. Make
 * first writes all printable entries as one table while Measuring is set, and MeasureProbe lays
 * that table out and fills ItemDimensions, HeaderHeight, SummaryHeight and PageContentHeight.
 * PageStarts turns those heights into page breaks, Make picks an amount style for each page, and
 * GeneratePages writes the final blocks. The passes are tied together by row names: the prefixes
 * "hdr", "item" and "summary" written by the generators are what MeasureNode looks for, so both
 * sides must change together.
 */
#include "printing/BookMonthScript.h"

#include "foundation/DisplayTexts.h"
#include "foundation/MySettings.h"
#include "foundation/NumberParsing.h"
#include "foundation/TextLookup.h"
#include "gui/ledger/CompanyPrintoutTitle.h"
#include "gui/ledger/StockTakingRowText.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "platform/Folivar.h"
#include "printing/PrinterService.h"
#include "printing/PrintoutText.h"

#include <cmath>
#include <span>

using namespace Zkdataspace;

namespace {

const QByteArray MonthSection = "BOOKMONTHSCRIPT";

QString MonthText(const char* key) { return TextLookup().GetText(MonthSection, key); }
QString MonthEsc(const QString& text) { return QString::fromUtf8(StrForRender(text)); }
QString Amount(Currency value) { return MonthEsc(QString::fromUtf8(CurrToDisplayStr(value, 2, true, false))); }

// A text cell: the text centred vertically in the cell.
QString Cell(const QString& escaped, const char* attributes = "")
{
  // The attributes are glued straight onto the tag name, so a non-empty value has to begin with a
  // space. The text must already be escaped, because it goes into the markup as it is.
  return QStringLiteral("<tcell") + QLatin1String(attributes) + QStringLiteral("><text valign=\"middle\">") + escaped +
         QStringLiteral("</text></tcell>");
}

QString HeadCell(const char* key, const char* attributes) { return Cell(MonthEsc(MonthText(key)), attributes); }

// The ledger columns 7 to 14 in table order, then column 16.
const unsigned SumKinds[] = {ColumnKind::Sales,         ColumnKind::OtherRevenues,  ColumnKind::TotalRevenues,
                             ColumnKind::GoodsPurchase, ColumnKind::PurchaseSideCosts, ColumnKind::Wages,
                             ColumnKind::OtherExpenses, ColumnKind::TotalExpenses};

bool ProbePageBreakProc(PAGEBREAKPARAMS&) { return true; }

// The renderer object of the probe, released on every way out.
class TRenderObject {
public:
  TRenderObject() : FObject(Folivar_CreateObject()) {}
  ~TRenderObject() { Folivar_FreeObject(FObject); }
  // Copying is ruled out because two holders of one id would free the same renderer object twice.
  TRenderObject(const TRenderObject&) = delete;
  TRenderObject& operator=(const TRenderObject&) = delete;
  TFolivarObject Id() const { return FObject; }

private:
  TFolivarObject FObject;
};

// A property that is not found, or whose value cannot be read, gives an empty result. The value is
// taken up to the first zero byte of the buffer.
QByteArray PropertyValue(TFolivarObject object, TFolivarNode node, const char* name)
{
  const qint32 index = Folivar_FindPropertyIndex(object, node, name);
  char buffer[255] = {};
  if (index < 0 || !Folivar_GetPropertyValue(object, node, index, buffer, sizeof buffer))
    return QByteArray();
  return QByteArray(buffer);
}

qint32 IntValue(TFolivarObject object, TFolivarNode node, const char* name)
{
  return SafeStrToInt(QString::fromLatin1(PropertyValue(object, node, name)));
}

}  // namespace

TBookMonthScript::TBookMonthScript() = default;

QString BookMonthTitle(const TBookMonth& month)
{
  const TBook* book = month.GetBook();
  // MonthNo counts from 1 and the list from 0, so month 1 takes item 0. A month without a book, or
  // a book without a company, still gets a title, with those parts left empty.
  const QString monthName = TextLookup().GetListItem("NUMBERS", "Months", qint32(month.MonthNo) - 1);
  return CompanyPrintoutTitle(
      PrintoutText(MonthSection, "Title", {monthName, book ? QString::number(qint32(book->Year)) : QString()}),
      book && book->Company ? book->Company->GetTaxpayerName() : QString(),
      book && book->Company ? book->Company->VatId.AsString() : QString());
}

// From rules version 2 on, the table has 18 columns instead of 16, with the research costs taking
// two of them. The headings, entry rows, sum rows and amount width all ask here, so they agree on
// the column count.
bool TBookMonthScript::Layout2() const { return Month && Month->GetRulesVersion() >= 2; }

void TBookMonthScript::LoadPageLayout(const TMySettings& settings) { FPageLayout->Assign(settings.BookLayout()); }

// Starts the style sheet afresh, which also drops any amount classes added by AmountClass. It
// therefore has to run before AmountClass in each pass, and Make calls it once for the probe and
// once for the real document.
void TBookMonthScript::GenerateStyles()
{
  FStyles.clear();
  // The table draws only its top and right edges and each cell its bottom and left ones, so
  // neighbouring cells do not draw the same line twice. The cell padding of 0.15ln is counted
  // again in AmountClass and must stay equal there.
  FStyles << QStringLiteral("<class name=\"table\" border-top=\"0.1mm\" border-right=\"0.1mm\" />")
          << QStringLiteral("<class name=\"tcell\" border-bottom=\"0.1mm\" border-left=\"0.1mm\" padding=\"0.15ln\" />");
}

void TBookMonthScript::GenerateColumnHeaders()
{
  // The nine right-aligned columns after the description are ledger columns 7 to 15. Their widths,
  // 5.75% in the first layout and 5.0% in the second, are repeated in AmountClass, as is the 5.0%
  // of the research value; a width changed only here would make amounts wrap or shrink needlessly.
  struct TCol { const char* Width; const char* Align; };
  static const TCol layout1[] = {{"2.5%", "center"}, {"6.5%", "center"}, {"6.5%", "center"}, {"8.5%", "left"},
                                 {"10.0%", "left"},  {"6.5%", "left"},   {"5.75%", "right"}, {"5.75%", "right"},
                                 {"5.75%", "right"}, {"5.75%", "right"}, {"5.75%", "right"}, {"5.75%", "right"},
                                 {"5.75%", "right"}, {"5.75%", "right"}, {"5.75%", "right"}, {"7.5%", "left"}};
  static const TCol layout2[] = {{"2.0%", "center"}, {"6.0%", "center"}, {"6.0%", "center"}, {"7.50%", "left"},
                                 {"8.75%", "left"},  {"7.75%", "left"},  {"5.0%", "right"},  {"5.0%", "right"},
                                 {"5.0%", "right"},  {"5.0%", "right"},  {"5.0%", "right"},  {"5.0%", "right"},
                                 {"5.0%", "right"},  {"5.0%", "right"},  {"5.0%", "right"},  {"6.0%", "left"},
                                 {"5.0%", "right"},  {"6.0%", "left"}};
  const bool wide = Layout2();
  QString open = QStringLiteral("<table transparent=\"on\"><columns>");
  for (const TCol& col : wide ? std::span<const TCol>(layout2) : std::span<const TCol>(layout1))
    open += QStringLiteral("<col width=\"%1\" textalign=\"%2\" />").arg(QLatin1String(col.Width), QLatin1String(col.Align));
  FOutput->append(open + QStringLiteral("</columns>"));

  const char* const center = " textalign=\"center\"";
  QString rows = QStringLiteral("<trow name=\"hdr1\">") + HeadCell("HdrNo", " rowspan=\"2\"") +
                 HeadCell("HdrDate", " rowspan=\"2\"") + HeadCell("HdrDocumentNo", " rowspan=\"2\"") +
                 HeadCell("HdrCustomer", " colspan=\"2\" textalign=\"center\"") +
                 HeadCell("HdrDescription", " rowspan=\"2\" textalign=\"center\"") +
                 HeadCell("HdrRevenues", " colspan=\"3\" textalign=\"center\"") +
                 HeadCell("HdrGoodsPurchase", " rowspan=\"2\" textalign=\"center\"") +
                 HeadCell("HdrSideCosts", " rowspan=\"2\" textalign=\"center\"") +
                 HeadCell("HdrExpenses", " colspan=\"4\" textalign=\"center\"");
  if (wide)
    rows += HeadCell("HdrResearch", " colspan=\"2\" textalign=\"center\"");
  rows += HeadCell("HdrRemarks", " rowspan=\"2\" textalign=\"center\"") + QStringLiteral("</trow><trow name=\"hdr2\">");
  for (const char* key : {"HdrCustomerName", "HdrCustomerAddress", "HdrSales", "HdrOtherRevenues", "HdrTotalRevenues",
                          "HdrWages", "HdrOtherExpenses", "HdrTotalExpenses"})
    rows += HeadCell(key, center);
  // The empty cell is the fourth one under the expenses heading, above ledger column 15, which has
  // no caption of its own.
  rows += QStringLiteral("<tcell />");
  if (wide)
    rows += HeadCell("HdrCostDescription", center) + HeadCell("HdrCostValue", center);
  rows += QStringLiteral("</trow><trow name=\"hdr3\"><tcell>1</tcell><tcell>2</tcell><tcell>3</tcell>");
  for (int column = 4; column <= 15; ++column)
    rows += QStringLiteral("<tcell textalign=\"center\">%1</tcell>").arg(column);
  // In the wide layout, ledger column 16 covers both research columns, description and value, so
  // the remarks become column 17 although they are the eighteenth table column.
  rows += wide ? QStringLiteral("<tcell textalign=\"center\" colspan=\"2\">16</tcell><tcell textalign=\"center\">17</tcell>")
               : QStringLiteral("<tcell textalign=\"center\">16</tcell>");
  FOutput->append(rows + QStringLiteral("</trow>"));
}

// Writes one entry as a table row. The probe passes the entry's index in Items plus one as the row
// number, from which MeasureNode finds the entry again; the final pages pass 0, since their row
// names are not read back. Zero amounts are left blank, and an entry without a customer gets empty
// name and address cells.
void TBookMonthScript::GenerateItemRow(TBookItem& entry, quint32 rowNumber)
{
  auto amount = [this](Currency value) { return value.IsZero() ? Cell(QString()) : AmountCell(Amount(value)); };
  QString row = QStringLiteral("<trow name=\"item%1\">").arg(rowNumber) + Cell(QString::number(qint32(entry.ItemPos))) +
                Cell(MonthEsc(DateToDisplayStr(entry.EventDate, false))) + Cell(MonthEsc(entry.DocumentSeqNo.AsString())) +
                Cell(MonthEsc(entry.Customer ? entry.Customer->Name.AsString() : QString())) +
                Cell(MonthEsc(entry.Customer ? entry.Customer->Address.AsString() : QString())) +
                Cell(MonthEsc(entry.EventDescription.AsString()));
  const TBookRowAmounts amounts = entry.GetRowAmounts();
  if (amounts.StockTaking) {
    // Across columns 7 to 15, so that no column shows a value its sums leave out.
    row += Cell(MonthEsc(StockTakingRowText(entry)), " colspan=\"9\" textalign=\"center\"");
  } else {
    // Column kinds count from 1 while Columns is indexed from 0, hence the minus one. The eight
    // kinds and the free column fill the same nine cells that the stock-taking text spans.
    for (unsigned kind : SumKinds)
      row += amount(amounts.Columns[kind - 1]);
    row += amount(amounts.FreeColumn);
  }
  if (Layout2())
    row += Cell(MonthEsc(entry.ResearchDescription.AsString())) +
           (amounts.StockTaking ? Cell(QString()) : amount(amounts.Columns[ColumnKind::ResearchCosts - 1]));
  row += Cell(MonthEsc(entry.Remarks.AsString()));
  FOutput->append(row + QStringLiteral("</trow>"));
}

// Works out the three sum rows in one of three ways. While Measuring, the whole month counts as
// one page, whatever entries are passed. Without entries the page sum is zero and the carried sum
// equals the year's. Otherwise the sums come from the running totals at the first and last
// entries. In all three cases page plus carried gives the year to date.
TBookMonthScript::TSummaryValues TBookMonthScript::SummaryValues(TBookItem* first, TBookItem* last)
{
  // Only sums of real pages are kept. Make asks for them when choosing the amount size and
  // GenerateSummaryRows asks again when writing the page, so the second request is answered from
  // the map.
  const bool page = !Measuring && first && last;
  if (page) {
    if (const auto known = FPageSums.find({first, last}); known != FPageSums.end())
      return known->second;
  }
  // The order matters: GenerateSummaryRows reads the values by position, 0 to 7 for these kinds
  // and 8 for the research costs.
  std::vector<unsigned> kinds(std::begin(SumKinds), std::end(SumKinds));
  if (Layout2())
    kinds.push_back(ColumnKind::ResearchCosts);
  TSummaryValues values;
  for (unsigned kind : kinds) {
    const Currency monthValue = Month->GetColumnValue(kind);
    const Currency monthToDate = Month->GetColumnValueToDate(kind);
    if (Measuring) {
      values.Page.push_back(monthValue);
      values.Carried.push_back(monthToDate - monthValue);
      values.Year.push_back(monthToDate);
    } else if (!first || !last) {
      values.Page.push_back(Currency());
      values.Carried.push_back(monthToDate);
      values.Year.push_back(monthToDate);
    } else {
      // The running total at the first entry already includes that entry, so its own amount is
      // added back to the page and taken off the carried sum. With totals of 1000 at the first
      // entry, 1500 at the last and 100 on the first, the page is 1500 - 1000 + 100 = 600, carried
      // 900, year 1500. An entry that does not count in totals contributes zero here, or the page
      // would gain an amount the running total never held.
      const Currency c = first->CountsInTotals() ? first->GetColumnValue(kind) : Currency();
      const Currency firstToDate = first->GetColumnTotalToDate(kind);
      const Currency lastToDate = last->GetColumnTotalToDate(kind);
      values.Page.push_back(lastToDate - firstToDate + c);
      values.Carried.push_back(firstToDate - c);
      values.Year.push_back(lastToDate);
    }
  }
  if (page)
    FPageSums.emplace(std::make_pair(first, last), values);
  return values;
}

void TBookMonthScript::GenerateSummaryRows(TBookItem* first, TBookItem* last)
{
  const bool wide = Layout2();
  const TSummaryValues values = SummaryValues(first, last);
  const char* const labels[] = {"SumPage", "SumCarried", "SumYear"};
  const std::vector<Currency>* rows[] = {&values.Page, &values.Carried, &values.Year};
  for (int i = 0; i < 3; ++i) {
    QString row = QStringLiteral("<trow name=\"summary%1\" height=\"2ln\">").arg(i + 1) +
                  QStringLiteral("<tcell colspan=\"5\" border-bottom=\"0mm\" border-left=\"0mm\" />") +
                  Cell(MonthEsc(MonthText(labels[i])));
    for (size_t k = 0; k < 8; ++k)
      row += AmountCell(Amount((*rows[i])[k]));
    // These two cells are ledger column 15, which has no sum, and the next one: the remarks in the
    // narrow layout, the research description in the wide one. The wide layout then adds the
    // research sum and an empty remarks cell, which makes 16 or 18 columns in all.
    row += QStringLiteral("<tcell /><tcell />");
    if (wide)
      row += AmountCell(Amount((*rows[i])[8])) + QStringLiteral("<tcell />");
    FOutput->append(row + QStringLiteral("</trow>"));
  }
}

// Collects only what GenerateItemRow puts into amount cells. A stock-taking entry adds nothing, as
// its text spans nine columns, and zeros are skipped because they print blank. A column added to
// the row has to be added here too, or its amounts are not considered when the size is chosen.
void TBookMonthScript::AddAmountTexts(const TBookItem& entry, QStringList& texts) const
{
  const TBookRowAmounts amounts = entry.GetRowAmounts();
  if (amounts.StockTaking)
    return;
  std::vector<Currency> values;
  for (unsigned kind : SumKinds)
    values.push_back(amounts.Columns[kind - 1]);
  values.push_back(amounts.FreeColumn);
  if (Layout2())
    values.push_back(amounts.Columns[ColumnKind::ResearchCosts - 1]);
  for (const Currency& value : values)
    if (!value.IsZero())
      texts << MoneyText(value);
}

// Zeros are kept here, unlike for entries, because the sum rows print them.
void TBookMonthScript::AddAmountTexts(const TSummaryValues& values, QStringList& texts) const
{
  for (const std::vector<Currency>* row : {&values.Page, &values.Carried, &values.Year})
    for (const Currency& value : *row)
      texts << MoneyText(value);
}

// Finds the largest size, in steps of a tenth of a point, at which the widest text fits one amount
// column. It scales the base size by room over width and rounds down: base 8, room 12 and width 15
// give 6.4, so the class is "amounts64" with 6.4pt. An empty text list has width 0 and needs no
// class.
QString TBookMonthScript::AmountClass(const QStringList& texts)
{
  const bool bold = FFontStyles & fsBold;
  const bool italic = FFontStyles & fsItalic;
  auto widest = [&](double size) {
    double width = 0;
    for (const QString& text : texts)
      width = std::max(width, Folivar_TextWidth(FFontName, size, bold, italic, text));
    return width;
  };
  // The room of an amount cell: its column less the cell padding of the
  // "tcell" class on both sides, and a hair for rounding.
  const double base = FBaseFontSize;
  const double textWidth = std::max(0.0, double(FPageWidth) - FMarginLeft - FMarginRight);
  // For example, a sheet 297 mm wide with margins of 10 mm leaves 277 mm of text, so an amount
  // column is 13.85 mm wide in the wide layout and about 15.93 mm in the other.
  const double column = textWidth * (Layout2() ? 5.0 : 5.75) / 100;
  const double padding = 0.15 * Folivar_LineHeight(FFontName, base, bold, italic) * std::max(100u, FInterline) / 100;
  const double room = column - 2 * padding - 0.05;
  const double width = widest(base);
  if (width <= room || room <= 0)
    return QString();
  double size = std::floor(base * room / width * 10) / 10;
  // Text width need not shrink exactly in proportion to the font size, so the estimate is checked
  // by measuring and lowered until it fits. The search ends at about 1 point, where a text may
  // still be too wide.
  while (size > 1 && widest(size) > room)
    size -= 0.1;
  // Rounding to whole tenths removes the drift left by repeatedly subtracting 0.1. Pages that
  // arrive at the same size share one class, which enters the style sheet once.
  const int tenths = std::max(10, int(std::lround(size * 10)));
  const QString name = QStringLiteral("amounts%1").arg(tenths);
  const QString line = QStringLiteral("<class name=\"%1\" fontsize=\"%2.%3pt\" />").arg(name).arg(tenths / 10).arg(tenths % 10);
  if (!FStyles.contains(line))
    FStyles << line;
  return name;
}

QString TBookMonthScript::AmountCell(const QString& escaped) const
{
  if (FAmountClass.isEmpty())
    return Cell(escaped);
  return QStringLiteral("<tcell><text class=\"") + FAmountClass + QStringLiteral("\" valign=\"middle\">") + escaped +
         QStringLiteral("</text></tcell>");
}

// Room for entries is the content height less the headings and sum rows. With 1000, 200 and 100
// that is 700: entries of 300, 300 and 100 leave 400, 100 and then 0, so the third starts a new
// page and the result is 0, 2. An entry of exactly 700 still fits alone, since only a negative
// rest fails. No entries also give an empty result, so callers must check ItemDimensions before
// taking it as a failure.
std::vector<size_t> TBookMonthScript::PageStarts()
{
  // An entry stays on the page while the room left after it is above 0.
  std::vector<size_t> starts;
  qint64 remaining = 0;
  for (size_t i = 0; i < ItemDimensions.size(); ++i) {
    remaining -= ItemDimensions[i].Height;
    if (i == 0 || remaining <= 0) {
      remaining = qint64(PageContentHeight) - HeaderHeight - SummaryHeight - ItemDimensions[i].Height;
      if (remaining < 0) {
        FTooTallEntry = ItemDimensions[i].Item;
        return {};
      }
      starts.push_back(i);
    }
  }
  return starts;
}

void TBookMonthScript::GeneratePages()
{
  if (Measuring) {
    GenerateColumnHeaders();
    // The filter must match the one in Make that collects the amount texts, so that the probe's
    // font size is chosen from the same entries it prints.
    for (int i = 0; i < Month->Items->GetCount(); ++i) {
      TBookItem* entry = Month->Items->GetItem(i);
      if (entry && entry->IsNotDeleted() && entry->IsLedgerEntry())
        GenerateItemRow(*entry, quint32(i + 1));
    }
    GenerateSummaryRows(nullptr, nullptr);
    FOutput->append(QStringLiteral("</table>"));
    return;
  }
  // The running header inside the top margin: the title on the left four
  // fifths of the text width, the page number on the rest.
  const qint64 w = std::max<qint64>(0, qint64(FPageWidth) - qint64(FMarginLeft) - qint64(FMarginRight));
  // Both parts are rounded down, so together they never exceed the text width: 277 gives 221 and
  // 55.
  const qint64 a = qint64(std::floor(double(w) * 0.8));
  const qint64 b = qint64(std::floor(double(w) * 0.2));
  FOutput->append(
      QStringLiteral("<div position=\"absolute\" top=\"0mm\" left=\"%1mm\" width=\"%2mm\" height=\"%3mm\"><text valign=\"bottom\">")
          .arg(FMarginLeft)
          .arg(a)
          .arg(FMarginTop) +
      MonthEsc(FTitle + QStringLiteral("\r\n")) +
      QStringLiteral("</text></div><div position=\"absolute\" top=\"0mm\" left=\"%1mm\" width=\"%2mm\" height=\"%3mm\">"
                     "<textfield valign=\"bottom\" textalign=\"right\" filltype=\"pagenum\" fillpattern=\"")
          .arg(FMarginLeft + a)
          .arg(b)
          .arg(FMarginTop) +
      MonthEsc(MonthText("PageNumber") + QStringLiteral("\r\n")) + QStringLiteral("\"></textfield></div>"));
  const size_t n = ItemDimensions.size();
  const std::vector<size_t> starts = PageStarts();
  if (n > 0 && starts.empty()) {
    FOutput->clear();
    return;
  }
  // A month without entries still gets one page, with headings and sum rows.
  const size_t pages = std::max<size_t>(1, starts.size());
  for (size_t page = 0; page < pages; ++page) {
    const size_t from = n > 0 ? starts[page] : 0;
    // The range excludes its end: with starts 0 and 2 and three entries, the first page holds
    // entries 0 and 1 and the second entry 2. The first and last entries are the key under which
    // SummaryValues kept this page's sums.
    const size_t to = n == 0 ? 0 : page + 1 < starts.size() ? starts[page + 1] : n;
    TBookItem* first = n > 0 ? ItemDimensions[from].Item : nullptr;
    TBookItem* last = n > 0 ? ItemDimensions[to - 1].Item : nullptr;
    // The classes were chosen by Make from the same PageStarts result, so ItemDimensions and the
    // measured heights must not change between the two calls.
    FAmountClass = page < static_cast<size_t>(FPageAmountClasses.size()) ? FPageAmountClasses[qsizetype(page)] : QString();
    FOutput->append(QStringLiteral("<div breakable=\"off\">"));
    GenerateColumnHeaders();
    for (size_t i = from; i < to; ++i)
      GenerateItemRow(*ItemDimensions[i].Item, 0);
    GenerateSummaryRows(first, last);
    FOutput->append(QStringLiteral("</table>"));
    FOutput->append(QStringLiteral("</div>"));
  }
  FAmountClass.clear();
}

// Visits the node and then all its children, so ItemDimensions follows the order of the laid-out
// tree. Heights are added to the totals, which is why MeasureProbe sets them to zero first.
void TBookMonthScript::MeasureNode(quint32 renderObject, quint32 node)
{
  const qint32 type = Folivar_GetNodeType(renderObject, node);
  if (type == ntRow && Folivar_FindPropertyIndex(renderObject, node, "name") >= 0) {
    const QByteArray name = PropertyValue(renderObject, node, "name");
    const qint32 height = IntValue(renderObject, node, "height");
    if (name.startsWith("hdr")) {
      HeaderHeight += height;
    } else if (name.startsWith("item")) {
      // The digits after "item" are the index in Items plus one: "item12" leads to index 11.
      // Numbers below 1 are ignored.
      const qint32 number = SafeStrToInt(QString::fromLatin1(name.mid(4)));
      TBookItem* entry = number >= 1 ? Month->Items->GetItem(number - 1) : nullptr;
      if (entry)
        ItemDimensions.push_back({entry, height});
    } else if (name.startsWith("summary")) {
      SummaryHeight += height;
    }
  } else if (type == ntPage) {
    const qint32 v = IntValue(renderObject, node, "height") - IntValue(renderObject, node, "padding-bottom") -
                     IntValue(renderObject, node, "padding-top");
    if (v > 0)
      PageContentHeight = v;
  }
  const quint32 count = Folivar_GetChildNodeCount(renderObject, node);
  for (quint32 i = 0; i < count; ++i)
    MeasureNode(renderObject, Folivar_GetChildNodes(renderObject, node, i));
}

// Joins the markup in FOutput and has the renderer load, build and paginate it in that order,
// stopping at the first step that fails. The markup is declared before the renderer object, so the
// buffer the request points to outlives it.
bool TBookMonthScript::MeasureProbe()
{
  ItemDimensions.clear();
  HeaderHeight = SummaryHeight = PageContentHeight = 0;
  const QByteArray markup = FOutput->join(QStringLiteral("\r\n")).toUtf8();
  TRenderObject object;
  FOLIVAR request;
  request.lpXMLBuffer = markup.constData();
  request.nXMLBufferSize = quint32(markup.size());
  TPrinterService& printer = Printer();
  request.hDevice = printer.Device();
  // Without a device handle the renderer is given the printer's resolution and sheet size instead,
  // so the heights still relate to the chosen paper.
  if (!request.hDevice) {
    request.uResolution = quint32(printer.LogPixelsX());
    request.uPhysicalWidth = quint32(printer.PhysicalSizePx().width());
    request.uPhysicalHeight = quint32(printer.PhysicalSizePx().height());
  }
  request.lpPageBreakProc = ProbePageBreakProc;
  if (!Folivar_LoadXML(object.Id(), request) || !Folivar_BuildTree(object.Id(), request) ||
      !Folivar_Paginate(object.Id(), request))
    return false;
  MeasureNode(object.Id(), 1);
  // A missing entry list is no failure, as the month may be empty; headings, sum rows and page
  // height must all have been found.
  return HeaderHeight != 0 && SummaryHeight != 0 && PageContentHeight != 0;
}

void TBookMonthScript::Make(QStringList& output)
{
  FTooTallEntry = nullptr;
  FPageSums.clear();
  // The orientation is set before any measuring, because MeasureProbe reads the sheet size from
  // the printer.
  Printer().SetOrientation(TPrinterOrientation::poLandscape);
  output.clear();
  FOutput = &output;
  if (!Month || !Month->Items)
    return;
  SetMetrics();
  ApplyPageLayout();
  FTitle = BookMonthTitle(*Month);
  Measuring = true;
  GenerateStyles();
  {
    // The probe's amounts fit as well, so that no row is measured with an
    // amount wrapped over two lines.
    QStringList texts;
    for (int i = 0; i < Month->Items->GetCount(); ++i) {
      const TBookItem* entry = Month->Items->GetItem(i);
      if (entry && entry->IsNotDeleted() && entry->IsLedgerEntry())
        AddAmountTexts(*entry, texts);
    }
    AddAmountTexts(SummaryValues(nullptr, nullptr), texts);
    FAmountClass = AmountClass(texts);
  }
  GenerateHeader();
  GeneratePages();
  GenerateFooter();
  FAmountClass.clear();
  // The probe is read from the output list, so it has to be measured before the list is cleared
  // for the real document.
  const bool measured = MeasureProbe();
  Measuring = false;
  output.clear();
  if (!measured)
    return;
  GenerateStyles();
  FPageAmountClasses.clear();
  const std::vector<size_t> starts = PageStarts();
  if (!ItemDimensions.empty() && starts.empty())
    return;
  // Chooses the amount class of each page before the header is written, so that the style sheet is
  // complete by then. Each page is judged on its own entries and sums, so one wide amount does not
  // shrink the others.
  for (size_t page = 0; page < std::max<size_t>(1, starts.size()); ++page) {
    QStringList texts;
    TBookItem* first = nullptr;
    TBookItem* last = nullptr;
    if (!starts.empty()) {
      const size_t to = page + 1 < starts.size() ? starts[page + 1] : ItemDimensions.size();
      for (size_t i = starts[page]; i < to; ++i)
        AddAmountTexts(*ItemDimensions[i].Item, texts);
      first = ItemDimensions[starts[page]].Item;
      last = ItemDimensions[to - 1].Item;
    }
    AddAmountTexts(SummaryValues(first, last), texts);
    FPageAmountClasses << AmountClass(texts);
  }
  // The bottom margin is zero only while the header is written. PageContentHeight was measured
  // with the full margin, so the page blocks already leave that space free.
  const quint32 bottom = FMarginBottom;
  FMarginBottom = 0;
  GenerateHeader();
  FMarginBottom = bottom;
  GeneratePages();
  if (!FTooTallEntry)
    GenerateFooter();
}
