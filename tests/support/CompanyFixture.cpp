/*
 * Builds a ledger store and an in-process server over it, then points the process-wide server,
 * client and save hook at them. Customers are added to and read from the store directly, without
 * passing through the client. Destruction clears those three hooks but leaves the object factory
 * registered.
 */
#include "tests/support/CompanyFixture.h"

#include "datacore/DataObjectFactory.h"
#include "datacore/ServerInterfaces.h"
#include "foundation/DateTime.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "ledger/Customer.h"
#include "ledger/ZkDataObjectFactory.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DatabaseClient.h"

#include <QBuffer>

namespace TestSupport {

namespace {

// The last entry of the list, so a signature appended there is picked up here.
constexpr const char* CurrentDataSignature = Zkdataspace::ZkDataSignatures.back();

}  // namespace

TCompanyFixture::TCompanyFixture()
  : FClock(EncodeDateTime(2019, 10, 1, 18, 30, 15, 0))
{
  RegisterDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
  SetDefaultDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
  FStore = std::make_unique<Dbstorage::TZkDBStorage>();
  FStore->SetDataSignature(CurrentDataSignature);
  FStore->SetArchiveSignature(Dbstorage::TZkDBStorage::CurrentArchiveSignature);
  FServer = std::make_unique<Network::TZkDBServer>(*FStore);
  Network::SetDirectServer(FServer.get());
  Network::SetRequestClient(&Network::DatabaseClient());
  // The client outlives any one fixture, so a request left by an earlier test is dropped.
  Network::DatabaseClient().ClearRequest();
  // Captures this, so the hook must not outlive the fixture.
  FrameworkHooks().SaveDataFile = [this] {
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    FStore->SaveToStream(&stream, false);
    LastSaved = stream.data();
    ++Saves;
  };
}

TCompanyFixture::~TCompanyFixture()
{
  // Unhooked before the members go: the server, declared last, is destroyed first, then the store
  // it refers to.
  FrameworkHooks().SaveDataFile = nullptr;
  Network::SetDirectServer(nullptr);
  Network::SetRequestClient(nullptr);
}

std::uint32_t TCompanyFixture::AddCustomer(const QString& name, const QString& vatId)
{
  Zkdataspace::TCustomer customer;
  customer.Name = name;
  customer.Address = QStringLiteral("ul. Polna 1\r\n00-001 Warszawa");
  customer.VatId = vatId;
  FStore->AddObject(&customer);
  const std::uint32_t dictionary = 1;
  // Uses the customer just added; its Id is returned afterwards.
  FStore->StoreLinkedObject(&customer, &dictionary);
  return customer.Id;
}

QString TCompanyFixture::CustomerName(std::uint32_t id) const
{
  const auto* container = FStore->FindContainer(Zkdataspace::ZkType::Customer);
  // A missing container, an unknown id and an object of another class all end as null, hence an
  // empty name.
  const auto* customer =
      container != nullptr ? dynamic_cast<const Zkdataspace::TCustomer*>(container->FindById(id)) : nullptr;
  return customer != nullptr ? customer->Name.AsString() : QString();
}

int TCompanyFixture::CustomerCount() const
{
  const auto* container = FStore->FindContainer(Zkdataspace::ZkType::Customer);
  return container != nullptr ? container->GetCount() : 0;
}

}  // namespace TestSupport
