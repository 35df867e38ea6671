// The list window's outputs: CSV, spreadsheet XML, HTML, the printed table
// and its preview, the printer set-up and the report format. Every file goes
// through the atomic writer: a failed write is shown, leaves the old file,
// and is never followed by the success message or the shell's "open".
#include "gui/framework/lists/ObjectListBaseWnd.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/DateTime.h"
#include "foundation/DateTimeText.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/StorageTexts.h"
#include "gui/framework/dialogs/SaveFileWnd.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/lists/ListOutputWindows.h"
#include "gui/framework/lists/ListReportFormat.h"
#include "gui/framework/lists/OutputLines.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/lists/internal/ColumnTypes.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "platform/AtomicFile.h"

#include <QAction>
#include <QStringEncoder>

#include <algorithm>
#include <cstdio>

#include <functional>
#include <iterator>
#include <utility>

// The set is built on the first call and shared by all callers, who get a reference and so can
// change it for everyone.
TListOutputWindows& ListOutputWindows()
{
  static TListOutputWindows windows;
  return windows;
}

namespace {

// The piece of a file that the output lines are gathered into before it is
// written.
constexpr qsizetype OutputChunkSize = 1 << 20;

// A buffer of the file's next bytes, written out whenever the next line
// would not fit.
class TOutputChunk {
public:
  // The buffer starts at 1,048,576 bytes and is left unfilled, which is sound because only the
  // bytes before FUsed reach the file.
  explicit TOutputChunk(Platform::TAtomicFile& file) : FFile(file), FBytes(OutputChunkSize, Qt::Uninitialized) {}
  // Room for `size` more bytes; where they go.
  char* Room(qsizetype size)
  {
    // With 1,048,000 bytes used, a request for 1,000 does not fit: the old bytes are written out
    // and the new ones start at the front of the buffer. The returned pointer holds only until the
    // next call, which may flush or reallocate.
    if (FUsed + size > FBytes.size()) {
      Flush();
      // A single line longer than the whole buffer makes it grow. This comes after the flush, so
      // no pending bytes are at stake.
      if (size > FBytes.size()) FBytes.resize(size);
    }
    return FBytes.data() + FUsed;
  }
  // The bytes up to `end` are taken.
  void Taken(const char* end) { FUsed = end - FBytes.constData(); }
  // No destructor calls this, so whoever fills the chunk must flush it at the end or the last
  // lines are lost. Leaving it to the caller also means that a write error reaches the caller as
  // an ordinary exception.
  void Flush()
  {
    if (FUsed > 0) FFile.Write(FBytes.constData(), FUsed);
    FUsed = 0;
  }

private:
  Platform::TAtomicFile& FFile;
  QByteArray FBytes;
  qsizetype FUsed = 0;
};

}  // namespace

// Writes the lines as UTF-8, each one ended by CR and LF, the last one included. The file is not
// committed here; that is left to the caller.
void WriteOutputLines(Platform::TAtomicFile& file, const QStringList& lines, bool byteOrderMark)
{
  TOutputChunk chunk(file);
  QStringEncoder encoder(QStringEncoder::Utf8);
  // The encoder adds no mark by default, so the three bytes are put in by hand. copy_n returns the
  // position after them, which is what Taken expects.
  if (byteOrderMark) chunk.Taken(std::copy_n("\xEF\xBB\xBF", 3, chunk.Room(3)));
  for (const QString& line : lines) {
    // requiredSpace is an upper bound, not the exact size, so Room may reserve more than the line
    // needs. Taken then records the real end, and the next line follows without a gap. The extra 2
    // bytes are for the line ending.
    char* end = encoder.appendToBuffer(chunk.Room(encoder.requiredSpace(line.size()) + 2), line);
    *end++ = '\r';
    *end++ = '\n';
    chunk.Taken(end);
  }
  chunk.Flush();
}

