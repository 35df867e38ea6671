#pragma once
// The printing module's installer: its shared windows (the previews, the
// page range and the progress window), its printing service in place of the
// window framework's standard one, and the printouts the ledger windows
// reach through their hooks: the book window's month printouts, the receipt
// printouts and the book summary printout.
void InstallPrintingWindows();
