#pragma once
// Stock-taking tables: the stock-taking entries of one book with the opening
// and closing totals, built from the book on demand and never stored.
//
// TStockTakingTable (type 59) owns its lines in a TStockTakingInfoItemsList
// linked by the lines' property 1102, made with it unless it is made bare
// (then null); the list has no stored query. TStockTakingInfoItem (type 58)
// is one line. Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TStockTakingInfoItem : public TBasicDataObject {
public:
  explicit TStockTakingInfoItem(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty TableId;     // 1102: the owning table (link of its list)
  TUnsignedIntegerProperty BookId;      // 1103
  TUnsignedIntegerProperty BookItemId;  // 1104
  TDateProperty EntryDate;              // 1105: the entry's event date
  TVarcharProperty Description;         // 1106: the entry's description
  TCurrencyProperty Value;              // 1107
  TUnsignedIntegerProperty Type;        // 1108: 1 beginning, 2 during, 3 end of year
};

class TStockTakingInfoItemsList : public TItemsListBase<TStockTakingInfoItem, 58, 0> {
public:
  explicit TStockTakingInfoItemsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
};

class TStockTakingTable : public TBasicDataObject {
public:
  explicit TStockTakingTable(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TCurrencyProperty OpeningTotal;  // 1122: the type-1 lines
  TCurrencyProperty ClosingTotal;  // 1123: the type-3 lines

  TStockTakingInfoItemsList* Items = nullptr;  // owned as sub-object; null when bare
};

}  // namespace Zkdataspace
