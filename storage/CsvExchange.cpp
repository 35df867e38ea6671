/*
 * Turns query results into CSV lines and sends CSV lines to the database as an import request. A
 * utility holds the shared settings (separators, date formats, charset, header switch) and a list
 * of items, one per object type, which read those settings back through FOwner at each call. The
 * items come from a capabilities XML, asked for once by LoadCapabilities and parsed by
 * ReadCapabilities, or from AddItem. Export runs an item's query, picks the selected columns,
 * formats each cell by its type code and converts it to the file's charset. Import checks that the
 * lines are text, then sends them in one request and reads a number and notes from the answer.
 */
#include "storage/CsvExchange.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/DateTimeText.h"
#include "foundation/FormatSettings.h"
#include "foundation/GuiTalvero.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "foundation/StrUtils.h"
#include "platform/AnsiCodePage.h"
#include "platform/Exception.h"
#include "platform/Textmorf.h"
#include "platform/XmlDom.h"
#include "storage/DatabaseClient.h"
#include "storage/ProtocolKeys.h"
#include "storage/internal/CsvTypeCodes.h"

#include <QStringDecoder>

#include <vector>

namespace Dataexchange {

using namespace Network;
using namespace Csv;

namespace {

// Values sent under KeyAction: ImportCsv sends the first, LoadCapabilities the second. They are
// part of the request protocol, so they cannot be changed on this side alone.
constexpr char ImportAction[] = "15";
constexpr char CapabilitiesAction[] = "21";

QChar Widened(char c)
{
  // Without the cast, bytes from 0x80 up would be negative where char is signed.
  return QChar(Platform::AnsiCharToUnicode(static_cast<unsigned char>(c)));
}

QString FormatOrDefault(const QByteArray& format, const char* defaultFormat)
{
  return format.isEmpty() ? QLatin1String(defaultFormat) : Platform::AnsiToUnicode(format);
}

// The value in the format, where "/" and ":" outside quoted text stand for
// the date and time separators of the settings.
QString FormatWithSeparators(QString format, TDateTime value, const TFormatSettings& settings)
{
  // Null while outside quotes, otherwise the quote character that opened the text. Only the same
  // character closes it, so an apostrophe inside double quotes stays plain text; after an unclosed
  // quote the rest of the format is left as it is.
  QChar quote;
  for (QChar& c : format) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'/') {
      c = settings.DateSeparator;
    } else if (c == u':') {
      c = settings.TimeSeparator;
    }
  }
  return FormatDateTime(format, value);
}

// The 8-bit values joined into one CSV line with the separator.
QByteArray CsvLine(const QByteArrayList& values, char separator)
{
  // The encoder takes wide strings, so the values and the separator are widened through the same
  // ANSI code page.
  QStringList widened;
  widened.reserve(values.size());
  for (const QByteArray& value : values) widened << Platform::AnsiToUnicode(value);
  QByteArray line;
  CSVEncodeValues(widened, line, Widened(separator));
  return line;
}

// Ids in the set's own order with no trailing separator: 3, 7 and 12 give "3;7;12", an empty set
// gives an empty text.
QByteArray JoinColumns(const TOrderedSet<unsigned int>& columns)
{
  QByteArray text;
  for (int i = 0; i < columns.Count(); ++i) {
    if (i > 0) text += ';';
    text += QByteArray::number(columns.At(i));
  }
  return text;
}

}  // namespace

// ---- TCsvExchangeItem ------------------------------------------------------------

TCsvExchangeItem::TCsvExchangeItem() = default;

TCsvExchangeItem::~TCsvExchangeItem() = default;

QByteArray TCsvExchangeItem::FormatNumber(double value, char decimalSeparator) const
{
  QByteArray result;
  for (const QChar c : QString::number(value, 'g', 15)) {
    if (c.isDigit() || c == u'-')
      result += static_cast<char>(c.unicode());
    else if (c == u'.')
      result += decimalSeparator;
  }
  return result;
}

