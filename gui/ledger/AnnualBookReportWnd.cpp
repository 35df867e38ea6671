#include "gui/ledger/AnnualBookReportWnd.h"

#include "datacore/SelectQuery.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/CompanyPrintoutTitle.h"
#include "gui/ledger/NewYearStock.h"
#include "ledger/AnnualBookReportQuery.h"


#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include <algorithm>

namespace {

constexpr std::int32_t ColMonthId = 281;
// The visible columns: the month and five money columns, and with the
// contributions six more, and the deducted loss where one is deducted.
constexpr int PlainColumns = 6;
constexpr int ContributionColumns = 12;

// Beside the columns of the list, the room a column's text needs: the
// cell's margins and the grid line.
constexpr int CellAllowance = 16;
// Of the window's width, what its frame, margins and the scroll bar take
// from the list's columns.
constexpr int ListAllowance = 60;
// Beside a caption's longest word, the room its header section needs: the
// section's margins.
constexpr int CaptionAllowance = 12;
// The month column never takes more of the width than this: the five money
// columns keep room for their amounts.
constexpr double WidestMonthShare = 0.6;
// The month number's share with the contributions.
constexpr double MonthNumberShare = 0.04;
// The printed size (points) at most of the report with the contributions.
constexpr int ContributionsFontSize = 8;

QString ReportText(const char* key, const QString& a1 = {}, const QString& a2 = {}, const QString& a3 = {},
                   const QString& a4 = {})
{
  return VRT_LngStrW("ANNUALBOOKREPORTMESSAGES", key, VRT_StrArgsW(a1, a2, a3, a4), 4);
}

// The month column's share of the width without the contributions: more
// with the stock-taking row, whose month cell names it.
double LeastMonthShare(bool stockTakings) { return stockTakings ? 0.15 : 0.1; }

// The columns of the report: the month's share of the width, the money
// columns the rest alike.
std::vector<double> ColumnShares(int columns, double monthShare)
{
  std::vector<double> shares(static_cast<std::size_t>(columns), (1.0 - monthShare) / (columns - 1));
  shares.front() = monthShare;
  return shares;
}

// The partner's share as a percentage, as the user's locale writes it.
QString SharePercent(double share)
{
  return QString::fromUtf8(FloatToDisplayStr(share * 100, -1, true, false));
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
  LOptions = MakeComponent<QLabel>(this, "LOptions");
  LOptions->setWordWrap(true);
  ContentLayout->insertWidget(0, LOptions);
  LMissingOpeningStock = MakeComponent<QLabel>(this, "LMissingOpeningStock");
  LMissingOpeningStock->setWordWrap(true);
  LMissingOpeningStock->setVisible(false);
  ContentLayout->insertWidget(1, LMissingOpeningStock);
  // With the contributions twelve columns, and after December the rows of
  // the year named in the month column: as wide as a small screen allows.
  resize(1300, 520);
  InitForm();
}

void TAnnualBookReportWnd::BeforeQuery(TSelectQuery* query)
{
  const QStringList params = AnnualBookReportParams(*this);
  query->SetParams(&params);
  TSelectResultFrame& frame = *SelectResultFrame;
  if (FShowContributions) {
    // The month number needs little room; the money columns share the rest.
    frame.SetColumnProportions(ColumnShares(ContributionColumns, MonthNumberShare));
    frame.FillColumnDecimals(2, ContributionColumns);
  } else {
    // The row of the stock-taking difference names itself in the month
    // column, which then needs room for its words.
    frame.SetColumnProportions(ColumnShares(PlainColumns, LeastMonthShare(FIncludeStockTakings)));
    frame.FillColumnDecimals(2, PlainColumns);
  }
}

void TAnnualBookReportWnd::ShowQueryResult()
{
  TObjectListBaseWndEx::ShowQueryResult();
  FitColumns();
  UpdateCaption();
  LOptions->setText(GetOptionsText());
  ShowOpeningStockNote();
}

void TAnnualBookReportWnd::ShowOpeningStockNote()
{
  // Only the figures with the stock-takings take the opening stock.
  FOpeningStockNote.clear();
  if (FIncludeStockTakings)
    FOpeningStockNote = OpeningStockNotes(FBookId != 0 ? std::vector<std::uint32_t>{FBookId} : FBookIds);
  LMissingOpeningStock->setText(FOpeningStockNote);
  LMissingOpeningStock->setVisible(!FOpeningStockNote.isEmpty());
}

int TAnnualBookReportWnd::ColumnNeed(int shown, bool caption) const
{
  TSelectResultFrame& frame = *SelectResultFrame;
  const QFontMetrics metrics = frame.List->fontMetrics();
  const int column = frame.ResultColumnOf(shown);
  int widest = 0;
  for (int r = 0; column >= 0 && r < frame.GetRecordCount(); ++r)
    widest = std::max(widest, metrics.horizontalAdvance(frame.CellText(frame.GetRecord(r), column)));
  if (!caption) return widest;
  // A caption wraps at its spaces: its longest word must fit.
  const QHeaderView* header = frame.List->horizontalHeader();
  const QFontMetrics captionMetrics = header->fontMetrics();
  const QString text =
      header->model() != nullptr ? header->model()->headerData(shown, Qt::Horizontal).toString() : QString();
  int word = 0;
  for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    word = std::max(word, captionMetrics.horizontalAdvance(part));
  return std::max(widest + CellAllowance, word + CaptionAllowance);
}

std::vector<double> TAnnualBookReportWnd::ContributionShares(double room) const
{
  // Each money column as wide as its widest amount or its caption's longest
  // word needs, the month column as its longest text; the room left goes to
  // the money columns alike. Too narrow a window shrinks them all alike.
  std::vector<double> needs;
  const int columns = std::max(SelectResultFrame->GetExportColumnCount(), ContributionColumns);
  needs.push_back(std::max(ColumnNeed(0, false) + CellAllowance, static_cast<int>(MonthNumberShare * room)));
  for (int c = 1; c < columns; ++c) needs.push_back(ColumnNeed(c, true));
  double total = 0;
  for (const double need : needs) total += need;
  const double spare = total < room ? (room - total) / (columns - 1) : 0;
  const double scale = total < room ? 1 : room / total;
  std::vector<double> shares;
  for (std::size_t c = 0; c < needs.size(); ++c) shares.push_back((needs[c] * scale + (c > 0 ? spare : 0)) / room);
  return shares;
}

void TAnnualBookReportWnd::FitColumns()
{
  TSelectResultFrame& frame = *SelectResultFrame;
  // The stock-taking row names in the month column the stock-takings it
  // takes, or why its difference is 0; with the contributions the year's
  // return and what it leaves to pay follow December under their names, or
  // the row of a return the report cannot give says why: at the window's
  // width the column holds its longest text.
  const double room = std::max(width() - ListAllowance, 1);
  if (FShowContributions) {
    // The deducted loss's column comes only with a loss: the decimals
    // follow the columns the report has.
    frame.FillColumnDecimals(2, std::max(frame.GetExportColumnCount(), ContributionColumns));
    frame.SetColumnProportions(ContributionShares(room));
  } else {
    const double needed = (ColumnNeed(0, false) + CellAllowance) / room;
    frame.SetColumnProportions(ColumnShares(
        PlainColumns, std::clamp(needed, LeastMonthShare(FIncludeStockTakings), WidestMonthShare)));
  }
  // A report run again with as many columns would keep the widths of the
  // last run.
  frame.ApplyColumnWidths();
}

bool TAnnualBookReportWnd::FoundNoClosedMonth() const
{
  return FClosedMonthsOnly && FQuery->Result->GetRecordCount() == 0;
}

void TAnnualBookReportWnd::UpdateCaption()
{
  QString caption = ReportText(FShowContributions ? "CumulativeCaption" : "Caption", QString::number(FYear));
  if (FPartnerId != 0) caption = ReportText("PartnerCaption", caption, FPartnerName, SharePercent(FPartnerShare));
  SetWindowCaption(caption);
}

QString TAnnualBookReportWnd::GetOptionsText() const
{
  const QString scope =
      FPartnerId != 0 ? ReportText("OptionsPartner", FPartnerName, SharePercent(FPartnerShare)) : ReportText("OptionsTotal");
  return ReportText("Options", scope, ReportText(FClosedMonthsOnly ? "OptionsClosedMonths" : "OptionsAllMonths"),
                    ReportText(FIncludeStockTakings ? "OptionsStockTakings" : "OptionsNoStockTakings"),
                    ReportText(FShowContributions ? "OptionsContributions" : "OptionsNoContributions"));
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
  params.Subtitle = GetOptionsText();
  if (!FOpeningStockNote.isEmpty()) params.Subtitle += u' ' + FOpeningStockNote;
  // Twelve columns share a portrait page: at the lists' usual size their
  // amounts would not fit and each cell would shrink its text on its own,
  // leaving the row in mixed sizes.
  if (FShowContributions) params.FontSize = std::min(params.FontSize, ContributionsFontSize);
}
