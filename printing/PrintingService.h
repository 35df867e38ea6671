#pragma once
// The document printing that the edit and list windows reach through the
// window framework's service: this subsystem's preview, print, PDF and
// signing, and the framework's two signing dialogs. The certificate password
// the windows keep for the run stays in this object's memory only and is
// wiped when the object goes.
#include "gui/framework/edit/DocumentPrinting.h"

class TPrintingService : public TDocumentPrinting {
public:
  ~TPrintingService() override;

  bool IsAvailable() const override { return true; }
  bool CanWritePdf() const override;
  bool PrintDocument(const QStringList& markup, bool showProgress, int firstPage, int lastPage,
                     TBaseForm* window) override;
  // `previewWnd` is a print preview window or null for the shared one.
  int PreviewDocument(const QStringList& markup, bool showProgress, TBaseForm* previewWnd, bool precise,
                      TBaseForm* window) override;
  bool SaveDocumentToPDF(const QStringList& markup, const QString& fileName, TPDFParams& params,
                         bool showProgress) override;
  void InitPDFParamsFromPrinter(TPDFParams& params) override;
  int PreviewPdfDocument(const QStringList& markup, double pageWidthMm, double pageHeightMm, bool precise) override;
  void SignPDF(const TPDFSignatureParams& params) override;
  bool AskSignature(TBaseForm* owner, TSignatureChoice& choice) override;
  bool AskCertificatePassword(TBaseForm* owner, QString& password) override;
  void OpenFile(const QString& path) override;
  void PrinterSetup(TBaseForm* owner) override;
  void PassChosenPages(const TBaseForm* from, TBaseForm* to) override;
  void InitTableScriptParams(TTableScriptParams& params) override;
  bool MakeTableScript(const TTableScriptParams& params) override;
};

// Puts this subsystem's printing in place of the framework's standard one.
void InstallPrintingService();
