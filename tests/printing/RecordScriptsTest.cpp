#include "printing/BookSummaryScript.h"
#include "printing/EquipmentRecordScript.h"
#include "printing/FixedAssetsRecordScript.h"

#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "ledger/BookSummary.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/StockTaking.h"
#include "printing/PrinterService.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace Zkdataspace;

// The cells of the table rows after the heading row, as they stand in the markup.
std::vector<QStringList> BodyRows(const QStringList& out)
{
  std::vector<QStringList> rows;
  for (const QString& line : out) {
    if (!line.startsWith(QStringLiteral("<trow><tcell>")))
      continue;
    QString inner = line.mid(13);
    inner.chop(int(QStringLiteral("</tcell></trow>").size()));
    rows.push_back(inner.split(QStringLiteral("</tcell><tcell>")));
  }
  return rows;
}

class EquipmentRecordScriptTest : public testing::Test {
protected:
  TEquipmentRecordItem* Add(const QString& name, qint64 grosze)
  {
    TEquipmentRecordItem* item = Record.Items->AddNewItem();
    item->Name = name;
    item->AcquisitionDate = EncodeDate(2019, 4, 2);
    item->DocumentNo = QStringLiteral("FV 7/2019");
    item->Cost = Currency::FromRaw(grosze * 100);
    item->BookItemPos = 12u;
    item->Inserted = true;
    return item;
  }

  QStringList Make()
  {
    TEquipmentRecordScript script;
    script.LoadPageLayout(*Settings());
    script.Record = &Record;
    QStringList out;
    script.Make(out);
    return out;
  }

  TPrintoutScope Scope;
  TEquipmentRecord Record;
};

TEST_F(EquipmentRecordScriptTest, DeletedItemsSkippedAndLiquidationShownOnlyWhenLiquidated)
{
  Add(QStringLiteral("Biurko"), 123456);
  Add(QStringLiteral("Skasowane"), 100)->Deleted = true;
  TEquipmentRecordItem* kept = Add(QStringLiteral("Krzesło"), 25000);
  kept->LiquidationDate = EncodeDate(2020, 1, 15);  // stored but not liquidated
  kept->LiquidationReason = QStringLiteral("zużycie");
  TEquipmentRecordItem* gone = Add(QStringLiteral("Lampa"), 9900);
  gone->Liquidated = true;
  gone->LiquidationReason = QStringLiteral("kradzież");  // zero date

  Printer().SetOrientation(TPrinterOrientation::poPortrait);
  const QStringList out = Make();
  EXPECT_EQ(Printer().Orientation(), TPrinterOrientation::poLandscape);
  EXPECT_EQ(BodyLines(out).value(0),
            QString::fromUtf8("<p fontbold=\"on\">Ewidencja wyposażenia dla Firma &amp; Syn NIP 5260250274</p>"));
  const auto rows = BodyRows(out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (QStringList{"1", "02-04-2019", "FV 7/2019", "Biurko", "1 234,56", "12", "n/d", "n/d"}));
  EXPECT_EQ(rows[1][0], "2");
  EXPECT_EQ(rows[1].mid(6), (QStringList{"n/d", "n/d"}));
  EXPECT_EQ(rows[2].mid(6), (QStringList{"", QString::fromUtf8("kradzież")}));

  const QString pdf = PdfTextOf(out, true);
  for (const char* key : {"Ewidencja wyposażenia dla Firma & Syn NIP 5260250274", "Cena nabycia", "Biurko", "1 234,56",
                          "Krzesło", "kradzież"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(key))) << key << pdf.toStdString();
  EXPECT_FALSE(pdf.contains(QStringLiteral("Skasowane")));
}

TEST_F(EquipmentRecordScriptTest, EmptyRecordPrintsTheHeadingRowOnly)
{
  const QStringList out = Make();
  EXPECT_TRUE(BodyRows(out).empty());
  const QString heading = out.filter(QStringLiteral("<trow fontbold=\"on\">")).value(0);
  EXPECT_EQ(heading.count(QStringLiteral("<col ")), 8);
  EXPECT_TRUE(heading.endsWith(QString::fromUtf8("<tcell textalign=\"center\">Przyczyna likwidacji</tcell></trow>")));
  EXPECT_EQ(out.last(), QStringLiteral("</body></document>"));
}

