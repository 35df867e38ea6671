// The two receipt editors: what they refuse, what they store (the booked
// mark, the kind-dependent fields), the duplicate-number question, printing
// that stores first, and the shell's calls that open a new receipt.
#include "gui/ledger/CostUpdateReceiptWnd.h"
#include "gui/ledger/InternalReceiptWnd.h"

#include "app/ReceiptCalls.h"
#include "app/ShellHooks.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/ledger/ReceiptTypeFrames.h"
#include "gui/ledger/SeqNoFrame.h"
#include "tests/gui/ledger/ReceiptTestSupport.h"
#include "tests/support/DiscardWalk.h"
#include "tests/support/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

using Zkdataspace::TCostUpdateReceipt;
using Zkdataspace::TInternalReceipt;
using ReceiptTest::BookedMark;

using ReceiptTest::March15;

// Printing that only records what it was given.
class TRecordingReceiptPrinting : public TDocumentPrinting {
public:
  // Keeps a reference to the caller's list, which must outlive this object. The list stays
  // readable after ownership of the printing has passed to SetDocumentPrinting.
  explicit TRecordingReceiptPrinting(QStringList& printed) : FPrinted(printed) {}
  bool IsAvailable() const override { return true; }
  bool CanWritePdf() const override { return false; }
  bool PrintDocument(const QStringList& markup, bool, int, int, TBaseForm*) override
  {
    FPrinted += markup;
    return true;
  }
  int PreviewDocument(const QStringList&, bool, TBaseForm*, bool, TBaseForm*) override { return mrOk; }
  void PrinterSetup(TBaseForm*) override { ++Setups; }
  bool SaveDocumentToPDF(const QStringList&, const QString&, TPDFParams&, bool) override { return false; }
  void InitPDFParamsFromPrinter(TPDFParams&) override {}
  void SignPDF(const TPDFSignatureParams&) override {}
  bool AskSignature(TBaseForm*, TSignatureChoice&) override { return false; }
  bool AskCertificatePassword(TBaseForm*, QString&) override { return false; }
  void OpenFile(const QString&) override {}

  int Setups = 0;

private:
  QStringList& FPrinted;
};

// Shared ground of both editors' tests. The fixture is a base class and the window a member, so
// the fixture's services are there before the window is built and are still there while it is
// destroyed.
template <class TWnd>
class EditorTest : public testing::Test, protected ReceiptTest::TReceiptFixture {
protected:
  EditorTest() { Texts.Translate(&Window); }
  // Shows the receipt in the editor as a caller's new or stored object.
  void Edit(Zkdataspace::TBasicDocument& receipt)
  {
    // The window keeps the address of the receipt, so the receipt must live as long as the window
    // is in use. Object and id are set before the mode and the showing, so the window comes up
    // with its receipt; a test may call Edit again to reopen the same window.
    Window.FExternalObject = &receipt;
    Window.FObjectId = receipt.Id;
    Window.SetMode(3);
    WindowKit::ShowForTest(Window);
  }
  void SelectKindAt(int index)
  {
    QComboBox* list = Window.TypeFrame->List;
    // Setting the index alone doesn't emit activated, which Qt keeps for a choice by the user, so
    // the signal is sent as well to make this count as one.
    list->setCurrentIndex(index);
    emit list->activated(index);
  }
  // Save as the user does: the close query stores, the window stays open on
  // a refusal.
  bool Save()
  {
    Window.BSave->click();
    // Both conditions are needed: a refused save leaves the window visible, and a window closed by
    // cancelling is hidden too but without mrOk.
    return Window.isHidden() && Window.result() == mrOk;
  }
  TWnd Window;
};

using InternalEditorTest = EditorTest<TInternalReceiptWnd>;
using CostUpdateEditorTest = EditorTest<TCostUpdateReceiptWnd>;

