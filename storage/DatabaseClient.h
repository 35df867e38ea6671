#pragma once
// The sending side of the text road.
//
// TNetworkClient holds the current request and the code of the last refused
// request, and gives the answer of an exchange as a stream, as lines or as one
// text; a client class supplies the exchange itself (the online backup client
// derives from it too).
//
// TDatabaseClient sends to the in-process server: the request's lines go to
// the Process of the installed server object (the data core's DirectServer,
// which must be a TDBServerCore), and the framed answer is checked before its
// body reaches the caller:
//   - a zip archive is replaced by its first entry;
//   - the last line is the MD5 digest of the body (leading and trailing bytes
//     of value 32 or below left out), compared case-insensitively but
//     untrimmed;
//   - a trailing meta block ("<meta>" ... "</meta>" lines) is removed and its
//     marks "updatedicts" and "updatelists" set off the installed handlers;
//   - the three-line body "FAIL", code, text is a refusal: the code becomes
//     the last error code and EDatabaseError carries the text (its "%0D%0A"
//     back as line breaks).
// The one instance, DatabaseClient(), is also the data core's TRequestClient
// once the program installs it.
//
// Ownership: each client owns its current request, the batch its collected
// copies. The server object is the installer's.
//
// Throws: EInvalidResponse ("Nieprawidłowa odpowiedź serwera.") for a
// malformed answer, leaving the caller's stream empty; EDatabaseError for a
// refusal; EAbstractError when no server object is installed; whatever the
// server raises besides store error codes passes unchanged. GUI thread only.
#include "datacore/CommonContainer.h"
#include "datacore/ServerInterfaces.h"
#include "platform/Object.h"
#include "storage/Request.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <functional>

class QBuffer;

namespace Network {

class TNetworkClient : public TObject {
public:
  TNetworkClient();
  TNetworkClient(const TNetworkClient&) = delete;
  TNetworkClient& operator=(const TNetworkClient&) = delete;
  ~TNetworkClient() override;

  // Sends the request (the current one when null) and replaces the answer
  // buffer's content by the answer body, leaving it positioned at its end.
  virtual void Exchange(QBuffer* answer, TRequest* request) = 0;
  // The answer's lines (CR LF, LF or CR), decoded from UTF-8, replace the list.
  virtual void Execute(QStringList& lines, TRequest* request);
  // The answer's lines joined by CR LF, without a break after the last.
  virtual QByteArray ExecuteText(TRequest* request);

  TRequest& GetRequest() { return FRequest; }
  // The code of the last refused request; 0 until one is refused, and kept
  // through later successful requests.
  std::int32_t GetLastErrorCode() const { return FLastErrorCode; }
  void SetLastErrorCode(std::int32_t code) { FLastErrorCode = code; }

protected:
  TRequest FRequest;
  std::int32_t FLastErrorCode = 0;

private:
  QByteArrayList AnswerLines(TRequest* request);
};

class TDatabaseClient : public TNetworkClient, public TRequestClient {
public:
  TDatabaseClient();
  ~TDatabaseClient() override;

  void Exchange(QBuffer* answer, TRequest* request) override;
  // Batches are never used with the in-process server: false.
  virtual bool SupportsBatches();
  // Acts on the marks of a meta block; EInvalidResponse when the text is no
  // XML document with a root element.
  virtual void ProcessMeta(const QByteArray& text);
  // In batch mode appends a copy of the request (the current one when null).
  virtual void AddToBatch(TRequest* request);
  // When batches are allowed: ends any batch, then collects requests.
  virtual void BeginBatch();
  // When batches are allowed: leaves batch mode and drops the collected
  // requests; nothing is sent.
  virtual void EndBatch();

  // The data core's request road, over the current request.
  void ClearRequest() override;
  void AddToRequest(const QByteArray& name, const QString& value) override;
  void Exchange(QByteArray& answer) override;
  void Execute(QStringList& lines) override;
  QByteArray ExecuteText() override;
  using TNetworkClient::Execute;
  using TNetworkClient::ExecuteText;

  bool GetBatchMode() const { return FBatchMode; }

  // What the meta marks "updatedicts" and "updatelists" set off: the public
  // dictionaries and lists install their unloading here. Empty: nothing.
  std::function<void()> OnUpdateDicts;
  std::function<void()> OnUpdateLists;

private:
  bool FBatchMode = false;
  bool FBatchesAllowed = true;
  CommonContainer<TRequest> FBatch;  // owning
  bool FVerifyDigest = true;
};

// The process-wide database client, made on the first call and never freed.
TDatabaseClient& DatabaseClient();

}  // namespace Network
