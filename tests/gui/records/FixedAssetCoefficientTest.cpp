// A coefficient for the conditions of use counts from the month after the
// month its circumstances arose or ceased: the window asks the coefficient's
// ground where the multiplier does not show it and the month, names that
// month in its question, its notice and the register's note, recalculates
// from it and keeps it, so a year added after a restart charges alike. A
// coefficient of fast technical progress counts from a next tax year by
// the act. The tax year question keeps each year's last digit as its Alt
// key and offers ten years at most.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "gui/framework/edit/NumberEdit.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/LedgerCodes.h"
#include "ledger/UnchargedAssets.h"
#include "printing/AssetRateTexts.h"

#include <functional>
#include <memory>

namespace FixedAssetCoefficient {

using namespace FixedAssetTest;

class FixedAssetCoefficientTest : public TFixedAssetFixture {
protected:
  // A van of 80 000,00 at 20 % x `multiplier`, entered on 15 December of
  // the year before `firstYear` and charged monthly from its January.
  void NewVan(double multiplier, int firstYear)
  {
    Asset->Name = QString::fromUtf8("Samochód dostawczy");
    Asset->KstSymbol = QStringLiteral("742");
    Asset->AcquisitionDocument = QStringLiteral("FV 12/%1").arg(firstYear - 1);
    Asset->UseDate = EncodeDate(firstYear - 1, 12, 15);
    Asset->EntryDate = EncodeDate(firstYear - 1, 12, 15);
    Asset->InitialValue = Zl(8000000);
    Asset->Method = Zkdataspace::DepreciationMethod::StraightLine;
    Asset->Rate.SetValue(0.2);
    Asset->RateMultiplier.SetValue(multiplier);
    Asset->Frequency = 1u;
    Asset->DepreciationStartDate = EncodeDate(firstYear, 1, 31);
  }
  // The van charged from January 2018; 2018 booked, 2019 made with January
  // through `booked` booked.
  void Van(double multiplier, quint32 booked)
  {
    NewVan(multiplier, 2018);
    Book(*Zkdataspace::AppendPlanYear(*Asset, 2018), 12);
    Book(*Zkdataspace::AppendPlanYear(*Asset, 2019), booked);
  }
  static void Book(TDepreciationYear& year, quint32 through)
  {
    for (quint32 m = 1; m <= through; ++m) year.Months->FindMonth(m)->Booked = true;
  }
  // The month dialog, asked for a coefficient: chooses `month`.
  void ChooseMonth(const QString& month, const char* picture = nullptr,
                   std::function<void(TRecalculateDepreciationWnd&)> check = {})
  {
    Then<TRecalculateDepreciationWnd>([this, month, picture, check](TRecalculateDepreciationWnd& d) {
      if (check) check(d);
      EXPECT_EQ(d.windowTitle(), Msg("CoefficientMonthTitle"));
      EXPECT_EQ(d.LMonth->text().remove(u'&'), Msg("CoefficientMonthLabel"));
      const int index = d.CBMonth->findText(month);
      ASSERT_GE(index, 0) << month.toStdString();
      Choose(d.CBMonth, index);
      if (picture != nullptr) WindowKit::SaveScreenshot(d, QString::fromUtf8(picture));
      d.BNext->click();
    });
  }
  // The asset read back as a restart reads it, Asset left as it was.
  TFixedAsset& RestartedCopy()
  {
    Restarted.push_back(std::make_unique<Zkdataspace::TFixedAssetsRecord>());
    TFixedAsset* copy = Restarted.back()->Assets->AddNewItem();
    copy->Assign(Asset, false);
    return *copy;
  }
};

// The van at 20 % x 1,4 (22 400,00 a year, 1 866,67 a month) whose
// intensive use ended in March 2019, January-March booked, Zapisz: a means
// of transport (group 7) can have only pkt 2, so nothing asks the ground;
// the month question asks April 2019. The year is 3 x 1 866,67 (5 600,01 held) and, of the law's
// 5 600,00 + 9 x 16 000,00 / 12 = 17 600,00, April-December take
// 11 999,99: eight of 1 333,33 and December 1 333,35. The question names
// April, the register's note of 2019 too; after a restart 2020 charges
// 1 333,33 x 11 and December 1 333,37 (16 000,00).
// Lowered to 1,2 instead (the use less intensive from April, 20 % x 1,2 is
// 19 200,00, 1 600,00 a month): the same questions, the year 5 600,00 +
// 9 x 19 200,00 / 12 = 20 000,00, April-November 1 600,00, December
// 20 000,00 - 5 600,01 - 12 800,00 = 1 599,99; 2020 1 600,00 a month.
TEST_F(FixedAssetCoefficientTest, ACoefficientTakenBackCountsFromTheMonthAfter)
{
  struct TCase {
    const char* Name;
    double After;  // multiplier
    const char* RateNoted;
    std::vector<Currency> Year2019, Year2020;
    Zkdataspace::TRateChangeKind Kind;
    const char* MonthNote;
  };
  const TCase cases[] = {
      {"FixedAssetWndCoefficient", 1.0, "od miesiąca: kwiecień 2019 stawka 20,0000%", TwoRuns(3, 186667, 133333, 133335),
       TwoRuns(0, 0, 133333, 133337), Zkdataspace::TRateChangeKind::CoefficientTakenBack,
       "CoefficientMonthTakenBackNote"},
      {"FixedAssetWndCoefficientLowered", 1.2, "od miesiąca: kwiecień 2019 stawka 24,0000%",
       TwoRuns(3, 186667, 160000, 159999), TwoRuns(0, 0, 160000, 160000),
       Zkdataspace::TRateChangeKind::CoefficientLowered, "CoefficientMonthLoweredNote"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPinnedClock inApril{EncodeDate(2019, 4, 10)};
    Asset = Record.Assets->AddNewItem();
    Van(1.4, 3);
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    const QString name = QString::fromUtf8(c.Name);
    // The month's note says the coefficient is taken back, or lowered.
    const QString noteTail = Msg(c.MonthNote, {QString(), QString()}).section(QStringLiteral(". "), 1);
    const QByteArray monthPicture = (name + QStringLiteral("Month")).toUtf8();
    ChooseMonth(QString::fromUtf8("kwiecień 2019"), monthPicture.constData(),
                [&noteTail](TRecalculateDepreciationWnd& d) {
                  EXPECT_TRUE(d.LImprovement->text().contains(noteTail)) << d.LImprovement->text().toStdString();
                });
    EXPECT_TRUE(Run([&c](TFixedAssetWnd& w) {
      w.EDepreciationMultiplier->SetValue(Currency(c.After));
      w.BOK->click();
    }));
    ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
    const QString question = Boxes.Calls[0].Text;
    EXPECT_TRUE(question.contains(Msg("RateFromMonth", {QString::fromUtf8("kwiecień"), QStringLiteral("2019"),
                                                        Msg("RateLawCoefficientConditions")})))
        << question.toStdString();
    EXPECT_TRUE(question.contains(Msg("RateChangesMonths", {QString::fromUtf8("kwiecień"), QStringLiteral("2019")})));
    SaveBoxPicture(question, name + QStringLiteral("FromMonth"));
    EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), c.Year2019);
    const std::vector<Zkdataspace::TRateChange> changes = Zkdataspace::RateChangesOf(*Asset);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].FromYear, 2019u);
    EXPECT_EQ(changes[1].FromMonth, 4u);
    // The register's note of 2019 names April and the change's article.
    const QString notes = AssetRateNotes(*Asset, QStringLiteral("1"), 2019).Lines.join(u'\n');
    EXPECT_TRUE(notes.contains(QString::fromUtf8(c.RateNoted))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(QString::fromUtf8("do miesiąca: marzec"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(AssetRateChangeText(c.Kind, {0.2, 1.4}, {0.2, c.After}, 2))) << notes.toStdString();
    TFixedAsset& restarted = RestartedCopy();
    Book(*restarted.Years->FindYear(2019), 12);
    TDepreciationYear* y2020 = Zkdataspace::AppendPlanYear(restarted, 2020);
    ASSERT_NE(y2020, nullptr);
    EXPECT_EQ(Amounts(*y2020), c.Year2020);
  }
}

