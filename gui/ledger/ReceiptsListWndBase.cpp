#include "gui/ledger/ReceiptsListWndBase.h"

#include "datacore/DataObjectFactory.h"
#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/GuiTalvero.h"
#include "foundation/NumberingTemplates.h"
#include "gui/filters/ListAutoSearchFilterWnd.h"
#include "gui/framework/edit/ObjectBaseWnd.h"
#include "gui/framework/lists/ListSearch.h"
#include "gui/framework/lists/ListWndParts.h"
#include "gui/framework/lists/ObjListSidePanelFrame.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/ProgressBox.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/framework/xdi/XDI.h"
#include "gui/filters/PanelPeriodFilterWnd.h"
#include "gui/ledger/ReceiptListFilters.h"
#include "gui/ledger/ReceiptTypeFrames.h"
#include "ledger/BasicDocument.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The period filter's kind: a date range.
constexpr std::int32_t DateRangeFilter = 23;

// Hands the cells of the booked column to the window; every other cell to
// the list's own drawing.
class TBookedCellDelegate : public QStyledItemDelegate {
public:
  TBookedCellDelegate(TReceiptsListWndBase& owner, QAbstractItemDelegate* inner)
    : QStyledItemDelegate(&owner)
    , FOwner(owner)
    , FInner(inner)
  {
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    if (FOwner.SelectResultFrame->GetColumnId(index.column()) == TReceiptsListWndBase::ColBooked)
      FOwner.DrawBookedCell(*painter, option, index);
    else if (FInner != nullptr)
      FInner->paint(painter, option, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    return FInner != nullptr ? FInner->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
  }

private:
  TReceiptsListWndBase& FOwner;
  QAbstractItemDelegate* FInner;
};

// The preset the period tree opens on: "Bieżący miesiąc".
constexpr std::int32_t CurrentMonthKind = 3;

// The bar between the period tree's panel and the list: dragging it makes
// the panel wider or narrower.
class TAdvancedPanelSplitter : public QWidget {
public:
  TAdvancedPanelSplitter(QWidget* parent, QWidget& panel)
    : QWidget(parent)
    , FPanel(panel)
  {
    setFixedWidth(5);
    setCursor(Qt::SplitHCursor);
  }

protected:
  void mousePressEvent(QMouseEvent* event) override
  {
    FStartX = event->globalPosition().toPoint().x();
    FStartWidth = FPanel.width();
  }
  void mouseMoveEvent(QMouseEvent* event) override
  {
    if ((event->buttons() & Qt::LeftButton) == 0) return;
    const int width = FStartWidth + event->globalPosition().toPoint().x() - FStartX;
    FPanel.setFixedWidth(std::clamp(width, FPanel.minimumSizeHint().width(), 480));
  }

private:
  QWidget& FPanel;
  int FStartX = 0;
  int FStartWidth = 0;
};

// The text of a booked mark in a pick window's list.
QString BookedText(bool booked)
{
  return VRT_LngStrW("NUMBERS", booked ? "Yes" : "No").toUpper();
}

}  // namespace

