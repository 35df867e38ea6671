/*
 * Turns the lines of one request into one framed answer. Process loads them into FParams, sets
 * FAnswer and lets Dispatch choose a handler by action code; the handler reads FParams and answers
 * through the Write methods, which meet in WriteResponse and WriteRaw. A store error thrown by a
 * handler returns to Process, which answers with its code and text. A handler must therefore
 * finish whatever can throw before it writes, or the stream would hold two answers.
 */
#include "storage/DBServerCore.h"

#include "foundation/StrUtils.h"
#include "foundation/GuiTalvero.h"
#include "storage/ProtocolKeys.h"
#include "storage/StorageErrors.h"
#include "storage/internal/TextLines.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringList>

#include <iterator>

namespace Network {

namespace {

// Language keys of section "DBSERVER" by error code; code 26 has none.
constexpr const char* ErrorKeys[] = {
    nullptr,
    "ERROR_USER_NOT_LOGGED",
    "ERROR_SESSION_EXPIRED",
    "ERROR_AUTH_FAILED",
    "ERROR_DBSERVER_DOWN",
    "ERROR_DBQUERY_FAILED",
    "ERROR_OBJECT_IN_USE",
    "ERROR_INVALID_REQUEST",
    "ERROR_ALREADY_LOGGED",
    "ERROR_NO_PRIVILEGES",
    "ERROR_EMPTY_QUERY_RESULT",
    "ERROR_UNKNOWN_COLUMN_IN_QUERY",
    "ERROR_UNKNOWN_OBJECT_TYPE",
    "ERROR_UNKNOWN_ACTION_TYPE",
    "ERROR_OBJECT_DOESNT_EXIST",
    "ERROR_OPERATION_FORBIDDEN",
    "ERROR_INCOMPATIBLE_CLIENT",
    "ERROR_UNDERPRIVILEGED_LOGIN",
    "ERROR_LOGIN_ALREADY_EXISTS",
    "ERROR_USER_SELF_DELETION",
    "ERROR_USER_SELF_REVOCATION",
    "ERROR_USER_SELF_DEACTIVATION",
    "ERROR_QUERY_DOESNT_EXIST",
    "ERROR_DUPLICATED_OBJECT",
    "ERROR_CSV_LACKS_REQUIRED_COLUMNS",
    "ERROR_CSV_INVALID_COLUMN_COUNT",
    nullptr,
    "ERROR_CSV_TO_MANY_IMPORT_LINES",
    "ERROR_INVALID_QUERY_PARAMS",
    "ERROR_USER_PASSWORD_EXPIRED",
    "ERROR_MISFORMATTED_USER_PASSWORD",
    "ERROR_NEW_PASSWORD_SAME_AS_PREVIOUS",
    "ERROR_USER_DOES_NOT_EXIST",
    "ERROR_EMAIL_SENDING_FAILED",
    "ERROR_OPERATION_NOT_SUPPORTED",
    "ERROR_INVALID_REQUEST_PARAM",
    "ERROR_GENERAL_CATASTROPHICAL_ERROR",
    "ERROR_UNINITIALIZED_ACCESS_RIGHTS",
    "ERROR_SIGNATURE_ALREADY_EXISTS",
    "ERROR_SESSION_DOES_NOT_EXIST",
    "ERROR_SELF_ADMIN_LOGOUT",
    "ERROR_USER_PASSWORD_DIFFER",
    "ERROR_USER_PASSWORD_EMPTY",
    "ERROR_USER_LOGIN_EMPTY",
    "ERROR_MISFORMATTED_USER_LOGIN",
    "ERROR_MISFORMATTED_USER_SIGNATURE",
};

constexpr char ServerSection[] = "DBSERVER";

// The code whose text names the CSV import's row limit.
constexpr std::uint32_t TooManyImportLinesCode = 27;
// Only fills the placeholder of the message. Changing it does not change how many lines an import
// accepts, so the two must be kept in step.
constexpr char ImportLineLimit[] = "5000";

constexpr std::uint32_t InvalidRequestCode = 7;
constexpr std::uint32_t UnknownActionCode = 13;

constexpr char XmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// The text on one line: every line break (CR LF, lone CR, lone LF) becomes the
// protocol's "%0D%0A", which the client turns back into CR LF.
QString OneLine(QString text)
{
  // CR LF must be folded first. If lone CRs were replaced before it, "a", CR LF, "b" would become
  // two line breaks and reach the client with an empty line between.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  text.replace(QStringLiteral("\n"), QStringLiteral("%0D%0A"));
  return text;
}

}  // namespace

TDBServerCore::TDBServerCore(Dbstorage::TDBStorageCore& storage) : FStorage(storage) {}

TDBServerCore::~TDBServerCore() = default;

QString TDBServerCore::GetErrorText(std::uint32_t code)
{
  // The position in ErrorKeys is the code, so entries may be appended but not reordered or
  // removed. Codes past the end, and the null entries 0 and 26, go to GetErrorTextEx.
  const char* key = code < std::size(ErrorKeys) ? ErrorKeys[code] : nullptr;
  if (key == nullptr) return GetErrorTextEx(code);
  if (code == TooManyImportLinesCode) return VRT_LngStrW(ServerSection, key, QLatin1String(ImportLineLimit));
  return VRT_LngStrW(ServerSection, key);
}

void TDBServerCore::WriteError(std::uint32_t code)
{
  WriteResponse(QLatin1String(AnswerFail) + QStringLiteral("\r\n") + QString::number(code) + QStringLiteral("\r\n") +
                    OneLine(GetErrorText(code)),
                true);
}

void TDBServerCore::WriteError(std::uint32_t code, const QString& detail)
{
  // The filter drops parts without a visible character, so an empty detail leaves no trailing
  // blank. OneLine runs after the join and so covers line breaks in the detail too.
  WriteResponse(QLatin1String(AnswerFail) + QStringLiteral("\r\n") + QString::number(code) + QStringLiteral("\r\n") +
                    OneLine(QStringList{GetErrorText(code), detail}.filter(QRegularExpression(QStringLiteral("\\S"))).join(u' ')),
                true);
}

void TDBServerCore::WriteResponse(const QString& text, bool utf8)
{
  // With utf8 false, characters above U+00FF cannot be represented, so such callers must pass text
  // that holds one character per byte.
  const QByteArray body = utf8 ? text.toUtf8() : text.toLatin1();
  // The digest covers the trimmed body, but the body is sent untrimmed, so the receiver has to
  // trim in the same way before comparing. A 10-byte body goes out as 10 + 2 + 32 = 44 bytes.
  WriteRaw(body + "\r\n" + MD5Hex(TrimControls(body)).toLatin1());
}

void TDBServerCore::WriteXmlResponse(const QString& text, bool utf8)
{
  // The declaration is plain ASCII and so comes out the same in both modes. It is part of the body
  // and counts in the digest.
  WriteResponse(QLatin1String(XmlDeclaration) + text, utf8);
}

void TDBServerCore::WriteOK()
{
  WriteResponse(QLatin1String(AnswerOK), true);
}

void TDBServerCore::WriteYes()
{
  WriteResponse(QLatin1String(AnswerYes), true);
}

void TDBServerCore::WriteNo()
{
  WriteResponse(QLatin1String(AnswerNo), true);
}

void TDBServerCore::WriteNull()
{
  WriteResponse(QLatin1String(AnswerNull), true);
}

void TDBServerCore::WriteFail()
{
  WriteResponse(QLatin1String(AnswerFail), true);
}

void TDBServerCore::WriteRaw(const QByteArray& bytes)
{
  if (!bytes.isEmpty()) FAnswer->write(bytes);
}

void TDBServerCore::Process(const QByteArrayList& lines, QIODevice* answer)
{
  FParams.LoadFromStrings(lines);
  // Must be set before the check below, which may already write a refusal to it.
  FAnswer = answer;
  if (!FParams.HasKey(KeyAction)) {
    WriteError(InvalidRequestCode);
    return;
  }
  try {
    // False means that no handler ran and nothing was written, so the error is the sole answer.
    if (!Dispatch(FParams.GetInteger(KeyAction))) WriteError(UnknownActionCode);
  } catch (const Dbstorage::EStorageError& error) {
    WriteError(error.Code());
  }
}

bool TDBServerCore::Dispatch(std::int32_t action)
{
  // True says that a handler ran, not that the request succeeded; failures leave as exceptions. A
  // code without a case, such as 9, is answered with error 13 by Process.
  switch (action) {
    case 3: ServeSelect(); return true;
    case 4: ServeInsert(); return true;
    case 5: ServeUpdate(); return true;
    case 6: ServeGetObject(); return true;
    case 7: ServeLock(); return true;
    case 8: ServeDelete(); return true;
    case 10: ServeIsLocked(); return true;
    case 11: ServeExists(); return true;
    case 14: ServeCount(); return true;
    case 15: ServeCsvImport(); return true;
    case 16: ServeIndexColumns(); return true;
    case 51: ServeExtended(); return true;
    default: return false;
  }
}

}  // namespace Network
