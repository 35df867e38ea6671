/*
 * Derives an asset's values and monthly charges from its depreciation plan and sums them over the
 * record. Two rules decide what counts: lookups of a single month go through ChargedMonth and
 * ChargesMonth, while totals go through BookedTotal and the wider CountsCharge, which also admits
 * booked months of an undated sale. The record's methods walk the active assets and leave each
 * decision to the asset. A booking has to read the unbooked total before it marks the month,
 * because marking turns that total to zero.
 */
#include "ledger/FixedAsset.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/Clock.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/ItemLists.h"
#include "ledger/SingleRecords.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TFixedAsset::TFixedAsset(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::FixedAsset, parent, linkColumn, false, bare),
      AcquisitionDate(this, Date(), 822),
      UseDate(this, Date(), 823),
      AcquisitionDocument(this, QString(), 824),
      Name(this, QString(), 825),
      KstSymbol(this, QString(), 826),
      InitialValue(this, Currency(), 827),
      Rate(this, 0.0, 828),
      Method(this, 1, 829),
      RateMultiplier(this, 1.0, 830),
      DepreciationStartDate(this, ZeroDate, 831),
      Frequency(this, 1, 832),
      UpdatedInitialValue(this, Currency(), 833),
      ImprovementValue(this, Currency(), 834),
      PriorDepreciation(this, Currency(), 835),
      EntryDate(this, Date(), 836),
      Liquidated(this, false, 837),
      LiquidationDate(this, ZeroDate, 838),
      LiquidationReason(this, QString(), 839),
      FixedAssetsRecordId(this, 0, 840),
      RateChanges(this, QString(), 841, "ZK650KRV19") {
  // A bare asset has no plan; the methods below check Years for null and treat it as an empty
  // plan.
  if (!bare) {
    Years = new TDepreciationYearsList(this, 853);
  }
  // Set in the body because EntryDate is declared after DepreciationStartDate and does not exist
  // yet when the latter is initialised. The virtual call runs this class's version even while a
  // derived object is being built.
  DepreciationStartDate = GetDepreciationStartDate();
}

// Goes through the first of the next month so that its length is worked out there: 31 January 2024
// gives 29 February 2024, and 10 December 2023 rolls over to 31 January 2024.
TDateTime FirstChargeDateAfter(TDateTime date) {
  int year = 0;
  int month = 0;
  int day = 0;
  DecodeDate(date, year, month, day);
  if (month == 12) {
    ++year;
    month = 1;
  } else {
    ++month;
  }
  TDateTime firstOfNextMonth = ZeroDate;
  return TryEncodeDate(year, month, 1, firstOfNextMonth) ? LastDayOfMonth(firstOfNextMonth) : ZeroDate;
}

TDateTime TFixedAsset::GetDepreciationStartDate() const { return FirstChargeDateAfter(EntryDate); }

// With an initial value of 10000 and improvements of 2000 the result is 12000; an updated value of
// 15000 makes it 17000, as it replaces the initial value but not the improvements.
Currency TFixedAsset::GetGrossValue() const {
  const Currency updated = UpdatedInitialValue;
  return (updated.IsZero() ? static_cast<Currency>(InitialValue) : updated) + ImprovementValue;
}

// Both bounds are inclusive, and the defaults cover the whole plan. Plan years with the same
// number are all added.
Currency TFixedAsset::BookedTotal(std::uint32_t first, std::uint32_t last) const {
  Currency total;
  if (Years != nullptr) {
    for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*Years)) {
      if (year->Months == nullptr || year->Year < first || year->Year > last) {
        continue;
      }
      for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*year->Months)) {
        if (month->Booked && CountsCharge(year->Year, month->MonthNo, true)) {
          total += month->Amount;
        }
      }
    }
  }
  return total;
}

namespace {

// The first day of the month; false for a month that is no month.
bool FirstDayOfMonth(std::uint32_t year, std::uint32_t month, TDateTime& firstDay) {
  // The ranges are checked before the casts, so a huge unsigned number cannot become a negative
  // int.
  return year <= 9999 && month >= 1 && month <= 12 &&
         TryEncodeDate(static_cast<int>(year), static_cast<int>(month), 1, firstDay);
}

}  // namespace

// For an asset liquidated on 20 May 2024, May passes because its first day is not later than the
// sale, and June fails.
bool TFixedAsset::ChargesMonth(std::uint32_t year, std::uint32_t month) const {
  TDateTime firstDay = ZeroDate;
  // Sold on any day of the month, the asset is charged for the whole month.
  return FirstDayOfMonth(year, month, firstDay) && (!Liquidated || DateOf(LiquidationDate) >= firstDay);
}

// Not the opposite of ChargesMonth: for a sale without a date, and for an invalid month, both are
// false.
bool TFixedAsset::IsMonthAfterLiquidation(std::uint32_t year, std::uint32_t month) const {
  TDateTime firstDay = ZeroDate;
  const TDateTime sold = DateOf(LiquidationDate);
  return Liquidated && sold != ZeroDate && FirstDayOfMonth(year, month, firstDay) && sold < firstDay;
}

// The booked flag matters only for a sale without a date: a booked March counts there, an unbooked
// one does not. Once the date is given, booked months after the sale stop counting.
bool TFixedAsset::CountsCharge(std::uint32_t year, std::uint32_t month, bool booked) const {
  TDateTime firstDay = ZeroDate;
  return FirstDayOfMonth(year, month, firstDay) &&
         (ChargesMonth(year, month) || (booked && !IsMonthAfterLiquidation(year, month)));
}

// A gross value of 12000 with 3000 booked and 2000 of prior depreciation leaves 7000.
Currency TFixedAsset::GetUndepreciatedValue() const { return GetGrossValue() - BookedTotal() - PriorDepreciation; }

