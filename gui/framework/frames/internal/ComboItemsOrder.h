#pragma once
// Puts a combo box's items in the program's text order (foundation/TextOrder.h)
// by their texts; each item keeps its data, and the current item stays
// current. The combo box sends no signals meanwhile.
class QComboBox;

void SortComboItems(QComboBox& combo);
