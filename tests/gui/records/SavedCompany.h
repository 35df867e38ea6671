#pragma once
// The company as the data file it last wrote holds it: while one of these
// lives, the objects are loaded from that file's content instead of from the
// fixture's store.
#include "datacore/ServerInterfaces.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkDBStorage.h"

#include <QBuffer>
#include <QByteArray>

#include <memory>

class TSavedCompany {
public:
  explicit TSavedCompany(const QByteArray& dataFile) : FPrevious(&Network::DirectServer())
  {
    QBuffer file;
    file.setData(dataFile);
    file.open(QIODevice::ReadOnly);
    FStore.LoadFromStream(&file);
    FServer = std::make_unique<Network::TZkDBServer>(FStore);
    Network::SetDirectServer(FServer.get());
  }
  ~TSavedCompany() { Network::SetDirectServer(FPrevious); }
  TSavedCompany(const TSavedCompany&) = delete;
  TSavedCompany& operator=(const TSavedCompany&) = delete;

private:
  Network::TDirectServer* FPrevious;
  Dbstorage::TZkDBStorage FStore;
  std::unique_ptr<Network::TZkDBServer> FServer;
};
