#pragma once
// The backup windows made once at start-up and kept for the whole run, and
// the online backup client's password prompt they serve.
class TOnlineBackupPasswordWnd;

// The folder's installer, called once at start-up in the subsystem order:
// makes the windows and installs the prompt.
void InstallBackupWindows();

// Makes the windows (once) and installs the password window as the online
// backup client's prompt.
void CreateBackupWindows();

// The global window; null before CreateBackupWindows.
TOnlineBackupPasswordWnd* OnlineBackupPasswordWnd();
