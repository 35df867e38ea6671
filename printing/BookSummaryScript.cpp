/*
 * Writes the yearly summary of the ledger as a bold title and one two-column table, labels on the
 * left and amounts on the right. Make prepares the printer, metrics and title, then writes header,
 * body and footer in that order; GenerateBody lists the rows first and turns them into markup in a
 * single loop. The amounts are taken from Summary as they stand, with no arithmetic here. Without
 * a Summary the document consists of header, title and footer, and the title has an empty year.
 */
#include "printing/BookSummaryScript.h"

#include "foundation/DisplayTexts.h"
#include "foundation/MySettings.h"
#include "foundation/MySettingsLayouts.h"
#include "gui/ledger/CompanyPrintoutTitle.h"
#include "ledger/BookSummary.h"
#include "ledger/StockTaking.h"
#include "printing/PrintoutText.h"
#include "printing/PrinterService.h"

#include <optional>
#include <vector>

using namespace Zkdataspace;

namespace {

const QByteArray SummarySection = "BOOKSUMMARYSCRIPT";

QString SummaryText(const char* key) { return PrintoutText(SummarySection, key); }

// Which stock-taking line d) takes off and the day it was taken: the one at
// the end of the year, else the latest one during the year.
QString ClosingStockText(const TBookSummary& summary)
{
  const QStringList day{DateText(summary.ClosingStockDate)};
  switch (summary.ClosingStockType) {
    case StockTakingType::End: return PrintoutText(SummarySection, "ClosingStockOn", day);
    case StockTakingType::MidYear: return PrintoutText(SummarySection, "MidYearStockOn", day);
    default: return SummaryText("ClosingStock");
  }
}

// Line a) and the day of the opening stock-taking it takes.
QString OpeningStockText(const TBookSummary& summary)
{
  // With no date known, the label is the plain one without a day.
  if (summary.OpeningStockDate == ZeroDate) return SummaryText("OpeningStock");
  return PrintoutText(SummarySection, "OpeningStockOn", {DateText(summary.OpeningStockDate)});
}

}  // namespace

void TBookSummaryScript::LoadPageLayout(const TMySettings& settings) { FPageLayout->Assign(settings.BookSummaryLayout()); }

void TBookSummaryScript::Make(QStringList& output)
{
  // No orientation of its own: the chosen one, never the last printout's.
  Printer().UseChosenOrientation();
  output.clear();
  FOutput = &output;
  SetMetrics();
  ApplyPageLayout();
  FTitle = CompanyPrintoutTitle(
      PrintoutText(SummarySection, "Title", {Summary ? QString::number(quint32(Summary->Year)) : QString()}));
  GenerateHeader();
  GenerateBody();
  GenerateFooter();
}

void TBookSummaryScript::GenerateBody()
{
  FOutput->append(QStringLiteral("<p fontbold=\"on\">") + MarkupText(FTitle) + QStringLiteral("</p>"));
  if (!Summary)
    return;
  // These are opening tags only; the loop below closes them. The section and note cells span both
  // columns, so their rows must carry no value, or the row would get a third cell.
  const char* const top = "<tcell padding-top=\"1.3ln\">";
  const char* const section = "<tcell padding-top=\"1.3ln\" colspan=\"2\">";
  const char* const indented = "<tcell padding-left=\"1ln\">";
  const char* const note = "<tcell padding-left=\"2ln\" colspan=\"2\">";
  struct TRow { const char* Cell; QString Text; std::optional<Currency> Value; };
  std::vector<TRow> rows = {
      {top, SummaryText("Revenue"), Currency(Summary->Revenue)},
      {section, SummaryText("Costs"), std::nullopt},
      {indented, OpeningStockText(*Summary), Currency(Summary->OpeningStock)},
      {indented, SummaryText("GoodsPurchase"), Currency(Summary->GoodsPurchase)},
      {indented, SummaryText("SideCosts"), Currency(Summary->SideCosts)},
      {indented, ClosingStockText(*Summary), Currency(Summary->ClosingStock)},
      {indented, SummaryText("OtherExpenses"), Currency(Summary->OtherExpenses)},
      {indented, SummaryText("WagesInKind"), Currency(Summary->WagesInKind)},
      {indented, SummaryText("TotalCosts"), Currency(Summary->TotalCosts)},
      {section, SummaryText("Income"), std::nullopt},
      {indented, SummaryText("IncomeRevenue"), Currency(Summary->Revenue)},
      {indented, SummaryText("IncomeCosts"), Currency(Summary->TotalCosts)},
      {indented, SummaryText("IncomeValue"), Currency(Summary->Income)},
  };
  // Position 3 is right after the opening stock row, which has index 2, so the note stands beneath
  // the amount it explains. Rows added or moved above it require this number to change.
  if (!OpeningStockNote.isEmpty()) rows.insert(rows.begin() + 3, {note, OpeningStockNote, std::nullopt});
  QString table = QStringLiteral("<table transparent=\"on\" width=\"100%\" cellpadding-top=\"0.30ln\" "
                                 "cellpadding-bottom=\"0.30ln\" ><columns><col width=\"75%\" textalign=\"left\" />"
                                 "<col width=\"25%\" textalign=\"right\" /></columns><trow>");
  for (size_t i = 0; i < std::size(rows); ++i) {
    const TRow& row = rows[i];
    // Each pass leaves its last cell and row open, and the next pass closes them; the first has
    // nothing to close, and the last row is closed after the loop.
    if (i)
      table += QStringLiteral("</tcell></trow><trow>");
    table += QLatin1String(row.Cell) + MarkupText(row.Text);
    // This compares pointers, not texts, and works because the rows hold the very pointer declared
    // above. The revenue amount thereby gets the same top padding as its label and stays level
    // with it.
    if (row.Value)
      table += QStringLiteral("</tcell>") + QLatin1String(row.Cell == top ? top : "<tcell>") + MarkupText(MoneyText(*row.Value));
  }
  FOutput->append(table + QStringLiteral("</tcell></trow></table>"));
}
