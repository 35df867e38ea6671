// The receipt lists and pick windows over the store's receipt queries: the
// kind and period filters, the captions with their counts, the booked
// column, new and cloned receipts, picking; the two list filters; and both
// registers in both views of the window manager (the drop-down period filter
// of separate windows, the period tree of the advanced view).
#include "gui/ledger/CostUpdateReceiptsListWnd.h"
#include "gui/ledger/InternalReceiptsListWnd.h"

#include "app/ReceiptCalls.h"
#include "app/ShellHooks.h"
#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "gui/filters/ListAutoSearchFilterWnd.h"
#include "gui/framework/lists/ListHeaderMultifilterWnd.h"
#include "gui/framework/lists/ListMultifilterPickerWnd.h"
#include "gui/framework/lists/ListSearch.h"
#include "gui/framework/lists/ObjListSidePanelFrame.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/CostUpdateReceiptWnd.h"
#include "gui/ledger/InternalReceiptWnd.h"
#include "gui/filters/PanelPeriodFilterWnd.h"
#include "gui/framework/xdi/XDI.h"
#include "gui/ledger/ReceiptListFilters.h"
#include "gui/ledger/ReceiptTypeFrames.h"
#include "gui/ledger/SeqNoFrame.h"
#include "tests/gui/ledger/ReceiptTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using Zkdataspace::TCostUpdateReceipt;
using Zkdataspace::TInternalReceipt;
using ReceiptTest::BookedMark;

// The pinned clock's month.
const TDateTime October2 = EncodeDate(2019, 10, 2);
using ReceiptTest::March15;

// SetItems changes the list it is given as well as the drop-down. Five values become three: the
// three spellings of "czynsz" fold into the first one met, and the order ignores case, so "Woda"
// comes last, where plain character order would put its capital W first.
TEST(ReceiptListFiltersTest, ProductsFilterListsEachValueOnceWhateverItsCase)
{
  TProductsFilterFrame frame;
  TProductsFilterWnd& filter = *frame.GetFilterWnd();
  QStringList values = {QStringLiteral("czynsz"), QStringLiteral("Woda"), QStringLiteral("CZYNSZ"),
                        QStringLiteral("Czynsz"), QStringLiteral("alfa")};
  filter.SetItems(values);
  EXPECT_EQ(values, (QStringList{QStringLiteral("alfa"), QStringLiteral("czynsz"), QStringLiteral("Woda")}));
  EXPECT_EQ(filter.CBDictionary->count(), 3);

  // An empty list replaces the earlier entries instead of adding to them: the count falls from
  // three to zero.
  QStringList none;
  filter.SetItems(none);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(filter.CBDictionary->count(), 0);
}

TEST(ReceiptListFiltersTest, PeriodFilterStaysOn)
{
  TListPeriodFilterExFrame frame;
  TListPeriodFilterExWnd& filter = *frame.GetFilterWnd();
  // Switching this filter off has no effect, and its check button is hidden to match. The frame
  // itself is never shown here, so isVisibleTo is asked, because isVisible would be false for any
  // child of it.
  filter.SetFilterOn(false);
  EXPECT_TRUE(filter.IsFilterOn());
  EXPECT_FALSE(filter.SBCheck->isVisibleTo(&frame));
}

// Common ground for the four list and pick windows. A test adds its receipts, calls Open, which
// queries them, and then drives the window's own controls. Editors and pick windows that run
// modally are steered by the functions queued in Runs.Actions.
template <class TList>
class ListTest : public testing::Test, protected ReceiptTest::TReceiptFixture {
protected:
  // Both editors are translated and registered in the shell hooks before any list exists,
  // whichever register TList is, so one fixture serves the internal and the cost update windows.
  ListTest()
  {
    Texts.Translate(&Internal);
    Texts.Translate(&CostUpdate);
    ShellHooks().InternalReceiptWnd = &Internal;
    ShellHooks().CostUpdateReceiptWnd = &CostUpdate;
    ShellHooks().FixCostUpdatePeriod = nullptr;
  }
  // The hooks outlive the test while the editors are its members, so the pointers must be cleared
  // here. This body runs before any member is destroyed, so no hook ever points at a dead editor.
  ~ListTest() override
  {
    ShellHooks().InternalReceiptWnd = nullptr;
    ShellHooks().CostUpdateReceiptWnd = nullptr;
    ShellHooks().FixCostUpdatePeriod = nullptr;
  }
  // Receipts must be added before this call, since the query runs here. The window is built,
  // translated, queried and filled but not shown, so a test that needs geometry or mouse clicks
  // has to show it afterwards. A second call would replace the window and leave earlier references
  // to it dangling.
  TList& Open()
  {
    List = std::make_unique<TList>();
    Texts.Translate(List.get());
    List->ExecuteQuery();
    List->ShowQueryResult();
    return *List;
  }
  // Qt emits activated only when the user chooses an entry, not on setCurrentIndex. Both steps are
  // needed: the first sets the entry, the second lets the window react as it would to a user.
  void ChooseKind(TReceiptTypeFrameBase& filter, int index)
  {
    filter.List->setCurrentIndex(index);
    emit filter.List->activated(index);
  }
  // The shown values of a column, in row order.
  QStringList Column(std::int32_t columnId)
  {
    TSelectResultFrame& frame = *List->SelectResultFrame;
    QStringList values;
    // A column id is not a position. The result is asked where the column stands before the
    // records are read.
    const int column = frame.FQuery->Result->IndexOfColumn(columnId);
    for (int row = 0; row < frame.GetRecordCount(); ++row)
      values << frame.GetRecord(row)->GetValue(static_cast<unsigned>(column));
    // Sorted as text, so the expected lists do not depend on the order of the rows. The test of
    // the header clicks reads the rows itself, because this would hide the order.
    values.sort();
    return values;
  }
  // Leaves the window visible. A test that goes on to Pick, which runs the window modally, hides
  // it first.
  void ExpectWellShown(const char* section)
  {
    WindowKit::ShowForTest(*List);
    WindowKit::SaveScreenshot(*List);
    WindowKit::ExpectNoCutText(*List);
    WindowKit::ExpectFitsSmallScreen(*List);
    WindowTest::ExpectKeysNameComponents(*List, section);
  }

  // The order of these members matters: the list is declared last and so is destroyed first, while
  // both editors still exist.
  TInternalReceiptWnd Internal;
  TCostUpdateReceiptWnd CostUpdate;
  std::unique_ptr<TList> List;
};

