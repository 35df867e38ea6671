/*
 * Turns a checkable object grid into a read-only register list whose rows open on a click. The
 * constructor routes the list's click and hover callbacks to virtual methods, so a derived grid
 * can replace a reaction, and it must supply OpenItem, where row clicks and row buttons both end.
 */
#include "gui/records/RecordItemsFrame.h"

#include "foundation/GuiTalvero.h"
#include "gui/records/EmployeeContributionMonthsFrame.h"

#include <QToolButton>

TRecordItemsFrame::TRecordItemsFrame(QWidget* parent, const char* name, int numberColumn)
  : TObjectsCheckFrame(parent), FNumberColumn(numberColumn)
{
  setObjectName(QLatin1String(name));
  if (SBPick != nullptr) SBPick->hide();
  FConfirmDeleteChecked = true;
  FListView->SetItemCursor(QCursor(Qt::PointingHandCursor));
  FListView->OnItemClick = [this](TSmartListView*, TSmartListItem* item) { ItemClicked(item); };
  FListView->OnStartItemHover = [this](TSmartListView*, TSmartListItem* item) { ItemHoverStarted(item); };
  FListView->OnEndItemHover = [this](TSmartListView*, TSmartListItem* item) { ItemHoverEnded(item); };
}

bool TRecordItemsFrame::DeleteChecked()
{
  if (!TObjectsCheckFrame::DeleteChecked()) return false;
  // Row numbers are stored as cell text: when rows 2 and 3 of five are deleted, the remaining 1,
  // 4, 5 are rewritten as 1, 2, 3.
  if (FNumberColumn < 0) return true;
  TSmartListItems* items = FListView->Items();
  for (int i = 0; i < items->Count(); ++i) items->Items(i)->SetValues(FNumberColumn, QString::number(i + 1));
  return true;
}

void TRecordItemsFrame::ActionClicked(TSmartListItem* AItem)
{
  OpenItem(AItem);
}

bool ClickedOnTickBox(const TSmartListView& list)
{
  const int column = list.ClickColumn();
  return column >= 0 && column < list.Columns()->Count() && list.Columns()->Columns(column)->DataType() == dtCheck;
}

void TRecordItemsFrame::ItemClicked(TSmartListItem* AItem)
{
  if (!ClickedOnTickBox(*FListView)) OpenItem(AItem);
}

void TRecordItemsFrame::ItemHoverStarted(TSmartListItem* AItem)
{
  if (AItem != nullptr) AItem->SetColor(PayrollHoverColor());
}

void TRecordItemsFrame::ItemHoverEnded(TSmartListItem* AItem)
{
  // The hover start saved no earlier colour, so GetRowColor is asked for it.
  if (AItem != nullptr) GetRowColor(AItem, -1);
}

void TRecordItemsFrame::SetShownColumns(const char* section, std::initializer_list<TShownColumn> shown)
{
  TSmartListColumns* columns = FListView->Columns();
  // The check column takes index 0, so the first shown column is 1, and a derived frame's
  // numberColumn must count from there.
  columns->Clear();
  columns->Add()->SetDataType(dtCheck);
  for (const TShownColumn& column : shown) {
    TSmartListColumn* added = columns->Add();
    added->SetCaption(VRT_LngStrW(section, column.Key));
    added->SetAlignment(column.Alignment);
    added->Editable = false;
  }
}
