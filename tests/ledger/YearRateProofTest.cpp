// A year a plan of an earlier format stored without its rate (0 / 0) is
// read from its months where they prove it, through later changes of rate
// and value; a year written off at once is a one-off only where its one
// charge is more than a month of the plan; and the year a change counts
// from has one source, the kept changes, which a file of the earlier format
// seeds from its mark.
#include "ledger/YearRateProof.h"

#include "foundation/DateTime.h"
#include "ledger/AssetRateChangeKind.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/AssetRegisterFigures.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"
#include "ledger/UnchargedAssets.h"
#include "ledger/ZkDataObjectFactory.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <optional>
#include <vector>

namespace YearRateProof {

using namespace Zkdataspace;

Currency Grosze(qint64 grosze) { return Currency::FromRaw(grosze * 100); }

class YearRateProofTest : public testing::Test {
public:
  YearRateProofTest() { LedgerTest::UseLedgerFactory(); }

  TFixedAsset& Asset(std::uint32_t method, qint64 grosze, double rate, double multiplier, TDateTime firstCharge)
  {
    TFixedAsset* asset = Record.Assets->AddNewItem();
    asset->InitialValue = Grosze(grosze);
    asset->Method = method;
    asset->Frequency = 1u;
    asset->Rate.SetValue(rate);
    asset->RateMultiplier.SetValue(multiplier);
    asset->EntryDate = EncodeDate(YearOf(firstCharge), 1, 1);
    asset->DepreciationStartDate = firstCharge;
    return *asset;
  }
  // A year as the earlier format stored it (0 / 0, no value): `month`
  // grosze from `first` through November, December `december`, and the
  // months after `through` empty.
  static TDepreciationYear& OldYear(TFixedAsset& asset, std::uint32_t number, std::uint32_t first, qint64 month,
                                    qint64 december, std::uint32_t through = 12)
  {
    TDepreciationYear* year = asset.Years->AddNewItem();
    year->Year = number;
    for (std::uint32_t m = 1; m <= 12; ++m) {
      const qint64 amount = m < first || m > through ? 0 : m == 12 ? december : month;
      year->Months->FindMonth(m)->Amount = Grosze(amount);
    }
    return *year;
  }
  // W2016's saw: 36 000,00 at 14 % charged from May 2016, 5 040,00 a year,
  // 420,00 a month (36 000,00 x 14 % / 12 exactly): May-December 2016
  // (3 360,00 = 8/12 of 5 040,00) and all of 2017, as the earlier format
  // stored them.
  TFixedAsset& Saw()
  {
    TFixedAsset& saw = Asset(DepreciationMethod::StraightLine, 3600000, 0.14, 1.0, EncodeDate(2016, 5, 31));
    OldYear(saw, 2016, 5, 42000, 42000);
    OldYear(saw, 2017, 1, 42000, 42000);
    return saw;
  }

