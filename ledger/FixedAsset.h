#pragma once
// Fixed assets and their record.
//
// TFixedAssetsRecord (type 39) is stored once, always with object id 1; it
// owns the assets in a TFixedAssetsList linked by the assets' property 840.
// TFixedAsset (type 40) owns its depreciation plan in a
// TDepreciationYearsList linked by the years' property 853. Each list is made
// with its owner unless the owner is made bare (then null). Nothing here
// throws.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TDepreciationYearsList;

class TFixedAsset : public TBasicDataObject {
public:
  explicit TFixedAsset(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The first charge date: the last day of the month after the month the
  // asset was entered in the record (836).
  virtual TDateTime GetDepreciationStartDate() const;

  TDateProperty AcquisitionDate;           // 822
  TDateProperty UseDate;                   // 823: taken into use
  TVarcharProperty AcquisitionDocument;    // 824
  TVarcharProperty Name;                   // 825
  TVarcharProperty KstSymbol;              // 826: classification symbol
  TCurrencyProperty InitialValue;          // 827
  TDoubleProperty Rate;                    // 828: annual rate as a fraction
  TUnsignedIntegerProperty Method;         // 829: 1 straight-line, 2 declining balance, 3 one-off
  TDoubleProperty RateMultiplier;          // 830
  TDateProperty DepreciationStartDate;     // 831: the first charge
  TUnsignedIntegerProperty Frequency;      // 832: 1 monthly, 2 quarterly, 3 yearly
  TCurrencyProperty UpdatedInitialValue;   // 833: 0 = not updated
  TCurrencyProperty ImprovementValue;      // 834
  TCurrencyProperty PriorDepreciation;     // 835: before the asset entered this record
  TDateProperty EntryDate;                 // 836: entered in the record
  TBooleanProperty Liquidated;             // 837
  TDateProperty LiquidationDate;           // 838
  TVarcharProperty LiquidationReason;      // 839
  TUnsignedIntegerProperty FixedAssetsRecordId;  // 840: the owning record (link of its list)

  TDepreciationYearsList* Years = nullptr;  // owned as sub-object; null when bare
};

class TFixedAssetsList : public TItemsListBase<TFixedAsset, 40, 38> {
public:
  explicit TFixedAssetsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
};

class TFixedAssetsRecord : public TBasicDataObject {
public:
  explicit TFixedAssetsRecord(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TFixedAssetsList* Assets = nullptr;  // owned as sub-object; null when bare
};

}  // namespace Zkdataspace
