// Numbering of the receipts: the number field's proposal in each numbering
// mode, its colours, and the numbering-templates window with its road from
// the documents settings page.
#include "gui/ledger/SeqNoFrame.h"
#include "gui/ledger/SeqNoTemplatesWnd.h"

#include "app/SettingsPages.h"
#include "app/ShellHooks.h"
#include "tests/gui/ledger/ReceiptTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Zkdataspace::TInternalReceipt;

using ReceiptTest::March15;
// The tests tell the field's states apart by colour alone: grey for the reminder of mode 1, navy
// for a proposed or typed number and for the empty field of mode 0.
const QColor Navy(0, 0, 0x80);
const QColor Grey(0x80, 0x80, 0x80);

// The receipt fixture is a base class, so its fresh settings, texts and company are ready before
// Frame is built and outlive it.
class SeqNoFrameTest : public testing::Test, protected ReceiptTest::TReceiptFixture {
protected:
  QColor TextColour() const { return Frame.ESerialNo->palette().color(QPalette::Text); }
  // The receipt is only filled, not stored: it has a kind and a date but no number, so the frame
  // has to propose one. A test that needs it stored calls Insert itself.
  std::unique_ptr<TInternalReceipt> NewReceipt(std::uint32_t kind)
  {
    auto receipt = std::make_unique<TInternalReceipt>();
    receipt->DocumentData->DocumentType = kind;
    receipt->DocumentData->IssueDate = March15;
    return receipt;
  }
  TSeqNoFrame Frame;
};

// One row of the proposal test. Padding is the least number of digits of the counter: with 3, the
// 8 is written 008, and with 0 it stays 8.
struct TProposalCase {
  const char* Name;
  quint32 Mode;
  quint32 Padding;
  QString Expected;
  bool Grey;
};

TEST_F(SeqNoFrameTest, ProposesANumberByTheNumberingMode)
{
  // Kinds 1 and 2 both number with DW/, and the highest counter is stored under kind 2. A proposal
  // of 8 for kind 1 therefore shows that the counter is shared; kind 1 alone would give 2.
  AddInternal(1, QStringLiteral("DW/1/03/2019"), March15, QStringLiteral("Czynsz"));
  AddInternal(2, QStringLiteral("DW/7/03/2019"), March15, QStringLiteral("Sprzedaż złomu"));
  // Not the template's form: no counter of its own.
  AddInternal(1, QStringLiteral("DW/55a/03/2019"), March15, QStringLiteral("Woda"));
  // Mode 1 repeats the last number of the kind as it stands, even one that does not fit the
  // template. Mode 2 passes over DW/55a/03/2019 and counts on from 7 to 8.
  const TProposalCase cases[] = {
      {"UserNumbers", 0, 0, QString(), false},
      {"LastNumberOfTheKindAsReminder", 1, 0, QStringLiteral("DW/55a/03/2019"), true},
      {"NextOfTheSharedTemplateCounter", 2, 0, QStringLiteral("DW/8/03/2019"), false},
      {"PaddedCounter", 2, 3, QStringLiteral("DW/008/03/2019"), false},
  };
  for (const TProposalCase& row : cases) {
    SCOPED_TRACE(row.Name);
    // Each row sets both the mode and the padding, so nothing is carried over from the row before,
    // though all rows share one frame and one settings object.
    Settings()->SetSeqNoMode(row.Mode);
    Settings()->SeqNoTemplates().FindByType(1)->SetPadding(row.Padding);
    Frame.ShowSeqNo(*NewReceipt(1), 0);
    EXPECT_EQ(Frame.GetSeqNo(), row.Expected);
    EXPECT_EQ(TextColour(), row.Grey ? Grey : Navy);
  }
}

TEST_F(SeqNoFrameTest, ReminderIsEmptyWithoutAStoredNumberAndTypingTurnsItNavy)
{
  // Only kind 1 gets a stored number. Mode 1 looks at the receipt's own kind, so kind 2 has
  // nothing to recall, although the two share a counter in mode 2.
  AddInternal(1, QStringLiteral("DW/1/03/2019"), March15, QStringLiteral("Czynsz"));
  Settings()->SetSeqNoMode(1);
  Frame.ShowSeqNo(*NewReceipt(2), 0);
  EXPECT_TRUE(Frame.GetSeqNo().isEmpty());

  Frame.ShowSeqNo(*NewReceipt(1), 0);
  EXPECT_EQ(TextColour(), Grey);
  // The key goes in after the reminder's last character, so 2019 becomes 20192. The reminder is
  // kept as the start of the typed number, not replaced by it.
  QTest::keyClicks(Frame.ESerialNo, QStringLiteral("2"));
  EXPECT_EQ(Frame.GetSeqNo(), QStringLiteral("DW/1/03/20192"));
  EXPECT_EQ(TextColour(), Navy);
}

