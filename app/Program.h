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

// Loads Qt's own Polish texts (standard buttons, file choosers, print
// set-up) when the system has them installed, so no dialog of the toolkit
// speaks English; the translator belongs to the application. Null when the
// translations are not installed or there is no application.
class QTranslator;
QTranslator* InstallQtTranslations();

// Shows an exception's message in the error box.
void ShowException(const std::exception& error);

// Whether the windows have somewhere to go: a display, or a platform plugin
// that needs none chosen explicitly.
bool DisplayAvailable();
// The clear message for a start without a display (Polish and English).
QString NoDisplayMessage();

// The windows of the folders the program is built from: their installers,
// called in the subsystem order (app/ProgramWiring.h has the program's).
using TProgramInstallers = std::function<void()>;

// Builds the program as far as its event loop: LoadApplication(true), the
// global windows (CreateGlobalWindows), the translation of every window,
// the hint window's width, the splash window gone and the view mode. Throws
// as LoadApplication does.
void StartProgram(const TProgramInstallers& installers);
// Gets the program's hidden windows ready for their first showing, one per
// turn of the event loop, the ledger entry editor first: each is polished
// (its style set on every control) and laid out (its texts measured), the
// work that otherwise made half of a window's first opening. A window shown
// or destroyed meanwhile is passed over.
void PrepareWindowsAhead();
// How many windows PrepareWindowsAhead has still to get ready.
int WindowsLeftToPrepare();
// Runs the program once the application object exists (StartProgram, the
// main window shown, the windows prepared ahead, the event loop); its exit
// code.
int WinMain(const TProgramInstallers& installers);
// The global windows of the program, made once in order: the main window
// and the window framework's dialogs, then those of the installers; then
// the main window's actions are brought up to date with the commands the
// installers brought, and the printout formats the installers' modules
// keep are taken from the settings read before.
void CreateGlobalWindows(const TProgramInstallers& installers);
