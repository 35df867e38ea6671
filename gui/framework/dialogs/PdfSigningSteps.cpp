#include "gui/framework/dialogs/PdfSigningSteps.h"

#include "foundation/BaseForm.h"
#include "gui/framework/dialogs/CertificatePasswordWnd.h"
#include "gui/framework/dialogs/DigitalSignatureWnd.h"
#include "platform/SecretText.h"

using Platform::WipeText;

TPdfSigningSteps::TPdfSigningSteps(TDigitalSignatureWnd& signatureWnd, TCertificatePasswordWnd& passwordWnd)
  : FSignatureWnd(signatureWnd),
    FPasswordWnd(passwordWnd)
{
}

TPdfSigningSteps::~TPdfSigningSteps()
{
  Forget();
}

bool TPdfSigningSteps::AskSignature()
{
  if (FSignatureWnd.ShowModal() != mrOk) return false;
  return !FSignatureWnd.GetCertificateFile().isEmpty();
}

bool TPdfSigningSteps::AskPassword(TPdfSignatureRequest& request)
{
  request.CertificateFile = FSignatureWnd.GetCertificateFile();
  request.Reason = FSignatureWnd.GetReason();
  request.Location = FSignatureWnd.GetLocation();
  request.Contact = FSignatureWnd.GetContact();
  if (request.CertificateFile != FCertificateFile) WipeText(FPassword);
  if (!FPassword.isEmpty()) {
    // The request gets characters of its own: wiping it after the signing
    // must not wipe the password kept here for the next one.
    request.Password = Platform::CopySecret(FPassword);
    return true;
  }
  if (FPasswordWnd.ShowModal() != mrOk) return false;
  request.Password = FPasswordWnd.GetPassword();
  return true;
}

void TPdfSigningSteps::RememberSuccess(const TPdfSignatureRequest& request)
{
  WipeText(FPassword);
  FCertificateFile = request.CertificateFile;
  FPassword = Platform::CopySecret(request.Password);
}

void TPdfSigningSteps::Forget()
{
  WipeText(FPassword);
  FCertificateFile.clear();
}