// A later change names the year changed within it by both its rates: the
// van taken back to 20 % from April 2019, then lowered to 15 % (from 2020,
// the year 2019 still running).
TEST_F(FixedAssetCoefficientTest, ALaterChangeNamesTheYearChangedWithinIt)
{
  const TPinnedClock inApril{EncodeDate(2019, 4, 10)};
  Van(1.4, 3);
  Boxes.Answers = {IDYES};
  ChooseMonth(QString::fromUtf8("kwiecień 2019"));
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EDepreciationMultiplier->SetValue(Currency(1.0));
    w.BOK->click();
  }));
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EDepreciationRate->SetValue(Currency(15.0));
    w.BOK->click();
  }));
  ASSERT_FALSE(Boxes.Calls.empty());
  const QString question = Boxes.Calls.back().Text;
  EXPECT_TRUE(question.contains(QString::fromUtf8("2019: 20 % × 1,4, od miesiąca: kwiecień 2019 – 20 %; od 2020: 15 %")))
      << question.toStdString();
}

// Nie to the month's question puts back the rate and coefficient the
// window opened with (20 % x 1,4) and keeps no change: 2019 stays at
// 1 866,67 (December 1 866,63).
TEST_F(FixedAssetCoefficientTest, NieToTheMonthsQuestionKeepsEverything)
{
  const TPinnedClock inApril{EncodeDate(2019, 4, 10)};
  Van(1.4, 3);
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  ChooseMonth(QString::fromUtf8("kwiecień 2019"));
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EDepreciationMultiplier->SetValue(Currency(1.0));
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->Rate), 0.2);
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->RateMultiplier), 1.4);
  EXPECT_TRUE(Zkdataspace::RateChangesOf(*Asset).empty());
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), TwoRuns(0, 0, 186667, 186663));
}

