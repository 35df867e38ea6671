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
// No road copies a company's files from a folder whose data file and
// settings file may be two companies' (app/CompanyPairState.h, a pair
// write's record or kept previous files on disk), nor into one: it is
// refused with the reason before anything is asked or written. Nie to a
// switch's warning, and a refused copy, show the switch window again with
// what was chosen. The company that was not opened at its load, chosen
// again, is loaded again (its put-back tried again) with nothing to save.
//
// Everything runs on the window thread; outcomes are told to the user by
// message boxes. The windows must exist (CreateMultiCompanyWindows).
#include "platform/Object.h"

#include <QString>

#include <functional>

namespace Multistorage {
class ECompanyCopyPairApart;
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

// Why a company's files may not be copied from the folder `source` into
// `destination` (empty: a new company's folder): the source is the open
// company and its pair stands apart (where the program holds books of its
// own, the put-back is tried first), or either folder holds a pair write's
// record or kept previous files. The message; empty when the copy may run.
QString CompanyCopyRefusal(const QString& source, const QString& destination = {});
// The message for a copy the storage refused.
QString CompanyCopyRefusalText(const Multistorage::ECompanyCopyPairApart& refused);
