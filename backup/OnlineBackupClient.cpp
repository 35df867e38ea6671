#include "backup/OnlineBackupClient.h"

#include "backup/BackupHooks.h"
#include "datacore/NetworkExceptions.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/NumberParsing.h"
#include "foundation/ScreenCursor.h"
#include "foundation/StrUtils.h"
#include "foundation/TextLookup.h"
#include "foundation/ZipStreams.h"
#include "platform/AnsiCodePage.h"
#include "platform/HttpsPost.h"
#include "platform/SecretText.h"
#include "platform/Textmorf.h"
#include "platform/ZipArchive.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace Onlinebackupclient {

using Network::EConnectError;
using Network::EInvalidResponse;
using Network::RaiseInvalidResponse;
using Network::TRequest;
using Network::TRequestItem;

namespace {

constexpr char ClientSection[] = "ONLINEBACKUPCLIENT";

// What the user reads of a failed connection: what went wrong in words,
// then the transfer's own technical text as a line of details.
QString ConnectionFailureText(Platform::THttpsFailure failure, const QString& technical)
{
  const char* key = "TransferFailed";
  switch (failure) {
  case Platform::THttpsFailure::Connect: key = "CannotConnect"; break;
  case Platform::THttpsFailure::CertificateUntrusted: key = "CertificateUntrusted"; break;
  case Platform::THttpsFailure::CertificateExpired: key = "CertificateExpired"; break;
  case Platform::THttpsFailure::CertificateOtherHost: key = "CertificateOtherHost"; break;
  case Platform::THttpsFailure::Transfer:
  case Platform::THttpsFailure::Other: break;
  }
  const QString text = TextLookup().GetText(ClientSection, key);
  if (text.isEmpty()) return technical;
  if (technical.isEmpty()) return text;
  return text + QStringLiteral("\n\n") + TextLookup().GetText(ClientSection, "Details") + u' ' + technical;
}

// The hourglass for the time of one exchange.
class TExchangeCursor {
public:
  TExchangeCursor() : FSaved(ScreenCursor()) { SetScreenCursor(Qt::WaitCursor); }
  ~TExchangeCursor() { SetScreenCursor(FSaved); }
  TExchangeCursor(const TExchangeCursor&) = delete;
  TExchangeCursor& operator=(const TExchangeCursor&) = delete;

private:
  Qt::CursorShape FSaved;
};

// Marks the time of a login, so that its own exchanges do not log in again.
class TLoginScope {
public:
  explicit TLoginScope(bool& flag) : FFlag(flag), FWas(flag) { FFlag = true; }
  ~TLoginScope() { FFlag = FWas; }
  TLoginScope(const TLoginScope&) = delete;
  TLoginScope& operator=(const TLoginScope&) = delete;

private:
  bool& FFlag;
  bool FWas;
};

// The lines of the answer, as views into it: CR LF, LF and CR end a line,
// and a break at the very end opens no further line. `crLfOnly` tells
// whether every line but a last unended one ends with CR LF.
QList<QByteArrayView> BodyLines(QByteArrayView body, bool& crLfOnly, const std::function<void()>& pace)
{
  crLfOnly = true;
  QList<QByteArrayView> lines;
  qsizetype start = 0;
  qsizetype i = 0;
  qsizetype paced = 0;
  while (i < body.size()) {
    if (i - paced >= (qsizetype(1) << 18)) {
      paced = i;
      pace();
    }
    const char c = body[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.append(body.sliced(start, i - start));
    const bool crLf = c == '\r' && i + 1 < body.size() && body[i + 1] == '\n';
    crLfOnly = crLfOnly && crLf;
    i += crLf ? 2 : 1;
    start = i;
  }
  if (start < body.size()) lines.append(body.sliced(start));
  return lines;
}

bool IsBlank(QByteArrayView line)
{
  return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// MD5 of the first `count` lines, each closed by CR LF, with the leading and
// trailing bytes of value 32 or below left out: the text the service hashed,
// fed to the hash piece by piece instead of being put together.
QByteArray BodyDigest(const QList<QByteArrayView>& lines, qsizetype count, const std::function<void()>& pace)
{
  const auto isText = [](char c) { return static_cast<unsigned char>(c) > 32; };
  constexpr qsizetype Piece = qsizetype(1) << 20;  // of one long line
  QCryptographicHash hash(QCryptographicHash::Md5);
  qsizetype first = 0;
  while (first < count && IsBlank(lines[first])) ++first;
  qsizetype last = count - 1;
  while (last > first && IsBlank(lines[last])) --last;
  if (first < count) {
    for (qsizetype i = first; i <= last; ++i) {
      if ((i & 0x3FFF) == 0x3FFF) pace();  // many short lines
      QByteArrayView line = lines[i];
      if (i == first) line = line.sliced(std::find_if(line.begin(), line.end(), isText) - line.begin());
      if (i == last) {
        qsizetype end = line.size();
        while (end > 0 && !isText(line[end - 1])) --end;
        line = line.first(end);
      }
      for (qsizetype at = 0; at < line.size(); at += Piece) {
        if (at > 0) pace();
        hash.addData(line.sliced(at, std::min(Piece, line.size() - at)));
      }
      if (i != last) hash.addData("\r\n");
    }
  }
  return hash.result().toHex();
}

// The form body of the lines: each line's bytes read as characters of the
// system's code page, split at its first "=", name and value written as the
// UTF-8 bytes of those characters in form encoding, the pairs joined by "&".
void AppendFormEncoded(QByteArray& body, QByteArrayView bytes)
{
  static constexpr char Hex[] = "0123456789ABCDEF";
  const QByteArray utf8 = Platform::AnsiToUnicode(bytes).toUtf8();
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        byte == '*' || byte == '-' || byte == '.' || byte == '_') {
      body += c;
    } else if (byte == ' ') {
      body += '+';
    } else {
      body += '%';
      body += Hex[byte >> 4];
      body += Hex[byte & 15];
    }
  }
}

// The bytes one value byte becomes in the body: the request writer's own
// post encoding (letters, digits, "_", ".", "-" and "~" kept, space as "+",
// the rest "%XX"), whose text the form encoding above then encodes once more.
struct TValueCodes {
  char Bytes[256][5];
  unsigned char Sizes[256];

