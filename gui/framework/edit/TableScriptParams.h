#pragma once
// The record of a table printout (one table of texts turned into a whole
// document: renderer markup, an XHTML page or a spreadsheet in the XML
// Spreadsheet 2003 format). The list windows fill it and hand it to the
// printing service, which writes the document (printing/TableScript.h).
#include <QList>
#include <QString>
#include <QStringList>

enum TTableScriptType { tsHTML = 0, tsFolivar = 1, tsXLS = 2, tsPDF = 3 };

using TTableScriptColWidths = QList<double>;
using TTableScriptColAligns = QList<quint32>;
using TTableScriptColTypes = QList<quint32>;

// Page margins in mm.
struct TTableScriptMargins {
  qint32 Left = 0;
  qint32 Top = 0;
  qint32 Right = 0;
  qint32 Bottom = 0;
};

struct TTableScriptParams {
  QStringList* Fields = nullptr;  // caller's: cell (row r, column c) is item r * ColCount + c
  quint32 ColCount = 0;
  TTableScriptColWidths ColWidths;  // relative widths
  TTableScriptColAligns ColAligns;  // 0 left, 1 center, 2 right
  TTableScriptColTypes ColTypes;    // spreadsheet value type of each column
  bool HasHeadingRow = false;
  bool HasSummary = false;
  QString Title;
  // A line under the title in the cells' plain font (what the table shows:
  // the options that made it); none when empty. The spreadsheet has none.
  QString Subtitle;
  QString FontName;
  qint32 FontSize = 0;
  double BorderWidth = 0;  // mm
  qint32 PageWidth = 0;    // mm
  qint32 PageHeight = 0;
  QString Footer;  // text, or a field token "#pagenum#", "#pagecount#", "#date#", "#time#", "#datetime#"
  qint32 FooterLeft = 0;
  qint32 FooterTop = 0;  // negative: upwards from the bottom edge
  quint32 FooterAlign = 0;
  QString Header;
  qint32 HeaderLeft = 0;
  qint32 HeaderTop = 0;
  quint32 HeaderAlign = 0;
  TTableScriptMargins PageMargins;
  QStringList* Output = nullptr;  // caller's: the document's lines are appended
  TTableScriptType OutputForm = tsHTML;
};
