/*
 * Turns texts, numbers and dates into pieces of printout markup that the scripts join together.
 * Text taken as plain is escaped here through MarkupText, while TableRow and the attribute values
 * of the column and class definitions are inserted as they come.
 */
#include "printing/PrintoutText.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/TextLookup.h"
#include "printing/DocPreprocessorBase.h"

QString PrintoutText(const QByteArray& section, const char* key) { return TextLookup().GetText(section, key); }

QString PrintoutText(const QByteArray& section, const char* key, const QStringList& args)
{
  return LngTextWithArgs(section, key, args);
}

QString FillPattern(const QString& pattern, const QStringList& args)
{
  // One pass from left to right, so a "%s" inside an argument is not filled again. With the single
  // argument "A", "%s/%s 5%%" gives "A/ 5%": the second "%s" has no argument and becomes empty.
  // Surplus arguments are ignored, and a "%" before any other character, or at the end, is copied.
  QString result;
  qsizetype next = 0;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (pattern.at(i) == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('s')) {
      result += next < args.size() ? args.at(next++) : QString();
      // Skips the second character of the pair, which would otherwise be copied as text.
      ++i;
    } else if (pattern.at(i) == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('%')) {
      result += QLatin1Char('%');
      ++i;
    } else {
      result += pattern.at(i);
    }
  }
  return result;
}

QString MarkupText(const QString& text) { return QString::fromUtf8(StrForRender(text)); }

QString RateText(double value) { return QString::fromUtf8(FloatToDisplayStr(value, 4, true, false)); }

QString DateText(TDateTime date) { return DateToDisplayStr(date, false); }

QString LabelValueRow(const QString& label, const QString& value)
{
  return QStringLiteral("<trow><tcell>") + MarkupText(label) +
         QStringLiteral("</tcell><tcell class=\"rightcell\"><text valign=\"middle\">") + MarkupText(value) +
         QStringLiteral("</text></tcell></trow>");
}

QString HeadingClass(const char* name, quint32 fontSize, const char* marginBottom)
{
  // With "h1", 14 and "1ln" this gives name="h1", fontsize="14pt" and margin-bottom="1ln".
  return QStringLiteral("<class name=\"%1\" fontsize=\"%2pt\" fontbold=\"on\" margin-bottom=\"%3\" />")
      .arg(QLatin1String(name))
      .arg(fontSize)
      .arg(QLatin1String(marginBottom));
}

QString ColumnDefinitions(std::span<const TPrintoutColumn> columns)
{
  QString result;
  for (const TPrintoutColumn& column : columns)
    result += QStringLiteral("<col width=\"%1\" textalign=\"%2\" />").arg(QLatin1String(column.Width), QLatin1String(column.Align));
  return result;
}

QString HeadingCells(std::span<const TPrintoutColumn> columns, const QStringList& headings)
{
  QString result;
  // The columns set the number of cells: a missing heading gives an empty cell, as value() answers
  // an empty string beyond the end, and surplus headings are dropped.
  for (size_t i = 0; i < columns.size(); ++i)
    result += QLatin1String(columns[i].HeadCell) + MarkupText(headings.value(qsizetype(i))) + QStringLiteral("</tcell>");
  return result;
}

QString TableRow(const QStringList& values)
{
  // "A" and "B" give <trow><tcell>A</tcell><tcell>B</tcell></trow>; an empty list still gives a
  // row with one empty cell.
  return QStringLiteral("<trow><tcell>") + values.join(QStringLiteral("</tcell><tcell>")) + QStringLiteral("</tcell></trow>");
}
