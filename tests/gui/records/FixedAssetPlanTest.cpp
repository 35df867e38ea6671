// The depreciation plan in the fixed asset window: the first and the next
// year with their checks, the months computed as the ledger computes them,
// deleting a year, the switch to and from one-off depreciation and the
// recalculation of the plan's unbooked months with its refusals.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/records/DepreciationModeFrame.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/FirstDepreciationYearWnd.h"
#include "gui/records/RecalculateDepreciationWnd.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

using namespace FixedAssetTest;

class FixedAssetPlanTest : public TFixedAssetFixture {
protected:
  FixedAssetPlanTest()
  {
    Asset->Name = QStringLiteral("Tokarka");
    Asset->KstSymbol = QStringLiteral("491");
    Asset->AcquisitionDocument = QStringLiteral("FV 7/2021");
    Asset->UseDate = EncodeDate(2019, 6, 10);
    Asset->InitialValue = Zl(1200000);
    Asset->Rate.SetValue(0.2);
  }
  // The months a twin of the asset gets for the year from the ledger.
  std::vector<Currency> Computed(quint32 number, const TFixedAsset& asset, std::uint32_t recalculateFrom = 0)
  {
    Zkdataspace::TFixedAssetsRecord record;
    TFixedAsset* twin = record.Assets->AddNewItem();
    twin->Assign(&asset, false);
    TDepreciationYear* year = twin->Years->FindYear(number);
    if (year == nullptr) {
      year = twin->Years->AddNewItem();
      year->Year = number;
    }
    if (recalculateFrom > 0) {
      Zkdataspace::ComputeDepreciationYear(year, true, recalculateFrom);
      return Amounts(*year);
    }
    for (quint32 m = 1; m <= 12; ++m) year->Months->FindMonth(m)->Amount = Currency();
    Zkdataspace::ComputeDepreciationYear(year, false, 0);
    return Amounts(*year);
  }
  QStringList YearsShown(const TFixedAssetWnd& w) const
  {
    QStringList years;
    for (int i = 0; i < w.CBDepreciationYears->count(); ++i) years << w.CBDepreciationYears->itemText(i);
    return years;
  }
  void ChooseYear(TFixedAssetWnd& w, int year)
  {
    Choose(w.CBDepreciationYears, w.CBDepreciationYears->findText(QString::number(year)));
  }
};

// The first year is proposed from the first write-off date, no earlier than
// the use date's year; its months are those the ledger computes.
TEST_F(FixedAssetPlanTest, FirstYearFromTheFirstWriteOffDateComputedByTheLedger)
{
  Asset->DepreciationStartDate = EncodeDate(2020, 1, 31);
  Then<TFirstDepreciationYearWnd>([](TFirstDepreciationYearWnd& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Pierwszy rok amortyzacji"));
    EXPECT_EQ(d.GetYear(), 2020);
    EXPECT_EQ(d.GetMinYear(), 2019);
    WindowKit::ExpectNoCutText(d);
    WindowKit::SaveScreenshot(d);
    // The year typed, as a year further off would be.
    d.EYear->selectAll();
    QTest::keyClicks(d.UDYear, QStringLiteral("2021"));
    QTest::keyClick(d.UDYear, Qt::Key_Return);
  });
  std::vector<Currency> expected;
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    EXPECT_FALSE(w.CBDepreciationYears->isEnabled());
    EXPECT_FALSE(!w.DepreciationMonthsFrame->isHidden());
    w.EInitialValue->setText(QStringLiteral("24 000"));
    expected = Computed(2021, *Asset);
    w.BAddNextDepreciationYear->click();
    EXPECT_EQ(YearsShown(w), QStringList{QStringLiteral("2021")});
    EXPECT_TRUE(!w.DepreciationMonthsFrame->isHidden());
    EXPECT_EQ(w.DepreciationMonthsFrame->ListView()->Items()->Items(0)->Values(1).AsString(),
              MoneyText(expected[0]));
    w.BOK->click();
  }));
  const TDepreciationYear* year = Asset->Years->FindYear(2021);
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(Amounts(*year), expected);
  EXPECT_EQ(expected[0], Zl(40000)) << "24 000 at 20% a year, monthly";
  EXPECT_TRUE(year->Inserted);
}

