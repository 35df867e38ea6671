#include "printing/Printing.h"

#include "foundation/ErrorTexts.h"
#include "foundation/FileDialogs.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/SaveFileWnd.h"
#include "gui/framework/windows/ModalRun.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/Folivar.h"
#include "platform/PdfSigner.h"
#include "printing/DocPreprocessorBase.h"
#include "printing/PdfPagePicture.h"
#include "printing/PdfPreviewWnd.h"
#include "printing/PreviewProgressWnd.h"
#include "printing/PrintPreviewWnd.h"
#include "printing/PrintRangeWnd.h"
#include "printing/PrinterService.h"

#include <QApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>

#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

namespace {

const QByteArray PrintingSection = QByteArrayLiteral("PRINTING");

// What one job shares with its page-break procedures and the preview window.
struct TJob {
  FOLIVAR Record;
  bool Running = false;
  bool ProgressShown = false;
  TPrintPreviewWnd* PreviewWnd = nullptr;
  // PDF output
  QPdfWriter* Writer = nullptr;
  QPainter* PdfCanvas = nullptr;
  TPdfPagePicture* PagePicture = nullptr;  // the page being drawn of a PDF of page images
  QSizeF PageSizePx;
};

TJob& Job()
{
  static TJob job;
  return job;
}

// A job from its start to its end, whatever way it ends: the renderer object
// is freed and the progress window hidden.
class TJobScope {
public:
  TJobScope()
  {
    TJob& job = Job();
    if (job.Running) return;
    CreatePrintingWindows();
    job = TJob();
    job.Running = true;
    FStarted = true;
    PreviewProgressWnd->SetStatus(true);
  }
  ~TJobScope()
  {
    if (!FStarted) return;
    TJob& job = Job();
    if (RendObj != 0) Folivar_FreeObject(RendObj);
    if (PreviewProgressWnd) PreviewProgressWnd->hide();
    job = TJob();
  }
  TJobScope(const TJobScope&) = delete;
  TJobScope& operator=(const TJobScope&) = delete;

  // False when another job was running: this one must not start.
  bool Started() const { return FStarted; }

  void ShowProgress(bool show, void (TPreviewProgressWnd::*texts)())
  {
    if (!show) return;
    (PreviewProgressWnd->*texts)();
    PreviewProgressWnd->show();
    Job().ProgressShown = true;
  }

