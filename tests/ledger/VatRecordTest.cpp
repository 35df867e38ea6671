/*
 * Checks the arithmetic of a VAT line, the sums a record's list makes of its lines, the defaults
 * of a new record, and what survives a round trip through older data formats. Tests of a single
 * line set its rate and amounts, recalculate and compare; tests of the list add lines through a
 * fixture that installs the ledger's factory first. The format tests write the properties in index
 * order and read them back in the same order. Where a date defaults to today, the clock has to be
 * pinned before the record is constructed.
 */
#include "ledger/VatRecord.h"

#include "foundation/Clock.h"
#include "ledger/BookItem.h"
#include "ledger/LedgerCodes.h"
#include "tests/foundation/CurrencyPrinter.h"
#include "ledger/ZkObjectTypes.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;

TEST(VatItemTest, NewItemHasTheStandardRateAndNoAmounts) {
  TVatItem item;
  EXPECT_EQ(item.TypeId, 19);
  EXPECT_EQ(item.Rate, 23.0);
  EXPECT_EQ(item.Net, Currency());
  EXPECT_EQ(item.Vat, Currency());
  EXPECT_EQ(item.Gross, Currency());
  EXPECT_TRUE(item.Property267);
  // A line made on its own belongs to no list, so the search for its entry ends in null.
  EXPECT_EQ(item.GetBookItem(), nullptr);
}

struct TRecalculateCase {
  const char* Name;
  // 1 computes the VAT and the gross from the net, 2 the VAT and the net from the gross; 0 and 3
  // leave all three amounts as they were.
  int Mode;
  double Rate;
  double Net, Vat, Gross;                        // before
  double ExpectedNet, ExpectedVat, ExpectedGross;  // after
};

// The amounts before are partly stale on purpose: 99.99 at 8 % gives 7.9992, so 8.00, and the 1
// and 1 it started with must be gone. A rate of -1 is a code and not a percentage: multiplied out,
// 50.00 would give -0.50, while the row expects no VAT and a gross equal to the net.
const TRecalculateCase RecalculateCases[] = {
    {"FromNet", 1, 23, 100.00, 0, 0, 100.00, 23.00, 123.00},
    {"FromNetRoundsVatHalfUp", 1, 23, 0.50, 0, 0, 0.50, 0.12, 0.62},  // 0.115
    {"FromNetReducedRate", 1, 8, 99.99, 1, 1, 99.99, 8.00, 107.99},
    {"FromNetExemptRate", 1, -1, 50.00, 5, 5, 50.00, 0, 50.00},
    {"FromNetNegative", 1, 23, -100.00, 0, 0, -100.00, -23.00, -123.00},
    {"FromGross", 2, 23, 0, 0, 123.00, 100.00, 23.00, 123.00},
    // The VAT inside the gross, gross × 23 / 123 rounded once; the net the
    // rest: 186.991..., 18.699..., at 8 % 7.407..., and 3.07 holds 0.574...
    {"FromGrossThousand", 2, 23, 0, 0, 1000.00, 813.01, 186.99, 1000.00},
    {"FromGrossHundred", 2, 23, 0, 0, 100.00, 81.30, 18.70, 100.00},
    {"FromGrossReducedRate", 2, 8, 0, 0, 100.00, 92.59, 7.41, 100.00},
    {"FromGrossByTheAct", 2, 23, 0, 0, 3.07, 2.50, 0.57, 3.07},
    {"FromGrossZero", 2, 23, 5, 5, 0, 0, 0, 0},
    {"OtherModeChangesNothing", 3, 23, 100.00, 1.00, 2.00, 100.00, 1.00, 2.00},
    {"ModeZeroChangesNothing", 0, 23, 100.00, 1.00, 2.00, 100.00, 1.00, 2.00},
};

class VatItemRecalculateTest : public testing::TestWithParam<TRecalculateCase> {};

TEST_P(VatItemRecalculateTest, MatchesTable) {
  const TRecalculateCase& row = GetParam();
  TVatItem item;
  item.Rate.SetValue(row.Rate);
  item.Net = Currency(row.Net);
  item.Vat = Currency(row.Vat);
  item.Gross = Currency(row.Gross);
  item.Recalculate(row.Mode);
  EXPECT_EQ(item.Net, Currency(row.ExpectedNet));
  EXPECT_EQ(item.Vat, Currency(row.ExpectedVat));
  EXPECT_EQ(item.Gross, Currency(row.ExpectedGross));
  // Recalculating changes amounts alone; the rate stays as set, even a negative code.
  EXPECT_EQ(item.Rate, row.Rate);
}