// Gone back from the month's dialog (Anuluj), the next Zapisz asks the
// coefficient's ground again: the first answer was no answer for the save
// the user went back from. A machine of group 4 may have either ground;
// pkt 3 then counts from January 2020 (the year 2019 still runs), and Nie
// keeps 20 % x 1,4 and no change.
TEST_F(FixedAssetCoefficientTest, GoneBackFromTheMonthTheGroundIsAskedAgain)
{
  const TPinnedClock inApril{EncodeDate(2019, 4, 10)};
  Van(1.4, 3);
  Asset->KstSymbol = QStringLiteral("491");
  Boxes.Calls.clear();
  Boxes.Answers = {100, 101, IDNO};
  Then<TRecalculateDepreciationWnd>([](TRecalculateDepreciationWnd& d) { d.BCancel->click(); });
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EDepreciationMultiplier->SetValue(Currency(1.0));
    w.BOK->click();
    w.BOK->click();
  }));
  const QStringList ground{Msg("CoefficientGroundConditions"), Msg("CoefficientGroundProgress"), Msg("OldValueBack")};
  ASSERT_EQ(Boxes.Calls.size(), 3u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_EQ(Boxes.Calls[0].Buttons, ground);
  EXPECT_EQ(Boxes.Calls[1].Buttons, ground);
  EXPECT_TRUE(Boxes.Calls[2].Text.contains(QStringLiteral("2020"))) << Boxes.Calls[2].Text.toStdString();
  EXPECT_DOUBLE_EQ(static_cast<double>(Asset->RateMultiplier), 1.4);
  EXPECT_TRUE(Zkdataspace::RateChangesOf(*Asset).empty());
}

