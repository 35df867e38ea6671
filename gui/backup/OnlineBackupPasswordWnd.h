#pragma once
// TOnlineBackupPasswordWnd: asks for the password of the online backup
// account when the service wants one during a login. The edit is masked and
// offers nothing to copy, undo or predict; every showing starts empty, and
// GetPassword hands the trimmed password over and wipes the edit, so the
// password stays nowhere in the window. OK is enabled, and Enter accepted,
// only for a password that is more than blanks. One instance is made at
// start-up and shown modally; OK or Cancel is its result. Section
// [ONLINEBACKUPPASSWORDWND].
#include "foundation/BaseForm.h"

#include <QByteArray>

class QLabel;
class QLineEdit;
class QPushButton;

// A password edit of the online backup dialogs: masked, offering nothing to
// copy, undo or predict.
void MakeOnlineBackupPasswordEdit(QLineEdit* edit);
// Overwrites the edit's text before emptying it, so that its buffer does not
// keep it; setting the text (unlike clear) also drops the undo history.
void WipeOnlineBackupPasswordEdit(QLineEdit* edit);

class TOnlineBackupPasswordWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TOnlineBackupPasswordWnd(QWidget* parent = nullptr);

  virtual void UpdateButtons();
  // The trimmed password as 8-bit text (the system's code page); the edit
  // is wiped.
  virtual QByteArray GetPassword();
  // Closing other than with OK (Cancel, Escape, the close box) wipes the edit.
  void done(int result) override;

  QLabel* LPassword = nullptr;
  QLineEdit* EPassword = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void EPasswordChange();
  void EPasswordKeyPress(QChar& key);
  void BOKClick();
  void BCancelClick();
  void WipePassword();
};
