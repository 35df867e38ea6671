#include "platform/Colors.h"

#include "platform/ModuleChecks.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

// The palette role that stands for each system-colour index a TColor can
// carry (0 scroll bar ... 30 menu bar). Indices past the table fall back to
// the window colour.
constexpr std::array<QPalette::ColorRole, 31> SystemColorRoles = {
  QPalette::Button,          // 0 scroll bar
  QPalette::Window,          // 1 desktop
  QPalette::Highlight,       // 2 active caption
  QPalette::Window,          // 3 inactive caption
  QPalette::Window,          // 4 menu
  QPalette::Base,            // 5 window background
  QPalette::Shadow,          // 6 window frame
  QPalette::WindowText,      // 7 menu text
  QPalette::Text,            // 8 window text
  QPalette::HighlightedText, // 9 caption text
  QPalette::Window,          // 10 active border
  QPalette::Window,          // 11 inactive border
  QPalette::Dark,            // 12 application work space
  QPalette::Highlight,       // 13 highlight
  QPalette::HighlightedText, // 14 highlighted text
  QPalette::Button,          // 15 button face
  QPalette::Dark,            // 16 button shadow
  QPalette::PlaceholderText, // 17 grey text
  QPalette::ButtonText,      // 18 button text
  QPalette::WindowText,      // 19 inactive caption text
  QPalette::Light,           // 20 button highlight
  QPalette::Shadow,          // 21 dark 3-D shadow
  QPalette::Midlight,        // 22 3-D light
  QPalette::ToolTipText,     // 23 tool-tip text
  QPalette::ToolTipBase,     // 24 tool-tip background
  QPalette::Window,          // 25 unused
  QPalette::Link,            // 26 hot-track link
  QPalette::Highlight,       // 27 active caption gradient
  QPalette::Window,          // 28 inactive caption gradient
  QPalette::Highlight,       // 29 menu highlight
  QPalette::Window,          // 30 menu bar
};

RGBQUAD SystemColor(quint32 index)
{
  const QPalette::ColorRole role = index < SystemColorRoles.size() ? SystemColorRoles[index] : QPalette::Window;
  // Without a GUI application there is no system palette; Qt's default one stands in.
  const QPalette palette = Platform::HasGuiApplication() ? QGuiApplication::palette() : QPalette();
  const QColor c = palette.color(QPalette::Active, role);
  RGBQUAD quad;
  quad.Red = quint8(c.red());
  quad.Green = quint8(c.green());
  quad.Blue = quint8(c.blue());
  return quad;
}

// One hexadecimal digit in either case, or -1.
int HexDigit(QChar ch)
{
  const char16_t u = ch.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// Two hexadecimal digits at `pos`; 0 when either is not one.
quint8 HexPart(const QString& text, int pos)
{
  const int high = HexDigit(text[pos]);
  const int low = HexDigit(text[pos + 1]);
  return high < 0 || low < 0 ? 0 : quint8(high * 16 + low);
}

} // namespace

TColor RGBQUADToColor(RGBQUAD quad)
{
  return TColor(quad.Red) | (TColor(quad.Green) << 8) | (TColor(quad.Blue) << 16);
}

RGBQUAD ColorToRGBQUAD(TColor color)
{
  const quint32 bits = quint32(color);
  if (color < 0) return SystemColor(bits & 0xFFu);
  RGBQUAD quad;
  quad.Red = quint8(bits);
  quad.Green = quint8(bits >> 8);
  quad.Blue = quint8(bits >> 16);
  return quad;
}

QString RGBQUADToHTMLColor(RGBQUAD quad)
{
  return QStringLiteral("#%1%2%3")
      .arg(quad.Red, 2, 16, QLatin1Char('0'))
      .arg(quad.Green, 2, 16, QLatin1Char('0'))
      .arg(quad.Blue, 2, 16, QLatin1Char('0'))
      .toUpper();
}

RGBQUAD HTMLColorToRGBQUAD(const QString& text)
{
  RGBQUAD quad;
  if (text.size() != 7) return quad;
  quad.Red = HexPart(text, 1);
  quad.Green = HexPart(text, 3);
  quad.Blue = HexPart(text, 5);
  return quad;
}

QString ColorToHTMLColor(TColor color)
{
  return RGBQUADToHTMLColor(ColorToRGBQUAD(color));
}

TColor HTMLColorToColor(const QString& text)
{
  return RGBQUADToColor(HTMLColorToRGBQUAD(text));
}
