#pragma once
// TVatRegisterWnd: the register of VAT sales or VAT purchases of one month or
// quarter, one row per VAT line of the entries of the chosen books, with the
// sums of the net, VAT and gross amounts under the list. It prints, previews
// and saves the register as PDF (page images), HTML, spreadsheet XML or CSV;
// the printout, the PDF and the HTML page get a running number, a summary
// row and the summary by rate after the table.
//
// The rows come from the store's VAT register query with the choices of the
// new-register dialog (NewVatRegisterWnd), read each time the query runs. A
// purchase related to exempt sales only ("zwoln.") counts in no sum, neither
// under the list nor in the printouts, but its rate still gets a line in the
// summary by rate. Printing and PDF show no options window; the font and
// margins are the VAT register format's (VatRegisterFormat.h). The CSV,
// spreadsheet and HTML windows propose a file named after the register, as
// its PDF is.
//
// One instance, VatRegisterWnd, made at start-up and reused. Section
// [VATREGISTERWND]. Store errors of the query pass to the caller.
#include "foundation/Currency.h"
#include "gui/framework/lists/ObjectListBaseWndEx.h"

#include <QStringList>

#include <vector>

class QMenu;
class TNewVatRegisterWnd;
class TSelectQuery;
class TSelectResult;

class TVatRegisterWnd : public TObjectListBaseWndEx {
  Q_OBJECT
public:
  // One line of the summary by rate: the rate (percent, or a reserved code
  // -1, -2, -3) and its amounts.
  struct TRateItem {
    double Rate = 0;
    Currency Net;
    Currency Vat;
    Currency Gross;
  };

  // The parameters dialog is not owned; null takes the global one.
  explicit TVatRegisterWnd(QWidget* parent = nullptr, TNewVatRegisterWnd* paramsWnd = nullptr);

  void ExportRow(QStringList& lines, TSelectRecord* record, TColumnSet columns, TTableScriptType kind) override;
  void ExportHeader(QStringList& lines, TColumnSet columns, TTableScriptType kind) override;
  bool ExportSummary(QStringList& lines, bool selectedOnly, TColumnSet columns, TTableScriptType kind) override;
  void ApplyReportPageSettings(TTableScriptParams& params) override;
  void BeforeMakeTableScript(TTableScriptParams& params) override;
  void AfterMakeTableScript(TTableScriptParams& params) override;
  void LoadPrintFormatWindow() override;
  void SavePrintFormatWindow() override;
  void ShowQueryResult() override;
  // The register prints at once: its print command keeps the register's own
  // caption, without the dots of the lists that open a window first.
  void OnShellLoaded() override;
  // The file windows propose a file named as the register's PDF is, in the
  // folder of their last file.
  void BeforeCsvExport(TReportOptionsWnd* window) override;
  void BeforeXlsExport(TReportOptionsWnd* window) override;
  void BeforeHtmlExport(TReportOptionsWnd* window) override;

  // --- added, in slot order
  virtual void AfterQuery(TSelectResult* result);
  virtual void BeforeQuery(TSelectQuery* query);
  virtual void UpdateCaption();
  // False for a purchase related to exempt sales only (column 495 is 2).
  virtual void IncludeRowInSums(TSelectRecord* row, bool& include);

  // The lines of the summary by rate over the list's rows (only the
  // selected ones when asked), highest rate first, the reserved codes last.
  std::vector<TRateItem> CollectRateItems(bool selectedOnly);
  // The summary by rate as the lines of the given form (markup or HTML),
  // every text escaped for the document.
  static QStringList RateSummaryLines(const std::vector<TRateItem>& items, TTableScriptType form);

  void BCloseClick();
  void BPrintClick();

  int FKind = 0;
  bool FQuarterly = false;
  int FPeriodNo = 0;
  int FYear = 0;
  bool FShowBookItemPos = false;
  int FRowNo = 0;

  QPushButton* Button4 = nullptr;  // printer set-up
  QPushButton* Button3 = nullptr;  // format
  QPushButton* Button2 = nullptr;  // preview
  QPushButton* BPrint = nullptr;
  QPushButton* BMenu = nullptr;    // PDF
  QMenu* PopupMenu = nullptr;
  QMenu* popSaveReportAs = nullptr;

private:
  void CreateComponents();
  TNewVatRegisterWnd& Params() const;
  // Proposes the register's file name with the extension in the window.
  void ProposeFileName(TReportOptionsWnd* window, const char* extension) const;
  // The forms that get the running number, the summary row and the summary
  // by rate.
  static bool IsRegisterForm(TTableScriptType kind);

  TNewVatRegisterWnd* FParamsWnd = nullptr;
};

TVatRegisterWnd* VatRegisterWnd();