using InternalListTest = ListTest<TInternalReceiptsListWnd>;
using CostUpdateListTest = ListTest<TCostUpdateReceiptsListWnd>;
using InternalPickTest = ListTest<TInternalReceiptsPickWnd>;
using CostUpdatePickTest = ListTest<TCostUpdateReceiptsPickWnd>;

TEST_F(InternalListTest, ListsTheCurrentMonthByKindAndCountsEveryReceiptInTheCaption)
{
  // Two receipts fall in October, the month the list opens on, and one in March. The caption
  // therefore says three in all and two visible: the total ignores the period, the second number
  // follows it.
  AddInternal(1, QStringLiteral("DW/1"), October2, QStringLiteral("Czynsz"));
  AddInternal(2, QStringLiteral("DW/2"), October2, QStringLiteral("Złom"), BookedMark);
  AddInternal(1, QStringLiteral("DW/3"), March15, QStringLiteral("Woda"));
  Open();
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo), (QStringList{QStringLiteral("DW/1"), QStringLiteral("DW/2")}));
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Dowody wewnętrzne (łącznie: 3 / widoczne: 2)"));
  ExpectWellShown("INTERNALRECEIPTSLISTWND");

  // Entry 2 leaves the receipts of type 2, here only DW/2. The caption changes its name to that
  // kind and its visible count to 1, while the total stays 3.
  ChooseKind(*List->InternalReceiptTypeFilterFrame, 2);
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo), QStringList{QStringLiteral("DW/2")});
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Dowody wewnętrzne sprzedaży (łącznie: 3 / widoczne: 1)"));

  // Back to all kinds before the month changes. The March receipt is of type 1 and would stay
  // hidden under the sales kind.
  ChooseKind(*List->InternalReceiptTypeFilterFrame, 0);
  TListPeriodFilterExWnd& period = *List->PeriodFilter->GetFilterWnd();
  const int march = period.CBMonths->findText(QStringLiteral("Marzec 2019"));
  // findText answers -1 for a missing text, and entry 0 is the one for all dates, so a real month
  // must be above 0. The test stops otherwise, since the index is used next.
  ASSERT_GT(march, 0);
  period.CBMonths->setCurrentIndex(march);
  emit period.CBMonths->activated(march);
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo), QStringList{QStringLiteral("DW/3")});
  // The new query must not throw the drop-down back to the current month.
  EXPECT_EQ(period.CBMonths->currentText(), QStringLiteral("Marzec 2019"));
}

// The simple view's period filter offers every month of the receipts'
// dates, all dates and the current month, and switches to quarters.
TEST_F(InternalListTest, PeriodFilterOffersTheReceiptsMonthsOrQuarters)
{
  // Only March, May and October have receipts, yet the drop-down also offers the months between
  // them: eight months, and one entry for all dates, make nine.
  AddInternal(1, QStringLiteral("DW/1"), October2, QStringLiteral("Czynsz"));
  AddInternal(1, QStringLiteral("DW/3"), March15, QStringLiteral("Woda"));
  AddInternal(1, QStringLiteral("DW/4"), EncodeDate(2019, 5, 4), QStringLiteral("Prąd"));
  Open();
  TListPeriodFilterExWnd& period = *List->PeriodFilter->GetFilterWnd();
  EXPECT_FALSE(List->IsAdvancedView());
  EXPECT_EQ(List->ActivePeriodFilter(), &period);
  EXPECT_EQ(period.CBMonths->count(), 9);  // all dates, March .. October
  EXPECT_EQ(period.CBMonths->itemText(0), QStringLiteral("Wszystkie"));
  EXPECT_EQ(period.CBMonths->currentText(), QStringLiteral("Październik 2019"));
  // The period reaches the query as its first and last day, both as ISO dates.
  EXPECT_EQ(List->FQuery->Params, (QStringList{QStringLiteral("2019-10-01"), QStringLiteral("2019-10-31")}));

  // The switch keeps the period: the month's quarter, and back the month.
  const int march = period.CBMonths->findText(QStringLiteral("Marzec 2019"));
  period.CBMonths->setCurrentIndex(march);
  emit period.CBMonths->activated(march);
  period.SBPeriodType->click();
  EXPECT_EQ(period.CBMonths->count(), 5);  // all dates, I .. IV kwartał 2019
  EXPECT_EQ(period.CBMonths->itemText(1), QStringLiteral("I kwartał 2019"));
  EXPECT_EQ(period.CBMonths->currentIndex(), 1);
  EXPECT_EQ(List->FQuery->Params, (QStringList{QStringLiteral("2019-01-01"), QStringLiteral("2019-03-31")}));
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo), QStringList{QStringLiteral("DW/3")});
  // March comes back, not January, although the quarter's dates start there: the switch remembers
  // the month it came from.
  period.SBPeriodType->click();
  EXPECT_EQ(period.CBMonths->currentText(), QStringLiteral("Marzec 2019"));
  EXPECT_EQ(List->FQuery->Params, (QStringList{QStringLiteral("2019-03-01"), QStringLiteral("2019-03-31")}));
  period.SBPeriodType->click();
  EXPECT_EQ(period.CBMonths->currentText(), QStringLiteral("I kwartał 2019"));
  // Entry 2 is the second quarter, April to June, which holds only the receipt of 4 May.
  period.CBMonths->setCurrentIndex(2);
  emit period.CBMonths->activated(2);
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo), QStringList{QStringLiteral("DW/4")});
  // Entry 0 lifts the limit on dates, so all three receipts are listed.
  period.CBMonths->setCurrentIndex(0);
  emit period.CBMonths->activated(0);
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo).size(), 3);
}

TEST_F(InternalListTest, TitleFilterOffersEachTitleOnce)
{
  // The title goes into the number as well, so the three receipts differ in number while their
  // titles differ only in case.
  for (const char* title : {"Czynsz", "czynsz", "CZYNSZ"})
    AddInternal(1, QStringLiteral("DW/%1").arg(QLatin1String(title)), October2, QString::fromLatin1(title));
  Open();
  EXPECT_EQ(List->TitleFilter->GetFilterWnd()->CBDictionary->count(), 1);
}