  TFolivarObject RendObj = 0;

private:
  bool FStarted = false;
};

// Lets pending events through once and answers whether the user lets the job
// go on; without the progress window there is nothing to cancel.
bool ContinueJob()
{
  if (!Job().ProgressShown) return true;
  QCoreApplication::processEvents();
  return PreviewProgressWnd->Status();
}

bool PreviewPageBreak(PAGEBREAKPARAMS& params)
{
  if (!ContinueJob()) return false;
  if (Job().PreviewWnd) params.hCanvas = Job().PreviewWnd->GetPageCanvas();
  return true;
}

bool PrinterPageBreak(PAGEBREAKPARAMS& params)
{
  if (!ContinueJob()) return false;
  if (!Printer().NewPage()) return false;
  params.hCanvas = Printer().Canvas();
  return true;
}

// Puts the picture of the page drawn last on the current PDF page.
void AddPagePicture()
{
  TJob& job = Job();
  if (job.PagePicture && job.PdfCanvas)
    job.PagePicture->AddTo(*job.PdfCanvas, QRectF(QPointF(0, 0), job.PageSizePx));
}

bool PdfPageBreak(PAGEBREAKPARAMS& params)
{
  if (!ContinueJob()) return false;
  TJob& job = Job();
  AddPagePicture();
  if (!job.Writer->newPage()) return false;
  params.hCanvas = job.PagePicture ? job.PagePicture->Canvas() : job.PdfCanvas;
  return true;
}

// The PDF as the writer produces it, page by page, straight into the atomic
// writer's temporary file, so that a long document never sits in memory
// whole. A failed write is kept (never thrown through the writer) and makes
// every later write fail; the target is replaced only by Commit.
class TAtomicPdfDevice : public QIODevice {
public:
  explicit TAtomicPdfDevice(const QString& path) : FFile(path, Platform::TAtomicFile::TTarget::UserChosen)
  {
    open(QIODevice::WriteOnly);
  }
  bool isSequential() const override { return true; }
  // Makes the file hold the PDF; raises the failure of the first write that
  // failed, or of the commit.
  void Commit()
  {
    if (FFailure) std::rethrow_exception(FFailure);
    FFile.Commit();
  }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  // The writer of the pages cannot carry an exception: the first failure is
  // kept for Commit, and the writes after it are refused.
  qint64 writeData(const char* data, qint64 size) override
  {
    if (FFailure) return -1;
    try {
      FFile.Write(data, size);
    } catch (const EFileError&) {
      FFailure = std::current_exception();
      return -1;
    }
    return size;
  }

private:
  Platform::TAtomicFile FFile;
  std::exception_ptr FFailure;
};

// Loads and builds the document; false stops the job.
bool LoadDocument(TFolivarObject object, const QByteArray& buffer, QString& title)
{
  FOLIVAR& record = Job().Record;
  record.lpXMLBuffer = buffer.constData();
  record.nXMLBufferSize = quint32(buffer.size());
  const bool built = Folivar_LoadXML(object, record) && ContinueJob() && Folivar_BuildTree(object, record) && ContinueJob();
  record.lpXMLBuffer = nullptr;
  record.nXMLBufferSize = 0;
  if (!built) return false;
  char16_t text[256];
  const int length = Folivar_GetDocTitle(object, text, 256);
  title = QString::fromUtf16(text, length).trimmed();
  return true;
}

int ScreenDpi(const QWidget* window)
{
  const int dpi = window ? window->logicalDpiX() : 0;
  return dpi > 0 ? dpi : 96;
}

int RunPreview(const QByteArray& buffer, bool showProgress, TPrintPreviewWnd* wnd, bool precise, QStringList* script,
               QWidget* window)
{
  TJobScope scope;
  if (!scope.Started()) return mrCancel;
  if (!wnd) wnd = PrintPreviewWnd;
  TJob& job = Job();
  FOLIVAR& record = job.Record;
  scope.ShowProgress(showProgress, &TPreviewProgressWnd::SetForPreview);
  scope.RendObj = Folivar_CreateObject();
  QString title;
  if (!LoadDocument(scope.RendObj, buffer, title)) return mrCancel;
  record.bSavePagesToFiles = false;
  record.hDevice = nullptr;
  wnd->SetPrecisePreview(precise);
  const int screen = ScreenDpi(wnd);
  wnd->SetPage(SheetAtResolution(screen).width(), SheetAtResolution(screen).height());
  if (precise) {
    record.uResolution = quint32(std::min(Printer().LogPixelsX(), 600));
    const QSize physical = SheetAtResolution(int(record.uResolution));
    record.uPhysicalWidth = quint32(physical.width());
    record.uPhysicalHeight = quint32(physical.height());
  } else {
    // The window's own page size wins: the PDF preview keeps its PDF page.
    record.uResolution = quint32(screen);
    record.uPhysicalWidth = quint32(wnd->PageWidth());
    record.uPhysicalHeight = quint32(wnd->PageHeight());
  }
  job.PreviewWnd = wnd;
  wnd->SetRenderParams(&record);
  wnd->SetScript(script);
  record.hCanvas = wnd->GetPageCanvas();
  record.bCountPages = true;
  record.lpPageBreakProc = &PreviewPageBreak;
  const bool paginated = Folivar_Paginate(scope.RendObj, record) && ContinueJob();
  int result = mrCancel;
  if (paginated) {
    PreviewProgressWnd->hide();
    job.ProgressShown = false;
    wnd->SetRendObj(scope.RendObj);
    wnd->SetTitle(title);
    // Pages chosen in the preview's own set-up are its printout's: Drukuj
    // hands them to the window whose printout it shows, which prints.
    result = RunModal(*wnd) == mrOk ? mrOk : mrCancel;
    if (result == mrOk) Printer().PassChosenPages(wnd, window);
  }
  wnd->SetRendObj(0);
  wnd->SetRenderParams(nullptr);
  wnd->SetScript(nullptr);
  return result;
}

// The pages a print started from `window` asks for: the caller's run (a run
// without its end goes to the last page), else those chosen in that
// window's printer set-up, which belong to this print alone; none: all.
// Pages chosen over another window still on screen stay for its print.
std::vector<TPageRun> AskedPages(int pageFrom, int pageTo, const QWidget* window)
{
  std::vector<TPageRun> chosen = Printer().TakeChosenPages(window);
  if (pageFrom <= 0 && pageTo <= 0) return chosen;
  return {{std::max(pageFrom, 1), pageTo > 0 ? pageTo : std::numeric_limits<int>::max()}};
}

// The pages of a laid-out document that a job draws.
struct TDrawnPages {
  std::vector<TPageRun> Runs;  // ascending; empty: none of the asked pages is in the document
  int Count = 0;               // the document's pages
  bool All() const { return Runs.size() == 1 && Runs.front() == TPageRun{1, Count}; }
};

// The asked runs cut to the document's pages (every page when none was
// asked); runs wholly past its end are dropped.
TDrawnPages PagesToDraw(const std::vector<TPageRun>& asked, TFolivarObject object)
{
  TDrawnPages pages;
  pages.Count = int(std::min<quint32>(Folivar_GetPageCount(object), quint32(std::numeric_limits<int>::max())));
  if (asked.empty()) {
    if (pages.Count > 0) pages.Runs.push_back({1, pages.Count});
    return pages;
  }
  for (const TPageRun& run : asked) {
    const TPageRun cut{std::max(run.First, 1), std::min(run.Last, pages.Count)};
    if (cut.First <= cut.Last) pages.Runs.push_back(cut);
  }
  return pages;
}

// "2", "2-3", "1, 3-5".
QString PagesText(const std::vector<TPageRun>& runs)
{
  QStringList parts;
  for (const TPageRun& run : runs)
    parts << (run.First == run.Last ? QString::number(run.First)
                                    : QStringLiteral("%1-%2").arg(run.First).arg(run.Last));
  return parts.join(QStringLiteral(", "));
}

// Asked pages the document does not have: said, and nothing is printed.
void TellNoPagesToDraw(const std::vector<TPageRun>& asked, int count)
{
  // The job has ended: its progress window does not stand empty behind the box.
  if (PreviewProgressWnd) PreviewProgressWnd->hide();
  WarnMsg(LngTextWithArgs(PrintingSection, "NoChosenPages", {PagesText(asked), QString::number(count)}));
}

// Draws the runs of pages on the job's canvas, the page break before every
// page but the first; false when the job stopped or the renderer refused.
bool DrawPages(TFolivarObject object, FOLIVAR& record, const std::vector<TPageRun>& runs)
{
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) {
      PAGEBREAKPARAMS pageBreak;
      pageBreak.hCanvas = record.hCanvas;
      pageBreak.uRendObj = object;
      if (!record.lpPageBreakProc(pageBreak)) return false;
      record.hCanvas = pageBreak.hCanvas;
    }
    record.uFirstPage = quint32(runs[i].First);
    record.uLastPage = quint32(runs[i].Last);
    if (!Folivar_RenderRange(object, record) || !ContinueJob()) return false;
  }
  return true;
}

