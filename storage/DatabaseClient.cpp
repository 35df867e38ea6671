/*
 * Sends request lines to the object server installed in this process and turns its response into
 * answer lines or an exception. The execute calls all end in the Exchange that takes a QBuffer; a
 * call without a request of its own sends FRequest, which AddToRequest fills and which keeps its
 * content until ClearRequest. Between BeginBatch and EndBatch the queued requests go out instead.
 */
#include "storage/DatabaseClient.h"

#include "datacore/NetworkExceptions.h"
#include "foundation/NumberParsing.h"
#include "foundation/StrUtils.h"
#include "foundation/ZipStreams.h"
#include "platform/Textmorf.h"
#include "platform/XmlDom.h"
#include "storage/DBServerCore.h"
#include "storage/ProtocolKeys.h"
#include "storage/internal/TextLines.h"

#include <QBuffer>

namespace Network {

namespace {

// The body lines as the server hashed them: joined and ended by CR LF.
QByteArray JoinedBody(const QByteArrayList& lines)
{
  QByteArray body = lines.join("\r\n");
  body += "\r\n";
  return body;
}

// A line compared as a meta tag: lower-cased, surrounding controls removed.
bool IsTag(const QByteArray& line, const char* tag)
{
  return TrimControls(line).toLower() == tag;
}

// Removes a trailing meta block from the lines and returns its text (the
// lines concatenated); empty when the last line is no "</meta>".
QByteArray TakeMetaBlock(QByteArrayList& lines)
{
  if (lines.isEmpty() || !IsTag(lines.last(), "</meta>")) return QByteArray();
  if (lines.size() < 2) RaiseInvalidResponse(QString());
  // Searches backwards from the line before the closing tag: for A, <meta>, x, </meta> it goes
  // from 2 to 1, and only A stays in the lines.
  qsizetype start = lines.size() - 2;
  while (start >= 0 && !IsTag(lines[start], "<meta>")) --start;
  if (start < 0) RaiseInvalidResponse(QString());
  QByteArray meta;
  for (qsizetype i = start; i < lines.size(); ++i) meta += lines[i];
  lines.erase(lines.begin() + start, lines.end());
  return meta;
}

// The refusal's text: the server writes its line breaks as "%0D%0A" so that
// the text keeps to its one line.
QString RefusalText(QByteArray line)
{
  line.replace("%0D%0A", "\r\n");
  return UTF8ToUnicode_2(line);
}

TDBServerCore& InstalledServer()
{
  // The pointer form of the cast gives null for a server of another type, so that case ends in the
  // EAbstractError below.
  auto* server = dynamic_cast<TDBServerCore*>(&DirectServer());
  if (server == nullptr) throw EAbstractError(QStringLiteral("No object server is installed."));
  return *server;
}

}  // namespace

TNetworkClient::TNetworkClient() = default;

TNetworkClient::~TNetworkClient() = default;

QByteArrayList TNetworkClient::AnswerLines(TRequest* request)
{
  QBuffer answer;
  answer.open(QIODevice::ReadWrite);
  Exchange(&answer, request);
  return SplitTextLines(answer.data());
}

void TNetworkClient::Execute(QStringList& lines, TRequest* request)
{
  const QByteArrayList answer = AnswerLines(request);
  // Cleared only once the answer is there: an exchange that throws leaves the caller's lines as
  // they were.
  lines.clear();
  for (const QByteArray& line : answer) lines.append(UTF8ToUnicode_2(line));
}

QByteArray TNetworkClient::ExecuteText(TRequest* request)
{
  return AnswerLines(request).join("\r\n");
}

TDatabaseClient::TDatabaseClient() = default;

TDatabaseClient::~TDatabaseClient() = default;

void TDatabaseClient::Exchange(QBuffer* answer, TRequest* request)
{
  TRequest* sent = request != nullptr ? request : &FRequest;
  // Emptying the bytes does not move the buffer's position, hence the seek.
  answer->buffer().clear();
  answer->seek(0);

  QByteArrayList requestLines;
  if (FBatchMode) {
    // In batch mode the request passed in is not looked at; queued ones are numbered from 0, a
    // single one gets -1.
    for (int i = 0; i < FBatch.Count(); ++i) FBatch.At(i)->WriteLines(requestLines, i);
  } else {
    sent->WriteLines(requestLines, -1);
  }

  QBuffer response;
  response.open(QIODevice::ReadWrite);
  InstalledServer().Process(requestLines, &response);
  if (IsZipStream(&response)) UnzipStreamInPlace(&response);

  QByteArrayList lines = SplitTextLines(response.data());
  if (lines.size() < 2 || TrimControls(lines.join("\r\n")).isEmpty()) RaiseInvalidResponse(QString());
  // The digest must come off before the body is hashed, while the meta block must still be in it,
  // since the digest covers both.
  const QByteArray digest = lines.takeLast();
  if (FVerifyDigest && MD5Hex(TrimControls(JoinedBody(lines))).toLatin1().toLower() != digest.toLower())
    RaiseInvalidResponse(QString());

  const QByteArray meta = TakeMetaBlock(lines);
  // Runs before the refusal test, so the update handlers are called for a refused request too.
  if (!meta.isEmpty()) ProcessMeta(meta);

  // Counted without digest and meta block: the fail mark, the code and the text.
  if (lines.size() == 3 && lines[0] == AnswerFail) {
    FLastErrorCode = SafeStrToInt(QString::fromLatin1(lines[1]));
    throw EDatabaseError(RefusalText(lines[2]));
  }
  // Reached only after every check, so a failed exchange leaves the answer empty.
  for (const QByteArray& line : lines) answer->write(line + "\r\n");
}

bool TDatabaseClient::SupportsBatches()
{
  return false;
}

void TDatabaseClient::ProcessMeta(const QByteArray& text)
{
  Platform::TXmlDocument document;
  if (!document.Parse(text) || !document.Root()) RaiseInvalidResponse(QString());
  for (Platform::TXmlElement child = document.Root().FirstChildElement(); child; child = child.NextSiblingElement()) {
    const QByteArray name = child.Name();
    if (name == "updatedicts" && OnUpdateDicts) OnUpdateDicts();
    if (name == "updatelists" && OnUpdateLists) OnUpdateLists();
  }
}

void TDatabaseClient::AddToBatch(TRequest* request)
{
  // Queues a copy, so FRequest can be cleared and refilled for the next one; outside batch mode
  // nothing happens.
  if (FBatchMode) FBatch.Add(new TRequest(request != nullptr ? *request : FRequest));
}

void TDatabaseClient::BeginBatch()
{
  if (!FBatchesAllowed) return;
  // Drops requests left from an earlier batch.
  EndBatch();
  FBatchMode = true;
}

void TDatabaseClient::EndBatch()
{
  if (!FBatchesAllowed) return;
  FBatchMode = false;
  // Nothing is sent here: the batch must be exchanged before it is ended.
  FBatch.Clear();
}

void TDatabaseClient::ClearRequest()
{
  FRequest.Clear();
}

void TDatabaseClient::AddToRequest(const QByteArray& name, const QString& value)
{
  FRequest.Add(name, value);
}

void TDatabaseClient::Exchange(QByteArray& answer)
{
  QBuffer stream;
  stream.open(QIODevice::ReadWrite);
  Exchange(&stream, nullptr);
  answer = stream.data();
}

void TDatabaseClient::Execute(QStringList& lines)
{
  TNetworkClient::Execute(lines, nullptr);
}

QByteArray TDatabaseClient::ExecuteText()
{
  return TNetworkClient::ExecuteText(nullptr);
}

// One client for all callers, who thus share its request, batch and last error code.
TDatabaseClient& DatabaseClient()
{
  // Never freed: the client may be asked for until the very end of the run.
  static TDatabaseClient* client = new TDatabaseClient();
  return *client;
}

}  // namespace Network
