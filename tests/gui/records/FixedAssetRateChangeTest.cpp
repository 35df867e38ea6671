// A rate changed counts where the income tax act puts it: from the first
// charge for an asset not yet charged, otherwise from January of the year
// after the last one begun. Zapisz asks first, naming what changes (Nie
// keeps the old rate); "Przelicz niezaksięgowane..." never takes the rate
// into a year begun and says why. A one-off write-off taken out starts the
// straight line the month after entry and names the months it changes; a
// value lowered below what the book holds names the excess.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/records/DepreciationModeFrame.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/RecalculateDepreciationWnd.h"
#include "ledger/LedgerCodes.h"

#include <QPushButton>
#include <QTabWidget>

// Named: the unity build joins this file with others holding helpers alike.
namespace FixedAssetRateChange {

using namespace FixedAssetTest;

std::vector<Currency> Even(qint64 grosze)
{
  return std::vector<Currency>(12, Zl(grosze));
}

// The van: 75 000,00 at 20 % from January 2017 (15 000,00 a year, 1 250,00
// a month); lowered to 10 % (7 500,00, 625,00 a month) or raised by the
// multiplier 1,4 (28 %: 21 000,00, 1 750,00 a month).
class FixedAssetRateChangeTest : public TFixedAssetFixture {
protected:
  FixedAssetRateChangeTest()
  {
    Asset->Name = QStringLiteral("Samochód dostawczy");
    Asset->KstSymbol = QStringLiteral("491");
    Asset->AcquisitionDocument = QStringLiteral("FV 12/2016");
    Asset->UseDate = EncodeDate(2016, 12, 15);
    Asset->EntryDate = EncodeDate(2016, 12, 15);
    Asset->InitialValue = Zl(7500000);
    Asset->Rate.SetValue(0.2);
    Asset->Method = Zkdataspace::DepreciationMethod::StraightLine;
    Asset->Frequency = 1u;
    Asset->DepreciationStartDate = EncodeDate(2017, 1, 31);
  }
};

// {lowered, raised} x {not yet charged, a later year made, a year begun} x
// {Zapisz, Przelicz}. Not yet charged: 2017 made, nothing booked; the new
// rate from January 2017. A later year made: January-February 2017 booked,
// 2018 made; 2017 stays at 1 250,00, 2018 takes the new rate. A year
// begun: January-February 2017 booked, no 2018; nothing changes now.
// Zapisz asks first (Tak); Przelicz from the month proposed names the
// months outside its year and the rate kept, and then Zapisz asks only
// what the plan does not follow yet.
TEST_F(FixedAssetRateChangeTest, TheRateCountsWhereTheActPutsIt)
{
  enum class TState { NotYetCharged, LaterYearMade, YearBegun };
  struct TCase {
    const char* Name;
    bool Lowered;
    TState State;
    bool Przelicz;
    int Answer;                // to the rate question
    QStringList Boxes;         // the keys each box shown begins with, in order
    qint64 Month2017, Month2018;
    double RateAfter;          // the yearly rate x multiplier saved
  };
  const TCase cases[] = {
      {"LoweredNotYetChargedZapisz", true, TState::NotYetCharged, false, IDYES, {"RateChanged"}, 62500, 0, 0.1},
      {"LoweredNotYetChargedPrzelicz", true, TState::NotYetCharged, true, IDYES, {"PlanRecalculated"}, 62500, 0, 0.1},
      {"LoweredLaterYearZapisz", true, TState::LaterYearMade, false, IDYES, {"RateChanged"}, 125000, 62500, 0.1},
      {"LoweredLaterYearZapiszNie", true, TState::LaterYearMade, false, IDNO, {"RateChanged"}, 125000, 125000, 0.2},
      {"LoweredLaterYearPrzelicz", true, TState::LaterYearMade, true, IDYES, {"PlanRecalculated"}, 125000, 62500, 0.1},
      {"LoweredYearBegunZapisz", true, TState::YearBegun, false, IDYES, {"RateChanged"}, 125000, 0, 0.1},
      {"LoweredYearBegunPrzelicz", true, TState::YearBegun, true, IDYES, {"PlanRecalculatedNoChange", "RateChanged"},
       125000, 0, 0.1},
      {"RaisedNotYetChargedZapisz", false, TState::NotYetCharged, false, IDYES, {"RateChanged"}, 175000, 0, 0.28},
      {"RaisedNotYetChargedPrzelicz", false, TState::NotYetCharged, true, IDYES, {"PlanRecalculated"}, 175000, 0,
       0.28},
      // A coefficient of an asset charged asks its ground first: pkt 3
      // (fast technical progress) counts from a next tax year.
      {"RaisedLaterYearZapisz", false, TState::LaterYearMade, false, IDYES, {"CoefficientGround", "RateChanged"}, 125000,
       175000, 0.28},
      {"RaisedLaterYearPrzelicz", false, TState::LaterYearMade, true, IDYES, {"CoefficientGround", "PlanRecalculated"},
       125000, 175000, 0.28},
      {"RaisedYearBegunZapisz", false, TState::YearBegun, false, IDYES, {"CoefficientGround", "RateChanged"}, 125000, 0,
       0.28},
      {"RaisedYearBegunPrzelicz", false, TState::YearBegun, true, IDYES,
       {"CoefficientGround", "PlanRecalculatedNoChange", "RateChanged"}, 125000, 0, 0.28},
  };
  // The change is made in 2017: it counts from 2018 without a question;
  // the asset not yet charged is changed before its first charge.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPinnedClock during2017{c.State == TState::NotYetCharged ? EncodeDate(2017, 1, 15) : EncodeDate(2017, 6, 15)};
    Asset->Rate.SetValue(0.2);
    Asset->RateMultiplier.SetValue(1.0);
    Asset->Years->Clear();
    const int booked = c.State == TState::NotYetCharged ? 0 : 2;
    AddYear(*Asset, 2017, 125000, booked);
    if (c.State == TState::LaterYearMade) AddYear(*Asset, 2018, 125000);
    Boxes.Calls.clear();
    Boxes.Answers.clear();
    const bool coefficientOfCharged = !c.Lowered && c.State != TState::NotYetCharged;
    if (coefficientOfCharged) Boxes.Answers = {101};
    Boxes.DefaultAnswer = c.Answer;
    const QString proposed = c.State == TState::NotYetCharged ? QStringLiteral("styczeń 2017") : QStringLiteral("marzec 2017");
    EXPECT_TRUE(Run([&](TFixedAssetWnd& w) {
      if (c.Lowered)
        w.EDepreciationRate->SetValue(Currency(10.0));
      else
        w.EDepreciationMultiplier->SetValue(Currency(1.4));
      if (c.Przelicz) Przelicz(w, proposed);
      w.BOK->click();
    }));
    // Each box by the text it begins with.
    const auto head = [this](const char* key) {
      return Msg(key, {QStringLiteral("\x01"), QStringLiteral("\x01")}).section(QChar(1), 0, 0);
    };
    QStringList shown;
    for (const QString& text : BoxTexts()) {
      if (text.contains(QString::fromUtf8("Z samego współczynnika")))
        shown << QStringLiteral("CoefficientGround");
      else if (text.startsWith(head("RateChanged")))
        shown << QStringLiteral("RateChanged");
      else if (text.startsWith(head("PlanRecalculated")))
        shown << (text.contains(QString::fromUtf8("żaden odpis się nie zmienił")) ? QStringLiteral("PlanRecalculatedNoChange")
                                                                                  : QStringLiteral("PlanRecalculated"));
      else
        shown << text;
    }
    EXPECT_EQ(shown, c.Boxes) << BoxTexts().join(u'\n').toStdString();
    const std::vector<Currency> year2017 = Amounts(*Asset->Years->FindYear(2017));
    EXPECT_EQ(year2017, Even(c.Month2017));
    if (c.State == TState::LaterYearMade) {
      EXPECT_EQ(Amounts(*Asset->Years->FindYear(2018)), Even(c.Month2018));
    }
    EXPECT_NEAR(static_cast<double>(Asset->Rate) * static_cast<double>(Asset->RateMultiplier), c.RateAfter, 1e-9);
    // What the questions and notices say.
    const QString all = BoxTexts().join(u'\n');
    EXPECT_FALSE(all.contains(QString::fromUtf8("według nowej wartości")));
    const bool kept = c.Przelicz && c.State != TState::NotYetCharged;
    EXPECT_EQ(all.contains(QString::fromUtf8("Rok 2017 naliczono według stawki 20 %, z którą się zaczął")), kept)
        << all.toStdString();
    // The article that allows the change: a rate lowered art. 22i ust. 5,
    // a coefficient art. 22i ust. 2 (pkt 3 named once its ground is known).
    const QString law = Msg(c.Lowered ? "RateLawLowered"
                            : coefficientOfCharged ? "RateLawCoefficientProgress"
                                                   : "RateLawCoefficient");
    EXPECT_EQ(all.contains(law), c.Boxes.contains(QStringLiteral("RateChanged")) || kept) << all.toStdString();
    EXPECT_EQ(all.contains(Msg("RateFromFirstCharge", {law})), !c.Przelicz && c.State == TState::NotYetCharged);
    EXPECT_EQ(all.contains(QString::fromUtf8("Nowa stawka obowiązuje od stycznia 2018")),
              c.State == TState::LaterYearMade ? !c.Przelicz : c.State == TState::YearBegun)
        << all.toStdString();
    EXPECT_EQ(all.contains(Msg("RateChangesNoMonth", {QStringLiteral("2018")})), c.State == TState::YearBegun);
  }
}

