/*
 * Shows a book's stock-taking entries as a sortable list without running a query against the
 * store. ExecuteQuery lays the entries out as column and value lists and loads them into the
 * query's result; ShowQueryResult then brings that result into the frame and sorts it. Book has to
 * be set before ExecuteQuery, and printing reads it again for the title.
 */
#include "gui/ledger/StockTakingTablesListWnd.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectRequest.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/CompanyPrintoutTitle.h"
#include "gui/ledger/StockTakingTypeFrame.h"
#include "ledger/Book.h"
#include "ledger/StockTaking.h"


namespace {

// Column type codes of the result.
constexpr int DateType = 8;
constexpr int TextType = 6;
constexpr int CurrencyType = 5;
constexpr int DictionaryType = 12;

}  // namespace

TStockTakingTablesListWnd::TStockTakingTablesListWnd(QWidget* parent)
  : TLedgerReportListWnd(parent)
{
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FIdColumn = ColId;
  frame.FHiddenColumns.Include(ColId);
  // The rows are the window's own: sorted here, by a click on a header too.
  frame.FLocalSort = true;
  frame.SetColumnClick(true);
  frame.FAutoAlign = true;
  // One share for each column ExecuteQuery lists, in the same order: date, description, value,
  // kind. They add up to 1.
  frame.SetColumnProportions({0.15, 0.4, 0.15, 0.3});
  frame.FillColumnDecimals(2, 4);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setMinimumSize(640, 320);
  resize(760, 420);
  InitForm();
}

void TStockTakingTablesListWnd::ExecuteQuery()
{
  SelectResultFrame->ClearItems();
  TSelectRequest lists;
  // Symbols, Aliases and Types run in parallel: the same position in each describes one column. A
  // column added or moved here needs the same change in the other two and in the values appended
  // below.
  for (const std::int32_t column : {ColDate, ColDescription, ColValue, ColType})
    lists.Symbols.append(QByteArray::number(column));
  for (const char* key : {"STOCKTAKINGINFOITEM_DATE", "STOCKTAKINGINFOITEM_DESCRIPTION", "STOCKTAKINGINFOITEM_VALUE",
                          "STOCKTAKINGINFOITEM_TYPE"})
    lists.Aliases.append(VRT_LngStrW("DBALIASES", key).toUtf8());
  for (const int type : {DateType, TextType, CurrencyType, DictionaryType}) lists.Types.append(QByteArray::number(type));
  Zkdataspace::TStockTakingTable table;
  // Without a book the build is skipped, but the columns are still loaded into the result.
  if (Book != nullptr) table.BuildFromBook(*Book);
  if (table.Items != nullptr) {
    for (int i = 0; i < table.Items->GetCount(); ++i) {
      const Zkdataspace::TStockTakingInfoItem* line = table.Items->GetItem(i);
      // Values is one flat list with four values a line in column order, so two entries give
      // eight. Leaving one out would shift all later values into wrong columns.
      lists.Values.append(line->EntryDate.AsString().toUtf8());
      lists.Values.append(line->Description.AsString().toUtf8());
      lists.Values.append(line->Value.AsString().toUtf8());
      // The kind is stored as its text; an unknown kind gives an empty one, which still fills its
      // place in the row.
      lists.Values.append(StockTakingTypeText(line->Type).toUtf8());
    }
  }
  FQuery->Result->LoadFromLists(&lists);
}

void TStockTakingTablesListWnd::ShowQueryResult()
{
  SelectResultFrame->LoadResult();
  // The frame sorts the rows it holds, so the sort follows the load.
  SelectResultFrame->SetSort(ColDate, true);
}

void TStockTakingTablesListWnd::BeforeMakeTableScript(TTableScriptParams& params)
{
  // A printed table names the book's year: it is a document of that year.
  const QString caption =
      Book == nullptr ? windowTitle()
                      : VRT_LngStrW("STOCKTAKINGTABLEMESSAGES", "PrintCaption",
                                    QString::number(static_cast<std::int32_t>(Book->Year)));
  params.Title = CompanyPrintoutTitle(caption);
}