TReceiptsListWndBase::TReceiptsListWndBase(QWidget* parent, TReceiptFamily family, TReceiptTypeFrameBase* typeFilter,
                                           bool pick, const char* section)
  : TObjectListBaseWndEx(parent)
  , FFamily(std::move(family))
  , FTypeFilter(typeFilter)
  , FPick(pick)
  , FSection(section)
  , FMessages(FSection.left(FSection.size() - 3) + "MESSAGES")
  , FAdvanced(!pick && GetXDI().FMode != 0)
{
  CreateComponents();
  FObjectType = FFamily.ObjectType;
  if (!pick && FFamily.Editor) FEditWnd = FFamily.Editor();
  FQuery->SetQueryId(FFamily.QueryOfKind(0));
  FQuery->OnBeforeExecute = [this](TSelectQuery*) { PrepareQuery(); };
  FQuery->OnAfterExecute = [this](TSelectQuery*) { QueryDone(); };

  SetUpObjectList(*this, FFamily.IdColumn);
  TSelectResultFrame& frame = *SelectResultFrame;
  for (std::int32_t column : FFamily.NoHeaderFilterColumns) frame.FNoHeaderFilterColumns.Include(static_cast<unsigned>(column));
  frame.FShowSums = !pick;
  frame.FillColumnDecimals(2, static_cast<int>(FFamily.Proportions.size()));
  frame.SetColumnProportions(FFamily.Proportions);
  frame.List->setItemDelegate(new TBookedCellDelegate(*this, frame.List->itemDelegate()));
  if (pick) {
    // The booked texts of a pick window are shown as they are.
    frame.FOnFormatCell = [](TSelectResultFrame* sender, TSelectResult*, int, int column, bool& format) {
      if (sender->GetColumnId(column) == ColBooked) format = false;
    };
    frame.AddFilter(ColSeqNo, 0, NumberFilter->GetFilterWnd(), 0);
    TypeIntoFilterBoxes(*this, {NumberFilter->GetFilterWnd()->EValue});
  } else {
    frame.SetPopupMenu(PopupMenu);
    frame.FOnRowsChanged = [this](TSelectResultFrame*) { UpdateCaption(); };
    frame.SetSearchFrame(SearchPanel, true);
    FSearchPanel = SearchPanel;
    FSidePanel = SidePanelFrame;
  }

  SetUpPeriodFilters();
  FTypeFilter->OnChange = [this](TReceiptTypeFrameBase*) { TypeFilterChanged(); };
  FFiltersPanel = FiltersPanel;
  // Wide enough for the column captions at their shares, beside the period
  // tree in the advanced view.
  resize(FAdvanced ? 1100 + AdvancedFiltersPanel->width() + Splitter->width() : 1100, 480);
  InitForm();
}

TReceiptsListWndBase::~TReceiptsListWndBase() = default;

// Both period filters build their periods from the receipts' date range;
// the drop-down opens on the current month, the tree (advanced view) on
// "Bieżący miesiąc". Only the active one filters the issue date.
void TReceiptsListWndBase::SetUpPeriodFilters()
{
  TListPeriodFilterExWnd& period = *PeriodFilter->GetFilterWnd();
  period.FMonthsFromResult = false;
  period.SetAddCurrentMonth(true);
  period.SetAddAllEntry(true);
  period.RefillItems();
  period.SelectCurrentMonth();
  if (!FAdvanced) SelectResultFrame->AddFilter(ColIssueDate, DateRangeFilter, &period, 0);
  // Pick windows are never handed a view: their period reloads from here on.
  period.FOnChange = [this](QObject*) { PeriodChanged(); };
  period.FOnPeriodTypeChange = [this](QObject*) { PeriodFilterChanged(); };
  if (AdvancedPeriodFilter == nullptr) return;
  TPanelPeriodFilterWnd& tree = *AdvancedPeriodFilter->GetFilterWnd();
  tree.FYearsFromResult = false;
  if (FAdvanced) {
    PeriodFilterPanel->hide();
    SelectResultFrame->AddFilter(ColIssueDate, DateRangeFilter, &tree, 0);
    tree.ResetYears();
    tree.FOnChange = nullptr;
    tree.SelectPeriodKind(CurrentMonthKind);
  }
}

TListFilterBaseFrame* TReceiptsListWndBase::ActivePeriodFilter() const
{
  if (FAdvanced && AdvancedPeriodFilter != nullptr) return AdvancedPeriodFilter->GetFilterWnd();
  return PeriodFilter->GetFilterWnd();
}

