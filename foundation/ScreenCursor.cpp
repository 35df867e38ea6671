/*
 * Remembers one cursor shape and mirrors it as a single override cursor of the application: the
 * first shape other than the arrow sets it, further ones change it, and the arrow removes it.
 */
#include "foundation/ScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

Qt::CursorShape GScreenCursor = Qt::ArrowCursor;
// Whether this module holds one override cursor of the application.
bool GOverridden = false;

} // namespace

Qt::CursorShape ScreenCursor()
{
  return GScreenCursor;
}

void SetScreenCursor(Qt::CursorShape shape)
{
  GScreenCursor = shape;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  if (shape == Qt::ArrowCursor) {
    if (GOverridden) QGuiApplication::restoreOverrideCursor();
    GOverridden = false;
  } else if (GOverridden) {
    // Changing in place keeps one entry on Qt's override stack, so one restore is enough.
    QGuiApplication::changeOverrideCursor(QCursor(shape));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(shape));
    GOverridden = true;
  }
}
