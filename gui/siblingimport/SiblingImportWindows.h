#pragma once
// The import windows made once at start-up and reused for the whole run,
// and the import command they serve, installed into the ledger entries
// frame's hook.
class TImportedBookItemsWnd;
class TRyConversionWnd;
class TRySettingsWnd;

// Makes the import window, its settings window and the review window, and
// installs the import command of the entries frame.
void CreateSiblingImportWindows();

// The global windows; null before CreateSiblingImportWindows.
TRyConversionWnd* RyConversionWnd();
TRySettingsWnd* RySettingsWnd();
TImportedBookItemsWnd* ImportedBookItemsWnd();