// The next year follows the plan's last one and reaches as far as the
// asset's value lasts: 12 000 at 2 400 a year, 2 400 planned in 2020, so
// 2021 to 2024. A year outside is refused with the dialog open. A later
// year than 2021 leaves years without charges: it is asked about, naming
// them, and No (the default) keeps the dialog open.
TEST_F(FixedAssetPlanTest, NextYearFollowsThePlanWithinTheAssetsLife)
{
  AddYear(*Asset, 2020, 20000, 12);
  const auto refused = [](const char* year) {
    return QStringLiteral("Pole „Potwierdź kolejny rok dla którego chcesz rozliczać amortyzację” nie zawiera roku od "
                          "2021 do 2024: „%1”. Wpisz rok od 2021 do 2024.")
        .arg(QString::fromLatin1(year));
  };
  const QString skipped2021 = QStringLiteral(
      "Plan amortyzacji kończy się rokiem 2020. Po dodaniu roku 2022 rok 2021 zostanie pominięty: nie będzie w nim "
      "odpisów amortyzacyjnych (tak bywa np. przy zawieszonej działalności). Dodać rok 2022?");
  const QString skipped2021to2023 = QStringLiteral(
      "Plan amortyzacji kończy się rokiem 2020. Po dodaniu roku 2024 lata 2021–2023 zostaną pominięte: nie będzie w "
      "nich odpisów amortyzacyjnych (tak bywa np. przy zawieszonej działalności). Dodać rok 2024?");
  struct TCase {
    const char* Name;
    const char* Typed;  // nullptr: the dialog is cancelled
    int Answer;         // to the question of skipped years
    QStringList Years;
    QStringList Boxes;
    bool StaysOpen;
  };
  const TCase cases[] = {
      {"Proposed", "2021", IDYES, {"2020", "2021"}, {}, false},
      {"Cancelled", nullptr, IDYES, {"2020"}, {}, false},
      {"Held", "2020", IDYES, {"2020"}, {refused("2020")}, true},
      {"LaterAfterYes", "2024", IDYES, {"2020", "2024"}, {skipped2021to2023}, false},
      {"LaterNotAfterNo", "2022", IDNO, {"2020"}, {skipped2021}, true},
      {"PastTheAssetsLife", "3000", IDYES, {"2020"}, {refused("3000")}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Boxes.Calls.clear();
    Boxes.Answers = {c.Answer};
    Then<TNextDepreciationYearWnd>([&](TNextDepreciationYearWnd& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("Kolejny rok amortyzacji"));
      EXPECT_EQ(d.LInfo->text(), QStringLiteral("Potwierdź kolejny rok dla którego chcesz rozliczać amortyzację:"));
      EXPECT_EQ(d.GetYear(), 2021);
      EXPECT_EQ(d.GetMinYear(), 2021);
      EXPECT_EQ(d.UDYear->maximum(), 2024);
      if (c.Typed == nullptr) {
        QTest::keyClick(&d, Qt::Key_Escape);
        return;
      }
      d.UDYear->setFocus();
      d.EYear->selectAll();
      QTest::keyClicks(d.UDYear, QString::fromLatin1(c.Typed));
      d.BOK->click();
      EXPECT_EQ(d.UDYear->text(), QString::fromLatin1(c.Typed));
      EXPECT_EQ(d.isVisible(), c.StaysOpen);
    });
    EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
      w.BAddNextDepreciationYear->click();
      EXPECT_EQ(YearsShown(w), QStringList(c.Years.begin(), c.Years.end()));
      EXPECT_EQ(BoxTexts(), c.Boxes);
      for (const auto& call : Boxes.Calls) {
        if (call.Text.startsWith(QStringLiteral("Plan amortyzacji"))) {
          EXPECT_EQ(call.Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
        }
      }
      w.BCancel->click();
    }));
    EXPECT_EQ(Asset->Years->GetActiveCount(), 1);
  }
}

