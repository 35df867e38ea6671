#pragma once
// Controls the panel filter windows share, and their frames' embedding: the on/off button at the right of
// a filter's control and the description line above or beside it.
#include <QFrame>
#include <QHBoxLayout>

class QLabel;
class QToolButton;
class QWidget;

namespace FilterControls {

// Makes the frame's filter window, which fills the frame and takes the focus
// given to it.
template <class TWnd>
TWnd* EmbedWindow(QFrame& frame)
{
  auto* window = new TWnd(&frame);
  auto* layout = new QHBoxLayout(&frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(window);
  frame.setFocusProxy(window);
  return window;
}

// "SBCheck": a 22 x 22 toggle that stays down while the filter is on; a
// filter glyph from the icon theme (a funnel drawn here where the theme has
// none), on an amber ground while the filter is on.
QToolButton* MakeCheckButton(QWidget* owner);

// A 22 x 22 button that opens a list of values to choose from.
QToolButton* MakeChoiceButton(QWidget* owner, const char* name);

// "LDescription": the column title over the control once a result loaded;
// the design caption until then.
QLabel* MakeDescription(QWidget* owner, const char* section);

// The index a pick-only filter shows once its on/off button was clicked: -1
// (nothing) when switched off; `first` when switched on with nothing chosen
// (`chosen` -1); else the index chosen.
int ChoiceAfterSwitch(bool on, int chosen, int first);

}  // namespace FilterControls
