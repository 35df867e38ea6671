#pragma once
// The seam through which the windows of later subsystems join the main
// window's commands: a subsystem registers, by action name ("ABooks",
// "AVat7", ...), what its command does; the main window runs the registered
// handler when the action is triggered and disables every action that has
// none, so a command whose window is not part of the program shows nothing
// rather than a stand-in. Handlers may be registered before or after the
// main window exists; the window follows at its next UpdateActions.
#include <QString>

#include <functional>

class TZK630KRV19;

using TMainCommand = std::function<void(TZK630KRV19& mainWindow)>;

// Registers (or, with an empty handler, removes) the command of an action.
void RegisterMainCommand(const QString& action, TMainCommand command);
// The handler of an action; empty when none is registered.
TMainCommand FindMainCommand(const QString& action);