  TFixedAssetsRecord Record;
};

// The percent a year is proved at (rate x multiplier x 100), and the
// value; none where nothing is proved.
struct TProof {
  std::optional<double> Percent;
  qint64 Value = 0;
};

void ExpectProof(const TDepreciationYear& year, const TProof& expected)
{
  const std::optional<TProvenYear> proven = ProvenYearOf(year);
  ASSERT_EQ(proven.has_value(), expected.Percent.has_value());
  if (proven) {
    EXPECT_NEAR(proven->Rate.Rate * proven->Rate.Multiplier * 100, *expected.Percent, 1e-9);
    EXPECT_EQ(proven->GrossValue, Grosze(expected.Value));
    const std::optional<TRateSetting> rate = RateOfPlanYear(year);
    ASSERT_TRUE(rate.has_value());
    EXPECT_NEAR(rate->Rate * rate->Multiplier * 100, *expected.Percent, 1e-9);
    EXPECT_EQ(YearBasisOf(year).GrossValue, Grosze(expected.Value));
  } else {
    EXPECT_FALSE(RateOfPlanYear(year).has_value());
  }
}

// Each row an asset of the earlier format and what its months prove:
// - the saw, before and after 10 % "Od 2019" and 8 % "Od 2020" (the kept
//   changes give 2016-2017 14 %; the rate now, 8 %, gives 240,00);
// - S2015's van: 80 000,00 at 20 % from April 2015, 16 000,00 a year: 2015
//   is April-December, nine months (not eight): 8 x 1 333,33 + December
//   1 333,36 = 12 000,00 = 9/12 of 16 000,00; 2016 11 x 1 333,33 + 1 333,37;
//   both at 80 000,00 also once 6 000,00 of improvements are typed
//   (86 000,00 x 20 % / 12 = 1 433,33 proves nothing, 80 000,00 does);
// - H2017's lathe, declining 10 % x 2 of 48 000,00 from April 2017: 2017
//   9 x 800,00 (48 000,00 x 20 % / 12), 2018 12 x 680,00 (the net value
//   48 000,00 - 7 200,00 = 40 800,00 x 20 % = 8 160,00, above the 4 800,00
//   the rate alone gives), also after x 1,5 from 2019;
// - a year no rate gives exactly: 2017 typed 1 000,00 a month of
//   36 000,00 (33,33 % gives 999,90, 33,34 % 1 000,20), beside 2018 at the
//   rate and value now (which lets a rate other than the asset's be tried);
// - a month typed (500,00 in June of 2017's 420,00);
// - a sale's month alone (January 2018 sold, 420,00) and with the month
//   before it (February);
// - the plan's last month: 1 000,00 left after 35 000,00 written off
//   before the record, January and February 420,00, March the rest 160,00.
TEST_F(YearRateProofTest, TheMonthsProveTheRateWhereEachChargeIsTheRates)
{
  using M = std::uint32_t;
  struct TCase {
    const char* Name;
    std::function<const TDepreciationYear&(YearRateProofTest&)> Make;
    TProof Proof;
  };
  const auto sawYear = [](std::uint32_t year) {
    return [year](YearRateProofTest& t) -> const TDepreciationYear& { return *t.Saw().Years->FindYear(year); };
  };
  const auto changedSaw = [](std::uint32_t year) {
    return [year](YearRateProofTest& t) -> const TDepreciationYear& {
      TFixedAsset& saw = t.Saw();
      RecordRateChange(saw, {0.14, 1}, {0.10, 1}, 2019);
      RecordRateChange(saw, {0.10, 1}, {0.08, 1}, 2020);
      saw.Rate.SetValue(0.08);
      return *saw.Years->FindYear(year);
    };
  };
  const auto van = [](std::uint32_t year, qint64 improvement, double rateNow) {
    return [=](YearRateProofTest& t) -> const TDepreciationYear& {
      TFixedAsset& asset = t.Asset(DepreciationMethod::StraightLine, 8000000, 0.2, 1.0, EncodeDate(2015, 4, 30));
      OldYear(asset, 2015, 4, 133333, 133336);
      OldYear(asset, 2016, 1, 133333, 133337);
      if (rateNow != 0.2) {
        RecordRateChange(asset, {0.2, 1}, {rateNow, 1}, 2017);
        asset.Rate.SetValue(rateNow);
      }
      asset.ImprovementValue = Grosze(improvement);
      return *asset.Years->FindYear(year);
    };
  };
  const auto lathe = [](std::uint32_t year, double multiplierNow) {
    return [=](YearRateProofTest& t) -> const TDepreciationYear& {
      TFixedAsset& asset = t.Asset(DepreciationMethod::DecliningBalance, 4800000, 0.1, 2.0, EncodeDate(2017, 4, 30));
      OldYear(asset, 2017, 4, 80000, 80000);
      OldYear(asset, 2018, 1, 68000, 68000);
      if (multiplierNow != 2.0) {
        RecordRateChange(asset, {0.1, 2.0}, {0.1, multiplierNow}, 2019);
        asset.RateMultiplier.SetValue(multiplierNow);
      }
      return *asset.Years->FindYear(year);
    };
  };
  // The saw sold in the month of 2018, charged 420,00 through it.
  const auto sold = [](std::uint32_t month) {
    return [month](YearRateProofTest& t) -> const TDepreciationYear& {
      TFixedAsset& saw = t.Saw();
      saw.Liquidated = true;
      saw.LiquidationDate = EncodeDate(2018, static_cast<int>(month), 15);
      return OldYear(saw, 2018, 1, 42000, 0, month);
    };
  };
  const TCase cases[] = {
      {"the saw's 2016", sawYear(2016), {14, 3600000}},
      {"the saw's 2017", sawYear(2017), {14, 3600000}},
      {"the saw's 2016 after two changes", changedSaw(2016), {14, 3600000}},
      {"the saw's 2017 after two changes", changedSaw(2017), {14, 3600000}},
      {"the van's 2015", van(2015, 0, 0.2), {20, 8000000}},
      {"the van's 2016", van(2016, 0, 0.2), {20, 8000000}},
      {"the van's 2015, improved", van(2015, 600000, 0.2), {20, 8000000}},
      {"the van's 2016, improved and lowered", van(2016, 600000, 0.08), {20, 8000000}},
      {"the lathe's 2017", lathe(2017, 2.0), {20, 4800000}},
      {"the lathe's 2018", lathe(2018, 2.0), {20, 4800000}},
      {"the lathe's 2018 after x 1,5", lathe(2018, 1.5), {20, 4800000}},
      {"a year no rate gives exactly",
       [](YearRateProofTest& t) -> const TDepreciationYear& {
         TFixedAsset& saw = t.Saw();
         OldYear(saw, 2018, 1, 42000, 42000);
         for (M m = 1; m <= 12; ++m) saw.Years->FindYear(2017)->Months->FindMonth(m)->Amount = Grosze(100000);
         return *saw.Years->FindYear(2017);
       },
       {}},
      {"a month typed",
       [](YearRateProofTest& t) -> const TDepreciationYear& {
         TFixedAsset& saw = t.Saw();
         saw.Years->FindYear(2017)->Months->FindMonth(6)->Amount = Grosze(50000);
         return *saw.Years->FindYear(2017);
       },
       {}},
      {"a sale's month alone", sold(1), {}},
      {"a sale's month with the one before it", sold(2), {14, 3600000}},
      {"the plan's last month, the rest of the value",
       [](YearRateProofTest& t) -> const TDepreciationYear& {
         TFixedAsset& saw = t.Asset(DepreciationMethod::StraightLine, 3600000, 0.14, 1.0, EncodeDate(2016, 1, 31));
         saw.PriorDepreciation = Grosze(3500000);
         TDepreciationYear& year = OldYear(saw, 2016, 1, 42000, 0, 2);
         year.Months->FindMonth(3)->Amount = Grosze(16000);
         return year;
       },
       {14, 3600000}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectProof(c.Make(*this), c.Proof);
  }
}

// What the proof gives the register: the lathe's coefficient changed from
// x 2 to x 1,5 from 2019 is a change of its own with its article, after
// 2017-2018 at 20 % (no longer "not known"); the saw's years at 14 % are a
// run before 10 % and 8 %, each a lowering. Once the window keeps what the
// months prove, a later change of the value leaves the years as proved.
TEST_F(YearRateProofTest, TheRegisterNamesTheProvedRatesAndEachChange)
{
  TFixedAsset& lathe = Asset(DepreciationMethod::DecliningBalance, 4800000, 0.1, 1.5, EncodeDate(2017, 4, 30));
  OldYear(lathe, 2017, 4, 80000, 80000);
  OldYear(lathe, 2018, 1, 68000, 68000);
  RecordRateChange(lathe, {0.1, 2.0}, {0.1, 1.5}, 2019);
  const std::vector<TRateRun> runs = RateRunsOf(lathe);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].First, 2017u);
  EXPECT_EQ(runs[0].Last, 2018u);
  ASSERT_TRUE(runs[0].Rate.has_value());
  EXPECT_DOUBLE_EQ(runs[0].Rate->Multiplier, 2.0);
  EXPECT_EQ(runs[1].First, 2019u);
  EXPECT_EQ(runs[1].Last, 0u);
  EXPECT_FALSE(runs[1].InPlan);
  EXPECT_EQ(runs[1].Change, TRateChangeKind::DecliningCoefficient);

