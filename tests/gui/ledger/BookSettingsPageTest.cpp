// The book settings page offers the ledger's account and VAT choices once
// the ledger windows installed them, after the settings window was made as
// at start-up, and stores the chosen codes.
#include "app/AppSettingsWnd.h"
#include "app/BookAccountChoice.h"
#include "app/SettingsPages.h"
#include "app/ShellHooks.h"
#include "foundation/MySettings.h"
#include "gui/ledger/BookAccountFrame.h"
#include "gui/ledger/LedgerWindows.h"
#include "gui/ledger/VatRecordFrames.h"
#include "ledger/LedgerCodes.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Starts and ends with recreated settings and with the three ledger hooks empty. Both are reached
// through global functions and outlast the fixture, so a choice or a code left by one test would
// otherwise be there when the next one builds its settings window.
class BookSettingsPageTest : public testing::Test {
protected:
  BookSettingsPageTest()
  {
    RecreateSettings();
    Uninstall();
  }
  ~BookSettingsPageTest() override
  {
    Uninstall();
    RecreateSettings();
  }
  static void Uninstall()
  {
    ShellHooks().BookAccountChoice = nullptr;
    ShellHooks().VatQualificationChoice = nullptr;
    ShellHooks().VatSalesTypeChoice = nullptr;
  }

  WindowTest::TBuiltinTexts Texts;
};

TEST_F(BookSettingsPageTest, ChoicesMadeLateLoadAndStoreTheDefaultCodes)
{
  TAppSettingsWnd window;
  ASSERT_TRUE(Texts.Translate(&window));
  TSettingsPageBook& page = *window.PageBook;
  EXPECT_EQ(page.SalesBookAccountFrame, nullptr) << "no choice before the ledger installs one";
  // There is no choice frame to read from yet, so saving has to cope with null frame pointers. On
  // freshly recreated settings it must leave 1 for sales and 6 for purchases.
  page.SaveSettings();
  EXPECT_EQ(Settings()->BookItemSalesAccount(), 1u);
  EXPECT_EQ(Settings()->BookItemPurchaseAccount(), 6u);

  // The window already exists here, so the page can't rely on its constructor to make the frames.
  // They are looked up after the window was shown.
  InstallBookAccountChoice();
  // The purchase VAT qualification is the one choice not set here, which is why its frame is
  // expected to show 1024 further down.
  Settings()->SetBookItemSalesAccount(2);
  Settings()->SetBookItemPurchaseAccount(4);
  Settings()->SetBookItemSalesVatQualification(Zkdataspace::VatQualification::IntraCommunitySupply);
  Settings()->SetBookItemVatSalesType(3);
  WindowKit::ShowForTest(window);
  // qobject_cast yields null for a missing frame as well as for one of another class, so the
  // ASSERT_NE lines cover both before the frames are used.
  auto* sales = qobject_cast<TBookAccountFrame*>(page.SalesBookAccountFrame);
  auto* purchase = qobject_cast<TBookAccountFrame*>(page.PurchaseBookAccountFrame);
  ASSERT_NE(sales, nullptr);
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(sales->GetBookAccount(), 2u);
  EXPECT_EQ(purchase->GetBookAccount(), 4u);
  auto* salesVat = qobject_cast<TVatQualificationFrame*>(page.SalesVatQualificationFrame);
  auto* purchaseVat = qobject_cast<TVatQualificationFrame*>(page.PurchaseVatQualificationFrame);
  auto* salesType = qobject_cast<TVatSalesTypeFrame*>(page.VatSalesTypeFrame);
  ASSERT_NE(salesVat, nullptr);
  ASSERT_NE(purchaseVat, nullptr);
  ASSERT_NE(salesType, nullptr);
  EXPECT_EQ(salesVat->GetQualification(), Zkdataspace::VatQualification::IntraCommunitySupply);
  EXPECT_EQ(purchaseVat->GetQualification(), 1024u) << "the stored default, other purchases";
  EXPECT_EQ(salesType->GetSalesType(), 3u);
  EXPECT_EQ(page.LVatSalesType->text(), QStringLiteral("Sprzedaż powiązana VAT:"));
  EXPECT_EQ(salesVat->CBVatQualification->itemText(2), QStringLiteral("WDT"));
  EXPECT_EQ(page.LPurchaseAccount->text(), QStringLiteral("Konto zakupów:"));
  EXPECT_EQ(sales->CBBookAccount->itemText(0), QStringLiteral("sprzedane towary i usługi (7)"));
  window.SelectPage(&page);
  WindowKit::ExpectNoCutText(window);
  WindowKit::ExpectFitsSmallScreen(window);
  WindowTest::ExpectKeysNameComponents(page, "SETTINGSPAGEBOOK");
  WindowKit::SaveScreenshot(window, QStringLiteral("SettingsPageBookAccounts"));

  // The list position is not the account code: position 2 is stored as account 3, as the check
  // after the click shows.
  purchase->CBBookAccount->setCurrentIndex(2);  // goods acquisition, column 10
  purchaseVat->SetQualification(Zkdataspace::VatQualification::Other);
  salesType->SetSalesType(1);
  // The sales account and the sales qualification were not touched after loading, so they must
  // come back as they were, beside the three changed choices.
  window.findChild<QPushButton*>(QStringLiteral("BOK"))->click();
  EXPECT_EQ(Settings()->BookItemSalesAccount(), 2u);
  EXPECT_EQ(Settings()->BookItemPurchaseAccount(), 3u);
  EXPECT_EQ(Settings()->BookItemSalesVatQualification(), Zkdataspace::VatQualification::IntraCommunitySupply);
  EXPECT_EQ(Settings()->BookItemPurchaseVatQualification(), Zkdataspace::VatQualification::Other);
  EXPECT_EQ(Settings()->BookItemVatSalesType(), 1u);
}

}  // namespace
