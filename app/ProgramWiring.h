#pragma once
// How the program is put together: the installers of the folders that make
// windows, called in the subsystem order. The program's entry and the test
// that checks the whole program's wiring build it through this one list.
//
// A folder whose windows are needed by an earlier folder fills that
// folder's hook set (foundation/HookSet.h) in its installer; a folder that
// brings main-window commands installs them in MainCommands
// (app/MainCommands.h). A new folder adds its installer here, at its place
// in the order.

// Every installer of the program, in order: the shell, the ledger windows,
// printing, (the register, declaration and backup windows when they are
// built), the sibling import.
void InstallProgramWindows();
