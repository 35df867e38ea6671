// The receipt lists and pick windows over the store's receipt queries: the
// kind and period filters, the captions with their counts, the booked
// column, new and cloned receipts, picking; and the two list filters.
#include "gui/ledger/CostUpdateReceiptsListWnd.h"
#include "gui/ledger/InternalReceiptsListWnd.h"

#include "app/ReceiptCalls.h"
#include "app/ShellHooks.h"
#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "gui/filters/ListAutoSearchFilterWnd.h"
#include "gui/framework/lists/ListSearch.h"
#include "gui/framework/lists/ObjListSidePanelFrame.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/CostUpdateReceiptWnd.h"
#include "gui/ledger/InternalReceiptWnd.h"
#include "gui/ledger/ReceiptListFilters.h"
#include "gui/ledger/ReceiptTypeFrames.h"
#include "gui/ledger/SeqNoFrame.h"
#include "tests/gui/ledger/ReceiptTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Zkdataspace::TCostUpdateReceipt;
using Zkdataspace::TInternalReceipt;
using ReceiptTest::BookedMark;

// The pinned clock's month.
const TDateTime October2 = EncodeDate(2019, 10, 2);
using ReceiptTest::March15;

TEST(ReceiptListFiltersTest, ProductsFilterListsEachValueOnceWhateverItsCase)
{
  TProductsFilterFrame frame;
  TProductsFilterWnd& filter = *frame.GetFilterWnd();
  QStringList values = {QStringLiteral("czynsz"), QStringLiteral("Woda"), QStringLiteral("CZYNSZ"),
                        QStringLiteral("Czynsz"), QStringLiteral("alfa")};
  filter.SetItems(values);
  EXPECT_EQ(values, (QStringList{QStringLiteral("alfa"), QStringLiteral("czynsz"), QStringLiteral("Woda")}));
  EXPECT_EQ(filter.CBDictionary->count(), 3);

  QStringList none;
  filter.SetItems(none);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(filter.CBDictionary->count(), 0);
}

TEST(ReceiptListFiltersTest, PeriodFilterStaysOn)
{
  TListPeriodFilterExFrame frame;
  TListPeriodFilterExWnd& filter = *frame.GetFilterWnd();
  filter.SetFilterOn(false);
  EXPECT_TRUE(filter.IsFilterOn());
  EXPECT_FALSE(filter.SBCheck->isVisibleTo(&frame));
}

template <class TList>
class ListTest : public testing::Test, protected ReceiptTest::TReceiptFixture {
protected:
  ListTest()
  {
    Texts.Translate(&Internal);
    Texts.Translate(&CostUpdate);
    ShellHooks().InternalReceiptWnd = &Internal;
    ShellHooks().CostUpdateReceiptWnd = &CostUpdate;
    ShellHooks().FixCostUpdatePeriod = nullptr;
  }
  ~ListTest() override
  {
    ShellHooks().InternalReceiptWnd = nullptr;
    ShellHooks().CostUpdateReceiptWnd = nullptr;
    ShellHooks().FixCostUpdatePeriod = nullptr;
  }
  TList& Open()
  {
    List = std::make_unique<TList>();
    Texts.Translate(List.get());
    List->ExecuteQuery();
    List->ShowQueryResult();
    return *List;
  }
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
    const int column = frame.FQuery->Result->IndexOfColumn(columnId);
    for (int row = 0; row < frame.GetRecordCount(); ++row)
      values << frame.GetRecord(row)->GetValue(static_cast<unsigned>(column));
    values.sort();
    return values;
  }
  void ExpectWellShown(const char* section)
  {
    WindowKit::ShowForTest(*List);
    WindowKit::SaveScreenshot(*List);
    WindowKit::ExpectNoCutText(*List);
    WindowKit::ExpectFitsSmallScreen(*List);
    WindowTest::ExpectKeysNameComponents(*List, section);
  }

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
  AddInternal(1, QStringLiteral("DW/1"), October2, QStringLiteral("Czynsz"));
  AddInternal(2, QStringLiteral("DW/2"), October2, QStringLiteral("Złom"), BookedMark);
  AddInternal(1, QStringLiteral("DW/3"), March15, QStringLiteral("Woda"));
  Open();
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo), (QStringList{QStringLiteral("DW/1"), QStringLiteral("DW/2")}));
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Dowody wewnętrzne (łącznie: 3 / widoczne: 2)"));
  ExpectWellShown("INTERNALRECEIPTSLISTWND");

  ChooseKind(*List->InternalReceiptTypeFilterFrame, 2);
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo), QStringList{QStringLiteral("DW/2")});
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Dowody wewnętrzne sprzedaży (łącznie: 3 / widoczne: 1)"));

  ChooseKind(*List->InternalReceiptTypeFilterFrame, 0);
  List->PeriodFilter->GetFilterWnd()->SetValue(QStringLiteral("2019-03-01"));
  emit List->PeriodFilter->GetFilterWnd()->CBMonths->activated(List->PeriodFilter->GetFilterWnd()->CBMonths->currentIndex());
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo), QStringList{QStringLiteral("DW/3")});
  EXPECT_EQ(List->PeriodFilter->GetFilterWnd()->CBMonths->currentText(), QStringLiteral("marzec 2019"));
}

TEST_F(InternalListTest, TitleFilterOffersEachTitleOnce)
{
  for (const char* title : {"Czynsz", "czynsz", "CZYNSZ"})
    AddInternal(1, QStringLiteral("DW/%1").arg(QLatin1String(title)), October2, QString::fromLatin1(title));
  Open();
  EXPECT_EQ(List->TitleFilter->GetFilterWnd()->CBDictionary->count(), 1);
}

