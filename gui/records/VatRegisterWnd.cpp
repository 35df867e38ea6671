/*
 * Runs the VAT register query with the choices of the new-register dialog, shows its rows with
 * sums, and adds the register's own parts to the printed and saved lists. BeforeQuery hands the
 * choices to the query and keeps copies in the F fields; AfterQuery and UpdateCaption work from
 * those copies, so columns and caption describe the rows on screen even if the dialog has changed
 * since. For an output, ExportHeader must run before ExportRow because it restarts the running
 * number. The summary by rate goes in last, when AfterMakeTableScript gets the finished document.
 * IncludeRowInSums is the one place that decides which rows count.
 */
#include "gui/records/VatRegisterWnd.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/DateTime.h"
#include "foundation/DateTimeText.h"
#include "foundation/DisplayTexts.h"
#include "foundation/FileDialogs.h"
#include "foundation/GuiTalvero.h"
#include "foundation/NumberParsing.h"
#include "foundation/VatRateTexts.h"
#include "gui/framework/lists/ListOutputWindows.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/CompanyPrintoutTitle.h"
#include "gui/ledger/LedgerReportListWnd.h"
#include "gui/records/NewVatRegisterWnd.h"
#include "gui/records/VatRegisterFormat.h"
#include "gui/records/VatRegisterExportWnds.h"
#include "ledger/VatRegisterQuery.h"
#include "printing/DocPreprocessorBase.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

#include <algorithm>
#include <numeric>

namespace {

// The register's columns.
constexpr unsigned ColRate = 488;
constexpr unsigned ColNet = 489;
constexpr unsigned ColVat = 490;
constexpr unsigned ColGross = 491;
constexpr unsigned ColTotalNet = 492;
constexpr unsigned ColTotalVat = 493;
constexpr unsigned ColTotalGross = 494;
// Never shown: AfterQuery hides it, and IncludeRowInSums reads it from the row.
constexpr unsigned ColSalesType = 495;
// Shown only when the dialog asks for entry numbers; AfterQuery hides it otherwise.
constexpr unsigned ColBookItemPos = 496;
// The sales type of a purchase related to exempt sales only.
constexpr std::uint32_t ExemptSalesOnly = 2;

// The width shares of the thirteen columns every register shows; the rate
// column is a little wider than 0.04 so that its title is not cut, and the
// document number's takes "FV 123/11/2019" whole, from the address's. The
// first date, which the register is ordered by, has room for its title
// beside the order's arrow, from the customer's and the address's.
constexpr double CommonShares[] = {0.09, 0.095, 0.07, 0.11, 0.105, 0.09, 0.065,
                                   0.065, 0.065, 0.045, 0.065, 0.065, 0.065};

QString RegisterText(const char* key)
{
  return VRT_LngStrW("VATREGISTERMESSAGES", key);
}

// The escaped text comes back as UTF-8 and is made a QString again so that it can be joined with
// the tags around it.
QString RegisterEsc(const QString& text) { return QString::fromUtf8(StrForRender(text)); }

// Used by the list's cells and by the summary by rate, so both word a rate the same way.
QString RateText(double rate) { return QString::fromUtf8(VatRateToStr(rate, true, true)); }

}  // namespace

