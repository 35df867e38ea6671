#pragma once
// TMultiCompanyGUI: the multi-company controller. Execute runs the dialogs
// of the multi-company windows for the storage's mode, asks the
// confirmations, changes the mode or the active company in the storage, and
// calls back into its owner (the main window) through the closures below to
// save before and reload after every change. An empty closure is skipped: a
// skipped proceed closure counts as proceed, a skipped failed closure as
// success. A reload reported as failed puts the previous mode or company
// back and tells the matching "failed" closure.
//
// Going back to one company with a company's data first moves the files
// the working folder already holds aside under time-stamped names, and says
// so, so the data of the single company is never overwritten.
//
// A switch with the online backup connected first asks whether to end that
// session; No stops the switch.
//
// Everything runs on the window thread; outcomes are told to the user by
// message boxes. The windows must exist (CreateMultiCompanyWindows).
#include "platform/Object.h"

#include <QString>

#include <functional>

namespace Multistorage {
class TMultiStorageItem;
}

class TMultiCompanyGUI : public TObject {
public:
  using TProceedEvent = std::function<void(TObject* sender, bool& proceed)>;
  using TFailedEvent = std::function<void(TObject* sender, bool& failed)>;
  using TNotifyEvent = std::function<void(TObject* sender)>;
  using TCompanyEvent = std::function<void(TObject* sender, Multistorage::TMultiStorageItem* item)>;

  virtual void Execute();

  TProceedEvent OnBeforeModeSwitch;
  TFailedEvent OnModeSwitched;
  TProceedEvent OnBeforeCompanySwitch;
  TFailedEvent OnCompanySwitched;
  TNotifyEvent OnCompanyListChanged;
  TCompanyEvent OnCompanySwitchFailed;
  TNotifyEvent OnModeSwitchFailed;

private:
  void ExecuteSingle();
  void ExecuteMultiple();
  void SwitchToSingle();
  void OpenCompany(Multistorage::TMultiStorageItem* item);
  // The name of the new company, unique ignoring letter case; empty when
  // the user cancelled.
  QString AskNewCompanyName();
  bool Proceed(const TProceedEvent& event);
  bool Failed(const TFailedEvent& event);
  // False when the user keeps an open online backup session (the question
  // of the key) or ending it failed (shown).
  bool EndOnlineBackup(const char* key);
};

// The one controller, made on first use.
TMultiCompanyGUI& MultiCompanyGUI();
