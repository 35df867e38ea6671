#include "platform/PdfSigner.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

// qpdf's own shared pointer of old is not used here, only std::shared_ptr.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace Platform {

namespace {

// Room for the DER signature: certificates with a chain fit comfortably.
constexpr qsizetype SignatureBytes = 16384;
// "[0 " + three numbers of ten digits and two blanks + "]".
constexpr qsizetype ByteRangeWidth = 36;

// A copy of a secret that wipes itself.
class TSecret {
public:
  explicit TSecret(const QString& text) : FBytes(text.toUtf8()) {}
  ~TSecret()
  {
    if (!FBytes.isEmpty()) OPENSSL_cleanse(FBytes.data(), size_t(FBytes.size()));
  }
  TSecret(const TSecret&) = delete;
  TSecret& operator=(const TSecret&) = delete;
  const char* Data() const { return FBytes.constData(); }
  int Size() const { return int(FBytes.size()); }

private:
  QByteArray FBytes;
};

struct TCertificate {
  EVP_PKEY* Key = nullptr;
  X509* Cert = nullptr;
  STACK_OF(X509)* Chain = nullptr;
  ~TCertificate()
  {
    EVP_PKEY_free(Key);
    X509_free(Cert);
    sk_X509_pop_free(Chain, X509_free);
  }
};

int LoadCertificate(const TPdfSignRequest& request, TCertificate& out)
{
  if (!QFileInfo(request.PFXFileName).isFile()) return psCertificateNotFound;
  QFile file(request.PFXFileName);
  if (!file.open(QIODevice::ReadOnly)) return psCertificateInvalid;
  const QByteArray der = file.readAll();
  if (der.isEmpty()) return psCertificateInvalid;
  const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
  std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(d2i_PKCS12(nullptr, &p, long(der.size())), &PKCS12_free);
  ERR_clear_error();
  if (!p12) return psCertificateFormat;
  const TSecret password(request.PFXPassword);
  // An empty password may have been given to the file as "" or as none.
  const char* pass = password.Data();
  int length = password.Size();
  if (PKCS12_mac_present(p12.get())) {
    if (!PKCS12_verify_mac(p12.get(), pass, length)) {
      if (length != 0 || !PKCS12_verify_mac(p12.get(), nullptr, 0)) {
        ERR_clear_error();
        return psCertificatePassword;
      }
      pass = nullptr;
    }
  }
  const bool parsed = PKCS12_parse(p12.get(), pass, &out.Key, &out.Cert, &out.Chain) == 1;
  ERR_clear_error();
  if (!parsed) return psCertificateInvalid;
  if (!out.Key) return psNoPrivateKey;
  if (!out.Cert || X509_check_private_key(out.Cert, out.Key) != 1) {
    ERR_clear_error();
    return psCertificateInvalid;
  }
  return psSigned;
}

// The offset that the file's last "startxref" names, or -1.
qint64 LastXrefOffset(const QByteArray& pdf)
{
  const qsizetype at = pdf.lastIndexOf("startxref");
  if (at < 0) return -1;
  bool ok = false;
  const qint64 offset = pdf.mid(at + 9, 32).trimmed().split('\n').value(0).split('\r').value(0).trimmed().toLongLong(&ok);
  return ok && offset >= 0 && offset < pdf.size() ? offset : -1;
}

// A text string of the PDF: literal for plain ASCII, else UTF-16BE in hex.
QByteArray PdfText(const QString& text)
{
  const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
  if (plain) {
    QByteArray out = "(";
    for (const QChar c : text) {
      if (c == u'(' || c == u')' || c == u'\\') out += '\\';
      out += char(c.unicode());
    }
    return out + ')';
  }
  QByteArray utf16 = "\xFE\xFF";
  for (const QChar c : text) {
    utf16 += char(c.unicode() >> 8);
    utf16 += char(c.unicode() & 0xFF);
  }
  return '<' + utf16.toHex().toUpper() + '>';
}

QByteArray Unparse(QPDFObjectHandle object) { return QByteArray::fromStdString(object.unparse()); }

// The dictionary's text with `key` set to `value`.
QByteArray WithKey(QPDFObjectHandle dictionary, const char* key, const QByteArray& value)
{
  QPDFObjectHandle copy = dictionary.shallowCopy();
  copy.removeKey(key);
  QByteArray text = Unparse(copy);
  text.truncate(text.lastIndexOf(">>"));
  return text + ' ' + key + ' ' + value + " >>";
}

// The array's items with one more reference at the end.
QByteArray Appended(QPDFObjectHandle array, int object)
{
  QByteArray text = "[";
  if (array.isArray())
    for (QPDFObjectHandle& item : array.getArrayAsVector()) text += Unparse(item) + ' ';
  return text + QByteArray::number(object) + " 0 R]";
}

struct TUpdateObject {
  int Number = 0;
  int Generation = 0;
  QByteArray Body;
};

struct TParsed {
  std::unique_ptr<QPDF> Pdf;
  QByteArray Bytes;
};

// Reads the document; a file that is not a plain, classic-xref file (an xref
// stream, or a damaged file qpdf had to rebuild) is rewritten first, so that
// the update appends to a cross-reference table.
int Parse(const QByteArray& input, const TPdfSignRequest& request, TParsed& out)
{
  const TSecret password(request.OpenPassword);
  auto open = [&](const QByteArray& bytes) {
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processMemoryFile("input", bytes.constData(), size_t(bytes.size()), password.Data());
    return pdf;
  };
  try {
    out.Bytes = input;
    out.Pdf = open(input);
    if (out.Pdf->isEncrypted()) return psCannotSign;
    const qint64 xref = LastXrefOffset(input);
    if (xref < 0 || !input.mid(xref, 4).startsWith("xref") || out.Pdf->anyWarnings()) {
      QPDFWriter writer(*out.Pdf);
      writer.setOutputMemory();
      writer.setObjectStreamMode(qpdf_o_disable);
      writer.write();
      const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
      out.Bytes = QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
      out.Pdf = open(out.Bytes);
    }
    out.Pdf->getRoot();
  } catch (const QPDFExc& error) {
    return error.getErrorCode() == qpdf_e_password ? psInputPassword : psInputUnreadable;
  } catch (const std::exception&) {
    return psInputUnreadable;
  }
  return psSigned;
}

QByteArray SignatureDictionary(const TPdfSignRequest& request)
{
  QByteArray text = "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 ";
  text += QByteArray(ByteRangeWidth - 4, ' ') + ']';
  text += " /Contents <" + QByteArray(SignatureBytes * 2, '0') + '>';
  text += " /M " + PdfText(QDateTime::currentDateTimeUtc().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'")));
  if (!request.Reason.isEmpty()) text += " /Reason " + PdfText(request.Reason);
  if (!request.Location.isEmpty()) text += " /Location " + PdfText(request.Location);
  if (!request.ContactInfo.isEmpty()) text += " /ContactInfo " + PdfText(request.ContactInfo);
  return text + " >>";
}

// The objects of the update: the signature value, its field on the first
// page, and the page (or its annotation list) and form that now name it.
int UpdateObjects(QPDF& pdf, const TPdfSignRequest& request, std::vector<TUpdateObject>& objects, int& size)
{
  QPDFObjectHandle trailer = pdf.getTrailer();
  QPDFObjectHandle root = pdf.getRoot();
  std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
  if (pages.empty() || !trailer.getKey("/Size").isInteger()) return psCannotSign;
  const int first = int(trailer.getKey("/Size").getIntValue());
  const int signature = first;
  const int widget = first + 1;
  size = first + 2;
  QPDFObjectHandle page = pages.front().getObjectHandle();
  objects.push_back({signature, 0, SignatureDictionary(request)});
  objects.push_back({widget, 0,
                     "<< /Type /Annot /Subtype /Widget /FT /Sig /F 132 /Rect [0 0 0 0] /T " +
                         PdfText(request.SignatureFieldName) + " /V " + QByteArray::number(signature) + " 0 R /P " +
                         QByteArray::number(page.getObjGen().getObj()) + ' ' +
                         QByteArray::number(page.getObjGen().getGen()) + " R >>"});
  auto rewrite = [&objects](QPDFObjectHandle object, const QByteArray& body) {
    objects.push_back({object.getObjGen().getObj(), object.getObjGen().getGen(), body});
  };
  QPDFObjectHandle annots = page.getKey("/Annots");
  if (annots.isIndirect()) rewrite(annots, Appended(annots, widget));
  else rewrite(page, WithKey(page, "/Annots", Appended(annots, widget)));
  QPDFObjectHandle form = root.getKey("/AcroForm");
  if (form.isDictionary()) {
    QPDFObjectHandle copy = form.shallowCopy();
    copy.removeKey("/SigFlags");
    const QByteArray body = WithKey(copy, "/Fields", Appended(form.getKey("/Fields"), widget)).chopped(2) + "/SigFlags 3 >>";
    if (form.isIndirect()) rewrite(form, body);
    else rewrite(root, WithKey(root, "/AcroForm", body));
  } else {
    const int formObject = size++;
    objects.push_back({formObject, 0, "<< /Fields [" + QByteArray::number(widget) + " 0 R] /SigFlags 3 >>"});
    rewrite(root, WithKey(root, "/AcroForm", QByteArray::number(formObject) + " 0 R"));
  }
  size = std::max<int>(size, first);
  return psSigned;
}

QByteArray Trailer(QPDF& pdf, int size, qint64 previous)
{
  QPDFObjectHandle trailer = pdf.getTrailer();
  QByteArray text = "trailer\n<< /Size " + QByteArray::number(size) + " /Root " + Unparse(trailer.getKey("/Root")) +
                    " /Prev " + QByteArray::number(previous);
  if (trailer.hasKey("/Info")) text += " /Info " + Unparse(trailer.getKey("/Info"));
  if (trailer.getKey("/ID").isArray()) text += " /ID " + Unparse(trailer.getKey("/ID"));
  return text + " >>\n";
}

int Sign(const TCertificate& certificate, QByteArray& pdf)
{
  const qsizetype contents = pdf.lastIndexOf("/Contents <") + 10;
  const qsizetype contentsEnd = contents + SignatureBytes * 2 + 2;
  const qsizetype range = pdf.lastIndexOf("/ByteRange [") + 11;
  QByteArray values = "[0 " + QByteArray::number(contents) + ' ' + QByteArray::number(contentsEnd) + ' ' +
                      QByteArray::number(pdf.size() - contentsEnd);
  values = values.leftJustified(ByteRangeWidth - 1, ' ') + ']';
  pdf.replace(range, ByteRangeWidth, values);
  const QByteArray covered = pdf.left(contents) + pdf.mid(contentsEnd);
  std::unique_ptr<BIO, decltype(&BIO_free)> data(BIO_new_mem_buf(covered.constData(), int(covered.size())), &BIO_free);
  std::unique_ptr<CMS_ContentInfo, decltype(&CMS_ContentInfo_free)> cms(
      CMS_sign(certificate.Cert, certificate.Key, certificate.Chain, data.get(), CMS_DETACHED | CMS_BINARY | CMS_NOSMIMECAP),
      &CMS_ContentInfo_free);
  if (!cms) {
    ERR_clear_error();
    return psCannotSign;
  }
  unsigned char* der = nullptr;
  const int length = i2d_CMS_ContentInfo(cms.get(), &der);
  if (length <= 0 || length > SignatureBytes) {
    OPENSSL_free(der);
    return psCannotSign;
  }
  const QByteArray hex = QByteArray(reinterpret_cast<const char*>(der), length).toHex().toUpper();
  OPENSSL_free(der);
  pdf.replace(contents + 1, hex.size(), hex);
  return psSigned;
}

} // namespace

int SignPdf(const TPdfSignRequest& request, QByteArray& signedPdf)
{
  signedPdf.clear();
  if (request.SignatureFieldName.trimmed().isEmpty()) return psEmptyFieldName;
  if (!QFileInfo(request.InputFileName).isFile()) return psInputNotFound;
  QFile input(request.InputFileName);
  if (!input.open(QIODevice::ReadOnly)) return psInputUnreadable;
  TCertificate certificate;
  if (const int loaded = LoadCertificate(request, certificate); loaded != psSigned) return loaded;
  TParsed parsed;
  if (const int read = Parse(input.readAll(), request, parsed); read != psSigned) return read;
  std::vector<TUpdateObject> objects;
  int size = 0;
  try {
    if (const int made = UpdateObjects(*parsed.Pdf, request, objects, size); made != psSigned) return made;
  } catch (const std::exception&) {
    return psInputUnreadable;
  }
  QByteArray pdf = parsed.Bytes;
  const qint64 previous = LastXrefOffset(pdf);
  if (!pdf.endsWith('\n')) pdf += '\n';
  std::map<int, std::pair<int, qint64>> offsets;  // object: generation, offset
  for (const TUpdateObject& object : objects) {
    offsets[object.Number] = {object.Generation, pdf.size()};
    pdf += QByteArray::number(object.Number) + ' ' + QByteArray::number(object.Generation) + " obj\n" + object.Body +
           "\nendobj\n";
  }
  const qint64 xref = pdf.size();
  pdf += "xref\n";
  for (const auto& [number, entry] : offsets) {
    pdf += QByteArray::number(number) + " 1\n";
    pdf += QByteArray::number(entry.second).rightJustified(10, '0') + ' ' +
           QByteArray::number(entry.first).rightJustified(5, '0') + " n \n";
  }
  pdf += Trailer(*parsed.Pdf, size, previous) + "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  if (const int signedResult = Sign(certificate, pdf); signedResult != psSigned) return signedResult;
  signedPdf = pdf;
  return psSigned;
}

} // namespace Platform
