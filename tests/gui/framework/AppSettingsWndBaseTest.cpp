// The settings window base: pages listed, shown, validated all before any
// saves, reloaded on every showing, renamed after a language change.
#include "gui/framework/settings/AppSettingsFrame.h"
#include "gui/framework/settings/AppSettingsWndBase.h"

#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>

namespace {

using WindowTest::WhenModal;

// The settings the pages edit, one text per page.
using TSettings = std::map<QString, QString>;

// A page with one edit; it refuses while Refuse is set.
class TTestPage : public TAppSettingsFrame {
public:
  // The page keeps a reference to the map rather than a copy, so the map must outlive the window;
  // each test declares it first.
  TTestPage(TSettings& settings, const QString& name, QWidget* parent)
    : TAppSettingsFrame(parent),
      FSettings(settings),
      FName(name)
  {
    Value = new QLineEdit(this);
    (new QVBoxLayout(this))->addWidget(Value);
    // This title is the text the tests later find in the page list and in TitlePanel.
    setWindowTitle(name);
  }
  bool ValidateSettings() override
  {
    // Counted before the answer is given, so a refusal counts as a validation too.
    ++Validations;
    return !Refuse;
  }
  // operator[] adds an empty text for a name the map lacks, so loading can itself grow the map.
  // The first test compares whole maps and therefore starts with all three names filled in.
  void LoadSettings() override { Value->setText(FSettings[FName]); }
  void SaveSettings() override { FSettings[FName] = Value->text(); }

  QLineEdit* Value;
  bool Refuse = false;
  int Validations = 0;

private:
  TSettings& FSettings;
  QString FName;
};

class TTestSettingsWnd : public TAppSettingsWndBase {
public:
  // InitPages runs in this constructor's body, when FSettings is bound and a virtual call reaches
  // the CreatePages below. Called from the base constructor, it could not reach this override.
  explicit TTestSettingsWnd(TSettings& settings) : FSettings(settings) { InitPages(); }
  void CreatePages() override
  {
    // FPages is empty only for "Firma", so that page alone is added with true, and the first
    // showing finds it selected.
    for (const char* name : {"Firma", "Księga", "Dokumenty"})
      AddPage(new TTestPage(FSettings, QString::fromUtf8(name), ContentPanel), FPages.isEmpty());
  }
  // The cast holds because CreatePages adds nothing but TTestPage objects.
  TTestPage* Page(int index) const { return static_cast<TTestPage*>(GetPage(index)); }

private:
  TSettings& FSettings;
};

TEST(AppSettingsWndBaseTest, AThirdPageThatRefusesKeepsEveryPageUnsaved)
{
  TSettings settings{{"Firma", "A"}, {"Księga", "B"}, {"Dokumenty", "C"}};
  TTestSettingsWnd window(settings);
  ASSERT_EQ(window.GetPageCount(), 3);
  EXPECT_EQ(window.GetPage(3), nullptr);
  // The last page refuses, so the two before it have already passed. If saving were mixed with
  // validating, "nowe" would be in the map for them.
  window.Page(2)->Refuse = true;
  TestSupport::TScriptedMessageBoxes boxes;

  // The steps are handed over before ShowModal, which returns only once the window is closed.
  WhenModal([&] {
    EXPECT_EQ(window.GetSelectedPage(), window.GetPage(0));
    EXPECT_EQ(window.Page(0)->Value->text(), QStringLiteral("A"));
    for (int i = 0; i < 3; ++i) window.Page(i)->Value->setText(QStringLiteral("nowe"));
    // The refusal keeps the window open and brings the refusing page forward, though page 0 was
    // showing.
    window.BOK->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.GetSelectedPage(), window.GetPage(2));
    EXPECT_TRUE(window.GetPage(2)->isVisible());
    EXPECT_FALSE(window.GetPage(0)->isVisible());
    EXPECT_EQ(window.TitlePanel->text(), QStringLiteral("Dokumenty"));
    // Queued before the click, because the question is asked while the click runs.
    boxes.Answers = {IDYES};  // the typed values are dropped
    window.BCancel->click();
  });
  EXPECT_EQ(window.ShowModal(), mrCancel);
  // The one box belongs to Cancel; the refused OK showed none.
  EXPECT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(settings, (TSettings{{"Firma", "A"}, {"Księga", "B"}, {"Dokumenty", "C"}}));
  // One validation comes from OK; Cancel adds none.
  EXPECT_EQ(window.Page(0)->Validations, 1);

