#pragma once
// The title of a ledger list printed for the whole business: the window's
// caption followed by the company's descriptive name and NIP as the
// program's settings hold them.
#include <QString>

QString CompanyPrintoutTitle(const QString& caption);
