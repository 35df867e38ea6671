#include "gui/filters/FilterWindows.h"

#include "gui/filters/CsvReportWnd.h"
#include "gui/filters/HtmlReportWnd.h"
#include "gui/filters/PdfReportWnd.h"
#include "gui/filters/PrintReportFormatWnd.h"
#include "gui/filters/PrintReportWnd.h"
#include "gui/framework/lists/ListOutputWindows.h"

void InstallFilterWindows()
{
  // The option windows of the list outputs, one each for every list window.
  PrintReportFormatWnd = new TPrintReportFormatWnd();
  PrintReportWnd = new TPrintReportWnd(nullptr, PrintReportFormatWnd);
  CsvReportWnd = new TCsvReportWnd();
  HtmlReportWnd = new THtmlReportWnd();
  XlsReportWnd = new TXlsReportWnd();
  PdfExportParamsWnd = new TPdfExportParamsWnd();
  PdfReportWnd = new TPdfReportWnd(nullptr, PrintReportFormatWnd, PdfExportParamsWnd);
  TListOutputWindows& outputs = ListOutputWindows();
  outputs.Csv = CsvReportWnd;
  outputs.Xls = XlsReportWnd;
  outputs.Html = HtmlReportWnd;
  outputs.Print = PrintReportWnd;
  outputs.Pdf = PdfReportWnd;
  outputs.PrintFormat = PrintReportFormatWnd;
}
