/*
 * Fixes the preview's page to a size given in millimetres: SetPageSizeMm must run before SetPage,
 * which ignores its arguments and passes on the stored size.
 */
#include "printing/PdfPreviewWnd.h"

#include <QPushButton>

TPdfPreviewWnd* PdfPreviewWnd = nullptr;

TPdfPreviewWnd::TPdfPreviewWnd(QWidget* parent)
  : TPrintPreviewWnd(parent)
{
  BPrinter->hide();
  InitForm();
}

void TPdfPreviewWnd::SetPageSizeMm(double width, double height)
{
  const int dpi = logicalDpiX();
  // At 96 dpi, 210 mm gives 793.7 and is kept as 793.
  FPageWidth = int(dpi * width / 25.4);
  FPageHeight = int(dpi * height / 25.4);
}

void TPdfPreviewWnd::SetPage(int, int)
{
  TPrintPreviewWnd::SetPage(FPageWidth, FPageHeight);
}
