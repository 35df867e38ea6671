// The framework's dialogs that take typing ask before Escape, Anuluj or the
// close box drop it, the same way as every editor: the value window, the
// save-file window, the remarks window and the multilingual dictionary
// entry window; and the rule every such dialog shares, over a bare window.
#include "tests/support/DiscardWalk.h"

#include "datacore/BasicObjectList.h"
#include "datacore/TypedProperties.h"
#include "gui/framework/dialogs/RemarksWnd.h"
#include "gui/framework/dialogs/SaveFileWnd.h"
#include "gui/framework/dialogs/ValueWnd.h"
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/items/MultiLingualDictionaryEditFrame.h"
#include "gui/framework/items/MultiLingualDictionaryEditWnd.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ModalRuns.h"

#include <QDir>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTemporaryDir>

#include <vector>

namespace {

using DiscardWalk::TDialogCase;

class TEntry : public TBasicDataObject {
public:
  TEntry() : TBasicDataObject(70, nullptr, 0, false), Default(this, QStringLiteral("Gotówka"), 701) {}
  TVarcharProperty Default;
};

class FrameworkDiscardTest : public testing::Test {
protected:
  FrameworkDiscardTest()
  {
    for (TBaseForm* window : std::initializer_list<TBaseForm*>{&Value, &Save, &Remarks, &Dictionary})
      Texts.Translate(window);
  }
  ~FrameworkDiscardTest() override
  {
    for (TBaseForm* window : std::initializer_list<TBaseForm*>{&Value, &Save, &Remarks, &Dictionary}) window->hide();
  }

