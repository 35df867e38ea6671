#include "platform/Pictavo.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

struct TBitmapsGuard {
  ~TBitmapsGuard() { FreePictavo(); }
};

TEST(Pictavo, StartsUnderAGuiApplication)
{
  EXPECT_NO_THROW(InitPictavo(QStringLiteral("/opt/zk/pictavo.dll")));
}

// The preview's road: make, clear white, let the renderer draw, copy, release.
TEST(Pictavo, ContextBitmapPreviewRoad)
{
  TBitmapsGuard guard;
  QImage screen(40, 30, QImage::Format_RGB32);
  screen.fill(Qt::black);
  const unsigned index = Pictavo_ContextBitmap_Create(&screen, 20, 10, 24);
  ASSERT_LT(index, 0x80000000u);
  EXPECT_EQ(Pictavo_ContextBitmap_GetWidth(index), 20);
  EXPECT_EQ(Pictavo_ContextBitmap_GetHeight(index), 10);
  EXPECT_EQ(Pictavo_ContextBitmap_GetBpp(index), 24);
  EXPECT_EQ(Pictavo_ContextBitmap_GetHandle(index)->logicalDpiX(), screen.logicalDpiX());

  QPainter* dc = Pictavo_ContextBitmap_GetDC(index);
  ASSERT_NE(dc, nullptr);
  dc->scale(4.0, 4.0); // a zoom transform must not shrink the clearing
  Pictavo_ContextBitmap_Clear(index, 0xFFFFFF);
  dc->fillRect(QRect(0, 0, 1, 1), Qt::red); // 4 x 4 device pixels under the zoom

  QPainter target(&screen);
  Pictavo_ContextBitmap_Draw(index, &target, 5, 5, 20, 10);
  target.end();
  EXPECT_EQ(screen.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(screen.pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(screen.pixelColor(9, 9), QColor(Qt::white));
  EXPECT_EQ(screen.pixelColor(24, 14), QColor(Qt::white));
  EXPECT_EQ(screen.pixelColor(25, 15), QColor(Qt::black)); // nothing past the copied size
  EXPECT_EQ(screen.pixelColor(4, 4), QColor(Qt::black));

  EXPECT_EQ(Pictavo_ContextBitmap_Destroy(index), 1u);
  EXPECT_EQ(Pictavo_ContextBitmap_Destroy(index), 0u);
  EXPECT_EQ(Pictavo_ContextBitmap_GetDC(index), nullptr);
}

TEST(Pictavo, BitmapsThatCannotBeMadeGiveNoIndex)
{
  TBitmapsGuard guard;
  EXPECT_EQ(Pictavo_ContextBitmap_Create(nullptr, 0, 10, 24), PictavoNoBitmap);
  EXPECT_EQ(Pictavo_ContextBitmap_Create(nullptr, 10, -1, 24), PictavoNoBitmap);
  EXPECT_EQ(Pictavo_ContextBitmap_Create(nullptr, 10, 10, 7), PictavoNoBitmap);
  // Unknown indices are answered, never followed.
  EXPECT_EQ(Pictavo_ContextBitmap_GetHandle(PictavoNoBitmap), nullptr);
  EXPECT_EQ(Pictavo_ContextBitmap_GetWidth(12345), 0);
  Pictavo_ContextBitmap_Clear(PictavoNoBitmap, 0);
  Pictavo_ContextBitmap_Draw(PictavoNoBitmap, nullptr, 0, 0, 1, 1);
  // Indices in use are never handed out twice.
  const unsigned first = Pictavo_ContextBitmap_Create(nullptr, 2, 2, 32);
  const unsigned second = Pictavo_ContextBitmap_Create(nullptr, 2, 2, 32);
  EXPECT_NE(first, second);
  FreePictavo();
  EXPECT_EQ(Pictavo_ContextBitmap_GetDC(first), nullptr);
}

TEST(Pictavo, DarkenColor)
{
  RGBQUAD white;
  white.Red = white.Green = white.Blue = 255;
  white.Reserved = 9;
  // The check list's alternate rows: white darkened by ratio 5.
  const RGBQUAD row = Pictavo_DarkenColor(white, 5);
  EXPECT_EQ(row.Red, 242);
  EXPECT_EQ(row.Green, 242);
  EXPECT_EQ(row.Blue, 242);
  EXPECT_EQ(row.Reserved, 9);
  EXPECT_EQ(Pictavo_DarkenColor(white, 0).Red, 255);
  EXPECT_EQ(Pictavo_DarkenColor(white, 250).Red, 0);
}

TEST(Pictavo, SystemColoursFollowTheApplicationPalette)
{
  const QPalette palette = QGuiApplication::palette();
  const struct {
    const char* Name;
    TColor Color;
    QPalette::ColorRole Role;
  } rows[] = {
    {"WindowBackground", TColor(0xFF000005), QPalette::Base},
    {"WindowText", TColor(0xFF000008), QPalette::Text},
    {"ButtonFace", TColor(0xFF00000F), QPalette::Button},
    {"Highlight", TColor(0xFF00000D), QPalette::Highlight},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const RGBQUAD quad = ColorToRGBQUAD(row.Color);
    const QColor expected = palette.color(QPalette::Active, row.Role);
    EXPECT_EQ(QColor(quad.Red, quad.Green, quad.Blue), expected.toRgb());
  }
}

} // namespace
