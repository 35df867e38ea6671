/*
 * Runs a Python HTTPS service as a child process, one for each certificate kind, and exchanges
 * data with it through two files in a temporary folder. Script writes the answers to script.json
 * under a raised generation number; the service reports what it received in record.json. Requests
 * and Streams read that report through Records, which ignores it unless its generation is the
 * current one. The port arrives as the first line of the child's output, so the constructor waits
 * for it before Url can be formed. A child that does not start raises std::runtime_error.
 */
#include "tests/backup/BackupService.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <map>
#include <memory>
#include <stdexcept>

namespace BackupTest {

namespace {

const QString ServicePath = QStringLiteral(ZK_BACKUP_SERVICE);
const QString Python = QStringLiteral(ZK_PYTHON3);

[[noreturn]] void Abort(const QString& what)
{
  throw std::runtime_error(what.toStdString());
}

// The certificates live beside the test executable and are made again when
// missing or close to the end of their 30 days.
QString CertificateFolder()
{
  // Runs once in a process; if it throws, the static stays unset and the next call tries again.
  static const QString folder = [] {
    const QString target = QDir::current().absoluteFilePath(QStringLiteral("backup-test-certs"));
    // Test processes started in the same folder share these certificates. The lock, held until the
    // lambda returns, keeps one from deleting the folder while another makes it.
    QLockFile lock(target + QStringLiteral(".lock"));
    lock.lock();
    const QFileInfo ca(target + QStringLiteral("/ca.pem"));
    // Renewing at 20 days leaves a certificate that is accepted here about ten of its 30 days.
    const bool fresh = ca.exists() && QFileInfo::exists(target + QStringLiteral("/selfsigned.pem")) &&
                       ca.lastModified().daysTo(QDateTime::currentDateTime()) < 20;
    if (!fresh) {
      // Made under another name and renamed when complete, so an interrupted run leaves no
      // half-filled target. Both folders are removed first because leftovers would be in the way
      // of the making and the rename.
      const QString made = target + QStringLiteral(".new");
      QDir(made).removeRecursively();
      QDir(target).removeRecursively();
      QProcess openssl;
      openssl.start(Python, {ServicePath, QStringLiteral("certs"), made});
      if (!openssl.waitForFinished(120000) || openssl.exitCode() != 0)
        Abort(QStringLiteral("the test certificates could not be made: ") +
             QString::fromLocal8Bit(openssl.readAllStandardError()));
      if (!QDir().rename(made, target)) Abort(QStringLiteral("the test certificates could not be kept"));
    }
    return target;
  }();
  return folder;
}

}  // namespace

QString CertificatePath(const char* name)
{
  return CertificateFolder() + u'/' + QLatin1String(name);
}

QStringList TRecordedRequest::Values(const QString& name) const
{
  QStringList values;
  for (const auto& [field, value] : Fields)
    if (field == name) values.append(value);
  return values;
}

QStringList TRecordedRequest::Names() const
{
  QStringList names;
  for (const auto& field : Fields) names.append(field.first);
  return names;
}

TBackupService& TBackupService::Get(TServiceCert cert)
{
  // Never freed: each service ends with the process (its input closes).
  static std::map<TServiceCert, TBackupService*> services;
  // A new kind gets a null entry. It is filled once the constructor has succeeded, so a failed
  // start is tried again at the next call.
  TBackupService*& service = services[cert];
  if (service == nullptr) service = new TBackupService(cert);
  return *service;
}

TBackupService::TBackupService(TServiceCert cert)
{
  auto* folder = new QTemporaryDir();  // kept while the service runs
  FFolder = folder->path();
  Script({});
  const char* name = "server";
  if (cert == TServiceCert::OtherHost) name = "otherhost";
  if (cert == TServiceCert::Expired) name = "expired";
  if (cert == TServiceCert::SelfSigned) name = "selfsigned";
  QStringList arguments{ServicePath,
                        QStringLiteral("serve"),
                        QStringLiteral("--cert"),
                        CertificatePath(name) + QStringLiteral(".pem"),
                        QStringLiteral("--key"),
                        CertificatePath(name) + QStringLiteral(".key"),
                        QStringLiteral("--script"),
                        FFolder + QStringLiteral("/script.json"),
                        QStringLiteral("--record"),
                        FFolder + QStringLiteral("/record.json")};
  if (cert == TServiceCert::CaSignedTls13Only) arguments.append(QStringLiteral("--tls13"));
  if (cert == TServiceCert::CaSignedTls12Only) arguments.append(QStringLiteral("--tls12"));
  if (cert == TServiceCert::CaSignedTls11Only) arguments.append(QStringLiteral("--tls11"));
  auto* process = new QProcess();
  process->start(Python, arguments);
  QDeadlineTimer deadline(60000);
  // Ends on a full line, after 60 seconds or when the child has exited. In the last two cases
  // readLine may give nothing; toInt then yields 0 and the port check reports the child's error
  // output.
  while (!process->canReadLine() && !deadline.hasExpired() && process->state() != QProcess::NotRunning)
    process->waitForReadyRead(200);
  FPort = process->readLine().trimmed().toInt();
  if (FPort <= 0)
    Abort(QStringLiteral("the backup test service did not start: ") +
         QString::fromLocal8Bit(process->readAllStandardError()));
}

QByteArray TBackupService::Url() const
{
  return "https://127.0.0.1:" + QByteArray::number(FPort) + "/programs/onlinebackup/server.php";
}

void TBackupService::Script(const QJsonArray& answers)
{
  ++FGeneration;
  // QSaveFile puts the new file in place at commit, so the service cannot read a half-written
  // script.
  QSaveFile file(FFolder + QStringLiteral("/script.json"));
  file.open(QIODevice::WriteOnly);
  file.write(QJsonDocument(QJsonObject{{"generation", FGeneration}, {"answers", answers}}).toJson());
  if (!file.commit()) Abort(QStringLiteral("the service's script could not be written"));
}

QJsonObject TBackupService::Records() const
{
  // A missing file, unreadable JSON and the report of an earlier script each give an empty object.
  // The generation is at least 1 after construction, so the 0 read from an empty object does not
  // match.
  QFile file(FFolder + QStringLiteral("/record.json"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QJsonObject records = QJsonDocument::fromJson(file.readAll()).object();
  if (records.value("generation").toInt() != FGeneration) return {};
  return records;
}

std::vector<TRecordedRequest> TBackupService::Requests() const
{
  std::vector<TRecordedRequest> requests;
  for (const QJsonValue& value : Records().value("requests").toArray()) {
    const QJsonObject object = value.toObject();
    TRecordedRequest request;
    request.Path = object.value("path").toString();
    request.ContentType = object.value("contentType").toString();
    for (const QJsonValue& field : object.value("fields").toArray())
      request.Fields.emplace_back(field.toArray().at(0).toString(), field.toArray().at(1).toString());
    requests.push_back(std::move(request));
  }
  return requests;
}

QJsonArray TBackupService::Streams(int expected) const
{
  // The service notes a stream once its last write returned, which may be
  // after the client gave up on it.
  QDeadlineTimer deadline(20000);
  QJsonArray streams = Records().value("streams").toArray();
  while (streams.size() < expected && !deadline.hasExpired()) {
    QThread::msleep(20);
    streams = Records().value("streams").toArray();
  }
  // May be shorter than expected when the 20 seconds ran out; the caller has to check the size.
  return streams;
}

QJsonObject Framed(const QStringList& lines)
{
  return QJsonObject{{"lines", QJsonArray::fromStringList(lines)}};
}

QJsonObject Fail(int code, const QString& text)
{
  return Framed({QStringLiteral("FAIL"), QString::number(code), text});
}

// Base64 lets any bytes through the JSON file unchanged, so a test can send an answer with broken
// framing.
QJsonObject Raw(const QByteArray& body)
{
  return QJsonObject{{"raw", QString::fromLatin1(body.toBase64())}};
}

QJsonObject With(QJsonObject answer, const char* name, const QJsonValue& value)
{
  answer.insert(QLatin1String(name), value);
  return answer;
}

}  // namespace BackupTest