  TFixedAsset& saw = Saw();
  EXPECT_TRUE(KeepProvenYears(saw));
  for (std::uint32_t year : {2016u, 2017u}) {
    EXPECT_DOUBLE_EQ(static_cast<double>(saw.Years->FindYear(year)->Rate), 0.14);
    EXPECT_EQ(static_cast<Currency>(saw.Years->FindYear(year)->GrossValue), Grosze(3600000));
  }
  EXPECT_FALSE(KeepProvenYears(saw));
  saw.InitialValue = Grosze(4000000);
  saw.Rate.SetValue(0.08);
  RecordRateChange(saw, {0.14, 1}, {0.10, 1}, 2019);
  RecordRateChange(saw, {0.10, 1}, {0.08, 1}, 2020);
  // 2016-2017 at 14 %, 2018 (not in the plan yet) at 14 %, 2019 at 10 %,
  // 2020 on at 8 %.
  const std::vector<TRateRun> sawRuns = RateRunsOf(saw);
  ASSERT_EQ(sawRuns.size(), 4u);
  const std::pair<std::uint32_t, std::uint32_t> years[] = {{2016, 2017}, {2018, 2018}, {2019, 2019}, {2020, 0}};
  const double percents[] = {14, 14, 10, 8};
  const TRateChangeKind kinds[] = {TRateChangeKind::None, TRateChangeKind::None, TRateChangeKind::Lowered,
                                   TRateChangeKind::Lowered};
  for (std::size_t i = 0; i < sawRuns.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sawRuns[i].First, years[i].first);
    EXPECT_EQ(sawRuns[i].Last, years[i].second);
    ASSERT_TRUE(sawRuns[i].Rate.has_value());
    EXPECT_NEAR(sawRuns[i].Rate->Rate * 100, percents[i], 1e-9);
    EXPECT_EQ(sawRuns[i].Change, kinds[i]);
  }
  // 2019 and 2020 added later: 36 000,00 x 10 % / 12 = 300,00 and x 8 %
  // 240,00 a month (the value back at 36 000,00).
  saw.InitialValue = Grosze(3600000);
  for (const auto& [year, month] : {std::pair{2018u, 42000}, std::pair{2019u, 30000}, std::pair{2020u, 24000}}) {
    SCOPED_TRACE(year);
    TDepreciationYear* added = AppendPlanYear(saw, year);
    ASSERT_NE(added, nullptr);
    for (std::uint32_t m = 1; m <= 12; ++m)
      EXPECT_EQ(static_cast<Currency>(added->Months->FindMonth(m)->Amount), Grosze(month));
  }
}

