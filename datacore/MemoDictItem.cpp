#include "datacore/MemoDictItem.h"

TMemoDictItem::TMemoDictItem() : TBasicDataObject(TypeNumber, nullptr, 0, false) {}

TMemoDictItem::~TMemoDictItem() = default;