Currency TFixedAsset::GetNetValue() const {
  if (Liquidated) {
    return Currency();
  }
  return GetUndepreciatedValue();
}

Currency TFixedAsset::GetDepreciationTotal() const { return BookedTotal() + PriorDepreciation; }

Currency TFixedAsset::GetBookedDepreciation(std::uint32_t year) const { return BookedTotal(year, year); }

Currency TFixedAsset::GetDepreciationTotalTo(std::uint32_t year) const {
  return BookedTotal(0, year) + PriorDepreciation;
}

// The shared lookup of the single-month methods. It goes on to further plan years of the same
// number when the first lacks the month. The result is not const, so that MarkMonthBooked can
// write through it.
TDepreciationMonth* TFixedAsset::ChargedMonth(std::uint16_t year, std::uint16_t month) const {
  if (Years == nullptr || !ChargesMonth(year, month)) {
    return nullptr;
  }
  for (const TDepreciationYear* planYear : ActiveItems<TDepreciationYear>(*Years)) {
    if (planYear->Year == static_cast<std::uint32_t>(year) && planYear->Months != nullptr) {
      if (TDepreciationMonth* found = planYear->Months->FindMonth(month)) {
        return found;
      }
    }
  }
  return nullptr;
}

Currency TFixedAsset::GetMonthDepreciation(std::uint16_t year, std::uint16_t month) const {
  const TDepreciationMonth* found = ChargedMonth(year, month);
  return found == nullptr ? Currency() : static_cast<Currency>(found->Amount);
}

// A month with a zero charge stays unmarked, and marking twice changes nothing. The returned count
// does not tell whether a month was marked.
std::uint32_t TFixedAsset::MarkMonthBooked(std::uint16_t year, std::uint16_t month) {
  if (TDepreciationMonth* found = ChargedMonth(year, month);
      found != nullptr && !static_cast<Currency>(found->Amount).IsZero()) {
    found->Booked = true;
  }
  return Years == nullptr ? 0u : static_cast<std::uint32_t>(ActiveItems<TDepreciationYear>(*Years).size());
}

Currency TFixedAsset::GetMonthUnbookedDepreciation(std::uint16_t year, std::uint16_t month) const {
  const TDepreciationMonth* found = ChargedMonth(year, month);
  return found == nullptr || found->Booked ? Currency() : static_cast<Currency>(found->Amount);
}

// The zero check mirrors MarkMonthBooked: a flag on an empty charge does not make the month
// booked.
bool TFixedAsset::IsMonthDepreciationBooked(std::uint16_t year, std::uint16_t month) const {
  const TDepreciationMonth* found = ChargedMonth(year, month);
  return found != nullptr && found->Booked && !static_cast<Currency>(found->Amount).IsZero();
}

TFixedAssetsList::TFixedAssetsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TFixedAsset, 40, 38>(parent, linkColumn, 0) {}

TFixedAssetsRecord::TFixedAssetsRecord(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::FixedAssetsRecord, parent, linkColumn, false, bare) {
  if (!bare) {
    Assets = new TFixedAssetsList(this, 840);
  }
  // Set for a bare record too, since the id is what identifies the single stored record.
  Id = 1;
}

namespace {

// The sum of one charge of the month over the record's assets.
Currency SumOverAssets(const TFixedAssetsList* assets,
                       Currency (TFixedAsset::*charge)(std::uint16_t, std::uint16_t) const, std::uint16_t year,
                       std::uint16_t month) {
  Currency total;
  if (assets != nullptr) {
    for (const TFixedAsset* asset : ActiveItems<TFixedAsset>(*assets)) {
      // Calling through a member pointer still dispatches virtually, so an asset class that
      // overrides the charge is respected.
      total += (asset->*charge)(year, month);
    }
  }
  return total;
}

}  // namespace

Currency TFixedAssetsRecord::GetMonthDepreciationTotal(std::uint16_t year, std::uint16_t month) const {
  return SumOverAssets(Assets, &TFixedAsset::GetMonthDepreciation, year, month);
}

std::uint32_t TFixedAssetsRecord::MarkMonthDepreciationBooked(std::uint16_t year, std::uint16_t month) {
  if (Assets == nullptr) {
    return 0;
  }
  // One snapshot serves both the loop and the count, which includes assets that had nothing to
  // mark.
  const std::vector<TFixedAsset*> assets = ActiveItems<TFixedAsset>(*Assets);
  for (TFixedAsset* asset : assets) {
    asset->MarkMonthBooked(year, month);
  }
  return static_cast<std::uint32_t>(assets.size());
}

Currency TFixedAssetsRecord::GetMonthUnbookedDepreciationTotal(std::uint16_t year, std::uint16_t month) const {
  return SumOverAssets(Assets, &TFixedAsset::GetMonthUnbookedDepreciation, year, month);
}

// The pointers are borrowed from the Assets list and must not outlive its items.
std::vector<const TFixedAsset*> TFixedAssetsRecord::GetMonthBookedAssets(std::uint16_t year,
                                                                         std::uint16_t month) const {
  std::vector<const TFixedAsset*> booked;
  if (Assets != nullptr) {
    for (const TFixedAsset* asset : ActiveItems<TFixedAsset>(*Assets)) {
      if (asset->IsMonthDepreciationBooked(year, month)) {
        booked.push_back(asset);
      }
    }
  }
  return booked;
}

void EnsureFixedAssetsRecordStored() {
  // A temporary that only serves the storing; callers have to load the record themselves.
  TFixedAssetsRecord record;
  EnsureSingleRecordStored(record);
}

}  // namespace Zkdataspace
