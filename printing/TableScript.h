#pragma once
// The table printout: one table of texts (the rows of a list, a book export)
// turned into a whole document in one of three forms: document markup for
// the renderer, an XHTML 1.0 Transitional page, or a spreadsheet in the XML
// Spreadsheet 2003 format. A spreadsheet cell takes the type of its column
// only when its text is a value of that type (a number, a date and time as
// yyyy-mm-ddThh:nn:ss, an integer for a boolean); any other text is a
// String, and an empty number or date, or the zero date, an empty cell.
//
// Every text (cells, title, header, footer) is escaped for XML, characters XML
// 1.0 forbids dropped, and written as UTF-8. Nothing throws.
#include "gui/framework/edit/TableScriptParams.h"

// The defaults: heading row, no summary, Arial 10, the printer's sheet, a
// 0.1 mm grid, 20 mm margins, a centred header 10 mm from the top and a
// centred footer 10 mm from the bottom. The fields, column arrays, title,
// header, footer, output and output form stay as they were.
void InitTableScriptParams(TTableScriptParams& params);

// Appends the document to params.Output, one text for each row of the
// table, its lines joined by CR LF, as the readers of the document join the
// texts. False, with nothing appended, when ColCount is 0 or the number of
// cells is not a multiple of it. The texts of params.Fields are replaced by
// their escaped form.
bool MakeTableScript(const TTableScriptParams& params);