// For lines already encoded in the character set the user chose: the bytes are copied unchanged
// and no byte-order mark is added.
void WriteOutputLines(Platform::TAtomicFile& file, const QList<QByteArray>& lines)
{
  TOutputChunk chunk(file);
  for (const QByteArray& line : lines) {
    char* end = std::copy_n(line.constData(), line.size(), chunk.Room(line.size() + 2));
    *end++ = '\r';
    *end++ = '\n';
    chunk.Taken(end);
  }
  chunk.Flush();
}

namespace {

// The date and time of a spreadsheet cell; a cell without a date is empty.
QString SpreadsheetDateTime(const QString& stored, int type)
{
  if (stored.trimmed().isEmpty()) return QString();
  const TDateTime value = type == ctTime ? DbStrToTime(stored) : type == ctDate ? DbStrToDate(stored) : DbStrToDateTime(stored);
  // A zero value counts as "no date" for dates and date-times, but for a time column zero is
  // midnight and must be kept.
  if (type != ctTime && value == 0) return QString();
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, millisecond);
  // "yyyy-mm-ddThh:nn:ss.zzz", each field written in its digits, zeros in
  // front; a field too wide for its digits (a year past 9999) as printf
  // writes it.
  const int fields[] = {year, month, day, hour, minute, second, millisecond};
  // The widths add up to 17 digits, and six separators make 23 characters, so the buffer of 40 has
  // room for the regular form.
  const int widths[] = {4, 2, 2, 2, 2, 2, 3};
  const char separators[] = "--T::.";
  char text[40];
  char* out = text;
  for (std::size_t k = 0; k < std::size(fields); ++k) {
    int field = fields[k];
    // The digit loop can write just non-negative numbers that fit their width. One field outside
    // its range, such as the year 10000, drops the partly built text, and snprintf writes the
    // whole value again from the start of the buffer.
    if (field < 0 || field >= (widths[k] == 4 ? 10000 : widths[k] == 3 ? 1000 : 100)) {
      std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour, minute, second,
                    millisecond);
      return QString::fromLatin1(text);
    }
    // Digits are filled from the right, which gives the leading zeros: month 7 with width 2 puts
    // '7' at index 1, then '0' at index 0, giving "07".
    for (int i = widths[k] - 1; i >= 0; --i, field /= 10) out[i] = static_cast<char>('0' + field % 10);
    out += widths[k];
    if (k + 1 < std::size(fields)) *out++ = separators[k];
  }
  // The loop writes no terminating zero, so the length has to be passed.
  return QString::fromLatin1(text, out - text);
}

}  // namespace

// The columns left out of the outputs: those hidden in the list, plus the id column unless the
// list is set to show it. Header, rows, column count and widths all filter by this set, which
// keeps them in step.
TObjectListBaseWnd::TColumnSet TObjectListBaseWnd::ExportHiddenColumns() const
{
  TColumnSet hidden;
  hidden.Assign(SelectResultFrame->FHiddenColumns);
  if (!SelectResultFrame->FShowIdColumn) hidden.Include(static_cast<unsigned>(SelectResultFrame->FIdColumn));
  return hidden;
}

// Fills the options window with the list's values first and calls the hook second, so the hook can
// replace the title or columns just set. A null hook is allowed; printing passes one.
void TObjectListBaseWnd::OpenReportWindow(TReportOptionsWnd& window,
                                          void (TObjectListBaseWnd::*before)(TReportOptionsWnd*))
{
  InitReportWindow(&window);
  if (before != nullptr) (this->*before)(&window);
}

bool TObjectListBaseWnd::RowsChosen(const TReportOptionsWnd& window) const
{
  // "Only the selected rows" with none selected would put out an empty
  // table: the user is told and chooses again.
  if (window.GetSelectedRowsOnly() == 0 || SelectResultFrame->GetSelectedCount() > 0) return true;
  WarnMsg(VRT_LngStrW("BASEOBJECTLISTWND", "NoRowsSelected"));
  return false;
}

