#pragma once
// The request protocol's exception for a malformed answer, declared with the
// data core: the object XML readers raise it when an answer lacks the expected
// content, and the database client and the online backup client raise it for
// answers they cannot take.
#include "platform/Exception.h"

namespace Network {

// A server answer that is malformed or lacks the expected content.
class EInvalidResponse : public Exception {
public:
  using Exception::Exception;
};

// Raises EInvalidResponse with the language text of an invalid server answer;
// the caller's detail stays out of the message.
[[noreturn]] void RaiseInvalidResponse(const QString& detail);

}  // namespace Network
