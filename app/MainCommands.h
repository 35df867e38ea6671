#pragma once
// The main window's commands that the windows of later folders bring: one
// hook a command, named after its action ("ABooks", "AVat7", ...). The
// folder that owns a command's window installs it in its installer; the
// main window runs the installed hook when the action is triggered and
// disables every action whose hook is not installed, so a command whose
// window is not part of the program shows nothing rather than a stand-in.
// The main window follows the hooks at its next UpdateActions, which the
// program calls once every installer has run.
//
// A hook's name is its action's objectName; the wiring test checks that
// every hook names an action of the main window and every action the main
// window does not run itself has a hook.
#include "foundation/HookSet.h"

#include <QString>

class TZK630KRV19;

using TMainCommand = THook<void(TZK630KRV19& mainWindow)>;

struct TMainCommands : THookSet {
  TMainCommands() : THookSet("MainCommands") {}

  // The book menu.
  TMainCommand ABooks{*this, "ABooks"};
  TMainCommand AVatRegisters{*this, "AVatRegisters"};
  TMainCommand AJpkVat{*this, "AJpkVat"};
  TMainCommand AJpkPkpir{*this, "AJpkPkpir"};
  TMainCommand AAnnualReport{*this, "AAnnualReport"};
  TMainCommand ANewInternalPurchaseReceipt{*this, "ANewInternalPurchaseReceipt"};
  TMainCommand ANewInternalSalesReceipt{*this, "ANewInternalSalesReceipt"};
  TMainCommand AInternalReceiptsList{*this, "AInternalReceiptsList"};
  TMainCommand ANewCostDecreaseReceipt24d{*this, "ANewCostDecreaseReceipt24d"};
  TMainCommand ANewCostIncreaseReceipt24d{*this, "ANewCostIncreaseReceipt24d"};
  TMainCommand ANewCostDecreaseReceipt22p{*this, "ANewCostDecreaseReceipt22p"};
  TMainCommand ACostUpdateReceiptsList{*this, "ACostUpdateReceiptsList"};
  // Records, declarations, dictionaries.
  TMainCommand ADepreciationRecord{*this, "ADepreciationRecord"};
  TMainCommand AEquipmentRecord{*this, "AEquipmentRecord"};
  TMainCommand APayroll{*this, "APayroll"};
  TMainCommand AVat7{*this, "AVat7"};
  TMainCommand ACustomers{*this, "ACustomers"};
  TMainCommand ABookItemTemplates{*this, "ABookItemTemplates"};
  // Tools and help.
  TMainCommand AOnlineBackup{*this, "AOnlineBackup"};
  TMainCommand ABackup{*this, "ABackup"};
  TMainCommand AExchange{*this, "AExchange"};
  TMainCommand ASettings{*this, "ASettings"};
  TMainCommand ACompanies{*this, "ACompanies"};
  TMainCommand AAbout{*this, "AAbout"};

  // The hook of an action by its name; null when the set has none.
  const TMainCommand* Find(const QString& action) const;
};

TMainCommands& MainCommands();
