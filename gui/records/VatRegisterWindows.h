#pragma once
// How the VAT registers join the program: the new-register dialog, the
// register window and the VAT register variants of the option windows are
// made at start-up; the main window's "Rejestry VAT..." runs the loop below;
// the VAT register format travels with the settings through the shell's
// hooks.

// Makes the windows and fills the main window's command and the shell's
// format hooks.
void CreateVatRegisterWindows();

// The main window's "Rejestry VAT...": the dialog, then the register of its
// choices, then the dialog again with the same choices, until the dialog is
// cancelled.
void OpenVatRegisters();
