#pragma once
// The HTML and spreadsheet (Excel 2003 XML) option windows of the list
// outputs: title, rows, columns, target file. One instance of each,
// HtmlReportWnd and XlsReportWnd, serves every list window. Sections
// [HTMLREPORTWND] and [XLSREPORTWND].
#include "gui/filters/FileReportWnd.h"

class QLabel;

class THtmlReportWnd : public TFileReportWnd {
  Q_OBJECT
public:
  explicit THtmlReportWnd(QWidget* parent = nullptr);
};

class TXlsReportWnd : public TFileReportWnd {
  Q_OBJECT
public:
  explicit TXlsReportWnd(QWidget* parent = nullptr);

  // The note on the file format, under the file group.
  QLabel* LRemarks = nullptr;
};

extern THtmlReportWnd* HtmlReportWnd;
extern TXlsReportWnd* XlsReportWnd;
