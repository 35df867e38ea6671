#pragma once
// The program's colour forms and the conversions between them. Three forms
// meet here: the system colour `TColor` (0x00BBGGRR for a plain colour, red in
// the low byte; a negative value 0xFF0000nn names the system colour with index
// nn, resolved through the application palette), the colour quad `RGBQUAD`
// (blue, green, red, reserved, in that byte order) and the "#RRGGBB" text of
// markup and reports. All conversions are pure and never fail: a colour text
// of the wrong length gives black, an unreadable part gives 0 for its
// component.
#include <QString>
#include <QtGlobal>

using TColor = qint32;

struct RGBQUAD {
  quint8 Blue = 0;
  quint8 Green = 0;
  quint8 Red = 0;
  quint8 Reserved = 0;
};

// red + green * 256 + blue * 65536; the reserved byte is dropped.
TColor RGBQUADToColor(RGBQUAD quad);
// A system colour is first resolved to its current value in the application
// palette (window background, window text, button face, highlight, ...);
// the reserved byte of the result is 0.
RGBQUAD ColorToRGBQUAD(TColor color);
// "#" and red, green, blue as two upper-case hexadecimal digits each.
QString RGBQUADToHTMLColor(RGBQUAD quad);
// Exactly 7 characters, the first not checked, then three two-digit
// hexadecimal parts in either letter case; anything else gives black.
RGBQUAD HTMLColorToRGBQUAD(const QString& text);
QString ColorToHTMLColor(TColor color);
TColor HTMLColorToColor(const QString& text);
