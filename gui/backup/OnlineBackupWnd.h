#pragma once
// TOnlineBackupWnd: the window in which the user works with the online
// backup service through the program's one online backup object: connects
// and disconnects, sees the archives of the remote folder by subfolder,
// stores a new backup of the data or the settings with progress and a way
// to abort, saves an archive to disk or restores from it (the question
// comes after the download and names what the archive holds, or both
// companies when it is another company's; the message after it says where
// the previous file was kept), deletes, protects and describes archives, and
// sets, changes or resets the account password.
//
// The archives shown belong to the object's listing; the connection state
// lives in the object, so it outlasts the window; a connect whose listing
// fails leaves it not connected, and so does any call whose failure ended
// the session, or a disconnect, whatever the service answered. During a transfer the
// window is disabled and a progress window stands over it; the object's
// events the window sets are unset when the transfer ends, however it ends.
// Errors of the service reach the standard exception box. One instance is
// made at start-up and kept. Section [ONLINEBACKUPWND].
#include "foundation/BaseForm.h"
#include "gui/backup/RestoreQuestions.h"

#include <QString>

#include <cstdint>

class QAction;
class QBuffer;
class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TProgressWnd;
class TSaveDialog;
class TOnlineBackupSubfoldersListFrame;

namespace Onlinebackup {
class TRemoteArchive;
}

class TOnlineBackupWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TOnlineBackupWnd(QWidget* parent = nullptr);

  virtual void RefreshControls();
  virtual void FillListing();
  virtual void FillItem(QTreeWidgetItem* item);
  virtual void RefreshItems();
  virtual void ConfirmRestore(Onlinebackup::TRemoteArchive* archive, QBuffer* data, bool& goOn);
  virtual void SaveRetrievedArchive(Onlinebackup::TRemoteArchive* archive, QBuffer* data, bool& goOn);
  virtual void RetrieveProgress(std::int64_t count);
  virtual void StoreProgress(std::int64_t count);
  virtual void ShowStoreProgress();
  virtual void CloseRetrieveProgress();
  virtual void Retrieve(bool saveToDisk);
  virtual void Store(int fileType);
  virtual void SetLocked(bool locked);
  virtual void SubfolderSelected();
  virtual void ReloadListing();

  Q_INVOKABLE void OnShellLoaded() override;

  // The archive an item shows; null for none.
  static Onlinebackup::TRemoteArchive* ItemArchive(const QTreeWidgetItem* item);
  // The size column's text of an archive of the bytes: kilobytes rounded to
  // two decimals and then cut, at least 1 for a size that is not 0, and "K".
  static QString SizeText(std::int32_t size);

  int FSortColumn = 1;

  QTreeWidget* DirectoryListing = nullptr;
  QLabel* LDirectory = nullptr;
  QLabel* LSubDirs = nullptr;
  TOnlineBackupSubfoldersListFrame* OnlineBackupSubfoldersListFrame = nullptr;
  QToolButton* SBConnect = nullptr;
  QToolButton* SBDisconnect = nullptr;
  QToolButton* SBStoreData = nullptr;
  QToolButton* SBStoreSettings = nullptr;
  QToolButton* SBRetrieve = nullptr;
  QToolButton* SBRestore = nullptr;
  QToolButton* SBDelete = nullptr;
  QToolButton* SBLock = nullptr;
  QToolButton* SBUnlock = nullptr;
  QToolButton* SBDescription = nullptr;
  QToolButton* SBRefresh = nullptr;
  QToolButton* SBCreatePassword = nullptr;
  QToolButton* SBResetPassword = nullptr;
  QToolButton* SBRemindPassword = nullptr;
  QToolButton* SBHelp = nullptr;
  QAction* AConnect = nullptr;
  QAction* ADisconnect = nullptr;
  QAction* AStoreData = nullptr;
  QAction* AStoreSettings = nullptr;
  QAction* ARetrieve = nullptr;
  QAction* ARestore = nullptr;
  QAction* ADelete = nullptr;
  QAction* ALock = nullptr;
  QAction* AUnlock = nullptr;
  QAction* ADescription = nullptr;
  QAction* ACreatePassword = nullptr;
  QAction* AResetPassword = nullptr;
  QAction* AList = nullptr;
  QAction* ARemindPassword = nullptr;
  QAction* AHelp = nullptr;
  TSaveDialog* DatabaseSaveDialog = nullptr;
  TSaveDialog* SettingsSaveDialog = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  QAction* MakeAction(const char* name, const char* icon, int fallback);
  QToolButton* MakeButton(const char* name, QAction* action);
  QList<QTreeWidgetItem*> SelectedItems() const;
  QList<Onlinebackup::TRemoteArchive*> SelectedArchives() const;
  void SortListing();
  // The subfolders, the list and the controls after a call to the service,
  // whether it succeeded or not.
  void RefreshAfterCall();
  // The controls after a call that may have ended the session (the service
  // gone, a certificate refused, a new login that failed): without one the
  // listing goes too.
  void RefreshConnection();
  void ShowTransferProgress(TProgressWnd* progress);
  void EndTransferProgress(TProgressWnd* progress);
  void TransferProgress(TProgressWnd* progress, std::int64_t count, std::int64_t total);
  void UnsetEvents();

  void AConnectExecute();
  void ADisconnectExecute();
  void AStoreDataExecute();
  void AStoreSettingsExecute();
  void ARetrieveExecute();
  void ARestoreExecute();
  void ADeleteExecute();
  void ALockExecute();
  void AUnlockExecute();
  void ADescriptionExecute();
  void ACreatePasswordExecute();
  void AResetPasswordExecute();
  void AListExecute();
  void ARemindPasswordExecute();
  void AHelpExecute();
  void DirectoryListingSelectItem();
  void DirectoryListingColumnClick(int column);
  int DirectoryListingCompare(const QTreeWidgetItem* item1, const QTreeWidgetItem* item2) const;
  void Password(bool create);

  // The settings following the books after a restore: restored settings
  // of another company, or what followed restored books before their data
  // file was written (FFollowed).
  BackupGui::TFollowed FollowBooks(std::int32_t fileType);
  bool FSaved = false;  // the last download to disk wrote its file
  // How the settings follow the restore being made, and where the settings
  // file was kept before its company data change.
  BackupGui::TSettingsFollow FFollow = BackupGui::TSettingsFollow::Nothing;
  QString FKeptSettings;
  BackupGui::TFollowed FFollowed;
};

// The online backup window's help page: the page "OnlineBackup/info.html"
// of the program folder, as a file address. The help command is disabled,
// with the reason as its tip, while the program ships no such page.
QString OnlineBackupInfoAddress(const QString& programFolder);
bool OnlineBackupInfoShipped(const QString& programFolder);
