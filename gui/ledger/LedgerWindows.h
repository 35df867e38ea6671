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

// Makes the global ledger dialogs and installs them for the windows that
// reach them through BookWindows.h, and the receipt editors and the
// numbering-templates window for the shell (app/ReceiptCalls.h,
// app/SeqNoTemplatesEditing.h).
void CreateLedgerWindows();
// Lets the book settings page offer the ledger's account choice
// (app/BookAccountChoice.h); part of CreateLedgerWindows.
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
