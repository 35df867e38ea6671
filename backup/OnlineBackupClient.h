#pragma once
// TOnlineBackupClient: the program's one client of the online backup
// service. A request is a list of named fields sent as one HTTPS form post;
// the answer is text lines closed by the MD5 digest of the body (possibly
// zipped), or the three lines "FAIL", a code and the service's UTF-8 text.
//
// The session: Login opens it (asking for the password through the prompt
// the window module installs when the service wants one), Logout closes it,
// and an answer with code 1 or 2 (session gone) makes the exchange log in
// once more and send the request once more; a second such answer, or one to
// the login's own request, is a failure. The session ends here, whatever the
// service says, on such an answer (so a new login that fails leaves the
// client logged out), on a logout that the service does not confirm, and on
// a post that cannot reach the service or can no longer trust it (no
// connection, a certificate refused). A service's refusal of one request, a
// malformed answer, a broken transfer, a time-out, an HTTP error status and
// an abort by the progress event leave the session as it was. The password
// is used for the one login request and then wiped; it is never written or
// logged.
//
// The connection (platform/HttpsPost.h) is strict: only https addresses,
// TLS 1.2 or later, chain and host name always verified against the system's
// certificate authorities or the configured PEM file, no redirect; every
// post has a connect and a read time-out and a cap on the answer, which also
// caps a zipped answer's content.
//
// Throws: Network::EConnectError when the exchange itself failed (carrying
// the failure's message, also what the progress event raised);
// Network::EInvalidResponse for a malformed answer, a digest mismatch, an
// answer past the cap, or the service's failure text; ELoginCancelled when
// the user gave up after a refused password; ENoLogin when no account is
// set. GUI thread only.
#include "platform/Exception.h"
#include "storage/DatabaseClient.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>

class QBuffer;

namespace Network {

// The HTTPS exchange with the online backup service failed.
class EConnectError : public Exception {
public:
  using Exception::Exception;
};

}  // namespace Network

namespace Onlinebackupclient {

// A request field whose value is already bytes (ASCII text such as Base64):
// it travels as those bytes, without a text copy of them in the request, so
// a large archive is held once. Its text value is empty.
class TBytesRequestItem : public Network::TRequestItem {
public:
  TBytesRequestItem(const QByteArray& name, const QByteArray& value) : TRequestItem(name, QString()), FBytes(value) {}
  QByteArray GetValueUTF8() const override { return FBytes; }

private:
  QByteArray FBytes;
};

// The user gave up entering the password after a refused one.
class ELoginCancelled : public Exception {
public:
  using Exception::Exception;
};

// A login was asked for while no account is set.
class ENoLogin : public Exception {
public:
  using Exception::Exception;
};

// The message of ENoLogin: no account is set, and where and how the user
// sets it (the section and keys of the company's settings file, named by
// its path as LiveSettingsFile gives it).
QString NoLoginText();

enum class TWorkMode { Reading, Writing };

// The progress event: the client, the work being done and its bytes so far.
// What it raises ends the exchange with EConnectError.
using TWorkEvent = std::function<void(TObject* sender, TWorkMode mode, std::int64_t count)>;

class TOnlineBackupClient : public Network::TNetworkClient {
public:
  static constexpr std::chrono::milliseconds DefaultReadTimeout{30000};
  static constexpr std::chrono::milliseconds DefaultConnectTimeout{15000};

  // Switches the current request to form-encoding mode.
  TOnlineBackupClient();
  ~TOnlineBackupClient() override;

  // Sends the request (the current one when null) and writes the answer's
  // body lines, each closed by CR LF, into the stream at its position.
  void Exchange(QBuffer* answer, Network::TRequest* request) override;
  void Execute(QStringList& lines, Network::TRequest* request) override;
  QByteArray ExecuteText(Network::TRequest* request) override;
  // Takes the session identifier and the account values from a login answer.
  virtual void ReadLoginAnswer(const QStringList& lines);
  // Forgets the session and the account values here, asking the service
  // nothing (a connect that failed after its login).
  void DropSession();
  virtual void Login();
  // Asks the service to close the session and forgets it here whatever the
  // answer; what the exchange raised still passes on.
  virtual void Logout();
  // Set the account's first password, or change it; the answer is a login
  // answer. Both texts are 8-bit (the system's code page).
  virtual void CreatePassword(const QByteArray& password, const QByteArray& email);
  virtual void ResetPassword(const QByteArray& password, const QByteArray& email);

