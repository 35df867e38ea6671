#include "gui/ledger/BookCsvExport.h"

#include "foundation/DateTimeText.h"
#include "gui/ledger/BookTableExport.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/ItemLists.h"
#include "platform/AnsiCodePage.h"
#include "platform/AtomicFile.h"
#include "platform/Textmorf.h"

#include <QLocale>
#include <QStringList>

namespace {

// A text in the chosen character set, carried through the CSV encoder,
// which narrows every value to the system's 8-bit code page, unchanged.
QString Converted(const QString& text, std::uint8_t charset)
{
  return Platform::AnsiToUnicode(ConvertFromUnicode_2(text, charset));
}

}  // namespace

QString FormatExportNumber(double value, QChar decimalChar)
{
  const QLocale locale;
  const QString text = locale.toString(value, 'g', 15);
  const QString separator = locale.decimalPoint();
  QString result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.mid(i, separator.size()) == separator) {
      result += decimalChar;
      i += separator.size() - 1;
    } else if (text[i].isDigit() || text[i] == QLatin1Char('-')) {
      result += text[i];
    }
  }
  return result;
}

QByteArray BookMonthCsv(const Zkdataspace::TBookMonth& month, const TBookCsvOptions& options)
{
  QByteArray content;
  const auto addLine = [&content, &options](const QStringList& values) {
    QByteArray line;
    CSVEncodeValues(values, line, options.Separator);
    content += line;
    content += "\r\n";
  };
  if (options.HeadingRow) {
    QStringList headings;
    for (const QString& heading : BookExportHeadings()) headings << Converted(heading, options.Charset);
    addLine(headings);
  }
  if (month.Items == nullptr) return content;
  const TBookExportCellForms forms{
      [&options](TDateTime date) { return FormatDateTime(options.DateFormat, date); },
      [&options](Currency amount) { return FormatExportNumber(amount.ToDouble(), options.DecimalChar); },
      [&options](const QString& text) { return Converted(text, options.Charset); }};
  for (const Zkdataspace::TBookItem* entry : Zkdataspace::ActiveItems<Zkdataspace::TBookItem>(*month.Items)) {
    if (!entry->IsLedgerEntry()) continue;
    QStringList values;
    AddBookExportCells(*entry, forms, values);
    addLine(values);
  }
  return content;
}

void SaveBookMonthCsv(const QString& path, const Zkdataspace::TBookMonth& month, const TBookCsvOptions& options)
{
  Platform::TAtomicFile::WriteAll(path, BookMonthCsv(month, options), Platform::TAtomicFile::TTarget::UserChosen);
}