// Shows the options window with a test for accepting it. The checks run from left to right and
// stop at the first refusal: the row choice, then the target file when one is written, then the
// making of the encoded lines. Without a make function that last step is skipped, and the caller
// builds its output after the window has been accepted.
bool TObjectListBaseWnd::RunReportWindow(TReportOptionsWnd& window, void (TObjectListBaseWnd::*before)(TReportOptionsWnd*),
                                         bool writesFile, const std::function<void()>& make)
{
  OpenReportWindow(window, before);
  return ShowUntilAccepted(window.OptionsForm(), [&] {
    return RowsChosen(window) && (!writesFile || ConfirmSaveTarget(window.GetFileName())) &&
           (!make || window.AcceptEncoded(make));
  });
}

// Opens the file at the path chosen in the window, lets the callback fill it, and commits. An
// exception from opening, writing or committing skips the rest, shows the error and returns false.
bool TObjectListBaseWnd::WriteReportFile(const TReportOptionsWnd& window,
                                         const std::function<void(Platform::TAtomicFile&)>& write)
{
  const QString path = window.GetFileName();
  try {
    // Declared inside the try block, so the wait cursor is gone before the error message appears.
    TWaitCursor wait;
    Platform::TAtomicFile file(path, Platform::TAtomicFile::TTarget::UserChosen);
    write(file);
    // Must come after the callback has returned: a callback that throws leaves the file
    // uncommitted.
    file.Commit();
  } catch (const Exception& error) {
    ErrorMsg(OutputNotWrittenText(error));
    return false;
  }
  // Reached only after a successful commit, so the file opened or announced is complete.
  if (window.GetShowSaved()) DocumentPrinting().OpenFile(path);
  else NotifyMsg(VRT_LngStrW("BASEOBJECTLISTWND", "ExportedSuccessfully"));
  return true;
}

QString TObjectListBaseWnd::GetReportTitle() const
{
  const QString period = GetReportPeriod();
  if (period.isEmpty()) return GetWindowCaption();
  return VRT_LngStrW("BASEOBJECTLISTWND", "TitleWithPeriod", VRT_StrArgsW(GetWindowCaption(), period), 2);
}

// The window gets a plain pointer to the result, which the query goes on owning. It is set again
// at each opening, so the window works with the query's current result.
void TObjectListBaseWnd::InitReportWindow(TReportOptionsWnd* window)
{
  window->SetTitle(GetReportTitle());
  window->SetResult(FQuery->Result.get());
  window->SetHiddenColumns(ExportHiddenColumns());
}

void TObjectListBaseWnd::ExportCsv()
{
  if (FCsvReportWnd == nullptr) return;
  TReportOptionsWnd& window = *FCsvReportWnd;
  // The lines are made in the chosen character set before the file is
  // written, so a text the set cannot hold is asked about with the options
  // still at hand.
  bool columns = false;
  QList<QByteArray> lines;
  // Runs as part of the accept test, so it may run several times while the user changes options.
  // It therefore reads the options afresh and clears the lines of an earlier attempt. The results
  // come back through the captured `lines` and `columns`.
  const auto make = [&] {
    TSelectResultFrameCsvSettings settings;
    settings.FSelectedOnly = window.GetSelectedRowsOnly() != 0;
    // Only the ticked columns the list shows; an empty set would mean all.
    const TColumnSet hidden = ExportHiddenColumns();
    for (int n = 0; n < window.GetSelectedColumnCount(); ++n) {
      const auto id = static_cast<unsigned>(window.GetSelectedColumn(n));
      // With columns 1, 2 and 3 ticked and 2 hidden in the list, the set becomes 1 and 3.
      if (!hidden.Contains(id)) settings.FColumns.Include(id);
    }
    lines.clear();
    // Remembers whether anything is left to export. If not, no lines are made, and the export ends
    // after the window closes without writing a file.
    columns = !settings.FColumns.IsEmpty();
    if (!columns) return;
    settings.FSeparator = window.GetSeparator();
    settings.FDecimalChar = window.GetDecimalSeparator();
    settings.FDateFormat = window.GetDateFormat();
    settings.FCharset = window.GetCharset();
    settings.FHeaderRow = window.GetIncludeHeadingRow();
    TWaitCursor wait;
    SelectResultFrame->WriteRowsAsText(lines, settings);
  };
  if (!RunReportWindow(window, &TObjectListBaseWnd::BeforeCsvExport, true, make) || !columns) return;
  WriteReportFile(window, [&lines](Platform::TAtomicFile& file) { WriteOutputLines(file, lines); });
}

