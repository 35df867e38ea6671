#include "ledger/FixedAsset.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/Clock.h"
#include "ledger/DepreciationPlan.h"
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
      FixedAssetsRecordId(this, 0, 840) {
  if (!bare) {
    Years = new TDepreciationYearsList(this, 853);
  }
  DepreciationStartDate = GetDepreciationStartDate();
}

TDateTime TFixedAsset::GetDepreciationStartDate() const {
  int year = 0;
  int month = 0;
  int day = 0;
  DecodeDate(EntryDate, year, month, day);
  if (month == 12) {
    ++year;
    month = 1;
  } else {
    ++month;
  }
  TDateTime firstOfNextMonth = ZeroDate;
  return TryEncodeDate(year, month, 1, firstOfNextMonth) ? LastDayOfMonth(firstOfNextMonth) : ZeroDate;
}

TFixedAssetsList::TFixedAssetsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TFixedAsset, 40, 38>(parent, linkColumn, 0) {}

TFixedAssetsRecord::TFixedAssetsRecord(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::FixedAssetsRecord, parent, linkColumn, false, bare) {
  if (!bare) {
    Assets = new TFixedAssetsList(this, 840);
  }
  Id = 1;
}

}  // namespace Zkdataspace
