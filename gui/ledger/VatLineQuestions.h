#pragma once
// The questions a window asks about its VAT lines before it stores or uses
// them (the entry editor's and the template editor's Zapisz, the
// proportional settlement's Rozlicz), so that no line leaves a window with a
// VAT its rate cannot bear and every window keeps whole lines alike.
//
// The lines are walked in the order the grid numbers them, each through
// three checks in turn:
// 1. a rate bearing no tax (zw., n.p., -, 0 %) with a VAT other than 0 is
//    refused: Oblicz (the default) computes the line, Wróć goes back to it;
//    nothing keeps the VAT;
// 2. a VAT that neither the net nor the gross value gives at the rate, to
//    the grosz, is named with both figures: Oblicz (the default) computes
//    the line from the value its VAT follows (TVatItem::BaseMode: the one it
//    was computed from, or the one the user changed last), Zostaw VAT keeps
//    the VAT as typed (and the line remembers it: a later store asks again
//    only after the line changed), Wróć goes back to it;
// 3. a gross value that is not the net value plus the VAT: Popraw (the
//    default) computes the line from that same value, or, where the user
//    kept a VAT the rate does not give, makes the other value agree with
//    it (gross = net + VAT, or net = gross - VAT); Wróć goes back.
// Every choice names the figures it stores. Going back focuses the line's
// first cell in the grid, shown again first when an earlier answer changed
// a line. The texts are those of the language section "VATLINEQUESTIONS".
// Nothing here throws.
#include <vector>

class TObjectsFrame;

namespace Zkdataspace {
class TVatItem;
class TVatItemsList;
class TVatRecord;
}  // namespace Zkdataspace

// The lines of the record the questions ask about, numbered as the grid
// shows them (the lines not deleted); none when the record settles no VAT.
std::vector<Zkdataspace::TVatItem*> VatLinesToConfirm(Zkdataspace::TVatRecord* record);
// The lines of a free list (the proportional settlement's), not deleted.
std::vector<Zkdataspace::TVatItem*> VatLinesToConfirm(Zkdataspace::TVatItemsList& items);

// True when no line calls for a question.
bool VatLinesAddUp(const std::vector<Zkdataspace::TVatItem*>& lines);
// True when every line may be stored (changed as the answers said); false
// when the user went back to a line. `frame` shows the lines (null: none is
// shown, nothing is focused).
bool ConfirmVatLineAmounts(const std::vector<Zkdataspace::TVatItem*>& lines, TObjectsFrame* frame);
