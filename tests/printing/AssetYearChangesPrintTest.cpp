// What the register and the card say of a year charged otherwise than at one
// rate: a coefficient named by its ground (× 2,0 on a lathe is pkt 3), a
// rate changed within the year with its month above the card's schedule,
// and the year a declining plan switches to the straight line (art. 22k
// ust. 1). A year written off at once is one whose single charge exceeds
// one period of the plan's own frequency.
#include "printing/AssetRateTexts.h"
#include "printing/FixedAssetScript.h"
#include "printing/PrintoutText.h"

#include "foundation/DateTime.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/AssetRegisterFigures.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"
#include "ledger/UnchargedAssets.h"
#include "ledger/YearRateProof.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace AssetYearChanges {

using namespace Zkdataspace;

Currency Zl(qint64 grosze) { return Currency::FromRaw(grosze * 100); }

class AssetYearChangesPrintTest : public testing::Test {
public:
  TFixedAsset& NewAsset(const char* symbol, qint64 grosze, std::uint32_t method, double rate, double multiplier,
                        std::uint32_t frequency = 1)
  {
    Asset = Record.Assets->AddNewItem();
    Asset->Inserted = true;
    Asset->Name = QStringLiteral("Tokarka");
    Asset->KstSymbol = QString::fromUtf8(symbol);
    Asset->EntryDate = EncodeDate(2017, 12, 10);
    Asset->DepreciationStartDate = EncodeDate(2018, 1, 31);
    Asset->InitialValue = Zl(grosze);
    Asset->Method = method;
    Asset->Rate.SetValue(rate);
    Asset->RateMultiplier.SetValue(multiplier);
    Asset->Frequency = frequency;
    return *Asset;
  }
  // Adds the year to the plan as the program computes it, booked whole.
  TDepreciationYear& Charged(std::uint32_t number)
  {
    TDepreciationYear* year = AppendPlanYear(*Asset, number);
    EXPECT_NE(year, nullptr) << number;
    for (quint32 m = 1; m <= 12; ++m) year->Months->FindMonth(m)->Booked = true;
    return *year;
  }
  QStringList Card(quint32 year) { return AssetCardLines(*Asset, year); }
  static QString RecordText(const char* key, const QStringList& args = {})
  {
    return args.isEmpty() ? PrintoutText("FIXEDASSETSRECORDSCRIPT", key)
                          : PrintoutText("FIXEDASSETSRECORDSCRIPT", key, args);
  }

  TPrintoutScope Scope;
  TFixedAssetsRecord Record;
  TFixedAsset* Asset = nullptr;
};

// The lathe (KŚT 410) at 20 % in 2018 and × 2,0 from 2019: the register
// names pkt 3, fast technical progress, never the conditions of use.
TEST_F(AssetYearChangesPrintTest, ACoefficientIsNamedByItsGround)
{
  NewAsset("410", 4800000, DepreciationMethod::StraightLine, 0.2, 1.0);
  Charged(2018);
  RecordRateChange(*Asset, {0.2, 1.0}, {0.2, 2.0}, 2019);
  Asset->RateMultiplier.SetValue(2.0);
  Charged(2019);
  const QString notes = AssetRateNotes(*Asset, QStringLiteral("1. Tokarka"), 2019).Lines.join(u'\n');
  EXPECT_TRUE(notes.contains(RecordText("ChangeCoefficientRaisedProgress", {QStringLiteral("1,0000"),
                                                                            QStringLiteral("2,0000")})))
      << notes.toStdString();
  EXPECT_FALSE(notes.contains(QString::fromUtf8("warunki używania"))) << notes.toStdString();
}

