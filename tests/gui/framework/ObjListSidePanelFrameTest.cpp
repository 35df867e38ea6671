// The side panel's bars beside the areas of a list window.
#include "gui/framework/lists/ObjListSidePanelFrame.h"

#include "tests/support/WindowKit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

struct TSquaresCase {
  const char* Name;
  int Height;
  std::vector<int> Tops;
};

TEST(ObjListSidePanelFrameTest, ResultBarSquares)
{
  // The first square sits at 24 and needs a bar higher than that: 24 gives none, 25 gives one.
  // Further squares follow every 32 pixels. Lying inside the bar is not enough for those: at
  // height 60 the one at 56 is left out.
  const TSquaresCase cases[] = {
      {"TooLow", 24, {}}, {"Sixty", 60, {24}}, {"Hundred", 100, {24, 56, 88}}, {"JustAboveFirst", 25, {24}}};
  for (const TSquaresCase& row : cases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(TObjListSidePanelFrame::ResultBarSquares(row.Height), row.Tops);
  }
}

class SidePanelTest : public testing::Test {
protected:
  SidePanelTest()
  {
    auto* row = new QHBoxLayout(&Window);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Panel);
    auto* areas = new QVBoxLayout();
    areas->addWidget(Filters);
    areas->addWidget(Result, 1);
    areas->addWidget(Search);
    row->addLayout(areas, 1);
    Filters->setFixedHeight(60);
    Search->setFixedHeight(40);
    Window.resize(500, 400);
  }

  QWidget Window;
  // Created after Window, which is declared first and owns all four as their parent, so nothing
  // here deletes them.
  TObjListSidePanelFrame* Panel = new TObjListSidePanelFrame(&Window);
  QWidget* Filters = new QWidget(&Window);
  QWidget* Result = new QWidget(&Window);
  QWidget* Search = new QWidget(&Window);
};

TEST_F(SidePanelTest, BarsFollowTheirAreas)
{
  // The layout places the widgets when the window is shown; before that the positions compared
  // below would mean nothing.
  WindowKit::ShowForTest(Window);
  const QRect before = Panel->ResultBar->geometry();
  Panel->UpdateBars();
  EXPECT_EQ(Panel->ResultBar->geometry(), before) << "without a result frame nothing moves";

  Panel->FResultFrame = Result;
  Panel->FFiltersPanel = Filters;
  Panel->FSearchPanel = Search;
  Panel->UpdateBars();
  // The areas are placed in window coordinates and the bars in panel coordinates, so the panel's
  // top is subtracted from each area's position.
  const int top = Panel->mapTo(&Window, QPoint(0, 0)).y();
  // A bar leaves one pixel free at each end of its area: filters 60 high give a bar of 58.
  EXPECT_EQ(Panel->FilterBar->y(), Filters->y() - top + 1);
  EXPECT_EQ(Panel->FilterBar->height(), Filters->height() - 2);
  EXPECT_EQ(Panel->ResultBar->y(), Result->y() - top + 1);
  EXPECT_EQ(Panel->ResultBar->height(), Result->height() - 2);
  // The search bar is measured from the bottom of the result area, not from the search area, and
  // runs one pixel past the panel's lower edge.
  EXPECT_EQ(Panel->SearchBar->y(), Result->y() - top + Result->height() + 1);
  EXPECT_EQ(Panel->SearchBar->y() + Panel->SearchBar->height(), Panel->height() + 1);
  EXPECT_EQ(Panel->ResultBar->width(), Panel->width() - 1);
  EXPECT_TRUE(Panel->SearchImage->isVisibleTo(&Window));
  WindowKit::SaveScreenshot(Window, QStringLiteral("ObjListSidePanelFrame"));

  // A hidden area hides its bar and picture.
  Search->hide();
  Panel->UpdateBars();
  EXPECT_FALSE(Panel->SearchBar->isVisibleTo(&Window));
  EXPECT_FALSE(Panel->SearchImage->isVisibleTo(&Window));
  EXPECT_TRUE(Panel->ResultBar->isVisibleTo(&Window));
}

}  // namespace
