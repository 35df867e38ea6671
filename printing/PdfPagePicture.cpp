/*
 * One in-memory image is reused for each page and drawn scaled onto the PDF painter. Whether
 * FPainter is active is the only page state: Canvas begins a page when it is inactive, AddTo ends
 * it.
 */
#include "printing/PdfPagePicture.h"

#include <QRectF>

#include <array>

namespace {

constexpr int GrayStep = 16;

std::array<QRgb, 256> StoredGrays()
{
  std::array<QRgb, 256> stored{};
  for (int gray = 0; gray < 256; ++gray) {
    const int shade = TPdfPagePicture::StoredGray(gray);
    stored[std::size_t(gray)] = qRgb(shade, shade, shade);
  }
  return stored;
}

}  // namespace

TPdfPagePicture::TPdfPagePicture(QSize pixels) : FPicture(pixels, QImage::Format_RGB32) {}

QPainter* TPdfPagePicture::Canvas()
{
  if (!FPainter.isActive() && !FPicture.isNull()) {
    FPicture.fill(Qt::white);
    FPainter.begin(&FPicture);
  }
  return FPainter.isActive() ? &FPainter : nullptr;
}

int TPdfPagePicture::StoredGray(int gray)
{
  // The nearest of 0, 16, ..., 240 and 255.
  const int lower = gray / GrayStep * GrayStep;
  const int upper = lower + GrayStep > 255 ? 255 : lower + GrayStep;
  // A tie goes to the darker step: 8 gives 0, 9 gives 16. The last gap is 15 wide, so 247 gives
  // 240 and 248 gives 255.
  return gray - lower <= upper - gray ? lower : upper;
}

bool TPdfPagePicture::ReduceGrays()
{
  const int width = FPicture.width();
  // The whole page is checked before any pixel changes, so a coloured page stays untouched.
  for (int y = 0; y < FPicture.height(); ++y) {
    const QRgb* pixel = reinterpret_cast<const QRgb*>(FPicture.constScanLine(y));
    for (int x = 0; x < width; ++x)
      if (qRed(pixel[x]) != qGreen(pixel[x]) || qGreen(pixel[x]) != qBlue(pixel[x])) return false;
  }
  static const std::array<QRgb, 256> stored = StoredGrays();
  for (int y = 0; y < FPicture.height(); ++y) {
    QRgb* pixel = reinterpret_cast<QRgb*>(FPicture.scanLine(y));
    for (int x = 0; x < width; ++x) pixel[x] = stored[std::size_t(qBlue(pixel[x]))];
  }
  return true;
}

void TPdfPagePicture::AddTo(QPainter& pdf, const QRectF& target)
{
  // Without a Canvas call since the last page, nothing is drawn.
  if (!FPainter.isActive()) return;
  // Painting must end before ReduceGrays writes to the pixels directly.
  FPainter.end();
  const bool grays = ReduceGrays();
  pdf.save();
  pdf.setRenderHint(QPainter::LosslessImageRendering, grays);
  pdf.drawImage(target, FPicture);
  pdf.restore();
}