class BookSummaryScriptTest : public testing::Test {
protected:
  QStringList Make()
  {
    TBookSummaryScript script;
    script.LoadPageLayout(*Settings());
    script.Summary = &Summary;
    QStringList out;
    script.Make(out);
    return out;
  }

  TPrintoutScope Scope;
  TBookSummary Summary;
};

TEST_F(BookSummaryScriptTest, PrintsTheTotalsAsHeld)
{
  Summary.Year = 2019u;
  Summary.Revenue = Currency::FromRaw(1000000000);  // 100 000,00
  Summary.OpeningStock = Currency::FromRaw(50000000);
  Summary.TotalCosts = Currency::FromRaw(1250000000);
  Summary.Income = Currency::FromRaw(-250000000);
  Settings()->SetCompanyVatid(QString());
  Printer().SetOrientation(TPrinterOrientation::poPortrait);
  const QStringList out = Make();
  EXPECT_EQ(Printer().Orientation(), TPrinterOrientation::poPortrait);
  const QStringList body = BodyLines(out);
  ASSERT_EQ(body.size(), 2);
  EXPECT_EQ(body[0], QString::fromUtf8("<p fontbold=\"on\">Obliczenie dochodu za rok 2019 dla Firma &amp; Syn</p>"));
  const QString table = body[1];
  EXPECT_FALSE(out.join(QString()).contains(QStringLiteral("class=")));
  // Thirteen rows; revenue and costs twice; every amount printed, zeros too.
  EXPECT_EQ(table.count(QStringLiteral("<trow>")), 13);
  EXPECT_EQ(table.count(QStringLiteral("<tcell>100 000,00")), 1);
  EXPECT_EQ(table.count(QStringLiteral("<tcell padding-top=\"1.3ln\">100 000,00")), 1);
  EXPECT_EQ(table.count(QStringLiteral("<tcell>125 000,00")), 2);
  EXPECT_EQ(table.count(QStringLiteral("<tcell>0,00")), 5);
  EXPECT_TRUE(table.endsWith(QStringLiteral("Dochód (a - b)</tcell><tcell>-25 000,00</tcell></trow></table>")));

  const QString pdf = PdfTextOf(out, false);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("1\\) Przychód \\(kolumna 9\\)\\s+100 000,00")).match(pdf).hasMatch()) << pdf.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Dochód \\(a - b\\)\\s+-25 000,00")).match(pdf).hasMatch());
}

// The window's note on the opening stock is printed under line a), across
// both columns; without one the printout has its thirteen rows.
TEST_F(BookSummaryScriptTest, TheOpeningStockNoteIsPrintedUnderLineA)
{
  Summary.Year = 2019u;
  const QString note = QStringLiteral("Spis z natury na początek roku 2019 (25 000,00 zł) różni się od spisu, którym "
                                      "kończy się księga 2018: spisu z dnia 31.12.2018 na 26 000,00 zł.");
  Summary.OpeningStock = Currency::FromRaw(250000000);
  TBookSummaryScript script;
  script.LoadPageLayout(*Settings());
  script.Summary = &Summary;
  script.OpeningStockNote = note;
  QStringList out;
  script.Make(out);
  const QString table = BodyLines(out).value(1);
  EXPECT_EQ(table.count(QStringLiteral("<trow>")), 14);
  EXPECT_TRUE(table.contains(QStringLiteral("a) wartość spisu z natury na początek roku podatkowego</tcell><tcell>25 000,00"
                                            "</tcell></trow><trow><tcell padding-left=\"2ln\" colspan=\"2\">") +
                             note + QStringLiteral("</tcell></trow><trow><tcell padding-left=\"1ln\">b) plus")))
      << table.toStdString();
  const QString pdf = PdfTextOf(out, false).simplified();
  EXPECT_TRUE(pdf.contains(QStringLiteral("różni się od spisu, którym kończy się księga 2018"))) << pdf.toStdString();
  EXPECT_EQ(BodyLines(Make()).value(1).count(QStringLiteral("<trow>")), 13);
}

