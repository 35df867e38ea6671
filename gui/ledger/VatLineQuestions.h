#pragma once
// The questions an editor of a VAT record asks at Save about VAT lines that
// do not add up, so that an entry and a template keep whole lines alike.
//
// The lines are walked in the order the grid numbers them. First, for each
// line whose VAT is more than a grosz off its net value at its rate: Yes
// recomputes the line from its net value, No keeps it as typed, Cancel (the
// default) goes back to it. Then, for each line whose gross value is not its
// net value plus its VAT (a gross left from an earlier computation, or none
// computed at all): Yes sets it so, No (the default) goes back to the line.
// Going back focuses the line's first cell in the grid, shown again first
// when an earlier answer changed a line. The texts "VatLineOffRate" and
// "VatLineGrossOff" come from the editor's own message section. Nothing
// here throws.
#include <vector>

class TObjectsFrame;

namespace Zkdataspace {
class TVatItem;
class TVatRecord;
}  // namespace Zkdataspace

// The lines of the record the questions ask about, numbered as the grid
// shows them (the lines not deleted); none when the record settles no VAT.
std::vector<Zkdataspace::TVatItem*> VatLinesToConfirm(Zkdataspace::TVatRecord* record);

// True when no line calls for a question.
bool VatLinesAddUp(const std::vector<Zkdataspace::TVatItem*>& lines);
// True when every line may be saved (changed as the answers said); false
// when the user went back to a line. `frame` shows the lines (null: none is
// shown, nothing is focused).
bool ConfirmVatLineAmounts(const std::vector<Zkdataspace::TVatItem*>& lines, TObjectsFrame* frame,
                           const char* section);
