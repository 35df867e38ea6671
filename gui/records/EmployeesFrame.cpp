#include "gui/records/EmployeesFrame.h"

#include "foundation/GuiTalvero.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/records/EmployeeContributionMonthsFrame.h"
#include "gui/records/EmployeeWnd.h"
#include "gui/records/PayrollEditors.h"
#include "gui/records/RecordItemsFrame.h"
#include "ledger/Employee.h"
#include "ledger/Payroll.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

enum EmployeesColumn { CheckColumn, NameColumn, AddressColumn, PeselColumn, NipColumn, BasisColumn };

Zkdataspace::TEmployee* RowEmployee(const TSmartListItem* item)
{
  return item != nullptr ? dynamic_cast<Zkdataspace::TEmployee*>(static_cast<TBasicDataObject*>(item->Data))
                         : nullptr;
}

}  // namespace

TEmployeesFrame::TEmployeesFrame(QWidget* parent)
  : TObjectsCheckFrame(parent)
{
  setObjectName(QStringLiteral("EmployeesFrame"));
  if (SBPick != nullptr) SBPick->hide();
  CBShowArchival = MakeComponent<QCheckBox>(this, "CBShowArchival");
  ButtonRow()->addWidget(CBShowArchival);
  FConfirmDeleteChecked = true;
  FListView->SetItemCursor(QCursor(Qt::PointingHandCursor));
  FListView->OnItemClick = [this](TSmartListView* list, TSmartListItem* item) {
    if (!ClickedOnTickBox(*list)) OpenItem(item);
  };
  FListView->OnStartItemHover = [this](TSmartListView*, TSmartListItem* item) { ItemHoverStarted(item); };
  FListView->OnEndItemHover = [this](TSmartListView*, TSmartListItem* item) { ItemHoverEnded(item); };
  connect(CBShowArchival, &QCheckBox::clicked, this, &TEmployeesFrame::CBShowArchivalClick);
  SetupColumns();
}

void TEmployeesFrame::ObjectToRow(TSmartListItem* AItem)
{
  const Zkdataspace::TEmployee* employee = RowEmployee(AItem);
  if (employee == nullptr) return;
  AItem->SetValues(NameColumn, employee->GetFullName());
  AItem->SetValues(AddressColumn, employee->GetAddress());
  AItem->SetValues(PeselColumn, employee->Pesel.AsString());
  AItem->SetValues(NipColumn, employee->VatId.AsString());
  const std::uint32_t basis = employee->Salary != nullptr ? static_cast<std::uint32_t>(employee->Salary->ContractKind) : 0;
  AItem->SetValues(BasisColumn, basis == 1   ? VRT_LngStrW("PAYROLLMESSAGES", "LabourContract")
                                : basis == 2 ? VRT_LngStrW("PAYROLLMESSAGES", "CivilContract")
                                             : QString());
}

bool TEmployeesFrame::RowToObject(TSmartListItem*, bool)
{
  return true;
}

void TEmployeesFrame::SetupColumns()
{
  FListView->BeginUpdate();
  TSmartListColumns* columns = FListView->Columns();
  columns->Clear();
  columns->Add()->SetDataType(dtCheck);
  const struct {
    const char* Key;
    Qt::Alignment Alignment;
  } shown[] = {{"ColFullName", Qt::AlignLeft | Qt::AlignVCenter},
               {"ColAddress", Qt::AlignLeft | Qt::AlignVCenter},
               {"ColPesel", Qt::AlignCenter},
               {"ColNip", Qt::AlignCenter},
               {"ColEmployment", Qt::AlignCenter}};
  for (const auto& column : shown) {
    TSmartListColumn* added = columns->Add();
    added->SetCaption(VRT_LngStrW("PAYROLLMESSAGES", column.Key));
    added->SetAlignment(column.Alignment);
    added->Editable = false;
  }
  FListView->EndUpdate();
  SetColumnProportions({0.05, 0.2, 0.3, 0.125, 0.125, 0.2});
}

bool TEmployeesFrame::AcceptsObject(TBasicDataObject* AObject)
{
  const auto* employee = dynamic_cast<const Zkdataspace::TEmployee*>(AObject);
  if (!FHideArchival) return true;
  return employee != nullptr && !employee->Archival;
}


bool TEmployeesFrame::DoNewObject(TBasicDataObject* AObject)
{
  TEmployeeWnd& window = *EmployeeWnd();
  int result = mrCancel;
  {
    const TLentObject lent(window, AObject);
    window.EditObject(true);
    result = RunModal(window);
  }
  if (result != mrOk) return false;
  UncheckAll();
  return true;
}

void TEmployeesFrame::OpenItem(TSmartListItem* AItem)
{
  Zkdataspace::TEmployee* employee = RowEmployee(AItem);
  if (employee == nullptr) return;
  const bool wasArchival = employee->Archival;
  TEmployeeWnd& window = *EmployeeWnd();
  int result = mrCancel;
  {
    const TLentObject lent(window, employee);
    window.EditObject(true);
    result = RunModal(window);
  }
  if (result != mrOk) return;
  if (FHideArchival && wasArchival != static_cast<bool>(employee->Archival)) {
    RefreshRows();
  } else {
    const TUpdating updating(*this);
    ObjectToRow(AItem);
  }
}

void TEmployeesFrame::ItemHoverEnded(TSmartListItem* AItem)
{
  if (AItem != nullptr) GetRowColor(AItem, -1);
}

void TEmployeesFrame::ItemHoverStarted(TSmartListItem* AItem)
{
  if (AItem != nullptr) AItem->SetColor(PayrollHoverColor());
}

void TEmployeesFrame::CBShowArchivalClick()
{
  FHideArchival = !CBShowArchival->isChecked();
  RefreshRows();
}
