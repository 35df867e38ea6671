#pragma once
// The windows of the multi-company mode: switching between one and several
// companies, the list of companies with opening, editing, deleting and
// creating them, and the note shown while a company loads. Each is named
// after its class without the "T" and takes its texts from that section.
// All but the loading note are made once by CreateMultiCompanyWindows and
// reused; each resets its choice or action when shown. Results: mrOk or
// mrCancel, plus the choice or action each one reports. The windows that
// take typing (a company's name, a folder) or a choice of the way to switch
// ask before Cancel drops it (TAsksBeforeDropping); the others only choose.
//
// The companies window changes the storage itself (create, edit, delete);
// the switches are left to the multi-company controller.
#include "gui/framework/edit/DiscardAskingForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TCompaniesFrame;

namespace Multistorage {
class TMultiStorageItem;
}

// Single mode: says so and offers the switch to several companies.
class TSingleCompanyWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TSingleCompanyWnd(QWidget* parent = nullptr);
  // 1 after BSwitch, 0 otherwise.
  int Switch() const { return FSwitch; }

  QLabel* LHeader = nullptr;
  QLabel* LInformation = nullptr;
  QPushButton* BSwitch = nullptr;

protected:
  void FormShow() override;

private:
  int FSwitch = 0;
};

// How to go from one company to several: 1 new company with the single
// company's data, 2 new empty company, 3 switch only (offered only when the
// storage holds a company). Shown again in one opening (Nie to the warning,
// a copy refused), it keeps the choice.
class TSingleToMultipleCompaniesWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TSingleToMultipleCompaniesWnd(QWidget* parent = nullptr);
  int Choice() const { return FChoice; }

  QLabel* LInformation = nullptr;
  QRadioButton* RBCreateWithImport = nullptr;
  QRadioButton* RBCreateEmpty = nullptr;
  QRadioButton* RBSwitchOnly = nullptr;
  QLabel* LStorageInfo = nullptr;
  QPushButton* BNext = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  int FChoice = 0;
};

// The base of the two windows that ask only for a company's name: the
// name field and OK, enabled exactly when the trimmed name is not empty.
class TCompanyNameWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TCompanyNameWnd(QWidget* parent = nullptr);
  // Trimmed.
  QString GetName() const;
  void SetName(const QString& name);
  void UpdateButtons();

  QLabel* LName = nullptr;
  QLineEdit* EName = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
};

// The name of the company made by the switch to several companies.
class TNewCompanyParamsWnd : public TCompanyNameWnd {
  Q_OBJECT
public:
  explicit TNewCompanyParamsWnd(QWidget* parent = nullptr);
};

// A new company in multiple mode: 1 empty, 2 with the single company's data,
// 3 with the data of a chosen folder.
class TNewCompanyWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TNewCompanyWnd(QWidget* parent = nullptr);
  int Choice() const { return FChoice; }
  // Both trimmed.
  QString GetName() const;
  QString GetImportDirectory() const;
  void SetName(const QString& name);
  void SetImportDirectory(const QString& folder);
  // The folder controls only with RBImportFromDirectory; OK with a name and,
  // for that choice, a folder that holds a company's data or settings.
  // While OK is disabled, LDisabledReason says what is missing (a folder
  // that does not exist is told as such); its room is kept while it is
  // hidden, so the controls below it never move.
  void UpdateControls();

  QLabel* LInformation = nullptr;
  QLabel* LName = nullptr;
  QLineEdit* EName = nullptr;
  QRadioButton* RBCreateEmpty = nullptr;
  QRadioButton* RBImportFromSingle = nullptr;
  QRadioButton* RBImportFromDirectory = nullptr;
  QLineEdit* EImportDirectory = nullptr;
  QToolButton* SBImportDirectory = nullptr;
  QLabel* LDisabledReason = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void SBImportDirectoryClick();
  // Why OK cannot be pressed now; empty when it can.
  QString DisabledReason() const;
  int FChoice = 0;
};

