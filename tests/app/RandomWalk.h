#pragma once
// A random walk through the program's windows, as a new user clicking about
// would make it: from the main window it opens what the menus offer (in the
// simple and the advanced view), and in each window it types into fields,
// clicks buttons, triggers the window's menu commands, picks list rows and
// presses keys; it answers every question at random and closes each window
// by OK, Escape, Anuluj or the close box, in random order. Questions, file
// choosers, the folder picker and the printer are the program's injectable
// services, answered here; a file chooser gets a file of the walk's scratch
// folder, so saves (JPK, PDF, backups) land there and a restore finds them.
// Now and then the walk takes on purpose a road it reaches rarely by chance
// (a VAT-7 form, a JPK file, a restore, another company), its questions
// answered at random as any other.
//
// The walk is seeded: the same seed and number of steps make the same
// draws. A window whose contents differ between runs (a period box starts
// from today's date) may still lead a replay another way from there on, so
// every step taken is printed.
// Each step is written to standard error as it is taken ("walk 12/400:
// ..."), so a fault's report ends after the step that set it off, and the
// seed is written first with the command that replays it.
//
// A window that does not close after a few tries is closed by force (a
// modal run ends with Cancel, a dialog that ran its own loop is rejected);
// the walk never blocks. An exception that leaves a step is shown as the
// program shows it (its error box, answered like any other).
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>

class QWidget;

namespace Walk {

class TRandomWalk {
public:
  // `scratch`: a folder of the walk's own for the files it saves and picks.
  TRandomWalk(std::uint64_t seed, int steps, const QString& scratch);
  ~TRandomWalk();
  TRandomWalk(const TRandomWalk&) = delete;
  TRandomWalk& operator=(const TRandomWalk&) = delete;

  // Walks from the main window until the steps are used up, then closes
  // every window still open. The program keeps running.
  void Run();
  // Ends the program as the user does, by Koniec; true when the main window
  // closed.
  bool EndProgram();

  int StepsTaken() const;
  // How many windows were driven, questions answered and files chosen.
  int WindowsDriven() const;
  int Questions() const;
  int FilesChosen() const;
  // How often the walk reached the roads a walk reaches rarely: a VAT-7
  // declaration window, a JPK file written, a backup restored, another
  // company opened.
  int Vat7Forms() const;
  int JpkFilesSaved() const;
  int Restores() const;
  int CompaniesOpened() const;

private:
  class TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace Walk
