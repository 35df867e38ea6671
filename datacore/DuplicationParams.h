#pragma once
// TDuplicationParams: how the store treats stored duplicates of an object
// being inserted or updated. The caller of Insert and Update gives it; the
// store's duplicate test reads it.
//
// Duplicates (the mode): 0 no check, 1 refuse the object, 2 delete the
// existing duplicates, 3 overwrite them. DuplicationParam (the scope): 1
// compares only with the objects the type's dictionary records, any other
// value with every stored object of the type.
#include <cstdint>

struct TDuplicationParams {
  std::uint32_t Duplicates = 0;
  std::uint32_t DuplicationParam = 0;
};