TEST_F(InternalEditorTest, RefusesAReceiptWithoutNumberOrTitle)
{
  TInternalReceipt receipt;
  receipt.DocumentData->DocumentType = 1u;
  Edit(receipt);
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Dowód wewnętrzny"));
  EXPECT_EQ(Window.TypeFrame->List->currentText(), QStringLiteral("zakup"));
  WindowKit::SaveScreenshot(Window);
  WindowKit::ExpectNoCutText(Window);
  WindowKit::ExpectFitsSmallScreen(Window);
  WindowTest::ExpectKeysNameComponents(Window, "INTERNALRECEIPTWND");

  // The title is filled first, so the first refusal can only be about the missing number. The
  // second save then has a number but a title of blanks, which counts as no title.
  Window.ETitle->setText(QStringLiteral("Czynsz za marzec"));
  EXPECT_FALSE(Save());
  Window.SeqNoFrame->ESerialNo->setText(QStringLiteral("DW/1"));
  Window.ETitle->setText(QStringLiteral("   "));
  EXPECT_FALSE(Save());
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Nie można zapisać dokumentu bez numeru kolejnego."));
  EXPECT_EQ(Boxes.Calls[1].Text, QStringLiteral("Należy podać tytuł operacji."));
  // Neither refused save may leave a receipt behind in the store.
  EXPECT_EQ(Count(Zkdataspace::ZkType::InternalReceipt), 0);
}

TEST_F(InternalEditorTest, StoresTheFieldsAndTheBookedMarkAsAllBitsOrZero)
{
  // A mark the program never writes still counts as booked.
  const std::uint32_t id = AddInternal(2, QStringLiteral("DW/3"), March15, QStringLiteral("Złom"), 7u);
  auto receipt = Read<TInternalReceipt>(id);
  Edit(*receipt);
  EXPECT_TRUE(Window.CBBooked->isChecked());
  EXPECT_EQ(Window.TypeFrame->List->currentText(), QStringLiteral("sprzedaż"));
  Window.MRemarks->setPlainText(QStringLiteral("gotówka"));
  // An amount that is no amount stores nothing and names the field.
  Window.EAmount->setText(QStringLiteral("1e3"));
  EXPECT_FALSE(Save());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("„Kwota”"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Company.Saves, 0);
  EXPECT_TRUE(Read<TInternalReceipt>(id)->DocumentData->Remarks.AsString().isEmpty());
  Window.EAmount->setText(QStringLiteral("1234.50"));
  ASSERT_TRUE(Save());
  auto stored = Read<TInternalReceipt>(id);
  EXPECT_EQ(static_cast<std::uint32_t>(stored->DocumentData->BookItem), BookedMark);
  // Raw currency counts ten-thousandths: 1234.50 times 10000 is 12345000.
  EXPECT_EQ(static_cast<Currency>(stored->ReceiptData->Amount), Currency::FromRaw(12345000));
  EXPECT_EQ(stored->DocumentData->Remarks.AsString(), QStringLiteral("gotówka"));
  EXPECT_EQ(Company.Saves, 1);

  // The second round starts from the receipt just stored, whose box is ticked, so one click
  // unticks it and the mark goes back to 0.
  Edit(*stored);
  Window.CBBooked->click();
  ASSERT_TRUE(Save());
  EXPECT_EQ(static_cast<std::uint32_t>(Read<TInternalReceipt>(id)->DocumentData->BookItem), 0u);
}

// Leaving unchanged asks nothing; leaving with a change asks once, No keeps
// the window and what was typed, Yes drops it.
TEST_F(InternalEditorTest, LeavingWithAChangeAsksBeforeDroppingIt)
{
  const std::uint32_t id = AddInternal(1, QStringLiteral("DW/4"), March15, QStringLiteral("Czynsz"));
  auto receipt = Read<TInternalReceipt>(id);
  Edit(*receipt);
  // Opening the receipt fills the controls, and that alone must not count as a change, or this
  // Escape would raise the question.
  QTest::keyClick(&Window, Qt::Key_Escape);
  EXPECT_TRUE(Window.isHidden());
  EXPECT_TRUE(Boxes.Calls.empty());

  Edit(*receipt);
  Window.ETitle->setText(QStringLiteral("Czynsz za kwiecień"));
  // The first answer is given to Escape and the second to the cancel button, so both ways out are
  // seen to ask. After No the typed title is still in its field.
  Boxes.Answers = {IDNO};
  QTest::keyClick(&Window, Qt::Key_Escape);
  EXPECT_FALSE(Window.isHidden());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
  EXPECT_EQ(Window.ETitle->text(), QStringLiteral("Czynsz za kwiecień"));
  Boxes.Answers = {IDYES};
  Window.BCancel->click();
  EXPECT_TRUE(Window.isHidden());
  EXPECT_EQ(Boxes.Calls.size(), 2u);
  // Read back from the store, because the dropped title must not have got there; it still says
  // what AddInternal wrote.
  EXPECT_EQ(Read<TInternalReceipt>(id)->ReceiptData->Title.AsString(), QStringLiteral("Czynsz"));
}

