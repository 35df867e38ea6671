// Window translation: a window takes every text of its section by component
// kind; windows of other classes or without a section are left alone; the
// hooks run once per translated window; Tag texts come from the string table.
#include "translation/LanguageShell.h"
#include "translation/LibrarySettings.h"
#include "translation/Utypes.h"
#include "translation/WindowTranslation.h"

#include "foundation/BaseForm.h"
#include "foundation/FileDialogs.h"

#include "TranslationTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Guitalvero;

// Every kind of component the translation knows, with designed placeholder
// texts; the hooks record what the label showed when they ran.
class TTranslatedWnd : public TBaseForm {
  Q_OBJECT
public:
  // The placeholder texts differ from the translations, so a text that was not applied shows up.
  // The lists get more or fewer items than the section has pieces, and CBKind has its last item
  // selected, to show that renaming items keeps the selection.
  explicit TTranslatedWnd(QWidget* parent = nullptr) : TBaseForm(parent)
  {
    CBKind = MakeComponent<QComboBox>(this, "CBKind");
    CBKind->addItems({"a", "b", "c"});
    CBKind->setCurrentIndex(2);
    CBOne = MakeComponent<QComboBox>(this, "CBOne");
    CBOne->addItem(QStringLiteral("a"));
    CBHinted = MakeComponent<QComboBox>(this, "CBHinted");
    CBHinted->addItems({"a", "b"});
    List = MakeComponent<QTreeWidget>(this, "List");
    List->setHeaderLabels({"c0", "c1"});
    Table = MakeComponent<QTableWidget>(this, "Table");
    Table->setColumnCount(3);
    Table->setHorizontalHeaderLabels({"c0", "c1", "c2"});
    LName = MakeComponent<QLabel>(this, "LName");
    // The hooks record this text, so it tells whether they ran before or after the translation.
    LName->setText(QStringLiteral("LName"));
    LPercent = MakeComponent<QLabel>(this, "LPercent");
    LHint = MakeComponent<QLabel>(this, "LHint");
    // A hint is set beforehand, so that clearing it with a lone "@" can be seen.
    LHint->setToolTip(QStringLiteral("old"));
    BOK = MakeComponent<QPushButton>(this, "BOK");
    BCancel = MakeComponent<QPushButton>(this, "BCancel");
    GBData = MakeComponent<QGroupBox>(this, "GBData");
    LInGroup = MakeComponent<QLabel>(GBData, "LInGroup");
    MainMenu = MakeComponent<QMenuBar>(this, "MainMenu");
    MFile = MakeComponent<QMenu>(MainMenu, "MFile");
    AOpen = MakeComponent<QAction>(this, "AOpen");
    MFile->addAction(AOpen);
    MainMenu->addMenu(MFile);
    Tabs = MakeComponent<QTabWidget>(this, "Tabs");
    TSGeneral = MakeComponent<QWidget>(Tabs, "TSGeneral");
    TSOther = MakeComponent<QWidget>(Tabs, "TSOther");
    Tabs->addTab(TSGeneral, QStringLiteral("t0"));
    Tabs->addTab(TSOther, QStringLiteral("t1"));
    CBFlag = MakeComponent<QCheckBox>(TSGeneral, "CBFlag");
    EName = MakeComponent<QLineEdit>(TSOther, "EName");
    Panel = MakeComponent<QWidget>(this, "Panel");
    TBTool = MakeComponent<QToolButton>(Panel, "TBTool");
    ODExport = MakeComponent<TSaveDialog>(this, "ODExport");
    InitForm();
  }

  QComboBox* CBKind;
  QComboBox* CBOne;
  QComboBox* CBHinted;
  QTreeWidget* List;
  QTableWidget* Table;
  QLabel* LName;
  QLabel* LPercent;
  QLabel* LHint;
  QPushButton* BOK;
  QPushButton* BCancel;
  QGroupBox* GBData;
  QLabel* LInGroup;
  QMenuBar* MainMenu;
  QMenu* MFile;
  QAction* AOpen;
  QTabWidget* Tabs;
  QWidget* TSGeneral;
  QWidget* TSOther;
  QCheckBox* CBFlag;
  QLineEdit* EName;
  QWidget* Panel;
  QToolButton* TBTool;
  TSaveDialog* ODExport;

  // One entry per hook call, in call order. A window translated twice would hold four entries, one
  // left alone holds none.
  QStringList Hooks;

  void OnBeforeShellLoad() override { Hooks << QStringLiteral("before:") + LName->text(); }
  void OnShellLoaded() override { Hooks << QStringLiteral("after:") + LName->text(); }
};