// An unbooked amount of an earlier year refuses a new year; for an asset
// that looks fully depreciated the question comes first. An asset without
// any value is asked about as one: it is not called depreciated.
TEST_F(FixedAssetPlanTest, UnbookedAmountsRefuseANewYear)
{
  AddYear(*Asset, 2020, 20000, 11);
  struct TCase {
    const char* Name;
    qint64 InitialGrosze;
    qint64 PreviousGrosze;
    int Answer;
    QStringList Keys;
  };
  const TCase cases[] = {
      {"ValueLeft", 1200000, 0, IDYES, {"UnbookedBeforeNextYear"}},
      {"FullyDepreciatedYes", 1200000, 1200000, IDYES, {"FullyDepreciated", "UnbookedBeforeNextYear"}},
      {"FullyDepreciatedNo", 1200000, 1200000, IDNO, {"FullyDepreciated"}},
      {"NoValueYes", 0, 0, IDYES, {"NoValueToDepreciate", "UnbookedBeforeNextYear"}},
      {"NoValueNo", 0, 0, IDNO, {"NoValueToDepreciate"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Boxes.Calls.clear();
    Asset->InitialValue = Zl(c.InitialGrosze);
    Asset->PriorDepreciation = Zl(c.PreviousGrosze);
    Boxes.Answers = {c.Answer};
    EXPECT_FALSE(Run([](TFixedAssetWnd& w) {
      w.BAddNextDepreciationYear->click();
      w.BCancel->click();
    }));
    QStringList expected;
    // The refusal names the year whose charges wait for their booking.
    for (const QString& key : c.Keys)
      expected << LngTextWithArgs("FIXEDASSETWNDMESSAGES", key.toLatin1(), {QStringLiteral("2020")});
    EXPECT_EQ(BoxTexts(), expected);
    // "Na pewno dodać kolejny rok?": a year added to a used-up asset is
    // rarely meant, Enter answers No.
    if (c.Keys[0] != QLatin1String("UnbookedBeforeNextYear")) {
      EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
    }
    EXPECT_EQ(Runs.Calls.size(), 1u) << "no year dialog";
    Runs.Calls.clear();
    EXPECT_EQ(Asset->Years->GetActiveCount(), 1);
  }
}

TEST_F(FixedAssetPlanTest, DeletingAYearWithBookedMonthsAfterTheQuestion)
{
  AddYear(*Asset, 2020, 20000, 12);
  AddYear(*Asset, 2021, 20000, 0, false);
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    EXPECT_EQ(w.CBDepreciationYears->currentText(), QStringLiteral("2021"));
    ChooseYear(w, 2020);
    EXPECT_EQ(w.DepreciationMonthsFrame->ObjectList(), Asset->Years->FindYear(2020)->Months);
    Boxes.Answers = {IDNO};
    w.BDeleteDepreciationYear->click();
    EXPECT_EQ(YearsShown(w), (QStringList{"2020", "2021"}));
    w.BDeleteDepreciationYear->click();
    EXPECT_EQ(BoxTexts(), (QStringList{Text("DeleteYearPrompt"), Text("DeleteYearPrompt")}));
    for (const auto& call : Boxes.Calls) EXPECT_EQ(call.Flags & MB_DEFMASK, MB_DEFBUTTON2) << "Enter keeps the year";
    EXPECT_EQ(YearsShown(w), QStringList{"2021"});
    EXPECT_EQ(w.DepreciationMonthsFrame->ObjectList(), Asset->Years->FindYear(2021)->Months);
    w.BDeleteDepreciationYear->click();
    EXPECT_EQ(YearsShown(w), QStringList{});
    EXPECT_EQ(w.DepreciationMonthsFrame->ObjectList(), nullptr);
    EXPECT_FALSE(!w.DepreciationMonthsFrame->isHidden());
    w.BOK->click();
  }));
  EXPECT_EQ(Asset->Years->GetActiveCount(), 0);
  EXPECT_EQ(Asset->Years->GetCount(), 1) << "the stored year stays marked deleted, the new one is gone";
  EXPECT_TRUE(Asset->Years->GetItem(0)->Deleted);
}