TEST_F(SeqNoFrameTest, StoredReceiptShowsItsOwnNumberOnlyUnderItsOwnKind)
{
  // In mode 2 a proposal would begin with DW/, so a field showing WŁASNY/1 can only have taken it
  // from the receipt.
  Settings()->SetSeqNoMode(2);
  auto receipt = NewReceipt(1);
  receipt->DocumentData->SeqNo = QStringLiteral("WŁASNY/1");
  receipt->Insert(nullptr, nullptr);
  Frame.ShowSeqNo(*receipt, 0);
  EXPECT_EQ(Frame.GetSeqNo(), QStringLiteral("WŁASNY/1"));
  Frame.ShowSeqNo(*receipt, 1);
  EXPECT_EQ(Frame.GetSeqNo(), QStringLiteral("WŁASNY/1"));
  // The kind changes in memory only. The number belonged to kind 1, so the frame proposes one for
  // kind 3 instead: its prefix KZM/, counter 1 as none is stored yet, and the month and year of
  // the issue date.
  receipt->DocumentData->DocumentType = 3u;
  Frame.ShowSeqNo(*receipt, 1);
  EXPECT_EQ(Frame.GetSeqNo(), QStringLiteral("KZM/1/03/2019"));
}

// The window edits a list of its own, loaded here from the settings. Tests change it through the
// controls and read it back with Stored(), while the settings stay as they were.
class SeqNoTemplatesTest : public testing::Test, protected ReceiptTest::TReceiptFixture {
protected:
  SeqNoTemplatesTest()
  {
    Texts.Translate(&Window);
    Window.LoadTemplates(Settings()->SeqNoTemplates());
  }
  void SelectKind(int index)
  {
    Window.CBDocumentType->setCurrentIndex(index);
    // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the signal is
    // sent by hand to make the window switch templates.
    emit Window.CBDocumentType->activated(index);
  }
  void Show()
  {
    // The queued action leaves the window alone, so that the test itself works the controls
    // afterwards.
    Runs.Actions.push_back([](TBaseForm&) {});
    WindowKit::ShowForTest(Window);
  }
  // The window's list as the settings page would store it.
  const TSeqNoTemplates& Stored()
  {
    // Every call writes into the same FStored, so a reference kept from an earlier call shows the
    // later state.
    Window.StoreTemplates(FStored);
    return FStored;
  }
  TSeqNoTemplates FStored;
  TSeqNoTemplatesWnd Window;
};

TEST_F(SeqNoTemplatesTest, ShowsTheFirstKindWithTodaysExample)
{
  // The stored counter 4 makes the example's 5. Prefix DW/, counter 5 and suffix /#MM#/#RRRR# then
  // give DW/5/10/2019.
  AddInternal(1, QStringLiteral("DW/4/10/2019"), EncodeDate(2019, 10, 1), QStringLiteral("Czynsz"));
  Show();
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Szablony autonumeracji dokumentów"));
  EXPECT_EQ(Window.CBDocumentType->currentText(), QStringLiteral("dowód wewnętrzny - zakup"));
  EXPECT_EQ(Window.EPrefix->text(), QStringLiteral("DW/"));
  EXPECT_EQ(Window.ESuffix->text(), QStringLiteral("/#MM#/#RRRR#"));
  EXPECT_FALSE(Window.CBLPadding->isChecked());
  EXPECT_FALSE(Window.ELPadding->isEnabled());
  EXPECT_EQ(Window.EExample->text(), QStringLiteral("DW/5/10/2019"));
  EXPECT_EQ(Window.LFixedRemark->text(), QStringLiteral("#D#, #DD#, #M#, #MM#, #RR# lub #RRRR#"));

  WindowKit::SaveScreenshot(Window);
  WindowKit::ExpectNoCutText(Window);
  WindowKit::ExpectFitsSmallScreen(Window);
  WindowTest::ExpectKeysNameComponents(Window, "SEQNOTEMPLATESWND");
}

