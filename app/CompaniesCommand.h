#pragma once
// Joins the multi-company mode to the main window: makes the multi-company
// windows, gives the main window its loading note, points the controller's
// closures at the main window's switch operations and registers the
// companies command ("ACompanies").
//
// A reload that throws is shown in the error box and reported to the
// controller as failed; once the controller has put the previous company or
// mode back, that one is loaded again, so the program never goes on with a
// half-loaded company.
class TZK630KRV19;

void InstallCompaniesCommand(TZK630KRV19& mainWindow);
