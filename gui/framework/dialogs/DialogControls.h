#pragma once
// Controls every dialog and frame of the program shares: the row of the
// confirming and cancelling buttons (OK and Anuluj, Zapisz and Anuluj, ...)
// at the bottom of a dialog, and the small picture buttons of the frames.
#include <QStyle>

class QHBoxLayout;
class QPushButton;
class QToolButton;
class QWidget;

namespace DialogControls {

// What Return in a field presses in a dialog with a button row. On a
// focused button Return presses that button, in every window of the program
// (the base form sees to it).
enum class TRowEnter {
  // Neither button: the dialog's own keys decide. Neither is auto-default,
  // which Qt would otherwise make the first one the dialog's default.
  Nothing,
  // The confirming button.
  Standard,
};

// The two buttons, named and captioned by their names until the window is
// translated, right-aligned in a new row (owned by the layout it is added
// to). Tab order follows the order of making: confirm, then cancel.
QHBoxLayout* MakeButtonRow(QWidget* owner, QPushButton*& confirm, const char* confirmName, QPushButton*& cancel,
                           TRowEnter enter);
// The same; with confirmIsDefault Return in a field presses the confirming
// button (TRowEnter::Standard), otherwise neither (TRowEnter::Nothing).
QHBoxLayout* MakeButtonRow(QWidget* owner, QPushButton*& confirm, const char* confirmName, QPushButton*& cancel,
                           bool confirmIsDefault = false);

// A 22 by 22 button showing the theme's icon, or the style's picture when the
// theme has none.
QToolButton* MakeToolButton(QWidget* owner, const char* name, const char* icon, QStyle::StandardPixmap fallback);
// That picture alone; the style's pictures are made once per style and shared.
QIcon ToolButtonIcon(QWidget* owner, const char* icon, QStyle::StandardPixmap fallback);

} // namespace DialogControls
