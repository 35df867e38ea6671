#pragma once
// The HTML and spreadsheet exports of one ledger month: the table of 18
// columns (the ledger's columns 1-17, column 16 split into the cost's
// description and value) with a heading row, one row per ledger entry of the
// month in list order (entries kept for VAT only are left out) and, for
// HTML, a summary row with the month's totals. The HTML cells show amounts
// with two decimals and the regional separators and dates in the language's
// format; the spreadsheet cells hold plain numbers with "." and ISO dates.
// Every amount column, the free column 15 among them, is written alike.
// The headings come from section [BOOKEXPORT]; the CSV export of the month
// writes the same columns under the same headings.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "gui/ledger/BookPrintouts.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace Zkdataspace {
class TBookItem;
class TBookMonth;
}

// How the cells of an entry's row are written, by the kind of column.
struct TBookExportCellForms {
  std::function<QString(TDateTime)> Date;
  std::function<QString(Currency)> Amount;
  std::function<QString(const QString&)> Text;
};

// The 18 headings of the export columns.
QStringList BookExportHeadings();

// Appends the 18 cells of an entry's row: the number, the event date, the
// document, customer and description texts, the amounts of columns 7-15,
// the research cost's description and amount, and the remarks. A
// stock-taking entry counts in none of the amount columns: its row holds
// the stock-taking's text (its kind and value) in column 7's cell, as a
// text, and leaves the other amount cells empty, so that a column summed
// in a spreadsheet gives the book's sum.
void AddBookExportCells(const Zkdataspace::TBookItem& entry, const TBookExportCellForms& forms, QStringList& cells);

TBookExportTable BookMonthTable(const Zkdataspace::TBookMonth& month, TBookExportForm form);

// Writes the lines of an export document, each followed by CR LF, as UTF-8;
// whole or not at all, raising EFileError when the file cannot be written.
void SaveBookExportLines(const QString& path, const QStringList& lines);
