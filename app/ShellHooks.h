#pragma once
// The shell's hook set: what the shell's own windows and calls need from
// the windows of later folders. The ledger windows install the code choices
// of the book settings page, the numbering-templates window of the
// documents page and the receipt editors; the register windows install the
// exchange of the VAT register's print format with the settings. What is
// not installed is not offered (see each user).
//
// The main window's commands have a set of their own (app/MainCommands.h).
#include "app/BookAccountChoice.h"
#include "foundation/HookSet.h"

class TObjectBaseWndEx;
struct TOnlineBackupParams;
class TSeqNoTemplates;

struct TShellHooks : THookSet {
  TShellHooks() : THookSet("Shell") {}

  // The book settings page's choices: the account of a new sales and of a
  // new purchase entry, their VAT qualifications (code 2 to the power of
  // the item) and the sales a purchase serves (codes 1-3). The page makes a
  // kind's choices as soon as its maker is installed (when the page is made
  // or when it next loads the settings); until then it shows none of them
  // and keeps the stored codes as they are.
  TBookAccountChoiceMaker BookAccountChoice{*this, "BookAccountChoice"};
  TBookAccountChoiceMaker VatQualificationChoice{*this, "VatQualificationChoice"};
  TBookAccountChoiceMaker VatSalesTypeChoice{*this, "VatSalesTypeChoice"};

  // The numbering-templates window as the documents settings page uses it:
  // the page loads the settings' templates into it when it loads the
  // settings, shows it from "Szablony..." (true when it closed with OK) and
  // stores its templates into the settings when it saves them. Until
  // installed, the page keeps the settings' templates as they are.
  THook<void(const TSeqNoTemplates& templates)> LoadSeqNoTemplates{*this, "LoadSeqNoTemplates"};
  THook<bool()> ShowSeqNoTemplates{*this, "ShowSeqNoTemplates"};
  THook<void(TSeqNoTemplates& templates)> StoreSeqNoTemplates{*this, "StoreSeqNoTemplates"};

  // The receipt editors of the new-receipt calls (app/ReceiptCalls.h), and
  // the fixing (true) or freeing (false) of the cost-update editor's update
  // period while a receipt of a given month is made.
  TWindowHook<TObjectBaseWndEx> InternalReceiptWnd{*this, "InternalReceiptWnd"};
  TWindowHook<TObjectBaseWndEx> CostUpdateReceiptWnd{*this, "CostUpdateReceiptWnd"};
  THook<void(bool fixed)> FixCostUpdatePeriod{*this, "FixCostUpdatePeriod"};

  // The VAT register's print format, kept in the settings but used by the
  // register printing through its own variables: copied from the settings
  // after they were read (and restored) and back before they are written.
  THook<void()> VatRegisterFormatFromSettings{*this, "VatRegisterFormatFromSettings"};
  THook<void()> VatRegisterFormatToSettings{*this, "VatRegisterFormatToSettings"};

  // The online backup: handed start-up's service parameters each time they
  // are read (the first start and the reload after a company switch); asked
  // before a company switch whether a session is open, and told to end it.
  THook<void(const TOnlineBackupParams& params)> OnlineBackupConfigured{*this, "OnlineBackupConfigured"};
  THook<bool()> OnlineBackupConnected{*this, "OnlineBackupConnected"};
  THook<void()> DisconnectOnlineBackup{*this, "DisconnectOnlineBackup"};
};

TShellHooks& ShellHooks();
