#pragma once
// TMemoDictItem: an entry of the remarks dictionary, object type 11, the one
// stored object type that belongs to the data core itself. The factory
// registry makes it for type 11 whichever data model's factory is the default.
// Built without parent, with link column 0, not referential. Its two
// properties exist in data of every format.
#include "datacore/BasicDataObject.h"
#include "datacore/IntegerProperties.h"
#include "datacore/StringProperties.h"

#include <cstdint>

class TMemoDictItem : public TBasicDataObject {
public:
  static constexpr std::uint16_t TypeNumber = 11;
  static constexpr unsigned CategoryColumn = 172;
  static constexpr unsigned TextColumn = 173;

  TMemoDictItem();
  ~TMemoDictItem() override;

  TUnsignedIntegerProperty Category;  // the number of the remarks' category
  TTextProperty Text;                 // the remark
};
