#include "gui/ledger/BookItemTemplatesListWnd.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/GuiTalvero.h"
#include "gui/filters/ListAutoSearchFilterWnd.h"
#include "gui/filters/ListFilterPanel.h"
#include "gui/filters/ListFilterWnd.h"
#include "gui/filters/ListMultifilterWnd.h"
#include "gui/framework/lists/ListSearch.h"
#include "gui/framework/lists/ListWndParts.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/xdi/XDI.h"
#include "gui/ledger/BookItemTemplateWnd.h"
#include "gui/ledger/LedgerWindows.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/ZkObjectTypes.h"

#include <QAction>
#include <QBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <iterator>

namespace {

constexpr std::uint32_t TemplatesQuery = 33;
constexpr std::int32_t TemplateColId = 741;
constexpr std::int32_t ColDescription = 235;
constexpr std::int32_t PickColName = 742;
constexpr std::int32_t TemplateColAmount = 237;
constexpr std::int32_t ColAccount = 238;
constexpr std::int32_t ColCustomer = 242;
constexpr int TemplateColumnCount = 6;

TObjectListBaseWnd* TemplatesListVar = nullptr;

void SetUpTemplatesList(TObjectListBaseWndEx& window, const std::vector<double>& proportions)
{
  window.FObjectType = Zkdataspace::ZkType::BookItemTemplate;
  window.FQuery->SetQueryId(TemplatesQuery);
  SetUpObjectList(window, TemplateColId);
  window.SelectResultFrame->FillColumnDecimals(2, TemplateColumnCount);
  window.SelectResultFrame->SetColumnProportions(proportions);
}

}  // namespace

TBookItemTemplatesListWnd::TBookItemTemplatesListWnd(QWidget* parent)
  : TObjectListBaseWndEx(parent)
{
  SetUpTemplatesList(*this, {0.18, 0.18, 0.18, 0.1, 0.18, 0.18});
  CreateComponents();
  FEditWnd = BookItemTemplateWnd();
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FNoHeaderFilterColumns.Include(TemplateColAmount);
  frame.SetPopupMenu(PopupMenu);
  frame.FOnRowsChanged = [this](TSelectResultFrame*) { UpdateCaption(); };
  resize(1100, 480);
  InitForm();
}

TBookItemTemplatesListWnd::~TBookItemTemplatesListWnd() = default;

void TBookItemTemplatesListWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("BookItemTemplatesListWnd"));
  EventFilter = MakeFilterFrame<TListFilterFrame>(this, "EventFilter");
  AccountFilter = MakeFilterFrame<TListMultifilterFrame>(this, "AccountFilter");
  CustomerFilter = MakeFilterFrame<TListFilterFrame>(this, "CustomerFilter");
  FiltersPanel = AddFiltersPanel(*this, *ContentLayout,
                                 {{EventFilter, EventFilter->GetFilterWnd(), ColDescription},
                                  {AccountFilter, AccountFilter->GetFilterWnd(), ColAccount},
                                  {CustomerFilter, CustomerFilter->GetFilterWnd(), ColCustomer}});
  SearchPanel = AddSearchPanel(*this, *ContentLayout);

  AClone = MakeComponent<QAction>(ActionList, "AClone");
  AClone->setText(VRT_LngStrW("BASEOBJECTLISTWND", "AClone"));
  AClone->setEnabled(false);
  PopupMenu = MakeComponent<QMenu>(this, "PopupMenu");
  AddMirroredMenuItem(*PopupMenu, "MIOpen", AOpen);
  AddMirroredMenuItem(*PopupMenu, "MIClone", AClone);
  PopupMenu->addSeparator();
  AddMirroredMenuItem(*PopupMenu, "MISelectAll", ASelectAll);
  AddMirroredMenuItem(*PopupMenu, "MIDelete", ADelete);

  // New templates are made here and handed to the editor, never opened
  // empty from the store.
  ToolBar->removeAction(AAdd);
  BAdd = MakeComponent<QPushButton>(this, "BAdd");
  BMenu = MakeComponent<QPushButton>(this, "BMenu");
  AddBottomButtons(*this, {BAdd, BMenu});
  connect(BAdd, &QPushButton::clicked, this, &TBookItemTemplatesListWnd::BAddClick);
  connect(BMenu, &QPushButton::clicked, this, &TBookItemTemplatesListWnd::BMenuClick);
  connect(AClone, &QAction::triggered, this, &TBookItemTemplatesListWnd::ACloneExecute);
}

