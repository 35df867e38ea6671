#include "gui/ledger/BookCsvExport.h"

#include "foundation/DateTimeText.h"
#include "foundation/GuiTalvero.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/ItemLists.h"
#include "platform/AnsiCodePage.h"
#include "platform/AtomicFile.h"
#include "platform/Textmorf.h"

#include <QLocale>
#include <QStringList>

namespace {

// The headings of the table export's columns 1-15, then the remarks.
QStringList Headings()
{
  QStringList headings;
  for (int i = 1; i <= 15; ++i) headings << VRT_LngStrW("BOOKEXPORT", QByteArray("Col") + QByteArray::number(i));
  headings << VRT_LngStrW("BOOKEXPORT", "CsvRemarks");
  return headings;
}

// A text in the chosen character set, carried through the CSV encoder,
// which narrows every value to the system's 8-bit code page, unchanged.
QString Converted(const QString& text, std::uint8_t charset)
{
  return Platform::AnsiToUnicode(ConvertFromUnicode_2(text, charset));
}

double AsDouble(Currency value)
{
  return value.ToDouble();
}

QString FreeColumnText(Currency value)
{
  return QString::number(AsDouble(value), 'f', 6);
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
    for (const QString& heading : Headings()) headings << Converted(heading, options.Charset);
    addLine(headings);
  }
  if (month.Items == nullptr) return content;
  for (const Zkdataspace::TBookItem* entry : Zkdataspace::ActiveItems<Zkdataspace::TBookItem>(*month.Items)) {
    if (!entry->IsLedgerEntry()) continue;
    const Zkdataspace::TCustomer* customer = entry->Customer;
    QStringList values;
    values << QString::number(static_cast<std::uint32_t>(static_cast<std::int32_t>(entry->ItemPos)))
           << FormatDateTime(options.DateFormat, static_cast<TDateTime>(entry->EventDate))
           << Converted(entry->DocumentSeqNo.AsString(), options.Charset)
           << Converted(customer != nullptr ? customer->Name.AsString() : QString(), options.Charset)
           << Converted(customer != nullptr ? customer->Address.AsString() : QString(), options.Charset)
           << Converted(entry->EventDescription.AsString(), options.Charset);
    for (Currency amount : {entry->GetSales(), entry->GetOtherRevenues(), entry->GetTotalRevenues(),
                            entry->GetGoodsPurchase(), entry->GetPurchaseSideCosts(), entry->GetWages(),
                            entry->GetOtherExpenses(), entry->GetTotalExpenses()})
      values << FormatExportNumber(AsDouble(amount), options.DecimalChar);
    values << Converted(FreeColumnText(entry->FreeColumn), options.Charset)
           << Converted(entry->Remarks.AsString(), options.Charset);
    addLine(values);
  }
  return content;
}

void SaveBookMonthCsv(const QString& path, const Zkdataspace::TBookMonth& month, const TBookCsvOptions& options)
{
  Platform::TAtomicFile::WriteAll(path, BookMonthCsv(month, options));
}
