#pragma once
// TDigitalSignatureWnd: the first step of signing a PDF: the certificate
// file (PKCS#12) and the reason, place and contact written into the
// signature. Dalej is enabled once a certificate file is named. The texts
// stay from one showing to the next, so the last choice is offered again.
// One instance is made at start-up and shown modally; OK (Dalej) or Cancel
// is its result. Section [DIGITALSIGNATUREWND].
#include "foundation/BaseForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TOpenDialog;

class TDigitalSignatureWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TDigitalSignatureWnd(QWidget* parent = nullptr);

  // Each its edit's text without leading and trailing blanks.
  virtual QString GetCertificateFile() const;
  virtual QString GetReason() const;
  virtual QString GetLocation() const;
  virtual QString GetContact() const;
  virtual void SetCertificateFile(const QString& value);
  virtual void SetReason(const QString& value);
  virtual void SetLocation(const QString& value);
  virtual void SetContact(const QString& value);
  virtual void UpdateButtons();

  QGroupBox* GBCertificateFile = nullptr;
  QLineEdit* ECertificateFile = nullptr;
  QToolButton* SBFile = nullptr;
  QGroupBox* GBSignatureOptions = nullptr;
  QLabel* LSignatureReason = nullptr;
  QLabel* LSignatureLocation = nullptr;
  QLabel* LSignatureContact = nullptr;
  QLineEdit* ESignatureReason = nullptr;
  QLineEdit* ESignatureLocation = nullptr;
  QLineEdit* ESignatureContact = nullptr;
  TOpenDialog* OpenDlg = nullptr;
  QPushButton* BCancel = nullptr;
  QPushButton* BNext = nullptr;

protected:
  void FormShow() override;
  void OnShellLoaded() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void ECertificateFileChange();
  void SBFileClick();
  void BNextClick();
  void BCancelClick();
};

// The shared instance; made by the start-up.
extern TDigitalSignatureWnd* DigitalSignatureWnd;
