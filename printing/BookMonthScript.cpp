#include "printing/BookMonthScript.h"

#include "foundation/DisplayTexts.h"
#include "foundation/MySettings.h"
#include "foundation/NumberParsing.h"
#include "foundation/TextLookup.h"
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
  TRenderObject(const TRenderObject&) = delete;
  TRenderObject& operator=(const TRenderObject&) = delete;
  TFolivarObject Id() const { return FObject; }

private:
  TFolivarObject FObject;
};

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

bool TBookMonthScript::Layout2() const { return Month && Month->GetRulesVersion() >= 2; }

void TBookMonthScript::LoadPageLayout(const TMySettings& settings) { FPageLayout->Assign(settings.BookLayout()); }

void TBookMonthScript::GenerateStyles()
{
  FStyles.clear();
  FStyles << QStringLiteral("<class name=\"table\" border-top=\"0.1mm\" border-right=\"0.1mm\" />")
          << QStringLiteral("<class name=\"tcell\" border-bottom=\"0.1mm\" border-left=\"0.1mm\" padding=\"0.15ln\" />");
}

void TBookMonthScript::GenerateColumnHeaders()
{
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
  rows += QStringLiteral("<tcell />");
  if (wide)
    rows += HeadCell("HdrCostDescription", center) + HeadCell("HdrCostValue", center);
  rows += QStringLiteral("</trow><trow name=\"hdr3\"><tcell>1</tcell><tcell>2</tcell><tcell>3</tcell>");
  for (int column = 4; column <= 15; ++column)
    rows += QStringLiteral("<tcell textalign=\"center\">%1</tcell>").arg(column);
  rows += wide ? QStringLiteral("<tcell textalign=\"center\" colspan=\"2\">16</tcell><tcell textalign=\"center\">17</tcell>")
               : QStringLiteral("<tcell textalign=\"center\">16</tcell>");
  FOutput->append(rows + QStringLiteral("</trow>"));
}

void TBookMonthScript::GenerateItemRow(TBookItem& entry, quint32 rowNumber)
{
  auto amount = [](Currency value) { return Cell(value.IsZero() ? QString() : Amount(value)); };
  QString row = QStringLiteral("<trow name=\"item%1\">").arg(rowNumber) + Cell(QString::number(qint32(entry.ItemPos))) +
                Cell(MonthEsc(DateToDisplayStr(entry.EventDate, false))) + Cell(MonthEsc(entry.DocumentSeqNo.AsString())) +
                Cell(MonthEsc(entry.Customer ? entry.Customer->Name.AsString() : QString())) +
                Cell(MonthEsc(entry.Customer ? entry.Customer->Address.AsString() : QString())) +
                Cell(MonthEsc(entry.EventDescription.AsString()));
  for (unsigned kind : SumKinds)
    row += amount(entry.GetColumnValue(kind));
  row += amount(entry.FreeColumn);
  if (Layout2())
    row += Cell(MonthEsc(entry.ResearchDescription.AsString())) + amount(entry.GetResearchCosts());
  row += Cell(MonthEsc(entry.Remarks.AsString()));
  FOutput->append(row + QStringLiteral("</trow>"));
}

void TBookMonthScript::GenerateSummaryRows(TBookItem* first, TBookItem* last)
{
  const bool wide = Layout2();
  std::vector<unsigned> kinds(std::begin(SumKinds), std::end(SumKinds));
  if (wide)
    kinds.push_back(ColumnKind::ResearchCosts);
  // Per column: the page's sum, the amount carried over, the year so far.
  std::vector<Currency> page, carried, year;
  for (unsigned kind : kinds) {
    const Currency monthValue = Month->GetColumnValue(kind);
    const Currency monthToDate = Month->GetColumnValueToDate(kind);
    if (Measuring) {
      page.push_back(monthValue);
      carried.push_back(monthToDate - monthValue);
      year.push_back(monthToDate);
    } else if (!first || !last) {
      page.push_back(Currency());
      carried.push_back(monthToDate);
      year.push_back(monthToDate);
    } else {
      const Currency c = first->CountsInTotals() ? first->GetColumnValue(kind) : Currency();
      const Currency firstToDate = first->GetColumnTotalToDate(kind);
      const Currency lastToDate = last->GetColumnTotalToDate(kind);
      page.push_back(lastToDate - firstToDate + c);
      carried.push_back(firstToDate - c);
      year.push_back(lastToDate);
    }
  }
  const char* const labels[] = {"SumPage", "SumCarried", "SumYear"};
  const std::vector<Currency>* values[] = {&page, &carried, &year};
  for (int i = 0; i < 3; ++i) {
    QString row = QStringLiteral("<trow name=\"summary%1\" height=\"2ln\">").arg(i + 1) +
                  QStringLiteral("<tcell colspan=\"5\" border-bottom=\"0mm\" border-left=\"0mm\" />") +
                  Cell(MonthEsc(MonthText(labels[i])));
    for (size_t k = 0; k < 8; ++k)
      row += Cell(Amount((*values[i])[k]));
    row += QStringLiteral("<tcell /><tcell />");
    if (wide)
      row += Cell(Amount((*values[i])[8])) + QStringLiteral("<tcell />");
    FOutput->append(row + QStringLiteral("</trow>"));
  }
}

