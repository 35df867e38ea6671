#include "datacore/BasicDataObject.h"

TBasicDataObject::TBasicDataObject(std::uint16_t typeId, TBasicDataObject* parent, std::uint32_t linkColumn,
                                   bool referential)
    : Parent(parent), TypeId(typeId), Referential(referential) {
  Properties.SetOwnsObjects(false);
  if (parent != nullptr && linkColumn != 0) {
    parent->AddSubObject(this);
    LinkColumn = static_cast<std::uint16_t>(linkColumn);
  }
}

TBasicDataObject::~TBasicDataObject() = default;

int TBasicDataObject::AddProperty(TObjectProperty* property) {
  const int index = Properties.IndexOf(property);
  return index >= 0 ? index : Properties.Add(property);
}