TEST_F(InternalListTest, NewReceiptOfTheMenuIsStoredAndCloneNeedsOneRow)
{
  AddInternal(1, QStringLiteral("DW/1"), March15, QStringLiteral("Czynsz"));
  Open();
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& editor = static_cast<TInternalReceiptWnd&>(form);
    EXPECT_EQ(editor.TypeFrame->GetType(), 2u);
    editor.SeqNoFrame->ESerialNo->setText(QStringLiteral("DW/2"));
    editor.ETitle->setText(QStringLiteral("Złom"));
    editor.BSave->click();
  });
  List->ANewSalesReceipt->trigger();
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_EQ(Runs.Calls[0].Result, mrOk);
  EXPECT_EQ(Count(Zkdataspace::ZkType::InternalReceipt), 2);
  EXPECT_EQ(Column(TReceiptsListWndBase::ColSeqNo), QStringList{QStringLiteral("DW/2")});

  List->SelectResultFrame->ClearSelection();
  List->UpdateActionStates();
  EXPECT_FALSE(List->AClone->isEnabled());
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
  List->AClone->trigger();
  EXPECT_EQ(Runs.Calls.size(), 2u);
  EXPECT_EQ(Count(Zkdataspace::ZkType::InternalReceipt), 2);
  ASSERT_NE(List->NewReceiptObject(), nullptr);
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
  const auto expectBesideAreas = [&] {
    QApplication::processEvents();
    EXPECT_LT(side.mapTo(List.get(), QPoint(0, 0)).x(), List->SelectResultFrame->mapTo(List.get(), QPoint(0, 0)).x());
    EXPECT_EQ(side.FilterBar->y(), topIn(List->FiltersPanel) + 1);
    EXPECT_EQ(side.ResultBar->y(), topIn(List->SelectResultFrame) + 1);
    EXPECT_EQ(side.ResultBar->height(), List->SelectResultFrame->height() - 2);
    EXPECT_TRUE(side.FilterBar->isVisibleTo(List.get()));
    EXPECT_EQ(side.SearchBar->isVisibleTo(List.get()), List->SearchPanel->isVisibleTo(List.get()));
  };
  expectBesideAreas();
  EXPECT_FALSE(side.SearchBar->isVisibleTo(List.get()));

  List->AShowSearch->trigger();
  ASSERT_TRUE(List->SearchPanel->isVisibleTo(List.get()));
  expectBesideAreas();
  EXPECT_EQ(side.SearchBar->y(), topIn(List->SelectResultFrame) + List->SelectResultFrame->height() + 1);
  // The search panel lies under the list, beside the search bar.
  EXPECT_GE(topIn(List->SearchPanel), side.SearchBar->y() - 1);
  EXPECT_EQ(side.SearchBar->y() + side.SearchBar->height(), side.height() + 1);
  EXPECT_GE(side.SearchBar->height(), List->SearchPanel->height());
  WindowKit::SaveScreenshot(*List, QStringLiteral("InternalReceiptsListWndSearch"));

  TListSearchFrame& search = *List->SearchPanel;
  for (int i = 0; i < search.CBColumn->count() && search.GetColumnId() != 703; ++i) search.CBColumn->setCurrentIndex(i);
  ASSERT_EQ(search.GetColumnId(), 703);  // the title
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
  EXPECT_EQ(Column(TReceiptsListWndBase::ColBooked), (QStringList{QStringLiteral("NIE"), QStringLiteral("TAK")}));
  EXPECT_TRUE(List->IsPickWindow());
  ExpectWellShown("INTERNALRECEIPTSPICKWND");
  List->hide();

  Runs.Actions.push_back([booked](TBaseForm& form) {
    auto& pick = static_cast<TInternalReceiptsPickWnd&>(form);
    pick.SelectResultFrame->SelectRowById(static_cast<std::int32_t>(booked));
    pick.BPick->click();
  });
  EXPECT_EQ(List->Pick(), booked);
  EXPECT_EQ(List->Pick(), 0u);  // cancelled
}

TEST_F(CostUpdatePickTest, AnswersThePickedReceipt)
{
  const std::uint32_t id = AddCostUpdate(5, QStringLiteral("KZM/1"), October2, QStringLiteral("FV 1"), 1u);
  Open();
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

// Typing in the rows narrows them by number; Return in the number field
// never closes the window; Enter in the rows picks.
TEST_F(InternalPickTest, TypedNumberNarrowsTheRowsAndEnterPicks)
{
  AddInternal(1, QStringLiteral("DW/1"), October2, QStringLiteral("Czynsz"));
  const std::uint32_t wanted = AddInternal(1, QStringLiteral("DW/12"), October2, QStringLiteral("Złom"));
  AddInternal(1, QStringLiteral("DW/2"), October2, QStringLiteral("Paliwo"));
  Open();
  List->hide();
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& pick = static_cast<TInternalReceiptsPickWnd&>(form);
    QApplication::setActiveWindow(&pick);
    QLineEdit* box = pick.NumberFilter->GetFilterWnd()->EValue;
    QTableView* rows = pick.SelectResultFrame->List;
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(pick.SelectResultFrame->GetRecordCount(), 3);
    rows->setFocus();
    QTest::keyClicks(rows, QStringLiteral("/12"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(pick.SelectResultFrame->GetRecordCount(), 1);
    WindowKit::SaveScreenshot(pick, QStringLiteral("InternalReceiptsPickWnd-typed"));
    WindowKit::ExpectNoCutText(pick);
    WindowKit::ExpectFitsSmallScreen(pick);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(pick.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), rows);
    QTest::keyClick(rows, Qt::Key_Return);
  });
  EXPECT_EQ(List->Pick(), wanted);
}

}  // namespace