// A year written off at once: S2015's one-off (30 000,00 in July 2015) is
// one, and its value is known (30 000,00) though the year stores none; a
// straight-line year holding the whole 80 000,00 in one month is one; the
// van of 80 000,00 at 20 % from January 2016 with 79 000,00 written off
// before the record charges the 1 000,00 left in January, less than a
// month's 1 333,33: no one-off, a run at 20 %.
TEST_F(YearRateProofTest, AOneOffIsMoreThanAMonthOfThePlan)
{
  TFixedAsset& oneOff = Asset(DepreciationMethod::OneOff, 3000000, 0, 1.0, EncodeDate(2015, 7, 31));
  TDepreciationYear& written = OldYear(oneOff, 2015, 7, 0, 0);
  written.Months->FindMonth(7)->Amount = Grosze(3000000);
  EXPECT_TRUE(IsWrittenOffAtOnce(written));
  EXPECT_EQ(YearBasisOf(written).GrossValue, Grosze(3000000));

  TFixedAsset& switched = Asset(DepreciationMethod::StraightLine, 8000000, 0.1, 1.0, EncodeDate(2015, 1, 31));
  TDepreciationYear& whole = OldYear(switched, 2015, 9, 0, 0);
  whole.Months->FindMonth(9)->Amount = Grosze(8000000);
  EXPECT_TRUE(IsWrittenOffAtOnce(whole));

  TFixedAsset& van = Asset(DepreciationMethod::StraightLine, 8000000, 0.2, 1.0, EncodeDate(2016, 1, 31));
  van.PriorDepreciation = Grosze(7900000);
  TDepreciationYear* y2016 = AppendPlanYear(van, 2016);
  ASSERT_NE(y2016, nullptr);
  ASSERT_EQ(static_cast<Currency>(y2016->Months->FindMonth(1)->Amount), Grosze(100000));
  ASSERT_EQ(y2016->Months->GetTotal(), Grosze(100000));
  EXPECT_FALSE(IsWrittenOffAtOnce(*y2016));
  const std::vector<TRateRun> runs = RateRunsOf(van);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(runs[0].OneOff);
  ASSERT_TRUE(runs[0].Rate.has_value());
  EXPECT_DOUBLE_EQ(runs[0].Rate->Rate, 0.2);
}

