// A coefficient counted from a month while a later month of the plan is
// booked: the month question offers every month not booked, the first the
// default, and names each booked month after the one chosen with what it
// keeps and how its difference is settled; the year stays the law's year of
// its rates, the year's last month not booked taking the rest. Every
// question names as the rate changed from the one the plan charges in the
// month it names.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/records/PlanChangedMonthsText.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"
#include "ledger/UnchargedAssets.h"

#include <QLabel>

namespace FixedAssetBookedBetween {

using namespace FixedAssetTest;

class FixedAssetBookedBetweenTest : public TFixedAssetFixture {
protected:
  // The van of 60 000,00 at 20 % (1 000,00 a month), 2019 made, the months
  // `booked` booked.
  void Van(std::initializer_list<quint32> booked)
  {
    DescribeVan(*Asset, 6000000, 0.2, 1.0);
    TDepreciationYear* year = Zkdataspace::AppendPlanYear(*Asset, 2019);
    for (const quint32 m : booked) year->Months->FindMonth(m)->Booked = true;
  }
  // The month question as it opens (its months, the default and the note),
  // then `month` chosen: its note then.
  struct TMonthQuestion {
    QStringList Months;
    QString Default;
    QString Note;
    QString NoteOfChosen;
  };
  void AskMonth(TMonthQuestion& seen, const char* month, bool next = true)
  {
    Then<TRecalculateDepreciationWnd>([&seen, month, next](TRecalculateDepreciationWnd& d) {
      for (int i = 0; i < d.CBMonth->count(); ++i) seen.Months << d.CBMonth->itemText(i);
      seen.Default = d.CBMonth->currentText();
      seen.Note = d.LImprovement->text();
      const int index = d.CBMonth->findText(QString::fromUtf8(month));
      ASSERT_GE(index, 0) << month;
      Choose(d.CBMonth, index);
      seen.NoteOfChosen = d.LImprovement->text();
      // The note takes the height of its lines: no blank band above it.
      EXPECT_EQ(d.LImprovement->height(), d.LImprovement->heightForWidth(d.LImprovement->width()))
          << d.LImprovement->text().toStdString();
      WindowKit::ShowForTest(d);
      WindowKit::SaveScreenshot(d, QStringLiteral("FixedAssetMonthBookedBetween"));
      if (next)
        d.BNext->click();
      else
        d.BCancel->click();
    });
  }
  bool Coefficient(double multiplier)
  {
    return Run([multiplier](TFixedAssetWnd& w) {
      w.EDepreciationMultiplier->SetValue(Currency(multiplier));
      w.BOK->click();
    });
  }
  QString Settled(quint32 month, qint64 booked, qint64 due, quint32 takenBy)
  {
    return SettledMonthsText({{{2019, month}, Zl(booked), Zl(due), {takenBy == 0 ? 0u : 2019u, takenBy}}})
        .section(u'\n', 1);
  }
};

// The van with January-February and October 2019 booked (Y2018's road): the
// question offers March-September, November and December 2019 and 2020,
// March the default, October left out; chosen from March, it names October
// as kept at 1 000,00 against 1 400,00 with the 400,00 taken up by
// December. Tak: March-September 1 400,00, October 1 000,00 booked,
// November 1 400,00, December 1 800,00, the year 16 000,00 (the law's:
// 2 x 1 000,00 + 10 x 1 400,00), after a restart too. Chosen from November
// nothing stands between: November-December 1 400,00, March-September
// keep 1 000,00. Nie leaves the plan and the record as they were.
TEST_F(FixedAssetBookedBetweenTest, ABookedMonthBetweenKeepsItsBookingAndTheYearTheLaws)
{
  const TPinnedClock clock{EncodeDate(2019, 11, 20)};
  Van({1, 2, 10});
  TMonthQuestion seen;
  AskMonth(seen, "marzec 2019");
  Boxes.Answers = {IDYES};
  ASSERT_TRUE(Coefficient(1.4)) << BoxTexts().join(u'\n').toStdString();
  QStringList expected;
  for (const char* m : {"marzec", "kwiecień", "maj", "czerwiec", "lipiec", "sierpień", "wrzesień", "listopad", "grudzień"})
    expected << QString::fromUtf8(m) + QStringLiteral(" 2019");
  ASSERT_GE(seen.Months.size(), expected.size());
  EXPECT_EQ(seen.Months.mid(0, expected.size()), expected);
  EXPECT_EQ(seen.Months.value(expected.size()), QString::fromUtf8("styczeń 2020"));
  EXPECT_EQ(seen.Default, QString::fromUtf8("marzec 2019"));
  const QString october = Settled(10, 100000, 140000, 12);
  EXPECT_TRUE(seen.Note.contains(october)) << seen.Note.toStdString();
  EXPECT_TRUE(seen.Note.contains(Msg("CoefficientMonthRaisedNote", {QStringLiteral("20 %"), QString::fromUtf8("20 % × 1,4")})))
      << seen.Note.toStdString();
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  const QString question = Boxes.Calls[0].Text;
  SaveBoxPicture(question, QStringLiteral("FixedAssetBookedBetweenQuestion"));
  EXPECT_TRUE(question.contains(Msg("RateChanged", {QStringLiteral("20 %"), QString::fromUtf8("20 % × 1,4")})))
      << question.toStdString();
  EXPECT_TRUE(question.contains(october)) << question.toStdString();
  const std::vector<Currency> march = {Zl(100000), Zl(100000), Zl(140000), Zl(140000), Zl(140000), Zl(140000),
                                       Zl(140000), Zl(140000), Zl(140000), Zl(100000), Zl(140000), Zl(180000)};
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), march);
  EXPECT_EQ(Asset->Years->FindYear(2019)->Months->GetTotal(), Zl(1600000));
  EXPECT_TRUE(Asset->Years->FindYear(2019)->Months->FindMonth(10)->Booked);
  Restart();
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), march);
  EXPECT_TRUE(Asset->Years->FindYear(2019)->Months->FindMonth(10)->Booked);
  // "Przelicz niezaksięgowane..." from November, the month it proposes,
  // keeps the year the law's: October counts at 20 % x 1,4 by the record,
  // December keeps taking up what it holds less.
  Boxes.Calls.clear();
  EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
    Przelicz(w, QString::fromUtf8("listopad 2019"));
    w.BOK->click();
  }));
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), march) << BoxTexts().join(u'\n').toStdString();
  // An improvement of 6 000,00 recalculated from November: October counts
  // at 60 000,00 x 28 % (1 400,00), November-December at 66 000,00 x 28 %
  // (1 540,00): the year 2 000,00 + 8 x 1 400,00 + 2 x 1 540,00 =
  // 16 280,00, so November 1 540,00 and December 1 940,00.
  Restart();
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  PickMonth("listopad 2019");
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EImprovementValue->SetValue(Zl(600000));
    w.BOK->click();
  }));
  std::vector<Currency> improved = march;
  improved[10] = Zl(154000);
  improved[11] = Zl(194000);
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), improved) << BoxTexts().join(u'\n').toStdString();
  EXPECT_EQ(Asset->Years->FindYear(2019)->Months->GetTotal(), Zl(1628000));

  // From November: nothing booked stands between.
  Asset = Record.Assets->AddNewItem();
  Van({1, 2, 10});
  Boxes.Calls.clear();
  TMonthQuestion later;
  AskMonth(later, "listopad 2019");
  ASSERT_TRUE(Coefficient(1.4));
  EXPECT_FALSE(later.NoteOfChosen.contains(Text("SettledMonths"))) << later.NoteOfChosen.toStdString();
  EXPECT_TRUE(later.Note.contains(Text("SettledMonths")));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_FALSE(Boxes.Calls[0].Text.contains(Text("SettledMonths")));
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), TwoRuns(10, 100000, 140000, 140000));

  // Nie: the plan, October's booking and the record as they were.
  Asset = Record.Assets->AddNewItem();
  Van({1, 2, 10});
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  TMonthQuestion refused;
  AskMonth(refused, "marzec 2019");
  ASSERT_TRUE(Coefficient(1.4));
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), std::vector<Currency>(12, Zl(100000)));
  EXPECT_TRUE(Asset->Years->FindYear(2019)->Months->FindMonth(10)->Booked);
  EXPECT_TRUE(Asset->RateChanges.AsString().isEmpty());
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->RateMultiplier), 1.0);
}