// Line d) says which stock-taking the costs take off and of which day (in
// the date format of the printout settings), line a) the day of the opening
// one when there is one.
TEST_F(BookSummaryScriptTest, TheClosingStockLineSaysWhichStockTakingAndItsDay)
{
  const struct {
    std::uint32_t Type;
    TDateTime Day;
    const char* Line;
  } cases[] = {
      {StockTakingType::MidYear, EncodeDate(2017, 6, 30),
       "d) minus wartość spisu z natury sporządzonego w ciągu roku, na dzień 30-06-2017 (brak spisu na koniec roku)"},
      {StockTakingType::End, EncodeDate(2017, 12, 31),
       "d) minus wartość spisu z natury na koniec roku podatkowego, sporządzonego 31-12-2017"},
      {0, 0.0, "d) minus wartość spisu z natury na koniec roku podatkowego</tcell>"},
  };
  Summary.Year = 2017u;
  Summary.ClosingStock = Currency::FromRaw(150000000);  // 15 000,00
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    Summary.ClosingStockType = c.Type;
    Summary.ClosingStockDate = c.Day;
    Summary.OpeningStockDate = c.Type != 0 ? EncodeDate(2017, 1, 1) : 0.0;
    const QString table = BodyLines(Make()).value(1);
    EXPECT_TRUE(table.contains(QString::fromUtf8(c.Line) + (c.Type != 0 ? QStringLiteral("</tcell><tcell>15 000,00") : QString())))
        << table.toStdString();
    EXPECT_TRUE(table.contains(c.Type != 0
                                   ? QString::fromUtf8("a) wartość spisu z natury na początek roku podatkowego, sporządzonego 01-01-2017</tcell>")
                                   : QString::fromUtf8("a) wartość spisu z natury na początek roku podatkowego</tcell>")))
        << table.toStdString();
  }
}

}  // namespace

namespace {

class FixedAssetsRecordScriptTest : public testing::Test {
protected:
  TFixedAsset* Add(const QString& name)
  {
    TFixedAsset* asset = Record.Assets->AddNewItem();
    asset->Inserted = true;
    asset->Name = name;
    asset->AcquisitionDate = EncodeDate(2017, 5, 10);
    asset->UseDate = EncodeDate(2017, 5, 12);
    asset->EntryDate = EncodeDate(2017, 5, 12);
    asset->AcquisitionDocument = QStringLiteral("FV 1/05");
    asset->KstSymbol = QStringLiteral("491");
    asset->InitialValue = Currency::FromRaw(1000000000);  // 100 000,00
    asset->Rate.SetValue(0.2);
    asset->RateMultiplier.SetValue(1.0);
    return asset;
  }

  QStringList Make(quint32 year, bool selectedOnly = false, std::vector<TFixedAsset*> selected = {})
  {
    TFixedAssetsRecordScript script;
    script.LoadPageLayout(*Settings());
    script.Record = &Record;
    script.Year = year;
    script.SelectedOnly = selectedOnly;
    for (TFixedAsset* asset : selected)
      script.AddSelectedAsset(asset);
    QStringList out;
    script.Make(out);
    return out;
  }

