/*
 * Makes business objects from type numbers and answers data-version questions by passing each call
 * to one default factory. The free functions at the end forward to a single shared registry, which
 * keeps plain pointers to its factories. A factory has to be registered before it can be made the
 * default.
 */
#include "datacore/DataObjectFactory.h"

#include "datacore/BasicDataObject.h"
#include "datacore/MemoDictItem.h"

TDataObjectFactory::~TDataObjectFactory() = default;

TBasicDataObject* TDataObjectFactory::CreateCoreObject(std::uint16_t typeId, bool /*bare*/) const {
  if (typeId == TMemoDictItem::TypeNumber) {
    return new TMemoDictItem();
  }
  return nullptr;
}

// The container must not own its entries, or it would delete factories that belong to their
// subsystems.
TDataObjectFactoryRegistry::TDataObjectFactoryRegistry() { FFactories.SetOwnsObjects(false); }

bool TDataObjectFactoryRegistry::Register(TDataObjectFactory* factory) {
  if (factory == nullptr || FFactories.IndexOf(factory) >= 0) {
    return false;
  }
  FFactories.Add(factory);
  if (FDefault == nullptr) {
    FDefault = factory;
  }
  return true;
}

// Refusing an unregistered factory keeps the default either null or one of the registered
// factories.
bool TDataObjectFactoryRegistry::SetDefault(TDataObjectFactory* factory) {
  if (factory == nullptr || FFactories.IndexOf(factory) < 0) {
    return false;
  }
  FDefault = factory;
  return true;
}

TBasicDataObject* TDataObjectFactoryRegistry::CreateObject(std::uint16_t typeId, bool bare) const {
  if (FDefault == nullptr) {
    return nullptr;
  }
  // Core types are tried first, so a type number that CreateCoreObject answers never reaches the
  // factory's own CreateObject.
  if (TBasicDataObject* object = FDefault->CreateCoreObject(typeId, bare)) {
    return object;
  }
  return FDefault->CreateObject(typeId, bare);
}

bool TDataObjectFactoryRegistry::ColumnExistsInVersion(const QByteArray& columnSignature,
                                                       const QByteArray& dataSignature) const {
  // False can mean either that the data is older than the column or that no default is set.
  return FDefault != nullptr && FDefault->IsSignatureNotOlder(columnSignature, dataSignature);
}

bool TDataObjectFactoryRegistry::IsKnownDataVersion(const QByteArray& signature) const {
  return FDefault != nullptr && FDefault->IsKnownSignature(signature);
}

TDataObjectFactoryRegistry& DataObjectFactoryRegistry() {
  // Built on the first call, so a factory that registers itself during static initialisation finds
  // the registry ready, whatever the order of the source files.
  static TDataObjectFactoryRegistry registry;
  return registry;
}

bool RegisterDataObjectFactory(TDataObjectFactory* factory) { return DataObjectFactoryRegistry().Register(factory); }

bool SetDefaultDataObjectFactory(TDataObjectFactory* factory) {
  return DataObjectFactoryRegistry().SetDefault(factory);
}

TBasicDataObject* CreateDataObject(std::uint16_t typeId, bool bare) {
  return DataObjectFactoryRegistry().CreateObject(typeId, bare);
}

bool ColumnExistsInVersion(const QByteArray& columnSignature, const QByteArray& dataSignature) {
  return DataObjectFactoryRegistry().ColumnExistsInVersion(columnSignature, dataSignature);
}

bool IsKnownDataVersion(const QByteArray& signature) {
  return DataObjectFactoryRegistry().IsKnownDataVersion(signature);
}
