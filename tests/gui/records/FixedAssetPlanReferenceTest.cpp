// The plan the fixed asset window makes, month by month, against the act
// alone (DepreciationByTheAct.h): the van of 60 000,00 at 20 %, January-
// February 2019 booked, takes every sequence of one to four of the changes
// A (x 1,4 from May 2019), B (taken back from October 2019), C (x 1,4 again
// from March 2020), D (15 % from 2020), E (an improvement of 12 000,00 in
// use from September 2019) and F (a sale in November 2019 saved, then
// taken back) in every order the window allows, typed in the window as the user types
// them, each in a save of its own followed by a restart, or an improvement
// in one save with the change typed before it; 2020 is added after 2019 is
// booked, as the booking does.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/edit/NumberEdit.h"
#include "ledger/LedgerCodes.h"
#include "ledger/UnchargedAssets.h"
#include "tests/support/DepreciationByTheAct.h"

#include <memory>
#include <string>
#include <vector>

namespace FixedAssetPlanReference {

using namespace FixedAssetTest;

class FixedAssetPlanReferenceTest : public TFixedAssetFixture {
protected:
  void NewVan()
  {
    Restarted.clear();
    Asset = Record.Assets->AddNewItem();
    DescribeVan(*Asset, 6000000, 0.2, 1.0);
    TDepreciationYear* year = Zkdataspace::AppendPlanYear(*Asset, 2019);
    year->Months->FindMonth(1)->Booked = true;
    year->Months->FindMonth(2)->Booked = true;
  }
  // One save in the window: the change `c`, with the improvement typed too
  // where `improvementToo`; every question answered Tak (a van's ground,
  // pkt 2, follows its group and is not asked).
  bool Save(char c, bool improvementToo)
  {
    Boxes.Calls.clear();
    Boxes.Answers.clear();
    double multiplier = 0;
    double percent = 0;
    switch (c) {
    case 'A': multiplier = 1.4; break;
    case 'B': multiplier = 1.0; break;
    case 'C': multiplier = 1.4; break;
    case 'D': percent = 15.0; break;
    default: break;
    }
    if (multiplier > 0) {
      Boxes.Answers = {IDYES};
      PickMonth(c == 'A' ? "maj 2019" : c == 'B' ? "październik 2019" : "marzec 2020");
    } else if (percent > 0) {
      Boxes.Answers = {IDYES};
    }
    const bool improvement = improvementToo || c == 'E';
    if (improvement) {
      Boxes.Answers.push_back(IDYES);
      PickMonth("wrzesień 2019");
    }
    if (c == 'F') return SaleAndUndo();
    return Run([=](TFixedAssetWnd& w) {
      if (improvement) w.EImprovementValue->SetValue(Zl(1200000));
      if (percent > 0) w.EDepreciationRate->SetValue(Currency(percent));
      if (multiplier > 0) w.EDepreciationMultiplier->SetValue(Currency(multiplier));
      w.BOK->click();
    });
  }
  // A sale dated 20 November 2019 saved, then taken back in a save of its
  // own after a restart.
  bool SaleAndUndo()
  {
    const bool sold = Run([](TFixedAssetWnd& w) {
      Activate(w);
      w.PageControl->setCurrentWidget(w.TSAsset);
      w.CBLiquidated->click();
      w.LiquidationDateFrame->EDate->setFocus();
      w.LiquidationDateFrame->EDate->clear();
      QTest::keyClicks(w.LiquidationDateFrame->EDate, QStringLiteral("20.11.2019"));
      w.ELiquidationReason->setFocus();
      w.ELiquidationReason->setText(QString::fromUtf8("sprzedaż"));
      w.BOK->click();
    });
    if (!sold || !Asset->Liquidated) return false;
    Restart();
    return Run([](TFixedAssetWnd& w) {
      w.PageControl->setCurrentWidget(w.TSAsset);
      w.CBLiquidated->click();
      w.BOK->click();
    }) && !Asset->Liquidated;
  }
};

TEST_F(FixedAssetPlanReferenceTest, EveryMonthTheWindowChargesIsTheActs)
{
  const TPinnedClock inApril{EncodeDate(2019, 4, 20)};
  std::vector<std::string> sequences;
  std::vector<std::string> level{""};
  for (int length = 1; length <= 4; ++length) {
    std::vector<std::string> next;
    for (const std::string& s : level)
      for (const char c : std::string("ABCDEF"))
        if (s.find(c) == std::string::npos && (c != 'B' || s.find('A') != std::string::npos) &&
            (c != 'C' || s.find('B') != std::string::npos))
          next.push_back(s + c);
    sequences.insert(sequences.end(), next.begin(), next.end());
    level = std::move(next);
  }
  int compared = 0;
  for (const bool oneSave : {false, true}) {
    for (const std::string& changes : sequences) {
      const std::size_t e = changes.find('E');
      if (oneSave && (e == std::string::npos || e == 0 || changes[e - 1] == 'F')) continue;
      SCOPED_TRACE(changes + (oneSave ? ", the improvement in one save" : ", separate saves"));
      NewVan();
      for (std::size_t i = 0; i < changes.size(); ++i) {
        if (oneSave && changes[i] == 'E') continue;
        const bool improvementToo = oneSave && i + 1 < changes.size() && changes[i + 1] == 'E';
        ASSERT_TRUE(Save(changes[i], improvementToo)) << changes[i] << '\n' << BoxTexts().join(u'\n').toStdString();
        Restart();
      }
      for (quint32 m = 1; m <= 12; ++m) Asset->Years->FindYear(2019)->Months->FindMonth(m)->Booked = true;
      ASSERT_NE(Zkdataspace::AppendPlanYear(*Asset, 2020), nullptr);
      for (const int year : {2019, 2020}) {
        std::vector<qint64> plan;
        std::vector<qint64> act;
        for (int m = 1; m <= 12; ++m) {
          plan.push_back(static_cast<Currency>(
                             Asset->Years->FindYear(static_cast<quint32>(year))->Months->FindMonth(static_cast<quint32>(m))->Amount)
                             .Raw() /
                         100);
          act.push_back(DepreciationByTheAct::VanCharge(changes, year, m));
        }
        EXPECT_EQ(plan, act) << year;
      }
      ++compared;
    }
  }
  EXPECT_EQ(compared, 165);
}

// Every step the window takes, compared with the act after each: the van
// (January-February 2019 booked) takes every sequence of one to three of
//   A  x 1,4 from May 2019,
//   G  x 1 from March 2019, the first month not booked: dated before the
//      others, equal to the rate in force there unless a change reaches it,
//   H  x 1,2 from July 2019,
//   D  15 % from 2020,
// in every order, each typed in a save of its own and answered Tak, with a
// restart after it; plain, with a change tried and refused after the first
// step (x 1,3 from June 2019 typed, Nie: the rate, the record and the plan
// stay), or with a recalculation accepted and another change refused in
// one sitting after it (x 1,3 typed, "Przelicz niezaksięgowane..." with the
// coefficient from June 2019, then x 1,1 from August typed, Nie: x 1,3 from
// June stays, as the recalculation made it). A step the window asks
// nothing about (the rate typed is the one it shows) is no step. 2020 is
// added once 2019 is booked.
TEST_F(FixedAssetPlanReferenceTest, EveryStepTheWindowTakesIsTheActs)
{
  const TPinnedClock inMarch{EncodeDate(2019, 3, 20)};
  std::vector<std::string> sequences;
  std::vector<std::string> level{""};
  for (int length = 1; length <= 3; ++length) {
    std::vector<std::string> next;
    for (const std::string& s : level)
      for (const char c : std::string("AGHD"))
        if (s.find(c) == std::string::npos) next.push_back(s + c);
    sequences.insert(sequences.end(), next.begin(), next.end());
    level = std::move(next);
  }
  const auto months = [this](quint32 year) {
    std::vector<qint64> amounts;
    for (quint32 m = 1; m <= 12; ++m)
      amounts.push_back(static_cast<Currency>(Asset->Years->FindYear(year)->Months->FindMonth(m)->Amount).Raw() / 100);
    return amounts;
  };
  int compared = 0;
  for (const int way : {0, 1, 2}) {
    const bool refused = way == 1;
    const bool recalculated = way == 2;
    for (const std::string& steps : sequences) {
      SCOPED_TRACE(steps + (refused        ? ", a change refused after the first"
                            : recalculated ? ", a recalculation and a change refused after the first"
                                           : ""));
      NewVan();
      DepreciationByTheAct::TActAsset act(6000000, 2019, 1, 1, 2000, 10);
      for (std::size_t i = 0; i < steps.size(); ++i) {
        const char c = steps[i];
        SCOPED_TRACE(std::string("after ") + steps.substr(0, i + 1));
        const double multiplier = c == 'A' ? 1.4 : c == 'G' ? 1.0 : c == 'H' ? 1.2 : 0;
        const double percent = c == 'D' ? 15.0 : 0;
        const bool shown = multiplier > 0 ? static_cast<double>(Asset->RateMultiplier) == multiplier
                                          : static_cast<double>(Asset->Rate) == percent / 100.0;
        if (!shown) {
          Boxes.Calls.clear();
          Boxes.Answers = {IDYES};
          if (multiplier > 0) PickMonth(c == 'A' ? "maj 2019" : c == 'G' ? "marzec 2019" : "lipiec 2019");
          ASSERT_TRUE(Run([=](TFixedAssetWnd& w) {
            if (percent > 0) w.EDepreciationRate->SetValue(Currency(percent));
            if (multiplier > 0) w.EDepreciationMultiplier->SetValue(Currency(multiplier));
            w.BOK->click();
          }));
          ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
          if (c == 'A') act.SetCoefficient(2019, 5, 14);
          if (c == 'G') act.SetCoefficient(2019, 3, 10);
          if (c == 'H') act.SetCoefficient(2019, 7, 12);
          if (c == 'D') act.SetRate(2020, 1, 1500);
          Restart();
        }
        if (refused && i == 0) {
          const QString record = Asset->RateChanges;
          const std::vector<qint64> plan = months(2019);
          const double kept = Asset->RateMultiplier;
          Boxes.Calls.clear();
          Boxes.Answers = {IDNO};
          PickMonth("czerwiec 2019");
          ASSERT_TRUE(Run([](TFixedAssetWnd& w) {
            w.EDepreciationMultiplier->SetValue(Currency(1.3));
            w.BOK->click();
          }));
          EXPECT_EQ(static_cast<double>(Asset->RateMultiplier), kept);
          EXPECT_EQ(static_cast<QString>(Asset->RateChanges), record);
          EXPECT_EQ(months(2019), plan);
          Restart();
        }
        if (recalculated && i == 0) {
          Boxes.Calls.clear();
          Boxes.Answers = {IDOK, IDNO};
          Then<TRecalculateDepreciationWnd>([](TRecalculateDepreciationWnd& d) { d.BNext->click(); });
          PickMonth("czerwiec 2019");
          PickMonth("sierpień 2019");
          ASSERT_TRUE(Run([](TFixedAssetWnd& w) {
            w.EDepreciationMultiplier->SetValue(Currency(1.3));
            w.PageControl->setCurrentWidget(w.TSPlan);
            w.DepreciationMonthsFrame->BRecalculate->click();
            w.EDepreciationMultiplier->SetValue(Currency(1.1));
            w.BOK->click();
          }));
          ASSERT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
          EXPECT_EQ(static_cast<double>(Asset->RateMultiplier), 1.3);
          act.SetCoefficient(2019, 6, 13);
          Restart();
        }
        EXPECT_EQ(months(2019), act.Year(2019));
      }
      for (quint32 m = 1; m <= 12; ++m) Asset->Years->FindYear(2019)->Months->FindMonth(m)->Booked = true;
      ASSERT_NE(Zkdataspace::AppendPlanYear(*Asset, 2020), nullptr);
      EXPECT_EQ(months(2020), act.Year(2020));
      ++compared;
    }
  }
  EXPECT_EQ(compared, 3 * 40);
}

}  // namespace FixedAssetPlanReference