bool RunPdf(const QByteArray& buffer, const QString& fileName, TPDFParams& params, bool showProgress,
            const std::vector<TPageRun>& asked = {}, TDrawnPages* drawnPages = nullptr);

// A print to the PDF file chosen in the printer set-up: the pages asked of
// the print on the printer's sheet, written as every PDF is, whole or not
// at all; the user is told the file was written (naming the pages when not
// all of them are in it), or why it was not.
bool RunPrintToFile(const QByteArray& buffer, const QString& fileName, bool showProgress,
                    const std::vector<TPageRun>& asked)
{
  if (PrintJobRunning()) return false;
  // Never over the company's own files; an existing file only after a question.
  if (!ConfirmSaveTarget(fileName)) return false;
  TPDFParams params;
  InitPDFParamsFromPrinter(params);
  TDrawnPages pages;
  try {
    if (!RunPdf(buffer, fileName, params, showProgress, asked, &pages)) return false;
  } catch (const EFileError& error) {
    ErrorMsg(OutputNotWrittenText(error));
    return false;
  }
  if (pages.All())
    NotifyMsg(VRT_LngStrW(PrintingSection, "PrintedToFile", fileName));
  else
    NotifyMsg(LngTextWithArgs(PrintingSection, "PrintedPagesToFile", {PagesText(pages.Runs), fileName}));
  return true;
}