// A van at 20 % × 1,4 (28 %) whose coefficient was taken back from April
// 2019: the card's line above 2019's schedule names 28 % and 20 % from
// April, not 28 % alone.
TEST_F(AssetYearChangesPrintTest, TheCardNamesARateChangedWithinTheYearWithItsMonth)
{
  NewAsset("742", 8000000, DepreciationMethod::StraightLine, 0.2, 1.4);
  Charged(2018);
  Charged(2019);
  RecordRateChange(*Asset, {0.2, 1.4}, {0.2, 1.0}, 2019, 4);
  KeepGroundOfChange(*Asset, 2019, 4, TCoefficientGround::ConditionsOfUse);
  Asset->RateMultiplier.SetValue(1.0);
  const QString card = Card(2019).join(u'\n');
  EXPECT_TRUE(card.contains(QString::fromUtf8("Odpisy roku 2019: stawka 28,0000%, od miesiąca: kwiecień stawka 20,0000%")))
      << card.toStdString();
  const QString notes = AssetRateNotes(*Asset, QStringLiteral("1. Tokarka"), 2019).Lines.join(u'\n');
  EXPECT_TRUE(notes.contains(RecordText("ChangeCoefficientTakenBack", {QStringLiteral("1,4000"), QStringLiteral("2")})))
      << notes.toStdString();
}

// A van of 60 000,00 at 20 %, × 1,4 from April 2019, 15 % × 1,4 from 2020
// and 15 % from 2021: the register of 2019 names April's change and
// nothing of 2020 or 2021, which their own registers name. Its 2019
// recalculated twice within the year at one value and raised by an
// improvement from October: the card names January-September at
// 60 000,00 as one run, never two runs of one value.
TEST_F(AssetYearChangesPrintTest, AYearSpeaksOfItsOwnChangesAndEachValueOnce)
{
  NewAsset("742", 6000000, DepreciationMethod::StraightLine, 0.2, 1.0);
  Charged(2018);
  TDepreciationYear& y2019 = Charged(2019);
  RecordRateChange(*Asset, {0.2, 1.0}, {0.2, 1.4}, 2019, 4);
  KeepGroundOfChange(*Asset, 2019, 4, TCoefficientGround::ConditionsOfUse);
  RecordRateChange(*Asset, {0.2, 1.4}, {0.15, 1.4}, 2020);
  RecordRateChange(*Asset, {0.15, 1.4}, {0.15, 1.0}, 2021);
  Asset->Rate.SetValue(0.15);
  const QStringList lines = AssetRateNotes(*Asset, QStringLiteral("1. Tokarka"), 2019).Lines;
  ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines[0].contains(QString::fromUtf8("do miesiąca: marzec naliczono według stawki 20,0000%")))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(QString::fromUtf8("od miesiąca: kwiecień 2019 stawka 28,0000%"))) << lines[0].toStdString();
  for (const char* later : {"2020", "2021"})
    EXPECT_FALSE(lines[0].contains(QString::fromUtf8(later))) << later << ": " << lines[0].toStdString();
  // 2020's register names its own change, from 2020, and not 2021's.
  const QString lines2020 = AssetRateNotes(*Asset, QStringLiteral("1. Tokarka"), 2020).Lines.join(u'\n');
  EXPECT_FALSE(lines2020.contains(QStringLiteral("2021"))) << lines2020.toStdString();

  Asset->ImprovementValue = Zl(600000);
  y2019.GrossValue = Zl(6600000);
  y2019.MonthValues = QStringLiteral("3=600000000;10=600000000");
  const QString card = Card(2019).join(u'\n');
  EXPECT_TRUE(card.contains(QString::fromUtf8(
      "wartość początkowa z ulepszeniami: styczeń–wrzesień 60 000,00 zł, październik–grudzień 66 000,00 zł.")))
      << card.toStdString();
}

// The card's date of the first write-off says where a quarterly or yearly
// plan charges it: charges from January 2018 quarterly stand at the end of
// March, yearly at the end of December; monthly, or from a quarter's last
// month, the date alone.
TEST_F(AssetYearChangesPrintTest, TheFirstWriteOffNamesWhereTheFirstChargeStands)
{
  struct TRow {
    std::uint32_t Frequency;
    TDateTime Start;
    const char* Shown;
  };
  const TRow rows[] = {
      {2, EncodeDate(2018, 1, 31), "31-01-2018 (odpisy kwartalne od tego miesiąca: pierwszy odpis na koniec kwartału, 31-03-2018)"},
      {3, EncodeDate(2018, 1, 31), "31-01-2018 (odpis roczny od tego miesiąca: na koniec roku, 31-12-2018)"},
      {1, EncodeDate(2018, 1, 31), "31-01-2018"},
      {2, EncodeDate(2018, 3, 31), "31-03-2018"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Shown);
    NewAsset("742", 6000000, DepreciationMethod::StraightLine, 0.2, 1.0, row.Frequency);
    Asset->DepreciationStartDate = row.Start;
    const QString card = Card(0).join(u'\n');
    EXPECT_TRUE(card.contains(QString::fromUtf8(row.Shown) + QStringLiteral("</text>"))) << card.toStdString();
  }
}

