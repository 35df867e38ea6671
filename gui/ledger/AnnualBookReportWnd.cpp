#include "gui/ledger/AnnualBookReportWnd.h"

#include "datacore/SelectQuery.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/CompanyPrintoutTitle.h"
#include "ledger/AnnualBookReportQuery.h"


#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

constexpr std::int32_t ColMonthId = 281;
// The visible columns: the month and five money columns, and with the
// contributions six more.
constexpr int PlainColumns = 6;
constexpr int ContributionColumns = 12;

QString ReportText(const char* key, const QString& a1, const QString& a2 = {}, const QString& a3 = {})
{
  return VRT_LngStrW("ANNUALBOOKREPORTMESSAGES", key, VRT_StrArgsW(a1, a2, a3), 3);
}

}  // namespace

QStringList AnnualBookReportParams(const TAnnualBookReportWnd& report)
{
  QString books;
  if (report.FBookId != 0) {
    books = QString::number(report.FBookId);
  } else {
    QStringList ids;
    for (const std::uint32_t id : report.FBookIds) ids << QString::number(id);
    books = ids.join(QLatin1Char(';'));
  }
  const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
  return {books, QString::number(report.FPartnerId), flag(report.FShowContributions), flag(report.FClosedMonthsOnly),
          flag(report.FIncludeStockTakings)};
}

TAnnualBookReportWnd::TAnnualBookReportWnd(QWidget* parent)
  : TLedgerReportListWnd(parent)
{
  FQuery->SetQueryId(Zkdataspace::AnnualBookReportQueryId);
  FQuery->OnBeforeExecute = [this](TSelectQuery* query) { BeforeQuery(query); };
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FIdColumn = ColMonthId;
  frame.FHiddenColumns.Include(ColMonthId);
  frame.SetColumnClick(false);
  frame.FAutoAlign = true;
  // With the contributions twelve money columns share the width: a long
  // caption wraps onto a second line instead of being cut.
  QHeaderView* header = frame.List->horizontalHeader();
  header->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
  header->setMinimumHeight(2 * header->fontMetrics().lineSpacing() + 8);
  resize(1180, 520);
  InitForm();
}

void TAnnualBookReportWnd::BeforeQuery(TSelectQuery* query)
{
  const QStringList params = AnnualBookReportParams(*this);
  query->SetParams(&params);
  TSelectResultFrame& frame = *SelectResultFrame;
  if (FShowContributions) {
    // The month number needs little room; the money columns share the rest.
    std::vector<double> shares(ContributionColumns, 0.96 / (ContributionColumns - 1));
    shares.front() = 0.04;
    frame.SetColumnProportions(shares);
    frame.FillColumnDecimals(2, ContributionColumns);
  } else {
    // The row of the stock-taking difference names itself in the month
    // column, which then needs room for its words.
    std::vector<double> shares(PlainColumns, FIncludeStockTakings ? 0.17 : 0.18);
    shares.front() = FIncludeStockTakings ? 0.15 : 0.1;
    frame.SetColumnProportions(shares);
    frame.FillColumnDecimals(2, PlainColumns);
  }
}

void TAnnualBookReportWnd::ShowQueryResult()
{
  TObjectListBaseWndEx::ShowQueryResult();
  UpdateCaption();
}

bool TAnnualBookReportWnd::FoundNoClosedMonth() const
{
  return FClosedMonthsOnly && FQuery->Result->GetRecordCount() == 0;
}

void TAnnualBookReportWnd::UpdateCaption()
{
  QString caption = ReportText(FShowContributions ? "CumulativeCaption" : "Caption", QString::number(FYear));
  if (FPartnerId != 0) {
    const QString share = QString::fromUtf8(FloatToDisplayStr(FPartnerShare * 100, -1, true, false));
    caption = ReportText("PartnerCaption", caption, FPartnerName, share);
  }
  SetWindowCaption(caption);
}

void TAnnualBookReportWnd::AddBook(std::uint32_t bookId)
{
  FBookId = 0;
  if (std::find(FBookIds.begin(), FBookIds.end(), bookId) == FBookIds.end()) FBookIds.push_back(bookId);
}

void TAnnualBookReportWnd::ClearBooks()
{
  FBookIds.clear();
}

void TAnnualBookReportWnd::BeforeMakeTableScript(TTableScriptParams& params)
{
  // A partner's page is filed with the partnership's tax papers: it carries
  // the partnership's name and NIP as the total report does.
  params.Title = CompanyPrintoutTitle(windowTitle());
}