TBasicDataObject* TBookItemTemplatesListWnd::CreateExternalObject() { return FNewTemplate.get(); }

void TBookItemTemplatesListWnd::UpdateActionStates()
{
  TObjectListBaseWndEx::UpdateActionStates();
  if (AClone != nullptr) AClone->setEnabled(SelectResultFrame->GetSelectedCount() == 1);
}

void TBookItemTemplatesListWnd::UpdateCaption() { ShowCountsCaption(*this, "BOOKITEMTEMPLATESLISTMESSAGES"); }

void TBookItemTemplatesListWnd::BAddClick()
{
  FNewTemplate = std::make_unique<Zkdataspace::TBookItemTemplate>();
  AddExternalObject();
}

void TBookItemTemplatesListWnd::ACloneExecute()
{
  if (SelectResultFrame->GetSelectedCount() != 1) return;
  const std::int32_t id = SelectResultFrame->GetSelectedId(0);
  if (id <= 0) return;
  Zkdataspace::TBookItemTemplate source;
  source.Id = static_cast<std::uint32_t>(id);
  source.Load(0);
  FNewTemplate = std::make_unique<Zkdataspace::TBookItemTemplate>();
  FNewTemplate->AssignAsNew(&source, false);
  AddExternalObject();
}

void TBookItemTemplatesListWnd::BMenuClick() { PopupMenuAt(BMenu, PopupMenu); }

TBookItemTemplatesPickWnd::TBookItemTemplatesPickWnd(QWidget* parent)
  : TObjectListBaseWndEx(parent)
{
  setWindowTitle(QStringLiteral("BookItemTemplatesPickWnd"));
  BPick = SetUpPickWindow(*this);
  SetUpTemplatesList(*this, {0.29, 0.29, 0.29, 0.13});
  // Only the name, description, column and amount are shown; the amount's
  // decimals are counted over the shown columns.
  constexpr std::int32_t PickColumns[] = {PickColName, ColDescription, ColAccount, TemplateColAmount};
  TSelectResultFrame::TColumnSet shown;
  for (std::int32_t column : PickColumns) shown.Include(static_cast<unsigned>(column));
  SelectResultFrame->SetShownColumns(shown);
  SelectResultFrame->FillColumnDecimals(2, static_cast<int>(std::size(PickColumns)));
  SelectResultFrame->SetMultiSelect(false);
  NameFilter = new TListAutoSearchFilterFrame(this);
  NameFilter->setObjectName(QStringLiteral("NameFilter"));
  ContentLayout->insertWidget(0, NameFilter);
  SelectResultFrame->AddFilter(PickColName, 0, NameFilter->GetFilterWnd(), 0);
  TypeIntoFilterBoxes(*this, {NameFilter->GetFilterWnd()->EValue});
  resize(760, 420);
  InitForm();
}

std::uint32_t TBookItemTemplatesPickWnd::Pick()
{
  // Each picking starts over all the templates.
  NameFilter->GetFilterWnd()->SetFilterOn(false);
  NameFilter->GetFilterWnd()->SetValue(QString());
  NameFilter->GetFilterWnd()->SetFilterOn(true);
  ExecuteQuery();
  ShowQueryResult();
  return RunPickWindow(*this);
}

void TBookItemTemplatesPickWnd::FormShow()
{
  TObjectListBaseWndEx::FormShow();
  NameFilter->GetFilterWnd()->EValue->setFocus();
}

void ShowBookItemTemplatesList()
{
  GetXDI().ShowForm(FormClassOf<TBookItemTemplatesListWnd>(), &TemplatesListVar, 0);
}
