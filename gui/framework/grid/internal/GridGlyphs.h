#pragma once
// Sizes and glyphs the grid's cells and date frames share.
#include <QIcon>

class QFrame;
class QToolButton;
class QWidget;

// The side of a row button or a frame's button: 27/120 of the screen's
// pixels per inch, 22 at 96.
int ButtonSide(const QWidget* widget);
// The calendar picture of the date buttons: the icon theme's, else a drawn one.
QIcon CalendarGlyph();
// A flat square button of a date frame.
QToolButton* MakeDateFrameButton(QFrame* frame, const char* name, bool calendarGlyph);
