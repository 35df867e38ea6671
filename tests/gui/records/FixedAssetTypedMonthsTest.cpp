// A month typed in the plan grid is the user's: a change from an earlier
// month names it and asks whether to compute it again, and Return (Nie)
// keeps it as typed while the months around it follow the change.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/grid/SmartListView.h"
#include "ledger/UnchargedAssets.h"

#include <QLineEdit>

#include <deque>

namespace FixedAssetTypedMonths {

using namespace FixedAssetTest;

class FixedAssetTypedMonthsTest : public TFixedAssetFixture {};

// The van of 60 000,00 at 20 % (1 000,00 a month), January-February 2019
// booked: July typed "1500" in the grid and saved; after a restart x 1,4
// from May: the first question names July 2019 and its 1 500,00, Return
// keeps it, the change's own question (Tak) charges May-June and
// August-November 1 400,00 and December the 1 300,00 the act's year of
// 15 200,00 leaves.
// (Saved before the change, July holds 1 500,00 and December 1 000,00:
// typing a month computes nothing.)
TEST_F(FixedAssetTypedMonthsTest, AChangeFromAnEarlierMonthAsksAboutATypedMonthAndReturnKeepsIt)
{
  DescribeVan(*Asset, 6000000, 0.2, 1.0);
  TDepreciationYear* year = Zkdataspace::AppendPlanYear(*Asset, 2019);
  ASSERT_NE(year, nullptr);
  for (quint32 m = 1; m <= 2; ++m) year->Months->FindMonth(m)->Booked = true;
  const TPinnedClock inApril{EncodeDate(2019, 4, 20)};
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    Activate(w);
    w.PageControl->setCurrentWidget(w.TSPlan);
    TSmartListItem* july = w.DepreciationMonthsFrame->ListView()->Items()->Items(6);
    july->Cells(1)->SetFocus();
    auto* edit = qobject_cast<QLineEdit*>(july->Cells(1)->Control());
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1500"));
    QTest::keyClick(edit, Qt::Key_Down);
    w.BOK->click();
  }));
  const Zkdataspace::TDepreciationMonth* typed = Asset->Years->FindYear(2019)->Months->FindMonth(7);
  EXPECT_EQ(static_cast<Currency>(typed->Amount), Zl(150000));
  EXPECT_TRUE(static_cast<bool>(typed->Typed));
  EXPECT_FALSE(static_cast<bool>(Asset->Years->FindYear(2019)->Months->FindMonth(8)->Typed));

  // Return at both questions (Nie, then Tak, each the default); Tak to
  // computing July again then Nie to the change: everything as it was, the
  // mark included; Tak to both: July the act's 1 400,00.
  struct TCase {
    const char* Name;
    std::deque<int> Answers;
    bool Changed, Kept;
  };
  const TCase cases[] = {
      {"ReturnKeepsIt", {}, true, true},
      {"NieToTheChangePutsItBack", {IDYES, IDNO}, false, true},
      {"ComputedAgain", {IDYES, IDYES}, true, false},
  };
  TFixedAsset* saved = Asset;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Asset = saved;
    Restart();
    Boxes.Calls.clear();
    Boxes.Answers = c.Answers;
    Boxes.PressReturn = true;
    PickMonth("maj 2019");
    EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
      w.EDepreciationMultiplier->SetValue(Currency(1.4));
      w.BOK->click();
    }));
    Boxes.PressReturn = false;
    ASSERT_EQ(Boxes.Calls.size(), 2u) << BoxTexts().join(u'\n').toStdString();
    const QString question = Boxes.Calls[0].Text;
    EXPECT_TRUE(question.contains(Msg("TypedMonthsReached", {QStringLiteral("maj"), QStringLiteral("2019")})))
        << question.toStdString();
    EXPECT_TRUE(question.contains(
        Msg("TypedMonth", {QStringLiteral("lipiec"), QStringLiteral("2019"), QString::fromUtf8("1\u00A0500,00")})))
        << question.toStdString();
    EXPECT_TRUE(question.contains(Text("TypedMonthsQuestion"))) << question.toStdString();
    if (c.Answers.empty()) SaveBoxPicture(question, QStringLiteral("FixedAssetTypedMonthReached"));
    std::vector<Currency> expected = c.Changed ? TwoRuns(4, 100000, 140000, c.Kept ? 130000 : 140000)
                                               : std::vector<Currency>(12, Zl(100000));
    expected[6] = c.Kept ? Zl(150000) : Zl(140000);
    if (!c.Changed) expected[11] = Zl(100000);
    const TDepreciationYear& y2019 = *Asset->Years->FindYear(2019);
    EXPECT_EQ(Amounts(y2019), expected);
    EXPECT_EQ(static_cast<bool>(y2019.Months->FindMonth(7)->Typed), c.Kept);
    EXPECT_DOUBLE_EQ(static_cast<double>(Asset->RateMultiplier), c.Changed ? 1.4 : 1.0);
  }
}

}  // namespace FixedAssetTypedMonths
