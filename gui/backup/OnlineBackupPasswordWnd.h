#pragma once
// TOnlineBackupPasswordWnd: asks for the password of the online backup
// account when the service wants one during a login. GetPassword hands the
// trimmed password over and wipes the edit. OK is enabled, and Enter
// accepted, only for a password that is more than blanks. One instance is
// made at start-up and shown modally; OK or Cancel is its result. Section
// [ONLINEBACKUPPASSWORDWND].
#include "gui/framework/dialogs/PasswordWnd.h"

#include <QByteArray>

class TOnlineBackupPasswordWnd : public TPasswordWnd {
  Q_OBJECT
public:
  explicit TOnlineBackupPasswordWnd(QWidget* parent = nullptr);

  // The trimmed password as 8-bit text (the system's code page); the edit
  // is wiped.
  virtual QByteArray GetPassword();

protected:
  void FormShow() override;
  bool Accepts(const QString& typed) const override;

private:
  void CreateComponents();
};