TEST_F(InternalListTest, NewReceiptOfTheMenuIsStoredAndCloneNeedsOneRow)
{
  // Dated outside the month shown, so that the list starts empty and the stored receipt is the
  // only row later on.
  AddInternal(1, QStringLiteral("DW/1"), March15, QStringLiteral("Czynsz"));
  Open();
  // The script is queued before the command is triggered, because the editor has already run and
  // closed by the time trigger returns. The checks of Runs.Calls below rely on that.
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& editor = static_cast<TInternalReceiptWnd&>(form);
    // The sales command opens the editor with type 2 already chosen; the script only fills in the
    // number and the title.
    EXPECT_EQ(editor.TypeFrame->GetType(), 2u);
    editor.SeqNoFrame->ESerialNo->setText(QStringLiteral("DW/2"));
    editor.ETitle->setText(QStringLiteral("Złom"));
    editor.BSave->click();
  });
  List->ANewSalesReceipt->trigger();
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_EQ(Runs.Calls[0].Result, mrOk);
  EXPECT_EQ(Count(Zkdataspace::ZkType::InternalReceipt), 2);
  // The store holds two receipts but the list shows one: the list has been refreshed after saving,
  // and the March receipt is still outside the period.
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo), QStringList{QStringLiteral("DW/2")});

  // Cloning needs a source row, so with nothing selected the command is off. The states are
  // refreshed by an explicit call after each change of the selection.
  List->SelectResultFrame->ClearSelection();
  List->UpdateActionStates();
  EXPECT_FALSE(List->AClone->isEnabled());
  // Only DW/2 is listed, so selecting all rows selects exactly one.
  List->SelectResultFrame->SelectAll();
  List->UpdateActionStates();
  EXPECT_TRUE(List->AClone->isEnabled());

  // The clone has no number and is not booked; cancelling it stores nothing.
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& editor = static_cast<TInternalReceiptWnd&>(form);
    EXPECT_TRUE(editor.SeqNoFrame->GetSeqNo().isEmpty());
    EXPECT_EQ(editor.ETitle->text(), QStringLiteral("Złom"));
    EXPECT_FALSE(editor.CBBooked->isChecked());
  });
  // The queued script presses no button, so this run ends without saving and the count of stored
  // receipts stays at 2.
  List->AClone->trigger();
  EXPECT_EQ(Runs.Calls.size(), 2u);
  EXPECT_EQ(Count(Zkdataspace::ZkType::InternalReceipt), 2);
  ASSERT_NE(List->NewReceiptObject(), nullptr);
}

