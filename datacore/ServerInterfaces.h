#pragma once
// What the data core needs of the in-process object server and of the
// database client, as two abstract interfaces that the storage subsystem
// implements; the data core reaches them only through the process-wide
// instances below and never names the storage's classes.
//
// Two roads lead to the store:
// - The direct road (TDirectServer): business objects that have properties
//   hand themselves to DirectLoad, DirectInsert and DirectUpdate, and select
//   queries hand their TSelectRequest to DirectSelect. No request text, no
//   answer framing.
// - The request road (TRequestClient): the caller clears the client's one
//   current request, adds name/value items in order and executes it; the
//   client sends it to the same server and gives back the answer's body.
//
// Errors: a store error code comes back on both roads as EDatabaseError whose
// message is the server's text for the code (the code itself stays with the
// database client as its last error); on the request road a "FAIL" answer
// becomes EDatabaseError, and a malformed answer EInvalidResponse. Other
// errors of the server pass unchanged.
//
// Lifetime: the instances are installed by the program at start-up (and by
// tests) and kept alive by the installer. Until one is installed every call
// raises EAbstractError.
#include "datacore/DuplicationParams.h"
#include "datacore/NetworkExceptions.h"
#include "datacore/SelectRequest.h"
#include "platform/Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class TBasicDataObject;

namespace Network {

// The server object's direct entries.
class TDirectServer {
public:
  virtual ~TDirectServer() = default;

  // Fills the object's properties from the stored object of the object's type
  // and id.
  virtual void DirectLoad(TBasicDataObject* object) = 0;
  // Adds the object to the store, which gives it its new id, and returns that
  // id. With duplication parameters the store's duplicate test runs first
  // (an object without store columns gets {0} for it); when it names a stored
  // object, that object's id comes back and nothing is added. With a
  // dictionary parameter the added object is also saved into its dictionary.
  virtual std::uint32_t DirectInsert(TBasicDataObject* object, const TDuplicationParams* duplication,
                                     const std::uint32_t* dictionaryParam) = 0;
  // Updates the stored object from the given one (under its store columns);
  // with duplication parameters the duplicate test runs first.
  virtual void DirectUpdate(TBasicDataObject* object, const TDuplicationParams* duplication) = 0;
  // Runs the predefined query QueryId with Params and fills the output lists.
  virtual void DirectSelect(TSelectRequest* request) = 0;
};

// The database client's current request and its execution.
class TRequestClient {
public:
  virtual ~TRequestClient() = default;

  // Removes every item of the current request.
  virtual void ClearRequest() = 0;
  // Appends one item; items are sent in the order added.
  virtual void AddToRequest(const QByteArray& name, const QString& value) = 0;
  // Sends the current request; the answer's body bytes (unpacked, each line
  // followed by CR LF) replace the contents of answer.
  virtual void Exchange(QByteArray& answer) = 0;
  // Sends the current request; the answer's lines, one item a line, replace
  // the contents of lines.
  virtual void Execute(QStringList& lines) = 0;
  // Sends the current request; the answer as one 8-bit text, without the
  // line break after its last line.
  virtual QByteArray ExecuteText() = 0;
};

// The process-wide instances. Installing keeps no ownership; null goes back
// to the unconnected state in which every call raises EAbstractError.
TDirectServer& DirectServer();
void SetDirectServer(TDirectServer* server);
TRequestClient& RequestClient();
void SetRequestClient(TRequestClient* client);

}  // namespace Network
