// The three-state box: which picture is drawn where.
#include "gui/framework/windows/ProgressBox.h"

#include "resources/Resources.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QColor Background(10, 200, 30);

QImage Canvas(int width, int height)
{
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Background);
  return image;
}

QImage Picture(const char* name)
{
  return QImage(QStringLiteral(":/bitmaps/") + QLatin1String(name)).convertToFormat(QImage::Format_RGB32);
}

// Whether the 15 by 15 area of the canvas at `at` holds the picture exactly.
bool HoldsPicture(const QImage& canvas, QPoint at, const QImage& picture)
{
  return canvas.copy(QRect(at, picture.size())) == picture;
}

class ProgressBoxTest : public testing::Test {
protected:
  void SetUp() override { Resources::InitResources(); }
};

TEST_F(ProgressBoxTest, EachStateDrawsItsPictureAndOtherStatesDrawNothing)
{
  const struct {
    int State;
    const char* Picture;
  } cases[] = {{1, "PROGRESSBOX_CHECKED"}, {0, "PROGRESSBOX_HALFCHECKED"}, {-1, "PROGRESSBOX_UNCHECKED"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Picture);
    QImage canvas = Canvas(30, 30);
    QPainter painter(&canvas);
    DrawProgressBoxAt(painter, 5, 7, c.State);
    painter.end();
    const QImage picture = Picture(c.Picture);
    EXPECT_EQ(picture.size(), QSize(15, 15));
    EXPECT_TRUE(HoldsPicture(canvas, {5, 7}, picture));
    EXPECT_EQ(canvas.pixelColor(4, 7), Background);
    EXPECT_EQ(canvas.pixelColor(20, 22), Background);
  }
  for (int state : {2, -2, 100}) {
    QImage canvas = Canvas(30, 30);
    QPainter painter(&canvas);
    DrawProgressBox(painter, 0, 0, 29, 29, state);
    painter.end();
    EXPECT_EQ(canvas, Canvas(30, 30)) << state;
  }
}

TEST_F(ProgressBoxTest, TheBoxIsCentredInItsRectangleOrAtItsCornerWhenItDoesNotFit)
{
  const struct {
    const char* Name;
    QRect Rectangle;
    QPoint Expected;
  } cases[] = {
    {"ExactFit", QRect(QPoint(3, 4), QPoint(17, 18)), {3, 4}},
    {"TwentyByTwenty", QRect(QPoint(0, 0), QPoint(19, 19)), {2, 2}},
    {"OddMargin", QRect(QPoint(10, 0), QPoint(30, 16)), {13, 1}},
    {"Smaller", QRect(QPoint(6, 6), QPoint(12, 12)), {6, 6}},
  };
  const QImage checked = Picture("PROGRESSBOX_CHECKED");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QImage canvas = Canvas(40, 40);
    QPainter painter(&canvas);
    const QRect r = c.Rectangle;
    DrawProgressBox(painter, r.left(), r.top(), r.right(), r.bottom(), 1);
    painter.end();
    EXPECT_TRUE(HoldsPicture(canvas, c.Expected, checked));
  }
}

} // namespace
