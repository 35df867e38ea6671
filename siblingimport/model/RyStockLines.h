#pragma once
// What the lists of stock-moving lines share beyond their base: a line copied
// into another document's list, and the stock price a line takes when its
// stock link moves.
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RyStock.h"

#include <cstdint>
#include <vector>

namespace Rydataspace {

// Appends to the target a new line marked inserted, its product a new copy of
// the line's; null when the target makes no stock-moving line.
inline TStockManagingRecordBase* AddInsertedCopy(TBasicObjectList& target, const TStockManagingRecordBase& line) {
  auto* copy = dynamic_cast<TStockManagingRecordBase*>(target.AddNewItem());
  if (copy == nullptr) {
    return nullptr;
  }
  copy->Inserted = true;
  if (copy->GetProduct() != nullptr && line.GetProduct() != nullptr) {
    copy->GetProduct()->AssignAsNew(line.GetProduct(), false);
  }
  return copy;
}

// The base refresh of the list's stock links, then take (line, the stock item
// the line was linked to before) for each line of the record class not
// deleted.
template <class TRecord, class TTake>
void RefreshStockLinksThen(TStockManagingRecordsListBase& list, TTake take) {
  std::vector<std::uint32_t> previous;
  for (int i = 0, count = list.GetCount(); i < count; ++i) {
    const TStockManagingRecordBase* line = list.GetStockRecordAt(i);
    previous.push_back(line != nullptr ? line->GetStockItemId() : 0U);
  }
  list.TStockManagingRecordsListBase::RefreshStockLinks();
  if (static_cast<int>(previous.size()) != list.GetCount()) {
    return;
  }
  for (int i = 0, count = list.GetCount(); i < count; ++i) {
    auto* line = dynamic_cast<TRecord*>(list.GetItem(i));
    if (line != nullptr && !line->Deleted) {
      take(*line, previous[static_cast<std::size_t>(i)]);
    }
  }
}

}  // namespace Rydataspace
