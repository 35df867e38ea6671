#pragma once
// Grid cells that hold an amount as text: while typed, the text stays as the
// user types it; once the cell's editor is left, an amount the frame reads
// from it shows as the frame shows its amounts ("1300" becomes "1 300,00").
// A text the frame cannot read stays as typed, for the frame's own check to
// name. One rule for every frame whose cells take amounts as text.
#include "foundation/AmountText.h"
#include "foundation/Currency.h"

#include <QString>

#include <functional>
#include <vector>

class TSmartListView;

struct TAmountCells {
  int Column = 0;
  // The frame's own reading of the cell's text and its own display of the
  // amount read.
  std::function<TNumberTextResult(const QString& text, Currency& value)> Read;
  std::function<QString(Currency value)> Show;
};

// Takes the view's OnEditorLeft for the columns given. `quietly`, where
// given, runs the showing, so that a frame that follows what is typed can
// tell the amount shown from an amount typed.
void ShowTypedAmountsOnLeave(TSmartListView& view, std::vector<TAmountCells> columns,
                             std::function<void(const std::function<void()>& show)> quietly = {});