  window.Page(2)->Refuse = false;
  WhenModal([&] {
    EXPECT_EQ(window.GetSelectedPage(), window.GetPage(2)) << "the page chosen last time is chosen again";
    EXPECT_EQ(window.Page(1)->Value->text(), QStringLiteral("B")) << "a showing reloads every page";
    window.Page(1)->Value->setText(QStringLiteral("B2"));
    window.BOK->click();
  });
  EXPECT_EQ(window.ShowModal(), mrOk);
  // Only page 1 was retyped. The "nowe" left in the other edits was replaced by the reload, so OK
  // writes "A" and "C" back.
  EXPECT_EQ(settings, (TSettings{{"Firma", "A"}, {"Księga", "B2"}, {"Dokumenty", "C"}}));
}

TEST(AppSettingsWndBaseTest, PagesAreChosenFromTheListAndRenamedAfterALanguageChange)
{
  TSettings settings;
  TTestSettingsWnd window(settings);
  window.PagesList->topLevelItem(1)->setSelected(true);
  window.PagesList->setCurrentItem(window.PagesList->topLevelItem(1));
  EXPECT_EQ(window.GetSelectedPage(), window.GetPage(1));
  EXPECT_EQ(window.TitlePanel->text(), QStringLiteral("Księga"));

  // A null page is ignored, and the earlier choice stands.
  window.SelectPage(nullptr);
  EXPECT_EQ(window.GetSelectedPage(), window.GetPage(1));
  window.GetPage(1)->setWindowTitle(QStringLiteral("Księga przychodów i rozchodów"));
  // The new title reaches both the list entry and the heading through this call, with no need to
  // show the window.
  window.OnShellLoaded();
  EXPECT_EQ(window.PagesList->topLevelItem(1)->text(0), QStringLiteral("Księga przychodów i rozchodów"));
  EXPECT_EQ(window.TitlePanel->text(), QStringLiteral("Księga przychodów i rozchodów"));

  // The list is refilled rather than added to: still three entries, not six, with the same page
  // chosen.
  window.RebuildPagesList();
  EXPECT_EQ(window.PagesList->topLevelItemCount(), 3);
  EXPECT_EQ(window.GetSelectedPage(), window.GetPage(1));

  window.DeletePages();
  EXPECT_EQ(window.GetPageCount(), 0);
  EXPECT_EQ(window.PagesList->topLevelItemCount(), 0);
  // The selection must go with the pages, or it would point at a deleted one.
  EXPECT_EQ(window.GetSelectedPage(), nullptr);
}

TEST(AppSettingsWndBaseTest, TheWindowInPolish)
{
  WindowTest::TBuiltinTexts texts;
  TSettings settings{{"Firma", "Przykładowa sp. z o.o."}};
  TTestSettingsWnd window(settings);
  window.setObjectName(QStringLiteral("AppSettingsWndBase"));
  // Asserted, because the checks on texts and sizes below mean nothing for an untranslated window.
  ASSERT_TRUE(texts.Translate(&window));
  EXPECT_EQ(window.BCancel->text(), QStringLiteral("Anuluj"));
  WindowKit::ShowForTest(window);
  WindowKit::ExpectNoCutText(window);
  WindowKit::ExpectFitsSmallScreen(window);
  WindowKit::SaveScreenshot(window);
}

} // namespace