// The laptop (4 800,00 at 30 % from February 2017, 2017 booked): 20 % from
// 2021, then corrected to 15 % from 2019. The kept changes hold 2019 on at
// 15 % and nothing of 2021: the rate now counts from 2019 (the notices'
// year), and 2018 keeps 30 % until the change after it.
TEST_F(YearRateProofTest, AChangeFromAnEarlierYearReplacesOneKeptForALaterYear)
{
  TFixedAsset& laptop = Asset(DepreciationMethod::StraightLine, 480000, 0.3, 1.0, EncodeDate(2017, 2, 28));
  AppendPlanYear(laptop, 2017);
  RecordRateChange(laptop, {0.3, 1}, {0.2, 1}, 2021);
  EXPECT_EQ(LastYearBeforeLastChange(laptop), 2020u);
  RecordRateChange(laptop, {0.2, 1}, {0.15, 1}, 2019);
  laptop.Rate.SetValue(0.15);
  const std::vector<TRateChange> changes = RateChangesOf(laptop);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].FromYear, 2019u);
  EXPECT_EQ(LastYearBeforeLastChange(laptop), 2018u);
  EXPECT_EQ(LastYearBeforeNextChange(laptop, 2017), 2018u);
  EXPECT_EQ(LastYearBeforeNextChange(laptop, 2019), 0u);
  for (const auto& [year, percent] : {std::pair{2018u, 30.0}, std::pair{2019u, 15.0}, std::pair{2022u, 15.0}})
    EXPECT_NEAR(RateOfYearToAdd(laptop, year).Rate * 100, percent, 1e-9) << year;
}

// A plan year made before any rate is typed keeps none (its months are
// empty: they prove nothing); typed, the rate is the year's once the year
// is computed again.
TEST_F(YearRateProofTest, APlanYearMadeBeforeAnyRateIsTyped)
{
  TFixedAsset& asset = Asset(DepreciationMethod::StraightLine, 480000, 0.0, 1.0, EncodeDate(2017, 2, 28));
  TDepreciationYear* year = AppendPlanYear(asset, 2017);
  ASSERT_NE(year, nullptr);
  EXPECT_LE(static_cast<double>(year->RateMultiplier), 0.0);
  EXPECT_FALSE(RateOfPlanYear(*year).has_value());
  EXPECT_FALSE(RateOfAssetYear(asset, 2017).has_value());
  asset.Rate.SetValue(0.3);
  ComputeYearOfPlanFrom(*year, 1);
  EXPECT_EQ(static_cast<Currency>(year->Months->FindMonth(2)->Amount), Grosze(12000));
  ASSERT_TRUE(RateOfPlanYear(*year).has_value());
  EXPECT_DOUBLE_EQ(RateOfPlanYear(*year)->Rate, 0.3);
}

// ---- the store ----------------------------------------------------------

// A year record of the format before the kept changes (ZK640KRV19), written
// byte by byte as that format lays it out: its id, year (852), asset (853),
// rate (854, a double), multiplier (855), gross value (856, ten-thousandths)
// and the mark (857); ZK630KRV19 ends after the asset.
QByteArray OldYearRecord(std::uint32_t id, std::uint32_t year, std::uint32_t assetId, bool withRates, double rate,
                         double multiplier, qint64 grosze, std::uint32_t keptThrough)
{
  QByteArray bytes;
  const auto put = [&bytes](auto value) {
    char raw[sizeof(value)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(value));
  };
  put(id);
  put(year);
  put(assetId);
  if (withRates) {
    put(rate);
    put(multiplier);
    put(static_cast<qint64>(grosze * 100));
    put(keptThrough);
  }
  return bytes;
}

