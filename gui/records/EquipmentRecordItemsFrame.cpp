#include "gui/records/EquipmentRecordItemsFrame.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/records/EquipmentRecordItemWnd.h"
#include "ledger/EquipmentRecord.h"

namespace {

enum EquipmentColumn {
  EquipmentCheckColumn,
  EquipmentNumberColumn,
  EquipmentDateColumn,
  EquipmentDocumentColumn,
  EquipmentNameColumn,
  EquipmentCostColumn,
  EquipmentPositionColumn,
  EquipmentLiquidationDateColumn,
  EquipmentReasonColumn
};

constexpr int EquipmentOpenImage = 3;

Zkdataspace::TEquipmentRecordItem* EquipmentRowItem(const TSmartListItem* item)
{
  return item != nullptr
             ? dynamic_cast<Zkdataspace::TEquipmentRecordItem*>(static_cast<TBasicDataObject*>(item->Data))
             : nullptr;
}

QString EquipmentText(const char* key)
{
  return VRT_LngStrW("EQUIPMENTRECORDMESSAGES", key);
}

}  // namespace

TEquipmentRecordItemsFrame::TEquipmentRecordItemsFrame(QWidget* parent)
  : TRecordItemsFrame(parent, "EquipmentRecordItemsFrame", EquipmentNumberColumn)
{
  // A row is named by its name, not by its number in the register.
  FNameColumn = EquipmentNameColumn;
  SetupColumns();
}

void TEquipmentRecordItemsFrame::FillRows()
{
  FNotApplicable = EquipmentText("NotApplicable");
  struct TDrop {
    QString& Text;
    ~TDrop() { Text = QString(); }
  } drop{FNotApplicable};
  TRecordItemsFrame::FillRows();
}

void TEquipmentRecordItemsFrame::ObjectToRow(TSmartListItem* AItem)
{
  const Zkdataspace::TEquipmentRecordItem* item = EquipmentRowItem(AItem);
  if (item == nullptr) return;
  AItem->SetValues(EquipmentNumberColumn, QString::number(AItem->Index() + 1));
  AItem->SetValues(EquipmentDateColumn, DateToScreenStr(item->AcquisitionDate));
  AItem->SetValues(EquipmentDocumentColumn, item->DocumentNo.AsString());
  AItem->SetValues(EquipmentNameColumn, item->Name.AsString());
  AItem->SetValues(EquipmentCostColumn, QString::fromUtf8(CurrToDisplayStr(item->Cost, 2, true, false)));
  AItem->SetValues(EquipmentPositionColumn, QString::number(static_cast<std::uint32_t>(item->BookItemPos)));
  if (item->Liquidated) {
    AItem->SetValues(EquipmentLiquidationDateColumn, DateToScreenStr(item->LiquidationDate));
    AItem->SetValues(EquipmentReasonColumn, item->LiquidationReason.AsString());
  } else {
    const QString notApplicable = FNotApplicable.isNull() ? EquipmentText("NotApplicable") : FNotApplicable;
    AItem->SetValues(EquipmentLiquidationDateColumn, notApplicable);
    AItem->SetValues(EquipmentReasonColumn, notApplicable);
  }
}

bool TEquipmentRecordItemsFrame::RowToObject(TSmartListItem*, bool)
{
  return true;
}

void TEquipmentRecordItemsFrame::SetupColumns()
{
  FListView->BeginUpdate();
  constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  SetShownColumns("EQUIPMENTRECORDMESSAGES",
                  {{"ColNumber", Qt::AlignCenter}, {"ColAcquisitionDate", Qt::AlignCenter},
                   {"ColDocument", Qt::AlignCenter}, {"ColName", left}, {"ColCost", right},
                   {"ColBookItemPos", Qt::AlignCenter}, {"ColLiquidationDate", Qt::AlignCenter},
                   {"ColLiquidationReason", left}});
  if (FListView->UserActions()->Count() == 0) {
    TSmartListUserAction* action = FListView->UserActions()->Add();
    action->ImageIndex = EquipmentOpenImage;
    action->OnTrigger = [this](TSmartListView*, TSmartListItem* item, TSmartListUserAction*) { ActionClicked(item); };
  }
  FListView->AllowUp = false;
  FListView->AllowDown = false;
  FListView->AllowDelete = false;
  FListView->EndUpdate();
  SetColumnProportions({0.05, 0.05, 0.11, 0.14, 0.22, 0.10, 0.06, 0.11, 0.16});
}

void TEquipmentRecordItemsFrame::SetObjectList(TBasicObjectList* AList)
{
  TObjectsCheckFrame::SetObjectList(dynamic_cast<Zkdataspace::TEquipmentRecordItemsList*>(AList));
}

TEquipmentRecordItemWnd& TEquipmentRecordItemsFrame::Editor() const
{
  return ItemWindow != nullptr ? *ItemWindow : *EquipmentRecordItemWnd();
}

bool TEquipmentRecordItemsFrame::DoNewObject(TBasicDataObject* AObject)
{
  auto* item = dynamic_cast<Zkdataspace::TEquipmentRecordItem*>(AObject);
  if (item == nullptr) return false;
  item->Parent = FObjectList;
  const bool saved = RunEquipmentRecordItem(Editor(), *item);
  item->Parent = nullptr;
  if (!saved) return false;
  UncheckAll();
  return true;
}

void TEquipmentRecordItemsFrame::OpenItem(TSmartListItem* AItem)
{
  Zkdataspace::TEquipmentRecordItem* item = EquipmentRowItem(AItem);
  if (item == nullptr || !RunEquipmentRecordItem(Editor(), *item)) return;
  const TUpdating updating(*this);
  ObjectToRow(AItem);
}
