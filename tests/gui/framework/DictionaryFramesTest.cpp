// The dictionary combo frame and the dictionary memo frame with the remarks
// window, against the data core's fake server.
#include "gui/framework/dialogs/RemarksWnd.h"
#include "gui/framework/dialogs/ValueWnd.h"
#include "gui/framework/frames/DictionaryComboFrm.h"
#include "gui/framework/frames/DictionaryMemoFrame.h"

#include "datacore/Dictionary.h"
#include "datacore/MemoDictItem.h"
#include "tests/datacore/FakeServer.h"
#include "tests/datacore/TestLists.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using WindowTest::WhenModal;

// Answers every select with the rows under the column symbols.
void AnswerRows(TFakeServer& server, const QByteArrayList& symbols, const std::vector<QByteArrayList>& rows)
{
  // The lambda copies both lists because it runs later, when a frame loads its dictionary, and by
  // then the braced lists passed by the caller are gone. It replaces any earlier handler and does
  // not look at which query was asked.
  server.Select = [symbols, rows](TSelectRequest* request) {
    request->Symbols = symbols;
    for (const QByteArray& symbol : symbols) {
      request->Aliases << symbol;
      request->Types << "6";
    }
    for (const QByteArrayList& row : rows) request->Values << row;
  };
}

QStringList ItemTexts(const QComboBox& combo)
{
  QStringList texts;
  for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
  return texts;
}