void TObjectListBaseWnd::ExportXls()
{
  if (FXlsReportWnd != nullptr) ExportTableFile(*FXlsReportWnd, &TObjectListBaseWnd::BeforeXlsExport, tsXLS);
}

void TObjectListBaseWnd::ExportHtml()
{
  if (FHtmlReportWnd != nullptr) ExportTableFile(*FHtmlReportWnd, &TObjectListBaseWnd::BeforeHtmlExport, tsHTML);
}

// Shared path of the spreadsheet and HTML exports. The options are accepted first; then the cells
// are gathered into `fields`, the printing service turns them into lines in `output`, and those
// are written to the file. If the service makes no script, nothing is written.
void TObjectListBaseWnd::ExportTableFile(TReportOptionsWnd& window,
                                         void (TObjectListBaseWnd::*before)(TReportOptionsWnd*), TTableScriptType form)
{
  if (!RunReportWindow(window, before, true)) return;
  QStringList fields;
  QStringList output;
  TTableScriptParams params;
  params.OutputForm = form;
  DocumentPrinting().InitTableScriptParams(params);
  // The parameters only point to these two local lists, so both must outlive the calls that use
  // them.
  params.Fields = &fields;
  params.Output = &output;
  // Only the HTML page passes through the list's own script hooks; the
  // spreadsheet is written as its table stands, behind a byte-order mark.
  const bool html = form == tsHTML;
  {
    TWaitCursor wait;
    FillTableScriptParams(params, &window);
    if (html) BeforeMakeTableScript(params);
    if (!DocumentPrinting().MakeTableScript(params)) return;
    if (html) AfterMakeTableScript(params);
  }
  WriteReportFile(window, [&output, html](Platform::TAtomicFile& file) { WriteOutputLines(file, output, !html); });
}

// Without an options window the table is printed at once, with all rows and all shown columns.
// Otherwise the window decides, and printing happens inside its accept test.
void TObjectListBaseWnd::PrintList()
{
  if (FPrintReportWnd == nullptr) {
    QStringList markup;
    MakeTableReport(markup);
    DocumentPrinting().PrintDocument(markup, true, 0, 0, this);
    return;
  }
  TReportOptionsWnd& window = *FPrintReportWnd;
  OpenReportWindow(window, nullptr);
  ShowUntilAccepted(window.OptionsForm(), [&] { return RowsChosen(window) && PrintChosen(window); });
}

// Returning false refuses to accept the options window. That happens when a preview is not
// confirmed with OK or PrintDocument returns false; an action other than print or preview is
// accepted with nothing printed.
bool TObjectListBaseWnd::PrintChosen(TReportOptionsWnd& window)
{
  const int action = window.GetAction();
  if (action != TReportOptionsWnd::raPrint && action != TReportOptionsWnd::raPreview) return true;
  // The options window's printer set-up was for this list's printout.
  DocumentPrinting().PassChosenPages(&window.OptionsForm(), this);
  QStringList markup;
  MakeTableReport(markup);
  if (action == TReportOptionsWnd::raPreview &&
      DocumentPrinting().PreviewDocument(markup, true, FPreviewWnd, FPrecisePreview, this) != mrOk)
    return false;
  return DocumentPrinting().PrintDocument(markup, true, 0, 0, this);
}

// One set of markup serves both steps, so confirming the preview prints exactly the table that was
// shown.
void TObjectListBaseWnd::PreviewList()
{
  QStringList markup;
  MakeTableReport(markup);
  if (DocumentPrinting().PreviewDocument(markup, true, FPreviewWnd, FPrecisePreview, this) == mrOk)
    DocumentPrinting().PrintDocument(markup, true, 0, 0, this);
}

void TObjectListBaseWnd::PrinterSetup()
{
  DocumentPrinting().PrinterSetup(this);
}

