/*
 * Refuses writes to the sibling store and puts this server in place of the process-wide one for
 * the life of a scope. Request handlers throw the bare error code through RefuseStoreWrite, while
 * direct calls throw a ready message through RefuseDirectWrite.
 */
#include "siblingimport/RyDBServer.h"

#include "datacore/NetworkExceptions.h"
#include "storage/StorageErrors.h"

namespace Rydataspace {

TRyDBServer::TRyDBServer(Dbstorage::TDBStorageCore& storage) : TDBServerCore(storage) {}

QString TRyDBServer::GetErrorTextEx(std::uint32_t code) {
  return code == RyServerErrorReadOnly ? QStringLiteral("The sibling program's data is read only.") : QString();
}

void TRyDBServer::RefuseStoreWrite() { throw Dbstorage::EStorageError(RyServerErrorReadOnly); }

void TRyDBServer::RefuseDirectWrite() { throw Network::EDatabaseError(GetErrorText(RyServerErrorReadOnly)); }

void TRyDBServer::ServeExtended() { RefuseStoreWrite(); }
void TRyDBServer::ServeInsert() { RefuseStoreWrite(); }
void TRyDBServer::ServeUpdate() { RefuseStoreWrite(); }
void TRyDBServer::ServeDelete() { RefuseStoreWrite(); }
void TRyDBServer::ServeClearType() { RefuseStoreWrite(); }
void TRyDBServer::ServeLock() { RefuseStoreWrite(); }
void TRyDBServer::ServeCsvImport() { RefuseStoreWrite(); }

void TRyDBServer::DirectUpdate(TBasicDataObject*, const TDuplicationParams*) { RefuseDirectWrite(); }

std::uint32_t TRyDBServer::DirectInsert(TBasicDataObject*, const TDuplicationParams*, const std::uint32_t*) {
  // No return value is needed, as the helper is [[noreturn]].
  RefuseDirectWrite();
}

// The server in place before, or the data core's unconnected stand-in, which
// behaves exactly as no server at all when it is put back.
TRyServerScope::TRyServerScope(Dbstorage::TDBStorageCore& storage)
    : FServer(storage), FPrevious(&Network::DirectServer()) {
  // FPrevious is read in the initialiser list, before this call. Read afterwards it would point to
  // FServer, and the destructor would install a server about to be destroyed.
  Network::SetDirectServer(&FServer);
}

TRyServerScope::~TRyServerScope() { Network::SetDirectServer(FPrevious); }

}  // namespace Rydataspace
