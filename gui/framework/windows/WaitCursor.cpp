#include "gui/framework/windows/WaitCursor.h"

#include "foundation/ScreenCursor.h"

TWaitCursor::TWaitCursor()
  : FSavedCursor(ScreenCursor())
{
  SetScreenCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor()
{
  SetScreenCursor(FSavedCursor);
}
