#pragma once
// Exceptions of the store and of the request protocol that the data core
// raises itself: a business object's stream record meets stored data that is
// no valid store, and its XML reader meets an answer without the expected
// content. The store and the request protocol raise them too.
#include "platform/Exception.h"

namespace Dbstorage {

// Stored data that is no valid store: a record cut short, a length past the
// bytes that are left, a block that does not add up. Carries no message.
class ECorruptedStorage : public Exception {
public:
  ECorruptedStorage() : Exception(QString()) {}
};

}  // namespace Dbstorage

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
