#pragma once
// What the record window tests use for printing: the markup each output
// was given, kept for the test to read.
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DocumentPrinting.h"

#include <QList>

// Printing that keeps the markup it was given.
class TKeptPrinting : public TDocumentPrinting {
public:
  bool IsAvailable() const override { return true; }
  bool CanWritePdf() const override { return true; }
  bool PrintDocument(const QStringList& markup, bool, int, int, TBaseForm*) override
  {
    Printed = markup;
    return true;
  }
  int PreviewDocument(const QStringList& markup, bool, TBaseForm*, bool, TBaseForm*) override
  {
    Previewed = markup;
    return mrCancel;
  }
  bool SaveDocumentToPDF(const QStringList& markup, const QString&, TPDFParams& params, bool) override
  {
    Saved = markup;
    AsGraphics = params.AsGraphics;
    params.UsersPath = PdfPath;
    return true;
  }
  void InitPDFParamsFromPrinter(TPDFParams&) override {}
  void SignPDF(const TPDFSignatureParams&) override {}
  bool AskSignature(TBaseForm*, TSignatureChoice&) override { return false; }
  bool AskCertificatePassword(TBaseForm*, QString&) override { return false; }
  void OpenFile(const QString& path) override { Opened << path; }
  void PrinterSetup(TBaseForm* owner) override { SetUpFor << owner; }
  QStringList Printed, Previewed, Saved, Opened;
  bool AsGraphics = false;
  QString PdfPath = QStringLiteral("karta.pdf");  // the path the user "chose"
  QList<TBaseForm*> SetUpFor;
};
