#include "gui/framework/windows/ProgressBox.h"

#include <QImage>
#include <QPainter>

namespace {

const QImage& BoxPicture(int state)
{
  static const QImage checked(QStringLiteral(":/bitmaps/PROGRESSBOX_CHECKED"));
  static const QImage halfChecked(QStringLiteral(":/bitmaps/PROGRESSBOX_HALFCHECKED"));
  static const QImage unchecked(QStringLiteral(":/bitmaps/PROGRESSBOX_UNCHECKED"));
  if (state == 1) return checked;
  if (state == 0) return halfChecked;
  return unchecked;
}

// The offset that centres `box` pixels in `space` pixels, 0 when it does not fit.
int CentreOffset(int space, int box)
{
  return box < space ? (space - box) / 2 : 0;
}

} // namespace

void DrawProgressBoxAt(QPainter& canvas, int x, int y, int state)
{
  if (state < -1 || state > 1) return;
  const QSize size = BoxPicture(1).size();
  canvas.drawImage(QRect(QPoint(x, y), size), BoxPicture(state), QRect(QPoint(0, 0), size));
}

void DrawProgressBox(QPainter& canvas, int left, int top, int right, int bottom, int state)
{
  const QSize size = BoxPicture(1).size();
  DrawProgressBoxAt(canvas, left + CentreOffset(right - left + 1, size.width()),
                    top + CentreOffset(bottom - top + 1, size.height()), state);
}
