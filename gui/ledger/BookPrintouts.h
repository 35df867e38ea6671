#pragma once
// What the book window needs of document printing, which lies above the
// ledger windows: whether the printer's paper holds an A4 sheet, the
// printout of one ledger month with its title, and the table document of the
// month's HTML and spreadsheet exports. Printing installs its own at start-up; until
// one is installed the window keeps its print, preview and PDF commands and
// those two exports disabled.
#include <QList>
#include <QStringList>

#include <memory>

namespace Zkdataspace {
class TBookMonth;
}

// A table of texts: cell (row r, column c) is Fields[r * ColCount + c]; the
// first row holds the headings, the last one the summary when HasSummary.
struct TBookExportTable {
  QStringList Fields;
  quint32 ColCount = 0;
  QList<double> ColWidths;  // relative
  QList<quint32> ColAligns; // 0 left, 1 centre, 2 right
  QList<quint32> ColTypes;  // column type codes of the object data core
  bool HasSummary = false;
};

enum class TBookExportForm { Html, Spreadsheet };

class TBookPrintouts {
public:
  virtual ~TBookPrintouts() = default;
  // Whether the current printer's paper is at least A4.
  virtual bool PaperHoldsA4() const = 0;
  // Appends the month's printout in the renderer's markup, laid out by the
  // book page layout of the settings. Raises Exception with the text to
  // show when the month cannot be printed.
  virtual void MakeMonthScript(Zkdataspace::TBookMonth& month, QStringList& output) = 0;
  // Appends the whole document of the table in the form given; false, with
  // nothing appended, for a table that is not whole rows.
  virtual bool MakeTable(const TBookExportTable& table, TBookExportForm form, QStringList& output) = 0;
  // The title of the month's printout, which also names its exported files.
  virtual QString MonthTitle(const Zkdataspace::TBookMonth& month) const = 0;
};

// Installs the process-wide printouts and returns the ones replaced; null
// uninstalls.
std::unique_ptr<TBookPrintouts> SetBookPrintouts(std::unique_ptr<TBookPrintouts> printouts);
// The installed printouts, or null.
TBookPrintouts* BookPrintouts();
