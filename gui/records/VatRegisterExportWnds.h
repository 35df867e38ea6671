#pragma once
// The list option windows in their VAT register variants: they work with the
// VAT register format (VatRegisterFormat.h) instead of the list-report
// format and answer true to IsVatRegisterReport; their texts are those of
// the general windows.
//
// TPrintVatRegisterFormatWnd: the VAT register's font and margins; the size
// goes up to 10 points only, and "Domyślne" shows "Arial", 8 and 10 mm.
// Section [PRINTVATREGISTERFORMATWND].
// THtmlVatRegisterWnd, TPdfVatRegisterWnd, TPrintVatRegisterWnd: the HTML,
// PDF and print options; the last two edit the VAT register format through
// PrintVatRegisterFormatWnd. Sections [HTMLVATREGISTERWND],
// [PDFVATREGISTERWND], [PRINTVATREGISTERWND].
//
// One instance of each, made by CreateVatRegisterExportWindows at start-up.
// Nothing here throws.
#include "gui/filters/HtmlReportWnd.h"
#include "gui/filters/PdfReportWnd.h"
#include "gui/filters/PrintReportFormatWnd.h"
#include "gui/filters/PrintReportWnd.h"

class TPrintVatRegisterFormatWnd : public TPrintReportFormatWnd {
  Q_OBJECT
public:
  explicit TPrintVatRegisterFormatWnd(QWidget* parent = nullptr);
  void ResetToDefaults() override;
};

class THtmlVatRegisterWnd : public THtmlReportWnd {
  Q_OBJECT
public:
  explicit THtmlVatRegisterWnd(QWidget* parent = nullptr);
  bool IsVatRegisterReport() const override { return true; }
};

class TPdfVatRegisterWnd : public TPdfReportWnd {
  Q_OBJECT
public:
  // The format window is not owned; null takes PrintVatRegisterFormatWnd.
  explicit TPdfVatRegisterWnd(QWidget* parent = nullptr, TPrintVatRegisterFormatWnd* formatWnd = nullptr);
  bool IsVatRegisterReport() const override { return true; }
  void LoadFormatParams() override;
  void StoreFormatParams() override;

private:
  TPrintVatRegisterFormatWnd* FVatFormatWnd;
};

class TPrintVatRegisterWnd : public TPrintReportWnd {
  Q_OBJECT
public:
  explicit TPrintVatRegisterWnd(QWidget* parent = nullptr, TPrintVatRegisterFormatWnd* formatWnd = nullptr);
  bool IsVatRegisterReport() const override { return true; }
  void LoadFormatParams() override;
  void StoreFormatParams() override;

private:
  TPrintVatRegisterFormatWnd* FVatFormatWnd;
};

extern TPrintVatRegisterFormatWnd* PrintVatRegisterFormatWnd;
extern THtmlVatRegisterWnd* HtmlVatRegisterWnd;
extern TPdfVatRegisterWnd* PdfVatRegisterWnd;
extern TPrintVatRegisterWnd* PrintVatRegisterWnd;

// Makes the four windows once.
void CreateVatRegisterExportWindows();
