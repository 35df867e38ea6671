#pragma once
// The small windows around the online backup window: the dialog that sets
// or changes the account password (checked against the password rule), the
// editor of an archive's description, the service's information page and
// its message for the user (both HTML hint windows without the "don't show
// again" box), the two transfer progress windows and the frame that lists
// the remote subfolders as a filter. Each is made once at start-up and takes
// its texts from the section named after it.
#include "foundation/BaseForm.h"
#include "foundation/HTMLTipWnd.h"
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/windows/ProgressWnd.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Onlinebackup {
class TRemoteFolderStructure;
class TSubfolder;
}  // namespace Onlinebackup

// Sets or changes the account password. OK closes only for two equal
// entries that keep the password rule; otherwise the dialog says why and
// stays open. The e-mail field exists but is never shown or read. The
// entries are wiped whenever the dialog closes other than with OK and when
// the password has been read. Section [CREATEONLINEBACKUPPASSWORDWND].
class TCreateOnlineBackupPasswordWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TCreateOnlineBackupPasswordWnd(QWidget* parent = nullptr);

  virtual void UpdateButtons();
  // The first entry, untrimmed, as 8-bit text; both entries are wiped.
  virtual QByteArray GetPassword();
  virtual QByteArray GetEmail() const { return QByteArray(); }
  void done(int result) override;

  QLabel* LPassword = nullptr;
  QLineEdit* EPassword1 = nullptr;
  QLabel* LRepeatPassword = nullptr;
  QLineEdit* EPassword2 = nullptr;
  QCheckBox* CBShowPassword = nullptr;
  QLabel* LEmail = nullptr;
  QLineEdit* EEmail = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void EPassword1Change();
  void CBShowPasswordClick();
  void BOKClick();
  void BCancelClick();
  void WipeEntries();
};

// Edits an archive's description, at most 255 characters; OK accepts any
// text, an empty one too; Cancel asks before it drops a changed description
// (TAsksBeforeDropping). Section [ONLINEBACKUPFILEDESCRIPTIONWND].
class TOnlineBackupFileDescriptionWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  static constexpr int MaxDescription = 255;

  explicit TOnlineBackupFileDescriptionWnd(QWidget* parent = nullptr);

  // The trimmed description.
  virtual QString GetDescription() const;
  virtual void SetDescription(const QString& description);

  QLabel* LDescription = nullptr;
  QLineEdit* EDescription = nullptr;
  QPushButton* BClear = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void BClearClick();
  void BOKClick();
  void BCancelClick();
};

// The service's information page from the program folder.
// Section [ONLINEBACKUPINFOWND].
class TOnlineBackupInfoWnd : public THTMLTipWnd {
  Q_OBJECT
public:
  explicit TOnlineBackupInfoWnd(QWidget* parent = nullptr);
};

// The service's message for the user, HTML shown from memory: no file is
// written, no script runs, nothing remote is loaded, and only http, https
// and mailto links open outside. Section [ONLINEBACKUPUSERMESSAGEWND].
class TOnlineBackupUserMessageWnd : public THTMLTipWnd {
  Q_OBJECT
public:
  explicit TOnlineBackupUserMessageWnd(QWidget* parent = nullptr);

  virtual void ShowLines(const QStringList& lines);
  // The message as the service sent it: UTF-8, or else the system's code page.
  virtual void ShowMessageText(const QByteArray& text);
};

// Progress of a download. Section [ONLINEBACKUPRETRIEVEPROGRESSWND].
class TOnlineBackupRetrieveProgressWnd : public TProgressWnd {
  Q_OBJECT
public:
  explicit TOnlineBackupRetrieveProgressWnd(QWidget* parent = nullptr);
};

// Progress of an upload. Section [ONLINEBACKUPSTOREPROGRESSWND].
class TOnlineBackupStoreProgressWnd : public TProgressWnd {
  Q_OBJECT
public:
  explicit TOnlineBackupStoreProgressWnd(QWidget* parent = nullptr);
};

// The remote subfolders as a choice list; each entry carries its subfolder,
// owned by the online backup object's listing. The choice is remembered by
// the subfolder's id across reloads. Text "AllFiles" of section
// [ONLINEBACKUPSUBFOLDERSLISTFRAME] names a subfolder without a name.
class TOnlineBackupSubfoldersListFrame : public QWidget {
  Q_OBJECT
public:
  explicit TOnlineBackupSubfoldersListFrame(QWidget* parent = nullptr);

  void SetEnabled(bool enabled);
  // The subfolder of the chosen entry; null when none is chosen.
  virtual Onlinebackup::TSubfolder* GetSelectedSubfolder() const;
  // Lists the subfolders again (none while not connected) and chooses the
  // remembered one (the first when none was chosen yet); the chosen one.
  virtual Onlinebackup::TSubfolder* Reload();

  std::function<void()> OnSubfolderSelect;
  Onlinebackup::TRemoteFolderStructure* FStructure = nullptr;
  int FSelectedId = -1;

  QComboBox* CBSubfolders = nullptr;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  void CBSubfoldersSelect(int index);
};
