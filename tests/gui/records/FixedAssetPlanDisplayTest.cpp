// What the plan tab shows: an amount typed into a month shows as money once
// the edit is left, and is stored as typed.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "gui/framework/grid/SmartListView.h"
#include "ledger/UnchargedAssets.h"
#include "tests/support/GridTyping.h"

namespace FixedAssetPlanDisplay {

using namespace FixedAssetTest;

class FixedAssetPlanDisplayTest : public TFixedAssetFixture {};

// The van's March typed as "1300": it stays so while typed, shows
// "1 300,00" once the edit is left for April's, and is saved as 1 300,00.
TEST_F(FixedAssetPlanDisplayTest, ATypedAmountShowsAsMoneyOnceLeft)
{
  DescribeVan(*Asset, 6000000, 0.2, 1.0);
  ASSERT_NE(Zkdataspace::AppendPlanYear(*Asset, 2019), nullptr);
  EXPECT_TRUE(Run([](TFixedAssetWnd& w) {
    Activate(w);
    w.PageControl->setCurrentWidget(w.TSPlan);
    TSmartListView* grid = w.DepreciationMonthsFrame->ListView();
    TSmartListItem* march = grid->Items()->Items(2);
    TestSupport::TypeIntoCell(march, 1, QStringLiteral("1300"), Qt::Key_Down);
    EXPECT_EQ(QString(march->Values(1).AsString()).replace(QChar(0xA0), u' '), QStringLiteral("1 300,00"));
    WindowKit::SaveScreenshot(w, QStringLiteral("FixedAssetWnd-TypedAmount"));
    w.BOK->click();
  }));
  EXPECT_EQ(Asset->Years->FindYear(2019)->Months->FindMonth(3)->Amount, Zl(130000));
}

}  // namespace FixedAssetPlanDisplay
