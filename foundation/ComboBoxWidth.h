#pragma once
// The width at which a drop-down box shows each of its entries whole: the
// widest entry in the box's own font, and the box's frame and arrow as its
// style draws them (they grow with the dpi and differ among styles). A box
// that sizes itself to its entries keeps the minimum it worked out for its
// first entries when they are renamed later (a window's language texts give
// the months their names after "1".."12"), and its style may draw the arrow
// wider than the box allows for at a high dpi; a minimum width set from this
// holds however the layout squeezes the window.
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

inline int ComboBoxItemsWidth(const QComboBox& box)
{
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = box.isEditable();
  option.frame = box.hasFrame();
  option.rect = QRect(0, 0, 1000, box.sizeHint().height());
  const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
  int widest = 0;
  for (int i = 0; i < box.count(); ++i) widest = std::max(widest, box.fontMetrics().horizontalAdvance(box.itemText(i)));
  // The entry is drawn a pixel in from each side of the field.
  return widest + option.rect.width() - field.width() + 4;
}

// Keeps the box at least as wide as its entries need, never narrower than
// the minimum it was given.
inline void FitComboBoxToItems(QComboBox& box, int floor = 0)
{
  box.setMinimumWidth(std::max(floor, ComboBoxItemsWidth(box)));
}
