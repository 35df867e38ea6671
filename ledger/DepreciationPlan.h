#pragma once
// The depreciation plan of a fixed asset: its years, each with its twelve
// months.
//
// TDepreciationYear (type 41) owns its months in a TDepreciationMonthsList
// linked by the months' property 875, made with it unless it is made bare
// (then null). TDepreciationMonth (type 42) is one month's charge. A fixed
// asset holds its years in a TDepreciationYearsList. Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TDepreciationMonth : public TBasicDataObject {
public:
  explicit TDepreciationMonth(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty MonthNo;              // 872: 1-12
  TCurrencyProperty Amount;                      // 873: charged in the month
  TBooleanProperty Booked;                       // 874: entered in the ledger
  TUnsignedIntegerProperty DepreciationYearId;   // 875: the owning year (link of its months list)
};

class TDepreciationMonthsList : public TItemsListBase<TDepreciationMonth, 42, 40> {
public:
  explicit TDepreciationMonthsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
};

class TDepreciationYear : public TBasicDataObject {
public:
  explicit TDepreciationYear(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty Year;          // 852: calendar year
  TUnsignedIntegerProperty FixedAssetId;  // 853: the owning asset (link of its years list)

  TDepreciationMonthsList* Months = nullptr;  // owned as sub-object; null when bare
};

class TDepreciationYearsList : public TItemsListBase<TDepreciationYear, 41, 39> {
public:
  explicit TDepreciationYearsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
};

}  // namespace Zkdataspace