// The stored format is loaded before each showing and stored only on OK, so cancelled changes do
// not carry over to the next opening.
void TObjectListBaseWnd::EditPrintFormat()
{
  if (FPrintFormatWnd == nullptr) return;
  LoadPrintFormatWindow();
  if (RunModal(FPrintFormatWnd->OptionsForm()) == mrOk) SavePrintFormatWindow();
}

void TObjectListBaseWnd::LoadPrintFormatWindow()
{
  if (FPrintFormatWnd != nullptr) LoadReportFormat(*FPrintFormatWnd);
}

void TObjectListBaseWnd::SavePrintFormatWindow()
{
  if (FPrintFormatWnd != nullptr) StoreReportFormat(*FPrintFormatWnd);
}

// Checks the service and its PDF support before any work starts, and tells the user when either is
// lacking. Both the list export and the per-object PDFs start with it.
bool TObjectListBaseWnd::CheckPdfAvailable()
{
  if (DocumentPrinting().IsAvailable() && DocumentPrinting().CanWritePdf()) return true;
  ErrorMsg(VRT_LngStrW("BASEOBJECTLISTWND", "ErrorDoPDF"));
  return false;
}

// Makes the table's lines and the matching PDF settings. With an options window the page comes
// from the list's own PDF getters; with null it comes from the printer. The caller owns `output`,
// and `table` still points to it on return.
void TObjectListBaseWnd::MakePdfOutput(TReportOptionsWnd* window, QStringList& output, TTableScriptParams& table,
                                       TPDFParams& pdf)
{
  TDocumentPrinting& printing = DocumentPrinting();
  QStringList fields;
  TWaitCursor wait;
  table.OutputForm = tsPDF;
  printing.InitTableScriptParams(table);
  if (window != nullptr) {
    // The table needs the page as it will be read, so landscape swaps the sides: a page of 210 by
    // 297 becomes 297 wide and 210 high. The PDF settings below keep the unswapped sizes and carry
    // the orientation separately.
    const bool landscape = GetPdfOrientation();
    table.PageWidth = landscape ? GetPdfPageHeight() : GetPdfPageWidth();
    table.PageHeight = landscape ? GetPdfPageWidth() : GetPdfPageHeight();
  }
  table.Fields = &fields;
  table.Output = &output;
  FillTableScriptParams(table, window);
  ApplyReportPageSettings(table);
  BeforeMakeTableScript(table);
  printing.MakeTableScript(table);
  AfterMakeTableScript(table);
  // `fields` ends with this method while `table` goes back to the caller, so the pointer is
  // cleared to keep it from dangling.
  table.Fields = nullptr;
  if (window != nullptr) {
    pdf.PageWidth = GetPdfPageWidth();
    pdf.PageHeight = GetPdfPageHeight();
    pdf.Orientation = GetPdfOrientation() ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
    pdf.Resolution = GetPdfResolution();
  } else {
    printing.InitPDFParamsFromPrinter(pdf);
  }
  // Emptied so that a path found here after saving comes from that save.
  pdf.UsersPath.clear();
  pdf.AsGraphics = FPdfAsImages;
}

// Without an options window the settings come from the printer, the save asks for a path, and the
// file is opened when the save succeeds. With one, the whole export runs inside the window's
// accept test, so a refused step brings the user back to the options.
void TObjectListBaseWnd::ExportPdf()
{
  if (!CheckPdfAvailable()) return;
  TReportOptionsWnd* window = FPdfReportWnd;
  if (window == nullptr) {
    QStringList output;
    TTableScriptParams table;
    TPDFParams pdf;
    MakePdfOutput(nullptr, output, table, pdf);
    pdf.AskForPath = true;
    TDocumentPrinting& printing = DocumentPrinting();
    if (printing.SavePdfTelling(output, QString(), pdf, true)) printing.OpenFile(pdf.UsersPath);
    return;
  }
  OpenReportWindow(*window, &TObjectListBaseWnd::BeforePdfExport);
  ShowUntilAccepted(window->OptionsForm(), [&] { return RowsChosen(*window) && SavePdfChosen(*window); });
}