  TValueCodes()
  {
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (int c = 0; c < 256; ++c) {
      char* out = Bytes[c];
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
          c == '-') {
        out[0] = char(c);
        Sizes[c] = 1;
      } else if (c == '~') {
        std::memcpy(out, "%7E", 3);
        Sizes[c] = 3;
      } else if (c == ' ') {
        std::memcpy(out, "%2B", 3);
        Sizes[c] = 3;
      } else {
        std::memcpy(out, "%25", 3);
        out[3] = Hex[c >> 4];
        out[4] = Hex[c & 15];
        Sizes[c] = 5;
      }
    }
  }
};

const TValueCodes& ValueCodes()
{
  static const TValueCodes codes;
  return codes;
}

// The value's bytes up to a zero byte, where the request writer stops.
QByteArrayView PostedValue(const QByteArray& utf8)
{
  const qsizetype zero = utf8.indexOf('\0');
  return QByteArrayView(utf8).first(zero < 0 ? utf8.size() : zero);
}

// The head of an item's line, "name=": split at its first "=" like a line.
QByteArray EncodedHead(const QByteArray& name)
{
  const QByteArray head = name + '=';
  const qsizetype equals = head.indexOf('=');
  QByteArray encoded;
  AppendFormEncoded(encoded, QByteArrayView(head).first(equals));
  encoded += '=';
  AppendFormEncoded(encoded, QByteArrayView(head).sliced(equals + 1));
  return encoded;
}

QByteArray FormBody(const QByteArrayList& lines)
{
  qsizetype size = 0;
  for (const QByteArray& line : lines) size += line.size() + 1;
  QByteArray body;
  body.reserve(size);
  for (const QByteArray& line : lines) {
    if (!body.isEmpty()) body += '&';
    const qsizetype equals = line.indexOf('=');
    AppendFormEncoded(body, QByteArrayView(line).first(equals < 0 ? line.size() : equals));
    body += '=';
    if (equals >= 0) AppendFormEncoded(body, QByteArrayView(line).sliced(equals + 1));
  }
  return body;
}

