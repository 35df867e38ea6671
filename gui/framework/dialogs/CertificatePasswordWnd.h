#pragma once
// TCertificatePasswordWnd: asks for the password of the certificate file
// when signing a PDF. The edit is masked and offers nothing to copy, undo
// or predict. Every showing starts empty; GetPassword hands the typed
// password to the signing step and wipes the edit, so the password stays
// nowhere in the window: the caller keeps it in memory for the run, and
// neither the window nor anything it calls writes it to a file or a log.
// One instance is made at start-up and shown modally; OK or Cancel is its
// result. Section [CERTIFICATEPASSWORDWND].
#include "foundation/BaseForm.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TCertificatePasswordWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TCertificatePasswordWnd(QWidget* parent = nullptr);

  // The password exactly as typed, blanks included; the edit is wiped.
  virtual QString GetPassword();
  // OK is enabled for any text at all (a blank counts).
  virtual void UpdateButtons();
  // Closing other than with OK (Cancel, Escape, the close box) wipes the edit.
  void done(int result) override;

  QLabel* LPassword = nullptr;
  QFrame* Bevel1 = nullptr;
  QLineEdit* EPassword = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void EPasswordChange();
  void EPasswordKeyDown(int& key, Qt::KeyboardModifiers shift);
  void BOKClick();
  void BCancelClick();
  void WipePassword();
};

// The shared instance; made by the start-up.
extern TCertificatePasswordWnd* CertificatePasswordWnd;
