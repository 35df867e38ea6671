// Every year of a plan is charged at the rate it began with, on every road:
// a rate changed in the window reaches only the years after the last one
// begun, whether the plan is recalculated in the same window, after the
// window is opened again or after a restart (the plan's years read back
// with the rate stored with them), with a later year or none, a later
// year deleted, a month typed by hand. A new asset's first rate asks
// nothing; the tax year of a change is asked when the book cannot tell it.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/FirstDepreciationYearWnd.h"
#include "gui/records/RecalculateDepreciationWnd.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"
#include "ledger/UnchargedAssets.h"

#include <QPushButton>
#include <QTabWidget>

#include <memory>

// Named: the unity build joins this file with others holding helpers alike.
namespace FixedAssetPlanRates {

using namespace FixedAssetTest;

// Eleven months of `month` grosze from `first` and December `december`;
// the months before `first` hold `before`.
std::vector<Currency> Months(qint64 before, quint32 first, qint64 month, qint64 december)
{
  std::vector<Currency> amounts;
  for (quint32 m = 1; m <= 12; ++m) amounts.push_back(Zl(m < first ? before : m == 12 ? december : month));
  return amounts;
}

class FixedAssetPlanRatesTest : public TFixedAssetFixture {
protected:
  // The van: 80 000,00 entered 15.12.2015, charged from January 2016.
  void Van(std::uint32_t method, double rate, double multiplier)
  {
    Asset->Name = QStringLiteral("Samochód dostawczy");
    Asset->KstSymbol = QStringLiteral("491");
    Asset->AcquisitionDocument = QStringLiteral("FV 12/2015");
    Asset->UseDate = EncodeDate(2015, 12, 15);
    Asset->EntryDate = EncodeDate(2015, 12, 15);
    Asset->InitialValue = Zl(8000000);
    Asset->Method = method;
    Asset->Rate.SetValue(rate);
    Asset->RateMultiplier.SetValue(multiplier);
    Asset->Frequency = 1u;
    Asset->DepreciationStartDate = EncodeDate(2016, 1, 31);
  }
  // A new asset typed in the window as the user types it: the laptop's
  // name, KŚT 491 and document, entered (and taken into use) on `entered`,
  // first charged on `firstCharge`, worth `grosze`, at `percent`.
  static void TypeNewAsset(TFixedAssetWnd& w, TDateTime entered, TDateTime firstCharge, qint64 grosze, double percent)
  {
    w.EName->setText(QString::fromUtf8("Laptop serwisowy"));
    w.ESymbol->setText(QStringLiteral("491"));
    w.EDocument->setText(QStringLiteral("FV 1/%1").arg(YearOf(entered)));
    w.AcquisitionDateFrame->SetDate(entered);
    w.UseDateFrame->SetDate(entered);
    w.RegistrationDateFrame->SetDate(entered);
    w.DepreciationStartFrame->SetDate(firstCharge);
    w.EInitialValue->SetValue(Zl(grosze));
    w.EDepreciationRate->SetValue(Currency(percent));
  }
  // A year made by the program, counting the earlier years' unbooked
  // charges as charged; its months through `bookedTo` booked.
  TDepreciationYear* MakeYear(quint32 number, quint32 bookedTo = 0)
  {
    TDepreciationYear* year = Asset->Years->AddNewItem();
    year->Year = number;
    Zkdataspace::ComputeYearOfPlanFrom(*year, 1);
    for (quint32 m = 1; m <= bookedTo; ++m) year->Months->FindMonth(m)->Booked = true;
    return year;
  }
  // Each box shown, by the key its text comes from.
  QStringList Shown() const
  {
    const auto head = [this](const char* key) {
      return Msg(key, {QStringLiteral("\x01"), QStringLiteral("\x01")}).section(QChar(1), 0, 0);
    };
    QStringList shown;
    for (const QString& text : BoxTexts()) {
      if (text.contains(QString::fromUtf8("w którym roku podatkowym stawkę zmieniono")))
        shown << QStringLiteral("TaxYear");
      else if (text.startsWith(head("RateChanged")))
        shown << QStringLiteral("RateChanged");
      else if (text.startsWith(head("PlanRecalculated")))
        shown << QStringLiteral("PlanRecalculated");
      else if (text == Text("DeleteYearPrompt"))
        shown << QStringLiteral("DeleteYear");
      else
        shown << text;
    }
    return shown;
  }

};

// The van with January-June 2016 booked, the change made while 2016 runs
// (15.07.2016), so it counts from January 2017 without a question.
//
// {lowered 20 % -> 10 %, raised by the coefficient 2,0 of fast technical
// progress (40 %: the multiplier shows its ground, a tax year's), the
// declining coefficient 2 -> 1,5 (20 % declining), an individual 40 %} x
// {no later year, 2017 made, 2017 made and deleted before the
// recalculation, July typed 1 300,00 and booked} x {"Przelicz" in the
// window the rate was changed in, after the window is opened again, after
// a restart}. Whatever the road, 2016 keeps the rate it began with: from
// July (August after the typed July) straight line 80 000,00 x 20 % =
// 16 000,00, 1 333,33 a month, December 16 000,00 - 11 x 1 333,33 =
// 1 333,37; declining 80 000,00 x 40 % = 32 000,00, 2 666,67 a month,
// December 32 000,00 - 11 x 2 666,67 = 2 666,63 (the typed July counts at
// the year's amount around it, so August-December are the same). 2017
// takes the new rate: 8 000,00 (666,67, December 666,63); 32 000,00
// (2 666,67, December 2 666,63); declining 48 000,00 x 30 % = 14 400,00
// below 80 000,00 x 20 % = 16 000,00, so 16 000,00 (1 333,33, December
// 1 333,37); 32 000,00 (2 666,67, December 2 666,63). The questions: in
// the same window the recalculation's notice names the year kept, and
// Zapisz asks about the rate only while no later year follows it; opened
// again, the rate question came at the first Zapisz, and the
// recalculation names the year kept at its own rate.
TEST_F(FixedAssetPlanRatesTest, AYearBegunKeepsItsRateOnEveryRoad)
{
  const TPinnedClock during2016{EncodeDate(2016, 7, 15)};
  enum class TKind { Lowered, Coefficient, Declining, Individual };
  enum class TRoad { NoLaterYear, LaterYear, LaterYearDeleted, TypedMonth };
  enum class TWhen { SameWindow, Reopened, Restarted };
  struct TKindCase {
    const char* Name;
    TKind Kind;
    qint64 Kept, KeptDecember;   // 2016 from July
    qint64 Later, LaterDecember; // 2017 at the new rate
    const char* Law;
  };
  const TKindCase kinds[] = {
      {"Lowered", TKind::Lowered, 133333, 133337, 66667, 66663, "RateLawLowered"},
      {"Coefficient", TKind::Coefficient, 133333, 133337, 266667, 266663, "RateLawCoefficientProgress"},
      {"Declining", TKind::Declining, 266667, 266663, 133333, 133337, "RateLawDeclining"},
      {"Individual", TKind::Individual, 133333, 133337, 266667, 266663, "RateLawRaisedBack"},
  };
  for (const TKindCase& kind : kinds) {
    for (const TRoad road : {TRoad::NoLaterYear, TRoad::LaterYear, TRoad::LaterYearDeleted, TRoad::TypedMonth}) {
      for (const TWhen when : {TWhen::SameWindow, TWhen::Reopened, TWhen::Restarted}) {
        SCOPED_TRACE(testing::Message() << kind.Name << " road " << int(road) << " when " << int(when));
        Asset = Record.Assets->AddNewItem();
        const bool declining = kind.Kind == TKind::Declining;
        Van(declining ? Zkdataspace::DepreciationMethod::DecliningBalance
                      : Zkdataspace::DepreciationMethod::StraightLine,
            0.2, declining ? 2.0 : 1.0);
        TDepreciationYear* y2016 = MakeYear(2016, 6);
        const std::vector<Currency> made2016 = Amounts(*y2016);
        if (road == TRoad::TypedMonth) {
          y2016->Months->FindMonth(7)->Amount = Zl(130000);
          y2016->Months->FindMonth(7)->Booked = true;
        }
        if (road == TRoad::LaterYear || road == TRoad::LaterYearDeleted) MakeYear(2017);
        Boxes.Calls.clear();
        Boxes.DefaultAnswer = IDYES;
        const QString proposed = road == TRoad::TypedMonth ? QString::fromUtf8("sierpień 2016")
                                                           : QStringLiteral("lipiec 2016");
        const auto change = [&kind](TFixedAssetWnd& w) {
          switch (kind.Kind) {
          case TKind::Lowered: w.EDepreciationRate->SetValue(Currency(10.0)); break;
          case TKind::Coefficient: w.EDepreciationMultiplier->SetValue(Currency(2.0)); break;
          case TKind::Declining: w.EDepreciationMultiplier->SetValue(Currency(1.5)); break;
          case TKind::Individual: w.EDepreciationRate->SetValue(Currency(40.0)); break;
          }
        };
        const auto deleteLater = [this, road](TFixedAssetWnd& w) {
          if (road != TRoad::LaterYearDeleted) return;
          Choose(w.CBDepreciationYears, w.CBDepreciationYears->findText(QStringLiteral("2017")));
          w.BDeleteDepreciationYear->click();
        };
        QStringList expected;
        if (when == TWhen::SameWindow) {
          EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
            change(w);
            deleteLater(w);
            Przelicz(w, proposed);
            w.BOK->click();
          }));
          if (road == TRoad::LaterYearDeleted) expected << QStringLiteral("DeleteYear");
          expected << QStringLiteral("PlanRecalculated");
          // 2017 follows the rate once recalculated; without it Zapisz asks.
          if (road != TRoad::LaterYear) expected << QStringLiteral("RateChanged");
        } else {
          EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
            change(w);
            w.BOK->click();
          }));
          if (when == TWhen::Restarted) Restart();
          EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
            deleteLater(w);
            Przelicz(w, proposed);
            w.BOK->click();
          }));
          expected << QStringLiteral("RateChanged");
          if (road == TRoad::LaterYearDeleted) expected << QStringLiteral("DeleteYear");
          expected << QStringLiteral("PlanRecalculated");
        }
        EXPECT_EQ(Shown(), expected) << BoxTexts().join(u'\n').toStdString();
        const QString all = BoxTexts().join(u'\n');
        EXPECT_TRUE(all.contains(Msg(kind.Law))) << all.toStdString();
        EXPECT_TRUE(all.contains(QString::fromUtf8("Rok 2016 naliczono według stawki"))) << all.toStdString();
        // 2016 keeps its rate: the months before the recalculation as
        // they were, the months from it at the rate 2016 began with.
        const TDepreciationYear* kept = Asset->Years->FindYear(2016);
        ASSERT_NE(kept, nullptr);
        std::vector<Currency> expected2016 = Months(0, road == TRoad::TypedMonth ? 8 : 7, kind.Kept, kind.KeptDecember);
        for (quint32 m = 1; m <= 6; ++m) expected2016[m - 1] = made2016[m - 1];
        if (road == TRoad::TypedMonth) expected2016[6] = Zl(130000);
        EXPECT_EQ(Amounts(*kept), expected2016);
        const TDepreciationYear* later = Asset->Years->FindYear(2017);
        EXPECT_EQ(later != nullptr, road == TRoad::LaterYear);
        if (later != nullptr) {
          EXPECT_EQ(Amounts(*later), Months(0, 1, kind.Later, kind.LaterDecember));
        }
        // The year keeps its rate stored, the later one the new rate.
        ASSERT_TRUE(Zkdataspace::RateOfPlanYear(*kept).has_value());
        EXPECT_DOUBLE_EQ(Zkdataspace::RateOfPlanYear(*kept)->Rate * Zkdataspace::RateOfPlanYear(*kept)->Multiplier,
                         declining ? 0.4 : 0.2);
      }
    }
  }
}

