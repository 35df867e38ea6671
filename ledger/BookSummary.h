#pragma once
// The annual income calculation of a book, computed on demand and never
// stored. TBookSummary (type 60) owns no sub-objects; nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TBookSummary : public TBasicDataObject {
public:
  explicit TBookSummary(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty Year;           // 1142: tax year
  TCurrencyProperty Revenue;               // 1143: ledger column 9
  TCurrencyProperty OpeningStock;          // 1144: stock-taking at the beginning of the year
  TCurrencyProperty GoodsPurchase;         // 1145: column 10
  TCurrencyProperty SideCosts;             // 1146: column 11
  TCurrencyProperty ClosingStock;          // 1147: stock-taking at the end of the year
  TCurrencyProperty OtherExpenses;         // 1148: column 14
  TCurrencyProperty WagesInKind;           // 1149: booked in other columns
  TCurrencyProperty TotalCosts;            // 1150
  TCurrencyProperty Income;                // 1151
};

}  // namespace Zkdataspace
