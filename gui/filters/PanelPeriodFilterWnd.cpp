#include "gui/filters/PanelPeriodFilterWnd.h"

#include "datacore/SelectResult.h"
#include "foundation/BaseForm.h"
#include "foundation/Clock.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/StorageTexts.h"
#include "gui/filters/ListMonthFilterWnd.h"
#include "gui/filters/internal/FilterControls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <array>

namespace {

// The presets under "Specjalne", in their order.
struct TPresetNode {
  const char* Key;
  std::int32_t Kind;
};
constexpr std::array<TPresetNode, 10> PresetNodes = {{{"PastYear", 6},
                                                      {"PastQuarter", 7},
                                                      {"PastMonth", 8},
                                                      {"PastWeek", 9},
                                                      {"CurrentYear", 1},
                                                      {"CurrentQuarter", 2},
                                                      {"CurrentMonth", 3},
                                                      {"CurrentWeek", 4},
                                                      {"Yesterday", 10},
                                                      {"Today", 5}}};
constexpr std::int32_t TodayKind = 5;
constexpr std::int32_t YearKind = 11;
constexpr std::int32_t QuarterKind = 12;
constexpr std::int32_t MonthKind = 13;

QString PanelText(const char* key) { return VRT_LngStrW("PERIODFILTERS", key); }

bool IsPresetKind(std::int32_t kind) { return kind >= 1 && kind <= 10; }

}  // namespace

TPanelPeriodFilterWnd::TPanelPeriodFilterWnd(QWidget* parent)
  : TListFilterBaseFrame(parent)
  , FRangeFrom(Now())
  , FRangeTo(FRangeFrom)
{
  setObjectName(QStringLiteral("PanelPeriodFilterWnd"));
  FAllowExclusionTest = false;
  TreeView = MakeComponent<QTreeWidget>(this, "TreeView");
  TreeView->setHeaderHidden(true);
  TreeView->setColumnCount(1);
  TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
  TreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
  TreeView->setAllColumnsShowFocus(true);
  TreeView->setSortingEnabled(false);
  TreeView->setUniformRowHeights(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TreeView);
  setFocusProxy(TreeView);
  resize(238, 331);
  connect(TreeView, &QTreeWidget::itemSelectionChanged, this, &TPanelPeriodFilterWnd::TreeViewChange);
}

TPanelPeriodFilterWnd::~TPanelPeriodFilterWnd()
{
  // The nodes go before the records they point to.
  FUpdating = true;
  TreeView->clear();
}

TPanelPeriodFilterWnd::TPeriod* TPanelPeriodFilterWnd::NewPeriod(TDateTime from, TDateTime to, std::int32_t kind)
{
  FPeriods.push_back(std::make_unique<TPeriod>(TPeriod{from, to, kind}));
  return FPeriods.back().get();
}

QTreeWidgetItem* TPanelPeriodFilterWnd::AddNode(QTreeWidgetItem* parent, const QString& text, TPeriod* period)
{
  auto* node = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
  node->setText(0, text);
  node->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(period)));
  return node;
}

const TPanelPeriodFilterWnd::TPeriod* TPanelPeriodFilterWnd::PeriodOf(const QTreeWidgetItem* node) const
{
  if (node == nullptr || node->treeWidget() != TreeView) return nullptr;
  return reinterpret_cast<const TPeriod*>(node->data(0, Qt::UserRole).value<quintptr>());
}

QTreeWidgetItem* TPanelPeriodFilterWnd::SelectedNode() const
{
  const QList<QTreeWidgetItem*> selected = TreeView->selectedItems();
  return selected.isEmpty() ? nullptr : selected.constFirst();
}

void TPanelPeriodFilterWnd::SelectNode(QTreeWidgetItem* node)
{
  if (node != nullptr) {
    TreeView->setCurrentItem(node);
    node->setSelected(true);
  } else {
    TreeView->clearSelection();
  }
}

TPanelPeriodFilterWnd::TPeriod TPanelPeriodFilterWnd::PresetPeriod(std::int32_t kind, TDateTime today)
{
  const TDateTime t = DateOf(today);
  const int y = YearOf(t);
  const int m = MonthOf(t);
  const int q = (m - 1) / 3 + 1;
  const int d = DateTimeToQDate(t).dayOfWeek();  // Monday 1 .. Sunday 7
  const TDateTime monthStart = EncodeDate(y, m, 1);
  switch (kind) {
  case 1:
    return {EncodeDate(y, 1, 1), EncodeDate(y, 12, 31), kind};
  case 2:
    return {EncodeDate(y, 3 * q - 2, 1), PeriodTexts::MonthEnd(y, 3 * q), kind};
  case 3:
    return {monthStart, PeriodTexts::MonthEnd(y, m), kind};
  case 4:
    return {t - d + 1, t + 7 - d, kind};
  case 5:
    return {t, t, kind};
  case 6:
    return {EncodeDate(y - 1, 1, 1), EncodeDate(y - 1, 12, 31), kind};
  case 7:
    if (q == 1) return {EncodeDate(y - 1, 10, 1), EncodeDate(y - 1, 12, 31), kind};
    return {EncodeDate(y, 3 * q - 5, 1), PeriodTexts::MonthEnd(y, 3 * q - 3), kind};
  case 8:
    return {m == 1 ? EncodeDate(y - 1, 12, 1) : EncodeDate(y, m - 1, 1), monthStart - 1, kind};
  case 9:
    return {t - 7 - d + 1, t - 7 + 7 - d, kind};
  case 10:
    return {t - 1, t - 1, kind};
  default:
    return {0, 0, kind};
  }
}

