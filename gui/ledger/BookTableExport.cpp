/*
 * Turns a ledger month into a flat list of cell texts, 18 to a row, together with the column
 * widths, alignments and types. BookMonthTable puts the headings first, then one row for each
 * active ledger entry through AddBookExportCells, and for HTML a row of totals. The chosen form
 * reaches the cells as three functions, so the row layout stays the same however amounts and dates
 * are written. SaveBookExportLines stands apart from this and writes finished lines to a file.
 */
#include "gui/ledger/BookTableExport.h"

#include "foundation/DateTimeText.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/StorageTexts.h"
#include "gui/ledger/StockTakingRowText.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/ItemLists.h"
#include "platform/AtomicFile.h"

#include <array>

namespace {

constexpr quint32 ColumnCount = 18;

// Column type codes of the object data core.
constexpr quint32 UnsignedKind = 3;
constexpr quint32 MoneyKind = 5;
constexpr quint32 TextKind = 6;
constexpr quint32 DateKind = 8;

struct TColumn {
  // A share, not a unit: the widths add up to 198, so the first column becomes 5/198, about 0.025
  // of the table.
  double Width;
  quint32 Align;
  quint32 Kind;
};

constexpr std::array<TColumn, ColumnCount> Columns{{
    {5, 1, UnsignedKind}, {11, 1, DateKind}, {11, 1, TextKind},  {13, 0, TextKind},  {16, 0, TextKind},
    {16, 0, TextKind},    {10, 2, MoneyKind}, {10, 2, MoneyKind}, {10, 2, MoneyKind}, {10, 2, MoneyKind},
    {10, 2, MoneyKind},   {10, 2, MoneyKind}, {10, 2, MoneyKind}, {10, 2, MoneyKind}, {10, 2, MoneyKind},
    {10, 0, TextKind},    {10, 2, MoneyKind}, {16, 0, TextKind},
}};

QString Money(Currency value, TBookExportForm form)
{
  if (form == TBookExportForm::Html) return QString::fromUtf8(CurrToDisplayStr(value, 2, true, false));
  return QString::fromLatin1(FloatToDbStr(value.ToDouble(), -1));
}

QString DateCell(TDateTime date, TBookExportForm form)
{
  if (form == TBookExportForm::Html) return DateToDisplayStr(date, false);
  // The quoted T is copied as it stands and nn means minutes, so noon on 5 March 2024 reads
  // 2024-03-05T12:00:00.000.
  return FormatDateTime(QStringLiteral("yyyy-mm-dd'T'hh:nn:ss.zzz"), date);
}

void AddSummaryRow(const Zkdataspace::TBookMonth& month, QStringList& fields)
{
  // Six blanks, the eight totals of columns 7-14, then blank, blank, research costs and blank: 6 +
  // 8 + 4 = 18 cells, as in the other rows.
  for (int i = 0; i < 6; ++i) fields << QString();
  for (Currency total : {month.GetSales(), month.GetOtherRevenues(), month.GetTotalRevenues(),
                         month.GetGoodsPurchase(), month.GetPurchaseSideCosts(), month.GetWages(),
                         month.GetOtherExpenses(), month.GetTotalExpenses()})
    fields << Money(total, TBookExportForm::Html);
  fields << QString() << QString() << Money(month.GetResearchCosts(), TBookExportForm::Html) << QString();
}

}  // namespace

QStringList BookExportHeadings()
{
  QStringList headings;
  for (quint32 i = 0; i < ColumnCount; ++i)
    headings << VRT_LngStrW("BOOKEXPORT", QStringLiteral("Col%1").arg(i + 1).toLatin1());
  return headings;
}

void AddBookExportCells(const Zkdataspace::TBookItem& entry, const TBookExportCellForms& forms, QStringList& cells)
{
  const Zkdataspace::TCustomer* customer = entry.Customer;
  // The number is written unsigned, matching its column's type, so a position of -1 would read
  // 4294967295.
  cells << QString::number(static_cast<std::uint32_t>(static_cast<std::int32_t>(entry.ItemPos)))
        << forms.Date(static_cast<TDateTime>(entry.EventDate)) << forms.Text(entry.DocumentSeqNo.AsString())
        << forms.Text(customer != nullptr ? customer->Name.AsString() : QString())
        << forms.Text(customer != nullptr ? customer->Address.AsString() : QString())
        << forms.Text(entry.EventDescription.AsString());
  const Zkdataspace::TBookRowAmounts amounts = entry.GetRowAmounts();
  if (amounts.StockTaking) {
    // Its value stands where the amounts would, as a text no column sums:
    // the cells of columns 7-16 stay empty.
    cells << forms.Text(StockTakingRowText(entry));
    // The six cells before, the text, these eight and the last three make 18; one fewer would
    // shift all later rows, as the list has no row breaks.
    for (int i = 0; i < 8; ++i) cells << QString();
    cells << forms.Text(entry.ResearchDescription.AsString()) << QString() << forms.Text(entry.Remarks.AsString());
    return;
  }
  namespace Kind = Zkdataspace::ColumnKind;
  // The kinds count from 1 and Columns from 0, hence the minus one.
  for (unsigned kind : {Kind::Sales, Kind::OtherRevenues, Kind::TotalRevenues, Kind::GoodsPurchase,
                        Kind::PurchaseSideCosts, Kind::Wages, Kind::OtherExpenses, Kind::TotalExpenses})
    cells << forms.Amount(amounts.Columns[kind - 1]);
  cells << forms.Amount(amounts.FreeColumn) << forms.Text(entry.ResearchDescription.AsString())
        << forms.Amount(amounts.Columns[Kind::ResearchCosts - 1]) << forms.Text(entry.Remarks.AsString());
}

TBookExportTable BookMonthTable(const Zkdataspace::TBookMonth& month, TBookExportForm form)
{
  TBookExportTable table;
  table.ColCount = ColumnCount;
  table.HasSummary = form == TBookExportForm::Html;
  double total = 0;
  for (const TColumn& column : Columns) total += column.Width;
  for (quint32 i = 0; i < ColumnCount; ++i) {
    table.ColWidths << Columns[i].Width / total;
    table.ColAligns << Columns[i].Align;
    table.ColTypes << Columns[i].Kind;
  }
  table.Fields << BookExportHeadings();
  const TBookExportCellForms forms{[form](TDateTime date) { return DateCell(date, form); },
                                   [form](Currency amount) { return Money(amount, form); },
                                   [](const QString& text) { return text; }};
  // A month without an item list still gives the headings and, for HTML, the totals.
  if (month.Items != nullptr)
    for (const Zkdataspace::TBookItem* entry : Zkdataspace::ActiveItems<Zkdataspace::TBookItem>(*month.Items))
      if (entry->IsLedgerEntry()) AddBookExportCells(*entry, forms, table.Fields);
  // The totals come from the month itself, not from adding up the rows above.
  if (table.HasSummary) AddSummaryRow(month, table.Fields);
  return table;
}

void SaveBookExportLines(const QString& path, const QStringList& lines)
{
  // The whole text is collected first, so that it goes to the file in a single write.
  QByteArray content;
  for (const QString& line : lines) {
    content += line.toUtf8();
    content += "\r\n";
  }
  Platform::TAtomicFile::WriteAll(path, content, Platform::TAtomicFile::TTarget::UserChosen);
}