TEST_F(InternalEditorTest, SwitchingTheKindProposesItsNumberAndSwitchingBackRestoresTheOwn)
{
  // Mode 2 is the one in which this test gets numbers of the form DW/1/03/2019, with the month and
  // year of the issue date.
  Settings()->SetSeqNoMode(2);
  const std::uint32_t id = AddInternal(1, QStringLiteral("WŁASNY/9"), March15, QStringLiteral("Czynsz"));
  // The other receipt already has number 4 for the same month, but under KZM. The DW proposal must
  // still be 1, so the two kinds of document are numbered apart.
  AddCostUpdate(5, QStringLiteral("KZM/4/03/2019"), March15, QStringLiteral("FV 1"));
  auto receipt = Read<TInternalReceipt>(id);
  Edit(*receipt);
  SelectKindAt(1);
  EXPECT_EQ(Window.SeqNoFrame->GetSeqNo(), QStringLiteral("DW/1/03/2019"));
  // Back at the kind it was stored with, the receipt gets its own number again, not a new
  // proposal, though WŁASNY/9 doesn't fit the template.
  SelectKindAt(0);
  EXPECT_EQ(Window.SeqNoFrame->GetSeqNo(), QStringLiteral("WŁASNY/9"));

  // A new receipt has no number of its own, so the proposal is already in the field on opening,
  // without a switch of kind.
  TInternalReceipt fresh;
  fresh.DocumentData->DocumentType = 2u;
  fresh.DocumentData->IssueDate = March15;
  Edit(fresh);
  EXPECT_EQ(Window.SeqNoFrame->GetSeqNo(), QStringLiteral("DW/1/03/2019"));
}

// A number the user typed stays when the issue date or the kind changes, in
// every numbering mode; a number the frame proposed follows them.
TEST_F(InternalEditorTest, TypedNumberStaysWhenTheDateOrTheKindChanges)
{
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    Settings()->SetSeqNoMode(mode);
    TInternalReceipt receipt;
    receipt.DocumentData->DocumentType = 1u;
    receipt.DocumentData->IssueDate = March15;
    Edit(receipt);
    // Selecting everything first makes the typed keys replace a proposal that may already be in
    // the field, instead of being added to it.
    Window.SeqNoFrame->ESerialNo->selectAll();
    // The mode is part of the number, giving WL/0, WL/1 and WL/2. The receipts of the earlier
    // rounds stay stored, so an equal number would bring up the duplicate question and break the
    // check for no calls.
    const QString typed = QStringLiteral("WL/%1").arg(mode);
    QTest::keyClicks(Window.SeqNoFrame->ESerialNo, typed);
    ASSERT_EQ(Window.SeqNoFrame->GetSeqNo(), typed);
    Window.IssueDateFrame->EDate->setText(QStringLiteral("02.04.2019"));
    // Makes sure that the date was really taken over; otherwise the number would stay for the
    // wrong reason.
    ASSERT_EQ(Window.IssueDateFrame->GetDate(), EncodeDate(2019, 4, 2));
    EXPECT_EQ(Window.SeqNoFrame->GetSeqNo(), typed);
    SelectKindAt(1);
    EXPECT_EQ(Window.SeqNoFrame->GetSeqNo(), typed);
    Window.ETitle->setText(QStringLiteral("Czynsz"));
    ASSERT_TRUE(Save());
    EXPECT_TRUE(Boxes.Calls.empty());
    EXPECT_EQ(Read<TInternalReceipt>(receipt.Id)->DocumentData->SeqNo.AsString(), typed);
  }

  // The template's proposal follows the month of the issue date.
  TInternalReceipt fresh;
  // Mode 2 is still set from the last round of the loop. The stored WL numbers don't count towards
  // the template, so the proposal starts at 1, and moving the date from March to April changes
  // only its month.
  fresh.DocumentData->DocumentType = 1u;
  fresh.DocumentData->IssueDate = March15;
  Edit(fresh);
  EXPECT_EQ(Window.SeqNoFrame->GetSeqNo(), QStringLiteral("DW/1/03/2019"));
  Window.IssueDateFrame->EDate->setText(QStringLiteral("02.04.2019"));
  EXPECT_EQ(Window.SeqNoFrame->GetSeqNo(), QStringLiteral("DW/1/04/2019"));
}

