#pragma once
// A small company for the window tests: the ledger's factory as the
// program's default, a pinned clock, a fresh ledger store behind its
// in-process server, reached through the database client exactly as the
// program reaches it, and a data-file writer that saves the whole store
// (into memory) and counts the saves. Store texts (column titles) come from
// whatever language texts the test has loaded.
//
// One fixture at a time: it installs the process-wide server, client and
// data-file writer and takes them down again.
#include "foundation/Clock.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkDBStorage.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace TestSupport {

class TCompanyFixture {
public:
  TCompanyFixture();
  ~TCompanyFixture();
  TCompanyFixture(const TCompanyFixture&) = delete;
  TCompanyFixture& operator=(const TCompanyFixture&) = delete;

  // A customer stored and recorded in the customers' dictionary (the one the
  // customers list shows); its id.
  std::uint32_t AddCustomer(const QString& name, const QString& vatId);
  // The stored customer's name; empty when there is none with the id.
  QString CustomerName(std::uint32_t id) const;
  int CustomerCount() const;

  Dbstorage::TZkDBStorage& Store() { return *FStore; }
  // How often the data file was written, and its last content.
  int Saves = 0;
  QByteArray LastSaved;

private:
  TPinnedClock FClock;
  std::unique_ptr<Dbstorage::TZkDBStorage> FStore;
  std::unique_ptr<Network::TZkDBServer> FServer;
};

}  // namespace TestSupport