// False returns the user to the options: the target was not confirmed or the preview was not ended
// with OK. True ends the dialog, also when the save itself returns false; in that case no file is
// opened and no success message shown.
bool TObjectListBaseWnd::SavePdfChosen(TReportOptionsWnd& window)
{
  const QString fileName = window.GetFileName();
  // A named file is checked before any work; a preview without a name
  // asks for the path when the user saves from it.
  if (!fileName.isEmpty() && !ConfirmSaveTarget(fileName)) return false;
  QStringList output;
  TTableScriptParams table;
  TPDFParams pdf;
  MakePdfOutput(&window, output, table, pdf);
  pdf.AskForPath = fileName.isEmpty();
  TDocumentPrinting& printing = DocumentPrinting();
  if (window.GetPreviewRequested() &&
      printing.PreviewPdfDocument(output, table.PageWidth, table.PageHeight, FPrecisePreview) != mrOk)
    return false;
  if (!printing.SavePdfTelling(output, fileName, pdf, true)) return true;
  // With no name given beforehand, the path asked for during the save is the one to open.
  const QString written = fileName.isEmpty() ? pdf.UsersPath : fileName;
  if (window.GetShowSaved()) printing.OpenFile(written);
  else NotifyMsg(VRT_LngStrW("BASEOBJECTLISTWND", "ExportedSuccessfully"));
  return true;
}

// Makes the table markup that both printing and the preview use, and adds it to `lines`. The print
// options window supplies columns, rows and title; if there is none, the list's own are taken.
void TObjectListBaseWnd::MakeTableReport(QStringList& lines)
{
  QStringList fields;
  TTableScriptParams params;
  params.OutputForm = tsFolivar;
  DocumentPrinting().InitTableScriptParams(params);
  params.Fields = &fields;
  params.Output = &lines;
  TWaitCursor wait;
  FillTableScriptParams(params, FPrintReportWnd);
  ApplyReportPageSettings(params);
  BeforeMakeTableScript(params);
  DocumentPrinting().MakeTableScript(params);
  AfterMakeTableScript(params);
}

// Gathers the table for all script forms. Before the call the caller must set Fields, which is
// dereferenced here, and OutputForm, which decides how cells are written. Fields is one flat list
// of cells, so ColCount has to match the number of cells each row adds.
void TObjectListBaseWnd::FillTableScriptParams(TTableScriptParams& params, TReportOptionsWnd* window)
{
  const TSelectResult* result = FQuery->Result.get();
  const TColumnSet hidden = ExportHiddenColumns();
  TColumnSet columns;
  quint32 shown = 0;
  // With a window its ticked columns count, even if there are none; without one, all shown columns
  // are taken.
  if (window != nullptr) {
    for (int n = 0; n < window->GetSelectedColumnCount(); ++n)
      columns.Include(static_cast<unsigned>(window->GetSelectedColumn(n)));
  } else if (result != nullptr) {
    for (int i = 0; i < result->GetColumnCount(); ++i) {
      const auto id = static_cast<unsigned>(result->GetColumnSymbol(static_cast<unsigned>(i)));
      if (!hidden.Contains(id)) columns.Include(id);
    }
  }
  // The columns written: the chosen ones the list shows.
  if (result != nullptr)
    for (int i = 0; i < result->GetColumnCount(); ++i) {
      // A ticked column that the list hides is not counted, just as ExportHeader and ExportRow
      // leave it out. With three ticked and one of them hidden, ColCount is 2.
      const auto id = static_cast<unsigned>(result->GetColumnSymbol(static_cast<unsigned>(i)));
      if (!hidden.Contains(id) && columns.Contains(id)) ++shown;
    }
  const bool selectedOnly = window != nullptr && window->GetSelectedRowsOnly() != 0;
  // The heading and rows go into the list before the summary, so summary cells come last.
  ExportRows(*params.Fields, selectedOnly, columns, params.OutputForm);
  params.HasSummary = ExportSummary(*params.Fields, selectedOnly, columns, params.OutputForm);
  params.ColCount = shown;
  params.HasHeadingRow = true;
  params.Title = window != nullptr ? window->GetTitle() : GetReportTitle();

  std::vector<double> widths;
  std::vector<TColumnAlignment> alignments;
  SelectResultFrame->GetColumnWidths(widths);
  SelectResultFrame->GetColumnAlignments(alignments);
  params.ColWidths.clear();
  params.ColAligns.clear();
  params.ColTypes.clear();
  // Without widths the three column lists stay empty; they are filled together or not at all.
  if (widths.empty() || result == nullptr) return;
  // Widths and alignments are indexed by place among the shown columns, so the place also advances
  // over shown columns that are not ticked. For A, B, C, D with B hidden and only A and D ticked,
  // A reads entry 0, C uses up entry 1 and D reads entry 2.
  std::size_t position = 0;
  for (int i = 0; i < result->GetColumnCount(); ++i) {
    const auto id = static_cast<unsigned>(result->GetColumnSymbol(static_cast<unsigned>(i)));
    if (hidden.Contains(id)) continue;
    const std::size_t p = position++;
    if (!columns.Contains(id)) continue;
    // A column beyond the end of the list gets width 0, and below it left alignment, so the lists
    // keep one entry for each written column.
    params.ColWidths << (p < widths.size() ? widths[p] : 0.0);
    const TColumnAlignment align = p < alignments.size() ? alignments[p] : TColumnAlignment::taLeftJustify;
    // The script's codes are 0 for left, 1 for centre and 2 for right.
    params.ColAligns << (align == TColumnAlignment::taRightJustify ? 2u : align == TColumnAlignment::taCenter ? 1u : 0u);
    params.ColTypes << static_cast<quint32>(result->GetColumnType(static_cast<unsigned>(i)));
  }
}

