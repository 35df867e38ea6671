#include "gui/ledger/CustomersListWnd.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/GuiTalvero.h"
#include "gui/filters/ListFilterPanel.h"
#include "gui/filters/ListFilterWnd.h"
#include "gui/filters/ListMultifilterWnd.h"
#include "gui/framework/lists/ListSearch.h"
#include "gui/framework/lists/ListWndParts.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/xdi/XDI.h"
#include "gui/ledger/CustomerWnd.h"
#include "gui/ledger/LedgerWindows.h"
#include "ledger/ZkObjectTypes.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace {

constexpr std::uint32_t CustomersQuery = 25;

TObjectListBaseWnd* CustomersListVar = nullptr;

}  // namespace

TCustomersListWnd::TCustomersListWnd(QWidget* parent)
  : TObjectListBaseWndEx(parent)
{
  CreateComponents();
  FEditWnd = CustomerWnd();
  FObjectType = Zkdataspace::ZkType::Customer;
  FQuery->SetQueryId(CustomersQuery);
  FQuery->SetOrderByColumn(ColId);
  FQuery->SetAscending(true);
  SetUpObjectList(*this, ColId);
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.SetColumnProportions({0.35, 0.4, 0.2});
  frame.SetPopupMenu(PopupMenu);
  frame.FOnRowsChanged = [this](TSelectResultFrame*) { UpdateCaption(); };
  resize(900, 480);
  InitForm();
}

void TCustomersListWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("CustomersListWnd"));
  NameFilter = MakeFilterFrame<TListMultifilterFrame>(this, "NameFilter");
  AddressFilter = MakeFilterFrame<TListFilterFrame>(this, "AddressFilter");
  NipFilter = MakeFilterFrame<TListMultifilterFrame>(this, "NipFilter");
  FiltersPanel = AddFiltersPanel(*this, *ContentLayout,
                                 {{NameFilter, NameFilter->GetFilterWnd(), ColName},
                                  {AddressFilter, AddressFilter->GetFilterWnd(), ColAddress},
                                  {NipFilter, NipFilter->GetFilterWnd(), ColNip}});
  SearchPanel = AddSearchPanel(*this, *ContentLayout);

  PopupMenu = MakeComponent<QMenu>(this, "PopupMenu");
  AddMirroredMenuItem(*PopupMenu, "MIOpen", AOpen);
  AddMirroredMenuItem(*PopupMenu, "MIAdd", AAdd);
  AddMirroredMenuItem(*PopupMenu, "MIDelete", ADelete);
  PopupMenu->addSeparator();
  AddMirroredMenuItem(*PopupMenu, "MISelectAll", ASelectAll);
  PopupMenu->addSeparator();
  AddMirroredMenuItem(*PopupMenu, "MIPrint", APrint);
  QMenu* saveAs = PopupMenu->addMenu(VRT_LngStrW("BASEOBJECTLISTWND", "popSaveReportAs"));
  saveAs->setObjectName(QStringLiteral("popSaveReportAs"));
  saveAs->addActions({APdf, AHtml, AXls, ACsv});

  BAdd = MakeComponent<QPushButton>(this, "BAdd");
  BAdd->setText(AAdd->text());
  BMenu = MakeComponent<QPushButton>(this, "BMenu");
  AddBottomButtons(*this, {BAdd, BMenu});
  connect(BAdd, &QPushButton::clicked, AAdd, &QAction::trigger);
  connect(AAdd, &QAction::changed, BAdd, [this] { BAdd->setEnabled(AAdd->isEnabled()); });
  connect(BMenu, &QPushButton::clicked, this, &TCustomersListWnd::BMenuClick);
}

void TCustomersListWnd::UpdateCaption() { ShowCountsCaption(*this, "CUSTOMERSLISTMESSAGES"); }

void TCustomersListWnd::UpdateActionStates()
{
  TObjectListBaseWndEx::UpdateActionStates();
  AOpen->setEnabled(SelectResultFrame->GetSelectedCount() == 1);
}

void TCustomersListWnd::BMenuClick() { PopupMenuAt(BMenu, PopupMenu); }

void ShowCustomersList()
{
  GetXDI().ShowForm(FormClassOf<TCustomersListWnd>(), &CustomersListVar, 0);
}
