// The one-time hint pages: shown while their flag is set, the flag following
// the box that asks not to show the page again.
#include "foundation/HintPages.h"
#include "foundation/HTMLTipWnd.h"
#include "foundation/MyApplication.h"
#include "foundation/MySettings.h"
#include "tests/foundation/WindowTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using WindowTest::WhenModal;

// One hint page: the function that shows it, its file name in the hints folder, and the getter and
// setter of its flag in the settings. Member pointers let the same tests run for every page. Show
// tells whether the page was displayed, not what the user ticked.
struct THintCase {
  const char* Name;
  bool (*Show)();
  const char* Page;
  bool (TMySettings::*Flag)() const;
  void (TMySettings::*SetFlag)(bool);
};

// The unqualified names are the free functions that show a page; those with TMySettings are the
// flag's accessors of the same name. The first column becomes part of the test's name, so it must
// be unique and hold letters, digits or underscores.
const THintCase HintCases[] = {
  {"Welcome", ShowWelcomeScreen, "welcome.html", &TMySettings::ShowWelcomeScreen, &TMySettings::SetShowWelcomeScreen},
  {"DL", ShowDLHint, "dl.html", &TMySettings::ShowDLHint, &TMySettings::SetShowDLHint},
  {"RY", ShowRYHint, "ry.html", &TMySettings::ShowRYHint, &TMySettings::SetShowRYHint},
  {"Backup", ShowBackupHint, "backup.html", &TMySettings::ShowBackupHint, &TMySettings::SetShowBackupHint},
  {"OnlineBackup", ShowOnlineBackupHint, "onlinebackup.html", &TMySettings::ShowOnlineBackupHint,
   &TMySettings::SetShowOnlineBackupHint},
  {"Autonumbering", ShowAutonumberingHint, "numbering.html", &TMySettings::ShowAutonumberingHint,
   &TMySettings::SetShowAutonumberingHint},
  {"GUI", ShowGUIHint, "interface.html", &TMySettings::ShowGUIHint, &TMySettings::SetShowGUIHint},
};

// Each case ships its own page in the program's hints folder (and removes
// only that page again).
class HintPagesTest : public testing::TestWithParam<THintCase> {
protected:
  void SetUp() override
  {
    // The functions under test use this global window, so it has to exist before any of them is
    // called.
    HTMLTipWnd = new THTMLTipWnd;
    QDir().mkpath(MyApp()->HintsDirectory());
    // The file is closed when SetUp returns, so its text is on disk before a test opens the page.
    QFile page(PagePath());
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>Podpowiedź</p>");
  }
  void TearDown() override
  {
    QFile::remove(PagePath());
    delete HTMLTipWnd;
    // Reset to null because the last test in this file needs to find no window.
    HTMLTipWnd = nullptr;
    // Drops the flags this test changed, so that the next one starts with the settings' own
    // defaults.
    RecreateSettings();
  }
  // The file name is appended directly, so the hints directory has to end with a separator.
  static QString PagePath() { return MyApp()->HintsDirectory() + QLatin1String(GetParam().Page); }
};

TEST_P(HintPagesTest, APageWhoseFlagIsClearedIsNotShown)
{
  const THintCase& c = GetParam();
  (Settings()->*c.SetFlag)(false);
  // Watches the window itself, so a page that was shown would be noticed even if the function
  // returned false.
  bool shown = false;
  QObject::connect(HTMLTipWnd, &QDialog::finished, [&] { shown = true; });
  EXPECT_FALSE(c.Show());
  EXPECT_FALSE(shown);
  EXPECT_FALSE((Settings()->*c.Flag)());
}

TEST_P(HintPagesTest, TheFlagFollowsTheBoxHoweverTheWindowIsClosed)
{
  const THintCase& c = GetParam();
  (Settings()->*c.SetFlag)(true);
  WhenModal([&] {
    EXPECT_EQ(HTMLTipWnd->GetURL(), QUrl::fromLocalFile(PagePath()).toString());
    HTMLTipWnd->BClose->click();
  });
  // Closed with the box clear: the page counts as shown and its flag stays set, so the next call
  // shows it again.
  EXPECT_TRUE(c.Show());
  EXPECT_TRUE((Settings()->*c.Flag)());

  WhenModal([] {
    HTMLTipWnd->CBDontShow->setChecked(true);
    HTMLTipWnd->close();
  });
  // Still true although the box was ticked, because the page was shown. The flag is now clear, so
  // the call after it returns false without opening a window, and nothing needs to be arranged to
  // close one.
  EXPECT_TRUE(c.Show());
  EXPECT_FALSE((Settings()->*c.Flag)());
  EXPECT_FALSE(c.Show());
}

TEST_P(HintPagesTest, APageNotShippedIsNotShownAndStaysDue)
{
  const THintCase& c = GetParam();
  // SetUp has just written the page. A missing file must not use up the hint: the flag stays set,
  // and the page can appear once it is there.
  QFile::remove(PagePath());
  (Settings()->*c.SetFlag)(true);
  bool shown = false;
  QObject::connect(HTMLTipWnd, &QDialog::finished, [&] { shown = true; });
  EXPECT_FALSE(c.Show());
  EXPECT_FALSE(shown);
  EXPECT_TRUE((Settings()->*c.Flag)());
}

INSTANTIATE_TEST_SUITE_P(Hints, HintPagesTest, testing::ValuesIn(HintCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A plain test without the fixture, so no window is made; the flag must stay set for a later call.
TEST(HintPagesWithoutWindowTest, NothingIsShownBeforeTheHintWindowExists)
{
  ASSERT_EQ(HTMLTipWnd, nullptr);
  EXPECT_FALSE(ShowWelcomeScreen());
  EXPECT_TRUE(Settings()->ShowWelcomeScreen());
}

} // namespace
