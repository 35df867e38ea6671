#pragma once
// The title of a printout or file kept for the whole business: its caption
// followed by "dla", the company's name and its NIP. A name or NIP that is
// not given is left out together with its words, so that no title ends in
// "dla" or "NIP" with nothing after it; with neither, the caption stands
// alone.
#include <QString>

// The company's descriptive name and NIP as the program's settings hold
// them.
QString CompanyPrintoutTitle(const QString& caption);
// The company as the caller names it (a book's own company).
QString CompanyPrintoutTitle(const QString& caption, const QString& name, const QString& vatId);
