/*
 * Gives the program one shared printer behind TPrinterService, either the real one built on
 * QPrinter or a fake that collects pages as images. A job runs from BeginDoc through NewPage to
 * EndDoc or Abort, and the canvas exists only in between. The base class also keeps track of which
 * window chose the pages to print, so that a choice serves one print of that window and lapses
 * when the window closes. Printer() creates the real service on first use unless SetPrinterService
 * has put another in its place.
 */
#include "printing/PrinterService.h"

#include "foundation/FileDialogs.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/dialogs/SaveFileWnd.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QGroupBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <functional>

namespace {

void CheckFileFolderFirst(QPrintDialog& dialog);

// The system's default printer; with none installed, an A4 portrait sheet.
class TQtPrinterService : public TPrinterService {
public:
  TQtPrinterService() : FPrinter(QPrinter::HighResolution)
  {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
      FPrinter.setPageSize(QPageSize(QPageSize::A4));
      FPrinter.setPageOrientation(QPageLayout::Portrait);
    }
    // Pages are laid out on the whole sheet, as its physical size says.
    FPrinter.setFullPage(true);
    // ChooseSetup starts from this orientation, which until the first accepted set-up is the
    // printer's own.
    FChosenOrientation = Orientation();
  }

  QSize PhysicalSizePx() const override
  {
    return FPrinter.pageLayout().fullRectPixels(FPrinter.resolution()).size();
  }
  int LogPixelsX() const override { return FPrinter.resolution(); }
  int LogPixelsY() const override { return FPrinter.resolution(); }
  TPrinterOrientation Orientation() const override
  {
    return FPrinter.pageLayout().orientation() == QPageLayout::Landscape ? TPrinterOrientation::poLandscape
                                                                          : TPrinterOrientation::poPortrait;
  }
  void SetOrientation(TPrinterOrientation orientation) override
  {
    FPrinter.setPageOrientation(orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
  }
  QPaintDevice* Device() override { return &FPrinter; }

  bool IsInstalled() const override { return !QPrinterInfo::availablePrinters().isEmpty(); }
  // The dialog's "print to file" sets the PDF format and the file; a printer
  // without any printer installed is in the PDF format too, with no file.
  QString OutputFileName() const override
  {
    return FPrinter.outputFormat() == QPrinter::PdfFormat ? FPrinter.outputFileName() : QString();
  }
  std::vector<TPageRun> ChosenPages() const override
  {
    std::vector<TPageRun> runs;
    // Page ranges count only in this mode; an empty result means no particular pages were chosen.
    if (FPrinter.printRange() != QPrinter::PageRange) return runs;
    for (const QPageRanges::Range& range : FPrinter.pageRanges().toRangeList())
      runs.push_back({range.from, range.to});
    return runs;
  }
  // Resets both the mode and the ranges, so that neither an old mode nor old numbers turn up in
  // the next dialog.
  void ForgetChosenPages() override
  {
    FPrinter.setPrintRange(QPrinter::AllPages);
    FPrinter.setPageRanges(QPageRanges());
  }
  bool ExecuteSetupDialog(QWidget* parent) override
  {
    QPrintDialog dialog(&FPrinter, parent);
    CompletePrintDialogTexts(dialog);
    CheckFileFolderFirst(dialog);
    return dialog.exec() == QDialog::Accepted;
  }
  bool BeginDoc(const QString& title) override
  {
    // A second job is refused while one is running. The painter is stored only after it has begun,
    // so a failed start leaves Printing() false.
    if (FCanvas) return false;
    FPrinter.setDocName(title);
    auto canvas = std::make_unique<QPainter>();
    if (!canvas->begin(&FPrinter)) return false;
    FCanvas = std::move(canvas);
    return true;
  }
  QPainter* Canvas() override { return FCanvas.get(); }
  bool NewPage() override { return FCanvas && FPrinter.newPage(); }
  void Abort() override
  {
    if (!FCanvas) return;
    // The abort comes before the painter ends, because ending the painter is what completes a job.
    FPrinter.abort();
    FCanvas->end();
    FCanvas.reset();
  }
  void EndDoc() override
  {
    if (!FCanvas) return;
    FCanvas->end();
    FCanvas.reset();
  }
  bool Printing() const override { return FCanvas != nullptr; }

private:
  QPrinter FPrinter;
  std::unique_ptr<QPainter> FCanvas;
};

// The toolkit's dialog checks a file to print to by opening it, and calls a
// file in a folder that is not there one it cannot write to. Its OK asks
// here first: a file the program keeps is refused and such a folder is told
// as missing, and the dialog stays open.
void CheckFileFolderFirst(QPrintDialog& dialog)
{
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  // The two controls are looked up in the toolkit's dialog; if either is not found, the dialog
  // keeps its own behaviour.
  if (buttons == nullptr || fileName == nullptr) return;
  // The dialog's own connection is removed, or it would go on with its checks whatever the handler
  // below decides.
  QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, fileName] {
    const QString target = fileName->text().trimmed();
    // The name is checked only while its field can be edited. A refused file already settles the
    // matter, so the question about the folder is then not asked.
    if (fileName->isEnabled() && (RefuseKeptFile(target) || !ConfirmTargetFolder(target))) {
      fileName->setFocus();
      fileName->selectAll();
      return;
    }
    // The toolkit's own checks (a file it cannot open, one to replace).
    if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields")) dialog.accept();
  });
}