void TReceiptsListWndBase::CreateComponents()
{
  FiltersPanel = MakeComponent<QWidget>(this, "FiltersPanel");
  auto* filters = new QHBoxLayout(FiltersPanel);
  filters->setContentsMargins(0, 0, 0, 0);
  PeriodFilterPanel = MakeComponent<QWidget>(FiltersPanel, "PeriodFilterPanel");
  PeriodFilter = new TListPeriodFilterExFrame(PeriodFilterPanel);
  PeriodFilter->setObjectName(QStringLiteral("PeriodFilter"));
  auto* periodLayout = new QHBoxLayout(PeriodFilterPanel);
  periodLayout->setContentsMargins(0, 0, 0, 0);
  periodLayout->addWidget(PeriodFilter);
  filters->addWidget(PeriodFilterPanel);
  LType = MakeComponent<QLabel>(FiltersPanel, "LType");
  FTypeFilter->setParent(FiltersPanel);
  LType->setBuddy(FTypeFilter);
  filters->addSpacing(12);
  filters->addWidget(LType);
  filters->addWidget(FTypeFilter);
  filters->addStretch(1);
  ContentLayout->insertWidget(0, FiltersPanel);

  QLayout* window = layout();
  auto* row = qobject_cast<QBoxLayout*>(window->itemAt(window->count() - 1)->layout());
  if (FPick) {
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ToolBar->hide();
    BClose->hide();
    BCancel->show();
    BPick = MakeComponent<QPushButton>(this, "BPick");
    BPick->setText(APick->text());
    BPick->setDefault(true);
    connect(BPick, &QPushButton::clicked, APick, &QAction::trigger);
    connect(APick, &QAction::changed, BPick, [this] { BPick->setEnabled(APick->isEnabled()); });
    if (row != nullptr) row->insertWidget(row->count() - 1, BPick);
    NumberFilter = new TListAutoSearchFilterFrame(FiltersPanel);
    NumberFilter->setObjectName(QStringLiteral("NumberFilter"));
    NumberFilter->setMinimumWidth(220);
    auto* filterRow = static_cast<QHBoxLayout*>(FiltersPanel->layout());
    filterRow->insertSpacing(filterRow->count() - 1, 12);
    filterRow->insertWidget(filterRow->count() - 1, NumberFilter);
    return;
  }

  SearchPanel = new TListSearchFrame(this);
  SearchPanel->setObjectName(QStringLiteral("SearchPanel"));
  SearchPanel->hide();
  ContentLayout->addWidget(SearchPanel);  // under the list, beside the side panel's search bar
  ToolBar->removeAction(AAdd);

  AClone = MakeComponent<QAction>(ActionList, "AClone");
  AClone->setText(VRT_LngStrW("BASEOBJECTLISTWND", "AClone"));
  connect(AClone, &QAction::triggered, this, &TReceiptsListWndBase::ACloneExecute);
  PopupMenu = MakeComponent<QMenu>(this, "PopupMenu");
  AddMenuItem("MIOpen", AOpen);
  AddMenuItem("MIClone", AClone);
  PopupMenu->addSeparator();
  AddMenuItem("MISelectAll", ASelectAll);
  AddMenuItem("MIDelete", ADelete);
  PopupMenu->addSeparator();
  AddMenuItem("MIPrint", APrint);
  QMenu* saveAs = PopupMenu->addMenu(VRT_LngStrW("BASEOBJECTLISTWND", "popSaveReportAs"));
  saveAs->setObjectName(QStringLiteral("popSaveReportAs"));
  saveAs->addActions({APdf, AHtml, AXls, ACsv});
  PopupNew = MakeComponent<QMenu>(this, "PopupNew");

  BNew = MakeComponent<QPushButton>(this, "BNew");
  BMenu = MakeComponent<QPushButton>(this, "BMenu");
  if (row != nullptr) {
    row->insertWidget(0, BNew);
    row->insertWidget(1, BMenu);
  }
  connect(BNew, &QPushButton::clicked, this, &TReceiptsListWndBase::BNewClick);
  connect(BMenu, &QPushButton::clicked, this, &TReceiptsListWndBase::BMenuClick);
  CreateSidePanel();
}

