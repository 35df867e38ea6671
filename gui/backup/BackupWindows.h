#pragma once
// The backup windows made once at start-up and kept for the whole run, the
// online backup client's password prompt they serve, and everything that
// ties them and the online backup object to the rest of the program: the
// main window's local backup command with its restore closures, the online
// backup object's restore events, start-up's service parameters, the
// company's live files (also protected against every save dialog) and the
// multi-company switch, which ends an open online backup session first.
class TBackupWnd;
class TCreateOnlineBackupPasswordWnd;
class TOnlineBackupFileDescriptionWnd;
class TOnlineBackupInfoWnd;
class TOnlineBackupPasswordWnd;
class TOnlineBackupRetrieveProgressWnd;
class TOnlineBackupStoreProgressWnd;
class TOnlineBackupUserMessageWnd;
class TOnlineBackupWnd;

// The folder's installer, called once at start-up in the subsystem order:
// makes the windows, fills the main window's two backup commands and hands
// the online backup object start-up's parameters whenever they are read.
void InstallBackupWindows();

// Makes the windows (once), installs the password window as the online
// backup client's prompt, gives the online backup object start-up's
// parameters, lets the multi-company switch end its session and ties its
// restores to the main window (when there is one).
void CreateBackupWindows();

// Makes the online backup window's dialogs and the password prompt (once),
// and nothing else.
void MakeOnlineBackupDialogs();

// The global windows; null before CreateBackupWindows.
TOnlineBackupPasswordWnd* OnlineBackupPasswordWnd();
TBackupWnd* BackupWnd();
TOnlineBackupWnd* OnlineBackupWnd();
TCreateOnlineBackupPasswordWnd* CreateOnlineBackupPasswordWnd();
TOnlineBackupFileDescriptionWnd* OnlineBackupFileDescriptionWnd();
TOnlineBackupInfoWnd* OnlineBackupInfoWnd();
TOnlineBackupUserMessageWnd* OnlineBackupUserMessageWnd();
TOnlineBackupRetrieveProgressWnd* OnlineBackupRetrieveProgressWnd();
TOnlineBackupStoreProgressWnd* OnlineBackupStoreProgressWnd();

// What the main window's local backup command does: the window gets the
// main window's three restore closures and the company's live files, is
// shown modally, and the main window's caption is brought up to date.
class TZK630KRV19;
void ShowBackupWindow(TZK630KRV19& mainWindow);

// What the main window's online backup command does: the online backup
// window is shown modally over the main window, which stops being its
// parent again afterwards, however the showing ends.
void ShowOnlineBackupWindow(TZK630KRV19& mainWindow);
