#pragma once
// Fixed assets and their record.
//
// TFixedAssetsRecord (type 39) is stored once, always with object id 1; it
// owns the assets in a TFixedAssetsList linked by the assets' property 840.
// TFixedAsset (type 40) owns its depreciation plan in a
// TDepreciationYearsList linked by the years' property 853. Each list is made
// with its owner unless the owner is made bare (then null).
//
// Only booked months lower an asset's net value; a liquidated (sold) asset is
// worth nothing and charges no month after the month of its liquidation: the
// month it leaves in still carries its charge, whatever the day (the income
// tax act ends the charges with that month). Its plan keeps the months after
// it as stored; they count nowhere. While the sale has no date yet, no month
// is known to come after it: the booked months still count as booked, and
// the booking charges nothing until the date is given. Nothing here throws
// (a missing year or month counts as 0), except EnsureFixedAssetsRecordStored,
// which passes on the object server's errors.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"

#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TDepreciationMonth;
class TDepreciationYearsList;

class TFixedAsset : public TBasicDataObject {
public:
  explicit TFixedAsset(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The first charge date: the last day of the month after the month the
  // asset was entered in the record (836).
  virtual TDateTime GetDepreciationStartDate() const;
  // 0 once liquidated; otherwise GetUndepreciatedValue.
  virtual Currency GetNetValue() const;
  // Every booked charge that counts (CountsCharge) plus 835.
  virtual Currency GetDepreciationTotal() const;
  // The booked charges of the year's months; 0 for a year the plan lacks.
  virtual Currency GetBookedDepreciation(std::uint32_t year) const;
  // GetDepreciationTotal as it stood at the end of the year: 835 plus the
  // booked charges of every year up to and including it.
  virtual Currency GetDepreciationTotalTo(std::uint32_t year) const;
  // The updated initial value (833) when set, else the initial value (827);
  // plus the improvements (834).
  virtual Currency GetGrossValue() const;
  // The planned charge of the month; 0 when the plan has no such month or
  // the month comes after the month of the liquidation.
  virtual Currency GetMonthDepreciation(std::uint16_t year, std::uint16_t month) const;
  // Marks that month booked when it charges something; returns the number of
  // depreciation years.
  virtual std::uint32_t MarkMonthBooked(std::uint16_t year, std::uint16_t month);
  // The month's charge when it is not booked yet; 0 once it is.
  virtual Currency GetMonthUnbookedDepreciation(std::uint16_t year, std::uint16_t month) const;
  // The month charges something and that charge is booked already.
  virtual bool IsMonthDepreciationBooked(std::uint16_t year, std::uint16_t month) const;
  // Whether the month (1-12) of the year may carry a charge: every month of
  // an asset in use; of a liquidated one, the months up to and including
  // the month of its liquidation date (none when that date is empty). False
  // for a month that is no month.
  virtual bool ChargesMonth(std::uint32_t year, std::uint32_t month) const;
  // Whether the month comes after the month of the liquidation date of a
  // liquidated asset; false while that date is empty, and for a month that
  // is no month.
  virtual bool IsMonthAfterLiquidation(std::uint32_t year, std::uint32_t month) const;
  // Whether the plan's amount of the month counts as the asset's
  // depreciation: every month the asset charges and, of a sale with no date
  // yet, the months booked already.
  virtual bool CountsCharge(std::uint32_t year, std::uint32_t month, bool booked) const;
  // The gross value less every booked charge that counts (CountsCharge) and
  // less the depreciation made before the record, whether the asset was
  // sold or not: the value its plan is computed from.
  virtual Currency GetUndepreciatedValue() const;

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
  // The changes of rate the window made once the asset was charged, each
  // with the tax year it counts from, kept since ZK650KRV19 (empty in an
  // earlier format); read and written through AssetRateHistory.h.
  TTextProperty RateChanges;               // 841

  TDepreciationYearsList* Years = nullptr;  // owned as sub-object; null when bare

private:
  // The first month of the plan so numbered, when the asset charges it;
  // else null.
  TDepreciationMonth* ChargedMonth(std::uint16_t year, std::uint16_t month) const;
  // The booked charges of the plan's years from `first` to `last`.
  Currency BookedTotal(std::uint32_t first = 0, std::uint32_t last = UINT32_MAX) const;
};

class TFixedAssetsList : public TItemsListBase<TFixedAsset, 40, 38> {
public:
  explicit TFixedAssetsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
};

class TFixedAssetsRecord : public TBasicDataObject {
public:
  explicit TFixedAssetsRecord(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The month's charges of all assets.
  virtual Currency GetMonthDepreciationTotal(std::uint16_t year, std::uint16_t month) const;
  // Marks the month booked in every asset; returns the number of assets.
  virtual std::uint32_t MarkMonthDepreciationBooked(std::uint16_t year, std::uint16_t month);
  // The month's charges not booked yet: what a booking of the month still
  // has to enter in the ledger.
  virtual Currency GetMonthUnbookedDepreciationTotal(std::uint16_t year, std::uint16_t month) const;
  // The assets, in the record's order, whose charge of the month is booked
  // already.
  virtual std::vector<const TFixedAsset*> GetMonthBookedAssets(std::uint16_t year, std::uint16_t month) const;

  TFixedAssetsList* Assets = nullptr;  // owned as sub-object; null when bare
};

// The last day of the month after the date's month: the first depreciation
// charge of an asset entered in the record, or taken into use, on that date.
// ZeroDate when that day has no date.
TDateTime FirstChargeDateAfter(TDateTime date);

// Stores the one fixed-assets record (39, 1) when the store does not hold it
// yet; the depreciation booking and the fixed-assets register call it before
// they load the record. Passes on the object server's errors.
void EnsureFixedAssetsRecordStored();

}  // namespace Zkdataspace