// Adds one caption for each written column, in result order. The filter must stay the same as in
// ExportRow, or captions would stand over the wrong cells.
void TObjectListBaseWnd::ExportHeader(QStringList& lines, TColumnSet columns, TTableScriptType)
{
  const TSelectResult* result = FQuery->Result.get();
  if (result == nullptr) return;
  const TColumnSet hidden = ExportHiddenColumns();
  for (int i = 0; i < result->GetColumnCount(); ++i) {
    const auto id = static_cast<unsigned>(result->GetColumnSymbol(static_cast<unsigned>(i)));
    if (!hidden.Contains(id) && columns.Contains(id)) lines << result->GetColumnAlias(static_cast<unsigned>(i));
  }
}

// Adds exactly one string for each written column, even an empty one: a skipped cell would shift
// all that follow, because the flat list has no row marks. A null record or missing result adds
// nothing.
void TObjectListBaseWnd::ExportRow(QStringList& lines, TSelectRecord* record, TColumnSet columns, TTableScriptType kind)
{
  const TSelectResult* result = FQuery->Result.get();
  if (result == nullptr || record == nullptr) return;
  const TColumnSet hidden = ExportHiddenColumns();
  // The stored values are read without unpacking the row.
  const int count = record->Count();
  for (int i = 0; i < result->GetColumnCount(); ++i) {
    const auto id = static_cast<unsigned>(result->GetColumnSymbol(static_cast<unsigned>(i)));
    if (hidden.Contains(id) || !columns.Contains(id)) continue;
    const int type = result->GetColumnType(static_cast<unsigned>(i));
    // A record can hold fewer values than the result has columns; the missing ones become empty
    // cells.
    if (i >= count) {
      lines << QString();
    } else if (kind == tsXLS && (type == ctDateTime || type == ctDate || type == ctTime)) {
      // For the spreadsheet, dates and times are rewritten in one fixed form, and types 1 to 5
      // below pass on the stored value. Other types, and all cells of the other forms, use the
      // text the frame gives for export.
      lines << SpreadsheetDateTime(record->GetValue(static_cast<unsigned>(i)), type);
    } else if (kind == tsXLS && type >= 1 && type <= 5) {
      lines << record->GetValue(static_cast<unsigned>(i));
    } else {
      lines << SelectResultFrame->ExportCellText(record, i);
    }
  }
}

