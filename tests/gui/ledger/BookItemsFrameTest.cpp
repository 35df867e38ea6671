// The entries of a month in the book window: the ledger's columns and the
// sums under them, numbers copied from the book's renumbering, new sales and
// purchases with the settings' defaults and dates inside the month, the
// commands an open month allows and a closed one does not, moving, deleting
// and sorting, and booking a receipt that is marked booked only when the
// entry kept its number.
#include "gui/ledger/BookItemsFrame.h"

#include "foundation/FormatSettings.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/framework/lists/SumCells.h"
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
#include "ledger/VatRecord.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Zkdataspace::TBook;
using Zkdataspace::TBookItem;
using Zkdataspace::TBookMonth;
namespace Status = Zkdataspace::MonthStatus;

// The text with its thousands separators (written as blanks between digits)
// as the Polish format shows them: non-breaking spaces.
QString Nbsp(const char* text)
{
  QString result = QString::fromUtf8(text);
  for (qsizetype i = 1; i + 1 < result.size(); ++i)
    if (result[i] == u' ' && result[i - 1].isDigit() && result[i + 1].isDigit()) result[i] = QChar(0x00A0);
  return result;
}

struct TEntryValues {
  int Day;
  const char* Number;
  std::uint32_t Account;
  Currency Amount;
  bool Investment = false;
};

// The fixture's clock stands on 1 October 2019: March is past, October
// current, November future; April is closed.
class BookItemsFrameTest : public testing::Test {
protected:
  BookItemsFrameTest()
  {
    TBook book;
    book.Year = 2019;
    book.Company->FullName = QStringLiteral("Kwiaciarnia Róża Ewa Zając");
    TBookMonth* march = book.Months->FindMonth(3);
    march->Status = Status::Open;
    AddEntries(*march, {{12, "FV 12/2019", 1, Currency(1500)},
                        {14, "FV/K 7", 3, Currency(200.5)},
                        {5, "FV 3/2019", 6, Currency(99.99), true},
                        {2, "RK 1", 2, Currency(10)}});
    TBookMonth* april = book.Months->FindMonth(4);
    april->Status = Status::Closed;
    AddEntries(*april, {{3, "FV 1/04", 1, Currency(5)}, {2, "FV 2/04", 1, Currency(6)}});
    for (int month : {10, 11}) book.Months->FindMonth(month)->Status = Status::Open;
    book.Months->RenumberAllPositions();
    Company.Store().SaveObjectTree(&book);
    BookId = book.Id;
    Zkdataspace::EnsureEquipmentRecordStored();
    Texts.Translate(&Window);
    BookItemsFrameHooks().Clear();
    BookItemsFrameHooks().EditItem = [this](TBookItem& item, QWidget*) {
      ++Edits;
      return Editor ? Editor(item) : true;
    };
    Window.FObjectId = BookId;
    Window.SetMode(1);
    WindowKit::ShowForTest(Window);
  }
  ~BookItemsFrameTest() override { BookItemsFrameHooks().Clear(); }

  static void AddEntries(TBookMonth& month, std::initializer_list<TEntryValues> entries)
  {
    for (const TEntryValues& values : entries) {
      TBookItem* entry = month.Items->AddNewItem();
      entry->EventDate = EncodeDate(2019, month.MonthNo, values.Day);
      entry->DocumentSeqNo = QString::fromUtf8(values.Number);
      entry->Account = values.Account;
      entry->Amount = values.Amount;
      entry->Investment = values.Investment;
      entry->Customer->Name = QStringLiteral("Hurtownia Bukiet");
      entry->EventDescription = QStringLiteral("Zakup kwiatów");
    }
  }
  void SelectMonth(int month)
  {
    Window.BookMonthsFrame->CBMonths->setCurrentIndex(month - 1);
    Window.BookMonthsFrame->CBMonths->activated(month - 1);
  }
  TBookItemsFrame& Frame() { return *Window.BookItemsFrame; }
  TSmartListItems& Rows() { return *Frame().ListView()->Items(); }
  QString Cell(int row, int column) { return Rows().Items(row)->GetValues(column).AsString(); }
  QStringList Column(int column)
  {
    QStringList texts;
    for (int i = 0; i < Rows().Count(); ++i) texts << Cell(i, column);
    return texts;
  }
  void CheckRow(int row)
  {
    Rows().Items(row)->SetChecked(true);
    Frame().UpdateButtons();
  }
  std::unique_ptr<TBook> StoredBook()
  {
    auto stored = std::make_unique<TBook>();
    stored->Id = BookId;
    stored->Load(0);
    return stored;
  }