// The coefficient taken back over a booked month that holds more than the
// rate now charges it: the 400,00 over comes off December. The van at
// 20 % x 1,4 with January-February and October booked (1 400,00 each),
// taken back from March: March-September 1 000,00, October 1 400,00 kept,
// November 1 000,00, December 600,00; the year 12 800,00 (2 x 1 400,00 +
// 10 x 1 000,00).
TEST_F(FixedAssetBookedBetweenTest, ABookedMonthAboveTheNewChargeLowersTheYearsLastMonth)
{
  const TPinnedClock clock{EncodeDate(2019, 11, 20)};
  DescribeVan(*Asset, 6000000, 0.2, 1.4);
  TDepreciationYear* year = Zkdataspace::AppendPlanYear(*Asset, 2019);
  for (const quint32 m : {1u, 2u, 10u}) year->Months->FindMonth(m)->Booked = true;
  TMonthQuestion seen;
  AskMonth(seen, "marzec 2019");
  Boxes.Answers = {IDYES};
  ASSERT_TRUE(Coefficient(1.0));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(Settled(10, 140000, 100000, 12))) << Boxes.Calls[0].Text.toStdString();
  const std::vector<Currency> march = {Zl(140000), Zl(140000), Zl(100000), Zl(100000), Zl(100000), Zl(100000),
                                       Zl(100000), Zl(100000), Zl(100000), Zl(140000), Zl(100000), Zl(60000)};
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), march);
  EXPECT_EQ(Asset->Years->FindYear(2019)->Months->GetTotal(), Zl(1280000));
}