TEST_F(FixedAssetPlanTest, OneOffRemovesThePlanAndResetsTheSettings)
{
  Asset->Frequency = 2u;
  Asset->RateMultiplier.SetValue(2.0);
  Asset->PriorDepreciation = Zl(1000);
  AddYear(*Asset, 2020, 20000, 12);
  struct TCase {
    const char* Name;
    bool WithYears;
    int Answer;
    bool Switched;
  };
  const TCase cases[] = {
      {"WithYearsNo", true, IDNO, false},
      {"WithYearsYes", true, IDYES, true},
      {"WithoutYears", false, IDNO, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (!c.WithYears) Asset->Years->Clear();
    Boxes.Calls.clear();
    Boxes.Answers = {c.Answer};
    EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
      Choose(w.DepreciationModeFrame->CBDepreciationMode, 2);
      EXPECT_EQ(BoxTexts(), c.WithYears ? QStringList{Text("OneOffDeletesPlan")} : QStringList{});
      for (const auto& call : Boxes.Calls) EXPECT_EQ(call.Flags & MB_DEFMASK, MB_DEFBUTTON2) << "Enter keeps the plan";
      if (!c.Switched) {
        EXPECT_EQ(w.DepreciationModeFrame->GetValue(), 1u);
        EXPECT_TRUE(w.EDepreciationRate->isEnabled());
        EXPECT_EQ(YearsShown(w), QStringList{"2020"});
      } else {
        EXPECT_EQ(w.DepreciationFrequencyFrame->GetValue(), 0u);
        EXPECT_EQ(w.EDepreciationRate->text(), QStringLiteral("0,0000"));
        EXPECT_EQ(w.EDepreciationMultiplier->text(), QStringLiteral("1,0000"));
        EXPECT_EQ(w.EPreviousDepreciation->text(), QStringLiteral("0,00"));
        EXPECT_FALSE(w.EDepreciationRate->isEnabled());
        EXPECT_FALSE(w.DepreciationFrequencyFrame->isEnabled());
        EXPECT_EQ(YearsShown(w), QStringList{});
      }
      w.BOK->click();
    }));
    if (c.Switched) {
      EXPECT_EQ(static_cast<std::uint32_t>(Asset->Method), Zkdataspace::DepreciationMethod::OneOff);
      EXPECT_EQ(static_cast<std::uint32_t>(Asset->Frequency), 0u);
      EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), 0.0);
      EXPECT_DOUBLE_EQ(static_cast<double>(Asset->RateMultiplier), 1.0);
      EXPECT_EQ(static_cast<Currency>(Asset->PriorDepreciation), Currency());
      EXPECT_EQ(Asset->Years->GetActiveCount(), 0);
    } else {
      EXPECT_EQ(static_cast<std::uint32_t>(Asset->Method), Zkdataspace::DepreciationMethod::StraightLine);
      EXPECT_EQ(Asset->Years->GetActiveCount(), 1);
    }
    // Back to a periodic mode: monthly write-offs are proposed.
    Asset->Method = Zkdataspace::DepreciationMethod::StraightLine;
    Asset->Frequency = 2u;
    Asset->Rate.SetValue(0.2);
    Asset->RateMultiplier.SetValue(2.0);
    Asset->PriorDepreciation = Zl(1000);
  }
  Asset->Method = Zkdataspace::DepreciationMethod::OneOff;
  Asset->Frequency = 0u;
  EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
    Choose(w.DepreciationModeFrame->CBDepreciationMode, 0);
    EXPECT_EQ(w.DepreciationFrequencyFrame->GetValue(), 1u);
    EXPECT_TRUE(w.EDepreciationRate->isEnabled());
    w.BOK->click();
  }));
  EXPECT_EQ(static_cast<std::uint32_t>(Asset->Method), Zkdataspace::DepreciationMethod::StraightLine);
  EXPECT_EQ(static_cast<std::uint32_t>(Asset->Frequency), 1u);
}