// The side panel goes left of the content (filters, list, search), as tall
// as it, so its bars line up with the areas they stand for.
void TReceiptsListWndBase::CreateSidePanel()
{
  auto* window = static_cast<QBoxLayout*>(layout());
  const int at = window->indexOf(ContentLayout);
  window->removeItem(ContentLayout);
  ContentLayout->setParent(nullptr);
  auto* row = new QHBoxLayout();
  row->setSpacing(2);
  SidePanelFrame = new TObjListSidePanelFrame(this);
  SidePanelFrame->setObjectName(QStringLiteral("SidePanelFrame"));
  CreateAdvancedFiltersPanel(*row);
  row->addWidget(SidePanelFrame);
  row->addLayout(ContentLayout, 1);
  window->insertLayout(at, row, 1);

  SidePanelFrame->FFiltersPanel = FiltersPanel;
  SidePanelFrame->FResultFrame = SelectResultFrame;
  SidePanelFrame->FSearchPanel = SearchPanel;
  for (QWidget* area : {FiltersPanel, static_cast<QWidget*>(SelectResultFrame), static_cast<QWidget*>(SearchPanel)})
    area->installEventFilter(this);
}

void TReceiptsListWndBase::CreateAdvancedFiltersPanel(QBoxLayout& row)
{
  AdvancedFiltersPanel = MakeComponent<QWidget>(this, "AdvancedFiltersPanel");
  auto* panel = new QVBoxLayout(AdvancedFiltersPanel);
  panel->setContentsMargins(0, 0, 0, 0);
  AdvancedPeriodFilter = new TPanelPeriodFilterFrame(AdvancedFiltersPanel);
  AdvancedPeriodFilter->setObjectName(QStringLiteral("AdvancedPeriodFilter"));
  panel->addWidget(AdvancedPeriodFilter);
  AdvancedFiltersPanel->setFixedWidth(180);
  Splitter = new TAdvancedPanelSplitter(this, *AdvancedFiltersPanel);
  Splitter->setObjectName(QStringLiteral("Splitter"));
  row.addWidget(AdvancedFiltersPanel);
  row.addWidget(Splitter);
  AdvancedFiltersPanel->hide();
  Splitter->hide();
}

bool TReceiptsListWndBase::eventFilter(QObject* watched, QEvent* event)
{
  if (SidePanelFrame != nullptr &&
      (watched == FiltersPanel || watched == SelectResultFrame || watched == SearchPanel)) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      SidePanelFrame->UpdateBars();
      break;
    default:
      break;
    }
  }
  return TObjectListBaseWndEx::eventFilter(watched, event);
}

void TReceiptsListWndBase::AddMenuItem(const char* name, QAction* action)
{
  QAction* made = PopupMenu->addAction(action->text());
  made->setObjectName(QLatin1String(name));
  made->setEnabled(action->isEnabled());
  connect(made, &QAction::triggered, action, &QAction::trigger);
  connect(action, &QAction::changed, made, [made, action] {
    made->setText(action->text());
    made->setEnabled(action->isEnabled());
  });
}

void TReceiptsListWndBase::AddPanelFilter(QLabel* label, QWidget* filter)
{
  auto* filters = static_cast<QHBoxLayout*>(FiltersPanel->layout());
  const int at = filters->count() - 1;  // before the stretch
  filter->setParent(FiltersPanel);
  label->setParent(FiltersPanel);
  label->setBuddy(filter);
  filters->insertSpacing(at, 12);
  filters->insertWidget(at + 1, label);
  filters->insertWidget(at + 2, filter, 1);
}

QAction* TReceiptsListWndBase::AddNewCommand(const char* name, std::uint32_t kind)
{
  QAction* action = MakeComponent<QAction>(ActionList, name);
  action->setText(VRT_LngStrW(FSection, name));
  PopupNew->addAction(action);
  connect(action, &QAction::triggered, this, [this, kind] { NewReceipt(kind); });
  return action;
}

void TReceiptsListWndBase::UpdateCaption()
{
  if (FPick || !FFamily.CaptionKey) return;
  const QString total = QString::number(FFamily.Count ? FFamily.Count() : 0);
  const QString shown = QString::number(SelectResultFrame->GetRecordCount());
  SetWindowCaption(
      VRT_LngStrW(FMessages, FFamily.CaptionKey(FTypeFilter->GetType()), VRT_StrArgsW(total, shown), 2));
}

