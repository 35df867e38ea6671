#include "gui/filters/ListFilterPanel.h"

#include "foundation/BaseForm.h"
#include "gui/filters/ListFilterWnd.h"
#include "gui/framework/lists/ObjectListBaseWndEx.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/xdi/XDI.h"

#include <QBoxLayout>

QWidget* AddFiltersPanel(TObjectListBaseWndEx& window, QVBoxLayout& content,
                         std::initializer_list<TPanelFilter> filters)
{
  auto* panel = MakeComponent<QWidget>(&window, "FiltersPanel");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  const TXDI& xdi = GetXDI();
  const bool bind = !xdi.IsHeaderFilterMode(xdi.FMode);
  constexpr std::int32_t PanelTextFilter = 0;
  QWidget* previous = nullptr;
  for (const TPanelFilter& filter : filters) {
    auto* frame = new TListFilterFrame(panel);
    frame->setObjectName(QLatin1String(filter.FilterName));
    row->addWidget(frame, 1);
    *filter.Filter = frame;
    if (bind) window.SelectResultFrame->AddFilter(filter.Column, PanelTextFilter, frame->GetFilterWnd(), 0);
    if (previous != nullptr) QWidget::setTabOrder(previous, frame->GetFilterWnd()->CBDictionary);
    previous = frame->GetFilterWnd()->SBCheck;
  }
  content.insertWidget(0, panel);
  window.FFiltersPanel = panel;
  return panel;
}
