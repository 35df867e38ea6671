#pragma once
// TBackupWnd: the local backup window. Its first page writes the whole
// database of the active company (zipped or plain) or its settings into one
// file; its second page recognises a chosen backup (a database archive, or
// a settings file by its ".ini" extension) with its creation time and what
// it holds (the company by name and NIP, the years of its books), and
// restores it after a question that names both companies when the archive
// is another company's, through the one restore road: the archive is
// checked whole, the company's live file is copied aside, and only then is
// the content swapped in and the after-restore closure writes the file. The
// message after it says where the previous file was kept and how to bring
// it back. After another company's books were restored, the settings'
// company data and the company's name in the window title follow them;
// settings that named no company take the restored books' company data;
// another company's settings keep the company data of the open books. They
// do so also when the restored data file could not be written: the restored
// books and their settings are then held in the program, and neither file
// is written until the data file is (app/AppSaving.h).
//
// A backup is written whole or not at all, never over the company's own
// files, and an existing file is replaced only after a question. One
// instance is made at start-up and kept; its edits and recognised source
// survive between showings, but for a target name of the user's own, which
// the next showing replaces by a proposed one: Zamknij, Escape and the close
// box ask before they drop such a name not yet backed up to
// (TAsksBeforeDropping). Section [BACKUPWND].
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/backup/RestoreQuestions.h"
#include "foundation/DateTime.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TOpenDialog;
class TSaveDialog;

namespace Dbstorage {
class TDBStorageCore;
}

class TBackupWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  using TNotifyEvent = std::function<void(QObject* sender)>;

  explicit TBackupWnd(QWidget* parent = nullptr);

  virtual void UpdateControls();
  virtual void MakeDefaultDestination();
  // The archive's kind from its content, whatever the file is named: 2 for
  // a settings archive (plain or zipped), else 1, a database archive, which
  // reading it checks. Raises EFileError when the file cannot be read.
  virtual int DetectSourceType(const QString& fileName);

  Q_INVOKABLE void OnBeforeShellLoad() override;
  Q_INVOKABLE void OnShellLoaded() override;

  int FSourceType = 0;
  TDateTime FArchiveDateTime = 0.0;
  // What the chosen source holds (kind 0 while nothing was recognised).
  Backup::TArchiveSummary FSummary;
  TNotifyEvent OnAfterSettingsRestore;
  TNotifyEvent OnBeforeSettingsRestore;
  TNotifyEvent OnAfterDataRestore;
  TNotifyEvent OnBeforeDataRestore;
  // The store backed up and restored (null: the program's); the company's
  // live files a restore sets aside are the backup hooks'.
  Dbstorage::TDBStorageCore* Store = nullptr;

  QTabWidget* PGC = nullptr;
  QWidget* TSBackup = nullptr;
  QWidget* TSRestore = nullptr;
  QLabel* LBackup = nullptr;
  QLabel* LRestore = nullptr;
  QLabel* LTargetType = nullptr;
  QRadioButton* RBDatabase = nullptr;
  QRadioButton* RBSettings = nullptr;
  QLabel* LDestinationFile = nullptr;
  QLineEdit* EDestinationFile = nullptr;
  QToolButton* SBDestinationFile = nullptr;
  QCheckBox* CBCompress = nullptr;
  QPushButton* BBackup = nullptr;
  QLabel* LSourceFile = nullptr;
  QLineEdit* ESourceFile = nullptr;
  QToolButton* SBSourceFile = nullptr;
  QLabel* LArchiveDateTime = nullptr;
  QLabel* LSourceType = nullptr;
  QLabel* LArchiveContents = nullptr;
  QPushButton* BRestore = nullptr;
  QPushButton* BClose = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TSaveDialog* DataSaveDialog = nullptr;
  TSaveDialog* SettingsSaveDialog = nullptr;

protected:
  void FormShow() override;
  bool WorkChanged() override;

private:
  void CreateComponents();
  void ConnectEvents();
  Dbstorage::TDBStorageCore& TheStore() const;
  // What the window says of a chosen file that is no archive: a settings
  // file is named as one (the company's own, or another), anything else is
  // an archive of a damaged structure.
  QString SettingsFileText(const QString& fileName, const QByteArray& bytes) const;
  QString CompanyFolder() const;
  void RBDatabaseClick();
  void CBCompressClick();
  void EDestinationFileChange();
  void SBDestinationFileClick();
  void SBSourceFileClick();
  void BBackupClick();
  void BRestoreClick();
  void BCloseClick();
  bool ReadSource(const QString& fileName, int type);
  void RestoreData(const QString& source);
  void RestoreSettings(const QString& source);
  // The message and the refresh after a restore of the given kind, with
  // what of the settings followed the books; `notWritten` when its file was
  // not written.
  void Restored(int kind, const QString& kept, const BackupGui::TFollowed& followed, const QString& keptSettings,
                const Backup::ENotWrittenAfterRestore* notWritten = nullptr);
  // The settings following restored settings of another company (FollowBooks
  // around the main window's settings events).
  BackupGui::TFollowed FollowRestoredSettings(BackupGui::TSettingsFollow follow);
  // The extension (".bck", ".zip", ".ini") of a target that is the name the
  // window proposed; empty for a name of the user's own.
  QString ProposedExtension(const QString& target) const;
  // Sets the target's text as the window's own change, which leaves the name
  // proposed or typed as it was.
  void SetTargetText(const QString& text);

  // The proposed target's name without number and extension.
  QString FProposedStem;
  // The target was changed since the window proposed it: by typing, by the
  // file dialog, or by anyone but the window itself.
  bool FNameTyped = false;
  bool FOwnChange = false;
  // The target as proposed at the showing, or as last backed up to.
  QString FKeptTarget;
};