// The question in full for the van lowered to 10 % with 2018 made, and the
// rate found again once saved: opened again, "Przelicz niezaksięgowane..."
// from March 2017 keeps 2017 at 1 250,00 (the year began at 20 %) and
// says why.
TEST_F(FixedAssetRateChangeTest, TheQuestionNamesTheMonthsAndAYearBegunKeepsItsRateOnceSaved)
{
  const TPinnedClock during2017{EncodeDate(2017, 6, 15)};
  const QString law = Msg("RateLawLowered");
  AddYear(*Asset, 2017, 125000, 2);
  AddYear(*Asset, 2018, 125000);
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EDepreciationRate->SetValue(Currency(10.0));
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString question = Boxes.Calls[0].Text;
  QStringList months;
  const QStringList names{QString::fromUtf8("styczeń"), QString::fromUtf8("luty"), QString::fromUtf8("marzec"),
                          QString::fromUtf8("kwiecień"), QString::fromUtf8("maj"), QString::fromUtf8("czerwiec"),
                          QString::fromUtf8("lipiec"), QString::fromUtf8("sierpień"), QString::fromUtf8("wrzesień"),
                          QString::fromUtf8("październik"), QString::fromUtf8("listopad"), QString::fromUtf8("grudzień")};
  for (const QString& name : names)
    months << name + QStringLiteral(" 2018: ") + MoneyText(Zl(62500)) + QString::fromUtf8(" zł zamiast ") +
                  MoneyText(Zl(125000)) + QString::fromUtf8(" zł");
  months << QStringLiteral("Razem ") + MoneyText(Zl(750000)) + QString::fromUtf8(" zł zamiast ") + MoneyText(Zl(1500000)) +
                QString::fromUtf8(" zł.");
  const QString expected = Msg("RateChanged", {QStringLiteral("20 %"), QStringLiteral("10 %")}) +
                           QStringLiteral("\n\n") +
                           Msg("RateFromYear", {QStringLiteral("2018"), Text("RateYearRuleAct"), law}) +
                           QStringLiteral("\n\n") +
                           Msg("RateOfEachYear", {QStringLiteral("2017: 20 %; od 2018: 10 %")}) +
                           QStringLiteral("\n\n") +
                           Msg("RateChangesMonths", {QString::fromUtf8("styczeń"), QStringLiteral("2018")}) + u'\n' +
                           months.join(u'\n') + QStringLiteral("\n\n") +
                           Msg("RateChangeQuestion", {QStringLiteral("20 %")});
  EXPECT_EQ(question.toStdString(), expected.toStdString());
  SaveBoxPicture(question, QStringLiteral("FixedAssetWndRateQuestion"));

  Boxes.Calls.clear();
  EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
    Przelicz(w, QStringLiteral("marzec 2017"));
    w.BOK->click();
  }));
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2017)), Even(125000));
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2018)), Even(62500));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString notice = Boxes.Calls[0].Text;
  EXPECT_EQ(notice.toStdString(),
            (Msg("PlanRecalculatedNoChange", {QString::fromUtf8("marzec"), QStringLiteral("2017")}) +
             QStringLiteral("\n\n") +
             Msg("RateKeptInYearBegun", {QStringLiteral("2017"), QStringLiteral("20 %"), QStringLiteral("10 %"),
                                         QStringLiteral("2018"), law}))
                .toStdString());
  SaveBoxPicture(notice, QStringLiteral("FixedAssetWndRateKept"));
}

