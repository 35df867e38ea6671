#pragma once
// The object store's numeric error codes, raised as EStorageError, and the
// index limit's error. (The data file's ECorruptedStorage is the data core's.)
//
// The store reports a refused operation by its code alone; the request server
// turns the code into its "FAIL" answer or into EDatabaseError with the code's
// text from the language section "DBSERVER". The exception's message is the
// code in decimal, never a user text.
#include "datacore/StorageExceptions.h"
#include "platform/Exception.h"

#include <QByteArray>

#include <cstdint>

namespace Dbstorage {

enum TStorageErrorCode : std::uint32_t {
  ErrorDbQueryFailed = 5,       // the object type has no registered container
  ErrorInvalidRequest = 7,      // a required parameter is missing
  ErrorUnknownObjectType = 12,  // the object factory cannot make the type
  ErrorObjectDoesntExist = 14,  // the object to load or update is not stored
  ErrorDuplicatedObject = 23,   // a duplicate exists and duplicates are refused
};

class EStorageError : public Exception {
public:
  explicit EStorageError(std::uint32_t code);
  std::uint32_t Code() const noexcept { return FCode; }

private:
  std::uint32_t FCode;
};

// A data file or backup of the program's family that a later version of it
// wrote (TDBStorageCore::IsLaterSignature): not damaged, only not readable
// by this one. Signature is the later signature met.
class ELaterFormat : public Exception {
public:
  explicit ELaterFormat(const QByteArray& signature);
  const QByteArray& Signature() const noexcept { return FSignature; }

private:
  QByteArray FSignature;
};

// An index key above MaxIndexKey. Its message names the limit.
class EMaxIndexSizeExceeded : public Exception {
public:
  EMaxIndexSizeExceeded();
};

}  // namespace Dbstorage
