// The register of a year and the asset card give each year of a plan at the
// rate and value its charges used, say from when a changed rate counts and
// by which article of the income tax act, and say plainly where the program
// does not know a year's rate or value (a plan saved before it stored them).
#include "printing/FixedAssetScript.h"
#include "printing/FixedAssetsRecordScript.h"

#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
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
  QStringList Card(quint32 year)
  {
    TFixedAssetScript script;
    script.Asset = Van;
    script.ScheduleYear = year;
    QStringList out;
    script.Make(out);
    return BodyLines(out);
  }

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
// 86 000,00 gives 13 330,00: no rate): today's 20 % and 86 000,00 are
// given, and said to be today's.
TEST_F(AssetYearRatesPrintTest, EachYearAtItsOwnRateAndValueWithTheChangeAndItsArticle)
{
  const QString lowered = QString::fromUtf8("obniżenie stawki (art. 22i ust. 5 ") + Act + u')';
  const QString coefficient =
      QString::fromUtf8("podwyższenie stawki współczynnikiem (z 1,0000 na 1,4000) ze względu na warunki używania "
                        "(art. 22i ust. 2 ") + Act + u')';
  const QString unknown = QString::fromUtf8(
      "1. Furgonetka: stawka i wartość, według których naliczono odpisy roku %1, nie są znane (plan zapisano, zanim "
      "program zaczął zapisywać stawkę i wartość każdego roku); podano stawkę, wartość początkową i wartość ulepszeń "
      "obecne.");
  const QString unknownBasis = QString::fromUtf8(
      "Odpisy roku %1: stawka nieznana (podano obecną: 20,0000%), wartość nieznana (pozostało do umorzenia liczone od "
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
       {{2016, "20,0000% *", "0,00",
         {QString::fromUtf8("1. Furgonetka: odpisy roku 2016 naliczono według stawki 20,0000%; od roku 2017 stawka "
                            "10,0000% – ") + lowered + u'.'},
         basis.arg("2016", "20,0000%", "80 000,00"), "80 000,00"},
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
       {{2016, "20,0000% *", "0,00",
         {QString::fromUtf8("1. Furgonetka: odpisy roku 2016 naliczono według stawki 20,0000%; od roku 2017 stawka "
                            "28,0000% – ") + coefficient + u'.'},
         basis.arg("2016", "20,0000%", "80 000,00"), "80 000,00"},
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
                         "odpisy jej nie dowodzą)"),
       {{2016, "20,0000% *", "6 000,00 *", {unknown.arg(2016)}, unknownBasis.arg(2016), "86 000,00"},
        {2017, "20,0000% *", "6 000,00 *", {unknown.arg(2017)}, unknownBasis.arg(2017), "72 666,68"},
        {2018, "20,0000% *", "6 000,00 *", {unknown.arg(2018)}, unknownBasis.arg(2018), "59 333,36"}}},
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

}  // namespace

namespace {

// On the pages: the van lowered from 20 % to 10 % from 2017, its register
// and card of 2016 laid out as PDF say both rates, the year and the article.
TEST_F(AssetYearRatesPrintTest, ThePagesSayTheYearsRateAndFromWhenTheNewOneCounts)
{
  Year(2016, 133333, 0.2, 1.0, 8000000);
  Year(2017, 66667, 0.1, 1.0, 8000000);
  Today(0.1, 1.0);
  TFixedAssetsRecordScript record;
  record.LoadPageLayout(*Settings());
  record.Record = Record.get();
  record.Year = 2016;
  QStringList markup;
  record.Make(markup);
  const QString pages = PdfTextOf(markup, true).simplified();
  for (const char* key : {"20,0000% *", "od roku 2017 stawka 10,0000%", "art. 22i ust. 5"})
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
