/*
 * Installs a handler that rewrites an amount cell in its display form when its editor is left: it
 * reads the text, formats the amount and stores the result if it differs.
 */
#include "gui/framework/grid/AmountCells.h"

#include "gui/framework/grid/SmartListView.h"

#include <utility>

void ShowTypedAmountsOnLeave(TSmartListView& view, std::vector<TAmountCells> columns,
                             std::function<void(const std::function<void()>& show)> quietly)
{
  view.OnEditorLeft = [columns = std::move(columns), quietly = std::move(quietly)](TSmartListCell* cell) {
    if (cell == nullptr) return;
    for (const TAmountCells& column : columns) {
      if (cell->Index() != column.Column) continue;
      TSmartListItem* item = cell->Item();
      const QString text = item->Values(column.Column).AsString();
      Currency amount;
      if (column.Read(text, amount) != TNumberTextResult::Valid) return;
      const QString shown = column.Show(amount);
      if (shown == text) return;
      // Holds column and shown by reference, so quietly must run it before returning and not keep
      // it for later.
      const auto show = [item, &column, &shown] { item->SetValues(column.Column, shown); };
      if (quietly) {
        quietly(show);
      } else {
        show();
      }
      return;
    }
  };
}
