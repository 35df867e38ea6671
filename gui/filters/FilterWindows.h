#pragma once
// How the list filters and the list output option windows join the program.

// The folder's installer, called once at start-up in the subsystem order,
// before the shell: makes the folder's global windows and fills the hooks
// through which the window framework reaches them.
void InstallFilterWindows();
