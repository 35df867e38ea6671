// The question for an entry dated outside the month of the page it is
// written on, asked by the entry editor on every road into it (a sale or a
// purchase added, a receipt booked, a stored entry edited): No is its
// default, so Return or Escape keep the editor open and nothing reaches the
// page, the book or the receipt.
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/BookItemWnd.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookWnd.h"
#include "ledger/BasicDocument.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Customer.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/InternalReceipt.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Zkdataspace::TBook;
using Zkdataspace::TBookItem;
namespace Status = Zkdataspace::MonthStatus;

// A 2019 book whose March holds one sale of 12.03; receipts of 10.04 wait to
// be booked. The clock stands on 1 October 2019.
class DateOutsideMonthTest : public testing::Test {
protected:
  DateOutsideMonthTest()
  {
    TBook book;
    book.Year = 2019;
    book.Company->FullName = QStringLiteral("Kwiaciarnia Róża Ewa Zając");
    for (int month : {3, 4}) book.Months->FindMonth(month)->Status = Status::Open;
    TBookItem* sale = book.Months->FindMonth(3)->Items->AddNewItem();
    sale->EventDate = EncodeDate(2019, 3, 12);
    sale->DocumentSeqNo = QStringLiteral("FV 12/2019");
    sale->EventDescription = QStringLiteral("Sprzedaż kwiatów");
    sale->Account = 1u;
    sale->Amount = Currency(1500);
    sale->UndefinedCustomer = true;
    book.Months->RenumberAllPositions();
    Company.Store().SaveObjectTree(&book);
    BookId = book.Id;
    Zkdataspace::EnsureEquipmentRecordStored();

    Zkdataspace::TInternalReceipt internal;
    internal.DocumentData->DocumentType = 2;
    internal.DocumentData->SeqNo = QStringLiteral("DW 4/2019");
    internal.DocumentData->IssueDate = EncodeDate(2019, 4, 10);
    internal.ReceiptData->Amount = Currency(321);
    internal.ReceiptData->Title = QStringLiteral("Sprzedaż odpadów");
    Company.Store().SaveObjectTree(&internal);
    InternalId = internal.Id;
    Zkdataspace::TCostUpdateReceipt costs;
    costs.DocumentData->DocumentType = 5;
    costs.DocumentData->SeqNo = QStringLiteral("AK 1/2019");
    costs.DocumentData->IssueDate = EncodeDate(2019, 4, 10);
    costs.ReceiptData->Amount = Currency(80);
    Company.Store().SaveObjectTree(&costs);
    CostsId = costs.Id;

    Texts.Translate(&Window);
    Texts.Translate(&Editor);
    Settings()->SetCustomersAutoSave(false);
    BookItemsFrameHooks().Clear();
    BookItemsFrameHooks().EditItem = [this](TBookItem& item, QWidget*) { return RunBookItem(Editor, item); };
    BookItemsFrameHooks().PickInternalReceipt = [this](QWidget*) { return InternalId; };
    BookItemsFrameHooks().PickCostUpdateReceipt = [this](QWidget*) { return CostsId; };
    Window.FObjectId = BookId;
    Window.SetMode(1);
    WindowKit::ShowForTest(Window);
    Window.BookMonthsFrame->CBMonths->setCurrentIndex(2);
    Window.BookMonthsFrame->CBMonths->activated(2);
  }
  ~DateOutsideMonthTest() override
  {
    BookItemsFrameHooks().Clear();
    Settings()->SetCustomersAutoSave(true);
  }

  TBookItemsFrame& Frame() { return *Window.BookItemsFrame; }
  std::uint32_t ReceiptMark(bool internal) const
  {
    if (internal) {
      Zkdataspace::TInternalReceipt stored;
      stored.Id = InternalId;
      stored.Load(0);
      return stored.DocumentData->BookItem;
    }
    Zkdataspace::TCostUpdateReceipt stored;
    stored.Id = CostsId;
    stored.Load(0);
    return stored.DocumentData->BookItem;
  }
  // The stored book's entries of a month as "number date".
  QStringList StoredEntries(int month) const
  {
    TBook stored;
    stored.Id = BookId;
    stored.Load(0);
    QStringList entries;
    const Zkdataspace::TBookItemsList& items = *stored.Months->FindMonth(month)->Items;
    for (int i = 0; i < items.GetCount(); ++i)
      entries << items.GetItem(i)->DocumentSeqNo.AsString() + u' ' + DateToScreenStr(items.GetItem(i)->EventDate);
    return entries;
  }

