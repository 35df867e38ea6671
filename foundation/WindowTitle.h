#pragma once
// The room a window's title needs in the title bar. Windows of the program
// are widened to it before they are first shown, so no title is cut.
class QWidget;

// The title in a bold face of the window's font and room for the icon and
// the three buttons of the bar.
int TitleBarWidth(const QWidget& window);
