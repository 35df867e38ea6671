#pragma once
// The base of the declarations built from the ledger (the VAT-7 forms of the
// declarations subsystem derive from them). Built on demand, never stored.
//
// TDeclaration (type 29) owns its data, a TDeclarationData (type 28) linked at
// 542, made with it unless it is made bare (then null). Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TDeclarationData : public TBasicDataObject {
public:
  explicit TDeclarationData(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TDeclaration : public TBasicDataObject {
public:
  explicit TDeclaration(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty DataId;  // 542: the owned data

  TDeclarationData* Data = nullptr;  // owned as sub-object; null when bare
};

}  // namespace Zkdataspace
