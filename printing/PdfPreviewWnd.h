#pragma once
// TPdfPreviewWnd: the print preview turned into the preview of a PDF file
// before it is saved: its print button saves (mrOk), it has no printer
// button, and its page keeps the size of the PDF page its user set in
// millimetres, whatever size the preview job hands over. Section
// [PDFPREVIEWWND], which takes the texts of [PRINTPREVIEWWND].
#include "printing/PrintPreviewWnd.h"

class TPdfPreviewWnd : public TPrintPreviewWnd {
  Q_OBJECT
public:
  explicit TPdfPreviewWnd(QWidget* parent = nullptr);

  // The page in millimetres, kept in screen pixels (truncated).
  void SetPageSizeMm(double width, double height);
  // Keeps the page size set by SetPageSizeMm.
  void SetPage(int width, int height) override;
};

// The shared instance; see CreatePrintingWindows.
extern TPdfPreviewWnd* PdfPreviewWnd;
