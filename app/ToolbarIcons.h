#pragma once
// Pictures of the main window's commands: the desktop's icon theme where it
// has a fitting picture, else one drawn here (the command's initial on a
// coloured tile), so that no button is ever blank.
#include <QIcon>
#include <QString>

// The picture of an action or of a menu button, by its name.
QIcon ToolbarIcon(const QString& name);