// A new asset's first rate asks nothing, whatever the answer would be, nor
// when its first year's months are ticked booked in the same edit (no tax
// year to ask about either, on 15.03.2021): the
// laptop (4 800,00 at 30 %, KŚT 491, entered 10.01.2017: 1 440,00 a year,
// February-December 2017 11 x 120,00 = 1 320,00) and the rack (12 000,00
// at 10 %, entered 15.11.2017: December 2017 100,00). Their next year
// charges the rate: 120,00 and 100,00 a month.
TEST_F(FixedAssetPlanRatesTest, ANewAssetsFirstRateAsksNothing)
{
  struct TCase {
    const char* Name;
    qint64 Value;
    double Percent;
    TDateTime Entered;
    TDateTime FirstCharge;
    quint32 First;  // the first month charged in 2017
    qint64 Month;
    int Answer;     // what the boxes would answer
    bool Booked;    // 2017's months ticked booked in the same edit
  };
  const TCase cases[] = {
      {"LaptopTak", 480000, 30, EncodeDate(2017, 1, 10), EncodeDate(2017, 2, 28), 2, 12000, IDYES, false},
      {"LaptopNie", 480000, 30, EncodeDate(2017, 1, 10), EncodeDate(2017, 2, 28), 2, 12000, IDNO, false},
      {"LaptopBookedInTheSameEdit", 480000, 30, EncodeDate(2017, 1, 10), EncodeDate(2017, 2, 28), 2, 12000, IDNO,
       true},
      {"RackTak", 1200000, 10, EncodeDate(2017, 11, 15), EncodeDate(2017, 12, 31), 12, 10000, IDYES, false},
      {"RackNie", 1200000, 10, EncodeDate(2017, 11, 15), EncodeDate(2017, 12, 31), 12, 10000, IDNO, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset = Record.Assets->AddNewItem();
    Boxes.Calls.clear();
    Boxes.DefaultAnswer = c.Answer;
    Then<TFirstDepreciationYearWnd>([](TFirstDepreciationYearWnd& d) {
      EXPECT_EQ(d.GetYear(), 2017);
      d.BOK->click();
    });
    EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
      TypeNewAsset(w, c.Entered, c.FirstCharge, c.Value, c.Percent);
      w.PageControl->setCurrentWidget(w.TSPlan);
      w.BAddNextDepreciationYear->click();
      if (c.Booked) {
        for (quint32 m = c.First; m <= 12; ++m) w.Asset()->Years->FindYear(2017)->Months->FindMonth(m)->Booked = true;
        w.DepreciationMonthsFrame->RefreshRows();
      }
      w.BOK->click();
    }));
    EXPECT_EQ(BoxTexts(), QStringList{});
    EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), c.Percent / 100.0);
    TDepreciationYear* first = Asset->Years->FindYear(2017);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Amounts(*first), Months(0, c.First, c.Month, c.Month));
    for (quint32 m = 1; m <= 12; ++m) first->Months->FindMonth(m)->Booked = m >= c.First;
    const TDepreciationYear* next = Zkdataspace::AppendPlanYear(*Asset, 2018);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Amounts(*next), Months(0, 1, c.Month, c.Month));
  }
}

