#include "gui/framework/lists/ListReportFormat.h"

#include "gui/framework/lists/ListOutputWindows.h"

namespace {

struct TReportFormat {
  QString FontName = GetDefaultReportFontName();
  int FontSize = GetDefaultReportFontSize();
  int MarginLeft = GetDefaultReportMarginLeft();
  int MarginTop = GetDefaultReportMarginTop();
  int MarginRight = GetDefaultReportMarginRight();
  int MarginBottom = GetDefaultReportMarginBottom();
};

struct TPdfPage {
  bool Landscape = false;
  int PageWidth = 210;
  int PageHeight = 297;
  int Resolution = 600;
};

TPdfPage& PdfPage()
{
  static TPdfPage page;
  return page;
}

TReportFormat& ReportFormat()
{
  static TReportFormat format;
  return format;
}

}  // namespace

QString GetReportFontName() { return ReportFormat().FontName; }
void SetReportFontName(const QString& value) { ReportFormat().FontName = value; }
int GetReportFontSize() { return ReportFormat().FontSize; }
void SetReportFontSize(int value) { ReportFormat().FontSize = value; }
int GetReportMarginLeft() { return ReportFormat().MarginLeft; }
void SetReportMarginLeft(int value) { ReportFormat().MarginLeft = value; }
int GetReportMarginTop() { return ReportFormat().MarginTop; }
void SetReportMarginTop(int value) { ReportFormat().MarginTop = value; }
int GetReportMarginRight() { return ReportFormat().MarginRight; }
void SetReportMarginRight(int value) { ReportFormat().MarginRight = value; }
int GetReportMarginBottom() { return ReportFormat().MarginBottom; }
void SetReportMarginBottom(int value) { ReportFormat().MarginBottom = value; }

bool GetPdfOrientation() { return PdfPage().Landscape; }
void SetPdfOrientation(bool landscape) { PdfPage().Landscape = landscape; }
int GetPdfPageWidth() { return PdfPage().PageWidth; }
void SetPdfPageWidth(int value) { PdfPage().PageWidth = value; }
int GetPdfPageHeight() { return PdfPage().PageHeight; }
void SetPdfPageHeight(int value) { PdfPage().PageHeight = value; }
int GetPdfResolution() { return PdfPage().Resolution; }
void SetPdfResolution(int value) { PdfPage().Resolution = value; }

QString GetDefaultReportFontName() { return QStringLiteral("Arial"); }
int GetDefaultReportFontSize() { return 9; }
int GetDefaultReportMarginLeft() { return 20; }
int GetDefaultReportMarginTop() { return 20; }
int GetDefaultReportMarginRight() { return 20; }
int GetDefaultReportMarginBottom() { return 20; }

void LoadReportFormat(TReportFormatWnd& window)
{
  window.SetFontName(GetReportFontName());
  window.SetFontSize(GetReportFontSize());
  window.SetMarginLeft(GetReportMarginLeft());
  window.SetMarginTop(GetReportMarginTop());
  window.SetMarginRight(GetReportMarginRight());
  window.SetMarginBottom(GetReportMarginBottom());
}

void StoreReportFormat(const TReportFormatWnd& window)
{
  SetReportFontName(window.GetFontName());
  SetReportFontSize(window.GetFontSize());
  SetReportMarginLeft(window.GetMarginLeft());
  SetReportMarginTop(window.GetMarginTop());
  SetReportMarginRight(window.GetMarginRight());
  SetReportMarginBottom(window.GetMarginBottom());
}
