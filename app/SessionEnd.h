#pragma once
// The end of the program that does not come through the main window's
// closing: the signals that ask a process to end (SIGTERM, as at a logout or
// a shutdown, and SIGHUP, when its terminal goes), the session manager's
// request to save before the session ends, and the application's last
// moment before it quits.
//
// Each saves what the store holds, that is every change committed so far
// (the data file, then the settings file), without asking or showing
// anything: nobody may be there to answer, and no box may hold up the end
// of the session or the deadline after it. A pair write the copy that
// ended left cut short is put back when this copy takes its files over, as
// at any save, without a word; what could not be done (a pair left apart,
// a save refused) stays on disk for the next start to find and tell. A data file that must not be replaced (a damaged file could not
// be copied aside) is left as it is; beside another running copy that owns
// the company's files, what changed in this copy goes aside
// (app/CompanyFiles.h). Restored books held because their data file was not
// written (app/AppSaving.h) are written with their settings when the data
// file takes them now (the settings file is tried once more should it have
// refused its last rename); otherwise both files stay as they were. After a signal the program then ends: every event loop, the modal
// ones included, returns, and main returns.
//
// The signals reach the program through a pipe that the handler writes one
// byte into (nothing else happens inside the handler); the window thread
// reads it and does the work.
#include <functional>

class QGuiApplication;

// Installs the signal handlers and the application's end-of-session
// handling; once per process (later calls do nothing).
void InstallSessionEnd(QGuiApplication& application);

// Writes the store to the data file and the settings file, asking nothing;
// true when the data file was written. Nothing happens before the main
// window exists (no company is loaded yet).
bool SaveCommittedWork();

// What ends the program after a signal's save; returns the one it replaces.
// The standard action ends every event loop.
using TSessionEndAction = std::function<void()>;
TSessionEndAction SetSessionEndAction(TSessionEndAction action);
