#pragma once
// THttpsPost: one HTTPS form post and its answer body, over libcurl
// (synchronous, on the calling thread; the transfer is driven in short waits
// so that the calling thread gets control back every few milliseconds, also
// while the server has not answered yet).
//
// The connection is strict and none of it can be switched off: TLS 1.2 or
// later, the peer's certificate chain and host name always verified, against
// the system's certificate authorities or, when a PEM file is named, against
// that file's certificates only. Only https addresses are posted to; no
// redirect is followed, no proxy is used (not even one named in the
// environment), no cookie is kept and no connection outlives the post.
//
// Limits: a connect time-out, a read time-out (a wait for data longer than
// it ends the post) and a cap on the answer body, checked against the
// announced length before anything is received and again while it arrives,
// so an answer past the cap is never held whole.
//
// The progress handler runs on the calling thread during the post, every
// ProgressInterval or a little later, also while nothing moves; whatever it raises ends the post, and
// Post raises it again once the transfer is torn down.
//
// Throws: EHttpsError for every failure of the transfer (address, connection,
// TLS, time-out, a cut answer, an HTTP status other than 2xx), carrying a
// technical message that says what failed and the kind of the failure, by
// which a window words it for the user; EHttpsAnswerTooLarge for an answer
// past the cap; what the progress handler raised.
#include "platform/Exception.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace Platform {

// What kind of failure ended a post.
enum class THttpsFailure {
  // No connection was made: refused, no route, unknown host, connect time-out.
  Connect,
  // The server's certificate is not signed by a trusted authority
  // (self-signed among them) or could not be checked.
  CertificateUntrusted,
  // The server's certificate has expired or is not valid yet.
  CertificateExpired,
  // The server's certificate names another server.
  CertificateOtherHost,
  // The connection broke or stalled, the answer was cut, or the server
  // answered with an HTTP error status.
  Transfer,
  // Anything else (the client could not start, not an https address).
  Other,
};

class EHttpsError : public Exception {
public:
  explicit EHttpsError(const QString& message, THttpsFailure failure = THttpsFailure::Other)
    : Exception(message), FFailure(failure)
  {
  }
  THttpsFailure Failure() const noexcept { return FFailure; }

private:
  THttpsFailure FFailure;
};

// The answer body was longer than the cap.
class EHttpsAnswerTooLarge : public EHttpsError {
public:
  explicit EHttpsAnswerTooLarge(const QString& message) : EHttpsError(message, THttpsFailure::Transfer) {}
};

// What a post is doing when the progress handler is called.
enum class THttpsWork { Writing, Reading };

// Called with the work and the bytes of it done so far.
using THttpsProgress = std::function<void(THttpsWork work, qint64 bytes)>;

class THttpsPost {
public:
  static constexpr std::chrono::milliseconds ProgressInterval{50};

  THttpsPost();
  ~THttpsPost();
  THttpsPost(const THttpsPost&) = delete;
  THttpsPost& operator=(const THttpsPost&) = delete;

  // A PEM file whose certificates are the only trust anchors; empty: the
  // system's certificate authorities.
  void SetCertificateFile(const QString& path);
  void SetConnectTimeout(std::chrono::milliseconds timeout);
  void SetReadTimeout(std::chrono::milliseconds timeout);
  void SetMaxAnswerSize(qint64 bytes);
  void SetOnProgress(THttpsProgress handler);

  // Posts the body (already form-encoded) to the address with the content
  // type "application/x-www-form-urlencoded" and returns the answer body.
  QByteArray Post(const QString& url, QByteArrayView formBody);

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// Whether the address is one Post accepts: an absolute https URL with a host.
bool IsHttpsAddress(const QString& url);

}  // namespace Platform
