#pragma once
// The program's year boxes: an up-down that also takes a typed year, and
// that never puts its last year back in place of a typed text that is no
// year of its range. Every year box behaves alike: the typed text stays in
// the box when the focus leaves it, when its page is hidden and when Enter is
// pressed in it (Enter then reaches the window's default button), and the
// window refuses it with CheckYearBoxes before it reads the year.
class QSpinBox;
class QWidget;

namespace DialogControls {

// Makes the box a year box: the digits without a group separator, centred,
// taken as typed as well as by its arrows. A typed year counts as soon as it
// is a year of the box's range, so a button pressed by its letter right after
// the digits reads the year typed, not the one before. `namedWith` is the
// field whose label also names the box, for a box that stands beside it under
// one label (a month and its year); by default the box is named by its own
// label. Every window with a year box calls CheckYearBoxes before it reads
// the year.
void MakeYearBox(QSpinBox* box, const QWidget* namedWith = nullptr);

// The first enabled year box of `owner` whose text is no year of its range:
// its tab page is brought up, an error names the field, the range and the
// text, the focus goes to it and the answer is false. True when every year
// box holds a year.
bool CheckYearBoxes(QWidget* owner);

} // namespace DialogControls