// The lathe of 24 000,00 on the declining method, 20 % × 2,0: 2018 charges
// 9 600,00, 2019 40 % of 14 400,00 = 5 760,00, and 2020 would charge 40 %
// of 8 640,00 = 3 456,00, below 20 % of 24 000,00 = 4 800,00: from 2020 the
// straight line, 400,00 a month. The register of 2020, the card and the
// register window say so with the year and the article; 2019's say nothing
// of it.
TEST_F(AssetYearChangesPrintTest, TheDecliningSwitchToTheStraightLineIsNamedWithItsYear)
{
  NewAsset("410", 2400000, DepreciationMethod::DecliningBalance, 0.2, 2.0);
  Charged(2018);
  Charged(2019);
  const TDepreciationYear& y2020 = Charged(2020);
  EXPECT_EQ(y2020.Months->FindMonth(1)->Amount, Zl(40000));
  EXPECT_EQ(DecliningSwitchYear(*Asset), 2020u);
  const QString switched = RecordText("DecliningSwitch", {QStringLiteral("2020"), QStringLiteral("20,0000%")});
  const QString notes2020 = AssetRateNotes(*Asset, QStringLiteral("1. Tokarka"), 2020).Lines.join(u'\n');
  EXPECT_TRUE(notes2020.contains(switched)) << notes2020.toStdString();
  EXPECT_TRUE(AssetRateNotes(*Asset, QStringLiteral("1. Tokarka"), 2019).Lines.join(u'\n').isEmpty());
  EXPECT_TRUE(Card(2020).join(u'\n').contains(switched));
  EXPECT_FALSE(Card(2019).join(u'\n').contains(switched));
  // The register window's line under its grid names it too.
  EXPECT_EQ(AssetRateRunsNote(*Asset, 1, RateRunsOf(*Asset)),
            RecordText("NoteDecliningSwitch", {QStringLiteral("1. Tokarka"), switched}));
}

// A year whose single charge is the rest of the value is written off at
// once only where that charge exceeds one period of the plan's own
// frequency: 10 000,00 at 20 %, 9 600,00 depreciated before the record,
// charges 400,00 once: quarterly (a quarter 500,00) and yearly (2 000,00)
// it is the straight line's last charge; a whole 10 000,00 in one charge is
// a one-off whatever the frequency.
TEST_F(AssetYearChangesPrintTest, AOneOffIsAChargeAboveOnePeriodOfThePlansFrequency)
{
  struct TCase {
    std::uint32_t Frequency;
    qint64 Prior, Charge;
    bool OneOff;
  };
  const TCase cases[] = {
      {2, 960000, 40000, false},  {3, 960000, 40000, false},  {2, 850000, 150000, true},
      {2, 0, 1000000, true},      {3, 0, 1000000, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Frequency) + " " + std::to_string(c.Charge));
    NewAsset("491", 1000000, DepreciationMethod::StraightLine, 0.2, 1.0, c.Frequency);
    Asset->PriorDepreciation = Zl(c.Prior);
    TDepreciationYear* year = AddDepreciationYear(*Asset, 2018, 0, true);
    year->Months->FindMonth(12)->Amount = Zl(c.Charge);
    year->Rate.SetValue(0.2);
    year->RateMultiplier.SetValue(1.0);
    EXPECT_EQ(WrittenOffAtOnceValue(*year).has_value(), c.OneOff);
    EXPECT_EQ(IsWrittenOffAtOnce(*year), c.OneOff);
  }
}

}  // namespace AssetYearChanges