// "Przelicz niezaksięgowane..." runs from the earliest year with charges
// left to book through the plan's last year, whichever year is shown: that
// year is shown and its month after the last booked one proposed (with
// none booked, the first charge's month, April: the asset entered
// 15.03.2021 charges from 30.04.2021). The month box offers only the
// months a recalculation may start from, each named with its year: from
// the month after the last booked one of that year through December of
// the plan's last year, no booked month. With every month booked there is
// nothing to offer, and the window says so. Months of a later year that
// change are named. The expected months are those the ledger's run gives
// a twin of the asset.
TEST_F(FixedAssetPlanTest, RecalculationRunsThroughThePlanAndItsRefusals)
{
  struct TCase {
    const char* Name;
    int EarlierBookedTo;  // -1: no earlier year
    int LastBookedTo;
    int ShownYear;
    int StartYear;        // shown when the month is asked
    QStringList Offered;  // the first and the last month offered; empty: none
    int Count;            // how many
    const char* Proposed;
    int Choice;           // the item chosen
    int FirstYear;        // the month the run starts from
    int FirstMonth;
    bool Told;            // months outside the grid's named: of 2021 after a run from 2020, before the first charge
  };
  const TCase cases[] = {
      {"FullyBookedYearShown", 12, 0, 2020, 2021, {"kwiecień 2021", "grudzień 2021"}, 9, "kwiecień 2021", 0, 2021, 4,
       true},
      {"EarlierYearUnbooked", 11, 0, 2021, 2020, {"grudzień 2020", "grudzień 2021"}, 1 + 9, "grudzień 2020", 0, 2020,
       12, true},
      {"ALaterYearsMonth", 11, 0, 2021, 2020, {"grudzień 2020", "grudzień 2021"}, 1 + 9, "grudzień 2020", 3, 2021, 6,
       true},
      {"BookedMonthsAreNotOffered", 12, 3, 2021, 2021, {"kwiecień 2021", "grudzień 2021"}, 9, "kwiecień 2021", 0, 2021,
       4, false},
      {"FromTheFirstChargeNothingBooked", -1, 0, 2021, 2021, {"kwiecień 2021", "grudzień 2021"}, 9, "kwiecień 2021",
       2, 2021, 6, true},
      {"EveryMonthBooked", 12, 12, 2021, 2021, {}, 0, "", 0, 0, 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset->Years->Clear();
    Boxes.Calls.clear();
    Runs.Calls.clear();
    if (c.EarlierBookedTo >= 0) AddYear(*Asset, 2020, 20000, c.EarlierBookedTo);
    AddYear(*Asset, 2021, 1, c.LastBookedTo);
    const std::vector<Currency> before = Amounts(*Asset->Years->FindYear(2021));
    Zkdataspace::TFixedAssetsRecord record;
    TFixedAsset* twin = record.Assets->AddNewItem();
    twin->Assign(Asset, false);
    Zkdataspace::RecalculatePlanFrom(*twin, static_cast<std::uint32_t>(c.FirstYear),
                                     static_cast<std::uint32_t>(c.FirstMonth));
    const std::vector<Currency> expected = Amounts(*twin->Years->FindYear(2021));
    if (c.Count > 0) {
      Then<TRecalculateDepreciationWnd>([&](TRecalculateDepreciationWnd& d) {
        EXPECT_EQ(d.CBMonth->count(), c.Count);
        EXPECT_EQ(d.CBMonth->itemText(0), c.Offered.front());
        EXPECT_EQ(d.CBMonth->itemText(d.CBMonth->count() - 1), c.Offered.back());
        EXPECT_EQ(d.CBMonth->currentText(), QString::fromUtf8(c.Proposed));
        Choose(d.CBMonth, c.Choice);
        EXPECT_EQ(d.GetFirstYear(), c.FirstYear);
        EXPECT_EQ(d.GetFirstMonth(), c.FirstMonth);
        d.BNext->click();
      });
    }
    EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
      ChooseYear(w, c.ShownYear);
      w.DepreciationMonthsFrame->BRecalculate->click();
      EXPECT_EQ(w.CBDepreciationYears->currentText(), QString::number(c.Count > 0 ? c.FirstYear : c.ShownYear));
      w.BOK->click();
    }));
    EXPECT_EQ(Runs.Calls.size(), c.Count > 0 ? 2u : 1u) << "the month box only with months to offer";
    if (c.Told) {
      ASSERT_EQ(BoxTexts().size(), 1);
      // 2020 comes before the first charge (30.04.2021) and keeps its
      // months; 2021 is charged from April, and the unbooked 0,01 of
      // January-March, before the first charge, goes (named: they lie
      // outside the months the grid shows from the month chosen).
      EXPECT_FALSE(BoxTexts().front().contains(QStringLiteral("grudzień 2020:"))) << BoxTexts().front().toStdString();
      EXPECT_TRUE(BoxTexts().front().contains(QString::fromUtf8("marzec 2021: 0,00 zł (było 0,01 zł)")));
      EXPECT_TRUE(BoxTexts().front().contains(QStringLiteral("grudzień 2021:")));
    } else if (c.Count > 0) {
      // Every recalculation says what it changed.
      ASSERT_EQ(BoxTexts().size(), 1);
      EXPECT_TRUE(BoxTexts().front().startsWith(QString::fromUtf8("Program przeliczył niezaksięgowane odpisy")));
    } else {
      EXPECT_EQ(BoxTexts(), QStringList{Text("NothingToRecalculate")});
    }
    EXPECT_EQ(Amounts(*Asset->Years->FindYear(2021)), c.Count > 0 ? expected : before);
  }
}