TEST_F(InternalEditorTest, DuplicateNumberQuestionNamesWhatGoesAndKeepsBookedReceipts)
{
  // Two receipts share the number A/1, one loose and one booked, and they are of different kinds,
  // so the search has to cover both. A/2 is there to show that a different number is left alone.
  const std::uint32_t loose = AddCostUpdate(3, QStringLiteral("A/1"), March15, QStringLiteral("FV 7"));
  const std::uint32_t booked = AddInternal(2, QStringLiteral("A/1"), March15, QStringLiteral("Złom"), BookedMark);
  AddInternal(1, QStringLiteral("A/2"), March15, QStringLiteral("Woda"));
  TInternalReceipt receipt;
  receipt.DocumentData->DocumentType = 1u;
  Edit(receipt);
  Window.SeqNoFrame->ESerialNo->setText(QStringLiteral("A/1"));
  Window.ETitle->setText(QStringLiteral("Czynsz"));

  // No refuses the save as a whole: the new receipt isn't stored and the two internal ones remain.
  Boxes.Answers = {mrNo};
  EXPECT_FALSE(Save());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString question = Boxes.Calls[0].Text;
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2) << "Enter keeps the other receipts";
  EXPECT_TRUE(question.startsWith(
      QStringLiteral("Dokument o numerze kolejnym A/1 istnieje już w bazie danych. Czy nadpisać go aktualnie edytowanym?")));
  // The question lists the two namesakes apart, each with its kind, number and date: the loose one
  // under what is removed, the booked one under what stays.
  EXPECT_TRUE(question.contains(QStringLiteral("Zostaną usunięte:\ndowód zmniejszenia kosztów (art. 24d) A/1 z dnia 15.03.2019")));
  EXPECT_TRUE(question.contains(QStringLiteral("nie zostaną usunięte:\ndowód wewnętrzny - sprzedaż A/1 z dnia 15.03.2019")));
  EXPECT_EQ(Count(Zkdataspace::ZkType::InternalReceipt), 2);

  Boxes.Answers = {mrYes};
  ASSERT_TRUE(Save());
  // Two internal receipts were there and the new one makes three, so the booked A/1 now stands
  // beside a new A/1. The loose cost update is gone.
  EXPECT_EQ(Count(Zkdataspace::ZkType::InternalReceipt), 3);
  EXPECT_EQ(Count(Zkdataspace::ZkType::CostUpdateReceipt), 0);
  EXPECT_EQ(Read<TInternalReceipt>(booked)->DocumentData->SeqNo.AsString(), QStringLiteral("A/1"));
  (void)loose;
}

TEST_F(InternalEditorTest, OnlyABookedNamesakeGetsItsOwnQuestionAndStays)
{
  AddInternal(2, QStringLiteral("A/1"), March15, QStringLiteral("Złom"), BookedMark);
  TInternalReceipt receipt;
  receipt.DocumentData->DocumentType = 1u;
  Edit(receipt);
  Window.SeqNoFrame->ESerialNo->setText(QStringLiteral("A/1"));
  Window.ETitle->setText(QStringLiteral("Czynsz"));
  // With nothing to remove, Yes means storing a second receipt under the same number. The count of
  // 2 confirms that the booked one stayed.
  Boxes.Answers = {mrYes};
  ASSERT_TRUE(Save());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("jest zaksięgowany w księdze, więc nie zostanie usunięty")));
  EXPECT_EQ(Count(Zkdataspace::ZkType::InternalReceipt), 2);
}