void TObjectListBaseWnd::ExportRows(QStringList& lines, bool selectedOnly, TColumnSet columns, TTableScriptType kind)
{
  const qsizetype before = lines.size();
  ExportHeader(lines, columns, kind);
  // The number of captions just added tells how many cells a row takes, so the list can grow once:
  // 4 captions and 100 rows reserve room for 400 more.
  const qsizetype perRow = lines.size() - before;
  lines.reserve(lines.size() +
                perRow * (selectedOnly ? SelectResultFrame->GetSelectedCount() : SelectResultFrame->GetRecordCount()));
  // Goes through the records by position, so selected rows come out in list order, not in the
  // order they were picked.
  for (int row = 0; row < SelectResultFrame->GetRecordCount(); ++row)
    if (!selectedOnly || SelectResultFrame->IsRowSelected(row))
      ExportRow(lines, SelectResultFrame->GetRecord(row), columns, kind);
}

// Adds no cells and returns false, which FillTableScriptParams passes on as HasSummary.
bool TObjectListBaseWnd::ExportSummary(QStringList&, bool, TColumnSet, TTableScriptType)
{
  return false;
}

// Used for the printed table and the PDF; the spreadsheet and HTML exports do not call it.
void TObjectListBaseWnd::ApplyReportPageSettings(TTableScriptParams& params)
{
  params.FontName = GetReportFontName();
  params.FontSize = GetReportFontSize();
  params.PageMargins.Left = GetReportMarginLeft();
  params.PageMargins.Top = GetReportMarginTop();
  params.PageMargins.Right = GetReportMarginRight();
  params.PageMargins.Bottom = GetReportMarginBottom();
}

// Meant to run once for a window, after the slots are filled: a second run would connect the
// actions again, and one click would then start the output twice. Changes in what is available are
// handled by UpdateOutputActions, which makes no connections and can be repeated.
void TObjectListBaseWnd::BindOutputActions()
{
  const std::pair<QAction*, void (TObjectListBaseWnd::*)()> outputs[] = {
      {FACsv, &TObjectListBaseWnd::ExportCsv},         {FAXls, &TObjectListBaseWnd::ExportXls},
      {FAHtml, &TObjectListBaseWnd::ExportHtml},       {FAPrint, &TObjectListBaseWnd::PrintList},
      {FAPreview, &TObjectListBaseWnd::PreviewList},   {FAPrinter, &TObjectListBaseWnd::PrinterSetup},
      {FAPrintFormat, &TObjectListBaseWnd::EditPrintFormat}, {FAPdf, &TObjectListBaseWnd::ExportPdf},
  };
  // Passing `this` as the context ends the connection when the window is destroyed, so the lambda
  // cannot run on a dead object.
  for (const auto& [action, execute] : outputs)
    if (action != nullptr) connect(action, &QAction::triggered, this, [this, execute] { (this->*execute)(); });
  UpdateOutputActions();
}

// The printing service and the option windows are put in place by folders
// installed after many list windows are built, so this runs again whenever
// the window is shown.
void TObjectListBaseWnd::UpdateOutputActions()
{
  const TDocumentPrinting& service = DocumentPrinting();
  const bool printing = service.IsAvailable();
  // Each condition mirrors what its command needs. CSV is written by the list itself and needs
  // only its options window, while the spreadsheet and HTML also need the printing service to make
  // their script. Print and PDF do not ask for a window, because PrintList and ExportPdf work
  // without one.
  const std::pair<QAction*, bool> outputs[] = {
      {FACsv, FCsvReportWnd != nullptr},
      {FAXls, printing && FXlsReportWnd != nullptr},
      {FAHtml, printing && FHtmlReportWnd != nullptr},
      {FAPrint, printing},
      {FAPreview, printing},
      {FAPrinter, printing},
      {FAPrintFormat, FPrintFormatWnd != nullptr},
      {FAPdf, printing && service.CanWritePdf()},
  };
  for (const auto& [action, enabled] : outputs)
    if (action != nullptr) action->setEnabled(enabled);
}
