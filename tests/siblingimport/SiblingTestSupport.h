#pragma once
// Helpers shared by the sibling model's tests.
#include "datacore/BasicDataObject.h"
#include "datacore/DataObjectFactory.h"
#include "foundation/DateTime.h"
#include "ledger/ZkDataObjectFactory.h"
#include "siblingimport/RyDataObjectFactory.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

class TBasicObjectList;

namespace Rydataspace {
class TCrtSubrecord;
}  // namespace Rydataspace

namespace SiblingTest {

// A day as the tests write it: Day(2019, 3, 15).
inline TDateTime Day(int year, int month, int day) { return EncodeDate(year, month, day); }

// The factories as the start-up leaves them: the ledger's registered first,
// the sibling's after it, the ledger's the default.
inline void UseStartUpFactories() {
  RegisterDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
  RegisterDataObjectFactory(&Rydataspace::RyDataObjectFactory());
  SetDefaultDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
}

// A member that sets the start-up factories up before the members after it.
struct TStartUpFactories {
  TStartUpFactories() { UseStartUpFactories(); }
};

// A new object of the type from the sibling factory, owned by the caller.
inline std::unique_ptr<TBasicDataObject> CreateSibling(std::uint16_t typeId, bool bare = false) {
  return std::unique_ptr<TBasicDataObject>(Rydataspace::RyDataObjectFactory().CreateObject(typeId, bare));
}

// The C++ name of the object's class, namespace included.
inline std::string ClassName(const TBasicDataObject& object) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name != nullptr ? name : typeid(object).name();
  std::free(name);
  return result;
}

// The object's direct sub-objects in registration order, each as
// "<type>:<link column>"; a list as "L<item type>:<link column>", followed by
// "/<parent-type column>" when it has one and "?<stored query>" when it runs
// one.
QString SubObjectsText(const TBasicDataObject& object);

// One side of a correction row, its row attached: a complete product sold by
// the net price at the rate, the quantity, and the side recalculated.
void FillCorrectionSide(Rydataspace::TCrtSubrecord& side, double netPrice, double rate, double quantity);

}  // namespace SiblingTest
