#pragma once
// The printer behind every printout: the sheet and resolution of the current
// printer, its orientation, and the paint device print jobs draw on. The
// program works through the one process-wide service; tests put a fake in
// its place. Without any printer installed the real service describes an A4
// sheet in portrait, so that page sizes, preview and PDF output still work.
//
// The printer object lives for the whole run, and a printout that turns it
// to landscape leaves it so. Each printout therefore sets its orientation:
// the landscape ones set landscape, every other one takes the chosen
// orientation (the printer's own at start, then what the user confirmed in
// the printer set-up of the program's commands), so that no printout comes
// out on the sheet of the one before.
//
// Print jobs draw page by page on the service's canvas; an aborted job
// reaches no printer. Nothing here throws.
#include "platform/PrinterOrientation.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;
class QWidget;

// Pages First to Last of a document, counted from 1.
struct TPageRun {
  int First = 0;
  int Last = 0;
  friend bool operator==(const TPageRun&, const TPageRun&) = default;
};

class TPrinterService {
public:
  virtual ~TPrinterService() = default;

  // The whole physical sheet in device pixels, in the current orientation.
  virtual QSize PhysicalSizePx() const = 0;
  // Device pixels per inch, across and down.
  virtual int LogPixelsX() const = 0;
  virtual int LogPixelsY() const = 0;
  virtual TPrinterOrientation Orientation() const = 0;
  // The orientation of the printout being made (landscape printouts).
  virtual void SetOrientation(TPrinterOrientation orientation) = 0;
  // The orientation of printouts that have none of their own.
  TPrinterOrientation ChosenOrientation() const { return FChosenOrientation; }
  // Called by such a printout before it measures the sheet.
  void UseChosenOrientation() { SetOrientation(FChosenOrientation); }
  // The device that print jobs draw on; null for a printer that only
  // describes its sheet.
  virtual QPaintDevice* Device() = 0;

  // Whether a printer is installed that jobs can go to.
  virtual bool IsInstalled() const = 0;
  // The PDF file the user chose in the set-up dialog to print to instead of
  // a printer; empty while printing goes to a printer. Such a print is a PDF
  // file on this printer's sheet, which needs no printer installed.
  virtual QString OutputFileName() const = 0;
  // The pages the user chose in the set-up dialog, in ascending runs; none:
  // every page. Unlike the rest of the set-up they belong to the one
  // printout they were chosen for, on the printer or to the PDF file: the
  // printout of the window the set-up was opened over (SetupPrintout). Only
  // a print started from that window takes them (TakeChosenPages), while it
  // is on screen and has not been closed since; the prints after it have
  // every page again. A print started from any other window, one opened
  // over it among them, has every page and leaves them to their window.
  virtual std::vector<TPageRun> ChosenPages() const = 0;
  // Back to every page.
  virtual void ForgetChosenPages() = 0;
  // The pages for a print started from `printing` (null: from no window):
  // the chosen ones when they are that window's printout's, or were chosen
  // for the next print whatever it is; then the printer forgets them. Else
  // none: pages of a window gone are forgotten, those of another window on
  // screen stay for its own print.
  std::vector<TPageRun> TakeChosenPages(const QWidget* printing);
  // The printer set-up dialog; true when the user confirmed it. What it
  // sets holds for the printout at hand (the preview's printer button). The
  // dialog refuses a file to print to in a folder that does not exist, and
  // a file the program keeps for itself (platform/KeptFiles.h).
  virtual bool ExecuteSetupDialog(QWidget* parent) = 0;
  // The set-up dialog over `window`, for its printout: pages chosen there
  // belong to it. Pages chosen over a window since closed are dropped
  // before the dialog shows; those of another window still on screen show
  // in it (the printer holds one choice), become this window's when the
  // user confirms and stay the other's on a cancel. Null: pages for the
  // next print, whatever it is.
  bool SetupPrintout(QWidget* window);
  // `from` closed to print its printout from `to` (a preview's Drukuj, a
  // list's print options): the pages chosen over `from` are `to`'s now.
  // Pages of any other window stay as they are.
  void PassChosenPages(const QWidget* from, QWidget* to);
  // The printer set-up of the program's commands: it opens on the chosen
  // orientation, and what the user confirms becomes the chosen one; a
  // cancel leaves the printer as it was. True when confirmed. Pages chosen
  // there belong to the printout of `parent` (SetupPrintout).
  bool ChooseSetup(QWidget* parent);
  // Starts a job titled `title` on its first page; false when none started.
  virtual bool BeginDoc(const QString& title) = 0;
  // The painter of the job's current page; null outside a job.
  virtual QPainter* Canvas() = 0;
  virtual bool NewPage() = 0;
  // Drops the job: nothing of it reaches the printer.
  virtual void Abort() = 0;
  // Sends the job to the printer.
  virtual void EndDoc() = 0;
  virtual bool Printing() const = 0;