bool RunPrint(const QByteArray& buffer, bool showProgress, int pageFrom, int pageTo, const QWidget* window)
{
  const std::vector<TPageRun> asked = AskedPages(pageFrom, pageTo, window);
  const QString outputFile = Printer().OutputFileName();
  if (!outputFile.isEmpty()) return RunPrintToFile(buffer, outputFile, showProgress, asked);
  TJobScope scope;
  if (!scope.Started()) return false;
  TPrinterService& printer = Printer();
  if (!printer.IsInstalled()) {
    // Said at once: a print that silently does nothing looks like a fault.
    WarnMsg(VRT_LngStrW(PrintingSection, "NoPrinter"));
    return false;
  }
  FOLIVAR& record = Job().Record;
  scope.ShowProgress(showProgress, &TPreviewProgressWnd::SetForPrinting);
  scope.RendObj = Folivar_CreateObject();
  QString title;
  if (!LoadDocument(scope.RendObj, buffer, title)) return false;
  record.bSavePagesToFiles = false;
  if (!printer.BeginDoc(title)) return false;
  record.hDevice = printer.Device();
  record.hCanvas = printer.Canvas();
  record.uResolution = quint32(printer.LogPixelsX());
  record.uPhysicalWidth = quint32(printer.PhysicalSizePx().width());
  record.uPhysicalHeight = quint32(printer.PhysicalSizePx().height());
  record.bCountPages = true;
  record.lpPageBreakProc = nullptr;
  Folivar_Paginate(scope.RendObj, record);
  bool result = false;
  TDrawnPages pages;
  if (ContinueJob()) {
    pages = PagesToDraw(asked, scope.RendObj);
    record.lpPageBreakProc = &PrinterPageBreak;
    record.bCountPages = false;
    result = !pages.Runs.empty() && DrawPages(scope.RendObj, record, pages.Runs);
  }
  if (result) printer.EndDoc();
  else printer.Abort();
  if (pages.Runs.empty() && !asked.empty() && pages.Count > 0) TellNoPagesToDraw(asked, pages.Count);
  return result;
}

// The save dialog of PDF files, kept for the run so it keeps its folder.
TSaveDialog& PdfSaveDialog()
{
  static TSaveDialog* dialog = nullptr;
  if (!dialog) {
    dialog = new TSaveDialog(qApp);
    dialog->DefaultExt = QStringLiteral("pdf");
    dialog->Filter = VRT_LngStrW(PrintingSection, "PDFFilter");
    dialog->Options = TOpenDialog::ofOverwritePrompt;
  }
  return *dialog;
}

bool AskForPDFPath(const QString& fileName, const QString& title, QString& path)
{
  TSaveDialog& dialog = PdfSaveDialog();
  const QString folder = QFileInfo(dialog.FileName).path();
  if (!dialog.FileName.isEmpty() && folder != QLatin1String(".")) dialog.InitialDir = folder;
  dialog.FileName = ProposedPDFName(fileName, title);
  if (!dialog.Execute(QApplication::activeWindow())) return false;
  path = dialog.FileName;
  return true;
}

