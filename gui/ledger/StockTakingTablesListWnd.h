#pragma once
// TStockTakingTablesListWnd: every stock-taking entry of one book as a
// table (date, description, value, kind), listed by date; the rows are
// built in memory from the book's stock-taking table, never asked of the
// store. The window prints and exports the list as every list does.
//
// Calling order: Book = the book; ExecuteQuery; ShowQueryResult; ShowModal.
#include "gui/ledger/LedgerReportListWnd.h"

namespace Zkdataspace {
class TBook;
}

class TStockTakingTablesListWnd : public TLedgerReportListWnd {
  Q_OBJECT
public:
  // The result's columns.
  enum : std::int32_t { ColId = 1101, ColDate = 1105, ColDescription = 1106, ColValue = 1107, ColType = 1108 };

  explicit TStockTakingTablesListWnd(QWidget* parent = nullptr);

  // Fills the result from Book's stock-taking table, one row a line.
  void ExecuteQuery() override;
  // Shows the rows by date, earliest first.
  void ShowQueryResult() override;
  // The printed table's title: the caption, the company and its NIP.
  void BeforeMakeTableScript(TTableScriptParams& params) override;

  const Zkdataspace::TBook* Book = nullptr;  // the caller's
};