QString TReceiptsListWndBase::GetReportPeriod() const
{
  if (FAdvanced && AdvancedPeriodFilter != nullptr) return AdvancedPeriodFilter->GetFilterWnd()->GetPeriodText();
  return PeriodFilter->GetFilterWnd()->GetPeriodText();
}

bool TReceiptsListWndBase::ExportSummary(QStringList& lines, bool selectedOnly, TColumnSet columns,
                                         TTableScriptType kind)
{
  const TSelectResult* result = FQuery->Result.get();
  TSelectResultFrame& frame = *SelectResultFrame;
  if (!frame.FShowSums || kind == tsXLS || result == nullptr) return false;
  const TColumnSet hidden = ExportHiddenColumns();
  bool first = true;
  for (int i = 0; i < result->GetColumnCount(); ++i) {
    const auto id = static_cast<unsigned>(result->GetColumnSymbol(static_cast<unsigned>(i)));
    if (hidden.Contains(id) || !columns.Contains(id)) continue;
    QString text = frame.SumText(static_cast<std::int32_t>(id), selectedOnly);
    // The first cell names the row unless it holds a sum itself.
    if (first && text.isEmpty())
      text = VRT_LngStrW("SELECTRESULTFRAMEMESSAGES", selectedOnly ? "SumSelected" : "SumAll");
    first = false;
    lines << text;
  }
  return true;
}

void TReceiptsListWndBase::PeriodChanged()
{
  TWaitCursor wait;
  RefreshList();
}

void TReceiptsListWndBase::PeriodFilterChanged()
{
  TWaitCursor wait;
  RefreshList();
}

void TReceiptsListWndBase::PrepareQuery()
{
  FQuery->SetQueryId(FFamily.QueryOfKind(FTypeFilter->GetType()));
  const TListFilterBaseFrame& active = *ActivePeriodFilter();
  const QStringList params = {active.GetValue(0), active.GetValue(1)};
  FQuery->SetParams(&params);
  SelectResultFrame->SetColumnProportions(FFamily.Proportions);
  // The periods on offer come from this range when the result loads.
  TDateTime first = 0;
  TDateTime last = 0;
  if (FFamily.DateRange) FFamily.DateRange(first, last);
  TListPeriodFilterExWnd& period = *PeriodFilter->GetFilterWnd();
  period.FRangeFrom = first;
  period.FRangeTo = last;
  if (AdvancedPeriodFilter != nullptr) {
    TPanelPeriodFilterWnd& tree = *AdvancedPeriodFilter->GetFilterWnd();
    tree.FRangeFrom = first;
    tree.FRangeTo = last;
  }
}

// Pick windows show the booked mark as upper-case "TAK" or "NIE", which
// their searches and exports read.
void TReceiptsListWndBase::QueryDone()
{
  FQueried = true;
  if (!FPick) return;
  TSelectResult& result = *FQuery->Result;
  const int column = result.IndexOfColumn(ColBooked);
  if (column < 0) return;
  for (int row = 0; row < result.GetRecordCount(); ++row) {
    TSelectField* field = result.GetRecord(static_cast<unsigned>(row))->GetField(static_cast<unsigned>(column));
    if (field != nullptr) field->Value = BookedText(field->AsInteger() != 0);
  }
}

void TReceiptsListWndBase::NewReceipt(std::uint32_t kind)
{
  FNewReceipt.reset();
  if (!FFamily.NewReceipt) return;
  FNewReceipt = FFamily.NewReceipt(kind);
  if (!FNewReceipt) return;
  if (FFamily.Editor) FEditWnd = FFamily.Editor();
  AddExternalObject();
}

void TReceiptsListWndBase::TypeFilterChanged()
{
  TWaitCursor wait;
  RefreshList();
}