// Reads FOwner without a check for the date, time and text types, so it may be called only on an
// item that has an owner; WriteCsv makes sure of that before its first row.
QString TCsvExchangeItem::ExportText(const QString& cellText, std::int32_t typeCode) const
{
  switch (typeCode) {
    case DoubleTypeCode:
    case CurrencyTypeCode: {
      QString text = cellText;
      ApplyDecimalSeparator(text);
      return text;
    }
    case DateTimeTypeCode: {
      const TDateTime value = DbStrToDateTime(cellText);
      // A cell that converts to 0.0 becomes an empty field instead of a formatted zero date.
      if (value == 0.0) return QString();
      // A combined format wins over the two separate ones. Without it each half falls back on its
      // own: with only FDateFormat set to "dd.mm.yyyy", the format becomes "dd.mm.yyyy
      // hh:nn:ss.zzz".
      const QString format = FOwner->FDateTimeFormat.isEmpty()
                                 ? FormatOrDefault(FOwner->FDateFormat, "yyyy-mm-dd") + u' ' +
                                       FormatOrDefault(FOwner->FTimeFormat, "hh:nn:ss.zzz")
                                 : Platform::AnsiToUnicode(FOwner->FDateTimeFormat);
      return FormatWithSeparators(format, value, FOwner->FFormatSettings);
    }
    case DateTypeCode: {
      const TDateTime value = DbStrToDate(cellText);
      return value == 0.0 ? QString() : FormatWithSeparators(FormatOrDefault(FOwner->FDateFormat, "yyyy-mm-dd"), value, FOwner->FFormatSettings);
    }
    case TimeTypeCode: {
      const TDateTime value = DbStrToTime(cellText);
      return value == 0.0 ? QString() : FormatWithSeparators(FormatOrDefault(FOwner->FTimeFormat, "hh:mm:ss.zzz"), value, FOwner->FFormatSettings);
    }
    case TextTypeCode:
      return FOwner->FFlattenMultiLineText ? LineBreaksToSpaces(cellText) : cellText;
    default:
      return cellText;
  }
}

// Appends to the lines and does not clear them, so several items can write into one list. Adds
// nothing at all, not even titles, when export is not allowed, no column is selected or the item
// has no owner.
void TCsvExchangeItem::WriteCsv(QByteArrayList& lines)
{
  if (!FExportAllowed || IsSelectionEmpty() || FOwner == nullptr) return;
  TSelectQuery query;
  query.SetQueryId(FQueryId);
  query.SetParams(&FQueryParams);
  query.ExecuteDefault();
  const TSelectResult& result = *query.Result;
  const auto charset = static_cast<std::uint8_t>(FOwner->FCharset);

  // Selected columns the result does not deliver are left out of the title
  // line and every row alike, so the file's columns stay aligned.
  std::vector<int> exported;
  // Translates property ids into result positions once for titles and rows. With 5, 9 and 12
  // selected and a result that has 5 at position 0 and 12 at position 3, exported becomes {0, 3}.
  for (int i = 0; i < FSelectedColumns.Count(); ++i) {
    const int index = result.IndexOfColumn(static_cast<std::int32_t>(FSelectedColumns.At(i)));
    if (index >= 0) exported.push_back(index);
  }

  if (FOwner->FIncludeHeaders) {
    QByteArrayList titles;
    for (const int index : exported) {
      QString title = result.GetColumnAlias(static_cast<unsigned>(index));
      // Titles follow the same switch as text cells, since a line break in one would spread the
      // title line over several lines of the file.
      if (FOwner->FFlattenMultiLineText) title = LineBreaksToSpaces(title);
      titles << ConvertFromUnicode_2(title, charset);
    }
    lines << CsvLine(titles, FOwner->FFieldSeparator);
  }
  for (int r = 0; r < result.GetRecordCount(); ++r) {
    const TSelectRecord* record = result.GetRecord(static_cast<unsigned>(r));
    QByteArrayList values;
    for (const int index : exported) {
      if (index >= record->Count()) continue;
      values << ConvertFromUnicode_2(
          ExportText(record->GetValue(static_cast<unsigned>(index)), result.GetColumnType(static_cast<unsigned>(index))),
          charset);
    }
    lines << CsvLine(values, FOwner->FFieldSeparator);
  }
}