TVatRegisterWnd::TVatRegisterWnd(QWidget* parent, TNewVatRegisterWnd* paramsWnd)
  : TObjectListBaseWndEx(parent),
    FParamsWnd(paramsWnd)
{
  // The register prints and writes its PDF (as page images) at once; its
  // format is the VAT register's.
  FPrintFormatWnd = PrintVatRegisterFormatWnd;
  // With these two null, AfterMakeTableScript finds no "selected rows only" choice for print and
  // PDF and sums all rows of the list.
  FPrintReportWnd = nullptr;
  FPdfReportWnd = nullptr;
  FPdfAsImages = true;
  APrintFormat->setEnabled(FPrintFormatWnd != nullptr);

  FQuery->SetQueryId(Zkdataspace::VatRegisterQueryId);
  // The parameters are set just before each run, so running the query again takes the dialog's
  // choices of that moment.
  FQuery->OnBeforeExecute = [this](TSelectQuery* query) { BeforeQuery(query); };
  FQuery->OnAfterExecute = [this](TSelectQuery* query) { AfterQuery(query->Result.get()); };

  CreateComponents();
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.SetPopupMenu(PopupMenu);
  // The sums under the list and CollectRateItems both ask IncludeRowInSums, so they leave out the
  // same rows.
  frame.FOnSumRow = [this](TSelectResultFrame*, TSelectRecord* row, bool& include) { IncludeRowInSums(row, include); };
  frame.FOnRowsChanged = [this](TSelectResultFrame*) { UpdateCaption(); };
  // The rates in words and "-" for no entry number, made as the cells are
  // first shown or written, so a large register opens without them.
  frame.FOnCellText = [](TSelectResultFrame*, TSelectField* field, std::int32_t columnId) {
    if (columnId == static_cast<std::int32_t>(ColRate)) {
      field->DisplayText = RateText(field->AsFloat());
    } else if (columnId == static_cast<std::int32_t>(ColBookItemPos)) {
      // Entry number 0 shows as "-", 17 as "17"; only the shown text is set here.
      const std::uint32_t number = field->AsUnsigned();
      field->DisplayText = number == 0 ? QStringLiteral("-") : QString::number(number);
    }
  };
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  // The longer titles on two lines, so the register fits a small screen;
  // the outputs write them as they are.
  frame.FWordPerLineCaptions = true;
  frame.FShowSums = true;
  // ExportSummary asks the frame for the sums of these same three columns, so a change to this set
  // needs the same change there.
  frame.FSumColumns.Clear();
  frame.FSumColumns.Include(ColNet);
  frame.FSumColumns.Include(ColVat);
  frame.FSumColumns.Include(ColGross);
  for (unsigned id : {ColTotalNet, ColTotalVat, ColTotalGross, ColNet, ColVat, ColGross})
    frame.FNoHeaderFilterColumns.Include(id);
  resize(1340, 640);
  // Comes last, when the components, hooks and column sets above are in place.
  InitForm();
}

void TVatRegisterWnd::OnShellLoaded()
{
  // The base runs first so that the caption set below is the one that stays; when the language
  // texts have none, the base's remains.
  TObjectListBaseWndEx::OnShellLoaded();
  const QString caption = VRT_LngStrW("VATREGISTERWND", "APrint");
  if (!caption.isEmpty()) APrint->setText(caption);
}

void TVatRegisterWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("VatRegisterWnd"));
  // With the toolbar hidden, the popup menu and the button row below are what offer its actions.
  ToolBar->hide();
  QTableView* list = SelectResultFrame->List;
  QPalette palette = list->palette();
  palette.setColor(QPalette::Text, QColor(Qt::darkBlue));
  list->setPalette(palette);

  PopupMenu = MakeComponent<QMenu>(this, "PopupMenu");
  PopupMenu->addAction(ASelectAll);
  PopupMenu->addSeparator();
  PopupMenu->addAction(APrint);
  popSaveReportAs = MakeComponent<QMenu>(PopupMenu, "popSaveReportAs");
  popSaveReportAs->setTitle(QStringLiteral("popSaveReportAs"));
  for (QAction* output : {APdf, AHtml, AXls, ACsv}) popSaveReportAs->addAction(output);
  PopupMenu->addMenu(popSaveReportAs);
  PopupMenu->addSeparator();
  PopupMenu->addAction(ARefresh);

  // The output buttons in one row with Close, which the base put at the
  // bottom: the row takes its place.
  auto* row = new QHBoxLayout();
  Button4 = AddListActionButton(this, row, "Button4", APrinter);
  Button3 = AddListActionButton(this, row, "Button3", APrintFormat);
  Button2 = AddListActionButton(this, row, "Button2", APreview);
  // Unlike its neighbours this button is tied to no action: its click goes to BPrintClick, which
  // calls PrintList.
  BPrint = MakeComponent<QPushButton>(this, "BPrint");
  row->addWidget(BPrint);
  BMenu = AddListActionButton(this, row, "BMenu", APdf);
  row->addStretch(1);
  // Adding the button here takes it out of the window layout it was in, so it appears only in this
  // row.
  row->addWidget(BClose);
  ContentLayout->addLayout(row);
  connect(BPrint, &QPushButton::clicked, this, &TVatRegisterWnd::BPrintClick);
  // Drops every connection of the button's click, the base's included, so that a click runs
  // BCloseClick alone.
  disconnect(BClose, &QPushButton::clicked, nullptr, nullptr);
  connect(BClose, &QPushButton::clicked, this, &TVatRegisterWnd::BCloseClick);
  BClose->setDefault(true);
  // Each call puts its second widget right after its first, so the pairs form a chain and must
  // stay in this order; a new button has to be linked in on both sides.
  setTabOrder(SelectResultFrame->List, Button4);
  setTabOrder(Button4, Button3);
  setTabOrder(Button3, Button2);
  setTabOrder(Button2, BPrint);
  setTabOrder(BPrint, BMenu);
  setTabOrder(BMenu, BClose);
}

