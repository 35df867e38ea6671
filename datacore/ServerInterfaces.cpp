#include "datacore/ServerInterfaces.h"

namespace Network {

namespace {

// Stands in until the program installs its server and client: the data core
// must never talk to a store that is not there.
class TUnconnected : public TDirectServer, public TRequestClient {
public:
  void DirectLoad(TBasicDataObject*) override { Refuse(); }
  std::uint32_t DirectInsert(TBasicDataObject*, const TDuplicationParams*, const std::uint32_t*) override {
    Refuse();
  }
  void DirectUpdate(TBasicDataObject*, const TDuplicationParams*) override { Refuse(); }
  void DirectSelect(TSelectRequest*) override { Refuse(); }

  // Building a request passes silently here; the error comes once it is exchanged or executed.
  void ClearRequest() override {}
  void AddToRequest(const QByteArray&, const QString&) override {}
  void Exchange(QByteArray&) override { Refuse(); }
  void Execute(QStringList&) override { Refuse(); }
  QByteArray ExecuteText() override { Refuse(); }

private:
  // Being noreturn lets the overrides that return a value end without a return statement.
  [[noreturn]] static void Refuse() { throw EAbstractError(QStringLiteral("No object server is installed.")); }
};

TUnconnected Unconnected;
TDirectServer* InstalledServer = nullptr;
TRequestClient* InstalledClient = nullptr;

}  // namespace

// The pointer is read at each call, so a reference kept from earlier does not follow a later
// installation.
TDirectServer& DirectServer() {
  return InstalledServer != nullptr ? *InstalledServer : Unconnected;
}

void SetDirectServer(TDirectServer* server) {
  InstalledServer = server;
}

TRequestClient& RequestClient() {
  return InstalledClient != nullptr ? *InstalledClient : Unconnected;
}

void SetRequestClient(TRequestClient* client) {
  InstalledClient = client;
}

}  // namespace Network
