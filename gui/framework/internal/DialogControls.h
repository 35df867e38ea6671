#pragma once
// Controls that the framework's dialogs and frames share: the row of the
// confirming and cancelling buttons, and the small picture buttons of the
// frames.
#include <QStyle>

class QHBoxLayout;
class QPushButton;
class QToolButton;
class QWidget;

namespace DialogControls {

// The two buttons, named and captioned by their names until the window is
// translated, right-aligned in a new row. With confirmIsDefault Enter
// presses the confirming button; otherwise neither takes Enter.
QHBoxLayout* MakeButtonRow(QWidget* owner, QPushButton*& confirm, const char* confirmName, QPushButton*& cancel,
                           bool confirmIsDefault = false);

// A 22 by 22 button showing the theme's icon, or the style's picture when the
// theme has none.
QToolButton* MakeToolButton(QWidget* owner, const char* name, const char* icon, QStyle::StandardPixmap fallback);

} // namespace DialogControls