  TScopedFormatSettings Polish{PolishSettings()};
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  std::uint32_t BookId = 0;
  int Edits = 0;
  std::function<bool(TBookItem&)> Editor;
  TBookWnd Window;
};

TEST_F(BookItemsFrameTest, ShowsTheLedgerColumnsAndTheMonthsSums)
{
  SelectMonth(3);
  ASSERT_EQ(Rows().Count(), 4);
  // The investment purchase has no number and uses none up.
  EXPECT_EQ(Column(TBookItemsFrame::ColPos), (QStringList{"1", "2", "-", "3"}));
  EXPECT_EQ(Column(TBookItemsFrame::ColDocument), (QStringList{"FV 12/2019", "FV/K 7", "FV 3/2019", "RK 1"}));
  // The date as the entry editor's date field shows it.
  EXPECT_EQ(Cell(0, TBookItemsFrame::ColDate), QStringLiteral("12.03.2019"));
  EXPECT_EQ(Cell(0, TBookItemsFrame::ColSales), Nbsp("1 500,00"));
  EXPECT_EQ(Cell(0, TBookItemsFrame::ColTotalRevenues), Nbsp("1 500,00"));
  EXPECT_EQ(Cell(0, TBookItemsFrame::ColGoodsPurchase), QStringLiteral("0,00"));
  EXPECT_EQ(Cell(0, TBookItemsFrame::ColFree), QString());

  const struct {
    int Column;
    const char* Sum;
  } sums[] = {
      {TBookItemsFrame::ColSales, "1 500,00 "},       {TBookItemsFrame::ColOtherRevenues, "10,00 "},
      {TBookItemsFrame::ColTotalRevenues, "1 510,00 "}, {TBookItemsFrame::ColGoodsPurchase, "200,50 "},
      {TBookItemsFrame::ColSideCosts, "0,00 "},         {TBookItemsFrame::ColWages, "0,00 "},
      {TBookItemsFrame::ColOtherExpenses, "0,00 "},     {TBookItemsFrame::ColTotalExpenses, "0,00 "},
      {TBookItemsFrame::ColResearchCosts, "0,00 "},     {TBookItemsFrame::ColFree, ""},
      {TBookItemsFrame::ColRemarks, ""},
  };
  for (const auto& s : sums) EXPECT_EQ(Frame().SumText(s.Column), Nbsp(s.Sum)) << s.Column;
  // Each sum cell stands under its column.
  for (const TBookItemsFrame::TSumCell& cell : Frame().SumCells()) {
    const int index = cell.Column->GetIndex();
    const int left = Frame().ListView()->columnViewportPosition(index);
    EXPECT_NEAR(cell.Panel->x(), left, 3) << index;
    EXPECT_EQ(cell.Panel->width(), Frame().ListView()->columnWidth(index)) << index;
  }
  // The columns' shares add up to about twice the grid's width (it scrolls
  // sideways); the last one, "17. Uwagi", keeps its own share and is never
  // left with nothing, and its empty sum widens nothing.
  const int viewport = Frame().ListView()->viewport()->width();
  EXPECT_EQ(Frame().ListView()->columnWidth(TBookItemsFrame::ColRemarks), static_cast<int>(viewport * 0.16));
  Frame().ItemHoverStart(Rows().Items(1));
  EXPECT_EQ(Rows().Items(1)->Cells(2)->Color(), TBookItemsFrame::HoverColor());
  Frame().ItemHoverEnd(Rows().Items(1));
  EXPECT_NE(Rows().Items(1)->Cells(2)->Color(), TBookItemsFrame::HoverColor());

  WindowKit::SaveScreenshot(Window, QStringLiteral("BookWnd_entries"));
  WindowKit::ExpectNoCutText(Window);
  WindowKit::ExpectFitsSmallScreen(Window);
}

TEST_F(BookItemsFrameTest, AnEmptyMonthShowsZeroSumsAndSortNeedsTwoRows)
{
  SelectMonth(10);
  EXPECT_EQ(Rows().Count(), 0);
  for (const TBookItemsFrame::TSumCell& cell : Frame().SumCells())
    EXPECT_EQ(Frame().SumText(cell.Column->GetIndex()), QStringLiteral("0,00 "));
  EXPECT_FALSE(Frame().BSort->isEnabled());
  Frame().AAddSales->trigger();
  ASSERT_EQ(Rows().Count(), 1);
  EXPECT_FALSE(Frame().BSort->isEnabled());
  Frame().AAddPurchase->trigger();
  EXPECT_TRUE(Frame().BSort->isEnabled());
  // March's four entries come first: the new ones go on from there.
  EXPECT_EQ(Column(TBookItemsFrame::ColPos), (QStringList{"6", "7"}));
}

