#pragma once
// The PDF kit's signing: a detached CMS signature (PKCS#12 certificate in,
// SHA-256) appended to a PDF file as an incremental update, so the bytes of
// the original document stay as they were and the signature's byte range
// covers the whole file except the signature itself. The signature is an
// invisible field on the first page.
//
// Nothing is written here: the caller gets the whole signed file in memory
// and saves it through the atomic writer. Passwords are used as given and
// every copy made of them here is wiped before returning; none is ever
// written anywhere. Nothing throws: the answer is a result code.
#include <QByteArray>
#include <QString>

namespace Platform {

struct TPdfSignRequest {
  QString InputFileName;
  QString OpenPassword;        // of the input file; empty when it has none
  QString SignatureFieldName;
  QString PFXFileName;         // the PKCS#12 certificate with its private key
  QString PFXPassword;
  QString Reason;
  QString Location;
  QString ContactInfo;
};

// Result codes of SignPdf.
enum TPdfSignResult : int {
  psSigned = 1,
  psInputNotFound = 2,
  psInputUnreadable = 3,
  psInputPassword = 4,
  psCertificateNotFound = 5,
  psCertificateInvalid = 6,
  psCertificatePassword = 7,
  psCertificateFormat = 8,
  psNoPrivateKey = 9,
  psCannotWrite = 10,       // left to the caller, which writes the file
  psCannotSign = 11,        // also: an encrypted input, which is not signed
  psEmptyFieldName = 12,
};

// Signs the request's input; on psSigned `signedPdf` holds the whole signed
// file, otherwise it is left empty.
int SignPdf(const TPdfSignRequest& request, QByteArray& signedPdf);

} // namespace Platform