  TPrintoutScope Scope;
  TFixedAssetsRecord Record;
};

TEST_F(FixedAssetsRecordScriptTest, RowValues)
{
  TFixedAsset* car = Add(QStringLiteral("Samochód"));
  car->RateMultiplier.SetValue(2.0);
  car->ImprovementValue = Currency::FromRaw(50000000);  // 5 000,00
  TFixedAsset* press = Add(QStringLiteral("Prasa"));
  press->UpdatedInitialValue = Currency::FromRaw(1200000000);
  press->Liquidated = true;
  press->LiquidationDate = EncodeDate(2019, 8, 1);
  press->LiquidationReason = QStringLiteral("sprzedaż");

  Printer().SetOrientation(TPrinterOrientation::poPortrait);
  const QStringList out = Make(2019);
  EXPECT_EQ(Printer().Orientation(), TPrinterOrientation::poLandscape);
  const QStringList body = BodyLines(out);
  ASSERT_EQ(body.size(), 5);
  EXPECT_EQ(body[0], QString::fromUtf8("<p fontbold=\"on\">Ewidencja środków trwałych oraz wartości niematerialnych i "
                                       "prawnych dla Firma &amp; Syn NIP 5260250274</p>"));
  EXPECT_EQ(body[1].count(QStringLiteral("<col ")), 14);
  EXPECT_TRUE(body[1].contains(QStringLiteral("<tcell textalign=\"center\" >Odpis za rok 2019</tcell>")));
  const auto rows = BodyRows(out);
  ASSERT_EQ(rows.size(), 2u);
  // "Wart. początkowa" is the asset's own initial value; the update and the
  // improvement keep their columns.
  EXPECT_EQ(rows[0], (QStringList{"1", "10-05-2017", "12-05-2017", "FV 1/05", QString::fromUtf8("Samochód"), "491",
                                  "100 000,00", "", "40,0000%", "5 000,00", "n/d", "n/d", "0,00", "0,00"}));
  EXPECT_EQ(rows[1][6], "100 000,00");
  EXPECT_EQ(rows[1][7], "120 000,00");
  EXPECT_EQ(rows[1][8], "20,0000%");
  EXPECT_EQ(rows[1].mid(10, 2), (QStringList{"01-08-2019", QString::fromUtf8("sprzedaż")}));
  // Every table and cell takes its borders from the two style classes.
  EXPECT_TRUE(out.contains(QStringLiteral("<class name=\"table\" border-top=\"0.1mm\" border-right=\"0.1mm\" transparent=\"on\" />")));
}

TEST_F(FixedAssetsRecordScriptTest, DepreciationOfTheChosenYear)
{
  TFixedAsset* asset = Add(QStringLiteral("Maszyna"));
  asset->PriorDepreciation = Currency::FromRaw(10000000);  // 1 000,00
  AddDepreciationYear(*asset, 2017, 10000, true);  // 100,00 a month
  AddDepreciationYear(*asset, 2018, 20000, true);
  struct TCase { quint32 Year; const char* ForYear; const char* Accumulated; };
  // The register of 2016 does not list it: it was entered in 2017.
  EXPECT_TRUE(BodyRows(Make(2016)).empty());
  for (const TCase& c : {TCase{2017, "1 200,00", "2 200,00"}, TCase{2018, "2 400,00", "4 600,00"},
                         TCase{2021, "0,00", "4 600,00"}}) {
    SCOPED_TRACE(c.Year);
    const auto rows = BodyRows(Make(c.Year));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mid(12), (QStringList{c.ForYear, c.Accumulated}));
  }
}

// Printed in a year not yet over, the register shows what was charged so
// far, as its window and the ledger do, not the year's plan, marks both
// figures and names the month they reach with what the plan still charges.
// A machine of 40 000,00 at 20 % entered in March 2017: 8 000,00 a year,
// 666,67 a month from April, December taking the rest (6 000,00 - 8 x 666,67
// = 666,64), so 6 000,00 planned for 2017; April to June booked: 3 x 666,67
// = 2 000,01; not booked 6 000,00 - 2 000,01 = 3 999,99.
// A van bought with 3 000,00 depreciated before the record: 250,00 a month
// from March 2018, 2 500,00 planned; March to June booked: 1 000,00 for the
// year, 3 000,00 + 1 000,00 = 4 000,00 in all (the plan: 5 500,00); not
// booked 6 x 250,00 = 1 500,00.
TEST_F(FixedAssetsRecordScriptTest, RegisterPrintedMidYearShowsWhatWasCharged)
{
  struct TCase {
    const char* Name;
    quint32 Year;
    qint64 PriorGrosze;
    quint32 FirstMonth;
    qint64 MonthGrosze;
    qint64 DecemberGrosze;
    quint32 LastBooked;
    const char* ForYear;
    const char* Accumulated;
    const char* Planned;
    const char* Left;
  };
  for (const TCase& c :
       {TCase{"K2017", 2017, 0, 4, 66667, 66664, 6, "2 000,01", "2 000,01", "6 000,00", "3 999,99"},
        TCase{"N2018", 2018, 300000, 3, 25000, 25000, 6, "1 000,00", "4 000,00", "5 500,00", "1 500,00"}}) {
    SCOPED_TRACE(c.Name);
    for (TFixedAsset* earlier : ActiveItems<TFixedAsset>(*Record.Assets))
      earlier->Deleted = true;
    TFixedAsset* asset = Add(QString::fromLatin1(c.Name));
    asset->PriorDepreciation = Currency::FromRaw(c.PriorGrosze * 100);
    TDepreciationYear* year = AddDepreciationYear(*asset, c.Year, 0);
    for (quint32 m = c.FirstMonth; m <= 12; ++m) {
      year->Months->FindMonth(m)->Amount = Currency::FromRaw((m == 12 ? c.DecemberGrosze : c.MonthGrosze) * 100);
      year->Months->FindMonth(m)->Booked = m <= c.LastBooked;
    }
    const QStringList out = Make(c.Year);
    const auto rows = BodyRows(out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mid(12), (QStringList{QString::fromUtf8(c.ForYear) + " *", QString::fromUtf8(c.Accumulated) + " *"}));
    const QString yearText = QString::number(c.Year);
    EXPECT_TRUE(out.contains(QStringLiteral("<p>* 1. %1: odpis za rok %2 i odpis narastająco obejmują odpisy "
                                            "zaksięgowane do 06.%2; nie obejmują odpisów planu, których jeszcze nie "
                                            "zaksięgowano: za rok %2 – %3 zł.</p>")
                                 .arg(QString::fromLatin1(c.Name), yearText, QString::fromUtf8(c.Left))))
        << out.filter(QStringLiteral("<p>*")).join(u'\n').toStdString();
    // The register window's "Umorzono" of the asset.
    EXPECT_EQ(MoneyText(asset->GetDepreciationTotal()), c.Accumulated);
    EXPECT_FALSE(rows[0].contains(QString::fromLatin1(c.Planned)));
  }
}