// November's one sale of 1 446 576,15, its column then narrowed by the user
// below its sum: the column widens again to show the sum whole (never cut
// at the left to 446 576,15), and every cell stays under its column.
TEST_F(BookItemsFrameTest, ASumWiderThanItsColumnWidensTheColumn)
{
  AddEntries(*Window.Book()->Months->FindMonth(11), {{5, "FV 11/2019", 1, Currency::FromRaw(14465761500)}});
  SelectMonth(11);
  ASSERT_EQ(Rows().Count(), 1);
  for (int narrowed : {0, 40}) {
    SCOPED_TRACE(narrowed);
    if (narrowed > 0) Frame().ListView()->horizontalHeader()->resizeSection(TBookItemsFrame::ColSales, narrowed);
    for (int column : {TBookItemsFrame::ColSales, TBookItemsFrame::ColTotalRevenues})
      EXPECT_EQ(Frame().SumText(column), Nbsp("1 446 576,15 ")) << column;
    for (const TBookItemsFrame::TSumCell& cell : Frame().SumCells()) {
      const int index = cell.Column->GetIndex();
      EXPECT_GE(cell.Panel->width(), SumCellWidth(*cell.Panel)) << index;
      EXPECT_EQ(cell.Panel->width(), Frame().ListView()->columnWidth(index)) << index;
      EXPECT_NEAR(cell.Panel->x(), Frame().ListView()->columnViewportPosition(index), 3) << index;
    }
    WindowKit::ExpectNoCutText(Window);
  }
  WindowKit::SaveScreenshot(Window, QStringLiteral("BookWnd_sevenFigureSums"));
}

TEST_F(BookItemsFrameTest, NewSalesAndPurchasesTakeTheDefaultsAndADateInTheMonth)
{
  Settings()->SetBookItemSalesAccount(2);
  Settings()->SetBookItemSalesVatQualification(4);
  Settings()->SetBookItemPurchaseAccount(4);
  Settings()->SetBookItemPurchaseVatQualification(64);
  Settings()->SetBookItemVatSalesType(2);
  const struct {
    int Month;
    bool Sale;
    TDateTime Date;  // event and VAT dates
    std::uint32_t Account, Qualification, SalesType;  // a sale keeps the record's own type
  } cases[] = {
      {3, true, EncodeDate(2019, 3, 31), 2, 4, 1},     // past month: its last day
      {10, true, EncodeDate(2019, 10, 1), 2, 4, 1},    // this month: today
      {11, false, EncodeDate(2019, 11, 1), 4, 64, 2},  // future month: its first day
  };
  for (const auto& c : cases) {
    SelectMonth(c.Month);
    TBookItem* seen = nullptr;
    Editor = [&seen](TBookItem& item) {
      seen = &item;
      return true;
    };
    (c.Sale ? Frame().AAddSales : Frame().AAddPurchase)->trigger();
    ASSERT_NE(seen, nullptr) << c.Month;
    EXPECT_EQ(static_cast<TDateTime>(seen->EventDate), c.Date) << c.Month;
    const Zkdataspace::TVatRecord& vat = *seen->VatRecord;
    for (const TDateTime vatDate : {static_cast<TDateTime>(vat.VatDate), static_cast<TDateTime>(vat.InvoiceDate),
                                    static_cast<TDateTime>(vat.SaleDate), static_cast<TDateTime>(vat.ReceptionDate)})
      EXPECT_EQ(vatDate, c.Date) << c.Month;
    EXPECT_EQ(static_cast<std::uint32_t>(seen->Account), c.Account) << c.Month;
    EXPECT_EQ(static_cast<std::uint32_t>(seen->VatRecord->Qualification), c.Qualification) << c.Month;
    EXPECT_EQ(static_cast<std::uint32_t>(seen->VatRecord->SalesType), c.SalesType) << c.Month;
    EXPECT_EQ(Rows().Items(Rows().Count() - 1)->Data, seen) << c.Month;
  }
  // A cancelled editor adds nothing.
  SelectMonth(10);
  const int rows = Rows().Count();
  Editor = [](TBookItem&) { return false; };
  Frame().AAddSales->trigger();
  EXPECT_EQ(Rows().Count(), rows);
  EXPECT_EQ(Frame().Items()->GetCount(), rows);
  RecreateSettings();
}

