/*
 * Makes the VAT register windows and connects them to the program: the main command opens the
 * registers, and the shell hooks move the format from and to the settings.
 */
#include "gui/records/VatRegisterWindows.h"

#include "app/MainCommands.h"
#include "app/ShellHooks.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/records/NewVatRegisterWnd.h"
#include "gui/records/VatRegisterExportWnds.h"
#include "gui/records/VatRegisterFormat.h"
#include "gui/records/VatRegisterWnd.h"

void CreateVatRegisterWindows()
{
  CreateVatRegisterExportWindows();
  NewVatRegisterWnd();
  VatRegisterWnd();
  MainCommands().AVatRegisters = [](TZK630KRV19&) { OpenVatRegisters(); };
  ShellHooks().VatRegisterFormatFromSettings = [] { VatRegisterFormatFromSettings(); };
  ShellHooks().VatRegisterFormatToSettings = [] { VatRegisterFormatToSettings(); };
}

void OpenVatRegisters()
{
  TNewVatRegisterWnd& dialog = *NewVatRegisterWnd();
  TVatRegisterWnd& window = *VatRegisterWnd();
  // Closing the register returns to the dialog for another one; any result but mrOk ends the loop.
  while (RunModal(dialog) == mrOk) {
    // Each register opens in its own order: a sort chosen in the one
    // before belongs to that one.
    window.SelectResultFrame->ForgetChosenSort();
    window.ExecuteQuery();
    window.ShowQueryResult();
    RunModal(window);
  }
}