  TPrinterService() = default;
  TPrinterService(const TPrinterService&) = delete;
  TPrinterService& operator=(const TPrinterService&) = delete;

protected:
  TPrinterOrientation FChosenOrientation = TPrinterOrientation::poPortrait;

private:
  void OwnChosenPages(QWidget* window);
  // Whether pages chosen over a window are still for its printout.
  bool ChosenPagesUsable() const;

  // The window whose set-up chose the pages; none: the next print's.
  QPointer<QWidget> FPagesOwner;
  bool FPagesOwned = false;
  bool FOwnerLeft = false;  // hidden since the pages were chosen over it
  std::unique_ptr<QObject> FOwnerWatch;
};

// The current printer: the real one unless a test has put another in place.
TPrinterService& Printer();
// Puts a service in place of the current one (null: back to the real
// printer) and answers the one it replaced.
std::unique_ptr<TPrinterService> SetPrinterService(std::unique_ptr<TPrinterService> service);

// The system's printer set-up dialog in the program's language: the captions
// that the toolkit's own translation leaves in English (the page list, the
// double-sided printing) get the texts of language section "PRINTDIALOG",
// keyed by the control's name. Controls it does not find are left alone.
void CompletePrintDialogTexts(QWidget& dialog);

// A printer for tests: a sheet of a width and height in millimetres (as in
// portrait) at a resolution, where landscape swaps the two sides. Its jobs
// draw on page pictures at that resolution and a finished job is kept as a
// printed document; an aborted job leaves nothing.
class TFakePrinterService : public TPrinterService {
public:
  struct TPrintedDocument {
    QString Title;
    std::vector<QImage> Pages;
  };

  TFakePrinterService(double widthMm = 210.0, double heightMm = 297.0, int dpi = 600);
  ~TFakePrinterService() override;

  QSize PhysicalSizePx() const override;
  int LogPixelsX() const override { return FDpi; }
  int LogPixelsY() const override { return FDpi; }
  TPrinterOrientation Orientation() const override { return FOrientation; }
  void SetOrientation(TPrinterOrientation orientation) override { FOrientation = orientation; }
  // The current page's picture during a job, else null.
  QPaintDevice* Device() override;
  bool IsInstalled() const override { return Installed; }
  QString OutputFileName() const override { return OutputFile; }
  std::vector<TPageRun> ChosenPages() const override { return Pages; }
  void ForgetChosenPages() override { Pages.clear(); }
  bool ExecuteSetupDialog(QWidget* parent) override;
  bool BeginDoc(const QString& title) override;
  QPainter* Canvas() override { return FCanvas.get(); }
  bool NewPage() override;
  void Abort() override;
  void EndDoc() override;
  bool Printing() const override { return FCanvas != nullptr; }

  bool Installed = true;
  // The file printing goes to (empty: the printer).
  QString OutputFile;
  // The pages chosen in the set-up (none: all).
  std::vector<TPageRun> Pages;
  // The set-up dialog's answer and, when it confirms, the orientation, the
  // output file and the pages the user picks in it; it counts its showings.
  bool SetupDialogAnswer = false;
  std::optional<TPrinterOrientation> SetupDialogOrientation;
  std::optional<QString> SetupDialogOutputFile;
  std::optional<std::vector<TPageRun>> SetupDialogPages;
  int SetupDialogCalls = 0;
  // Called after each new page of a job (the page number from 1).
  std::function<void(int page)> OnNewPage;
  std::vector<TPrintedDocument> Documents;
  int AbortedJobs = 0;

private:
  void StartPage();

  double FWidthMm;
  double FHeightMm;
  int FDpi;
  TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;
  TPrintedDocument FJob;
  QImage FPage;
  std::unique_ptr<QPainter> FCanvas;
};