// The row's Name becomes part of the test's name, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ledger, VatItemRecalculateTest, testing::ValuesIn(RecalculateCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A VAT follows its rate when the net or the gross gives it to the grosz;
// a rate bearing no tax (0 %, zw., n.p., -) gives none.
TEST(VatItemTest, AVatFollowsItsRateFromTheNetOrTheGross) {
  struct TCase {
    const char* Name;
    double Rate, Net, Vat, Gross;
    bool Follows;
  };
  // Either base is enough. In FromGrossOnly, 5.00 x 23 / 123 = 0.9349..., so 0.93 follows although
  // the net would give 0.94. In RateChangedAfter, 1000.00 at 8 % gives 80.00 and 1230.00 x 8 / 108
  // gives 91.11, so 230.00 matches neither.
  const TCase cases[] = {
      {"FromNet", 23, 100.00, 23.00, 123.00, true},
      {"FromGrossOnly", 23, 4.07, 0.93, 5.00, true},      // 4,07 x 23 % is 0,94
      {"AGroszOffBoth", 23, 100.00, 23.01, 123.01, false},  // both give 23,00
      {"RateChangedAfter", 8, 1000.00, 230.00, 1230.00, false},
      {"ExemptWithVat", -1, 1000.00, 230.00, 1230.00, false},
      {"ExemptWithout", -1, 1000.00, 0.00, 1000.00, true},
      {"NotApplicableWithVat", -2, 13300.00, 8425.67, 45059.00, false},
      {"UndefinedWithVat", -3, 100.00, 5.00, 105.00, false},
      {"ZeroWithVat", 0, 100.00, 5.00, 105.00, false},
      {"NegativeFromNet", 23, -100.00, -23.00, -123.00, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TVatItem item;
    item.Rate.SetValue(c.Rate);
    item.Net = Currency(c.Net);
    item.Vat = Currency(c.Vat);
    item.Gross = Currency(c.Gross);
    EXPECT_EQ(VatFollowsRate(item), c.Follows);
    // Depends on the rate alone: ExemptWithVat bears no tax by its rate although 230.00 stands in
    // its VAT, which is why it does not follow.
    EXPECT_EQ(RateBearsNoTax(item), c.Rate <= 0);
  }
}

// A line computed keeps the value it was computed from; a typed one, the
// value changed last; an earlier file's line is not known and counts as
// typed from its net. The mark is written from ZK670KRV19 on.
TEST(VatItemTest, ALineKeepsHowItsVatWasMade) {
  LedgerTest::UseLedgerFactory();
  TVatItem item;
  EXPECT_EQ(item.Made, VatLineMade::NotKnown);
  EXPECT_FALSE(item.IsComputed());
  EXPECT_EQ(item.BaseMode(), TVatItem::FromNet);
  item.Gross = Currency(123);
  // Sets the amounts and the mark in one step: 123 x 23 / 123 = 23 of VAT and 100 net, with the
  // gross remembered as the base.
  item.ComputeFrom(TVatItem::FromGross);
  EXPECT_EQ(item.Net, Currency(100));
  EXPECT_EQ(item.Vat, Currency(23));
  EXPECT_TRUE(item.IsComputed());
  EXPECT_EQ(item.BaseMode(), TVatItem::FromGross);
  // Setting the mark by hand makes the line typed without touching its amounts; the gross remains
  // its base, having been changed last.
  item.Made = VatLineMade::TypedGrossLast;
  EXPECT_FALSE(item.IsComputed());
  EXPECT_EQ(item.BaseMode(), TVatItem::FromGross);
  // 0 names no base, so the call must not turn a typed line into a computed one.
  item.ComputeFrom(0);
  EXPECT_EQ(item.Made, VatLineMade::TypedGrossLast);

  item.Made = VatLineMade::ComputedFromGross;
  for (const char* signature : {"ZK660KRV19", "ZK670KRV19"}) {
    SCOPED_TRACE(signature);
    TVatItem read;
    LedgerTest::WriteAndRead(item, read, signature);
    EXPECT_EQ(read.Gross, Currency(123));
    // Under the earlier signature the mark is not carried, and the line read keeps the NotKnown it
    // was constructed with.
    EXPECT_EQ(read.Made, std::string(signature) == "ZK670KRV19" ? VatLineMade::ComputedFromGross : VatLineMade::NotKnown);
  }
}

TEST(VatRecordTest, VatDatesOfTheTaxPeriodsYears) {
  EXPECT_TRUE(IsVatPeriodDate(0));
  EXPECT_TRUE(IsVatPeriodDate(EncodeDate(2000, 1, 1)));
  // 0.75 of a day is 18:00: the last day of 2099 counts with its hours, not just at midnight. Zero
  // is accepted too, apart from the range of years.
  EXPECT_TRUE(IsVatPeriodDate(EncodeDate(2099, 12, 31) + 0.75));
  EXPECT_FALSE(IsVatPeriodDate(EncodeDate(1999, 12, 31)));
  EXPECT_FALSE(IsVatPeriodDate(EncodeDate(2100, 1, 1)));
  EXPECT_FALSE(IsVatPeriodDate(EncodeDate(1899, 1, 1)));
}

// A record with its lines, built through the ledger's factory.
class VatItemsListTest : public testing::Test {
protected:
  // Runs after Record is constructed but before a test adds a line, which is when the factory is
  // needed.
  void SetUp() override { LedgerTest::UseLedgerFactory(); }

  // Stores the amounts as given and computes nothing, so the sums are tested apart from the
  // arithmetic of a line. The pointer returned lets a test mark the line deleted.
  TVatItem* AddLine(double rate, double net, double vat, double gross) {
    TVatItem* item = Record.Items->AddNewItem();
    item->Rate.SetValue(rate);
    item->Net = Currency(net);
    item->Vat = Currency(vat);
    item->Gross = Currency(gross);
    item->Inserted = true;
    return item;
  }

  TVatRecord Record;
};

TEST_F(VatItemsListTest, SumsByRateInOrderOfFirstAppearance) {
  AddLine(23.0, 100.00, 23.00, 123.00);
  AddLine(8.0, 50.00, 4.00, 54.00);
  AddLine(23.0, 10.00, 2.30, 12.30);
  TVatItemsList& lines = *Record.Items;

  // The 99.0 put in beforehand must disappear: CollectRates replaces what the vector held and does
  // not append to it.
  std::vector<double> rates = {99.0};
  lines.CollectRates(rates);
  EXPECT_EQ(rates, (std::vector<double>{23.0, 8.0}));
  EXPECT_EQ(lines.SumNetAtRate(23.0), Currency(110.00));
  EXPECT_EQ(lines.SumVatAtRate(23.0), Currency(25.30));
  EXPECT_EQ(lines.SumGrossAtRate(23.0), Currency(135.30));
  EXPECT_EQ(lines.SumNetAtRate(8.0), Currency(50.00));
  // A rate that no line has sums to zero and is no error.
  EXPECT_EQ(lines.SumNetAtRate(5.0), Currency());
  EXPECT_EQ(lines.SumNet(), Currency(160.00));
  EXPECT_EQ(lines.SumVat(), Currency(29.30));
  EXPECT_EQ(lines.SumGross(), Currency(189.30));
}

// Rates are compared as doubles without tolerance. 22.999999 therefore forms a group of its own,
// and its 1.00 stays out of the sum at 23.
TEST_F(VatItemsListTest, RatesMatchOnlyExactly) {
  AddLine(23.0, 100.00, 23.00, 123.00);
  AddLine(22.999999, 1.00, 0.23, 1.23);
  std::vector<double> rates;
  Record.Items->CollectRates(rates);
  EXPECT_EQ(rates.size(), 2u);
  EXPECT_EQ(Record.Items->SumNetAtRate(23.0), Currency(100.00));
}

// The flag alone takes a line out of the rates and the sums. 5 % had only a deleted line and
// vanishes from the rates; 23 % keeps its first line, so its gross is 123.00 and not 135.30.
TEST_F(VatItemsListTest, DeletedLineCountsNowhere) {
  AddLine(23.0, 100.00, 23.00, 123.00);
  AddLine(5.0, 40.00, 2.00, 42.00)->Deleted = true;
  AddLine(23.0, 10.00, 2.30, 12.30)->Deleted = true;
  std::vector<double> rates;
  Record.Items->CollectRates(rates);
  EXPECT_EQ(rates, (std::vector<double>{23.0}));
  EXPECT_EQ(Record.Items->SumNet(), Currency(100.00));
  EXPECT_EQ(Record.Items->SumGrossAtRate(23.0), Currency(123.00));
  EXPECT_EQ(Record.Items->SumVatAtRate(5.0), Currency());
}

TEST_F(VatItemsListTest, LinesKnowTheEntryThatOwnsTheirRecord) {
  EXPECT_EQ(Record.Items->GetBookItem(), nullptr);
  const auto made = LedgerTest::Create(ZkType::BookItem);
  // Only borrowed: `made` owns the entry and has to outlive every use of this pointer and of the
  // line below it.
  auto* entry = dynamic_cast<TBookItem*>(made.get());
  ASSERT_NE(entry, nullptr);
  TVatItem* line = entry->VatRecord->Items->AddNewItem();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetBookItem(), entry);
  EXPECT_EQ(entry->VatRecord->Items->GetBookItem(), entry);
  // A free list, as the proportional settlement keeps one, has no entry.
  TVatItemsList free;
  EXPECT_EQ(free.GetBookItem(), nullptr);
  EXPECT_EQ(free.SumNet(), Currency());
}

