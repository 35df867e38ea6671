// Initial values that depend on the date of construction.
#include "datacore/DateTimeProperties.h"
#include "foundation/Clock.h"
#include "ledger/BasicDocument.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "ledger/InternalReceipt.h"
#include "ledger/Partner.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Zkdataspace;

// The date properties of an object by column id.
std::map<unsigned, TDateTime> DateValues(const TBasicDataObject& object) {
  std::map<unsigned, TDateTime> dates;
  for (int i = 0; i < object.GetPropertyCount(); ++i) {
    // The cast gives null for a property of another kind, so only date properties reach the map.
    if (const auto* date = dynamic_cast<const TDateProperty*>(object.GetProperty(i))) {
      dates[date->ColumnId] = *date;
    }
  }
  return dates;
}

TEST(LedgerDefaultsTest, DatesOfThePresentStartToday) {
  const TDateTime today = EncodeDate(2019, 11, 15);
  // The clock stands partway through the day while the expected values are the bare date, so an
  // initial value that kept the time of day would fail.
  const TPinnedClock clock(today + 0.6);
  // Type id, then each date property with its initial value.
  const std::map<std::uint16_t, std::map<unsigned, TDateTime>> expected = {
      {18, {{234, today}}},
      {22, {{338, ZeroDate}}},
      {23, {{405, today}}},
      {24, {{442, today}, {448, ZeroDate}}},
      {27, {{483, ZeroDate}, {484, ZeroDate}}},
      {32, {{664, today}}},
      {34, {{704, today}}},
      {40, {{822, today}, {823, today}, {831, EncodeDate(2019, 12, 31)}, {836, today}, {838, ZeroDate}}},
      {43, {{893, today}, {894, today}, {899, today}, {900, today}}},
      {44, {{916, ZeroDate}}},
      {46, {{989, ZeroDate}}},
      {58, {{1105, ZeroDate}}},
  };
  for (const auto& [typeId, dates] : expected) {
    // Whole maps are compared, so a date property that is missing from the object or from the
    // table fails as well as a wrong date; the type id names the failing row.
    EXPECT_EQ(DateValues(*LedgerTest::Create(typeId)), dates) << typeId;
  }

  TBook book;
  EXPECT_EQ(book.Year, 2019);
  TCostUpdateReceiptData receipt;
  EXPECT_EQ(receipt.UpdateMonth, 11u);
  EXPECT_EQ(receipt.UpdateYear, 2019u);
  // The two are independent values.
  receipt.UpdateYear = 2020;
  EXPECT_EQ(receipt.UpdateMonth, 11u);
}

TEST(LedgerDefaultsTest, FixedAssetFirstChargeIsTheEndOfTheNextMonth) {
  struct TRow {
    TDateTime Entered;
    TDateTime FirstCharge;
  };
  // The rows cover a 30-day month, the step from December into the next year, and February with 28
  // days in 2019 and 29 in 2020.
  const TRow rows[] = {
      {EncodeDate(2019, 3, 15), EncodeDate(2019, 4, 30)},
      {EncodeDate(2019, 12, 31), EncodeDate(2020, 1, 31)},
      {EncodeDate(2019, 1, 31), EncodeDate(2019, 2, 28)},
      {EncodeDate(2020, 1, 10), EncodeDate(2020, 2, 29)},
  };
  for (const TRow& row : rows) {
    // The clock must be pinned before the asset is constructed, because the stored start date is
    // set at construction.
    const TPinnedClock clock(row.Entered);
    TFixedAsset asset;
    EXPECT_EQ(static_cast<TDateTime>(asset.DepreciationStartDate), row.FirstCharge) << row.Entered;
    // The clock still shows the row's date, yet an entry date of 15 March 2019 must give 30 April
    // 2019 in each row: the getter follows the entry date, not today.
    asset.EntryDate = EncodeDate(2019, 3, 15);
    EXPECT_EQ(asset.GetDepreciationStartDate(), EncodeDate(2019, 4, 30));
  }
}

}  // namespace