  std::int32_t GetLastError() const { return FLastErrorCode; }
  const QByteArray& GetUrl() const { return FUrl; }
  void SetUrl(const QByteArray& value) { FUrl = value; }
  const QByteArray& GetSessionId() const { return FSessionId; }
  bool IsLoggedIn() const { return !FSessionId.isEmpty(); }
  const QByteArray& GetClientVersion() const { return FClientVersion; }
  void SetClientVersion(const QByteArray& value) { FClientVersion = value; }
  const QString& GetLogin() const { return FLogin; }
  void SetLogin(const QString& value) { FLogin = value; }
  const QByteArray& GetInformationLink() const { return FInformationLink; }
  const TWorkEvent& GetOnProgress() const { return FOnProgress; }
  void SetOnProgress(TWorkEvent handler) { FOnProgress = std::move(handler); }
  // Runs the progress event with 0 bytes when it last ran 50 ms ago or
  // more (the transfer's own reports count): keeps the caller's window alive
  // during long work around an exchange (encoding, checking, decoding).
  // What the event raises comes out as EConnectError.
  void Pace(TWorkMode mode);
  std::int32_t GetClientLanguage() const { return FClientLanguage; }
  void SetClientLanguage(std::int32_t value) { FClientLanguage = value; }
  bool GetHasPassword() const { return FHasPassword; }
  std::int32_t GetMaxFileCount() const { return FMaxFileCount; }
  const QByteArray& GetUserMessage() const { return FUserMessage; }

  // The connection: a PEM file whose certificates replace the system's
  // certificate authorities (empty: the system's), the time-outs and the
  // largest answer taken (also the largest unpacked content of a zipped one).
  const QString& GetCertificateFile() const { return FCertificateFile; }
  void SetCertificateFile(const QString& path) { FCertificateFile = path; }
  void SetReadTimeout(std::chrono::milliseconds timeout) { FReadTimeout = timeout; }
  void SetConnectTimeout(std::chrono::milliseconds timeout) { FConnectTimeout = timeout; }
  void SetMaxAnswerSize(qint64 bytes) { FMaxAnswerSize = bytes; }

private:
  void Send(QBuffer* answer, Network::TRequest& request, bool mayLogInAgain);
  QByteArray Post(const QByteArray& formBody);
  bool AskPassword(QByteArray& password);
  void PasswordLogin(QStringList& answer, QByteArray& password);
  void SetPassword(const char* action, const QByteArray& password, const QByteArray& email);

  // FLastError is the base's FLastErrorCode.
  QByteArray FUrl;
  QByteArray FSessionId;
  QByteArray FClientVersion;
  QString FLogin;
  QByteArray FInformationLink;
  TWorkEvent FOnProgress;
  QElapsedTimer FLastProgress;  // when the progress event last ran
  std::int32_t FClientLanguage = -1;
  bool FHasPassword = false;
  std::int32_t FMaxFileCount = 0;
  QByteArray FUserMessage;

  QString FCertificateFile;
  std::chrono::milliseconds FReadTimeout = DefaultReadTimeout;
  std::chrono::milliseconds FConnectTimeout = DefaultConnectTimeout;
  qint64 FMaxAnswerSize;
  bool FInLogin = false;          // a login's own request is never followed by another login
  std::uint64_t FFailAnswers = 0; // "FAIL" answers so far: tells a fresh code 3 from an old one
};

// The process-wide client, made on the first call and never freed.
TOnlineBackupClient& OnlineBackupClient();

}  // namespace Onlinebackupclient
