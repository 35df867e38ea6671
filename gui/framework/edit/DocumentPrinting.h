#pragma once
// What the edit windows need of document printing: print, preview, PDF
// output and signing of a printout written in the renderer's markup, and
// the signing questions asked of the user. The windows reach it only
// through the installed service; until printing installs its own, the
// standard service says printing is not available, and the windows then
// keep their print, preview and PDF commands disabled. It never pretends to
// have printed anything.
#include "gui/framework/edit/TableScriptParams.h"
#include "platform/PrinterOrientation.h"

#include <QString>
#include <QStringList>

#include <memory>

class TBaseForm;

// The page set-up of a PDF file.
struct TPDFParams {
  TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;  // landscape swaps the sides
  int PageHeight = 297;  // mm, as in portrait
  int PageWidth = 210;   // mm, as in portrait
  int Resolution = 300;  // dots per inch
  bool AsGraphics = false;
  bool AskForPath = false;
  QString UsersPath;
};

struct TPDFSignatureParams {
  QString InputFileName;
  QString OpenPassword;
  QString SignatureFieldName;
  QString OutputFileName;
  QString PFXFileName;
  QString PFXPassword;
  QString Reason;
  QString Location;
  QString ContactInfo;
};

// The user's answer of the signing options dialog.
struct TSignatureChoice {
  QString CertificateFile;
  QString Reason;
  QString Location;
  QString ContactInfo;
};

// The request that signs the file at `path` in place with the chosen
// certificate and its texts.
TPDFSignatureParams InPlaceSignature(const QString& path, const TSignatureChoice& choice, const QString& password);

class TDocumentPrinting {
public:
  // Wipes the remembered certificate password.
  virtual ~TDocumentPrinting();
  // False: nothing here may be called; windows disable their commands.
  virtual bool IsAvailable() const = 0;
  // Whether PDF files can be written on this system.
  virtual bool CanWritePdf() const = 0;
  // Pages 0 to 0 print every page, or the pages chosen in the printer
  // set-up of `window`, the window the print is started from: a range chosen
  // over one window serves its own printout only, never that of a window
  // opened over it. False when nothing was printed: the user refused the
  // file the print would go to, or was told why it failed.
  virtual bool PrintDocument(const QStringList& markup, bool showProgress, int firstPage, int lastPage,
                             TBaseForm* window) = 0;
  // The preview's modal result: mrOk when the user chose to print there.
  // `window` is the window whose printout it shows: pages chosen in the
  // preview's own set-up are for that window's print.
  virtual int PreviewDocument(const QStringList& markup, bool showProgress, TBaseForm* previewWnd, bool precise,
                              TBaseForm* window) = 0;
  // True when the file was written (false also when the user cancelled the
  // path question); the chosen path is left in params.UsersPath. A file that
  // cannot be written raises EFileError (the writer's EFileSaveError, with
  // the reason) after the job ended; no file is left then.
  virtual bool SaveDocumentToPDF(const QStringList& markup, const QString& fileName, TPDFParams& params,
                                 bool showProgress) = 0;
  // SaveDocumentToPDF for a window: a file that cannot be written is told to
  // the user with its reason (OutputNotWrittenText) and answered false.
  bool SavePdfTelling(const QStringList& markup, const QString& fileName, TPDFParams& params, bool showProgress);
  virtual void InitPDFParamsFromPrinter(TPDFParams& params) = 0;
  // The preview of a PDF before it is saved, on a page of the size given in
  // mm; mrOk when the user chose to save there.
  virtual int PreviewPdfDocument(const QStringList& markup, double pageWidthMm, double pageHeightMm, bool precise)
  {
    return 0;
  }
  // Signs in place; raises with the message to show on any failure.
  virtual void SignPDF(const TPDFSignatureParams& params) = 0;
  // The signing options dialog; false when the user did not confirm.
  virtual bool AskSignature(TBaseForm* owner, TSignatureChoice& choice) = 0;
  // The certificate password dialog; false when the user did not confirm.
  virtual bool AskCertificatePassword(TBaseForm* owner, QString& password) = 0;
  // Opens a written file with the system's "open" verb.
  virtual void OpenFile(const QString& path) = 0;
  // The printer set-up dialog over the window; nothing while printing is
  // not available. Pages chosen there are for the window's printout alone.
  virtual void PrinterSetup(TBaseForm* owner) {}
  // `from` closed to print its printout from `to` (a list's print options):
  // the pages chosen in its set-up are `to`'s now.
  virtual void PassChosenPages(const TBaseForm* from, TBaseForm* to) {}
  // The defaults of a table printout: font, grid, page from the printer,
  // margins, header and footer; nothing while printing is not available.
  virtual void InitTableScriptParams(TTableScriptParams& params) {}
  // Appends the table printout in its output form to params.Output; false,
  // with nothing appended, for a table that does not add up or while
  // printing is not available.
  virtual bool MakeTableScript(const TTableScriptParams& params) { return false; }
  // The password that last signed with this certificate file in this run,
  // as characters of the caller's own (the caller wipes them after use);
  // empty when none is remembered for it. A password remembered for another
  // certificate is wiped.
  QString RememberedPassword(const QString& certificateFile);
  // Keeps a copy of the password that has just signed with the certificate,
  // for the next signing in this run; the one kept before is wiped.
  void RememberPassword(const QString& certificateFile, const QString& password);
  // The certificate and password of the last successful signing in this run.
  QString CertificateFile;
  QString CertificatePassword;
};

// Installs the process-wide service and returns the one it replaces; null
// goes back to the standard, unavailable one.
std::unique_ptr<TDocumentPrinting> SetDocumentPrinting(std::unique_ptr<TDocumentPrinting> service);
TDocumentPrinting& DocumentPrinting();
