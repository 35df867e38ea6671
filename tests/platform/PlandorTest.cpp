#include "platform/Plandor.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// The page rectangle as the print preview passes it: (0, 0, width - 1, height - 1).
QRect Page(int width, int height)
{
  return QRect(QPoint(0, 0), QPoint(width - 1, height - 1));
}

TEST(Plandor, WidthAndHeightCountBothEdges)
{
  const QRect rect(QPoint(10, 20), QPoint(19, 24));
  EXPECT_EQ(Plnd_RectWidth(rect), 10);
  EXPECT_EQ(Plnd_RectHeight(rect), 5);
  EXPECT_EQ(Plnd_RectWidth(Page(2100, 2970)), 2100);
}

struct TFitCase {
  const char* Name;
  unsigned AreaWidth, AreaHeight;
  QRect Rect;
  bool Center;
  QRect Expected;
};

const TFitCase FitCases[] = {
  // A page that already fits exactly keeps its size: the preview's zoom is 1.
  {"ExactFit", 2100, 2970, Page(2100, 2970), true, Page(2100, 2970)},
  // Taller than the area: the height decides, the width is centred.
  {"TallPageCentred", 700, 800, Page(2100, 2970), true, QRect(67, 0, 565, 800)},
  {"TallPageNotCentred", 700, 800, QRect(5, 6, 2100, 2970), false, QRect(5, 6, 565, 800)},
  // Wider than the area: the width decides, the height is centred.
  {"WidePageCentred", 1000, 1000, Page(2970, 2100), true, QRect(0, 146, 1000, 707)},
  // Small rectangles grow to the area.
  {"Grows", 400, 400, Page(100, 50), true, QRect(0, 100, 400, 200)},
  {"EmptyRectStays", 400, 400, QRect(), true, QRect()},
};

TEST(Plandor, FitRectangleIntoArea)
{
  for (const auto& row : FitCases) {
    SCOPED_TRACE(row.Name);
    QRect rect = row.Rect;
    Plnd_FitRectangleIntoArea(row.AreaWidth, row.AreaHeight, rect, row.Center);
    EXPECT_EQ(rect, row.Expected);
  }
}

TEST(Plandor, NormalizedSetAddsUpToTotal)
{
  double widths[] = {120.0, 40.0, 40.0};
  Plnd_NormalizeDoublePrecisionSet(widths, 3, 1.0);
  EXPECT_DOUBLE_EQ(widths[0], 0.6);
  EXPECT_DOUBLE_EQ(widths[1], 0.2);
  EXPECT_DOUBLE_EQ(std::accumulate(std::begin(widths), std::end(widths), 0.0), 1.0);

  // All-zero widths cannot be scaled: they become equal shares, never NaN.
  double zeros[] = {0.0, 0.0, 0.0, 0.0};
  Plnd_NormalizeDoublePrecisionSet(zeros, 4, 1.0);
  for (double share : zeros) EXPECT_DOUBLE_EQ(share, 0.25);

  Plnd_NormalizeDoublePrecisionSet(nullptr, 0, 1.0); // nothing to do, no crash
}

} // namespace