// The asked pages of the document (none asked: all); `drawnPages` gets the
// pages written.
bool RunPdf(const QByteArray& buffer, const QString& fileName, TPDFParams& params, bool showProgress,
            const std::vector<TPageRun>& asked, TDrawnPages* drawnPages)
{
  TJobScope scope;
  if (!scope.Started()) return false;
  TJob& job = Job();
  FOLIVAR& record = job.Record;
  scope.ShowProgress(showProgress, &TPreviewProgressWnd::SetForPDF);
  scope.RendObj = Folivar_CreateObject();
  QString title;
  if (!LoadDocument(scope.RendObj, buffer, title)) return false;
  QString output = fileName;
  if (params.AskForPath) {
    if (!AskForPDFPath(fileName, title, output)) return false;
    params.UsersPath = output;
  }
  if (output.trimmed().isEmpty()) return false;
  const int resolution = params.Resolution > 0 ? params.Resolution : 300;
  const bool landscape = params.Orientation == TPrinterOrientation::poLandscape;
  const double widthMm = landscape ? params.PageHeight : params.PageWidth;
  const double heightMm = landscape ? params.PageWidth : params.PageHeight;
  // The sheet as in portrait, so that a standard paper (A4) is known by its
  // own size, and the orientation turns it.
  const QPageLayout pageLayout(QPageSize(QSizeF(params.PageWidth, params.PageHeight), QPageSize::Millimeter),
                               landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  job.PageSizePx = QSizeF(std::floor(widthMm * resolution / 25.4), std::floor(heightMm * resolution / 25.4));
  // Page images are drawn in memory, one page at a time, at the PDF's
  // resolution.
  std::unique_ptr<TPdfPagePicture> picture;
  if (params.AsGraphics) picture = std::make_unique<TPdfPagePicture>(job.PageSizePx.toSize());
  job.PagePicture = picture.get();
  record.bSavePagesToFiles = false;
  record.uResolution = quint32(resolution);
  record.hDevice = nullptr;
  record.uPhysicalWidth = quint32(job.PageSizePx.width());
  record.uPhysicalHeight = quint32(job.PageSizePx.height());
  record.bCountPages = false;
  record.lpPageBreakProc = nullptr;

  TAtomicPdfDevice pdf(output);
  bool drawn = false;
  TDrawnPages pages;
  {
    QPdfWriter writer(&pdf);
    writer.setResolution(resolution);
    writer.setPageLayout(pageLayout);
    writer.setTitle(title);
    QPainter canvas(&writer);
    job.Writer = &writer;
    job.PdfCanvas = &canvas;
    record.hCanvas = picture ? picture->Canvas() : &canvas;
    Folivar_Paginate(scope.RendObj, record);
    if (ContinueJob() && record.hCanvas) {
      pages = PagesToDraw(asked, scope.RendObj);
      record.lpPageBreakProc = &PdfPageBreak;
      drawn = !pages.Runs.empty() && DrawPages(scope.RendObj, record, pages.Runs);
      if (drawn) AddPagePicture();
    }
    canvas.end();
    job.Writer = nullptr;
    job.PdfCanvas = nullptr;
    job.PagePicture = nullptr;
  }
  pdf.close();
  if (!drawn) {
    // The job is over: the writer and its painter are gone before the box.
    if (pages.Runs.empty() && !asked.empty() && pages.Count > 0) TellNoPagesToDraw(asked, pages.Count);
    return false;
  }
  pdf.Commit();
  if (drawnPages != nullptr) *drawnPages = pages;
  return true;
}

QByteArray ReadAll(QIODevice& stream)
{
  if (!stream.isOpen()) stream.open(QIODevice::ReadOnly);
  return stream.readAll();
}

[[noreturn]] void SignFailure(const char* key)
{
  throw Exception(VRT_LngStrW(PrintingSection, key));
}

}  // namespace

QSize SheetAtResolution(int dpi)
{
  const TPrinterService& printer = Printer();
  const QSize sheet = printer.PhysicalSizePx();
  return QSize(int(std::floor(double(sheet.width()) * dpi / printer.LogPixelsX())),
               int(std::floor(double(sheet.height()) * dpi / printer.LogPixelsY())));
}

QByteArray ScriptToBuffer(const QStringList& script)
{
  // Room for the whole script at once (exact when it is all ASCII): a long
  // table's script is megabytes, and growing it line by line copies it over
  // and over.
  qsizetype room = 0;
  for (const QString& line : script) room += line.size() + 2;
  QByteArray buffer;
  buffer.reserve(room);
  for (const QString& line : script) {
    buffer += line.toUtf8();
    buffer += "\r\n";
  }
  return buffer;
}

int PreviewDocument(QIODevice& script, bool showProgress, TPrintPreviewWnd* wnd, bool precise, QWidget* window)
{
  return RunPreview(ReadAll(script), showProgress, wnd, precise, nullptr, window);
}

int PreviewDocument(QStringList& script, bool showProgress, TPrintPreviewWnd* wnd, bool precise, QWidget* window)
{
  return RunPreview(ScriptToBuffer(script), showProgress, wnd, precise, &script, window);
}

int PreviewDocument(const QByteArray& script, bool showProgress, TPrintPreviewWnd* wnd, bool precise,
                    QWidget* window)
{
  return RunPreview(script + "\r\n", showProgress, wnd, precise, nullptr, window);
}

bool PrintDocument(QIODevice& script, bool showProgress, int pageFrom, int pageTo, const QWidget* window)
{
  return RunPrint(ReadAll(script), showProgress, pageFrom, pageTo, window);
}

bool PrintDocument(const QStringList& script, bool showProgress, int pageFrom, int pageTo, const QWidget* window)
{
  return RunPrint(ScriptToBuffer(script), showProgress, pageFrom, pageTo, window);
}

