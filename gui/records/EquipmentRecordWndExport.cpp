// The equipment record's exports: the items' table as spreadsheet XML or
// XHTML through the table printout, and as CSV with the choices of the CSV
// window. Each file is written whole or not at all.
#include "gui/records/EquipmentRecordWnd.h"

#include "app/SaveBookWnds.h"
#include "foundation/DateTimeText.h"
#include "foundation/DisplayTexts.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/StorageTexts.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/filters/CsvReportWnd.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/ItemLists.h"
#include "platform/AnsiCodePage.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/Textmorf.h"

#include <array>

namespace {

// Sizes the column array and is passed on as ColCount. TableFields returns a flat list, so each
// row must add exactly this many texts; one missing would shift every cell after it.
constexpr quint32 EquipmentColumnCount = 8;

// Column type codes of the object data core.
constexpr quint32 EquipmentIntegerKind = 3;
constexpr quint32 EquipmentMoneyKind = 5;
constexpr quint32 EquipmentTextKind = 6;
constexpr quint32 EquipmentDateKind = 8;

// Heading is a message key, not the text shown; ExportText looks it up when an export is made. The
// CSV export uses the heading alone, while width, alignment and kind go to the table printout.
struct TEquipmentExportColumn {
  const char* Heading;
  double Width;
  quint32 Align;  // 0 left, 1 centre, 2 right
  quint32 Kind;
};

// The order here is also the order of the cells in TableFields and in the CSV rows, so moving a
// column means changing all three. The widths are fractions that add up to 0.95.
constexpr std::array<TEquipmentExportColumn, EquipmentColumnCount> EquipmentExportColumns{{
    {"ExpNumber", 0.05, 1, EquipmentIntegerKind},
    {"ExpAcquisitionDate", 0.11, 1, EquipmentDateKind},
    {"ExpDocument", 0.14, 1, EquipmentTextKind},
    {"ExpName", 0.22, 0, EquipmentTextKind},
    {"ExpCost", 0.10, 2, EquipmentMoneyKind},
    {"ExpBookItemPos", 0.06, 1, EquipmentIntegerKind},
    {"ExpLiquidationDate", 0.11, 1, EquipmentDateKind},
    {"ExpLiquidationReason", 0.16, 0, EquipmentTextKind},
}};

QString ExportText(const char* key)
{
  return VRT_LngStrW("EQUIPMENTRECORDMESSAGES", key);
}

// A text in the chosen character set, carried through the CSV encoder,
// which narrows every value to the system's 8-bit code page, unchanged.
QString InCharset(const QString& text, std::uint8_t charset)
{
  // The first step gives the bytes of the chosen set, and the second reads them as if they were in
  // the system's code page. The result is meant for the encoder only and may look wrong when
  // displayed.
  return Platform::AnsiToUnicode(ConvertFromUnicode_2(text, charset));
}

// A date in the CSV's format; nothing for a date not given.
QString CsvDate(const QString& format, TDateTime date)
{
  return date == 0 ? QString() : FormatDateTime(format, date);
}

QString SpreadsheetDate(TDateTime date)
{
  // In this notation nn is the minutes. Midnight of 5 March 2024 becomes 2024-03-05T00:00:00.000.
  // Unlike CsvDate, it formats a date of 0 as well.
  return FormatDateTime(QStringLiteral("yyyy-mm-dd'T'hh:nn:ss.zzz"), date);
}

}  // namespace

// Splits the raw count of ten-thousandths by whole-number division. An amount of 12.05 has the raw
// value 120500: 12 whole and 500 left, padded to "0500" so the leading zero survives, then trimmed
// to "05", which gives 12,05 with a comma.
QString TEquipmentRecordWnd::FloatToCsvText(Currency number, QChar decimalChar) const
{
  // Straight from the 4 decimals of the amount: no exponent, no rounding.
  const std::int64_t raw = number.Raw();
  // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose signed negation
  // would overflow.
  const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  QString text = QString::number(magnitude / 10000);
  QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
  while (fraction.endsWith(u'0')) fraction.chop(1);
  // A whole amount has no fraction left after the trimming and gets no decimal character: raw
  // 50000 gives 5.
  if (!fraction.isEmpty()) text += decimalChar + fraction;
  // The sign is added last because a whole part of 0 cannot carry it: raw -5000 gives -0,5.
  return raw < 0 ? u'-' + text : text;
}