// A click on "Nr kolejny" orders the numbers as they are read; the row under
// the list totals every row until several are selected, and then says that
// it sums those.
TEST_F(InternalListTest, NumbersSortAsReadAndTheSumRowTotalsTheList)
{
  // Raw amounts carry four decimal places: 999900 is 99,99. The four make 6065900, which is the
  // 606,59 expected in the sum row.
  const std::pair<const char*, std::int64_t> receipts[] = {
      {"DW 1", 999900}, {"DW 10", 800000}, {"DW 11", 456000}, {"DW 2", 3810000}};
  // Built by hand rather than with AddInternal, because the amounts matter here. Both the issue
  // date and the transaction date are set to the day inside the month the list opens on.
  for (const auto& [number, amount] : receipts) {
    Zkdataspace::TInternalReceipt receipt;
    receipt.DocumentData->DocumentType = 1u;
    receipt.DocumentData->SeqNo = QString::fromLatin1(number);
    receipt.DocumentData->IssueDate = October2;
    receipt.ReceiptData->Title = QStringLiteral("Czynsz");
    receipt.ReceiptData->TransactionDate = October2;
    receipt.ReceiptData->Amount = Currency::FromRaw(amount);
    receipt.Insert(nullptr, nullptr);
  }
  Open();
  // The header clicks and the checks of positions need a window that has been laid out.
  WindowKit::ShowForTest(*List);
  TSelectResultFrame& frame = *List->SelectResultFrame;
  // Reads the numbers from top to bottom without sorting them, unlike Column, since the order is
  // what is tested.
  const auto numbers = [&frame, this] {
    const auto column = static_cast<unsigned>(List->FQuery->Result->IndexOfColumn(TReceiptsListWndBase::ColSeqNo));
    QStringList shown;
    for (int row = 0; row < frame.GetRecordCount(); ++row) shown << frame.GetRecord(row)->GetValue(column);
    return shown;
  };
  // Looks the section up by its column id, so the test does not depend on where the column stands.
  // The click goes to the header's viewport, the widget that receives the mouse, a few pixels
  // inside the section's left edge. An id that is not found clicks nothing.
  const auto clickHeader = [&frame](std::int32_t columnId) {
    QHeaderView* header = frame.List->horizontalHeader();
    for (int section = 0; section < header->count(); ++section)
      if (frame.GetColumnId(section) == columnId)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
  };
  // The list opens in the order of the numbers; a click turns it round.
  EXPECT_EQ(numbers(), (QStringList{"DW 1", "DW 2", "DW 10", "DW 11"}));
  // The list is already in ascending order of the numbers, so the first click on this header gives
  // the descending order.
  clickHeader(TReceiptsListWndBase::ColSeqNo);
  EXPECT_EQ(numbers(), (QStringList{"DW 11", "DW 10", "DW 2", "DW 1"}));
  // Sorting by another column in between makes the next click on the number start from ascending
  // again instead of turning the order once more.
  clickHeader(TReceiptsListWndBase::ColIssueDate);
  clickHeader(TReceiptsListWndBase::ColSeqNo);
  EXPECT_EQ(numbers(), (QStringList{"DW 1", "DW 2", "DW 10", "DW 11"}));

  // Finds the sum cell by its column id. The answer "none" makes a missing cell fail as a plain
  // difference of texts.
  const auto sum = [&frame] {
    for (const auto& cell : frame.FSumCells)
      if (cell->FColumnId == 702) return cell->FPanel->text().trimmed();
    return QStringLiteral("none");
  };
  struct TCase {
    const char* Name;
    std::vector<int> Rows;
    const char* Sum;
    const char* Caption;
  };
  // Rows count from the ascending order left by the last click: DW 1 with 99,99, DW 2 with 381,00,
  // DW 10 with 80,00 and DW 11 with 45,60. Rows 3 and 2 give 125,60, and rows 0 to 2 give 560,99.
  // A single selected row still shows the total of the whole list.
  const TCase cases[] = {
      {"nothing selected", {}, "606,59", "Suma"},
      {"the current row", {3}, "606,59", "Suma"},
      {"two rows", {3, 2}, "125,60", "Suma zaznaczonych"},
      {"three rows", {0, 1, 2}, "560,99", "Suma zaznaczonych"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // AddRowToSelection adds to what is selected, so each case must start from an empty selection.
    frame.ClearSelection();
    for (int row : c.Rows) frame.AddRowToSelection(row);
    EXPECT_EQ(sum(), QLatin1String(c.Sum));
    EXPECT_EQ(frame.SumCaption->text(), QString::fromUtf8(c.Caption));
    EXPECT_TRUE(frame.SumCaption->isVisible());
    // The caption must end to the left of the first sum cell, so that a long caption such as "Suma
    // zaznaczonych" never runs into a sum.
    EXPECT_LT(frame.SumCaption->geometry().right(), frame.FSumCells.front()->FPanel->geometry().left());
  }
  WindowKit::ExpectNoCutText(*List);
  WindowKit::SaveScreenshot(*List, QStringLiteral("InternalReceiptsListWndSelectedSum"));
}

// The printed register ends with the sum row the screen shows under it, over
// the rows printed (all, or the selected ones), named in its first cell; the
// spreadsheet has none.
TEST_F(InternalListTest, ThePrintedRegisterEndsWithItsSumRow)
{
  // The amounts are 99,99, 381,00 and 0,01: all three make 481,00, and the first and the last make
  // 100,00.
  for (const auto& [number, amount] : {std::pair{"DW 1", 999900}, std::pair{"DW 2", 3810000}, std::pair{"DW 3", 100}}) {
    Zkdataspace::TInternalReceipt receipt;
    receipt.DocumentData->DocumentType = 1u;
    receipt.DocumentData->SeqNo = QString::fromLatin1(number);
    receipt.DocumentData->IssueDate = October2;
    receipt.ReceiptData->Title = QStringLiteral("Czynsz");
    receipt.ReceiptData->TransactionDate = October2;
    receipt.ReceiptData->Amount = Currency::FromRaw(amount);
    receipt.Insert(nullptr, nullptr);
  }
  Open();
  WindowKit::ShowForTest(*List);
  TSelectResultFrame& frame = *List->SelectResultFrame;
  // Rows 0 and 2 stay selected for every case, so the cases that export all rows also show that a
  // selection alone does not change their sum.
  frame.SelectRow(0);
  frame.AddRowToSelection(2);
  struct TCase {
    const char* Name;
    bool SelectedOnly;
    TTableScriptType Form;
    QStringList LastRow;  // empty: no sum row
  };
  // The name follows the rows exported, not the selection on screen: two rows are selected
  // throughout, yet an export of all rows says "Suma".
  const TCase cases[] = {
      {"Printout", false, tsFolivar, {"Suma", "", "", "", "481,00", ""}},
      {"PdfOfTheSelected", true, tsPDF, {"Suma zaznaczonych", "", "", "", "100,00", ""}},
      {"Html", false, tsHTML, {"Suma", "", "", "", "481,00", ""}},
      {"Spreadsheet", false, tsXLS, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QStringList fields;
    // Every column of the result is asked for. The set holds column ids, so each position is
    // turned into its id first.
    TReceiptsListWndBase::TColumnSet columns;
    for (int i = 0; i < List->FQuery->Result->GetColumnCount(); ++i)
      columns.Include(static_cast<unsigned>(List->FQuery->Result->GetColumnSymbol(static_cast<unsigned>(i))));
    // Both exports write to the same flat list of fields, the rows first and the sum row after
    // them. The size noted in between marks where the sum row begins.
    List->ExportRows(fields, c.SelectedOnly, columns, c.Form);
    const qsizetype written = fields.size();
    // The answer says whether a sum row was added. For the spreadsheet it is false and nothing is
    // appended, so the rest of the list after the mark is empty too.
    EXPECT_EQ(List->ExportSummary(fields, c.SelectedOnly, columns, c.Form), !c.LastRow.isEmpty());
    EXPECT_EQ(fields.mid(written), c.LastRow);
  }
}

// The side panel's bars stand beside the filters, the list and the search
// panel, and follow the search panel as it is shown and hidden; the search
// panel finds rows of the list.
TEST_F(InternalListTest, SidePanelFollowsTheAreasAndTheSearchFindsRows)
{
  AddInternal(1, QStringLiteral("DW/1"), October2, QStringLiteral("Czynsz"));
  AddInternal(2, QStringLiteral("DW/2"), October2, QStringLiteral("Złom"));
  Open();
  WindowKit::ShowForTest(*List);
  TObjListSidePanelFrame& side = *List->SidePanelFrame;
  ASSERT_EQ(List->FSidePanel, &side);
  // An area's top in the side panel's coordinates.
  const auto topIn = [this, &side](const QWidget* area) {
    return area->mapTo(List.get(), QPoint(0, 0)).y() - side.mapTo(List.get(), QPoint(0, 0)).y();
  };
  // Run after every change of the search panel. Pending events are handled first, because a layout
  // change takes effect only then and the positions would still be the old ones.
  const auto expectBesideAreas = [&] {
    QApplication::processEvents();
    EXPECT_LT(side.mapTo(List.get(), QPoint(0, 0)).x(), List->SelectResultFrame->mapTo(List.get(), QPoint(0, 0)).x());
    // Each bar lies one pixel inside its area: it starts one below the area's top, and a list 300
    // pixels high has a bar of 298.
    EXPECT_EQ(side.FilterBar->y(), topIn(List->FiltersPanel) + 1);
    EXPECT_EQ(side.ResultBar->y(), topIn(List->SelectResultFrame) + 1);
    EXPECT_EQ(side.ResultBar->height(), List->SelectResultFrame->height() - 2);
    EXPECT_TRUE(side.FilterBar->isVisibleTo(List.get()));
    EXPECT_EQ(side.SearchBar->isVisibleTo(List.get()), List->SearchPanel->isVisibleTo(List.get()));
  };
  expectBesideAreas();
  EXPECT_FALSE(side.SearchBar->isVisibleTo(List.get()));

  // The same command shows and hides the search panel; the trigger at the end of the test hides it
  // again.
  List->AShowSearch->trigger();
  ASSERT_TRUE(List->SearchPanel->isVisibleTo(List.get()));
  expectBesideAreas();
  EXPECT_EQ(side.SearchBar->y(), topIn(List->SelectResultFrame) + List->SelectResultFrame->height() + 1);
  // The search panel lies under the list, beside the search bar.
  EXPECT_GE(topIn(List->SearchPanel), side.SearchBar->y() - 1);
  // The search bar reaches one pixel past the side panel's lower edge, unlike the list's bar,
  // which ends inside its area.
  EXPECT_EQ(side.SearchBar->y() + side.SearchBar->height(), side.height() + 1);
  EXPECT_GE(side.SearchBar->height(), List->SearchPanel->height());
  WindowKit::SaveScreenshot(*List, QStringLiteral("InternalReceiptsListWndSearch"));

  TListSearchFrame& search = *List->SearchPanel;
  // The column is chosen by id, as its place in the drop-down is not fixed. The id is tested
  // before each step, so the loop stops on the entry that gives 703. If none does, the check after
  // it ends the test.
  for (int i = 0; i < search.CBColumn->count() && search.GetColumnId() != 703; ++i) search.CBColumn->setCurrentIndex(i);
  ASSERT_EQ(search.GetColumnId(), 703);  // the title
  // The phrase is in lower case while the title is "Złom": the search ignores case, for Polish
  // letters too. The row it finds becomes the selected one.
  search.EPhrase->setText(QStringLiteral("złom"));
  search.BFind->click();
  ASSERT_EQ(List->SelectResultFrame->GetSelectedCount(), 1);
  EXPECT_EQ(List->SelectResultFrame->GetSelectedRecord(0)->GetValue(
                static_cast<unsigned>(List->FQuery->Result->IndexOfColumn(TReceiptsListWndBase::ColSeqNo))),
            QStringLiteral("DW/2"));

  List->AShowSearch->trigger();
  expectBesideAreas();
}

TEST_F(CostUpdateListTest, DecreaseFilterListsBothDecreaseKinds)
{
  // Types 5 and 3 are the two decreases and type 4 the increase. One entry of the kind filter can
  // thus stand for two types: entry 1 shows both decreases, entry 3 the single increase.
  AddCostUpdate(5, QStringLiteral("KZM/1"), October2, QStringLiteral("FV 1"));
  AddCostUpdate(3, QStringLiteral("KZM/2"), October2, QStringLiteral("FV 2"), BookedMark);
  AddCostUpdate(4, QStringLiteral("KZW/1"), October2, QStringLiteral("FV 3"));
  Open();
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Dowody aktualizacji kosztów (łącznie: 3 / widoczne: 3)"));
  ExpectWellShown("COSTUPDATERECEIPTSLISTWND");
  ChooseKind(*List->CostUpdateReceiptTypeFilterFrame, 1);
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo), (QStringList{QStringLiteral("KZM/1"), QStringLiteral("KZM/2")}));
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Dowody zmniejszenia kosztów (łącznie: 3 / widoczne: 2)"));
  ChooseKind(*List->CostUpdateReceiptTypeFilterFrame, 3);
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Dowody zwiększenia kosztów (łącznie: 3 / widoczne: 1)"));
}