// A building (KŚT 101) of 100 000,00 written off at once: before the year is
// computed the window says that the one-off write-off takes only groups 3-8
// other than passenger cars; No (the default) leaves the plan empty, Yes
// writes the value off in the month of the first charge. The same asset in
// group 4 within the year's limit is not asked about.
TEST_F(FixedAssetPlanTest, OneOffOutsideTheGroupsIsAskedAbout)
{
  Asset->KstSymbol = QStringLiteral("101");
  Asset->InitialValue = Zl(10000000);
  Asset->Method = Zkdataspace::DepreciationMethod::OneOff;
  Asset->Rate.SetValue(0.0);
  Asset->UseDate = EncodeDate(2015, 8, 20);
  Asset->DepreciationStartDate = EncodeDate(2015, 9, 30);
  const QString warning = LngTextWithArgs("FIXEDASSETWNDMESSAGES", "OneOffGroup", {QStringLiteral("101")}) +
                          QStringLiteral("\n\n") + Text("OneOffGoOn");
  struct TCase {
    const char* Symbol;
    int Answer;
    bool Asked;
    bool Computed;
  };
  for (const TCase& c : {TCase{"101", IDNO, true, false}, TCase{"101", IDYES, true, true},
                         TCase{"491", IDNO, false, true}}) {
    SCOPED_TRACE(std::string(c.Symbol) + (c.Answer == IDYES ? " yes" : " no"));
    Asset->Years->Clear();
    Asset->KstSymbol = QLatin1String(c.Symbol);
    Boxes.Calls.clear();
    Boxes.Answers = {c.Answer};
    Then<TFirstDepreciationYearWnd>([](TFirstDepreciationYearWnd& d) {
      EXPECT_EQ(d.GetYear(), 2015);
      QTest::keyClick(d.UDYear, Qt::Key_Return);
    });
    EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
      w.BAddNextDepreciationYear->click();
      w.BOK->click();
    }));
    ASSERT_EQ(Boxes.Calls.size(), c.Asked ? 1u : 0u);
    if (c.Asked) {
      EXPECT_EQ(Boxes.Calls[0].Text, warning);
      EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2) << "Enter keeps the plan empty";
    }
    const TDepreciationYear* year = Asset->Years->FindYear(2015);
    ASSERT_EQ(year != nullptr, c.Computed);
    if (year != nullptr) {
      EXPECT_EQ(Amounts(*year)[8], Zl(10000000));
    }
  }
}

