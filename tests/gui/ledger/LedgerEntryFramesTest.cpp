// The small frames of the entry editors: the book account choice, the
// stock-taking kind and the customer block with its pick buttons.
#include "gui/ledger/BookAccountFrame.h"
#include "gui/ledger/CustomerFrame.h"
#include "gui/ledger/StockTakingTypeFrame.h"
#include "ledger/Customer.h"
#include "tests/foundation/WindowTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The rows of the table build on each other: a code the frame doesn't know leaves the account
// chosen before it. Reordering the rows therefore changes what the rejected codes 7, 0, 8 and 10
// must read back.
TEST(BookAccountFrameTest, MapsListPositionsToAccountCodes)
{
  TBookAccountFrame frame;
  EXPECT_EQ(frame.GetBookAccount(), 1u);
  int changes = 0;
  frame.OnChange = [&changes](TBookAccountFrame*) { ++changes; };
  const struct {
    std::uint32_t Set;
    std::uint32_t Expected;
  } cases[] = {{9, 9}, {7, 9}, {0, 9}, {2, 2}, {8, 2}, {10, 2}, {6, 6}, {3, 3}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Set);
    frame.SetBookAccount(row.Set);
    EXPECT_EQ(frame.GetBookAccount(), row.Expected);
  }
  // Setting the account from code stays silent. OnChange is left for the user's own choice, which
  // is tested further down.
  EXPECT_EQ(changes, 0);
  // Codes and list positions part ways at the end of the list: code 5 sits at position 4, but code
  // 9 sits at position 6.
  frame.SetBookAccount(9);
  EXPECT_EQ(frame.CBBookAccount->currentIndex(), 6);
  // setCurrentIndex doesn't emit activated, so the signal is raised by hand. The single counted
  // change shows that moving the index alone does not report one.
  frame.CBBookAccount->setCurrentIndex(4);
  frame.CBBookAccount->activated(4);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(frame.GetBookAccount(), 5u);
  // With nothing selected the frame reads 0, although SetBookAccount(0) above was ignored and kept
  // 9.
  frame.CBBookAccount->setCurrentIndex(-1);
  EXPECT_EQ(frame.GetBookAccount(), 0u);
}

TEST(StockTakingTypeFrameTest, OffersTheThreeKindsAndZeroClears)
{
  WindowTest::TBuiltinTexts texts;
  TStockTakingTypeFrame frame;
  ASSERT_EQ(frame.CBDictionary->count(), 3);
  EXPECT_EQ(frame.CBDictionary->itemText(0), QStringLiteral("na początek roku / działalności"));
  EXPECT_EQ(frame.GetSelectedId(), 0);
  frame.SetSelectedId(2);
  EXPECT_EQ(frame.CBDictionary->currentText(), QStringLiteral("w ciągu roku"));
  frame.SetSelectedId(0);
  EXPECT_EQ(frame.GetSelectedId(), 0);
  EXPECT_EQ(frame.CBDictionary->currentIndex(), -1);
}

class CustomerFrameTest : public testing::Test {
protected:
  CustomerFrameTest()
  {
    Customer.Name = QStringLiteral("Jan Nowak");
    Customer.Address = QStringLiteral("ul. Lipowa 2\n00-950 Warszawa");
    Frame.Customer = &Customer;
    Frame.OnChange = [this](TCustomerFrame*) { ++Changes; };
  }
  // The hooks outlive the test, while an installed pick captures the test's locals by reference,
  // so it is taken out here.
  ~CustomerFrameTest() override { LedgerHooks().PickCustomer = nullptr; }

  Zkdataspace::TCustomer Customer;
  TCustomerFrame Frame;
  int Changes = 0;
};

TEST_F(CustomerFrameTest, ShowsAndWritesTheCustomerTrimmed)
{
  Frame.ObjectToControls();
  EXPECT_EQ(Frame.MAddress->toPlainText(), QStringLiteral("ul. Lipowa 2\n00-950 Warszawa"));
  Frame.EName->setText(QStringLiteral("  Anna Nowak "));
  Frame.ENIP->setText(QStringLiteral(" 526-025-02-74 "));
  // Only the outer blanks and the last line break go; the break between street and town has to
  // survive the trimming.
  Frame.MAddress->setPlainText(QStringLiteral(" ul. Lipowa 3\n00-950 Warszawa \n"));
  Frame.ControlsToObject();
  EXPECT_EQ(Customer.Name.AsString(), QStringLiteral("Anna Nowak"));
  EXPECT_EQ(Customer.VatId.AsString(), QStringLiteral("526-025-02-74"));
  EXPECT_EQ(Customer.Address.AsString(), QStringLiteral("ul. Lipowa 3\n00-950 Warszawa"));
  EXPECT_EQ(Frame.ENIP->maxLength(), 32);
  EXPECT_EQ(Frame.EName->maxLength(), 255);
}

TEST_F(CustomerFrameTest, PicksThroughTheInstalledPickAndCancelChangesNothing)
{
  Frame.ObjectToControls();
  // No pick is installed yet, so the button has nothing to call and is disabled.
  EXPECT_FALSE(Frame.SBName->isEnabled());
  std::vector<std::uint32_t> columns;
  bool answer = false;
  // The pick fills in its customer even when it answers false, so the first click proves that a
  // cancelled pick is dropped and not merely empty.
  LedgerHooks().PickCustomer = [&](std::uint32_t column, Zkdataspace::TCustomer& picked) {
    columns.push_back(column);
    picked.Name = QStringLiteral("Hurtownia Mąki");
    picked.Address = QString();
    picked.VatId = QStringLiteral("5260250274");
    return answer;
  };
  // The hook was installed after the frame was filled, so the buttons are brought up to date
  // before the click.
  Frame.UpdateControls();
  ASSERT_TRUE(Frame.SBNIP->isEnabled());
  Frame.SBNIP->click();
  EXPECT_EQ(Frame.EName->text(), QStringLiteral("Jan Nowak"));
  EXPECT_EQ(Changes, 0);
  answer = true;
  // The id is set so that the accepted pick can be seen to replace name, address and VAT id but
  // leave the customer's own id at 12.
  Customer.Id = 12;
  Frame.SBName->click();
  // Each button passes its own column to the pick: SBNIP, clicked first, gives 204 and SBName
  // gives 202.
  EXPECT_EQ(columns, (std::vector<std::uint32_t>{204, 202}));
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Frame.EName->text(), QStringLiteral("Hurtownia Mąki"));
  EXPECT_EQ(Frame.MAddress->toPlainText(), QString());
  EXPECT_EQ(Customer.VatId.AsString(), QStringLiteral("5260250274"));
  EXPECT_EQ(static_cast<std::uint32_t>(Customer.Id), 12u);
  // A disabled frame picks nothing.
  Frame.SetEnabled(false);
  EXPECT_FALSE(Frame.SBName->isEnabled());
  Frame.SetEnabled(true);
  EXPECT_TRUE(Frame.SBName->isEnabled());
}

}  // namespace
