#pragma once
// The sibling program's object factory, its public-list callback and the
// scope that makes the factory the default while sibling data is read.
//
// TRyDataObjectFactory makes the sibling business classes (namespace
// Rydataspace, model/RyObjectTypes.h) from their type numbers and judges the
// sibling's data-format signatures (RySignatures.h) for the data core's
// version rule. The start-up registers the ledger's factory first and this
// one after it, so the ledger's stays the default; whoever reads sibling data
// holds a TRyFactoryScope for that time. The default factory is process-wide
// state: the scope puts the previous default back when it ends, also when
// the work inside it raises.
//
// Nothing here throws. GUI thread only.
#include "datacore/DataObjectFactory.h"

#include <QByteArray>

#include <cstdint>

class TBasicObjectList;

namespace Rydataspace {

class TRyDataObjectFactory : public TDataObjectFactory {
public:
  // A new sibling object of the type, without owner or link column, owned by
  // the caller; null for the numbers without a class (12 to 15, 21, 23, 26,
  // 41, 68, 88, 89, 109, 110 and everything outside 16 .. 112). Type 11, the
  // memo dictionary entry, comes from the data core's shared types. A bare
  // object is made without its owned sub-objects and lists, except for the
  // classes that always make them complete.
  TBasicDataObject* CreateObject(std::uint16_t typeId, bool bare) const override;
  // IsRySignatureNotOlder.
  bool IsSignatureNotOlder(const QByteArray& columnSignature, const QByteArray& dataSignature) const override;
  // True exactly for the 25 sibling data-format signatures.
  bool IsKnownSignature(const QByteArray& signature) const override;
};

// The one sibling factory, alive for the whole run.
TRyDataObjectFactory& RyDataObjectFactory();

// The sibling model's public-list callback: for list type 105 a new list of
// customer assistants (items of type 105, stored query 110, no owner), owned
// by the caller; null for every other number. It is the creation function
// the data core's public lists take (SetPublicListCreator).
TBasicObjectList* CreateCustomerAssistantsList(std::uint32_t listType);

// While it exists the sibling factory (or the factory given) is the default
// object factory. It registers the factory when it is not registered yet, and
// on leaving makes the factory that was the default before the default again
// (nothing to put back when there was none).
class TRyFactoryScope {
public:
  TRyFactoryScope();
  explicit TRyFactoryScope(TDataObjectFactory& factory);
  ~TRyFactoryScope();
  TRyFactoryScope(const TRyFactoryScope&) = delete;
  TRyFactoryScope& operator=(const TRyFactoryScope&) = delete;

private:
  TDataObjectFactory* FPrevious;
};

}  // namespace Rydataspace
