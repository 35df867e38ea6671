#pragma once
// The shell's own global windows (the about box, the settings window, the
// web-browser host window and the save-as dialogs of the book exports) and the main window's commands that show
// them: "AAbout" and "ASettings". The settings command writes the settings
// file after OK and refreshes the main window's caption.
class TAppSettingsWnd;

extern TAppSettingsWnd* AppSettingsWnd;

// Makes the windows (AboutWnd becomes the program's about box) and
// installs the two commands.
void CreateShellWindows();

// The shell's installer: the companies command and the multi-company
// windows on the main window (when it exists), the windows above and the
// CSV window with its command.
void InstallShellWindows();
