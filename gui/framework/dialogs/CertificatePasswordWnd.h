#pragma once
// TCertificatePasswordWnd: asks for the password of the certificate file
// when signing a PDF. GetPassword hands the typed password to the signing
// step and wipes the edit: the caller keeps it in memory for the run, and
// neither the window nor anything it calls writes it to a file or a log.
// OK is enabled for any text at all (a blank counts). One instance is made
// at start-up and shown modally; OK or Cancel is its result. Section
// [CERTIFICATEPASSWORDWND].
#include "gui/framework/dialogs/PasswordWnd.h"

class QFrame;

class TCertificatePasswordWnd : public TPasswordWnd {
  Q_OBJECT
public:
  explicit TCertificatePasswordWnd(QWidget* parent = nullptr);

  // The password exactly as typed, blanks included, in characters of its
  // own; the edit is wiped.
  virtual QString GetPassword();

  QFrame* Bevel1 = nullptr;

private:
  void CreateComponents();
};

// The shared instance; made by the start-up.
extern TCertificatePasswordWnd* CertificatePasswordWnd;
