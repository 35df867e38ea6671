#pragma once
// How the record windows join the program: their windows are made with
// the other global windows at start-up, and the main window's "Lista
// płac..." opens the payroll window modally over it, in edit mode.

// Registers the windows with the program's start-up and the main window's
// commands.
void InstallRecordsWindows();

// The main window's payroll command: the payroll window, modally.
void OpenPayrollWindow();