// The month the figures reach, over the years of the plan of a machine of
// 100 000,00 at 10 % in use from February 2015: 833,33 a month from March,
// December taking the rest of the year's 10 000,00 (10 000,00 - 11 x 833,33
// = 833,37); 2015: 9 x 833,33 + 833,37 = 8 333,34, 2016: 10 000,00.
//   2015 booked, 2016 booked January to May: 2016 gives 5 x 833,33 =
//     4 166,65 and 8 333,34 + 4 166,65 = 12 499,99, reaching 05.2016 with
//     10 000,00 - 4 166,65 = 5 833,35 left;
//   the 2015 printout of the same plan is whole: no mark, no line;
//   2016 not booked at all: 0,00 and 8 333,34, reaching 12.2015 with the
//     whole 10 000,00 left; the year's own figure is marked too;
//   nothing booked: 0,00 and 0,00, no month reached, 8 333,34 left;
//   2015 with October not booked, 2016 whole: 2016's 10 000,00 is whole
//     (not marked), the total 8 333,34 - 833,33 + 10 000,00 = 17 500,01
//     reaches 12.2016 and leaves out 833,33, named under 2015, its year;
//   2015 with October not booked, 2016 not booked at all: 0,00 and
//     7 500,01, reaching 12.2015, leaving out 833,33 of 2015 and 10 000,00
//     of 2016, each under its year.
TEST_F(FixedAssetsRecordScriptTest, RegisterNamesTheMonthItsBookedChargesReach)
{
  struct TCase {
    const char* Name;
    quint32 Year;
    quint32 Booked2015;  // the last month booked, 0: none
    quint32 Booked2016;
    quint32 Gap2015;     // a month of 2015 left unbooked, 0: none
    const char* ForYear;
    const char* Accumulated;
    const char* Note;    // null: no line
  };
  const TCase cases[] = {
      {"Through May", 2016, 12, 5, 0, "4 166,65 *", "12 499,99 *",
       "1. Maszyna: odpis za rok 2016 i odpis narastająco obejmują odpisy zaksięgowane do 05.2016; nie obejmują "
       "odpisów planu, których jeszcze nie zaksięgowano: za rok 2016 – 5 833,35 zł."},
      {"Whole 2015", 2015, 12, 5, 0, "8 333,34", "8 333,34", nullptr},
      {"Year Not Begun", 2016, 12, 0, 0, "0,00 *", "8 333,34 *",
       "1. Maszyna: odpis za rok 2016 i odpis narastająco obejmują odpisy zaksięgowane do 12.2015; nie obejmują "
       "odpisów planu, których jeszcze nie zaksięgowano: za rok 2016 – 10 000,00 zł."},
      {"None Booked", 2015, 0, 0, 0, "0,00 *", "0,00 *",
       "1. Maszyna: odpis za rok 2015 i odpis narastająco nie obejmują odpisów planu, bo żadnego jeszcze nie "
       "zaksięgowano; plan nalicza za rok 2015 – 8 333,34 zł."},
      {"Gap Before", 2016, 12, 12, 10, "10 000,00", "17 500,01 *",
       "1. Maszyna: odpis za rok 2016 i odpis narastająco obejmują odpisy zaksięgowane do 12.2016; nie obejmują "
       "odpisów planu, których jeszcze nie zaksięgowano: za rok 2015 – 833,33 zł."},
      {"Gap And Year Not Begun", 2016, 12, 0, 10, "0,00 *", "7 500,01 *",
       "1. Maszyna: odpis za rok 2016 i odpis narastająco obejmują odpisy zaksięgowane do 12.2015; nie obejmują "
       "odpisów planu, których jeszcze nie zaksięgowano: za rok 2015 – 833,33 zł, za rok 2016 – 10 000,00 zł."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (TFixedAsset* earlier : ActiveItems<TFixedAsset>(*Record.Assets))
      earlier->Deleted = true;
    TFixedAsset* machine = Add(QStringLiteral("Maszyna"));
    machine->Rate.SetValue(0.1);
    for (const quint32 number : {2015u, 2016u}) {
      TDepreciationYear* year = AddDepreciationYear(*machine, number, 83333);
      const quint32 booked = number == 2015 ? c.Booked2015 : c.Booked2016;
      for (quint32 m = 1; m <= 12; ++m) {
        TDepreciationMonth* month = year->Months->FindMonth(m);
        if (number == 2015 && m < 3) month->Amount = Currency();
        if (m == 12) month->Amount = Currency::FromRaw(8333700);
        month->Booked = m <= booked && !(number == 2015 && m == c.Gap2015);
      }
    }
    const QStringList out = Make(c.Year);
    const auto rows = BodyRows(out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mid(12), (QStringList{QString::fromUtf8(c.ForYear), QString::fromUtf8(c.Accumulated)}));
    const QStringList notes = out.filter(QStringLiteral("<p>* "));
    if (c.Note == nullptr) {
      EXPECT_TRUE(notes.isEmpty()) << notes.join(u'\n').toStdString();
    } else {
      EXPECT_EQ(notes, QStringList{QStringLiteral("<p>* ") + QString::fromUtf8(c.Note) + QStringLiteral("</p>")});
    }
  }
}

// The computer of 4 000,00 at 30 % (100,00 a month from May 2015) sold on
// 15 June 2016: its 2016 charge and running total stop with June. A one-off
// asset prints its method where the others print their rate.
TEST_F(FixedAssetsRecordScriptTest, SoldAssetStopsWithTheMonthOfTheSale)
{
  TFixedAsset* computer = Add(QStringLiteral("Komputer"));
  MakeSoldComputer(*computer, true);
  TFixedAsset* machine = Add(QStringLiteral("Maszyna"));
  machine->Method = DepreciationMethod::OneOff;
  machine->Rate.SetValue(0.0);
  machine->EntryDate = EncodeDate(2015, 1, 10);

  struct TCase { quint32 Year; const char* ForYear; const char* Accumulated; };
  for (const TCase& c : {TCase{2015, "800,00", "800,00"}, TCase{2016, "600,00", "1 400,00"},
                         TCase{2017, "0,00", "1 400,00"}}) {
    SCOPED_TRACE(c.Year);
    const auto rows = BodyRows(Make(c.Year));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].mid(12), (QStringList{c.ForYear, c.Accumulated}));
    EXPECT_EQ(rows[0][8], "30,0000%");
    EXPECT_EQ(rows[1][8], "jednorazowa");
  }
  const QString pdf = PdfTextOf(Make(2016), true);
  for (const char* key : {"Komputer", "15-06-2016", "600,00", "1 400,00", "jednorazowa"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(key))) << key << pdf.toStdString();
  for (const char* key : {"1 200,00", "2 000,00"})
    EXPECT_FALSE(pdf.contains(QString::fromUtf8(key))) << key << pdf.toStdString();
}