  TPinnedClock Clock{EncodeDate(2019, 10, 1)};
  TScopedFormatSettings Polish{PolishSettings()};
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TBookWnd Window;
  TBookItemWnd Editor;
  std::uint32_t BookId = 0;
  std::uint32_t InternalId = 0;
  std::uint32_t CostsId = 0;
};

// Types a date into the entry's date field as the user would.
void TypeDateText(TBookItemWnd& w, const QString& text)
{
  w.EventDateFrame->EDate->selectAll();
  QTest::keyClicks(w.EventDateFrame->EDate, text);
}

TEST_F(DateOutsideMonthTest, ReturnOrEscapeOnTheQuestionSavesNothingIntoTheMonth)
{
  struct TRoad {
    const char* Name;
    std::function<void(TBookItemsFrame&)> Open;
    const char* Typed;  // the date typed over the entry's, null: the receipt's own (10.04.2019)
    int Receipt;        // 1 internal, 2 cost-update, 0 none
  };
  const TRoad roads[] = {
      {"NewSale", [](TBookItemsFrame& f) { f.AAddSales->trigger(); }, "02-04-2019", 0},
      {"NewPurchase", [](TBookItemsFrame& f) { f.AAddPurchase->trigger(); }, "28-02-2019", 0},
      {"InternalReceipt", [](TBookItemsFrame& f) { f.ABookInternalReceipt->trigger(); }, nullptr, 1},
      {"CostUpdateReceipt", [](TBookItemsFrame& f) { f.ABookCostUpdateReceipt->trigger(); }, nullptr, 2},
      {"StoredEntry", [](TBookItemsFrame& f) { f.ItemDblClicked(f.ListView()->Items()->Items(0)); }, "01-04-2019", 0},
  };
  const QString question = VRT_LngStrW("BOOKITEMWNDMESSAGES", "DateOutsideMonth");
  const QStringList march = StoredEntries(3);
  ASSERT_EQ(march, QStringList{QStringLiteral("FV 12/2019 ") + DateToScreenStr(EncodeDate(2019, 3, 12))});
  for (const TRoad& road : roads) {
    for (const bool escape : {false, true}) {
      SCOPED_TRACE(std::string(road.Name) + (escape ? " Escape" : " Return"));
      Boxes.Calls.clear();
      Boxes.Answers.clear();
      Runs.Calls.clear();
      const int saves = Company.Saves;
      bool stayedOpen = false;
      std::size_t askedOnSave = 0;
      Runs.Actions.push_back([&](TBaseForm& form) {
        auto& w = static_cast<TBookItemWnd&>(form);
        if (road.Typed != nullptr) TypeDateText(w, QString::fromLatin1(road.Typed));
        if (w.EDocumentSeqno->text().isEmpty()) QTest::keyClicks(w.EDocumentSeqno, QStringLiteral("FV 9/2019"));
        if (w.EEventDescription->text().isEmpty())
          QTest::keyClicks(w.EEventDescription, QStringLiteral("Zakup doniczek"));
        // Complete but for its date: the date's question is the only one.
        if (!w.CBUndefinedCustomer->isChecked()) w.CBUndefinedCustomer->click();
        // Return presses the box's default button; Escape on a Yes/No box
        // is its No.
        Boxes.PressReturn = !escape;
        if (escape) Boxes.Answers = {IDNO};
        w.BSave->click();
        Boxes.PressReturn = false;
        askedOnSave = Boxes.Calls.size();
        stayedOpen = w.isVisible();
        if (!stayedOpen) return;
        // The user leaves the editor, dropping what was typed.
        Boxes.Answers = {IDYES};
        w.BCancel->click();
        Boxes.Answers.clear();
      });
      road.Open(Frame());
      ASSERT_FALSE(Boxes.Calls.empty());
      EXPECT_EQ(askedOnSave, 1u);
      EXPECT_EQ(Boxes.Calls[0].Text, question);
      EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
      EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
      EXPECT_TRUE(stayedOpen);
      EXPECT_EQ(Frame().ListView()->Items()->Count(), 1);
      EXPECT_EQ(StoredEntries(3), march);
      EXPECT_TRUE(StoredEntries(4).isEmpty());
      if (road.Receipt != 0) {
        EXPECT_EQ(ReceiptMark(road.Receipt == 1), 0u);
      } else {
        // Nothing was written to the data file.
        EXPECT_EQ(Company.Saves, saves);
      }
    }
  }
}

}  // namespace
