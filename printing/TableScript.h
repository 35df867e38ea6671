#pragma once
// The table printout: one table of texts (the rows of a list, a book export)
// turned into a whole document in one of three forms: document markup for
// the renderer, an XHTML 1.0 Transitional page, or a spreadsheet in the XML
// Spreadsheet 2003 format.
//
// Every text (cells, title, header, footer) is escaped for XML, characters XML
// 1.0 forbids dropped, and written as UTF-8. Nothing throws.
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

// The defaults: heading row, no summary, Arial 10, the printer's sheet, a
// 0.1 mm grid, 20 mm margins, a centred header 10 mm from the top and a
// centred footer 10 mm from the bottom. The fields, column arrays, title,
// header, footer, output and output form stay as they were.
void InitTableScriptParams(TTableScriptParams& params);

// Appends the document to params.Output. False, with nothing appended, when
// ColCount is 0 or the number of cells is not a multiple of it. The texts of
// params.Fields are replaced by their escaped form.
bool MakeTableScript(const TTableScriptParams& params);