void ReadYear(TDepreciationYear& year, const QByteArray& bytes, const char* signature)
{
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  year.ReadFromStream(&buffer, signature);
  EXPECT_TRUE(buffer.atEnd());
}

// The kept changes (841) and the values of the months (858) come back from
// a record as written. An older file: the laptop's 2018 of ZK640KRV19 at
// 30 % with the mark 2019 (a change to the rate now, 15 %, counting from
// 2020) seeds the changes (30 % from the first charge, 15 % from 2020);
// the window's seeding writes them and clears the mark, and a change kept
// later clears it too. The saw's 2018 of ZK630KRV19 (no rate; 420,00 a
// month) is proved by its months, 14 %.
TEST_F(YearRateProofTest, TheChangesThroughTheStoreAndAnOlderFile)
{
  TFixedAsset& laptop = Asset(DepreciationMethod::StraightLine, 480000, 0.3, 1.0, EncodeDate(2017, 2, 28));
  AppendPlanYear(laptop, 2017);
  TDepreciationYear* y2018 = AppendPlanYear(laptop, 2018);
  RecordRateChange(laptop, {0.3, 1}, {0.15, 1}, 2020);
  y2018->MonthValues = QStringLiteral("1=480000;");
  {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    laptop.WriteToStream(&buffer);
    y2018->WriteToStream(&buffer);
    buffer.seek(0);
    TFixedAsset asset(nullptr, 0, true);
    TDepreciationYear year(nullptr, 0, true);
    asset.ReadFromStream(&buffer, ZkDataSignatures.back());
    year.ReadFromStream(&buffer, ZkDataSignatures.back());
    EXPECT_TRUE(buffer.atEnd());
    EXPECT_EQ(asset.RateChanges.AsString(), laptop.RateChanges.AsString());
    EXPECT_EQ(year.MonthValues.AsString(), QStringLiteral("1=480000;"));
  }

  TFixedAsset& old = Asset(DepreciationMethod::StraightLine, 480000, 0.15, 1.0, EncodeDate(2017, 2, 28));
  AppendPlanYear(old, 2017);
  TDepreciationYear* o2018 = AppendPlanYear(old, 2018);
  ReadYear(*o2018, OldYearRecord(7, 2018, old.Id, true, 0.3, 1.0, 480000, 2019), "ZK640KRV19");
  EXPECT_EQ(static_cast<std::uint32_t>(o2018->RateKeptThrough), 2019u);
  std::vector<TRateChange> seeded = RateChangesOf(old);
  ASSERT_EQ(seeded.size(), 2u);
  EXPECT_EQ(seeded[0].FromYear, 0u);
  EXPECT_DOUBLE_EQ(seeded[0].Setting.Rate, 0.3);
  EXPECT_EQ(seeded[1].FromYear, 2020u);
  EXPECT_DOUBLE_EQ(seeded[1].Setting.Rate, 0.15);
  EXPECT_NEAR(RateOfYearToAdd(old, 2019).Rate, 0.3, 1e-12);
  EXPECT_TRUE(SeedRateChanges(old));
  EXPECT_EQ(static_cast<std::uint32_t>(o2018->RateKeptThrough), 0u);
  EXPECT_EQ(RateChangesOf(old).size(), 2u);
  EXPECT_EQ(LastYearBeforeLastChange(old), 2019u);
  // A stale mark beside the list is never read; a change kept clears it.
  o2018->RateKeptThrough = 2025u;
  EXPECT_EQ(LastYearBeforeLastChange(old), 2019u);
  RecordRateChange(old, {0.15, 1}, {0.1, 1}, 2021);
  EXPECT_EQ(static_cast<std::uint32_t>(o2018->RateKeptThrough), 0u);

  TFixedAsset& saw = Saw();
  TDepreciationYear& s2018 = *saw.Years->AddNewItem();
  ReadYear(s2018, OldYearRecord(9, 2018, saw.Id, false, 0, 0, 0, 0), "ZK630KRV19");
  EXPECT_EQ(static_cast<std::uint32_t>(s2018.Year), 2018u);
  for (std::uint32_t m = 1; m <= 12; ++m) s2018.Months->FindMonth(m)->Amount = Grosze(42000);
  ExpectProof(s2018, {14, 3600000});
}

}  // namespace YearRateProof