TEST_F(BookItemsFrameTest, AClosedMonthAllowsNoChange)
{
  SelectMonth(4);
  ASSERT_EQ(Rows().Count(), 2);
  CheckRow(0);
  for (QAction* action : {Frame().AAddSales, Frame().AAddPurchase, Frame().AAddFromTemplate})
    EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
  EXPECT_FALSE(Frame().popInternalReceipt->isEnabled());
  for (QWidget* button : std::initializer_list<QWidget*>{Frame().BSort, Frame().BUp, Frame().BDown, Frame().BDelete})
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
  EXPECT_TRUE(Frame().BNewItem->isEnabled());
  Frame().AAddSalesExecute();
  EXPECT_EQ(Rows().Count(), 2);
  // The entries still open (the editor shows them read-only).
  Frame().ItemDblClicked(Rows().Items(1));
  EXPECT_EQ(Edits, 1);

  SelectMonth(3);
  CheckRow(1);
  for (QWidget* button : std::initializer_list<QWidget*>{Frame().BSort, Frame().BUp, Frame().BDown, Frame().BDelete})
    EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
  // Commands whose windows are not installed stay off.
  EXPECT_TRUE(Frame().AAddSales->isEnabled());
  EXPECT_FALSE(Frame().AAddFromTemplate->isEnabled());
  EXPECT_FALSE(Frame().ABookInternalReceipt->isEnabled());
  EXPECT_FALSE(Frame().BRyImport->isEnabled());
}

// "Dodaj nowy wpis..." in a month that takes no entries says why (with the
// month and the way to open it) instead of a menu of disabled commands; the
// grid's menu does the same. An open month shows the menu.
TEST_F(BookItemsFrameTest, AddingInAMonthThatIsNotOpenSaysWhy)
{
  const auto notice = [](const char* key, const char* month) {
    return LngTextWithArgs("BOOKITEMSFRAMEMESSAGES", key, {QString::fromUtf8(month), QStringLiteral("2019")});
  };
  const struct {
    const char* Name;
    int Month;
    QString Text;
  } cases[] = {
      {"Closed", 4, notice("ClosedMonthNotice", "kwiecień")},
      {"NotOpenedYet", 5, notice("EmptyMonthNotice", "maj")},
      {"Open", 3, QString()},
  };
  EXPECT_TRUE(cases[0].Text.startsWith(QString::fromUtf8("Miesiąc kwiecień 2019 r. jest zamknięty")))
      << cases[0].Text.toStdString();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SelectMonth(c.Month);
    EXPECT_EQ(Frame().NotOpenNotice(), c.Text);
    Boxes.Calls.clear();
    Frame().BNewItem->click();
    EXPECT_EQ(Frame().NewItemMenu->isVisible(), c.Text.isEmpty());
    Frame().NewItemMenu->hide();
    if (c.Text.isEmpty()) {
      EXPECT_TRUE(Boxes.Calls.empty());
      continue;
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, c.Text);
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(Rows().Count(), c.Month == 4 ? 2 : 0);
  }
  TBookMonth* month = Frame().Book()->Months->FindMonth(1);
  month->Status = Status::NotApplicable;
  SelectMonth(1);
  EXPECT_EQ(Frame().NotOpenNotice(), notice("NotApplicableMonthNotice", "styczeń"));
}