// Overwrites a value held only here (a password's bytes), then lets it go;
// one shared with the request is only let go.
void WipeOwn(QByteArray& bytes)
{
  if (!bytes.isEmpty() && !bytes.data_ptr()->isShared()) std::fill_n(bytes.data(), bytes.size(), '\0');
  bytes = QByteArray();
}

// The form body of the request, built once in bytes: each item's line
// "name=value" as the request writes it, the line form-encoded as above, the
// lines joined by "&". A request in form mode, the one that carries an
// archive, has its values' bytes go straight into the body, sized
// beforehand, with no text copy between; `pace` runs now and then while a
// large value is written.
QByteArray FormBody(const TRequest& request, const std::function<void()>& pace)
{
  if (request.GetRawMode()) {
    QByteArrayList lines;
    request.WriteLines(lines, -1);
    QByteArray body = FormBody(lines);
    for (QByteArray& line : lines) WipeOwn(line);
    return body;
  }
  const TValueCodes& codes = ValueCodes();
  constexpr qsizetype Stretch = qsizetype(1) << 18;
  QByteArrayList heads;
  QByteArrayList values;
  qsizetype size = request.GetCount() > 0 ? -1 : 0;
  for (int i = 0; i < request.GetCount(); ++i) {
    const TRequestItem* item = request.GetItem(i);
    heads.append(EncodedHead(item->GetName()));
    values.append(item->GetValueUTF8());
    size += heads.last().size() + 1;
    const QByteArrayView value = PostedValue(values.last());
    for (qsizetype at = 0; at < value.size(); at += Stretch) {
      if (at > 0 && pace) pace();
      for (const char c : value.sliced(at, std::min(Stretch, value.size() - at)))
        size += codes.Sizes[static_cast<unsigned char>(c)];
    }
  }
  QByteArray body(size, Qt::Uninitialized);
  char* out = body.data();
  try {
    for (qsizetype i = 0; i < heads.size(); ++i) {
      if (i > 0) *out++ = '&';
      out = std::copy(heads[i].cbegin(), heads[i].cend(), out);
      const QByteArrayView value = PostedValue(values[i]);
      for (qsizetype at = 0; at < value.size(); at += Stretch) {
        if (at > 0 && pace) pace();
        for (const char c : value.sliced(at, std::min(Stretch, value.size() - at))) {
          const auto byte = static_cast<unsigned char>(c);
          out = std::copy_n(codes.Bytes[byte], codes.Sizes[byte], out);
        }
      }
      WipeOwn(values[i]);
    }
  } catch (...) {
    // The progress event gave up: nothing of a password stays behind.
    for (QByteArray& value : values) WipeOwn(value);
    WipeOwn(body);
    throw;
  }
  return body;
}

// A value the service expects "prepared": its UTF-8 bytes taken one byte a
// character of the system's code page (the request writer then turns that
// text into UTF-8 once more).
QString PreparedValue(const QString& text)
{
  QByteArray utf8 = UnicodeToUTF8_2(text);
  QString prepared = Platform::AnsiToUnicode(utf8);
  Platform::WipeBytes(utf8);
  return prepared;
}

// The refusal text of a failure answer, or the standard one when it has none.
[[noreturn]] void RaiseRefusal(QByteArrayView text)
{
  const QString message = UTF8ToUnicode_2(text.toByteArray());
  if (message.trimmed().isEmpty()) RaiseInvalidResponse(QString());
  throw EInvalidResponse(message);
}

// Whether a failed post leaves no session to go on with: the service could
// not be reached, or it can no longer be trusted. A broken or refused
// transfer, a time-out or an error status leaves the session as it was.
bool EndsSession(Platform::THttpsFailure failure)
{
  switch (failure) {
  case Platform::THttpsFailure::Connect:
  case Platform::THttpsFailure::CertificateUntrusted:
  case Platform::THttpsFailure::CertificateExpired:
  case Platform::THttpsFailure::CertificateOtherHost: return true;
  case Platform::THttpsFailure::Transfer:
  case Platform::THttpsFailure::Other: return false;
  }
  return false;
}

}  // namespace