void PrintDocument(const QByteArray& script, bool showProgress, int pageFrom, int pageTo, const QWidget* window)
{
  RunPrint(script + "\r\n", showProgress, pageFrom, pageTo, window);
}

bool SaveDocumentToPDF(QIODevice& script, const QString& fileName, TPDFParams& params, bool showProgress)
{
  return RunPdf(ReadAll(script), fileName, params, showProgress);
}

bool SaveDocumentToPDF(const QStringList& script, const QString& fileName, TPDFParams& params, bool showProgress)
{
  return RunPdf(ScriptToBuffer(script), fileName, params, showProgress);
}

bool SaveDocumentToPDF(const QByteArray& script, const QString& fileName, TPDFParams& params, bool showProgress)
{
  return RunPdf(script + "\r\n", fileName, params, showProgress);
}

void InitPDFParams(TPDFParams& params)
{
  params.Orientation = TPrinterOrientation::poPortrait;
  params.PageWidth = 210;
  params.PageHeight = 297;
  params.Resolution = 300;
  params.AsGraphics = false;
  params.AskForPath = false;
}

void InitPDFParamsFromPrinter(TPDFParams& params)
{
  params.Orientation = Printer().Orientation();
  // The sheet rounded to whole millimetres: the printer's pixels fall a
  // hair short of the paper (an A4 sheet measures 209.97 mm at 600 dpi),
  // and a PDF page takes the paper's own size.
  const TPrinterService& printer = Printer();
  const QSize px = printer.PhysicalSizePx();
  const double width = std::round(double(px.width()) / printer.LogPixelsX() * 25.4);
  const double height = std::round(double(px.height()) / printer.LogPixelsY() * 25.4);
  const bool landscape = params.Orientation == TPrinterOrientation::poLandscape;
  params.PageWidth = int(landscape ? height : width);
  params.PageHeight = int(landscape ? width : height);
  params.Resolution = 300;
  params.AsGraphics = false;
  params.AskForPath = false;
}

QString ProposedPDFName(const QString& fileName, const QString& title)
{
  QString name = fileName.trimmed().isEmpty() ? title : fileName;
  if (fileName.trimmed().isEmpty())
    for (const QChar c : {QChar(u'/'), QChar(u'\\'), QChar(u':')}) name.replace(c, QLatin1Char('_'));
  // Never a bare ".pdf", nor a name ending in ".pdf.pdf".
  if (name.trimmed().isEmpty()) name = VRT_LngStrW(PrintingSection, "DefaultPDFName");
  if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return name;
  return name + QStringLiteral(".pdf");
}

void SignPDF(const TPDFSignatureParams& params)
{
  Platform::TPdfSignRequest request{params.InputFileName, params.OpenPassword, params.SignatureFieldName,
                                    params.PFXFileName,   params.PFXPassword,  params.Reason,
                                    params.Location,      params.ContactInfo};
  QByteArray signedPdf;
  const int result = Platform::SignPdf(request, signedPdf);
  // The request shares the caller's characters; the caller wipes them.
  if (result == Platform::psSigned) {
    const bool inPlace = QFileInfo(params.InputFileName) == QFileInfo(params.OutputFileName);
    try {
      Platform::TAtomicFile::WriteAll(params.OutputFileName, signedPdf, Platform::TAtomicFile::TTarget::UserChosen);
    } catch (const EFileError& error) {
      throw Exception(VRT_LngStrW(PrintingSection, inPlace ? "SignPDFError_CantReplaceFile" : "SignPDFError_CantWriteFile",
                                  ReasonText(error)));
    }
    return;
  }
  if (result >= 2 && result <= 12) SignFailure(QByteArray("SignPDFError_" + QByteArray::number(result)).constData());
  SignFailure("SignPDFError_Undefined");
}

bool PrintJobRunning()
{
  return Job().Running;
}

void CreatePrintingWindows()
{
  if (!PrintPreviewWnd) PrintPreviewWnd = new TPrintPreviewWnd;
  if (!PrintRangeWnd) PrintRangeWnd = new TPrintRangeWnd;
  if (!PdfPreviewWnd) PdfPreviewWnd = new TPdfPreviewWnd;
  if (!PreviewProgressWnd) PreviewProgressWnd = new TPreviewProgressWnd;
}