TEST_F(BookItemsFrameTest, MovesKeepTheNumbersInPlaceAndTheEquipmentRecordFollows)
{
  SelectMonth(3);
  auto* second = static_cast<TBookItem*>(Rows().Items(1)->Data);
  Zkdataspace::TEquipmentRecord& record = Zkdataspace::EquipmentRecord();
  Zkdataspace::TEquipmentRecordItem* equipment = record.Items->AddNewItem();
  equipment->BookItemId = second->Id;
  equipment->BookItemPos = 2;
  equipment->Inserted = true;  // as the entry editor adds it

  CheckRow(1);
  Frame().BUp->click();
  EXPECT_EQ(Column(TBookItemsFrame::ColPos), (QStringList{"1", "2", "-", "3"}));
  EXPECT_EQ(Column(TBookItemsFrame::ColDocument), (QStringList{"FV/K 7", "FV 12/2019", "FV 3/2019", "RK 1"}));
  const auto* first = static_cast<TBookItem*>(Rows().Items(0)->Data);
  EXPECT_EQ(static_cast<std::uint32_t>(equipment->BookItemId), first->Id);
  EXPECT_EQ(static_cast<std::uint32_t>(equipment->BookItemPos), 1u);
  EXPECT_TRUE(Rows().Items(0)->Checked());

  // Down past the investment purchase: the unnumbered entry moves with its
  // values and the numbers run on in order.
  Frame().UncheckAll();
  CheckRow(1);
  Frame().BDown->click();
  EXPECT_EQ(Column(TBookItemsFrame::ColPos), (QStringList{"1", "-", "2", "3"}));

  Boxes.Answers = {IDYES};
  Frame().UncheckAll();
  CheckRow(0);
  Frame().BDelete->click();
  EXPECT_EQ(Column(TBookItemsFrame::ColPos), (QStringList{"-", "1", "2"}));
  EXPECT_EQ(Frame().SumText(TBookItemsFrame::ColSales), Nbsp("1 500,00 "));
  record.Items->RemoveItem(equipment);
}

// Ticked entries are deleted only after the question: No leaves the list,
// the store and the data file as they were.
TEST_F(BookItemsFrameTest, TickedEntriesGoOnlyWhenTheUserSaysYes)
{
  SelectMonth(3);
  CheckRow(0);
  CheckRow(2);
  Boxes.Answers = {IDNO};
  Frame().BDelete->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Na pewno usunąć zaznaczone elementy?\r\nLiczba zaznaczonych: 2"));
  EXPECT_EQ(Rows().Count(), 4);
  // One entry is named by its document.
  const QString document = Column(TBookItemsFrame::ColDocument).value(2);
  Rows().Items(0)->SetChecked(false);
  Boxes.Answers = {IDNO};
  Frame().BDelete->click();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[1].Text, QStringLiteral("Na pewno usunąć zaznaczone elementy?\r\n„") + document + u'”');
  EXPECT_EQ(Rows().Count(), 4);
  CheckRow(0);
  EXPECT_EQ(Frame().Items()->GetActiveCount(), 4);
  EXPECT_EQ(Company.Saves, 0);

  Boxes.Answers = {IDYES};
  Frame().BDelete->click();
  EXPECT_EQ(Column(TBookItemsFrame::ColDocument), (QStringList{"FV/K 7", "RK 1"}));
  EXPECT_EQ(Company.Saves, 1);
  EXPECT_EQ(StoredBook()->Months->FindMonth(3)->Items->GetCount(), 2);
}

// Every change the frame commits reaches the data file at once; what is
// cancelled writes nothing.
TEST_F(BookItemsFrameTest, EveryCommittedChangeWritesTheDataFile)
{
  BookItemsFrameHooks().BookDepreciation = [](TBookItemsFrame& frame) {
    TBookItem* entry = frame.Items()->AddNewItem();
    entry->EventDescription = QStringLiteral("Amortyzacja");
    frame.AddObject(entry);
  };
  BookItemsFrameHooks().BookPayroll = [](TBookItemsFrame&) {};  // the window was cancelled
  SelectMonth(3);
  const struct {
    const char* Case;
    std::function<void()> Act;
    int Saves;  // written since the last row
    int Entries;  // in the stored month afterwards
  } cases[] = {
      {"edit confirmed", [this] { Frame().ItemDblClicked(Rows().Items(0)); }, 1, 4},
      {"edit cancelled",
       [this] {
         Editor = [](TBookItem&) { return false; };
         Frame().ItemDblClicked(Rows().Items(0));
         Editor = nullptr;
       },
       0, 4},
      {"sale added", [this] { Frame().AAddSales->trigger(); }, 1, 5},
      {"sale cancelled",
       [this] {
         Editor = [](TBookItem&) { return false; };
         Frame().AAddSales->trigger();
         Editor = nullptr;
       },
       0, 5},
      {"moved",
       [this] {
         Frame().UncheckAll();
         CheckRow(1);
         Frame().BUp->click();
       },
       1, 5},
      {"depreciation booked", [this] { Frame().ABookDepreciation->trigger(); }, 1, 6},
      {"payroll cancelled", [this] { Frame().ABookPayroll->trigger(); }, 0, 6},
  };
  int saves = 0;
  for (const auto& c : cases) {
    c.Act();
    saves += c.Saves;
    EXPECT_EQ(Company.Saves, saves) << c.Case;
    EXPECT_EQ(StoredBook()->Months->FindMonth(3)->Items->GetCount(), c.Entries) << c.Case;
  }
  EXPECT_EQ(Cell(0, TBookItemsFrame::ColDocument), QStringLiteral("FV/K 7")) << "the move is stored";
  EXPECT_EQ(static_cast<QString>(StoredBook()->Months->FindMonth(3)->Items->GetItem(0)->DocumentSeqNo),
            QStringLiteral("FV/K 7"));
}