// A new asset's rate typed again after its first year was made in the same
// sitting is a change from the rate that year charges, never from none: the
// laptop typed at 30 %, 2017 made (11 x 120,00), then 20 % typed and saved
// on 15.03.2021. Never saved, it has nothing booked: no tax year is asked,
// the rate counts from the first charge. The question names 30 %; Tak
// charges 2017 at 4 800,00 x 20 % / 12 = 80,00 a month; Nie keeps 30 % and
// 120,00.
TEST_F(FixedAssetPlanRatesTest, ANewAssetsRateTypedAgainIsAChangeFromItsFirstYearsRate)
{
  struct TCase {
    const char* Name;
    int Answer;
    double Percent;
    qint64 Month;
  };
  const TCase cases[] = {{"Tak", IDYES, 20, 8000}, {"Nie", IDNO, 30, 12000}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset = Record.Assets->AddNewItem();
    Boxes.Calls.clear();
    Boxes.Answers = {c.Answer};
    Then<TFirstDepreciationYearWnd>([](TFirstDepreciationYearWnd& d) { d.BOK->click(); });
    Run([&](TFixedAssetWnd& w) {
      TypeNewAsset(w, EncodeDate(2017, 1, 10), EncodeDate(2017, 2, 28), 480000, 30.0);
      w.PageControl->setCurrentWidget(w.TSPlan);
      w.BAddNextDepreciationYear->click();
      w.EDepreciationRate->SetValue(Currency(20.0));
      w.BOK->click();
    });
    const QString all = BoxTexts().join(u'\n');
    ASSERT_EQ(Boxes.Calls.size(), 1u) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("z 30 % na 20 %"))) << all.toStdString();
    EXPECT_TRUE(all.contains(Msg("RateFromFirstCharge", {Msg("RateLawLowered", {})}))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("z 0 % na"))) << all.toStdString();
    EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), c.Percent / 100.0);
    const TDepreciationYear* first = Asset->Years->FindYear(2017);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Amounts(*first), Months(0, 2, c.Month, c.Month));
  }
}