void TReceiptsListWndBase::DrawBookedCell(QPainter& painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index)
{
  const QRect rect = option.rect;
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  painter.fillRect(rect, option.palette.color(selected && SelectResultFrame->List->hasFocus() ? QPalette::Highlight
                                                                                              : QPalette::Base));
  bool booked = false;
  if (TSelectRecord* record = SelectResultFrame->GetRecord(index.row())) {
    const int column = SelectResultFrame->ResultColumnOf(index.column());
    if (const TSelectField* field = column >= 0 ? record->GetField(static_cast<unsigned>(column)) : nullptr)
      booked = field->AsInteger() != 0 || field->Value == BookedText(true);
  }
  DrawProgressBox(painter, rect.left(), rect.top(), rect.right(), rect.bottom(), booked ? 1 : -1);
}

TBasicDataObject* TReceiptsListWndBase::CreateExternalObject() { return FNewReceipt.get(); }

void TReceiptsListWndBase::UpdateActionStates()
{
  TObjectListBaseWndEx::UpdateActionStates();
  if (AClone != nullptr) AClone->setEnabled(SelectResultFrame->GetSelectedCount() == 1);
}

void TReceiptsListWndBase::ApplyXDIMode()
{
  TObjectListBaseWndEx::ApplyXDIMode();
  TListPeriodFilterExWnd& period = *PeriodFilter->GetFilterWnd();
  period.FOnChange = [this](QObject*) { PeriodChanged(); };
  period.FOnPeriodTypeChange = [this](QObject*) { PeriodFilterChanged(); };
  // The kind filter stays on the panel whatever the view.
  FiltersPanel->show();
  if (AdvancedFiltersPanel == nullptr) return;
  AdvancedFiltersPanel->setVisible(FAdvanced);
  Splitter->setVisible(FAdvanced);
  if (!FAdvanced) return;
  TPanelPeriodFilterWnd& tree = *AdvancedPeriodFilter->GetFilterWnd();
  const auto refresh = [this](QObject*) { PeriodFilterChanged(); };
  // A window that has not run its query yet runs it right after this: the
  // preset alone must not run one more.
  tree.FOnChange = FQueried ? TListFilterBaseFrame::TNotifyEvent(refresh) : nullptr;
  tree.ClearTree();
  tree.ResetYears();
  tree.SelectPeriodKind(CurrentMonthKind);
  tree.FOnChange = refresh;
}

void TReceiptsListWndBase::FormShow()
{
  TObjectListBaseWndEx::FormShow();
  if (NumberFilter != nullptr) NumberFilter->GetFilterWnd()->EValue->setFocus();
}

std::uint32_t TReceiptsListWndBase::Pick()
{
  // Each picking starts over every number.
  if (NumberFilter != nullptr) {
    TListAutoSearchFilterWnd& number = *NumberFilter->GetFilterWnd();
    number.SetFilterOn(false);
    number.SetValue(QString());
    number.SetFilterOn(true);
  }
  ExecuteQuery();
  ShowQueryResult();
  if (RunModal(*this) != mrOk || SelectResultFrame->GetSelectedCount() == 0) return 0;
  const std::int32_t id = SelectResultFrame->GetSelectedId(0);
  return id > 0 ? static_cast<std::uint32_t>(id) : 0;
}

void TReceiptsListWndBase::ACloneExecute()
{
  if (SelectResultFrame->GetSelectedCount() != 1 || !FFamily.Clone) return;
  const std::int32_t id = SelectResultFrame->GetSelectedId(0);
  if (id <= 0) return;
  std::unique_ptr<TBasicDataObject> loaded(CreateDataObject(FFamily.ObjectType, false));
  auto* source = dynamic_cast<Zkdataspace::TBasicDocument*>(loaded.get());
  if (source == nullptr) return;
  source->Id = static_cast<std::uint32_t>(id);
  source->Load(0);
  FNewReceipt = FFamily.Clone(*source);
  if (!FNewReceipt) return;
  if (FFamily.Editor) FEditWnd = FFamily.Editor();
  AddExternalObject();
}

void TReceiptsListWndBase::BMenuClick() { PopupMenuAt(BMenu, PopupMenu); }

void TReceiptsListWndBase::BNewClick()
{
  if (PopupNew != nullptr) PopupNew->popup(BNew->mapToGlobal(QPoint(0, BNew->height())));
}