TEST(VatRecordTest, NewRecordDefaults) {
  const TDateTime today = EncodeDate(2019, 10, 1);
  // Pinned at 18:00, while the dates are expected at the whole day: the defaults must drop the
  // time.
  const TPinnedClock clock(today + 0.75);
  TVatRecord record;
  EXPECT_EQ(record.TypeId, 43);
  EXPECT_FALSE(record.NoVatSettlement);
  EXPECT_EQ(record.Qualification, VatQualification::Domestic);
  EXPECT_EQ(record.SpecialQualifications, 48u);
  EXPECT_EQ(record.SalesType, VatSalesType::Taxed);
  EXPECT_EQ(record.Property898, 0u);
  for (const TDateProperty* date : {&record.VatDate, &record.InvoiceDate, &record.SaleDate, &record.ReceptionDate}) {
    EXPECT_EQ(static_cast<TDateTime>(*date), today);
  }
  ASSERT_NE(record.Items, nullptr);
  EXPECT_EQ(record.Items->GetCount(), 0);
  EXPECT_EQ(record.Items->TypeId, 19);
  EXPECT_EQ(record.Items->LinkColumn, 262);
  EXPECT_EQ(record.Items->Parent, &record);

  // With the third argument true the record is built without its list, so Items is null and must
  // be checked before use on such a record.
  TVatRecord bare(nullptr, 0, true);
  EXPECT_EQ(bare.Items, nullptr);
  EXPECT_EQ(bare.GetSubObjectCount(), 0);
}