TEST_F(SeqNoTemplatesTest, PaddingFollowsItsBoxAndNeverGoesBelowZero)
{
  Show();
  Window.CBLPadding->click();
  EXPECT_TRUE(Window.ELPadding->isEnabled());
  // No receipt is stored in this test, so the counter starts at 1 and three digits make it 001.
  Window.UDLPadding->setValue(3);
  EXPECT_EQ(Window.SelectedTemplate()->Padding(), 3u);
  EXPECT_EQ(Window.EExample->text(), QStringLiteral("DW/001/10/2019"));
  Window.UDLPadding->setValue(-1);
  EXPECT_EQ(Window.UDLPadding->value(), 0);

  // The padding is raised from 0 again first; otherwise the 0 expected after the box is cleared
  // would prove nothing.
  Window.UDLPadding->setValue(2);
  Window.CBLPadding->click();
  EXPECT_EQ(Window.SelectedTemplate()->Padding(), 0u);
  EXPECT_FALSE(Window.ELPadding->isEnabled());
}

TEST_F(SeqNoTemplatesTest, CancelRestoresEveryEditedTemplateAndOkKeepsThemUntilStored)
{
  // Index 0 is kind 1 and index 2 is kind 3. Switching between them checks that an edit survives
  // when its template is no longer the one shown.
  const auto editTwo = [this] {
    Show();
    SelectKind(0);
    Window.EPrefix->setText(QStringLiteral("ZAK/"));
    SelectKind(2);
    EXPECT_EQ(Window.EPrefix->text(), QStringLiteral("KZM/"));
    Window.ESuffix->setText(QStringLiteral("/#RR#"));
  };
  editTwo();
  // Leaving is asked about (both kinds were changed); Tak drops the changes.
  Boxes.Answers = {IDYES};
  Window.BCancel->click();
  // Two changed templates still bring one question, not one for each.
  EXPECT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_FALSE(Window.isVisible());
  EXPECT_EQ(Stored().FindByType(1)->Prefix(), QStringLiteral("DW/"));
  EXPECT_EQ(Stored().FindByType(3)->Suffix(), QStringLiteral("/#MM#/#RRRR#"));

  // The second round starts from the restored templates; the KZM/ check inside editTwo would fail
  // if the list were mixed up.
  editTwo();
  Window.BOK->click();
  EXPECT_EQ(Window.result(), mrOk);
  EXPECT_EQ(Stored().FindByType(1)->Prefix(), QStringLiteral("ZAK/"));
  EXPECT_EQ(Stored().FindByType(3)->Suffix(), QStringLiteral("/#RR#"));
  // The settings change only when the page stores the window's list.
  EXPECT_EQ(Settings()->SeqNoTemplates().FindByType(1)->Prefix(), QStringLiteral("DW/"));
}

// This test has no fixture, so it renews the settings itself at both ends; otherwise the prefix N/
// would reach later tests.
TEST(SeqNoTemplatesEditingTest, DocumentsPageLoadsShowsAndStoresThroughTheInstalledWindow)
{
  RecreateSettings();
  std::vector<QString> calls;
  TShellHooks& hooks = ShellHooks();
  // The hooks are shared by the whole program and these lambdas hold references to the local
  // calls, so they must be cleared before the test returns.
  hooks.LoadSeqNoTemplates = [&](const TSeqNoTemplates&) { calls.push_back(QStringLiteral("load")); };
  hooks.ShowSeqNoTemplates = [&] {
    calls.push_back(QStringLiteral("show"));
    return true;
  };
  // The prefix is written into the list the page hands over. Finding it in the settings later
  // shows that the page passes that list on.
  hooks.StoreSeqNoTemplates = [&](TSeqNoTemplates& templates) {
    calls.push_back(QStringLiteral("store"));
    templates.FindByType(1)->SetPrefix(QStringLiteral("N/"));
  };
  Settings()->SetSeqNoMode(2);
  TSettingsPageDocuments page;
  page.LoadSettings();
  page.BSerialNoTemplates->click();
  page.SaveSettings();
  hooks.LoadSeqNoTemplates = nullptr;
  hooks.ShowSeqNoTemplates = nullptr;
  hooks.StoreSeqNoTemplates = nullptr;
  EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("load"), QStringLiteral("show"), QStringLiteral("store")}));
  EXPECT_EQ(Settings()->SeqNoTemplates().FindByType(1)->Prefix(), QStringLiteral("N/"));
  RecreateSettings();
}

}  // namespace
