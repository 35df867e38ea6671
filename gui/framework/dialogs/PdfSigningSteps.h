#pragma once
// The dialog steps of signing a PDF, shared by the edit and list windows:
// the certificate and the signature's texts before the file is written, the
// certificate's password after. A cancelled step stops the signing in every
// output mode, the e-mail mode included: no new pass starts that would ask
// again without end.
//
// The password of the last successful signing is kept in this object's
// memory for the rest of the run, for the same certificate only, so that the
// next signing with that certificate asks nothing. It is never written to a
// file, the settings or a log; a change of certificate or Forget wipes it.
// The dialogs are not owned.
#include <QString>

class TCertificatePasswordWnd;
class TDigitalSignatureWnd;

// What the signing operation needs of the dialogs.
struct TPdfSignatureRequest {
  QString CertificateFile;
  QString Password;
  QString Reason;
  QString Location;
  QString Contact;
};

class TPdfSigningSteps {
public:
  TPdfSigningSteps(TDigitalSignatureWnd& signatureWnd, TCertificatePasswordWnd& passwordWnd);
  ~TPdfSigningSteps();
  TPdfSigningSteps(const TPdfSigningSteps&) = delete;
  TPdfSigningSteps& operator=(const TPdfSigningSteps&) = delete;

  // Shows the signature dialog; false when it was cancelled or names no
  // certificate file.
  bool AskSignature();
  // The request for the certificate and texts of the signature dialog, with
  // the password remembered for that certificate or else asked for; false
  // when the password dialog was cancelled.
  bool AskPassword(TPdfSignatureRequest& request);
  // After a signing that succeeded: its certificate and password are kept
  // for the run.
  void RememberSuccess(const TPdfSignatureRequest& request);
  void Forget();

  const QString& RememberedCertificateFile() const { return FCertificateFile; }
  bool HasRememberedPassword() const { return !FPassword.isEmpty(); }

private:
  TDigitalSignatureWnd& FSignatureWnd;
  TCertificatePasswordWnd& FPasswordWnd;
  QString FCertificateFile;
  QString FPassword;
};