std::unique_ptr<TPrinterService>& Current()
{
  static std::unique_ptr<TPrinterService> service;
  return service;
}

}  // namespace

void CompletePrintDialogTexts(QWidget& dialog)
{
  for (const char* name : {"pagesRadioButton", "duplex", "noDuplex", "duplexLong", "duplexShort"}) {
    const QString text = VRT_LngStrW("PRINTDIALOG", name);
    // A missing text leaves the toolkit's own wording in place.
    if (text.isEmpty()) continue;
    QWidget* control = dialog.findChild<QWidget*>(QLatin1String(name));
    if (auto* button = qobject_cast<QAbstractButton*>(control))
      button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
      group->setTitle(text);
  }
}

namespace {

// Tells when the window whose set-up chose the pages is closed (hidden by
// the program, not minimised) or destroyed.
class TPagesOwnerWatch : public QObject {
public:
  TPagesOwnerWatch(QWidget& owner, std::function<void()> left) : FOwner(&owner), FLeft(std::move(left))
  {
    owner.installEventFilter(this);
    connect(&owner, &QObject::destroyed, this, [this] { FLeft(); });
  }
  ~TPagesOwnerWatch() override
  {
    // The pointer turns null when the window is destroyed, so the filter is removed only from a
    // living window.
    if (FOwner != nullptr) FOwner->removeEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (watched == FOwner && event->type() == QEvent::Hide && !event->spontaneous()) FLeft();
    // The watch only listens; the window still gets each event.
    return false;
  }

private:
  QPointer<QWidget> FOwner;
  std::function<void()> FLeft;
};

}  // namespace

// Pages without an owner are usable. Owned pages need their window visible and never closed since
// the choice: FOwnerLeft stays true, so showing the window again does not bring them back.
bool TPrinterService::ChosenPagesUsable() const
{
  return !FPagesOwned || (FPagesOwner != nullptr && FPagesOwner->isVisible() && !FOwnerLeft);
}

void TPrinterService::OwnChosenPages(QWidget* window)
{
  // The old watch goes first, so that the former owner's closing cannot mark the new owner's pages
  // as left. A null window ends the ownership.
  FOwnerWatch.reset();
  FPagesOwner = window;
  FPagesOwned = window != nullptr;
  FOwnerLeft = false;
  if (window != nullptr) FOwnerWatch = std::make_unique<TPagesOwnerWatch>(*window, [this] { FOwnerLeft = true; });
}

// Hands over the chosen pages once and forgets them. Pages owned by another window still on screen
// are kept for it and the answer is empty; pages whose owner has gone are dropped, and the answer
// is empty too.
std::vector<TPageRun> TPrinterService::TakeChosenPages(const QWidget* printing)
{
  const bool ownerOnScreen = FPagesOwned && ChosenPagesUsable();
  // Another window's pages wait for its own print.
  if (ownerOnScreen && FPagesOwner != printing) return {};
  std::vector<TPageRun> pages;
  if (!FPagesOwned || ownerOnScreen) pages = ChosenPages();
  ForgetChosenPages();
  OwnChosenPages(nullptr);
  return pages;
}

bool TPrinterService::SetupPrintout(QWidget* window)
{
  // The dialog shows the pages it will print: none left from a window gone.
  if (!ChosenPagesUsable()) {
    ForgetChosenPages();
    OwnChosenPages(nullptr);
  }
  // Cancelling leaves the earlier owner and its pages untouched.
  if (!ExecuteSetupDialog(window)) return false;
  OwnChosenPages(window);
  return true;
}

void TPrinterService::PassChosenPages(const QWidget* from, QWidget* to)
{
  // Only the present owner can pass the pages on; a call for any other window changes nothing.
  if (FPagesOwned && FPagesOwner == from) OwnChosenPages(to);
}

