#pragma once
// The HTML and spreadsheet exports of one ledger month: the table of 18
// columns (the ledger's columns 1-17, column 16 split into the cost's
// description and value) with a heading row, one row per ledger entry of the
// month in list order (entries kept for VAT only are left out) and, for
// HTML, a summary row with the month's totals. The HTML cells show amounts
// with two decimals and the regional separators and dates in the language's
// format; the spreadsheet cells hold plain numbers with "." and ISO dates.
// The headings come from section [BOOKEXPORT].
#include "gui/ledger/BookPrintouts.h"

#include <QString>
#include <QStringList>

namespace Zkdataspace {
class TBookMonth;
}

TBookExportTable BookMonthTable(const Zkdataspace::TBookMonth& month, TBookExportForm form);

// Writes the lines of an export document, each followed by CR LF, as UTF-8;
// whole or not at all, raising EFileError when the file cannot be written.
void SaveBookExportLines(const QString& path, const QStringList& lines);
