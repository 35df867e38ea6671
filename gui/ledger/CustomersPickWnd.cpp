#include "gui/ledger/CustomersPickWnd.h"

#include "datacore/SelectQuery.h"
#include "foundation/GuiTalvero.h"
#include "gui/filters/ListAutoSearchFilterWnd.h"
#include "gui/framework/lists/ListWndParts.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "ledger/Customer.h"
#include "ledger/ZkObjectTypes.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr std::uint32_t PickCustomersQuery = 25;
constexpr std::int32_t PickColId = 201;
constexpr std::int32_t PickTextFilter = 0;

}  // namespace

TCustomersPickWnd::TCustomersPickWnd(QWidget* parent)
  : TObjectListBaseWndEx(parent)
{
  CreateComponents();
  FObjectType = Zkdataspace::ZkType::Customer;
  FQuery->SetQueryId(PickCustomersQuery);
  SetUpObjectList(*this, PickColId);
  SelectResultFrame->SetColumnProportions({0.35, 0.4, 0.25});
  SelectResultFrame->AddFilter(ByName, PickTextFilter, NameFilter->GetFilterWnd(), 0);
  SelectResultFrame->AddFilter(ByNip, PickTextFilter, NIPFilter->GetFilterWnd(), 0);
  TypeIntoFilterBoxes(*this, {NameFilter->GetFilterWnd()->EValue, NIPFilter->GetFilterWnd()->EValue});
  setMinimumSize(496, 320);
  resize(640, 400);
  InitForm();
}

void TCustomersPickWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("CustomersPickWnd"));
  BPick = SetUpPickWindow(*this);
  FiltersPanel = MakeComponent<QWidget>(this, "FiltersPanel");
  NameFilter = new TListAutoSearchFilterFrame(FiltersPanel);
  NameFilter->setObjectName(QStringLiteral("NameFilter"));
  NIPFilter = new TListAutoSearchFilterFrame(FiltersPanel);
  NIPFilter->setObjectName(QStringLiteral("NIPFilter"));
  // Only one of the two is ever shown: they share the panel's place.
  auto* row = new QHBoxLayout(FiltersPanel);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(NameFilter, 1);
  row->addWidget(NIPFilter, 1);
  ContentLayout->insertWidget(0, FiltersPanel);
}

void TCustomersPickWnd::ExecuteQuery()
{
  for (TListAutoSearchFilterFrame* frame : {NameFilter, NIPFilter}) {
    // Off first: emptying the text then leaves the old rows as they are.
    frame->GetFilterWnd()->SetFilterOn(false);
    frame->GetFilterWnd()->SetValue(QString());
    frame->hide();
  }
  if (SearchColumn == ByName || SearchColumn == ByNip) {
    TListAutoSearchFilterFrame* frame = SearchColumn == ByName ? NameFilter : NIPFilter;
    frame->GetFilterWnd()->SetFilterOn(true);
    frame->show();
  }
  TObjectListBaseWndEx::ExecuteQuery();
}

bool TCustomersPickWnd::Pick(std::uint32_t searchColumn, Zkdataspace::TCustomer& picked)
{
  SearchColumn = searchColumn;
  ExecuteQuery();
  ShowQueryResult();
  SelectResultFrame->SetMultiSelect(false);
  const std::uint32_t id = RunPickWindow(*this);
  if (id == 0) return false;
  Zkdataspace::TCustomer stored;
  stored.Id = id;
  stored.Load(0);
  picked.CopyValues(&stored, false, false);
  return true;
}

void TCustomersPickWnd::FormShow()
{
  TObjectListBaseWndEx::FormShow();
  TListAutoSearchFilterFrame* shown =
      SearchColumn == ByName ? NameFilter : SearchColumn == ByNip ? NIPFilter : nullptr;
  if (shown != nullptr) shown->GetFilterWnd()->EValue->setFocus();
}