TEST_F(InternalEditorTest, PrintingStoresFirstAndCancelThenClosesWithOk)
{
  QStringList printed;
  // The printing in force before is kept and put back at the end, because the recorder refers to a
  // list that dies with this test.
  auto previous = SetDocumentPrinting(std::make_unique<TRecordingReceiptPrinting>(printed));
  int written = 0;
  // The script writer puts out just the number, so the printed list shows which receipt was handed
  // over and that it already carried the number typed in the window.
  LedgerHooks().WriteReceiptScript = [&written](Zkdataspace::TBasicDocument& receipt, QStringList& output) {
    ++written;
    output << receipt.DocumentData->SeqNo.AsString();
  };
  {
    // A window of its own in an inner block, so it is destroyed before the hook and the printing
    // it uses are taken away.
    TInternalReceiptWnd window;
    Texts.Translate(&window);
    TInternalReceipt receipt;
    receipt.DocumentData->DocumentType = 1u;
    window.FExternalObject = &receipt;
    window.SetMode(3);
    WindowKit::ShowForTest(window);
    window.SeqNoFrame->ESerialNo->setText(QStringLiteral("DW/5"));
    window.ETitle->setText(QStringLiteral("Czynsz"));
    window.BPrint->click();
    EXPECT_EQ(printed, QStringList{QStringLiteral("DW/5")});
    // The id was 0 for the new receipt, and a value other than 0 shows that printing stored it
    // first.
    EXPECT_NE(receipt.Id, 0u);
    EXPECT_EQ(Count(Zkdataspace::ZkType::InternalReceipt), 1);
    // What the print stored leaves quietly; a change made after it asks
    // first, and No keeps it in the window.
    window.ETitle->setText(QStringLiteral("Czynsz za maj"));
    Boxes.Answers = {IDNO};
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isHidden());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
    // Typing the stored title back makes the window unchanged again, so the cancel below asks
    // nothing and the number of calls stays at 1.
    window.ETitle->setText(QStringLiteral("Czynsz"));
    window.BCancel->click();
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(Boxes.Calls.size(), 1u);
    // The window was left by cancelling but answers mrOk, so the caller learns that a receipt has
    // been stored. The single save shows that closing didn't store it again.
    EXPECT_EQ(window.result(), mrOk);
    EXPECT_EQ(Count(Zkdataspace::ZkType::InternalReceipt), 1);
    EXPECT_EQ(Company.Saves, 1);
  }
  LedgerHooks().WriteReceiptScript = nullptr;
  SetDocumentPrinting(std::move(previous));
  EXPECT_EQ(written, 1);
}

// Enter on the question before typed work is dropped answers No: the window
// stays with what was typed.
template <class TWnd>
class DiscardQuestionTest : public EditorTest<TWnd> {
protected:
  // A stored receipt of the editor's kind.
  std::unique_ptr<Zkdataspace::TBasicDocument> StoredReceipt()
  {
    // The branch is picked at compile time from the window's type. The base class depends on the
    // template parameter, so its members need this-> and the member templates need the word
    // template as well.
    if constexpr (std::is_same_v<TWnd, TInternalReceiptWnd>)
      return this->template Read<TInternalReceipt>(
          this->AddInternal(1, QStringLiteral("DW/4"), March15, QStringLiteral("Czynsz")));
    else
      return this->template Read<TCostUpdateReceipt>(
          this->AddCostUpdate(5, QStringLiteral("KZM/4"), March15, QStringLiteral("FV 1")));
  }
  // The remarks of the stored receipt, read back.
  QString StoredRemarks(std::uint32_t id)
  {
    // Reads the receipt anew from the store, so remarks that were only typed, or only set on the
    // edited object, don't show up here.
    if constexpr (std::is_same_v<TWnd, TInternalReceiptWnd>)
      return this->template Read<TInternalReceipt>(id)->DocumentData->Remarks.AsString();
    else
      return this->template Read<TCostUpdateReceipt>(id)->DocumentData->Remarks.AsString();
  }
};
using ReceiptEditors = testing::Types<TInternalReceiptWnd, TCostUpdateReceiptWnd>;
// Each TYPED_TEST of this suite runs once for each of the two editors.
TYPED_TEST_SUITE(DiscardQuestionTest, ReceiptEditors);

// Escape from every control, Anuluj and the close box ask through the one
// question of every dialog, worded as the receipts word it.
TYPED_TEST(DiscardQuestionTest, EveryWayOutAsksFromEveryControl)
{
  // Declared before the walk because the opening lambda refers to it and may be called repeatedly,
  // each time showing the same receipt again.
  const std::unique_ptr<Zkdataspace::TBasicDocument> receipt = this->StoredReceipt();
  // Adding 1 to the class name skips its leading T, so TInternalReceiptWnd goes by
  // InternalReceiptWnd, the form in which the modal runs record it too.
  DiscardWalk::TDialogCase walk = {TypeParam::staticMetaObject.className() + 1,
                                   [&]() -> TBaseForm& {
                                     this->Edit(*receipt);
                                     return this->Window;
                                   },
                                   "MRemarks"};
  walk.QuestionSection = "RECEIPTMESSAGES";
  walk.QuestionKey = "DiscardPrompt";
  DiscardWalk::ExpectAsksBeforeDropping(this->Boxes, walk);
}