// A first charge date that is no date is refused before a year is computed,
// with the focus on it; nothing is asked and no year is made.
TEST_F(FixedAssetPlanTest, FirstChargeDateThatIsNoDateRefusesThePlan)
{
  for (const char* typed : {"31.02.2020", ""}) {
    SCOPED_TRACE(typed);
    Boxes.Calls.clear();
    Runs.Calls.clear();
    Run([typed](TFixedAssetWnd& w) {
      w.DepreciationStartFrame->EDate->setText(QLatin1String(typed));
      w.BAddNextDepreciationYear->click();
      EXPECT_EQ(w.PageControl->currentWidget(), w.TSValues);
      EXPECT_EQ(w.Asset()->Years->GetCount(), 0);
      w.BCancel->click();
    });
    // The refusal comes first; closing may ask about the changes after it.
    EXPECT_EQ(BoxTexts().value(0), Text("NoFirstChargeDate"));
  }
}

// Sold on 15 June 2016: the plan shows June's charge and 0,00 from July on,
// where nothing can be typed; the stored months stay as they were, and
// taking the sale back shows them again.
TEST_F(FixedAssetPlanTest, PlanShowsNoChargeAfterTheSale)
{
  // Taken into use and entered before the year sold in.
  Asset->UseDate = EncodeDate(2015, 12, 10);
  Asset->EntryDate = EncodeDate(2015, 12, 10);
  AddYear(*Asset, 2016, 10000, 5);
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    const auto amounts = [&w] {
      QStringList texts;
      for (int row = 0; row < 12; ++row)
        texts << w.DepreciationMonthsFrame->ListView()->Items()->Items(row)->Values(1).AsString();
      return texts;
    };
    const QStringList planned(12, QStringLiteral("100,00"));
    EXPECT_EQ(amounts(), planned);
    w.CBLiquidated->click();
    // Typed key by key, the date keeps every key while the plan follows it.
    w.LiquidationDateFrame->EDate->clear();
    QTest::keyClicks(w.LiquidationDateFrame->EDate, QStringLiteral("15.06.2016"));
    EXPECT_EQ(w.LiquidationDateFrame->EDate->text(), QStringLiteral("15.06.2016"));
    QStringList sold = planned;
    for (int row = 6; row < 12; ++row) sold[row] = QStringLiteral("0,00");
    EXPECT_EQ(amounts(), sold);
    EXPECT_TRUE(w.DepreciationMonthsFrame->ListView()->Items()->Items(5)->Cells(1)->Editable());
    EXPECT_FALSE(w.DepreciationMonthsFrame->ListView()->Items()->Items(6)->Cells(1)->Editable());
    w.PageControl->setCurrentWidget(w.TSPlan);
    WindowKit::SaveScreenshot(w, "FixedAssetWndSold");
    w.CBLiquidated->click();
    EXPECT_EQ(amounts(), planned);
    w.CBLiquidated->click();
    w.BOK->click();
  }));
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2016)), std::vector<Currency>(12, Zl(10000)));
  EXPECT_EQ(Asset->GetDepreciationTotal(), Zl(50000));
  EXPECT_EQ(Asset->GetMonthDepreciation(2016, 6), Zl(10000));
  EXPECT_EQ(Asset->GetMonthDepreciation(2016, 7), Currency());
}

}  // namespace