// The record's properties as data of an older format holds them: only the
// columns that format already had.
QByteArray OldFormatRecord(const TVatRecord& record, const QByteArray& signature) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  for (int i = 0; i < record.GetPropertyCount(); ++i) {
    const TObjectProperty* property = record.GetProperty(i);
    // A column the format lacks is left out altogether, with no placeholder, so a reader must skip
    // the same columns by the same signature or lose its place.
    if (ColumnExistsInVersion(property->GetVersion(), signature)) {
      property->WriteToStream(&buffer);
    }
  }
  return buffer.data();
}

TEST(VatRecordTest, OlderFormatsLackTheLaterColumns) {
  LedgerTest::UseLedgerFactory();
  TVatRecord written;
  // The values differ from a new record's defaults, so a column that was read can be told from one
  // that was missing.
  written.Qualification = VatQualification::OtherAcquisitions;
  written.SpecialQualifications = VatSpecialQualification::BuyerTaxedArt17Point5;
  written.SalesType = VatSalesType::Mixed;
  written.SaleDate = EncodeDate(2017, 5, 2);
  written.ReceptionDate = EncodeDate(2017, 5, 3);

  struct TRow {
    const char* Signature;
    bool HasSpecial;     // 896, since ZK410KRV17
    bool HasLaterDates;  // 899 and 900, since ZK500KRV18
  };
  const TRow rows[] = {
      {"ZK400KRV17", false, false},
      {"ZK420KRV17", true, false},
      {"ZK500KRV18", true, true},
      {"ZK630KRV19", true, true},
  };
  const TDateTime today = EncodeDate(2019, 10, 1);
  // Has to precede the construction of `read`: the dates a format lacks keep the default taken
  // from the clock then.
  const TPinnedClock clock(today);
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Signature);
    QByteArray bytes = OldFormatRecord(written, row.Signature);
    // The buffer works on `bytes` itself and does not copy it, so the array must live as long as
    // the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TVatRecord read;
    for (int i = 0; i < read.GetPropertyCount(); ++i) {
      read.GetProperty(i)->ReadFromStream(&buffer, row.Signature);
    }
    // Every property is offered the stream, including those the format lacks. Ending exactly at
    // the last byte shows that the absent ones consumed nothing and the present ones were all
    // read.
    EXPECT_TRUE(buffer.atEnd());
    EXPECT_EQ(read.Qualification, VatQualification::OtherAcquisitions);
    EXPECT_EQ(read.SalesType, VatSalesType::Mixed);
    // 8 is the marking written above; 48 is the default that stays when the column is missing, as
    // under ZK400KRV17.
    EXPECT_EQ(read.SpecialQualifications, row.HasSpecial ? 8u : 48u);
    EXPECT_EQ(static_cast<TDateTime>(read.SaleDate), row.HasLaterDates ? EncodeDate(2017, 5, 2) : today);
    EXPECT_EQ(static_cast<TDateTime>(read.ReceptionDate), row.HasLaterDates ? EncodeDate(2017, 5, 3) : today);
  }
}

}  // namespace
