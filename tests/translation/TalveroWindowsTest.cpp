// Window translation through the program's client of libtalvero.so: the three
// entries on the active shell, the hooks calling back into the library, and
// the windows following every successful load.
#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"

#include "TalveroTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

// A window that, like the program's windows, sets a text in code from its
// language section after the section was applied.
class TClientWnd : public TBaseForm {
  Q_OBJECT
public:
  TClientWnd()
  {
    LTitle = MakeComponent<QLabel>(this, "LTitle");
    LCount = MakeComponent<QLabel>(this, "LCount");
    BOK = MakeComponent<QPushButton>(this, "BOK");
    InitForm();
  }

  void OnBeforeShellLoad() override { ++Before; }
  void OnShellLoaded() override
  {
    ++After;
    // CountFormat names no component of this class, so the label gets its text only here. With
    // "Pozycji: %s" in the active shell and "3" as the argument, it shows "Pozycji: 3".
    LCount->setText(VRT_LngStrW("CLIENTWND", "CountFormat", QStringLiteral("3")));
  }

  QLabel* LTitle;
  QLabel* LCount;
  QPushButton* BOK;
  int Before = 0;
  int After = 0;
};

namespace {

// PLAINWND matches the object name of the plain dialog below, so that dialog is refused for its
// class and not for want of a section.
const QByteArray Texts =
  "[HEAD]\nSymbol=PL\nName=Polski\n"
  "[CLIENTWND]\nClientWnd=Okno klienta\nLTitle=Tytuł\nBOK=Zatwierdź\nCountFormat=Pozycji: %s\n"
  "[PLAINWND]\nLTitle=Nie ten\n";

class TalveroWindowsTest : public TalveroTest::TalveroFixture {
protected:
  // The application object outlives a single test, so it is cleared here; otherwise a load in the
  // next test would again translate the application's windows.
  void TearDown() override
  {
    VRT_SetAppObject(nullptr);
    TalveroFixture::TearDown();
  }
};

TEST_F(TalveroWindowsTest, UpdateMeTranslatesABaseFormFromTheActiveShell)
{
  LoadText(Texts);
  TClientWnd window;
  EXPECT_TRUE(VRT_UpdateMe(&window));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Okno klienta"));
  EXPECT_EQ(window.LTitle->text(), QStringLiteral("Tytuł"));
  EXPECT_EQ(window.BOK->text(), QStringLiteral("Zatwierdź"));
  EXPECT_EQ(window.LCount->text(), QStringLiteral("Pozycji: 3"));
  EXPECT_EQ(window.Before, 1);
  EXPECT_EQ(window.After, 1);

  QDialog plain;
  plain.setObjectName(QStringLiteral("PlainWnd"));
  auto* label = MakeComponent<QLabel>(&plain, "LTitle");
  // The name finds a section, but a bare QDialog is no TBaseForm: the call returns false and the
  // label stays empty.
  EXPECT_FALSE(VRT_UpdateMe(&plain));
  EXPECT_EQ(label->text(), QString());
  EXPECT_FALSE(VRT_UpdateMe(nullptr));

  // Another shell without the section: nothing happens.
  VRT_ActivateShell(VRT_CreateNewShell());
  TClientWnd other;
  // The new shell is active and empty. The window is refused before its hooks run, so Before stays
  // 0.
  EXPECT_FALSE(VRT_UpdateMe(&other));
  EXPECT_EQ(other.Before, 0);
}

TEST_F(TalveroWindowsTest, UpdateAllTranslatesTheApplicationsWindowsOnceAndEveryLoadDoesTheSame)
{
  TClientWnd window;
  VRT_UpdateAll();
  // Neither an application object nor a text is set yet, so the window is not reached.
  EXPECT_EQ(window.Before, 0);

  VRT_SetAppObject(qApp);
  // The load itself updates the windows: both counters go from 0 to 1 without a call to
  // VRT_UpdateAll.
  LoadText(Texts);
  EXPECT_EQ(window.Before, 1);
  EXPECT_EQ(window.After, 1);
  EXPECT_EQ(window.LTitle->text(), QStringLiteral("Tytuł"));

  VRT_UpdateAll();
  EXPECT_EQ(window.Before, 2);
  EXPECT_EQ(window.After, 2);

  // Without the application object the windows can't be found, so After stays at 2.
  VRT_SetAppObject(nullptr);
  VRT_UpdateAll();
  EXPECT_EQ(window.After, 2);
}

TEST_F(TalveroWindowsTest, UpdateMeResSetsTheTextsOfTaggedComponentsFromTheStringTable)
{
  VRT_SetResourceModule(":/translationtest");
  QDialog plain;
  auto* tagged = MakeComponent<QLabel>(&plain, "LTagged");
  auto* untagged = MakeComponent<QLabel>(&plain, "LUntagged");
  SetComponentTag(tagged, 7);
  VRT_UpdateMeRes(&plain);
  // The text is taken as it stands in the table, with its %s still unfilled.
  EXPECT_EQ(tagged->text(), QStringLiteral("Zapisano %s rekordów."));
  EXPECT_EQ(untagged->text(), QString());
  VRT_UpdateMeRes(nullptr);
}

} // namespace

#include "TalveroWindowsTest.moc"
