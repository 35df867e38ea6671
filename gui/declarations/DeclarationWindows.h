#pragma once
// How the declaration and JPK windows join the program: the main window's
// "VAT-7 / VAT-7K..." runs the VAT-7 road (Vat7Road.h); the JPK parameters,
// problems report and preview windows are made with the other global windows
// at start-up (so the program translates them) and reused by every run;
// the main window's "JPK-VAT..." and "JPK-PKPIR..." make their driver for
// the command's duration and run it over the main window.
class TJpkExecutionReportWnd;
class TJpkXmlConfirmWnd;
class TNewJpkPkpirWnd;
class TNewJpkVatWnd;

// The folder's installer, called once at start-up in the subsystem order.
void InstallDeclarationWindows();

// The global windows; made at the first call. They are destroyed when the
// application quits, so the preview's temporary files go with it.
TNewJpkVatWnd* NewJpkVatWnd();
TNewJpkPkpirWnd* NewJpkPkpirWnd();
TJpkExecutionReportWnd* JpkExecutionReportWnd();
TJpkXmlConfirmWnd* JpkXmlConfirmWnd();
