/*
 * Lifts the rows out of the combo box's item model, sorts them by the text of their first item and
 * appends them again, so the item objects themselves move and their data goes with them.
 */
#include "gui/framework/frames/internal/ComboItemsOrder.h"

#include "foundation/TextOrder.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <vector>

void SortComboItems(QComboBox& combo)
{
  auto* model = qobject_cast<QStandardItemModel*>(combo.model());
  if (model == nullptr || model->rowCount() < 2) return;
  const QSignalBlocker blocker(combo);
  // Remembered by pointer, because emptying the model loses the current index while takeRow hands
  // the items over without deleting them.
  const QStandardItem* current = combo.currentIndex() >= 0 ? model->item(combo.currentIndex()) : nullptr;
  std::vector<QList<QStandardItem*>> rows;
  rows.reserve(static_cast<std::size_t>(model->rowCount()));
  while (model->rowCount() > 0) rows.push_back(model->takeRow(0));
  SortByTextOrder(rows.begin(), rows.end(), [](const QList<QStandardItem*>& row) { return row.first()->text(); });
  int currentRow = -1;
  for (const QList<QStandardItem*>& row : rows) {
    if (row.first() == current) currentRow = model->rowCount();
    model->appendRow(row);
  }
  combo.setCurrentIndex(currentRow);
}
