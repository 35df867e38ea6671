#pragma once
// The image module: off-screen context bitmaps for the print preview and
// colour shading for list rows. A context bitmap is a `QImage` with a
// `QPainter` of its own (its "device context") that stays active from
// creation to destruction, so the document renderer can draw into it and the
// preview can copy it onto the screen image. Bitmaps are named by an index;
// indices are below 0x80000000, and `PictavoNoBitmap` (0x80000000 or above)
// means that no bitmap was made. The module owns every bitmap until it is
// destroyed. Built into the program; `InitPictavo` checks at start-up that a
// GUI application (and so the Qt platform plugin) is there and raises
// "Cannot initialize pictavo.dll" when it is not. Nothing else throws.
#include "platform/Colors.h"

#include <QString>
#include <QtGlobal>

class QImage;
class QPaintDevice;
class QPainter;

constexpr unsigned PictavoNoBitmap = 0xFFFFFFFFu;

void InitPictavo(const QString& path);
// Destroys every context bitmap still alive.
void FreePictavo();

// A bitmap of the given size whose resolution follows the reference device
// (the screen resolution when it is null). `bitsPerPixel` is 16, 24 or 32;
// any other depth, an empty size or a failed allocation gives PictavoNoBitmap.
unsigned Pictavo_ContextBitmap_Create(QPaintDevice* referenceDevice, int width, int height, quint8 bitsPerPixel);
// 1 when the bitmap existed and is now released, 0 for an unknown index.
unsigned Pictavo_ContextBitmap_Destroy(unsigned index);
// The bitmap's image, or null for an unknown index.
QImage* Pictavo_ContextBitmap_GetHandle(unsigned index);
// The painter that draws into the bitmap, or null for an unknown index.
QPainter* Pictavo_ContextBitmap_GetDC(unsigned index);
// 0 for an unknown index.
int Pictavo_ContextBitmap_GetWidth(unsigned index);
int Pictavo_ContextBitmap_GetHeight(unsigned index);
quint8 Pictavo_ContextBitmap_GetBpp(unsigned index);
// Fills the whole bitmap with `color` (0x00BBGGRR), whatever transform the
// bitmap's painter has.
void Pictavo_ContextBitmap_Clear(unsigned index, quint32 color);
// Copies the bitmap's top-left `width` x `height` pixels, unscaled, to
// (x, y) of the destination painter.
void Pictavo_ContextBitmap_Draw(unsigned index, QPainter* destination, int x, int y, unsigned width, unsigned height);

// A darker shade: each component loses `ratio` per cent of its value (100 or
// more gives black); the reserved byte is kept.
RGBQUAD Pictavo_DarkenColor(RGBQUAD color, unsigned ratio);