// Replaces every point in the text, so it is meant for plain numbers only: "1234.5" with a comma
// as separator becomes "1234,5".
void TCsvExchangeItem::ApplyDecimalSeparator(QString& text) const
{
  if (FOwner == nullptr || FOwner->FDecimalSeparator == '.') return;
  text.replace(u'.', Widened(FOwner->FDecimalSeparator));
}

// Returns the 1-based number of the first line that is not text in the charset, 0 when all are.
// The lines must come without their line ends: a carriage return left on one counts as a control
// character and fails it.
int FirstLineNotText(const QByteArrayList& lines, std::int32_t charset)
{
  const auto isText = [](QStringView text) {
    for (const QChar c : text) {
      const char16_t u = c.unicode();
      // Refuses the control characters except tab, the range 0x7F to 0x9F, and the replacement
      // character, which stands for bytes a conversion could not read.
      if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u < 0xA0) || u == 0xFFFD) return false;
    }
    return true;
  };
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    bool text = true;
    if (charset == TCsvExchangeUtility::Utf8Charset) {
      // A new decoder for each line keeps an error in one line from being reported for the next.
      QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      // Must be a QString, not auto: the decoder returns a proxy that decodes only when converted,
      // and hasError below has nothing to report before that.
      const QString decoded = decoder(line);
      // A replacement character the file itself holds is text.
      text = !decoder.hasError() && isText(QString(decoded).remove(QChar(0xFFFD)));
    } else {
      // The zero byte is looked for in the raw line, so the answer does not depend on how the
      // conversion treats it.
      text = !line.contains('\0') && isText(ConvertToUnicode_2(line, static_cast<std::uint8_t>(charset)));
    }
    if (!text) return static_cast<int>(i + 1);
  }
  return 0;
}

// Returns the number on the first line of the answer. The remaining lines that are not blank go to
// notes, which stay untouched when an exception ends the call earlier.
int TCsvExchangeItem::ImportCsv(const QByteArrayList& lines, QStringList* notes)
{
  const std::int32_t fileCharset = FOwner != nullptr ? FOwner->FCharset : TCsvExchangeUtility::Utf8Charset;
  // Checked before the request is touched, so a refused file sends nothing. The message carries
  // the number of the offending line.
  if (const int line = FirstLineNotText(lines, fileCharset); line > 0)
    throw Exception(VRT_LngStrW("DBSERVER", "ERROR_CSV_NOT_TEXT", QString::number(line)));
  TDatabaseClient& client = DatabaseClient();
  client.ClearRequest();
  std::vector<std::uint32_t> columns(FSelectedColumns.Items().begin(), FSelectedColumns.Items().end());
  client.AddToRequest(KeyAction, QLatin1String(ImportAction));
  client.AddToRequest(KeyObjectType, QString::number(FObjectType));
  client.AddToRequest(KeyColumns, JoinDistinctIntegers(columns, u';'));
  const TCsvExchangeUtility* owner = FOwner;
  const char fieldSeparator = owner != nullptr ? owner->FFieldSeparator : TCsvExchangeUtility::DefaultFieldSeparator;
  const char decimalSeparator =
      owner != nullptr ? owner->FDecimalSeparator : TCsvExchangeUtility::DefaultDecimalSeparator;
  client.AddToRequest(KeyCsvFieldSeparator, QString(Widened(fieldSeparator)));
  client.AddToRequest(KeyCsvDecimalSeparator, QString(Widened(decimalSeparator)));
  // An item without an owner sends the default separators and reads the lines as UTF-8, but names
  // no date format, import mode or headers.
  if (owner != nullptr) {
    client.AddToRequest(KeyCsvDateFormat, Platform::AnsiToUnicode(owner->FDateFormat));
    client.AddToRequest(KeyCsvImportMode, QString::number(owner->FImportMode));
    // The value is empty; the key's presence alone says that the first line holds titles.
    if (owner->FIncludeHeaders) client.AddToRequest(KeyCsvIncludesHeaders, QString());
  }
  QByteArray data;
  // Every line gets a line end, the last one included.
  for (const QByteArray& line : lines) data += line + "\r\n";
  const auto charset =
      static_cast<std::uint8_t>(owner != nullptr ? owner->FCharset : TCsvExchangeUtility::Utf8Charset);
  // Uses the charset the lines were checked with above, so the text sent is the text that passed.
  client.AddToRequest(KeyCsvData, ConvertToUnicode_2(data, charset));
  const QList<QByteArray> answer = client.ExecuteText().split('\n');
  if (notes != nullptr) {
    notes->clear();
    for (qsizetype i = 1; i < answer.size(); ++i) {
      const QString note = QString::fromUtf8(answer[i]).trimmed();
      if (!note.isEmpty()) *notes << note;
    }
  }
  return SafeStrToInt(QString::fromUtf8(answer.value(0)).trimmed());
}