// A year of the plan made at 0 % charges 0,00 a month, whether it stores
// 0 % or, made while the asset had no rate typed, no rate: a rate typed
// for the asset afterwards is a change from 0 %, never a new asset's first
// rate that leaves the plan at 0,00. The laptop (4 800,00, entered
// 10.03.2021, first charge April 2021, nothing booked) with 2021 made at
// 0 % and saved, then opened again (or after a restart, or with 2021
// holding a stored 0 %) or still in the same sitting, given 30 % and saved
// on 15.03.2021: one question, "z 0 % na 30 %" counting from the first
// charge (nothing booked: no tax year to ask), naming the months from
// April 2021. Tak charges April-December 4 800,00 x 30 % / 12 = 120,00 a
// month (9 x 120,00 = 1 080,00 = 1 440,00 x 9 / 12, so December 120,00
// too) and 2021 keeps 30 %; Nie puts 0 % back, the plan at 0,00 and 2021's
// rate as it was.
TEST_F(FixedAssetPlanRatesTest, ARateTypedAfterAYearMadeAtZeroIsAChangeFromZero)
{
  enum class TRoad { Reopened, Restarted, StoredZero, SameSitting };
  struct TCase {
    const char* Name;
    TRoad Road;
    int Answer;
    double Percent;
    qint64 Month;
  };
  const TCase cases[] = {{"Tak", TRoad::Reopened, IDYES, 30, 12000},
                         {"Nie", TRoad::Reopened, IDNO, 0, 0},
                         {"TakAfterARestart", TRoad::Restarted, IDYES, 30, 12000},
                         {"TakWithZeroStored", TRoad::StoredZero, IDYES, 30, 12000},
                         {"NieWithZeroStored", TRoad::StoredZero, IDNO, 0, 0},
                         {"TakInTheSameSitting", TRoad::SameSitting, IDYES, 30, 12000}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset = Record.Assets->AddNewItem();
    Boxes.Calls.clear();
    Boxes.Answers = {c.Answer};
    Then<TFirstDepreciationYearWnd>([](TFirstDepreciationYearWnd& d) {
      EXPECT_EQ(d.GetYear(), 2021);
      d.BOK->click();
    });
    const bool sameSitting = c.Road == TRoad::SameSitting;
    EXPECT_TRUE(Run([sameSitting](TFixedAssetWnd& w) {
      TypeNewAsset(w, EncodeDate(2021, 3, 10), EncodeDate(2021, 4, 30), 480000, 0.0);
      w.PageControl->setCurrentWidget(w.TSPlan);
      w.BAddNextDepreciationYear->click();
      EXPECT_EQ(Amounts(*w.Asset()->Years->FindYear(2021)), Months(0, 1, 0, 0));
      if (sameSitting) w.EDepreciationRate->SetValue(Currency(30.0));
      w.BOK->click();
    }));
    if (!sameSitting) {
      ASSERT_EQ(BoxTexts(), QStringList{});
      if (c.Road == TRoad::StoredZero)
        Zkdataspace::KeepRateOfYear(*Asset->Years->FindYear(2021), {0.0, 1.0}, Zl(480000));
      if (c.Road == TRoad::Restarted) Restart();
      EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
        w.EDepreciationRate->SetValue(Currency(30.0));
        w.BOK->click();
      }));
    }
    const QString all = BoxTexts().join(u'\n');
    ASSERT_EQ(Boxes.Calls.size(), 1u) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("z 0 % na 30 %"))) << all.toStdString();
    EXPECT_TRUE(all.contains(Msg("RateFromFirstCharge", {Msg("RateLawRaisedBeforeCharge", {})}))) << all.toStdString();
    EXPECT_TRUE(all.contains(
        Msg("RateChangesMonths", {VRT_GetListItemW2("NUMBERS", "Months", 3), QStringLiteral("2021")})))
        << all.toStdString();
    EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), c.Percent / 100.0);
    const TDepreciationYear* year = Asset->Years->FindYear(2021);
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(Amounts(*year), Months(0, 4, c.Month, c.Month));
    // Nie leaves 2021's rate as it was: 0 % where stored, else not known.
    const std::optional<Zkdataspace::TRateSetting> kept = Zkdataspace::RateOfPlanYear(*year);
    if (c.Answer == IDNO && c.Road != TRoad::StoredZero) {
      EXPECT_FALSE(kept.has_value());
    } else {
      ASSERT_TRUE(kept.has_value());
      EXPECT_DOUBLE_EQ(kept->Rate, c.Percent / 100.0);
    }
  }
}