QString NoLoginText()
{
  const QString text = TextLookup().GetText(ClientSection, "NoLogin");
  const QString settingsFile = LiveSettingsFile();
  if (settingsFile.isEmpty()) return text;
  return text + QStringLiteral("\n\n") + LngTextWithArgs(ClientSection, "NoLoginWhere", {settingsFile});
}

TOnlineBackupClient::TOnlineBackupClient() : FMaxAnswerSize(Platform::MaxUnzippedSize)
{
  FRequest.SetRawMode(false);
}

TOnlineBackupClient::~TOnlineBackupClient() = default;

void TOnlineBackupClient::Exchange(QBuffer* answer, TRequest* request)
{
  Send(answer, request != nullptr ? *request : FRequest, !FInLogin);
}

void TOnlineBackupClient::Execute(QStringList& lines, TRequest* request)
{
  TNetworkClient::Execute(lines, request);
}

QByteArray TOnlineBackupClient::ExecuteText(TRequest* request)
{
  return TNetworkClient::ExecuteText(request);
}

QByteArray TOnlineBackupClient::Post(const QByteArray& formBody)
{
  Platform::THttpsPost post;
  post.SetCertificateFile(FCertificateFile);
  post.SetConnectTimeout(FConnectTimeout);
  post.SetReadTimeout(FReadTimeout);
  post.SetMaxAnswerSize(FMaxAnswerSize);
  if (FOnProgress) {
    post.SetOnProgress([this](Platform::THttpsWork work, qint64 bytes) {
      FLastProgress.start();
      FOnProgress(this, work == Platform::THttpsWork::Writing ? TWorkMode::Writing : TWorkMode::Reading, bytes);
    });
  }
  try {
    return post.Post(QString::fromLatin1(FUrl), formBody);
  } catch (const Platform::EHttpsAnswerTooLarge&) {
    RaiseInvalidResponse(QString());
  } catch (const Platform::EHttpsError& error) {
    if (EndsSession(error.Failure())) DropSession();
    throw EConnectError(ConnectionFailureText(error.Failure(), error.Message()));
  } catch (const Exception& error) {
    throw EConnectError(error.Message());
  } catch (const std::exception& error) {
    throw EConnectError(QString::fromUtf8(error.what()));
  }
}

