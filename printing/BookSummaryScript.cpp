#include "printing/BookSummaryScript.h"

#include "foundation/MySettings.h"
#include "foundation/MySettingsLayouts.h"
#include "ledger/BookSummary.h"
#include "printing/PrintoutText.h"
#include "printing/PrinterService.h"

#include <optional>

using namespace Zkdataspace;

namespace {

const QByteArray SummarySection = "BOOKSUMMARYSCRIPT";

QString SummaryText(const char* key) { return PrintoutText(SummarySection, key); }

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
  FTitle = PrintoutText(SummarySection, "Title",
                        QStringList{Summary ? QString::number(quint32(Summary->Year)) : QString()} + CompanyNameAndVatId());
  GenerateHeader();
  GenerateBody();
  GenerateFooter();
}

void TBookSummaryScript::GenerateBody()
{
  FOutput->append(QStringLiteral("<p fontbold=\"on\">") + MarkupText(FTitle) + QStringLiteral("</p>"));
  if (!Summary)
    return;
  const char* const top = "<tcell padding-top=\"1.3ln\">";
  const char* const section = "<tcell padding-top=\"1.3ln\" colspan=\"2\">";
  const char* const indented = "<tcell padding-left=\"1ln\">";
  struct TRow { const char* Cell; const char* Key; std::optional<Currency> Value; };
  const TRow rows[] = {
      {top, "Revenue", Currency(Summary->Revenue)},
      {section, "Costs", std::nullopt},
      {indented, "OpeningStock", Currency(Summary->OpeningStock)},
      {indented, "GoodsPurchase", Currency(Summary->GoodsPurchase)},
      {indented, "SideCosts", Currency(Summary->SideCosts)},
      {indented, "ClosingStock", Currency(Summary->ClosingStock)},
      {indented, "OtherExpenses", Currency(Summary->OtherExpenses)},
      {indented, "WagesInKind", Currency(Summary->WagesInKind)},
      {indented, "TotalCosts", Currency(Summary->TotalCosts)},
      {section, "Income", std::nullopt},
      {indented, "IncomeRevenue", Currency(Summary->Revenue)},
      {indented, "IncomeCosts", Currency(Summary->TotalCosts)},
      {indented, "IncomeValue", Currency(Summary->Income)},
  };
  QString table = QStringLiteral("<table transparent=\"on\" width=\"100%\" cellpadding-top=\"0.30ln\" "
                                 "cellpadding-bottom=\"0.30ln\" ><columns><col width=\"75%\" textalign=\"left\" />"
                                 "<col width=\"25%\" textalign=\"right\" /></columns><trow>");
  for (size_t i = 0; i < std::size(rows); ++i) {
    const TRow& row = rows[i];
    if (i)
      table += QStringLiteral("</tcell></trow><trow>");
    table += QLatin1String(row.Cell) + MarkupText(SummaryText(row.Key));
    if (row.Value)
      table += QStringLiteral("</tcell>") + QLatin1String(row.Cell == top ? top : "<tcell>") + MarkupText(AmountText(*row.Value));
  }
  FOutput->append(table + QStringLiteral("</tcell></trow></table>"));
}