bool TCsvExchangeItem::IsSelectionEmpty() const
{
  return FSelectedColumns.Count() == 0;
}

// Does not look at FPossibleColumns; a caller that needs that limit has to check it, as
// SelectAllColumns does.
void TCsvExchangeItem::SelectColumn(std::uint32_t propertyId)
{
  FSelectedColumns.Add(propertyId);
}

void TCsvExchangeItem::UnselectColumn(std::uint32_t propertyId)
{
  FSelectedColumns.Remove(propertyId);
}

bool TCsvExchangeItem::IsColumnSelected(std::uint32_t propertyId) const
{
  return FSelectedColumns.Contains(propertyId);
}

void TCsvExchangeItem::SelectAllColumns()
{
  ClearSelection();
  // Going through the id range adds the columns in ascending order and leaves out possible columns
  // whose ids lie outside it.
  for (std::uint32_t id = FirstColumnId; id <= LastColumnId; ++id)
    if (FPossibleColumns.Contains(id)) SelectColumn(id);
}

void TCsvExchangeItem::ClearSelection()
{
  FSelectedColumns.Clear();
}

// Adds to the present selection instead of replacing it; call ClearSelection first for a fresh
// one.
void TCsvExchangeItem::AddSelectedColumns(TLargeSet<unsigned int, 0, 4096> columns)
{
  for (std::uint32_t id = FirstColumnId; id <= LastColumnId; ++id)
    if (columns.Contains(id)) SelectColumn(id);
}

void TCsvExchangeItem::SetQueryParams(const QStringList& params)
{
  FQueryParams = params;
}

// ---- TCsvExchangeUtility ---------------------------------------------------------

TCsvExchangeUtility::TCsvExchangeUtility() = default;

TCsvExchangeUtility::~TCsvExchangeUtility() = default;

int TCsvExchangeUtility::GetCount() const
{
  return FItems.Count();
}

TCsvExchangeItem* TCsvExchangeUtility::GetItem(int index) const
{
  return FItems.At(index);
}

// Leaves FLoaded as it is, so after a successful load LoadCapabilities does not fill the list
// again.
void TCsvExchangeUtility::Clear()
{
  FItems.Clear();
}

TCsvExchangeItem* TCsvExchangeUtility::AddItem(std::uint32_t objectType)
{
  auto* item = new TCsvExchangeItem();
  item->FObjectType = objectType;
  // The item looks up the settings here at each call, so settings changed later still apply to it.
  // It must not be used after the utility is gone.
  item->FOwner = this;
  FItems.Add(item);
  return item;
}

