/*
 * Keeps one process-wide slot for the printing service and falls back on a built-in service that
 * refuses, or answers as if cancelled, while the slot is empty. Windows reach the slot through
 * DocumentPrinting, and SetDocumentPrinting swaps its content. The base class adds what services
 * share: a PDF save that reports file errors, and one remembered certificate password, which is
 * wiped before it is replaced.
 */
#include "gui/framework/edit/DocumentPrinting.h"

#include "foundation/BaseForm.h"
#include "foundation/ErrorTexts.h"
#include "foundation/MessageBoxes.h"
#include "platform/Exception.h"
#include "platform/SecretText.h"

namespace {

// Printing that is not there: every command stays disabled, and a call that
// comes anyway is refused.
class TUnavailablePrinting : public TDocumentPrinting {
public:
  bool IsAvailable() const override { return false; }
  bool CanWritePdf() const override { return false; }
  bool PrintDocument(const QStringList&, bool, int, int, TBaseForm*) override { Refuse(); }
  // Not mrOk, so a caller that prints on mrOk stops here.
  int PreviewDocument(const QStringList&, bool, TBaseForm*, bool, TBaseForm*) override { return mrCancel; }
  bool SaveDocumentToPDF(const QStringList&, const QString&, TPDFParams&, bool) override { return false; }
  void InitPDFParamsFromPrinter(TPDFParams&) override {}
  void SignPDF(const TPDFSignatureParams&) override { Refuse(); }
  bool AskSignature(TBaseForm*, TSignatureChoice&) override { return false; }
  bool AskCertificatePassword(TBaseForm*, QString&) override { return false; }
  void OpenFile(const QString&) override {}

private:
  [[noreturn]] static void Refuse() { throw Exception(QStringLiteral("printing is not available")); }
};

std::unique_ptr<TDocumentPrinting>& Installed()
{
  static std::unique_ptr<TDocumentPrinting> service;
  return service;
}

}  // namespace

TDocumentPrinting::~TDocumentPrinting()
{
  Platform::WipeText(CertificatePassword);
}

QString TDocumentPrinting::RememberedPassword(const QString& certificateFile)
{
  // Case is ignored: "A.pfx" and "a.pfx" share the password. Asking for another file wipes it for
  // good, so asking for the first one again then gives an empty text.
  if (certificateFile.compare(CertificateFile, Qt::CaseInsensitive) != 0) Platform::WipeText(CertificatePassword);
  return Platform::CopySecret(CertificatePassword);
}

bool TDocumentPrinting::SavePdfTelling(const QStringList& markup, const QString& fileName, TPDFParams& params,
                                       bool showProgress)
{
  try {
    // Only EFileError becomes a message and false; other exceptions pass on to the caller.
    return SaveDocumentToPDF(markup, fileName, params, showProgress);
  } catch (const EFileError& error) {
    ErrorMsg(OutputNotWrittenText(error));
    return false;
  }
}

void TDocumentPrinting::RememberPassword(const QString& certificateFile, const QString& password)
{
  // The old text is wiped before `password` is read, so `password` must not refer to
  // CertificatePassword itself.
  Platform::WipeText(CertificatePassword);
  CertificatePassword = Platform::CopySecret(password);
  CertificateFile = certificateFile;
}

std::unique_ptr<TDocumentPrinting> SetDocumentPrinting(std::unique_ptr<TDocumentPrinting> service)
{
  std::unique_ptr<TDocumentPrinting> previous = std::move(Installed());
  Installed() = std::move(service);
  return previous;
}

TDocumentPrinting& DocumentPrinting()
{
  static TUnavailablePrinting standard;
  // Chosen anew on each call. A reference kept across SetDocumentPrinting dangles once the
  // replaced service is destroyed.
  return Installed() ? *Installed() : standard;
}

TPDFSignatureParams InPlaceSignature(const QString& path, const TSignatureChoice& choice, const QString& password)
{
  TPDFSignatureParams signature;
  signature.InputFileName = path;
  signature.OutputFileName = path;
  signature.SignatureFieldName = QStringLiteral("Digital signature");
  signature.PFXFileName = choice.CertificateFile;
  signature.PFXPassword = password;
  signature.Reason = choice.Reason;
  signature.Location = choice.Location;
  signature.ContactInfo = choice.ContactInfo;
  return signature;
}
