#include "platform/HttpsPost.h"

#include "platform/ZipArchive.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>

namespace Platform {

namespace {

using TClock = std::chrono::steady_clock;

void InitCurlOnce()
{
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What one post keeps while curl runs its callbacks. Nothing may be thrown
// through curl: the callbacks note what happened and make curl stop.
struct TTransfer {
  QByteArray Answer;
  qint64 MaxAnswerSize = 0;
  bool TooLarge = false;
  QByteArray StatusLine;

  const THttpsProgress* OnProgress = nullptr;
  TClock::time_point LastProgress;
  std::exception_ptr HandlerError;

  std::chrono::milliseconds ReadTimeout{0};
  curl_off_t LastReceived = 0;
  curl_off_t LastSent = 0;
  TClock::time_point LastActivity;
  bool TimedOut = false;

  bool Admit(qint64 more)
  {
    if (qint64(Answer.size()) + more <= MaxAnswerSize) return true;
    TooLarge = true;
    return false;
  }
};

size_t WriteAnswer(char* data, size_t size, size_t count, void* user)
{
  auto& transfer = *static_cast<TTransfer*>(user);
  const size_t bytes = size * count;
  if (!transfer.Admit(qint64(bytes))) return 0;
  try {
    transfer.Answer.append(data, qsizetype(bytes));
  } catch (...) {
    transfer.TooLarge = true;
    return 0;
  }
  return bytes;
}

// The status line of the last answer head, and the announced body length:
// one past the cap stops the post before the body comes; one within it is
// reserved at once, so the body is not copied as it grows.
size_t ReadHeader(char* data, size_t size, size_t count, void* user)
{
  auto& transfer = *static_cast<TTransfer*>(user);
  const size_t bytes = size * count;
  const QByteArray line = QByteArray(data, qsizetype(bytes)).trimmed();
  if (line.startsWith("HTTP/")) {
    transfer.StatusLine = line;
  } else if (line.toLower().startsWith("content-length:")) {
    bool ok = false;
    const qint64 length = line.mid(15).trimmed().toLongLong(&ok);
    if (ok && length > 0) {
      if (!transfer.Admit(length)) return 0;
      transfer.Answer.reserve(qsizetype(length));
    }
  }
  return bytes;
}

// Runs between two waits of the transfer loop: notes activity, ends a
// transfer that has been idle past the read time-out, and calls the progress
// handler, at most every ProgressInterval. False ends the transfer.
bool Pace(TTransfer& transfer, curl_off_t received, curl_off_t toSend, curl_off_t sent)
{
  const TClock::time_point now = TClock::now();
  if (received != transfer.LastReceived || sent != transfer.LastSent) {
    transfer.LastReceived = received;
    transfer.LastSent = sent;
    transfer.LastActivity = now;
  } else if (now - transfer.LastActivity > transfer.ReadTimeout) {
    transfer.TimedOut = true;
    return false;
  }
  if (transfer.OnProgress == nullptr || !*transfer.OnProgress) return true;
  if (now - transfer.LastProgress < THttpsPost::ProgressInterval) return true;
  transfer.LastProgress = now;
  try {
    const bool writing = received == 0 && sent < toSend;
    (*transfer.OnProgress)(writing ? THttpsWork::Writing : THttpsWork::Reading, writing ? sent : received);
  } catch (...) {
    transfer.HandlerError = std::current_exception();
    return false;
  }
  return true;
}

struct TEasy {
  CURL* Handle = curl_easy_init();
  curl_slist* Headers = nullptr;
  ~TEasy()
  {
    curl_slist_free_all(Headers);
    if (Handle != nullptr) curl_easy_cleanup(Handle);
  }
};

// The one transfer of a post, driven by hand: it never blocks for longer
// than one wait, so the progress handler and the read time-out get their
// turn every PollInterval, also while the service is still thinking.
struct TMulti {
  CURLM* Handle = curl_multi_init();
  CURL* Easy = nullptr;
  ~TMulti()
  {
    if (Handle == nullptr) return;
    if (Easy != nullptr) curl_multi_remove_handle(Handle, Easy);
    curl_multi_cleanup(Handle);
  }
};

constexpr int PollInterval = 10;  // ms, a fifth of the progress interval

QString CurlMessage(CURLcode code, const char* detail)
{
  const char* text = (detail != nullptr && detail[0] != '\0') ? detail : curl_easy_strerror(code);
  return QString::fromUtf8(text).trimmed();
}

// The kind of a failed transfer, from curl's code and the result of the
// certificate check. curl checks the host name itself before it reads the
// chain's result: a peer refused for its name leaves the result at curl's
// "not checked" (1); one refused for its chain has the chain's reason.
THttpsFailure FailureOf(CURLcode code, long verifyResult)
{
  switch (code) {
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY:
  case CURLE_COULDNT_CONNECT:
    return THttpsFailure::Connect;
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CACERT_BADFILE:
  case CURLE_SSL_ISSUER_ERROR:
    switch (verifyResult) {
    case 1:  // X509_V_ERR_UNSPECIFIED: curl's start value, the chain never read
      return code == CURLE_PEER_FAILED_VERIFICATION ? THttpsFailure::CertificateOtherHost
                                                    : THttpsFailure::CertificateUntrusted;
    case 9:   // X509_V_ERR_CERT_NOT_YET_VALID
    case 10:  // X509_V_ERR_CERT_HAS_EXPIRED
      return THttpsFailure::CertificateExpired;
    case 62:  // X509_V_ERR_HOSTNAME_MISMATCH
      return THttpsFailure::CertificateOtherHost;
    default:
      return THttpsFailure::CertificateUntrusted;
    }
  default:
    return THttpsFailure::Transfer;
  }
}

}  // namespace

struct THttpsPost::TImpl {
  QString CertificateFile;
  std::chrono::milliseconds ConnectTimeout{15000};
  std::chrono::milliseconds ReadTimeout{30000};
  qint64 MaxAnswerSize = MaxUnzippedSize;
  THttpsProgress OnProgress;
};

THttpsPost::THttpsPost() : FImpl(std::make_unique<TImpl>()) {}

THttpsPost::~THttpsPost() = default;

void THttpsPost::SetCertificateFile(const QString& path)
{
  FImpl->CertificateFile = path;
}

void THttpsPost::SetConnectTimeout(std::chrono::milliseconds timeout)
{
  FImpl->ConnectTimeout = std::max(timeout, std::chrono::milliseconds(1));
}

void THttpsPost::SetReadTimeout(std::chrono::milliseconds timeout)
{
  FImpl->ReadTimeout = std::max(timeout, std::chrono::milliseconds(1));
}

void THttpsPost::SetMaxAnswerSize(qint64 bytes)
{
  FImpl->MaxAnswerSize = std::max<qint64>(bytes, 0);
}

void THttpsPost::SetOnProgress(THttpsProgress handler)
{
  FImpl->OnProgress = std::move(handler);
}

bool IsHttpsAddress(const QString& url)
{
  const QUrl parsed(url, QUrl::StrictMode);
  return parsed.isValid() && parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
         !parsed.host().isEmpty();
}

QByteArray THttpsPost::Post(const QString& url, QByteArrayView formBody)
{
  if (!IsHttpsAddress(url)) throw EHttpsError(QStringLiteral("Not an https address: %1").arg(url));
  InitCurlOnce();
  TEasy easy;
  if (easy.Handle == nullptr) throw EHttpsError(QStringLiteral("The HTTPS client could not be started."));
  CURL* curl = easy.Handle;

  TTransfer transfer;
  transfer.MaxAnswerSize = FImpl->MaxAnswerSize;
  transfer.OnProgress = &FImpl->OnProgress;
  transfer.ReadTimeout = FImpl->ReadTimeout;
  transfer.LastProgress = transfer.LastActivity = TClock::now();

  char error[CURL_ERROR_SIZE] = {};
  const QByteArray address = url.toUtf8();
  const QByteArray anchors = QFile::encodeName(FImpl->CertificateFile);
  easy.Headers = curl_slist_append(easy.Headers, "Content-Type: application/x-www-form-urlencoded");
  easy.Headers = curl_slist_append(easy.Headers, "Expect:");
  // Whole seconds for curl's own stall check; the progress callback holds the
  // exact limit whenever it runs.
  const long stallSeconds = long((FImpl->ReadTimeout.count() + 999) / 1000);

  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_URL, address.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!FImpl->CertificateFile.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_CAINFO, anchors.constData());
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(FImpl->ConnectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(FImpl->MaxAnswerSize));
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, formBody.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(formBody.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, easy.Headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteAnswer);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &ReadHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);