bool TPanelPeriodFilterWnd::RefreshPresets()
{
  const TDateTime today = Date();
  if (FPresets.empty() || FPresetsDay == today) return false;
  for (TPeriod* preset : FPresets) *preset = PresetPeriod(preset->Kind, today);
  FPresetsDay = today;
  return true;
}

bool TPanelPeriodFilterWnd::IsFilterOn() const
{
  return TreeView->topLevelItemCount() > 0 && !TreeView->topLevelItem(0)->isSelected();
}

void TPanelPeriodFilterWnd::SetFilterOn(bool on)
{
  const bool updating = FUpdating;
  FUpdating = true;
  SelectNode(on ? FTodayNode : TreeView->topLevelItem(0));
  FUpdating = updating;
}

QString TPanelPeriodFilterWnd::GetValue(int index) const
{
  const TPeriod* period = PeriodOf(SelectedNode());
  if (period == nullptr || index < 0 || index > 1) return {};
  TPeriod bounds = *period;
  // A preset read on another day than it was worked out for counts from
  // today, whatever the tree was last told.
  if (IsPresetKind(period->Kind) && FPresetsDay != Date()) bounds = PresetPeriod(period->Kind, Date());
  return QString::fromLatin1(DateToDbStr(index == 0 ? bounds.From : bounds.To));
}

QString TPanelPeriodFilterWnd::GetPeriodText() const
{
  const QTreeWidgetItem* node = SelectedNode();
  const TPeriod* period = PeriodOf(node);
  if (!IsFilterOn() || period == nullptr || period->Kind == 0) return {};
  if (period->Kind == YearKind) return node->text(0);
  if (period->Kind == MonthKind || period->Kind == QuarterKind) return node->text(0) + u' ' + node->parent()->text(0);
  return VRT_LngStrW("PERIODFILTERS", "PresetWithDays",
                     VRT_StrArgsW(node->text(0), DateToDisplayStr(DbStrToDate(GetValue(0)), false),
                                  DateToDisplayStr(DbStrToDate(GetValue(1)), false)),
                     3);
}

QTreeWidgetItem* TPanelPeriodFilterWnd::AddYearNode(std::uint16_t year)
{
  // Kept in the order of the texts as it is made: four-digit years sort as
  // numbers.
  const QString text = QString::number(year);
  int at = 0;
  while (at < FYearNode->childCount() && FYearNode->child(at)->text(0) < text) ++at;
  auto* node = new QTreeWidgetItem();
  FYearNode->insertChild(at, node);
  node->setText(0, text);
  node->setData(0, Qt::UserRole,
                QVariant::fromValue(reinterpret_cast<quintptr>(
                    NewPeriod(EncodeDate(year, 1, 1), EncodeDate(year, 12, 31), YearKind))));
  for (int month = 1; month <= 12; ++month)
    AddNode(node, PeriodTexts::MonthName(month),
            NewPeriod(EncodeDate(year, month, 1), PeriodTexts::MonthEnd(year, month), MonthKind));
  for (int quarter = 1; quarter <= 4; ++quarter)
    AddNode(node, PeriodTexts::QuarterName(quarter),
            NewPeriod(EncodeDate(year, 3 * quarter - 2, 1), PeriodTexts::MonthEnd(year, 3 * quarter), QuarterKind));
  return node;
}

