#pragma once
// The ledger windows made once at start-up and reused for the whole run,
// and the ledger's commands of the main window's list windows.
class TAnnualBookReportWnd;
class TAnnualReportParamsWnd;
class TBookPropertiesWnd;
class TBookItemWnd;
class TBookSummaryWnd;
class TStockTakingTablesListWnd;
class TCostUpdateReceiptWnd;
class TCostUpdateReceiptsPickWnd;
class TInternalReceiptWnd;
class TInternalReceiptsPickWnd;
class TCustomerWnd;
class TCustomersPickWnd;
class TBookItemTemplateWnd;
class TBookItemTemplatesPickWnd;

// The ledger's installer: its global windows (CreateLedgerWindows) and the
// main window's commands of the ledger's lists, receipts and annual report.
void InstallLedgerWindows();
// Makes the global ledger dialogs and installs them in the hook sets they
// serve: the ledger's own (LedgerHooks.h, BookItemsFrameHooks.h) and the
// shell's (the receipt editors, the numbering-templates window and the
// code choices of the book settings page, app/ShellHooks.h).
void CreateLedgerWindows();
// Lets the book settings page offer the ledger's code choices; part of
// CreateLedgerWindows.
void InstallBookAccountChoice();

// The global book properties dialog; null before CreateLedgerWindows.
TBookPropertiesWnd* BookPropertiesWnd();

// The global ledger entry editor; null before CreateLedgerWindows.
TBookItemWnd* BookItemWnd();
// The book's yearly windows; null before CreateLedgerWindows.
TBookSummaryWnd* BookSummaryWnd();
TStockTakingTablesListWnd* StockTakingTablesListWnd();
TAnnualReportParamsWnd* AnnualReportParamsWnd();
TAnnualBookReportWnd* AnnualBookReportWnd();
// The global receipt editors and pick windows; null before
// CreateLedgerWindows.
TInternalReceiptWnd* InternalReceiptWnd();
TCostUpdateReceiptWnd* CostUpdateReceiptWnd();
TInternalReceiptsPickWnd* InternalReceiptsPickWnd();
TCostUpdateReceiptsPickWnd* CostUpdateReceiptsPickWnd();
// The customer editor and pick window, and the entry template editor and
// pick window; null before CreateLedgerWindows. The customer blocks of the
// entry editors pick through the one, the entries frame and the entry
// editor reach the templates through the others.
TCustomerWnd* CustomerWnd();
TCustomersPickWnd* CustomersPickWnd();
TBookItemTemplateWnd* BookItemTemplateWnd();
TBookItemTemplatesPickWnd* BookItemTemplatesPickWnd();
