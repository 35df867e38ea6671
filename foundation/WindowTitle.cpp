#include "foundation/WindowTitle.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

int TitleBarWidth(const QWidget& window)
{
  QFont bold = window.font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const int bar = metrics.height() + qRound(12 * window.logicalDpiY() / 96.0);
  // The icon, the three buttons and the margins of the bar.
  return metrics.horizontalAdvance(window.windowTitle()) + 5 * bar;
}
