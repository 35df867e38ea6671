#pragma once
// The program's year boxes: an up-down that also takes a typed year.
class QSpinBox;
class QWidget;

namespace DialogControls {

// Makes the box take a typed year as well as its arrows: the digits without
// a group separator, centred. A typed year counts as soon as it is a year
// of the box's range, so a button pressed by its letter right after the
// digits reads the year typed, not the one before.
void MakeYearBox(QSpinBox* box);

// Keeps a typed text that is no year of the box's range in the box when it
// loses the focus, where the box would otherwise put its last year back
// without a word; the window then refuses it with CheckYearBoxes before it
// reads the year. For boxes whose window calls CheckYearBoxes.
void KeepTypedYear(QSpinBox* box);

// The first enabled box of `owner` made with KeepTypedYear whose text is no
// year of its range: its tab page is brought up, an error names the field,
// the range and the text, the focus goes to it and the answer is false.
// True when every such box holds a year.
bool CheckYearBoxes(QWidget* owner);

} // namespace DialogControls
