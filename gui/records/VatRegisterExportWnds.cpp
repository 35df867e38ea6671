/*
 * Adapts the general report option windows to the VAT register format. The PDF and print windows
 * share one format window: LoadFormatParams fills it from the process-wide format and
 * StoreFormatParams writes its values back. The globals stay null until
 * CreateVatRegisterExportWindows runs.
 */
#include "gui/records/VatRegisterExportWnds.h"

#include "gui/records/VatRegisterFormat.h"

#include <QSpinBox>

TPrintVatRegisterFormatWnd* PrintVatRegisterFormatWnd = nullptr;
THtmlVatRegisterWnd* HtmlVatRegisterWnd = nullptr;
TPdfVatRegisterWnd* PdfVatRegisterWnd = nullptr;
TPrintVatRegisterWnd* PrintVatRegisterWnd = nullptr;

TPrintVatRegisterFormatWnd::TPrintVatRegisterFormatWnd(QWidget* parent)
  : TPrintReportFormatWnd(parent)
{
  UDFontSize->setMaximum(MaxVatRegisterFontSize);
  setWindowTitle(QStringLiteral("PrintVatRegisterFormatWnd"));
  InitForm();
}

// Goes through the window's setters only; the process-wide format takes these values when
// StoreVatRegisterFormat reads them back.
void TPrintVatRegisterFormatWnd::ResetToDefaults()
{
  SetFontSize(GetDefaultVatRegisterFontSize());
  SetFontName(GetDefaultVatRegisterFontName());
  SetMarginLeft(GetDefaultVatRegisterMarginLeft());
  SetMarginTop(GetDefaultVatRegisterMarginTop());
  SetMarginRight(GetDefaultVatRegisterMarginRight());
  SetMarginBottom(GetDefaultVatRegisterMarginBottom());
}

THtmlVatRegisterWnd::THtmlVatRegisterWnd(QWidget* parent)
  : THtmlReportWnd(parent)
{
  setWindowTitle(QStringLiteral("HtmlVatRegisterWnd"));
  InitForm();
}

TPdfVatRegisterWnd::TPdfVatRegisterWnd(QWidget* parent, TPrintVatRegisterFormatWnd* formatWnd)
  : TPdfReportWnd(parent, formatWnd != nullptr ? formatWnd : PrintVatRegisterFormatWnd),
    FVatFormatWnd(formatWnd != nullptr ? formatWnd : PrintVatRegisterFormatWnd)
{
  setWindowTitle(QStringLiteral("PdfVatRegisterWnd"));
  InitForm();
}

void TPdfVatRegisterWnd::LoadFormatParams()
{
  if (FVatFormatWnd != nullptr) LoadVatRegisterFormat(*FVatFormatWnd);
}

void TPdfVatRegisterWnd::StoreFormatParams()
{
  if (FVatFormatWnd != nullptr) StoreVatRegisterFormat(*FVatFormatWnd);
}

TPrintVatRegisterWnd::TPrintVatRegisterWnd(QWidget* parent, TPrintVatRegisterFormatWnd* formatWnd)
  : TPrintReportWnd(parent, formatWnd != nullptr ? formatWnd : PrintVatRegisterFormatWnd),
    FVatFormatWnd(formatWnd != nullptr ? formatWnd : PrintVatRegisterFormatWnd)
{
  setWindowTitle(QStringLiteral("PrintVatRegisterWnd"));
  InitForm();
}

void TPrintVatRegisterWnd::LoadFormatParams()
{
  if (FVatFormatWnd != nullptr) LoadVatRegisterFormat(*FVatFormatWnd);
}

void TPrintVatRegisterWnd::StoreFormatParams()
{
  if (FVatFormatWnd != nullptr) StoreVatRegisterFormat(*FVatFormatWnd);
}

void CreateVatRegisterExportWindows()
{
  // This one pointer stands for all four windows, so a second call makes nothing. The format
  // window comes first because the PDF and print windows take it as an argument.
  if (PrintVatRegisterFormatWnd != nullptr) return;
  PrintVatRegisterFormatWnd = new TPrintVatRegisterFormatWnd();
  HtmlVatRegisterWnd = new THtmlVatRegisterWnd();
  PdfVatRegisterWnd = new TPdfVatRegisterWnd(nullptr, PrintVatRegisterFormatWnd);
  PrintVatRegisterWnd = new TPrintVatRegisterWnd(nullptr, PrintVatRegisterFormatWnd);
}
