/*
 * Lets the user edit a month's incidental salary items in a grid of one row per item. ObjectToRow
 * copies an item into its cells and RowToObject copies the cells back; both find the item through
 * RowIncidentalItem. The column enum in the header ties them to SetupColumns, which must add the
 * columns in that order.
 */
#include "gui/records/IncidentalSalaryItemsFrame.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "ledger/Payroll.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// Null for no row, a row without data or data of another type; the callers then leave the row
// alone.
Zkdataspace::TIncidentalSalaryItem* RowIncidentalItem(const TSmartListItem* item)
{
  return item != nullptr
             ? dynamic_cast<Zkdataspace::TIncidentalSalaryItem*>(static_cast<TBasicDataObject*>(item->Data))
             : nullptr;
}

}  // namespace

TIncidentalSalaryItemsFrame::TIncidentalSalaryItemsFrame(QWidget* parent)
  : TObjectsCheckFrame(parent)
{
  setObjectName(QStringLiteral("IncidentalSalaryItemsFrame"));
  FAutoStore = true;
  if (SBPick != nullptr) SBPick->hide();
  // The base constructor cannot reach this class's override, so the columns are set up here.
  SetupColumns();
}

void TIncidentalSalaryItemsFrame::ObjectToRow(TSmartListItem* AItem)
{
  // The cell being typed in keeps the user's text.
  if (FStoringRow) return;
  const Zkdataspace::TIncidentalSalaryItem* item = RowIncidentalItem(AItem);
  if (item == nullptr) return;
  AItem->SetValues(TitleColumn, item->Title.AsString());
  AItem->SetValues(AmountColumn, TMultiVar(static_cast<Currency>(item->Amount)));
  AItem->SetValues(RetirementColumn, VarBool(item->InRetirementBase));
  AItem->SetValues(DisabilityColumn, VarBool(item->InDisabilityBase));
  AItem->SetValues(HealthColumn, VarBool(item->InHealthBase));
  AItem->SetValues(TaxColumn, VarBool(item->InTaxBase));
}

bool TIncidentalSalaryItemsFrame::RowToObject(TSmartListItem* AItem, bool Validate)
{
  Zkdataspace::TIncidentalSalaryItem* item = RowIncidentalItem(AItem);
  if (item == nullptr) return true;
  item->Title = AItem->Values(TitleColumn).AsString();
  TSmartListCell* amount = AItem->Cells(AmountColumn);
  if (amount->Invalid()) {
    // Without validation the invalid amount is passed over and the flags below are still stored;
    // with it the method ends here, after the message, with the focus back in the cell.
    if (Validate) {
      const QString reason = amount->InvalidReason();
      ErrorMsg(!reason.isEmpty() ? reason
                                 : LngTextWithArgs("PAYROLLMESSAGES", "InvalidItemAmount", {amount->EditorText().trimmed()}));
      amount->SetFocus();
      return false;
    }
  } else {
    item->Amount = AItem->Values(AmountColumn).AsCurrency();
  }
  item->InRetirementBase = AItem->Values(RetirementColumn).AsBoolean();
  item->InDisabilityBase = AItem->Values(DisabilityColumn).AsBoolean();
  item->InHealthBase = AItem->Values(HealthColumn).AsBoolean();
  item->InTaxBase = AItem->Values(TaxColumn).AsBoolean();
  return true;
}

void TIncidentalSalaryItemsFrame::SetupColumns()
{
  FListView->BeginUpdate();
  TSmartListColumns* columns = FListView->Columns();
  columns->Clear();
  // Columns are addressed by position: check 0, title 1, amount 2, then the four flags 3 to 6 in
  // the order of the keys below.
  columns->Add()->SetDataType(dtCheck);
  TSmartListColumn* title = columns->Add();
  title->SetCaption(VRT_LngStrW("PAYROLLMESSAGES", "ColTitle"));
  TSmartListColumn* amount = columns->Add();
  amount->SetCaption(VRT_LngStrW("PAYROLLMESSAGES", "ColAmount"));
  amount->SetDataType(dtCurr);
  amount->Digits = 2;
  amount->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (const char* key : {"ColRetirement", "ColDisability", "ColHealth", "ColTax"}) {
    TSmartListColumn* flag = columns->Add();
    flag->SetCaption(VRT_LngStrW("PAYROLLMESSAGES", key));
    flag->SetDataType(dtBool);
    flag->EditMode = emCheckBox;
    flag->SetAlignment(Qt::AlignCenter);
  }
  FListView->EndUpdate();
  // One share for each of the seven columns, adding up to 1.
  SetColumnProportions({0.07, 0.38, 0.15, 0.1, 0.1, 0.1, 0.1});
}