// The dialog given to the constructor wins; otherwise the global one is fetched at each call.
TNewVatRegisterWnd& TVatRegisterWnd::Params() const
{
  return FParamsWnd != nullptr ? *FParamsWnd : *NewVatRegisterWnd();
}

// ExportHeader, ExportRow, ExportSummary and AfterMakeTableScript all ask here. They must agree: a
// form with the number in its header but not in its rows would have its cells shifted by one
// column. CSV and spreadsheet answer false and get the plain list.
bool TVatRegisterWnd::IsRegisterForm(TTableScriptType kind)
{
  return kind == tsHTML || kind == tsFolivar || kind == tsPDF;
}

// ---- The query ------------------------------------------------------------

void TVatRegisterWnd::BeforeQuery(TSelectQuery* query)
{
  const TNewVatRegisterWnd& params = Params();
  // The ids of the chosen books, joined with semicolons below: books 3 and 7 give "3;7".
  QStringList books;
  for (int i = 0; i < params.GetBookCount(); ++i) books << QString::number(params.GetBookId(i));
  // The five values go in this order: register kind, first day, last day, books, transaction mask.
  // Dates are written year first, as in 2019-11-01, whatever the user's locale.
  const QStringList texts = {QString::number(static_cast<unsigned>(params.GetRegisterKind())),
                             FormatDateTime(QStringLiteral("yyyy-mm-dd"), params.GetPeriodStart()),
                             FormatDateTime(QStringLiteral("yyyy-mm-dd"), params.GetPeriodEnd()),
                             books.join(u';'), QString::number(params.GetTransactionMask())};
  query->SetParams(&texts);
  // Copies for AfterQuery and UpdateCaption, which run later and must describe this run, not what
  // the dialog holds by then.
  FKind = params.GetRegisterKind();
  FQuarterly = params.IsQuarterly();
  FPeriodNo = params.GetPeriodNo();
  FYear = params.GetYear();
  FShowBookItemPos = params.GetShowBookItemPos();
}

void TVatRegisterWnd::AfterQuery(TSelectResult*)
{
  TSelectResultFrame& frame = *SelectResultFrame;
  // Built anew on each run, since the window is reused and the previous register may have hidden
  // another set of columns.
  frame.FHiddenColumns.Clear();
  frame.FHiddenColumns.Include(ColSalesType);
  if (!FShowBookItemPos) frame.FHiddenColumns.Include(ColBookItemPos);

  // One share for each visible column, in the order of the columns. A purchase register (kind 2)
  // shows one column more than the thirteen, the entry number adds another.
  std::vector<double> shares(std::begin(CommonShares), std::end(CommonShares));
  if (FKind == 2) shares.push_back(0.065);
  if (FShowBookItemPos) shares.push_back(0.05);
  // The shares need not add up to 1, so they are scaled. The thirteen make 0.995; a purchase
  // register with entry numbers has fifteen, making 0.995 + 0.065 + 0.05 = 1.11, and the first
  // column's 0.09 becomes about 0.081.
  const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
  for (double& share : shares) share /= total;
  frame.SetColumnProportions(shares);
  frame.FillColumnDecimals(2, static_cast<int>(shares.size()));
}

void TVatRegisterWnd::ShowQueryResult()
{
  // The base shows the rows first; the widths then follow from the proportions AfterQuery has set.
  TObjectListBaseWndEx::ShowQueryResult();
  SelectResultFrame->ApplyColumnWidths();
}

void TVatRegisterWnd::UpdateCaption()
{
  // Makes the register's name, the period and the year. The period counts from 1 and the text list
  // from 0: month 11 takes item 10, quarter 4 item 3. A period below 1 gets no name; without that
  // test 0 - 1 would wrap to a huge unsigned index. The printout's title and the proposed file
  // names are built from this caption too.
  QString caption = RegisterText(FKind == 1 ? "SalesCaption" : "PurchaseCaption") + u' ';
  if (FPeriodNo >= 1)
    caption += VRT_GetListItemW2("NUMBERS", FQuarterly ? "Quarters" : "Months", static_cast<std::uint32_t>(FPeriodNo - 1));
  caption += u' ' + QString::number(FYear);
  SetWindowCaption(caption);
}