// Returns the eight headings followed by eight cells for each active item, so two items give 24
// texts. The spreadsheet gets dates and amounts in a fixed notation, the XHTML page gets them as
// display texts.
QStringList TEquipmentRecordWnd::TableFields(TTableScriptType outputForm) const
{
  const bool spreadsheet = outputForm == tsXLS;
  QStringList fields;
  for (const TEquipmentExportColumn& column : EquipmentExportColumns) fields << ExportText(column.Heading);
  const Zkdataspace::TEquipmentRecord* record = Record();
  // Without a record or its list the table is the heading row alone.
  if (record == nullptr || record->Items == nullptr) return fields;
  const QString notApplicable = ExportText("NotApplicable");
  int number = 0;
  for (const Zkdataspace::TEquipmentRecordItem* item :
       Zkdataspace::ActiveItems<Zkdataspace::TEquipmentRecordItem>(*record->Items)) {
    const bool liquidated = item->Liquidated;
    // Numbers count what ActiveItems returns, so an item it leaves out makes no gap.
    fields << QString::number(++number);
    if (spreadsheet) {
      fields << SpreadsheetDate(item->AcquisitionDate) << item->DocumentNo.AsString() << item->Name.AsString()
             << QString::fromLatin1(FloatToDbStr(static_cast<Currency>(item->Cost).ToDouble(), -1));
    } else {
      fields << DateToDisplayStr(item->AcquisitionDate, false) << item->DocumentNo.AsString()
             << item->Name.AsString() << QString::fromUtf8(CurrToDisplayStr(item->Cost, 2, true, false));
    }
    fields << QString::number(static_cast<std::uint32_t>(item->BookItemPos));
    // A spreadsheet's date cell holds a date or nothing: "n/d" there would
    // make the file unreadable, so a date not given stays empty.
    if (spreadsheet)
      fields << (liquidated ? SpreadsheetDate(item->LiquidationDate) : QString());
    else
      fields << (liquidated ? DateToDisplayStr(item->LiquidationDate, false) : notApplicable);
    // The Liquidated flag alone decides: with it off, a reason still stored in the item is not
    // exported. This is a text column, so the spreadsheet can take the "not applicable" text here
    // too.
    fields << (liquidated ? item->LiquidationReason.AsString() : notApplicable);
  }
  return fields;
}

void TEquipmentRecordWnd::WriteExport(const QString& path, const QByteArray& content, bool open)
{
  try {
    // Declared inside the try block, so it is destroyed before an error message is shown or the
    // file is opened.
    TWaitCursor wait;
    Platform::TAtomicFile::WriteAll(path, content, Platform::TAtomicFile::TTarget::UserChosen);
  } catch (const Exception& error) {
    ErrorMsg(OutputNotWrittenText(error));
    return;
  }
  if (open) DocumentPrinting().OpenFile(path);
}

