// The register of a year and the asset card give each year of a plan at the
// rate and value its charges used, say from when a changed rate counts and
// by which article of the income tax act, and say plainly where the program
// does not know a year's rate or value (a plan saved before it stored them).
#include "printing/AssetRateTexts.h"
#include "printing/FixedAssetScript.h"
#include "printing/FixedAssetsRecordScript.h"

#include "foundation/DateTime.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/AssetRegisterFigures.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"
#include "ledger/UnchargedAssets.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Zkdataspace;

const QString Act = QString::fromUtf8("ustawy o podatku dochodowym od osób fizycznych");

Currency Zl(qint64 grosze) { return Currency::FromRaw(grosze * 100); }

// A van of 80 000,00 entered in December 2015, straight line monthly, its
// plan 2016-2018 charged from January 2016.
class AssetYearRatesPrintTest : public testing::Test {
public:
  AssetYearRatesPrintTest() { NewVan(); }
  void NewVan()
  {
    Record = std::make_unique<TFixedAssetsRecord>();
    Van = Record->Assets->AddNewItem();
    Van->Inserted = true;
    Van->Name = QStringLiteral("Furgonetka");
    Van->KstSymbol = QStringLiteral("742");
    Van->EntryDate = EncodeDate(2015, 12, 10);
    Van->DepreciationStartDate = EncodeDate(2016, 1, 31);
    Van->InitialValue = Zl(8000000);
    Van->Method = DepreciationMethod::StraightLine;
    Van->Frequency = 1u;
  }
  // A year of the plan, each month `monthGrosze`, stored with its rate and
  // value (0 for a plan saved before they were stored).
  TDepreciationYear* Year(quint32 number, qint64 monthGrosze, double rate, double multiplier, qint64 grossGrosze)
  {
    TDepreciationYear* year = AddDepreciationYear(*Van, number, monthGrosze, true);
    year->Rate.SetValue(rate);
    year->RateMultiplier.SetValue(multiplier);
    year->GrossValue = Zl(grossGrosze);
    return year;
  }
  // A server of 12 000,00 (KŚT 491) at 30 % charged monthly from January
  // 2019 in place of the van, 2019 made, its months before `month` booked;
  // its 2019.
  TDepreciationYear* ServerBookedBefore(quint32 month)
  {
    NewVan();
    Van->Name = QStringLiteral("Serwer");
    Van->KstSymbol = QStringLiteral("491");
    Van->EntryDate = EncodeDate(2018, 12, 10);
    Van->DepreciationStartDate = EncodeDate(2019, 1, 31);
    Van->InitialValue = Zl(1200000);
    Today(0.3, 1.0);
    TDepreciationYear* y2019 = AppendPlanYear(*Van, 2019);
    if (y2019 == nullptr) return nullptr;
    for (quint32 m = 1; m < month; ++m)
      y2019->Months->FindMonth(m)->Booked = true;
    return y2019;
  }
  void Today(double rate, double multiplier)
  {
    Van->Rate.SetValue(rate);
    Van->RateMultiplier.SetValue(multiplier);
  }
  // The register of the year: the van's row and the lines under the table.
  std::pair<QStringList, QStringList> Register(quint32 year)
  {
    TFixedAssetsRecordScript script;
    script.LoadPageLayout(*Settings());
    script.Record = Record.get();
    script.Year = year;
    QStringList out;
    script.Make(out);
    QStringList row;
    QStringList notes;
    for (const QString& line : BodyLines(out)) {
      if (line.startsWith(QStringLiteral("<trow><tcell>1</tcell>")))
        row = line.mid(13, line.size() - 13 - 15).split(QStringLiteral("</tcell><tcell>"));
      if (line.startsWith(QStringLiteral("<p>* ")))
        notes << line.mid(5, line.size() - 5 - 4);
    }
    return {row, notes};
  }
  QStringList Card(quint32 year) { return AssetCardLines(*Van, year); }

