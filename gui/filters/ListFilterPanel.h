#pragma once
// The panel of column filters at the top of a list window's content: the
// filter frames side by side, each window with its description line (the
// column's title once a result loaded) and its on/off button.
#include "foundation/BaseForm.h"

#include <cstdint>
#include <initializer_list>

class QVBoxLayout;
class QWidget;
class TListFilterBaseFrame;
class TObjectListBaseWndEx;

// One filter of the panel: the frame that holds its window, bound to a column.
struct TPanelFilter {
  QWidget* Frame;
  TListFilterBaseFrame* Window;
  std::int32_t Column;
};

// A filter frame of the window, named as the window's member.
template <class TFrame>
TFrame* MakeFilterFrame(QWidget* owner, const char* name)
{
  return MakeComponent<TFrame>(owner, name);
}

// Makes the panel (the window's FFiltersPanel) with the filters in order.
// The filters are bound to their columns unless the window manager's view
// uses header filters, which the columns then carry instead.
QWidget* AddFiltersPanel(TObjectListBaseWndEx& window, QVBoxLayout& content,
                         std::initializer_list<TPanelFilter> filters);
