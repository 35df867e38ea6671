#pragma once
// The import windows made once at start-up and reused for the whole run,
// and the import command they serve, installed into the ledger entries
// frame's hook.
class TImportedBookItemsWnd;
class TRyConversionWnd;
class TRySettingsWnd;

// The sibling import's installer: the sibling program's storage behind
// the storage library's entry points, the windows below, and the sibling
// program's folder page at the end of the settings window's pages.
void InstallSiblingImportWindows();
// Makes the import window, its settings window and the review window, and
// installs the import command of the entries frame.
void CreateSiblingImportWindows();

// The global windows; null before CreateSiblingImportWindows.
TRyConversionWnd* RyConversionWnd();
TRySettingsWnd* RySettingsWnd();
TImportedBookItemsWnd* ImportedBookItemsWnd();
