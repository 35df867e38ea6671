#pragma once
// TAnnualBookReportWnd: the annual report of one book or of several books
// of one year, month by month, for the whole business or one partner: the
// rows of the ledger store's annual book report query (the window computes
// none of them), printed and exported as every list is. A line over the rows
// names the options that produced them; the printout prints it under its
// title, with the note of a book whose opening stock is not its previous
// year's closing stock.
//
// Calling order: set the report parameters (the F-fields, or AddBook and
// ClearBooks); ExecuteQuery; ShowQueryResult; ShowModal.
#include "gui/ledger/LedgerReportListWnd.h"

#include <QString>
#include <QStringList>

class QLabel;

#include <cstdint>
#include <vector>

class TSelectQuery;

class TAnnualBookReportWnd : public TLedgerReportListWnd {
  Q_OBJECT
public:
  explicit TAnnualBookReportWnd(QWidget* parent = nullptr);

  // The query's five parameter lines, the column shares and decimals.
  virtual void BeforeQuery(TSelectQuery* query);
  // The caption: the year, "cumulative" with the contribution columns, the
  // partner and the share.
  virtual void UpdateCaption();
  virtual void AddBook(std::uint32_t bookId);
  virtual void ClearBooks();
  // The options of the run: the scope (the whole business or the partner),
  // closed months only or all, with or without the stock-takings and the
  // contributions with the advances.
  QString GetOptionsText() const;
  // The printed table's title: the caption (for a partner with the partner's
  // name and share), the company and its NIP; under it the options.
  void BeforeMakeTableScript(TTableScriptParams& params) override;
  // The rows, the caption and the options line; the month column is made
  // wide enough for its longest text (the stock-taking row's).
  void ShowQueryResult() override;
  // After ExecuteQuery: the run counted closed months only and the books
  // have none closed, so the report has no row to show.
  bool FoundNoClosedMonth() const;

  // The parameters of the next run.
  std::uint32_t FBookId = 0;
  std::vector<std::uint32_t> FBookIds;
  std::uint32_t FPartnerId = 0;
  QString FPartnerName;
  double FPartnerShare = 0;
  bool FShowContributions = false;
  bool FClosedMonthsOnly = true;
  bool FIncludeStockTakings = false;
  std::uint32_t FYear = 0;

  QLabel* LOptions = nullptr;
  // Under the options, with the stock-takings: each listed book whose
  // opening stock-taking is not the stock its previous year's book closes
  // with says so (printed after the options).
  QLabel* LMissingOpeningStock = nullptr;

private:
  void FitColumns();
  // The width the shown column's texts need (of its rows; with the caption
  // flag also its caption's longest word, margins included).
  int ColumnNeed(int shown, bool caption) const;
  // With the contributions: the columns' shares of the room by what each
  // needs.
  std::vector<double> ContributionShares(double room) const;
  void ShowOpeningStockNote();

  QString FOpeningStockNote;
};

// The query parameters of a run, in the store's order.
QStringList AnnualBookReportParams(const TAnnualBookReportWnd& report);
