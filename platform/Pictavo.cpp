/*
 * Keeps off-screen images in a process-wide map, each with a painter already begun on it, and
 * hands them out by number; it also darkens colours. Callers hold only the number, and each call
 * looks it up afresh, so an unknown one ends in null, zero or no action. Creation completes the
 * image and its painter before a number is taken, so a failure leaves the map unchanged. Image and
 * painter pointers given out are valid until the bitmap is destroyed or the module is freed. The
 * map has no lock, so calls must not overlap between threads.
 */
#include "platform/Pictavo.h"

#include "platform/Exception.h"
#include "platform/ModuleChecks.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <map>
#include <memory>

namespace {

struct TContextBitmap {
  QImage Image;
  QPainter Painter; // declared after the image: it ends before the image goes
  quint8 Bpp = 0;
};

struct TBitmapRegistry {
  // The painter keeps the address of its image, so an entry stays at one place on the heap and
  // only its pointer moves into the map.
  std::map<unsigned, std::unique_ptr<TContextBitmap>> Bitmaps;
  unsigned Next = 0;
};

TBitmapRegistry& BitmapRegistry()
{
  static TBitmapRegistry registry;
  return registry;
}

TContextBitmap* FindBitmap(unsigned index)
{
  auto& bitmaps = BitmapRegistry().Bitmaps;
  const auto it = bitmaps.find(index);
  return it == bitmaps.end() ? nullptr : it->second.get();
}

// The next free index below 0x80000000.
unsigned TakeIndex()
{
  auto& registry = BitmapRegistry();
  while (registry.Bitmaps.count(registry.Next) != 0) registry.Next = (registry.Next + 1) & 0x7FFFFFFFu;
  const unsigned index = registry.Next;
  // The counter moves on even when lower numbers have been released. A destroyed bitmap's number
  // therefore stays unknown until the counter has wrapped from 0x7FFFFFFF to 0.
  registry.Next = (registry.Next + 1) & 0x7FFFFFFFu;
  return index;
}

bool FormatOf(quint8 bitsPerPixel, QImage::Format& format)
{
  switch (bitsPerPixel) {
    case 16: format = QImage::Format_RGB16; return true;
    // 24-bit pixels are kept in 32-bit words without alpha, the layout the
    // raster painter draws fastest into.
    case 24: format = QImage::Format_RGB32; return true;
    case 32: format = QImage::Format_ARGB32_Premultiplied; return true;
    default: return false;
  }
}

} // namespace

void InitPictavo(const QString& path)
{
  if (!Platform::HasGuiApplication()) throw Exception(QStringLiteral("Cannot initialize pictavo.dll"));
}

void FreePictavo()
{
  BitmapRegistry().Bitmaps.clear();
}

unsigned Pictavo_ContextBitmap_Create(QPaintDevice* referenceDevice, int width, int height, quint8 bitsPerPixel)
{
  QImage::Format format;
  if (width <= 0 || height <= 0 || !FormatOf(bitsPerPixel, format)) return PictavoNoBitmap;
  auto bitmap = std::make_unique<TContextBitmap>();
  // QImage leaves the new pixels uninitialised, so the bitmap needs a Clear or a full repaint
  // before it is shown.
  bitmap->Image = QImage(width, height, format);
  if (bitmap->Image.isNull()) return PictavoNoBitmap;
  if (referenceDevice != nullptr) {
    constexpr double InchesPerMetre = 39.3700787;
    // A device of 96 dpi gives 96 * 39.3700787 = 3779.53, rounded to 3780 dots per metre.
    bitmap->Image.setDotsPerMeterX(qRound(referenceDevice->logicalDpiX() * InchesPerMetre));
    bitmap->Image.setDotsPerMeterY(qRound(referenceDevice->logicalDpiY() * InchesPerMetre));
  }
  bitmap->Bpp = bitsPerPixel;
  if (!bitmap->Painter.begin(&bitmap->Image)) return PictavoNoBitmap;
  const unsigned index = TakeIndex();
  BitmapRegistry().Bitmaps.emplace(index, std::move(bitmap));
  return index;
}

unsigned Pictavo_ContextBitmap_Destroy(unsigned index)
{
  return BitmapRegistry().Bitmaps.erase(index) != 0 ? 1u : 0u;
}

QImage* Pictavo_ContextBitmap_GetHandle(unsigned index)
{
  TContextBitmap* bitmap = FindBitmap(index);
  return bitmap ? &bitmap->Image : nullptr;
}

QPainter* Pictavo_ContextBitmap_GetDC(unsigned index)
{
  TContextBitmap* bitmap = FindBitmap(index);
  return bitmap ? &bitmap->Painter : nullptr;
}

int Pictavo_ContextBitmap_GetWidth(unsigned index)
{
  TContextBitmap* bitmap = FindBitmap(index);
  return bitmap ? bitmap->Image.width() : 0;
}

int Pictavo_ContextBitmap_GetHeight(unsigned index)
{
  TContextBitmap* bitmap = FindBitmap(index);
  return bitmap ? bitmap->Image.height() : 0;
}

quint8 Pictavo_ContextBitmap_GetBpp(unsigned index)
{
  TContextBitmap* bitmap = FindBitmap(index);
  return bitmap ? bitmap->Bpp : 0;
}

void Pictavo_ContextBitmap_Clear(unsigned index, quint32 color)
{
  TContextBitmap* bitmap = FindBitmap(index);
  if (bitmap == nullptr) return;
  const RGBQUAD quad = ColorToRGBQUAD(TColor(color & 0x00FFFFFFu));
  QPainter& painter = bitmap->Painter;
  // Save and restore bracket the changes below, so the transform, clip and composition mode set by
  // whoever draws into the bitmap survive the fill.
  painter.save();
  painter.resetTransform();
  painter.setClipping(false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(bitmap->Image.rect(), QColor(quad.Red, quad.Green, quad.Blue));
  painter.restore();
}

void Pictavo_ContextBitmap_Draw(unsigned index, QPainter* destination, int x, int y, unsigned width, unsigned height)
{
  TContextBitmap* bitmap = FindBitmap(index);
  if (bitmap == nullptr || destination == nullptr) return;
  // The minimum is taken on unsigned values before the cast, so a huge request cannot turn
  // negative. Asking for 500 columns of a bitmap 300 wide copies 300.
  const QRect source(0, 0, int(std::min<unsigned>(width, unsigned(bitmap->Image.width()))),
                     int(std::min<unsigned>(height, unsigned(bitmap->Image.height()))));
  destination->drawImage(QPoint(x, y), bitmap->Image, source);
}

RGBQUAD Pictavo_DarkenColor(RGBQUAD color, unsigned ratio)
{
  // Capping the ratio at 100 keeps the unsigned subtraction from wrapping. With a ratio of 30,
  // keep is 70 and a component of 200 becomes 140; fractions are cut off.
  const unsigned keep = 100u - std::min(ratio, 100u);
  color.Red = quint8(color.Red * keep / 100u);
  color.Green = quint8(color.Green * keep / 100u);
  color.Blue = quint8(color.Blue * keep / 100u);
  return color;
}