// Return on the focused button presses it: Zapisz stores the remarks,
// Anuluj asks with No the default, "Drukarka..." sets the printer up and
// stores nothing; the editors' common table.
TYPED_TEST(DiscardQuestionTest, ReturnPressesTheFocusedButton)
{
  const std::unique_ptr<Zkdataspace::TBasicDocument> receipt = this->StoredReceipt();
  QStringList printed;
  auto printing = std::make_unique<TRecordingReceiptPrinting>(printed);
  // Taken before the pointer is moved away. It stays valid as long as the recorder is installed,
  // that is until the previous printing is put back at the end.
  TRecordingReceiptPrinting& setups = *printing;
  auto previous = SetDocumentPrinting(std::move(printing));
  // The writer puts out nothing; the check on the list below is about whether a print was made at
  // all.
  LedgerHooks().WriteReceiptScript = [](Zkdataspace::TBasicDocument&, QStringList&) {};
  DiscardWalk::TDialogCase walk = {TypeParam::staticMetaObject.className() + 1,
                                   [&]() -> TBaseForm& {
                                     this->Edit(*receipt);
                                     return this->Window;
                                   },
                                   "MRemarks", nullptr, "BCancel", "BSave"};
  walk.QuestionSection = "RECEIPTMESSAGES";
  walk.QuestionKey = "DiscardPrompt";
  walk.Middle = "BPrinter";
  // Exactly one setup is expected, so a key press that reached the button twice would fail as
  // well.
  walk.MiddleDone = [&](TBaseForm&) { return setups.Setups == 1; };
  const std::uint32_t id = receipt->Id;
  // The walk compares what is stored, so it gets the remarks from the store and not from the
  // window's field.
  walk.Stored = [&] { return this->StoredRemarks(id); };
  DiscardWalk::ExpectReturnPressesTheFocusedButton(this->Boxes, walk);
  EXPECT_TRUE(printed.isEmpty());
  LedgerHooks().WriteReceiptScript = nullptr;
  // Only now may the recorder go, after the last use of the counter and the list.
  SetDocumentPrinting(std::move(previous));
}

TYPED_TEST(DiscardQuestionTest, EnterKeepsTheTypedWork)
{
  const std::unique_ptr<Zkdataspace::TBasicDocument> receipt = this->StoredReceipt();
  this->Edit(*receipt);
  this->Window.MRemarks->setPlainText(QStringLiteral("przelew"));
  // The question is answered by the Return key itself and not by a prepared answer, so the outcome
  // depends on which button is the default.
  this->Boxes.PressReturn = true;
  QTest::keyClick(&this->Window, Qt::Key_Escape);
  ASSERT_EQ(this->Boxes.Calls.size(), 1u);
  EXPECT_EQ(this->Boxes.Calls[0].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
  EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(this->Boxes.Calls[0].Flags), IDNO);
  EXPECT_FALSE(this->Window.isHidden());
  EXPECT_EQ(this->Window.MRemarks->toPlainText(), QStringLiteral("przelew"));
  // The second question gets a prepared Yes instead of the key, so the window can be left and the
  // test ends with it closed.
  this->Boxes.PressReturn = false;
  this->Boxes.Answers = {IDYES};
  this->Window.BCancel->click();
  EXPECT_TRUE(this->Window.isHidden());
}