class TDeeperWnd : public TTranslatedWnd {
  Q_OBJECT
public:
  // While the base constructor runs, the object still counts as a TTranslatedWnd. InitForm is
  // therefore called again here, after which the window bears the name DeeperWnd that leads to its
  // own section.
  TDeeperWnd() { InitForm(); }
};

// A class whose name differs from the base window's only in letter case.
class tbaseform : public QDialog {
  Q_OBJECT
};

namespace {

// LName stands both in COMMON and in the window's section, to show which one wins, while BCancel
// is found only through $include. A leading "@" marks a hint. The section deeperwnd is in small
// letters on purpose, as the window's name is not.
const QByteArray WindowTexts =
  "[HEAD]\nSymbol=PL\nName=Polski\n"
  "[COMMON]\nBCancel=Anuluj\nLName=nie stąd\n"
  "[TRANSLATEDWND]\n$include=COMMON;\n"
  "TranslatedWnd=Okno próbne\nCBKind=eksport;import;\nCBOne=jeden;dwa;\nCBHinted=@Wybierz rodzaj\n"
  "List=Nazwa;Kod ISO;\nTable=A;B;C\nLName=Nazwa:\nLPercent=100%% pewności %%%%\nLHint=@\nBOK=OK\n"
  "GBData=Dane\nLInGroup=W ramce\nMFile=Plik\nAOpen=&Otwórz\nTSGeneral=Ogólne\nTSOther=Inne\n"
  "CBFlag=Zaznacz\nEName=tekst\nPanel=Panel\nTBTool=@Podpowiedź\nODExport=Eksport danych\n"
  "[deeperwnd]\nLName=Głębiej\n"
  "[PLAINWND]\nPlainWnd=Nie ten\nLName=Nie ten\n";

// The shell is loaded on the first call and kept until the process ends, so the tests share it and
// must not change it. Loading works on a local copy of the texts. If it fails, the failure is
// reported once, in the test that called first, and later tests get the same shell without a new
// report.
const LanguageShell& Shell()
{
  static LanguageShell* shell = [] {
    auto* loaded = new LanguageShell;
    QByteArray text = WindowTexts;
    if (!loaded->LoadStream(text)) ADD_FAILURE() << "test texts do not load";
    return loaded;
  }();
  return *shell;
}

TEST(WindowTranslationTest, AWindowTakesEveryTextOfItsSectionByComponentKind)
{
  TTranslatedWnd window;
  ASSERT_TRUE(UpdateWindow(Shell(), &window));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Okno próbne"));

  // Lists: only the pieces below the count, the selection kept.
  EXPECT_EQ(window.CBKind->count(), 3);
  // "eksport;import;" holds two pieces for three items: items 0 and 1 are renamed, item 2 keeps
  // "c". No item is added or removed.
  EXPECT_EQ(window.CBKind->itemText(0), QStringLiteral("eksport"));
  EXPECT_EQ(window.CBKind->itemText(1), QStringLiteral("import"));
  EXPECT_EQ(window.CBKind->itemText(2), QStringLiteral("c"));
  EXPECT_EQ(window.CBKind->currentIndex(), 2);
  EXPECT_EQ(window.CBOne->count(), 1);
  // The reverse case: two pieces for one item, and "dwa" is dropped.
  EXPECT_EQ(window.CBOne->itemText(0), QStringLiteral("jeden"));
  EXPECT_EQ(window.List->headerItem()->text(0), QStringLiteral("Nazwa"));
  EXPECT_EQ(window.List->headerItem()->text(1), QStringLiteral("Kod ISO"));
  EXPECT_EQ(window.Table->horizontalHeaderItem(0)->text(), QStringLiteral("A"));
  EXPECT_EQ(window.Table->horizontalHeaderItem(1)->text(), QStringLiteral("B"));
  // "A;B;C" has no closing semicolon, and the piece after the last one is not applied. The third
  // column therefore keeps "c2", whereas "Nazwa;Kod ISO;" fills both columns of the tree.
  EXPECT_EQ(window.Table->horizontalHeaderItem(2)->text(), QStringLiteral("c2"));

  // Hints: set on widgets, and nothing else changes.
  EXPECT_EQ(window.CBHinted->toolTip(), QStringLiteral("Wybierz rodzaj"));
  // A value with "@" goes to the tool tip alone; the items of the box are not taken for a list to
  // rename.
  EXPECT_EQ(window.CBHinted->itemText(0), QStringLiteral("a"));
  EXPECT_EQ(window.TBTool->toolTip(), QStringLiteral("Podpowiedź"));
  // "@" with nothing after it sets an empty hint, so "old" is gone.
  EXPECT_EQ(window.LHint->toolTip(), QString());

  // Captions and texts.
  EXPECT_EQ(window.LName->text(), QStringLiteral("Nazwa:"));
  // Both the doubled sign after 100 and the run of four at the end show as one percent sign.
  EXPECT_EQ(window.LPercent->text(), QStringLiteral("100% pewności %"));
  EXPECT_EQ(window.BOK->text(), QStringLiteral("OK"));
  // The entry comes from COMMON through $include. For LName, present in both, the window's own
  // "Nazwa:" wins over "nie stąd".
  EXPECT_EQ(window.BCancel->text(), QStringLiteral("Anuluj"));
  EXPECT_EQ(window.GBData->title(), QStringLiteral("Dane"));
  // The label is a child of the group box, not of the window itself, so the update has to go below
  // the first level.
  EXPECT_EQ(window.LInGroup->text(), QStringLiteral("W ramce"));
  EXPECT_EQ(window.MFile->title(), QStringLiteral("Plik"));
  EXPECT_EQ(window.AOpen->text(), QStringLiteral("&Otwórz"));
  // The value is entered under the name of the page, but it is shown by the tab widget that holds
  // the page.
  EXPECT_EQ(window.Tabs->tabText(0), QStringLiteral("Ogólne"));
  EXPECT_EQ(window.Tabs->tabText(1), QStringLiteral("Inne"));
  EXPECT_EQ(window.CBFlag->text(), QStringLiteral("Zaznacz"));
  EXPECT_EQ(window.EName->text(), QStringLiteral("tekst"));
  // A plain widget has no caption to show, so its text ends up in the window title.
  EXPECT_EQ(window.Panel->windowTitle(), QStringLiteral("Panel"));
  EXPECT_EQ(window.ODExport->Title(), QStringLiteral("Eksport danych"));

  // The first hook still sees the placeholder and the second the finished text, which lets a
  // window set texts of its own on top of the translation.
  EXPECT_EQ(window.Hooks, QStringList({"before:LName", "after:Nazwa:"}));
}

TEST(WindowTranslationTest, ADescendantAtAnyDepthIsTranslatedFromItsOwnSectionInAnyLetterCase)
{
  TDeeperWnd window;
  EXPECT_EQ(window.objectName(), QStringLiteral("DeeperWnd"));
  EXPECT_TRUE(UpdateWindow(Shell(), &window));
  EXPECT_EQ(window.LName->text(), QStringLiteral("Głębiej"));
  // The deeperwnd section has no BOK. The text for it under TRANSLATEDWND is not used, although
  // that is the section of the base class.
  EXPECT_EQ(window.BOK->text(), QString());
}

TEST(WindowTranslationTest, WindowsOfOtherClassesOrWithoutASectionAreLeftAlone)
{
  QDialog plain;
  plain.setObjectName(QStringLiteral("PlainWnd"));
  auto* label = MakeComponent<QLabel>(&plain, "LName");
  label->setText(QStringLiteral("LName"));
  // PLAINWND exists and has an LName, so the class alone decides here.
  EXPECT_FALSE(UpdateWindow(Shell(), &plain));
  EXPECT_EQ(label->text(), QStringLiteral("LName"));
  EXPECT_EQ(plain.windowTitle(), QString());

  // Class names are compared with regard to letter case, unlike section names: this class passes
  // for no TBaseForm, even with a section for its name.
  tbaseform lowerCase;
  lowerCase.setObjectName(QStringLiteral("PlainWnd"));
  EXPECT_FALSE(IsOfType(&lowerCase, "TBaseForm"));
  EXPECT_FALSE(UpdateWindow(Shell(), &lowerCase));

  // The opposite case: the class is right, but no section bears the name. The hooks must not run
  // either.
  TTranslatedWnd unnamed;
  unnamed.setObjectName(QStringLiteral("NoSuchWnd"));
  EXPECT_FALSE(UpdateWindow(Shell(), &unnamed));
  EXPECT_TRUE(unnamed.Hooks.isEmpty());
  EXPECT_EQ(unnamed.LName->text(), QStringLiteral("LName"));

  EXPECT_FALSE(UpdateWindow(Shell(), nullptr));
}

TEST(WindowTranslationTest, AWindowInsideAnotherIsNotTranslatedFromTheOuterSection)
{
  TTranslatedWnd outer;
  // On the heap, because the panel becomes its parent and deletes it together with the outer
  // window.
  auto* inner = new TDeeperWnd;
  inner->setParent(outer.Panel);
  UpdateWindow(Shell(), &outer);
  EXPECT_EQ(outer.LName->text(), QStringLiteral("Nazwa:"));
  // The inner window has an LName of its own. A search by name through all descendants would find
  // it as well, so the update must stop at a nested window; its hooks stay silent too.
  EXPECT_EQ(inner->LName->text(), QStringLiteral("LName"));
  EXPECT_TRUE(inner->Hooks.isEmpty());
}

TEST(WindowTranslationTest, UpdatingAllWindowsTranslatesEachOwnedWindowOnceWithItsHooks)
{
  TTranslatedWnd first;
  TDeeperWnd second;
  TTranslatedWnd withoutSection;
  withoutSection.setObjectName(QStringLiteral("NoSuchWnd"));
  QDialog plain;
  plain.setObjectName(QStringLiteral("PlainWnd"));

  // With no application object there is no way to the windows, so nothing is translated even
  // though the shell has their sections.
  SetAppObject(nullptr);
  UpdateAllWindows(Shell());
  EXPECT_TRUE(first.Hooks.isEmpty());

  SetAppObject(qApp);
  UpdateAllWindows(Shell());
  // Cleared by hand, since the application object is shared by all tests and TSettingsGuard does
  // not reset it.
  SetAppObject(nullptr);
  // Exactly one pair of entries for each window proves that none was visited twice.
  EXPECT_EQ(first.Hooks, QStringList({"before:LName", "after:Nazwa:"}));
  EXPECT_EQ(second.Hooks, QStringList({"before:LName", "after:Głębiej"}));
  EXPECT_EQ(first.CBKind->itemText(0), QStringLiteral("eksport"));
  EXPECT_TRUE(withoutSection.Hooks.isEmpty());
  EXPECT_EQ(plain.windowTitle(), QString());
}

TEST(WindowTranslationTest, TagTextsComeFromTheStringTableForAnyWindow)
{
  // Takes the local resource module out of the library-wide settings when the test ends, so that
  // later tests don't look up texts through it.
  TranslationTest::TSettingsGuard guard;
  TranslationTest::TFakeResourceModule resources;
  resources.Strings[1200] = QStringLiteral("Z tabeli");
  resources.Strings[1201] = QStringLiteral("@Podpowiedź z tabeli");
  SetResourceModule(&resources);

  QDialog plain;
  auto* tagged = MakeComponent<QLabel>(&plain, "LTagged");
  auto* hinted = MakeComponent<QLineEdit>(&plain, "EHinted");
  auto* untagged = MakeComponent<QLabel>(&plain, "LUntagged");
  auto* missing = MakeComponent<QLabel>(&plain, "LMissing");
  untagged->setText(QStringLiteral("bez"));
  missing->setText(QStringLiteral("brak"));
  SetComponentTag(tagged, 1200);
  SetComponentTag(hinted, 1201);
  // The table has no text 1299. The fake module returns no value for it, and the label has to keep
  // "brak" instead of becoming empty.
  SetComponentTag(missing, 1299);
  // Unlike UpdateWindow, this works on a plain QDialog without a name or a section, as the tag
  // alone leads to the text.
  ApplyTagTexts(Shell(), &plain);
  EXPECT_EQ(tagged->text(), QStringLiteral("Z tabeli"));
  EXPECT_EQ(hinted->toolTip(), QStringLiteral("Podpowiedź z tabeli"));
  EXPECT_EQ(untagged->text(), QStringLiteral("bez"));
  EXPECT_EQ(missing->text(), QStringLiteral("brak"));
}

TEST(UtypesTest, KindsAreRecognisedByClassNameAlongTheChain)
{
  TDeeperWnd window;
  struct TCase {
    const char* Name;
    const QObject* Object;
    const char* Type;
    bool Expected;
  };
  // The kinds asked for are not always the Qt class names: a tree and a table both count as
  // TListView, an action as TMenuItem. TSGeneral and Panel are both plain QWidgets, yet only the
  // one that is a page of the tab widget is a TTabSheet. A null object is of no kind.
  const TCase cases[] = {
    {"BaseFormTwoLevelsUp", &window, "TBaseForm", true},
    {"OwnClass", &window, "TDeeperWnd", true},
    {"WindowIsAWinControl", &window, "TWinControl", true},
    {"ComboBox", window.CBKind, "TComboBox", true},
    {"TreeIsAListView", window.List, "TListView", true},
    {"TableIsAListView", window.Table, "TListView", true},
    {"LabelIsNoButton", window.LName, "TButton", false},
    {"ActionIsAMenuItem", window.AOpen, "TMenuItem", true},
    {"ActionIsNoControl", window.AOpen, "TControl", false},
    {"TabPage", window.TSGeneral, "TTabSheet", true},
    {"PanelIsNoTabPage", window.Panel, "TTabSheet", false},
    {"SaveDialogIsAnOpenDialog", window.ODExport, "TOpenDialog", true},
    {"EditIsACustomEdit", window.EName, "TCustomEdit", true},
    {"Null", nullptr, "TBaseForm", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(IsOfType(c.Object, c.Type), c.Expected) << c.Name;
}

} // namespace

#include "WindowTranslationTest.moc"
