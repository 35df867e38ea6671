#pragma once
// Exceptions that the data core declares for the object store.
//
// ECorruptedStorage: stored data that is no valid store. The data core raises
// it itself when a stored record ends inside a value or announces a length
// that the stream cannot hold; the store raises it for a damaged block frame.
// It carries only its message (empty where the store's own checks raise it).
#include "platform/Exception.h"

namespace Dbstorage {

class ECorruptedStorage : public Exception {
public:
  explicit ECorruptedStorage(const QString& message = QString()) : Exception(message) {}
};

}  // namespace Dbstorage
