#include "gui/framework/lists/SumCells.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>

#include <algorithm>

int SumCellWidth(const QLabel& cell)
{
  const QFontMetrics metrics(cell.font());
  const QMargins margins = cell.contentsMargins();
  // A label with a frame and no indent of its own keeps half an "x" clear
  // on the side it aligns its text to, within its margin.
  int indent = cell.indent();
  if (indent < 0) indent = cell.frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 - cell.margin() : 0;
  if ((cell.alignment() & (Qt::AlignLeft | Qt::AlignRight)) == 0) indent = 0;
  return metrics.horizontalAdvance(cell.text()) + margins.left() + margins.right() + 2 * cell.margin() +
         std::max(indent, 0);
}

int PlaceSumCell(QHeaderView& header, int section, QLabel& cell, int x, int height)
{
  // An empty cell has nothing to show whole.
  const int need = cell.text().isEmpty() ? 0 : SumCellWidth(cell);
  if (header.sectionSize(section) < need) header.resizeSection(section, need);
  const int width = header.sectionSize(section);
  cell.setGeometry(x, 0, width, height);
  return width;
}