TEST_F(BookItemsFrameTest, SortingOrdersByDateAndSavesTheBook)
{
  SelectMonth(3);
  Boxes.Answers = {IDNO};
  Frame().BSort->click();
  // The entries are numbered anew: Enter keeps them as they are.
  ASSERT_FALSE(Boxes.Calls.empty());
  EXPECT_EQ(Boxes.Calls[0].Flags & (MB_BUTTONMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
  EXPECT_EQ(Company.Saves, 0);
  EXPECT_EQ(Cell(0, TBookItemsFrame::ColDocument), QStringLiteral("FV 12/2019"));

  Boxes.Answers = {IDYES};
  Frame().BSort->click();
  EXPECT_EQ(Column(TBookItemsFrame::ColDocument), (QStringList{"RK 1", "FV 3/2019", "FV 12/2019", "FV/K 7"}));
  EXPECT_EQ(Company.Saves, 1);
  const std::unique_ptr<TBook> stored = StoredBook();
  const TBookMonth* march = stored->Months->FindMonth(3);
  EXPECT_EQ(static_cast<QString>(march->Items->GetItem(0)->DocumentSeqNo), QStringLiteral("RK 1"));

  // Already in order: nothing moves, the book is still saved.
  Boxes.Answers = {IDYES};
  Frame().BSort->click();
  EXPECT_EQ(Company.Saves, 2);
  EXPECT_EQ(Column(TBookItemsFrame::ColDocument), (QStringList{"RK 1", "FV 3/2019", "FV 12/2019", "FV/K 7"}));
}

// The sort leaves the numbers running on from the top, as the store, the
// printout and the JPK file have them, also past an entry without a number;
// the current row follows the entry it showed, and an entry typed or
// edited out of order is current where the sort put it.
TEST_F(BookItemsFrameTest, TheDateSortShowsTheStoredNumbersAndTheEntryStaysCurrent)
{
  const auto storedNumbers = [this](int month) {
    QStringList numbers;
    const std::unique_ptr<TBook> stored = StoredBook();
    const Zkdataspace::TBookItemsList& items = *stored->Months->FindMonth(month)->Items;
    for (int i = 0; i < items.GetCount(); ++i) {
      const std::int32_t pos = items.GetItem(i)->ItemPos;
      numbers << (pos == 0 ? QStringLiteral("-") : QString::number(pos));
    }
    return numbers;
  };
  SelectMonth(3);
  Frame().SetCurrentRow(3);
  Boxes.Answers = {IDYES};
  Frame().BSort->click();
  EXPECT_EQ(Column(TBookItemsFrame::ColDocument), (QStringList{"RK 1", "FV 3/2019", "FV 12/2019", "FV/K 7"}));
  EXPECT_EQ(Column(TBookItemsFrame::ColPos), (QStringList{"1", "-", "2", "3"}));
  EXPECT_EQ(storedNumbers(3), Column(TBookItemsFrame::ColPos));
  EXPECT_EQ(Frame().CurrentRow(), 0) << "RK 1 went to the top";
  WindowKit::SaveScreenshot(Window, QStringLiteral("BookWnd-DateSort"));

  SelectMonth(10);
  int day = 0;
  Editor = [&day](TBookItem& item) {
    if (item.Id == 0) item.DocumentSeqNo = QStringLiteral("FV %1").arg(day);
    item.EventDate = EncodeDate(2019, 10, day);
    item.EventDescription = QStringLiteral("Wpis %1").arg(day);
    return true;
  };
  for (const int typed : {3, 8, 12, 20, 25}) {
    day = typed;
    Frame().AAddSales->trigger();
  }
  // Typed out of order: the sort puts it third and it stays current there.
  day = 10;
  Boxes.Answers = {IDYES};
  Frame().AAddPurchase->trigger();
  EXPECT_EQ(Column(TBookItemsFrame::ColDocument), (QStringList{"FV 3", "FV 8", "FV 10", "FV 12", "FV 20", "FV 25"}));
  EXPECT_EQ(Column(TBookItemsFrame::ColPos), (QStringList{"6", "7", "8", "9", "10", "11"}));
  EXPECT_EQ(storedNumbers(10), Column(TBookItemsFrame::ColPos));
  EXPECT_EQ(Frame().CurrentRow(), 2);

  // The first entry edited to a later date: current at its new place.
  day = 22;
  Boxes.Answers = {IDYES};
  Frame().ItemDblClicked(Rows().Items(0));
  EXPECT_EQ(Column(TBookItemsFrame::ColDocument), (QStringList{"FV 8", "FV 10", "FV 12", "FV 20", "FV 3", "FV 25"}));
  EXPECT_EQ(Column(TBookItemsFrame::ColPos), (QStringList{"6", "7", "8", "9", "10", "11"}));
  EXPECT_EQ(Frame().CurrentRow(), 4);
  EXPECT_EQ(storedNumbers(10), Column(TBookItemsFrame::ColPos));
}

// The book is kept in date order: an entry typed in the editor that breaks
// the month's order is named and the date sort offered; an entry in order
// asks nothing.
TEST_F(BookItemsFrameTest, AnEntryTypedOutOfDateOrderOffersTheDateSort)
{
  SelectMonth(10);
  int day = 20;
  Editor = [&day](TBookItem& item) {
    item.EventDate = EncodeDate(2019, 10, day);
    item.EventDescription = QStringLiteral("Wpis %1").arg(day);
    item.DocumentSeqNo = QStringLiteral("FV %1").arg(day);
    return true;
  };
  Frame().AAddSales->trigger();
  day = 25;
  Frame().AAddPurchase->trigger();
  EXPECT_TRUE(Boxes.Calls.empty());

  // A purchase of the 5th typed after them: sorted when the user says yes.
  day = 5;
  Boxes.Answers = {IDYES};
  Frame().AAddPurchase->trigger();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("„Wpis 5” z dnia 05.10.2019"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Column(TBookItemsFrame::ColDocument), (QStringList{"FV 5", "FV 20", "FV 25"}));
  EXPECT_EQ(Column(TBookItemsFrame::ColPos), (QStringList{"6", "7", "8"}));
  const std::unique_ptr<TBook> stored = StoredBook();
  EXPECT_EQ(static_cast<QString>(stored->Months->FindMonth(10)->Items->GetItem(0)->DocumentSeqNo), QStringLiteral("FV 5"));

  // An entry edited to a later date: asked again; No leaves the order.
  day = 28;
  Boxes.Answers = {IDNO};
  Frame().ItemDblClicked(Rows().Items(0));
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Column(TBookItemsFrame::ColDocument), (QStringList{"FV 28", "FV 20", "FV 25"}));
}

TEST_F(BookItemsFrameTest, TickingInvestmentInTheEditorRenumbersTheBook)
{
  SelectMonth(3);
  Editor = [](TBookItem& item) {
    item.Investment = true;
    return true;
  };
  Frame().ItemDblClicked(Rows().Items(0));
  EXPECT_EQ(Column(TBookItemsFrame::ColPos), (QStringList{"-", "1", "-", "2"}));
  EXPECT_EQ(Frame().SumText(TBookItemsFrame::ColSales), QStringLiteral("0,00 "));
  // The later months' numbers follow.
  EXPECT_EQ(static_cast<std::int32_t>(Frame().Book()->Months->FindMonth(4)->Items->GetItem(0)->ItemPos), 3);
}

TEST_F(BookItemsFrameTest, AReceiptIsMarkedBookedOnlyWhenTheEntryKeptItsNumber)
{
  Zkdataspace::TInternalReceipt receipt;
  receipt.DocumentData->DocumentType = 2;
  receipt.DocumentData->SeqNo = QStringLiteral("DW 4/2019 ");
  receipt.ReceiptData->Amount = Currency(321);
  receipt.ReceiptData->Title = QStringLiteral("Sprzedaż odpadów");
  Company.Store().SaveObjectTree(&receipt);
  const std::uint32_t receiptId = receipt.Id;
  BookItemsFrameHooks().PickInternalReceipt = [receiptId](QWidget*) { return receiptId; };
  auto bookedMark = [receiptId] {
    Zkdataspace::TInternalReceipt stored;
    stored.Id = receiptId;
    stored.Load(0);
    return static_cast<std::uint32_t>(stored.DocumentData->BookItem);
  };
  SelectMonth(10);
  ASSERT_TRUE(Frame().ABookInternalReceipt->isEnabled());

  const struct {
    const char* Case;
    bool Confirm;
    const char* Number;  // null: as booked
    std::uint32_t Mark;
    int Rows;
  } cases[] = {
      {"cancelled", false, nullptr, 0, 0},
      {"number changed", true, "DW 5/2019", 0, 1},
      {"number kept", true, nullptr, Zkdataspace::TBasicDocumentData::Booked, 2},
  };
  int saves = 0;
  for (const auto& c : cases) {
    Editor = [&c](TBookItem& item) {
      EXPECT_EQ(static_cast<QString>(item.EventDescription), QStringLiteral("Sprzedaż odpadów")) << c.Case;
      EXPECT_EQ(static_cast<std::uint32_t>(item.Account), Settings()->BookItemSalesAccount()) << c.Case;
      if (c.Number != nullptr) item.DocumentSeqNo = QString::fromUtf8(c.Number);
      return c.Confirm;
    };
    Frame().ABookInternalReceipt->trigger();
    EXPECT_EQ(bookedMark(), c.Mark) << c.Case;
    EXPECT_EQ(Rows().Count(), c.Rows) << c.Case;
    // The book is saved whatever the editor answered.
    EXPECT_EQ(Company.Saves, ++saves) << c.Case;
  }
  EXPECT_EQ(StoredBook()->Months->FindMonth(10)->Items->GetCount(), 2);
}

TEST_F(BookItemsFrameTest, ANewReceiptIsBookedThroughTheEditorAndACancelLeavesItUnbooked)
{
  Zkdataspace::TCostUpdateReceipt costs;
  costs.DocumentData->DocumentType = 5;
  costs.DocumentData->SeqNo = QStringLiteral("AK 1/2019");
  costs.ReceiptData->Amount = Currency(80);
  Company.Store().SaveObjectTree(&costs);
  const std::uint32_t costsId = costs.Id;
  Zkdataspace::TInternalReceipt internal;
  internal.DocumentData->DocumentType = 1;
  internal.DocumentData->SeqNo = QStringLiteral("DW 9/2019");
  Company.Store().SaveObjectTree(&internal);
  const std::uint32_t internalId = internal.Id;
  std::vector<QString> asked;
  BookItemsFrameHooks().NewCostUpdateReceipt = [&](std::uint32_t kind, QWidget*, std::uint32_t month, std::int32_t year) {
    asked.push_back(QStringLiteral("costs %1 %2/%3").arg(kind).arg(month).arg(year));
    return costsId;
  };
  BookItemsFrameHooks().NewInternalReceipt = [&](std::uint32_t type, QWidget*) {
    asked.push_back(QStringLiteral("internal %1").arg(type));
    return internalId;
  };
  SelectMonth(11);
  Frame().UpdateButtons();

  // Cancelled: the receipt stays stored and unbooked, no entry, the book saved.
  Editor = [](TBookItem&) { return false; };
  Frame().ANewInternalReceipt->trigger();
  Zkdataspace::TInternalReceipt storedInternal;
  storedInternal.Id = internalId;
  storedInternal.Load(0);
  EXPECT_EQ(static_cast<std::uint32_t>(storedInternal.DocumentData->BookItem), 0u);
  EXPECT_EQ(Rows().Count(), 0);
  EXPECT_EQ(Company.Saves, 1);

  // Confirmed with its number: booked into the month that books it.
  Editor = [](TBookItem& item) {
    EXPECT_EQ(static_cast<std::uint32_t>(item.Account), Settings()->BookItemPurchaseAccount());
    return true;
  };
  Frame().ANewCostUpdateReceipt->trigger();
  EXPECT_EQ(Rows().Count(), 1);
  Zkdataspace::TCostUpdateReceipt storedCosts;
  storedCosts.Id = costsId;
  storedCosts.Load(0);
  EXPECT_EQ(static_cast<std::uint32_t>(storedCosts.DocumentData->BookItem), Zkdataspace::TBasicDocumentData::Booked);
  EXPECT_EQ(static_cast<std::uint32_t>(storedCosts.ReceiptData->UpdateMonth), 11u);
  EXPECT_EQ(static_cast<std::uint32_t>(storedCosts.ReceiptData->UpdateYear), 2019u);
  EXPECT_EQ(asked, (std::vector<QString>{"internal 1", "costs 5 11/2019"}));
}

}  // namespace