TEST_F(CostUpdateListTest, NewCommandsOpenTheEditorOnTheirKind)
{
  Open();
  std::vector<std::uint32_t> kinds;
  for (QAction* action : {List->ANewCostDecrease22p, List->ANewCostDecrease24d, List->ANewCostIncrease24d}) {
    // One script for each command, queued just before its trigger. It only notes the type the
    // editor opened with and presses nothing, so none of the three runs stores a receipt.
    Runs.Actions.push_back([&kinds](TBaseForm& form) {
      kinds.push_back(static_cast<TCostUpdateReceiptWnd&>(form).TypeFrame->GetType());
    });
    action->trigger();
  }
  EXPECT_EQ(kinds, (std::vector<std::uint32_t>{5, 3, 4}));
  EXPECT_EQ(Count(Zkdataspace::ZkType::CostUpdateReceipt), 0);
}

TEST_F(InternalPickTest, ShowsBookedAsTakOrNieAndAnswersThePickedId)
{
  AddInternal(1, QStringLiteral("DW/1"), October2, QStringLiteral("Czynsz"));
  const std::uint32_t booked = AddInternal(2, QStringLiteral("DW/2"), October2, QStringLiteral("Złom"), BookedMark);
  Open();
  // The values come sorted, so "NIE" stands before "TAK" whichever row is booked.
  EXPECT_EQ(Column(TReceiptsListWndBase::ColBooked), (QStringList{QStringLiteral("NIE"), QStringLiteral("TAK")}));
  EXPECT_TRUE(List->IsPickWindow());
  ExpectWellShown("INTERNALRECEIPTSPICKWND");
  // The window was shown for the screenshot. Pick opens it again as a modal window, so it is
  // hidden first.
  List->hide();

  Runs.Actions.push_back([booked](TBaseForm& form) {
    auto& pick = static_cast<TInternalReceiptsPickWnd&>(form);
    pick.SelectResultFrame->SelectRowById(static_cast<std::int32_t>(booked));
    pick.BPick->click();
  });
  // The first call uses up the queued script and answers the id of the chosen row. The second
  // finds no script, closes without a choice and answers 0, which means that nothing was picked.
  EXPECT_EQ(List->Pick(), booked);
  EXPECT_EQ(List->Pick(), 0u);  // cancelled
}

// A pick window keeps the drop-down period filter whatever the view.
TEST_F(InternalPickTest, KeepsTheDropDownPeriodFilterInTheAdvancedView)
{
  TXDI& xdi = GetXDI();
  // The window manager is shared by all tests, so its mode is noted here and put back once the
  // window has been opened under mode 1.
  const std::int32_t mode = xdi.FMode;
  xdi.FMode = 1;
  AddInternal(1, QStringLiteral("DW/1"), October2, QStringLiteral("Czynsz"));
  Open();
  xdi.FMode = mode;
  EXPECT_FALSE(List->IsAdvancedView());
  EXPECT_EQ(List->AdvancedPeriodFilter, nullptr);
  EXPECT_EQ(List->ActivePeriodFilter(), List->PeriodFilter->GetFilterWnd());
  EXPECT_EQ(List->FQuery->Params, (QStringList{QStringLiteral("2019-10-01"), QStringLiteral("2019-10-31")}));
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo), QStringList{QStringLiteral("DW/1")});
}

TEST_F(CostUpdatePickTest, AnswersThePickedReceipt)
{
  const std::uint32_t id = AddCostUpdate(5, QStringLiteral("KZM/1"), October2, QStringLiteral("FV 1"), 1u);
  Open();
  // Unlike the register, the pick window shows no counts in its caption.
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Dowody aktualizacji kosztów"));
  ExpectWellShown("COSTUPDATERECEIPTSPICKWND");
  List->hide();
  Runs.Actions.push_back([id](TBaseForm& form) {
    auto& pick = static_cast<TCostUpdateReceiptsPickWnd&>(form);
    pick.SelectResultFrame->SelectRowById(static_cast<std::int32_t>(id));
    pick.BPick->click();
  });
  EXPECT_EQ(List->Pick(), id);
}

