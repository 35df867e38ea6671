#include "gui/records/EmployeeContributionMonthsFrame.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/records/EmployeeContributionMonthWnd.h"
#include "gui/records/PayrollEditors.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/EmployeeContributionsFollowUp.h"
#include "ledger/Payroll.h"
#include "gui/ledger/PayrollMonthTexts.h"

#include <QPushButton>
#include <QToolButton>

#include <vector>

namespace {

enum MonthsColumn { MonthColumn, GrossColumn, EmployeeColumn, EmployerColumn, TaxColumn, StateColumn };

Zkdataspace::TEmployeeContributionMonth* RowMonth(const TSmartListItem* item)
{
  return item != nullptr ? dynamic_cast<Zkdataspace::TEmployeeContributionMonth*>(
                               static_cast<TBasicDataObject*>(item->Data))
                         : nullptr;
}

QString MonthName(const Zkdataspace::TEmployeeContributionMonth& month)
{
  const auto number = static_cast<std::uint32_t>(month.MonthNo);
  return number >= 1 && number <= 12 ? VRT_GetListItemW2("NUMBERS", "Months", number - 1)
                                     : QString::number(number);
}

// After an edit of the month: the later months computed before follow it;
// those typed over or paid only when the user says so.
void FollowUpLaterMonths(const Zkdataspace::TLaterMonthsFollowUp& followUp,
                         const Zkdataspace::TEmployeeContributionMonth& month)
{
  if (!followUp.BasesChanged()) return;
  const std::vector<Zkdataspace::TEmployeeContributionMonth*> asked = followUp.MonthsToAsk();
  bool includeAsked = false;
  if (!asked.empty()) {
    QStringList names;
    for (const Zkdataspace::TEmployeeContributionMonth* later : asked) names << MonthName(*later);
    const Zkdataspace::TEmployeeContributionYear* year = month.GetContributionYear();
    const QString edited =
        MonthName(month) + u' ' + QString::number(year != nullptr ? static_cast<std::uint32_t>(year->Year) : 0u);
    const char* prompt = asked.size() == 1 ? "RecomputeLaterMonthPrompt" : "RecomputeLaterMonthsPrompt";
    includeAsked =
        CautiousConfirmMsg(LngTextWithArgs("PAYROLLMESSAGES", prompt, {edited, names.join(QStringLiteral(", "))}));
  }
  followUp.Recompute(includeAsked);
}

}  // namespace

QColor PayrollHoverColor()
{
  return QColor(255, 179, 102);
}

TEmployeeContributionMonthsFrame::TEmployeeContributionMonthsFrame(QWidget* parent)
  : TObjectsCheckFrame(parent)
{
  setObjectName(QStringLiteral("ContributionMonthsFrame"));
  for (QWidget* button : std::initializer_list<QWidget*>{BAdd, SBPick, BUp, BDown, BDelete})
    if (button != nullptr) button->hide();
  FListView->SetItemCursor(QCursor(Qt::PointingHandCursor));
  FListView->OnItemClick = [this](TSmartListView*, TSmartListItem* item) { OpenItem(item); };
  FListView->OnStartItemHover = [this](TSmartListView*, TSmartListItem* item) { ItemHoverStarted(item); };
  FListView->OnEndItemHover = [this](TSmartListView*, TSmartListItem* item) { ItemHoverEnded(item); };
  SetupColumns();
}

void TEmployeeContributionMonthsFrame::ObjectToRow(TSmartListItem* AItem)
{
  const Zkdataspace::TEmployeeContributionMonth* month = RowMonth(AItem);
  if (month == nullptr) return;
  const Currency items = month->IncidentalItems != nullptr ? month->IncidentalItems->GetTotal() : Currency();
  AItem->SetValues(MonthColumn, QString::number(static_cast<std::uint32_t>(month->MonthNo)));
  AItem->SetValues(GrossColumn, MoneyText(month->GetBaseSalary() + items));
  // A month holding pay but no computation has no contributions of 0,00:
  // it has none computed, which its state says.
  const bool uncomputed = month->LeftUncomputed();
  AItem->SetValues(EmployeeColumn, uncomputed ? QString() : MoneyText(month->GetEmployeeContributions()));
  AItem->SetValues(EmployerColumn, uncomputed ? QString() : MoneyText(month->GetEmployerContributions()));
  // The flat tax is no advance on the scale: named where it stands.
  AItem->SetValues(TaxColumn, uncomputed ? QString()
                              : month->FlatTaxed
                                  ? LngTextWithArgs("PAYROLLMESSAGES", "FlatTaxCell", {MoneyText(month->AdvanceDue)})
                                  : MoneyText(month->AdvanceDue));
  AItem->SetValues(StateColumn, PayrollMonthTexts::ComputationStateCell(*month));
}

bool TEmployeeContributionMonthsFrame::RowToObject(TSmartListItem*, bool)
{
  return true;
}

void TEmployeeContributionMonthsFrame::SetupColumns()
{
  FListView->BeginUpdate();
  TSmartListColumns* columns = FListView->Columns();
  columns->Clear();
  const char* captions[] = {"ColMonth", "ColGross", "ColEmployee", "ColEmployer", "ColTax", "ColState"};
  for (const char* key : captions) {
    TSmartListColumn* column = columns->Add();
    column->SetCaption(VRT_LngStrW("PAYROLLMESSAGES", key));
    column->SetAlignment(column->GetIndex() == MonthColumn || column->GetIndex() == StateColumn
                             ? Qt::AlignCenter
                             : Qt::AlignRight | Qt::AlignVCenter);
    column->Editable = false;
  }
  FListView->EndUpdate();
  SetColumnProportions({0.07, 0.17, 0.17, 0.17, 0.21, 0.21});
}

void TEmployeeContributionMonthsFrame::OpenItem(TSmartListItem* AItem)
{
  Zkdataspace::TEmployeeContributionMonth* month = RowMonth(AItem);
  if (month == nullptr) return;
  if (OnBeforeOpenMonth) OnBeforeOpenMonth(this, AItem);
  // Taken with the terms as typed and before the month changes.
  const Zkdataspace::TLaterMonthsFollowUp followUp(*month);
  TEmployeeContributionMonthWnd& window = *EmployeeContributionMonthWnd();
  int result = mrCancel;
  {
    const TLentObject lent(window, month);
    window.EditObject(true);
    result = RunModal(window);
  }
  if (OnAfterOpenMonth) OnAfterOpenMonth(this, AItem);
  if (result == mrOk) {
    FollowUpLaterMonths(followUp, *month);
    RefreshRowTexts();
  }
}

void TEmployeeContributionMonthsFrame::ItemHoverEnded(TSmartListItem* AItem)
{
  if (AItem != nullptr) GetRowColor(AItem, -1);
}

void TEmployeeContributionMonthsFrame::ItemHoverStarted(TSmartListItem* AItem)
{
  if (AItem != nullptr) AItem->SetColor(PayrollHoverColor());
}