// The grinder, entered 1.07.2015, 30 000,00 written off at once in July;
// the write-off taken out: the straight line at 10 % (3 000,00 a year)
// charges from August, the month after entry (the first charge date moves
// to 31.08.2015), 250,00 a month, 1 250,00. July unticked, the
// recalculation from August takes July's 30 000,00 out and names each
// month changed with the notice every road uses.
TEST_F(FixedAssetRateChangeTest, TheOneOffTakenOutStartsTheMonthAfterEntry)
{
  Asset->Name = QString::fromUtf8("Szlifierka");
  Asset->KstSymbol = QStringLiteral("491");
  Asset->UseDate = EncodeDate(2015, 7, 1);
  Asset->EntryDate = EncodeDate(2015, 7, 1);
  Asset->InitialValue = Zl(3000000);
  Asset->Method = Zkdataspace::DepreciationMethod::OneOff;
  Asset->Rate.SetValue(0.0);
  Asset->Frequency = 0u;
  Asset->DepreciationStartDate = EncodeDate(2015, 7, 31);
  // A one-off year keeps no rate.
  TDepreciationYear* year = AddYear(*Asset, 2015, 0, 0, true, false);
  year->Months->FindMonth(7)->Amount = Zl(3000000);
  EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
    Choose(w.DepreciationModeFrame->CBDepreciationMode, 0);
    EXPECT_EQ(w.DepreciationStartFrame->EDate->text(), QStringLiteral("31.08.2015"));
    w.EDepreciationRate->SetValue(Currency(10.0));
    Przelicz(w, QString::fromUtf8("sierpień 2015"));
    w.BOK->click();
  }));
  std::vector<Currency> expected(7, Currency());
  expected.insert(expected.end(), 5, Zl(25000));
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2015)), expected);
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  QStringList lines{QString::fromUtf8("lipiec 2015: 0,00 zł (było ") + MoneyText(Zl(3000000)) + QString::fromUtf8(" zł)")};
  for (const char* name : {"sierpień", "wrzesień", "październik", "listopad", "grudzień"})
    lines << QString::fromUtf8(name) + QString::fromUtf8(" 2015: 250,00 zł (było 0,00 zł)");
  lines << QStringLiteral("Razem ") + MoneyText(Zl(125000)) + QString::fromUtf8(" zł (było ") + MoneyText(Zl(3000000)) +
               QString::fromUtf8(" zł).");
  EXPECT_EQ(Boxes.Calls[0].Text.toStdString(),
            (Msg("PlanRecalculated", {QString::fromUtf8("sierpień"), QStringLiteral("2015")}) + u'\n' + lines.join(u'\n'))
                .toStdString());
  SaveBoxPicture(Boxes.Calls[0].Text, QStringLiteral("FixedAssetWndOneOffTakenOut"));
}