// The same computer with June 2016 booked by a hand entry, so not marked:
// the 2016 printout still counts it (600,00 and 800,00 + 600,00 = 1 400,00,
// as the book holds), marks both amounts and names the month under the
// table; the 2015 printout has nothing to say; the 2017 one marks only the
// total, which holds June 2016 (no charge in 2017).
TEST_F(FixedAssetsRecordScriptTest, ChargeTheBookHoldsByHandIsCountedAndNamed)
{
  TFixedAsset* computer = Add(QStringLiteral("Komputer"));
  MakeSoldComputer(*computer, true);
  computer->Years->FindYear(2016)->Months->FindMonth(6)->Booked = false;
  struct TCase { quint32 Year; const char* ForYear; const char* Accumulated; int Notes; };
  for (const TCase& c : {TCase{2015, "800,00", "800,00", 0}, TCase{2016, "600,00 *", "1 400,00 *", 1},
                         TCase{2017, "0,00", "1 400,00 *", 1}}) {
    SCOPED_TRACE(c.Year);
    const QStringList out = Make(c.Year);
    const auto rows = BodyRows(out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mid(12), (QStringList{c.ForYear, c.Accumulated}));
    EXPECT_EQ(out.filter(QStringLiteral("<p>* 1. Komputer: ")).size(), c.Notes);
  }
}

