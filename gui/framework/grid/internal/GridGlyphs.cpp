/*
 * Gives the grid one button size that follows the screen's resolution, a calendar icon that exists
 * even without an icon theme, and a factory that builds date frame buttons from both.
 */
#include "gui/framework/grid/internal/GridGlyphs.h"

#include "foundation/BaseForm.h"

#include <QFrame>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

int ButtonSide(const QWidget* widget)
{
  return qRound(widget->logicalDpiX() * 27.0 / 120.0);
}

QIcon CalendarGlyph()
{
  QIcon icon = QIcon::fromTheme(QStringLiteral("x-office-calendar"));
  if (!icon.isNull()) return icon;
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QColor(0, 0, 128));
  painter.drawRect(1, 2, 13, 12);
  painter.fillRect(2, 3, 12, 3, QColor(0, 0, 128));
  // Three rows of three dots stand for the days: x takes 3, 6 and 9, as 12 is past the limit.
  for (int y = 8; y <= 12; y += 2)
    for (int x = 3; x <= 11; x += 3) painter.drawPoint(x, y);
  return QIcon(pixmap);
}

QToolButton* MakeDateFrameButton(QFrame* frame, const char* name, bool calendarGlyph)
{
  auto* button = MakeComponent<QToolButton>(frame, name);
  button->setAutoRaise(true);
  const int side = ButtonSide(frame);
  button->setFixedSize(side, side);
  button->setFocusPolicy(Qt::NoFocus);
  if (calendarGlyph) button->setIcon(CalendarGlyph());
  return button;
}
