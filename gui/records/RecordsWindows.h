#pragma once
// How the record windows join the program: their windows are made with
// the other global windows at start-up, and the main window's "Lista
// płac..." and "Ewidencja środków trwałych..." open the payroll window and
// the fixed-assets register modally over it, in edit mode. The VAT windows
// of a ledger entry join the ledger's hooks (VatWindows.h); "Rejestry VAT..."
// runs the VAT register loop (VatRegisterWindows.h).

// The folder's installer, called once at start-up in the subsystem order:
// makes the windows and fills the main window's payroll and fixed-assets
// commands and the ledger's VAT hooks.
void InstallRecordsWindows();

// The main window's payroll command: the payroll window, modally.
void OpenPayrollWindow();
