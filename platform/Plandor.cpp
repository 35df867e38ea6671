/*
 * Fits rectangles into areas and rescales sets of numbers, working in place on the caller's data
 * and keeping no state.
 */
#include "platform/Plandor.h"

#include <QSize>

#include <algorithm>
#include <climits>

void InitPlandorLib(const QString& path) {}

void FreePlandor() {}

void Plnd_FitRectangleIntoArea(unsigned areaWidth, unsigned areaHeight, QRect& rect, bool center)
{
  const int width = Plnd_RectWidth(rect);
  const int height = Plnd_RectHeight(rect);
  if (width <= 0 || height <= 0) return;
  // Limited to INT_MAX because a larger unsigned value would become a negative size.
  const QSize area(int(std::min<unsigned>(areaWidth, INT_MAX)), int(std::min<unsigned>(areaHeight, INT_MAX)));
  const QSize fitted = QSize(width, height).scaled(area, Qt::KeepAspectRatio);
  QPoint topLeft = rect.topLeft();
  // The area starts at (0, 0). A 200 x 100 rectangle in a 300 x 300 area becomes 300 x 150 with
  // its corner at (0, 75).
  if (center) topLeft = QPoint((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2);
  rect = QRect(topLeft, fitted);
}

int Plnd_RectWidth(const QRect& rect)
{
  return rect.width();
}

int Plnd_RectHeight(const QRect& rect)
{
  return rect.height();
}

void Plnd_NormalizeDoublePrecisionSet(double* values, unsigned count, double total)
{
  if (values == nullptr || count == 0) return;
  double sum = 0.0;
  for (unsigned i = 0; i < count; ++i) sum += values[i];
  if (sum == 0.0) {
    std::fill(values, values + count, total / count);
    return;
  }
  // The values 1 and 3 with a total of 100 give factor 25, hence 25 and 75.
  const double factor = total / sum;
  for (unsigned i = 0; i < count; ++i) values[i] *= factor;
}
