#pragma once
// A font the window's design gives in pixels of a screen of 96 dpi (the
// grids' "Arial, 11 pixels", say). It is kept in points, so that Qt draws it
// for the dpi of the screen the widget is on, as it draws the desktop's own
// font: 11 pixels at 96 dpi, 16.5 at 144. A pixel size would stay 11 pixels
// on every screen and leave the grid small beside the rest of the window.
#include <QFont>
#include <QString>

inline QFont DesignPixelFont(const QString& family, int designPixels)
{
  QFont font(family);
  font.setPointSizeF(designPixels * 72.0 / 96.0);
  return font;
}
