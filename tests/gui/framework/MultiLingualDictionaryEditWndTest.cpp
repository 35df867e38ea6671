// The multilingual dictionary entry window: one row for the default text
// and one per registered dictionary language, texts stored back trimmed
// into the entry's properties, and the editor the dictionary combo frames
// use.
#include "gui/framework/items/MultiLingualDictionaryEditWnd.h"

#include "datacore/BasicObjectList.h"
#include "datacore/PublicDictionary.h"
#include "datacore/TypedProperties.h"
#include "gui/framework/items/MultiLingualDictionaryEditFrame.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A dictionary entry: the default text, then the texts in English and German.
class TTestEntry3 : public TBasicDataObject {
public:
  TTestEntry3()
    : TBasicDataObject(70, nullptr, 0, false),
      Default(this, QStringLiteral("Gotówka"), 701),
      English(this, QStringLiteral("Cash"), 702),
      German(this, QStringLiteral("Bargeld"), 703)
  {
  }
  // Position matters here: RegisterLanguages names the properties by number counted from one, so 2
  // reaches English and 3 reaches German. Moving or inserting a property shifts which text a
  // language row shows.
  TVarcharProperty Default;
  TVarcharProperty English;
  TVarcharProperty German;
};

class MultiLingualDictionaryEditWndTest : public testing::Test {
protected:
  void SetUp() override
  {
    // The language registry is shared by the whole process, so entries left by another test would
    // add rows here. TearDown empties it again for the tests that follow.
    PublicDictionaryLanguages().Clear();
    // LoadEntry and StoreEntry work on FEntry, so tests that call them directly need it set first.
    // The editor sets its own entry and leaves the pointer null afterwards.
    Wnd.FEntry = &Entry;
  }
  void TearDown() override { PublicDictionaryLanguages().Clear(); }
  void RegisterLanguages()
  {
    RegisterPublicDictionaryLanguage(1, 2);  // EN in the second property
    RegisterPublicDictionaryLanguage(2, 3);  // DE in the third
  }
  TSmartListView* Grid() const { return Wnd.MultiLingualDictionaryEditFrame->ListView(); }
  // Reads the cells of the grid, not the entry, so a test can tell what the window shows from what
  // has been stored.
  QStringList Column(int index) const
  {
    QStringList texts;
    for (int i = 0; i < Grid()->Items()->Count(); ++i) texts << Grid()->Items()->Items(i)->Values(index).AsString();
    return texts;
  }

  WindowTest::TBuiltinTexts Texts;
  // Declared before the window, which keeps a plain pointer to it: members are destroyed in
  // reverse order, so the entry outlives the window.
  TTestEntry3 Entry;
  TMultiLingualDictionaryEditWnd Wnd;
};

TEST_F(MultiLingualDictionaryEditWndTest, WithoutLanguagesOnlyTheDefaultTextIsShown)
{
  Wnd.LoadEntry();
  EXPECT_EQ(Column(0), QStringList{"(domyślny)"});
  EXPECT_EQ(Column(1), QStringList{"Gotówka"});
  Grid()->Items()->Items(0)->SetValues(1, QStringLiteral("  Karta "));
  Wnd.StoreEntry();
  EXPECT_EQ(Entry.Default.AsString(), QStringLiteral("Karta"));
  // English has no row when no language is registered, and storing must leave such a text alone
  // instead of emptying it.
  EXPECT_EQ(Entry.English.AsString(), QStringLiteral("Cash"));
}

TEST_F(MultiLingualDictionaryEditWndTest, OneRowPerRegisteredLanguageAndTextsGoBackTrimmed)
{
  RegisterLanguages();
  Wnd.LoadEntry();
  EXPECT_EQ(Column(0), (QStringList{"(domyślny)", "EN", "DE"}));
  EXPECT_EQ(Column(1), (QStringList{"Gotówka", "Cash", "Bargeld"}));
  EXPECT_FALSE(Grid()->Columns()->Columns(0)->Editable);

  // Texts outside the 8-bit code page survive (Swedish, Spanish).
  Grid()->Items()->Items(1)->SetValues(1, QStringLiteral("  Kontanter på året "));
  Grid()->Items()->Items(2)->SetValues(1, QStringLiteral("Año"));
  Wnd.StoreEntry();
  EXPECT_EQ(Entry.English.AsString(), QStringLiteral("Kontanter på året"));
  EXPECT_EQ(Entry.German.AsString(), QStringLiteral("Año"));
  EXPECT_EQ(Entry.Default.AsString(), QStringLiteral("Gotówka"));

  // A reload makes new rows from the entry.
  Wnd.LoadEntry();
  // Three rows, not six: loading replaces the earlier rows instead of adding to them.
  EXPECT_EQ(Wnd.FLanguageRows->GetCount(), 3);
  EXPECT_EQ(Column(1), (QStringList{"Gotówka", "Kontanter på året", "Año"}));
}

TEST_F(MultiLingualDictionaryEditWndTest, TheEditorStoresOnlyWhatWasConfirmed)
{
  RegisterLanguages();
  TestSupport::TScriptedModalRuns runs;
  // Anuluj after a change asks first; Yes drops it.
  TestSupport::TScriptedMessageBoxes boxes;
  boxes.Answers = {IDYES};
  const TDictionaryEntryEditor editor = MultiLingualDictionaryEntryEditor(Wnd);
  // The action is queued before the editor is called, because that call returns only when the
  // modal run has ended. Row 1 is English, as row 0 holds the default text.
  runs.Actions.push_back([this](TBaseForm&) {
    Grid()->Items()->Items(1)->SetValues(1, QStringLiteral("Money"));
    Wnd.BCancel->click();
  });
  EXPECT_FALSE(editor(&Entry));
  // The typed text lived only in the grid row, so dropping it leaves the entry as it was.
  EXPECT_EQ(Entry.English.AsString(), QStringLiteral("Cash"));
  EXPECT_EQ(boxes.Calls.size(), 1u);

  runs.Actions.push_back([this](TBaseForm&) {
    Grid()->Items()->Items(1)->SetValues(1, QStringLiteral("Money"));
    Wnd.BOK->click();
  });
  EXPECT_TRUE(editor(&Entry));
  EXPECT_EQ(Entry.English.AsString(), QStringLiteral("Money"));
  // The editor lets go of the entry when it is done, so the reused window keeps no pointer to an
  // object its caller may destroy.
  EXPECT_EQ(Wnd.FEntry, nullptr);
  EXPECT_EQ(boxes.Calls.size(), 1u) << "OK asks nothing";
}

TEST_F(MultiLingualDictionaryEditWndTest, WindowIsTranslatedAndNothingIsCut)
{
  RegisterLanguages();
  ASSERT_TRUE(Texts.Translate(&Wnd));
  EXPECT_EQ(Wnd.windowTitle(), QStringLiteral("Wartości słownika"));
  EXPECT_EQ(Wnd.BCancel->text(), QStringLiteral("Anuluj"));
  WindowTest::ExpectKeysNameComponents(Wnd, "MULTILINGUALDICTIONARYEDITWND");
  // Rows are loaded after the translation and before showing, so the checks for cut text measure
  // the Polish captions together with a filled grid.
  Wnd.LoadEntry();
  WindowKit::ShowForTest(Wnd);
  WindowKit::ExpectNoCutText(Wnd);
  WindowKit::ExpectFitsSmallScreen(Wnd);
  WindowKit::SaveScreenshot(Wnd);
}

}  // namespace
