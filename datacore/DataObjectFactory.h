#pragma once
// Object factories and the process-wide registry behind CreateDataObject.
//
// Wherever the program holds only an object type number and needs the
// business object (an object list creating its items, the data file reader,
// the request server, a window creating a new document), it calls
// CreateDataObject. Only the default factory is asked; the first factory
// registered becomes the default, and the sibling import makes its own factory
// the default while it reads the sibling program's data. The registry also
// answers, for the default factory, whether data of one data-format signature
// already holds a column introduced under another (the version rule of every
// property) and whether a signature is known at all (the data file reader).
//
// The registry never owns the factories: they are static objects of their
// subsystems and live for the whole run. Nothing here throws; an unknown type
// number, an empty registry or a missing default give null or false.
// GUI thread only.
#include "datacore/CommonContainer.h"

#include <QByteArray>

#include <cstdint>

class TBasicDataObject;

// One data model's way of making its business objects and of judging its
// data-format signatures. Stateless.
class TDataObjectFactory {
public:
  virtual ~TDataObjectFactory();
  // A new object of one of the factory's own types, made without parent and
  // with link column 0, owned by the caller; null for a type number the factory
  // does not know. A bare object is made without its owned sub-objects and item
  // lists (the store's copies are bare). Bare is not referential: the two flags
  // are separate, and a new object is never referential.
  virtual TBasicDataObject* CreateObject(std::uint16_t typeId, bool bare) const = 0;
  // A new object of a type the data core defines itself, owned by the caller,
  // or null. Type 11 is the memo dictionary entry; the flag is ignored. The data
  // models' factories inherit it unchanged.
  virtual TBasicDataObject* CreateCoreObject(std::uint16_t typeId, bool bare) const;
  // Whether data written under dataSignature already holds what was introduced
  // under columnSignature.
  virtual bool IsSignatureNotOlder(const QByteArray& columnSignature, const QByteArray& dataSignature) const = 0;
  // Whether the factory's data model can read data of this signature.
  virtual bool IsKnownSignature(const QByteArray& signature) const = 0;
};

// The registered factories and the default one. The program has one (the
// functions below); a registry of one's own serves to try the rules in
// isolation.
class TDataObjectFactoryRegistry {
public:
  TDataObjectFactoryRegistry();
  TDataObjectFactoryRegistry(const TDataObjectFactoryRegistry&) = delete;
  TDataObjectFactoryRegistry& operator=(const TDataObjectFactoryRegistry&) = delete;

  // Appends the factory; it becomes the default when none is set. False, with
  // nothing changed, when it was registered already.
  bool Register(TDataObjectFactory* factory);
  // False, with the default unchanged, for a factory that is not registered.
  bool SetDefault(TDataObjectFactory* factory);
  TDataObjectFactory* GetDefault() const { return FDefault; }
  int GetCount() const { return FFactories.Count(); }
  // The default factory's CreateCoreObject, then its CreateObject; null when
  // no default is set or neither makes the type.
  TBasicDataObject* CreateObject(std::uint16_t typeId, bool bare) const;
  // The default factory's answers; false without a default.
  bool ColumnExistsInVersion(const QByteArray& columnSignature, const QByteArray& dataSignature) const;
  bool IsKnownDataVersion(const QByteArray& signature) const;

private:
  CommonContainer<TDataObjectFactory> FFactories;  // registration order, not owned
  TDataObjectFactory* FDefault = nullptr;
};

// The program's registry.
TDataObjectFactoryRegistry& DataObjectFactoryRegistry();

bool RegisterDataObjectFactory(TDataObjectFactory* factory);
bool SetDefaultDataObjectFactory(TDataObjectFactory* factory);
// A new object of the type, owned by the caller, or null.
TBasicDataObject* CreateDataObject(std::uint16_t typeId, bool bare);
// Whether data of dataSignature holds a column that exists since columnSignature.
bool ColumnExistsInVersion(const QByteArray& columnSignature, const QByteArray& dataSignature);
bool IsKnownDataVersion(const QByteArray& signature);