// The same computer with July 2016 marked booked too: booked after the
// month of the sale (15.06.2016), its 100,00 is in no figure (2016: 600,00,
// 800,00 + 600,00 = 1 400,00) and the printouts from 2016 on mark the figures
// and name the month. The 2015 printout shows neither the note nor the sale
// of 2016: at the end of 2015 the computer was in use.
TEST_F(FixedAssetsRecordScriptTest, ChargeBookedAfterTheSaleIsNamedAndTheSaleShownFromItsYear)
{
  TFixedAsset* computer = Add(QStringLiteral("Komputer"));
  MakeSoldComputer(*computer, true);
  computer->Years->FindYear(2016)->Months->FindMonth(7)->Booked = true;
  const QString note = QString::fromUtf8(
      "<p>* 1. Komputer: umorzenie nie obejmuje odpisów zaksięgowanych za miesiące po miesiącu zbycia (06.2016), bo "
      "po zbyciu odpisów się nie nalicza; te odpisy należy skorygować w księdze: 07.2016 – 100,00.</p>");
  struct TCase { quint32 Year; const char* ForYear; const char* Accumulated; const char* Sold; const char* Why; int Notes; };
  for (const TCase& c : {TCase{2015, "800,00", "800,00", "n/d", "n/d", 0},
                         TCase{2016, "600,00 *", "1 400,00 *", "15-06-2016", "sprzedaż", 1},
                         TCase{2017, "0,00", "1 400,00 *", "15-06-2016", "sprzedaż", 1}}) {
    SCOPED_TRACE(c.Year);
    const QStringList out = Make(c.Year);
    const auto rows = BodyRows(out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mid(10, 2), (QStringList{c.Sold, QString::fromUtf8(c.Why)}));
    EXPECT_EQ(rows[0].mid(12), (QStringList{c.ForYear, c.Accumulated}));
    EXPECT_EQ(out.filter(QStringLiteral("<p>* 1. Komputer: ")).size(), c.Notes);
    EXPECT_EQ(out.contains(note), c.Notes == 1) << out.filter(QStringLiteral("<p>*")).join(u'\n').toStdString();
  }
}

TEST_F(FixedAssetsRecordScriptTest, SelectedAssetsKeepTheirNumbers)
{
  std::vector<TFixedAsset*> assets;
  for (const char* name : {"A", "B", "skasowany", "C", "D", "E"})
    assets.push_back(Add(QLatin1String(name)));
  assets[2]->Deleted = true;
  const auto rows = BodyRows(Make(2019, true, {assets[5], assets[1]}));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ((QStringList{rows[0][0], rows[0][4], rows[1][0], rows[1][4]}), (QStringList{"2", "B", "5", "E"}));
  EXPECT_TRUE(BodyRows(Make(2019, true)).empty());
  EXPECT_EQ(BodyRows(Make(2019)).size(), 5u);
}

TEST_F(FixedAssetsRecordScriptTest, RecordToPdf)
{
  TFixedAsset* asset = Add(QStringLiteral("Koparka"));
  asset->RateMultiplier.SetValue(2.0);
  asset->UpdatedInitialValue = Currency::FromRaw(1300000000);  // 130 000,00
  asset->ImprovementValue = Currency::FromRaw(77700000);       // 7 770,00
  AddDepreciationYear(*asset, 2019, 12345, true);
  const QString pdf = PdfTextOf(Make(2019), true);
  for (const char* key : {"Ewidencja środków trwałych", "Koparka", "100 000,00", "130 000,00", "7 770,00", "40,0000%",
                          "1 481,40", "n/d"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(key))) << key << pdf.toStdString();
  EXPECT_FALSE(pdf.contains(QString::fromUtf8("137 770,00")));
}

}  // namespace