TEST_F(CostUpdateEditorTest, ChecksInOrderAndAsksOnceForANegativeAmount)
{
  TCostUpdateReceipt receipt;
  // Kind 4 is the one that also requires the payment receipt, so it goes through the full row of
  // checks.
  receipt.DocumentData->DocumentType = 4u;
  Edit(receipt);
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Dowód zmniejszenia / zwiększenia kosztów"));
  WindowKit::SaveScreenshot(Window);
  WindowKit::ExpectNoCutText(Window);
  WindowKit::ExpectFitsSmallScreen(Window);
  WindowTest::ExpectKeysNameComponents(Window, "COSTUPDATERECEIPTWND");

  // Each save meets the next missing field after the one just filled: number, invoice, payment
  // receipt, then the sign of the amount. One refusal gives one message, which is why four saves
  // make four calls.
  EXPECT_FALSE(Save());
  Window.SeqNoFrame->ESerialNo->setText(QStringLiteral("KZW/1"));
  EXPECT_FALSE(Save());
  Window.EInvoice->setText(QStringLiteral(" FV 12/2019 "));
  EXPECT_FALSE(Save());
  Window.EPaymentReceipt->setText(QStringLiteral("WB 3"));
  Window.EAmount->setText(QStringLiteral("-10"));
  // The negative amount is a question and not a refusal: No keeps the window open, and Yes below
  // stores the amount as typed.
  Boxes.Answers = {mrNo};
  EXPECT_FALSE(Save());
  const QStringList expected = {
      QStringLiteral("Nie można zapisać dokumentu bez numeru kolejnego."),
      QStringLiteral("Należy podać oznaczenie faktury, rachunku lub umowy z którą związany jest koszt."),
      QStringLiteral("Należy wskazać dowód uregulowania zobowiązania."),
      QStringLiteral("Kwota aktualizacji kosztów (i przychodów) na tym dokumencie nie powinna być liczbą ujemną. Na "
                     "pewno kontynuować?"),
  };
  ASSERT_EQ(Boxes.Calls.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Boxes.Calls[static_cast<std::size_t>(i)].Text, expected[i]);

  Boxes.Answers = {mrYes};
  ASSERT_TRUE(Save());
  // Four messages before and one question now make five. The negative amount is asked about again
  // on the new save, but just once.
  EXPECT_EQ(Boxes.Calls.size(), 5u);
  auto stored = Read<TCostUpdateReceipt>(receipt.Id);
  // The invoice was typed with blanks around it and is stored without them.
  EXPECT_EQ(stored->ReceiptData->Invoice.AsString(), QStringLiteral("FV 12/2019"));
  EXPECT_EQ(stored->ReceiptData->PaymentReceipt.AsString(), QStringLiteral("WB 3"));
  // The sign is kept: -10 times 10000 is -100000 in raw currency.
  EXPECT_EQ(static_cast<Currency>(stored->ReceiptData->Amount), Currency::FromRaw(-100000));
}

TEST_F(CostUpdateEditorTest, PaymentReceiptBelongsToIncreasesOnlyAndAnAmountThatIsNoAmountIsRefused)
{
  TCostUpdateReceipt receipt;
  receipt.DocumentData->DocumentType = 4u;
  Edit(receipt);
  EXPECT_TRUE(Window.EPaymentReceipt->isEnabled());
  Window.EInvoice->setText(QStringLiteral("FV 1"));
  // Filled while the field is still enabled, so that the text is there when the switch of kind
  // disables it. It must not be stored with the new kind.
  Window.EPaymentReceipt->setText(QStringLiteral("WB 3"));
  Window.EAmount->setText(QStringLiteral("abc"));
  SelectKindAt(0);
  EXPECT_FALSE(Window.EPaymentReceipt->isEnabled());
  // A new receipt is offered the number of its new kind: here none.
  EXPECT_TRUE(Window.SeqNoFrame->GetSeqNo().isEmpty());
  Window.SeqNoFrame->ESerialNo->setText(QStringLiteral("KZM/1"));
  WindowKit::SaveScreenshot(Window, QStringLiteral("CostUpdateReceiptWnd-InvalidAmount"));
  EXPECT_FALSE(Save());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("„Kwota”"))) << Boxes.Calls[0].Text.toStdString();
  // The id is still 0, so the refused receipt was not stored.
  EXPECT_EQ(receipt.Id, 0u);

  // The dot groups thousands and the comma starts the decimals, so this is 1234.5, or 12345000
  // raw. The internal receipt's test gets the same value from 1234.50, where the dot is the
  // decimal sign.
  Window.EAmount->setText(QStringLiteral("1.234,5"));
  ASSERT_TRUE(Save());
  auto stored = Read<TCostUpdateReceipt>(receipt.Id);
  // Position 0 of the list is kind 5, although the receipt was opened as kind 4.
  EXPECT_EQ(static_cast<std::uint32_t>(stored->DocumentData->DocumentType), 5u);
  EXPECT_TRUE(stored->ReceiptData->PaymentReceipt.AsString().isEmpty());
  EXPECT_EQ(static_cast<Currency>(stored->ReceiptData->Amount), Currency::FromRaw(12345000));
}

