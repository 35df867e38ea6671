#pragma once
// The CSV export of one ledger month: one line per ledger entry of the
// month (entries kept for VAT only are left out) in the 18 columns of the
// month's HTML and spreadsheet exports, under their headings (the ledger's
// columns 1-17, column 16 as the research cost's description and amount),
// optionally after a heading line. Texts are written in the chosen
// character set; every amount, the free column 15 among them, is plain
// digits with the chosen decimal character and never a thousands separator.
// A value holding the field separator is quoted, so a decimal mark equal to
// the separator still reads back. A stock-taking's row holds its text
// instead of amounts (AddBookExportCells), so no column sum takes it in.
//
// The file is written whole or not at all; a path that cannot be written
// raises EFileError and leaves no file behind.
#include <QByteArray>
#include <QChar>
#include <QString>

#include <cstdint>

namespace Zkdataspace {
class TBookMonth;
}

struct TBookCsvOptions {
  QChar Separator = QLatin1Char(';');
  QChar DecimalChar = QLatin1Char(',');
  std::uint8_t Charset = 12;                              // character-set code of the text conversion
  QString DateFormat = QStringLiteral("dd-mm-yyyy");      // a FormatDateTime layout
  bool HeadingRow = true;
};

// The shortest general form of a number with the decimal character given:
// digits and "-" only otherwise (no grouping, no exponent letters).
QString FormatExportNumber(double value, QChar decimalChar);

// The whole CSV content of the month.
QByteArray BookMonthCsv(const Zkdataspace::TBookMonth& month, const TBookCsvOptions& options);

// Writes the month's CSV to the path.
void SaveBookMonthCsv(const QString& path, const Zkdataspace::TBookMonth& month, const TBookCsvOptions& options);
