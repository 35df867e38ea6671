/*
 * Builds a remark entry that starts with category 0 and no text.
 */
#include "datacore/MemoDictItem.h"

TMemoDictItem::TMemoDictItem()
    : TBasicDataObject(TypeNumber, nullptr, 0, false), Category(this, 0, CategoryColumn), Text(this, QString(), TextColumn) {}

TMemoDictItem::~TMemoDictItem() = default;