// ---- both registers in both views of the window manager --------------------------

// A register that counts the runs of its query.
template <class TList>
class TCountingRegister : public TList {
public:
  // Counts each finished query and then hands over to the register, which still has to do its own
  // work on the result.
  void QueryDone() override
  {
    ++Queries;
    TList::QueryDone();
  }
  int Queries = 0;
};

// Sets up a main window with an MDI area and a menu for the window manager, so that a register can
// be opened in either view. The window under test is the one the manager puts in Register; the
// List of the base fixture is not used here.
template <class TList>
class ReceiptViewsTest : public ListTest<TList> {
protected:
  // The base fixture has registered the editors by now. The main window is shown at a fixed size
  // before the manager gets the area, and setCentralWidget makes the area a child of the main
  // window, which deletes it.
  ReceiptViewsTest()
  {
    Main.setCentralWidget(Area);
    Main.resize(1300, 700);
    Main.show();
    Xdi.SetMdiArea(Area);
    Xdi.SetWindowMenu(ViewMenu);
    Xdi.FInitialized = false;
  }
  // The manager outlives the test, so it goes back to separate windows while the main window and
  // the area still exist, and only then are its pointers to them cleared. The members are
  // destroyed after this body.
  ~ReceiptViewsTest() override
  {
    Xdi.FInitialized = false;
    Xdi.SetMode(0);
    Xdi.SetWindowMenu(nullptr);
    Xdi.SetMdiArea(nullptr);
  }
  // The manager gets the address of Register and sets it to the window it creates. The class
  // passed is the counting one, so Shown can cast the pointer back to it.
  void Show() { Xdi.ShowForm(FormClassOf<TCountingRegister<TList>>(), &Register, 0); }
  // Valid only while a register is open: Register is null before Show and again after the mode is
  // switched.
  TCountingRegister<TList>& Shown() { return *static_cast<TCountingRegister<TList>*>(Register); }
  void AddReceipt(TDateTime issued, const QString& seqNo)
  {
    // The choice is made at compile time, so each register calls only its own helper. The base
    // class depends on the template parameter, which is why its members need "this->".
    if constexpr (std::is_base_of_v<TInternalReceiptsListWnd, TList>)
      this->AddInternal(1, seqNo, issued, QStringLiteral("Czynsz"));
    else
      this->AddCostUpdate(5, seqNo, issued, QStringLiteral("FV 1"));
  }
  // The shown numbers of the register, sorted.
  QStringList ShownNumbers()
  {
    // Does the work of Column for the window in Register, since Column reads List, which is empty
    // in these tests.
    TSelectResultFrame& frame = *Shown().SelectResultFrame;
    QStringList values;
    const int column = frame.FQuery->Result->IndexOfColumn(TReceiptsListWndBase::ColSeqNo);
    for (int row = 0; row < frame.GetRecordCount(); ++row)
      values << frame.GetRecord(row)->GetValue(static_cast<unsigned>(column));
    values.sort();
    return values;
  }
  // The kind filter is laid out before its kinds are translated: it must
  // still show them whole.
  static void ExpectKindsShownWhole(TReceiptsListWndBase& window)
  {
    QComboBox* kinds = window.FiltersPanel->findChild<QComboBox*>(QStringLiteral("CBInternalReceiptType"));
    if (kinds == nullptr) kinds = window.FiltersPanel->findChild<QComboBox*>(QStringLiteral("CBCostUpdateReceiptType"));
    // Ends only this helper; the calling test goes on.
    ASSERT_NE(kinds, nullptr);
    EXPECT_GE(kinds->width(), kinds->sizeHint().width()) << qPrintable(kinds->currentText());
  }
  // The class name without its first letter and with the view's name after it, for example
  // "InternalReceiptsListWndAdvanced".
  QString PictureName(const char* view) const
  {
    return QString::fromLatin1(TList::staticMetaObject.className()).mid(1) + QLatin1String(view);
  }

  TXDI& Xdi = GetXDI();
  QMainWindow Main;
  QMdiArea* Area = new QMdiArea;
  // Main must be declared before this member, because the menu is created in its menu bar.
  QMenu* ViewMenu = Main.menuBar()->addMenu(QStringLiteral("Widok"));
  TObjectListBaseWnd* Register = nullptr;
};

using RegisterTypes = testing::Types<TInternalReceiptsListWnd, TCostUpdateReceiptsListWnd>;
TYPED_TEST_SUITE(ReceiptViewsTest, RegisterTypes);

