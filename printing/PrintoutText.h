#pragma once
// Small pieces shared by the printouts built in code: texts of a script's
// language section, values formatted for the markup and the labelled rows
// of the two-column cards.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>

// The text of the key in the script's language section.
QString PrintoutText(const QByteArray& section, const char* key);
// The text of the key with its "%s" filled by the arguments in order ("%%"
// gives "%"). The arguments go to the language texts with the key: the
// translation library answers a text that holds "%s" only together with its
// arguments, so a pattern is never read first and filled afterwards.
QString PrintoutText(const QByteArray& section, const char* key, const QStringList& args);
// "%s" in the pattern replaced by the arguments in order, "%%" by "%"; for
// patterns that are not language texts. A language text with "%s" read
// without its arguments comes back empty from the translation library: fill
// such texts with the PrintoutText above.
QString FillPattern(const QString& pattern, const QStringList& args);
// The text escaped for the markup.
QString MarkupText(const QString& text);
// 4 decimals with the system's separators.
QString RateText(double value);
// The date in the language's date format; empty for the zero date.
QString DateText(TDateTime date);
// One row of a two-column card: the label and the value, both escaped.
QString LabelValueRow(const QString& label, const QString& value);
// An empty style class of a heading: the size in points, bold, the bottom
// margin as given.
QString HeadingClass(const char* name, quint32 fontSize, const char* marginBottom);

// A column of a printout's table: its definition and the opening of its
// heading cell.
struct TPrintoutColumn {
  const char* Width;
  const char* Align;
  const char* HeadCell;  // "<tcell>" or a cell with attributes
};

// The column definitions, "<col ... />" each.
QString ColumnDefinitions(std::span<const TPrintoutColumn> columns);
// The heading cells: each opening, its heading escaped, "</tcell>".
QString HeadingCells(std::span<const TPrintoutColumn> columns, const QStringList& headings);
// One table row of the values as given (already escaped).
QString TableRow(const QStringList& values);