// The van's 2016 changed three times (80 000,00 through June, as all of
// 2015; 76 000,00 July-September booked at 1 266,67; 79 000,00 in October
// booked at 1 316,67), improved to 82 000,00 from November (16 400,00 a
// year, 1 366,67 a month): the plan shows no value July-October were
// charged at, so they count as they hold; November 1 366,67, December
// 1 366,68 where the law's year gives 1 366,67, and the notice names the
// four months and the 0,02 zł the year's last charge may be off by.
TEST_F(FixedAssetRateChangeTest, AYearChangedThreeTimesNamesTheMonthsItCannotTell)
{
  Asset->InitialValue = Zl(7000000);
  Asset->ImprovementValue = Zl(1200000);
  Asset->UseDate = EncodeDate(2014, 12, 15);
  Asset->EntryDate = EncodeDate(2014, 12, 15);
  Asset->DepreciationStartDate = EncodeDate(2015, 1, 31);
  TDepreciationYear* y2015 = AddYear(*Asset, 2015, 133333, 12);
  y2015->Months->FindMonth(12)->Amount = Zl(133337);
  TDepreciationYear* y2016 = AddYear(*Asset, 2016, 133333, 10);
  for (quint32 m = 7; m <= 9; ++m) y2016->Months->FindMonth(m)->Amount = Zl(126667);
  for (quint32 m = 10; m <= 12; ++m) y2016->Months->FindMonth(m)->Amount = Zl(131667);
  EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
    Przelicz(w, QStringLiteral("listopad 2016"));
    w.BOK->click();
  }));
  EXPECT_EQ(static_cast<Currency>(y2016->Months->FindMonth(11)->Amount), Zl(136667));
  EXPECT_EQ(static_cast<Currency>(y2016->Months->FindMonth(12)->Amount), Zl(136668));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  const QString notice = Boxes.Calls[0].Text;
  EXPECT_TRUE(notice.endsWith(Msg("UntoldMonths", {QString::fromUtf8("lipiec 2016, sierpień 2016, wrzesień 2016, "
                                                                       "październik 2016"),
                                                    QStringLiteral("0,02")})))
      << notice.toStdString();
  SaveBoxPicture(notice, QStringLiteral("FixedAssetWndUntoldMonths"));
}

// An asset in use lowered below what the book holds: January-June 2017
// booked, 7 500,00; the initial value lowered to 5 000,00. The question
// names the months that go to 0,00 and the excess, 2 500,00, which only
// the book can take back.
TEST_F(FixedAssetRateChangeTest, AValueBelowTheBookedNamesTheExcess)
{
  AddYear(*Asset, 2017, 125000, 6);
  Boxes.Answers = {IDNO};
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EInitialValue->SetValue(Zl(500000));
    w.BOK->click();
  }));
  ASSERT_FALSE(Boxes.Calls.empty());
  const QString question = Boxes.Calls[0].Text;
  EXPECT_TRUE(question.contains(Msg("BookedBeyondValue", {MoneyText(Zl(750000)), MoneyText(Zl(500000)), MoneyText(Zl(250000))})))
      << question.toStdString();
  SaveBoxPicture(question, QStringLiteral("FixedAssetWndBookedBeyondValue"));
}

}  // namespace FixedAssetRateChange