// The advanced view opens on "Bieżący miesiąc" of the period tree, whose
// dates the query takes, with a year node for every year of the receipts;
// the simple view opens on the drop-down's current month. Each view runs
// the query once when it opens.
TYPED_TEST(ReceiptViewsTest, EachViewOpensOnTheCurrentMonthWithOneQuery)
{
  // The dates leave 2018 without a receipt. The tree must still have a node for it, since its
  // years run from the earliest to the latest without a gap.
  this->AddReceipt(October2, QStringLiteral("N/1"));
  this->AddReceipt(March15, QStringLiteral("N/2"));
  this->AddReceipt(EncodeDate(2017, 12, 31), QStringLiteral("N/3"));
  // The mode is set before the register opens, so that it opens in the advanced view.
  this->Xdi.SetMode(1);
  this->Show();
  auto& advanced = this->Shown();
  EXPECT_EQ(advanced.Queries, 1);
  ASSERT_TRUE(advanced.IsAdvancedView());
  TPanelPeriodFilterWnd& tree = *advanced.AdvancedPeriodFilter->GetFilterWnd();
  EXPECT_EQ(advanced.ActivePeriodFilter(), &tree);
  EXPECT_TRUE(advanced.AdvancedFiltersPanel->isVisible());
  EXPECT_TRUE(advanced.Splitter->isVisible());
  EXPECT_FALSE(advanced.PeriodFilterPanel->isVisibleTo(&advanced));
  // Kind 3 is the current month, as the report title shows further down.
  EXPECT_EQ(tree.GetPeriodKind(), 3);
  EXPECT_EQ(advanced.FQuery->Params, (QStringList{QStringLiteral("2019-10-01"), QStringLiteral("2019-10-31")}));
  EXPECT_EQ(this->ShownNumbers(), QStringList{QStringLiteral("N/1")});
  QStringList years;
  for (int i = 0; i < tree.YearNode()->childCount(); ++i) years << tree.YearNode()->child(i)->text(0);
  EXPECT_EQ(years, (QStringList{QStringLiteral("2017"), QStringLiteral("2018"), QStringLiteral("2019")}));
  this->ExpectKindsShownWhole(advanced);
  WindowKit::SaveScreenshot(this->Main, this->PictureName("Advanced"));
  WindowKit::ExpectNoCutText(*advanced.AdvancedFiltersPanel);

  // A click on March 2019 in the tree runs the query once more, on March.
  QTreeWidgetItem* march = tree.YearNode()->child(2)->child(2);
  // Child 2 of the years is 2019, and its child 2 is March. Scrolling also opens the parent nodes;
  // without it the item's rectangle could be empty or outside the viewport and the click would
  // miss.
  tree.TreeView->scrollToItem(march);
  QTest::mouseClick(tree.TreeView->viewport(), Qt::LeftButton, {}, tree.TreeView->visualItemRect(march).center());
  EXPECT_EQ(advanced.Queries, 2);
  EXPECT_EQ(advanced.FQuery->Params, (QStringList{QStringLiteral("2019-03-01"), QStringLiteral("2019-03-31")}));
  EXPECT_EQ(this->ShownNumbers(), QStringList{QStringLiteral("N/2")});
  // The outputs' title names the tree's period: the month with its year, a
  // period counted from today with its days, none for all dates.
  const QString caption = advanced.GetWindowCaption();
  EXPECT_EQ(advanced.GetReportTitle(), caption + QStringLiteral(", okres: Marzec 2019"));
  // Choosing a kind from code runs the query just as a click does, so the count goes from 2 to 3.
  tree.SelectPeriodKind(3);
  EXPECT_EQ(advanced.Queries, 3);
  EXPECT_EQ(this->ShownNumbers(), QStringList{QStringLiteral("N/1")});
  EXPECT_EQ(advanced.GetReportTitle(),
            caption + QStringLiteral(", okres: Bieżący miesiąc (01-10-2019 - 31-10-2019)"));
  tree.SetFilterOn(false);
  EXPECT_EQ(advanced.GetReportTitle(), advanced.GetWindowCaption());
  tree.SelectPeriodKind(3);

  // Back to separate windows: the window goes, the next one opens modally
  // on the drop-down.
  this->Xdi.SetMode(0);
  // The switch has closed the window and cleared the pointer, so the references to it and its tree
  // taken above must not be used from here on.
  EXPECT_EQ(this->Register, nullptr);
  // Set by the script. Without this flag the test would pass even if no window opened and none of
  // the checks inside ran.
  bool checked = false;
  this->Runs.Actions.push_back([this, &checked](TBaseForm& form) {
    auto& simple = static_cast<TCountingRegister<TypeParam>&>(form);
    checked = true;
    EXPECT_EQ(simple.Queries, 1);
    EXPECT_FALSE(simple.IsAdvancedView());
    EXPECT_FALSE(simple.AdvancedFiltersPanel->isVisible());
    EXPECT_TRUE(simple.PeriodFilter->isVisible());
    EXPECT_EQ(simple.PeriodFilter->GetFilterWnd()->CBMonths->currentText(), QStringLiteral("Październik 2019"));
    EXPECT_EQ(simple.GetReportTitle(), simple.GetWindowCaption() + QStringLiteral(", okres: Październik 2019"));
    EXPECT_EQ(simple.FQuery->Params, (QStringList{QStringLiteral("2019-10-01"), QStringLiteral("2019-10-31")}));
    WindowKit::ExpectNoCutText(simple);
    WindowKit::ExpectFitsSmallScreen(simple);
    this->ExpectKindsShownWhole(simple);
    WindowKit::SaveScreenshot(simple, this->PictureName("Simple"));
    // Closes the modal window, which lets Show return.
    simple.BClose->click();
  });
  this->Show();
  EXPECT_TRUE(checked);
}

// ---- a header filter under the period tree ----------------------------------------

class InternalRegisterFilterTest : public ReceiptViewsTest<TInternalReceiptsListWnd> {
protected:
  // The receipts of the fourth quarter of 2019, numbered by day and month.
  InternalRegisterFilterTest()
  {
    // One receipt in October, two in November and four in December: seven in the quarter. The
    // number carries the date, so N/30.11 is the receipt of 30 November. They are added before
    // Show, because the register runs its query as it opens.
    for (const auto& [day, month] : {std::pair{5, 10}, {1, 11}, {30, 11}, {1, 12}, {10, 12}, {20, 12}, {31, 12}})
      AddReceipt(EncodeDate(2019, static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(day)),
                 QStringLiteral("N/%1.%2").arg(day).arg(month));
    Xdi.SetMode(1);
    Show();
    Tree = Shown().AdvancedPeriodFilter->GetFilterWnd();
  }
  // A click on the node of 2019 at the index: the twelve months, then the
  // four quarters.
  void ChoosePeriod(int index)
  {
    // All receipts are from 2019, so that is the only year and child 0.
    QTreeWidgetItem* node = Tree->YearNode()->child(0)->child(index);
    Tree->TreeView->scrollToItem(node);
    QTest::mouseClick(Tree->TreeView->viewport(), Qt::LeftButton, {}, Tree->TreeView->visualItemRect(node).center());
  }
  TListHeaderMultifilterWnd& DateFilter()
  {
    TListFilter* filter = Shown().SelectResultFrame->FindHeaderFilter(TransactionDate);
    EXPECT_NE(filter, nullptr);
    return *qobject_cast<TListHeaderMultifilterWnd*>(filter->FWnd);
  }
  // Opens the date filter's picker, notes its rows as "value+" or "value-",
  // sets the ticks of `ticks` ("+" or "-" a row; empty: none changed) and
  // presses OK, or Cancel when `ticks` is empty.
  QStringList Pick(const QString& ticks)
  {
    QStringList seen;
    // The script fills the answer through a reference, which works because the click on the
    // filter's button returns only after the picker has closed.
    Runs.Actions.push_back([&seen, ticks](TBaseForm& form) {
      auto& picker = static_cast<TListMultifilterPickerWnd&>(form);
      for (int i = 0; i < picker.List->count(); ++i) {
        QListWidgetItem* row = picker.List->item(i);
        // A row is noted before its tick is changed, so the answer shows the choice as the picker
        // opened with it. Rows beyond the end of the given ticks keep their state.
        seen << row->text() + (row->checkState() == Qt::Checked ? u'+' : u'-');
        if (i < ticks.size()) row->setCheckState(ticks[i] == u'+' ? Qt::Checked : Qt::Unchecked);
      }
      (ticks.isEmpty() ? picker.BCancel : picker.BOK)->click();
    });
    DateFilter().SpeedButton->click();
    return seen;
  }

