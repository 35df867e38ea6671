#pragma once
// The screen cursor: the one cursor shape the program shows over all its
// windows, as the hourglass of a lengthy operation or the arrow of a message
// box. It is a single value, not a stack: whoever changes it remembers the
// shape it found and puts that back (TWaitCursor, the message boxes), so
// nested changes unwind in reverse order.
//
// Under a GUI application the shape is shown as the application's override
// cursor; the arrow means no override. Without one (engine tests under a
// plain core application) only the value is kept. Nothing here throws.
#include <Qt>

Qt::CursorShape ScreenCursor();
void SetScreenCursor(Qt::CursorShape shape);
