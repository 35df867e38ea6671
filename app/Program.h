#pragma once
// The program's run: the application object with the one catch point of the
// event loop, the check for a display, and WinMain, which starts the
// program, creates its global windows, translates them, applies the view
// mode and runs the event loop.
//
// Exit codes: 0 after a normal end or when the user chose not to start;
// the codes of StartUp.h after a start-up that could not go on.
#include <QApplication>

#include <functional>

class TZkApplication : public QApplication {
public:
  TZkApplication(int& argc, char** argv);
  // An exception that leaves an event handler is shown in the standard
  // exception box; the program goes on.
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an exception's message in the error box.
void ShowException(const std::exception& error);

// Whether the windows have somewhere to go: a display, or a platform plugin
// that needs none chosen explicitly.
bool DisplayAvailable();
// The clear message for a start without a display (Polish and English).
QString NoDisplayMessage();

// Runs the program once the application object exists; its exit code.
int WinMain();
// The global windows of the program, made once (by WinMain) in order,
// the main window first, then those of the registered modules.
void CreateGlobalWindows();

// A module of a subsystem above the shell (printing, say): makes its global
// windows and installs its services. The program's entry registers each one
// before WinMain; CreateGlobalWindows runs them in the order registered.
using TProgramModule = std::function<void()>;
void RegisterProgramModule(TProgramModule module);