// The table is made before the file name is asked for, and nothing is written when making it fails
// or the dialog is not closed with OK.
void TEquipmentRecordWnd::ExportTable(TTableScriptType outputForm)
{
  // The casts give both branches the common base type that the conditional expression needs.
  TSaveBookWnd* dialog = outputForm == tsXLS ? static_cast<TSaveBookWnd*>(SaveXlsBookWnd)
                                             : static_cast<TSaveBookWnd*>(SaveHtmlBookWnd);
  if (dialog == nullptr) return;
  // TableFields reads the items and not the grid, so the rows are stored first.
  ControlsToObject(false);
  QStringList fields = TableFields(outputForm);
  QStringList lines;
  TTableScriptParams params;
  InitTableScriptParams(params);
  // The parameters hold only the addresses of these two lists, which therefore have to outlive the
  // MakeTableScript call.
  params.Fields = &fields;
  params.ColCount = EquipmentColumnCount;
  for (const TEquipmentExportColumn& column : EquipmentExportColumns) {
    params.ColWidths << column.Width;
    params.ColAligns << column.Align;
    params.ColTypes << column.Kind;
  }
  params.HasHeadingRow = true;
  params.HasSummary = false;
  params.Title.clear();
  params.FontName = QStringLiteral("Arial");
  params.FontSize = 10;
  params.OutputForm = outputForm;
  params.Output = &lines;
  if (!MakeTableScript(params)) return;
  if (RunModal(*dialog) != mrOk) return;
  QByteArray content;
  for (const QString& line : lines) {
    content += line.toUtf8();
    content += "\r\n";
  }
  WriteExport(dialog->GetFileName(), content, dialog->GetOpenAfterSave());
}

void TEquipmentRecordWnd::popXLSClick()
{
  ExportTable(tsXLS);
}

void TEquipmentRecordWnd::popHTMLClick()
{
  ExportTable(tsHTML);
}

void TEquipmentRecordWnd::popCSVClick()
{
  TCsvReportWnd* dialog = CsvReportWnd;
  if (dialog == nullptr) return;
  ControlsToObject(false);
  // Made in the chosen character set while the window is still at hand, so
  // a text the set cannot hold is asked about before anything is written.
  QByteArray content;
  // Captures the content by reference, so what it builds is what WriteExport receives after the
  // dialog has agreed.
  const auto make = [this, dialog, &content] {
    const QChar separator = QLatin1Char(dialog->GetSeparator());
    const QChar decimalChar = QLatin1Char(dialog->GetDecimalSeparator());
    const QString dateFormat = QString::fromLatin1(dialog->GetDateFormat());
    const auto charset = static_cast<std::uint8_t>(dialog->GetCharset());
    // Emptying the buffer lets this run more than once, each time starting over instead of
    // appending.
    content.clear();
    const auto addLine = [&content, separator](const QStringList& values) {
      QByteArray line;
      CSVEncodeValues(values, line, separator);
      content += line;
      content += "\r\n";
    };
    if (dialog->GetIncludeHeadingRow()) {
      QStringList headings;
      for (const TEquipmentExportColumn& column : EquipmentExportColumns)
        headings << InCharset(ExportText(column.Heading), charset);
      addLine(headings);
    }
    const Zkdataspace::TEquipmentRecord* record = Record();
    if (record == nullptr || record->Items == nullptr) return;
    const QString notApplicable = InCharset(ExportText("NotApplicable"), charset);
    int number = 0;
    for (const Zkdataspace::TEquipmentRecordItem* item :
         Zkdataspace::ActiveItems<Zkdataspace::TEquipmentRecordItem>(*record->Items)) {
      const bool liquidated = item->Liquidated;
      // A liquidated item without a date gets an empty cell through CsvDate, while one not
      // liquidated gets the "not applicable" text.
      addLine({QString::number(++number), CsvDate(dateFormat, item->AcquisitionDate),
               InCharset(item->DocumentNo.AsString(), charset), InCharset(item->Name.AsString(), charset),
               FloatToCsvText(item->Cost, decimalChar), QString::number(static_cast<std::uint32_t>(item->BookItemPos)),
               liquidated ? CsvDate(dateFormat, item->LiquidationDate) : notApplicable,
               liquidated ? InCharset(item->LiquidationReason.AsString(), charset) : notApplicable});
    }
  };
  if (!dialog->ExecuteForFile(QString(), make)) return;
  WriteExport(dialog->GetFileName(), content, dialog->GetShowSaved());
}