// The tax year a change falls in, asked when the book cannot tell it: the
// van (80 000,00 at 20 %, January-June 2016 booked) lowered to 10 % on
// 15.03.2021, long after 2017's months passed: every year from 2017 (the
// one after the last booked) through 2022 (the year after today's) is
// offered, the first year none of whose months is booked the default
// (2017, made or not: the rule of the month question). With 2017 made and none of its months booked, "Od
// 2018" keeps 2017 at 1 333,33 (December 1 333,37) and the rate counts
// from 2018; "Od 2017" takes 2017 to 666,67 (December 666,63). Without
// 2017 in the plan, "Od 2018" makes the 2017 added later charge 20 % and
// 2018 10 %. Opened again and recalculated from July 2016, the notice
// names the January the rate counts from as answered.
TEST_F(FixedAssetPlanRatesTest, TheTaxYearOfAChangeIsAskedWhenTheBookCannotTellIt)
{
  struct TCase {
    const char* Name;
    bool With2017;
    quint32 From;
    qint64 Month2017, December2017;
    const char* Rates;  // the rate of each year the question names
  };
  const TCase cases[] = {
      {"NextYear", true, 2018, 133333, 133337, "2016–2017: 20 %; od 2018: 10 %"},
      {"ThisYear", true, 2017, 66667, 66663, "2016: 20 %; od 2017: 10 %"},
      {"NextYearNotInThePlan", false, 2018, 133333, 133337,
       "2016: 20 %; 2017 (jeszcze nie w planie): 20 %; od 2018: 10 %"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset = Record.Assets->AddNewItem();
    Van(Zkdataspace::DepreciationMethod::StraightLine, 0.2, 1.0);
    MakeYear(2016, 6);
    if (c.With2017) MakeYear(2017);
    Boxes.Calls.clear();
    Boxes.Answers = {static_cast<int>(100 + c.From - 2017), IDYES};
    EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
      w.EDepreciationRate->SetValue(Currency(10.0));
      w.BOK->click();
    }));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("TaxYear"), QStringLiteral("RateChanged")}))
        << BoxTexts().join(u'\n').toStdString();
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    QStringList offered;
    // Each year's last digit is its Alt key.
    for (quint32 y = 2017; y <= 2022; ++y) offered << QStringLiteral("Od %1&%2").arg(y / 10).arg(y % 10);
    offered << Msg("OldValueBack");
    EXPECT_EQ(Boxes.Calls[0].Buttons, offered);
    EXPECT_EQ((Boxes.Calls[0].Flags & MB_DEFMASK) >> 8, 0);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(Msg("RateTaxYearBooked", {QStringLiteral("2016")})));
    if (c.From == 2018 && c.With2017) {
      SaveBoxPicture(Boxes.Calls[0].Text, QStringLiteral("FixedAssetWndRateTaxYear"), Boxes.Calls[0].Buttons);
      SaveBoxPicture(Boxes.Calls[1].Text, QStringLiteral("FixedAssetWndRateFromYearChosen"));
    }
    const QString law = Msg("RateLawLowered");
    const QString said = Msg("RateFromYear", {QString::number(c.From), Msg("RateYearRuleAct"), law});
    EXPECT_TRUE(Boxes.Calls[1].Text.contains(said)) << Boxes.Calls[1].Text.toStdString();
    EXPECT_TRUE(Boxes.Calls[1].Text.contains(Msg("RateOfEachYear", {QString::fromUtf8(c.Rates)})))
        << Boxes.Calls[1].Text.toStdString();
    // Opened again and recalculated from July 2016: 2016 keeps 20 %, and
    // the notice names the January the new rate counts from.
    Boxes.Calls.clear();
    EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
      Przelicz(w, QStringLiteral("lipiec 2016"));
      w.BOK->click();
    }));
    EXPECT_EQ(Amounts(*Asset->Years->FindYear(2016)), Months(133333, 7, 133333, 133337));
    const QString from = QString::number(c.From);
    ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(Msg("RateKeptInYearBegun", {QStringLiteral("2016"), QStringLiteral("20 %"),
                                                                          QStringLiteral("10 %"), from, law})))
        << Boxes.Calls[0].Text.toStdString();
    if (!c.With2017) {
      for (quint32 m = 7; m <= 12; ++m) Asset->Years->FindYear(2016)->Months->FindMonth(m)->Booked = true;
      TDepreciationYear* y2017 = Zkdataspace::AppendPlanYear(*Asset, 2017);
      ASSERT_NE(y2017, nullptr);
      for (quint32 m = 1; m <= 12; ++m) y2017->Months->FindMonth(m)->Booked = true;
      const TDepreciationYear* y2018 = Zkdataspace::AppendPlanYear(*Asset, 2018);
      ASSERT_NE(y2018, nullptr);
      EXPECT_EQ(Amounts(*y2018), Months(0, 1, 66667, 66663));
    }
    EXPECT_EQ(Amounts(*Asset->Years->FindYear(2017)), Months(0, 1, c.Month2017, c.December2017));
  }
}