// 15 % kept from 2020 and x 1,4 typed from April 2019: the month question
// and the Tak/Nie question name one rate changed from, 20 %, the rate the
// plan charges in April 2019.
TEST_F(FixedAssetBookedBetweenTest, BothQuestionsNameTheRateChargedInTheMonth)
{
  const TPinnedClock clock{EncodeDate(2019, 4, 20)};
  Van({1, 2, 3});
  Zkdataspace::RecordRateChange(*Asset, {0.2, 1.0}, {0.15, 1.0}, 2020);
  Asset->Rate.SetValue(0.15);
  Restart();
  TMonthQuestion seen;
  AskMonth(seen, "kwiecień 2019");
  Boxes.Answers = {IDYES};
  ASSERT_TRUE(Coefficient(1.4));
  EXPECT_EQ(seen.Default, QString::fromUtf8("kwiecień 2019"));
  const QString from = QStringLiteral("20 %");
  EXPECT_TRUE(seen.Note.contains(Msg("CoefficientMonthRaisedNote", {from, QString::fromUtf8("15 % × 1,4")})))
      << seen.Note.toStdString();
  ASSERT_FALSE(Boxes.Calls.empty());
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(Msg("RateChanged", {from, QString::fromUtf8("15 % × 1,4")})))
      << Boxes.Calls[0].Text.toStdString();
}

// The value question on the same road: an improvement typed with
// October booked and March-September not offers November at the earliest
// and says why, naming October and the months before it it cannot reach.
TEST_F(FixedAssetBookedBetweenTest, TheValueQuestionSaysWhyItStartsAfterABookedMonth)
{
  const TPinnedClock clock{EncodeDate(2019, 11, 20)};
  Van({1, 2, 10});
  Boxes.Answers = {IDNO};
  ASSERT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EImprovementValue->SetValue(Zl(600000));
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  const QString question = Boxes.Calls[0].Text;
  QStringList skipped;
  for (const char* m : {"marzec", "kwiecień", "maj", "czerwiec", "lipiec", "sierpień", "wrzesień"})
    skipped << QString::fromUtf8(m) + QStringLiteral(" 2019");
  EXPECT_TRUE(question.contains(Msg("OldValueStartBehindBooked", {QString::fromUtf8("październik 2019"),
                                                                  skipped.join(QStringLiteral(", "))})))
      << question.toStdString();
  EXPECT_TRUE(question.contains(Msg("OldValueStart", {QStringLiteral("listopad"), QStringLiteral("2019")})))
      << question.toStdString();
}

}  // namespace FixedAssetBookedBetween