class ReceiptCallsTest : public testing::Test, protected ReceiptTest::TReceiptFixture {
protected:
  ReceiptCallsTest()
  {
    Texts.Translate(&Internal);
    Texts.Translate(&CostUpdate);
    ShellHooks().InternalReceiptWnd = &Internal;
    ShellHooks().CostUpdateReceiptWnd = &CostUpdate;
    // Stands in for the shell's way of locking the period. The flag alone doesn't touch the
    // controls, so UpdateControls has to follow it.
    ShellHooks().FixCostUpdatePeriod = [this](bool fixed) {
      CostUpdate.FUpdatePeriodFixed = fixed;
      CostUpdate.UpdateControls();
    };
  }
  // The body runs before the two windows are destroyed, so the hooks don't keep pointers to
  // windows that are gone.
  ~ReceiptCallsTest() override
  {
    ShellHooks().InternalReceiptWnd = nullptr;
    ShellHooks().CostUpdateReceiptWnd = nullptr;
    ShellHooks().FixCostUpdatePeriod = nullptr;
  }
  TInternalReceiptWnd Internal;
  TCostUpdateReceiptWnd CostUpdate;
};

TEST_F(ReceiptCallsTest, NewInternalReceiptAnswersTheStoredIdOrZero)
{
  // The action is carried out on the editor when the call runs it modally, so it must be queued
  // before the call. It plays the user who fills in the receipt and saves.
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& editor = static_cast<TInternalReceiptWnd&>(form);
    EXPECT_EQ(editor.TypeFrame->GetType(), 2u);
    editor.SeqNoFrame->ESerialNo->setText(QStringLiteral("DW/1"));
    editor.ETitle->setText(QStringLiteral("Sprzedaż złomu"));
    editor.BSave->click();
  });
  const std::uint32_t id = ClientCalls::NewInternalReceipt(2, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Read<TInternalReceipt>(id)->ReceiptData->Title.AsString(), QStringLiteral("Sprzedaż złomu"));
  // The one queued action is used up by the first call, so this second run has nothing to save and
  // the answer is 0.
  EXPECT_EQ(ClientCalls::NewInternalReceipt(1, nullptr), 0u);  // the scripted run cancels
  ASSERT_EQ(Runs.Calls.size(), 2u);
  EXPECT_EQ(Runs.Calls[1].Window, QStringLiteral("InternalReceiptWnd"));
}

TEST_F(ReceiptCallsTest, CostUpdateReceiptOfALedgerMonthKeepsItsPeriodForThatShowingOnly)
{
  // The call asks for month 2 of 2020. The month list counts from 0, hence position 1, and the
  // issue date is the last day of that month, the 29th in a leap year.
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& editor = static_cast<TCostUpdateReceiptWnd&>(form);
    EXPECT_FALSE(editor.CBUpdateMonth->isEnabled());
    EXPECT_FALSE(editor.EUpdateYear->isEnabled());
    EXPECT_EQ(editor.CBUpdateMonth->currentIndex(), 1);
    EXPECT_EQ(editor.UDUpdateYear->value(), 2020);
    EXPECT_EQ(editor.IssueDateFrame->GetDate(), EncodeDate(2020, 2, 29));
    editor.BCancel->click();
  });
  EXPECT_EQ(ClientCalls::NewCostUpdateReceipt(5, nullptr, 2, 2020), 0u);
  // The lock lasts for one showing: after the call returns the flag is off and the month can be
  // chosen again, even though the editor was cancelled.
  EXPECT_FALSE(CostUpdate.FUpdatePeriodFixed);
  EXPECT_TRUE(CostUpdate.CBUpdateMonth->isEnabled());
  // A month that makes no date shows nothing.
  EXPECT_EQ(ClientCalls::NewCostUpdateReceipt(5, nullptr, 13, 2020), 0u);
  // Still one run, so month 13 was turned down before the editor was shown; the 0 alone would look
  // the same as a cancelled window.
  EXPECT_EQ(Runs.Calls.size(), 1u);
}

}  // namespace