void TOnlineBackupClient::Send(QBuffer* answer, TRequest& request, bool mayLogInAgain)
{
  if (!Platform::IsHttpsAddress(QString::fromLatin1(FUrl)))
    throw EConnectError(TextLookup().GetText(ClientSection, "NotHttps"));
  if (!FSessionId.isEmpty()) request.Add("PHPSESSID", Platform::AnsiToUnicode(FSessionId));

  // The hourglass until the answer is taken or refused; a new login shows
  // its prompt without it.
  std::optional<TExchangeCursor> cursor(std::in_place);
  // A long encoding, and the checks of a long answer, still show the
  // exchange alive.
  const auto pace = [this](TWorkMode mode) { Pace(mode); };
  QByteArray body;
  {
    QByteArray formBody;
    try {
      formBody = FormBody(request, [&pace] { pace(TWorkMode::Writing); });
    } catch (const Exception& error) {
      throw EConnectError(error.Message());
    }
    // The request may carry a password: its encoded form goes as soon as it
    // has been sent, whatever the outcome.
    struct TWipeAfter {
      QByteArray& Form;
      ~TWipeAfter() { Platform::WipeBytes(Form); }
    } wipe{formBody};
    body = Post(formBody);
  }
  pace(TWorkMode::Reading);

  if (body.size() > 3 && body.startsWith("PK\x03\x04")) {
    QBuffer packed(&body);
    packed.open(QIODevice::ReadWrite);
    try {
      UnzipStreamInPlace(&packed, FMaxAnswerSize);
    } catch (const Platform::EZipError&) {
      RaiseInvalidResponse(QString());
    }
  }

  bool crLfOnly = false;
  const auto paceReading = [&pace] { pace(TWorkMode::Reading); };
  QList<QByteArrayView> lines = BodyLines(body, crLfOnly, paceReading);
  pace(TWorkMode::Reading);
  if (lines.size() < 2 || std::all_of(lines.begin(), lines.end(), IsBlank)) RaiseInvalidResponse(QString());
  const qsizetype count = lines.size() - 1;
  pace(TWorkMode::Reading);
  if (BodyDigest(lines, count, paceReading) != lines.last().toByteArray().toLower()) RaiseInvalidResponse(QString());
  pace(TWorkMode::Reading);

  if (count == 3 && lines[0] == QByteArrayView("FAIL")) {
    ++FFailAnswers;
    FLastErrorCode = SafeStrToInt(Platform::AnsiToUnicode(lines[1]));
    if (FLastErrorCode != 1 && FLastErrorCode != 2) RaiseRefusal(lines[2]);
    // The session is gone, whatever comes of the new login: one new login
    // and one more sending, never more.
    DropSession();
    if (!mayLogInAgain) RaiseRefusal(lines[2]);
    cursor.reset();
    Login();
    Send(answer, request, false);
    return;
  }

  if (crLfOnly) {
    // The body lines as they came are already what the caller gets: into an
    // empty answer the body itself is handed over, not copied.
    const qsizetype length = lines.last().data() - body.constData();
    lines.clear();
    if (answer->pos() == 0 && answer->buffer().isEmpty()) {
      body.truncate(length);
      answer->buffer() = std::move(body);
      answer->seek(length);
    } else {
      answer->write(body.constData(), length);
    }
    return;
  }
  answer->buffer().reserve(answer->pos() + body.size() + count);
  for (qsizetype i = 0; i < count; ++i) {
    answer->write(lines[i].data(), lines[i].size());
    answer->write("\r\n", 2);
  }
}

void TOnlineBackupClient::Pace(TWorkMode mode)
{
  if (!FOnProgress) return;
  if (FLastProgress.isValid() && FLastProgress.elapsed() < 50) return;
  FLastProgress.start();
  try {
    FOnProgress(this, mode, 0);
  } catch (const Exception& error) {
    throw EConnectError(error.Message());
  } catch (const std::exception& error) {
    throw EConnectError(QString::fromUtf8(error.what()));
  }
}

void TOnlineBackupClient::Login()
{
  if (FLogin.trimmed().isEmpty()) throw ENoLogin(NoLoginText());
  TLoginScope scope(FInLogin);
  QStringList answer;
  TRequest first;
  first.Add("obckfld_action", QStringLiteral("1"));
  first.Add("obckfld_login", PreparedValue(FLogin));
  first.Add("obckfld_password", QString());
  first.Add("obckfld_clientver", PreparedValue(Platform::AnsiToUnicode(FClientVersion)));
  first.Add("obckfld_clientlang", QString::number(FClientLanguage));
  const std::uint64_t failsBefore = FFailAnswers;
  try {
    Execute(answer, &first);
  } catch (const EInvalidResponse&) {
    // Only the service's own "password needed" answer to this request asks
    // for the password; a code 3 left from an earlier answer does not.
    if (FFailAnswers == failsBefore || FLastErrorCode != 3) throw;
    QByteArray password;
    if (!AskPassword(password)) throw;
    PasswordLogin(answer, password);
  }
  ReadLoginAnswer(answer);
}

bool TOnlineBackupClient::AskPassword(QByteArray& password)
{
  const auto& prompt = BackupHooks().AskOnlineBackupPassword;
  if (!prompt) return false;
  const bool given = prompt(password);
  if (!given) Platform::WipeBytes(password);
  return given;
}

