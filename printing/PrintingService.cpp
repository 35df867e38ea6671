/*
 * Gives the framework's windows their printing by passing each call on to the global functions,
 * the printer service or a shared dialog. The object holds no job state of its own: results come
 * back as return values or through the reference parameters. The PDF preview window and the two
 * signing dialogs are made on first use and kept for later calls, and a dialog is lent to the
 * calling window only while it runs. The framework reaches this code once InstallPrintingService
 * has handed it an instance.
 */
#include "printing/PrintingService.h"

#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/OutsideOpening.h"
#include "gui/framework/dialogs/CertificatePasswordWnd.h"
#include "gui/framework/dialogs/DigitalSignatureWnd.h"
#include "gui/framework/windows/ModalRun.h"
#include "platform/QuickPdf.h"
#include "printing/PdfPreviewWnd.h"
#include "printing/PrintPreviewWnd.h"
#include "printing/PrinterService.h"
#include "printing/Printing.h"
#include "printing/TableScript.h"


namespace {

// Shows a shared dialog modally with `owner` as its parent for that time.
int RunOwned(TBaseForm& dialog, TBaseForm* owner)
{
  QWidget* previous = dialog.parentWidget();
  const Qt::WindowFlags flags = dialog.windowFlags();
  // The flags go along because Qt's setParent without them would turn the dialog into a plain
  // child widget inside the owner.
  if (owner) dialog.setParent(owner, flags);
  // Undone in a destructor, so the dialog also goes back when RunModal throws. Left under the
  // owner, the shared dialog would be deleted by Qt together with that window.
  struct TRestore {
    TBaseForm& Dialog;
    QWidget* Parent;
    Qt::WindowFlags Flags;
    ~TRestore() { Dialog.setParent(Parent, Flags); }
  } restore{dialog, previous, flags};
  return RunModal(dialog);
}

}  // namespace

TPrintingService::~TPrintingService() = default;

bool TPrintingService::CanWritePdf() const { return CanRunQuickPDF(); }

bool TPrintingService::PrintDocument(const QStringList& markup, bool showProgress, int firstPage, int lastPage,
                                     TBaseForm* window)
{
  // The leading :: picks the global function; without it the name would find this method again.
  return ::PrintDocument(markup, showProgress, firstPage, lastPage, window);
}

int TPrintingService::PreviewDocument(const QStringList& markup, bool showProgress, TBaseForm* previewWnd, bool precise,
                                      TBaseForm* window)
{
  // The preview borrows a changeable list for rebuilding, so it gets a local copy that lives until
  // the modal call returns.
  QStringList script = markup;
  // A window of another class casts to null, which selects the shared preview.
  return ::PreviewDocument(script, showProgress, qobject_cast<TPrintPreviewWnd*>(previewWnd), precise, window);
}

bool TPrintingService::SaveDocumentToPDF(const QStringList& markup, const QString& fileName, TPDFParams& params,
                                         bool showProgress)
{
  return ::SaveDocumentToPDF(markup, fileName, params, showProgress);
}

void TPrintingService::InitPDFParamsFromPrinter(TPDFParams& params) { ::InitPDFParamsFromPrinter(params); }

int TPrintingService::PreviewPdfDocument(const QStringList& markup, double pageWidthMm, double pageHeightMm,
                                         bool precise)
{
  if (!PdfPreviewWnd) PdfPreviewWnd = new TPdfPreviewWnd;
  // Set on every call, since the window is shared and the previous document may have had another
  // size.
  PdfPreviewWnd->SetPageSizeMm(pageWidthMm, pageHeightMm);
  QStringList script = markup;
  return ::PreviewDocument(script, true, PdfPreviewWnd, precise);
}

void TPrintingService::SignPDF(const TPDFSignatureParams& params) { ::SignPDF(params); }

bool TPrintingService::AskSignature(TBaseForm* owner, TSignatureChoice& choice)
{
  if (!DigitalSignatureWnd) DigitalSignatureWnd = new TDigitalSignatureWnd;
  if (RunOwned(*DigitalSignatureWnd, owner) != mrOk) return false;
  choice.CertificateFile = DigitalSignatureWnd->GetCertificateFile();
  choice.Reason = DigitalSignatureWnd->GetReason();
  choice.Location = DigitalSignatureWnd->GetLocation();
  choice.ContactInfo = DigitalSignatureWnd->GetContact();
  // OK without a certificate file counts as no choice, although the other fields of `choice` are
  // already filled by then.
  return !choice.CertificateFile.isEmpty();
}

bool TPrintingService::AskCertificatePassword(TBaseForm* owner, QString& password)
{
  if (!CertificatePasswordWnd) CertificatePasswordWnd = new TCertificatePasswordWnd;
  if (RunOwned(*CertificatePasswordWnd, owner) != mrOk) return false;
  // Written only after OK; a cancelled dialog leaves the caller's text as it was.
  password = CertificatePasswordWnd->GetPassword();
  return true;
}

void TPrintingService::OpenFile(const QString& path)
{
  OpenSavedFile(path);
}

void TPrintingService::PrinterSetup(TBaseForm* owner)
{
  // A failing set-up ends here as a message, so callers need no handler for standard exceptions.
  try {
    Printer().ChooseSetup(owner);
  } catch (const std::exception&) {
    ErrorMsg(VRT_LngStrW("ERRORS", "ErrorPrinterSetup"));
  }
}

void TPrintingService::PassChosenPages(const TBaseForm* from, TBaseForm* to)
{
  Printer().PassChosenPages(from, to);
}

void TPrintingService::InitTableScriptParams(TTableScriptParams& params) { ::InitTableScriptParams(params); }

bool TPrintingService::MakeTableScript(const TTableScriptParams& params) { return ::MakeTableScript(params); }

void InstallPrintingService()
{
  SetDocumentPrinting(std::make_unique<TPrintingService>());
}