// Writes the form ReadCapabilities reads. The field values are numbers and semicolons only, so
// nothing needs XML escaping.
void TCsvExchangeUtility::WriteCapabilities(QByteArrayList& lines) const
{
  lines.clear();
  lines << R"(<?xml version="1.0" encoding="UTF-8"?>)" << "<csvcapabilities>";
  for (int i = 0; i < GetCount(); ++i) {
    const TCsvExchangeItem* item = GetItem(i);
    lines << "\t<object>";
    lines << "\t\t<type>" + QByteArray::number(item->FObjectType) + "</type>";
    lines << QByteArray("\t\t<import>") + (item->FImportAllowed ? "1" : "0") + "</import>";
    lines << QByteArray("\t\t<export>") + (item->FExportAllowed ? "1" : "0") + "</export>";
    lines << "\t\t<query>" + QByteArray::number(item->FQueryId) + "</query>";
    lines << "\t\t<possiblecolumns>" + JoinColumns(item->FPossibleColumns) + "</possiblecolumns>";
    lines << "\t\t<selectedcolumns>" + JoinColumns(item->FSelectedColumns) + "</selectedcolumns>";
    lines << "\t</object>";
  }
  lines << "</csvcapabilities>";
}

bool TCsvExchangeUtility::ReadCapabilities(const QByteArrayList& lines)
{
  Platform::TXmlDocument document;
  // Returns before Clear, so an answer that cannot be parsed or has another root leaves the
  // present items in place.
  if (!document.Parse(lines.join('\n')) || !document.Root() || document.Root().Name() != "csvcapabilities")
    return false;
  Clear();
  for (Platform::TXmlElement object = document.Root().FirstChildElement(); object;
       object = object.NextSiblingElement()) {
    if (object.Name() != "object") continue;
    // Declared inside the loop so that a field one object lacks does not take the value of the
    // object before. The fields are gathered first and may stand in any order; unknown ones are
    // ignored.
    std::int32_t type = 0;
    std::int32_t query = 0;
    bool importAllowed = false;
    bool exportAllowed = false;
    std::vector<std::int32_t> possible;
    std::vector<std::int32_t> selected;
    for (Platform::TXmlElement field = object.FirstChildElement(); field; field = field.NextSiblingElement()) {
      const QByteArray name = field.Name();
      const QString text = QString::fromUtf8(field.ContentText(0));
      if (name == "type")
        type = SafeStrToInt(text);
      else if (name == "query")
        query = SafeStrToInt(text);
      else if (name == "import")
        importAllowed = SafeStrToInt(text) != 0;
      else if (name == "export")
        exportAllowed = SafeStrToInt(text) != 0;
      else if (name == "possiblecolumns")
        SplitIntegers(u';', text, possible);
      else if (name == "selectedcolumns")
        SplitIntegers(u';', text, selected);
    }
    // An object without a type, a query or possible columns is skipped, and the others are still
    // read.
    if (type == 0 || query == 0 || possible.empty()) continue;
    TCsvExchangeItem* item = AddItem(static_cast<std::uint32_t>(type));
    item->FImportAllowed = importAllowed;
    item->FExportAllowed = exportAllowed;
    item->FQueryId = static_cast<std::uint32_t>(query);
    for (const std::int32_t id : possible) item->FPossibleColumns.Add(static_cast<unsigned int>(id));
    for (const std::int32_t id : selected) item->SelectColumn(static_cast<std::uint32_t>(id));
  }
  // Set even when no object was usable: a well-formed empty list counts as loaded.
  FLoaded = true;
  return true;
}

void TCsvExchangeUtility::LoadCapabilities()
{
  // Also true after a direct ReadCapabilities, in which case nothing is requested.
  if (FLoaded) return;
  TDatabaseClient& client = DatabaseClient();
  client.ClearRequest();
  client.AddToRequest(KeyAction, QLatin1String(CapabilitiesAction));
  QStringList answer;
  client.Execute(answer);
  QByteArrayList lines;
  // The parser takes bytes, and the XML declaration WriteCapabilities writes names UTF-8.
  for (const QString& line : answer) lines << line.toUtf8();
  // The result is not needed here: after a failed parse FLoaded keeps its false value, and the
  // next call asks again.
  ReadCapabilities(lines);
}

}  // namespace Dataexchange