// W2016's asset: 36 000,00 at 14 % (5 040,00 a year, 420,00 a month),
// January-March 2017 booked, lowered to 10 % and saved during 2017, then
// opened again and recalculated from April: April-December stay 420,00
// (3 600,00 a year would make them 300,00).
TEST_F(FixedAssetPlanRatesTest, ALoweredRateLeavesTheYearBegunAtItsRate)
{
  const TPinnedClock during2017{EncodeDate(2017, 5, 10)};
  Van(Zkdataspace::DepreciationMethod::StraightLine, 0.14, 1.0);
  Asset->InitialValue = Zl(3600000);
  Asset->DepreciationStartDate = EncodeDate(2017, 1, 31);
  Asset->EntryDate = EncodeDate(2016, 12, 20);
  Asset->UseDate = EncodeDate(2016, 12, 20);
  MakeYear(2017, 3);
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EDepreciationRate->SetValue(Currency(10.0));
    w.BOK->click();
  }));
  EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
    Przelicz(w, QString::fromUtf8("kwiecień 2017"));
    w.BOK->click();
  }));
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2017)), Months(0, 1, 42000, 42000));
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), 0.1);
}

// A year written before years kept their rate, which its months do not
// prove beside the asset's rate now: the van lowered to 10 % by an earlier
// version, 2016 (January-June booked) still at 20 %. "Przelicz" from July
// asks at which rate 2016 was charged, the rate its months suggest first
// (1 333,33 x 12 of 80 000,00: 20 %), then the asset's; 20 % keeps July-
// November at 1 333,33 and December at 1 333,37 and is stored with the
// year; "Wróć" recalculates nothing.
TEST_F(FixedAssetPlanRatesTest, AYearWhoseRateIsNotKnownIsAskedAbout)
{
  const TPinnedClock during2016{EncodeDate(2016, 7, 15)};
  for (const int answer : {100, IDCANCEL}) {
    SCOPED_TRACE(answer);
    Asset = Record.Assets->AddNewItem();
    Van(Zkdataspace::DepreciationMethod::StraightLine, 0.2, 1.0);
    TDepreciationYear* y2016 = MakeYear(2016, 6);
    for (quint32 m = 7; m <= 12; ++m) y2016->Months->FindMonth(m)->Amount = Zl(66667);
    y2016->Rate.SetValue(0.0);
    y2016->RateMultiplier.SetValue(0.0);
    y2016->GrossValue = Currency();
    Asset->Rate.SetValue(0.1);
    Boxes.Calls.clear();
    Boxes.Answers = {answer};
    EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
      Przelicz(w, QStringLiteral("lipiec 2016"));
      w.BOK->click();
    }));
    ASSERT_FALSE(Boxes.Calls.empty());
    EXPECT_EQ(Boxes.Calls[0].Text,
              Msg("RateOfYearQuestion", {QStringLiteral("2016"), QStringLiteral("20 %")}));
    EXPECT_EQ(Boxes.Calls[0].Buttons,
              (QStringList{QStringLiteral("20 %"), QStringLiteral("10 %"), Msg("OldValueBack")}));
    if (answer == 100)
      SaveBoxPicture(Boxes.Calls[0].Text, QStringLiteral("FixedAssetWndRateOfYear"), Boxes.Calls[0].Buttons);
    if (answer == 100) {
      EXPECT_EQ(Amounts(*y2016), Months(133333, 7, 133333, 133337));
      EXPECT_DOUBLE_EQ(static_cast<double>(y2016->Rate), 0.2);
    } else {
      EXPECT_EQ(Amounts(*y2016), Months(133333, 7, 66667, 66667));
    }
  }
}