// Opens the dialog with the orientation last chosen here, not the one a job may have set since.
// Cancelling restores the orientation found on entry; accepting remembers the new one.
bool TPrinterService::ChooseSetup(QWidget* parent)
{
  const TPrinterOrientation current = Orientation();
  UseChosenOrientation();
  if (!SetupPrintout(parent)) {
    SetOrientation(current);
    return false;
  }
  FChosenOrientation = Orientation();
  return true;
}

TPrinterService& Printer()
{
  auto& service = Current();
  if (!service)
    service = std::make_unique<TQtPrinterService>();
  return *service;
}

// Returns the former service so that the caller can put it back. After a null pointer, the next
// call of Printer() creates the real service.
std::unique_ptr<TPrinterService> SetPrinterService(std::unique_ptr<TPrinterService> service)
{
  auto previous = std::move(Current());
  Current() = std::move(service);
  return previous;
}

TFakePrinterService::TFakePrinterService(double widthMm, double heightMm, int dpi)
    : FWidthMm(widthMm), FHeightMm(heightMm), FDpi(dpi)
{
}

QSize TFakePrinterService::PhysicalSizePx() const
{
  // Rounded up, so a sheet of whole millimetres measures back as the same
  // whole millimetres.
  const int w = int(std::ceil(FWidthMm / 25.4 * FDpi - 1e-9));
  // The small subtraction keeps an exact size from gaining a pixel through floating-point error.
  // At 600 dpi, 210 mm gives 4960.6 and becomes 4961.
  const int h = int(std::ceil(FHeightMm / 25.4 * FDpi - 1e-9));
  return FOrientation == TPrinterOrientation::poLandscape ? QSize(h, w) : QSize(w, h);
}

TFakePrinterService::~TFakePrinterService()
{
  // The painter has to end while the page image it draws on still exists.
  if (FCanvas) FCanvas->end();
}

QPaintDevice* TFakePrinterService::Device()
{
  return FCanvas ? &FPage : nullptr;
}

bool TFakePrinterService::ExecuteSetupDialog(QWidget*)
{
  ++SetupDialogCalls;
  // The prepared answers take effect only when the dialog is set to be accepted, as a cancelled
  // dialog changes nothing.
  if (SetupDialogAnswer && SetupDialogOrientation) FOrientation = *SetupDialogOrientation;
  if (SetupDialogAnswer && SetupDialogOutputFile) OutputFile = *SetupDialogOutputFile;
  if (SetupDialogAnswer && SetupDialogPages) Pages = *SetupDialogPages;
  return SetupDialogAnswer;
}

// Replaces the page image and opens a painter on it, so a painter still active on the old page has
// to be ended first, as NewPage does.
void TFakePrinterService::StartPage()
{
  const QSize size = PhysicalSizePx();
  FPage = QImage(size, QImage::Format_RGB32);
  // At 600 dpi this is 23622, which lets text and lengths measured on the image match the
  // printer's resolution.
  const int dotsPerMeter = qRound(FDpi / 0.0254);
  FPage.setDotsPerMeterX(dotsPerMeter);
  FPage.setDotsPerMeterY(dotsPerMeter);
  FPage.fill(Qt::white);
  FCanvas = std::make_unique<QPainter>(&FPage);
}

bool TFakePrinterService::BeginDoc(const QString& title)
{
  if (!Installed || FCanvas) return false;
  FJob = TPrintedDocument{title, {}};
  StartPage();
  return true;
}

bool TFakePrinterService::NewPage()
{
  if (!FCanvas) return false;
  FCanvas->end();
  // A page is stored only once it is finished, so the first call stores page 1 and then reports 2,
  // with the new page already open.
  FJob.Pages.push_back(FPage);
  StartPage();
  if (OnNewPage) OnNewPage(int(FJob.Pages.size()) + 1);
  return true;
}

void TFakePrinterService::Abort()
{
  if (!FCanvas) return;
  FCanvas->end();
  FCanvas.reset();
  // The pages drawn so far are dropped and nothing reaches Documents.
  FJob = {};
  ++AbortedJobs;
}

void TFakePrinterService::EndDoc()
{
  if (!FCanvas) return;
  FCanvas->end();
  FCanvas.reset();
  // The last page is stored here, as no NewPage follows it; a job without any NewPage therefore
  // yields one page.
  FJob.Pages.push_back(FPage);
  Documents.push_back(std::move(FJob));
  FJob = {};
}
