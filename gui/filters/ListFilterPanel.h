#pragma once
// The panel of value filters at the top of a list window's content: one
// TListFilterFrame per column, side by side, each with its description line
// (the column's title once a result loaded) and its on/off button.
#include <cstdint>
#include <initializer_list>

class QVBoxLayout;
class QWidget;
class TListFilterFrame;
class TObjectListBaseWndEx;

// One value filter of the panel, bound to a column.
struct TPanelFilter {
  TListFilterFrame** Filter;
  const char* FilterName;
  std::int32_t Column;
};

// Makes the panel (the window's FFiltersPanel) and its filters. The filters
// are bound to their columns unless the window manager's view uses header
// filters, which the columns then carry instead.
QWidget* AddFiltersPanel(TObjectListBaseWndEx& window, QVBoxLayout& content,
                         std::initializer_list<TPanelFilter> filters);