void TVatRegisterWnd::IncludeRowInSums(TSelectRecord* row, bool& include)
{
  // A row counts unless it is known to be exempt: with no result, no sales type column, a null row
  // or one too short to hold the column, it stays in the sums.
  include = true;
  const TSelectResult* result = FQuery->Result.get();
  const int position = result != nullptr ? result->IndexOfColumn(ColSalesType) : -1;
  if (position < 0 || row == nullptr || position >= row->Count()) return;
  // Read as the cell's AsUnsigned, without unpacking the row into cells.
  include = static_cast<std::uint32_t>(SafeStrToInt(row->GetValue(static_cast<unsigned>(position)))) != ExemptSalesOnly;
}

// ---- The outputs ----------------------------------------------------------

void TVatRegisterWnd::ExportHeader(QStringList& lines, TColumnSet columns, TTableScriptType kind)
{
  if (IsRegisterForm(kind)) {
    // The window lives through many outputs, so each header starts the count again at 1.
    FRowNo = 1;
    lines << RegisterText("RowNo");
  }
  TObjectListBaseWndEx::ExportHeader(lines, columns, kind);
}

void TVatRegisterWnd::ExportRow(QStringList& lines, TSelectRecord* record, TColumnSet columns, TTableScriptType kind)
{
  // Goes before the base's cells, as in the header. It counts the rows as they are written, not
  // their places in the list, so an output of a few chosen rows is numbered 1, 2, 3 without gaps.
  if (IsRegisterForm(kind)) lines << QString::number(static_cast<unsigned>(FRowNo++));
  TObjectListBaseWndEx::ExportRow(lines, record, columns, kind);
}

bool TVatRegisterWnd::ExportSummary(QStringList& lines, bool selectedOnly, TColumnSet columns, TTableScriptType kind)
{
  // False tells the caller that CSV and spreadsheet have no summary row.
  if (!IsRegisterForm(kind)) return false;
  const TSelectResult* result = FQuery->Result.get();
  // An empty cell under the running number; without it every sum would stand one column too far
  // left.
  lines << QString();
  if (result == nullptr) return true;
  const TColumnSet hidden = ExportHiddenColumns();
  for (int i = 0; i < result->GetColumnCount(); ++i) {
    const auto id = static_cast<unsigned>(result->GetColumnSymbol(static_cast<unsigned>(i)));
    // A column left out of the output gets no cell here either, so that each sum stays under its
    // own column. A written column without a sum gets an empty cell instead, to hold its place.
    if (hidden.Contains(id) || !columns.Contains(id)) continue;
    if (id == ColNet || id == ColVat || id == ColGross)
      lines << MoneyText(SelectResultFrame->GetColumnSum(static_cast<std::int32_t>(id), selectedOnly));
    else
      lines << QString();
  }
  return true;
}

void TVatRegisterWnd::ApplyReportPageSettings(TTableScriptParams& params)
{
  // Taken from the stored format, which SavePrintFormatWindow fills from the format window.
  params.FontName = GetVatRegisterFontName();
  params.FontSize = GetVatRegisterFontSize();
  params.PageMargins.Left = GetVatRegisterMarginLeft();
  params.PageMargins.Top = GetVatRegisterMarginTop();
  params.PageMargins.Right = GetVatRegisterMarginRight();
  params.PageMargins.Bottom = GetVatRegisterMarginBottom();
}

void TVatRegisterWnd::BeforeMakeTableScript(TTableScriptParams& params)
{
  // The running number's column. Width, alignment and count must grow together and at the front,
  // where the header, row and summary put its cell: a list of 13 columns becomes one of 14.
  params.ColWidths.prepend(0.035);
  params.ColAligns.prepend(1);
  params.ColCount += 1;
  params.Title = CompanyPrintoutTitle(GetWindowCaption());
}