  TPrintoutScope Scope;
  std::unique_ptr<TFixedAssetsRecord> Record;
  TFixedAsset* Van = nullptr;
};

// For each road a rate or value took, the years before the change, of it and
// after it: the register's rate cell, its improvement cell and its lines; the
// card's line above the schedule; and the card's rates by years.
// Lowered: 20 % in 2016 (1 333,33 a month), 10 % from 2017 (666,67).
// Raised by a coefficient: 20 % in 2016, 20 % x 1,4 = 28 % from 2017
// (80 000,00 x 28 % / 12 = 1 866,67).
// An individual rate of 40 % chosen at entry (2 666,67): no change.
// An improvement of 6 000,00 put into use in June 2017: 2016 charged from
// 80 000,00, 2017 and 2018 from 86 000,00 (1 433,33 a month); 2016's
// register shows no improvement yet.
// A plan saved before the rates and values were stored whose months are the
// even spread of 80 000,00 at 20 % (eleven of 1 333,33 and December
// 1 333,37: 16 000,00): they prove the rate and the value.
// A plan saved before, 1 111,11 a month (13 333,32 a year, 15,50 % of
// 86 000,00 gives 13 330,00: no rate): the rate is said to be not known,
// never given as today's; today's 86 000,00 is given, and said to be
// today's; the years added later take 20 %.
TEST_F(AssetYearRatesPrintTest, EachYearAtItsOwnRateAndValueWithTheChangeAndItsArticle)
{
  const QString lowered = QString::fromUtf8("obniżenie stawki (art. 22i ust. 5 ") + Act + u')';
  const QString coefficient =
      QString::fromUtf8("podwyższenie stawki współczynnikiem (z 1,0000 na 1,4000) ze względu na bardziej intensywne "
                        "używanie (art. 22i ust. 2 pkt 2 ") + Act +
      QString::fromUtf8("), od miesiąca następującego po miesiącu, w którym okoliczności powstały (art. 22i ust. 3)");
  const QString unknown = QString::fromUtf8(
      "1. Furgonetka: stawka i wartość, według których naliczono odpisy roku %1, nie są znane (plan zapisano, zanim "
      "program zaczął zapisywać stawkę i wartość każdego roku, a odpisy ich nie dowodzą); podano wartość początkową i "
      "wartość ulepszeń obecne.");
  const QString unknownBasis = QString::fromUtf8(
      "Odpisy roku %1: stawka nieznana, wartość nieznana (pozostało do umorzenia liczone od "
      "wartości obecnej: 86 000,00 zł). Plan zapisano, zanim program zaczął zapisywać stawkę i wartość każdego roku.");
  const QString basis = QString::fromUtf8("Odpisy roku %1: stawka %2, wartość początkowa z ulepszeniami %3 zł.");
  struct TYearSeen {
    quint32 Year;
    QString Rate, Improvement;  // the register's cells
    QStringList Notes;          // the register's lines
    QString Basis;              // the card's line above the schedule
    QString Left;               // and the value left, carried over
  };
  struct TCase {
    const char* Name;
    std::function<void(AssetYearRatesPrintTest&)> Make;
    QString Rates;  // the card's rates by years; null for none
    std::vector<TYearSeen> Years;
  };
  const std::vector<TCase> cases = {
      {"lowered",
       [](AssetYearRatesPrintTest& t) {
         t.Year(2016, 133333, 0.2, 1.0, 8000000);
         t.Year(2017, 66667, 0.1, 1.0, 8000000);
         t.Year(2018, 66667, 0.1, 1.0, 8000000);
         t.Today(0.1, 1.0);
       },
       QString::fromUtf8("2016: 20,0000%; 2017–2018: 10,0000% – ") + lowered,
       {{2016, "20,0000%", "0,00", {}, basis.arg("2016", "20,0000%", "80 000,00"), "80 000,00"},
        {2017, "10,0000% *", "0,00",
         {QString::fromUtf8("1. Furgonetka: stawka 10,0000% od roku 2017 (w roku 2016: 20,0000%) – ") + lowered + u'.'},
         basis.arg("2017", "10,0000%", "80 000,00"), "64 000,04"},
        {2018, "10,0000%", "0,00", {}, basis.arg("2018", "10,0000%", "80 000,00"), "56 000,00"}}},
      {"raised by a coefficient",
       [](AssetYearRatesPrintTest& t) {
         t.Year(2016, 133333, 0.2, 1.0, 8000000);
         t.Year(2017, 186667, 0.2, 1.4, 8000000);
         t.Year(2018, 186667, 0.2, 1.4, 8000000);
         t.Today(0.2, 1.4);
       },
       QString::fromUtf8("2016: 20,0000%; 2017–2018: 28,0000% – ") + coefficient,
       {{2016, "20,0000%", "0,00", {}, basis.arg("2016", "20,0000%", "80 000,00"), "80 000,00"},
        {2017, "28,0000% *", "0,00",
         {QString::fromUtf8("1. Furgonetka: stawka 28,0000% od roku 2017 (w roku 2016: 20,0000%) – ") + coefficient +
          u'.'},
         basis.arg("2017", "28,0000%", "80 000,00"), "64 000,04"},
        {2018, "28,0000%", "0,00", {}, basis.arg("2018", "28,0000%", "80 000,00"), "41 600,00"}}},
      {"an individual rate",
       [](AssetYearRatesPrintTest& t) {
         for (quint32 year : {2016u, 2017u, 2018u})
           t.Year(year, 266667, 0.4, 1.0, 8000000);
         t.Today(0.4, 1.0);
       },
       QString(),
       {{2016, "40,0000%", "0,00", {}, basis.arg("2016", "40,0000%", "80 000,00"), "80 000,00"},
        {2017, "40,0000%", "0,00", {}, basis.arg("2017", "40,0000%", "80 000,00"), "47 999,96"},
        {2018, "40,0000%", "0,00", {}, basis.arg("2018", "40,0000%", "80 000,00"), "15 999,92"}}},
      {"an improvement the next year",
       [](AssetYearRatesPrintTest& t) {
         t.Year(2016, 133333, 0.2, 1.0, 8000000);
         t.Year(2017, 143333, 0.2, 1.0, 8600000);
         t.Year(2018, 143333, 0.2, 1.0, 8600000);
         t.Today(0.2, 1.0);
         t.Van->ImprovementValue = Zl(600000);
       },
       QString(),
       {{2016, "20,0000%", "0,00", {}, basis.arg("2016", "20,0000%", "80 000,00"), "80 000,00"},
        {2017, "20,0000%", "6 000,00", {}, basis.arg("2017", "20,0000%", "86 000,00"), "70 000,04"},
        {2018, "20,0000%", "6 000,00", {}, basis.arg("2018", "20,0000%", "86 000,00"), "52 800,08"}}},
      {"a year its months prove",
       [](AssetYearRatesPrintTest& t) {
         for (quint32 year : {2016u, 2017u, 2018u})
           t.Year(year, 133333, 0, 0, 0)->Months->FindMonth(12)->Amount = Zl(133337);
         t.Today(0.2, 1.0);
       },
       QString(),
       {{2016, "20,0000%", "0,00", {}, basis.arg("2016", "20,0000%", "80 000,00"), "80 000,00"},
        {2017, "20,0000%", "0,00", {}, basis.arg("2017", "20,0000%", "80 000,00"), "64 000,00"},
        {2018, "20,0000%", "0,00", {}, basis.arg("2018", "20,0000%", "80 000,00"), "48 000,00"}}},
      {"a year not known",
       [](AssetYearRatesPrintTest& t) {
         for (quint32 year : {2016u, 2017u, 2018u})
           t.Year(year, 111111, 0, 0, 0);
         t.Today(0.2, 1.0);
         t.Van->ImprovementValue = Zl(600000);
       },
       QString::fromUtf8("2016–2018: nieznana (plan zapisano, zanim program zaczął zapisywać stawkę każdego roku, a "
                         "odpisy jej nie dowodzą); od 2019 (lata dodane do planu później): 20,0000%"),
       {{2016, "nieznana *", "6 000,00 *", {unknown.arg(2016)}, unknownBasis.arg(2016), "86 000,00"},
        {2017, "nieznana *", "6 000,00 *", {unknown.arg(2017)}, unknownBasis.arg(2017), "72 666,68"},
        {2018, "nieznana *", "6 000,00 *", {unknown.arg(2018)}, unknownBasis.arg(2018), "59 333,36"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    NewVan();
    c.Make(*this);
    for (const TYearSeen& seen : c.Years) {
      SCOPED_TRACE(seen.Year);
      const auto [row, notes] = Register(seen.Year);
      ASSERT_EQ(row.size(), 14);
      EXPECT_EQ(row[8], seen.Rate);
      EXPECT_EQ(row[9], seen.Improvement);
      EXPECT_EQ(notes, seen.Notes);
      const QStringList card = Card(seen.Year);
      EXPECT_EQ(CardValue(card, QString::fromUtf8("Stawki w latach planu:")), c.Rates);
      const qsizetype heading = card.indexOf(
          QString::fromUtf8("<div class=\"h2\">Plan umorzeń na rok %1</div>").arg(seen.Year));
      ASSERT_GE(heading, 0);
      EXPECT_EQ(card.value(heading + 1), QStringLiteral("<p>") + seen.Basis + QStringLiteral("</p>"));
      EXPECT_TRUE(card.value(heading + 3).endsWith(QStringLiteral("<tcell>") + seen.Left + QStringLiteral("</tcell></trow>")))
          << card.value(heading + 3).toStdString();
    }
  }
}

// The card of the van improved by 6 000,00 from August 2016 (January-July
// booked at 1 333,33, recalculated from August: four of 1 433,33 and
// December 1 433,37): the value left counts from 80 000,00 through July
// (78 666,67 after January, 70 666,69 after July) and from 86 000,00 from
// August (86 000,00 - 10 766,64 = 75 233,36; after December 86 000,00 -
// 16 500,00 = 69 500,00), and the line above names both values with their
// months. The register of 2016 stays at the year's end: 6 000,00 of
// improvements, no note of the value (August-December, 16 500,00 -
// 9 333,31 = 7 166,69, are named as not booked yet).
TEST_F(AssetYearRatesPrintTest, TheCardCountsEachMonthFromTheValueOfItsMonth)
{
  Today(0.2, 1.0);
  TDepreciationYear* year = Year(2016, 133333, 0.2, 1.0, 8000000);
  year->Months->FindMonth(12)->Amount = Zl(133337);
  for (quint32 m = 8; m <= 12; ++m)
    year->Months->FindMonth(m)->Booked = false;
  Van->ImprovementValue = Zl(600000);
  ComputeYearOfPlanFrom(*year, 8);
  const QStringList card = Card(2016);
  const qsizetype heading = card.indexOf(QString::fromUtf8("<div class=\"h2\">Plan umorzeń na rok 2016</div>"));
  ASSERT_GE(heading, 0);
  EXPECT_EQ(card.value(heading + 1),
            QString::fromUtf8("<p>Odpisy roku 2016: stawka 20,0000%, wartość początkowa z ulepszeniami: "
                              "styczeń–lipiec 80 000,00 zł, sierpień–grudzień 86 000,00 zł.</p>"));
  // The carried-over row, then January-December: amount, accumulated, left.
  const QStringList expected = {
      "-|0,00|80 000,00",
      "1 333,33|1 333,33|78 666,67",   "1 333,33|2 666,66|77 333,34",   "1 333,33|3 999,99|76 000,01",
      "1 333,33|5 333,32|74 666,68",   "1 333,33|6 666,65|73 333,35",   "1 333,33|7 999,98|72 000,02",
      "1 333,33|9 333,31|70 666,69",   "1 433,33|10 766,64|75 233,36",  "1 433,33|12 199,97|73 800,03",
      "1 433,33|13 633,30|72 366,70",  "1 433,33|15 066,63|70 933,37",  "1 433,37|16 500,00|69 500,00"};
  for (qsizetype i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const QStringList cells = card.value(heading + 3 + i).split(QStringLiteral("</tcell><tcell>"));
    ASSERT_EQ(cells.size(), 4);
    QString left = cells[3];
    left.chop(QStringLiteral("</tcell></trow>").size());
    EXPECT_EQ(QStringList({cells[1], cells[2], left}).join(u'|'), expected[i]);
  }
  const auto [row, notes] = Register(2016);
  ASSERT_EQ(row.size(), 14);
  EXPECT_EQ(row[9], QStringLiteral("6 000,00"));
  EXPECT_EQ(notes, QStringList(QString::fromUtf8(
                       "1. Furgonetka: odpis za rok 2016 i odpis narastająco obejmują odpisy zaksięgowane do "
                       "07.2016; nie obejmują odpisów planu, których jeszcze nie zaksięgowano: za rok 2016 – "
                       "7 166,69 zł.")));
}

// The van written off at once in September 2015 (80 000,00 booked), its
// method switched to the straight line at 10 % since: the registers of 2015
// and 2016 print the one-off, with no note of a rate not known; the card
// names the write-off and no rate. The laptop of 4 800,00 at 30 % (2017 and
// 2018 in the plan) lowered to 20 % from 2019 and to 15 % from 2020 before
// either was added: the register of 2018 and the card name each year's
// rate and the article.
TEST_F(AssetYearRatesPrintTest, AOneOffYearAndTheYearsNotYetInThePlan)
{
  Van->EntryDate = EncodeDate(2015, 8, 10);
  Van->DepreciationStartDate = EncodeDate(2015, 9, 30);
  TDepreciationYear* written = Year(2015, 0, 0, 0, 8000000);
  written->Months->FindMonth(9)->Amount = Zl(8000000);
  Van->Method = DepreciationMethod::StraightLine;
  Today(0.1, 1.0);
  for (quint32 number : {2015u, 2016u}) {
    SCOPED_TRACE(number);
    const auto [row, notes] = Register(number);
    ASSERT_EQ(row.size(), 14);
    EXPECT_EQ(row[8], QStringLiteral("jednorazowa"));
    EXPECT_EQ(row[9], QStringLiteral("0,00"));
    EXPECT_TRUE(notes.isEmpty()) << notes.join(u'\n').toStdString();
  }
  const QStringList card = Card(2015);
  EXPECT_TRUE(card.contains(
      QString::fromUtf8("<p>Odpis roku 2015: wartość początkowa z ulepszeniami 80 000,00 zł.</p>")))
      << card.join(u'\n').toStdString();
  EXPECT_EQ(CardValue(card, QString::fromUtf8("Stawki w latach planu:")), QString());

  NewVan();
  Van->Name = QStringLiteral("Laptop");
  Van->InitialValue = Zl(480000);
  Today(0.15, 1.0);
  Year(2017, 12000, 0.3, 1.0, 480000);
  Year(2018, 12000, 0.3, 1.0, 480000);
  RecordRateChange(*Van, {0.3, 1.0}, {0.2, 1.0}, 2019);
  RecordRateChange(*Van, {0.2, 1.0}, {0.15, 1.0}, 2020);
  const QString lowered = QString::fromUtf8("obniżenie stawki (art. 22i ust. 5 ") + Act + u')';
  // The register of 2018 speaks of 2018 only: the changes counting from
  // 2019 and 2020 are those years' own.
  const auto [row, notes] = Register(2018);
  EXPECT_EQ(row.value(8), QStringLiteral("30,0000%"));
  EXPECT_TRUE(notes.isEmpty()) << notes.join(u'\n').toStdString();
  EXPECT_EQ(CardValue(Card(2018), QString::fromUtf8("Stawki w latach planu:")),
            QString::fromUtf8("2017–2018: 30,0000%; 2019 (rok dodany do planu później): 20,0000% – ") + lowered +
                QString::fromUtf8("; od 2020 (lata dodane do planu później): 15,0000% – ") + lowered);
}

// A server of 12 000,00 (KŚT 491) at 30 % charged monthly from January 2019,
// January-February booked, raised by × 1,4 for the conditions of use from
// May 2019 (42 %), or by × 1,4 for fast technical progress from the tax year
// 2020: each register prints the rate its year is charged at, whether the
// plan has the year yet or not. The year a rate changed within names both
// rates with the month; a year after it prints the rate in force, marked
// only where a note explains it. The card's line above a year's schedule
// and the register window's line say the same.
TEST_F(AssetYearRatesPrintTest, EachRegisterYearPrintsTheRateItIsChargedAt)
{
  const QString fromMay = QString::fromUtf8("od miesiąca: maj 2019 stawka 42,0000%");
  struct TYearSeen {
    quint32 Year;
    const char* Rate;   // the register's cell
    const char* Noted;  // a part of its lines; none: no line of a rate
  };
  struct TCase {
    const char* Name;
    quint32 FromYear, FromMonth;
    TCoefficientGround Ground;
    bool Made2020;  // the plan has 2020
    std::vector<TYearSeen> Years;
    const char* Card2020;  // the line above 2020's schedule, where it is made
    const char* Window;    // a part of the register window's line
  };
  const TCase cases[] = {
      {"from May, 2020 not made", 2019, 5, TCoefficientGround::ConditionsOfUse, false,
       {{2019, "30,0000% *", "odpisy roku 2019 do miesiąca: kwiecień naliczono według stawki 30,0000%"},
        {2020, "42,0000%", nullptr},
        {2021, "42,0000%", nullptr}},
       nullptr, "2019: 30,0000%; od miesiąca: maj 2019: 42,0000%"},
      {"from May, 2020 made", 2019, 5, TCoefficientGround::ConditionsOfUse, true,
       {{2019, "30,0000% *", "odpisy roku 2019 do miesiąca: kwiecień naliczono według stawki 30,0000%"},
        {2020, "42,0000%", nullptr},
        {2021, "42,0000%", nullptr}},
       "Odpisy roku 2020: stawka 42,0000%", "2019: 30,0000%; od miesiąca: maj 2019 do 2020: 42,0000%"},
      {"from the tax year 2020, not made", 2020, 1, TCoefficientGround::TechnicalProgress, false,
       {{2019, "30,0000%", nullptr},
        {2020, "42,0000% *", "stawka 42,0000% od roku 2020 (w roku 2019: 30,0000%)"},
        {2021, "42,0000%", nullptr}},
       nullptr, "2019: 30,0000%; od 2020 (lata dodane do planu później): 42,0000%"},
      {"from the tax year 2020, made", 2020, 1, TCoefficientGround::TechnicalProgress, true,
       {{2019, "30,0000%", nullptr},
        {2020, "42,0000% *", "stawka 42,0000% od roku 2020 (w roku 2019: 30,0000%)"},
        {2021, "42,0000%", nullptr}},
       "Odpisy roku 2020: stawka 42,0000%", "2019: 30,0000%; 2020: 42,0000%"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDepreciationYear* y2019 = ServerBookedBefore(3);
    ASSERT_NE(y2019, nullptr);
    RecordRateChange(*Van, {0.3, 1.0}, {0.3, 1.4}, c.FromYear, c.FromMonth);
    KeepGroundOfChange(*Van, c.FromYear, c.FromMonth, c.Ground);
    Today(0.3, 1.4);
    if (c.FromYear == 2019)
      RecalculatePlanFrom(*Van, 2019, c.FromMonth);
    if (c.Made2020) {
      for (quint32 m = 3; m <= 12; ++m)
        y2019->Months->FindMonth(m)->Booked = true;
      ASSERT_NE(AppendPlanYear(*Van, 2020), nullptr);
    }
    EXPECT_NEAR(RateOfAssetYear(*Van, 2020).value_or(TRateSetting{}).Multiplier, 1.4, 1e-9);
    for (const TYearSeen& seen : c.Years) {
      SCOPED_TRACE(seen.Year);
      const auto [row, notes] = Register(seen.Year);
      ASSERT_EQ(row.size(), 14);
      EXPECT_EQ(row[8], QString::fromUtf8(seen.Rate));
      const QString lines = notes.join(u'\n');
      if (seen.Noted == nullptr) {
        EXPECT_FALSE(lines.contains(QString::fromUtf8("stawk"))) << lines.toStdString();
      } else {
        EXPECT_TRUE(lines.contains(QString::fromUtf8(seen.Noted))) << lines.toStdString();
      }
      // No line of a year after a change within 2019 speaks of 2019's rates.
      if (seen.Year > 2019 && c.FromYear == 2019) {
        EXPECT_FALSE(lines.contains(fromMay)) << lines.toStdString();
      }
    }
    const QString card2019 = Card(2019).join(u'\n');
    EXPECT_TRUE(card2019.contains(c.FromYear == 2019
                                      ? QString::fromUtf8("Odpisy roku 2019: stawka 30,0000%, od miesiąca: maj stawka 42,0000%")
                                      : QString::fromUtf8("Odpisy roku 2019: stawka 30,0000%,")))
        << card2019.toStdString();
    if (c.Card2020 != nullptr) {
      const QString card2020 = Card(2020).join(u'\n');
      EXPECT_TRUE(card2020.contains(QString::fromUtf8(c.Card2020))) << card2020.toStdString();
    }
    const QString window = AssetRateRunsNote(*Van, 1, RateRunsOf(*Van));
    EXPECT_TRUE(window.contains(QString::fromUtf8(c.Window))) << window.toStdString();
  }
}


// The server raised by × 1,4 from May 2019 (42 %), then its rate lowered to
// 20 % from 2020 (28 %): the 2020 register's note names the rate before as
// charged from May 2019, not as 2019's, which began at 30 %.
TEST_F(AssetYearRatesPrintTest, TheRateBeforeAChangeIsNamedFromTheMonthItBegan)
{
  TDepreciationYear* y2019 = ServerBookedBefore(1);
  ASSERT_NE(y2019, nullptr);
  RecordRateChange(*Van, {0.3, 1.0}, {0.3, 1.4}, 2019, 5);
  KeepGroundOfChange(*Van, 2019, 5, TCoefficientGround::ConditionsOfUse);
  Today(0.3, 1.4);
  RecalculatePlanFrom(*Van, 2019, 5);
  for (quint32 m = 1; m <= 12; ++m) y2019->Months->FindMonth(m)->Booked = true;
  RecordRateChange(*Van, {0.3, 1.4}, {0.2, 1.4}, 2020, 1);
  Today(0.2, 1.4);
  ASSERT_NE(AppendPlanYear(*Van, 2020), nullptr);
  const QString lines = Register(2020).second.join(u'\n');
  EXPECT_TRUE(lines.contains(QString::fromUtf8("stawka 28,0000% od roku 2020 (od miesiąca: maj 2019: 42,0000%)")))
      << lines.toStdString();
}

// The van of 80 000,00 at 20 % from January 2016 with 79 000,00 written off
// before the record: its one charge, the 1 000,00 left in January, is less
// than a month of the plan (80 000,00 x 20 % / 12 = 1 333,33), so the year
// is no one-off: the register prints its rate and the card names it.
TEST_F(AssetYearRatesPrintTest, TheRestOfTheValueInOneMonthIsNoOneOff)
{
  Van->PriorDepreciation = Zl(7900000);
  Today(0.2, 1.0);
  TDepreciationYear* y2016 = Year(2016, 0, 0.2, 1.0, 8000000);
  y2016->Months->FindMonth(1)->Amount = Zl(100000);
  const auto [row, notes] = Register(2016);
  EXPECT_EQ(row.value(8), QStringLiteral("20,0000%"));
  EXPECT_TRUE(notes.isEmpty()) << notes.join(u'\n').toStdString();
  EXPECT_TRUE(Card(2016).contains(
      QString::fromUtf8("<p>Odpisy roku 2016: stawka 20,0000%, wartość początkowa z ulepszeniami 80 000,00 zł.</p>")))
      << Card(2016).join(u'\n').toStdString();
}

// H2017's lathe of a file from before years kept their rate: declining
// 10 % x 2 of 48 000,00 from April 2017, 2017 nine months of 800,00
// (48 000,00 x 20 % / 12) and 2018 twelve of 680,00 (the net value
// 40 800,00 x 20 % = 8 160,00), stored 0 / 0, the coefficient x 1,5 from
// 2019. Its months prove 20 %: the 2018 register prints 20,0000% and speaks
// of 2018 only; the card names the coefficient's change and its article.
TEST_F(AssetYearRatesPrintTest, TheDecliningCoefficientChangedAfterYearsTheMonthsProve)
{
  Van->Name = QStringLiteral("Tokarka");
  Van->InitialValue = Zl(4800000);
  Van->Method = DepreciationMethod::DecliningBalance;
  Van->EntryDate = EncodeDate(2017, 3, 10);
  Van->DepreciationStartDate = EncodeDate(2017, 4, 30);
  TDepreciationYear* y2017 = Year(2017, 80000, 0, 0, 0);
  for (quint32 m = 1; m <= 3; ++m) y2017->Months->FindMonth(m)->Amount = Currency();
  Year(2018, 68000, 0, 0, 0);
  Today(0.1, 1.5);
  RecordRateChange(*Van, {0.1, 2.0}, {0.1, 1.5}, 2019);
  const QString coefficient = QString::fromUtf8("zmiana współczynnika metody degresywnej (z 2,0000 na 1,5000; art. 22k "
                                                "ust. 1 ") + Act + u')';
  const auto [row, notes] = Register(2018);
  EXPECT_EQ(row.value(8), QStringLiteral("20,0000%"));
  EXPECT_TRUE(notes.isEmpty()) << notes.join(u'\n').toStdString();
  EXPECT_EQ(CardValue(Card(2018), QString::fromUtf8("Stawki w latach planu:")),
            QString::fromUtf8("2017–2018: 20,0000%; od 2019 (lata dodane do planu później): 15,0000% – ") + coefficient);
}

}  // namespace

namespace {

// On the pages: the van lowered from 20 % to 10 % from 2017, its register
// of 2017 and card of 2016 laid out as PDF say both rates, the year and the
// article.
TEST_F(AssetYearRatesPrintTest, ThePagesSayTheYearsRateAndFromWhenTheNewOneCounts)
{
  Year(2016, 133333, 0.2, 1.0, 8000000);
  Year(2017, 66667, 0.1, 1.0, 8000000);
  Today(0.1, 1.0);
  TFixedAssetsRecordScript record;
  record.LoadPageLayout(*Settings());
  record.Record = Record.get();
  record.Year = 2017;
  QStringList markup;
  record.Make(markup);
  const QString pages = PdfTextOf(markup, true).simplified();
  for (const char* key : {"10,0000% *", "stawka 10,0000% od roku 2017 (w roku 2016: 20,0000%)", "art. 22i ust. 5"})
    EXPECT_TRUE(pages.contains(QString::fromUtf8(key))) << key << pages.toStdString();
  TFixedAssetScript card;
  card.Asset = Van;
  card.ScheduleYear = 2016;
  card.Make(markup);
  const QString cardPages = PdfTextOf(markup, false).simplified();
  for (const char* key : {"Stawki w latach planu:", "2016: 20,0000%; 2017: 10,0000%", "Odpisy roku 2016: stawka 20,0000%"})
    EXPECT_TRUE(cardPages.contains(QString::fromUtf8(key))) << key << cardPages.toStdString();
}

}  // namespace
