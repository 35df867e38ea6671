#pragma once
// The list-report format: the font and page margins of every table printout
// and PDF of a list window. Process-wide, shared by all list windows and the
// print and PDF option windows; loaded from and saved with the settings
// (section REPORTS). The defaults are fixed and serve the reset button of the
// print format window. Margins are millimetres, the size is points. Nothing
// here throws.
#include <QString>

class TReportFormatWnd;

QString GetReportFontName();
void SetReportFontName(const QString& value);
int GetReportFontSize();
void SetReportFontSize(int value);
int GetReportMarginLeft();
void SetReportMarginLeft(int value);
int GetReportMarginTop();
void SetReportMarginTop(int value);
int GetReportMarginRight();
void SetReportMarginRight(int value);
int GetReportMarginBottom();
void SetReportMarginBottom(int value);

// The page of the list PDFs: orientation (true: landscape), the portrait
// page width and height in mm, and the resolution of page images in dots per
// inch. Kept for the run only: every start begins with portrait 210 x 297 at
// 600 dpi.
bool GetPdfOrientation();
void SetPdfOrientation(bool landscape);
int GetPdfPageWidth();
void SetPdfPageWidth(int value);
int GetPdfPageHeight();
void SetPdfPageHeight(int value);
int GetPdfResolution();
void SetPdfResolution(int value);

QString GetDefaultReportFontName();
int GetDefaultReportFontSize();
int GetDefaultReportMarginLeft();
int GetDefaultReportMarginTop();
int GetDefaultReportMarginRight();
int GetDefaultReportMarginBottom();

// The list-report format into and out of a print format window.
void LoadReportFormat(TReportFormatWnd& window);
void StoreReportFormat(const TReportFormatWnd& window);