  TMulti multi;
  if (multi.Handle == nullptr || curl_multi_add_handle(multi.Handle, curl) != CURLM_OK)
    throw EHttpsError(QStringLiteral("The HTTPS client could not be started."));
  multi.Easy = curl;
  CURLcode code = CURLE_OK;
  QString multiError;
  for (;;) {
    int running = 0;
    CURLMcode step = curl_multi_perform(multi.Handle, &running);
    if (step == CURLM_OK && running == 0) {
      int left = 0;
      while (const CURLMsg* message = curl_multi_info_read(multi.Handle, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl) code = message->data.result;
      break;
    }
    curl_off_t sent = 0;
    curl_off_t received = 0;
    curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &sent);
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &received);
    if (step == CURLM_OK && !Pace(transfer, received, curl_off_t(formBody.size()), sent)) break;
    if (step == CURLM_OK) step = curl_multi_poll(multi.Handle, nullptr, 0, PollInterval, nullptr);
    if (step != CURLM_OK) {
      multiError = QString::fromUtf8(curl_multi_strerror(step));
      break;
    }
  }
  if (transfer.HandlerError) std::rethrow_exception(transfer.HandlerError);
  if (transfer.TooLarge || code == CURLE_FILESIZE_EXCEEDED)
    throw EHttpsAnswerTooLarge(QStringLiteral("The answer is larger than %1 bytes.").arg(FImpl->MaxAnswerSize));
  if (transfer.TimedOut)
    throw EHttpsError(QStringLiteral("No data arrived for %1 ms.").arg(FImpl->ReadTimeout.count()),
                      THttpsFailure::Transfer);
  if (!multiError.isEmpty()) throw EHttpsError(multiError);
  if (code != CURLE_OK) {
    long verifyResult = 0;
    curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
    // A connect time-out is no answer from a server that was never reached.
    curl_off_t connected = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
    const THttpsFailure failure =
        code == CURLE_OPERATION_TIMEDOUT && connected == 0 ? THttpsFailure::Connect : FailureOf(code, verifyResult);
    throw EHttpsError(CurlMessage(code, error), failure);
  }

  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    const QString line = QString::fromLatin1(transfer.StatusLine);
    throw EHttpsError(line.isEmpty() ? QStringLiteral("HTTP status %1").arg(status) : line, THttpsFailure::Transfer);
  }
  return std::move(transfer.Answer);
}

}  // namespace Platform
