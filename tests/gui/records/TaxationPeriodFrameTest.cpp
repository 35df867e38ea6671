// The settlement period frame: the period read back in both kinds, the
// controls of the kind not chosen disabled, and the year changes heard
// before the edit shows them.
#include "gui/records/TaxationPeriodFrame.h"

#include "foundation/Clock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the settlement period frame by driving its radio buttons, lists and year fields and
// reading the period back. Each case gives the kind, the zero-based list index and the year to
// choose, then the first day, last day and one-based number expected. The clock is pinned before
// each frame is built, since the frame takes its starting period from today.
struct TPeriodCase {
  bool Quarterly;
  int Index;
  int Year;
  TDateTime Start;
  TDateTime End;
  int No;
};

TEST(TaxationPeriodFrameTest, StartsOnTodayAndReadsThePeriodInBothKinds)
{
  // 15 May 2024 gives month index 4 and quarter index 1, both counted from zero.
  TPinnedClock clock(EncodeDate(2024, 5, 15));
  TTaxationPeriodFrame frame;
  EXPECT_FALSE(frame.IsQuarterly());
  EXPECT_EQ(frame.CBMonth->currentIndex(), 4);
  EXPECT_EQ(frame.CBQuarter->currentIndex(), 1);
  EXPECT_EQ(frame.GetYear(), 2024);
  EXPECT_EQ(frame.EYearM->text(), QStringLiteral("2024"));

  // February has 29 days in 2024 but 28 in 2100, a century year not divisible by 400. Quarter
  // index 3 runs from October to December and reads back as number 4.
  const std::vector<TPeriodCase> cases = {
    {true, 3, 2024, EncodeDate(2024, 10, 1), EncodeDate(2024, 12, 31), 4},
    {false, 1, 2024, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), 2},
    {false, 1, 2100, EncodeDate(2100, 2, 1), EncodeDate(2100, 2, 28), 2},
    {false, 11, 2023, EncodeDate(2023, 12, 1), EncodeDate(2023, 12, 31), 12},
    {true, 0, 2000, EncodeDate(2000, 1, 1), EncodeDate(2000, 3, 31), 1},
  };
  // One frame serves all the cases, so nothing may linger from the case before when the kind
  // changes.
  for (const TPeriodCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Quarterly << ' ' << c.Index << ' ' << c.Year);
    (c.Quarterly ? frame.RBQuarter : frame.RBMonth)->click();
    (c.Quarterly ? frame.CBQuarter : frame.CBMonth)->setCurrentIndex(c.Index);
    (c.Quarterly ? frame.UDYearQ : frame.UDYearM)->setValue(c.Year);
    EXPECT_EQ(frame.IsQuarterly(), c.Quarterly);
    EXPECT_EQ(frame.GetPeriodStart(), c.Start);
    EXPECT_EQ(frame.GetPeriodEnd(), c.End);
    EXPECT_EQ(frame.GetPeriodNo(), c.No);
    EXPECT_EQ(frame.GetYear(), c.Year);
  }
}

TEST(TaxationPeriodFrameTest, TheKindNotChosenIsDisabledAndKeepsItsChoice)
{
  TPinnedClock clock(EncodeDate(2024, 5, 15));
  TTaxationPeriodFrame frame;
  frame.CBMonth->setCurrentIndex(7);
  frame.RBQuarter->click();
  EXPECT_FALSE(frame.CBMonth->isEnabled());
  EXPECT_FALSE(frame.UDYearM->isEnabled());
  EXPECT_TRUE(frame.CBQuarter->isEnabled());
  EXPECT_TRUE(frame.UDYearQ->isEnabled());
  frame.RBMonth->click();
  EXPECT_TRUE(frame.CBMonth->isEnabled());
  EXPECT_FALSE(frame.LQuarter->isEnabled());
  EXPECT_EQ(frame.CBMonth->currentIndex(), 7);
  // The quarter is still the one set from May, although August was chosen as the month: neither
  // list follows the other.
  EXPECT_EQ(frame.CBQuarter->currentIndex(), 1);
}

TEST(TaxationPeriodFrameTest, YearChangesAreHeardBeforeTheEditShowsThemAndStayInRange)
{
  TPinnedClock clock(EncodeDate(2099, 6, 1));
  TTaxationPeriodFrame frame;
  std::vector<std::pair<int, QString>> heard;
  // The edit's text is taken inside the callback, the only moment that shows whether the old year
  // is still displayed.
  frame.OnYearChanging = [&](TTaxationPeriodFrame* sender, int year) {
    EXPECT_EQ(sender, &frame);
    heard.emplace_back(year, frame.EYearM->text());
  };
  frame.UDYearM->stepBy(1);
  frame.UDYearM->stepBy(1);  // past 2100: nothing
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], std::make_pair(2100, QStringLiteral("2099")));
  EXPECT_EQ(frame.GetYear(), 2100);

  heard.clear();
  frame.EYearM->selectAll();
  // Four digits and Return must give one notice with the finished year, none for the partly typed
  // ones.
  QTest::keyClicks(frame.EYearM, QStringLiteral("2017"));
  QTest::keyClick(frame.EYearM, Qt::Key_Return);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, 2017);
  frame.CBMonth->setCurrentIndex(2);
  frame.RBQuarter->click();
  // Neither another month nor the other kind counts as a year change.
  EXPECT_EQ(heard.size(), 1u);

  frame.UDYearQ->setValue(2000);
  // Drops whatever setting the year to 2000 reported, so that only the step below the lower limit
  // is judged.
  heard.clear();
  frame.UDYearQ->stepBy(-1);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(frame.GetYear(), 2000);
}

}  // namespace
