/*
 * Connects the record windows to the main window's commands and the ledger's hooks.
 * InstallRecordsWindows creates the windows and fills the callbacks, which run later, when a
 * command or a ledger form calls them. The editing hooks pass the caller's object to a shared
 * window and return its result.
 */
#include "gui/records/RecordsWindows.h"

#include "app/MainCommands.h"
#include "app/ZK630KRV19.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/LedgerHooks.h"
#include "gui/records/EquipmentRecordItemWnd.h"
#include "gui/records/EquipmentRecordWnd.h"
#include "gui/records/PartnerWnd.h"
#include "gui/records/PartnersFrame.h"
#include "gui/records/PartnersListFrame.h"
#include "gui/records/FixedAssetsRecordWnd.h"
#include "gui/records/PayrollEditors.h"
#include "gui/records/PayrollWnd.h"
#include "gui/records/VatRegisterWindows.h"
#include "gui/records/VatWindows.h"
#include "gui/records/ZUSWnd.h"

void InstallRecordsWindows()
{
  CreatePayrollWindows();
  CreateFixedAssetsWindows();
  CreateVatWindows();
  CreateVatRegisterWindows();
  MainCommands().APayroll = [](TZK630KRV19&) { OpenPayrollWindow(); };
  MainCommands().ADepreciationRecord = [](TZK630KRV19&) { OpenFixedAssetsRecord(); };
  CreateEquipmentWindows();
  MainCommands().AEquipmentRecord = [](TZK630KRV19&) { OpenEquipmentRecord(); };
  LedgerHooks().EditEquipmentItem = [](TBaseForm&, Zkdataspace::TEquipmentRecordItem& item) {
    return RunEquipmentRecordItem(*EquipmentRecordItemWnd(), item);
  };
  // Made at start-up with the others, so that the program translates them.
  PartnerWnd();
  ZUSWnd();
  // These two factories make a new frame at each call for the parent given, unlike the editing
  // hooks around them, which reuse one window.
  LedgerHooks().MakePartnersFrame = [](QWidget* parent) -> TObjectsFrame* { return new TPartnersFrame(parent); };
  LedgerHooks().MakePartnerPicker = [](QWidget* parent) -> TPartnerPicker* { return new TPartnersListFrame(parent); };
  LedgerHooks().EditContributions = [](TBaseForm&, Zkdataspace::TBook& book) { return RunZUSWnd(*ZUSWnd(), book); };
}

void OpenPayrollWindow()
{
  TPayrollWnd& window = *PayrollWnd();
  // The mode is set first because RunModal returns only after the window has closed.
  window.SetMode(1);
  RunModal(window);
}
