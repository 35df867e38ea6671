// Which contribution cells take input, what the others show, and what the
// rows store, for a book that starts in April with and without an earlier
// record.
#include "app/ContributionMonthsFrame.h"
#include "foundation/FormatSettings.h"
#include "ledger/Book.h"
#include "ledger/Contributions.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QTest>

namespace {

TFormatSettings Polish()
{
  TFormatSettings settings;
  settings.DecimalSeparator = u',';
  settings.ThousandSeparator = u' ';
  return settings;
}

TEST(ContributionMonthCells, FollowTheFirstMonthAndTheEarlierRecord)
{
  const struct {
    int Month, First;
    bool Continues, Contributions, Advance, Computed;
  } cases[] = {
      {3, 4, false, false, false, false}, {4, 4, false, true, false, true}, {12, 4, false, true, false, true},
      {3, 4, true, true, true, false},    {4, 4, true, true, false, true},  {1, 1, false, true, false, true},
  };
  for (const auto& c : cases) {
    const TContributionMonthCells cells = TContributionMonthCells::For(c.Month, c.First, c.Continues);
    EXPECT_EQ(cells.ContributionsEditable, c.Contributions) << c.Month << " " << c.Continues;
    EXPECT_EQ(cells.AdvanceEditable, c.Advance) << c.Month << " " << c.Continues;
    EXPECT_EQ(cells.AdvanceComputed, c.Computed) << c.Month << " " << c.Continues;
  }
}

TEST(ContributionMonthCells, AmountsAreReadStrictlyAndTheAdvanceInWholeZloty)
{
  const TScopedFormatSettings polish(Polish());
  const auto advance = [](const char* text) {
    Currency value = Currency::FromRaw(-1);
    EXPECT_EQ(AdvanceFromText(QString::fromUtf8(text), value), TNumberTextResult::Valid) << text;
    return value;
  };
  EXPECT_EQ(advance("123,60"), Currency(124.0));
  EXPECT_EQ(advance("123,50"), Currency(124.0));
  EXPECT_EQ(advance("-123,50"), Currency(-124.0));
  const struct {
    const char* Text;
    TNumberTextResult Result;
    std::int64_t Raw;
  } rows[] = {
      {"1 234,56", TNumberTextResult::Valid, 12345600},       {"1.234,56", TNumberTextResult::Valid, 12345600},
      {"", TNumberTextResult::Valid, 0},                        {"abc", TNumberTextResult::Invalid, 0},
      {"1e3", TNumberTextResult::Invalid, 0},                   {"1 234,5678", TNumberTextResult::TooManyDecimals, 0},
      {"10 000 000 000", TNumberTextResult::OutOfRange, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    Currency value = Currency::FromRaw(-1);
    EXPECT_EQ(ContributionFromText(QString::fromUtf8(row.Text), value), row.Result);
    EXPECT_EQ(value, row.Result == TNumberTextResult::Valid ? Currency::FromRaw(row.Raw) : Currency::FromRaw(-1));
  }
}

class ContributionMonthsFrameTest : public testing::Test {
protected:
  ContributionMonthsFrameTest()
  {
    Book.FirstMonth = 4;
    Frame.FBook = &Book;
    Frame.SetObjectList(&Months);
  }
  TSmartListItem* Row(int month) const { return Frame.ListView()->Items()->GetItems(month - 1); }
  Zkdataspace::TContributionMonth* Month(int month) const
  {
    return static_cast<Zkdataspace::TContributionMonth*>(Months.GetItem(month - 1));
  }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings PolishNumbers{Polish()};
  Zkdataspace::TBook Book;
  Zkdataspace::TContributionMonthsList Months;
  TContributionMonthsFrame Frame;
};

TEST_F(ContributionMonthsFrameTest, BookWithoutEarlierRecord)
{
  Month(2)->SocialContributions = Currency(500.0);
  Frame.RefreshRows();
  ASSERT_EQ(Frame.GetItemCount(), 12);
  EXPECT_EQ(Row(2)->Values(1).AsString(), QStringLiteral("n/d"));
  EXPECT_EQ(Row(2)->Values(3).AsString(), QStringLiteral("n/d"));
  EXPECT_FALSE(Row(2)->Cells(1)->Editable());
  EXPECT_EQ(Row(4)->Values(3).AsString(), QStringLiteral("auto"));
  EXPECT_TRUE(Row(4)->Cells(1)->Editable());
  Row(4)->SetValues(1, QStringLiteral("1 316,97"));
  Row(4)->SetValues(3, QStringLiteral("300"));
  ASSERT_TRUE(Frame.StoreRows(true));
  EXPECT_EQ(static_cast<Currency>(Month(2)->SocialContributions), Currency());
  EXPECT_EQ(static_cast<Currency>(Month(4)->SocialContributions), Currency::FromRaw(13169700));
  EXPECT_EQ(static_cast<Currency>(Month(4)->ManualAdvance), Currency());
}

TEST_F(ContributionMonthsFrameTest, BookContinuingAnEarlierRecord)
{
  Book.ContinuesRecord = true;
  Frame.RefreshRows();
  EXPECT_TRUE(Row(1)->Cells(3)->Editable());
  EXPECT_EQ(Row(5)->Values(3).AsString(), QStringLiteral("auto"));
  Row(1)->SetValues(3, QStringLiteral("123,60"));
  Row(1)->SetValues(2, QStringLiteral("381,81"));
  ASSERT_TRUE(Frame.StoreRows(true));
  EXPECT_EQ(static_cast<Currency>(Month(1)->ManualAdvance), Currency(124.0));
  EXPECT_EQ(static_cast<Currency>(Month(1)->HealthContribution), Currency::FromRaw(3818100));

  // A cell that holds no amount stops the store, naming the column and the
  // month, and keeps the month's value.
  EXPECT_FALSE(Row(6)->Cells(3)->Invalid()) << "a word in a cell that takes no input";
  Row(3)->SetValues(1, QStringLiteral("12,5x"));
  EXPECT_TRUE(Row(3)->Cells(1)->Invalid());
  Row(3)->SetValues(1, QStringLiteral("12,50"));
  EXPECT_FALSE(Row(3)->Cells(1)->Invalid());
  Row(3)->SetValues(1, QStringLiteral("abc"));
  EXPECT_TRUE(Row(3)->Cells(1)->Invalid());
  {
    TestSupport::TScriptedMessageBoxes boxes;
    EXPECT_FALSE(Frame.StoreRows(true));
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_TRUE(boxes.Calls[0].Text.contains(QString::fromUtf8("(marzec)"))) << boxes.Calls[0].Text.toStdString();
    EXPECT_TRUE(boxes.Calls[0].Text.contains(QString::fromUtf8("„abc”")));
  }
  Row(1)->SetValues(2, QStringLiteral("1,5"));
  EXPECT_TRUE(Frame.StoreRows(false));
  EXPECT_EQ(static_cast<Currency>(Month(1)->HealthContribution), Currency::FromRaw(15000));
  EXPECT_EQ(static_cast<Currency>(Month(3)->SocialContributions), Currency());

  Frame.resize(520, 340);
  WindowKit::ShowForTest(Frame);
  WindowKit::SaveScreenshot(Frame, QStringLiteral("ContributionMonthsFrame-InvalidAmount"));
}

// Typed with the keyboard, an amount keeps its text while typed and shows as
// the grid shows its amounts once the cell is left: the advance as the whole
// złoty it is stored as.
TEST_F(ContributionMonthsFrameTest, ATypedAmountShowsAsStoredOnceLeft)
{
  Book.ContinuesRecord = true;
  Frame.resize(520, 340);
  WindowKit::ShowForTest(Frame);
  Frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame));
  Frame.RefreshRows();
  const struct {
    int Month, Column;
    const char* Typed;
    const char* Left;
  } cases[] = {{4, 1, "1316,9", "1 316,90"}, {4, 2, "381", "381,00"}, {1, 3, "123,6", "124,00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    TSmartListItem* row = Row(c.Month);
    TestSupport::TypeIntoCell(row, c.Column, QString::fromUtf8(c.Typed), Qt::Key_Down);
    EXPECT_EQ(QString(row->Values(c.Column).AsString()).replace(QChar(0xA0), u' '), QString::fromUtf8(c.Left));
  }
  ASSERT_TRUE(Frame.StoreRows(true));
  EXPECT_EQ(static_cast<Currency>(Month(1)->ManualAdvance), Currency(124.0));
}

}  // namespace