// The van at 28 % (20 % x 1,4: 22 400,00 a year, 1 866,67 a month) with
// January-June 2017 booked, improved by 6 000,00 and lowered to 10 % in
// one save (the coefficient one of fast technical progress, pkt 3, which
// the plan drops by the tax year; Tak to the rate, "Zapisz bez
// przeliczenia" to the value),
// then opened again and recalculated from July 2017: 2017 keeps 28 %, so
// the law's year is 6/12 x 22 400,00 + 6/12 x 86 000,00 x 28 % =
// 11 200,00 + 12 040,00 = 23 240,00; July-December take 23 240,00 -
// 6 x 1 866,67 = 12 039,98: five months of 2 006,67 and December
// 2 006,63. Every month is explained by the year's rate, so no notice
// speaks of grosze the year may be off by.
TEST_F(FixedAssetPlanRatesTest, AnImprovementAndALoweredRateInOneSaveKeepTheYearsRate)
{
  const TPinnedClock during2017{EncodeDate(2017, 7, 20)};
  Van(Zkdataspace::DepreciationMethod::StraightLine, 0.2, 1.4);
  Asset->DepreciationStartDate = EncodeDate(2017, 1, 31);
  Asset->EntryDate = EncodeDate(2016, 12, 15);
  TDepreciationYear* y2017 = MakeYear(2017, 6);
  ASSERT_EQ(static_cast<Currency>(y2017->Months->FindMonth(1)->Amount), Zl(186667));
  Boxes.Answers = {101, IDYES, IDNO};
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EImprovementValue->SetValue(Zl(600000));
    w.EDepreciationMultiplier->SetValue(Currency(1.0));
    w.EDepreciationRate->SetValue(Currency(10.0));
    w.BOK->click();
  }));
  EXPECT_EQ(Boxes.Calls.size(), 3u) << BoxTexts().join(u'\n').toStdString();
  Boxes.Calls.clear();
  EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
    Przelicz(w, QStringLiteral("lipiec 2017"));
    w.BOK->click();
  }));
  EXPECT_EQ(Amounts(*y2017), Months(186667, 7, 200667, 200663));
  Currency julyToDecember;
  for (quint32 m = 7; m <= 12; ++m) julyToDecember += y2017->Months->FindMonth(m)->Amount;
  EXPECT_EQ(julyToDecember, Zl(1203998));
  const QString all = BoxTexts().join(u'\n');
  EXPECT_FALSE(all.contains(QString::fromUtf8("o najwyżej"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QString::fromUtf8("Rok 2017 naliczono według stawki 20 % × 1,4"))) << all.toStdString();
}

}  // namespace FixedAssetPlanRates
