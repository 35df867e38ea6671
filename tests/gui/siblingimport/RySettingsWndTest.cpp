// The sibling settings window: its page is loaded when the window is shown
// and saved on OK only; the import window's "Ustawienia..." needs a
// settings window with a page.
#include "gui/siblingimport/RySettingsWnd.h"

#include "gui/framework/settings/AppSettingsFrame.h"
#include "gui/siblingimport/RyConversionWnd.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/WindowKit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Counts calls instead of touching settings, so a test can tell a load from a save and a single
// call from a repeated one.
class TPageDouble : public TAppSettingsFrame {
public:
  TPageDouble()
  {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Katalog programu"), this));
    InitForm();
  }
  void LoadSettings() override { ++Loads; }
  void SaveSettings() override { ++Saves; }
  int Loads = 0;
  int Saves = 0;
};

class RySettingsWndTest : public testing::Test {
protected:
  RySettingsWndTest() { Texts.Translate(&Window); }

  WindowTest::TBuiltinTexts Texts;
  TRySettingsWnd Window;
};

TEST_F(RySettingsWndTest, LoadsThePageWhenShownAndSavesItOnOkOnly)
{
  auto* page = new TPageDouble();
  Window.SetPage(page);
  WindowKit::ShowForTest(Window);
  EXPECT_EQ(page->Loads, 1);
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Tarvin Lumirex - ustawienia"));
  QTest::mouseClick(Window.BCancel, Qt::LeftButton);
  EXPECT_EQ(page->Saves, 0);

  // The second show must load again: Loads goes from 1 to 2, so a window reused after Cancel
  // starts from a fresh load, not from abandoned edits.
  WindowKit::ShowForTest(Window);
  EXPECT_EQ(page->Loads, 2);
  QTest::mouseClick(Window.BOK, Qt::LeftButton);
  // Saves was still 0 after Cancel, so the 1 here comes from OK alone.
  EXPECT_EQ(page->Saves, 1);
  EXPECT_EQ(Window.result(), mrOk);
}

TEST_F(RySettingsWndTest, TheImportWindowOffersSettingsOnlyWithAPage)
{
  TestSupport::TCompanyFixture company;
  TRyConversionWnd conversion;
  EXPECT_FALSE(conversion.BSettings->isEnabled());
  conversion.SetSettingsWnd(&Window);
  // A settings window without a page counts as none: the button stays disabled.
  EXPECT_FALSE(conversion.BSettings->isEnabled());
  Window.SetPage(new TPageDouble());
  // The window is handed over again once it has its page; whether SetPage alone would enable the
  // button is not checked here.
  conversion.SetSettingsWnd(&Window);
  EXPECT_TRUE(conversion.BSettings->isEnabled());
}

}  // namespace