void TBookMonthScript::GeneratePages()
{
  if (Measuring) {
    GenerateColumnHeaders();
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
  if (n == 0) {
    FOutput->append(QStringLiteral("<div breakable=\"off\">"));
    GenerateColumnHeaders();
    GenerateSummaryRows(nullptr, nullptr);
    FOutput->append(QStringLiteral("</table>"));
    FOutput->append(QStringLiteral("</div>"));
    return;
  }
  qint64 remaining = 0;
  TBookItem* first = nullptr;
  for (size_t i = 0; i < n; ++i) {
    remaining -= ItemDimensions[i].Height;
    if (i == 0 || remaining <= 0) {
      if (i > 0) {
        GenerateSummaryRows(first, ItemDimensions[i - 1].Item);
        FOutput->append(QStringLiteral("</table>"));
        FOutput->append(QStringLiteral("</div>"));
      }
      FOutput->append(QStringLiteral("<div breakable=\"off\">"));
      GenerateColumnHeaders();
      remaining = qint64(PageContentHeight) - HeaderHeight - SummaryHeight - ItemDimensions[i].Height;
      if (remaining < 0) {
        FTooTallEntry = ItemDimensions[i].Item;
        FOutput->clear();
        return;
      }
      first = ItemDimensions[i].Item;
    }
    GenerateItemRow(*ItemDimensions[i].Item, 0);
  }
  GenerateSummaryRows(first, ItemDimensions[n - 1].Item);
  FOutput->append(QStringLiteral("</table>"));
  FOutput->append(QStringLiteral("</div>"));
}

void TBookMonthScript::MeasureNode(quint32 renderObject, quint32 node)
{
  const qint32 type = Folivar_GetNodeType(renderObject, node);
  if (type == ntRow && Folivar_FindPropertyIndex(renderObject, node, "name") >= 0) {
    const QByteArray name = PropertyValue(renderObject, node, "name");
    const qint32 height = IntValue(renderObject, node, "height");
    if (name.startsWith("hdr")) {
      HeaderHeight += height;
    } else if (name.startsWith("item")) {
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
  return HeaderHeight != 0 && SummaryHeight != 0 && PageContentHeight != 0;
}

void TBookMonthScript::Make(QStringList& output)
{
  FTooTallEntry = nullptr;
  Printer().SetOrientation(TPrinterOrientation::poLandscape);
  output.clear();
  FOutput = &output;
  if (!Month || !Month->Items)
    return;
  SetMetrics();
  ApplyPageLayout();
  TBook* book = Month->GetBook();
  const QString monthName = TextLookup().GetListItem("NUMBERS", "Months", qint32(Month->MonthNo) - 1);
  FTitle = FillPattern(MonthText("Title"), {monthName, book ? QString::number(qint32(book->Year)) : QString(),
                                book && book->Company ? book->Company->GetTaxpayerName() : QString(),
                                book && book->Company ? book->Company->VatId.AsString() : QString()});
  Measuring = true;
  GenerateStyles();
  GenerateHeader();
  GeneratePages();
  GenerateFooter();
  const bool measured = MeasureProbe();
  Measuring = false;
  output.clear();
  if (!measured)
    return;
  const quint32 bottom = FMarginBottom;
  FMarginBottom = 0;
  GenerateHeader();
  FMarginBottom = bottom;
  GeneratePages();
  if (!FTooTallEntry)
    GenerateFooter();
}