  static constexpr std::int32_t TransactionDate = 704;
  static constexpr int November = 10;
  // Months count from 0, so December is 11. The quarters follow from 12, which puts the fourth at
  // 15.
  static constexpr int December = 11;
  static constexpr int FourthQuarter = 15;
  TPanelPeriodFilterWnd* Tree = nullptr;
};

// Dates ticked in December mean the same rows in the quarter and after a
// visit to November; a month where the choice passes no row says so.
TEST_F(InternalRegisterFilterTest, TickedDatesMeanTheSameRowsInEveryPeriod)
{
  TSelectResultFrame& frame = *Shown().SelectResultFrame;
  ChoosePeriod(December);
  EXPECT_EQ(ShownNumbers().size(), 4);
  // Ticks the first and the last of December's four dates, 1 and 31 December, and clears the 10th
  // and the 20th.
  Pick(QStringLiteral("+--+"));
  const QStringList chosen{QStringLiteral("N/1.12"), QStringLiteral("N/31.12")};
  EXPECT_EQ(ShownNumbers(), chosen);
  EXPECT_TRUE(DateFilter().IsFilterOn());

  // The quarter adds the dates of October and November. They were never offered in the picker, yet
  // they stay hidden, because this choice stands for the two ticked dates only.
  ChoosePeriod(FourthQuarter);
  EXPECT_EQ(ShownNumbers(), chosen);
  EXPECT_TRUE(DateFilter().IsFilterOn());
  EXPECT_FALSE(frame.LFilteredOut->isVisible());

  // Neither of November's two receipts has a ticked date, so the list is empty and the message
  // counts both as hidden. This tells an empty period from one the filter has emptied.
  ChoosePeriod(November);
  EXPECT_TRUE(ShownNumbers().isEmpty());
  EXPECT_TRUE(frame.LFilteredOut->isVisible());
  EXPECT_EQ(frame.LFilteredOut->text(),
            QStringLiteral("Żaden wiersz nie spełnia warunków filtrów (ukrytych wierszy: 2)."));
  WindowKit::SaveScreenshot(Main, QStringLiteral("InternalReceiptsListWnd-FilteredOut"));

  ChoosePeriod(December);
  EXPECT_EQ(ShownNumbers(), chosen);
  EXPECT_FALSE(frame.LFilteredOut->isVisible());
  // Empty ticks mean that the picker is only read and then cancelled, so the choice is still in
  // force afterwards.
  EXPECT_EQ(Pick(QString()), (QStringList{QStringLiteral("2019-12-01+"), QStringLiteral("2019-12-10-"),
                                          QStringLiteral("2019-12-20-"), QStringLiteral("2019-12-31+")}));

  // One date left out of four: every other date passes, in any period.
  Pick(QStringLiteral("++-+"));
  // Only 20 December is left out now, so six of the seven receipts pass. The October and November
  // ones are among them, unlike under the earlier choice of two dates.
  ChoosePeriod(FourthQuarter);
  EXPECT_EQ(ShownNumbers().size(), 6);
  EXPECT_FALSE(ShownNumbers().contains(QStringLiteral("N/20.12")));
  // November holds no date left out: nothing is filtered there.
  ChoosePeriod(November);
  EXPECT_EQ(ShownNumbers().size(), 2);
  EXPECT_FALSE(DateFilter().IsFilterOn());
  // The filter reported itself off in November only because it had nothing to hide there. The
  // quarter is chosen again so that the picker lists all seven dates, one for each tick given
  // next.
  ChoosePeriod(FourthQuarter);

  // Every date ticked: no filter left.
  Pick(QStringLiteral("+++++++"));
  EXPECT_FALSE(DateFilter().IsFilterOn());
  ChoosePeriod(December);
  // The receipt of 20 December is back, so no part of the earlier choice remains.
  EXPECT_EQ(ShownNumbers().size(), 4);
}

// Typing in the rows narrows them by number; Return in the number field
// never closes the window; Enter in the rows picks.
TEST_F(InternalPickTest, TypedNumberNarrowsTheRowsAndEnterPicks)
{
  // Only DW/12 contains "/12"; DW/1 and DW/2 are there to be filtered out. The match is made
  // inside the number, not from its start.
  AddInternal(1, QStringLiteral("DW/1"), October2, QStringLiteral("Czynsz"));
  const std::uint32_t wanted = AddInternal(1, QStringLiteral("DW/12"), October2, QStringLiteral("Złom"));
  AddInternal(1, QStringLiteral("DW/2"), October2, QStringLiteral("Paliwo"));
  Open();
  List->hide();
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& pick = static_cast<TInternalReceiptsPickWnd&>(form);
    // focusWidget answers null unless a window of the application is active, so the pick window is
    // made active before the focus is checked.
    QApplication::setActiveWindow(&pick);
    QLineEdit* box = pick.NumberFilter->GetFilterWnd()->EValue;
    QTableView* rows = pick.SelectResultFrame->List;
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(pick.SelectResultFrame->GetRecordCount(), 3);
    // The focus is moved to the rows to show that typing there is passed on to the number field.
    // The first character must arrive as well: without the slash, the digits alone would not be
    // what was typed.
    rows->setFocus();
    QTest::keyClicks(rows, QStringLiteral("/12"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(pick.SelectResultFrame->GetRecordCount(), 1);
    WindowKit::SaveScreenshot(pick, QStringLiteral("InternalReceiptsPickWnd-typed"));
    WindowKit::ExpectNoCutText(pick);
    WindowKit::ExpectFitsSmallScreen(pick);
    // In the number field Return only moves the focus to the rows. It takes a second Return, sent
    // to the rows, to pick the one that is left and close the window.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(pick.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), rows);
    QTest::keyClick(rows, Qt::Key_Return);
  });
  EXPECT_EQ(List->Pick(), wanted);
}

}  // namespace