// The van at 20 % (16 000,00, 1 333,33 a month), January-June 2019 booked,
// used more intensively from June: x 1,4 by "Przelicz niezaksięgowane..."
// from July, pkt 1-2, July. The year: 6 x 16 000,00 / 12 + 6 x 22 400,00 /
// 12 = 19 200,00; January-June hold 7 999,98, so July-December take
// 11 200,02: five of 1 866,67 and December 1 866,67. A means of transport
// has only pkt 2: nothing asks the ground. The notice names both months;
// Zapisz asks nothing more.
TEST_F(FixedAssetCoefficientTest, ACoefficientRaisedByTheRecalculationCountsFromItsMonth)
{
  const TPinnedClock inJuly{EncodeDate(2019, 7, 10)};
  Van(1.0, 6);
  Boxes.Calls.clear();
  Boxes.Answers = {};
  EXPECT_TRUE(Run([this](TFixedAssetWnd& w) {
    w.EDepreciationMultiplier->SetValue(Currency(1.4));
    // The recalculation's month first, then the coefficient's.
    Then<TRecalculateDepreciationWnd>([](TRecalculateDepreciationWnd& d) {
      EXPECT_EQ(d.CBMonth->currentText(), QString::fromUtf8("lipiec 2019"));
      d.BNext->click();
    });
    ChooseMonth(QString::fromUtf8("lipiec 2019"));
    w.PageControl->setCurrentWidget(w.TSPlan);
    w.DepreciationMonthsFrame->BRecalculate->click();
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(
      Msg("RateKeptInYearToMonth", {QStringLiteral("2019"), QString::fromUtf8("czerwiec 2019"), QStringLiteral("20 %"),
                                    QString::fromUtf8("lipiec 2019"), QString::fromUtf8("20 % × 1,4"),
                                    Msg("RateLawCoefficientConditions")})))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), TwoRuns(6, 133333, 186667, 186667));
  const std::vector<Zkdataspace::TRateChange> changes = Zkdataspace::RateChangesOf(*Asset);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].FromMonth, 7u);
}

// A coefficient of 2,0 can only be one of fast technical progress (pkt 3),
// here on a lathe (KŚT 410, group 4): nothing asks its ground; it counts
// from January 2020, the year after the one begun, and the question says
// the act puts it there (art. 22i ust. 4), naming the act once, with no
// bracket inside a bracket.
TEST_F(FixedAssetCoefficientTest, ACoefficientOfTechnicalProgressCountsFromANextTaxYear)
{
  const TPinnedClock inJuly{EncodeDate(2019, 7, 10)};
  Van(1.0, 6);
  Asset->KstSymbol = QStringLiteral("410");
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    w.EDepreciationMultiplier->SetValue(Currency(2.0));
    w.BOK->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(
      Msg("RateFromYear", {QStringLiteral("2020"), Msg("RateYearRuleProgress"), Msg("RateLawCoefficientProgress")})))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_FALSE(Boxes.Calls[0].Text.contains(QStringLiteral("))")));
  EXPECT_EQ(Boxes.Calls[0].Text.count(QString::fromUtf8("ustawy o podatku dochodowym")), 1)
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Amounts(*Asset->Years->FindYear(2019)), TwoRuns(0, 0, 133333, 133337));
}

// With nothing booked after June 2016 and the clock in 2030, the years a
// lowered rate may count from run 2017-2031: ten are offered, 2017-2026,
// each with its last digit as its Alt key, 2017 (the first the plan has
// not made) the default.
TEST_F(FixedAssetCoefficientTest, TheTaxYearQuestionOffersTenYearsEachWithItsDigit)
{
  const TPinnedClock in2030{EncodeDate(2030, 3, 15)};
  NewVan(1.0, 2016);
  Book(*Zkdataspace::AppendPlanYear(*Asset, 2016), 6);
  Boxes.Calls.clear();
  Boxes.Answers = {IDCANCEL};
  EXPECT_FALSE(Run([](TFixedAssetWnd& w) {
    w.EDepreciationRate->SetValue(Currency(10.0));
    w.BOK->click();
  }));
  ASSERT_FALSE(Boxes.Calls.empty());
  QStringList offered;
  for (int y = 2017; y <= 2026; ++y) offered << QStringLiteral("Od 20%1&%2").arg(y / 10 % 100).arg(y % 10);
  offered << Msg("OldValueBack");
  EXPECT_EQ(Boxes.Calls[0].Buttons, offered);
  EXPECT_EQ((Boxes.Calls[0].Flags & MB_DEFMASK) >> 8, 0);
}

}  // namespace FixedAssetCoefficient