// Stands in for a user's choice. Qt emits activated only for a user's action, never for
// setCurrentIndex, so the signal is sent by hand. It is sent even when the index is already the
// current one.
void PickItem(QComboBox* combo, int index)
{
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// The frame's add and edit buttons reach their window through the global ValueWnd, so the fixture
// points it at its own window, which a test can then fill in and close.
class DictionaryComboFrmTest : public testing::Test {
protected:
  void SetUp() override
  {
    InstallTestListFactory();
    ValueWnd = &Value;
  }
  // Runs before the members are destroyed, so the global never points at a dead window.
  void TearDown() override { ValueWnd = nullptr; }

  TFakeServer Server;
  TValueWnd Value;
};

TEST_F(DictionaryComboFrmTest, LoadsKeysAndTextsByItsColumnsAndChoosesTheFirst)
{
  TDictionaryComboFrm frame;
  EXPECT_EQ(frame.GetSelectedKey(), 0);
  EXPECT_EQ(frame.GetText(), QString());

  // The second key is deliberately not a number: it shows what GetSelectedKey gives for an entry
  // that is chosen but has no usable key.
  AnswerRows(Server, {"300", "301"}, {{"4", "Gotówka"}, {"x7", "Przelew"}, {"9", "Karta"}});
  frame.SetTextColumn(301);
  frame.LoadFromDatabase(0);
  EXPECT_TRUE(Server.Log.isEmpty()) << "a key column 0 runs no query";

  frame.SetKeyColumn(300);
  frame.LoadFromDatabase(0);
  // The whole log is compared, so this also shows that the second load ran exactly one select.
  EXPECT_EQ(Server.Log, QStringList{QStringLiteral("select 0")});
  EXPECT_EQ(ItemTexts(*frame.CBDictionary), (QStringList{"Gotówka", "Przelew", "Karta"}));
  EXPECT_EQ(frame.GetSelectedKey(), 4);
  EXPECT_EQ(frame.GetText(), QStringLiteral("Gotówka"));
  // Key 0 alone therefore does not mean that nothing is chosen: here "x7" reads as 0 while the
  // text is still that of the chosen entry.
  frame.SelectByText(QStringLiteral("Przelew"));
  EXPECT_EQ(frame.GetSelectedKey(), 0) << "a key that is no number reads as 0";
  EXPECT_EQ(frame.GetText(), QStringLiteral("Przelew"));
}

TEST_F(DictionaryComboFrmTest, UnknownKeysAndTextsLeaveNothingChosen)
{
  TDictionaryComboFrm frame;
  frame.SetFreeText(true);
  // The frame itself is never shown, so isVisible would be false for both controls; isVisibleTo
  // tells which one would appear together with the frame.
  EXPECT_TRUE(frame.EValue->isVisibleTo(&frame));
  EXPECT_FALSE(frame.CBDictionary->isVisibleTo(&frame));
  frame.AddKeyedEntry(4, QStringLiteral("Gotówka"));
  frame.AddKeyedEntry(9, QStringLiteral("Karta"));
  // A key already present is refused with a null result, and the first entry keeps its text, as
  // the next selection of 9 shows.
  EXPECT_EQ(frame.AddKeyedEntry(9, QStringLiteral("again")), nullptr);
  frame.SelectByKey(9);
  EXPECT_EQ(frame.EValue->text(), QStringLiteral("Karta"));

  // An unknown key clears the previous choice and also empties the text field, so "Karta" does not
  // linger there.
  frame.SelectByKey(5);
  EXPECT_EQ(frame.GetItemIndex(), -1);
  EXPECT_EQ(frame.GetSelectedKey(), 0);
  EXPECT_EQ(frame.EValue->text(), QString());

  // An unknown text also leaves no entry chosen, but it stays in the field as free text. GetText
  // is empty all the same, because it answers for the chosen entry and not for the field.
  frame.SelectByText(QStringLiteral("Czek"));
  EXPECT_EQ(frame.GetItemIndex(), -1);
  EXPECT_EQ(frame.GetText(), QString());
  EXPECT_EQ(frame.EValue->text(), QStringLiteral("Czek"));
}

TEST_F(DictionaryComboFrmTest, AnEntryIsAddedEditedPickedAndStored)
{
  TDictionaryComboFrm frame;
  frame.SetEditable(true);
  frame.ResetDictionary(TTestLine::TypeNumber);
  ASSERT_NE(frame.List(), nullptr);
  EXPECT_TRUE(frame.SBAdd->isVisibleTo(&frame));
  EXPECT_FALSE(frame.SBEdit->isEnabled());
  int changes = 0;
  frame.OnChange = [&](TDictionaryComboFrm*, TDictionaryComboFrm* sender) {
    EXPECT_EQ(sender, &frame);
    ++changes;
  };

  for (const char* text : {"  Magazyn  ", "Sklep"}) {
    // The answer has to be set up before the click: the click opens the modal window and returns
    // only once that window is closed.
    WhenModal([&] {
      // The shared window must open empty for each new entry, also the second time, after
      // "Magazyn" was typed into it.
      EXPECT_EQ(Value.EValue->text(), QString());
      Value.EValue->setText(QString::fromUtf8(text));
      Value.BOK->click();
    });
    frame.SBAdd->click();
  }
  WhenModal([&] { Value.BCancel->click(); });
  frame.SBAdd->click();
  EXPECT_EQ(ItemTexts(*frame.CBDictionary), (QStringList{"Magazyn", "Sklep"}));
  // The first entry added becomes the chosen one; adding "Sklep" after it does not move the
  // choice.
  EXPECT_EQ(frame.GetText(), QStringLiteral("Magazyn"));
  ASSERT_EQ(frame.List()->GetCount(), 2);
  EXPECT_EQ(Names(*frame.List()), (QStringList{"Magazyn", "Sklep"}));
  EXPECT_TRUE(frame.List()->GetItem(0)->Inserted);

  PickItem(frame.CBDictionary, 1);
  // One call after two adds, a cancelled add and one pick: only the pick is reported, not the
  // adding.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(frame.SBEdit->isEnabled());
  WhenModal([&] {
    EXPECT_EQ(Value.EValue->text(), QStringLiteral("Sklep"));
    Value.EValue->setText(QStringLiteral("Sklep firmowy"));
    Value.BOK->click();
  });
  frame.SBEdit->click();
  EXPECT_EQ(frame.GetItemIndex(), 1);
  EXPECT_EQ(frame.GetText(), QStringLiteral("Sklep firmowy"));
  EXPECT_EQ(frame.CBDictionary->itemText(1), QStringLiteral("Sklep firmowy"));
  EXPECT_EQ(Names(*frame.List()), (QStringList{"Magazyn", "Sklep firmowy"}));

  // Deleting the chosen entry at index 0 moves the choice to the one that is left, instead of
  // leaving nothing chosen.
  PickItem(frame.CBDictionary, 0);
  frame.SBDelete->click();
  EXPECT_EQ(ItemTexts(*frame.CBDictionary), QStringList{"Sklep firmowy"});
  EXPECT_EQ(frame.GetText(), QStringLiteral("Sklep firmowy"));
  EXPECT_EQ(Names(*frame.List()), QStringList{"Sklep firmowy"}) << "a new object is dropped, not stored";

  frame.SaveEntries();
  // Two entries were added, but "Magazyn" was deleted before the save, so a single insert goes
  // out.
  EXPECT_EQ(Server.Log.filter(QStringLiteral("insert 61:")).size(), 1);
}

TEST_F(DictionaryComboFrmTest, AnAttachedListStaysTheCallersAndRefusesChanges)
{
  // Declared outside the inner block so that it outlives the frame; the count at the end shows
  // that the frame deleted none of its items.
  TTestLinesList lines(nullptr, 0, 0);
  AddLines(lines, {"Północ", "Południe"});
  // The lines' Ids serve as the keys of the entries, so they are set before the list is attached.
  lines.GetItem(0)->Id = 21;
  lines.GetItem(1)->Id = 22;
  {
    TDictionaryComboFrm frame;
    EXPECT_TRUE(frame.AttachList(&lines));
    EXPECT_EQ(ItemTexts(*frame.CBDictionary), (QStringList{"Północ", "Południe"}));
    frame.SelectByKey(22);
    EXPECT_EQ(frame.GetText(), QStringLiteral("Południe"));
    // On an attached list an add is refused with null and a delete is ignored without a sign, so
    // the count stays 2.
    EXPECT_EQ(frame.AddKeyedEntry(30, QStringLiteral("Zachód")), nullptr);
    frame.DeleteEntryByKey(21);
    EXPECT_EQ(frame.GetItemCount(), 2);
    frame.DetachList();
    EXPECT_EQ(frame.GetItemCount(), 0);
    EXPECT_EQ(frame.List(), nullptr);
  }
  EXPECT_EQ(lines.GetCount(), 2);
}

// The fake server returns all three rows whatever the category, so the row of category 5 has to be
// dropped after the answer arrives. In each row the columns are the Id, the category and the text.
class DictionaryMemoFrameTest : public testing::Test {
protected:
  void SetUp() override
  {
    InstallTestListFactory();
    // Saved texts of categories 3 and 5.
    AnswerRows(Server, {"171", "172", "173"},
               {{"1", "3", "Dziękujemy za terminową zapłatę."},
                {"2", "5", "Inna kategoria"},
                {"3", "3", "Towar odebrano osobiście."}});
  }

  static QStringList Texts(const TDictionaryMemoFrame& frame) { return ItemTexts(*frame.CBDictionary); }

  TFakeServer Server;
};

TEST_F(DictionaryMemoFrameTest, LoadsTheCategorysTextsAndInsertsThem)
{
  TDictionaryMemoFrame frame;
  EXPECT_FALSE(frame.SBRevert->isEnabled());
  frame.SetCategory(3);
  frame.LoadDictionary();
  EXPECT_EQ(Server.LastSelect.QueryId, 1u);
  EXPECT_EQ(Texts(frame), (QStringList{"Dziękujemy za terminową zapłatę.", "Towar odebrano osobiście."}));
  EXPECT_EQ(frame.CBDictionary->currentIndex(), 0);
  EXPECT_TRUE(frame.SBRevert->isEnabled());
  EXPECT_TRUE(frame.SBDelete->isEnabled());

  frame.SetText(QStringLiteral("  Uwaga  "));
  EXPECT_EQ(frame.MText->toPlainText(), QStringLiteral("Uwaga"));
  // Append puts the chosen text on a new line after what is there, while SBRevert below replaces
  // the whole remark with it.
  frame.SBAppend->click();
  EXPECT_EQ(frame.GetText(), QStringLiteral("Uwaga\nDziękujemy za terminową zapłatę."));
  PickItem(frame.CBDictionary, 1);
  frame.SBRevert->click();
  EXPECT_EQ(frame.GetText(), QStringLiteral("Towar odebrano osobiście."));
}

TEST_F(DictionaryMemoFrameTest, SavingTrimsAndSkipsBlanksAndExactDuplicates)
{
  TDictionaryMemoFrame frame;
  frame.SetCategory(3);
  frame.LoadDictionary();
  struct TCase {
    const char* Name;
    const char* Typed;
    bool Added;
  };
  // The rows run in order on one frame and build on each other: the second repeats what the first
  // saved. Starting from two loaded texts, the count goes 3, 3, 3, 4, 4.
  const TCase cases[] = {
    {"BlanksAroundAreDropped", "   Zapłacono gotówką.  \n", true},
    {"SameTextAfterTrimming", "Zapłacono gotówką.   ", false},
    {"ExistingSavedText", " Towar odebrano osobiście.", false},
    {"CaseCounts", "zapłacono gotówką.", true},
    {"OnlyBlanks", "   \n ", false},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    const int before = frame.CBDictionary->count();
    frame.MText->setPlainText(QString::fromUtf8(row.Typed));
    frame.SBSave->click();
    EXPECT_EQ(frame.CBDictionary->count(), before + (row.Added ? 1 : 0));
    if (row.Added) {
      // A new text goes to the end and becomes the chosen one, so its index equals the count
      // before it was added.
      EXPECT_EQ(frame.CBDictionary->currentIndex(), before);
      EXPECT_EQ(frame.CBDictionary->currentText(), QString::fromUtf8(row.Typed).trimmed());
    }
  }
  EXPECT_EQ(frame.Dictionary()->GetInsertedCount(), 2);
  frame.SaveDictionary();
  // Only the two new texts are sent; the stored ones stay as they are.
  EXPECT_EQ(Server.Log, (QStringList{"select 1", "request 4 11:0", "request 4 11:0"}));
  EXPECT_EQ(frame.Dictionary()->GetInsertedCount(), 0);
  // Indexes 0 and 1 are the loaded texts, so 2 is the first one added. It gets its Id on saving,
  // and that Id is the key it is looked up by in the store.
  const TDictionaryItem* saved = frame.Dictionary()->GetItemAt(2);
  ASSERT_NE(saved->Id, 0u);
  const TFakeServer::TValues& stored = Server.Store.at({11u, saved->Id});
  EXPECT_EQ(stored.at(173), QStringLiteral("Zapłacono gotówką."));
  EXPECT_EQ(stored.at(172), QStringLiteral("3"));
}

TEST_F(DictionaryMemoFrameTest, CancellingTheRemarksWindowRestoresTheSavedTexts)
{
  TRemarksWnd remarks;
  remarks.SetCategory(3);
  remarks.SetOwnerValue(77);
  remarks.LoadDictionary();
  TDictionaryMemoFrame& frame = *remarks.DictFrame;
  const QStringList opened = Texts(frame);
  // Leaving after changes asks first; Yes drops them.
  TestSupport::TScriptedMessageBoxes boxes;
  // One answer for each of the two ways of leaving without saving, Cancel and Escape; the third
  // round, closed with OK, must use none.
  boxes.Answers = {IDYES, IDYES};

  WhenModal([&] {
    frame.MText->setPlainText(QStringLiteral("Nowa uwaga"));
    frame.SBSave->click();
    // Saving has just made the new text the chosen one, so this delete removes it again and leaves
    // the stored texts untouched.
    frame.SBDelete->click();  // the one just saved
    PickItem(frame.CBDictionary, 0);
    frame.SBDelete->click();  // a stored one
    EXPECT_EQ(Texts(frame), QStringList{"Towar odebrano osobiście."});
    remarks.BCancel->click();
  });
  EXPECT_EQ(remarks.ShowModal(), mrCancel);
  EXPECT_EQ(Texts(frame), opened);
  EXPECT_EQ(frame.Dictionary()->GetDeletedCount(), 0);
  EXPECT_EQ(frame.Dictionary()->GetInsertedCount(), 0);

  WhenModal([&] {
    frame.SBDelete->click();
    QTest::keyClick(&remarks, Qt::Key_Escape);
  });
  EXPECT_EQ(remarks.ShowModal(), mrCancel);
  EXPECT_EQ(Texts(frame), opened) << "Escape takes changes back as Cancel does";
  EXPECT_EQ(boxes.Calls.size(), 2u);

  WhenModal([&] {
    remarks.SetText(QStringLiteral("  Do zapłaty w terminie.  "));
    frame.SBSave->click();
    PickItem(frame.CBDictionary, 0);
    frame.SBDelete->click();
    remarks.BOK->click();
  });
  EXPECT_EQ(remarks.ShowModal(), mrOk);
  EXPECT_EQ(boxes.Calls.size(), 2u) << "OK asks nothing";
  EXPECT_EQ(remarks.GetText(), QStringLiteral("Do zapłaty w terminie."));
  EXPECT_EQ(remarks.GetOwnerValue(), 77);
  remarks.SaveDictionary();
  // The deletion of the stored text 1 goes out before the new text, which still has Id 0. There is
  // only one select, so both cancelled rounds restored the list without asking the server again,
  // and nothing they did was sent.
  EXPECT_EQ(Server.Log, (QStringList{"select 1", "request 8 11:1", "request 4 11:0"}));
  EXPECT_EQ(Texts(frame), (QStringList{"Towar odebrano osobiście.", "Do zapłaty w terminie."}));
}

// A saved text added or deleted is a change of the remarks window even with
// the remark as it was; a saved text merely chosen in the list is none.
TEST_F(DictionaryMemoFrameTest, ASavedTextAddedIsAChangeOfTheRemarksWindowAndOneChosenIsNone)
{
  TRemarksWnd remarks;
  remarks.SetCategory(3);
  remarks.LoadDictionary();
  remarks.SetText(QStringLiteral("Płatne przelewem."));
  TDictionaryMemoFrame& frame = *remarks.DictFrame;
  TestSupport::TScriptedMessageBoxes boxes;

  WhenModal([&] {
    PickItem(frame.CBDictionary, 1);
    QTest::keyClick(&remarks, Qt::Key_Escape);
  });
  EXPECT_EQ(remarks.ShowModal(), mrCancel);
  EXPECT_TRUE(boxes.Calls.empty());

  // Both answers are used within one ShowModal: after No the window stays open, and the second
  // Escape, answered Yes, closes it.
  boxes.Answers = {IDNO, IDYES};
  WhenModal([&] {
    frame.SBSave->click();
    QTest::keyClick(&remarks, Qt::Key_Escape);
    EXPECT_TRUE(remarks.isVisible()) << "No keeps the window";
    EXPECT_TRUE(Texts(frame).contains(QStringLiteral("Płatne przelewem.")));
    QTest::keyClick(&remarks, Qt::Key_Escape);
  });
  EXPECT_EQ(remarks.ShowModal(), mrCancel);
  ASSERT_EQ(boxes.Calls.size(), 2u);
  // The second button, No, is the default, so a stray Return keeps the window and its changes.
  EXPECT_EQ(boxes.Calls[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  EXPECT_FALSE(Texts(frame).contains(QStringLiteral("Płatne przelewem."))) << "Yes takes the saved text back";
}

TEST(RemarksWndTest, TheBuiltInTextsNameItsComponents)
{
  WindowTest::TBuiltinTexts texts;
  TRemarksWnd remarks;
  WindowTest::ExpectKeysNameComponents(remarks, "REMARKSWND");
  ASSERT_TRUE(texts.Translate(&remarks));
  EXPECT_EQ(remarks.windowTitle(), QStringLiteral("Uwagi"));
  EXPECT_EQ(remarks.LSaved->text(), QStringLiteral("Zapisane:"));
  EXPECT_EQ(remarks.DictFrame->SBDelete->toolTip(), QStringLiteral("Usuń"));
  // The remark is set and the window shown after translating, because the checks for cut text and
  // size depend on the captions actually displayed.
  remarks.SetText(QStringLiteral("Płatne przelewem w ciągu 14 dni."));
  WindowKit::ShowForTest(remarks);
  WindowKit::ExpectNoCutText(remarks);
  WindowKit::ExpectFitsSmallScreen(remarks);
  WindowKit::SaveScreenshot(remarks);
}

} // namespace
