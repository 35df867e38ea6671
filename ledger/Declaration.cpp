/*
 * Constructs declarations together with the data object each one owns.
 */
#include "ledger/Declaration.h"

#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TDeclarationData::TDeclarationData(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::DeclarationData, parent, linkColumn, false, bare) {}

TDeclaration::TDeclaration(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::Declaration, parent, linkColumn, false, bare), DataId(this, 0, 542) {
  // A bare declaration starts with Data null, so test the pointer before using it.
  if (!bare) {
    Data = new TDeclarationData(this, 542);
  }
}

}  // namespace Zkdataspace
