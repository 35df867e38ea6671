/*
 * Lines up the given filter frames in one row, registers their windows with the list's result
 * frame where wanted, and puts the row above the window's content.
 */
#include "gui/filters/ListFilterPanel.h"

#include "gui/framework/lists/ListFilter.h"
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
  for (const TPanelFilter& filter : filters) {
    filter.Frame->setParent(panel);
    // The same stretch for each frame shares the spare width evenly.
    row->addWidget(filter.Frame, 1);
    // In header filter mode the frames still go into the panel, but no column is bound to them.
    if (bind) window.SelectResultFrame->AddFilter(filter.Column, PanelTextFilter, filter.Window, 0);
  }
  content.insertWidget(0, panel);
  window.FFiltersPanel = panel;
  return panel;
}
