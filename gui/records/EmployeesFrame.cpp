#include "gui/records/EmployeesFrame.h"

#include "foundation/GuiTalvero.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookingTexts.h"
#include "gui/ledger/BookingWndParts.h"
#include "gui/ledger/PayrollMonthTexts.h"
#include "gui/records/EmployeeContributionMonthsFrame.h"
#include "gui/records/EmployeeWnd.h"
#include "gui/records/PayrollEditors.h"
#include "gui/records/RecordItemsFrame.h"
#include "ledger/Employee.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollEntries.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QStringList>
#include <QToolButton>

#include <vector>

namespace {

enum EmployeesColumn { CheckColumn, NameColumn, AddressColumn, PeselColumn, NipColumn, BasisColumn };

Zkdataspace::TEmployee* RowEmployee(const TSmartListItem* item)
{
  return item != nullptr ? dynamic_cast<Zkdataspace::TEmployee*>(static_cast<TBasicDataObject*>(item->Data))
                         : nullptr;
}

// The months, consecutive ones as a span ("07.2019–12.2019"), the others
// one by one, in their order.
QString MonthsText(const std::vector<Zkdataspace::TPayrollMonth>& months)
{
  QStringList spans;
  const auto index = [](const Zkdataspace::TPayrollMonth& month) { return month.Year * 12 + month.Month - 1; };
  for (std::size_t first = 0; first < months.size();) {
    std::size_t last = first;
    while (last + 1 < months.size() && index(months[last + 1]) == index(months[last]) + 1) ++last;
    const QString from = BookingTexts::PeriodText(months[first].Month, months[first].Year);
    spans << (last == first ? from
                            : from + QChar(0x2013) + BookingTexts::PeriodText(months[last].Month, months[last].Year));
    first = last + 1;
  }
  return spans.join(QStringLiteral(", "));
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

QString TEmployeesFrame::DeleteQuestion(const QByteArray& key, const std::vector<TSmartListItem*>& rows) const
{
  QStringList booked;
  for (const TSmartListItem* row : rows) {
    const Zkdataspace::TEmployee* employee = RowEmployee(row);
    if (employee == nullptr) continue;
    const Zkdataspace::TEmployeeBookedPay pay = Zkdataspace::EmployeeBookedPay(*employee);
    if (pay.Booked.empty()) continue;
    booked << LngTextWithArgs("PAYROLLMESSAGES", "DeleteBookedEmployee",
                              {employee->GetFullName(), MonthsText(pay.Paid), MonthsText(pay.Booked)});
  }
  const QString question = TObjectsCheckFrame::DeleteQuestion(key, rows);
  if (booked.isEmpty()) return question;
  booked << LngTextWithArgs("PAYROLLMESSAGES", "DeleteBookedArchive", {BookingWndParts::EmployeeArchivalPlace()})
         << question;
  return booked.join(u'\n');
}

QStringList TEmployeesFrame::RowNames(const std::vector<TSmartListItem*>& rows) const
{
  QStringList names = TObjectsCheckFrame::RowNames(rows);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (const Zkdataspace::TEmployee* employee = RowEmployee(rows[i]))
      names[static_cast<qsizetype>(i)] = PayrollMonthTexts::ContractName(*employee);
  return names;
}

bool TEmployeesFrame::DoNewObject(TBasicDataObject* AObject)
{
  TEmployeeWnd& window = *EmployeeWnd();
  int result = mrCancel;
  {
    // While she is made, the new person stands beside the list she joins,
    // outside it: her months' computation sees her other contracts on it,
    // saved or not.
    struct TBesideList {
      TBasicDataObject* Object;
      ~TBesideList() { Object->Parent = nullptr; }
    } beside{AObject};
    AObject->Parent = ObjectList();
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