// Groups the rows by rate and adds up their amounts. Rows of 23 with net 100, 23 with net 50 but
// exempt, and 8 with net 10 give two items: 23 with 100, and 8 with 10. With no result the list is
// empty.
std::vector<TVatRegisterWnd::TRateItem> TVatRegisterWnd::CollectRateItems(bool selectedOnly)
{
  std::vector<TRateItem> items;
  const TSelectResult* result = FQuery->Result.get();
  if (result == nullptr) return items;
  const int rate = result->IndexOfColumn(ColRate);
  const int net = result->IndexOfColumn(ColNet);
  const int vat = result->IndexOfColumn(ColVat);
  const int gross = result->IndexOfColumn(ColGross);
  // A column the result lacks, or a cell that is missing, counts as zero.
  const auto amount = [](TSelectRecord* record, int position) {
    const TSelectField* field = position >= 0 ? record->GetField(static_cast<unsigned>(position)) : nullptr;
    return field != nullptr ? Currency(field->AsFloat()) : Currency();
  };
  for (int row = 0; row < SelectResultFrame->GetRecordCount(); ++row) {
    if (selectedOnly && !SelectResultFrame->IsRowSelected(row)) continue;
    TSelectRecord* record = SelectResultFrame->GetRecord(row);
    const TSelectField* rateField = rate >= 0 ? record->GetField(static_cast<unsigned>(rate)) : nullptr;
    const double value = rateField != nullptr ? rateField->AsFloat() : 0.0;
    // Rates are compared exactly, so two rates that differ at all get separate lines.
    auto found = std::find_if(items.begin(), items.end(), [value](const TRateItem& item) { return item.Rate == value; });
    if (found == items.end()) {
      items.push_back(TRateItem{value, {}, {}, {}});
      // Adding to the vector may move its items, so the iterator from the search is no longer
      // valid and is taken anew.
      found = items.end() - 1;
    }
    // Asked only after the item exists, so a rate whose rows are all left out still gets its line,
    // with zero amounts.
    bool include = true;
    IncludeRowInSums(record, include);
    if (!include) continue;
    found->Net += amount(record, net);
    found->Vat += amount(record, vat);
    found->Gross += amount(record, gross);
  }
  // Puts the higher rate first by swapping: 8, 23, -1 becomes 23, 8, -1. The reserved codes are
  // negative and so end up below a zero rate.
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j)
      if (items[j].Rate > items[i].Rate) std::swap(items[i], items[j]);
  return items;
}

QStringList TVatRegisterWnd::RateSummaryLines(const std::vector<TRateItem>& items, TTableScriptType form)
{
  // Adds the items, not the rows, so what CollectRateItems left out is missing from the total as
  // well.
  TRateItem total;
  for (const TRateItem& item : items) {
    total.Net += item.Net;
    total.Vat += item.Vat;
    total.Gross += item.Gross;
  }
  const QString heading = RegisterEsc(RegisterText("RateSummary"));
  const QString cells[4] = {RegisterEsc(RegisterText("RateColumn")), RegisterEsc(RegisterText("NetColumn")),
                            RegisterEsc(RegisterText("VatColumn")), RegisterEsc(RegisterText("GrossColumn"))};
  QStringList lines;
  // HTML gets its own table; whatever other form is asked for gets the printing markup below.
  if (form == tsHTML) {
    // The opening tag is passed in so that the bold heading and total rows share the cell code
    // with the plain ones.
    const auto row = [](const QString& open, const QString& a, const QString& b, const QString& c, const QString& d) {
      return open + QStringLiteral("<td style=\"text-align:center\">") + a +
             QStringLiteral("</td><td style=\"text-align:right\">") + b +
             QStringLiteral("</td><td style=\"text-align:right\">") + c +
             QStringLiteral("</td><td style=\"text-align:right\">") + d + QStringLiteral("</td></tr>");
    };
    const QString bold = QStringLiteral("<tr style=\"font-weight:bold\">");
    lines << QStringLiteral("<p><strong>") + heading +
                 QStringLiteral("</strong></p><table width=\"50%\" border=\"1\" cellspacing=\"1\" cellpadding=\"1\">");
    lines << row(bold, cells[0], cells[1], cells[2], cells[3]);
    for (const TRateItem& item : items)
      lines << row(QStringLiteral("<tr>"), RegisterEsc(RateText(item.Rate)), RegisterEsc(MoneyText(item.Net)),
                   RegisterEsc(MoneyText(item.Vat)), RegisterEsc(MoneyText(item.Gross)));
    lines << row(bold, RegisterEsc(RegisterText("Total")), RegisterEsc(MoneyText(total.Net)),
                 RegisterEsc(MoneyText(total.Vat)), RegisterEsc(MoneyText(total.Gross)));
    lines << QStringLiteral("</table>");
    return lines;
  }
  // The cells carry no alignment here, unlike in HTML: the col elements of the table set it for
  // each column.
  const auto row = [](const QString& open, const QString& a, const QString& b, const QString& c, const QString& d) {
    return open + QStringLiteral("<tcell>") + a + QStringLiteral("</tcell><tcell>") + b +
           QStringLiteral("</tcell><tcell>") + c + QStringLiteral("</tcell><tcell>") + d +
           QStringLiteral("</tcell></trow>");
  };
  const QString bold = QStringLiteral("<trow fontbold=\"on\">");
  lines << QStringLiteral("<p fontbold=\"on\" margin-top=\"4ln\">") + heading +
               QStringLiteral("</p><table cellpadding=\"2pt\" transparent=\"on\" width=\"50%\" border-top=\"0.1mm\" "
                              "border-left=\"0.1mm\" cellborder-bottom=\"0.1mm\" cellborder-right=\"0.1mm\" "
                              "breakable=\"off\"><columns><col width=\"25%\" textalign=\"center\" /><col "
                              "width=\"25%\" textalign=\"right\" /><col width=\"25%\" textalign=\"right\" /><col "
                              "width=\"25%\" textalign=\"right\" /></columns>");
  lines << row(bold, cells[0], cells[1], cells[2], cells[3]);
  for (const TRateItem& item : items)
    lines << row(QStringLiteral("<trow>"), RegisterEsc(RateText(item.Rate)), RegisterEsc(MoneyText(item.Net)),
                 RegisterEsc(MoneyText(item.Vat)), RegisterEsc(MoneyText(item.Gross)));
  lines << row(bold, RegisterEsc(RegisterText("Total")), RegisterEsc(MoneyText(total.Net)),
               RegisterEsc(MoneyText(total.Vat)), RegisterEsc(MoneyText(total.Gross)));
  lines << QStringLiteral("</table>");
  return lines;
}