// The name of an existing company.
class TEditCompanyWnd : public TCompanyNameWnd {
  Q_OBJECT
public:
  explicit TEditCompanyWnd(QWidget* parent = nullptr);
  void SetItem(Multistorage::TMultiStorageItem* item) { FItem = item; }
  Multistorage::TMultiStorageItem* Item() const { return FItem; }
  void ObjectToControls();
  // Stores the trimmed name as the item's description.
  void ControlsToObject();

protected:
  void FormShow() override;

private:
  Multistorage::TMultiStorageItem* FItem = nullptr;  // not owned
};

// Multiple mode: the companies, with opening, editing, deleting, creating
// and the switch to one company. The open company is opened again only when
// it was not opened for work (app/CompanyPairState.h): its load is tried
// again. Below them, only while there are any, the folders that hold a
// company without its description (app/CompaniesWithoutInfo.h), each named
// by its files, to be brought back to the list or left deleted (asked, No
// the default).
class TMultipleCompaniesWnd : public TBaseForm {
  Q_OBJECT
public:
  enum TAction {
    ActionNone = 0,
    ActionSwitch = 1,
    ActionOpen = 2,
    ActionCreated = 3,
    ActionDeleted = 4,
    ActionEdited = 5,
    ActionBroughtBack = 6,
  };

  explicit TMultipleCompaniesWnd(QWidget* parent = nullptr);
  int Action() const { return FAction; }
  Multistorage::TMultiStorageItem* GetSelectedItem() const;
  // Open, edit and delete exactly when a company is selected.
  void UpdateButtons();
  // A change made here reports OK however the window is closed (its title
  // bar's close button, Escape).
  void done(int result) override;

  QLabel* LHeader = nullptr;
  QLabel* LInformation = nullptr;
  TCompaniesFrame* CompaniesFrame = nullptr;
  QPushButton* BOpen = nullptr;
  QPushButton* BEdit = nullptr;
  QPushButton* BDelete = nullptr;
  QPushButton* BNew = nullptr;
  QLabel* LApart = nullptr;
  QComboBox* CBApart = nullptr;
  QPushButton* BBringBack = nullptr;
  QPushButton* BLeaveDeleted = nullptr;
  QPushButton* BSwitch = nullptr;

protected:
  void FormShow() override;

private:
  void BOpenClick();
  void BEditClick();
  void BDeleteClick();
  void BNewClick();
  void BBringBackClick();
  void BLeaveDeletedClick();
  // Lists the folders kept apart; the group shows only while there are any.
  void ReloadApart();
  int FAction = ActionNone;
};

// How to go back to one company: 1 with the data of the chosen company,
// 2 switch only. "Dalej" is enabled for the switch only, or with a company
// chosen, as the choice changes. Shown again in one opening, it keeps the
// choice and the company chosen.
class TMultipleToSingleCompanyWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TMultipleToSingleCompanyWnd(QWidget* parent = nullptr);
  int Choice() const { return FChoice; }
  Multistorage::TMultiStorageItem* GetSelectedItem() const;
  void UpdateControls();

  QLabel* LInformation = nullptr;
  QRadioButton* RBImport = nullptr;
  TCompaniesFrame* CompaniesFrame = nullptr;
  QRadioButton* RBSwitchOnly = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  int FChoice = 0;
};

// Shown, not modal, while a company loads.
class TLoadingCompanyWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TLoadingCompanyWnd(QWidget* parent = nullptr);

  QLabel* LMessage = nullptr;
};

extern TSingleCompanyWnd* SingleCompanyWnd;
extern TSingleToMultipleCompaniesWnd* SingleToMultipleCompaniesWnd;
extern TNewCompanyParamsWnd* NewCompanyParamsWnd;
extern TNewCompanyWnd* NewCompanyWnd;
extern TEditCompanyWnd* EditCompanyWnd;
extern TMultipleCompaniesWnd* MultipleCompaniesWnd;
extern TMultipleToSingleCompanyWnd* MultipleToSingleCompanyWnd;

// Makes the shared windows above (once; later calls do nothing).
void CreateMultiCompanyWindows();
