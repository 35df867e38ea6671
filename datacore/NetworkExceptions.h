#pragma once
// The request protocol's exceptions, declared with the data core:
// EDatabaseError for what the server refused, EInvalidResponse for an answer
// the object XML readers, the database client or the online backup client
// cannot take.
#include "platform/Exception.h"

namespace Network {

// A failure the object server reported (a "FAIL" answer of the request
// road, a store error on the direct road); carries only the server's text,
// while the code stays with the database client as its last error.
class EDatabaseError : public Exception {
public:
  using Exception::Exception;
};

// A server answer that is malformed or lacks the expected content.
class EInvalidResponse : public Exception {
public:
  using Exception::Exception;
};

// Raises EInvalidResponse with the language text of an invalid server answer;
// the caller's detail stays out of the message.
[[noreturn]] void RaiseInvalidResponse(const QString& detail);

}  // namespace Network