void TVatRegisterWnd::AfterMakeTableScript(TTableScriptParams& params)
{
  if (!IsRegisterForm(params.OutputForm) || params.Output == nullptr) return;
  // Each form has its own options window, which may be null; then the summary covers the whole
  // list.
  const TReportOptionsWnd* window = params.OutputForm == tsHTML       ? FHtmlReportWnd
                                    : params.OutputForm == tsFolivar ? FPrintReportWnd
                                                                      : FPdfReportWnd;
  const bool selectedOnly = window != nullptr && window->GetSelectedRowsOnly() != 0;
  const QStringList block = RateSummaryLines(CollectRateItems(selectedOnly), params.OutputForm);
  // The closing body tag may stand inside any line, so the lines are joined and searched as one
  // text.
  QString document = params.Output->join(QStringLiteral("\r\n"));
  const qsizetype end = document.indexOf(QStringLiteral("</body>"));
  // Without a body tag there is no place for the summary, and the output stays as it was made.
  if (end < 0) return;
  document.insert(end, block.join(QStringLiteral("\r\n")));
  // From here the output holds a single entry, the whole document, instead of one entry per line.
  params.Output->clear();
  *params.Output << document;
}

void TVatRegisterWnd::LoadPrintFormatWindow()
{
  // Fills the window from the stored format; SavePrintFormatWindow does the reverse. With no
  // format window neither does anything.
  if (FPrintFormatWnd != nullptr) LoadVatRegisterFormat(*FPrintFormatWnd);
}

void TVatRegisterWnd::SavePrintFormatWindow()
{
  if (FPrintFormatWnd != nullptr) StoreVatRegisterFormat(*FPrintFormatWnd);
}

void TVatRegisterWnd::ProposeFileName(TReportOptionsWnd* window, const char* extension) const
{
  if (window == nullptr) return;
  // The name comes from the same title that BeforeMakeTableScript gives the printout, so file and
  // printout are named alike.
  window->SetFileName(
      ProposedSavePath(window->GetFileName(), CompanyPrintoutTitle(GetWindowCaption()), QLatin1String(extension)));
}

void TVatRegisterWnd::BeforeCsvExport(TReportOptionsWnd* window) { ProposeFileName(window, "csv"); }
void TVatRegisterWnd::BeforeXlsExport(TReportOptionsWnd* window) { ProposeFileName(window, "xls"); }
void TVatRegisterWnd::BeforeHtmlExport(TReportOptionsWnd* window) { ProposeFileName(window, "html"); }

void TVatRegisterWnd::BCloseClick()
{
  close();
}

void TVatRegisterWnd::BPrintClick()
{
  PrintList();
}

TVatRegisterWnd* VatRegisterWnd()
{
  // Made at the first call, which needs the QApplication to exist, and kept until the program
  // ends. It gets no dialog, so Params takes the global one.
  static auto* window = new TVatRegisterWnd();
  return window;
}
