#pragma once
// The local stand-in for the online backup service (backup_service.py): an
// HTTPS server on 127.0.0.1 that answers from a script and records the form
// fields it was sent, and the certificates it serves with, made by the test
// with the openssl command.
//
// One service runs per certificate kind, started on first use and shared by
// the tests of one run; each Script starts a new generation of answers and
// records. The service ends by itself when this process ends (its input pipe
// closes), after its bounded number of requests, or after its lifetime.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace BackupTest {

enum class TServiceCert { CaSigned, OtherHost, Expired, SelfSigned, CaSignedTls13Only, CaSignedTls12Only,
                          CaSignedTls11Only };

// A file of the test certificates ("ca.pem", "selfsigned.pem", ...), made
// once in the build folder.
QString CertificatePath(const char* name);

struct TRecordedRequest {
  QString Path;
  QString ContentType;
  std::vector<std::pair<QString, QString>> Fields;

  // The values of every field of the name, in order.
  QStringList Values(const QString& name) const;
  QStringList Names() const;
};

class TBackupService {
public:
  // The running service of the kind, started when needed.
  static TBackupService& Get(TServiceCert cert = TServiceCert::CaSigned);

  QByteArray Url() const;
  // Answers for the next requests, in order (after them: status 500); the
  // records start empty.
  void Script(const QJsonArray& answers);
  // The requests of the current script so far.
  std::vector<TRecordedRequest> Requests() const;
  // The streamed answers of the current script: waits (bounded) until as
  // many as expected are recorded.
  QJsonArray Streams(int expected) const;

private:
  TBackupService(TServiceCert cert);
  QJsonObject Records() const;

  QString FFolder;
  int FPort = 0;
  int FGeneration = 0;
};

// Answers of a script.
QJsonObject Framed(const QStringList& lines);
QJsonObject Fail(int code, const QString& text);
QJsonObject Raw(const QByteArray& body);
// The object with one more member.
QJsonObject With(QJsonObject answer, const char* name, const QJsonValue& value);

}  // namespace BackupTest
