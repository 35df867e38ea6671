#pragma once
// TPdfPagePicture: the picture of one page of a PDF written as page images.
// The renderer draws a page into it at the PDF's resolution through Canvas;
// AddTo then puts the picture on the current PDF page whole, and the next
// Canvas starts the next page on white. One picture serves every page of a
// document, and no page picture passes through a file.
//
// How a picture is stored in the PDF: a page of grays only (every printed
// form) is stored losslessly with its grays kept to 17 steps (black, white
// and every sixteenth shade between, the light grey of a form's boxes among
// them), which keeps its text sharp and the file small; a page with
// colours is stored as the PDF writer stores pictures (JPEG).
#include <QImage>
#include <QPainter>
#include <QSize>

class QRectF;

class TPdfPagePicture {
public:
  // A picture of `pixels`.
  explicit TPdfPagePicture(QSize pixels);
  TPdfPagePicture(const TPdfPagePicture&) = delete;
  TPdfPagePicture& operator=(const TPdfPagePicture&) = delete;

  // The painter of the page being drawn, on a white page when the page is
  // new; null when the picture could not be made.
  QPainter* Canvas();
  // Ends the page and draws it onto `target` of the PDF page.
  void AddTo(QPainter& pdf, const QRectF& target);

  // The stored shade of a grey (0 black, 255 white).
  static int StoredGray(int gray);

private:
  // True when every pixel is a grey; its shades are then kept to the steps.
  bool ReduceGrays();

  QImage FPicture;
  QPainter FPainter;
};