void TPanelPeriodFilterWnd::BuildTree()
{
  const bool updating = FUpdating;
  FUpdating = true;
  if (!FTreeBuilt) {
    FTreeBuilt = true;
    if (FTopPeriod == nullptr) FTopPeriod = NewPeriod(0, EncodeDate(2100, 1, 1), 0);
    FAllNode = AddNode(nullptr, PanelText("All"), FTopPeriod);
    SelectNode(FAllNode);
    FYearNode = AddNode(nullptr, PanelText("Year"), FTopPeriod);
    const TDateTime today = Date();
    QTreeWidgetItem* currentYear = nullptr;
    for (std::uint16_t year : FYears) {
      QTreeWidgetItem* node = AddYearNode(year);
      if (year == YearOf(today)) currentYear = node;
    }
    FYearNode->setExpanded(true);
    if (currentYear != nullptr) currentYear->setExpanded(true);
    QTreeWidgetItem* special = AddNode(nullptr, PanelText("Special"), FTopPeriod);
    FPresets.clear();
    for (const TPresetNode& preset : PresetNodes) {
      TPeriod* period = NewPeriod(0, 0, preset.Kind);
      *period = PresetPeriod(preset.Kind, today);
      FPresets.push_back(period);
      QTreeWidgetItem* node = AddNode(special, PanelText(preset.Key), period);
      if (preset.Kind == TodayKind) FTodayNode = node;
    }
    FPresetsDay = today;
    special->setExpanded(true);
  } else {
    // Deleting a chosen year node moves the choice as the tree decides; the
    // list is not told in the middle of its own load.
    for (int i = 0; i < FYearNode->childCount();) {
      QTreeWidgetItem* child = FYearNode->child(i);
      const TPeriod* period = PeriodOf(child);
      const int year = period != nullptr ? YearOf(period->From) : 0;
      if (std::find(FYears.begin(), FYears.end(), year) == FYears.end())
        delete child;
      else
        ++i;
    }
    for (std::uint16_t year : FYears) {
      bool present = false;
      for (int i = 0; i < FYearNode->childCount() && !present; ++i)
        present = FYearNode->child(i)->text(0) == QString::number(year);
      if (!present) AddYearNode(year);
    }
    RefreshPresets();
  }
  FUpdating = updating;
}

void TPanelPeriodFilterWnd::LoadColumnValues(const TSelectResult& result, std::int32_t columnId)
{
  FYears.assign(1, static_cast<std::uint16_t>(YearOf(Date())));
  const auto addYear = [this](int year) {
    if (std::find(FYears.begin(), FYears.end(), year) == FYears.end()) FYears.push_back(static_cast<std::uint16_t>(year));
  };
  if (FYearsFromResult) {
    const int column = result.IndexOfColumn(columnId);
    if (column < 0) return;
    // Rows come mostly in date order, many on one day: a text equal to the
    // row before's is not read again.
    QString previous;
    bool first = true;
    for (int row = 0; row < result.GetRecordCount(); ++row) {
      const QString text = result.GetRecord(static_cast<unsigned>(row))->GetValue(static_cast<unsigned>(column));
      if (!first && text == previous) continue;
      first = false;
      previous = text;
      const int year = YearOf(DbStrToDate(text));
      if (year >= 1899) addYear(year);
    }
  } else if (static_cast<int>(FRangeFrom) != 0 && static_cast<int>(FRangeTo) != 0) {
    const int first = std::min(YearOf(FRangeFrom), YearOf(FRangeTo));
    const int last = std::max(YearOf(FRangeFrom), YearOf(FRangeTo));
    for (int year = first; year <= last; ++year) addYear(year);
  }
  std::sort(FYears.begin(), FYears.end());
  BuildTree();
}

std::int32_t TPanelPeriodFilterWnd::GetPeriodKind() const
{
  const TPeriod* period = PeriodOf(SelectedNode());
  return period != nullptr ? period->Kind : 0;
}

void TPanelPeriodFilterWnd::SelectPeriodKind(std::int32_t kind)
{
  if (kind == 0) return;
  RefreshPresets();
  const bool updating = FUpdating;
  FUpdating = true;
  TreeView->clearSelection();
  QTreeWidgetItem* last = nullptr;
  for (QTreeWidgetItemIterator it(TreeView); *it != nullptr; ++it) {
    const TPeriod* period = PeriodOf(*it);
    if (period != nullptr && period->Kind == kind) last = *it;
  }
  SelectNode(last);
  FUpdating = updating;
  DoChange();
}

void TPanelPeriodFilterWnd::ResetYears()
{
  FYears.assign(1, static_cast<std::uint16_t>(YearOf(Date())));
  BuildTree();
}

void TPanelPeriodFilterWnd::ClearTree()
{
  const bool updating = FUpdating;
  FUpdating = true;
  FTreeBuilt = false;
  FYears.clear();
  TreeView->clear();
  FAllNode = nullptr;
  FTodayNode = nullptr;
  FYearNode = nullptr;
  FPresets.clear();
  FUpdating = updating;
}

void TPanelPeriodFilterWnd::TreeViewChange()
{
  if (FUpdating || !FOnChange) return;
  RefreshPresets();
  FOnChange(this);
}

void TPanelPeriodFilterWnd::showEvent(QShowEvent* event)
{
  TListFilterBaseFrame::showEvent(event);
  const TPeriod* chosen = PeriodOf(SelectedNode());
  // The list shows the period the chosen preset names today.
  if (RefreshPresets() && chosen != nullptr && IsPresetKind(chosen->Kind) && !FUpdating) DoChange();
}

TPanelPeriodFilterFrame::TPanelPeriodFilterFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("PanelPeriodFilterFrame"));
  setFocusPolicy(Qt::TabFocus);
  resize(256, 192);
  FFilterWnd = FilterControls::EmbedWindow<TPanelPeriodFilterWnd>(*this);
}
