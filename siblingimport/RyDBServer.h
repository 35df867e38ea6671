#pragma once
// The read-only object server over the sibling data, and the scope that makes
// it the process-wide server while sibling data is read.
//
// The sibling model's objects load themselves through the process-wide
// server (datacore/ServerInterfaces.h), which at run time serves the
// ledger's store, whose type numbers overlap the sibling's. While a
// TRyServerScope exists, that server is a TRyDBServer over the sibling
// store: a sibling Load or select reads the sibling data, and every write
// (direct insert and update, and on the request road insert, update, delete,
// clearing a type, locking, the CSV import and the extended actions) is
// refused with RyServerErrorReadOnly: EDatabaseError on the direct road, a
// "FAIL" answer (EDatabaseError at the client) on the request road. Neither
// store is changed.
//
// Ownership: the store is the caller's and outlives the server and the
// scope. Scopes nest; each puts back the server installed before it, also
// when the work inside raises. GUI thread only.
#include "storage/DBServerCore.h"

#include <cstdint>

namespace Dbstorage {
class TDBStorageCore;
}

namespace Rydataspace {

constexpr std::uint32_t RyServerErrorReadOnly = 90;

class TRyDBServer : public Network::TDBServerCore {
public:
  explicit TRyDBServer(Dbstorage::TDBStorageCore& storage);

  // The read-only refusal's text; empty for other codes.
  QString GetErrorTextEx(std::uint32_t code) override;
  void ServeExtended() override;
  void ServeInsert() override;
  void ServeUpdate() override;
  void ServeDelete() override;
  void ServeClearType() override;
  void ServeLock() override;
  void ServeCsvImport() override;
  void DirectUpdate(TBasicDataObject* object, const TDuplicationParams* duplication) override;
  std::uint32_t DirectInsert(TBasicDataObject* object, const TDuplicationParams* duplication,
                             const std::uint32_t* dictionaryParam) override;

private:
  [[noreturn]] static void RefuseStoreWrite();
  [[noreturn]] void RefuseDirectWrite();
};

class TRyServerScope {
public:
  explicit TRyServerScope(Dbstorage::TDBStorageCore& storage);
  ~TRyServerScope();
  TRyServerScope(const TRyServerScope&) = delete;
  TRyServerScope& operator=(const TRyServerScope&) = delete;

private:
  TRyDBServer FServer;
  Network::TDirectServer* FPrevious;
};

}  // namespace Rydataspace
