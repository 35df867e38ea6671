// The progress window: status and position, the abort flag, its section.
#include "gui/framework/windows/ProgressWnd.h"

#include "foundation/GuiTalvero.h"
#include "resources/Resources.h"
#include "tests/support/WindowKit.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace {

TEST(ProgressWndTest, AbortOnlySetsTheFlagAndOnlyAResetClearsIt)
{
  TProgressWnd progress;
  progress.show();
  progress.SetStatusText(QStringLiteral("Eksport 3 z 10"));
  progress.SetProgress(30);
  EXPECT_EQ(progress.GetStatusText(), QStringLiteral("Eksport 3 z 10"));
  EXPECT_EQ(progress.GetProgress(), 30);
  EXPECT_FALSE(progress.Aborted());

  progress.BAbort->click();
  progress.BAbort->click();
  EXPECT_TRUE(progress.Aborted());
  EXPECT_TRUE(progress.isVisible());
  EXPECT_EQ(progress.GetProgress(), 30);

  progress.ResetProgress();
  EXPECT_FALSE(progress.Aborted());
  EXPECT_EQ(progress.GetProgress(), 0);
  EXPECT_EQ(progress.GetStatusText(), QString());

  progress.SetProgress(70);
  progress.hide();
  progress.show();
  EXPECT_EQ(progress.GetProgress(), 0);
}

TEST(ProgressWndTest, TheBuiltInSectionNamesTheWindowAndItsButton)
{
  Resources::InitResources();
  InitGUITalvero(QStringLiteral(ZK_TALVERO_LIBRARY));
  const std::span ids(Resources::BuiltinLanguage);
  const std::vector<int32_t> resids(ids.begin(), ids.end());
  ASSERT_TRUE(VRT_LoadMultiPartShellRes(resids.data(), static_cast<uint32_t>(resids.size())));
  TProgressWnd progress;
  EXPECT_EQ(progress.objectName(), QStringLiteral("ProgressWnd"));
  ASSERT_TRUE(VRT_UpdateMe(&progress));
  EXPECT_EQ(progress.windowTitle(), QStringLiteral("Postęp operacji"));
  EXPECT_EQ(progress.BAbort->text(), QStringLiteral("Anuluj"));
  WindowKit::ShowForTest(progress);
  WindowKit::ExpectNoCutText(progress);
  WindowKit::ExpectFitsSmallScreen(progress);
  WindowKit::SaveScreenshot(progress);
}

} // namespace