void TOnlineBackupClient::PasswordLogin(QStringList& answer, QByteArray& password)
{
  for (;;) {
    const std::uint64_t failsBefore = FFailAnswers;
    QString typed = Platform::AnsiToUnicode(password);
    QString prepared = PreparedValue(typed);
    Platform::WipeBytes(password);
    Platform::WipeText(typed);
    TRequest request;
    request.Add("obckfld_action", QStringLiteral("1"));
    request.Add("obckfld_login", PreparedValue(FLogin));
    request.Add("obckfld_clientver", PreparedValue(Platform::AnsiToUnicode(FClientVersion)));
    request.Add("obckfld_password", prepared);
    request.Add("obckfld_clientlang", QString::number(FClientLanguage));
    try {
      Execute(answer, &request);
      Platform::WipeText(prepared);
      return;
    } catch (const EInvalidResponse& error) {
      Platform::WipeText(prepared);
      if (FFailAnswers == failsBefore || FLastErrorCode != 3) throw;
      ErrorMsg(error.Message());
      if (!AskPassword(password)) throw ELoginCancelled(TextLookup().GetText(ClientSection, "LoginCancelled"));
    } catch (...) {
      Platform::WipeText(prepared);
      throw;
    }
  }
}

void TOnlineBackupClient::DropSession()
{
  FSessionId.clear();
  FInformationLink.clear();
  FUserMessage.clear();
  FHasPassword = false;
  FMaxFileCount = 0;
}

void TOnlineBackupClient::ReadLoginAnswer(const QStringList& lines)
{
  DropSession();
  for (const QString& line : lines) {
    const QString name = GetPairName(line);
    const QString value = GetPairValue(line);
    if (name == u"obckfld_sessionid") {
      FSessionId = Platform::UnicodeToAnsi(value);
    } else if (name == u"obckfld_haspassword") {
      FHasPassword = SafeStrToInt(value) != 0;
    } else if (name == u"obckfld_maxfilecount") {
      FMaxFileCount = SafeStrToInt(value);
    } else if (name == u"obckfld_informationlink") {
      FInformationLink = Platform::UnicodeToAnsi(value);
    } else if (name == u"obckfld_usermessage") {
      QByteArray message = Textmorf_Base64Decode_2(Platform::UnicodeToAnsi(value));
      const qsizetype zero = message.indexOf('\0');
      if (zero >= 0) message.truncate(zero);
      FUserMessage = message;
    }
  }
}

void TOnlineBackupClient::Logout()
{
  // Ended here whatever the service answers: one that does not hear the
  // logout ends the unused session itself.
  struct TDropAfter {
    TOnlineBackupClient& Client;
    ~TDropAfter() { Client.DropSession(); }
  } drop{*this};
  TRequest request;
  request.Add("obckfld_action", QStringLiteral("2"));
  QStringList answer;
  Execute(answer, &request);
}

void TOnlineBackupClient::CreatePassword(const QByteArray& password, const QByteArray& email)
{
  SetPassword("7", password, email);
}

void TOnlineBackupClient::ResetPassword(const QByteArray& password, const QByteArray& email)
{
  SetPassword("8", password, email);
}

void TOnlineBackupClient::SetPassword(const char* action, const QByteArray& password, const QByteArray& email)
{
  FRequest.Clear();
  QString typed = Platform::AnsiToUnicode(password);
  QString prepared = PreparedValue(typed);
  Platform::WipeText(typed);
  FRequest.Add("obckfld_action", QString::fromLatin1(action));
  FRequest.Add("obckfld_password", prepared);
  FRequest.Add("obckfld_email", PreparedValue(Platform::AnsiToUnicode(email)));
  // The current request stays until the next operation clears it: the
  // password in it does not.
  struct TWipeAfter {
    QString& Prepared;
    TRequest& Request;
    ~TWipeAfter()
    {
      Platform::WipeText(Prepared);
      Request.Clear();
    }
  } wipe{prepared, FRequest};
  QStringList answer;
  Execute(answer, nullptr);
  ReadLoginAnswer(answer);
}

TOnlineBackupClient& OnlineBackupClient()
{
  // Never freed: the client serves until the very end of the run.
  static TOnlineBackupClient* client = new TOnlineBackupClient();
  return *client;
}

}  // namespace Onlinebackupclient
