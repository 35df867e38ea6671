#pragma once
// How the declaration windows join the program: they are made with the other
// global windows at start-up, and the main window's "VAT-7 / VAT-7K..."
// runs the VAT-7 road (Vat7Road.h).

// The folder's installer, called once at start-up in the subsystem order.
void InstallDeclarationWindows();
