#pragma once
// Pictures of the main window's commands: the desktop's icon theme where it
// has a fitting picture, else one drawn here (the command's initial on a
// coloured tile), so that no button is ever blank.
#include <QIcon>
#include <QString>

// The picture of an action or of a menu button, by its name.
QIcon ToolbarIcon(const QString& name);

// The desktop's icons for every window: the program's own picture as the
// window icon of every top-level window, and a full icon theme of the
// freedesktop standard names as the fallback of the desktop's theme, so that
// a desktop whose theme lacks a picture still shows one. Once per process.
void InstallProgramIcons();