  static TBaseForm& Show(TBaseForm& window)
  {
    WindowKit::ShowForTest(window);
    return window;
  }
  // As an export shows it: with the path it proposes.
  TBaseForm& ShowSave()
  {
    Save.SetFileName(QDir(Folder.path()).filePath(QStringLiteral("marzec.html")));
    return Show(Save);
  }
  TSmartListItem* DefaultRow() const
  {
    return Dictionary.MultiLingualDictionaryEditFrame->ListView()->Items()->Items(0);
  }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TScriptedMessageBoxes Boxes;
  QTemporaryDir Folder;
  TValueWnd Value;
  TSaveFileWnd Save;
  TRemarksWnd Remarks;
  TMultiLingualDictionaryEditWnd Dictionary;
  TEntry Entry;
};

TEST_F(FrameworkDiscardTest, TypingIsDroppedOnlyAfterTheQuestion)
{
  const std::vector<TDialogCase> windows = {
      {"ValueWnd",
       [this]() -> TBaseForm& {
         Value.SetValue(QStringLiteral("Kasa fiskalna"));
         return Show(Value);
       },
       "EValue", nullptr, "BCancel", "BOK"},
      {"SaveFileWnd", [this]() -> TBaseForm& { return ShowSave(); }, "EPath", nullptr, "BCancel", "BSave"},
      {"SaveFileWnd-open", [this]() -> TBaseForm& { return ShowSave(); }, "CBOpen"},
      {"RemarksWnd",
       [this]() -> TBaseForm& {
         Remarks.SetText(QStringLiteral("Do zapłaty w terminie."));
         return Show(Remarks);
       },
       "MText", nullptr, "BCancel", "BOK"},
      {"MultiLingualDictionaryEditWnd",
       [this]() -> TBaseForm& {
         Dictionary.FEntry = &Entry;
         Dictionary.LoadEntry();
         return Show(Dictionary);
       },
       "MultiLingualDictionaryEditFrame", nullptr, "BCancel", "BOK",
       [this](TBaseForm&) { DefaultRow()->Cells(1)->SetEditorText(QStringLiteral("Karta")); },
       [this](TBaseForm&) { return DefaultRow()->Values(1).AsString(); }},
  };
  DiscardWalk::ExpectAsksBeforeDropping(Boxes, windows);
  // The entry took the text only when confirmed.
  EXPECT_EQ(Entry.Default.AsString(), QStringLiteral("Gotówka"));
}

// A window base with a close query of its own (as the VAT-7 window's, which
// drops the object's changes): it records the queries and the results the
// window closed with.
class TQueryingForm : public TBaseForm {
public:
  using TBaseForm::TBaseForm;
  int Queries = 0;

protected:
  void FormCloseQuery(bool& canClose) override { ++Queries; }
};

class TAskingForm : public TAsksBeforeDropping<TQueryingForm> {
public:
  explicit TAskingForm(QWidget* parent = nullptr) : TAsksBeforeDropping(parent) { InitForm(); }
  QLineEdit* EText = MakeComponent<QLineEdit>(this, "EText");
  // What FormShow puts into the field at an opening (none: it fills nothing).
  QString Proposed;
  int DropsAgreed = 0;

protected:
  void FormShow() override
  {
    if (!Proposed.isEmpty() && !ShownAgain()) EText->setText(Proposed);
  }
  void FormClose(TCloseAction& action) override { ClosedWithOk.push_back(ClosingWithOk()); }
  void AfterDropAgreed() override { ++DropsAgreed; }

public:
  std::vector<bool> ClosedWithOk;
};

// Only OK keeps what was typed, so every other result asks; No comes before
// the base's close query, which runs only once leaving is agreed, and the
// window knows the result it closes with while it closes.
TEST(AsksBeforeDropping, EveryResultButOKAsksBeforeTheBasesCloseQuery)
{
  TestSupport::TScriptedMessageBoxes boxes;
  struct TResultCase { const char* Name; int Result; bool Asks; };
  const TResultCase cases[] = {
      {"OK", mrOk, false}, {"Cancel", mrCancel, true}, {"No", mrNo, true}, {"Abort", mrAbort, true}};
  for (const TResultCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TAskingForm window;
    WindowKit::ShowForTest(window);
    window.EText->setText(QStringLiteral("zmiana"));
    boxes.Calls.clear();
    boxes.Answers = {IDNO};
    window.done(c.Result);
    EXPECT_EQ(boxes.Calls.size(), c.Asks ? 1u : 0u);
    if (c.Asks) {
      EXPECT_TRUE(window.isVisible());
      EXPECT_EQ(window.Queries, 0);
      EXPECT_TRUE(window.ClosedWithOk.empty());
      EXPECT_EQ(window.DropsAgreed, 0);
      boxes.Answers = {IDYES};
      window.done(c.Result);
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Queries, 1);
    EXPECT_EQ(window.ClosedWithOk, std::vector<bool>{c.Result == mrOk});
    EXPECT_EQ(window.DropsAgreed, c.Asks ? 1 : 0);
    EXPECT_EQ(window.result(), c.Result);

    // Shown again, what it shows is the start: no question.
    boxes.Calls.clear();
    WindowKit::ShowForTest(window);
    window.done(c.Result);
    EXPECT_TRUE(boxes.Calls.empty());
    EXPECT_FALSE(window.isVisible());
  }
}

// A road shows its dialog until its OK is accepted: each refusal shows it
// again in the same opening, with every field as the user left it (FormShow
// fills nothing then) and the start of the opening, so what was typed before
// the refusal still asks. Cancel ends the road; the next opening takes a new
// start and fills the fields anew.
TEST(AsksBeforeDropping, ShownUntilAcceptedKeepsWhatWasTypedAndTheOpeningsStart)
{
  TestSupport::TScriptedMessageBoxes boxes;
  TestSupport::TScriptedModalRuns runs;
  TAskingForm window;
  window.Proposed = QStringLiteral("propozycja");
  QStringList shown;
  const auto typeAndConfirm = [&shown, &window](const char* text) {
    return [&shown, &window, text](TBaseForm&) {
      shown << window.EText->text();
      window.EText->setText(QString::fromLatin1(text));
      window.done(mrOk);
    };
  };
  runs.Actions = {typeAndConfirm("pierwsza"), typeAndConfirm("druga"), [&](TBaseForm&) {
                    shown << window.EText->text();
                    // Escape asks: No keeps it; the third showing is accepted.
                    boxes.Answers = {IDNO};
                    QTest::keyClick(window.EText, Qt::Key_Escape);
                    EXPECT_TRUE(window.isVisible());
                    window.done(mrOk);
                  }};
  int refusals = 2;
  EXPECT_TRUE(ShowUntilAccepted(window, [&refusals] { return refusals-- == 0; }));
  EXPECT_EQ(shown, (QStringList{QStringLiteral("propozycja"), QStringLiteral("pierwsza"), QStringLiteral("druga")}));
  EXPECT_EQ(runs.Calls.size(), 3u);
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Na pewno odrzucić zmiany?"));

  // Refused once, then Escape: the typing asks, Yes ends the road without
  // asking `accepted` again.
  boxes.Calls.clear();
  shown.clear();
  int asked = 0;
  runs.Actions = {typeAndConfirm("trzecia"), [&](TBaseForm&) {
                    shown << window.EText->text();
                    boxes.Answers = {IDYES};
                    QTest::keyClick(window.EText, Qt::Key_Escape);
                  }};
  EXPECT_FALSE(ShowUntilAccepted(window, [&asked] { return ++asked > 1; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("propozycja"), QStringLiteral("trzecia")}));
  EXPECT_EQ(boxes.Calls.size(), 1u);
  EXPECT_FALSE(window.isVisible());

  // Outside a road every showing is an opening of its own.
  boxes.Calls.clear();
  window.EText->setText(QStringLiteral("inna"));
  WindowKit::ShowForTest(window);
  EXPECT_EQ(window.EText->text(), QStringLiteral("propozycja"));
  window.done(mrCancel);
  EXPECT_TRUE(boxes.Calls.empty());
}

}  // namespace
