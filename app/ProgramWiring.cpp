/*
 * Calls the installers one after another, filters first and sibling import last; nothing is caught
 * here, so an exception from one leaves the later ones uncalled and goes on to the caller.
 */
#include "app/ProgramWiring.h"

#include "app/ShellWindows.h"
#include "gui/backup/BackupWindows.h"
#include "gui/declarations/DeclarationWindows.h"
#include "gui/filters/FilterWindows.h"
#include "gui/ledger/LedgerWindows.h"
#include "gui/records/RecordsWindows.h"
#include "gui/siblingimport/SiblingImportWindows.h"
#include "printing/PrintingWindows.h"

void InstallProgramWindows()
{
  InstallFilterWindows();         // gui/filters
  InstallShellWindows();          // app
  InstallLedgerWindows();         // gui/ledger
  InstallPrintingWindows();       // printing
  InstallRecordsWindows();        // gui/records
  InstallDeclarationWindows();    // gui/declarations
  InstallBackupWindows();         // gui/backup
  InstallSiblingImportWindows();  // gui/siblingimport
}
